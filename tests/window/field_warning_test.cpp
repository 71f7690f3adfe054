// A field whose text will break its snippet says so: a tooltip, an accessible description and
// a frame drawn in the palette's highlight colour, in a light and a dark palette. A field with
// nothing to warn about looks like a plain line edit, pixel for pixel.
#include "window_fixture.h"

#include "field_edit.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QStyleFactory>

using testing_support::typeText;
using testing_support::Window;

namespace {

const QString kQuoteInScript = QStringLiteral("「\"」でスクリプトの文字列がそこで終わってしまいます。");
const QString kQuoteInAttribute = QStringLiteral("「\"」でHTMLの属性値がそこで終わってしまいます。");

// The dark scheme's colours as qt6ct's "darker" scheme gives them.
QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::WindowText, QColor(0xff, 0xff, 0xff));
    p.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
    p.setColor(QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
    p.setColor(QPalette::Text, QColor(0xff, 0xff, 0xff));
    p.setColor(QPalette::Button, QColor(0x42, 0x42, 0x45));
    p.setColor(QPalette::ButtonText, QColor(0xff, 0xff, 0xff));
    p.setColor(QPalette::Light, QColor(0x97, 0x97, 0x97));
    p.setColor(QPalette::Midlight, QColor(0x5e, 0x5c, 0x5b));
    p.setColor(QPalette::Dark, QColor(0x30, 0x2f, 0x2e));
    p.setColor(QPalette::Mid, QColor(0x4a, 0x49, 0x47));
    p.setColor(QPalette::Highlight, QColor(0x12, 0x60, 0x8a));
    p.setColor(QPalette::HighlightedText, QColor(0xf9, 0xf9, 0xf9));
    return p;
}

