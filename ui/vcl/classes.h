#ifndef PELKONV_UI_VCL_CLASSES_H_
#define PELKONV_UI_VCL_CLASSES_H_

#include <functional>
#include <vector>

// The roots of the window layer: objects, their owners and the event types.

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

// A component is freed together with its owner, or by itself before that.
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* Owner);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  const std::vector<TComponent*>& Components() const { return components_; }

 protected:
  // Frees every owned component, the last created first.
  void DestroyComponents();

 private:
  TComponent* owner_;
  std::vector<TComponent*> components_;
};

// Events. Sender is the object that raised the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;
// Setting Key to 0 swallows the key.
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
// The modifier keys held with a key.
struct TShiftState {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
};
// A key pressed, by its Windows virtual-key code on every platform (letters
// as their capitals 'A' to 'Z', digits as '0' to '9', Escape 0x1B, Home
// 0x24, F1 0x70, ...), before the control acts on it; setting Key to 0
// swallows it.
using TKeyEvent =
    std::function<void(TObject* Sender, unsigned short& Key, TShiftState Shift)>;

#endif  // PELKONV_UI_VCL_CLASSES_H_
