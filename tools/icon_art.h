// The program's icons, drawn procedurally: a pie of coloured shares, for the window on a
// publication page, for the executable on its own with one share pulled out.
// Only +, -, *, / and comparisons are used, so every machine draws the same bytes.
#pragma once

#include <cstdint>
#include <vector>

enum class IconArt { Window, Main };

// size x size pixels, straight (not premultiplied) RGBA, rows from the top.
struct IconImage {
  int size = 0;
  std::vector<std::uint8_t> rgba;
};

IconImage DrawIcon(IconArt art, int size);

// An icon file: one BMP-based entry per image, 32 bits per pixel with its 1-bit AND mask.
std::vector<std::uint8_t> MakeIcoFile(const std::vector<IconImage>& images);

// The window's icon: one 128 x 128 image.
std::vector<std::uint8_t> WindowIconFile();

// The executable's icon: 16, 32, 48 and 128 pixels.
std::vector<std::uint8_t> MainIconFile();
