// The code box draws what a plain text view of Qt's own drew in its place, pixel for pixel:
// every template's stored code, and long lines scrolled sideways and down. The box is the
// window's, with its colours switched off.
#include "code_box.h"
#include "code_colours.h"
#include "shared_pieces.h"
#include "template_catalogue.h"
#include "twips.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>
#include <QTextCursor>

namespace {

QFont codeFont()
{
    QFont font(QStringLiteral("Noto Sans Mono CJK JP"));
    font.setPixelSize(11);
    return font;
}

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A line far wider than the box, of Latin letters, Japanese and a character outside the BMP.
QString longLine(int repeats)
{
    QString out;
    for (int i = 0; i < repeats; ++i) {
        out += QStringLiteral("rndurl[%1]=\"http://www.example.com/\";").arg(i) + QString::fromUtf8("漢字かな𠮷　");
    }
    return out;
}

struct Pair {
    // `before`: what the box held until then, as a composition replaces one text by the next.
    explicit Pair(const QString& text, const QString& before = QString())
    {
        window::colourCodeBox(box);
        box.setColoursShown(false);
        if (!before.isNull()) {
            box.setCode(before);
        }
        const QRect rect = window::toPixels(catalogue::kCodeBoxRect);
        reference.setLineWrapMode(QPlainTextEdit::NoWrap);
        reference.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        reference.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        for (QWidget* w : {static_cast<QWidget*>(&reference), static_cast<QWidget*>(&box)}) {
            w->setFont(codeFont());
            w->resize(rect.size());
            w->show();
        }
        reference.setPlainText(text);
        box.setCode(text);
        // The plain text view measures a line when it first shows it, and sizes its horizontal
        // bar by the lines measured so far; the box knows every line from the start. Shown
        // once to the end, the view's bar is the box's.
        QScrollBar* bar = reference.verticalScrollBar();
        for (int top = 0; top <= bar->maximum(); top += std::max(1, bar->pageStep())) {
            bar->setValue(top);
            reference.grab();
        }
        bar->setValue(bar->maximum());
        reference.grab();
        bar->setValue(0);
    }

    void scroll(int x, int y)
    {
        for (QScrollBar* bar : {reference.verticalScrollBar(), box.verticalScrollBar()}) {
            bar->setValue(y);
        }
        for (QScrollBar* bar : {reference.horizontalScrollBar(), box.horizontalScrollBar()}) {
            bar->setValue(x);
        }
    }

    // Both views as they stand; where they differ, both pictures are kept for a look.
    bool same(const QString& name)
    {
        // The plain text view lays its lines out while it paints and clips its first paint to
        // the width it knew before: the second paint is what it shows from then on.
        reference.grab();
        const QImage a = reference.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage b = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (a == b) {
            return true;
        }
        int differing = 0;
        QRect where;
        for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
            for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
                if (a.pixel(x, y) != b.pixel(x, y)) {
                    ++differing;
                    where |= QRect(x, y, 1, 1);
                }
            }
        }
        a.save(QDir::temp().filePath(name + QStringLiteral("-reference.png")));
        b.save(QDir::temp().filePath(name + QStringLiteral("-box.png")));
        qWarning("%s: %d pixels differ within (%d,%d %dx%d)", qPrintable(name), differing, where.x(), where.y(),
                 where.width(), where.height());
        return false;
    }

    QPlainTextEdit reference;
    editor::CodeBox box;
};

// A style that draws a scroll area's frame around its viewport only, apart from the bars.
class FrameAroundViewport final : public QProxyStyle {
public:
    FrameAroundViewport() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        return hint == SH_ScrollView_FrameOnlyAroundContents ? 1 : QProxyStyle::styleHint(hint, option, widget, data);
    }
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        return metric == PM_ScrollView_ScrollBarSpacing ? 3 : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

}  // namespace

class CodeBoxPixelsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }

    void everyStoredCodeLooksTheSame()
    {
        for (const catalogue::SnippetTemplate& t : catalogue::TemplateCatalogue::instance()) {
            Pair pair(qs(t.initialCode));
            QVERIFY2(pair.same(QStringLiteral("template-%1").arg(t.number)), qPrintable(QString::number(t.number)));
            pair.scroll(0, 3);
            QVERIFY2(pair.same(QStringLiteral("template-%1-down").arg(t.number)),
                     qPrintable(QString::number(t.number)));
        }
    }

    // The frame, the bars, the corner between them and the viewport stand where a plain text
    // view has them: right to left too, and where the style draws the frame around the
    // viewport only.
    void partsStandAsInAPlainTextView_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<bool>("frameAroundViewport");
        QTest::newRow("left to right") << Qt::LeftToRight << false;
        QTest::newRow("right to left") << Qt::RightToLeft << false;
        QTest::newRow("frame around the viewport") << Qt::LeftToRight << true;
        QTest::newRow("frame around the viewport, right to left") << Qt::RightToLeft << true;
    }

    void partsStandAsInAPlainTextView()
    {
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(bool, frameAroundViewport);
        if (frameAroundViewport) {
            QApplication::setStyle(new FrameAroundViewport);
        }
        {
            Pair pair(QStringLiteral("<p>"));
            for (QWidget* w : {static_cast<QWidget*>(&pair.reference), static_cast<QWidget*>(&pair.box)}) {
                w->setLayoutDirection(direction);
            }
            QApplication::processEvents();
            const auto place = [](const QWidget* part, const QWidget* area) {
                return QRect(part->mapTo(area, QPoint(0, 0)), part->size());
            };
            QCOMPARE(pair.box.frameRect(), pair.reference.frameRect());
            QCOMPARE(pair.box.viewport()->geometry(), pair.reference.viewport()->geometry());
            QCOMPARE(place(pair.box.horizontalScrollBar(), &pair.box),
                     place(pair.reference.horizontalScrollBar(), &pair.reference));
            QCOMPARE(place(pair.box.verticalScrollBar(), &pair.box),
                     place(pair.reference.verticalScrollBar(), &pair.reference));
            // The text itself is the box's own way in right to left; the rest is compared whole.
            pair.box.viewport()->hide();
            pair.reference.viewport()->hide();
            QVERIFY(pair.same(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-')));
        }
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    void longLinesLookTheSameAtEveryOffset_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        const QString line = longLine(400);
        const QString lines = QStringLiteral("<SCRIPT>\r\n") + line + QStringLiteral("\n") + line.mid(7) +
                              QStringLiteral("\r") + line.left(3000) + QString(QChar(0x2028)) + QStringLiteral("end");
        for (int x : {0, 1, 37, 2000, 20001, 123456}) {
            QTest::addRow("one line at %d", x) << line << x << 0;
            QTest::addRow("four lines at %d", x) << lines << x << 1;
        }
        QTest::addRow("to the end") << line << std::numeric_limits<int>::max() << 0;
        QString tabs =
            QStringLiteral("\ta\tbb\tccc\t") + QString::fromUtf8("漢\t") + QString(600, u'x') + QStringLiteral("\tz\t");
        QTest::addRow("tabs") << tabs << 0 << 0;
        QTest::addRow("tabs far out") << tabs << 3000 << 0;
        const QString hostile = QString(QChar(u'\0')) + QStringLiteral("\t\x01\x1f<>\\'\"") +
                                QString::fromUtf8("e\u0301 😀𠮷\u200d\ufeff") + QStringLiteral("\r\nnext");
        QTest::addRow("control characters and emoji") << hostile << 0 << 0;
        QTest::addRow("right to left") << QString::fromUtf8("<p>שלום עולם</p>\r\nשלום <b>abc</b> עולם\r\nمرحبا") << 0
                                       << 0;
        QTest::addRow("the same in a long line") << QString(400, u'q') + hostile << 1500 << 0;
    }

    void longLinesLookTheSameAtEveryOffset()
    {
        QFETCH(QString, text);
        QFETCH(int, x);
        QFETCH(int, y);
        Pair pair(text);
        QCOMPARE(pair.box.horizontalScrollBar()->maximum(), pair.reference.horizontalScrollBar()->maximum());
        QCOMPARE(pair.box.verticalScrollBar()->maximum(), pair.reference.verticalScrollBar()->maximum());
        pair.scroll(x, y);
        QVERIFY(pair.same(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-')));
    }

    // A line with characters from a fallback face (mathematical letters, Devanagari, Khmer) is
    // as high as a plain text view makes it, so that every line below it stands, and is hit,
    // where it stands there; long lines of them too, and scrolled. The lines end in lone LFs, so
    // that both count the same characters.
    void linesOfFallbackFacesStandAsInAPlainTextView_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        const QString lines = QString::fromUtf8("<p>\n𝐀𝐁𝐂 = 𝑥\nनमस्ते दुनिया\nភាសាខ្មែរ\nx𝐀 नम ខ្មែរ\n漢字\n</p>\nend");
        QTest::newRow("short lines") << lines << 0 << 0;
        QTest::newRow("short lines, scrolled down") << lines << 0 << 2;
        const QString mixed = QString(700, u'q') + QString::fromUtf8("𝐀𝐁 नमस्ते") + QString(700, u'z');
        QTest::newRow("a long line") << QStringLiteral("a\n") + mixed + QStringLiteral("\nb\nc") << 0 << 0;
        QTest::newRow("a long line, scrolled to them")
            << QStringLiteral("a\n") + mixed + QStringLiteral("\nb\nc") << 5000 << 0;
    }

    void linesOfFallbackFacesStandAsInAPlainTextView()
    {
        QFETCH(QString, text);
        QFETCH(int, x);
        QFETCH(int, y);
        Pair pair(text);
        QCOMPARE(pair.box.verticalScrollBar()->maximum(), pair.reference.verticalScrollBar()->maximum());
        QCOMPARE(pair.box.verticalScrollBar()->pageStep(), pair.reference.verticalScrollBar()->pageStep());
        pair.scroll(x, y);
        QVERIFY(pair.same(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-').remove(u',')));
        const QPoint origin = pair.box.viewport()->pos();
        for (qsizetype at = 0; at < text.size(); ++at) {
            if (!pair.box.model().isCaretStop(at)) {
                continue;
            }
            QTextCursor cursor(pair.reference.document());
            cursor.setPosition(static_cast<int>(at));
            const QRect expected = pair.reference.cursorRect(cursor);
            const QRect got = pair.box.characterRect(at).translated(-origin);
            QCOMPARE(got.top(), expected.top());
            QCOMPARE(got.height(), expected.height());
            // A point in the line's lower half is in the same line in both.
            const QPoint inLine(expected.left(), expected.bottom() - 2);
            if (pair.box.viewport()->rect().contains(inLine)) {
                QCOMPARE(pair.box.model().lineAt(pair.box.positionAt(inLine + origin)),
                         pair.reference.cursorForPosition(inLine).blockNumber());
            }
        }
    }

    // A new text that shares its start and end with the one before, as a keystroke in a field
    // makes it: the lines between are measured again, the others kept.
    void aNewTextAfterAnotherLooksTheSame_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        const QString line = longLine(300);
        QTest::newRow("one letter in a long line") << QStringLiteral("a\r\n") + line + QStringLiteral("\r\nz")
                                                   << QStringLiteral("a\r\n") + line.left(5000) + QStringLiteral("x") +
                                                          line.mid(5000) + QStringLiteral("\r\nz");
        QTest::newRow("the widest line goes")
            << QStringLiteral("a\r\n") + line + QStringLiteral("\r\nzz\r\ny") << QStringLiteral("a\r\nzz\r\ny");
        QTest::newRow("lines come") << QStringLiteral("a\nb")
                                    << QStringLiteral("a\n1\n2\n") + line + QStringLiteral("\nb");
        QTest::newRow("a CR meets an LF") << QStringLiteral("a\rxb\r\nc") << QStringLiteral("a\r\nb\r\nc");
        QTest::newRow("all new") << QStringLiteral("xyz") << QStringLiteral("<p>\r\n</p>");
    }

    void aNewTextAfterAnotherLooksTheSame()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        Pair pair(after, before);
        QCOMPARE(pair.box.code(), after);
        QCOMPARE(pair.box.horizontalScrollBar()->maximum(), pair.reference.horizontalScrollBar()->maximum());
        QCOMPARE(pair.box.verticalScrollBar()->maximum(), pair.reference.verticalScrollBar()->maximum());
        QVERIFY(pair.same(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-')));
        pair.scroll(3000, 1);
        QVERIFY(
            pair.same(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-') + QStringLiteral("-scrolled")));
    }

    // A box measures its text only once it is shown or asked where a character stands: a box
    // given its texts and its face while hidden (as every panel but the first is at start)
    // has the bars and the picture, right after it is first shown, of one that was shown all along.
    void textsGivenWhileHiddenLookTheSameWhenShown_data() { aNewTextAfterAnotherLooksTheSame_data(); }

    void textsGivenWhileHiddenLookTheSameWhenShown()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        Pair pair(after, before);
        for (const bool askedFirst : {false, true}) {
            const QString what = QString::fromLatin1(QTest::currentDataTag()) +
                                 (askedFirst ? QStringLiteral(", asked first") : QStringLiteral(", shown first"));
            editor::CodeBox late;
            late.setCode(before);
            late.setFont(codeFont());
            late.resize(pair.box.size());
            late.setCode(after);
            QCOMPARE(late.code(), after);
            if (askedFirst) {
                // As an input method or a screen reader may ask a box that was never shown.
                const qsizetype at = std::min<qsizetype>(after.size(), 7);
                QCOMPARE(late.characterRect(at).size(), pair.box.characterRect(at).size());
            }
            late.show();
            QVERIFY2(late.horizontalScrollBar()->maximum() == pair.box.horizontalScrollBar()->maximum(),
                     qPrintable(what));
            QVERIFY2(late.horizontalScrollBar()->pageStep() == pair.box.horizontalScrollBar()->pageStep(),
                     qPrintable(what));
            QVERIFY2(late.verticalScrollBar()->maximum() == pair.box.verticalScrollBar()->maximum(), qPrintable(what));
            QVERIFY2(late.verticalScrollBar()->pageStep() == pair.box.verticalScrollBar()->pageStep(),
                     qPrintable(what));
            const QImage a = pair.box.grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage b = late.grab().toImage().convertToFormat(QImage::Format_RGB32);
            QVERIFY2(a == b, qPrintable(what));
        }
    }

    // A selection over a line break and into a long line, in the palette of a dark scheme;
    // the text has lone LFs so that both count the same characters.
    void selectionAndDarkSchemeLookTheSame_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("x");
        QTest::newRow("over a line break") << 3 << 14 << 0;
        QTest::newRow("into the long line") << 12 << 900 << 0;
        QTest::newRow("in the long line, scrolled") << 500 << 1400 << 3000;
        QTest::newRow("to the end") << 0 << 1000000 << 0;
    }

    void selectionAndDarkSchemeLookTheSame()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, x);
        const QString text = QStringLiteral("<p>\nabc def\n") + longLine(100) + QStringLiteral("\n\nend");
        Pair pair(text);
        QPalette dark;
        dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
        dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
        dark.setColor(QPalette::Highlight, QColor(0x30, 0x60, 0xa0));
        dark.setColor(QPalette::HighlightedText, QColor(0xff, 0xff, 0xf0));
        pair.reference.setPalette(dark);
        pair.box.setPalette(dark);
        to = std::min<int>(to, static_cast<int>(text.size()));
        QTextCursor cursor(pair.reference.document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        pair.reference.setTextCursor(cursor);
        pair.box.select(from, to);
        pair.scroll(x, 0);
        QVERIFY(pair.same(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-')));
    }
};

QTEST_MAIN(CodeBoxPixelsTest)
#include "code_box_pixels_test.moc"
