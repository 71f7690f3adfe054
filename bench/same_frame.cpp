// The start-up floor for the program's own first frame: the least Qt program that paints what
// murelik shows when it opens, in the same faces and frames. The 33 titles in the list, panel
// 0's frame with its description, code box and copy button, and the home-page button; only
// those widgets, nothing hidden behind them, no handlers. It ends once its first frame is
// painted, as the program's start-up build does.
//
// Built as all_controls (MURELIK_ALL_CONTROLS), it also holds the other 32 panels, hidden, with
// every named control of theirs as the plain Qt widget for it: the least program that paints
// the same first frame and has every control of the window in place once it is constructed.
// A code box there is a bare frame that keeps its text, as a box that makes its parts only when
// it is first shown would be.
#include "first_paint.h"
#include "look.h"
#include "qt_text.h"
#include "shared_pieces.h"
#include "template_catalogue.h"
#include "twips.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <string_view>

namespace {

using testing_support::qs;

#ifdef MURELIK_ALL_CONTROLS
template <class W> W* place(W* widget, std::string_view name, const catalogue::Rect& rect)
{
    widget->setObjectName(qs(name));
    widget->setGeometry(window::toPixels(rect));
    return widget;
}

QLineEdit* makeField(QWidget* panel, std::string_view name, std::string_view text, const catalogue::Rect& rect)
{
    auto* field = place(new QLineEdit(panel), name, rect);
    field->setFont(QApplication::font("QLineEdit"));
    field->setText(qs(text));
    return field;
}

// A hidden panel with its controls, and nothing else: no handlers, names as the records give them.
void addHiddenPanel(QWidget& form, const catalogue::SnippetTemplate& t)
{
    auto* panel =
        place(new QGroupBox(qs(catalogue::kPanelCaption), &form), "Frame1", catalogue::Rect{120, 1680, 7215, 3975});
    panel->hide();
    auto* description = place(new QLabel(qs(t.description), panel), "Label1", catalogue::descriptionRect(t));
    description->setWordWrap(true);
    for (const catalogue::PanelLabel& label : t.labels) {
        place(new QLabel(qs(label.text), panel), label.name, label.rect);
    }
    for (const catalogue::InputField& field : t.fields) {
        makeField(panel, field.name, field.defaultText, field.rect);
    }
    for (const catalogue::DemoButton& button : t.demoButtons) {
        place(new QPushButton(qs(button.caption), panel), button.name, button.rect);
    }
    if (t.itemList) {
        const catalogue::ItemListPanel& items = *t.itemList;
        makeField(panel, items.entryName, items.startText, items.entryRect);
        place(new QPushButton(qs(items.add.caption), panel), items.add.name, items.add.rect);
        auto* list = place(new QListWidget(panel), items.listName, items.listRect);
        list->setFont(QApplication::font("QListWidget"));
        place(new QPushButton(qs(items.remove.caption), panel), items.remove.name, items.remove.rect);
    }
    auto* code = place(new QFrame(panel), "Text1", catalogue::kCodeBoxRect);
    code->setProperty("code", qs(t.initialCode));
    place(new QPushButton(qs(catalogue::kCopyCaption), panel), "Command1", catalogue::kCopyButtonRect);
}
#endif

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    window::applyLook(app);
    const catalogue::TemplateCatalogue& templates = catalogue::TemplateCatalogue::instance();
    const catalogue::SnippetTemplate& first = templates.at(0);
    using window::toPixels;

    QWidget form;
    form.setWindowTitle(QStringLiteral("murelik"));
    form.resize(toPixels(7500), toPixels(6075));

    auto* list = new QListWidget(&form);
    list->setUniformItemSizes(true);
    list->setGeometry(toPixels(catalogue::Rect{120, 240, 7215, 1215}));
    for (std::string_view title : templates.titles()) {
        list->addItem(qs(title));
    }

    auto* frame = new QGroupBox(qs(catalogue::kPanelCaption), &form);
    frame->setGeometry(toPixels(catalogue::Rect{120, 1680, 7215, 3975}));
    auto* description = new QLabel(qs(first.description), frame);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    description->setWordWrap(true);
    description->setGeometry(toPixels(catalogue::descriptionRect(first)));
    auto* code = new QPlainTextEdit(frame);
    // The code box's face, which the window sets for its own code box class.
    code->setFont(QApplication::font("editor::CodeBox"));
    code->setLineWrapMode(QPlainTextEdit::NoWrap);
    code->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    code->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    code->setPlainText(qs(first.initialCode));
    code->setGeometry(toPixels(catalogue::kCodeBoxRect));
    auto* copy = new QPushButton(qs(catalogue::kCopyCaption), frame);
    copy->setGeometry(toPixels(catalogue::kCopyButtonRect));

#ifdef MURELIK_ALL_CONTROLS
    for (const catalogue::SnippetTemplate& t : templates) {
        if (t.number != 0) {
            addHiddenPanel(form, t);
        }
    }
#endif

    auto* home = new QPushButton(QStringLiteral("アクセスアップサイトMURELIK"), &form);
    home->setGeometry(toPixels(catalogue::Rect{120, 5640, 7215, 375}));
    list->setFocus(Qt::OtherFocusReason);

    bench::QuitAfterFirstPaint quitAfterFirstPaint;
    form.installEventFilter(&quitAfterFirstPaint);
    form.show();
    return QApplication::exec();
}
