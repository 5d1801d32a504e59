#ifndef PELKONV_CONVERSION_CP1250_H_
#define PELKONV_CONVERSION_CP1250_H_

#include <string>
#include <string_view>

namespace pelkonv {

// Export text, Windows-1250 bytes, as UTF-8 for messages. Control bytes and
// the bytes that code page leaves undefined become U+FFFD.
std::string Utf8FromCp1250(std::string_view bytes);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_CP1250_H_
