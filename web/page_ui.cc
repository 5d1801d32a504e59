/*
 * Posts progress by bytes read, and answers the replace question at once, keeping the report for
 * later.
 */
#include "web/page_ui.h"

#include "web/page_call.h"

namespace pelkonv {

namespace {

constexpr std::int64_t kProgressSteps = 200;

}  // namespace

void TPageUi::SetProgressMax(std::int64_t max) {
  max_ = max;
  // Max 1000 gives 5; below 200 the floor of 1 stops repaints without progress from posting.
  step_ = max / kProgressSteps > 0 ? max / kProgressSteps : 1;
}

TAnswer TPageUi::AskBeforeReplacing(const TProblemReport& report) {
  asked_ = report;
  asked_->List = nullptr;
  return anSave;
}

void TPageUi::Post() {
  posted_ = source_.Reached();
  PageCall(events_["progress"], static_cast<double>(posted_),
           static_cast<double>(max_));
}

}  // namespace pelkonv
