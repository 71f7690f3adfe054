// Editing cases, each a start text with its selection, the keys, clicks and input-method events
// given to it, and the text, anchor and caret that must come out, written down from what Qt's
// plain text view does (line breaks as the box keeps them). Most rows are the smallest form of a
// case where a long random run found the box and the view apart. Every row runs twice: on the
// plain text view, which shows that the expectation is the view's, and on the box.
//
// Mouse points are in the viewport's pixels (the first line starts 4 pixels down), or "@N" in a
// row's first step: the middle of the character before which the view's caret N would stand in
// the start text.
#include "editor_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using editor_testing::asParagraphs;
using editor_testing::Pair;
using editor_testing::paragraphBreaksOf;
using editor_testing::positionWithBreaks;
using editor_testing::Step;

namespace {

enum class Needs {
    Nothing,
    Drags,      // a platform that carries drags
    Selection,  // a selection clipboard
};

// A text with its selection.
struct State {
    QString text;
    qsizetype anchor = 0;
    qsizetype caret = 0;
};

struct Row {
    const char* name;
    State start;
    QStringList steps;
    State expected;
    // Where the box parts from the view in a way the README names, what the view does instead
    // is not checked; these rows say what the box must do.
    const char* readme = nullptr;
    // The other anchor and caret that the README allows, if any.
    std::pair<qsizetype, qsizetype> other{-1, -1};
    Needs needs = Needs::Nothing;
};

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

QString repeated(const char* piece, int times)
{
    return u(piece).repeated(times);
}

const QList<Row>& rows()
{
    static const QList<Row> all = {
        // ---- 1: a lone CR and a lone LF that an edit brings together
        {"1 Backspace brings a lone CR and a lone LF together",
         {u("a\rX\nb"), 3, 3},
         {"key Backspace"},
         {u("a\r\nb"), 1, 1},
         "line breaks kept as they are",
         {3, 3}},
        {"1 Delete brings a lone CR and a lone LF together",
         {u("a\rX\nb"), 2, 2},
         {"key Del"},
         {u("a\r\nb"), 1, 1},
         "line breaks kept as they are",
         {3, 3}},
        {"1 Ctrl+Backspace brings a lone CR and a lone LF together",
         {u("a\rxy\nb"), 4, 4},
         {"key Ctrl+Backspace"},
         {u("a\r\nb"), 1, 1},
         "line breaks kept as they are",
         {3, 3}},
        {"1 Ctrl+Delete brings a lone CR and a lone LF together",
         {u("a\rxy\nb"), 2, 2},
         {"key Ctrl+Del"},
         {u("a\r\nb"), 1, 1},
         "line breaks kept as they are",
         {3, 3}},
        {"1 a typed character after them keeps the CR LF whole",
         {u("a\rX\nb"), 3, 3},
         {"key Backspace", "type \"Z\""},
         {u("a\r\nZb"), 4, 4},
         "line breaks kept as they are"},
        {"1 redo brings them together again",
         {u("a\rX\nb"), 3, 3},
         {"key Backspace", "key Ctrl+Z", "key Ctrl+Shift+Z"},
         {u("a\r\nb"), 1, 1},
         "line breaks kept as they are",
         {3, 3}},

        // ---- 2: a line break that comes into one line, where the line count stays
        {"2 a click after a paste that turned a lone CR into CR LF",
         {u("a\rbc"), 2, 3},
         {"clip \"\\nXYZ\"", "key Ctrl+V", "click 200,22"},
         {u("a\r\nXYZc"), 7, 7},
         "line breaks kept as they are"},
        {"2 a click after a commit that turned a lone CR into CR LF",
         {u("a\rbc"), 2, 3},
         {"im [commit \"\\nXYZ\"]", "click 200,22"},
         {u("a\r\nXYZc"), 7, 7},
         "line breaks kept as they are"},

        // ---- 4: word moves far from any word start
        {"4 Ctrl+Right over a long word stops at its end",
         {u("a") + repeated("😀", 300), 0, 0},
         {"key Ctrl+Right"},
         {u("a") + repeated("😀", 300), 601, 601}},
        {"4 Ctrl+Left over a long word stops at its start",
         {repeated("😀", 300) + u("a"), 601, 601},
         {"key Ctrl+Left"},
         {repeated("😀", 300) + u("a"), 0, 0}},
        {"4 Ctrl+Delete takes a long word whole",
         {u("a") + repeated("😀", 300) + u(" b"), 0, 0},
         {"key Ctrl+Del"},
         {u("b"), 0, 0}},
        {"4 typing after Ctrl+Right keeps every pair whole",
         {u("a") + repeated("😀", 300), 0, 0},
         {"key Ctrl+Right", "type \"x\""},
         {u("a") + repeated("😀", 300) + u("x"), 602, 602}},
        {"4 Ctrl+Right over a long line of letters",
         {repeated("x", 600), 0, 0},
         {"key Ctrl+Right"},
         {repeated("x", 600), 600, 600}},

        // ---- 5: an input method's Selection attribute counts from the surrounding text
        {"5 Selection on the second line",
         {u("line\r\nabcdef"), 10, 10},
         {"im [select -2 1]"},
         {u("line\r\nabcdef"), 8, 9}},
        {"5 Selection, then a commit, on the second line",
         {u("line\r\nabcdef"), 10, 10},
         {"im [select -2 1] [commit \"X\"]"},
         {u("line\r\nabXdef"), 9, 9}},

        // ---- 6: input-method ranges around the caret
        {"6 a commit with nothing to replace before the caret",
         {u("]<"), 2, 2},
         {"im [commit \"X\" replace -2 0]"},
         {u("X]<"), 3, 3}},
        {"6 a commit with nothing to replace, on the second line",
         {u("ab\r\ncd"), 6, 6},
         {"im [commit \"X\" replace -1 0]"},
         {u("ab\r\ncXd"), 7, 7}},
        {"6 a commit that replaces characters before the caret leaves the caret",
         {u("abcd"), 4, 4},
         {"im [commit \"XY\" replace -3 2]"},
         {u("aXYd"), 4, 4}},
        {"6 a commit with a range while text is chosen",
         {u("abcdef"), 2, 4},
         {"im [commit \"X\" replace -1 1]"},
         {u("aXef"), 2, 2}},

        // ---- 7: lines drawn in a fallback face are taller
        {"7 a click below lines of Devanagari",
         {u("क्षि\r\nक्षि\r\nक्षि\r\nxyz"), 0, 0},
         {"click @16"},
         {u("क्षि\r\nक्षि\r\nक्षि\r\nxyz"), 19, 19}},

        // ---- K: Backspace after a character that the code face lacks
        {"K Backspace takes a whole emoji after Devanagari", {u("aक्षि😀"), 7, 7}, {"key Backspace"}, {u("aक्षि"), 5, 5}},
        {"K Delete takes a whole emoji after Devanagari",
         {u("aक्षि😀"), 5, 5},
         {"key Del"},
         {u("aक्षि"), 5, 5},
         "the caret between whole characters"},
        {"K Right goes over a whole emoji after Devanagari",
         {u("aक्षि😀"), 5, 5},
         {"key Right"},
         {u("aक्षि😀"), 7, 7},
         "the caret between whole characters"},

        // ---- A: a click above the first line or below the last one
        {"A a click below the last line goes to its end", {u("abcdef"), 0, 0}, {"click 10,60"}, {u("abcdef"), 6, 6}},
        {"A a click above the first line goes to its start", {u("abcdef"), 6, 6}, {"click 40,1"}, {u("abcdef"), 0, 0}},
        {"A a shift-click below the last line", {u("abcdef"), 2, 2}, {"click 10,60 Shift"}, {u("abcdef"), 2, 6}},
        {"A a drag to below the last line", {u("abcdef"), 0, 0}, {"drag 20,10 -> 10,60"}, {u("abcdef"), 3, 6}},

        // ---- B: what a word is
        {"B a double click takes kana and letters as one word", {u("あs"), 2, 2}, {"dclick 2,10"}, {u("あs"), 0, 2}},
        {"B Ctrl+Right stops at a dot",
         {u("document.write(x);"), 0, 0},
         {"key Ctrl+Right"},
         {u("document.write(x);"), 8, 8}},
        {"B Ctrl+Right after an ideographic space", {u(" ="), 0, 0}, {"key Ctrl+Right"}, {u(" ="), 1, 1}},
        {"B Ctrl+Left over kana and a combining mark",
         {u("あe\u0301"), 3, 3},
         {"key Ctrl+Left"},
         {u("あe\u0301"), 0, 0}},
        {"B Ctrl+Backspace takes the punctuation only", {u("a;"), 2, 2}, {"key Ctrl+Backspace"}, {u("a"), 1, 1}},
        {"B Ctrl+Delete takes the letters only", {u("m=1"), 0, 0}, {"key Ctrl+Del"}, {u("=1"), 0, 0}},

        // ---- E: Up and Down on the first and the last line
        {"E Down on the last line keeps the selection", {u("s"), 1, 0}, {"key Down"}, {u("s"), 1, 0}},
        {"E Up on the first line keeps the selection", {u("s"), 0, 1}, {"key Up"}, {u("s"), 0, 1}},
        {"E Shift+Down on the last line selects to its end", {u("zz"), 0, 0}, {"key Shift+Down"}, {u("zz"), 0, 2}},
        {"E Shift+Up on the first line selects to its start",
         {u("zz\r\nb"), 2, 2},
         {"key Shift+Up"},
         {u("zz\r\nb"), 2, 0}},

        // ---- F: PageDown and PageUp
        {"F PageDown keeps the caret's place in the view",
         {u("a\rb\rc\rd\re\rf\rg\rh\ri\rj\rk\rl\rm"), 0, 0},
         {"key PgDown"},
         {u("a\rb\rc\rd\re\rf\rg\rh\ri\rj\rk\rl\rm"), 12, 12}},
        {"F PageDown on the last line keeps the selection", {u("!"), 0, 1}, {"key PgDown"}, {u("!"), 0, 1}},
        {"F PageUp on the first line stays", {u("abc\r\nd"), 2, 2}, {"key PgUp"}, {u("abc\r\nd"), 2, 2}},
        // All six lines but the last pixel row are in view: the view scrolls by the one line it
        // can, and the caret goes down as far as its place in the view then stands.
        {"F Shift+PageDown over a text one pixel taller than the view",
         {u("\r\r\r\r\r"), 0, 0},
         {"key Shift+PgDown"},
         {u("\r\r\r\r\r"), 0, 2}},

        // ---- D and G: undo
        {"D typing over a selection and on is one step to undo",
         {u("abc"), 0, 3},
         {"type \"x\"", "type \"y\"", "key Ctrl+Z"},
         {u("abc"), 3, 3}},
        {"D typing after a paste is a step of its own",
         {u("xy"), 2, 2},
         {"type \"a\"", "clip \"P\"", "key Ctrl+V", "type \"b\"", "key Ctrl+Z"},
         {u("xyaP"), 4, 4},
         "typing runs end at caret moves, clicks and pastes"},
        {"D a paste is a step of its own",
         {u("xy"), 2, 2},
         {"type \"a\"", "clip \"P\"", "key Ctrl+V", "key Ctrl+Z"},
         {u("xya"), 3, 3}},
        {"D Enter after typing is a step of its own",
         {u("xy"), 2, 2},
         {"type \"a\"", "key Return", "type \"b\"", "key Ctrl+Z", "key Ctrl+Z"},
         {u("xya"), 3, 3}},
        {"D typing after Up on the first line is a step of its own",
         {u("x"), 1, 1},
         {"type \"a\"", "key Up", "type \"b\"", "key Ctrl+Z"},
         {u("xa"), 2, 2},
         "typing runs end at caret moves, clicks and pastes"},
        {"D typing after PageDown on the last line is a step of its own",
         {u("x"), 1, 1},
         {"type \"a\"", "key PgDown", "type \"b\"", "key Ctrl+Z"},
         {u("xa"), 2, 2},
         "typing runs end at caret moves, clicks and pastes"},
        {"D typing after a commit that breaks a line is a step of its own",
         {u(""), 0, 0},
         {"im [commit \"a\\nb\"]", "type \"_\"", "key Ctrl+Z"},
         {u("a\nb"), 3, 3}},
        {"D text that breaks a line joins no typing before it",
         {u(""), 0, 0},
         {"type \"x\"", "type \"a\\nb\"", "key Ctrl+Z"},
         {u("x"), 1, 1}},
        {"D typing after a line break typed over a selection is a step of its own",
         {u("qq"), 0, 2},
         {"type \"a\\nb\"", "type \"_\"", "key Ctrl+Z"},
         {u("a\nb"), 3, 3}},
        {"G undoing a paste at the start",
         {u("<"), 0, 0},
         {"clip \"start\"", "key Ctrl+V", "key Ctrl+Z"},
         {u("<"), 0, 0},
         "a paste at the start undone"},

        // ---- H, I: drops and the selection clipboard (a real display)
        {"H a move by drag leaves the caret after the text",
         {u("abc def"), 4, 7},
         {"drag @5 -> 1,10"},
         {u("defabc "), 3, 3},
         nullptr,
         {-1, -1},
         Needs::Drags},
        {"J a press at the end of the selection starts a drag",
         {u("abc def"), 0, 3},
         {"drag @3 -> 60,10"},
         {u(" defabc"), 7, 7},
         nullptr,
         {-1, -1},
         Needs::Drags},
        {"I a selection made with keys goes to the selection clipboard",
         {u("abc"), 0, 0},
         {"key Shift+Right", "key Shift+Right", "click 60,10", "mclick 60,10"},
         {u("abcab"), 5, 5},
         nullptr,
         {-1, -1},
         Needs::Selection},
    };
    return all;
}

bool available(Needs needs)
{
    switch (needs) {
    case Needs::Nothing:
        return true;
    case Needs::Drags:
        return editor_testing::platformDrags();
    case Needs::Selection:
        return editor_testing::platformHasSelection();
    }
    return false;
}

void addRows()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < rows().size(); ++i) {
        QTest::newRow(rows()[i].name) << i;
    }
}

