#ifndef PELKONV_WEB_PAGE_CALL_H_
#define PELKONV_WEB_PAGE_CALL_H_

#include <stdexcept>
#include <string>
#include <utility>

#include <emscripten/val.h>

namespace pelkonv {

// A failure of one of the worker's functions that the converter calls:
// its text is the JavaScript error's name, ": " and its message.
class TPageFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;

  // The error's name ("NotFoundError", "NotReadableError", ...).
  std::string Name() const;
};

// Calls one of the worker's functions. Each catches its own errors and
// returns the error's text as a string (worker.js's guarded()): a
// JavaScript exception must never unwind the WebAssembly frames, whose
// destructors it would skip. The text is thrown here as TPageFailure;
// anything else the function returns is given back.
template <class... Args>
emscripten::val PageCall(const emscripten::val& function, Args&&... args) {
  emscripten::val result = function(std::forward<Args>(args)...);
  if (result.isString()) throw TPageFailure(result.as<std::string>());
  return result;
}

// Makes a failure that still reaches std::terminate (an exception out of
// a noexcept function) stop the run at once, as a trap the worker reports,
// rather than unwinding again into terminate.
void TrapOnTerminate();

}  // namespace pelkonv

#endif  // PELKONV_WEB_PAGE_CALL_H_
