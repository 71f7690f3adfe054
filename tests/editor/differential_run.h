#pragma once

// The heart of the differential run: one step given to both controls, and the comparison of
// text, caret and selection after it, through what each of the view's paragraph breaks stands
// for in the box. The rules are the README's differences, each named; nothing else may differ.

#include "editor_fixture.h"

#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace differential {

using editor_testing::asParagraphs;
using editor_testing::Pair;
using editor_testing::paragraphBreaksOf;
using editor_testing::positionWithBreaks;
using editor_testing::Step;
using editor_testing::withBreaks;

inline bool isRightToLeft(QChar c)
{
    const QChar::Direction d = c.direction();
    return d == QChar::DirR || d == QChar::DirAL;
}
// ---- the allowed differences, one rule each (the README's list)

enum class Rule {
    // Line breaks are kept as they are: each paragraph break of the view stands for the break
    // the box holds (Enter types CR LF), and a lone CR and a lone LF that come together are one
    // CR LF; the caret then stands at one end of it, where the view has it between two breaks.
    BreaksKeptAsTheyAre,
    // Left and Right move in the text's order in right-to-left text too.
    LogicalMovesInRightToLeftText,
    // Backspace takes back a whole grapheme cluster; the view takes back one code point.
    BackspaceByGraphemeCluster,
    // A move by drag within the box is undone and redone in two steps.
    DragMoveUndoesInTwoSteps,
    // A caret move, a click and a paste end a run of typing (or deleting) for undo; the view
    // joins typing that goes on where the last ended, whatever came between.
    TypingRunsEndAtMovesClicksAndPastes,
    // The caret and the anchor stand only between whole characters: where the view's stand
    // inside one (a word move that ends after a space with a combining mark on it, an arrow
    // after Devanagari, whose rules in Qt split the emoji after it), the box's stand at the
    // nearest place before or after; and Delete there takes the whole character.
    WholeCharacters,
    // Undoing a paste or a drop at the very start of the text leaves the caret at the start;
    // the view puts it at the end of the first line.
    PasteAtStartUndone,
    // After an input method's commit, Up and Down keep the column the caret now stands in;
    // the view keeps the one from before the commit.
    ColumnAfterCommit,
};

inline const char* ruleName(Rule rule)
{
    switch (rule) {
    case Rule::BreaksKeptAsTheyAre:
        return "line breaks kept as they are";
    case Rule::LogicalMovesInRightToLeftText:
        return "logical moves in right-to-left text";
    case Rule::BackspaceByGraphemeCluster:
        return "Backspace by grapheme cluster";
    case Rule::DragMoveUndoesInTwoSteps:
        return "two-step undo of a drag move";
    case Rule::TypingRunsEndAtMovesClicksAndPastes:
        return "typing runs end at caret moves, clicks and pastes";
    case Rule::WholeCharacters:
        return "the caret between whole characters";
    case Rule::PasteAtStartUndone:
        return "a paste at the start undone";
    case Rule::ColumnAfterCommit:
        return "the column after a commit";
    }
    return "";
}

inline bool isKey(const Step& s, int key, Qt::KeyboardModifiers mods = {})
{
    return s.kind == Step::Kind::Key && s.key == key && s.modifiers == mods;
}

inline bool isUndo(const Step& s)
{
    return isKey(s, Qt::Key_Z, Qt::ControlModifier);
}

