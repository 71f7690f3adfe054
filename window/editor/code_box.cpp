/*
 * Joins the editing control, layout cache, renderer, decorations and accessibility notices into
 * one editable widget. For an edit, the control reports the replaced text, and the handler renews
 * measures, decorations, scroll bars and notices; a pending selection change then brings the
 * caret's part of the work. A whole new text goes through the same steps from setCode(), with the
 * difference that the control found. Measuring is put off until the box is shown or positions are
 * needed, so painting and input method queries begin with ensureMeasured().
 */
#include "code_box.h"

#include "code_box_accessible.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

namespace editor {

// The layouts are built from the control's text and the renderer from both, so control_, layouts_
// and renderer_ must stay declared in this order in the class: members are initialised in the
// order of declaration.
CodeBox::CodeBox(QWidget* parent)
    : ScrollFrame(parent), control_(this), layouts_(control_.text(), kMargin), renderer_(control_.text(), layouts_),
      notices_(this)
{
    installCodeBoxAccessibility();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setInputMethodHints(Qt::ImhMultiLine);
    setAcceptDrops(true);
    connect(&control_, &EditControl::textReplaced, this, &CodeBox::textReplaced);
    connect(&control_, &EditControl::selectionChanged, this, &CodeBox::selectionChanged);
    // The box is not visible yet, so this measures nothing and only marks the layouts as
    // unmeasured.
    fontChanged();
}

CodeBox::~CodeBox() = default;

void CodeBox::partsMade()
{
    viewport()->setCursor(Qt::IBeamCursor);
    // The horizontal bar counts pixels and the vertical one lines, hence steps of 20 and 1.
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(1);
}

// ---- the text

void CodeBox::setCode(const QString& code)
{
    // Taken before setText() replaces it, because the notice below quotes the removed stretch.
    // With position 4, one unit removed and one inserted, "int a;" becoming "int b;" is told as
    // "a" replaced by "b".
    const QString old = control_.text().text();
    const NewText change = control_.setText(code);
    const LineSpan& lines = change.lines;
    // The height remembered for a run of page keys belonged to the old text.
    pagedCaret_ = -1;
    // The lines that the new text shares with the old keep their measures and layouts, and
    // the highlighter what it found in them.
    remeasure(change.position, change.removed, change.inserted, lines);
    decorations_.textReplaced(change.position, change.removed, change.inserted);
    updateScrollBars();
    // The view goes back to the top left, but a box that was never shown may have no scroll bars
    // yet.
    if (hasParts()) {
        verticalScrollBar()->setValue(0);
        horizontalScrollBar()->setValue(0);
    }
    updateView();
    // A screen reader hears of the stretch that changed, not of the whole text again.
    notices_.textReplaced(change.position, old.mid(change.position, change.removed),
                          code.mid(change.position, change.inserted));
    // Told after the text, since these offsets count in the new text.
    notices_.selectionChanged(control_.caret(), control_.anchor());
    updateMicroFocus();
    emit textChanged();
}

void CodeBox::remeasure(qsizetype position, qsizetype removed, qsizetype inserted, const LineSpan& lines)
{
    // Only the lines the edit touched are measured and laid out again, and of a long line
    // (a list template's entries) only its part around the edit.
    if (lines.first == lines.lastOld && lines.lastOld == lines.lastNew) {
        layouts_.lineEdited(lines.first, position, removed, inserted);
    } else {
        // The last argument is the growth in lines: first 3, lastOld 3, lastNew 4 (one line became
        // two) passes 1, and 3, 4, 3 (two joined) passes -1.
        layouts_.textReplaced(lines.first, lines.lastOld, lines.lastNew - lines.lastOld);
    }
}

void CodeBox::textReplaced(qsizetype position, const QString& removed, const QString& inserted, LineSpan lines)
{
    remeasure(position, removed.size(), inserted.size(), lines);
    decorations_.textReplaced(position, removed.size(), inserted.size());
    updateScrollBars();
    updateView();
    notices_.textReplaced(position, removed, inserted);
    emit textChanged();
    // When a selection change is pending, selectionChanged() does this work, and doing it here too
    // would do it twice.
    if (!control_.selectionPending()) {
        // The caret stayed: no selection notice follows to do this.
        restartBlink();
        updateMicroFocus();
    }
}

void CodeBox::selectionChanged()
{
    // A caret moved by a page key keeps the run going; a move by other means ends it, so the next
    // page key starts from where the caret then stands.
    if (!paging_) {
        pagedCaret_ = -1;
    }
    restartBlink();
    updateView();
    notices_.selectionChanged(control_.caret(), control_.anchor());
    updateMicroFocus();
}

void CodeBox::setHighlighter(std::unique_ptr<Highlighter> highlighter)
{
    decorations_.setHighlighter(std::move(highlighter), control_.text().size());
    updateView();
}

void CodeBox::setColoursShown(bool shown)
{
    decorations_.setColoursShown(shown);
    updateView();
}

void CodeBox::setMarks(std::vector<Mark> marks)
{
    // Clearing marks that are already clear costs no repaint.
    if (marks.empty() && decorations_.marks().empty()) {
        return;
    }
    decorations_.setMarks(std::move(marks));
    updateView();
}

void CodeBox::select(qsizetype anchor, qsizetype caret)
{
    control_.select(anchor, caret);
}

void CodeBox::replaceRange(qsizetype position, qsizetype length, const QString& text)
{
    control_.replaceRange(position, length, text);
}

// ---- measures and places

void CodeBox::fontChanged()
{
    layouts_.forget();
    // A hidden box leaves the new measures to the next ensureMeasured(), which showEvent() calls.
    if (isVisible()) {
        ensureMeasured();
        updateScrollBars();
    }
    updateView();
}

// Const so that queries can call it: the cache it fills is mutable. Once measured it returns at
// once, until fontChanged() forgets the measures.
void CodeBox::ensureMeasured() const
{
    if (layouts_.isMeasured()) {
        return;
    }
    // The viewport is the device the text is measured for, so it has to exist first.
    makeParts();
    if (layouts_.isMeasured()) {
        return;  // the parts, shown as they were made, asked for the measures already
    }
    layouts_.measure(font(), viewport());
    // The bars' ranges come from the measures, so they are right from here on.
    const_cast<CodeBox*>(this)->updateScrollBars();
}

// ---- painting

void CodeBox::paintEvent(QPaintEvent* event)
{
    ensureMeasured();
    QPainter painter(viewport());
    const QPalette& pal = palette();
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    PaintState state;
    state.text = pal.text().color();
    std::tie(state.selectionStart, state.selectionEnd) = control_.selection();
    state.selected.setBackground(pal.brush(group, QPalette::Highlight));
    state.selected.setForeground(pal.brush(group, QPalette::HighlightedText));
    state.caret = control_.caret();
    // During composition the box's own caret is left out, and the renderer gets the cursor within
    // the preedit text instead.
    state.caretShown = hasFocus() && caretOn_ && control_.preedit().isEmpty();
    state.dropCaret = dropCaret_;
    state.preedit = control_.preedit();
    state.preeditCursor = control_.preeditCursor();
    state.preeditFormats = control_.preeditFormats();
    decorations_.usePalette(pal);
    state.decorations = &decorations_;
    const PaintView view{topLine(), lineY(topLine()), horizontalScrollBar()->value(), viewport()->width()};
    renderer_.paint(painter, event->rect(), view, state);
}

// Shows the caret at once and starts a fresh phase, so that it stays visible while the user types
// or moves it.
void CodeBox::restartBlink()
{
    caretOn_ = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    // The flash time covers a whole cycle, on and off, so each phase lasts half: 1000 ms gives a
    // tick every 500. Below 2 the half would be 0; the timer then stops with the caret left on,
    // which is how a time of 0 asks for no blinking.
    if (hasFocus() && flash >= 2) {
        blink_.start(flash / 2, this);
    } else {
        blink_.stop();
    }
}

// ---- keyboard and input methods

bool CodeBox::event(QEvent* event)
{
    // Once the override is accepted, Qt sends the key as an ordinary press, which arrives in
    // keyPressEvent().
    if (event->type() == QEvent::ShortcutOverride && control_.handlesKey(static_cast<QKeyEvent*>(event))) {
        // Keys that the box uses itself win over the window's shortcuts while it has the focus.
        event->accept();
        return true;
    }
    return ScrollFrame::event(event);
}

void CodeBox::keyPressEvent(QKeyEvent* e)
{
    // Set before the control acts, because selectionChanged() runs during keyPress() and must know
    // that a page key moved the caret.
    paging_ = e->matches(QKeySequence::MoveToNextPage) || e->matches(QKeySequence::MoveToPreviousPage) ||
              e->matches(QKeySequence::SelectNextPage) || e->matches(QKeySequence::SelectPreviousPage);
    const bool used = control_.keyPress(e);
    if (paging_) {
        // The remembered height holds for this caret only, so the next page key can tell whether
        // the run goes on.
        pagedCaret_ = control_.caret();
        paging_ = false;
    }
    if (used) {
        e->accept();
    } else {
        // An ignored key goes on to the parent widget.
        e->ignore();
    }
}

void CodeBox::inputMethodEvent(QInputMethodEvent* e)
{
    control_.inputMethod(e);
    updateView();
    updateMicroFocus();
    e->accept();
}

QVariant CodeBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    ensureMeasured();
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImHints:
        return QWidget::inputMethodQuery(query);
    case Qt::ImCursorRectangle:
        // One pixel wide and as tall as the caret's line, rounded up: a height of 16.25 gives 17.
        return QRect(characterRect(control_.caret()).topLeft(),
                     QSize(1, static_cast<int>(std::ceil(layouts_.height(model().lineAt(control_.caret()))))));
    case Qt::ImInputItemClipRectangle:
        return QRect(viewport()->pos(), viewport()->size());
    case Qt::ImAnchorRectangle:
        return characterRect(control_.anchor());
    case Qt::ImFont:
        return font();
    default:
        // Other queries go to the control first; an invalid answer means that it has none, and the
        // frame is asked.
        if (QVariant answer = control_.inputMethodQuery(query); answer.isValid()) {
            return answer;
        }
        return ScrollFrame::inputMethodQuery(query);
    }
}

