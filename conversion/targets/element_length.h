#ifndef PELKONV_CONVERSION_TARGETS_ELEMENT_LENGTH_H_
#define PELKONV_CONVERSION_TARGETS_ELEMENT_LENGTH_H_

#include <charconv>
#include <cstddef>

namespace pelkonv {

// An ADI element's length, "<call:6>": its decimal digits written at out,
// which has room for 20; gives their end.

// A length of three digits or more: only a comment can have one.
[[gnu::noinline]] inline char* PutLongLength(char* out, std::size_t length) {
  return std::to_chars(out, out + 20, length).ptr;
}

// One or two digits without a branch between them: values of a record
// differ in length from line to line.
[[gnu::always_inline]] inline char* PutLength(char* out, std::size_t length) {
  if (length >= 100) [[unlikely]] return PutLongLength(out, length);
  const char tens = static_cast<char>('0' + length / 10);
  const char ones = static_cast<char>('0' + length % 10);
  const bool two = length >= 10;
  out[0] = two ? tens : ones;
  out[1] = ones;
  return out + 1 + static_cast<std::size_t>(two);
}

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_TARGETS_ELEMENT_LENGTH_H_
