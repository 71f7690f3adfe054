#pragma once

// Comparing what two widgets or icons drew, and how colours stand out from each other.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

#include <algorithm>
#include <cmath>

namespace testing_support {

// Where the two pictures differ, as a count of pixels (empty when they are the same) and the
// first place.
inline QString difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) {
        return QStringLiteral("sizes %1x%2 and %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    }
    int count = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (count++ == 0) {
                    first = {x, y};
                }
            }
        }
    }
    return count == 0
               ? QString()
               : QStringLiteral("%1 pixels differ, the first at (%2, %3)").arg(count).arg(first.x()).arg(first.y());
}

// A colour's relative luminance, as accessibility guidelines define it: 0 (black) to 1 (white).
inline double luminance(const QColor& colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

// The contrast ratio of two colours, 1 (the same) to 21 (black on white).
inline double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Two colours that no one takes for each other: far apart in red, green and blue.
inline bool apart(const QColor& a, const QColor& b)
{
    const int red = a.red() - b.red();
    const int green = a.green() - b.green();
    const int blue = a.blue() - b.blue();
    return std::sqrt(red * red + green * green + blue * blue) >= 120;
}

}  // namespace testing_support
