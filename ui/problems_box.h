#ifndef PELKONV_UI_PROBLEMS_BOX_H_
#define PELKONV_UI_PROBLEMS_BOX_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The box that follows the summary when the records had problems: its
// caption and icon, and how many of the problems it lists.
inline constexpr char kProblemsCaption[] = "Uwaga";
inline constexpr std::size_t kProblemsListed = 10;

// The box's text: the number of problems, the first of them (at most
// kProblemsListed, as "wiersz N: text"), how many more there are, and the
// advice on the date order when there is one.
std::string ProblemsBoxText(std::int64_t count,
                            const std::vector<std::string>& first,
                            const std::string& advice);

#endif  // PELKONV_UI_PROBLEMS_BOX_H_
