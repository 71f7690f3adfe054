#include "program_icon.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <png.h>

#include <cstddef>

namespace start {

namespace {

// One of the icon's PNGs as pixels, decoded by libpng (which Qt's own PNG reader uses too):
// a QImageReader asks every image format plugin first, loading them all and libjpeg with them.
QImage pngImage(const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray data = file.readAll();
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, data.constData(), static_cast<std::size_t>(data.size())) == 0) {
        return {};
    }
    png.format = PNG_FORMAT_RGBA;
    QImage image(static_cast<int>(png.width), static_cast<int>(png.height), QImage::Format_RGBA8888);
    if (image.isNull() || png_image_finish_read(&png, nullptr, image.bits(),
                                                static_cast<png_int_32>(image.bytesPerLine()), nullptr) == 0) {
        png_image_free(&png);
        return {};
    }
    return image;
}

}  // namespace

// The icon in each size compiled in (window/CMakeLists.txt), so that the window list, the task
// bar and a HiDPI screen each take a sharp picture instead of a scaled one.
QIcon programIcon()
{
    QIcon icon;
    for (const int size : {MURELIK_WINDOW_ICON_SIZES}) {
        const QImage image = pngImage(QStringLiteral(":/icons/%1x%1/murelik.png").arg(size));
        if (!image.isNull()) {
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    return icon;
}

}  // namespace start
