#include "program_icon.h"

#include <QImage>
#include <QPixmap>
#include <QtGlobal>

namespace start {

namespace {

struct IconPicture {
    int size;
    const quint32* pixels;  // size x size, premultiplied ARGB, line after line
};

// kIconPictures, made at build time from the rendered PNGs (icon_pixels.cpp).
#include "icon_pictures.inc"

}  // namespace

// The icon in each size compiled in (window/start/CMakeLists.txt), so that the window list, the
// task bar and a HiDPI screen each take a sharp picture instead of a scaled one. The pixmaps
// point at the pixels in the program's read-only data, in the very form a pixmap holds them:
// nothing is decoded, converted or copied.
QIcon programIcon()
{
    QIcon icon;
    for (const IconPicture& picture : kIconPictures) {
        const QImage image(reinterpret_cast<const uchar*>(picture.pixels), picture.size, picture.size,
                           picture.size * static_cast<qsizetype>(sizeof(quint32)), QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace start
