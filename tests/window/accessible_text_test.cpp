// Every text control of the window as a screen reader meets it, through Qt's accessibility
// interfaces: fields and entry fields against Qt's own line edit, the code boxes against the
// box itself, and the questions that used to freeze the window.
#include "accessible_text.h"
#include "field_edit.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using testing_support::Window;

namespace {

struct Answer {
    QString text;
    int start = 0;
    int end = 0;
    friend bool operator==(const Answer&, const Answer&) = default;
};

char* toString(const Answer& a)
{
    return QTest::toString(QStringLiteral("\"%1\" [%2, %3)").arg(a.text).arg(a.start).arg(a.end));
}

enum class Ask { Before, At, After };

Answer ask(QAccessibleTextInterface* text, Ask how, int offset, QAccessible::TextBoundaryType type)
{
    Answer a;
    switch (how) {
    case Ask::Before:
        a.text = text->textBeforeOffset(offset, type, &a.start, &a.end);
        break;
    case Ask::At:
        a.text = text->textAtOffset(offset, type, &a.start, &a.end);
        break;
    case Ask::After:
        a.text = text->textAfterOffset(offset, type, &a.start, &a.end);
        break;
    }
    return a;
}

QAccessibleTextInterface* textOf(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface != nullptr ? iface->textInterface() : nullptr;
}

QList<int> selectionOf(QAccessibleTextInterface* text)
{
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    return {text->selectionCount(), start, end, text->cursorPosition()};
}

// A field and a plain line edit, captioned and described alike, side by side in one window.
struct FieldAndLineEdit {
    FieldAndLineEdit()
    {
        auto* layout = new QVBoxLayout(&top);
        const auto add = [&](auto* edit) {
            auto* caption = new QLabel(QStringLiteral("内容："), &top);
            caption->setBuddy(edit);
            layout->addWidget(caption);
            layout->addWidget(edit);
            edit->setText(QStringLiteral("ただいま the time is"));
            edit->setAccessibleName(QStringLiteral("内容"));
            edit->setAccessibleDescription(QStringLiteral("説明"));
        };
        add(&field);
        add(&plain);
        top.show();
    }
    QWidget top;
    window::FieldEdit field{&top};
    QLineEdit plain{&top};
};

}  // namespace

class AccessibleTextTest : public QObject {
    Q_OBJECT

private slots:
    // The questions that froze the window: a word at 0 of a code box, whose every stored text
    // starts with "<"; a word at the end of template 8's first field.
    void answersTheQuestionsThatFroze()
    {
        Window w;
        QAccessibleTextInterface* code = textOf(w.code(0));
        QVERIFY(code != nullptr);
        QCOMPARE(ask(code, Ask::At, 0, QAccessible::WordBoundary), (Answer{QStringLiteral("<"), 0, 1}));
        QCOMPARE(ask(code, Ask::After, 0, QAccessible::WordBoundary), (Answer{QStringLiteral("SCRIPT "), 1, 8}));
        QCOMPARE(ask(code, Ask::At, 0, QAccessible::SentenceBoundary),
                 (Answer{QStringLiteral("<SCRIPT Language=\"JavaScript\">\r\n"), 0, 32}));

        QAccessibleTextInterface* field = textOf(w.field(QStringLiteral("Text5")));
        QVERIFY(field != nullptr);
        const QString text = QStringLiteral("ここに表示させる文を入力してください。");
        QCOMPARE(ask(field, Ask::At, 19, QAccessible::WordBoundary), (Answer{text, 0, 19}));
        QCOMPARE(ask(field, Ask::At, -1, QAccessible::SentenceBoundary), (Answer{text, 0, 19}));
        QCOMPARE(ask(field, Ask::At, 19, QAccessible::CharBoundary), (Answer{QString(), -1, -1}));
    }

