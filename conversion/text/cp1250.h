#ifndef PELKONV_CONVERSION_TEXT_CP1250_H_
#define PELKONV_CONVERSION_TEXT_CP1250_H_

#include <string>
#include <string_view>

namespace pelkonv {

// Appends export text, Windows-1250 bytes, to out as UTF-8 for messages.
// Control bytes and the bytes that code page leaves undefined become
// U+FFFD.
void AppendUtf8FromCp1250(std::string& out, std::string_view bytes);

// The same written at out, which has room for 3 bytes for each byte of
// bytes; gives the end of what it wrote.
char* WriteUtf8FromCp1250(char* out, std::string_view bytes);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_TEXT_CP1250_H_
