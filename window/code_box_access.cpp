#include "code_box_access.h"

#include "accessible_text.h"
#include "code_box.h"

#include <QAccessible>

#include <memory>

namespace window {

namespace {

class CodeBoxTextAccess final : public editor::TextAccess {
public:
    explicit CodeBoxTextAccess(editor::CodeBox* box) : box_(box) {}

    QString text() const override { return box_->code(); }
    qsizetype caret() const override { return box_->caret(); }
    qsizetype anchor() const override { return box_->anchor(); }
    void select(qsizetype anchor, qsizetype caret) override { box_->select(anchor, caret); }
    QRect characterRect(qsizetype offset) const override { return box_->characterRect(offset); }
    qsizetype offsetAt(QPoint point) const override { return box_->positionAt(point); }
    void scrollTo(qsizetype start, qsizetype) override { box_->ensureVisible(start); }
    void replace(qsizetype start, qsizetype end, const QString& text) override
    {
        box_->replaceRange(start, end - start, text);
    }

private:
    editor::CodeBox* box_;
};

QAccessibleInterface* accessibleCodeBox(const QString& className, QObject* object)
{
    if (className != QLatin1String("editor::CodeBox") || object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    auto* box = static_cast<editor::CodeBox*>(object);
    return new editor::AccessibleText(box, std::make_unique<CodeBoxTextAccess>(box),
                                      editor::AccessibleText::Lines::Multi);
}

}  // namespace

void installCodeBoxAccess()
{
    // The factory installed last is asked first; the box installs its own when the first box
    // is made.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleCodeBox);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace window
