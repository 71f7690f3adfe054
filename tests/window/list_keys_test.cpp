// The keys of the window's lists and entry fields, as keyboard users of other desktop programs
// expect them: the template list before and after a title is chosen, the item lists of the
// list templates, and Enter in their entry fields.
#include "window_fixture.h"

#include <QApplication>

using testing_support::Window;

namespace {

// Object names of the widgets that make up one list template: the entry field, the button that
// adds its text, the list it goes into and the button that removes the selected entry. number
// serves both as the template's number and as its row in the title list, so it can be passed
// straight to choose() and code().
struct ListTemplate {
    int number;
    const char* entry;
    const char* add;
    const char* list;
    const char* remove;
};

// The item-list tests build their data rows by looping over this table, so a row added here is
// tested without further work. Template 31 is treated apart in two places: composed() gives it its
// link text, and the Enter test gives its field a start text.
const ListTemplate kListTemplates[] = {
    {7, "Text4", "Command2", "List2", "Command3"},
    {31, "Text35", "Command6", "List3", "Command5"},
    {32, "Text40", "Command7", "List4", "Command8"},
};

// The reference points into the static table and so stays valid for the whole run. qFatal ends the
// program, which is why no return follows it.
const ListTemplate& listTemplate(int number)
{
    for (const ListTemplate& t : kListTemplates) {
        if (t.number == number) {
            return t;
        }
    }
    qFatal("no list template %d", number);
}

// Qt reports a focus widget only while the application has an active window, so the tests that
// send keys or read the focus call this first. A failed QVERIFY returns from this helper alone:
// the test is marked as failed, but its body runs on.
void activate(Window& w)
{
    w.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.form));
}

// Qt keeps the selection apart from the current row, and a row can carry the focus frame without
// being selected. The tests therefore compare both.
QList<int> selectedRows(const QAbstractItemView* list)
{
    QList<int> rows;
    for (const QModelIndex& index : list->selectionModel()->selectedRows()) {
        rows << index.row();
    }
    return rows;
}

// Gives the visible panels as a list, so that a comparison with one number fails when two panels
// show at once as well as when none does. isVisible() also needs the window itself to be shown.
QList<int> visiblePanels(const Window& w)
{
    QList<int> out;
    for (int n = 0; n < 33; ++n) {
        if (w.frame(n)->isVisible()) {
            out << n;
        }
    }
    return out;
}

// The last title that the list box shows whole, found by its rows' boxes.
int lastWhollyVisibleRow(const QListWidget* list)
{
    int last = -1;
    for (int row = 0; row < list->count(); ++row) {
        const QRect rect = list->visualItemRect(list->item(row));
        // QRect::bottom() is the last pixel row inside the box, hence the strict comparison. In a
        // viewport 100 pixels high, a row 16 high with its top at 84 ends at 99 and counts; with
        // its top at 85 it ends at 100 and does not.
        if (rect.top() >= 0 && rect.bottom() < list->viewport()->height()) {
            last = row;
        }
    }
    return last;
}

// The composition of the three list templates from their entries, template 31 with its
// default link text.
QString composed(int number, const QStringList& items)
{
    return number == 31 ? testing_support::composedText(31, {{"Text38", QString::fromUtf8("ランダムリンク")}}, items)
                        : testing_support::composedText(number, {}, items);
}

}  // namespace

