#include "field_edit.h"

#include <QInputMethodEvent>

namespace window {

FieldEdit::FieldEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (converting_) {
            pending_ = true;
            return;
        }
        signalled_ = true;
        emit changed();
    });
}

void FieldEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // An event that commits text and opens the next conversion at once changes the text by
    // its commit: that composes now, and only the new conversion waits.
    const bool commits = !event->commitString().isEmpty() || event->replacementLength() > 0;
    converting_ = !commits && !event->preeditString().isEmpty();
    signalled_ = false;
    QLineEdit::inputMethodEvent(event);
    if (!converting_ && pending_) {
        // A conversion that ended without changing the text again (cancelled over a
        // selection) still leaves a text the template has not seen.
        pending_ = false;
        if (!signalled_) {
            emit changed();
        }
    }
    converting_ = !event->preeditString().isEmpty();
}

}  // namespace window
