// The rules that every template keeps in the window, over the whole catalogue: each code box
// starts with its stored text; a change of one field, key by key, composes from all of its
// template's fields into that template's box and no other; keys that bring a field back give
// the defaults' composition; every field emptied leaves the fixed pieces; texts go in as typed;
// a hand edit lasts until its own template composes, and in a fixed template for the whole run.
// The expected texts come from tests/support/template_texts.h.
#include "window_fixture.h"

#include <QClipboard>
#include <QGuiApplication>

using testing_support::allTemplateTexts;
using testing_support::qs;
using testing_support::templateNo;
using testing_support::TemplateTexts;
using testing_support::typeText;
using testing_support::Window;

namespace {

std::vector<window::FieldEdit*> fieldsOf(const Window& w, int n)
{
    std::vector<window::FieldEdit*> out;
    for (const auto& field : templateNo(n).fields) {
        out.push_back(w.control<window::FieldEdit>(field.name));
    }
    return out;
}

QPushButton* addButton(const Window& w, int n)
{
    return w.control<QPushButton>(templateNo(n).itemList->add.name);
}

void typeAtEnd(window::FieldEdit* field, const QString& text)
{
    field->setFocus();
    field->end(false);
    typeText(field, text);
}

void selectAllAndType(window::FieldEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    typeText(field, text);
}

// The codes of every box but n's, which must not change when template n composes.
QStringList othersThan(const QStringList& codes, int n)
{
    QStringList out = codes;
    out.removeAt(n);
    return out;
}

}  // namespace

class CompositionRulesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void everyCodeBoxStartsWithItsStoredTextAndCopiesIt()
    {
        Window w;
        for (const TemplateTexts& row : allTemplateTexts()) {
            const int n = row.number;
            QCOMPARE(w.code(n)->code(), qs(row.stored));
            if (row.fixed()) {
                QVERIFY(w.frame(n)->findChildren<window::FieldEdit*>().isEmpty());
            }
            // The stored text as it stands, its final line break included.
            w.copy(n)->click();
            QTRY_COMPARE(QGuiApplication::clipboard()->text(), qs(row.stored));
        }
    }

    // Every field first holds a text of its own, so that each one shows where it lands; then a
    // key in one field composes from all of them, into its own template's box only.
    void aKeyInOneFieldComposesFromAllOfThem()
    {
        Window w;
        for (const TemplateTexts& row : allTemplateTexts()) {
            for (const auto& field : templateNo(row.number).fields) {
                w.control<window::FieldEdit>(field.name)->setText(QStringLiteral("[%1]").arg(qs(field.name)));
            }
        }
        for (const TemplateTexts& row : allTemplateTexts()) {
            const int n = row.number;
            w.choose(n);
            for (window::FieldEdit* field : fieldsOf(w, n)) {
                const QStringList before = w.codes();
                const QString text = field->text() + QString::fromUtf8("字");
                typeAtEnd(field, QString::fromUtf8("字"));
                QCOMPARE(field->text(), text);
                QCOMPARE(w.code(n)->code(), w.composedNow(n));
                QCOMPARE(othersThan(w.codes(), n), othersThan(before, n));
            }
        }
    }

    // A key typed and taken back, and a field erased by keys and typed again: the defaults'
    // composition, which is the stored text less its final break but for the named differences.
    void keysBackToTheDefaultsGiveTheDefaultsComposition()
    {
        Window w;
        for (const TemplateTexts& row : allTemplateTexts()) {
            if (row.fixed()) {
                continue;
            }
            const int n = row.number;
            const QString defaults = qs(testing_support::defaultsComposition(row));
            w.choose(n);
            if (row.listed()) {
                // The entry field as it starts adds nothing, and the press composes.
                addButton(w, n)->click();
                QCOMPARE(w.code(n)->code(), defaults);
            }
            for (window::FieldEdit* field : fieldsOf(w, n)) {
                const QString text = field->text();
                typeAtEnd(field, QStringLiteral("x"));
                QCOMPARE(field->text(), text + QLatin1Char('x'));
                QCOMPARE(w.code(n)->code(), w.composedNow(n));
                QTest::keyClick(field, Qt::Key_Backspace);
                QCOMPARE(w.code(n)->code(), defaults);

                field->selectAll();
                QTest::keyClick(field, Qt::Key_Delete);
                QCOMPARE(field->text(), QString());
                QCOMPARE(w.code(n)->code(), w.composedNow(n));
                typeText(field, text);
                QCOMPARE(w.code(n)->code(), defaults);
            }
        }
    }

    void everyFieldEmptiedLeavesTheFixedPieces()
    {
        Window w;
        for (const TemplateTexts& row : allTemplateTexts()) {
            if (row.fixed()) {
                continue;
            }
            const int n = row.number;
            std::map<std::string, QString> empty;
            // A field that starts empty changes only when something was in it.
            for (window::FieldEdit* field : fieldsOf(w, n)) {
                field->setText(QStringLiteral("x"));
                field->clear();
            }
            for (const auto& field : templateNo(n).fields) {
                empty[std::string(field.name)] = QString();
            }
            if (row.listed()) {
                addButton(w, n)->click();
            }
            QCOMPARE(w.code(n)->code(), testing_support::composedText(n, empty));
        }
    }

    // Typed key by key into each field, or added as an entry: quotes, angle brackets,
    // backslashes, apostrophes and Japanese stand in the code as typed.
    void textsGoInAsTyped()
    {
        const QString typed = QString::fromUtf8("a\"b'c<d>e\\f 日本語　😀𠮷");
        Window w;
        for (const TemplateTexts& row : allTemplateTexts()) {
            if (row.fixed()) {
                continue;
            }
            const int n = row.number;
            w.choose(n);
            for (window::FieldEdit* field : fieldsOf(w, n)) {
                selectAllAndType(field, typed);
                QCOMPARE(field->text(), typed);
                QCOMPARE(w.code(n)->code(), w.composedNow(n));
            }
            if (row.listed()) {
                selectAllAndType(w.control<window::FieldEdit>(templateNo(n).itemList->entryName), typed);
                addButton(w, n)->click();
                QCOMPARE(testing_support::entriesOf(w.control<window::ItemList>(templateNo(n).itemList->listName)),
                         QStringList{typed});
                QCOMPARE(w.code(n)->code(), w.composedNow(n));
            }
        }
    }

    void handEditsLastUntilTheirOwnTemplateComposes()
    {
        Window w;
        // A hand edit at the end of every box, Enter typing CR LF.
        QStringList edited;
        for (const TemplateTexts& row : allTemplateTexts()) {
            const int n = row.number;
            w.choose(n);
            w.code(n)->setFocus();
            QTest::keyClick(w.code(n), Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(w.code(n), QStringLiteral("<p>%1").arg(n));
            QTest::keyClick(w.code(n), Qt::Key_Return);
            edited << qs(row.stored) + QStringLiteral("<p>%1\r\n").arg(n);
            QCOMPARE(w.code(n)->code(), edited.last());
        }
        // One change in each composed template in turn replaces its own hand edit, and only
        // that one; a list template composes at a press of its add button.
        for (const TemplateTexts& row : allTemplateTexts()) {
            if (row.fixed()) {
                continue;
            }
            const int n = row.number;
            w.choose(n);
            if (row.listed()) {
                addButton(w, n)->click();
            } else {
                fieldsOf(w, n).front()->setText(QStringLiteral("y"));
            }
            QCOMPARE(w.code(n)->code(), w.composedNow(n));
            edited[n] = w.code(n)->code();
            QCOMPARE(w.codes(), edited);
        }
        // Nothing composes a fixed template: its hand edit is what its copy button copies.
        for (const TemplateTexts& row : allTemplateTexts()) {
            if (row.fixed()) {
                w.choose(row.number);
                w.copy(row.number)->click();
                QTRY_COMPARE(QGuiApplication::clipboard()->text(), edited.at(row.number));
            }
        }
    }
};

QTEST_MAIN(CompositionRulesWindowTest)
#include "composition_rules_window_test.moc"
