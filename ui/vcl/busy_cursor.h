#ifndef PELKONV_UI_VCL_BUSY_CURSOR_H_
#define PELKONV_UI_VCL_BUSY_CURSOR_H_

// While one lives, the mouse pointer over the program's windows is the
// system's busy one: for a handler that works for a while without the
// message loop.
class TBusyCursor {
 public:
  TBusyCursor();
  ~TBusyCursor();
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;

 private:
  void* previous_ = nullptr;  // the platform's cursor before, where it has one
};

#endif  // PELKONV_UI_VCL_BUSY_CURSOR_H_
