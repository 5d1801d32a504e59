#ifndef PELKONV_CONVERSION_TEXTS_H_
#define PELKONV_CONVERSION_TEXTS_H_

// The converter's own texts. Message texts are UTF-8; the texts written into
// files are Windows-1250 bytes, as DX4WIN expects them.

namespace pelkonv {
namespace texts {

// Messages.
inline constexpr char kErrorCaption[] = "Błąd";
inline constexpr char kSummaryCaption[] = "Konwersja zakończona";
inline constexpr char kNoSource[] = "Brak pliku źródłowego!";
inline constexpr char kFilePrefix[] = "Plik \"";
inline constexpr char kNotFoundSuffix[] = "\" nie został znaleziony!";
inline constexpr char kNotARegularFileSuffix[] =
    "\" nie jest zwykłym plikiem, lecz dowiązaniem lub plikiem specjalnym!";
inline constexpr char kNotAnExportSuffix[] =
    "\" nie jest eksportem logu Vardun: nie zawiera żadnego QSO!";
inline constexpr char kOutputPrefix[] = "Plik wynikowy \"";
inline constexpr char kSameFileSuffix[] =
    "\" jest tym samym plikiem co plik źródłowy!";
inline constexpr char kSummaryMiddle[] = " QSO(s) zapisanych w pliku ";
inline constexpr char kNotYoursSuffix[] =
    "\" należy do innego użytkownika i nie zostanie zastąpiony!";
inline constexpr char kAnotherRun[] =
    "W tym folderze trwa inna konwersja; spróbuj ponownie, gdy się zakończy";
inline constexpr char kCannotCreatePrefix[] = "Nie można utworzyć pliku \"";
inline constexpr char kNameTakenSuffix[] =
    "\": plik o tej nazwie już istnieje";
inline constexpr char kReadBeyondEnd[] = "Read beyond end of file";
// The list of every problem, when it cannot be kept, read or saved: a
// phrase naming the file, then "„PATH”: " and what happened.
inline constexpr char kNoListPrefix[] =
    "Listy wszystkich problemów nie można pokazać: ";
inline constexpr char kSpoolNotMade[] =
    "nie udało się utworzyć pliku tymczasowego w folderze „";
inline constexpr char kSpoolNotWritten[] =
    "nie udało się zapisać pliku tymczasowego w folderze „";
inline constexpr char kSpoolNotRead[] =
    "Nie udało się odczytać listy problemów z pliku tymczasowego w "
    "folderze „";
inline constexpr char kListNotSaved[] =
    "Nie udało się zapisać listy problemów w pliku „";
inline constexpr char kPathEnd[] = "”: ";

// File names and file texts.
inline constexpr char kManagerFileName[] = "qsl_manager.txt";
inline constexpr char kAdifExtension[] = ".adi";
inline constexpr char kAdxExtension[] = ".adx";
// The ADIF file's first line. Like every text written into the files, it is
// kept byte for byte ("Ver3.01" included): readers of our files, DX4WIN's
// import among them, and users' own scripts rely on it.
inline constexpr char kAdifTitle[] =
    "Konwerter logu Vardun do formatu ADIF (pod k\xB9tem DX4WIN) Ver3.01";
inline constexpr char kLogNamePrefix[] = "Log ";
inline constexpr char kEndOfHeader[] =
    "                                                     <eoh>";
inline constexpr char kLineEnd[] = "\r\n";

}  // namespace texts

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_TEXTS_H_
