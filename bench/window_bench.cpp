// The window on the offscreen platform, dressed as the program dresses it: from one key event
// in a field to the code box holding the new composition, and what building the window's 33
// panels costs.
#include "figures.h"

#include "code_box.h"
#include "code_colours.h"
#include "compose.h"
#include "field_edit.h"
#include "look.h"
#include "main_window.h"
#include "records.h"
#include "shared_pieces.h"
#include "template_catalogue.h"
#include "twips.h"
#include "window_inputs.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QStringListModel>
#include <QTest>
#include <QTextCursor>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using bench::addresses;
using bench::control;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

enum class Paint { None, Window, CodeBox };

struct Keystroke {
    const char* name;
    int number;
    const char* field;
    int entries;             // in List3, for template 31
    Paint paint;             // up to the window's next frame, or the code box's, or not at all
    int fieldChars = 0;      // a text this long in the field first, a double quote at its front
    bool unchecked = false;  // the field told its text lands nowhere, so that nothing is checked
};

constexpr int kMegabyte = 1 << 20;

constexpr Keystroke kKeystrokes[] = {
    {"keystroke/9", 9, "Text6", 0, Paint::None},
    {"keystroke/31/entries:32767", 31, "Text38", 32767, Paint::None},
    {"keystroke+paint/9", 9, "Text6", 0, Paint::Window},
    {"keystroke+paint/31/entries:32767", 31, "Text38", 32767, Paint::Window},
    // A megabyte pasted into the message: the field warns at every key. Against the same
    // field left unchecked, this is what the check adds to a keystroke.
    {"keystroke/9/field:1MB", 9, "Text6", 0, Paint::None, kMegabyte},
    {"keystroke/9/field:1MB/unchecked", 9, "Text6", 0, Paint::None, kMegabyte, true},
    {"keystroke+box/31/entries:32767", 31, "Text38", 32767, Paint::CodeBox},
    {"keystroke+box/9/field:1MB", 9, "Text6", 0, Paint::CodeBox, kMegabyte},
};

// One key at a time into the field, a letter and then a backspace, so that the field keeps
// its length; each is timed on its own. The code box must hold the field's new text after
// each of them, or the run stops with an error.
void keystroke(benchmark::State& state, const Keystroke& k)
{
    window::MainWindow form;
    form.show();
    control<QListWidget>(form, QStringLiteral("List1"))->setCurrentRow(k.number);
    if (k.entries > 0) {
        // Straight into the list: pressing the add button this often composes every time.
        bench::fillItemList(form, QStringLiteral("List3"), addresses(k.entries));
    }
    auto* field = control<window::FieldEdit>(form, QString::fromLatin1(k.field));
    if (k.unchecked) {
        field->setLanding(catalogue::Landing::None);
    }
    if (k.fieldChars > 0) {
        field->setText(u'"' + QString(k.fieldChars - 1, u'a'));
    }
    auto* code = control<editor::CodeBox>(form, QStringLiteral("Text1_%1").arg(k.number));
    field->setFocus();
    field->end(false);
    QApplication::processEvents();

    bool letter = true;
    for (auto _ : state) {
        const auto start = Clock::now();
        QTest::keyClick(field, letter ? Qt::Key_A : Qt::Key_Backspace);
        if (k.paint == Paint::Window) {
            form.repaint();
        } else if (k.paint == Paint::CodeBox) {
            code->viewport()->repaint();
        }
        state.SetIterationTime(secondsSince(start));
        if (!code->code().contains(field->text())) {
            state.SkipWithError("the code box does not hold the field's new text");
            break;
        }
        letter = !letter;
    }
    state.counters["code_chars"] = static_cast<double>(code->code().size());
}

