#include "code_box.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTextDocument>

namespace window {

CodeBox::CodeBox(QWidget* parent) : QPlainTextEdit(parent)
{
    // A snippet line is shown as it will stand in the page.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the copy button instead of trapping the keyboard in the box.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!writing_) {
            edited_ = true;
        }
    });
}

void CodeBox::setCode(const QString& code)
{
    writing_ = true;
    setPlainText(code);
    writing_ = false;
    code_ = code;
    edited_ = false;
}

QString CodeBox::code() const
{
    if (!edited_) {
        return code_;
    }
    // Raw text keeps no-break spaces; its paragraph and line separators are the box's line
    // breaks (Enter and Shift+Enter).
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}

void CodeBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu(event->pos());
    const QList<QAction*> own = actions();
    if (!own.isEmpty()) {
        QAction* firstEdit = menu->actions().value(0);
        menu->insertActions(firstEdit, own);
        menu->insertSeparator(firstEdit);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

}  // namespace window
