#ifndef PELKONV_CLI_TEXT_STREAM_H_
#define PELKONV_CLI_TEXT_STREAM_H_

#include <cstdio>
#include <string>
#include <string_view>

// Standard output or standard error, as the command line writes its UTF-8
// texts to them. A file, a pipe or a Unix terminal gets the bytes through
// stdio. A Windows console gets the texts as UTF-16, so that they show
// whatever its code page, which is left as it is; what is written to a
// console is held until Flush or until a large buffer fills.
class TTextStream {
 public:
  explicit TTextStream(std::FILE* file);
  TTextStream(const TTextStream&) = delete;
  TTextStream& operator=(const TTextStream&) = delete;
  // Flushes what is still held.
  ~TTextStream();

  // Whether it goes to a terminal or a console, where a person reads it.
  bool IsTerminal() const { return terminal_; }

  // Makes stdio hold what is written, up to a large buffer, until Flush.
  void HoldUntilFlush();

  // Writes text made of whole UTF-8 sequences, without allocating on the
  // way through stdio. False, with errno set, on failure.
  bool Write(std::string_view text);
  // Writes text and a line end.
  bool WriteLine(std::string_view text);
  // Sends on what is held. False, with errno set, on failure.
  bool Flush();

  // Whether a write found the stream closed by its reader (a pipe whose
  // reader has gone: EPIPE).
  bool Closed() const { return closed_; }

 private:
  std::FILE* file_;
  bool terminal_;
  bool console_;
  std::string held_;  // for a console: what awaits Flush
  bool closed_ = false;

  // Notes a closed stream when written is false; gives written.
  bool Noted(bool written);
};

#endif  // PELKONV_CLI_TEXT_STREAM_H_
