#include "main_window.h"

#include "code_box.h"
#include "code_box_access.h"
#include "compose.h"
#include "field_check.h"
#include "field_edit.h"
#include "homepage.h"
#include "preview.h"
#include "preview_page.h"
#include "program_icon.h"
#include "shared_pieces.h"
#include "template_catalogue.h"
#include "twips.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QSize>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <limits>
#include <string>

namespace window {

namespace {

using catalogue::Kind;
using catalogue::Rect;
using catalogue::SnippetTemplate;

constexpr Rect kListRect{120, 240, 7215, 1215};
constexpr Rect kFrameRect{120, 1680, 7215, 3975};
constexpr Rect kHomeButtonRect{120, 5640, 7215, 375};
constexpr int kClientWidth = 7500;
constexpr int kClientHeight = 6075;
// How long the confirmation of a copy stays, in milliseconds.
constexpr int kCopiedShowTime = 1500;

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "Text2(0)" names the member 0 of the control array Text2; as an object name it is "Text2_0".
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

// The template list has no current entry until the user chooses one. A list view makes its
// first entry current when it gains the focus; refusing that first step keeps the list as the
// window opened it. Once an entry is current, it stays the one highlighted entry.
class TemplateList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        // A single column: Left and Right step through it as Up and Down do.
        const bool mirrored = isRightToLeft();
        if (action == MoveLeft) {
            action = mirrored ? MoveDown : MoveUp;
        } else if (action == MoveRight) {
            action = mirrored ? MoveUp : MoveDown;
        }
        if (currentIndex().isValid() || count() == 0) {
            return QListWidget::moveCursor(action, modifiers);
        }
        // With no current entry, every key would make entry 0 current.
        switch (action) {
        case MoveNext:
            return {};
        case MoveEnd:
            return model()->index(count() - 1, 0);
        case MovePageDown:
            return lastVisible();
        default:
            return model()->index(0, 0);
        }
    }

    // Ctrl+Click and Ctrl+Space would clear the highlight of the current entry, leaving a panel
    // shown for no chosen title.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override
    {
        const QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
        if (!index.isValid()) {
            return currentIndex().isValid() ? QItemSelectionModel::NoUpdate : flags;
        }
        if (flags.testAnyFlags(QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)) {
            return QItemSelectionModel::ClearAndSelect;
        }
        return flags;
    }

private:
    // The last entry whose row the list box shows whole.
    QModelIndex lastVisible() const
    {
        const int bottom = viewport()->height() - 1;
        QModelIndex index = indexAt(QPoint(0, bottom));
        if (!index.isValid()) {
            return model()->index(count() - 1, 0);
        }
        if (visualRect(index).bottom() > bottom && index.row() > 0 &&
            visualRect(model()->index(index.row() - 1, 0)).top() >= 0) {
            index = model()->index(index.row() - 1, 0);
        }
        return index;
    }
};

// An item list of a list template. When it gets the focus with nothing selected, the view
// puts its focus frame on an entry without selecting it; the first arrow key selects that
// entry instead of stepping past it, so that the delete button can remove it.
class ItemList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->key() == Qt::Key_Left ||
                           event->key() == Qt::Key_Right;
        const QModelIndex current = currentIndex();
        if (arrow && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && current.isValid() &&
            !selectionModel()->isSelected(current)) {
            selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
            event->accept();
            return;
        }
        QListWidget::keyPressEvent(event);
    }
};

// A widget takes the font of its class (window/look.cpp) only when it is polished, when the
// window is shown, and lays out its text again then. Taking it at once, before any text goes
// in, lays each text out once.
template <class W> W* withClassFont(W* widget)
{
    widget->setFont(QFont());
    return widget;
}

FieldEdit* makeField(QWidget* parent, std::string_view name, std::string_view text, const Rect& rect)
{
    auto* field = withClassFont(new FieldEdit(parent));
    field->setObjectName(objectNameFor(name));
    // Fields have no length limit: a long paste must not be cut.
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setText(qs(text));
    field->setCursorPosition(0);
    field->setGeometry(toPixels(rect));
    return field;
}

