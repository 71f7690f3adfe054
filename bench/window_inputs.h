#pragma once

// What the window benchmarks type, paste and add, and how they reach the window's controls and
// the plain Qt controls that they measure them against.

#include "entry_model.h"
#include "field_edit.h"
#include "item_list.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <limits>
#include <memory>

namespace bench {

template <class T> T* control(const QWidget& form, const QString& name)
{
    T* widget = form.findChild<T*>(name);
    if (widget == nullptr) {
        qFatal("no control %s", qPrintable(name));
    }
    return widget;
}

inline QStringList addresses(int count)
{
    QStringList entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        entries << QStringLiteral("http://www.example.com/pages/%1.html").arg(i);
    }
    return entries;
}

// A message as a user would paste it into template 9's Text6, Japanese and Latin (or Latin
// only), this many UTF-16 units long; nothing in it breaks the snippet, so that the field has
// nothing to warn of.
inline QString messageText(int length, bool latinOnly = false)
{
    const QString phrase = latinOnly ? QStringLiteral("Welcome to my home page! ")
                                     : QStringLiteral("ようこそ、私のホームページへ。Welcome to my home page! ");
    QString text;
    text.reserve(length);
    while (text.size() < length) {
        text += phrase;
    }
    text.truncate(length);
    return text;
}

// Entries straight into an item list, without a composition for each as the add button makes.
inline void fillItemList(const QWidget& form, const QString& list, const QStringList& entries)
{
    control<window::ItemList>(form, list)->entries()->append(entries);
}

// The last entry of an item list taken away, without a composition.
inline void removeLastEntry(const QWidget& form, const QString& list)
{
    auto* items = control<window::ItemList>(form, list);
    items->entries()->removeRow(items->count() - 1);
}

// A field of the window or a plain line edit, as the benchmarks type into either.
inline QString fieldText(const QWidget* field)
{
    if (const auto* plain = qobject_cast<const QLineEdit*>(field)) {
        return plain->text();
    }
    return static_cast<const window::FieldEdit*>(field)->text();
}

inline void setFieldText(QWidget* field, const QString& text)
{
    if (auto* plain = qobject_cast<QLineEdit*>(field)) {
        plain->setText(text);
    } else {
        static_cast<window::FieldEdit*>(field)->setText(text);
    }
}

// The caret to the field's end, as End puts it.
inline void toFieldEnd(QWidget* field)
{
    if (auto* plain = qobject_cast<QLineEdit*>(field)) {
        plain->end(false);
    } else {
        static_cast<window::FieldEdit*>(field)->end(false);
    }
}

// A plain QLineEdit in a window of its own, of the window's size, at the place and in the face
// of one of the window's fields, and with no length limit, as the window's fields have: what a
// field of the window is measured against.
struct PlainField {
    explicit PlainField(const QWidget& form, const QWidget& like) : window(std::make_unique<QWidget>())
    {
        window->resize(form.size());
        field = new QLineEdit(window.get());
        field->setFont(QApplication::font("QLineEdit"));
        field->setMaxLength(std::numeric_limits<int>::max());
        field->setGeometry(QRect(like.mapTo(&form, QPoint(0, 0)), like.size()));
    }

    std::unique_ptr<QWidget> window;
    QLineEdit* field = nullptr;
};

// The field that a benchmark types into and the window that it paints: template 9's Text6 in
// the shown window, or a plain field like it, shown in the window's stead.
struct MessageField {
    MessageField(QWidget& form, bool plainField)
    {
        control<QListWidget>(form, QStringLiteral("List1"))->setCurrentRow(9);
        field = control<window::FieldEdit>(form, QStringLiteral("Text6"));
        window = &form;
        if (plainField) {
            plain = std::make_unique<PlainField>(form, *field);
            form.hide();
            plain->window->show();
            field = plain->field;
            window = plain->window.get();
        }
    }

    QWidget* field = nullptr;  // the window's FieldEdit or the plain QLineEdit
    QWidget* window = nullptr;
    std::unique_ptr<PlainField> plain;
};

}  // namespace bench
