// What the code box does with drags, the selection clipboard and typing runs, next to Qt's plain
// text view given the same events. Drags and the selection clipboard need a platform that has
// them: the offscreen one has neither, and the X11 run (under_x11.sh) shows them.
#include "editor_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using editor_testing::Pair;
using editor_testing::Step;

namespace {

Step stepOf(const QString& line)
{
    const auto step = Step::parse(line);
    if (!step) {
        qFatal("not a step: %s", qPrintable(line));
    }
    return *step;
}

// Both controls hold `text` with the characters from `from` to `to` chosen (where the view
// counts a CR LF as one).
void start(Pair& pair, const QString& text, int from, int to)
{
    pair.setText(text);
    pair.box->select(from, to);
    const auto inView = [&](int place) {
        return place - static_cast<int>(text.left(place).count(QStringLiteral("\r\n")));
    };
    QTextCursor c(pair.reference->document());
    c.setPosition(inView(from));
    c.setPosition(inView(to), QTextCursor::KeepAnchor);
    pair.reference->setTextCursor(c);
}

QString theirs(const Pair& pair)
{
    return pair.reference->document()->toPlainText();
}

// A field under both controls, to drag text to and from.
QLineEdit* fieldUnder(Pair& pair)
{
    auto* field = new QLineEdit(&pair.host);
    field->setGeometry(0, pair.host.height() + 8, pair.host.width(), 24);
    pair.host.resize(pair.host.width(), pair.host.height() + 40);
    field->show();
    // A real display takes the window's new size a moment later; a drop needs it.
    if (!QTest::qWaitFor([&] { return pair.host.windowHandle()->height() == pair.host.height(); })) {
        qFatal("the window did not grow");
    }
    editor_testing::settle(20);
    return field;
}

// A point of `widget`, as a step on `target`'s viewport names it.
QString seenFrom(const editor_testing::Target& target, QWidget* widget)
{
    const QPoint p = widget->mapTo(&*widget->window(), widget->rect().center()) -
                     target.viewport->mapTo(target.viewport->window(), QPoint(0, 0));
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

void undoBoth(Pair& pair)
{
    QTest::keyClick(pair.reference, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(pair.box, Qt::Key_Z, Qt::ControlModifier);
}

#define NEEDS_DRAGS()                                                                                                  \
    do {                                                                                                               \
        if (!editor_testing::platformDrags()) {                                                                        \
            QSKIP("the platform carries no drags");                                                                    \
        }                                                                                                              \
    } while (false)

}  // namespace

class DragAndUndoTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setDoubleClickInterval(20); }

