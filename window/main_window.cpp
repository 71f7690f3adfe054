#include "main_window.h"

#include "code_box.h"
#include "compose.h"
#include "controls.h"
#include "copy_note.h"
#include "entry_model.h"
#include "field_edit.h"
#include "homepage.h"
#include "panel.h"
#include "place_marks.h"
#include "preview.h"
#include "preview_page.h"
#include "template_catalogue.h"
#include "template_list.h"
#include "twips.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QGroupBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include <algorithm>
#include <string>
#include <vector>

namespace window {

namespace {

constexpr catalogue::Rect kHomeButtonRect{120, 5640, 7215, 375};
constexpr int kClientWidth = 7500;
constexpr int kClientHeight = 6075;

std::vector<std::string> textsOf(const std::vector<FieldEdit*>& fields)
{
    std::vector<std::string> out;
    out.reserve(fields.size());
    for (const FieldEdit* field : fields) {
        out.push_back(field->text().toStdString());
    }
    return out;
}

const std::vector<std::string>& entriesOf(const ItemList* list)
{
    static const std::vector<std::string> none;
    return list == nullptr ? none : list->entries()->utf8();
}

// The same words for the home page and the preview page: what could not be opened in the
// browser, then the address or the path, for the user to open it by hand.
QString notOpened(const QString& what, const QString& kind, const QString& where)
{
    return QStringLiteral("%1を開けませんでした。ブラウザで次の%2を開いてください。\n\n%3").arg(what, kind, where);
}

}  // namespace

MainWindow::MainWindow(catalogue::RandomSource* random, QWidget* parent)
    : QWidget(parent), catalogue_(catalogue::TemplateCatalogue::instance()),
      ownRandom_(random == nullptr ? std::make_unique<catalogue::ClockSeededRandom>() : nullptr),
      random_(random == nullptr ? ownRandom_.get() : random)
{
    setObjectName(QStringLiteral("form1"));
    setWindowTitle(QStringLiteral("murelik"));
    resize(toPixels(kClientWidth), toPixels(kClientHeight));

    list_ = makeTemplateList(this, catalogue_.titles());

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
    places_.resize(catalogue_.size());
    handEdited_.resize(catalogue_.size());
    for (const catalogue::SnippetTemplate& snippet : catalogue_) {
        wirePanel(panels_.emplace_back(buildPanel(this, snippet, preview_)), snippet);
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

    copyNote_ = new CopyNote(this);

    chainTabOrder(list_, panels_, homeButton_);
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
    // Connected last: filling the list is no choice of the user's.
    connect(list_, &QListWidget::currentRowChanged, this, &MainWindow::showPanel);
    list_->setFocus(Qt::OtherFocusReason);
}

MainWindow::~MainWindow()
{
    // The focus moves on as the controls go, after this window has stopped being one.
    disconnect(focusWatch_);
}

void MainWindow::wirePanel(const Panel& panel, const catalogue::SnippetTemplate& snippet)
{
    const int n = snippet.number;
    connect(panel.copy, &QPushButton::clicked, this, [this, n] { copyCode(n); });
    // A hand edit leaves the texts' places unknown until the next composition.
    connect(panel.code, &editor::CodeBox::textChanged, this, [this, n] {
        if (!composing_) {
            places_[static_cast<std::size_t>(n)].reset();
            handEdited_[static_cast<std::size_t>(n)] = true;
        }
    });
    if (const ItemListControls& list = panel.itemList; list.items != nullptr) {
        connect(list.add, &QPushButton::clicked, this, [this, n] { addEntry(n); });
        connect(list.remove, &QPushButton::clicked, this, [this, n] { removeEntry(n); });
    }
    // Connected after the defaults are filled in, so that start composes nothing.
    if (snippet.kind != catalogue::Kind::Fixed) {
        for (FieldEdit* field : panel.fields) {
            connect(field, &FieldEdit::changed, this, [this, n] { compose(n); });
        }
    }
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
    const catalogue::SnippetTemplate& snippet = catalogue_.at(number);
    const std::vector<std::string> fields = textsOf(panel.fields);
    const std::vector<std::string>& entries = entriesOf(panel.itemList.items);
    // The places are worth their cost only while a text that has them has the keyboard.
    const MarkedText marked = markedText(panel, snippet, QApplication::focusWidget());
    std::unique_ptr<Places> places;
    std::string code;
    if (marked.any()) {
        catalogue::Composition c = catalogue::composeWithPlaces(snippet, fields, entries, *random_);
        code = std::move(c.code);
        places = std::make_unique<Places>(Places{std::move(c.fields), std::move(c.entries)});
    } else {
        code = catalogue::composeCode(snippet, fields, entries, *random_);
    }
    composing_ = true;
    panel.code->setCode(QString::fromStdString(code));
    composing_ = false;
    places_[static_cast<std::size_t>(number)] = std::move(places);
    handEdited_[static_cast<std::size_t>(number)] = false;
    if (marked.any()) {
        markPlaces(number, QApplication::focusWidget());
    }
}

void MainWindow::focusMoved(QWidget* now)
{
    if (marked_ >= 0) {
        panels_.at(static_cast<std::size_t>(marked_)).code->setMarks({});
        marked_ = -1;
    }
    if (now != nullptr && isAncestorOf(now)) {
        markPlaces(visible_, now);
    }
}

void MainWindow::markPlaces(int number, const QWidget* focus)
{
    const Panel& panel = panels_.at(static_cast<std::size_t>(number));
    const catalogue::SnippetTemplate& snippet = catalogue_.at(number);
    const MarkedText marked = markedText(panel, snippet, focus);
    if (!marked.any()) {
        return;
    }
    std::unique_ptr<Places>& places = places_[static_cast<std::size_t>(number)];
    if (places == nullptr) {
        if (handEdited_[static_cast<std::size_t>(number)]) {
            return;
        }
        // The box holds the stored text, or a composition made while no text had the keyboard:
        // the places are those of a composition now if the box begins with what it gives (the
        // stored texts end with a line break that the compositions leave out). A source of its
        // own for a template that draws, so that the window's draws stay the compositions'.
        catalogue::ClockSeededRandom random;
        catalogue::Composition c =
            catalogue::composeWithPlaces(snippet, textsOf(panel.fields), entriesOf(panel.itemList.items), random);
        if (!panel.code->code().startsWith(QString::fromStdString(c.code))) {
            return;
        }
        places = std::make_unique<Places>(Places{std::move(c.fields), std::move(c.entries)});
    }
    panel.code->setMarks(marksOf(*places, marked));
    marked_ = number;
}

void MainWindow::addEntry(int number)
{
    const Panel& panel = panels_.at(static_cast<std::size_t>(number));
    const ItemListControls& list = panel.itemList;
    const QString startText = qs(catalogue_.at(number).itemList->startText);
    const QString text = list.entry->text();
    if (text != startText) {
        appendEntry(list, text);
        list.entry->setText(startText);
    }
    compose(number);
}

void MainWindow::removeEntry(int number)
{
    removeSelectedEntry(panels_.at(static_cast<std::size_t>(number)).itemList);
    compose(number);
}

void MainWindow::copyCode(int number)
{
    const Panel& panel = panels_.at(static_cast<std::size_t>(number));
    QGuiApplication::clipboard()->setText(panel.code->code());
    copyNote_->confirm(panel.copy);
}

QString MainWindow::homePageAddress()
{
    return QStringLiteral("http://%1/~murelik/").arg(QLatin1String(kHomePageHost));
}

void MainWindow::openHomePage()
{
    const QString address = homePageAddress();
    if (!QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode))) {
        // The desktop has no browser to hand the page to: the address, for the user to open
        // by hand.
        tell(QStringLiteral("homePageMessage"),
             notOpened(QStringLiteral("ホームページ"), QStringLiteral("アドレス"), address));
    }
}

void MainWindow::previewVisiblePanel()
{
    const QString code = panels_.at(static_cast<std::size_t>(visible_)).code->code();
    const QString path = previewPath(visible_);
    const std::string page = catalogue::previewPage(catalogue_.at(visible_), code.toStdString());
    if (const std::optional<QString> reason = writeWhole(path, QByteArray::fromStdString(page))) {
        tell(QStringLiteral("previewFailure"),
             QStringLiteral("試すためのページを書き込めませんでした。\n%1\n%2").arg(path, *reason));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        tell(QStringLiteral("previewFailure"),
             notOpened(QStringLiteral("試すためのページ"), QStringLiteral("ページ"), path));
    }
}

void MainWindow::tell(const QString& name, const QString& text)
{
    // A warning: something the user asked for did not happen. Window-modal and not waited
    // for: the handler ends at once, as every handler does.
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box->setObjectName(name);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The address or the path is the user's to copy: plain and selectable.
    box->setTextFormat(Qt::PlainText);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->open();
}

}  // namespace window
