// Colours and fonts of the class library, mapped to Qt.
// Implements: TColor as 0x00BBGGRR or a system colour (0x80000000 | index) for the colours the
// window uses, their identifiers, and TFont with Name, Height, Color, Charset and Style.
// Fonts that Linux lacks are replaced by a metric-compatible substitute (see SubstituteFontName).
// Leaves out: pens, brushes, canvases, bitmaps, font pitch, orientation and quality.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "vcl/components.h"

class QColor;
class QFont;

using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;  // red 192, green 220, blue 192
inline constexpr TColor clCream = 0xF0FBFF;       // red 255, green 251, blue 240

inline constexpr TColor clWindow = static_cast<TColor>(0x80000005);
inline constexpr TColor clWindowText = static_cast<TColor>(0x80000008);
inline constexpr TColor clBtnFace = static_cast<TColor>(0x8000000F);
inline constexpr TColor clInfoBk = static_cast<TColor>(0x80000018);
inline constexpr TColor clGradientInactiveCaption = static_cast<TColor>(0x8000001C);

// "clCream" -> clCream; unknown identifiers give nothing.
std::optional<TColor> ColorFromIdent(std::string_view ident);

// The RGB colour of a TColor; system colours come from the application's palette.
QColor ToQColor(TColor color);

inline constexpr std::uint8_t DEFAULT_CHARSET = 1;

enum class TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t;  // a set of TFontStyle bits

// "Tahoma" -> "Liberation Sans Narrow"; names that Linux has are kept.
std::string SubstituteFontName(const std::string& name);

class TFont : public TObject {
 public:
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  // Negative: the character height in pixels (the em size); positive: the cell height.
  int Height() const { return height_; }
  void SetHeight(int height);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  // Kept for the description's sake: Qt text is Unicode whatever the charset.
  std::uint8_t Charset() const { return charset_; }
  void SetCharset(std::uint8_t charset);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);

  void Assign(const TFont& source);
  QFont ToQFont() const;
  // Called after every change, so that the owning control can apply the font.
  std::function<void()> OnChange;

 private:
  void Changed();

  std::string name_ = "Tahoma";
  int height_ = -11;
  TColor color_ = clWindowText;
  std::uint8_t charset_ = DEFAULT_CHARSET;
  TFontStyles style_ = 0;
};
