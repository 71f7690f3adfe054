#pragma once

#include "field_check.h"
#include "line_box.h"

#include <QString>

#include <vector>

class QInputMethodEvent;
class QPaintEvent;
class QResizeEvent;

namespace window {

// A single-line field (a line edit built from the editor's parts, editor::LineBox) whose
// changed() is textChanged, except while an input method is still
// converting: Qt drops the selection as soon as a conversion starts over it, and the word the
// user is typing is not there yet. A commit signals once, at once, also where the same event
// opens the next conversion.
//
// Told where its text lands in the snippet, the field also says when a character of the text
// will break the snippet there: a tooltip and accessible description that name the character
// and what it does, and the warning mark of window/look.h (a frame of its own colour and the
// warning sign at the field's end, the text kept clear of it). A field with nothing to warn
// about looks and reads exactly like a plain line edit.
class FieldEdit : public editor::LineBox {
    Q_OBJECT
public:
    explicit FieldEdit(QWidget* parent = nullptr);

    // Checks the text now and at every change of it. The accessible description in place now
    // is the one the field goes back to when the text no longer warns.
    void setLanding(catalogue::Landing lands);
    const std::vector<catalogue::Finding>& findings() const { return findings_; }
    // The warning as the tooltip shows it, one line a trouble; empty when there is none.
    QString warning() const { return warning_; }

    // The words for one trouble, in Japanese.
    static QString describe(const catalogue::Finding& finding);
    // The warning for a text that lands there, as the tooltip shows it; empty when there is
    // none. The findings go into `findings` when it is given.
    static QString warningFor(const QString& text, catalogue::Landing lands,
                              std::vector<catalogue::Finding>* findings = nullptr);

signals:
    void changed();

protected:
    void inputMethodEvent(QInputMethodEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void recheck();
    void keepTextClearOfTheSign();

    catalogue::Landing lands_ = catalogue::Landing::None;
    std::vector<catalogue::Finding> findings_;
    QString warning_;
    QString plainDescription_;
    bool converting_ = false;
    bool pending_ = false;    // the text changed during a conversion
    bool signalled_ = false;  // changed() went out during the current input-method event
};

}  // namespace window
