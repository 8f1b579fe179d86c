/*
 * Reads an icon file's directory header and first entry, then that entry's bitmap info header, and
 * checks them against each other and against the data's length before returning a view of the
 * colour rows. The two readers below build little-endian fields byte by byte. IconBitmap::Argb
 * then reads pixels out of that view, counting y from the top although the rows are stored bottom
 * first.
 */
#include "formstream/icon_decode.h"

#include <cstddef>

namespace {

constexpr std::size_t kDirectory = 6, kEntry = 16, kInfoHeader = 40;

std::uint32_t le16(std::span<const std::uint8_t> data, std::size_t at) {
  return static_cast<std::uint32_t>(data[at] | data[at + 1] << 8);
}

std::uint32_t le32(std::span<const std::uint8_t> data, std::size_t at) {
  return le16(data, at) | le16(data, at + 2) << 16;
}

}  // namespace

std::uint32_t IconBitmap::Argb(int x, int y) const {
  const std::size_t row =
      static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width);
  // The bytes B, G, R, A read as one little-endian word give 0xAARRGGBB; with height 16, y = 0
  // reads stored row 15.
  return le32(rows, (row + static_cast<std::size_t>(x)) * 4);
}

std::optional<IconBitmap> FindPlainIcon(std::span<const std::uint8_t> data) {
  if (data.size() < kDirectory + kEntry) return std::nullopt;
  if (le16(data, 0) != 0 || le16(data, 2) != 1 || le16(data, 4) == 0) return std::nullopt;
  // The first directory entry: width and height (0 is 256), palette size, a reserved byte,
  // planes, bits per pixel, the bitmap's length and offset.
  const std::uint32_t width = data[6] == 0 ? 256 : data[6];
  const std::uint32_t height = data[7] == 0 ? 256 : data[7];
  if (data[8] != 0 || data[9] != 0 || le16(data, 10) > 1) return std::nullopt;
  const std::uint32_t entryBits = le16(data, 12);
  if (entryBits != 0 && entryBits != 32) return std::nullopt;
  const std::uint32_t offset = le32(data, 18);
  // Testing offset against the size first keeps data.size() - offset from wrapping below zero.
  if (offset > data.size() || data.size() - offset < kInfoHeader) return std::nullopt;

  // A bitmap info header of the colour rows and the mask rows together, uncompressed.
  const std::span<const std::uint8_t> bitmap = data.subspan(offset);
  // The header's height counts colour rows and mask rows together, so it must be twice the
  // directory's; the fields at 16 and 32 (compression and palette colour count) must both be zero.
  if (le32(bitmap, 0) != kInfoHeader || le32(bitmap, 4) != width || le32(bitmap, 8) != 2 * height ||
      le16(bitmap, 12) != 1 || le16(bitmap, 14) != 32 || le32(bitmap, 16) != 0 ||
      le32(bitmap, 32) != 0) {
    return std::nullopt;
  }
  const std::size_t colourBytes = std::size_t{width} * height * 4;
  // Mask rows hold 1 bit per pixel, padded to 4 bytes: a 16-wide icon has 4-byte mask rows, so 64
  // mask bytes follow its 1024 colour bytes.
  const std::size_t maskBytes = std::size_t{(width + 31) / 32 * 4} * height;
  if (bitmap.size() - kInfoHeader < colourBytes + maskBytes) return std::nullopt;
  return IconBitmap{static_cast<int>(width), static_cast<int>(height),
                    bitmap.subspan(kInfoHeader, colourBytes)};
}
