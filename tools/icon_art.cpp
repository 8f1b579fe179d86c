#include "tools/icon_art.h"

#include <array>

namespace {

struct Rgba {
  int r, g, b, a;
};

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kInk{58, 66, 80, 255};
constexpr Rgba kPaper{252, 252, 248, 255};
constexpr Rgba kFlap{214, 218, 226, 255};
constexpr Rgba kTextLine{150, 160, 176, 255};
constexpr Rgba kSeparator{255, 255, 255, 255};

// The drawing works in a 128 x 128 space whatever the pixel size.
constexpr double kUnits = 128;

struct Share {
  double dx, dy;  // the direction where the share starts, clockwise from 12 o'clock
  Rgba color;
};

// Four shares of about 30, 27, 27 and 16 per cent.
constexpr std::array<Share, 4> kShares = {{
    {0, -1, {38, 166, 154, 255}},
    {3, 1, {255, 179, 0, 255}},
    {-1, 2, {239, 83, 80, 255}},
    {-3, -2, {92, 107, 192, 255}},
}};

// A value that grows with the clockwise angle from 12 o'clock (screen y down), from 0 to 4;
// it orders directions like the angle without any trigonometry.
double turn(double dx, double dy) {
  const double sum = (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
  const double t = dx / sum;
  if (dy < 0) return dx >= 0 ? t : 4 + t;
  return 2 - t;
}

int shareAt(double dx, double dy) {
  const double a = turn(dx, dy);
  int share = static_cast<int>(kShares.size()) - 1;
  for (int i = 0; i < static_cast<int>(kShares.size()); ++i) {
    if (a >= turn(kShares[i].dx, kShares[i].dy)) share = i;
  }
  return share;
}

// Whether (dx, dy) lies within `half` units of the ray from the centre along the share's edge.
bool onEdge(double dx, double dy, const Share& s, double half) {
  const double along = dx * s.dx + dy * s.dy;
  const double across = dx * s.dy - dy * s.dx;
  return along > 0 && across * across < half * half * (s.dx * s.dx + s.dy * s.dy);
}

struct Pie {
  double cx, cy, radius;
  int pulled;  // the share drawn pulled out of the pie, or -1
  double pullX, pullY;
};

// The pie's colour at (x, y), or nothing.
bool pieAt(const Pie& pie, double x, double y, Rgba& out) {
  for (int pass = 0; pass < 2; ++pass) {
    // First the pulled-out share at its offset, then the rest of the pie.
    const bool pulledPass = pass == 0;
    if (pulledPass && pie.pulled < 0) continue;
    const double dx = x - pie.cx - (pulledPass ? pie.pullX : 0);
    const double dy = y - pie.cy - (pulledPass ? pie.pullY : 0);
    const double r2 = dx * dx + dy * dy;
    const double outer = pie.radius + 2;
    if (r2 > outer * outer) continue;
    const int share = (dx == 0 && dy == 0) ? 0 : shareAt(dx, dy);
    if ((share == pie.pulled) != pulledPass) continue;
    if (r2 > pie.radius * pie.radius) {
      out = kInk;
      return true;
    }
    out = kShares[static_cast<std::size_t>(share)].color;
    // Share i lies between edge i and edge i + 1; the edges of the pulled share are outlined.
    const int count = static_cast<int>(kShares.size());
    for (int edge = 0; edge < count; ++edge) {
      if (!onEdge(dx, dy, kShares[static_cast<std::size_t>(edge)], 1.25)) continue;
      const bool pulledEdge = edge == pie.pulled || edge == (pie.pulled + 1) % count;
      out = pulledEdge ? kInk : kSeparator;
    }
    return true;
  }
  return false;
}

// A page with a folded top-right corner and three lines of text.
bool pageAt(double x, double y, Rgba& out) {
  constexpr double kLeft = 18, kRight = 92, kTop = 6, kBottom = 122, kFold = 22, kBorder = 3;
  if (x < kLeft || x > kRight || y < kTop || y > kBottom) return false;
  const double diagonal = (x - (kRight - kFold)) - (y - kTop);  // > 0 beyond the fold
  if (diagonal > 0) return false;
  if (x < kLeft + kBorder || x > kRight - kBorder || y < kTop + kBorder || y > kBottom - kBorder ||
      diagonal * diagonal < 2 * kBorder * kBorder) {
    out = kInk;
  } else if (x >= kRight - kFold - kBorder / 2 && y <= kTop + kFold + kBorder / 2) {
    out = (x <= kRight - kFold + kBorder / 2 || y >= kTop + kFold - kBorder / 2) ? kInk : kFlap;
  } else {
    out = kPaper;
    constexpr double kLines[][3] = {{20, 25, 60}, {31, 36, 60}, {42, 47, 44}};
    for (const auto& line : kLines) {
      if (y >= line[0] && y <= line[1] && x >= kLeft + 10 && x <= line[2]) out = kTextLine;
    }
  }
  return true;
}

Rgba sample(IconArt art, double x, double y) {
  Rgba c = kClear;
  if (art == IconArt::Window) {
    const Pie pie{80, 84, 38, -1, 0, 0};
    if (pieAt(pie, x, y, c)) return c;
    if (pageAt(x, y, c)) return c;
    return kClear;
  }
  const Pie pie{62, 68, 50, 3, -4, -8};
  if (pieAt(pie, x, y, c)) return c;
  return kClear;
}

}  // namespace

IconImage DrawIcon(IconArt art, int size) {
  constexpr int kSamples = 4;  // per axis, for smooth edges
  IconImage image;
  image.size = size;
  image.rgba.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  const double unitsPerPixel = kUnits / size;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      int r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double x = (px + (sx + 0.5) / kSamples) * unitsPerPixel;
          const double y = (py + (sy + 0.5) / kSamples) * unitsPerPixel;
          const Rgba c = sample(art, x, y);
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(py) * size + px) * 4];
      if (a > 0) {
        p[0] = static_cast<std::uint8_t>((r + a / 2) / a);
        p[1] = static_cast<std::uint8_t>((g + a / 2) / a);
        p[2] = static_cast<std::uint8_t>((b + a / 2) / a);
        p[3] = static_cast<std::uint8_t>((a + kSamples * kSamples / 2) / (kSamples * kSamples));
      }
    }
  }
  return image;
}

