/*
 * Maps the class library's colours and fonts to Qt values. ToQColor reads a TColor either as
 * packed 0x00BBGGRR bytes or, when its top byte is 0x80, as an index into the application's
 * current palette. Each TFont setter stores its value and calls Changed, which runs OnChange if
 * one is set. ToQFont builds a QFont from the stored fields on each call.
 */
#include "vcl/graphics.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPalette>
#include <array>
#include <cmath>
#include <utility>

std::optional<TColor> ColorFromIdent(std::string_view ident) {
  static constexpr std::array<std::pair<std::string_view, TColor>, 10> kColors{{
      {"clBlack", clBlack},
      {"clWhite", clWhite},
      {"clLime", clLime},
      {"clMoneyGreen", clMoneyGreen},
      {"clCream", clCream},
      {"clWindow", clWindow},
      {"clWindowText", clWindowText},
      {"clBtnFace", clBtnFace},
      {"clInfoBk", clInfoBk},
      {"clGradientInactiveCaption", clGradientInactiveCaption},
  }};
  for (const auto& [name, color] : kColors) {
    // The match is exact and case-sensitive, so "clcream" gives nothing.
    if (name == ident) return color;
  }
  return std::nullopt;
}

namespace {

QColor fromRgb(std::uint32_t bgr) {
  // Red is the low byte: clMoneyGreen 0xC0DCC0 gives red 192, green 220 and blue 192.
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

// The palette has no gradient colour of inactive title bars: a light tint of the selection
// colour on the window background stands in for it.
QColor lightTint(const QPalette& palette) {
  const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
  const QColor base = palette.color(QPalette::Active, QPalette::Base);
  // The mix is one quarter highlight to three quarters base: highlight (0,120,215) on base
  // (255,255,255) gives (191,221,245).
  return QColor((highlight.red() + 3 * base.red()) / 4, (highlight.green() + 3 * base.green()) / 4,
                (highlight.blue() + 3 * base.blue()) / 4);
}

}  // namespace

QColor ToQColor(TColor color) {
  const auto bits = static_cast<std::uint32_t>(color);
  // Only a top byte of exactly 0x80 marks a system colour; any other value is read as BGR, and its
  // top byte is ignored.
  if ((bits & 0xFF000000u) != 0x80000000u) return fromRgb(bits);
  const QPalette palette = QApplication::palette();
  // The low byte matches the header's constants: 5 clWindow, 8 clWindowText, 15 clBtnFace, 24
  // clInfoBk, 28 clGradientInactiveCaption; any other index falls back to the window colour.
  switch (bits & 0xFFu) {
    case 5:
      return palette.color(QPalette::Active, QPalette::Base);
    case 8:
      return palette.color(QPalette::Active, QPalette::Text);
    case 15:
      return palette.color(QPalette::Active, QPalette::Button);
    case 24:
      return palette.color(QPalette::Active, QPalette::ToolTipBase);
    case 28:
      return lightTint(palette);
    default:
      return palette.color(QPalette::Active, QPalette::Window);
  }
}

std::string SubstituteFontName(const std::string& name) {
  // The layout was drawn for 96-dpi metrics that Liberation Sans exceeds by up to 3 pixels
  // in width; its narrow cut keeps every auto-sized caption within its place.
  if (name == "Tahoma") return "Liberation Sans Narrow";
  return name;
}

void TFont::SetName(const std::string& name) {
  name_ = name;
  Changed();
}

void TFont::SetHeight(int height) {
  height_ = height;
  Changed();
}

void TFont::SetColor(TColor color) {
  color_ = color;
  Changed();
}

void TFont::SetCharset(std::uint8_t charset) {
  charset_ = charset;
  Changed();
}

void TFont::SetStyle(TFontStyles style) {
  style_ = style;
  Changed();
}

void TFont::Assign(const TFont& source) {
  name_ = source.name_;
  height_ = source.height_;
  color_ = source.color_;
  charset_ = source.charset_;
  style_ = source.style_;
  // OnChange is not copied, so the target keeps its own handler and fires it once for the whole
  // copy.
  Changed();
}

void TFont::Changed() {
  if (OnChange) OnChange();
}

QFont TFont::ToQFont() const {
  QFont font(QString::fromStdString(SubstituteFontName(name_)));
  const auto has = [this](TFontStyle s) { return (style_ & static_cast<TFontStyles>(s)) != 0; };
  font.setBold(has(TFontStyle::fsBold));
  font.setItalic(has(TFontStyle::fsItalic));
  font.setUnderline(has(TFontStyle::fsUnderline));
  font.setStrikeOut(has(TFontStyle::fsStrikeOut));
  // A height of zero leaves Qt's default size; a negative height is the pixel size, so -11 gives
  // 11.
  if (height_ < 0) {
    font.setPixelSize(-height_);
  } else if (height_ > 0) {
    // A cell height includes the internal leading: scale the em size to fit the cell.
    font.setPixelSize(100);
    // The cell scales linearly from the 100-pixel measurement: Height 13 with an ascent plus
    // descent of 120 gives round(1300/120) = 11, and the size is never below 1.
    const QFontMetricsF metrics(font);
    const double cell = metrics.ascent() + metrics.descent();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(height_ * 100.0 / cell))));
  }
  return font;
}
