// The window's icon, decoded without Qt's image reader, is the very picture that Qt's reader
// makes of its PNGs.
#include "pictures.h"
#include "program_icon.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>

class ProgramIconTest : public QObject {
    Q_OBJECT

private slots:
    void theIconIsThePicture()
    {
        const QIcon icon = start::programIcon();
        for (int size : {16, 32, 48, 128}) {
            const QString file = QStringLiteral(":/icons/%1x%1/murelik.png").arg(size);
            // As an icon shows it, in the pixels of a QPixmap (premultiplied on X11 and offscreen).
            const QImage expected = QPixmap::fromImage(QImage(file)).toImage().convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(!expected.isNull(), qPrintable(file));
            const QImage shown = icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(testing_support::difference(shown, expected), QString());
        }
    }
};

QTEST_MAIN(ProgramIconTest)
#include "program_icon_test.moc"