namespace {

void put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> MakeIcoFile(const std::vector<IconImage>& images) {
  constexpr std::uint32_t kDirectory = 6, kEntry = 16, kInfoHeader = 40;
  std::vector<std::vector<std::uint8_t>> bitmaps;
  for (const IconImage& image : images) {
    const auto size = static_cast<std::uint32_t>(image.size);
    const std::uint32_t maskRow = (size + 31) / 32 * 4;
    std::vector<std::uint8_t> bmp;
    put32(bmp, kInfoHeader);
    put32(bmp, size);
    put32(bmp, size * 2);  // colour bitmap and mask together
    put16(bmp, 1);         // planes
    put16(bmp, 32);        // bits per pixel
    put32(bmp, 0);         // no compression
    put32(bmp, size * size * 4 + maskRow * size);
    for (int i = 0; i < 4; ++i) put32(bmp, 0);
    // Rows from the bottom, BGRA; then the mask, a set bit where the icon is transparent.
    for (std::uint32_t y = size; y-- > 0;) {
      for (std::uint32_t x = 0; x < size; ++x) {
        const std::uint8_t* p = &image.rgba[(y * size + x) * 4];
        bmp.insert(bmp.end(), {p[2], p[1], p[0], p[3]});
      }
    }
    for (std::uint32_t y = size; y-- > 0;) {
      std::vector<std::uint8_t> row(maskRow, 0);
      for (std::uint32_t x = 0; x < size; ++x) {
        if (image.rgba[(y * size + x) * 4 + 3] == 0) {
          row[x / 8] = static_cast<std::uint8_t>(row[x / 8] | (0x80 >> (x % 8)));
        }
      }
      bmp.insert(bmp.end(), row.begin(), row.end());
    }
    bitmaps.push_back(std::move(bmp));
  }

  std::vector<std::uint8_t> out;
  put16(out, 0);  // reserved
  put16(out, 1);  // icon
  put16(out, static_cast<unsigned>(images.size()));
  auto offset = static_cast<std::uint32_t>(kDirectory + kEntry * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int size = images[i].size;
    out.push_back(static_cast<std::uint8_t>(size >= 256 ? 0 : size));
    out.push_back(static_cast<std::uint8_t>(size >= 256 ? 0 : size));
    out.push_back(0);  // no palette
    out.push_back(0);
    put16(out, 1);
    put16(out, 32);
    put32(out, static_cast<std::uint32_t>(bitmaps[i].size()));
    put32(out, offset);
    offset += static_cast<std::uint32_t>(bitmaps[i].size());
  }
  for (const auto& bmp : bitmaps) out.insert(out.end(), bmp.begin(), bmp.end());
  return out;
}

std::vector<std::uint8_t> WindowIconFile() {
  return MakeIcoFile({DrawIcon(IconArt::Window, 128)});
}

std::vector<std::uint8_t> MainIconFile() {
  std::vector<IconImage> images;
  for (int size : {16, 32, 48, 128}) images.push_back(DrawIcon(IconArt::Main, size));
  return MakeIcoFile(images);
}