// A letter and then a backspace typed into the code box itself, in the middle of template
// 31's one long line of 32,767 addresses, each up to the box's next painted frame.
void typingIntoTheLongLine(benchmark::State& state)
{
    window::MainWindow form;
    form.show();
    control<QListWidget>(form, QStringLiteral("List1"))->setCurrentRow(31);
    bench::fillItemList(form, QStringLiteral("List3"), addresses(32767));
    control<window::FieldEdit>(form, QStringLiteral("Text38"))->setText(QStringLiteral("link"));
    auto* code = control<editor::CodeBox>(form, QStringLiteral("Text1_31"));
    code->setFocus();
    const qsizetype middle = code->code().size() / 2;
    code->select(middle, middle);
    QApplication::processEvents();
    const qsizetype size = code->code().size();
    bool letter = true;
    for (auto _ : state) {
        const auto start = Clock::now();
        QTest::keyClick(code, letter ? Qt::Key_A : Qt::Key_Backspace);
        code->viewport()->repaint();
        state.SetIterationTime(secondsSince(start));
        if (code->code().size() != size + (letter ? 1 : 0)) {
            state.SkipWithError("the key did not reach the code box");
            break;
        }
        letter = !letter;
    }
}

// The code box against the plain text view that it replaced, on their own at the window's
// size and face: a new text as a keystroke in a field brings it (two texts in turn), or a key
// typed into the long line, each up to the painted viewport.
enum class Box { PlainTextEdit, CodeBox };
enum class Change { NewText, Typing, Selecting, Asking, Painting };

struct BoxCase {
    const char* name;
    const char* what;
    Box box;
    Change change;
    int number;  // of the template; none for text of its own, `entries` lines
    int entries;
    int pasted;
};

constexpr BoxCase kBoxCases[] = {
    {"box/new-text/31/entries:32767/plain", "31, 32767 entries, new text", Box::PlainTextEdit, Change::NewText, 31,
     32767, 0},
    {"box/new-text/31/entries:32767/view", "", Box::CodeBox, Change::NewText, 31, 32767, 0},
    {"box/new-text/9/paste:1MB/plain", "9, 1 MB in Text6, new text", Box::PlainTextEdit, Change::NewText, 9, 0,
     kMegabyte},
    {"box/new-text/9/paste:1MB/view", "", Box::CodeBox, Change::NewText, 9, 0, kMegabyte},
    {"box/typing/31/entries:32767/plain", "31, 32767 entries, key in the long line", Box::PlainTextEdit, Change::Typing,
     31, 32767, 0},
    {"box/typing/31/entries:32767/view", "", Box::CodeBox, Change::Typing, 31, 32767, 0},
    {"box/new-text/9/plain", "9, defaults, new text", Box::PlainTextEdit, Change::NewText, 9, 0, 0},
    {"box/new-text/9/view", "", Box::CodeBox, Change::NewText, 9, 0, 0},
    {"box/select/31/entries:32767/plain", "31, 32767 entries, Shift+arrow in the long line", Box::PlainTextEdit,
     Change::Selecting, 31, 32767, 0},
    {"box/select/31/entries:32767/view", "", Box::CodeBox, Change::Selecting, 31, 32767, 0},
    {"box/ask/31/entries:32767/plain", "31, 32767 entries, input method's questions", Box::PlainTextEdit,
     Change::Asking, 31, 32767, 0},
    {"box/ask/31/entries:32767/view", "", Box::CodeBox, Change::Asking, 31, 32767, 0},
    {"box/paint/31/entries:32767/plain", "31, 32767 entries, a paint", Box::PlainTextEdit, Change::Painting, 31, 32767,
     0},
    {"box/paint/31/entries:32767/view", "", Box::CodeBox, Change::Painting, 31, 32767, 0},
    // Not a template's: 100,000 short lines, one of them changed in the middle.
    {"box/new-text/lines:100000/plain", "100000 lines, new text", Box::PlainTextEdit, Change::NewText, -1, 100000, 0},
    {"box/new-text/lines:100000/view", "", Box::CodeBox, Change::NewText, -1, 100000, 0},
};

QString composed(const BoxCase& c, const char* extra)
{
    if (c.number < 0) {
        QStringList lines;
        for (int i = 0; i < c.entries; ++i) {
            lines << QStringLiteral("<li><a href=\"http://www.example.com/%1.html\">%1</a></li>").arg(i);
        }
        lines[c.entries / 2] += QString::fromLatin1(extra);
        return lines.join(QStringLiteral("\r\n"));
    }
    const catalogue::SnippetTemplate& t = catalogue::TemplateCatalogue::instance().at(c.number);
    std::vector<std::string> fields = testing_support::defaultsOf(t);
    if (c.pasted > 0) {
        fields.at(0) = std::string(static_cast<std::size_t>(c.pasted), 'p');
    }
    fields.at(0) += extra;
    std::vector<std::string> items;
    for (const QString& a : addresses(c.entries)) {
        items.push_back(a.toStdString());
    }
    catalogue::ClockSeededRandom random;
    return QString::fromStdString(catalogue::composeCode(t, fields, items, random));
}

