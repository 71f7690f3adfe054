#pragma once

#include "random_source.h"

#include <QWidget>

#include <memory>
#include <vector>

class QAction;
class QListWidget;
class QPushButton;

namespace catalogue {
class TemplateCatalogue;
struct SnippetTemplate;
}  // namespace catalogue

namespace window {

class CopyNote;
struct Panel;
struct Places;

// The one window, form1: the template list, one panel per template built from its record,
// and the home-page button, wired together. All run-time state lives in these widgets.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Without a random source, compositions that draw use one seeded from the clock.
    explicit MainWindow(catalogue::RandomSource* random = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The address the home-page button opens.
    static QString homePageAddress();

private:
    void wirePanel(const Panel& panel, const catalogue::SnippetTemplate& snippet);
    void showPanel(int number);
    void compose(int number);
    // While a text of the visible panel has the keyboard, its code box marks where it went.
    void focusMoved(QWidget* now);
    void markPlaces(int number, const QWidget* focus);
    void addEntry(int number);
    void removeEntry(int number);
    void copyCode(int number);
    void openHomePage();
    void previewVisiblePanel();
    // A message box named `name` over the window.
    void tell(const QString& name, const QString& text);

    const catalogue::TemplateCatalogue& catalogue_;
    std::unique_ptr<catalogue::RandomSource> ownRandom_;
    catalogue::RandomSource* random_;
    QListWidget* list_ = nullptr;
    QPushButton* homeButton_ = nullptr;
    QAction* preview_ = nullptr;
    std::vector<Panel> panels_;
    // Where each panel's texts went at its last composition, while its code box holds that
    // composition; found only while one of its texts has the keyboard.
    std::vector<std::unique_ptr<Places>> places_;
    std::vector<bool> handEdited_;  // since the panel's last composition
    int marked_ = -1;               // the panel whose code box shows marks
    bool composing_ = false;
    QMetaObject::Connection focusWatch_;
    CopyNote* copyNote_ = nullptr;
    int visible_ = 0;
};

}  // namespace window
