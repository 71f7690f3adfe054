// Ten thousand user actions in a fixed pseudo-random order: switching panels, typing,
// deleting, pasting, adding and deleting list entries, copying and editing code boxes by hand.
// The test keeps its own record of every field, list and code box and compares the window
// with it after every action.
#include "window_fixture.h"

#include "compose.h"
#include "template_catalogue.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QStringList>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using catalogue::Kind;
using catalogue::SnippetTemplate;
using testing_support::objectNameOf;
using testing_support::qs;
using testing_support::typeText;
using testing_support::Window;

namespace {

constexpr int kActions = 10000;
constexpr int kFullCheckEvery = 500;
constexpr int kImageNumber = testing_support::kImageNumber;

const QStringList kTyped = [] {
    QStringList out;
    for (const char* c : {"a", "Z", "7", " ", "\"", "'", "<", ">", "\\", ",", "&", ";", "(", ")"}) {
        out << QString::fromLatin1(c);
    }
    for (const char* c : {"あ", "漢", "。", "　", "😀", "𠮷", "ー"}) {
        out << QString::fromUtf8(c);
    }
    return out;
}();

// The last character, a surrogate pair counting as one.
void chopLastCharacter(QString& text)
{
    const qsizetype n = text.size();
    text.chop(n >= 2 && text.at(n - 1).isLowSurrogate() && text.at(n - 2).isHighSurrogate() ? 2 : 1);
}

// What the window must show for one template.
struct PanelRecord {
    const SnippetTemplate* t = nullptr;
    QStringList fields;  // in the record's order
    QString entry;       // the entry field of a list template
    QStringList items;
    QString code;
    bool handEdited = false;
};

class Run {
public:
    explicit Run(std::uint32_t seed) : w(kImageNumber), rng(seed), drawn(kImageNumber)
    {
        for (const SnippetTemplate& t : catalogue::TemplateCatalogue::instance()) {
            PanelRecord& p = panels.emplace_back();
            p.t = &t;
            for (const auto& field : t.fields) {
                p.fields << qs(field.defaultText);
            }
            if (t.itemList) {
                p.entry = qs(t.itemList->startText);
            }
            p.code = qs(t.initialCode);
        }
        // The platform's clipboard outlives the window; start from a known text.
        QGuiApplication::clipboard()->setText(QStringLiteral("start"));
        clipboard = QStringLiteral("start");
    }

    // One action, then the panel it touched is compared with the record.
    void step(int index)
    {
        const int roll = pick(100);
        if (roll < 10) {
            switchPanel();
        } else if (roll < 35) {
            type();
        } else if (roll < 45) {
            erase();
        } else if (roll < 55) {
            paste();
        } else if (roll < 65) {
            addEntry();
        } else if (roll < 73) {
            deleteEntry();
        } else if (roll < 83) {
            copy();
        } else {
            handEdit();
        }
        if (index % 100 == 0) {
            // Let the window paint what it holds now.
            QApplication::processEvents();
        }
        compare(visible);
    }

    void compareAll()
    {
        for (int n = 0; n < static_cast<int>(panels.size()); ++n) {
            compare(n);
            if (w.frame(n)->isVisible() != (n == visible)) {
                fail(QStringLiteral("panel %1 shown or hidden wrongly").arg(n));
            }
        }
    }

    QString failure;
    QString lastAction;

private:
    int pick(int n) { return static_cast<int>(rng() % static_cast<std::uint32_t>(n)); }

    QString someTyped(int maxLength)
    {
        QString out;
        for (int i = 1 + pick(maxLength); i > 0; --i) {
            out += kTyped.at(pick(static_cast<int>(kTyped.size())));
        }
        return out;
    }

    PanelRecord& current() { return panels[static_cast<std::size_t>(visible)]; }

    void fail(const QString& what)
    {
        if (failure.isEmpty()) {
            failure = what + QStringLiteral(" (after: ") + lastAction + QStringLiteral(")");
        }
    }

