#include "ui/vcl/dialogs.h"

#include <string>
#include <utility>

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

// What the open and save dialogs share: the system's filter, and the name
// box, holding FileName's name behind the folder InitialDir. The folder goes
// in front of the name rather than into lpstrInitialDir, which the system
// overrules with the folder last used whenever it equals the one the
// program passed the first time it ever opened the dialog.
class TFileDialogBox {
 public:
  TFileDialogBox(const std::string& filter, int filterIndex,
                 const std::string& initialDir, const std::string& fileName,
                 HWND owner)
      : filter_(SystemFilter(filter)),
        folder_(pelkonv::WideFromUtf8(initialDir)) {
    if (!folder_.empty() && folder_.back() != L'\\' &&
        folder_.back() != L'/') {
      folder_ += L'\\';
    }
    SetNameBox(folder_ + NameOnly(pelkonv::WideFromUtf8(fileName)));
    Dialog.lStructSize = sizeof Dialog;
    Dialog.hwndOwner = owner;
    Dialog.lpstrFilter = filter_.c_str();
    Dialog.nFilterIndex = static_cast<DWORD>(filterIndex);
    Dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY;
  }
  TFileDialogBox(const TFileDialogBox&) = delete;
  TFileDialogBox& operator=(const TFileDialogBox&) = delete;

  // The name box with the folder alone, for a name the system refused.
  void ClearName() { SetNameBox(folder_); }
  // What the user chose, once the dialog is confirmed.
  std::string FileName() const { return pelkonv::Utf8FromWide(file_.c_str()); }

  OPENFILENAMEW Dialog = {};

 private:
  void SetNameBox(std::wstring text) {
    file_ = std::move(text);
    file_.resize(kPathCapacity, L'\0');
    Dialog.lpstrFile = file_.data();
    Dialog.nMaxFile = static_cast<DWORD>(file_.size());
  }

  std::wstring filter_;
  std::wstring folder_;
  std::wstring file_;
};

}  // namespace

TOpenDialog::TOpenDialog(TComponent* Owner) : TComponent(Owner) {}

// The system's explorer-style dialog, resizable, without the read-only box.
// It opens in InitialDir with the name of FileName in its name box; a name
// the system refuses there is left out.
bool TOpenDialog::Execute() {
  const TForm* main = Application->MainForm;
  TFileDialogBox box(Filter, FilterIndex, InitialDir, FileName,
                     main != nullptr ? main->Handle().hwnd() : nullptr);
  BOOL confirmed = ::GetOpenFileNameW(&box.Dialog);
  if (!confirmed && ::CommDlgExtendedError() == FNERR_INVALIDFILENAME) {
    box.ClearName();
    confirmed = ::GetOpenFileNameW(&box.Dialog);
  }
  if (!confirmed) return false;
  FileName = box.FileName();
  return true;
}

TSaveDialog::TSaveDialog(TComponent* Owner) : TComponent(Owner) {}

// The system's dialog over the active window, asking before it replaces a
// file; the name given goes in front of the folder as for opening.
bool TSaveDialog::Execute() {
  TFileDialogBox box(Filter, FilterIndex, InitialDir, FileName,
                     ::GetActiveWindow());
  const std::wstring extension = pelkonv::WideFromUtf8(DefaultExt);
  if (!extension.empty()) box.Dialog.lpstrDefExt = extension.c_str();
  box.Dialog.Flags |= OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
  if (!::GetSaveFileNameW(&box.Dialog)) return false;
  FileName = box.FileName();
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