void boxAlone(benchmark::State& state, const BoxCase& c)
{
    QFont font(QStringLiteral("Noto Sans Mono CJK JP"));
    font.setPixelSize(11);
    std::unique_ptr<QWidget> widget;
    QPlainTextEdit* plain = nullptr;
    editor::CodeBox* view = nullptr;
    if (c.box == Box::PlainTextEdit) {
        // The settings that the code box had as a plain text view.
        plain = new QPlainTextEdit;
        plain->setLineWrapMode(QPlainTextEdit::NoWrap);
        plain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        plain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        plain->setTabChangesFocus(true);
        widget.reset(plain);
    } else {
        view = new editor::CodeBox;
        widget.reset(view);
    }
    widget->setFont(font);
    widget->resize(window::toPixels(catalogue::kCodeBoxRect).size());
    widget->show();
    QWidget* viewport = plain != nullptr ? plain->viewport() : view->viewport();
    const QString texts[] = {composed(c, ""), composed(c, "a")};
    auto set = [&](const QString& text) {
        if (plain != nullptr) {
            plain->setPlainText(text);
        } else {
            view->setCode(text);
        }
    };
    set(texts[0]);
    if (c.change != Change::NewText) {
        widget->setFocus();
        const int middle = static_cast<int>(texts[0].size() / 2);
        if (plain != nullptr) {
            QTextCursor cursor = plain->textCursor();
            cursor.setPosition(middle);
            plain->setTextCursor(cursor);
        } else {
            view->select(middle, middle);
        }
    }
    viewport->repaint();
    QApplication::processEvents();
    int turn = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        switch (c.change) {
        case Change::NewText:
            set(texts[turn % 2]);
            break;
        case Change::Typing:
            QTest::keyClick(widget.get(), turn % 2 == 0 ? Qt::Key_A : Qt::Key_Backspace);
            break;
        case Change::Selecting:
            QTest::keyClick(widget.get(), turn % 2 == 0 ? Qt::Key_Right : Qt::Key_Left, Qt::ShiftModifier);
            break;
        case Change::Asking:
            // What an input method asks after each key: where the caret is and what is around it.
            for (Qt::InputMethodQuery q : {Qt::ImCursorRectangle, Qt::ImSurroundingText, Qt::ImCursorPosition,
                                           Qt::ImAnchorPosition, Qt::ImCurrentSelection}) {
                benchmark::DoNotOptimize(widget->inputMethodQuery(q));
            }
            break;
        case Change::Painting:
            break;
        }
        if (c.change != Change::Asking) {
            viewport->repaint();
        }
        state.SetIterationTime(secondsSince(start));
        ++turn;
    }
}

// The colours and the marks against the box without them, in one run: each step is taken
// once each way, in turns, and timed apart; the time reported is the coloured one's, the
// plain one's stands beside it as a counter. In the window, the coloured window is the active
// one, its field with the keyboard (so its box also marks where the field's text went); the
// other window's boxes have their colours off, and its field is sent the same keys without
// the keyboard, so that it composes without the places, as the window did before the marks.
struct ColourCase {
    const char* name;
    const char* what;
    int number;
    const char* field;  // the field typed into; none for a key typed into the code box itself
    int entries;
    int fieldChars;
};

constexpr ColourCase kColourCases[] = {
    {"colours/keystroke+box/9/field:1MB", "9, 1 MB in Text6, a key in the field", 9, "Text6", 0, kMegabyte},
    {"colours/keystroke+box/31/entries:32767", "31, 32767 entries, a key in Text38", 31, "Text38", 32767, 0},
    {"colours/typing+box/31/entries:32767", "31, 32767 entries, a key in the long line", 31, nullptr, 32767, 0},
};

template <class Step> double timed(Step&& step)
{
    const auto start = Clock::now();
    step();
    return secondsSince(start);
}

