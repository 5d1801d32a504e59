#ifndef PELKONV_TESTS_SUPPORT_QUIET_UI_H_
#define PELKONV_TESTS_SUPPORT_QUIET_UI_H_

#include <cstdint>
#include <string>

#include "pelkonv/user_interface.h"

// A user interface that shows nothing: it counts the message boxes and
// keeps the last one's text and icon.
class TQuietUi : public pelkonv::TUserInterface {
 public:
  std::string Text;
  pelkonv::TMessageIcon Icon = pelkonv::miError;
  int Messages = 0;

  void MessageBox(const std::string& text, const std::string& /*caption*/,
                  pelkonv::TMessageIcon icon) override {
    Text = text;
    Icon = icon;
    ++Messages;
  }
  void CreateProgress() override {}
  void SetProgressMax(std::int64_t) override {}
  void ShowProgress() override {}
  void SetProgressPosition(std::int64_t) override {}
  void RepaintProgress() override {}
  void CloseProgress() override {}
  void ReportProblem(std::int64_t, const std::string&) override {}
  void ReportProblemCount(const pelkonv::TProblemReport&) override {}
};

#endif  // PELKONV_TESTS_SUPPORT_QUIET_UI_H_