inline bool isRedo(const Step& s)
{
    return isKey(s, Qt::Key_Y, Qt::ControlModifier) || isKey(s, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
}

// Whether an input method's step commits text, which starts a run of typing of its own.
inline bool commitsText(const Step& s)
{
    return s.kind == Step::Kind::Input &&
           std::any_of(s.input.begin(), s.input.end(), [](const auto& e) { return !e.commit.isEmpty(); });
}

inline QString around(const QString& text, qsizetype at)
{
    const qsizetype from = std::max<qsizetype>(0, at - 30);
    return QStringLiteral("%1\"%2\"%3 (%4 characters)")
        .arg(from > 0 ? QStringLiteral("...") : QString(), editor_testing::escaped(text.mid(from, 60)),
             from + 60 < text.size() ? QStringLiteral("...") : QString())
        .arg(text.size());
}

// The view's selection, as the box would hold it.
inline QString selectedIn(const QString& raw, const QStringList& breaks, std::pair<int, int> selection)
{
    const qsizetype from = positionWithBreaks(raw, breaks, selection.first);
    const qsizetype to = positionWithBreaks(raw, breaks, selection.second);
    return withBreaks(raw, breaks).mid(from, to - from);
}

inline qsizetype firstDifference(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a.at(i) == b.at(i)) {
        ++i;
    }
    return i;
}

// Where a sequence starts: a text, and the selection in it.
struct Start {
    QString text;
    qsizetype anchor = 0;
    qsizetype caret = 0;
};

// ---- one run: both controls, and what the view's paragraph breaks stand for

class Run {
public:
    Run(Pair& pair, const Start& start) : p_(pair)
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("start"));
        if (editor_testing::platformHasSelection()) {
            QGuiApplication::clipboard()->setText(QStringLiteral("chosen"), QClipboard::Selection);
        }
        p_.setText(start.text);
        breaks_ = paragraphBreaksOf(start.text);
        if (start.anchor != 0 || start.caret != 0) {
            p_.box->select(start.anchor, start.caret);
            placeTheirs(start.anchor, start.caret);
        }
        remember();
        QObject::connect(doc(), &QTextDocument::contentsChange, &guard_, [this](int from, int removed, int added) {
            changes_.append({from, removed, added});
        });
    }

    // One step to both; false, with the reason, when they part in a way no rule allows.
    bool step(const Step& s, QString* why)
    {
        ++steps();
        syncBars(s);
        Before before;
        before.raw = raw();
        before.breaks = breaks_;
        before.text = withBreaks(before.raw, before.breaks);
        before.undo = undoIndex();
        before.oursCaret = p_.box->caret();
        // As numbers: a cursor of the view's would follow its edits.
        const QTextCursor cursor = p_.reference->textCursor();
        before.theirs = {cursor.selectionStart(), cursor.selectionEnd()};
        before.block = cursor.block().text();
        const QStringList brought = brings(s, before.theirs);
        startRun(s);

        Clipboards clipboards(s);
        changes_.clear();
        editor_testing::send(s, p_.theirs(), p_.reference);
        clipboards.viewDone();
        editor_testing::send(s, p_.ours(), p_.reference);
        const QString copyProblem = clipboards.copyProblem(selectedIn(before.raw, before.breaks, before.theirs));
        const QString selectionProblem = clipboards.selectionProblem(boxSelection());
        if (!copyProblem.isEmpty()) {
            *why = copyProblem;
            return false;
        }
        twoStepUndo(s, before.undo);
        if (isKey(s, Qt::Key_Backspace) && before.theirs.first == before.theirs.second &&
            p_.box->code() != before.text) {
            backspaceRestOfCluster(before.text, before.oursCaret);
        }
        if (isKey(s, Qt::Key_Delete) && before.theirs.first == before.theirs.second) {
            deleteRestOfPair();
        }
        if ((isKey(s, Qt::Key_Backspace, Qt::ControlModifier) || isKey(s, Qt::Key_Delete, Qt::ControlModifier)) &&
            before.theirs.first == before.theirs.second) {
            deleteRestOfCharacter(before.text);
        }
        if (s.kind == Step::Kind::Input) {
            columnAfterCommit(s);
        }

        const std::optional<QStringList> breaks = breaksAfter(s, before, brought);
        if (!breaks) {
            // Where the breaks cannot be told from the step, the box's own ones serve, if its
            // text is the view's up to their kind.
            const QString r = raw();
            if (asParagraphs(p_.box->code()) != r) {
                *why = textsDiffer(
                    withBreaks(r, before.breaks.size() == r.count(QChar(0x2029)) ? before.breaks : breaks_));
                return false;
            }
            breaks_ = paragraphBreaksOf(p_.box->code());
        } else {
            breaks_ = *breaks;
        }
        const QString expected = withBreaks(raw(), breaks_);
        if (p_.box->code() != expected) {
            *why = textsDiffer(expected);
            return false;
        }
        const int rightToLeft = uses()[Rule::LogicalMovesInRightToLeftText];
        if (!samePlaces(s, before, why)) {
            return false;
        }
        // Where the view moved across the screen, it chose other text than the box.
        if (!selectionProblem.isEmpty() && uses()[Rule::LogicalMovesInRightToLeftText] == rightToLeft) {
            *why = selectionProblem;
            return false;
        }
        rememberHistory(s, before);
        if (hasMeeting()) {
            used(Rule::BreaksKeptAsTheyAre);
            startAgainFromBox();
        }
        return true;
    }

    static long long& steps()
    {
        static long long count = 0;
        return count;
    }

    static std::map<Rule, int>& uses()
    {
        static std::map<Rule, int> counts;
        return counts;
    }

