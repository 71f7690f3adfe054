#include "code_colours.h"

#include "code_box.h"
#include "incremental_lexer.h"
#include "look.h"

#include <QPalette>

#include <array>
#include <memory>
#include <string_view>

namespace window {

namespace {

using catalogue::SpanKind;

// The looks the kinds share: a tag with its brackets, a string wherever it stands (an
// attribute's value, the script's strings and regular expressions), every kind of comment.
enum Style : int { Tag, Keyword, String, Entity, Number, AttributeName, Comment, kStyles };

constexpr int kOwnColour = -1;

int styleOf(SpanKind kind)
{
    switch (kind) {
    case SpanKind::Text:
    case SpanKind::ScriptPlain:
        return kOwnColour;
    case SpanKind::TagPunctuation:
    case SpanKind::TagName:
        return Tag;
    case SpanKind::AttributeName:
        return AttributeName;
    case SpanKind::AttributeValue:
    case SpanKind::ScriptString:
    case SpanKind::ScriptRegex:
        return String;
    case SpanKind::Entity:
        return Entity;
    case SpanKind::HtmlComment:
    case SpanKind::Doctype:
    case SpanKind::ScriptComment:
        return Comment;
    case SpanKind::ScriptKeyword:
        return Keyword;
    case SpanKind::ScriptNumber:
        return Number;
    }
    return kOwnColour;
}

struct Colours {
    std::array<QColor, kStyles> styles;
    QColor markFill;
    QColor markEdge;
};

// The hues turn from the scheme's own colour for links (else its selection's, else a blue),
// a sixth of the wheel from one style to the next, so that each scheme keeps its character;
// each goes a quarter of the way toward the text's colour, and on toward it as far as it takes
// to be read on the background and on a mark's tint. Comments are the text's colour half
// faded into the background, as far back as they stay readable.
Colours coloursFor(const QPalette& palette)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    const QColor highlight = palette.color(QPalette::Highlight);
    QColor anchor = palette.color(QPalette::Link);
    if (anchor.hslHue() < 0 || anchor.hslSaturation() < 64) {
        anchor = highlight;
    }
    if (anchor.hslHue() < 0 || anchor.hslSaturation() < 64) {
        anchor = QColor::fromHsl(220, 200, 110);
    }
    Colours c;
    c.markFill = between(base, highlight, 0.22);
    c.markEdge = standingOut(highlight, text, 0, {base, c.markFill});
    const int saturation = std::max(anchor.hslSaturation(), 160);
    for (int style = Tag; style < Comment; ++style) {
        const QColor pure = QColor::fromHsl((anchor.hslHue() + 60 * style) % 360, saturation, anchor.lightness());
        c.styles[static_cast<std::size_t>(style)] = standingOut(pure, text, 0.25, {base, c.markFill}, kReadable);
    }
    c.styles[Comment] = standingOut(base, text, 0.55, {base, c.markFill}, kReadable);
    return c;
}

// The snippet lexer behind the code box: states kept along the text, so that the box's paint
// lexes only what it shows.
class SnippetHighlighter final : public editor::Highlighter {
public:
    void reset(qsizetype size) override { lexer_.reset(static_cast<std::size_t>(size)); }
    void replace(qsizetype position, qsizetype removed, qsizetype inserted) override
    {
        lexer_.replace(static_cast<std::size_t>(position), static_cast<std::size_t>(removed),
                       static_cast<std::size_t>(inserted));
    }
    void spans(QStringView text, qsizetype from, qsizetype to, std::vector<editor::StyledSpan>& out) override
    {
        found_.clear();
        const std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()),
                                        static_cast<std::size_t>(text.size()));
        lexer_.spans(units, static_cast<std::size_t>(from), static_cast<std::size_t>(to), found_);
        for (const catalogue::Span& span : found_) {
            out.push_back(
                {static_cast<qsizetype>(span.start), static_cast<qsizetype>(span.length), styleOf(span.kind)});
        }
    }
    Look look(const QPalette& palette) const override { return codeLook(palette); }

private:
    catalogue::IncrementalLexer lexer_;
    std::vector<catalogue::Span> found_;
};

}  // namespace

QColor codeColour(SpanKind kind, const QPalette& palette)
{
    const int style = styleOf(kind);
    return style == kOwnColour ? palette.color(QPalette::Text)
                               : coloursFor(palette).styles[static_cast<std::size_t>(style)];
}

editor::Highlighter::Look codeLook(const QPalette& palette)
{
    const Colours colours = coloursFor(palette);
    editor::Highlighter::Look look;
    for (const QColor& colour : colours.styles) {
        QTextCharFormat format;
        format.setForeground(colour);
        look.styles.push_back(format);
    }
    look.markFill = colours.markFill;
    look.markEdge = colours.markEdge;
    return look;
}

void colourCodeBox(editor::CodeBox& box)
{
    box.setHighlighter(std::make_unique<SnippetHighlighter>());
}

}  // namespace window
