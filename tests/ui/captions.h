#ifndef PELKONV_TESTS_UI_CAPTIONS_H_
#define PELKONV_TESTS_UI_CAPTIONS_H_

// The captions by which the window tests find the program's windows.

inline constexpr char kMainCaption[] = "Konwerter logu Vardun do formatu ADIF";
inline constexpr char kSummaryCaption[] = "Konwersja zakończona";
inline constexpr char kErrorCaption[] = "Błąd";
inline constexpr char kInfoCaption[] = "Informacja o programie";
inline constexpr char kProgressCaption[] = "Postęp";
inline constexpr char kWarningCaption[] = "Uwaga";
inline constexpr char kDialogCaption[] = "Otwieranie";
inline constexpr char kSaveDialogCaption[] = "Zapisywanie jako";
// The problems window's caption before the export's name.
inline constexpr char kProblemsCaption[] = "Problemy w pliku";
// The program's title: the general error report's caption, its window class
// and the task bar's name for it.
inline constexpr char kTitle[] = "Pelkonv";

#endif  // PELKONV_TESTS_UI_CAPTIONS_H_
