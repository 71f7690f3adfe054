#include "field_edit.h"

#include "look.h"
#include "spoken_description.h"

#include <QInputMethodEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>

#include <string_view>
#include <utility>

namespace window {

FieldEdit::FieldEdit(QWidget* parent) : LineBox(parent)
{
    connect(this, &LineBox::textChanged, this, [this] {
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
    LineBox::inputMethodEvent(event);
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
        connect(this, &LineBox::textChanged, this, &FieldEdit::recheck);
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
    LineBox::paintEvent(event);
    if (warning_.isEmpty()) {
        return;
    }
    // Over the field's own frame, so that nothing inside moves.
    QPainter painter(this);
    warning::paintField(painter, rect(), palette(), hasFocus(), layoutDirection(), style());
}

void FieldEdit::resizeEvent(QResizeEvent* event)
{
    LineBox::resizeEvent(event);
    keepTextClearOfTheSign();
}

void FieldEdit::changeEvent(QEvent* event)
{
    LineBox::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        keepTextClearOfTheSign();
    }
}

}  // namespace window
