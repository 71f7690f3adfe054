#include "accessible_text.h"

#include <QWidget>

#include <algorithm>

namespace editor {

namespace {

TextUnit unitFor(QAccessible::TextBoundaryType type, AccessibleText::Lines lines)
{
    switch (type) {
    case QAccessible::CharBoundary:
        return TextUnit::Character;
    case QAccessible::WordBoundary:
        return TextUnit::Word;
    case QAccessible::SentenceBoundary:
        return TextUnit::Sentence;
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary:
        // A single-line control shows its whole text on one line, whatever breaks it holds.
        if (lines == AccessibleText::Lines::Single) {
            return TextUnit::Whole;
        }
        return type == QAccessible::LineBoundary ? TextUnit::Line : TextUnit::Paragraph;
    case QAccessible::NoBoundary:
        break;
    }
    return TextUnit::Whole;
}

}  // namespace

AccessibleText::AccessibleText(QWidget* widget, std::unique_ptr<TextAccess> access, Lines lines)
    : QAccessibleWidget(widget, QAccessible::EditableText), access_(std::move(access)), lines_(lines)
{
}

AccessibleText::~AccessibleText() = default;

void* AccessibleText::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State AccessibleText::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.selectableText = true;
    s.multiLine = lines_ == Lines::Multi;
    return s;
}

QString AccessibleText::text(QAccessible::Text t) const
{
    return t == QAccessible::Value ? access_->text() : QAccessibleWidget::text(t);
}

void AccessibleText::selection(int index, int* start, int* end) const
{
    // None, as a line edit says it: the bridge then gives the caret's offset for both.
    *start = *end = -1;
    const qsizetype caret = access_->caret();
    const qsizetype anchor = access_->anchor();
    if (index == 0 && caret != anchor) {
        *start = static_cast<int>(std::min(caret, anchor));
        *end = static_cast<int>(std::max(caret, anchor));
    }
}

int AccessibleText::selectionCount() const
{
    return access_->caret() == access_->anchor() ? 0 : 1;
}

void AccessibleText::addSelection(int start, int end)
{
    setSelection(0, start, end);
}

void AccessibleText::removeSelection(int index)
{
    if (index == 0) {
        const qsizetype caret = access_->caret();
        access_->select(caret, caret);
    }
}

void AccessibleText::setSelection(int index, int start, int end)
{
    if (index == 0) {
        access_->select(clamped(start), clamped(end));
    }
}

int AccessibleText::cursorPosition() const
{
    return static_cast<int>(access_->caret());
}

void AccessibleText::setCursorPosition(int position)
{
    access_->select(clamped(position), clamped(position));
}

QString AccessibleText::text(int start, int end) const
{
    const QString all = access_->text();
    const qsizetype from = std::clamp<qsizetype>(start, 0, all.size());
    const qsizetype to = std::clamp<qsizetype>(end, 0, all.size());
    return from < to ? all.mid(from, to - from) : QString();
}

int AccessibleText::characterCount() const
{
    return static_cast<int>(access_->text().size());
}

QRect AccessibleText::characterRect(int offset) const
{
    if (offset < 0 || offset > characterCount()) {
        return {};
    }
    const QRect r = access_->characterRect(offset);
    return QRect(widget()->mapToGlobal(r.topLeft()), r.size());
}

int AccessibleText::offsetAtPoint(const QPoint& point) const
{
    return static_cast<int>(access_->offsetAt(widget()->mapFromGlobal(point)));
}

void AccessibleText::scrollToSubstring(int start, int end)
{
    access_->scrollTo(clamped(start), clamped(end));
}

QString AccessibleText::attributes(int, int* start, int* end) const
{
    // One run without attributes of its own: plain text throughout.
    *start = 0;
    *end = characterCount();
    return {};
}

QString AccessibleText::textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const
{
    return answer(&unitBefore, offset, type, start, end);
}

QString AccessibleText::textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const
{
    return answer(&unitAt, offset, type, start, end);
}

QString AccessibleText::textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const
{
    return answer(&unitAfter, offset, type, start, end);
}

void AccessibleText::deleteText(int start, int end)
{
    replaceText(start, end, QString());
}

void AccessibleText::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

void AccessibleText::replaceText(int start, int end, const QString& text)
{
    const qsizetype from = clamped(start);
    const qsizetype to = clamped(end);
    access_->replace(std::min(from, to), std::max(from, to), text);
}

QString AccessibleText::answer(Ask ask, int offset, QAccessible::TextBoundaryType type, int* start, int* end) const
{
    const QString all = access_->text();
    // By the interface's convention, -2 stands for the caret and -1 for the end.
    const qsizetype at = offset == -2 ? access_->caret() : offset == -1 ? all.size() : offset;
    const TextRange range = ask(all, at, unitFor(type, lines_));
    *start = static_cast<int>(range.start);
    *end = static_cast<int>(range.end);
    return range.isNull() ? QString() : all.mid(range.start, range.end - range.start);
}

qsizetype AccessibleText::clamped(int offset) const
{
    return std::clamp<qsizetype>(offset, 0, access_->text().size());
}

}  // namespace editor