// Takes each step both ways, in turns, the order changing at each turn.
template <class Coloured, class Plain> void inTurns(benchmark::State& state, Coloured&& coloured, Plain&& plain)
{
    double plainSeconds = 0;
    int turn = 0;
    for (auto _ : state) {
        double colouredSeconds = 0;
        if (turn % 2 == 0) {
            colouredSeconds = timed([&] { coloured(turn); });
            plainSeconds += timed([&] { plain(turn); });
        } else {
            plainSeconds += timed([&] { plain(turn); });
            colouredSeconds = timed([&] { coloured(turn); });
        }
        state.SetIterationTime(colouredSeconds);
        ++turn;
    }
    state.counters["plain"] = benchmark::Counter(plainSeconds, benchmark::Counter::kAvgIterations);
}

void colouredWindow(benchmark::State& state, const ColourCase& c)
{
    window::MainWindow forms[2];
    editor::CodeBox* boxes[2] = {};
    QWidget* targets[2] = {};
    for (int i = 0; i < 2; ++i) {
        window::MainWindow& form = forms[i];
        form.show();
        control<QListWidget>(form, QStringLiteral("List1"))->setCurrentRow(c.number);
        if (c.entries > 0) {
            bench::fillItemList(form, QStringLiteral("List3"), addresses(c.entries));
        }
        boxes[i] = control<editor::CodeBox>(form, QStringLiteral("Text1_%1").arg(c.number));
        auto* field = control<QLineEdit>(form, QString::fromLatin1(c.field != nullptr ? c.field : "Text38"));
        field->setText(c.fieldChars > 0 ? u'"' + QString(c.fieldChars - 1, u'a') : QStringLiteral("link"));
        field->end(false);
        targets[i] = field;
        if (c.field == nullptr) {
            const qsizetype middle = boxes[i]->code().size() / 2;
            boxes[i]->select(middle, middle);
            targets[i] = boxes[i];
        }
    }
    for (editor::CodeBox* box : forms[1].findChildren<editor::CodeBox*>()) {
        box->setColoursShown(false);
    }
    forms[0].activateWindow();
    if (!QTest::qWaitForWindowActive(&forms[0])) {
        state.SkipWithError("the window did not become active");
        return;
    }
    targets[0]->setFocus();
    QApplication::processEvents();
    for (editor::CodeBox* box : boxes) {
        box->viewport()->repaint();
    }
    const auto step = [&](int i, int turn) {
        QTest::keyClick(targets[i], turn % 2 == 0 ? Qt::Key_A : Qt::Key_Backspace);
        boxes[i]->viewport()->repaint();
    };
    inTurns(
        state, [&](int turn) { step(0, turn); }, [&](int turn) { step(1, turn); });
    if (boxes[0]->code() != boxes[1]->code()) {
        state.SkipWithError("the two windows' code boxes differ");
    } else if (c.field != nullptr && (boxes[0]->marks().empty() || !boxes[1]->marks().empty())) {
        state.SkipWithError("the marks are not where they should be");
    }
}

// The same for the code box alone, as boxAlone() has it: the window's box with its colours,
// against the same box with its colours off.
constexpr BoxCase kColourBoxCases[] = {
    {"colours/box/new-text/31/entries:32767", "31, 32767 entries, new text", Box::CodeBox, Change::NewText, 31, 32767,
     0},
    {"colours/box/new-text/9/paste:1MB", "9, 1 MB in Text6, new text", Box::CodeBox, Change::NewText, 9, 0, kMegabyte},
    {"colours/box/typing/31/entries:32767", "31, 32767 entries, key in the long line", Box::CodeBox, Change::Typing, 31,
     32767, 0},
    {"colours/box/paint/31/entries:32767", "31, 32767 entries, a paint", Box::CodeBox, Change::Painting, 31, 32767, 0},
    {"colours/box/new-text/9", "9, defaults, new text", Box::CodeBox, Change::NewText, 9, 0, 0},
};

