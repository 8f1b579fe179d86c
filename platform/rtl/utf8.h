// The UTF-8 encoder of the run-time library, shared by the number text and the form stream.
//   encodeUtf8(U'ł') -> "\xC5\x82"; encodeUtf8(0xD800) -> "" (a surrogate is no character)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Utf8Char {
  char bytes[4] = {};
  int size = 0;
};

// Empty for a surrogate or a value beyond U+10FFFF: no UTF-8 text contains such a character.
constexpr Utf8Char encodeUtf8(char32_t c) {
  Utf8Char out;
  auto put = [&out](std::uint32_t byte) { out.bytes[out.size++] = static_cast<char>(byte); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    if (c >= 0xD800 && c <= 0xDFFF) return out;
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else if (c <= 0x10FFFF) {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
  return out;
}

inline void appendUtf8(std::string& out, char32_t c) {
  const Utf8Char encoded = encodeUtf8(c);
  out.append(encoded.bytes, static_cast<std::size_t>(encoded.size));
}
