#pragma once

#include "snippet_template.h"

#include <QFont>
#include <QString>

#include <string_view>

class QLabel;
class QPushButton;
class QWidget;

namespace window {

class FieldEdit;

// The records' texts are UTF-8.
inline QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "Text2(0)" names the member 0 of the control array Text2; as an object name it is "Text2_0".
QString objectNameFor(std::string_view name);
// The object name of the member index of a control array that every panel has: "Frame1_3".
QString memberName(const char* array, int index);

// A widget takes the font of its class (window/look.cpp) only when it is polished, when the
// window is shown, and lays out its text again then. Taking it at once, before any text goes
// in, lays each text out once.
template <class W> W* withClassFont(W* widget)
{
    widget->setFont(QFont());
    return widget;
}

// The controls as a record names and places them, in twips.
FieldEdit* makeField(QWidget* parent, std::string_view name, std::string_view text, const catalogue::Rect& rect);
QLabel* makeLabel(QWidget* parent, const QString& name, std::string_view text, const catalogue::Rect& rect);
QPushButton* makeButton(QWidget* parent, const QString& name, std::string_view caption, const catalogue::Rect& rect);

}  // namespace window
