#include "copy_note.h"

#include "spoken_description.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSize>
#include <QTimer>

namespace window {

namespace {

// How long the confirmation of a copy stays, in milliseconds.
constexpr int kCopiedShowTime = 1500;

}  // namespace

CopyNote::CopyNote(QObject* parent) : QObject(parent), timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    timer_->setInterval(kCopiedShowTime);
    connect(timer_, &QTimer::timeout, this, &CopyNote::end);
}

void CopyNote::confirm(QPushButton* button)
{
    const QString copied = QStringLiteral("コピーしました");
    if (confirmed_ != nullptr && confirmed_ != button) {
        end();
    }
    // A note on the button's face, right of its centred caption, gone by itself: no control
    // moves, no caption changes and nothing else is covered. A tool tip would stand wherever
    // the desktop's pointer size puts it, over the controls below.
    if (note_ == nullptr) {
        note_ = new QLabel(copied);
        note_->setObjectName(QStringLiteral("copyConfirmation"));
        note_->setAlignment(Qt::AlignCenter);
        note_->setFrameShape(QFrame::Box);
        note_->setAutoFillBackground(true);
        note_->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette palette = note_->palette();
        palette.setBrush(QPalette::Window, palette.toolTipBase());
        palette.setBrush(QPalette::WindowText, palette.toolTipText());
        note_->setPalette(palette);
    }
    note_->setParent(button->parentWidget());
    const QSize size = note_->sizeHint() + QSize(10, 2);
    const QRect face = button->geometry();
    const int captionRight = face.center().x() + button->fontMetrics().horizontalAdvance(button->text()) / 2;
    note_->setGeometry((captionRight + face.right()) / 2 - size.width() / 2,
                       face.y() + (face.height() - size.height()) / 2, size.width(), size.height());
    note_->raise();
    note_->show();
    // Screen readers speak a change of the focused control's description.
    confirmed_ = button;
    setSpokenDescription(button, copied);
    timer_->start();
}

void CopyNote::end()
{
    timer_->stop();
    if (note_ != nullptr) {
        note_->hide();
    }
    if (confirmed_ != nullptr) {
        setSpokenDescription(confirmed_, QString());
        confirmed_ = nullptr;
    }
}

}  // namespace window
