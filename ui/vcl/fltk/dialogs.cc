#include "ui/vcl/dialogs.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/fl_ask.H>

#include <filesystem>
#include <string>
#include <vector>

#include "ui/vcl/fltk/handles.h"

namespace {

// The chooser's own words, as a Polish desktop shows them.
struct ChooserText {
  const char** label;
  const char* text;
};
const ChooserText kChooserTexts[] = {
    {&Fl_File_Chooser::add_favorites_label, "Dodaj do ulubionych"},
    {&Fl_File_Chooser::custom_filter_label, "Własny filtr"},
    {&Fl_File_Chooser::existing_file_label, "Wybierz istniejący plik!"},
    {&Fl_File_Chooser::favorites_label, "Ulubione"},
    {&Fl_File_Chooser::filename_label, "Nazwa pliku:"},
    {&Fl_File_Chooser::filesystems_label, "Systemy plików"},
    {&Fl_File_Chooser::manage_favorites_label, "Zarządzaj ulubionymi"},
    {&Fl_File_Chooser::new_directory_label, "Nazwa nowego folderu:"},
    {&Fl_File_Chooser::new_directory_tooltip, "Utwórz nowy folder."},
    {&Fl_File_Chooser::preview_label, "Podgląd"},
    {&Fl_File_Chooser::save_label, "Zapisz"},
    {&Fl_File_Chooser::show_label, "Pokaż:"},
    {&Fl_File_Chooser::hidden_label, "Pokaż ukryte pliki"},
    {&fl_cancel, "Anuluj"},
};
constexpr char kTitle[] = "Otwieranie";
constexpr char kOkLabel[] = "Otwórz";
// The pattern that stands for every file name.
constexpr char kEveryName[] = "*.*";

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end;
       (end = text.find(separator, start)) != std::string::npos;
       start = end + 1) {
    parts.push_back(text.substr(start, end - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

// The description without a pattern in parentheses at its end.
std::string Description(const std::string& text) {
  const std::size_t open = text.rfind(" (");
  return open == std::string::npos ? text : text.substr(0, open);
}

// The chooser's filter: one "description (pattern)" per tab-separated entry,
// the chooser taking the pattern from the parentheses. Its patterns already
// ignore letter case; a pattern for every name is the chooser's "*" entry,
// whose text is allFilesLabel.
std::string ChooserFilter(const std::string& filter,
                          std::string& allFilesLabel) {
  const std::vector<std::string> parts = Split(filter, '|');
  std::string chooserFilter;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (!chooserFilter.empty()) chooserFilter += '\t';
    if (parts[i + 1] == kEveryName || parts[i + 1] == "*") {
      allFilesLabel = Description(parts[i]) + " (*)";
      chooserFilter += '*';
    } else {
      chooserFilter += Description(parts[i]) + " (" + parts[i + 1] + ")";
    }
  }
  return chooserFilter;
}

// Centred across a monitor's area, its top one third of the way down the
// height left free.
struct Area {
  int x = 0, y = 0, w = 0, h = 0;
};
void PlaceOn(const Area& area, Fl_Window* window) {
  window->position(area.x + (area.w - window->w()) / 2,
                   area.y + (area.h - window->h()) / 3);
}

}  // namespace

TOpenDialog::TOpenDialog(TComponent* Owner) : TComponent(Owner) {}

bool TOpenDialog::Execute() {
  for (const ChooserText& text : kChooserTexts) *text.label = text.text;
  // The chooser keeps a pointer to this label. Assigned so rather than from
  // "*", which g++ 12 at -O3 wrongly warns of (-Wrestrict).
  static std::string allFilesLabel;
  allFilesLabel.assign(1, '*');
  const std::string filter = ChooserFilter(Filter, allFilesLabel);
  Fl_File_Chooser::all_files_label = allFilesLabel.c_str();

  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path folder =
      !InitialDir.empty() && fs::is_directory(InitialDir, error)
          ? fs::path(InitialDir)
          : fs::current_path(error);
  Fl_File_Chooser chooser(folder.c_str(), filter.c_str(),
                          Fl_File_Chooser::CREATE, kTitle);
  chooser.ok_label(kOkLabel);
  chooser.preview(0);
  chooser.filter_value(FilterIndex - 1);
  const std::string name = fs::path(FileName).filename();
  if (!name.empty()) chooser.value((folder / name).c_str());

  // The chooser completes typed names against the current directory, so
  // that is its folder while it runs.
  const fs::path previousDirectory = fs::current_path(error);
  fs::current_path(folder, error);
  Area monitor;
  ActiveMonitorArea(monitor.x, monitor.y, monitor.w, monitor.h);
  const TFocusRestorer focusRestorer;
  chooser.show();
  PlaceOn(monitor, chooser.newButton->window());
  while (chooser.shown()) Fl::wait();
  fs::current_path(previousDirectory, error);
  const char* chosen = chooser.count() > 0 ? chooser.value() : nullptr;
  if (chosen == nullptr) return false;
  FileName = chosen;
  return true;
}