QLabel* makeLabel(QWidget* parent, const QString& name, std::string_view text, const Rect& rect)
{
    auto* label = new QLabel(qs(text), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setGeometry(toPixels(rect));
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& name, std::string_view caption, const Rect& rect)
{
    auto* button = new QPushButton(qs(caption), parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setGeometry(toPixels(rect));
    return button;
}

// The name a screen reader gives a field: its caption without the closing colon.
QString nameFromCaption(const QString& caption)
{
    QString name = caption;
    while (name.endsWith(u'：') || name.endsWith(u':')) {
        name.chop(1);
    }
    return name;
}

std::vector<std::string> textsOf(const std::vector<FieldEdit*>& fields)
{
    std::vector<std::string> out;
    out.reserve(fields.size());
    for (const FieldEdit* field : fields) {
        out.push_back(field->text().toStdString());
    }
    return out;
}

std::vector<std::string> entriesOf(const QListWidget* list)
{
    std::vector<std::string> out;
    if (list == nullptr) {
        return out;
    }
    const int count = list->count();
    out.reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) {
        out.push_back(list->item(row)->text().toStdString());
    }
    return out;
}

}  // namespace

MainWindow::MainWindow(catalogue::RandomSource* random, QWidget* parent)
    : QWidget(parent), catalogue_(catalogue::TemplateCatalogue::instance()),
      ownRandom_(random == nullptr ? std::make_unique<catalogue::ClockSeededRandom>() : nullptr),
      random_(random == nullptr ? ownRandom_.get() : random)
{
    setObjectName(QStringLiteral("form1"));
    setWindowTitle(QStringLiteral("murelik"));
    setWindowIcon(programIcon());
    resize(toPixels(kClientWidth), toPixels(kClientHeight));

    list_ = withClassFont(new TemplateList(this));
    list_->setObjectName(QStringLiteral("List1"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setUniformItemSizes(true);
    list_->setGeometry(toPixels(kListRect));
    list_->setAccessibleName(QStringLiteral("テンプレートの一覧"));
    for (std::string_view title : catalogue_.titles()) {
        list_->addItem(qs(title));
    }

    // One action for the whole window: F12 anywhere previews the visible panel, and every code
    // box offers the same action in its context menu.
    preview_ = new QAction(QStringLiteral("ブラウザで試す"), this);
    preview_->setObjectName(QStringLiteral("preview"));
    preview_->setShortcut(QKeySequence(Qt::Key_F12));
    preview_->setShortcutContext(Qt::WindowShortcut);
    preview_->setShortcutVisibleInContextMenu(true);
    addAction(preview_);
    connect(preview_, &QAction::triggered, this, &MainWindow::previewVisiblePanel);

    panels_.reserve(catalogue_.size());
    for (const SnippetTemplate& snippet : catalogue_) {
        buildPanel(snippet);
    }
    panels_.front().frame->show();

    homeButton_ = makeButton(this, QStringLiteral("Command9"), "アクセスアップサイトMURELIK", kHomeButtonRect);
    homeButton_->setToolTip(homePageAddress());
    connect(homeButton_, &QPushButton::clicked, this, &MainWindow::openHomePage);

    // Ctrl+Q, as in every desktop program, and the desktop's own key for quitting if it has
    // another. Closing the window ends the program: nothing to ask, nothing to save.
    auto* quit = new QAction(this);
    QList<QKeySequence> quitKeys = QKeySequence::keyBindings(QKeySequence::Quit);
    const QKeySequence ctrlQ(Qt::CTRL | Qt::Key_Q);
    if (!quitKeys.contains(ctrlQ)) {
        quitKeys.prepend(ctrlQ);
    }
    quit->setShortcuts(quitKeys);
    quit->setShortcutContext(Qt::WindowShortcut);
    connect(quit, &QAction::triggered, this, &QWidget::close);
    addAction(quit);

    copiedTimer_ = new QTimer(this);
    copiedTimer_->setSingleShot(true);
    copiedTimer_->setInterval(kCopiedShowTime);
    connect(copiedTimer_, &QTimer::timeout, this, &MainWindow::endCopyConfirmation);

    setTabOrder();
    // Connected last: filling the list is no choice of the user's.
    connect(list_, &QListWidget::currentRowChanged, this, &MainWindow::showPanel);
    list_->setFocus(Qt::OtherFocusReason);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildPanel(const SnippetTemplate& snippet)
{
    const int n = snippet.number;
    Panel& panel = panels_.emplace_back();
    panel.frame = new QGroupBox(qs(catalogue::kPanelCaption), this);
    panel.frame->setObjectName(memberName("Frame1", n));
    panel.frame->setGeometry(toPixels(kFrameRect));
    panel.frame->hide();
    QWidget* frame = panel.frame;

    const QString title = qs(snippet.title);
    const QString description = qs(snippet.description);
    panel.frame->setAccessibleName(title);
    makeLabel(frame, memberName("Label1", n), snippet.description, catalogue::descriptionRect(snippet));

    // Labels first: where a caption and a field overlap, the field lies above.
    std::vector<QLabel*> labels;
    for (const catalogue::PanelLabel& label : snippet.labels) {
        labels.push_back(makeLabel(frame, objectNameFor(label.name), label.text, label.rect));
    }
    int uncaptioned = 0;
    const auto uncaptionedTotal = std::count_if(snippet.fields.begin(), snippet.fields.end(),
                                                [](const catalogue::InputField& f) { return f.caption < 0; });
    for (const catalogue::InputField& record : snippet.fields) {
        FieldEdit* field = makeField(frame, record.name, record.defaultText, record.rect);
        field->setAccessibleDescription(description);
        if (record.caption >= 0) {
            QLabel* caption = labels.at(static_cast<std::size_t>(record.caption));
            caption->setBuddy(field);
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
    for (const catalogue::DemoButton& record : snippet.demoButtons) {
        QPushButton* button = makeButton(frame, objectNameFor(record.name), record.caption, record.rect);
        if (record.pointer == catalogue::Pointer::Crosshair) {
            button->setCursor(Qt::CrossCursor);
        }
        panel.focusOrder.push_back(button);
    }
    if (snippet.itemList) {
        buildItemList(snippet, panel);
    }

    panel.code = withClassFont(new CodeBox(frame));
    installCodeBoxAccess();
    panel.code->setObjectName(memberName("Text1", n));
    panel.code->setGeometry(toPixels(catalogue::kCodeBoxRect));
    panel.code->setCode(qs(snippet.initialCode));
    panel.code->setAccessibleName(QStringLiteral("%1：コード").arg(title));
    QString hint = QStringLiteral("F12キーで、このコードをブラウザで試せます。");
    QString tip = QStringLiteral("<p>%1</p>").arg(hint);
    const QString note = QString::fromStdString(catalogue::browserNote(snippet));
    if (!note.isEmpty()) {
        hint += u'\n' + note;
        // Rich text, so that a long note wraps instead of running off the screen.
        tip += QStringLiteral("<p>%1</p>").arg(note.toHtmlEscaped());
    }
    panel.code->setToolTip(tip);
    panel.code->setAccessibleDescription(hint);
    panel.code->addAction(preview_);
    panel.focusOrder.push_back(panel.code);

    QPushButton* copy =
        makeButton(frame, memberName("Command1", n), catalogue::kCopyCaption, catalogue::kCopyButtonRect);
    panel.copy = copy;
    copy->setAccessibleName(QStringLiteral("%1：%2").arg(title, copy->text()));
    connect(copy, &QPushButton::clicked, this, [this, n] { copyCode(n); });
    panel.focusOrder.push_back(copy);

    // Connected after the defaults are filled in, so that start composes nothing.
    if (snippet.kind != Kind::Fixed) {
        for (FieldEdit* field : panel.fields) {
            connect(field, &FieldEdit::changed, this, [this, n] { compose(n); });
        }
    }
}

void MainWindow::buildItemList(const SnippetTemplate& snippet, Panel& panel)
{
    const int n = snippet.number;
    const catalogue::ItemListPanel& record = *snippet.itemList;
    QWidget* frame = panel.frame;
    FieldEdit* entry = makeField(frame, record.entryName, record.startText, record.entryRect);
    // Warned while it is typed: once added, the entry stands in the snippet as it is.
    entry->setLanding(catalogue::entryLanding(snippet));
    panel.entry = entry;
    QPushButton* add = makeButton(frame, objectNameFor(record.add.name), record.add.caption, record.add.rect);
    panel.items = withClassFont(new ItemList(frame));
    panel.items->setObjectName(objectNameFor(record.listName));
    panel.items->setSelectionMode(QAbstractItemView::SingleSelection);
    // Long lists stay quick to lay out when every row has the same height.
    panel.items->setUniformItemSizes(true);
    panel.items->setGeometry(toPixels(record.listRect));
    QPushButton* remove =
        makeButton(frame, objectNameFor(record.remove.name), record.remove.caption, record.remove.rect);
    const QString title = qs(snippet.title);
    panel.entry->setAccessibleName(QStringLiteral("%1：追加する項目").arg(title));
    add->setAccessibleName(QStringLiteral("%1：%2").arg(title, add->text()));
    panel.items->setAccessibleName(QStringLiteral("%1：項目の一覧").arg(title));
    remove->setAccessibleName(QStringLiteral("%1：選んだ項目を%2").arg(title, remove->text()));
    panel.focusOrder.insert(panel.focusOrder.end(), {panel.entry, add, panel.items, remove});

    connect(add, &QPushButton::clicked, this, [this, n] { addEntry(n); });
    // Enter in the entry field (Return or the keypad's Enter) presses the add button.
    connect(panel.entry, &QLineEdit::returnPressed, add, &QPushButton::click);
    connect(remove, &QPushButton::clicked, this, [this, n] { removeEntry(n); });
}

void MainWindow::setTabOrder()
{
    // Within a panel: top to bottom, then left to right. The list comes first, the home-page
    // button last; hidden panels drop out of the chain by themselves.
    QWidget* previous = list_;
    for (Panel& panel : panels_) {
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
    QWidget::setTabOrder(previous, homeButton_);
}

void MainWindow::showPanel(int number)
{
    if (number < 0 || static_cast<std::size_t>(number) >= panels_.size()) {
        return;
    }
    for (Panel& panel : panels_) {
        panel.frame->hide();
    }
    panels_[static_cast<std::size_t>(number)].frame->show();
    visible_ = number;
}

void MainWindow::compose(int number)
{
    const Panel& panel = panels_.at(static_cast<std::size_t>(number));
    const std::vector<std::string> fields = textsOf(panel.fields);
    const std::vector<std::string> entries = entriesOf(panel.items);
    const std::string code = catalogue::composeCode(catalogue_.at(number), fields, entries, *random_);
    panel.code->setCode(QString::fromStdString(code));
}

void MainWindow::addEntry(int number)
{
    const Panel& panel = panels_.at(static_cast<std::size_t>(number));
    const QString startText = qs(catalogue_.at(number).itemList->startText);
    const QString text = panel.entry->text();
    if (text != startText) {
        panel.items->addItem(text);
        panel.entry->setText(startText);
    }
    compose(number);
}

void MainWindow::removeEntry(int number)
{
    const Panel& panel = panels_.at(static_cast<std::size_t>(number));
    const QList<QListWidgetItem*> selected = panel.items->selectedItems();
    if (!selected.isEmpty()) {
        const int row = panel.items->row(selected.front());
        delete panel.items->takeItem(row);
        // The entry that moved up into the gap (or the new last one) becomes current, so the
        // next press of the button deletes on without a trip to the mouse.
        if (panel.items->count() > 0) {
            panel.items->setCurrentRow(std::min(row, panel.items->count() - 1));
        }
    }
    compose(number);
}

void MainWindow::copyCode(int number)
{
    const Panel& panel = panels_.at(static_cast<std::size_t>(number));
    QGuiApplication::clipboard()->setText(panel.code->code());
    confirmCopy(panel.copy);
}

void MainWindow::confirmCopy(QPushButton* button)
{
    const QString copied = QStringLiteral("コピーしました");
    if (confirmed_ != nullptr && confirmed_ != button) {
        endCopyConfirmation();
    }
    // A note on the button's face, right of its centred caption, gone by itself: no control
    // moves, no caption changes and nothing else is covered. A tool tip would stand wherever
    // the desktop's pointer size puts it, over the controls below.
    if (copiedNote_ == nullptr) {
        copiedNote_ = new QLabel(copied);
        copiedNote_->setObjectName(QStringLiteral("copyConfirmation"));
        copiedNote_->setAlignment(Qt::AlignCenter);
        copiedNote_->setFrameShape(QFrame::Box);
        copiedNote_->setAutoFillBackground(true);
        copiedNote_->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette palette = copiedNote_->palette();
        palette.setBrush(QPalette::Window, palette.toolTipBase());
        palette.setBrush(QPalette::WindowText, palette.toolTipText());
        copiedNote_->setPalette(palette);
    }
    copiedNote_->setParent(button->parentWidget());
    const QSize size = copiedNote_->sizeHint() + QSize(10, 2);
    const QRect face = button->geometry();
    const int captionRight = face.center().x() + button->fontMetrics().horizontalAdvance(button->text()) / 2;
    copiedNote_->setGeometry((captionRight + face.right()) / 2 - size.width() / 2,
                             face.y() + (face.height() - size.height()) / 2, size.width(), size.height());
    copiedNote_->raise();
    copiedNote_->show();
    // Screen readers speak a change of the focused control's description.
    confirmed_ = button;
    button->setAccessibleDescription(copied);
    QAccessibleEvent event(button, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
    copiedTimer_->start();
}

void MainWindow::endCopyConfirmation()
{
    copiedTimer_->stop();
    if (copiedNote_ != nullptr) {
        copiedNote_->hide();
    }
    if (confirmed_ != nullptr) {
        confirmed_->setAccessibleDescription(QString());
        QAccessibleEvent event(confirmed_.data(), QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
        confirmed_ = nullptr;
    }
}

QString MainWindow::homePageAddress()
{
    return QStringLiteral("http://%1/~murelik/").arg(QLatin1String(kHomePageHost));
}

void MainWindow::openHomePage()
{
    const QString address = homePageAddress();
    if (QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode))) {
        return;
    }
    // The desktop has no browser to hand the page to: the address, for the user to open by
    // hand. Shown without a loop of its own, so that the window goes on as before.
    auto* box = new QMessageBox(
        QMessageBox::Information, windowTitle(),
        QStringLiteral("ホームページを開けませんでした。ブラウザーで次のアドレスを開いてください。\n\n") + address,
        QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("homePageMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->open();
}

void MainWindow::previewVisiblePanel()
{
    const QString code = panels_.at(static_cast<std::size_t>(visible_)).code->code();
    const QString path = previewPath(visible_);
    const std::string page = catalogue::previewPage(catalogue_.at(visible_), code.toStdString());
    if (const std::optional<QString> reason = writeWhole(path, QByteArray::fromStdString(page))) {
        showFailure(QStringLiteral("試すためのページを書き込めませんでした。\n%1\n%2").arg(path, *reason));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        showFailure(
            QStringLiteral("ブラウザを起動できませんでした。次のページをブラウザで開いてください。\n%1").arg(path));
    }
}

void MainWindow::showFailure(const QString& text)
{
    // Window-modal and not waited for: the handler ends at once, as every handler does.
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("previewFailure"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The path is the user's to copy: plain and selectable.
    box->setTextFormat(Qt::PlainText);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->open();
}

}  // namespace window
