// Build tool: writes the window icon's pictures as C++ arrays of premultiplied ARGB pixels, the
// form in which a pixmap holds them, so that the program shows its icon without decoding a PNG
// or copying a pixel.
//
// Usage: icon_pixels OUTPUT PNG...   (square pictures, one per size)
#include <QImage>
#include <QSaveFile>
#include <QString>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: icon_pixels OUTPUT PNG...\n");
        return EXIT_FAILURE;
    }
    QString text;
    QTextStream out(&text);
    out << "// Made by window/start/icon_pixels.cpp from the rendered icon.\n";
    QStringList pictures;
    for (int i = 2; i < argc; ++i) {
        const QString file = QString::fromLocal8Bit(argv[i]);
        const QImage image = QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "icon_pixels: %s is not a square picture\n", argv[i]);
            return EXIT_FAILURE;
        }
        const int size = image.width();
        out << "alignas(16) const quint32 kIcon" << size << "[] = {";
        for (int y = 0; y < size; ++y) {
            const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < size; ++x) {
                out << ((x % 8 == 0) ? "\n    " : " ") << "0x" << QString::number(line[x], 16).rightJustified(8, u'0')
                    << "u,";
            }
        }
        out << "\n};\n";
        pictures << QStringLiteral("{%1, kIcon%1}").arg(size);
    }
    out << "const IconPicture kIconPictures[] = {" << pictures.join(QStringLiteral(", ")) << "};\n";
    out.flush();
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[1]);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
