#include "ui/problems_box.h"

#include "pelkonv/user_interface.h"

std::string ProblemsBoxText(std::int64_t count,
                            const std::vector<std::string>& first,
                            const std::string& advice) {
  std::string text =
      "Znaleziono " + pelkonv::ProblemCount(count) + " w rekordach eksportu:\n";
  for (const std::string& line : first) text += line + "\n";
  const auto others = count - static_cast<std::int64_t>(first.size());
  if (others > 0) text += "… i jeszcze " + pelkonv::ProblemCount(others) + "\n";
  if (!advice.empty()) text += "\n" + advice + "\n";
  text.pop_back();  // no line end behind the last line
  return text;
}
