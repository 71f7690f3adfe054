// The window as it starts: every named control is there, filled and in its face, as soon as
// the window is constructed, before it is shown or any event is handled; and what the user
// sees of every panel does not depend on whether the window had shown and polished all of its
// panels beforehand (as a window that did every panel's work at start would have).
#include "look.h"
#include "pictures.h"
#include "window_fixture.h"

#include "template_catalogue.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QScrollBar>

#include <memory>

using testing_support::difference;
using testing_support::FixedRandom;
using testing_support::objectNameOf;
using testing_support::qs;

namespace {

template <class T> T* control(const QWidget& form, const QString& name)
{
    return form.findChild<T*>(name, Qt::FindChildrenRecursively);
}

// A window that has shown and polished every one of its panels before it is used, and shows
// panel 0 again with no entry of the list current: the window as it would be had it done
// every panel's work at start.
void showEveryPanelFirst(window::MainWindow& form)
{
    QGroupBox* first = nullptr;
    for (int n = 32; n >= 0; --n) {
        QGroupBox* frame = control<QGroupBox>(form, QStringLiteral("Frame1_%1").arg(n));
        frame->show();
        for (QWidget* widget : frame->findChildren<QWidget*>()) {
            widget->ensurePolished();
        }
        QApplication::processEvents();
        (void)frame->grab();  // laid out and painted once
        frame->hide();
        first = frame;
    }
    first->show();
}

struct Pair {
    FixedRandom randomA{305};
    FixedRandom randomB{305};
    window::MainWindow plain{&randomA};
    window::MainWindow eager{&randomB};

    Pair()
    {
        plain.move(0, 0);
        eager.move(520, 0);
        plain.show();
        eager.show();
        showEveryPanelFirst(eager);
        QApplication::processEvents();
    }

    // The same action in both windows, each one active (as the user's window is) when acted on
    // and pictured; then the two pictures compared.
    template <class Action> QString after(Action action)
    {
        QImage pictures[2];
        window::MainWindow* forms[2] = {&plain, &eager};
        for (int i = 0; i < 2; ++i) {
            forms[i]->activateWindow();
            if (!QTest::qWaitForWindowActive(forms[i])) {
                return QStringLiteral("the window did not become active");
            }
            action(*forms[i]);
            QApplication::processEvents();
            pictures[i] = forms[i]->grab().toImage();
        }
        return difference(pictures[0], pictures[1]);
    }
};

}  // namespace

class FirstFrameTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        window::applyLook(*qApp);
        // A caret that blinks would be caught in different phases.
        QApplication::setCursorFlashTime(0);
    }

    void everyNamedControlIsThereRightAfterConstruction()
    {
        FixedRandom random(305);
        const window::MainWindow form(&random);
        const catalogue::TemplateCatalogue& templates = catalogue::TemplateCatalogue::instance();
        QVERIFY(control<QListWidget>(form, QStringLiteral("List1")) != nullptr);
        QCOMPARE(control<QListWidget>(form, QStringLiteral("List1"))->count(), 33);
        QVERIFY(control<QPushButton>(form, QStringLiteral("Command9")) != nullptr);
        for (const catalogue::SnippetTemplate& t : templates) {
            const int n = t.number;
            QVERIFY2(control<QGroupBox>(form, QStringLiteral("Frame1_%1").arg(n)) != nullptr,
                     qPrintable(QString::number(n)));
            const QLabel* description = control<QLabel>(form, QStringLiteral("Label1_%1").arg(n));
            QVERIFY(description != nullptr);
            QCOMPARE(description->text(), qs(t.description));
            const editor::CodeBox* code = control<editor::CodeBox>(form, QStringLiteral("Text1_%1").arg(n));
            QVERIFY(code != nullptr);
            QCOMPARE(code->code(), qs(t.initialCode));
            QVERIFY(control<QPushButton>(form, QStringLiteral("Command1_%1").arg(n)) != nullptr);
            for (const catalogue::PanelLabel& label : t.labels) {
                const QLabel* widget = control<QLabel>(form, objectNameOf(label.name));
                QVERIFY2(widget != nullptr, label.name.data());
                QCOMPARE(widget->text(), qs(label.text));
            }
            for (const catalogue::InputField& field : t.fields) {
                const window::FieldEdit* widget = control<window::FieldEdit>(form, objectNameOf(field.name));
                QVERIFY2(widget != nullptr, field.name.data());
                QCOMPARE(widget->text(), qs(field.defaultText));
                // Already in its own face, not only once it is polished.
                QCOMPARE(QFontInfo(widget->font()).family(), QStringLiteral("DejaVu Sans"));
            }
            for (const catalogue::DemoButton& button : t.demoButtons) {
                QVERIFY2(control<QPushButton>(form, objectNameOf(button.name)) != nullptr, button.name.data());
            }
            if (t.itemList) {
                QVERIFY(control<window::FieldEdit>(form, objectNameOf(t.itemList->entryName)) != nullptr);
                QVERIFY(control<QPushButton>(form, objectNameOf(t.itemList->add.name)) != nullptr);
                QVERIFY(control<window::ItemList>(form, objectNameOf(t.itemList->listName)) != nullptr);
                QVERIFY(control<QPushButton>(form, objectNameOf(t.itemList->remove.name)) != nullptr);
            }
        }
        // A few by the names that the user's tools know, whatever the records say.
        for (const char* name :
             {"Text10", "Text2_0", "Text3_6", "Text1_10", "Text40", "List3", "Label4_0", "Command4"}) {
            QVERIFY2(control<QWidget>(form, QLatin1String(name)) != nullptr, name);
        }
        QCOMPARE(QFontInfo(control<editor::CodeBox>(form, QStringLiteral("Text1_5"))->font()).family(),
                 QStringLiteral("Noto Sans Mono CJK JP"));
    }

    // A code box makes its viewport and bars when its panel is first shown: right after the
    // window has shown, the hidden panels' boxes have no child widgets, yet hold their code.
    void hiddenCodeBoxesMakeTheirPartsWhenFirstShown()
    {
        FixedRandom random(305);
        window::MainWindow form(&random);
        form.show();
        const auto box = [&form](int n) { return control<editor::CodeBox>(form, QStringLiteral("Text1_%1").arg(n)); };
        const auto parts = [](const editor::CodeBox* code) {
            return code->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        };
        for (const catalogue::SnippetTemplate& t : catalogue::TemplateCatalogue::instance()) {
            const QString what = QStringLiteral("panel %1").arg(t.number);
            QVERIFY2(parts(box(t.number)).isEmpty() == (t.number != 0), qPrintable(what));
            QCOMPARE(box(t.number)->code(), qs(t.initialCode));
        }
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(parts(box(32)).isEmpty());
        for (int n : {0, 10, 32}) {
            control<QListWidget>(form, QStringLiteral("List1"))->setCurrentRow(n);
            editor::CodeBox* code = box(n);
            const QList<QWidget*> made = parts(code);
            QCOMPARE(made.size(), 3);
            for (QWidget* part : made) {
                QVERIFY2(part->isVisible(), qPrintable(QStringLiteral("panel %1").arg(n)));
            }
            QVERIFY(made.contains(code->viewport()));
            QVERIFY(made.contains(code->horizontalScrollBar()));
            QVERIFY(made.contains(code->verticalScrollBar()));
            QCOMPARE(parts(code).size(), 3);
        }
    }

    void theStartLooksTheSame()
    {
        Pair windows;
        QCOMPARE(windows.after([](window::MainWindow&) {}), QString());
    }

    // Every panel chosen in the list; then with the keyboard in its first field (the focus
    // frame), with a letter typed there (the composed code), and in its code box.
    void everyPanelLooksTheSame()
    {
        Pair windows;
        for (int n = 0; n < 33; ++n) {
            const QString what = QStringLiteral("panel %1: ").arg(n);
            const auto choose = [n](window::MainWindow& form) {
                control<QListWidget>(form, QStringLiteral("List1"))->setCurrentRow(n);
            };
            QString difference = windows.after(choose);
            QVERIFY2(difference.isEmpty(), qPrintable(what + difference));
            const QString frame = QStringLiteral("Frame1_%1").arg(n);
            const auto firstField = [frame](window::MainWindow& form) {
                const QList<window::FieldEdit*> fields =
                    control<QGroupBox>(form, frame)->findChildren<window::FieldEdit*>();
                return fields.isEmpty() ? nullptr : fields.front();
            };
            if (firstField(windows.plain) != nullptr) {
                difference = windows.after([&](window::MainWindow& form) { firstField(form)->setFocus(); });
                QVERIFY2(difference.isEmpty(), qPrintable(what + QStringLiteral("field focused: ") + difference));
                difference = windows.after([&](window::MainWindow& form) { QTest::keyClicks(firstField(form), "W"); });
                QVERIFY2(difference.isEmpty(), qPrintable(what + QStringLiteral("typed: ") + difference));
            }
            difference = windows.after([n](window::MainWindow& form) {
                control<editor::CodeBox>(form, QStringLiteral("Text1_%1").arg(n))->setFocus();
            });
            QVERIFY2(difference.isEmpty(), qPrintable(what + QStringLiteral("code box focused: ") + difference));
            windows.after(
                [](window::MainWindow& form) { control<QListWidget>(form, QStringLiteral("List1"))->setFocus(); });
        }
    }

    // A panel whose code is composed anew while it is hidden, then chosen for the first time: its
    // code box has the bars (right after it is shown, before any event) and the picture of the
    // box in the window that had shown it before.
    void aPanelComposedWhileHiddenLooksTheSameWhenFirstShown()
    {
        Pair windows;
        const QString typed = QString::fromUtf8("漢字かなWWW𠮷　").repeated(40);
        for (int n = 1; n < 33; ++n) {
            const QString what = QStringLiteral("panel %1: ").arg(n);
            const QString frame = QStringLiteral("Frame1_%1").arg(n);
            if (control<QGroupBox>(windows.plain, frame)->findChildren<window::FieldEdit*>().isEmpty()) {
                continue;
            }
            QList<int> bars[2];
            const auto composeThenChoose = [&](window::MainWindow& form) {
                control<QGroupBox>(form, frame)->findChildren<window::FieldEdit*>().front()->setText(typed);
                control<QListWidget>(form, QStringLiteral("List1"))->setCurrentRow(n);
                const auto* box = control<editor::CodeBox>(form, QStringLiteral("Text1_%1").arg(n));
                bars[&form == &windows.plain ? 0 : 1] = {
                    box->horizontalScrollBar()->maximum(), box->horizontalScrollBar()->pageStep(),
                    box->verticalScrollBar()->maximum(), box->verticalScrollBar()->pageStep()};
            };
            const QString difference = windows.after(composeThenChoose);
            QVERIFY2(difference.isEmpty(), qPrintable(what + difference));
            QVERIFY2(bars[0] == bars[1], qPrintable(what + QStringLiteral("scroll bars differ")));
        }
    }

    // The frame's bottom line and the home-page button share a pixel row; the button lies above
    // every panel there.
    void theHomePageButtonLiesAboveEveryPanel()
    {
        testing_support::Window w;
        QPushButton* home = w.button(QStringLiteral("Command9"));
        for (int n = 0; n < 33; ++n) {
            w.choose(n);
            QGroupBox* frame = w.frame(n);
            QCOMPARE(frame->geometry().bottom(), home->geometry().top());
            QCOMPARE(w.form.childAt(QPoint(250, home->geometry().top())), home);
            QVERIFY(w.form.children().indexOf(frame) < w.form.children().indexOf(home));
        }
    }
};

QTEST_MAIN(FirstFrameTest)
#include "first_frame_test.moc"