private:
    struct Snapshot {
        QString raw;
        QStringList breaks;
    };

    // The state before a step, as the checks after it need it.
    struct Before {
        QString raw;
        QStringList breaks;
        QString text;  // the view's, with the box's breaks
        int undo = 0;
        qsizetype oursCaret = 0;
        std::pair<int, int> theirs;  // the view's selection
        QString block;               // the view's paragraph of the caret
    };

    // What a step does to the clipboard and to the selection clipboard. A sentinel stands in
    // them before each control's turn, so that it shows whether the control wrote; the
    // clipboard keeps the box's copy, so a paste brings both the same.
    class Clipboards {
    public:
        explicit Clipboards(const Step& s)
            : copies_(isKey(s, Qt::Key_C, Qt::ControlModifier) || isKey(s, Qt::Key_X, Qt::ControlModifier)),
              selection_(editor_testing::platformHasSelection() && s.kind != Step::Kind::MiddleClick),
              clipboard_(QGuiApplication::clipboard()), before_(clipboard_->text()),
              selectionBefore_(selection_ ? clipboard_->text(QClipboard::Selection) : QString())
        {
            set();
        }

        void viewDone()
        {
            viewCopied_ = copies_ && clipboard_->text() != sentinel();
            viewChose_ = selection_ && clipboard_->text(QClipboard::Selection) != sentinel();
            set();
            if (selection_) {
                // The box's own turn starts from what was chosen before.
                clipboard_->setText(selectionBefore_, QClipboard::Selection);
            }
        }

        // After the box's turn: what is wrong with what it copied, or nothing.
        QString copyProblem(const QString& viewSelectionBefore) const
        {
            if (!copies_) {
                return {};
            }
            const QString copied = clipboard_->text();
            if (viewCopied_ != (copied != sentinel())) {
                return QStringLiteral("one copied and the other did not: ours has %1").arg(around(copied, 0));
            }
            if (viewCopied_ && copied != viewSelectionBefore) {
                return QStringLiteral("the box copied another text:\n    ours:      %1\n    selection: %2")
                    .arg(around(copied, 0), around(viewSelectionBefore, 0));
            }
            if (!viewCopied_) {
                clipboard_->setText(before_);
            }
            return {};
        }

        // Where the view chose text for the selection clipboard, the box chose its own.
        QString selectionProblem(const QString& boxSelection) const
        {
            const QString chosen = clipboard_->text(QClipboard::Selection);
            if (!viewChose_ || chosen == boxSelection) {
                return {};
            }
            return QStringLiteral("the selection clipboard differs:\n    it holds:  %1\n    selection: %2")
                .arg(around(chosen, 0), around(boxSelection, 0));
        }

    private:
        static QString sentinel() { return QStringLiteral("\u2063clipboard untouched\u2063"); }
        void set()
        {
            if (copies_) {
                clipboard_->setText(sentinel());
            }
            if (selection_) {
                clipboard_->setText(sentinel(), QClipboard::Selection);
            }
        }

        bool copies_;
        bool selection_;
        QClipboard* clipboard_;
        QString before_;
        QString selectionBefore_;
        bool viewCopied_ = false;
        bool viewChose_ = false;
    };

    QString boxSelection() const
    {
        return p_.box->code().mid(std::min(p_.box->anchor(), p_.box->caret()),
                                  std::abs(p_.box->anchor() - p_.box->caret()));
    }

    QString textsDiffer(const QString& expected) const
    {
        const qsizetype at = firstDifference(p_.box->code(), expected);
        return QStringLiteral("texts differ at %1:\n    ours:   %2\n    theirs: %3")
            .arg(at)
            .arg(around(p_.box->code(), at), around(expected, at));
    }

    // A run of typing ends where the box ends it: the view is made to start anew there too.
    void startRun(const Step& s)
    {
        const bool runs = s.kind == Step::Kind::Type || isKey(s, Qt::Key_Backspace) || isKey(s, Qt::Key_Delete);
        if (runs && runEnded_) {
            doc()->setModified(false);  // the view's next edit is an undo step of its own
            used(Rule::TypingRunsEndAtMovesClicksAndPastes);
        }
        // A commit starts a run of its own in both, which typing then goes on in.
        runEnded_ = runs || commitsText(s) ? false : runEnded_ || endsRun(s);
    }

    // A move by drag is two steps to undo in the box, one in the view.
    void twoStepUndo(const Step& s, int undo0)
    {
        if ((isUndo(s) && undoIndex() < undo0 && dragMoves_.count(undo0) != 0) ||
            (isRedo(s) && undoIndex() > undo0 && dragMoves_.count(undoIndex()) != 0)) {
            used(Rule::DragMoveUndoesInTwoSteps);
            editor_testing::send(s, p_.ours());
        }
    }

    // What the view's paragraph breaks stand for after the step, where that can be told.
    std::optional<QStringList> breaksAfter(const Step& s, const Before& before, const QStringList& brought) const
    {
        const QString raw1 = raw();
        const int undo1 = undoIndex();
        if ((isUndo(s) || isRedo(s)) && undo1 != before.undo) {
            const auto it = snapshots_.find(undo1);
            if (it != snapshots_.end() && it->second.raw == raw1) {
                return it->second.breaks;
            }
            return std::nullopt;
        }
        if (raw1 == before.raw && changes_.isEmpty()) {
            return before.breaks;
        }
        return spliced(before.raw, raw1, before.breaks, brought);
    }

    // The caret and the anchor are where the view has them, counted as the box counts.
    bool samePlaces(const Step& s, const Before& before, QString* why)
    {
        const QString r = raw();
        const QTextCursor theirs = p_.reference->textCursor();
        qsizetype caret = positionWithBreaks(r, breaks_, theirs.position());
        qsizetype anchor = positionWithBreaks(r, breaks_, theirs.anchor());
        if (movesInRightToLeftLine(s, before.block, theirs.block().text())) {
            // Where the view moved on screen, the box moved in the text's order: the view
            // follows the box from here.
            const bool forward = s.key == Qt::Key_Right;
            const qsizetype c = p_.box->caret();
            if ((c != caret || p_.box->anchor() != anchor) &&
                (forward ? c >= before.oursCaret || c == p_.box->code().size() : c <= before.oursCaret || c == 0)) {
                used(Rule::LogicalMovesInRightToLeftText);
                placeTheirs(p_.box->anchor(), c);
                caret = c;
                anchor = p_.box->anchor();
            }
        }
        if (samePlace(p_.box->caret(), caret) && samePlace(p_.box->anchor(), anchor)) {
            return true;
        }
        if (wholeCharacterPlace(p_.box->caret(), caret) && wholeCharacterPlace(p_.box->anchor(), anchor)) {
            used(Rule::WholeCharacters);
            placeTheirs(p_.box->anchor(), p_.box->caret());
            return true;
        }
        if (isUndo(s) && pastesAtStart_.count(before.undo) != 0 && p_.box->caret() == 0 && p_.box->anchor() == 0 &&
            theirs.position() == theirs.anchor() &&
            theirs.position() == std::min(doc()->firstBlock().length(), doc()->characterCount() - 1)) {
            used(Rule::PasteAtStartUndone);
            placeTheirs(0, 0);
            return true;
        }
        *why = QStringLiteral("caret and anchor differ:\n    ours:   caret %1, anchor %2\n    theirs: caret %3, "
                              "anchor %4 (as the box counts)\n    text:   %5")
                   .arg(p_.box->caret())
                   .arg(p_.box->anchor())
                   .arg(caret)
                   .arg(anchor)
                   .arg(around(p_.box->code(), std::min(caret, p_.box->caret())));
        return false;
    }

    // For undo and redo later: what the breaks stood for at this point of the view's history,
    // and which of its steps were moves by drag.
    void rememberHistory(const Step& s, const Before& before)
    {
        const int undo1 = undoIndex();
        if (!(isUndo(s) || isRedo(s)) && (raw() != before.raw || undo1 != before.undo)) {
            dragMoves_.erase(dragMoves_.lower_bound(undo1), dragMoves_.end());
            pastesAtStart_.erase(pastesAtStart_.lower_bound(undo1), pastesAtStart_.end());
            const bool pastes = isKey(s, Qt::Key_V, Qt::ControlModifier) || s.kind == Step::Kind::MiddleClick ||
                                s.kind == Step::Kind::Drag;
            if (pastes && undo1 > before.undo && std::any_of(changes_.begin(), changes_.end(), [](const Change& c) {
                    return c.from == 0 && c.added > 0;
                })) {
                pastesAtStart_.insert(undo1);
            }
            if (s.kind == Step::Kind::Drag && !(s.modifiers & Qt::ControlModifier) && undo1 > before.undo &&
                raw().size() == before.raw.size() && p_.box->code().size() == before.text.size()) {
                dragMoves_.insert(undo1);
            }
        }
        remember();
    }

    QTextDocument* doc() const { return p_.reference->document(); }

    static bool endsRun(const Step& s)
    {
        if (s.isMouse() || isKey(s, Qt::Key_V, Qt::ControlModifier)) {
            return true;
        }
        static const int moves[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,
                                    Qt::Key_Home, Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown};
        return s.kind == Step::Kind::Key && std::find(std::begin(moves), std::end(moves), s.key) != std::end(moves);
    }
    QString raw() const { return doc()->toRawText(); }
    int undoIndex() const { return doc()->availableUndoSteps(); }
    static void used(Rule rule) { ++uses()[rule]; }

    void remember() { snapshots_[undoIndex()] = {raw(), breaks_}; }

    // The breaks that a step brings into the text, in order.
    QStringList brings(const Step& s, std::pair<int, int> theirs) const
    {
        switch (s.kind) {
        case Step::Kind::Type:
            return paragraphBreaksOf(s.text);
        case Step::Kind::Key:
            if (isKey(s, Qt::Key_Return) || isKey(s, Qt::Key_Enter)) {
                used(Rule::BreaksKeptAsTheyAre);  // Enter types CR LF
                return {QStringLiteral("\r\n")};
            }
            if (isKey(s, Qt::Key_V, Qt::ControlModifier)) {
                return paragraphBreaksOf(QGuiApplication::clipboard()->text());
            }
            return {};
        case Step::Kind::Input: {
            QString all;
            for (const InputEvent& e : s.input) {
                all += e.commit;
            }
            return paragraphBreaksOf(all);
        }
        case Step::Kind::MiddleClick:
            return paragraphBreaksOf(QGuiApplication::clipboard()->text(QClipboard::Selection));
        case Step::Kind::Drag:
            return paragraphBreaksOf(selectedIn(raw(), breaks_, theirs));
        default:
            return {};
        }
    }

    // The breaks after a change from raw0 to raw1: those outside the changed stretch stay, the
    // new ones inside it are what the step brought, if their number says so. The stretch is the
    // one the view reports where it reports one change; else the one between the texts' common
    // start and end (a break put in for a break would look like no change at all).
    std::optional<QStringList> spliced(const QString& raw0, const QString& raw1, const QStringList& breaks0,
                                       const QStringList& brought) const
    {
        const qsizetype n0 = raw0.size();
        const qsizetype n1 = raw1.size();
        qsizetype prefix = 0;
        qsizetype oldEnd = 0;
        qsizetype newEnd = 0;
        const bool one = changes_.size() == 1;
        const Change c = one ? changes_.front() : Change{};
        if (one && c.from + c.removed <= n0 && c.from + c.added <= n1 && raw0.left(c.from) == raw1.left(c.from) &&
            raw0.mid(c.from + c.removed) == raw1.mid(c.from + c.added)) {
            prefix = c.from;
            oldEnd = c.from + c.removed;
            newEnd = c.from + c.added;
        } else {
            int from = std::numeric_limits<int>::max();
            for (const Change& change : changes_) {
                from = std::min(from, change.from);
            }
            prefix = std::min<qsizetype>(firstDifference(raw0, raw1), from);
            qsizetype suffix = 0;
            while (suffix < n0 - prefix && suffix < n1 - prefix &&
                   raw0.at(n0 - 1 - suffix) == raw1.at(n1 - 1 - suffix)) {
                ++suffix;
            }
            oldEnd = n0 - suffix;
            newEnd = n1 - suffix;
        }
        const QChar separator(0x2029);
        const qsizetype before = raw0.left(prefix).count(separator);
        const qsizetype removed = raw0.mid(prefix, oldEnd - prefix).count(separator);
        const qsizetype added = raw1.mid(prefix, newEnd - prefix).count(separator);
        if (added != brought.size()) {
            return std::nullopt;
        }
        QStringList out = breaks0.mid(0, before);
        out += brought;
        out += breaks0.mid(before + removed);
        return out;
    }

    // Where the box took back one whole grapheme cluster with Backspace, the view takes back
    // the rest of it one code point at a time.
    void backspaceRestOfCluster(const QString& expected0, qsizetype caret0)
    {
        if (caret0 == 0) {
            return;
        }
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, expected0);
        finder.setPosition(static_cast<int>(caret0));
        const qsizetype start = finder.toPreviousBoundary();
        if (start < 0 || caret0 - start < 2 || p_.box->caret() != start ||
            p_.box->code() != QString(expected0).remove(start, caret0 - start)) {
            return;
        }
        // breaks_ still holds the breaks from before the step; a cluster has none.
        for (qsizetype i = 0; i < caret0 - start; ++i) {
            const QString r = raw();
            if (r.count(QChar(0x2029)) != breaks_.size() || withBreaks(r, breaks_) == p_.box->code() ||
                positionWithBreaks(r, breaks_, p_.reference->textCursor().position()) <= start) {
                break;
            }
            QTest::keyClick(p_.reference, Qt::Key_Backspace);
            used(Rule::BackspaceByGraphemeCluster);
        }
    }

    // Where the view's Delete took only the first half of a surrogate pair (after Devanagari,
    // Qt's rules put a boundary inside the emoji that follows), it takes the second half too.
    void deleteRestOfPair()
    {
        const QString r = raw();
        const int at = p_.reference->textCursor().position();
        if (at < r.size() && r.at(at).isLowSurrogate() && (at == 0 || !r.at(at - 1).isHighSurrogate()) &&
            withBreaks(r, breaks_).remove(positionWithBreaks(r, breaks_, at), 1) == p_.box->code()) {
            QTest::keyClick(p_.reference, Qt::Key_Delete);
            used(Rule::WholeCharacters);
        }
    }

    // Where the view's word delete took only part of a character (a space or a comma with a
    // combining mark on it), the box took it whole: the view takes the rest, in the same step
    // of its history.
    void deleteRestOfCharacter(const QString& before)
    {
        const QString r = raw();
        if (r.count(QChar(0x2029)) != breaks_.size()) {
            return;
        }
        const QString theirs = withBreaks(r, breaks_);
        const QString ours = p_.box->code();
        if (ours.size() >= theirs.size()) {
            return;
        }
        const auto removed = [&before](const QString& after) {
            const qsizetype from = firstDifference(before, after);
            qsizetype suffix = 0;
            while (suffix < after.size() - from &&
                   before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix)) {
                ++suffix;
            }
            return std::pair<qsizetype, qsizetype>(from, before.size() - suffix);
        };
        const auto [v0, v1] = removed(theirs);
        const auto [b0, b1] = removed(ours);
        // Every place from the view's end of the deletion to the box's, that one excepted, is
        // inside a character.
        const auto inside = [&before](qsizetype from, qsizetype to) {
            for (qsizetype p = from; p < to; ++p) {
                if (betweenCharacters(before, p)) {
                    return false;
                }
            }
            return true;
        };
        if (b0 > v0 || v1 > b1 || QString(before).remove(b0, b1 - b0) != ours || !inside(b0 + 1, v0 + 1) ||
            !inside(v1, b1)) {
            return;
        }
        QTextCursor c(doc());
        c.joinPreviousEditBlock();
        c.setPosition(toTheirs(v0));
        c.setPosition(toTheirs(v0 + b1 - v1), QTextCursor::KeepAnchor);
        c.removeSelectedText();
        c.setPosition(toTheirs(b0));
        c.setPosition(toTheirs(v0), QTextCursor::KeepAnchor);
        c.removeSelectedText();
        c.endEditBlock();
        used(Rule::WholeCharacters);
    }

    // After a commit, the view's caret keeps the column it had before, for Up and Down; the
    // box's takes the one it stands in.
    void columnAfterCommit(const Step& s)
    {
        const bool selects =
            std::any_of(s.input.begin(), s.input.end(), [](const editor_testing::InputEvent& e) { return e.select; });
        QTextCursor c = p_.reference->textCursor();
        if (commitsText(s) && !selects && c.verticalMovementX() != -1) {
            c.setVerticalMovementX(-1);
            p_.reference->setTextCursor(c);
            used(Rule::ColumnAfterCommit);
        }
    }

    // Whether a place stands between two whole characters of the box's text, as its caret may.
    bool betweenCharacters(qsizetype place) const { return betweenCharacters(p_.box->code(), place); }
    static bool betweenCharacters(const QString& text, qsizetype place)
    {
        if (place <= 0 || place >= text.size()) {
            return true;
        }
        if (text.at(place).isLowSurrogate() && text.at(place - 1).isHighSurrogate()) {
            return false;
        }
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        finder.setPosition(static_cast<int>(place));
        return finder.isAtBoundary();
    }

    // The box's place is the nearest whole-character place before or after the view's, which
    // stands inside a character.
    bool wholeCharacterPlace(qsizetype ours, qsizetype theirs) const
    {
        if (ours == theirs) {
            return true;
        }
        if (betweenCharacters(theirs) || !betweenCharacters(ours)) {
            return false;
        }
        for (qsizetype p = std::min(ours, theirs) + 1; p < std::max(ours, theirs); ++p) {
            if (p != theirs && betweenCharacters(p)) {
                return false;
            }
        }
        return true;
    }

    static bool movesInRightToLeftLine(const Step& s, const QString& before, const QString& after)
    {
        if (s.kind != Step::Kind::Key || (s.key != Qt::Key_Left && s.key != Qt::Key_Right)) {
            return false;
        }
        return std::any_of(before.begin(), before.end(), isRightToLeft) ||
               std::any_of(after.begin(), after.end(), isRightToLeft);
    }

    // A place in the box's text and the view's place for it (both counted as the box counts)
    // are the same, or the box's is an end of a CR LF that came together from a lone CR and a
    // lone LF, where the view's is between its two breaks.
    bool samePlace(qsizetype ours, qsizetype theirs) const
    {
        const QString text = p_.box->code();
        // The view's places fall on whole breaks only: a place between a CR and an LF is one
        // between two of its breaks, where the box has one break and no place.
        const bool between =
            theirs > 0 && theirs < text.size() && text.at(theirs - 1) == u'\r' && text.at(theirs) == u'\n';
        if (between && (ours == theirs - 1 || ours == theirs + 1)) {
            used(Rule::BreaksKeptAsTheyAre);
            return true;
        }
        return !between && ours == theirs;
    }

    bool hasMeeting() const
    {
        const QString r = raw();
        for (qsizetype i = 0, k = 0; i + 1 < r.size(); ++i) {
            if (r.at(i) != QChar(0x2029)) {
                continue;
            }
            if (breaks_.at(k) == QLatin1String("\r") && r.at(i + 1) == QChar(0x2029) &&
                breaks_.at(k + 1) == QLatin1String("\n")) {
                return true;
            }
            ++k;
        }
        return false;
    }

    // Both controls hold the box's text afresh, with its caret and selection: where a lone CR
    // and a lone LF came together, the view's two breaks are the box's one from here on.
    void startAgainFromBox()
    {
        const QString text = p_.box->code();
        const qsizetype caret = p_.box->caret();
        const qsizetype anchor = p_.box->anchor();
        const int top = p_.box->verticalScrollBar()->value();
        const int left = p_.box->horizontalScrollBar()->value();
        p_.setText(text);
        p_.box->select(anchor, caret);
        breaks_ = paragraphBreaksOf(text);
        placeTheirs(anchor, caret);
        for (QScrollBar* bar : {p_.box->verticalScrollBar(), p_.reference->verticalScrollBar()}) {
            bar->setValue(top);
        }
        for (QScrollBar* bar : {p_.box->horizontalScrollBar(), p_.reference->horizontalScrollBar()}) {
            bar->setValue(left);
        }
        snapshots_.clear();
        dragMoves_.clear();
        pastesAtStart_.clear();
        remember();
    }

    // A place in the box's text, as the view counts it.
    int toTheirs(qsizetype place) const
    {
        const QString r = raw();
        qsizetype counted = 0;
        qsizetype i = 0;
        for (qsizetype k = 0; i < r.size() && counted < place; ++i) {
            counted += r.at(i) == QChar(0x2029) ? breaks_.at(k++).size() : 1;
        }
        return static_cast<int>(i);
    }

    // Puts the view's caret and anchor where the box has them.
    void placeTheirs(qsizetype anchor, qsizetype caret)
    {
        QTextCursor c(doc());
        c.setPosition(toTheirs(anchor));
        c.setPosition(toTheirs(caret), QTextCursor::KeepAnchor);
        p_.reference->setTextCursor(c);
    }

    // Before a click or a page key both show the same lines, as a user would see them.
    void syncBars(const Step& s)
    {
        const bool page = s.kind == Step::Kind::Key && (s.key == Qt::Key_PageUp || s.key == Qt::Key_PageDown);
        if (!s.isMouse() && !page) {
            return;
        }
        const std::pair<QScrollBar*, QScrollBar*> bars[] = {
            {p_.reference->verticalScrollBar(), p_.box->verticalScrollBar()},
            {p_.reference->horizontalScrollBar(), p_.box->horizontalScrollBar()}};
        for (const auto& [a, b] : bars) {
            const int v = std::min(a->value(), b->value());
            a->setValue(v);
            b->setValue(v);
        }
    }

    Pair& p_;
    QObject guard_;
    QStringList breaks_;  // what each of the view's paragraph breaks stands for in the box
    std::map<int, Snapshot> snapshots_;
    std::set<int> dragMoves_;
    std::set<int> pastesAtStart_;  // steps of the view's history that pasted or dropped at 0
    struct Change {
        int from = 0;
        int removed = 0;
        int added = 0;
    };
    QList<Change> changes_;  // what the view reported in this step
    bool runEnded_ = false;  // since the last typing, by what ends a run in the box
};

}  // namespace differential
