#include "code_box_accessible.h"

#include "code_box.h"
#include "code_text.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>

namespace editor {

namespace {

// Everything it answers comes from the box's own questions: its text and model, the caret and
// the anchor, where a character stands and which character stands at a point.
class CodeBoxAccessible final : public QAccessibleWidget,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface {
public:
    explicit CodeBoxAccessible(CodeBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? box()->code() : QAccessibleWidget::text(t);
    }

    // The text interface.
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        const auto [from, to] = range();
        if (index == 0 && from != to) {
            *start = static_cast<int>(from);
            *end = static_cast<int>(to);
        }
    }
    int selectionCount() const override { return box()->caret() == box()->anchor() ? 0 : 1; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0) {
            box()->select(box()->caret(), box()->caret());
        }
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0) {
            box()->select(clamp(start), clamp(end));
        }
    }
    int cursorPosition() const override { return static_cast<int>(box()->caret()); }
    void setCursorPosition(int position) override { box()->select(clamp(position), clamp(position)); }
    QString text(int start, int end) const override
    {
        const QString& all = box()->code();
        start = static_cast<int>(clamp(start));
        end = static_cast<int>(clamp(end));
        return start < end ? all.mid(start, end - start) : QString();
    }
    int characterCount() const override { return static_cast<int>(box()->code().size()); }
    QRect characterRect(int offset) const override
    {
        const QRect r = box()->characterRect(clamp(offset));
        return QRect(box()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return static_cast<int>(box()->positionAt(box()->mapFromGlobal(point)));
    }
    void scrollToSubstring(int start, int) override { box()->ensureVisible(clamp(start)); }
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        if (type == QAccessible::CharBoundary || type == QAccessible::LineBoundary) {
            return piece(clamp(offset), type, start, end);
        }
        return QAccessibleTextInterface::textAtOffset(offset, type, start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        const qsizetype at = clamp(offset);
        if (type == QAccessible::CharBoundary) {
            return at == 0 ? empty(start, end) : piece(model().previousPosition(at), type, start, end);
        }
        if (type == QAccessible::LineBoundary) {
            const int line = model().lineAt(at);
            return line == 0 ? empty(start, end) : piece(model().lineStart(line - 1), type, start, end);
        }
        return QAccessibleTextInterface::textBeforeOffset(offset, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        const qsizetype at = clamp(offset);
        if (type == QAccessible::CharBoundary) {
            const qsizetype next = model().nextPosition(at);
            return next >= model().size() ? empty(start, end) : piece(next, type, start, end);
        }
        if (type == QAccessible::LineBoundary) {
            const int line = model().lineAt(at);
            return line + 1 >= model().lineCount() ? empty(start, end)
                                                   : piece(model().lineStart(line + 1), type, start, end);
        }
        return QAccessibleTextInterface::textAfterOffset(offset, type, start, end);
    }

    // The editable text interface.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override
    {
        const qsizetype from = clamp(start);
        box()->replaceRange(from, std::max<qsizetype>(0, clamp(end) - from), text);
    }

private:
    CodeBox* box() const { return static_cast<CodeBox*>(widget()); }
    const CodeText& model() const { return box()->model(); }
    qsizetype clamp(int offset) const { return std::clamp<qsizetype>(offset, 0, box()->code().size()); }
    std::pair<qsizetype, qsizetype> range() const
    {
        const qsizetype caret = box()->caret();
        const qsizetype anchor = box()->anchor();
        return {std::min(caret, anchor), std::max(caret, anchor)};
    }
    static QString empty(int* start, int* end)
    {
        *start = *end = -1;
        return {};
    }
    // A character (a line break counting as one) or a line with its break, at a position.
    QString piece(qsizetype at, QAccessible::TextBoundaryType type, int* start, int* end) const
    {
        const CodeText& m = model();
        qsizetype from = at;
        qsizetype to = at;
        if (type == QAccessible::LineBoundary) {
            const int line = m.lineAt(at);
            from = m.lineStart(line);
            to = m.lineBreakEnd(line);
        } else {
            to = m.nextPosition(at);
            from = m.previousPosition(to);
            if (from > at) {
                from = at;
            }
        }
        *start = static_cast<int>(from);
        *end = static_cast<int>(to);
        return m.text().mid(from, to - from);
    }
};

QAccessibleInterface* accessibleCodeBox(const QString& className, QObject* object)
{
    if (className == QLatin1String("editor::CodeBox") && object != nullptr && object->isWidgetType()) {
        return new CodeBoxAccessible(static_cast<CodeBox*>(object));
    }
    return nullptr;
}

}  // namespace

void installCodeBoxAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleCodeBox);
        return true;
    }();
    Q_UNUSED(installed);
}

void tellNewText(QWidget* box, const QString& old, const QString& text)
{
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(box, 0, old, text);
        QAccessible::updateAccessibility(&event);
    }
}

void tellTextReplaced(QWidget* box, qsizetype position, const QString& removed, const QString& inserted)
{
    if (!QAccessible::isActive()) {
        return;
    }
    if (!removed.isEmpty() && !inserted.isEmpty()) {
        QAccessibleTextUpdateEvent event(box, static_cast<int>(position), removed, inserted);
        QAccessible::updateAccessibility(&event);
    } else if (!inserted.isEmpty()) {
        QAccessibleTextInsertEvent event(box, static_cast<int>(position), inserted);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextRemoveEvent event(box, static_cast<int>(position), removed);
        QAccessible::updateAccessibility(&event);
    }
}

void tellSelection(QWidget* box, qsizetype caret, qsizetype anchor)
{
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent cursor(box, static_cast<int>(caret));
        QAccessible::updateAccessibility(&cursor);
        QAccessibleTextSelectionEvent chosen(box, static_cast<int>(std::min(caret, anchor)),
                                             static_cast<int>(std::max(caret, anchor)));
        QAccessible::updateAccessibility(&chosen);
    }
}

}  // namespace editor
