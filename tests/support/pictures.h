#pragma once

// Comparing what two widgets or icons drew, and how colours stand out from each other.

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace testing_support {

// What a widget draws, in one format for comparing.
inline QImage grabbed(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The dark scheme's colours as qt6ct's "darker" scheme gives them.
inline QPalette darkerScheme()
{
    QPalette p;
    p.setColor(QPalette::WindowText, QColor(0xff, 0xff, 0xff));
    p.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
    p.setColor(QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
    p.setColor(QPalette::Text, QColor(0xff, 0xff, 0xff));
    p.setColor(QPalette::Button, QColor(0x42, 0x42, 0x45));
    p.setColor(QPalette::ButtonText, QColor(0xff, 0xff, 0xff));
    p.setColor(QPalette::Light, QColor(0x97, 0x97, 0x97));
    p.setColor(QPalette::Midlight, QColor(0x5e, 0x5c, 0x5b));
    p.setColor(QPalette::Dark, QColor(0x30, 0x2f, 0x2e));
    p.setColor(QPalette::Mid, QColor(0x4a, 0x49, 0x47));
    p.setColor(QPalette::Highlight, QColor(0x12, 0x60, 0x8a));
    p.setColor(QPalette::HighlightedText, QColor(0xf9, 0xf9, 0xf9));
    return p;
}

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