// ---- menu, focus and the rest

QMenu* CodeBox::createContextMenu()
{
    auto* menu = new QMenu(this);
    const QList<QAction*> own = actions();
    if (!own.isEmpty()) {
        // The window's own entries for the box first, as it added them.
        menu->addActions(own);
        menu->addSeparator();
    }
    const bool selected = control_.hasSelection();
    // Captions are looked up in the context of Qt's own text control, so Qt's translations serve
    // here. The tab sets the shortcut apart in its own column; UnknownKey yields no text, so
    // Delete gets no tab.
    auto entry = [&](const char* text, QKeySequence::StandardKey key, bool enabled, auto slot) {
        QString caption = QCoreApplication::translate("QWidgetTextControl", text);
        const QString keys = QKeySequence(key).toString(QKeySequence::NativeText);
        if (!keys.isEmpty()) {
            caption += QLatin1Char('\t') + keys;
        }
        QAction* action = menu->addAction(caption, this, slot);
        action->setEnabled(enabled);
        return action;
    };
    // The entries act on the control directly, with the box as receiver, so their connections end
    // with the box. What is enabled is settled as the menu is made, which is why each request
    // builds a new one.
    EditControl* c = &control_;
    entry("&Undo", QKeySequence::Undo, c->canUndo(), [c] { c->undo(); });
    entry("&Redo", QKeySequence::Redo, c->canRedo(), [c] { c->redo(); });
    menu->addSeparator();
    entry("Cu&t", QKeySequence::Cut, selected, [c] { c->cut(); });
    entry("&Copy", QKeySequence::Copy, selected, [c] { c->copy(); });
    entry("&Paste", QKeySequence::Paste, !QGuiApplication::clipboard()->text().isEmpty(), [c] { c->paste(); });
    entry("Delete", QKeySequence::UnknownKey, selected, [c] { c->deleteSelection(); });
    menu->addSeparator();
    entry("Select All", QKeySequence::SelectAll, !c->text().text().isEmpty(), [c] { c->selectAll(); });
    return menu;
}

