// Panels 7, 31 and 32 as the user drives them: entries added and deleted with the buttons,
// every press composing the whole list, and the link text of template 31 composing with the
// list as it stands. The rules every template keeps are checked with all of them
// (composition_rules_window_test.cpp).
#include "window_fixture.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>

using testing_support::composedText;
using testing_support::qs;
using testing_support::textsOf;
using testing_support::Window;

namespace {

// What Text38 holds in a new window. The tests type behind it and set it again to get back to the
// first code.
const QString kLinkText = QString::fromUtf8("ランダムリンク");

// The code for an empty list, which a press of a button composes. It is not what a new panel
// shows: its code box is empty until the first press.
const QString kEmpty7 = qs(textsOf(7).fromDefaults);
// Written out in full and not built with link31, so that one comparison does not depend on the
// helper that fills the template. Two entries give the factor 2 behind Math.random().
const QString kTwoLinks31 = QString::fromUtf8(
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nrndurl = new Array(\"a.html\",\"b.html\");\r\nfunction rndlink(){\r\n"
    "rnd31=Math.floor(Math.random()*2);\r\nlocation.replace(rndurl[rnd31]);\r\n}\r\n// -->\r\n</SCRIPT>\r\n"
    "<a href=\"javascript:rndlink()\">ランダムリンク</a>");
// Written out for the same reason as kTwoLinks31, with one entry and so the factor 1.
const QString kOneImage32 = QString::fromUtf8(
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nrndimg=new Array(\"a.gif\");\r\nrnd32=Math.floor(Math.random()*1);\r\n"
    "document.write(\"<img src='\" + rndimg[rnd32] + \"'>\");\r\n// -->\r\n</SCRIPT>");

// The three scripts around a given array literal and count.
QString sentence7(const QString& array, const QString& count)
{
    // The count is not worked out from the array, so callers have to keep the two in step:
    // "\"a\",\"b\",\"c\"" goes with "3", and an empty array with "0".
    return composedText(7, {{"ITEMS", array}, {"COUNT", count}});
}

QString link31(const QString& array, const QString& count, const QString& linkText)
{
    // The link text goes in as given, without escaping, which is what the tests expect of the
    // panel as well.
    return composedText(31, {{"ITEMS", array}, {"COUNT", count}, {"Text38", linkText}});
}

QString image32(const QString& array, const QString& count)
{
    return composedText(32, {{"ITEMS", array}, {"COUNT", count}});
}

// The controls of one list panel, by name.
struct ListPanel {
    // The panel's number in the window; the strings that follow, up to remove, are object names
    // for the lookups.
    int number;
    QString entry;
    QString add;
    QString list;
    QString remove;
    // The text that the entry field starts with and goes back to after an entry is added. It is
    // also the one text that the add button does not take.
    QString startText;
};

// The values are given by position and the names are all strings, so two of them in the wrong
// order would still compile. The order is entry, add, list, remove.
const ListPanel kSentence{
    7,        QStringLiteral("Text4"), QStringLiteral("Command2"), QStringLiteral("List2"), QStringLiteral("Command3"),
    QString()};
// The only one of the three with a start text that is not empty. Its delete button also has the
// lower number, Command5 against Command6, the other way round from the other two panels.
const ListPanel kLink{31,
                      QStringLiteral("Text35"),
                      QStringLiteral("Command6"),
                      QStringLiteral("List3"),
                      QStringLiteral("Command5"),
                      QStringLiteral("http://")};
const ListPanel kImage{
    32,       QStringLiteral("Text40"), QStringLiteral("Command7"), QStringLiteral("List4"), QStringLiteral("Command8"),
    QString()};

window::ItemList* items(const Window& w, const ListPanel& p)
{
    return w.items(p.list);
}

QStringList entries(const Window& w, const ListPanel& p)
{
    return testing_support::entriesOf(items(w, p));
}

// setText replaces what the field held, a start text included. Setting it composes nothing; the
// click does, whether or not it adds an entry.
void add(const Window& w, const ListPanel& p, const QString& text)
{
    w.field(p.entry)->setText(text);
    w.button(p.add)->click();
}

// Types through key events, as a user would, and behind the last character, so the code already
// there stays in front. The next composition of the panel replaces the whole text, and tests use
// this to see whether one took place.
void handEdit(const Window& w, int n, const QString& text)
{
    w.code(n)->setFocus();
    QTest::keyClick(w.code(n), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(w.code(n), text);
}

}  // namespace

class RandomListTemplatesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void listsStartEmpty()
    {
        Window w;
        for (const ListPanel& p : {kSentence, kLink, kImage}) {
            QCOMPARE(w.field(p.entry)->text(), p.startText);
            QCOMPARE(items(w, p)->count(), 0);
            // The list has to be a child of its panel's frame to be shown and hidden with it.
            QCOMPARE(items(w, p)->parentWidget(), w.frame(p.number));
            QCOMPARE(w.button(p.add)->text(), QString::fromUtf8("追加"));
            QCOMPARE(w.button(p.remove)->text(), QString::fromUtf8("削除"));
        }
        // Neighbours share a border of one pixel: the field ends at 16 + 417 = 433 and the button
        // starts at 432, and the list starts at 56 where the field ends at 57.
        QCOMPARE(w.field(QStringLiteral("Text4"))->geometry(), QRect(16, 40, 417, 17));
        QCOMPARE(w.button(QStringLiteral("Command2"))->geometry(), QRect(432, 40, 33, 17));
        QCOMPARE(w.items(QStringLiteral("List2"))->geometry(), QRect(16, 56, 417, 48));
        QCOMPARE(w.button(QStringLiteral("Command3"))->geometry(), QRect(432, 56, 33, 49));
        // Everything in this panel sits 8 pixels lower than in panel 7, because the link text has
        // a row of its own above, from 31 to 48.
        QCOMPARE(w.field(QStringLiteral("Text35"))->geometry(), QRect(16, 48, 417, 17));
        QCOMPARE(w.items(QStringLiteral("List3"))->geometry(), QRect(16, 64, 417, 48));

        window::FieldEdit* linkText = w.field(QStringLiteral("Text38"));
        QCOMPARE(linkText->text(), kLinkText);
        // The right edge, 64 + 401 = 465, is that of the buttons in panel 7, 432 + 33.
        QCOMPARE(linkText->geometry(), QRect(64, 31, 401, 17));
        auto* caption = w.find<QLabel>(QStringLiteral("Label34"));
        QCOMPARE(caption->text(), QString::fromUtf8("リンク文："));
        QCOMPARE(caption->geometry(), QRect(16, 32, 81, 17));
        // The buddy ties the label to the field, so a change of either name has to keep this link.
        QCOMPARE(caption->buddy(), linkText);
        QCOMPARE(
            w.find<QLabel>(QStringLiteral("Label1_7"))->text(),
            QString::fromUtf8("ランダムに文章を表示します。追加ボタンを押してランダムに表示する文を入力してください。"
                              "　　　　表示したい部分に貼り付けてください。"));
    }

    void copyOfAnUnusedPanelCopiesAnEmptyText()
    {
        Window w;
        w.choose(7);
        // A known text goes in first, or a clipboard that was empty all along would pass the last
        // check.
        QGuiApplication::clipboard()->setText(QStringLiteral("left over"));
        // The clipboard may belong to the window system and answer late, so the check is repeated
        // for a while.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("left over"));
        w.copy(7)->click();
        // A copy of an empty code box replaces the old clipboard text and does not leave it
        // standing.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QString());
    }

    void sentenceAddTakesAnyTextButTheEmptyOne()
    {
        Window w;
        w.choose(7);
        // The empty field equals this panel's start text, so nothing is added, but the press still
        // composes: the code goes from empty to kEmpty7.
        w.button(QStringLiteral("Command2"))->click();
        QCOMPARE(entries(w, kSentence), QStringList());
        QCOMPARE(w.code(7)->code(), kEmpty7);

        // Blanks are not trimmed, so two of them are an entry like any other.
        add(w, kSentence, QStringLiteral("  "));
        QCOMPARE(entries(w, kSentence), QStringList{QStringLiteral("  ")});
        QCOMPARE(w.field(QStringLiteral("Text4"))->text(), QString());
        QCOMPARE(w.code(7)->code(), sentence7(QStringLiteral("\"  \""), QStringLiteral("1")));

        // Quotes and the comma go into the array literal as typed.
        add(w, kSentence, QString::fromUtf8("「a」, \"b\""));
        // The same entry a second time is kept as well, which makes the count 3.
        add(w, kSentence, QStringLiteral("  "));
        QCOMPARE(w.field(QStringLiteral("Text4"))->text(), QString());
        QCOMPARE(w.code(7)->code(),
                 sentence7(QString::fromUtf8("\"  \",\"「a」, \"b\"\",\"  \""), QStringLiteral("3")));
    }

    void linkAddRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("added");
        // Only this exact text is refused. The rows below differ from it by case or by one blank,
        // and each is added.
        QTest::newRow("start text") << QStringLiteral("http://") << false;
        // An empty text is an entry here, unlike in panels 7 and 32, because the start text of
        // this panel is not empty.
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("capitals") << QStringLiteral("HTTP://") << true;
        QTest::newRow("blank behind") << QStringLiteral("http:// ") << true;
        QTest::newRow("blank before") << QStringLiteral(" http://") << true;
        QTest::newRow("address") << QStringLiteral("http://a.jp/?q=\"1\"") << true;
    }

    void linkAddRule()
    {
        QFETCH(QString, typed);
        QFETCH(bool, added);
        Window w;
        w.choose(31);
        add(w, kLink, typed);
        QCOMPARE(entries(w, kLink), added ? QStringList{typed} : QStringList());
        // Holds for both kinds of row: an added entry is replaced by the start text, and a refused
        // one is the start text already.
        QCOMPARE(w.field(QStringLiteral("Text35"))->text(), QStringLiteral("http://"));
        // A refused press composes too, with an empty array and the count 0.
        QCOMPARE(w.code(31)->code(),
                 added ? link31(QLatin1Char('"') + typed + QLatin1Char('"'), QStringLiteral("1"), kLinkText)
                       : link31(QString(), QStringLiteral("0"), kLinkText));
    }

    void imageAddedAndTheOnlyEntryRemoved()
    {
        Window w;
        w.choose(32);
        add(w, kImage, QStringLiteral("a.gif"));
        QCOMPARE(w.field(QStringLiteral("Text40"))->text(), QString());
        QCOMPARE(w.code(32)->code(), kOneImage32);
        w.button(QStringLiteral("Command7"))->click();  // empty entry field: nothing added
        QCOMPARE(entries(w, kImage), QStringList{QStringLiteral("a.gif")});
        // Composing again from the same list gives the same text, so a press that adds nothing
        // cannot be seen here. The hand edit tests below show that it does compose.
        QCOMPARE(w.code(32)->code(), kOneImage32);

        items(w, kImage)->setCurrentRow(0);
        w.button(QStringLiteral("Command8"))->click();
        QCOMPARE(entries(w, kImage), QStringList());
        QCOMPARE(w.code(32)->code(), image32(QString(), QStringLiteral("0")));
    }

    void deleteWithoutACurrentEntryStillComposes()
    {
        Window w;
        w.choose(7);
        for (const char* text : {"a", "b", "c"}) {
            add(w, kSentence, QLatin1String(text));
        }
        // Without this edit the code would be the same before and after the press, and the test
        // could not tell whether it composed.
        handEdit(w, 7, QStringLiteral("hand"));
        // Adding entries selects none of them and makes none current, so the delete button has no
        // row to remove.
        QCOMPARE(items(w, kSentence)->selectedRow(), -1);
        QCOMPARE(items(w, kSentence)->currentRow(), -1);
        w.button(QStringLiteral("Command3"))->click();
        QCOMPARE(entries(w, kSentence), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
        QCOMPARE(w.code(7)->code(), sentence7(QStringLiteral("\"a\",\"b\",\"c\""), QStringLiteral("3")));
    }

    void deleteRemovesTheCurrentEntryAndTheNextTakesItsPlace()
    {
        Window w;
        w.choose(31);
        for (const char* text : {"a", "b", "c", "d"}) {
            add(w, kLink, QLatin1String(text));
        }
        window::ItemList* list = items(w, kLink);
        QPushButton* remove = w.button(QStringLiteral("Command5"));

        // Row 1 is "b". Once it is gone, "c" moves up into row 1 and is the current entry without
        // another click.
        list->setCurrentRow(1);
        remove->click();
        QCOMPARE(entries(w, kLink), (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("d")}));
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(list->selectedRow(), 1);
        // The new current entry has to be truly selected, and it alone, since deleting goes by the
        // selected row.
        QCOMPARE(list->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(w.code(31)->code(), link31(QStringLiteral("\"a\",\"c\",\"d\""), QStringLiteral("3"), kLinkText));

        // Row 2 is now "d". No entry follows it, so the one before, "c" in row 1, takes over.
        list->setCurrentRow(2);  // the last one: the new last one becomes current
        remove->click();
        QCOMPARE(entries(w, kLink), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
        QCOMPARE(list->currentRow(), 1);

        // Two presses with no selection between them: the first removes "c" and makes "a" current,
        // the second removes "a". This works only if each deletion leaves a selected row behind.
        remove->click();
        remove->click();
        QCOMPARE(entries(w, kLink), QStringList());
        QCOMPARE(list->currentRow(), -1);
        QCOMPARE(w.code(31)->code(), link31(QString(), QStringLiteral("0"), kLinkText));

        // With an empty list the press has nothing to remove and still replaces the hand edit.
        handEdit(w, 31, QStringLiteral("hand"));
        remove->click();
        QCOMPARE(w.code(31)->code(), link31(QString(), QStringLiteral("0"), kLinkText));
    }

    void linkTextComposesWithTheListAsItStands()
    {
        Window w;
        w.choose(31);
        window::FieldEdit* linkText = w.field(QStringLiteral("Text38"));
        linkText->setFocus();
        // Moves the cursor to the end and drops any selection, so the key adds a letter and does
        // not replace the text.
        linkText->end(false);
        QTest::keyClick(linkText, Qt::Key_X);
        // The link text composes even before the list has an entry.
        QCOMPARE(w.code(31)->code(), link31(QString(), QStringLiteral("0"), kLinkText + QLatin1Char('x')));

        // Brings back the default text, which kTwoLinks31 contains.
        QTest::keyClick(linkText, Qt::Key_Backspace);
        add(w, kLink, QStringLiteral("a.html"));
        add(w, kLink, QStringLiteral("b.html"));
        QCOMPARE(w.code(31)->code(), kTwoLinks31);

        // A text set by the program composes just as a keystroke does, and an empty link text is
        // used as it is, not replaced by the default.
        linkText->setText(QString());
        QCOMPARE(w.code(31)->code(), link31(QStringLiteral("\"a.html\",\"b.html\""), QStringLiteral("2"), QString()));
        // Tags, quotes and a backslash all reach the code unchanged.
        linkText->setText(QStringLiteral("<b>\"go\" \\</b>"));
        QCOMPARE(w.code(31)->code(), link31(QStringLiteral("\"a.html\",\"b.html\""), QStringLiteral("2"),
                                            QStringLiteral("<b>\"go\" \\</b>")));
        linkText->setText(kLinkText);
        QCOMPARE(w.code(31)->code(), kTwoLinks31);
    }

    void entryFieldsAndSelectionsComposeNothing()
    {
        Window w;
        for (const ListPanel& p : {kSentence, kLink, kImage}) {
            w.choose(p.number);
            w.field(p.entry)->setFocus();
            QTest::keyClicks(w.field(p.entry), QStringLiteral("typed"));
            // Still the empty text of a new panel: typing an entry is no composition, and the
            // typed text has not been added.
            QCOMPARE(w.code(p.number)->code(), QString());
        }
        add(w, kImage, QStringLiteral("x.gif"));
        add(w, kImage, QStringLiteral("y.gif"));
        handEdit(w, 32, QStringLiteral("hand"));
        // Taken after the hand edit, so any composition caused by the lines below would lose
        // "hand" and fail the comparison.
        const QString edited = w.code(32)->code();
        items(w, kImage)->setCurrentRow(1);
        items(w, kImage)->setCurrentRow(0);
        w.field(QStringLiteral("Text40"))->setText(QStringLiteral("z.gif"));
        QCOMPARE(w.code(32)->code(), edited);
    }

    void aPressThatChangesNothingReplacesAHandEdit_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("addButton");
        QTest::addColumn<QString>("composed");
        // The rows differ only in the panel. Each expects the code of an empty list, as the press
        // adds nothing.
        QTest::newRow("sentence") << 7 << QStringLiteral("Command2") << kEmpty7;
        QTest::newRow("link") << 31 << QStringLiteral("Command6") << link31(QString(), QStringLiteral("0"), kLinkText);
        QTest::newRow("image") << 32 << QStringLiteral("Command7") << image32(QString(), QStringLiteral("0"));
    }

    void aPressThatChangesNothingReplacesAHandEdit()
    {
        QFETCH(int, number);
        QFETCH(QString, addButton);
        QFETCH(QString, composed);
        Window w;
        w.choose(number);
        handEdit(w, number, QStringLiteral("<p>mine</p>"));
        // The box was empty before, so the edit is its whole content. This also proves that there
        // is something for the press to replace.
        QCOMPARE(w.code(number)->code(), QStringLiteral("<p>mine</p>"));
        w.button(addButton)->click();
        QCOMPARE(w.code(number)->code(), composed);
    }

    void compositionsStayInTheirOwnPanel()
    {
        Window w;
        w.choose(27);
        handEdit(w, 27, QStringLiteral("fixed edit"));
        const QString fixed = w.code(27)->code();
        // Makes sure that the edit was taken, as comparing an unedited text with itself later
        // would prove little.
        QVERIFY(fixed.endsWith(QStringLiteral("fixed edit")));
        w.choose(7);
        handEdit(w, 7, QStringLiteral("sentence edit"));

        w.choose(31);
        add(w, kLink, QStringLiteral("a.html"));
        w.field(QStringLiteral("Text38"))->setText(QStringLiteral("go"));
        w.choose(32);
        add(w, kImage, QStringLiteral("a.gif"));
        // Going back through the panels must not compose either. Panel 32 is left out here because
        // it was the last one shown.
        for (int n : {0, 27, 7, 31}) {
            w.choose(n);
        }
        QCOMPARE(w.code(27)->code(), fixed);
        // Panel 7 has never been composed, so the edit alone is its text, although two other list
        // panels composed after it.
        QCOMPARE(w.code(7)->code(), QStringLiteral("sentence edit"));
        QCOMPARE(w.code(31)->code(), link31(QStringLiteral("\"a.html\""), QStringLiteral("1"), QStringLiteral("go")));
        QCOMPARE(w.code(32)->code(), kOneImage32);
    }

    void listsBeyond32767EntriesKeepWorking()
    {
        Window w;
        w.choose(31);
        window::ItemList* list = items(w, kLink);
        QString array;
        // The entries go straight into the list's model. By button, every one of the 100000
        // presses would compose the whole list again.
        for (int i = 0; i < 100000; ++i) {
            const QString entry = QStringLiteral("http://u%1.jp/").arg(i);
            list->entries()->append(entry);
            // A comma stands before each entry but the first, as in the composed array.
            array += (i == 0 ? QStringLiteral("\"") : QStringLiteral(",\"")) + entry + QLatin1Char('"');
        }
        // One real press, which adds the last entry and composes all 100001 of them.
        add(w, kLink, QStringLiteral("http://last.jp/"));
        array += QStringLiteral(",\"http://last.jp/\"");
        const QString code = w.code(31)->code();
        // These two short checks come before the comparison of the whole text, so that a wrong
        // count or a wrong end of the array is named by itself.
        QVERIFY(code.contains(QStringLiteral("rnd31=Math.floor(Math.random()*100001);")));
        QVERIFY(code.contains(QStringLiteral(",\"http://last.jp/\");\r\nfunction rndlink(){")));
        QCOMPARE(code, link31(array, QStringLiteral("100001"), kLinkText));
    }

    void linkTextKeystrokeWithAFullList()
    {
        Window w;
        w.choose(31);
        window::ItemList* list = items(w, kLink);
        // Filled through the model as above, so that the keystroke below is the first composition.
        // The entries are numbered from 0, so the last is u32766.
        for (int i = 0; i < 32767; ++i) {
            list->entries()->append(QStringLiteral("http://u%1.jp/").arg(i));
        }
        window::FieldEdit* linkText = w.field(QStringLiteral("Text38"));
        linkText->setFocus();
        linkText->end(false);
        // The time is only reported and no limit is checked, so a slow machine does not fail the
        // test. Focus and cursor are set before the timer starts and do not count.
        QElapsedTimer timer;
        timer.start();
        // The composition is done when keyClick returns, so the elapsed time covers it in full.
        QTest::keyClick(linkText, Qt::Key_A);
        const qint64 elapsed = timer.elapsed();
        qInfo("composing template 31 with 32767 entries on a keystroke took %lld ms", static_cast<long long>(elapsed));
        const QString code = w.code(31)->code();
        QVERIFY(code.contains(QStringLiteral("rnd31=Math.floor(Math.random()*32767);")));
        QVERIFY(code.contains(QStringLiteral(",\"http://u32766.jp/\");\r\n")));
        // The typed letter stands right behind the default link text, which shows that the code
        // comes from this keystroke.
        QVERIFY(code.endsWith(kLinkText + QStringLiteral("a</a>")));
    }
};

QTEST_MAIN(RandomListTemplatesWindowTest)
#include "random_list_templates_window_test.moc"
