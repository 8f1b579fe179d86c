// An icon's bytes (.ico) as the image a window shows: the first image of the file, as Qt's
// icon reader gives it.
#pragma once

#include <QImage>
#include <cstdint>
#include <span>

// A plain 32-bit bitmap entry is decoded here without loading an image plugin; other icons go
// to Qt's reader. A null image when the bytes are no icon.
QImage DecodeIconImage(std::span<const std::uint8_t> data);
