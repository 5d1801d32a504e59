#ifndef PELKONV_UI_PROBLEMS_BOX_H_
#define PELKONV_UI_PROBLEMS_BOX_H_

#include <string>

#include "pelkonv/user_interface.h"

// The question asked before a conversion with problems replaces anything:
// its caption and icon (the warning), its text and its buttons' captions,
// with their Alt letters.
inline constexpr char kQuestionCaption[] = "Uwaga";
inline constexpr char kSaveCaption[] = "&Zapisz";
inline constexpr char kCancelCaption[] = "&Anuluj";

// The number of problems and the QSOs left out, a line for each kind, the
// first problems, the advice on the date order, why the list of every
// problem is not offered when it is not, and the question.
std::string QuestionText(const pelkonv::TProblemReport& report);

// "&Użyj MM-DD-RR": the button that converts again in the report's order.
std::string UseOrderCaption(pelkonv::TDateOrder order);

#endif  // PELKONV_UI_PROBLEMS_BOX_H_
