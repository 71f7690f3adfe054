#pragma once

#include <QPlainTextEdit>
#include <QString>

namespace window {

// The editable box that shows a template's code. A text document turns "\r\n" into its own
// paragraph breaks, so the box keeps the exact text it was last given and hands that back
// until the user edits it by hand; a hand-edited text is read back with "\r\n" line breaks.
//
// Its context menu lists the box's own actions (QWidget::actions()) first, with their
// shortcuts, then a separator and the usual edit entries.
class CodeBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CodeBox(QWidget* parent = nullptr);

    void setCode(const QString& code);
    QString code() const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString code_;
    bool writing_ = false;
    bool edited_ = false;
};

}  // namespace window
