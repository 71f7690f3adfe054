// Qt's own texts are Japanese whatever the locale, as the window's are: the program's whole run,
// under the LANG that the test is given, with the right-click menus of a field and a code box
// and the buttons of a message box read as the user gets them. The window's own entry in the
// code box's menu stays as it is.
#include "start.h"

#include "code_box.h"
#include "field_edit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

int failures = 0;

void expect(const char* what, const QStringList& got, const QStringList& expected)
{
    if (got == expected) {
        std::printf("ok: %s\n", what);
        return;
    }
    ++failures;
    std::printf("FAIL: %s:\n  got      [%s]\n  expected [%s]\n", what, qPrintable(got.join(u'|')),
                qPrintable(expected.join(u'|')));
}

// The entries of the menu that a right click at the middle of `target` opens, then closed.
QStringList contextMenu(QWidget* target)
{
    const QPoint middle = target->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, middle, target->mapToGlobal(middle));
    QCoreApplication::sendEvent(target, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) {
        return {QStringLiteral("<no menu>")};
    }
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        entries << (action->isSeparator() ? QStringLiteral("---") : action->text());
    }
    menu->close();
    return entries;
}

// The menu of a text that the user can select, as Qt has it in Japanese.
const QStringList kEditMenu{QStringLiteral("元に戻す(&U)\tCtrl+Z"),
                            QStringLiteral("やり直す(&R)\tCtrl+Y"),
                            QStringLiteral("---"),
                            QStringLiteral("切り取り(&T)\tCtrl+X"),
                            QStringLiteral("コピー(&C)\tCtrl+C"),
                            QStringLiteral("貼り付け(&P)\tCtrl+V"),
                            QStringLiteral("削除"),
                            QStringLiteral("---"),
                            QStringLiteral("すべてを選択\tCtrl+A")};

void check(QWidget& form)
{
    auto* field = form.findChild<window::FieldEdit*>(QStringLiteral("Text10"));
    expect("a field's menu", contextMenu(field), kEditMenu);

    auto* code = form.findChild<editor::CodeBox*>(QStringLiteral("Text1_10"));
    QStringList codeMenu{QStringLiteral("ブラウザで試す"), QStringLiteral("---")};
    codeMenu << kEditMenu;
    expect("a code box's menu, the window's own entry first", contextMenu(code->viewport()), codeMenu);

    // The home-page button, where the platform has no browser: a message box.
    form.findChild<QPushButton*>(QStringLiteral("Command9"))->click();
    auto* box = form.findChild<QMessageBox*>(QStringLiteral("homePageMessage"));
    if (box == nullptr) {
        expect("a message box", {}, {QStringLiteral("homePageMessage")});
        return;
    }
    QStringList buttons;
    for (const QAbstractButton* button : box->buttons()) {
        buttons << button->text();
    }
    // Qt's Japanese keeps "OK" as it is.
    expect("a message box's buttons", buttons, {QStringLiteral("OK")});
    box->close();
}

}  // namespace

int main(int argc, char* argv[])
{
    std::vector<char*> args(argv, argv + argc);
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    args.push_back(platform);
    args.push_back(offscreen);
    args.push_back(nullptr);
    start::Options options;
    options.beforeShow = [](QWidget& form) {
        QTimer::singleShot(0, &form, [&form] {
            check(form);
            QCoreApplication::exit(failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE);
        });
    };
    return start::run(argc + 2, args.data(), options);
}
