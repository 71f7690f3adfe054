#pragma once

#include <QString>

#include <utility>

class QWidget;

namespace editor {

// What a screen reader can ask of a code box and do there (through AccessibleText, with a
// factory that the first box installs), and what it is told as the box changes.
void installCodeBoxAccessibility();

// The notices of one box: each change told once, and only what changed. A new text given whole
// is told as the one stretch that differs; the caret when it really moved; the selection when
// its ends are not those last told (no selection being one state, whatever the caret does).
class CodeBoxNotices {
public:
    explicit CodeBoxNotices(QWidget* box) : box_(box) {}

    // `removed` stood at `position`, `inserted` stands there now.
    void textReplaced(qsizetype position, const QString& removed, const QString& inserted);
    void selectionChanged(qsizetype caret, qsizetype anchor);

private:
    QWidget* box_;
    qsizetype caret_ = 0;
    std::pair<qsizetype, qsizetype> selection_{0, 0};  // the same ends when nothing is selected
};

}  // namespace editor
