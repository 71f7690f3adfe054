#pragma once

#include "snippet_template.h"

#include <QRect>

namespace window {

// The catalogue speaks in twips; Qt's logical pixels are 96 dpi ones, 15 twips each.
// High-dpi scaling then applies to the whole window alike.
inline constexpr int kTwipsPerPixel = 15;

constexpr int toPixels(int twips)
{
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

inline QRect toPixels(const catalogue::Rect& r)
{
    return {toPixels(r.x), toPixels(r.y), toPixels(r.width), toPixels(r.height)};
}

}  // namespace window