class ListKeysTest : public QObject {
    Q_OBJECT

private slots:
    void firstKeyInTheTemplateList_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");  // -1: the last title; -2: the last one shown whole
        QTest::newRow("Down") << int(Qt::Key_Down) << 0;
        QTest::newRow("Up") << int(Qt::Key_Up) << 0;
        QTest::newRow("Right") << int(Qt::Key_Right) << 0;
        QTest::newRow("Left") << int(Qt::Key_Left) << 0;
        QTest::newRow("Home") << int(Qt::Key_Home) << 0;
        QTest::newRow("PageUp") << int(Qt::Key_PageUp) << 0;
        QTest::newRow("End") << int(Qt::Key_End) << -1;
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << -2;
    }

    void firstKeyInTheTemplateList()
    {
        QFETCH(int, key);
        QFETCH(int, expected);
        Window w;
        activate(w);
        QListWidget* list = w.list();
        QCOMPARE(QApplication::focusWidget(), list);
        QCOMPARE(list->currentRow(), -1);
        // Worked out before the key is sent, because the key may scroll the list and change which
        // rows are whole. With 33 titles the last row is 32.
        const int row = expected == -1 ? 32 : expected == -2 ? lastWhollyVisibleRow(list) : expected;
        // Guards the two computed cases. A row of -1 would equal the state before the key, and 0
        // could not be told from what Down does. The rows that expect 0 outright pass by the
        // second half.
        QVERIFY(row > 0 || expected >= 0);
        QTest::keyClick(list, Qt::Key(key));
        QCOMPARE(list->currentRow(), row);
        QCOMPARE(selectedRows(list), QList<int>{row});
        // Title rows and panels share their numbers, so the chosen row is also the one panel that
        // may be visible.
        QCOMPARE(visiblePanels(w), QList<int>{row});
    }

    void leftAndRightStepLikeUpAndDown_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("Right from 5") << 5 << int(Qt::Key_Right) << 6;
        QTest::newRow("Left from 5") << 5 << int(Qt::Key_Left) << 4;
        // The two ends do not wrap: Left on row 0 stays at 0, and Right on row 32 stays at 32.
        QTest::newRow("Left from the first") << 0 << int(Qt::Key_Left) << 0;
        QTest::newRow("Right from the last") << 32 << int(Qt::Key_Right) << 32;
    }

    void leftAndRightStepLikeUpAndDown()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, expected);
        Window w;
        activate(w);
        w.choose(from);
        QTest::keyClick(w.list(), Qt::Key(key));
        QCOMPARE(w.list()->currentRow(), expected);
        QCOMPARE(selectedRows(w.list()), QList<int>{expected});
        QCOMPARE(visiblePanels(w), QList<int>{expected});
    }

    void theChosenTitleStaysHighlighted_data()
    {
        QTest::addColumn<bool>("mouse");
        QTest::newRow("Ctrl+Click on the chosen title") << true;
        QTest::newRow("Ctrl+Space") << false;
    }

    void theChosenTitleStaysHighlighted()
    {
        QFETCH(bool, mouse);
        Window w;
        activate(w);
        QListWidget* list = w.list();
        // visualItemRect() answers in viewport coordinates, so the clicks have to go to the
        // viewport and not to the list widget around it.
        const QPoint row5 = list->visualItemRect(list->item(5)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row5);
        QCOMPARE(list->currentRow(), 5);
        for (int i = 0; i < 2; ++i) {  // twice: a toggle would come back on the second
            // In Qt's ordinary single selection, Ctrl with a click or with Space takes the
            // selection off a selected item. Here the title has to stay selected and its panel
            // visible.
            if (mouse) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, row5);
            } else {
                QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
            }
            QCOMPARE(list->currentRow(), 5);
            QCOMPARE(selectedRows(list), QList<int>{5});
            QCOMPARE(visiblePanels(w), QList<int>{5});
        }
        // Ctrl+Click on another title chooses it as a click does.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->item(3)).center());
        QCOMPARE(list->currentRow(), 3);
        QCOMPARE(selectedRows(list), QList<int>{3});
        QCOMPARE(visiblePanels(w), QList<int>{3});
    }

    void firstArrowInAnItemListSelectsTheFramedEntry_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("key");
        for (const ListTemplate& t : kListTemplates) {
            QTest::addRow("template %d, Down", t.number) << t.number << int(Qt::Key_Down);
            QTest::addRow("template %d, Up", t.number) << t.number << int(Qt::Key_Up);
        }
    }

    void firstArrowInAnItemListSelectsTheFramedEntry()
    {
        QFETCH(int, number);
        QFETCH(int, key);
        const ListTemplate& t = listTemplate(number);
        Window w;
        activate(w);
        w.choose(number);
        window::FieldEdit* entry = w.field(QLatin1String(t.entry));
        // Three entries, so that removing the first leaves two: enough to check the order and to
        // give a later arrow key somewhere to go.
        for (const char* text : {"a", "b", "c"}) {
            entry->setText(QLatin1String(text));
            w.button(QLatin1String(t.add))->click();
        }
        window::ItemList* items = w.items(QLatin1String(t.list));
        QCOMPARE(testing_support::entriesOf(items), QStringList({"a", "b", "c"}));
        items->setFocus(Qt::TabFocusReason);
        QCOMPARE(items->currentRow(), 0);  // the focus frame, nothing selected
        QCOMPARE(selectedRows(items), QList<int>{});

        // Down and Up both have to select the framed row 0. A plain step would take Down to row 1
        // and pass over "a".
        QTest::keyClick(items, Qt::Key(key));
        QCOMPARE(items->currentRow(), 0);
        QCOMPARE(selectedRows(items), QList<int>{0});
        // The remove button shows that the arrow made a real selection: "a" goes, and the code is
        // composed again from "b" and "c".
        w.button(QLatin1String(t.remove))->click();
        QCOMPARE(testing_support::entriesOf(items), QStringList({"b", "c"}));
        QCOMPARE(w.code(number)->code(), composed(number, {"b", "c"}));

        // From then on the arrows step as before.
        items->setFocus(Qt::TabFocusReason);
        // "b" is now row 0 and "c" row 1. A list that took this key for a first arrow again would
        // stop at row 0.
        QTest::keyClick(items, Qt::Key_Down);
        QCOMPARE(selectedRows(items), QList<int>{1});
    }

    void enterInAnEntryFieldAdds_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QString>("after");  // the entry field's text afterwards
        for (const ListTemplate& t : kListTemplates) {
            const QString start = t.number == 31 ? QStringLiteral("http://") : QString();
            QTest::addRow("template %d, Return", t.number)
                << t.number << int(Qt::Key_Return) << int(Qt::NoModifier) << QStringLiteral("a\"1")
                << QStringList{start + "a\"1"} << start;
            // Qt has a key code of its own for the keypad's Enter and sends it with the keypad
            // modifier, so a check for Return without modifiers would miss it.
            QTest::addRow("template %d, keypad Enter", t.number)
                << t.number << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << QString::fromUtf8("文,2")
                << QStringList{start + QString::fromUtf8("文,2")} << start;
            // The start text is no entry, as with a click of the button; the code is composed all the same.
            QTest::addRow("template %d, Return on the start text", t.number)
                << t.number << int(Qt::Key_Return) << int(Qt::NoModifier) << QString() << QStringList{} << start;
        }
    }

    void enterInAnEntryFieldAdds()
    {
        QFETCH(int, number);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, typed);
        QFETCH(QStringList, added);
        QFETCH(QString, after);
        const ListTemplate& t = listTemplate(number);
        Window w;
        activate(w);
        w.choose(number);
        window::FieldEdit* entry = w.field(QLatin1String(t.entry));
        entry->setFocus();
        // Puts the cursor at the end without selecting, so that the typed text is added to the
        // start text and does not replace it.
        entry->end(false);
        testing_support::typeText(entry, typed);
        QCOMPARE(w.code(number)->code(), QString());  // typing in an entry field composes nothing
        QTest::keyClick(entry, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(testing_support::entriesOf(w.items(QLatin1String(t.list))), added);
        QCOMPARE(entry->text(), after);
        QCOMPARE(w.code(number)->code(), composed(number, added));
        QCOMPARE(QApplication::focusWidget(), entry);  // the next entry goes straight in
    }
};

QTEST_MAIN(ListKeysTest)
#include "list_keys_test.moc"
