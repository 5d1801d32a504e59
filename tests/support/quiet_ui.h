#ifndef PELKONV_TESTS_SUPPORT_QUIET_UI_H_
#define PELKONV_TESTS_SUPPORT_QUIET_UI_H_

#include <cstdint>
#include <string>

#include "pelkonv/user_interface.h"

// A user interface that shows nothing: the base of those that keep only
// what a test or a fuzz target looks at.
class TQuietUi : public pelkonv::TUserInterface {
 public:
  void MessageBox(const std::string&, const std::string&,
                  pelkonv::TMessageIcon) override {}
  void CreateProgress() override {}
  void SetProgressMax(std::int64_t) override {}
  void ShowProgress() override {}
  void SetProgressPosition(std::int64_t) override {}
  void RepaintProgress() override {}
  void CloseProgress() override {}
  void ReportProblem(std::int64_t, const std::string&) override {}
  void ReportProblemCount(std::int64_t, std::int64_t,
                          const std::string&) override {}
};

#endif  // PELKONV_TESTS_SUPPORT_QUIET_UI_H_
