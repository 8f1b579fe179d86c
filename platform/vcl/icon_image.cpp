/*
 * Turns icon bytes into a QImage. A plain 32-bit first entry is copied row by row from the found
 * bitmap; anything else goes to Qt's ICO reader.
 */
#include "vcl/icon_image.h"

#include <QByteArray>
#include <bit>
#include <cstring>

#include "formstream/icon_decode.h"

QImage DecodeIconImage(std::span<const std::uint8_t> data) {
  if (const std::optional<IconBitmap> bitmap = FindPlainIcon(data)) {
    QImage image(bitmap->width, bitmap->height, QImage::Format_ARGB32);
    // When Qt cannot allocate the size, the null image is returned unfilled.
    if (image.isNull()) return image;
    const auto rowBytes = static_cast<std::size_t>(bitmap->width) * 4;
    for (int y = 0; y < bitmap->height; ++y) {
      if constexpr (std::endian::native == std::endian::little) {
        // B, G, R, A in memory is the 0xAARRGGBB of Format_ARGB32.
        const std::size_t row = static_cast<std::size_t>(bitmap->height - 1 - y) * rowBytes;
        std::memcpy(image.scanLine(y), bitmap->rows.subspan(row, rowBytes).data(), rowBytes);
      } else {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < bitmap->width; ++x) line[x] = bitmap->Argb(x, y);
      }
    }
    // Qt's reader gives 32-bit icons premultiplied; its own conversion rounds the same way.
    return std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  // fromRawData does not copy, so the bytes only need to live through this call; bytes that are no
  // icon give a null image.
  return QImage::fromData(QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()),
                                                  static_cast<qsizetype>(data.size())),
                          "ICO");
}