void colouredBox(benchmark::State& state, const BoxCase& c)
{
    QFont font(QStringLiteral("Noto Sans Mono CJK JP"));
    font.setPixelSize(11);
    editor::CodeBox boxes[2];
    const QString texts[] = {composed(c, ""), composed(c, "a")};
    for (editor::CodeBox& box : boxes) {
        window::colourCodeBox(box);
        box.setFont(font);
        box.resize(window::toPixels(catalogue::kCodeBoxRect).size());
        box.show();
        box.setCode(texts[0]);
        const qsizetype middle = texts[0].size() / 2;
        box.select(middle, middle);
        box.viewport()->repaint();
    }
    boxes[1].setColoursShown(false);
    QApplication::processEvents();
    const auto step = [&](editor::CodeBox& box, int turn) {
        if (c.change == Change::NewText) {
            box.setCode(texts[turn % 2]);
        } else if (c.change == Change::Typing) {
            QTest::keyClick(&box, turn % 2 == 0 ? Qt::Key_A : Qt::Key_Backspace);
        }
        box.viewport()->repaint();
    };
    inTurns(
        state, [&](int turn) { step(boxes[0], turn); }, [&](int turn) { step(boxes[1], turn); });
}

// A key typed at the end of a long text in a field, a letter and then a backspace, up to the
// painted field or the painted window: template 9's Text6 in the window (the key composes the
// snippet anew), and a plain QLineEdit of the same face and place alone in a window of its own.
enum class Field { Program, Plain };
enum class Shown { Field, Window };

struct FieldLength {
    const char* name;
    int length;  // UTF-16 units
    bool latinOnly = false;
};

constexpr FieldLength kFieldLengths[] = {
    {"1KB", 1 << 10}, {"10KB", 10 << 10}, {"100KB", 100 << 10}, {"1MB", 1 << 20}, {"1MB-latin", 1 << 20, true}};

std::string fieldCaseName(Field field, Shown shown, const FieldLength& length)
{
    return std::string("field/") + (field == Field::Program ? "FieldEdit/" : "QLineEdit/") + length.name +
           (shown == Shown::Field ? "/key+field" : "/key+window");
}

void keyInLongField(benchmark::State& state, Field which, Shown shown, const FieldLength& text)
{
    const int length = text.length;
    window::MainWindow form;
    form.show();
    const bench::MessageField message(form, which == Field::Plain);
    QWidget* field = message.field;
    QWidget* window = message.window;
    bench::setFieldText(field, bench::messageText(length, text.latinOnly));
    field->setFocus();
    bench::toFieldEnd(field);
    window->repaint();
    QApplication::processEvents();
    bool letter = true;
    for (auto _ : state) {
        const auto start = Clock::now();
        QTest::keyClick(field, letter ? Qt::Key_A : Qt::Key_Backspace);
        if (shown == Shown::Field) {
            field->repaint();
        } else {
            window->repaint();
        }
        state.SetIterationTime(secondsSince(start));
        if (bench::fieldText(field).size() != length + (letter ? 1 : 0)) {
            state.SkipWithError("the key did not reach the field");
            break;
        }
        letter = !letter;
    }
}

// Adding the nth entry to template 31's list by its add button, the address typed into the
// entry field first, up to the painted code box; the entry goes again after each add, untimed.
void addingAnEntry(benchmark::State& state, int nth)
{
    window::MainWindow form;
    form.show();
    control<QListWidget>(form, QStringLiteral("List1"))->setCurrentRow(31);
    bench::fillItemList(form, QStringLiteral("List3"), addresses(nth - 1));
    auto* entry = control<window::FieldEdit>(form, QStringLiteral("Text35"));
    auto* add = control<QPushButton>(form, QStringLiteral("Command6"));
    auto* code = control<editor::CodeBox>(form, QStringLiteral("Text1_31"));
    QApplication::processEvents();
    int turn = 0;
    for (auto _ : state) {
        // A new address each time, so that the box can only hold it if this add composed.
        const QString address = QStringLiteral("http://www.example.com/added/%1.html").arg(turn++);
        entry->setText(address);
        const auto start = Clock::now();
        QTest::mouseClick(add, Qt::LeftButton);
        code->viewport()->repaint();
        state.SetIterationTime(secondsSince(start));
        if (!code->code().contains(address)) {
            state.SkipWithError("the code box does not hold the added entry");
            break;
        }
        bench::removeLastEntry(form, QStringLiteral("List3"));
    }
}