QImage grabbed(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class FieldWarningTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }

    void tooltipNamesTheCharacter_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("8 message") << 8 << "Text5"
                                   << "He said \"hi\"" << kQuoteInScript;
        QTest::newRow("8 separator")
            << 8 << "Text9"
            << "--\\"
            << QStringLiteral("末尾の「\\」（バックスラッシュ）が文字列を閉じる引用符を打ち消してしまいます。");
        QTest::newRow("1 script end") << 1 << "Text2_0"
                                      << "</Script>"
                                      << QStringLiteral("「</script」でスクリプトがそこで終わってしまいます。");
        QTest::newRow("9 full-width length")
            << 9 << "Text7"
            << "５０" << QStringLiteral("「５」は数として読まれません。半角の数字で入力してください。");
        QTest::newRow("9 quote in the length")
            << 9 << "Text7"
            << "50\"" << kQuoteInAttribute + u'\n' + QStringLiteral("「\"」は数として読まれません。");
        QTest::newRow("28 no interval") << 28 << "Text33"
                                        << "  " << QStringLiteral("数が入っていません。");
        QTest::newRow("28 unit") << 28 << "Text33"
                                 << "1000ms" << QStringLiteral("「m」は数として読まれません。");
        QTest::newRow("30 blank") << 30 << "Text37"
                                  << "3 0" << QStringLiteral("空白は数として読まれません。");
        QTest::newRow("11 button label") << 11 << "Text11"
                                         << "\"戻る\"" << kQuoteInAttribute;
        QTest::newRow("15 title") << 15 << "Text16"
                                  << "Tom's" << QStringLiteral("「'」でスクリプトの文字列がそこで終わってしまいます。");
        QTest::newRow("16 message quote") << 16 << "Text19"
                                          << "say \"hi\"" << kQuoteInAttribute;
        QTest::newRow("23 both places") << 23 << "Text28"
                                        << "a\".png" << kQuoteInScript + u'\n' + kQuoteInAttribute;
        QTest::newRow("17 width") << 17 << "Text22"
                                  << "100\""
                                  << kQuoteInScript + u'\n' + QStringLiteral("「\"」は数として読まれません。");
        QTest::newRow("7 entry") << 7 << "Text4"
                                 << "it\"s" << kQuoteInScript;
        QTest::newRow("31 entry") << 31 << "Text35"
                                  << "http://example.com/\"" << kQuoteInScript;
        QTest::newRow("32 entry") << 32 << "Text40"
                                  << "Tom's.png"
                                  << QStringLiteral(
                                         "「'」でスクリプトが書き出すHTMLの属性値がそこで終わってしまいます。");
        QTest::newRow("24 running text") << 24 << "Text31"
                                         << "<b>\"it's\"</b>\\" << QString();
        QTest::newRow("31 link text") << 31 << "Text38"
                                      << "\"link\"" << QString();
        QTest::newRow("13 apostrophe") << 13 << "Text13"
                                       << "it's" << QString();
    }

    void tooltipNamesTheCharacter()
    {
        QFETCH(int, number);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, tooltip);
        Window w;
        w.choose(number);
        QLineEdit* edit = w.field(field);
        QCOMPARE(edit->toolTip(), QString());
        edit->setFocus();
        edit->selectAll();
        typeText(edit, text);
        QCOMPARE(edit->text(), text);
        QCOMPARE(edit->toolTip(), tooltip);
        // Back to a text that breaks nothing: the tooltip goes.
        edit->clear();
        typeText(edit, QStringLiteral("1"));
        QCOMPARE(edit->toolTip(), QString());
    }

    // The warning changes nothing in the snippet: the text still goes in as typed.
    void snippetAsTyped()
    {
        Window w;
        w.choose(10);
        QLineEdit* edit = w.field(QStringLiteral("Text10"));
        edit->setFocus();
        edit->selectAll();
        typeText(edit, QStringLiteral("He said \"hi\""));
        QCOMPARE(edit->toolTip(), kQuoteInScript);
        QCOMPARE(w.code(10)->code(),
                 QStringLiteral("<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nalert(\"He said \"hi\"\");\r\n"
                                "// -->\r\n</SCRIPT>"));
    }

    void accessibleDescriptionNamesTheCharacter()
    {
        Window w;
        w.choose(8);
        QLineEdit* edit = w.field(QStringLiteral("Text5"));
        // A field has no description of its own: the panel's name says what the template does.
        QCOMPARE(edit->accessibleDescription(), QString());
        edit->setFocus();
        edit->end(false);
        typeText(edit, QStringLiteral("\""));
        QCOMPARE(edit->accessibleDescription(), kQuoteInScript);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->accessibleDescription(), QString());

        // The entry field says what Enter does; after the add button sets it back to its start
        // text, it says that again.
        const QString enterAdds = QStringLiteral("Enterキーか「追加」で一覧に加えます。");
        w.choose(31);
        QLineEdit* entry = w.field(QStringLiteral("Text35"));
        QCOMPARE(entry->accessibleDescription(), enterAdds);
        entry->setFocus();
        entry->end(false);
        typeText(entry, QStringLiteral("a\"b"));
        QCOMPARE(entry->accessibleDescription(), kQuoteInScript);
        w.button(QStringLiteral("Command6"))->click();
        QCOMPARE(entry->text(), QStringLiteral("http://"));
        QCOMPARE(entry->accessibleDescription(), enterAdds);
        QCOMPARE(entry->toolTip(), QString());
    }

    void markDrawnInHighlight_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    // The field with a warning shows a frame in the highlight colour over its own edge; inside
    // it, and without a warning all of it, the field is a plain line edit's picture.
    void markDrawnInHighlight()
    {
        QFETCH(bool, dark);
        Window w;
        w.choose(9);
        const QPalette palette = dark ? darkPalette() : QApplication::style()->standardPalette();
        w.form.setPalette(palette);
        QLineEdit* edit = w.field(QStringLiteral("Text7"));
        QLineEdit plain(edit->parentWidget());
        plain.setGeometry(edit->geometry());
        plain.show();

        const auto same = [&](const QString& text) {
            edit->setText(text);
            edit->setCursorPosition(0);
            plain.setText(text);
            plain.setCursorPosition(0);
        };
        same(QStringLiteral("50"));
        QCOMPARE(grabbed(edit), grabbed(&plain));

        same(QStringLiteral("５０"));
        const QImage marked = grabbed(edit);
        const QImage unmarked = grabbed(&plain);
        QVERIFY(marked != unmarked);
        const QRgb highlight = palette.color(QPalette::Highlight).rgb();
        const int width = marked.width();
        const int height = marked.height();
        for (const QPoint p :
             {QPoint(0, height / 2), QPoint(1, height / 2), QPoint(width - 1, height / 2),
              QPoint(width - 2, height / 2), QPoint(width / 2, 0), QPoint(width / 2, 1), QPoint(width / 2, height - 1),
              QPoint(width / 2, height - 2), QPoint(0, 0), QPoint(width - 1, height - 1)}) {
            QCOMPARE(QColor(marked.pixel(p)), QColor(highlight));
        }
        // The corner triangle: its corner pixel and the one below its long side's middle.
        const int corner = static_cast<window::FieldEdit*>(edit)->markCorner();
        QVERIFY(corner >= 8);
        QCOMPARE(QColor(marked.pixel(width - 1, 0)), QColor(highlight));
        QCOMPARE(QColor(marked.pixel(width - 3, 2)), QColor(highlight));
        QCOMPARE(QColor(marked.pixel(width - corner + 4, 2)), QColor(highlight));
        QCOMPARE(QColor(marked.pixel(width - 3, corner - 4)), QColor(highlight));
        QCOMPARE(QColor(marked.pixel(width - corner + 2, corner - 2)),
                 QColor(unmarked.pixel(width - corner + 2, corner - 2)));
        // Nothing else changes: inside the frame and outside the corner, the plain picture.
        const auto withoutCorner = [&](QImage image) {
            const QRect inside = image.rect().adjusted(window::FieldEdit::kMarkWidth, window::FieldEdit::kMarkWidth,
                                                       -window::FieldEdit::kMarkWidth, -window::FieldEdit::kMarkWidth);
            QPainter(&image).fillRect(QRect(width - corner, 0, corner, corner), Qt::black);
            return image.copy(inside);
        };
        QCOMPARE(withoutCorner(marked), withoutCorner(unmarked));

        // A fixed text again: the mark goes.
        same(QStringLiteral("50"));
        QCOMPARE(grabbed(edit), grabbed(&plain));
    }
};

QTEST_MAIN(FieldWarningTest)
#include "field_warning_test.moc"