    void recompose(PanelRecord& p)
    {
        std::vector<std::string> fields;
        for (const QString& f : p.fields) {
            fields.push_back(f.toStdString());
        }
        std::vector<std::string> items;
        for (const QString& i : p.items) {
            items.push_back(i.toStdString());
        }
        p.code = QString::fromStdString(catalogue::composeCode(*p.t, fields, items, drawn));
        p.handEdited = false;
    }

    // A field of the visible panel, or its entry field: index -1 is the entry field.
    bool chooseEditable(int& index)
    {
        const PanelRecord& p = current();
        const int count = static_cast<int>(p.fields.size()) + (p.t->itemList ? 1 : 0);
        if (count == 0) {
            return false;
        }
        index = pick(count);
        if (index == static_cast<int>(p.fields.size())) {
            index = -1;
        }
        return true;
    }

    window::FieldEdit* editable(int index)
    {
        const PanelRecord& p = current();
        return w.field(
            objectNameOf(index < 0 ? p.t->itemList->entryName : p.t->fields[static_cast<std::size_t>(index)].name));
    }

    QString& recorded(int index)
    {
        PanelRecord& p = current();
        return index < 0 ? p.entry : p.fields[index];
    }

    // A change of a template's field composes it; the entry field composes nothing.
    void changed(int index)
    {
        if (index >= 0 && current().t->kind != Kind::Fixed) {
            recompose(current());
        }
    }

    void switchPanel()
    {
        // The list templates come up more often than their share, for their buttons.
        const int n = pick(3) == 0 ? std::vector<int>{7, 31, 32}[static_cast<std::size_t>(pick(3))] : pick(33);
        if (pick(4) == 0 && w.list()->currentRow() >= 0) {
            // By key, one step up or down from the current entry.
            const int row = w.list()->currentRow();
            const bool down = row == 0 || (row < 32 && pick(2) == 0);
            QTest::keyClick(w.list(), down ? Qt::Key_Down : Qt::Key_Up);
            visible = row + (down ? 1 : -1);
            lastAction = QStringLiteral("key to panel %1").arg(visible);
            return;
        }
        w.choose(n);
        visible = n;
        lastAction = QStringLiteral("choose panel %1").arg(n);
    }

    void type()
    {
        int index = 0;
        if (!chooseEditable(index)) {
            return handEdit();
        }
        window::FieldEdit* field = editable(index);
        const QString text = someTyped(4);
        field->setFocus();
        field->end(false);
        typeText(field, text);
        recorded(index) += text;
        changed(index);
        lastAction = QStringLiteral("type into %1").arg(field->objectName());
    }

    void erase()
    {
        int index = 0;
        if (!chooseEditable(index)) {
            return handEdit();
        }
        window::FieldEdit* field = editable(index);
        field->setFocus();
        field->end(false);
        QString& text = recorded(index);
        const bool all = pick(5) == 0;
        if (all) {
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        }
        QTest::keyClick(field, Qt::Key_Backspace);
        lastAction = QStringLiteral("%1 in %2")
                         .arg(all ? QStringLiteral("clear") : QStringLiteral("backspace"), field->objectName());
        // A backspace in an empty field changes nothing and composes nothing.
        if (!text.isEmpty()) {
            if (all) {
                text.clear();
            } else {
                chopLastCharacter(text);
            }
            changed(index);
        }
    }

    void paste()
    {
        int index = 0;
        if (!chooseEditable(index)) {
            return handEdit();
        }
        // Now and then what the clipboard holds already, a copied snippet with its line breaks.
        if (pick(4) != 0) {
            QString text = someTyped(12);
            if (pick(3) == 0) {
                text += QStringLiteral("\t") + someTyped(3);
            }
            QGuiApplication::clipboard()->setText(text);
            clipboard = text;
        }
        window::FieldEdit* field = editable(index);
        field->setFocus();
        field->end(false);
        QTest::keySequence(field, QKeySequence::Paste);
        if (!clipboard.isEmpty()) {
            recorded(index) += clipboard;
            changed(index);
        }
        lastAction = QStringLiteral("paste into %1").arg(field->objectName());
    }

