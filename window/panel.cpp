#include "panel.h"

#include "code_box.h"
#include "code_colours.h"
#include "controls.h"
#include "field_check.h"
#include "field_edit.h"
#include "preview_page.h"
#include "shared_pieces.h"
#include "twips.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace window {

namespace {

constexpr catalogue::Rect kFrameRect{120, 1680, 7215, 3975};

// The name a screen reader gives a field: its caption without the closing colon.
QString nameFromCaption(const QString& caption)
{
    QString name = caption;
    while (name.endsWith(u'：') || name.endsWith(u':')) {
        name.chop(1);
    }
    return name;
}

// The label that a sighted reader meets before a field: the one on its row to its left, or
// else the nearest one above it that spans part of its width; -1 when there is none. The
// records name most of these captions themselves, and this agrees with every one of them.
int captionBefore(const catalogue::Rect& field, const std::vector<catalogue::PanelLabel>& labels)
{
    int best = -1;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const catalogue::Rect& r = labels[i].rect;
        const int overlap = std::min(field.y + field.height, r.y + r.height) - std::max(field.y, r.y);
        const bool onTheRow = 2 * overlap > std::min(field.height, r.height);
        if (onTheRow && r.x < field.x && (best < 0 || r.x > labels[static_cast<std::size_t>(best)].rect.x)) {
            best = static_cast<int>(i);
        }
    }
    if (best >= 0) {
        return best;
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const catalogue::Rect& r = labels[i].rect;
        const bool above = r.y + r.height <= field.y + field.height / 2;
        const bool spans = r.x < field.x + field.width && r.x + r.width > field.x;
        if (above && spans && (best < 0 || r.y > labels[static_cast<std::size_t>(best)].rect.y)) {
            best = static_cast<int>(i);
        }
    }
    return best;
}

void buildFields(Panel& panel, const catalogue::SnippetTemplate& snippet, const std::vector<QLabel*>& labels)
{
    const QString title = qs(snippet.title);
    std::vector<int> captions;
    for (const catalogue::InputField& record : snippet.fields) {
        captions.push_back(captionBefore(record.rect, snippet.labels));
    }
    int uncaptioned = 0;
    const auto uncaptionedTotal = std::count(captions.begin(), captions.end(), -1);
    for (std::size_t i = 0; i < snippet.fields.size(); ++i) {
        const catalogue::InputField& record = snippet.fields[i];
        FieldEdit* field = makeField(panel.frame, record.name, record.defaultText, record.rect);
        // No description of its own: the panel's is read once, as the focus comes into it,
        // and a field describes only what its text will break.
        if (captions[i] >= 0) {
            QLabel* caption = labels.at(static_cast<std::size_t>(captions[i]));
            if (caption->buddy() == nullptr) {
                caption->setBuddy(field);
            }
            field->setAccessibleName(nameFromCaption(caption->text()));
        } else {
            // A field without a caption is the template's own text; several are numbered.
            ++uncaptioned;
            field->setAccessibleName(uncaptionedTotal > 1 ? QStringLiteral("%1：入力欄%2").arg(title).arg(uncaptioned)
                                                          : QStringLiteral("%1：入力欄").arg(title));
        }
        field->setLanding(catalogue::fieldLanding(snippet, static_cast<int>(panel.fields.size())));
        panel.fields.push_back(field);
        panel.focusOrder.push_back(field);
    }
}

void buildCodeBox(Panel& panel, const catalogue::SnippetTemplate& snippet, QAction* preview)
{
    panel.code = withClassFont(new editor::CodeBox(panel.frame));
    colourCodeBox(*panel.code);
    panel.code->setObjectName(memberName("Text1", snippet.number));
    panel.code->setGeometry(toPixels(catalogue::kCodeBoxRect));
    panel.code->setCode(qs(snippet.initialCode));
    panel.code->setAccessibleName(QStringLiteral("%1：コード").arg(qs(snippet.title)));
    QString hint = QStringLiteral("F12キーで、このコードをブラウザで試せます。");
    QString tip = QStringLiteral("<p>%1</p>").arg(hint);
    for (const std::string& line : catalogue::browserNotes(snippet)) {
        const QString note = QString::fromStdString(line);
        hint += u'\n' + note;
        // Rich text, so that a long note wraps instead of running off the screen.
        tip += QStringLiteral("<p>%1</p>").arg(note.toHtmlEscaped());
    }
    panel.code->setToolTip(tip);
    panel.code->setAccessibleDescription(hint);
    panel.code->addAction(preview);
    panel.focusOrder.push_back(panel.code);
}

}  // namespace

Panel buildPanel(QWidget* window, const catalogue::SnippetTemplate& snippet, QAction* preview)
{
    const int n = snippet.number;
    Panel panel;
    panel.frame = new QGroupBox(qs(catalogue::kPanelCaption), window);
    panel.frame->setObjectName(memberName("Frame1", n));
    panel.frame->setGeometry(toPixels(kFrameRect));
    panel.frame->hide();
    QWidget* frame = panel.frame;

    const QString title = qs(snippet.title);
    // A screen reader names the panel once, as the focus comes into it from the list or the
    // home-page button: the title, and what the template does.
    panel.frame->setAccessibleName(QStringLiteral("%1：%2").arg(title, qs(snippet.description)));
    makeLabel(frame, memberName("Label1", n), snippet.description, catalogue::descriptionRect(snippet));

    // Labels first: where a caption and a field overlap, the field lies above.
    std::vector<QLabel*> labels;
    for (const catalogue::PanelLabel& label : snippet.labels) {
        labels.push_back(makeLabel(frame, objectNameFor(label.name), label.text, label.rect));
    }
    buildFields(panel, snippet, labels);
    for (const catalogue::DemoButton& record : snippet.demoButtons) {
        QPushButton* button = makeButton(frame, objectNameFor(record.name), record.caption, record.rect);
        if (record.pointer == catalogue::Pointer::Crosshair) {
            button->setCursor(Qt::CrossCursor);
        }
        panel.focusOrder.push_back(button);
    }
    if (snippet.itemList) {
        const ItemListControls& list = panel.itemList = buildItemList(frame, snippet);
        panel.focusOrder.insert(panel.focusOrder.end(), {list.entry, list.add, list.items, list.remove});
    }
    buildCodeBox(panel, snippet, preview);

    panel.copy = makeButton(frame, memberName("Command1", n), catalogue::kCopyCaption, catalogue::kCopyButtonRect);
    panel.copy->setAccessibleName(QStringLiteral("%1：%2").arg(title, panel.copy->text()));
    panel.focusOrder.push_back(panel.copy);
    return panel;
}

void chainTabOrder(QWidget* first, std::vector<Panel>& panels, QWidget* last)
{
    // Within a panel: top to bottom, then left to right.
    QWidget* previous = first;
    for (Panel& panel : panels) {
        std::stable_sort(panel.focusOrder.begin(), panel.focusOrder.end(), [](QWidget* a, QWidget* b) {
            const QPoint pa = a->geometry().topLeft();
            const QPoint pb = b->geometry().topLeft();
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        for (QWidget* widget : panel.focusOrder) {
            QWidget::setTabOrder(previous, widget);
            previous = widget;
        }
    }
    QWidget::setTabOrder(previous, last);
}

}  // namespace window