// The same step for a list alone, at the item list's size and face, up to its painted
// viewport: a QListWidget as the window's lists are today, and a list view over a
// QStringListModel, a view over a plain list of strings.
enum class ListKind { Widget, StringModel };

void addingToAListAlone(benchmark::State& state, ListKind kind, int nth)
{
    const QRect rect = window::toPixels(catalogue::TemplateCatalogue::instance().at(31).itemList->listRect);
    std::unique_ptr<QListView> view;
    QListWidget* widget = nullptr;
    QStringListModel* model = nullptr;
    if (kind == ListKind::Widget) {
        widget = new QListWidget;
        widget->addItems(addresses(nth - 1));
        view.reset(widget);
    } else {
        view = std::make_unique<QListView>();
        model = new QStringListModel(addresses(nth - 1), view.get());
        view->setModel(model);
    }
    view->setFont(QApplication::font("QListWidget"));
    view->setUniformItemSizes(true);
    view->resize(rect.size());
    view->show();
    view->viewport()->repaint();
    QApplication::processEvents();
    int turn = 0;
    for (auto _ : state) {
        const QString address = QStringLiteral("http://www.example.com/added/%1.html").arg(turn++);
        const auto start = Clock::now();
        if (widget != nullptr) {
            widget->addItem(address);
        } else {
            const int row = model->rowCount();
            model->insertRows(row, 1);
            model->setData(model->index(row), address);
        }
        view->viewport()->repaint();
        state.SetIterationTime(secondsSince(start));
        if (widget != nullptr) {
            delete widget->takeItem(widget->count() - 1);
        } else {
            model->removeRows(model->rowCount() - 1, 1);
        }
    }
}

constexpr int kAddedEntries[] = {32768, 100000};

std::string addCaseName(const char* what, int nth)
{
    return std::string(what) + "/entry:" + std::to_string(nth);
}

// The window as the program builds it, shows and paints it once, and tears it down.
void buildWindow(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = Clock::now();
        auto form = std::make_unique<window::MainWindow>();
        form->show();
        form->repaint();
        form.reset();
        state.SetIterationTime(secondsSince(start));
    }
}

void buildWindowOnly(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = Clock::now();
        auto form = std::make_unique<window::MainWindow>();
        state.SetIterationTime(secondsSince(start));
        form.reset();
    }
}

void showAndPaintOnly(benchmark::State& state)
{
    for (auto _ : state) {
        auto form = std::make_unique<window::MainWindow>();
        const auto start = Clock::now();
        form->show();
        form->repaint();
        state.SetIterationTime(secondsSince(start));
        form.reset();
    }
}

void destroyOnly(benchmark::State& state)
{
    for (auto _ : state) {
        auto form = std::make_unique<window::MainWindow>();
        form->show();
        form->repaint();
        const auto start = Clock::now();
        form.reset();
        state.SetIterationTime(secondsSince(start));
    }
}

