/*
 * Links a CodeBox to Qt's accessibility in both directions. For questions and commands, a factory
 * registered with Qt makes an AccessibleText, which reaches the box through a small adapter. For
 * news, the box calls its CodeBoxNotices after a change, and these send Qt events while
 * accessibility is active.
 */
#include "code_box_accessible.h"

#include "accessible_text.h"
#include "code_box.h"

#include <QAccessible>

#include <algorithm>
#include <memory>

namespace editor {

namespace {

// The code box as the accessible text sees it: its text, caret and selection, and where its
// characters stand.
class CodeBoxTextAccess final : public TextAccess {
public:
    explicit CodeBoxTextAccess(CodeBox* box) : box_(box) {}

    QString text() const override { return box_->code(); }
    qsizetype caret() const override { return box_->caret(); }
    qsizetype anchor() const override { return box_->anchor(); }
    void select(qsizetype anchor, qsizetype caret) override { box_->select(anchor, caret); }
    QRect characterRect(qsizetype offset) const override { return box_->characterRect(offset); }
    qsizetype offsetAt(QPoint point) const override { return box_->positionAt(point); }
    // Only the start is brought into view; the end of the range is not used.
    void scrollTo(qsizetype start, qsizetype) override { box_->ensureVisible(start); }
    void replace(qsizetype start, qsizetype end, const QString& text) override
    {
        // The range's end becomes a length: 3 to 7 is position 3, length 4.
        box_->replaceRange(start, end - start, text);
    }

private:
    CodeBox* box_;
};

QAccessibleInterface* accessibleCodeBox(const QString& className, QObject* object)
{
    // Qt offers objects of other classes too, and null lets it try elsewhere. The name is checked
    // first because static_cast checks nothing itself.
    if (className != QLatin1String("editor::CodeBox") || object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    auto* box = static_cast<CodeBox*>(object);
    return new AccessibleText(box, std::make_unique<CodeBoxTextAccess>(box), AccessibleText::Lines::Multi);
}

}  // namespace

void installCodeBoxAccessibility()
{
    // A static local is initialised once, so further boxes do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleCodeBox);
        return true;
    }();
    Q_UNUSED(installed);
}

void CodeBoxNotices::textReplaced(qsizetype position, const QString& removed, const QString& inserted)
{
    if ((removed.isEmpty() && inserted.isEmpty()) || !QAccessible::isActive()) {
        return;
    }
    const int at = static_cast<int>(position);
    if (removed.isEmpty()) {
        QAccessibleTextInsertEvent event(box_, at, inserted);
        QAccessible::updateAccessibility(&event);
    } else if (inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(box_, at, removed);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(box_, at, removed, inserted);
        QAccessible::updateAccessibility(&event);
    }
}

void CodeBoxNotices::selectionChanged(qsizetype caret, qsizetype anchor)
{
    const bool moved = caret != caret_;
    // Without a selection the pair is 0, 0 wherever the caret stands, so a plain move from 5 to 9
    // sends a cursor event alone. Selecting from 9 back to 4 gives 4, 9.
    std::pair<qsizetype, qsizetype> selection(0, 0);
    if (caret != anchor) {
        selection = {std::min(caret, anchor), std::max(caret, anchor)};
    }
    const bool chosen = selection != selection_;
    // Recorded even while accessibility is off, so that a screen reader started later is told of
    // changes from the current state, not from an old one.
    caret_ = caret;
    selection_ = selection;
    if (!QAccessible::isActive()) {
        return;
    }
    if (moved) {
        QAccessibleTextCursorEvent event(box_, static_cast<int>(caret));
        QAccessible::updateAccessibility(&event);
    }
    if (chosen) {
        // When a selection was just dropped, both ends are the caret's offset, which tells of an
        // empty selection there.
        QAccessibleTextSelectionEvent event(box_, static_cast<int>(std::min(caret, anchor)),
                                            static_cast<int>(std::max(caret, anchor)));
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace editor
