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
    CopyNote* copyNote_ = nullptr;
    int visible_ = 0;
};

}  // namespace window
