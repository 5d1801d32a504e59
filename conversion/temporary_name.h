#ifndef PELKONV_CONVERSION_TEMPORARY_NAME_H_
#define PELKONV_CONVERSION_TEMPORARY_NAME_H_

#include <string>

namespace pelkonv {

// A random name for a temporary file, like ".pelkonv-1f3a9c07.tmp".
std::string RandomTemporaryName();

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_TEMPORARY_NAME_H_
