#include "ui/main_window_texts.h"

#include <cstddef>
#include <iterator>

#include "pelkonv/version.h"

namespace {

constexpr const char* kInfoLines[] = {
    "Program ten służy do konwersji danych wyeksportowanych z logu Dorvika",
    "Vardun do formatu ADIF. Konwersja  dokonywana jest pod kątem importu",
    "do programu DX4WIN, ale plik w formacie ADIF można importować do",
    "większości programów logujących (np. do programu Logger).",
    "Informacja o QSL Managerach z pola \"QTH\" zapisywana jest w pliku",
    "QSL_MANAGER.TXT - dane te można następnie  zaimportować do bazy",
    "QSL Managerów w DX4WIN.",
    "Możliwy jest wybór formatu daty używanej w logu.",
};
constexpr char kInfoVersionPrefix[] = "Pelkonv ver. ";
// The line that ends the information text's first paragraph.
constexpr std::size_t kInfoParagraphEnd = 7;
// Line feed first: the information text's own line end. Like its lines, it
// is a fixed text kept byte for byte; users copy the box's text as it is.
constexpr char kInfoLineEnd[] = "\n\r";

}  // namespace

// The lines, each followed by the line end, the paragraph's last by two,
// then the version.
std::string InfoText() {
  std::string text;
  for (std::size_t i = 0; i < std::size(kInfoLines); ++i) {
    text += kInfoLines[i];
    text += kInfoLineEnd;
    if (i == kInfoParagraphEnd) text += kInfoLineEnd;
  }
  return text + kInfoVersionPrefix + pelkonv::kPelkonvVersion;
}
