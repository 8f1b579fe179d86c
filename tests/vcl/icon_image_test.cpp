// The window icon's own decoder against Qt's icon reader on the same bytes: the same image,
// pixel for pixel and in the same format, for the icons drawn for the program and for
// bitmaps that exercise the alpha channel and the mask. Bytes it does not take are left to Qt.
#include <gtest/gtest.h>
#include <QByteArray>
#include <QImage>
#include <QRgb>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "formstream/icon_decode.h"
#include "tools/icon_art.h"
#include "vcl/icon_image.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

QImage qtReads(const Bytes& ico) {
  return QImage::fromData(
      QByteArray(reinterpret_cast<const char*>(ico.data()), static_cast<qsizetype>(ico.size())),
      "ICO");
}

void put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// size x size pixels, every alpha from 0 to 255 with colours that premultiplying rounds.
IconImage gradient(int size) {
  IconImage image{size, {}};
  for (int i = 0; i < size * size; ++i) {
    const auto n = static_cast<unsigned>(i);
    const auto row = static_cast<unsigned>(i / size);
    image.rgba.insert(
        image.rgba.end(),
        {static_cast<std::uint8_t>(n * 37 + row * 5 + 11), static_cast<std::uint8_t>(n * 91 + 200),
         static_cast<std::uint8_t>(255 - n), static_cast<std::uint8_t>(n)});
  }
  return image;
}

// The offset of the first entry's bitmap header.
std::size_t firstBitmap(const Bytes& ico) {
  return ico[18] | ico[19] << 8 | ico[20] << 16 | static_cast<std::size_t>(ico[21]) << 24;
}

// Every mask bit set: transparent where the mask counts, whatever the alpha says.
Bytes withFullMask(Bytes ico, int size) {
  const std::size_t mask = firstBitmap(ico) + 40 + std::size_t(size) * size * 4;
  for (std::size_t i = mask; i < mask + std::size_t((size + 31) / 32 * 4) * size; ++i) {
    ico[i] = 0xFF;
  }
  return ico;
}

struct PlainCase {
  std::string name;
  Bytes ico;
};

void PrintTo(const PlainCase& c, std::ostream* out) {
  *out << c.name;
}

class PlainIcon : public testing::TestWithParam<PlainCase> {};

TEST_P(PlainIcon, DecodesAsQtDoes) {
  const Bytes& ico = GetParam().ico;
  const std::optional<IconBitmap> bitmap = FindPlainIcon(ico);
  ASSERT_TRUE(bitmap.has_value()) << "left to Qt, so not decoded by our code";
  const QImage qt = qtReads(ico);
  ASSERT_FALSE(qt.isNull());
  const QImage ours = DecodeIconImage(ico);
  EXPECT_EQ(ours.format(), qt.format());
  ASSERT_EQ(ours.size(), qt.size());
  for (int y = 0; y < qt.height(); ++y) {
    for (int x = 0; x < qt.width(); ++x) {
      ASSERT_EQ(ours.pixel(x, y), qt.pixel(x, y)) << "at " << x << "," << y;
      // The pixel as the decoder reads it, premultiplied, is Qt's stored pixel.
      ASSERT_EQ(qPremultiply(bitmap->Argb(x, y)),
                reinterpret_cast<const QRgb*>(qt.constScanLine(y))[x])
          << "at " << x << "," << y;
    }
  }
}

std::vector<PlainCase> plainCases() {
  Bytes opaque = MakeIcoFile({DrawIcon(IconArt::Window, 32)});
  {
    // Alpha 255 everywhere, mask bits set: the alpha decides.
    IconImage image = DrawIcon(IconArt::Window, 32);
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    opaque = withFullMask(MakeIcoFile({image}), 32);
  }
  IconImage clear = gradient(8);
  for (std::size_t i = 3; i < clear.rgba.size(); i += 4) clear.rgba[i] = 0;
  Bytes clearIco = MakeIcoFile({clear});
  // The mask all clear though every alpha is 0.
  const std::size_t mask = firstBitmap(clearIco) + 40 + 8 * 8 * 4;
  for (std::size_t i = mask; i < clearIco.size(); ++i) clearIco[i] = 0;
  return {
      {"WindowIcon", WindowIconFile()},
      {"MainIconFirstOfFour", MainIconFile()},
      {"EveryAlpha", MakeIcoFile({gradient(16)})},
      {"OddWidthMaskRows", MakeIcoFile({gradient(17)})},
      {"Size256", MakeIcoFile({gradient(256)})},
      {"OpaqueWithFullMask", opaque},
      {"ClearWithEmptyMask", clearIco},
  };
}

INSTANTIATE_TEST_SUITE_P(Icons, PlainIcon, testing::ValuesIn(plainCases()),
                         [](const auto& info) { return info.param.name; });

// Bytes that are not a plain 32-bit bitmap entry: our decoder declines, the image is Qt's.
TEST(IconImage, LeavesOtherIconsToQt) {
  const Bytes good = MakeIcoFile({gradient(16)});
  const std::size_t header = firstBitmap(good);
  struct Case {
    const char* name;
    Bytes ico;
  };
  std::vector<Case> cases;
  auto changed = [&](const char* name, std::size_t at, std::uint32_t value) {
    Bytes ico = good;
    put32(ico, at, value);
    cases.push_back({name, ico});
  };
  changed("24 bits per pixel", header + 14, 24);
  changed("bit fields", header + 16, 3);
  changed("another header", header, 108);
  changed("header wider than the entry", header + 4, 17);
  changed("a palette", header + 32, 2);
  changed("offset beyond the end", 18, static_cast<std::uint32_t>(good.size()));
  changed("a cursor", 2, 2 | 1u << 16);
  {
    // A PNG entry: Qt's reader takes it, our decoder does not.
    const Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes ico(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(header));
    ico.insert(ico.end(), png.begin(), png.end());
    cases.push_back({"PNG signature", ico});
  }
  for (std::size_t length :
       {std::size_t{0}, std::size_t{5}, std::size_t{21}, header + 39, good.size() - 1}) {
    cases.push_back({"cut short", Bytes(good.begin(), good.begin() + std::ptrdiff_t(length))});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(FindPlainIcon(c.ico).has_value());
    const QImage qt = qtReads(c.ico);
    const QImage ours = DecodeIconImage(c.ico);
    EXPECT_EQ(ours.isNull(), qt.isNull());
    EXPECT_TRUE(ours == qt);
  }
}

}  // namespace