void registerAll()
{
    for (const Keystroke& k : kKeystrokes) {
        bench::repeated(benchmark::RegisterBenchmark(k.name, [&k](benchmark::State& state) { keystroke(state, k); })
                            ->UseManualTime()
                            ->Unit(benchmark::kMicrosecond));
    }
    bench::repeated(benchmark::RegisterBenchmark("typing+box/31/entries:32767", typingIntoTheLongLine)
                        ->UseManualTime()
                        ->Unit(benchmark::kMicrosecond));
    for (const BoxCase& c : kBoxCases) {
        // The plain text view takes up to a second a step: fewer runs of it.
        bench::repeated(benchmark::RegisterBenchmark(c.name, [&c](benchmark::State& state) { boxAlone(state, c); })
                            ->UseManualTime()
                            ->Unit(benchmark::kMicrosecond),
                        c.box == Box::PlainTextEdit ? 3 : bench::kRepetitions);
    }
    for (const ColourCase& c : kColourCases) {
        bench::repeated(
            benchmark::RegisterBenchmark(c.name, [&c](benchmark::State& state) { colouredWindow(state, c); })
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond));
    }
    for (const BoxCase& c : kColourBoxCases) {
        bench::repeated(benchmark::RegisterBenchmark(c.name, [&c](benchmark::State& state) { colouredBox(state, c); })
                            ->UseManualTime()
                            ->Unit(benchmark::kMicrosecond));
    }
    for (const FieldLength& length : kFieldLengths) {
        for (Shown shown : {Shown::Field, Shown::Window}) {
            for (Field field : {Field::Program, Field::Plain}) {
                // A key in a megabyte of mixed text takes about a second in a QLineEdit: fewer runs.
                const bool slow = length.length >= (1 << 20) && !length.latinOnly;
                bench::repeated(benchmark::RegisterBenchmark(fieldCaseName(field, shown, length).c_str(),
                                                             [field, shown, &length](benchmark::State& state) {
                                                                 keyInLongField(state, field, shown, length);
                                                             })
                                    ->UseManualTime()
                                    ->Unit(benchmark::kMicrosecond),
                                slow ? 5 : bench::kRepetitions);
            }
        }
    }
    for (int nth : kAddedEntries) {
        bench::repeated(benchmark::RegisterBenchmark(addCaseName("add/31", nth).c_str(),
                                                     [nth](benchmark::State& state) { addingAnEntry(state, nth); })
                            ->UseManualTime()
                            ->Unit(benchmark::kMicrosecond));
        for (auto [name, kind] : {std::pair{"list/QListWidget", ListKind::Widget},
                                  std::pair{"list/QStringListModel", ListKind::StringModel}}) {
            bench::repeated(benchmark::RegisterBenchmark(
                                addCaseName(name, nth).c_str(),
                                [kind, nth](benchmark::State& state) { addingToAListAlone(state, kind, nth); })
                                ->UseManualTime()
                                ->Unit(benchmark::kMicrosecond));
        }
    }
    for (auto [name, fn] :
         {std::pair{"window/build", &buildWindowOnly}, std::pair{"window/show+paint", &showAndPaintOnly},
          std::pair{"window/destroy", &destroyOnly}, std::pair{"window/all", &buildWindow}}) {
        bench::repeated(benchmark::RegisterBenchmark(name, fn)->UseManualTime()->Unit(benchmark::kMillisecond));
    }
}