QList<Step> stepsOf(const Row& row)
{
    QList<Step> out;
    for (const QString& line : row.steps) {
        const auto step = Step::parse(line);
        if (!step) {
            qFatal("not a step: %s", qPrintable(line));
        }
        out.append(*step);
    }
    return out;
}

#define skipUnavailable(row)                                                                                           \
    do {                                                                                                               \
        if (!available((row).needs)) {                                                                                 \
            QSKIP("the platform carries no drags or keeps no selection clipboard (the X11 run has them)");             \
        }                                                                                                              \
    } while (false)

// Every row starts from the same clipboards, whatever the rows before it chose.
void freshClipboards()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("start"));
    if (editor_testing::platformHasSelection()) {
        QGuiApplication::clipboard()->setText(QStringLiteral("chosen"), QClipboard::Selection);
    }
}

QString shown(const QString& text, qsizetype anchor, qsizetype caret)
{
    return QStringLiteral("\"%1\" anchor %2 caret %3").arg(editor_testing::escaped(text)).arg(anchor).arg(caret);
}

}  // namespace

class EditingTableTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setDoubleClickInterval(20); }

    // The view does what the row expects, its breaks read as the expected text has them.
    void plainTextViewDoesThis_data() { addRows(); }
    void plainTextViewDoesThis()
    {
        QFETCH(int, index);
        const Row& row = rows()[index];
        skipUnavailable(row);
        if (row.readme != nullptr) {
            QSKIP(qPrintable(QStringLiteral("the box parts from the view here: %1").arg(row.readme)));
        }
        Pair pair;
        const State& start = row.start;
        pair.setText(start.text);
        freshClipboards();
        const auto inView = [&](qsizetype place) {
            return static_cast<int>(place - start.text.left(place).count(QStringLiteral("\r\n")));
        };
        QTextCursor c(pair.reference->document());
        c.setPosition(inView(start.anchor));
        c.setPosition(inView(start.caret), QTextCursor::KeepAnchor);
        pair.reference->setTextCursor(c);
        pair.reference->viewport()->grab();
        for (const Step& step : stepsOf(row)) {
            editor_testing::send(step, pair.theirs(), pair.reference);
        }
        const QString raw = pair.reference->document()->toRawText();
        const State& expected = row.expected;
        const QStringList expectedBreaks = paragraphBreaksOf(expected.text);
        const QTextCursor after = pair.reference->textCursor();
        const QString got = asParagraphs(expected.text) == raw ? expected.text : raw;
        QCOMPARE(shown(got, positionWithBreaks(raw, expectedBreaks, after.anchor()),
                       positionWithBreaks(raw, expectedBreaks, after.position())),
                 shown(expected.text, expected.anchor, expected.caret));
    }

    void boxDoesThis_data() { addRows(); }
    void boxDoesThis()
    {
        QFETCH(int, index);
        const Row& row = rows()[index];
        skipUnavailable(row);
        Pair pair;
        pair.setText(row.start.text);
        freshClipboards();
        pair.box->select(row.start.anchor, row.start.caret);
        pair.box->viewport()->grab();
        for (const Step& step : stepsOf(row)) {
            editor_testing::send(step, pair.ours(), pair.reference);
        }
        const qsizetype anchor = pair.box->anchor();
        const qsizetype caret = pair.box->caret();
        const State& expected = row.expected;
        const bool other = std::pair(anchor, caret) == row.other;
        QCOMPARE(shown(pair.box->code(), other ? expected.anchor : anchor, other ? expected.caret : caret),
                 shown(expected.text, expected.anchor, expected.caret));
    }
};

QTEST_MAIN(EditingTableTest)
#include "editing_table_test.moc"
