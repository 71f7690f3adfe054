#pragma once

#include "text_boundaries.h"

#include <QAccessibleWidget>
#include <QPoint>
#include <QRect>
#include <QString>

#include <memory>

namespace editor {

// What a screen reader may ask of a text control and tell it to do. Offsets count UTF-16 units
// of text(); points and rectangles are in the control's own coordinates.
class TextAccess {
public:
    virtual ~TextAccess() = default;

    virtual QString text() const = 0;
    virtual qsizetype caret() const = 0;
    // Where a selection was started from; the caret's own offset when nothing is selected.
    virtual qsizetype anchor() const = 0;
    virtual void select(qsizetype anchor, qsizetype caret) = 0;
    virtual QRect characterRect(qsizetype offset) const = 0;
    virtual qsizetype offsetAt(QPoint point) const = 0;
    virtual void scrollTo(qsizetype start, qsizetype end) = 0;
    virtual void replace(qsizetype start, qsizetype end, const QString& text) = 0;
};

// The accessible side of an editable text control: role, states, name and description as a
// plain Qt text control gives them, and every text question answered by the control's
// TextAccess and text_boundaries.h, never by Qt's default boundary code (which does not
// return for many common texts in Qt 6.4).
class AccessibleText : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    enum class Lines { Single, Multi };

    AccessibleText(QWidget* widget, std::unique_ptr<TextAccess> access, Lines lines);
    ~AccessibleText() override;

    // Names a signal by which the control makes something else act (a line edit's Return),
    // so that the screen reader is told what the control controls.
    void addController(const QString& signal) { addControllingSignal(signal); }

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

    void selection(int index, int* start, int* end) const override;
    int selectionCount() const override;
    void addSelection(int start, int end) override;
    void removeSelection(int index) override;
    void setSelection(int index, int start, int end) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int start, int end) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int start, int end) override;
    QString attributes(int offset, int* start, int* end) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override;

    void deleteText(int start, int end) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int start, int end, const QString& text) override;

private:
    using Ask = TextRange (*)(QStringView, qsizetype, TextUnit);
    QString answer(Ask ask, int offset, QAccessible::TextBoundaryType type, int* start, int* end) const;
    qsizetype clamped(int offset) const;

    std::unique_ptr<TextAccess> access_;
    Lines lines_;
};

}  // namespace editor
