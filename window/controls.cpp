#include "controls.h"

#include "field_edit.h"
#include "twips.h"

#include <QLabel>
#include <QPushButton>

namespace window {

QString objectNameFor(std::string_view name)
{
    QString out = qs(name);
    out.replace(u'(', u'_');
    out.remove(u')');
    return out;
}

QString memberName(const char* array, int index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(array)).arg(index);
}

FieldEdit* makeField(QWidget* parent, std::string_view name, std::string_view text, const catalogue::Rect& rect)
{
    auto* field = withClassFont(new FieldEdit(parent));
    field->setObjectName(objectNameFor(name));
    // A field has no length limit: a long paste is never cut.
    field->setText(qs(text));
    field->setCursorPosition(0);
    field->setGeometry(toPixels(rect));
    return field;
}

QLabel* makeLabel(QWidget* parent, const QString& name, std::string_view text, const catalogue::Rect& rect)
{
    auto* label = new QLabel(qs(text), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setGeometry(toPixels(rect));
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& name, std::string_view caption, const catalogue::Rect& rect)
{
    auto* button = new QPushButton(qs(caption), parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setGeometry(toPixels(rect));
    return button;
}

}  // namespace window
