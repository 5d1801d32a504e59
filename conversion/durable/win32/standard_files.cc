// Standard input, output and error on Windows: a missing one is a null
// handle, which no file the program opens takes the place of.

#include "pelkonv/standard_files.h"

namespace pelkonv {

void OpenMissingStandardFiles() noexcept {}

}  // namespace pelkonv
