// The first image of an icon file (.ico) read without an image library, when it is a plain
// 32-bit bitmap: the window's icon is decoded at start this way, so that no image plugin loads.
// Pure C++, no Qt. Every offset and length is checked against the end of the data.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct IconPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;  // 0xAARRGGBB, not premultiplied, rows from the top
};

// The first image of `data`, when the file is an icon whose first entry is an uncompressed
// bitmap of 32 bits per pixel, with the same size in the directory and in the bitmap's header,
// and with its colour rows and mask rows within `data`. Anything else (PNG entries, palettes,
// other headers, inconsistent sizes, short data) gives nothing: the caller leaves such bytes
// to a full decoder. As in other readers, the 32-bit image's alpha is its transparency and the
// 1-bit mask after it is not applied.
std::optional<IconPixels> DecodePlainIcon(std::span<const std::uint8_t> data);
