#pragma once

#include "field_check.h"

#include <QLineEdit>
#include <QRect>
#include <QString>

#include <vector>

class QInputMethodEvent;
class QPaintEvent;

namespace window {

// A single-line field whose changed() is textChanged, except while an input method is still
// converting: Qt drops the selection as soon as a conversion starts over it, and the word the
// user is typing is not there yet. A commit signals once, at once, also where the same event
// opens the next conversion.
//
// Told where its text lands in the snippet, the field also says when a character of the text
// will break the snippet there: a tooltip and accessible description that name the character
// and what it does, and a frame in the palette's highlight colour. A field with nothing to
// warn about looks and reads exactly like a plain line edit.
class FieldEdit : public QLineEdit {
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

    // Where the character at `position` stands in the field (a caret-wide box at the end), for
    // a screen reader.
    QRect characterRect(qsizetype position) const;

    // The mark: a frame this wide over the field's edge, and a triangle this wide and high
    // in its top right corner.
    static constexpr int kMarkWidth = 2;
    int markCorner() const;

signals:
    void changed();

protected:
    void inputMethodEvent(QInputMethodEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void recheck();

    catalogue::Landing lands_ = catalogue::Landing::None;
    std::vector<catalogue::Finding> findings_;
    QString warning_;
    QString plainDescription_;
    bool converting_ = false;
    bool pending_ = false;    // the text changed during a conversion
    bool signalled_ = false;  // changed() went out during the current input-method event
};

}  // namespace window
