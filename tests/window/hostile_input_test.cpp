// Texts no one would type on purpose: a megabyte pasted into a field, control characters,
// characters outside the Basic Multilingual Plane, and an item list of 100,000 entries. Each
// must come through into the code box and the clipboard as the field or list holds it.
#include "window_fixture.h"

#include "template_catalogue.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QStringList>

#include <string_view>
#include <variant>

using testing_support::objectNameOf;
using testing_support::typeText;
using testing_support::Window;

namespace {

QString scroll9(const QString& message, const QString& separator, const QString& length)
{
    return testing_support::composedText(9, {{"Text6", message}, {"Text8", separator}, {"Text7", length}});
}

QString sentence7(const QStringList& entries)
{
    return testing_support::composedText(7, {}, entries);
}

QString link31(const QStringList& entries, const QString& linkText)
{
    return testing_support::composedText(31, {{"Text38", linkText}}, entries);
}

QString image32(const QStringList& entries)
{
    return testing_support::composedText(32, {}, entries);
}

// The clipboard after a press of the panel's copy button.
QString copied(const Window& w, int number)
{
    QGuiApplication::clipboard()->clear();
    w.copy(number)->click();
    return QGuiApplication::clipboard()->text();
}

const QString kEmoji = QString::fromUtf8("😀");
const QString kRareKanji = QString::fromUtf8("𠮷");  // outside the BMP: a surrogate pair in UTF-16

// Everything at once, for a paste.
QString allOfThem()
{
    return QString(QChar(u'\0')) + QStringLiteral("\t\r\n\r\n") + kEmoji + kRareKanji + QStringLiteral("\"<>\\'");
}

void pasteInto(window::FieldEdit* field, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    field->setFocus();
    field->end(false);
    QTest::keySequence(field, QKeySequence::Paste);
}

}  // namespace

class HostileInputTest : public QObject {
    Q_OBJECT

private slots:
    void aMegabytePasteGoesIntoTheCodeAndTheClipboardWhole()
    {
        Window w;
        w.choose(9);
        QString big;
        const QString unit = QString::fromUtf8("ここに表示😀𠮷\"<a href='x'>\\</a>,;") + QChar(u'\t');
        while (big.size() < (1 << 20)) {
            big += unit;
        }
        window::FieldEdit* message = w.field(QStringLiteral("Text6"));
        const QString before = message->text();
        pasteInto(message, big);
        QCOMPARE(message->text().size(), before.size() + big.size());
        QVERIFY(message->text() == before + big);  // QCOMPARE would print a megabyte
        const QString expected = scroll9(before + big, QStringLiteral("-----"), QStringLiteral("50"));
        QVERIFY(w.code(9)->code() == expected);
        QVERIFY(copied(w, 9) == expected);
    }

    void typedCharactersOutsideTheBmpComeThroughWhole()
    {
        Window w;
        w.choose(9);
        window::FieldEdit* message = w.field(QStringLiteral("Text6"));
        window::FieldEdit* length = w.field(QStringLiteral("Text7"));
        message->setFocus();
        message->end(false);
        typeText(message, kEmoji + kRareKanji);
        length->setFocus();
        length->end(false);
        typeText(length, kRareKanji);
        QCOMPARE(message->text(), QString::fromUtf8("ここに表示する文を入力してください。😀𠮷"));
        QCOMPARE(length->text(), QString::fromUtf8("50𠮷"));
        const QString expected = scroll9(QString::fromUtf8("ここに表示する文を入力してください。😀𠮷"),
                                         QStringLiteral("-----"), QString::fromUtf8("50𠮷"));
        QCOMPARE(w.code(9)->code(), expected);
        QCOMPARE(copied(w, 9), expected);

        // A backspace takes the kanji away whole, not half of its surrogate pair.
        QTest::keyClick(length, Qt::Key_Backspace);
        QCOMPARE(w.code(9)->code(), scroll9(QString::fromUtf8("ここに表示する文を入力してください。😀𠮷"),
                                            QStringLiteral("-----"), QStringLiteral("50")));
    }

