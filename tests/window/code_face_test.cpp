// The code box keeps its columns whatever faces are installed: run once with the machine's
// fonts and once with only the faces that the Debian package depends on
// (tests/window/fonts/depends-only.conf), where the code box's first choice is missing.
#include "look.h"
#include "window_fixture.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

using testing_support::Window;

class CodeFaceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { window::applyLook(*qApp); }

    // Under the reduced set of faces the run is told which face it must get, so that a font
    // configuration that hid nothing cannot pass for one that did.
    void theCodeBoxHasTheFaceItCanGet()
    {
        const QString expected = qEnvironmentVariable("MURELIK_EXPECTED_CODE_FACE", "Noto Sans Mono CJK JP");
        QCOMPARE(QFontDatabase::families().contains(QStringLiteral("Noto Sans Mono CJK JP")),
                 expected == QLatin1String("Noto Sans Mono CJK JP"));
        Window w;
        const QFontInfo info(w.code(9)->font());
        QCOMPARE(info.family(), expected);
        QCOMPARE(info.pixelSize(), 11);
    }

    // Every Latin character of a snippet takes the same width, so that code lines up.
    void latinTextIsInColumns()
    {
        Window w;
        const QFontMetricsF metrics(w.code(9)->font());
        const QString latin = QStringLiteral("iW.:m_ |\\\"';{}()[]<>=+-*/0123456789abcxyzABCXYZ");
        const qreal width = metrics.horizontalAdvance(u'M');
        QVERIFY(width > 0);
        for (const QChar c : latin) {
            QVERIFY2(
                metrics.horizontalAdvance(c) == width,
                qPrintable(
                    QStringLiteral("「%1」: %2 px, M: %3 px").arg(c).arg(metrics.horizontalAdvance(c)).arg(width)));
        }
        QCOMPARE(metrics.horizontalAdvance(latin), width * latin.size());
        // Japanese is drawn, each character as wide as the next.
        const qreal kana = metrics.horizontalAdvance(QStringLiteral("あ"));
        QVERIFY(kana >= width);
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("漢")), kana);
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("カ")), kana);
    }
};

QTEST_MAIN(CodeFaceTest)
#include "code_face_test.moc"
