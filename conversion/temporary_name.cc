/*
 * Formats a std::random_device value as eight hex digits inside a temporary file's name.
 */
#include "conversion/temporary_name.h"

#include <cstdio>
#include <random>

namespace pelkonv {

std::string RandomTemporaryName() {
  static std::random_device random;
  char name[32];
  std::snprintf(name, sizeof name, ".pelkonv-%08x.tmp", random());
  return name;
}

}  // namespace pelkonv
