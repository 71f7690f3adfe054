// A field draws what a plain line edit of Qt's own drew in its place, pixel for pixel: the
// window's own field, and beside it a QLineEdit of the same face, place and palette, with the
// same text, caret and selection, in the window's look, light and dark, with and without the
// keyboard.
#include "look.h"
#include "pictures.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPaintEvent>
#include <QTest>

using testing_support::grabbed;
using testing_support::Window;

namespace {

// A text wider than a field, of Latin letters, Japanese and a character outside the BMP.
QString longText(int repeats)
{
    QString out;
    for (int i = 0; i < repeats; ++i) {
        out += QStringLiteral("Welcome %1 ").arg(i) + QString::fromUtf8("ようこそ𠮷　");
    }
    return out;
}

// Both pictures are kept for a look where they differ.
bool same(const QImage& a, const QImage& b, const QString& name)
{
    const QString difference = testing_support::difference(a, b);
    if (difference.isEmpty()) {
        return true;
    }
    a.save(QDir::temp().filePath(name + QStringLiteral("-line-edit.png")));
    b.save(QDir::temp().filePath(name + QStringLiteral("-field.png")));
    qWarning("%s: %s", qPrintable(name), qPrintable(difference));
    return false;
}

// The region of every paint a widget gets.
class PaintRecorder final : public QObject {
public:
    explicit PaintRecorder(QWidget* watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            regions << static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
    QList<QRegion> regions;
};

}  // namespace

class FieldPixelsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { window::applyLook(*qApp); }

    void looksAsALineEdit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("selectFrom");  // -1: nothing selected
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("enabled");
        const QString message = QStringLiteral("ここに表示させる文を入力してください。 Welcome!");
        const QString marks = QString::fromUtf8("e\u0301 😀👨‍👩‍👧 𠮷野家 «quote» <b>");
        // Within the one run that a field shapes whole (README: longer texts are shaped in runs).
        const QString longOne = longText(13);
        const int middle = static_cast<int>(longOne.size() / 2);
        for (bool dark : {false, true}) {
            const char* scheme = dark ? "dark" : "light";
            QTest::addRow("%s empty", scheme) << QString() << 0 << -1 << false << dark << true;
            QTest::addRow("%s empty focused", scheme) << QString() << 0 << -1 << true << dark << true;
            QTest::addRow("%s message", scheme) << message << 0 << -1 << false << dark << true;
            QTest::addRow("%s message focused at 5", scheme) << message << 5 << -1 << true << dark << true;
            QTest::addRow("%s message selected", scheme) << message << 12 << 3 << true << dark << true;
            QTest::addRow("%s selected without focus", scheme) << message << 12 << 3 << false << dark << true;
            QTest::addRow("%s marks and emoji", scheme) << marks << 4 << -1 << true << dark << true;
            QTest::addRow("%s long, at its end", scheme)
                << longOne << static_cast<int>(longOne.size()) << -1 << true << dark << true;
            QTest::addRow("%s long, in its middle", scheme) << longOne << middle << middle - 40 << true << dark << true;
            QTest::addRow("%s disabled", scheme) << message << 0 << -1 << false << dark << false;
        }
    }

    void looksAsALineEdit()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, selectFrom);
        QFETCH(bool, focused);
        QFETCH(bool, dark);
        QFETCH(bool, enabled);
        Window w;
        w.choose(9);
        if (dark) {
            w.form.setPalette(testing_support::darkerScheme());
        }
        window::FieldEdit* field = w.field(QStringLiteral("Text6"));
        QLineEdit plain(field->parentWidget());
        plain.setMaxLength(std::numeric_limits<int>::max());
        plain.setFont(field->font());
        plain.setGeometry(field->geometry());
        plain.show();
        w.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        // A line edit takes its selection away after the window's activation, in a later turn.
        QTest::qWait(20);
        const auto pictureOf = [&](auto* edit) {
            edit->setEnabled(enabled);
            edit->setText(text);
            if (selectFrom >= 0) {
                edit->setSelection(selectFrom, caret - selectFrom);
            } else {
                edit->setCursorPosition(caret);
            }
            if (focused) {
                edit->setFocus();
            } else {
                w.list()->setFocus();
            }
            QCoreApplication::processEvents();
            // Away and back, so that each is painted as it scrolls at that caret.
            edit->grab();
            return grabbed(edit);
        };
        const QImage theirs = pictureOf(&plain);
        const QImage ours = pictureOf(field);
        QVERIFY(same(theirs, ours, QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-')));
    }

    // A blink repaints the caret's rectangle and nothing else, whatever the field holds.
    void aBlinkRepaintsOnlyTheCaret()
    {
        QApplication::setCursorFlashTime(100);
        Window w;
        w.choose(9);
        window::FieldEdit* field = w.field(QStringLiteral("Text6"));
        field->setText(longText(2000));
        field->setCursorPosition(100);
        w.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        field->setFocus();
        QCoreApplication::processEvents();
        field->repaint();
        PaintRecorder recorder(field);
        QTest::qWait(400);
        QApplication::setCursorFlashTime(1000);
        QVERIFY2(recorder.regions.size() >= 4, qPrintable(QString::number(recorder.regions.size())));
        const QRect caret = field->cursorRect();
        for (const QRegion& region : recorder.regions) {
            QVERIFY2(region.boundingRect().width() <= caret.width() && region.boundingRect().intersects(caret),
                     qPrintable(QStringLiteral("%1,%2 %3x%4")
                                    .arg(region.boundingRect().x())
                                    .arg(region.boundingRect().y())
                                    .arg(region.boundingRect().width())
                                    .arg(region.boundingRect().height())));
        }
    }
};

QTEST_MAIN(FieldPixelsTest)
#include "field_pixels_test.moc"