    void controlCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("typed");
        QTest::newRow("NUL") << QString(QChar(u'\0')) << false;
        QTest::newRow("tab, typed") << QStringLiteral("\t") << true;
        QTest::newRow("tab, pasted") << QStringLiteral("\t") << false;
        QTest::newRow("CR") << QStringLiteral("\r") << false;
        QTest::newRow("LF") << QStringLiteral("\n") << false;
        QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << false;
        QTest::newRow("all of them") << allOfThem() << false;
    }

    // Into the message (inside the script) and the box length (in the form after it), and into
    // an entry of each list. What a single-line field refuses does not count; what it holds must
    // come through unchanged.
    void controlCharacters()
    {
        QFETCH(QString, text);
        QFETCH(bool, typed);
        Window w;
        w.choose(9);
        window::FieldEdit* message = w.field(QStringLiteral("Text6"));
        window::FieldEdit* length = w.field(QStringLiteral("Text7"));
        const QString defaults = message->text() + length->text();
        for (window::FieldEdit* field : {message, length}) {
            field->setFocus();
            field->end(false);
            if (typed) {
                typeText(field, text);
            } else {
                field->insert(text);
            }
        }
        // A key the field refuses changes nothing, so nothing is composed either: the box keeps
        // its stored text, the default composition with a final line break.
        const QString composed = scroll9(message->text(), QStringLiteral("-----"), length->text());
        const QString expected =
            message->text() + length->text() == defaults ? composed + QStringLiteral("\r\n") : composed;
        QCOMPARE(w.code(9)->code(), expected);
        QCOMPARE(copied(w, 9), expected);

        struct ListPanel {
            int number;
            const char* entry;
            const char* add;
            const char* list;
        };
        for (const ListPanel& p :
             {ListPanel{7, "Text4", "Command2", "List2"}, ListPanel{31, "Text35", "Command6", "List3"},
              ListPanel{32, "Text40", "Command7", "List4"}}) {
            w.choose(p.number);
            window::FieldEdit* entry = w.field(QString::fromLatin1(p.entry));
            entry->setFocus();
            entry->end(false);
            if (typed) {
                typeText(entry, text + QStringLiteral("x"));
            } else {
                entry->insert(text + QStringLiteral("x"));
            }
            const QString held = entry->text();
            w.button(QString::fromLatin1(p.add))->click();
            const QStringList entries = testing_support::entriesOf(w.items(QString::fromLatin1(p.list)));
            QCOMPARE(entries, QStringList{held});
            const QString code = p.number == 7    ? sentence7(entries)
                                 : p.number == 31 ? link31(entries, QString::fromUtf8("ランダムリンク"))
                                                  : image32(entries);
            QCOMPARE(w.code(p.number)->code(), code);
            QCOMPARE(copied(w, p.number), code);
        }
    }

    // Every field of every composed template at once: each field's text, as the field holds it,
    // stands in its code box as often as the template's composition names the field.
    void everyFieldOfEveryTemplateTakesTheHostileText()
    {
        Window w;
        const QString hostile = allOfThem();
        for (const catalogue::SnippetTemplate& t : catalogue::TemplateCatalogue::instance()) {
            for (std::size_t i = 0; i < t.fields.size(); ++i) {
                window::FieldEdit* field = w.field(objectNameOf(t.fields[i].name));
                field->insert(hostile + QStringLiteral("#%1.%2#").arg(t.number).arg(i));
            }
            const QString code = w.code(t.number)->code();
            for (std::size_t i = 0; i < t.fields.size(); ++i) {
                window::FieldEdit* field = w.field(objectNameOf(t.fields[i].name));
                qsizetype places = 0;
                for (const catalogue::Piece& piece : t.composition) {
                    const auto* f = std::get_if<catalogue::FieldText>(&piece);
                    places += f != nullptr && f->field == static_cast<int>(i) ? 1 : 0;
                }
                QVERIFY2(code.count(field->text()) == places,
                         qPrintable(QStringLiteral("template %1, field %2").arg(t.number).arg(field->objectName())));
            }
            QCOMPARE(copied(w, t.number), code);
        }
    }

    void aHundredThousandEntries()
    {
        Window w;
        w.choose(31);
        window::ItemList* list = w.items(QStringLiteral("List3"));
        window::FieldEdit* entry = w.field(QStringLiteral("Text35"));
        QPushButton* add = w.button(QStringLiteral("Command6"));

        // A few through the add button, each composing; the bulk straight into the list, which
        // holds the template's entries: 100,000 presses would compose 100,000 times.
        QStringList expected;
        for (const QString& text : {kEmoji + kRareKanji, QStringLiteral("a,\"b\""), QString(), allOfThem()}) {
            entry->setText(text);
            expected << entry->text();
            add->click();
        }
        QStringList bulk;
        for (int i = static_cast<int>(expected.size()); i < 99999; ++i) {
            bulk << QStringLiteral("http://www.example.com/%1/").arg(i) + kRareKanji;
        }
        list->entries()->append(bulk);
        expected << bulk;
        entry->setText(QStringLiteral("http://last/"));
        add->click();
        expected << QStringLiteral("http://last/");
        QCOMPARE(list->count(), 100000);
        QCOMPARE(entry->text(), QStringLiteral("http://"));
        const QString link = QString::fromUtf8("ランダムリンク");
        QVERIFY(w.code(31)->code() == link31(expected, link));
        QVERIFY(w.code(31)->code().contains(QStringLiteral("rnd31=Math.floor(Math.random()*100000);\r\n")));

        list->setCurrentRow(2);
        w.button(QStringLiteral("Command5"))->click();
        expected.removeAt(2);
        QCOMPARE(list->count(), 99999);
        QVERIFY(w.code(31)->code() == link31(expected, link));

        // The link text composes from the same long list.
        window::FieldEdit* linkText = w.field(QStringLiteral("Text38"));
        linkText->setFocus();
        linkText->end(false);
        typeText(linkText, kEmoji);
        const QString code = link31(expected, link + kEmoji);
        QVERIFY(w.code(31)->code() == code);
        QVERIFY(copied(w, 31) == code);
    }
};

QTEST_MAIN(HostileInputTest)
#include "hostile_input_test.moc"
