#include "look.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace window {

void applyLook(QApplication& app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Set by name: the fallback font for Japanese changes with the locale.
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(11);
    font.setStyleHint(QFont::SansSerif);
    app.setFont(font);
    app.setStyleSheet(QStringLiteral(
        // What the user types shows a backslash as a backslash: the Japanese face draws one as
        // a yen sign, so Latin letters come from a face that does not.
        "QLineEdit, QListWidget { font-family: \"DejaVu Sans\", \"IPAPGothic\"; }"
        "QLineEdit { border: 1px solid #7a7a7a; padding: 0px 1px; background: white; }"
        "QLineEdit:focus { border: 1px solid #2f65ca; }"
        // The caption sits on the frame line, leaving the panel's own controls below it.
        "QGroupBox { border: 1px solid #a0a0a0; border-radius: 2px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 6px;"
        " padding: 0px 2px; }"
        // Code in a monospaced face that has the Japanese characters and draws "\\" as a backslash.
        "QPlainTextEdit { font-family: \"Noto Sans Mono CJK JP\"; font-size: 11px; }"));
}

}  // namespace window
