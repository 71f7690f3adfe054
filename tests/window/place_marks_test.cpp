// Where the text being typed lands: while a field of the visible panel has the keyboard, its code
// box marks every place where the field's text stands, as the composer gives the places; the
// marks follow each key, go when the keyboard leaves the fields, and a hand edit takes them away
// until the next composition.
#include "window_fixture.h"

#include "code_colours.h"

#include <QApplication>
#include <QHash>
#include <QImage>

#include <algorithm>

using testing_support::typeText;
using testing_support::Window;

namespace {

const QString kHead = QStringLiteral("<SCRIPT Language=\"JavaScript\">\r\n<!--\r\n");

// The marks as "start+length" in the text's order, so that a failure shows them all.
QString shown(const std::vector<editor::Mark>& marks)
{
    QStringList out;
    for (const editor::Mark& m : marks) {
        out << QStringLiteral("%1+%2").arg(m.start).arg(m.length);
    }
    return out.join(u' ');
}

QString marksOf(const editor::CodeBox* box)
{
    return shown(box->marks());
}

// A mark for each text, each standing right after the literal before it.
QString expected(const QList<std::pair<QString, QString>>& beforeAndText)
{
    std::vector<editor::Mark> marks;
    qsizetype at = 0;
    for (const auto& [before, text] : beforeAndText) {
        at += before.size();
        marks.push_back({at, text.size()});
        at += text.size();
    }
    return shown(marks);
}

std::unique_ptr<Window> activeWindow()
{
    auto w = std::make_unique<Window>();
    w->form.activateWindow();
    if (!QTest::qWaitForWindowActive(&w->form)) {
        qFatal("the window did not become active");
    }
    return w;
}

const QString kMessage = QString::fromUtf8("ここに表示する文を入力してください。");

}  // namespace

class PlaceMarksTest : public QObject {
    Q_OBJECT

private slots:
    // Template 10's one field, in its stored text from the start, then at every key, down to
    // an empty text, whose place is a mark of no length.
    void theFocusedFieldsPlaceFollowsEveryKey()
    {
        const auto w = activeWindow();
        w->choose(10);
        window::FieldEdit* field = w->field(QStringLiteral("Text10"));
        editor::CodeBox* box = w->code(10);
        QCOMPARE(marksOf(box), QString());
        field->setFocus();
        QCOMPARE(marksOf(box), expected({{kHead + QStringLiteral("alert(\""), kMessage}}));
        field->end(false);
        typeText(field, QString::fromUtf8("𠮷"));
        QCOMPARE(marksOf(box), expected({{kHead + QStringLiteral("alert(\""), kMessage + QString::fromUtf8("𠮷")}}));
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(box->code(), kHead + QStringLiteral("alert(\"\");\r\n// -->\r\n</SCRIPT>"));
        QCOMPARE(marksOf(box), expected({{kHead + QStringLiteral("alert(\""), QString()}}));
    }

    // Template 23 puts Text28 in two places. Its stored text is not what its defaults compose
    // (the image number), so nothing is marked before the first composition.
    void aTextInSeveralPlacesIsMarkedInEach()
    {
        const auto w = activeWindow();
        w->choose(23);
        window::FieldEdit* normal = w->field(QStringLiteral("Text28"));
        normal->setFocus();
        QCOMPARE(marksOf(w->code(23)), QString());
        typeText(normal, QStringLiteral("a.gif"));
        const QString over = kHead + QStringLiteral("function over() {\r\ndocument.photo305.src=\"");
        const QString out = QStringLiteral("\";\r\n}\r\nfunction out() {\r\ndocument.photo305.src=\"");
        const QString tag = QStringLiteral(
            "\";\r\n}\r\n// -->\r\n</SCRIPT>\r\n<a href=\"http://\" onMouseOver=\"over()\" onMouseOut=\"out()\"> "
            "<IMG name=\"photo305\" src=\"");
        QCOMPARE(w->code(23)->code(), over + out + QStringLiteral("a.gif") + tag + QStringLiteral("a.gif\"></a>"));
        QCOMPARE(marksOf(w->code(23)),
                 expected({{over + out, QStringLiteral("a.gif")}, {tag, QStringLiteral("a.gif")}}));
        // Tab on to the empty field of the image under the mouse: its place, of no length,
        // from the same composition.
        QTest::keyClick(normal, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->field(QStringLiteral("Text29")));
        QCOMPARE(marksOf(w->code(23)), expected({{over, QString()}}));
    }

    void theMarksGoWhenTheKeyboardLeavesTheFields()
    {
        const auto w = activeWindow();
        w->choose(10);
        window::FieldEdit* field = w->field(QStringLiteral("Text10"));
        editor::CodeBox* box = w->code(10);
        const QString marked = expected({{kHead + QStringLiteral("alert(\""), kMessage}});
        for (QWidget* elsewhere :
             {static_cast<QWidget*>(box), static_cast<QWidget*>(w->copy(10)), static_cast<QWidget*>(w->list())}) {
            field->setFocus();
            QCOMPARE(marksOf(box), marked);
            elsewhere->setFocus();
            QVERIFY2(marksOf(box).isEmpty(), qPrintable(elsewhere->objectName()));
        }
        // Composed with the keyboard elsewhere: nothing to mark, and the places found again
        // once the field has it.
        field->setText(QStringLiteral("x"));
        QCOMPARE(marksOf(box), QString());
        field->setFocus();
        QCOMPARE(marksOf(box), expected({{kHead + QStringLiteral("alert(\""), QStringLiteral("x")}}));
    }

