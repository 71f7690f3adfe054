#pragma once

#include <QObject>
#include <QPointer>

class QLabel;
class QPushButton;
class QTimer;

namespace window {

// The confirmation of a copy: "コピーしました" on the copy button's face for a moment, and as
// the button's accessible description meanwhile, so that a screen reader says it too. One note
// for the whole window: a copy in another panel ends the one before.
class CopyNote : public QObject {
public:
    explicit CopyNote(QObject* parent);

    void confirm(QPushButton* button);

private:
    void end();

    QTimer* timer_ = nullptr;
    QPointer<QPushButton> confirmed_;  // the copy button whose description says it copied
    QLabel* note_ = nullptr;           // lives in the panel of the last copy
};

}  // namespace window