    void addEntry()
    {
        PanelRecord& p = current();
        if (!p.t->itemList) {
            return type();
        }
        w.button(qs(p.t->itemList->add.name))->click();
        const QString start = qs(p.t->itemList->startText);
        if (p.entry != start) {
            p.items << p.entry;
            p.entry = start;
        }
        recompose(p);
        lastAction = QStringLiteral("add to panel %1").arg(visible);
    }

    void deleteEntry()
    {
        PanelRecord& p = current();
        if (!p.t->itemList) {
            return erase();
        }
        window::ItemList* list = w.items(objectNameOf(p.t->itemList->listName));
        const int choice = pick(4);
        if (choice == 0) {
            list->clearSelection();
        } else if (choice < 3 && list->count() > 0) {
            list->setCurrentRow(pick(list->count()));
        }
        // Otherwise as the last deletion left it, which is the window's own choice.
        const int row = list->selectedRow();
        w.button(qs(p.t->itemList->remove.name))->click();
        if (row >= 0) {
            p.items.removeAt(row);
        }
        recompose(p);
        lastAction = QStringLiteral("delete row %1 of panel %2").arg(row).arg(visible);
    }

    void copy()
    {
        w.copy(visible)->click();
        clipboard = current().code;
        if (QGuiApplication::clipboard()->text() != clipboard) {
            fail(QStringLiteral("the copy of panel %1 is not its code").arg(visible));
        }
        lastAction = QStringLiteral("copy panel %1").arg(visible);
    }

    void handEdit()
    {
        PanelRecord& p = current();
        editor::CodeBox* box = w.code(visible);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QString typed = someTyped(3);
        typeText(box, typed);
        if (pick(3) == 0) {
            QTest::keyClick(box, Qt::Key_Return);
            typed += QStringLiteral("\r\n");
        }
        // A hand edit changes only what was typed: every other character stays as it was,
        // line breaks that a paste brought along included.
        p.code += typed;
        p.handEdited = true;
        lastAction = QStringLiteral("hand edit of panel %1").arg(visible);
    }

    void compare(int n)
    {
        const PanelRecord& p = panels[static_cast<std::size_t>(n)];
        for (qsizetype i = 0; i < p.fields.size(); ++i) {
            const QString name = objectNameOf(p.t->fields[static_cast<std::size_t>(i)].name);
            if (w.field(name)->text() != p.fields.at(i)) {
                fail(QStringLiteral("%1 holds another text").arg(name));
            }
        }
        if (p.t->itemList) {
            if (w.field(objectNameOf(p.t->itemList->entryName))->text() != p.entry) {
                fail(QStringLiteral("the entry field of panel %1 holds another text").arg(n));
            }
            if (testing_support::entriesOf(w.items(objectNameOf(p.t->itemList->listName))) != p.items) {
                fail(QStringLiteral("the list of panel %1 holds other entries").arg(n));
            }
        }
        if (w.code(n)->code() != p.code) {
            fail(QStringLiteral("code box %1 holds another text:\n%2\nexpected:\n%3")
                     .arg(n)
                     .arg(w.code(n)->code(), p.code));
        }
    }

    Window w;
    std::mt19937 rng;
    testing_support::FixedRandom drawn;
    std::vector<PanelRecord> panels;
    QString clipboard;
    int visible = 0;  // panel 0 shows from the start
};

}  // namespace

class RandomEventsTest : public QObject {
    Q_OBJECT

private slots:
    void tenThousandActionsKeepEveryBoxAsTheRulesSay()
    {
        Run run(20261222);
        for (int i = 1; i <= kActions && run.failure.isEmpty(); ++i) {
            run.step(i);
            if (i % kFullCheckEvery == 0) {
                run.compareAll();
            }
            if (!run.failure.isEmpty()) {
                QFAIL(qPrintable(QStringLiteral("action %1: %2").arg(i).arg(run.failure)));
            }
        }
    }
};

QTEST_MAIN(RandomEventsTest)
#include "random_events_test.moc"