    // A key typed into the code box, then the keyboard back in the field: the box no longer
    // holds what was composed, and nothing is marked until the field's next key, even where
    // the edit leaves every place where it was (after them all).
    void aHandEditTakesTheMarksAwayUntilTheNextComposition()
    {
        const auto w = activeWindow();
        w->choose(10);
        window::FieldEdit* field = w->field(QStringLiteral("Text10"));
        editor::CodeBox* box = w->code(10);
        field->setFocus();
        QVERIFY(!box->marks().empty());
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Z);
        field->setFocus();
        QCOMPARE(marksOf(box), QString());
        // An edit while the field keeps the keyboard (a screen reader's, or a drop) as well.
        field->end(false);
        typeText(field, QStringLiteral("!"));
        QCOMPARE(marksOf(box), expected({{kHead + QStringLiteral("alert(\""), kMessage + QStringLiteral("!")}}));
        box->replaceRange(box->code().size(), 0, QStringLiteral(" "));
        QCOMPARE(marksOf(box), QString());
        typeText(field, QStringLiteral("?"));
        QCOMPARE(marksOf(box), expected({{kHead + QStringLiteral("alert(\""), kMessage + QStringLiteral("!?")}}));
    }

    // The entry field of a list template: what it adds stands in the list's array, so its
    // marks are the entries, each inside its quotes; the link text's field marks its own place.
    void theEntryFieldMarksTheEntries()
    {
        const auto w = activeWindow();
        w->choose(31);
        window::FieldEdit* entry = w->field(QStringLiteral("Text35"));
        editor::CodeBox* box = w->code(31);
        entry->setFocus();
        QCOMPARE(marksOf(box), QString());  // nothing composed yet: the box is empty
        for (const char* text : {"http://a.example/", "", "http://b.example/"}) {
            entry->setText(QString::fromUtf8(text));
            QTest::keyClick(entry, Qt::Key_Return);
        }
        const QString before = kHead + QStringLiteral("rndurl = new Array(\"");
        QCOMPARE(marksOf(box), expected({{before, QStringLiteral("http://a.example/")},
                                         {QStringLiteral("\",\""), QString()},
                                         {QStringLiteral("\",\""), QStringLiteral("http://b.example/")}}));
        w->field(QStringLiteral("Text38"))->setFocus();
        const QString link = QString::fromUtf8("ランダムリンク");
        QCOMPARE(box->code().right(link.size() + 4), link + QStringLiteral("</a>"));
        QCOMPARE(marksOf(box), shown({{box->code().size() - link.size() - 4, link.size()}}));
    }

    // What the marks look like: the tint under the marked characters (theirs only), the line
    // under them, and the bar of an empty place, two pixels wide; in the window's colours.
    void theMarksAreDrawnUnderTheText()
    {
        const auto w = activeWindow();
        w->choose(10);
        window::FieldEdit* field = w->field(QStringLiteral("Text10"));
        editor::CodeBox* box = w->code(10);
        const editor::Highlighter::Look look = window::codeLook(box->palette());
        const QColor base = box->palette().color(QPalette::Base);
        QVERIFY(look.markFill != base && look.markEdge != look.markFill);
        const qsizetype start = (kHead + QStringLiteral("alert(\"")).size();
        QImage image;
        const auto pixel = [&](int x, int y) {
            const qreal ratio = image.devicePixelRatio();
            return QColor(image.pixel(static_cast<int>((x + 0.5) * ratio), static_cast<int>((y + 0.5) * ratio)));
        };
        // What most of a character's cell shows, above its bottom row: what its glyph stands on.
        const auto under = [&](qsizetype position) {
            const QRect r = box->characterRect(position);
            QHash<QRgb, int> counts;
            for (int y = r.top(); y < r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x) {
                    ++counts[pixel(x, y).rgb()];
                }
            }
            return QColor(
                std::max_element(counts.keyValueBegin(), counts.keyValueEnd(), [](const auto& a, const auto& b) {
                    return a.second < b.second;
                })->first);
        };
        field->setFocus();
        image = box->grab().toImage();
        QCOMPARE(under(start), look.markFill);
        QCOMPARE(under(start + kMessage.size() - 1), look.markFill);
        const QRect first = box->characterRect(start);
        QCOMPARE(pixel(first.center().x(), first.bottom()), look.markEdge);
        QCOMPARE(under(start - 1), base);
        QCOMPARE(under(start + kMessage.size()), base);
        field->clear();
        image = box->grab().toImage();
        const QRect at = box->characterRect(start);
        int bar = 0;
        for (int x = at.left() - 3; x <= at.left() + 3; ++x) {
            bar += pixel(x, at.center().y()) == look.markEdge ? 1 : 0;
        }
        QCOMPARE(bar, 2);
        QCOMPARE(under(start), base);
    }
};

QTEST_MAIN(PlaceMarksTest)
#include "place_marks_test.moc"
