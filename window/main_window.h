#pragma once

#include "random_source.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace catalogue {
class TemplateCatalogue;
struct SnippetTemplate;
}  // namespace catalogue

namespace editor {
class CodeBox;
}  // namespace editor

namespace window {

class FieldEdit;

// The one window, form1: the template list, one panel per template built from its record,
// and the home-page button. All run-time state lives in these widgets.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Without a random source, compositions that draw use one seeded from the clock.
    explicit MainWindow(catalogue::RandomSource* random = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The address the home-page button opens.
    static QString homePageAddress();

private:
    struct Panel {
        QGroupBox* frame = nullptr;
        std::vector<FieldEdit*> fields;
        QLineEdit* entry = nullptr;
        QListWidget* items = nullptr;
        editor::CodeBox* code = nullptr;
        QPushButton* copy = nullptr;
        std::vector<QWidget*> focusOrder;
    };

    void buildPanel(const catalogue::SnippetTemplate& snippet);
    void buildItemList(const catalogue::SnippetTemplate& snippet, Panel& panel);
    void setTabOrder();

    void showPanel(int number);
    void compose(int number);
    void addEntry(int number);
    void removeEntry(int number);
    void copyCode(int number);
    void confirmCopy(QPushButton* button);
    void endCopyConfirmation();
    void openHomePage();
    void previewVisiblePanel();
    void showFailure(const QString& text);

    const catalogue::TemplateCatalogue& catalogue_;
    std::unique_ptr<catalogue::RandomSource> ownRandom_;
    catalogue::RandomSource* random_;
    QListWidget* list_ = nullptr;
    QPushButton* homeButton_ = nullptr;
    QAction* preview_ = nullptr;
    std::vector<Panel> panels_;
    QTimer* copiedTimer_ = nullptr;
    QPointer<QPushButton> confirmed_;  // the copy button whose description says it copied
    QLabel* copiedNote_ = nullptr;     // lives in the panel of the last copy
    int visible_ = 0;
};

}  // namespace window
