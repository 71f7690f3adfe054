#include "field_edit.h"

#include "accessible_text.h"
#include "look.h"
#include "spoken_description.h"

#include <QAccessible>

#include <QInputMethodEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>
#include <QtWidgets/private/qlineedit_p.h>

#include <algorithm>
#include <memory>

#include <string_view>
#include <utility>

namespace window {

namespace {

// A field as a screen reader sees it: the line edit's own text, caret and selection.
class FieldTextAccess final : public editor::TextAccess {
public:
    explicit FieldTextAccess(FieldEdit* field) : field_(field) {}

    QString text() const override { return field_->text(); }
    qsizetype caret() const override { return field_->cursorPosition(); }
    qsizetype anchor() const override
    {
        if (!field_->hasSelectedText()) {
            return field_->cursorPosition();
        }
        const int start = field_->selectionStart();
        return field_->cursorPosition() == start ? field_->selectionEnd() : start;
    }
    void select(qsizetype anchor, qsizetype caret) override
    {
        if (anchor == caret) {
            field_->setCursorPosition(static_cast<int>(caret));
        } else {
            field_->setSelection(static_cast<int>(anchor), static_cast<int>(caret - anchor));
        }
    }
    QRect characterRect(qsizetype offset) const override { return field_->characterRect(offset); }
    qsizetype offsetAt(QPoint point) const override { return field_->cursorPositionAt(point); }
    // As a line edit does it: the caret goes to the end and back to the start, and the field
    // scrolls to show both.
    void scrollTo(qsizetype start, qsizetype end) override
    {
        field_->setCursorPosition(static_cast<int>(end));
        field_->setCursorPosition(static_cast<int>(start));
    }
    // As typing over a selection does it: one step to undo, and the field's change signal.
    void replace(qsizetype start, qsizetype end, const QString& text) override
    {
        field_->setSelection(static_cast<int>(start), static_cast<int>(end - start));
        field_->insert(text);
    }

private:
    FieldEdit* field_;
};

QAccessibleInterface* accessibleField(const QString& className, QObject* object)
{
    if (className != QLatin1String("window::FieldEdit") || object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    auto* field = static_cast<FieldEdit*>(object);
    auto* accessible = new editor::AccessibleText(field, std::make_unique<FieldTextAccess>(field),
                                                  editor::AccessibleText::Lines::Single);
    // Return in an entry field presses the add button, as a line edit tells.
    accessible->addController(QStringLiteral("returnPressed()"));
    return accessible;
}

}  // namespace

FieldEdit::FieldEdit(QWidget* parent) : QLineEdit(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleField);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    connect(this, &QLineEdit::textChanged, this, [this] {
        if (converting_) {
            pending_ = true;
            return;
        }
        signalled_ = true;
        emit changed();
    });
}

void FieldEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // An event that commits text and opens the next conversion at once changes the text by
    // its commit: that composes now, and only the new conversion waits.
    const bool commits = !event->commitString().isEmpty() || event->replacementLength() > 0;
    converting_ = !commits && !event->preeditString().isEmpty();
    signalled_ = false;
    QLineEdit::inputMethodEvent(event);
    if (!converting_ && pending_) {
        // A conversion that ended without changing the text again (cancelled over a
        // selection) still leaves a text the template has not seen.
        pending_ = false;
        if (!signalled_) {
            emit changed();
        }
    }
    converting_ = !event->preeditString().isEmpty();
}

