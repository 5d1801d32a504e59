#include "ui/vcl/forms.h"

#include <FL/Fl.H>

#include <optional>
#include <string>

#include "ui/vcl/controls.h"
#include "ui/vcl/fltk/handles.h"
#include "ui/vcl/platform.h"
#include "ui/vcl/uri_list.h"

namespace {

// Set while a form waits for its first drawing inside an event handler;
// input that arrives meanwhile is dropped, as the handler has not returned.
bool inputBlocked = false;

bool IsInput(int event) {
  switch (event) {
    case FL_PUSH:
    case FL_RELEASE:
    case FL_DRAG:
    case FL_MOUSEWHEEL:
    case FL_KEYDOWN:
    case FL_KEYUP:
    case FL_SHORTCUT:
    case FL_CLOSE:
    case FL_DND_ENTER:
    case FL_DND_DRAG:
    case FL_DND_RELEASE:
    case FL_PASTE:
      return true;
    default:
      return false;
  }
}

void FreeForm(void* form) { delete static_cast<TForm*>(form); }

bool IsDragAndDrop(int event) {
  return event == FL_DND_ENTER || event == FL_DND_DRAG ||
         event == FL_DND_LEAVE || event == FL_DND_RELEASE;
}

bool IsArrow(int key) {
  return key == FL_Left || key == FL_Right || key == FL_Up || key == FL_Down;
}

}  // namespace

int DispatchUnlessBlocked(int event, Fl_Window* window) {
  if (inputBlocked && IsInput(event)) return 0;
  return Fl::handle_(event, window);
}

// --- TFormHandle

TFormHandle::TFormHandle(TForm* form) : Fl_Double_Window(0, 0), form_(form) {
  end();
  callback(CloseCallback, form);
  // Maximised, the window grows; its controls stay where they are.
  resizable(nullptr);
  // The taskbar names the program, not the caption.
  iconlabel(Application->Title.c_str());
}

void TFormHandle::CloseCallback(Fl_Widget* /*window*/, void* form) {
  Dispatch([form] { static_cast<TForm*>(form)->Close(); });
}

bool DropUriList(TForm& form, const char* text, int length) {
  if (!form.OnDropFile) return false;
  const std::optional<std::string> file =
      FirstLocalFile(std::string(text, static_cast<std::size_t>(length)));
  if (!file) return false;
  form.DropFile(*file);
  return true;
}

// A drop that no control took lands on the form when it takes files; the
// dropped text then arrives as a paste. Keys that no control took: Tab and
// the arrows move the focus (see TForm::SelectByArrow), Escape is ignored.
int TFormHandle::handle(int event) {
  if (IsDragAndDrop(event)) {
    return Fl_Double_Window::handle(event) != 0 || form_->OnDropFile ? 1 : 0;
  }
  if (event == FL_PASTE &&
      DropUriList(*form_, Fl::event_text(), Fl::event_length())) {
    return 1;
  }
  if (event != FL_KEYBOARD) return Fl_Double_Window::handle(event);
  const int key = Fl::event_key();
  TControl* current = ControlOf(Fl::focus());
  if (key == FL_Escape) return 1;
  if (key == FL_Tab && !Fl::event_state(FL_CTRL | FL_ALT)) {
    form_->SelectNext(current, !Fl::event_shift(), true);
    return 1;
  }
  if (IsArrow(key)) {
    form_->SelectByArrow(current, key == FL_Right || key == FL_Down);
    return 1;
  }
  return Fl_Double_Window::handle(event);
}

TFocusRestorer::~TFocusRestorer() {
  if (!tracker_.exists()) return;
  Fl_Window* window = tracker_.widget()->window();
  if (window == nullptr || !window->shown()) return;
  window->show();
  tracker_.widget()->take_focus();
}

void ActiveMonitorArea(int& x, int& y, int& w, int& h) {
  const Fl_Window* active = Fl::first_window();
  if (active == nullptr) {
    Fl::screen_xywh(x, y, w, h, 0);
    return;
  }
  Fl::screen_xywh(
      x, y, w, h,
      Fl::screen_num(active->x(), active->y(), active->w(), active->h()));
}

// --- TForm

TForm::TForm(TComponent* Owner)
    : TComponent(Owner), handle_(std::make_unique<TFormHandle>(this)) {}

TForm::~TForm() {
  Fl::remove_timeout(FreeForm, this);
  // The window and its widgets go first; the controls only point at them.
  handle_.reset();
}

void TForm::SetCaption(const std::string& Caption) {
  handle_->copy_label(Caption.c_str());
}

void platform::SetClientArea(TFormHandle& Form, int Width, int Height) {
  Form.size(Width, Height);
  // No maximum size, so that the window can be maximised; the border cannot
  // be dragged all the same (ShowWithFixedBorder).
  Form.size_range(Width, Height);
}

void TForm::Show() {
  const bool first = !handle_->shown();
  if (first && position_ == poDesigned) {
    int x = 0, y = 0, w = 0, h = 0;
    ActiveMonitorArea(x, y, w, h);
    handle_->position(x + left_, y + top_);
  }
  // Other forms belong to the main form: above it, without a taskbar button.
  if (first && Application->MainForm != this) handle_->set_non_modal();
  ShowWithFixedBorder(*handle_);
  // The first control in the tab order starts with the focus.
  if (first) SelectNext(nullptr, true, true);
  // A handler that shows a form does not return to the message loop before
  // it repaints the form, so wait here until the window can be drawn.
  const bool wasBlocked = inputBlocked;
  inputBlocked = true;
  handle_->wait_for_expose();
  inputBlocked = wasBlocked;
  Fl::flush();
}

void TForm::Repaint() { Fl::flush(); }

void TForm::Hide() { handle_->hide(); }

void TForm::Release() { Fl::add_timeout(0.0, FreeForm, this); }
