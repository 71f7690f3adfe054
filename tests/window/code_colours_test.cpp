// The code box in the snippets' colours: what the lexer finds reaches the pixels, the selection
// keeps its own look, the colours switch off to the plain box, and the lexer's states kept along
// the text give after any edits what lexing the text anew gives.
#include "code_box.h"
#include "code_colours.h"
#include "fixed_random.h"
#include "shared_pieces.h"
#include "template_catalogue.h"
#include "twips.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <cstdlib>
#include <random>

using catalogue::SpanKind;

namespace {

QFont codeFont(int pixels)
{
    QFont font(QStringLiteral("Noto Sans Mono CJK JP"));
    font.setPixelSize(pixels);
    return font;
}

// A box as the window makes it, at the window's size.
struct Box {
    explicit Box(const QString& text, int pixels = 11)
    {
        window::colourCodeBox(box);
        box.setFont(codeFont(pixels));
        box.resize(window::toPixels(catalogue::kCodeBoxRect).size());
        box.show();
        box.setCode(text);
    }
    QImage picture() { return box.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    editor::CodeBox box;
};

// The colours of the pixels in a character's cell.
QSet<QRgb> coloursAt(editor::CodeBox& box, const QImage& picture, qsizetype position)
{
    const QRect cell = box.characterRect(position);
    QSet<QRgb> out;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            out.insert(picture.pixel(x, y) | 0xff000000u);
        }
    }
    return out;
}

constexpr SpanKind kAllKinds[] = {
    SpanKind::Text,           SpanKind::TagPunctuation, SpanKind::TagName,      SpanKind::AttributeName,
    SpanKind::AttributeValue, SpanKind::Entity,         SpanKind::HtmlComment,  SpanKind::Doctype,
    SpanKind::ScriptPlain,    SpanKind::ScriptKeyword,  SpanKind::ScriptString, SpanKind::ScriptNumber,
    SpanKind::ScriptRegex,    SpanKind::ScriptComment,
};

const QString kScript = QStringLiteral("<script>\r\n");

// Whether a colour is one that a glyph's soft edge in `ink` on `ground` may take.
bool onTheEdgeOf(const QColor& colour, const QColor& ink, const QColor& ground)
{
    for (int i = 0; i <= 255; ++i) {
        const auto channel = [&](int a, int b) { return (a * (255 - i) + b * i + 127) / 255; };
        if (std::abs(channel(ground.red(), ink.red()) - colour.red()) <= 1 &&
            std::abs(channel(ground.green(), ink.green()) - colour.green()) <= 1 &&
            std::abs(channel(ground.blue(), ink.blue()) - colour.blue()) <= 1) {
            return true;
        }
    }
    return false;
}

}  // namespace

Q_DECLARE_METATYPE(SpanKind)

class CodeColoursTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setCursorFlashTime(0); }

    // A character of each kind, at a size where a glyph's strokes cover whole pixels: its cell
    // holds the kind's colour, and none of the others' (but for one that its soft edges take:
    // the comments' grey between the text's black and the white).
    void eachKindIsDrawnInItsColour_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<SpanKind>("kind");
        QTest::newRow("tag name") << QStringLiteral("<form>") << 1 << SpanKind::TagName;
        QTest::newRow("attribute name") << QStringLiteral("<Input type=\"button\">") << 7 << SpanKind::AttributeName;
        QTest::newRow("attribute value") << QStringLiteral("<Input type=\"button\">") << 13 << SpanKind::AttributeValue;
        QTest::newRow("running text") << QStringLiteral("<b>word</b>") << 3 << SpanKind::Text;
        QTest::newRow("entity") << QStringLiteral("a &amp; b") << 4 << SpanKind::Entity;
        QTest::newRow("comment") << QStringLiteral("<!-- note -->") << 5 << SpanKind::HtmlComment;
        QTest::newRow("doctype") << QStringLiteral("<!DOCTYPE html>") << 3 << SpanKind::Doctype;
        QTest::newRow("keyword") << kScript + QStringLiteral("var n = 42;") << 10 << SpanKind::ScriptKeyword;
        QTest::newRow("name") << kScript + QStringLiteral("var n = 42;") << 14 << SpanKind::ScriptPlain;
        QTest::newRow("number") << kScript + QStringLiteral("var n = 42;") << 18 << SpanKind::ScriptNumber;
        QTest::newRow("string") << kScript + QStringLiteral("alert(\"hi\");") << 17 << SpanKind::ScriptString;
        QTest::newRow("script comment") << kScript + QStringLiteral("x; // note") << 16 << SpanKind::ScriptComment;
        // A quote typed into a string ends it where a browser ends it.
        QTest::newRow("a string ended by a typed quote")
            << kScript + QStringLiteral("alert(\"ab\"cd\");") << 20 << SpanKind::ScriptPlain;
        QTest::newRow("script in an address")
            << QStringLiteral("<a href=\"javascript:go(7)\">") << 23 << SpanKind::ScriptNumber;
        QTest::newRow("script in an event attribute")
            << QStringLiteral("<b onclick=\"if(x)\">") << 12 << SpanKind::ScriptKeyword;
    }

    void eachKindIsDrawnInItsColour()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(SpanKind, kind);
        Box b(text, 30);
        const QPalette palette = b.box.palette();
        const QSet<QRgb> seen = coloursAt(b.box, b.picture(), position);
        const QColor wanted = window::codeColour(kind, palette);
        QVERIFY2(seen.contains(wanted.rgb()), qPrintable(wanted.name()));
        for (const SpanKind other : kAllKinds) {
            const QColor colour = window::codeColour(other, palette);
            if (colour != wanted && !onTheEdgeOf(colour, wanted, palette.color(QPalette::Base))) {
                QVERIFY2(!seen.contains(colour.rgb()), qPrintable(colour.name()));
            }
        }
    }

    // The kinds that the table above tells apart have colours of their own.
    void theKindsLookApart()
    {
        const QPalette palette = Box(QString()).box.palette();
        const SpanKind shown[] = {SpanKind::Text,           SpanKind::TagName,     SpanKind::AttributeName,
                                  SpanKind::AttributeValue, SpanKind::Entity,      SpanKind::HtmlComment,
                                  SpanKind::ScriptKeyword,  SpanKind::ScriptNumber};
        QSet<QRgb> colours;
        for (const SpanKind kind : shown) {
            colours.insert(window::codeColour(kind, palette).rgb());
        }
        QCOMPARE(colours.size(), int(std::size(shown)));
    }

    // Selected characters are drawn in the selection's colours, whatever their kind.
    void theSelectionKeepsItsColours()
    {
        Box b(QStringLiteral("<form>"), 30);
        b.box.select(1, 3);
        const QImage picture = b.picture();
        const QPalette palette = b.box.palette();
        const QSet<QRgb> seen = coloursAt(b.box, picture, 1);
        QVERIFY(seen.contains(palette.color(QPalette::Inactive, QPalette::HighlightedText).rgb()));
        QVERIFY(!seen.contains(window::codeColour(SpanKind::TagName, palette).rgb()));
        QVERIFY(coloursAt(b.box, picture, 4).contains(window::codeColour(SpanKind::TagName, palette).rgb()));
    }

    // An input method's conversion inside a tag name: the conversion is drawn as in a box
    // without colours, underlined in the text's colour, and the tag's letters after it, moved
    // aside, keep the tag's colour.
    void aConversionLooksAsWithoutColours()
    {
        const QString text = QStringLiteral("<form>");
        Box coloured(text, 30);
        editor::CodeBox plain;
        plain.setFont(codeFont(30));
        plain.resize(coloured.box.size());
        plain.show();
        plain.setCode(text);
        const QString conversion = QString::fromUtf8("かな");
        QImage pictures[2];
        editor::CodeBox* boxes[] = {&coloured.box, &plain};
        for (int i = 0; i < 2; ++i) {
            boxes[i]->select(2, 2);
            QList<QInputMethodEvent::Attribute> attributes{{QInputMethodEvent::Cursor, 1, 1, QVariant()}};
            QTextCharFormat underline;
            underline.setUnderlineStyle(QTextCharFormat::SingleUnderline);
            attributes.append({QInputMethodEvent::TextFormat, 0, 2, underline});
            QInputMethodEvent preedit(conversion, attributes);
            QApplication::sendEvent(boxes[i], &preedit);
            pictures[i] = boxes[i]->grab().toImage().convertToFormat(QImage::Format_RGB32);
        }
        const QRect from = coloured.box.characterRect(2);
        const int width = QFontMetrics(codeFont(30)).horizontalAdvance(conversion);
        const QRect strip(from.left() + 1, 0, width - 2, pictures[0].height());
        QCOMPARE(pictures[0].copy(strip), pictures[1].copy(strip));
        const QColor tag = window::codeColour(SpanKind::TagName, coloured.box.palette());
        const QRect after(from.left() + width, from.top(), from.width() * 3, from.height());
        QSet<QRgb> seen;
        for (int y = after.top(); y <= after.bottom(); ++y) {
            for (int x = after.left(); x <= after.right(); ++x) {
                seen.insert(pictures[0].pixel(x, y) | 0xff000000u);
            }
        }
        QVERIFY(seen.contains(tag.rgb()));
    }

    // Off, the box draws what a box without colours draws; on again, its colours come back.
    void coloursSwitchOffAndOn()
    {
        const QString text =
            QString::fromStdString(std::string(catalogue::TemplateCatalogue::instance().at(9).initialCode));
        Box coloured(text);
        editor::CodeBox plain;
        plain.setFont(codeFont(11));
        plain.resize(coloured.box.size());
        plain.show();
        plain.setCode(text);
        const QImage withColours = coloured.picture();
        const QImage without = plain.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(withColours != without);
        coloured.box.setColoursShown(false);
        QVERIFY(!coloured.box.coloursShown());
        QCOMPARE(coloured.picture(), without);
        coloured.box.setColoursShown(true);
        QCOMPARE(coloured.picture(), withColours);
    }

    // Random hand edits and compositions (new texts that keep the old one's start and end), with
    // pieces that turn what follows them inside out (quotes, comment and tag openers, line
    // breaks), on a text with a line of many chunks; after each, the box, scrolled anywhere,
    // draws what a new box given the same text draws.
    void coloursAfterEditsAreThoseOfTheWholeText()
    {
        std::mt19937 random(24);
        const QString pieces[] = {QStringLiteral("\""),      QStringLiteral("'"),         QStringLiteral("<!--"),
                                  QStringLiteral("-->"),     QStringLiteral("</script>"), QStringLiteral("<script>"),
                                  QStringLiteral("/*"),      QStringLiteral("*/"),        QStringLiteral("\r\n"),
                                  QStringLiteral("x"),       QStringLiteral("&amp;"),     QStringLiteral("//"),
                                  QStringLiteral("<b a=\""), QStringLiteral("\n"),        QString::fromUtf8("漢字")};
        QString text = QString::fromStdString(std::string(catalogue::TemplateCatalogue::instance().at(9).initialCode));
        QString entries;
        for (int i = 0; i < 120; ++i) {
            entries += QStringLiteral("\"http://www.example.com/%1.html\",").arg(i);
        }
        text.insert(text.indexOf(QStringLiteral("function")),
                    QStringLiteral("a = new Array(") + entries + QStringLiteral(");\r\n"));
        Box b(text);
        const auto pick = [&](qsizetype n) { return std::uniform_int_distribution<qsizetype>(0, n)(random); };
        for (int step = 0; step < 120; ++step) {
            const QString piece = pieces[pick(std::size(pieces) - 1)];
            const qsizetype at = pick(text.size());
            // Every other edit keeps the text's length, so that only what the box tells the
            // lexer says where the text changed.
            const qsizetype length = std::min<qsizetype>(step % 2 == 0 ? piece.size() : pick(3), text.size() - at);
            if (step % 3 == 0) {
                text.replace(at, length, piece);
                b.box.setCode(text);
            } else {
                b.box.replaceRange(at, length, piece);
                text = b.box.code();
            }
            const int x = static_cast<int>(pick(b.box.horizontalScrollBar()->maximum()));
            const int y = static_cast<int>(pick(b.box.verticalScrollBar()->maximum()));
            b.box.horizontalScrollBar()->setValue(x);
            b.box.verticalScrollBar()->setValue(y);
            Box fresh(text);
            fresh.box.horizontalScrollBar()->setValue(x);
            fresh.box.verticalScrollBar()->setValue(y);
            QVERIFY2(b.picture() == fresh.picture(), qPrintable(QStringLiteral("step %1").arg(step)));
        }
    }
};

QTEST_MAIN(CodeColoursTest)
#include "code_colours_test.moc"
