/*
 * Cuts an error's name from its text and makes std::terminate trap at once.
 */
#include "web/page_call.h"

#include <exception>

namespace pelkonv {

std::string TPageFailure::Name() const {
  const std::string text = what();
  return text.substr(0, text.find(':'));
}

void TrapOnTerminate() {
  std::set_terminate([] { __builtin_trap(); });
}

}  // namespace pelkonv
