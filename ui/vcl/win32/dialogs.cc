#include "ui/vcl/dialogs.h"

#include "conversion/text/wide_text.h"
#include "ui/vcl/forms.h"
#include "ui/vcl/win32/handles.h"

namespace {

// The longest path the dialog hands back, in UTF-16 units.
constexpr std::size_t kPathCapacity = 32768;

// The system's filter: every "|" a terminating zero, and one more at the
// end.
std::wstring SystemFilter(const std::string& filter) {
  std::wstring wide = pelkonv::WideFromUtf8(filter);
  for (wchar_t& c : wide) {
    if (c == L'|') c = L'\0';
  }
  wide.push_back(L'\0');
  return wide;
}

// The file name without its folder.
std::wstring NameOnly(const std::wstring& path) {
  return path.substr(path.find_last_of(L"\\/:") + 1);
}

}  // namespace

TOpenDialog::TOpenDialog(TComponent* Owner) : TComponent(Owner) {}

// The system's explorer-style dialog, resizable, without the read-only box.
// It opens in InitialDir with the name of FileName in its name box; a name
// the system refuses there is left out. The folder goes in front of the
// name rather than into lpstrInitialDir, which the system overrules with
// the folder last used whenever it equals the one the program passed the
// first time it ever opened the dialog.
bool TOpenDialog::Execute() {
  const std::wstring filter = SystemFilter(Filter);
  std::wstring folder = pelkonv::WideFromUtf8(InitialDir);
  if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') {
    folder += L'\\';
  }
  std::wstring file = folder + NameOnly(pelkonv::WideFromUtf8(FileName));
  file.resize(kPathCapacity, L'\0');

  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof dialog;
  const TForm* main = Application->MainForm;
  dialog.hwndOwner = main != nullptr ? main->Handle().hwnd() : nullptr;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = static_cast<DWORD>(FilterIndex);
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY;

  BOOL confirmed = ::GetOpenFileNameW(&dialog);
  if (!confirmed && ::CommDlgExtendedError() == FNERR_INVALIDFILENAME) {
    file = folder;
    file.resize(kPathCapacity, L'\0');
    confirmed = ::GetOpenFileNameW(&dialog);
  }
  if (!confirmed) return false;
  FileName = pelkonv::Utf8FromWide(file.c_str());
  return true;
}

TSaveDialog::TSaveDialog(TComponent* Owner) : TComponent(Owner) {}

// The system's dialog over the active window, asking before it replaces a
// file; the name given goes in front of the folder as for opening.
bool TSaveDialog::Execute() {
  const std::wstring filter = SystemFilter(Filter);
  std::wstring folder = pelkonv::WideFromUtf8(InitialDir);
  if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') {
    folder += L'\\';
  }
  std::wstring file = folder + NameOnly(pelkonv::WideFromUtf8(FileName));
  file.resize(kPathCapacity, L'\0');

  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = ::GetActiveWindow();
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = static_cast<DWORD>(FilterIndex);
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrDefExt = L"txt";
  dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY |
                 OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
  if (!::GetSaveFileNameW(&dialog)) return false;
  FileName = pelkonv::Utf8FromWide(file.c_str());
  return true;
}

std::string DocumentsFolder() {
  wchar_t folder[MAX_PATH] = {};
  if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr,
                                SHGFP_TYPE_CURRENT, folder))) {
    return "";
  }
  return pelkonv::Utf8FromWide(folder);
}
