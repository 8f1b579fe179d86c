#include "icon_image.h"

#include <QByteArray>
#include <cstring>

#include "icon_decode.h"

QImage DecodeIconImage(std::span<const std::uint8_t> data) {
  if (const std::optional<IconPixels> pixels = DecodePlainIcon(data)) {
    QImage image(pixels->width, pixels->height, QImage::Format_ARGB32);
    if (image.isNull()) return image;
    for (int y = 0; y < pixels->height; ++y) {
      std::memcpy(image.scanLine(y), pixels->argb.data() + std::size_t(y) * pixels->width,
                  std::size_t(pixels->width) * 4);
    }
    // Qt's reader gives 32-bit icons premultiplied; its own conversion rounds the same way.
    return std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  return QImage::fromData(QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()),
                                                  static_cast<qsizetype>(data.size())),
                          "ICO");
}
