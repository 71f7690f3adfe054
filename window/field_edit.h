#pragma once

#include <QLineEdit>

class QInputMethodEvent;

namespace window {

// A single-line field whose changed() is textChanged, except while an input method is still
// converting: Qt drops the selection as soon as a conversion starts over it, and the word the
// user is typing is not there yet. A commit signals once, at once, also where the same event
// opens the next conversion.
class FieldEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FieldEdit(QWidget* parent = nullptr);

signals:
    void changed();

protected:
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool converting_ = false;
    bool pending_ = false;    // the text changed during a conversion
    bool signalled_ = false;  // changed() went out during the current input-method event
};

}  // namespace window
