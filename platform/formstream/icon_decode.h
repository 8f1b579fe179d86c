// The first image of an icon file (.ico) found without an image library, when it is a plain
// 32-bit bitmap: the window's icon is decoded at start this way, so that no image plugin loads.
// Pure C++, no Qt. Every offset and length is checked against the end of the data.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

struct IconBitmap {
  int width = 0;
  int height = 0;
  // width * height pixels of 4 bytes B, G, R, A (alpha not premultiplied), rows from the
  // bottom: a view into the icon's bytes.
  std::span<const std::uint8_t> rows;

  // The pixel at x, y (y from the top) as 0xAARRGGBB.
  std::uint32_t Argb(int x, int y) const;
};

// The first image of `data`, when the file is an icon whose first entry is an uncompressed
// bitmap of 32 bits per pixel, with the same size in the directory and in the bitmap's header,
// and with its colour rows and mask rows within `data`. Anything else (PNG entries, palettes,
// other headers, inconsistent sizes, short data) gives nothing: the caller leaves such bytes
// to a full decoder. As in other readers, the 32-bit image's alpha is its transparency and the
// 1-bit mask after it is not applied.
std::optional<IconBitmap> FindPlainIcon(std::span<const std::uint8_t> data);
