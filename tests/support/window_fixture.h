#pragma once

// Reaching the window's controls by their names, as a user's tools would.

#include "code_box.h"
#include "main_window.h"
#include "random_source.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QTest>

#include <memory>

namespace testing_support {

// Gives the image number n at every draw.
class FixedRandom final : public catalogue::RandomSource {
public:
    explicit FixedRandom(int number) : number_(number) {}
    void set(int number) { number_ = number; }
    double draw() override { return (number_ + 0.5) / 1000.0; }

private:
    int number_;
};

struct Window {
    explicit Window(int imageNumber = 305) : random(imageNumber), form(&random) { form.show(); }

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
    window::CodeBox* code(int n) const { return find<window::CodeBox>(QStringLiteral("Text1_%1").arg(n)); }
    QPushButton* copy(int n) const { return find<QPushButton>(QStringLiteral("Command1_%1").arg(n)); }
    QLineEdit* field(const QString& name) const { return find<QLineEdit>(name); }
    QPushButton* button(const QString& name) const { return find<QPushButton>(name); }

    void choose(int n) const { list()->setCurrentRow(n); }

    FixedRandom random;
    window::MainWindow form;
};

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
