#ifndef PELKONV_CLI_TERMINAL_UI_H_
#define PELKONV_CLI_TERMINAL_UI_H_

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "cli/text_stream.h"
#include "pelkonv/date_order.h"
#include "pelkonv/user_interface.h"

// The user interface of the command line: information on standard output,
// errors and the records' problems on standard error, and a progress
// indicator on standard error when it is a terminal and the conversion takes
// a while. Problems are lines "EXPORT:LINE: text", EXPORT as given, the way
// compilers write them, so that editors can jump to them. On a terminal,
// file names are quoted as ls quotes them, so that none of their bytes acts
// on it.
class TTerminalUi : public pelkonv::TUserInterface {
 public:
  // autoOrder: the date order is the one in which every date of the export
  // exists (-d auto), said on standard error.
  TTerminalUi(TTextStream& out, TTextStream& err, std::string exportPath,
              bool autoOrder = false);

  // Whether an error has been reported.
  bool Failed() const { return failed_; }
  // The error number of a failure to write information (the summary) on
  // standard output, or 0.
  int OutputError() const { return outputError_; }
  // The number of problems reported.
  std::int64_t Problems() const { return problems_; }

  void MessageBox(const std::string& text, const std::string& caption,
                  pelkonv::TMessageIcon icon) override;
  void CreateProgress() override {}
  void SetProgressMax(std::int64_t max) override { max_ = max; }
  void ShowProgress() override;
  void SetProgressPosition(std::int64_t position) override {
    position_ = position;
  }
  void RepaintProgress() override;
  void CloseProgress() override;
  void ReportProblem(std::int64_t line, const std::string& text) override;
  // The advice, the count and the count of each kind.
  void ReportProblemCount(const pelkonv::TProblemReport& report) override;
  bool ChoosesDateOrder() const override { return autoOrder_; }
  // The one order that fits every date; when there is none or more than
  // one, the candidates, and nothing.
  std::optional<pelkonv::TDateOrder> ChooseDateOrder(
      const pelkonv::TDateSurvey& survey) override;
  void ReportIgnoredFile(const std::string& path, pelkonv::TIgnoredKind kind,
                         std::int64_t others) override;
  // Quoted as ls quotes names when the text goes to a terminal.
  std::string ShownPath(const std::string& path,
                        pelkonv::TMessageIcon icon) const override;

 private:
  using TClock = std::chrono::steady_clock;

  // Clears the progress indicator, to be drawn again after other text.
  void ClearProgress();

  TTextStream& out_;
  TTextStream& err_;
  std::string exportPath_;
  std::string problemLine_;  // the last problem's line; starts with the path
  std::size_t problemPrefix_;  // the bytes of the path and ':' in it
  std::int64_t problems_ = 0;
  bool autoOrder_;
  bool failed_ = false;
  int outputError_ = 0;
  bool showProgress_;  // standard error is a terminal
  bool shown_ = false;
  bool drawn_ = false;
  std::int64_t max_ = 100;
  std::int64_t position_ = 0;
  int percent_ = -1;
  TClock::time_point start_;
};

#endif  // PELKONV_CLI_TERMINAL_UI_H_
