// A field whose text will break its snippet says so: a tooltip, an accessible description, a
// frame of a colour that the focus frame never has and the warning sign, in a light, a dark and
// a high-contrast palette. A field with nothing to warn about looks like a plain line edit,
// pixel for pixel.
#include "window_fixture.h"

#include "field_edit.h"
#include "look.h"
#include "pictures.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

using testing_support::apart;
using testing_support::contrast;
using testing_support::grabbed;
using testing_support::typeText;
using testing_support::Window;

namespace {

const QString kQuoteInScript = QStringLiteral("「\"」でスクリプトの文字列がそこで終わってしまいます。");
const QString kQuoteInAttribute = QStringLiteral("「\"」でHTMLの属性値がそこで終わってしまいます。");

// Black, white and yellow, as a high-contrast scheme has them.
QPalette highContrastPalette()
{
    QPalette p(Qt::white, Qt::black, Qt::white, Qt::black, Qt::black, Qt::white, Qt::yellow, Qt::black, Qt::black);
    p.setColor(QPalette::Highlight, Qt::yellow);
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

// Whether `part` stands in `picture` somewhere in its first `columns` columns.
bool contains(const QImage& picture, const QImage& part, int columns)
{
    for (int y = 0; y + part.height() <= picture.height(); ++y) {
        for (int x = 0; x + part.width() <= std::min(columns, picture.width()); ++x) {
            if (picture.copy(x, y, part.width(), part.height()) == part) {
                return true;
            }
        }
    }
    return false;
}

// The colour of a focused field's frame, as a plain line edit with the keyboard shows it.
QColor focusColour(const QPalette& palette)
{
    QWidget window;
    window.setPalette(palette);
    QLineEdit edit(&window);
    edit.resize(100, 20);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        qFatal("no active window");
    }
    edit.setFocus();
    return QColor(grabbed(&edit).pixel(0, 10));
}

}  // namespace

class FieldWarningTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { window::applyLook(*qApp); }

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
        window::FieldEdit* edit = w.field(field);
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
        window::FieldEdit* edit = w.field(QStringLiteral("Text10"));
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
        window::FieldEdit* edit = w.field(QStringLiteral("Text5"));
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
        window::FieldEdit* entry = w.field(QStringLiteral("Text35"));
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

    void markStandsOut_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << QApplication::style()->standardPalette();
        QTest::newRow("dark") << testing_support::darkerScheme();
        QTest::newRow("high contrast") << highContrastPalette();
    }

    // A field with a warning shows a frame of its own colour over its edge and the warning
    // sign at its end; without a warning it is a plain line edit's picture, pixel for pixel.
    void markStandsOut()
    {
        QFETCH(QPalette, palette);
        Window w;
        w.choose(9);
        w.form.setPalette(palette);
        window::FieldEdit* edit = w.field(QStringLiteral("Text7"));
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

        same(QStringLiteral("５"));
        const QImage marked = grabbed(edit);
        const QImage unmarked = grabbed(&plain);
        const int width = marked.width();
        const int height = marked.height();
        const QColor base = palette.color(QPalette::Base);
        // Two pixels of the warning colour all round: stronger than a frame of one, clear of
        // the background, and far from the focus frame's colour.
        const QColor mark(marked.pixel(0, height / 2));
        QVERIFY2(contrast(mark, base) >= 3.0, qPrintable(mark.name()));
        QVERIFY2(apart(mark, focusColour(palette)), qPrintable(mark.name()));
        for (const QPoint p : {QPoint(1, height / 2), QPoint(width - 1, height / 2), QPoint(width - 2, height / 2),
                               QPoint(width / 2, 0), QPoint(width / 2, 1), QPoint(width / 2, height - 1),
                               QPoint(width / 2, height - 2), QPoint(0, 0), QPoint(width - 1, height - 1)}) {
            QCOMPARE(QColor(marked.pixel(p)), mark);
        }
        // The sign stands in the field's last 14 pixels and nowhere else: inside the frame, the
        // rest is the plain picture. A long text is kept clear of the sign.
        const QRect inside = marked.rect().adjusted(2, 2, -2, -2);
        QRect sign;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                if (marked.pixel(x, y) != unmarked.pixel(x, y)) {
                    sign |= QRect(x, y, 1, 1);
                }
            }
        }
        QVERIFY(sign.isValid());
        QVERIFY2(sign.left() >= width - 14 && sign.width() >= 8 && sign.height() >= 8,
                 qPrintable(QStringLiteral("the sign stands at %1,%2 %3x%4 in a field %5 wide")
                                .arg(sign.x())
                                .arg(sign.y())
                                .arg(sign.width())
                                .arg(sign.height())
                                .arg(width)));
        same(QStringLiteral("５０５０５０５０５０５０"));
        QCOMPARE(grabbed(edit).copy(sign), marked.copy(sign));

        // A fixed text again: the mark and the room for the sign go.
        same(QStringLiteral("50"));
        QCOMPARE(grabbed(edit), grabbed(&plain));
    }

    void entriesThatBreakTheSnippetStayMarked_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("add");
        QTest::addColumn<QString>("remove");
        QTest::addColumn<QString>("breaking");
        QTest::addColumn<QString>("words");
        QTest::newRow("7") << 7 << "Text4"
                           << "List2"
                           << "Command2"
                           << "Command3"
                           << "say \"hi\"" << kQuoteInScript;
        QTest::newRow("31") << 31 << "Text35"
                            << "List3"
                            << "Command6"
                            << "Command5"
                            << "http://a\"b" << kQuoteInScript;
        QTest::newRow("32, two troubles")
            << 32 << "Text40"
            << "List4"
            << "Command7"
            << "Command8"
            << "Tom's\".png"
            << kQuoteInScript + u'\n' +
                   QStringLiteral("「'」でスクリプトが書き出すHTMLの属性値がそこで終わってしまいます。");
    }

    // An entry that will break the snippet keeps the entry field's warning once it is in the
    // list: the same sign and the same words, for as long as it stays; the others carry none.
    void entriesThatBreakTheSnippetStayMarked()
    {
        QFETCH(int, number);
        QFETCH(QString, entry);
        QFETCH(QString, list);
        QFETCH(QString, add);
        QFETCH(QString, remove);
        QFETCH(QString, breaking);
        QFETCH(QString, words);
        Window w;
        w.choose(number);
        window::FieldEdit* field = w.field(entry);
        window::ItemList* items = w.items(list);
        const QString start = field->text();
        for (const QString& text : {QStringLiteral("first"), breaking, QStringLiteral("last")}) {
            field->setText(start + text);
            if (text == breaking) {
                QCOMPARE(field->toolTip(), words);
            }
            w.button(add)->click();
        }
        QCOMPARE(items->count(), 3);
        // The first goes: the breaking entry is the first row now, still marked.
        items->setCurrentRow(0);
        w.button(remove)->click();
        QCOMPARE(items->count(), 2);
        items->clearSelection();
        QCoreApplication::processEvents();

        const QModelIndex marked = items->model()->index(0, 0);
        const QModelIndex plain = items->model()->index(1, 0);
        QCOMPARE(marked.data().toString(), start + breaking);
        QCOMPARE(marked.data(Qt::ToolTipRole).toString(), words);
        QCOMPARE(marked.data(Qt::AccessibleDescriptionRole).toString(), words);
        QVERIFY(!marked.data(Qt::DecorationRole).value<QIcon>().isNull());
        QCOMPARE(plain.data(Qt::ToolTipRole), QVariant());
        QCOMPARE(plain.data(Qt::AccessibleDescriptionRole), QVariant());
        QCOMPARE(plain.data(Qt::DecorationRole), QVariant());

        // The row shows the style's warning sign, whole, where the text would otherwise
        // begin, and no taller than the rows without it.
        const QRect row = items->visualRect(marked);
        QCOMPARE(row.height(), items->visualRect(plain).height());
        const QImage picture = grabbed(items->viewport()).copy(row);
        const QImage sign = window::warning::sign(items->style())
                                .pixmap(items->iconSize())
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
        QImage expected(sign.size(), QImage::Format_RGB32);
        expected.fill(items->palette().color(QPalette::Base));
        QPainter(&expected).drawImage(0, 0, sign);
        QVERIFY2(contains(picture, expected, row.height() + 4), qPrintable(list));
    }

    // While the field has the keyboard, its focus stays in sight inside the warning frame.
    void focusShowsInsideTheMark()
    {
        Window w;
        w.choose(10);
        // As a plain line edit with the keyboard has it, measured first: it takes the focus.
        const QColor plainFocus = focusColour(w.form.palette());
        w.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        window::FieldEdit* edit = w.field(QStringLiteral("Text10"));
        edit->setFocus();
        QVERIFY(edit->hasFocus());
        const QImage focused = grabbed(edit);
        const QColor focus(focused.pixel(0, focused.height() / 2));
        QCOMPARE(focus, plainFocus);
        typeText(edit, QStringLiteral("\""));
        QVERIFY(edit->hasFocus());
        const QImage marked = grabbed(edit);
        const QColor mark(marked.pixel(0, marked.height() / 2));
        QVERIFY(apart(mark, focus));
        QCOMPARE(QColor(marked.pixel(1, marked.height() / 2)), focus);
        QCOMPARE(QColor(marked.pixel(marked.width() / 2, 1)), focus);
        QCOMPARE(QColor(marked.pixel(marked.width() / 2, 0)), mark);
    }
};

QTEST_MAIN(FieldWarningTest)
#include "field_warning_test.moc"