void printFigures(const bench::MedianReporter& reporter)
{
    std::printf("\nKeystroke to code box, medians (offscreen):\n");
    bench::printAgainstGoal(reporter, "keystroke/9", "template 9, one key in Text6", 1e-3);
    bench::printAgainstGoal(reporter, "keystroke/31/entries:32767", "template 31, 32767 entries, one key in Text38",
                            16e-3);
    const bench::Figure* checked = reporter.find("keystroke/9/field:1MB");
    const bench::Figure* unchecked = reporter.find("keystroke/9/field:1MB/unchecked");
    if (checked != nullptr && unchecked != nullptr) {
        std::printf("  %-52s %10s\n  %-52s %10s   checked / unchecked: %.2f\n", "template 9, 1 MB in Text6, one key",
                    bench::duration(checked->seconds).c_str(), "  the same, the field unchecked",
                    bench::duration(unchecked->seconds).c_str(), checked->seconds / unchecked->seconds);
    }
    std::printf("  and up to the next painted frame:\n");
    bench::printAgainstGoal(reporter, "keystroke+paint/9", "template 9, one key in Text6", 16e-3);
    bench::printAgainstGoal(reporter, "keystroke+paint/31/entries:32767",
                            "template 31, 32767 entries, one key in Text38", 16e-3);
    std::printf("  and up to the code box's next painted frame:\n");
    bench::printAgainstGoal(reporter, "keystroke+box/31/entries:32767", "template 31, 32767 entries, one key in Text38",
                            16e-3);
    bench::printAgainstGoal(reporter, "keystroke+box/9/field:1MB", "template 9, 1 MB in Text6, one key in Text6",
                            16e-3);
    if (const bench::Figure* f = reporter.find("keystroke/9/field:1MB")) {
        std::printf("    of which the key in the field up to the new text in the box:  %s\n",
                    bench::duration(f->seconds).c_str());
    }
    bench::printAgainstGoal(reporter, "typing+box/31/entries:32767", "template 31, 32767 entries, key in the long line",
                            16e-3);
    std::printf("\nThe code box against the plain text view it replaced, alone, up to the painted box:\n");
    std::printf("  %-44s %12s %12s %8s\n", "template", "plain view", "code box", "ratio");
    for (std::size_t i = 0; i + 1 < std::size(kBoxCases); i += 2) {
        const bench::Figure* plain = reporter.find(kBoxCases[i].name);
        const bench::Figure* view = reporter.find(kBoxCases[i + 1].name);
        if (plain != nullptr && view != nullptr) {
            std::printf("  %-44s %12s %12s %7.0fx\n", kBoxCases[i].what, bench::duration(plain->seconds).c_str(),
                        bench::duration(view->seconds).c_str(), plain->seconds / view->seconds);
        }
    }
    std::printf("\nColours and marks against the box without them, in turns, up to the painted box:\n");
    std::printf("  %-44s %12s %12s %8s\n", "case", "coloured", "plain", "ratio");
    const auto againstPlain = [&](const char* name, const char* what) {
        const bench::Figure* f = reporter.find(name);
        const auto plain = f != nullptr ? f->counters.find("plain") : benchmark::UserCounters::const_iterator();
        if (f != nullptr && plain != f->counters.end()) {
            std::printf("  %-44s %12s %12s %7.2fx\n", what, bench::duration(f->seconds).c_str(),
                        bench::duration(plain->second.value).c_str(), f->seconds / plain->second.value);
        }
    };
    std::printf("  in the window (coloured: with the marks too):\n");
    for (const ColourCase& c : kColourCases) {
        againstPlain(c.name, c.what);
    }
    std::printf("  the box alone:\n");
    for (const BoxCase& c : kColourBoxCases) {
        againstPlain(c.name, c.what);
    }
    std::printf("\nA key at the end of a long text in template 9's Text6 (Japanese and Latin; Latin only\n"
                "where it says so), against a plain QLineEdit of the same face alone, up to the painted\n"
                "field and up to the painted window (offscreen):\n");
    std::printf("  %-10s %-8s %12s %12s %8s\n", "text", "up to", "FieldEdit", "QLineEdit", "ratio");
    for (const FieldLength& length : kFieldLengths) {
        for (Shown shown : {Shown::Field, Shown::Window}) {
            const bench::Figure* program = reporter.find(fieldCaseName(Field::Program, shown, length));
            const bench::Figure* plain = reporter.find(fieldCaseName(Field::Plain, shown, length));
            if (program != nullptr && plain != nullptr) {
                std::printf("  %-10s %-8s %12s %12s %7.2fx\n", length.name, shown == Shown::Field ? "field" : "window",
                            bench::duration(program->seconds).c_str(), bench::duration(plain->seconds).c_str(),
                            program->seconds / plain->seconds);
            }
        }
    }
    std::printf("\nAdding an entry to template 31's list by its add button, up to the painted code box; and\n"
                "the same entry added to a list alone, up to its painted viewport:\n");
    std::printf("  %-14s %12s %14s %18s %12s\n", "entry", "window", "QListWidget", "QStringListModel", "ratio");
    for (int nth : kAddedEntries) {
        const bench::Figure* window = reporter.find(addCaseName("add/31", nth));
        const bench::Figure* widget = reporter.find(addCaseName("list/QListWidget", nth));
        const bench::Figure* model = reporter.find(addCaseName("list/QStringListModel", nth));
        if (window != nullptr && widget != nullptr && model != nullptr) {
            std::printf("  %-14s %12s %14s %18s %11.2fx\n", (std::to_string(nth) + "th").c_str(),
                        bench::duration(window->seconds).c_str(), bench::duration(widget->seconds).c_str(),
                        bench::duration(model->seconds).c_str(), widget->seconds / model->seconds);
        }
    }
    std::printf("\nThe window with its 33 panels, medians:\n");
    for (const char* name : {"window/build", "window/show+paint", "window/destroy", "window/all"}) {
        if (const bench::Figure* f = reporter.find(name)) {
            std::printf("  %-20s %10s\n", name, bench::duration(f->seconds).c_str());
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    window::applyLook(app);
    return bench::runAndReport(&argc, argv, registerAll, printFigures, true);
}
