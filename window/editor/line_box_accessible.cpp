/*
 * Links LineBox fields to Qt's accessibility in both directions. Questions come in through a
 * factory that wraps a field in an AccessibleText, whose adapter forwards to the field's own
 * methods, so the text and caret are kept in one place. Changes go out through the announce
 * functions, which build their events only while accessibility is active. Until the factory is
 * installed, Qt cannot get this interface for a field.
 */
#include "line_box_accessible.h"

#include "accessible_text.h"
#include "line_box.h"

#include <QAccessible>

#include <memory>

namespace editor {

namespace {

// A field as a screen reader sees it: its own text, caret, selection and geometry.
class LineBoxTextAccess final : public TextAccess {
public:
    explicit LineBoxTextAccess(LineBox* field) : field_(field) {}

    QString text() const override { return field_->text(); }
    qsizetype caret() const override { return field_->cursorPosition(); }
    qsizetype anchor() const override { return field_->anchor(); }
    void select(qsizetype anchor, qsizetype caret) override { field_->select(anchor, caret); }
    QRect characterRect(qsizetype offset) const override { return field_->characterRect(offset); }
    qsizetype offsetAt(QPoint point) const override { return field_->positionAt(point); }
    // As a line edit does it: the caret goes to the end and back to the start, and the field
    // scrolls to show both.
    void scrollTo(qsizetype start, qsizetype end) override
    {
        // The last call decides where the caret rests, so the end goes first and the caret is left
        // at start.
        field_->setCursorPosition(static_cast<int>(end));
        field_->setCursorPosition(static_cast<int>(start));
    }
    // As typing over a selection does it: one step to undo, and the field's change signal.
    void replace(qsizetype start, qsizetype end, const QString& text) override
    {
        // The field takes a start and a length: offsets 3 and 7 become 3 and 4.
        field_->setSelection(static_cast<int>(start), static_cast<int>(end - start));
        field_->insert(text);
    }

private:
    // Borrowed, not owned: the adapter must not be used once the field is gone.
    LineBox* field_;
};

QAccessibleInterface* accessibleLineBox(const QString& className, QObject* object)
{
    // Qt asks with the class name from the meta-object, namespace included, so renaming the class
    // means changing this string. Null leaves the object to other factories, and passing these
    // checks is what permits the static cast.
    if (className != QLatin1String("editor::LineBox") || object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    auto* field = static_cast<LineBox*>(object);
    auto* accessible =
        new AccessibleText(field, std::make_unique<LineBoxTextAccess>(field), AccessibleText::Lines::Single);
    // Return in an entry field presses the add button, as a line edit tells.
    accessible->addController(QStringLiteral("returnPressed()"));
    // Qt takes over the returned interface, which owns the adapter in turn.
    return accessible;
}

}  // namespace

void installLineBoxAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleLineBox);
        return true;
    }();
    Q_UNUSED(installed);
}

void announceCursor(QWidget* field, qsizetype caret)
{
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent event(field, static_cast<int>(caret));
        QAccessible::updateAccessibility(&event);
    }
}

void announceSelection(QWidget* field, qsizetype start, qsizetype end, qsizetype caret)
{
    if (QAccessible::isActive()) {
        QAccessibleTextSelectionEvent event(field, static_cast<int>(start), static_cast<int>(end));
        // The event would otherwise put the cursor at the selection's end. A selection from 2 to 6
        // made backwards has its caret at 2.
        event.setCursorPosition(static_cast<int>(caret));
        QAccessible::updateAccessibility(&event);
    }
}

void announceInserted(QWidget* field, qsizetype position, const QString& text)
{
    if (QAccessible::isActive()) {
        QAccessibleTextInsertEvent event(field, static_cast<int>(position), text);
        QAccessible::updateAccessibility(&event);
    }
}

void announceRemoved(QWidget* field, qsizetype position, const QString& text)
{
    if (QAccessible::isActive()) {
        QAccessibleTextRemoveEvent event(field, static_cast<int>(position), text);
        QAccessible::updateAccessibility(&event);
    }
}

void announceReplaced(QWidget* field, const QString& old, const QString& text, qsizetype caret)
{
    if (!QAccessible::isActive()) {
        return;
    }
    const int at = static_cast<int>(caret);
    // The empty side picks the event: "" to "abc" is an insertion, "abc" to "" a removal, anything
    // else an update. Two empty texts go out as an empty insertion.
    if (old.isEmpty()) {
        QAccessibleTextInsertEvent event(field, 0, text);
        event.setCursorPosition(at);
        QAccessible::updateAccessibility(&event);
    } else if (text.isEmpty()) {
        QAccessibleTextRemoveEvent event(field, 0, old);
        event.setCursorPosition(at);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(field, 0, old, text);
        event.setCursorPosition(at);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace editor