void CodeBox::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = createContextMenu();
    // popup() returns while the menu is still open, so the menu has to delete itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
    e->accept();
}

void CodeBox::focusInEvent(QFocusEvent* e)
{
    ScrollFrame::focusInEvent(e);
    restartBlink();
    updateView();
}

// A press or drag in progress ends here along with its scrolling timer, since its release may go
// elsewhere. The repaint hides the caret and gives the selection its inactive colours.
void CodeBox::focusOutEvent(QFocusEvent* e)
{
    ScrollFrame::focusOutEvent(e);
    blink_.stop();
    caretOn_ = false;
    selecting_ = false;
    dragging_ = false;
    autoScroll_.stop();
    updateView();
}

void CodeBox::changeEvent(QEvent* e)
{
    ScrollFrame::changeEvent(e);
    // Only a new font changes the measures; a new palette or window activation needs no more than
    // a repaint.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::ApplicationFontChange) {
        fontChanged();
    } else if (e->type() == QEvent::PaletteChange || e->type() == QEvent::ActivationChange) {
        updateView();
    }
}

void CodeBox::resizeEvent(QResizeEvent* e)
{
    ScrollFrame::resizeEvent(e);
    updateScrollBars();
}

void CodeBox::showEvent(QShowEvent* e)
{
    ScrollFrame::showEvent(e);
    makeParts();
    ensureMeasured();
    // Needed even after ensureMeasured(), which returns early, without touching the bars, when the
    // text was measured while the box was hidden.
    updateScrollBars();
}

}  // namespace editor
