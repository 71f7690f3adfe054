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
        "QLineEdit { border: 1px solid #7a7a7a; padding: 0px 1px; background: white; }"
        "QLineEdit:focus { border: 1px solid #2f65ca; }"
        "QPlainTextEdit { font-family: \"Noto Sans Mono CJK JP\"; font-size: 12px; }"));
}

}  // namespace window
