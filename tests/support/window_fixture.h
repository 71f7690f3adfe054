#pragma once

// Reaching the window's controls by their names, as a user's tools would, and what its code
// boxes must hold.

#include "code_box.h"
#include "entry_model.h"
#include "field_edit.h"
#include "fixed_random.h"
#include "item_list.h"
#include "main_window.h"
#include "qt_text.h"
#include "records.h"
#include "template_texts.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct Window {
    explicit Window(int imageNumber = kImageNumber) : random(imageNumber), form(&random) { form.show(); }

    template <class T> T* find(const QString& name) const
    {
        T* widget = form.findChild<T*>(name);
        if (widget == nullptr) {
            qFatal("no control %s", qPrintable(name));
        }
        return widget;
    }
    QListWidget* list() const { return find<QListWidget>(QStringLiteral("List1")); }
    QGroupBox* frame(int n) const { return find<QGroupBox>(QStringLiteral("Frame1_%1").arg(n)); }
    editor::CodeBox* code(int n) const { return find<editor::CodeBox>(QStringLiteral("Text1_%1").arg(n)); }
    QPushButton* copy(int n) const { return find<QPushButton>(QStringLiteral("Command1_%1").arg(n)); }
    window::FieldEdit* field(const QString& name) const { return find<window::FieldEdit>(name); }
    QPushButton* button(const QString& name) const { return find<QPushButton>(name); }
    window::ItemList* items(const QString& name) const { return find<window::ItemList>(name); }
    // A control by the name its record gives it, "Text2(0)" for example.
    template <class T> T* control(std::string_view recordName) const { return find<T>(objectNameOf(recordName)); }

    void choose(int n) const { list()->setCurrentRow(n); }
    // What every code box holds, in template order.
    QStringList codes() const
    {
        QStringList out;
        for (int n = 0; n < 33; ++n) {
            out << code(n)->code();
        }
        return out;
    }

    // What template n's code box must hold once it has composed what the window holds now:
    // the texts of its fields and the entries of its list.
    QString composedNow(int n, int imageNumber = kImageNumber) const;

    FixedRandom random;
    window::MainWindow form;
};

// An item list's entries, in order.
inline QStringList entriesOf(const window::ItemList* list)
{
    return list->entries()->entries();
}

// What template n composes from these field texts, by their records' names (all that its
// composition reads), and these entries, as tests/support/template_texts.h writes it.
inline QString composedText(int n, const std::map<std::string, QString>& fields, const QStringList& entries = {},
                            int imageNumber = kImageNumber)
{
    std::map<std::string, std::string> texts;
    for (const auto& [name, text] : fields) {
        texts[name] = text.toStdString();
    }
    std::vector<std::string> items;
    for (const QString& entry : entries) {
        items.push_back(entry.toStdString());
    }
    return qs(filled(textsOf(n).composition, texts, items, imageNumber));
}

inline QString Window::composedNow(int n, int imageNumber) const
{
    const catalogue::SnippetTemplate& t = templateNo(n);
    std::map<std::string, QString> fields;
    for (const auto& field : t.fields) {
        fields[std::string(field.name)] = control<window::FieldEdit>(field.name)->text();
    }
    const QStringList entries = t.itemList ? entriesOf(control<window::ItemList>(t.itemList->listName)) : QStringList();
    return composedText(n, fields, entries, imageNumber);
}

// Types text key by key, as a keyboard would, characters outside Latin-1 included.
inline void typeText(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString key = text.mid(i, len);
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, key, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, key, Qt::NoModifier);
        i += len - 1;
    }
}

}  // namespace testing_support
