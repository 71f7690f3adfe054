#pragma once

// Comparing what two widgets or icons drew.

#include <QImage>
#include <QPoint>
#include <QString>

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

}  // namespace testing_support
