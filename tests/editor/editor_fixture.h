#pragma once

// The code box next to Qt's plain text view, set up alike, in one window: the same face, the
// same size, both bars always on, no wrapping. Where the layouts agree, a point means the same
// character in both.

#include "code_box.h"
#include "editor_steps.h"
#include "qt_text.h"

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace editor_testing {

// The editor's widget: the one name to change when the class moves.
using Box = editor::CodeBox;

using testing_support::qs;

QFont codeFont();

// The line breaks of a text in order, as the box counts them: CR LF is one, U+2028 is none of
// them here (a plain text view keeps it as a character too).
QStringList paragraphBreaksOf(const QString& text);
// The text as a plain text view holds it: every CR LF, lone LF, lone CR and U+2029 as one
// paragraph separator (U+2029).
QString asParagraphs(const QString& text);
// The other way: each paragraph separator of `raw` replaced by the break it stands for.
QString withBreaks(const QString& raw, const QStringList& breaks);
// A position in `raw` as it counts in withBreaks(raw, breaks).
qsizetype positionWithBreaks(const QString& raw, const QStringList& breaks, qsizetype position);

// Qt's plain text view, but one whose copies and drags carry the characters of its selection as
// it holds them. The view itself writes every break, U+2028 too, as LF and a no-break space as
// a space; the box keeps the characters as they stand, and so the view's paragraph breaks come
// back as paragraph breaks wherever its copy is pasted or dropped.
class ReferenceView final : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    QMimeData* createMimeDataFromSelection() const override;
};

struct Pair {
    Pair();
    void setText(const QString& text);
    Target theirs() const { return {reference, reference->viewport()}; }
    Target ours() const { return {box, box->viewport()}; }

    QWidget host;
    ReferenceView* reference;
    Box* box;
};

}  // namespace editor_testing
