#ifndef PELKONV_WEB_PAGE_UI_H_
#define PELKONV_WEB_PAGE_UI_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <emscripten/val.h>

#include "pelkonv/user_interface.h"
#include "web/page_source.h"

namespace pelkonv {

// A conversion as the page shows it: the progress, the share of the
// export's bytes read (its lines are of nearly one length, and counting
// them would take a pass of its own), posted to the worker's
// events.progress(position, max) every half per cent; the message boxes
// kept for the page to show when the run has ended. The
// question cannot wait for the page's answer inside the run: the outputs
// are kept whole (anSave) with the report, and the page asks before it
// hands them to the user or drops them.
class TPageUi final : public TUserInterface {
 public:
  struct TMessage {
    std::string Text;
    std::string Caption;
    TMessageIcon Icon;
  };

  TPageUi(emscripten::val events, const TPageSource& source)
      : events_(std::move(events)), source_(source) {}

  void MessageBox(const std::string& text, const std::string& caption,
                  TMessageIcon icon) override {
    messages_.push_back({text, caption, icon});
  }
  void CreateProgress() override {}
  void SetProgressMax(std::int64_t max) override;
  void ShowProgress() override { Post(); }
  void SetProgressPosition(std::int64_t /*records*/) override {}
  void RepaintProgress() override {
    if (source_.Reached() - posted_ >= step_) Post();
  }
  void CloseProgress() override { Post(); }
  void ReportProblem(std::int64_t /*line*/,
                     const std::string& /*text*/) override {}
  TAnswer AskBeforeReplacing(const TProblemReport& report) override;
  bool KeepsProblemList() const override { return true; }
  void ReportProblemCount(const TProblemReport& /*report*/) override {}

  const std::vector<TMessage>& Messages() const { return messages_; }
  // The report the question is to be asked with, when there were problems.
  const std::optional<TProblemReport>& Asked() const { return asked_; }

 private:
  void Post();

  emscripten::val events_;
  const TPageSource& source_;
  std::vector<TMessage> messages_;
  std::optional<TProblemReport> asked_;
  std::int64_t max_ = 0;
  std::int64_t step_ = 1;
  std::int64_t posted_ = -1;
};

}  // namespace pelkonv

#endif  // PELKONV_WEB_PAGE_UI_H_