namespace {

using catalogue::Finding;
using catalogue::Landing;
using catalogue::Trouble;

// A character as the warning names it: blanks and control characters by name, since a quoted
// blank shows nothing.
QString characterName(char32_t c)
{
    switch (c) {
    case U'\r':
    case U'\n':
        return QStringLiteral("改行");
    case U' ':
        return QStringLiteral("空白");
    case U'\t':
        return QStringLiteral("タブ");
    case U'\u3000':
        return QStringLiteral("全角の空白");
    default:
        break;
    }
    if (c < 0x20 || c == 0x7F) {
        return QStringLiteral("制御文字 U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
    }
    return QStringLiteral("「%1」").arg(QString::fromUcs4(&c, 1));
}

bool isFullWidthDigit(char32_t c)
{
    return (c >= U'０' && c <= U'９') || c == U'．';
}

}  // namespace

QString FieldEdit::describe(const Finding& finding)
{
    switch (finding.what) {
    case Trouble::DoubleQuote:
        return finding.where == Landing::ScriptString
                   ? QStringLiteral("「\"」でスクリプトの文字列がそこで終わってしまいます。")
                   : QStringLiteral("「\"」でHTMLの属性値がそこで終わってしまいます。");
    case Trouble::SingleQuote:
        return finding.where == Landing::SingleQuotedAttribute
                   ? QStringLiteral("「'」でスクリプトが書き出すHTMLの属性値がそこで終わってしまいます。")
                   : QStringLiteral("「'」でスクリプトの文字列がそこで終わってしまいます。");
    case Trouble::LineBreak:
        return QStringLiteral("改行でスクリプトの文字列が途切れてしまいます。");
    case Trouble::TrailingBackslash:
        return QStringLiteral("末尾の「\\」（バックスラッシュ）が文字列を閉じる引用符を打ち消してしまいます。");
    case Trouble::ScriptEnd:
        return QStringLiteral("「</script」でスクリプトがそこで終わってしまいます。");
    case Trouble::NoNumber:
        return QStringLiteral("数が入っていません。");
    case Trouble::NotANumber:
        return isFullWidthDigit(finding.character)
                   ? QStringLiteral("%1は数として読まれません。半角の数字で入力してください。")
                         .arg(characterName(finding.character))
                   : QStringLiteral("%1は数として読まれません。").arg(characterName(finding.character));
    }
    return {};
}

void FieldEdit::setLanding(Landing lands)
{
    if (lands_ == Landing::None && lands != Landing::None) {
        connect(this, &QLineEdit::textChanged, this, &FieldEdit::recheck);
    }
    lands_ = lands;
    recheck();
}

QString FieldEdit::warningFor(const QString& text, Landing lands, std::vector<Finding>* findings)
{
    // Straight over the text's own UTF-16: a long paste is read once and copied nowhere.
    std::vector<Finding> found = catalogue::checkText(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())),
        lands);
    QStringList lines;
    for (const Finding& finding : found) {
        const QString line = describe(finding);
        if (!lines.contains(line)) {
            lines << line;
        }
    }
    if (findings != nullptr) {
        *findings = std::move(found);
    }
    return lines.join(u'\n');
}

void FieldEdit::recheck()
{
    const QString warning = warningFor(text(), lands_, &findings_);
    if (warning == warning_) {
        return;
    }
    if (warning_.isEmpty()) {
        plainDescription_ = accessibleDescription();
    }
    const bool marked = !warning_.isEmpty();
    warning_ = warning;
    setToolTip(warning_);
    // A warning is spoken as it comes; the field's own description comes back quietly.
    if (warning_.isEmpty()) {
        setAccessibleDescription(plainDescription_);
    } else {
        setSpokenDescription(this, warning_);
    }
    if (marked != !warning_.isEmpty()) {
        keepTextClearOfTheSign();
    }
    update();
}

void FieldEdit::keepTextClearOfTheSign()
{
    setTextMargins(warning_.isEmpty() ? QMargins() : warning::textMargins(rect(), layoutDirection()));
}

void FieldEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (warning_.isEmpty()) {
        return;
    }
    // Over the field's own frame, so that nothing inside moves.
    QPainter painter(this);
    warning::paintField(painter, rect(), palette(), hasFocus(), layoutDirection(), style());
}

QRect FieldEdit::characterRect(qsizetype position) const
{
    // The line edit's control knows where each position stands in its own layout; the caret's
    // rectangle, which the widget gives, says where that layout stands in the field.
    const auto* d = static_cast<const QLineEditPrivate*>(QObjectPrivate::get(this));
    const QWidgetLineControl* control = d->control;
    const QPoint shift = cursorRect().topLeft() - control->rectForPos(cursorPosition()).topLeft();
    const QString& all = text();
    position = std::clamp<qsizetype>(position, 0, all.size());
    const qsizetype next =
        position < all.size() ? editor::unitAt(all, position, editor::TextUnit::Character).end : position;
    const int x = qRound(control->cursorToX(static_cast<int>(position)));
    const int nextX = qRound(control->cursorToX(static_cast<int>(next)));
    const int height = control->rectForPos(static_cast<int>(position)).height() - 1;
    return QRect(std::min(x, nextX), 0, std::max(1, std::abs(nextX - x)), height).translated(shift);
}

void FieldEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    keepTextClearOfTheSign();
}

void FieldEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        keepTextClearOfTheSign();
    }
}

}  // namespace window
