// The start-up floor for the program's own first frame: the least Qt program that paints what
// murelik shows when it opens, in the same faces and frames. The 33 titles in the list, panel
// 0's frame with its description, code box and copy button, and the home-page button; only
// those widgets, nothing hidden behind them, no handlers. It ends once its first frame is
// painted, as the program's start-up build does.
#include "first_paint.h"
#include "look.h"
#include "shared_pieces.h"
#include "template_catalogue.h"
#include "twips.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <string_view>

namespace {

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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
    code->setFont(QApplication::font("window::CodeBox"));
    code->setLineWrapMode(QPlainTextEdit::NoWrap);
    code->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    code->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    code->setPlainText(qs(first.initialCode));
    code->setGeometry(toPixels(catalogue::kCodeBoxRect));
    auto* copy = new QPushButton(qs(catalogue::kCopyCaption), frame);
    copy->setGeometry(toPixels(catalogue::kCopyButtonRect));

    auto* home = new QPushButton(QStringLiteral("アクセスアップサイトMURELIK"), &form);
    home->setGeometry(toPixels(catalogue::Rect{120, 5640, 7215, 375}));
    list->setFocus(Qt::OtherFocusReason);

    bench::QuitAfterFirstPaint quitAfterFirstPaint;
    form.installEventFilter(&quitAfterFirstPaint);
    form.show();
    return QApplication::exec();
}
