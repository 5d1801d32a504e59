#ifndef PELKONV_CONVERSION_DURABLE_FILE_BUFFER_H_
#define PELKONV_CONVERSION_DURABLE_FILE_BUFFER_H_

#include <cstddef>

namespace pelkonv {

// Size of the buffers through which files are read and written.
inline constexpr std::size_t kFileBufferSize = 256 * 1024;

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_DURABLE_FILE_BUFFER_H_
