// The window's icon, compiled in as pixels, is the very picture that Qt's reader makes of the
// rendered PNGs, in every size up to 128 x 128.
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
        const QList<int> sizes = {16, 22, 24, 32, 48, 64, 128};
        QList<QSize> expectedSizes;
        for (int size : sizes) {
            expectedSizes << QSize(size, size);
        }
        QCOMPARE(icon.availableSizes(), expectedSizes);
        for (int size : sizes) {
            const QString file = QStringLiteral(MURELIK_ICON_DIR "/%1x%1/murelik.png").arg(size);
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
