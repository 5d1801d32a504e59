/*
 * Plays the source side of one drag and drop over its own X connection: enter, position, a wait
 * for the target's status, then drop and a wait for its finish, or leave. A hidden one-pixel
 * window stands for the source; it owns the selection and gets the target's replies. The list
 * itself travels only when the target requests the selection, so both waits also serve such
 * requests.
 */
#include "tests/ui/xdnd_drop.h"

#include <X11/Xlib.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(30);
constexpr auto kPollInterval = std::chrono::milliseconds(5);
constexpr long kXdndVersion = 4;

struct Atoms {
  // With False as the last argument, a name the server doesn't know yet is created, not returned
  // as None.
  explicit Atoms(Display* display)
      : enter(XInternAtom(display, "XdndEnter", False)),
        position(XInternAtom(display, "XdndPosition", False)),
        status(XInternAtom(display, "XdndStatus", False)),
        drop(XInternAtom(display, "XdndDrop", False)),
        leave(XInternAtom(display, "XdndLeave", False)),
        finished(XInternAtom(display, "XdndFinished", False)),
        selection(XInternAtom(display, "XdndSelection", False)),
        copy(XInternAtom(display, "XdndActionCopy", False)),
        uriList(XInternAtom(display, "text/uri-list", False)) {}
  Atom enter, position, status, drop, leave, finished, selection, copy, uriList;
};

void SendToTarget(Display* display, Window target, Atom type,
                  const long (&data)[5]) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = target;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  // Format 32 data are C longs in Xlib, even where a long has 64 bits.
  for (int i = 0; i < 5; ++i) event.xclient.data.l[i] = data[i];
  // With an empty event mask the event goes to the client that created the target window.
  XSendEvent(display, target, False, NoEventMask, &event);
  XFlush(display);
}

// Hands the list to the target when it asks for it.
void AnswerSelectionRequest(Display* display, const XSelectionRequestEvent& request,
                            const std::string& uriList) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.time = request.time;
  reply.xselection.property = request.property;
  // The property must be filled before the notification below, which tells the requestor to read
  // it.
  XChangeProperty(display, request.requestor, request.property, request.target,
                  8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(uriList.data()),
                  static_cast<int>(uriList.size()));
  XSendEvent(display, request.requestor, False, NoEventMask, &reply);
  XFlush(display);
}

// Handles the display's events until the target sends a message of this
// type (its second data word, the flags, returned in flags), answering
// requests for the list meanwhile. False when none comes in time.
bool AwaitMessage(Display* display, Atom type, const std::string& uriList,
                  long& flags) {
  const auto deadline = Clock::now() + kPatience;
  while (Clock::now() < deadline) {
    // XNextEvent blocks on an empty queue, so it is called only while events are pending; that
    // keeps the deadline in force.
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == SelectionRequest) {
        AnswerSelectionRequest(display, event.xselectionrequest, uriList);
      } else if (event.type == ClientMessage &&
                 event.xclient.message_type == type) {
        flags = event.xclient.data.l[1];
        return true;
      }
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  return false;
}

}  // namespace

bool DropUriList(const std::string& window, int x, int y,
                 const std::string& uriList) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) throw std::runtime_error("no X display");
  const Atoms atoms(display);
  const Window target = std::stoul(window);
  const Window root = DefaultRootWindow(display);
  const Window source =
      XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
  // Ownership comes before the first message, since the target may ask for the list as soon as it
  // knows of the drag.
  XSetSelectionOwner(display, atoms.selection, source, CurrentTime);
  int rootX = 0, rootY = 0;
  Window child = 0;
  // The position message carries root coordinates: with the target's origin at 100,50, the point
  // 10,20 becomes 110,70, packed below as 110 * 65536 + 70 = 7209030.
  XTranslateCoordinates(display, target, root, x, y, &rootX, &rootY, &child);

  const auto src = static_cast<long>(source);
  // The version fills the top byte; the clear lowest bit says that the types are all in the three
  // words that follow.
  SendToTarget(display, target, atoms.enter,
               {src, kXdndVersion << 24, static_cast<long>(atoms.uriList), 0,
                0});
  SendToTarget(display, target, atoms.position,
               {src, 0, (static_cast<long>(rootX) << 16) | rootY, CurrentTime,
                static_cast<long>(atoms.copy)});
  long flags = 0;
  // Bit 0 of the status flags means the target would take the drop; a timeout counts as a refusal.
  bool dropped = AwaitMessage(display, atoms.status, uriList, flags) &&
                 (flags & 1) != 0;
  if (dropped) {
    SendToTarget(display, target, atoms.drop, {src, 0, CurrentTime, 0, 0});
    // The finish message's arrival is enough here; its flags aren't examined.
    dropped = AwaitMessage(display, atoms.finished, uriList, flags);
  } else {
    SendToTarget(display, target, atoms.leave, {src, 0, 0, 0, 0});
  }
  XDestroyWindow(display, source);
  XCloseDisplay(display);
  return dropped;
}
