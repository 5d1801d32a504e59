// The user on POSIX systems.

#include <unistd.h>

#include <string>

#include "conversion/durable/file_system.h"

namespace pelkonv {

std::string UserTag() { return std::to_string(::geteuid()); }

}  // namespace pelkonv