    // "one" dragged past "two": a move takes it from its place, a copy (Ctrl) leaves it there.
    void dragWithinTheBox_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<QStringList>("undone");
        // A move is undone in two steps (the README's difference): first out of its new place,
        // then back into the old one. The view takes it back at once.
        QTest::newRow("move") << QString() << QStringLiteral(" twoone\r\nthree")
                              << QStringList{" two\r\nthree", "one two\r\nthree"};
        QTest::newRow("copy with Ctrl") << QStringLiteral(" Ctrl") << QStringLiteral("one twoone\r\nthree")
                                        << QStringList{"one two\r\nthree"};
    }

    void dragWithinTheBox()
    {
        NEEDS_DRAGS();
        QFETCH(QString, keys);
        QFETCH(QString, dropped);
        QFETCH(QStringList, undone);
        Pair pair;
        start(pair, QStringLiteral("one two\r\nthree"), 0, 3);
        const Step drag = stepOf(QStringLiteral("drag @1 -> 60,10") + keys);
        editor_testing::send(drag, pair.theirs(), pair.reference);
        editor_testing::send(drag, pair.ours(), pair.reference);
        QCOMPARE(theirs(pair), QString(dropped).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QCOMPARE(pair.box->code(), dropped);
        QTest::keyClick(pair.reference, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(theirs(pair), QStringLiteral("one two\nthree"));
        for (const QString& text : undone) {
            QTest::keyClick(pair.box, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(pair.box->code(), text);
        }
        for (qsizetype i = 0; i < undone.size(); ++i) {
            QTest::keySequence(pair.box, QKeySequence::Redo);
        }
        QCOMPARE(pair.box->code(), dropped);
    }

    // A move into another control takes the text out of the box; a copy leaves it.
    void dragOutTakesTheTextAway_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::newRow("move") << false;
        QTest::newRow("copy with Ctrl") << true;
    }

    void dragOutTakesTheTextAway()
    {
        NEEDS_DRAGS();
        QFETCH(bool, copy);
        Pair pair;
        QLineEdit* field = fieldUnder(pair);
        start(pair, QStringLiteral("one\r\ntwo"), 5, 8);
        for (const editor_testing::Target& target : {pair.theirs(), pair.ours()}) {
            field->clear();
            const QString to = seenFrom(target, field);
            editor_testing::send(stepOf(QStringLiteral("drag 12,26 -> %1%2").arg(to, copy ? " Ctrl" : "")), target,
                                 pair.reference);
            QCOMPARE(field->text(), QStringLiteral("two"));
        }
        QCOMPARE(theirs(pair), copy ? QStringLiteral("one\ntwo") : QStringLiteral("one\n"));
        QCOMPARE(pair.box->code(), copy ? QStringLiteral("one\r\ntwo") : QStringLiteral("one\r\n"));
        if (!copy) {
            // Taking the text away is an edit of its own, undone like any other.
            undoBoth(pair);
            QCOMPARE(pair.box->code(), QStringLiteral("one\r\ntwo"));
        }
    }

    // A selection made with the mouse goes to the selection clipboard, and a middle click puts
    // it in where it is clicked; so does one chosen in another control.
    void middleClickPastesTheSelection()
    {
        if (!editor_testing::platformHasSelection()) {
            QSKIP("the platform keeps no selection clipboard");
        }
        Pair pair;
        QLineEdit* field = fieldUnder(pair);
        start(pair, QStringLiteral("var a;\r\nb"), 0, 0);
        QClipboard* clipboard = QGuiApplication::clipboard();
        for (const editor_testing::Target& target : {pair.theirs(), pair.ours()}) {
            // "var" chosen with the mouse, then put in at the end of the second line.
            editor_testing::send(stepOf(QStringLiteral("drag 4,10 -> @3")), target, pair.reference);
            QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("var"));
            editor_testing::send(stepOf(QStringLiteral("mclick 100,26")), target, pair.reference);
        }
        QCOMPARE(theirs(pair), QStringLiteral("var a;\nbvar"));
        QCOMPARE(pair.box->code(), QStringLiteral("var a;\r\nbvar"));
        QCOMPARE(pair.box->caret(), 12);

        // Chosen with the mouse in the field, as a user would.
        field->setText(QStringLiteral("from the field"));
        editor_testing::send(stepOf(QStringLiteral("drag 1,12 -> 30,12")), {field, field});
        QCOMPARE(clipboard->text(QClipboard::Selection), field->selectedText());
        const QString chosen = field->selectedText();
        QVERIFY(!chosen.isEmpty());
        for (const editor_testing::Target& target : {pair.theirs(), pair.ours()}) {
            editor_testing::send(stepOf(QStringLiteral("mclick 1,10")), target, pair.reference);
        }
        QCOMPARE(theirs(pair), chosen + QStringLiteral("var a;\nbvar"));
        QCOMPARE(pair.box->code(), chosen + QStringLiteral("var a;\r\nbvar"));
    }

    // One undo takes back a run of typing; a caret move, a click, a paste and Enter end it. The
    // texts are those after each undo in turn; where the view runs on, its own follow.
    void typingRunsUndoTogether_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("undone");
        QTest::addColumn<QStringList>("viewUndone");
        const QStringList same;
        QTest::newRow("a run") << QStringList{"type \"a\"", "type \"b\"", "type \"c\""} << QStringList{"xy"} << same;
        QTest::newRow("a caret move") << QStringList{"type \"a\"", "key Left", "type \"b\""} << QStringList{"xya", "xy"}
                                      << same;
        QTest::newRow("a click") << QStringList{"type \"a\"", "click 1,10", "type \"b\""} << QStringList{"xya", "xy"}
                                 << same;
        QTest::newRow("a paste") << QStringList{"type \"a\"", "clip \"P\"", "key Ctrl+V"} << QStringList{"xya", "xy"}
                                 << same;
        QTest::newRow("Enter") << QStringList{"type \"a\"", "key Return", "type \"b\""}
                               << QStringList{"xya\r\n", "xya", "xy"} << same;
        QTest::newRow("Backspace after typing")
            << QStringList{"type \"a\"", "type \"b\"", "key Backspace", "key Backspace"} << QStringList{"xyab", "xy"}
            << same;
        // The view joins typing that goes on where the last ended, whatever came between; the
        // box ends the run at a caret move and at a paste.
        QTest::newRow("a caret move that comes back")
            << QStringList{"type \"a\"", "key Left", "key Right", "type \"b\""} << QStringList{"xya", "xy"}
            << QStringList{"xy"};
        QTest::newRow("typing after a paste") << QStringList{"type \"a\"", "clip \"P\"", "key Ctrl+V", "type \"b\""}
                                              << QStringList{"xyaP", "xya", "xy"} << QStringList{"xya", "xy"};
    }

    void typingRunsUndoTogether()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, undone);
        QFETCH(QStringList, viewUndone);
        Pair pair;
        start(pair, QStringLiteral("xy"), 2, 2);
        for (const QString& line : steps) {
            const Step step = stepOf(line);
            editor_testing::send(step, pair.theirs(), pair.reference);
            editor_testing::send(step, pair.ours(), pair.reference);
        }
        QStringList box;
        QStringList view;
        for (qsizetype i = 0; i < std::max(undone.size(), viewUndone.size()); ++i) {
            undoBoth(pair);
            box << pair.box->code();
            view << theirs(pair).replace(u'\n', QStringLiteral("\r\n"));
        }
        QCOMPARE(box.mid(0, undone.size()), undone);
        QCOMPARE(view.mid(0, (viewUndone.isEmpty() ? undone : viewUndone).size()),
                 viewUndone.isEmpty() ? undone : viewUndone);
    }
};

QTEST_MAIN(DragAndUndoTest)
#include "drag_and_undo_test.moc"
