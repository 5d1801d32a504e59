#ifndef PELKONV_CONVERSION_TEXT_TEXT_PIECE_H_
#define PELKONV_CONVERSION_TEXT_TEXT_PIECE_H_

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace pelkonv {

// A short fixed text (a tag, a label) in a room of one size, made once
// when the program is built, so that it is copied whole with one fixed-size
// copy and the end moved by its length: no call and no loop over its bytes.
// The place it is copied to needs room for the whole piece.
struct TPiece {
  char Bytes[24] = {};
  std::size_t Size = 0;
};

// The texts one after the other as one piece; a piece too long for its
// room stops the build.
constexpr TPiece Piece(std::string_view a, std::string_view b = {},
                       std::string_view c = {}) {
  TPiece piece;
  for (const std::string_view part : {a, b, c}) {
    for (const char byte : part) {
      if (piece.Size == sizeof piece.Bytes) {
        throw std::length_error("a piece longer than its room");
      }
      piece.Bytes[piece.Size++] = byte;
    }
  }
  return piece;
}

inline char* PutPiece(char* out, const TPiece& piece) {
  std::memcpy(out, piece.Bytes, sizeof piece.Bytes);
  return out + piece.Size;
}

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_TEXT_TEXT_PIECE_H_