    // Nothing that a screen reader reads of a line edit is lost: role, states, name,
    // description, text, caret and selection, and what editing through it does. Where the
    // characters stand is the one difference: Qt's line edit leaves out its frame and scroll.
    void fieldAnswersAsALineEdit()
    {
        FieldAndLineEdit both;
        QAccessibleInterface* ours = QAccessible::queryAccessibleInterface(&both.field);
        QAccessibleInterface* qts = QAccessible::queryAccessibleInterface(&both.plain);
        QVERIFY(dynamic_cast<editor::AccessibleText*>(ours) != nullptr);
        QVERIFY(dynamic_cast<editor::AccessibleText*>(qts) == nullptr);
        QCOMPARE(ours->role(), qts->role());
        both.top.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&both.top));
        both.plain.setFocus();
        const QAccessible::State plainFocused = qts->state();
        const QAccessible::State fieldUnfocused = ours->state();
        both.field.setFocus();
        QVERIFY(ours->state() == plainFocused);
        QVERIFY(qts->state() == fieldUnfocused);
        QVERIFY(plainFocused.focused && !fieldUnfocused.focused);
        QVERIFY(!plainFocused.multiLine && plainFocused.editable && plainFocused.selectableText);
        for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value}) {
            QCOMPARE(ours->text(t), qts->text(t));
        }
        QCOMPARE(ours->relations(QAccessible::Label).size(), qts->relations(QAccessible::Label).size());

        QAccessibleTextInterface* a = ours->textInterface();
        QAccessibleTextInterface* b = qts->textInterface();
        QCOMPARE(a->characterCount(), b->characterCount());
        QCOMPARE(a->text(0, 8), b->text(0, 8));
        QCOMPARE(selectionOf(a), selectionOf(b));
        for (auto* text : {a, b}) {
            text->setCursorPosition(3);
        }
        QCOMPARE(selectionOf(a), selectionOf(b));
        for (auto* text : {a, b}) {
            text->setSelection(0, 2, 6);
        }
        QCOMPARE(selectionOf(a), (QList<int>{1, 2, 6, 6}));
        QCOMPARE(selectionOf(a), selectionOf(b));
        for (auto* text : {a, b}) {
            text->removeSelection(0);
        }
        QCOMPARE(selectionOf(a), selectionOf(b));

        // Where a character stands: its own rectangle holds the point that finds it again.
        const QRect fourth = a->characterRect(4);
        QVERIFY(fourth.width() > 0);
        QVERIFY(both.field.rect().contains(both.field.mapFromGlobal(fourth.center())));
        QCOMPARE(a->offsetAtPoint(fourth.topLeft() + QPoint(1, 1)), 4);
        QCOMPARE(a->offsetAtPoint(fourth.topLeft() + QPoint(1, 1)),
                 b->offsetAtPoint(both.plain.mapToGlobal(both.field.mapFromGlobal(fourth.topLeft() + QPoint(1, 1)))));

        QSignalSpy changed(&both.field, &window::FieldEdit::changed);
        auto* editA = dynamic_cast<QAccessibleEditableTextInterface*>(ours);
        auto* editB = qts->editableTextInterface();
        QVERIFY(editA != nullptr && editB != nullptr);
        for (auto* edit : {editA, editB}) {
            edit->replaceText(0, 4, QStringLiteral("今"));
            edit->insertText(1, QStringLiteral("、"));
            edit->deleteText(2, 3);
        }
        QCOMPARE(both.field.text(), QStringLiteral("今、the time is"));
        QCOMPARE(both.field.text(), both.plain.text());
        QCOMPARE(changed.count(), 3);
        // Each edit is one step back, as typing is.
        both.field.undo();
        QCOMPARE(both.field.text(), QStringLiteral("今、 the time is"));
    }

    // What a screen reader reads of each kind of control: a field by the caption that stands
    // before it on screen, the panel by its title and what the template does (read as the
    // focus comes into it, not again at each field), the list templates' entry field and item
    // list by what their buttons do with them.
    void namesAndDescriptionsReadWell()
    {
        Window w;
        const struct {
            const char* control;
            const char* name;
            const char* description;
            const char* labelledBy;  // the caption's object name, or nothing
        } rows[] = {
            {"Text2_0", "メッセージボックスに表示する内容", "", "Label3"},
            // The mark between the two texts of template 1 stands before its second field.
            {"Text2_1", "○時○分", "", "Label2"},
            {"Text3_6", "土", "", "Label4_6"},
            {"Text5", "ステータスバーに文字をスクロール：入力欄", "", nullptr},
            {"Text9", "二周目以降の区切り", "", "Label7"},
            {"Text6", "テキストボックスに文字をスクロール：入力欄", "", nullptr},
            {"Text10", "ページロード時にメッセージボックスを表示：入力欄", "", nullptr},
            {"Text17", "ボタンの表示", "", "Label14"},
            {"Text24", "縦幅", "", "Label21"},
            {"Text38", "リンク文", "", "Label34"},
            {"Text4", "ランダムに文章を表示：追加する項目", "Enterキーか「追加」で一覧に加えます。", nullptr},
            {"Text35", "ランダムリンクを表示：追加する項目", "Enterキーか「追加」で一覧に加えます。", nullptr},
            {"List4", "画像をランダムに表示：項目の一覧", "選んだ項目は「削除」で一覧から除きます。", nullptr},
            {"Text1_10", "ページロード時にメッセージボックスを表示：コード",
             "F12キーで、このコードをブラウザで試せます。\n"
             "Blink（Chrome、Edge など）、Gecko（Firefox）、WebKit（Safari など）のどれでも動きます。",
             nullptr},
            {"Command1_10", "ページロード時にメッセージボックスを表示：クリップボードにコピー", "", nullptr},
            {"Frame1_10",
             "ページロード時にメッセージボックスを表示：メッセージボックスを表示します。好きなところに貼り付けてください。",
             "", nullptr},
        };
        for (const auto& row : rows) {
            auto* widget = w.find<QWidget>(QString::fromUtf8(row.control));
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
            QVERIFY2(iface != nullptr, row.control);
            QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8(row.name));
            QCOMPARE(iface->text(QAccessible::Description), QString::fromUtf8(row.description));
            QStringList labels;
            for (const auto& [label, relation] : iface->relations(QAccessible::Label)) {
                if (label->object() != widget->parent()) {
                    labels << label->object()->objectName();
                }
            }
            QCOMPARE(labels,
                     row.labelledBy != nullptr ? QStringList{QString::fromLatin1(row.labelledBy)} : QStringList());
        }
        // No field carries the template's description, so Tab from field to field reads it
        // no more.
        for (auto* field : w.form.findChildren<window::FieldEdit*>()) {
            QVERIFY2(field->accessibleDescription().isEmpty() || field->objectName() == QLatin1String("Text4") ||
                         field->objectName() == QLatin1String("Text35") ||
                         field->objectName() == QLatin1String("Text40"),
                     qPrintable(field->objectName()));
        }
    }

    // The chosen title is focused while the list has the focus and no longer once the focus has
    // gone on into the panel; it stays chosen. Pressing a title through the bus chooses it.
    void chosenTitleIsFocusedOnlyWithTheList()
    {
        Window w;
        w.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(w.list());
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), 33);
        QCOMPARE(list->tableInterface()->rowCount(), 33);
        QAccessibleInterface* title = list->child(10);
        QCOMPARE(title->role(), QAccessible::ListItem);
        QCOMPARE(title->text(QAccessible::Name), QStringLiteral("ページロード時にメッセージボックスを表示"));
        QCOMPARE(list->indexOfChild(title), 10);
        QCOMPARE(title->tableCellInterface()->rowIndex(), 10);

        w.list()->setFocus();
        w.choose(10);
        QVERIFY(title->state().focused && title->state().selected);
        QCOMPARE(list->focusChild(), title);
        w.field(QStringLiteral("Text10"))->setFocus();
        QVERIFY(!title->state().focused && title->state().selected);
        QCOMPARE(list->focusChild(), nullptr);
        QCOMPARE(w.list()->currentRow(), 10);

        list->child(3)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(w.list()->currentRow(), 3);
        QVERIFY(w.frame(3)->isVisible() && !w.frame(10)->isVisible());
    }

    // Every field, entry field and code box of the window answers through the editor's
    // accessible text, at every offset kind that a screen reader sends, and each answer is a
    // piece of the text that holds or borders the offset.
    void everyTextOfTheWindowAnswers()
    {
        Window w;
        int texts = 0;
        for (QWidget* widget : w.form.findChildren<QWidget*>()) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
            if (iface == nullptr || iface->textInterface() == nullptr) {
                continue;
            }
            ++texts;
            QVERIFY2(dynamic_cast<editor::AccessibleText*>(iface) != nullptr, qPrintable(widget->objectName()));
            QAccessibleTextInterface* text = iface->textInterface();
            const int n = text->characterCount();
            const QString all = text->text(0, n);
            QCOMPARE(iface->text(QAccessible::Value), all);
            for (int offset : {-2, -1, 0, 1, n / 2, n - 1, n, n + 1}) {
                for (auto type : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                                  QAccessible::LineBoundary, QAccessible::ParagraphBoundary, QAccessible::NoBoundary}) {
                    for (Ask how : {Ask::Before, Ask::At, Ask::After}) {
                        const Answer a = ask(text, how, offset, type);
                        if (a.start < 0) {
                            QCOMPARE(a, (Answer{QString(), -1, -1}));
                            continue;
                        }
                        QVERIFY(0 <= a.start && a.start <= a.end && a.end <= n);
                        QCOMPARE(a.text, all.mid(a.start, a.end - a.start));
                        const int at = offset == -2 ? text->cursorPosition() : offset == -1 ? n : offset;
                        if (how == Ask::Before) {
                            QVERIFY(a.end <= at);
                        } else if (how == Ask::After) {
                            QVERIFY(a.start >= std::min(at, n));
                        } else {
                            QVERIFY(a.start <= at && (at < a.end || at == n));
                        }
                    }
                }
            }
        }
        // 45 fields and entry fields, 33 code boxes.
        QCOMPARE(texts, 78);
    }
};

QTEST_MAIN(AccessibleTextTest)
#include "accessible_text_test.moc"
