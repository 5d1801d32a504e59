#include "cli/terminal_ui.h"

#include <cerrno>
#include <charconv>
#include <utility>

#include "cli/platform.h"

namespace {

// A conversion shorter than this shows no progress at all.
constexpr std::chrono::milliseconds kQuietTime{300};
constexpr std::size_t kErrorBufferSize = 64 * 1024;

}  // namespace

TTerminalUi::TTerminalUi(std::FILE* out, std::FILE* err,
                         std::string exportPath)
    : out_(out),
      err_(err),
      exportPath_(std::move(exportPath)),
      problemLine_(exportPath_ + ':'),
      showProgress_(IsTerminal(err)) {
  // A log with many problems gives many lines: written a buffer at a time,
  // flushed with the progress indicator, errors and the count.
  std::setvbuf(err_, nullptr, _IOFBF, kErrorBufferSize);
}

void TTerminalUi::MessageBox(const std::string& text,
                             const std::string& /*caption*/,
                             pelkonv::TMessageIcon icon) {
  std::FILE* stream = icon == pelkonv::miError ? err_ : out_;
  if (icon == pelkonv::miError) failed_ = true;
  errno = 0;
  if ((std::fprintf(stream, "%s\n", text.c_str()) < 0 ||
       std::fflush(stream) != 0) &&
      stream == out_ && outputError_ == 0) {
    outputError_ = errno != 0 ? errno : EIO;
  }
}

void TTerminalUi::ShowProgress() {
  shown_ = true;
  start_ = TClock::now();
}

void TTerminalUi::RepaintProgress() {
  if (!showProgress_ || !shown_ || max_ <= 0) return;
  const int percent = static_cast<int>(position_ * 100 / max_);
  if (percent == percent_) return;
  if (!drawn_ && TClock::now() - start_ < kQuietTime) return;
  percent_ = percent;
  drawn_ = true;
  std::fprintf(err_, "\rPostęp: %3d%%", percent);
  std::fflush(err_);
}

void TTerminalUi::ClearProgress() {
  if (drawn_) std::fputs("\r             \r", err_);  // clears "Postęp: 100%"
  percent_ = -1;
}

void TTerminalUi::CloseProgress() {
  ClearProgress();
  std::fflush(err_);
  shown_ = drawn_ = false;
}

void TTerminalUi::ReportProblem(std::int64_t line, const std::string& text) {
  ClearProgress();
  ++problems_;
  // "EXPORT:LINE: text", put together after the export's path and written
  // at once.
  problemLine_.resize(exportPath_.size() + 1);
  char number[24];
  const auto end = std::to_chars(number, number + sizeof number, line).ptr;
  problemLine_.append(number, end);
  problemLine_ += ": ";
  problemLine_ += text;
  problemLine_ += '\n';
  std::fwrite(problemLine_.data(), 1, problemLine_.size(), err_);
}

void TTerminalUi::ReportProblemCount(std::int64_t count,
                                     const std::string& advice) {
  if (!advice.empty()) std::fprintf(err_, "%s\n", advice.c_str());
  std::fprintf(err_, "Znaleziono %s.\n", pelkonv::ProblemCount(count).c_str());
  std::fflush(err_);
}
