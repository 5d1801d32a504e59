/*
 * Joins a problem report into the question's text in a fixed order, skipping the optional parts
 * that are empty, and words the button that takes up the report's date order.
 */
#include "ui/problems_box.h"

std::string QuestionText(const pelkonv::TProblemReport& report) {
  std::string text =
      "Znaleziono " + pelkonv::ProblemCount(report.Count) + " w rekordach";
  if (report.LeftOut > 0) {
    text += " (" + pelkonv::LeftOutCount(report.LeftOut) + ")";
  }
  text += ":\n";
  for (const std::string& kind : report.Kinds) text += kind + "\n";
  text += "\n";
  for (const std::string& problem : report.First) text += problem + "\n";
  if (!report.Advice.empty()) text += "\n" + report.Advice + "\n";
  if (!report.NoList.empty()) text += "\n" + report.NoList + "\n";
  text += "\nŻaden plik nie został jeszcze zastąpiony. ";
  // AskBeforeReplacing adds the button for this order on the same test, so the wording and the
  // buttons must change together.
  if (report.Order) {
    text += "Zapisać pliki mimo to, czy przekonwertować eksport jeszcze raz "
            "w kolejności ";
    text += pelkonv::DateOrderName(*report.Order);
    text += "?";
  } else {
    text += "Zapisać pliki mimo to?";
  }
  return text;
}

std::string UseOrderCaption(pelkonv::TDateOrder order) {
  return std::string("&Użyj ") + pelkonv::DateOrderName(order);
}
