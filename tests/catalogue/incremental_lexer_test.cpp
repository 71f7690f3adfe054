// Lexing from saved states gives what lexing the whole text gives, through edits of every
// kind, and reads only near what is viewed and what was edited.
#include "incremental_lexer.h"
#include "snippet_lexer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using catalogue::IncrementalLexer;
using catalogue::Span;

// What the spans of the whole text say about text[from, to).
std::vector<Span> cut(const std::vector<Span>& whole, std::size_t from, std::size_t to)
{
    std::vector<Span> out;
    for (const Span& s : whole) {
        const std::size_t start = std::max(s.start, from);
        const std::size_t end = std::min(s.start + s.length, to);
        if (start < end) {
            out.push_back({start, end - start, s.kind});
        }
    }
    return out;
}

// Snippets with every context a typed character can change.
constexpr std::u16string_view kStart =
    u"<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nyobi = new Array(\"日\",\"月\");\r\nif (i<30){ x = /a[/]b/g; }\r\n"
    u"// -->\r\n</SCRIPT>\r\n<form>\r\n<Input type = \"button\" value = \"戻る\" onClick = \"history.back()\">\r\n"
    u"</form>\r\n<a href =\"javascript:openwin()\">新しいウィンドウ</a>\n<!-- note -->&amp; &notin;\r"
    u"<textarea>a<b></textarea><div style=\"left:-20px\">ここに表示</div>";

// Pieces that change how what follows them reads.
constexpr std::u16string_view kPieces[] = {
    u"\"",      u"'",        u"`",         u"<",        u">",          u"</script>",   u"<script>",
    u"<!--",    u"-->",      u"/*",        u"*/",       u"//",         u"/",           u"\\",
    u"&amp;",   u"&",        u"&#x22;",    u"&notin",   u"\r\n",       u"\r",          u"\n",
    u" ",       u"a",        u"if",        u"in",       u"1.5e+3",     u" onclick=\"", u" href='javascript:",
    u"<title>", u"</title>", u"<!DOCTYPE", u"ようこそ", u"\u3000",     u"\u2028",      u"%22",
    u"=",       u"-",        u"<b>",       u"</",       u"\U0001D465",
};

std::u16string randomInsert(std::mt19937& rng)
{
    std::u16string out;
    const int pieces = std::uniform_int_distribution<int>(0, 3)(rng);
    for (int i = 0; i < pieces; ++i) {
        out += kPieces[std::uniform_int_distribution<std::size_t>(0, std::size(kPieces) - 1)(rng)];
    }
    return out;
}

class RandomEdits : public ::testing::TestWithParam<std::size_t> {};

TEST_P(RandomEdits, AgreeWithLexingTheWholeText)
{
    std::mt19937 rng(static_cast<unsigned>(GetParam()));
    for (int round = 0; round < 8; ++round) {
        std::u16string text(kStart);
        IncrementalLexer lexer(GetParam());
        lexer.reset(text.size());
        for (int edit = 0; edit < 150; ++edit) {
            // Now and then several edits come before the next look.
            const int edits = std::uniform_int_distribution<int>(1, 3)(rng);
            for (int e = 0; e < edits; ++e) {
                const std::size_t position = std::uniform_int_distribution<std::size_t>(0, text.size())(rng);
                const std::size_t removed =
                    std::min(text.size() - position, std::uniform_int_distribution<std::size_t>(0, 6)(rng));
                const std::u16string inserted = randomInsert(rng);
                text.replace(position, removed, inserted);
                lexer.replace(position, removed, inserted.size());
            }
            const std::vector<Span> whole = catalogue::lexAll(text);
            for (int look = 0; look < 3; ++look) {
                std::size_t from = std::uniform_int_distribution<std::size_t>(0, text.size())(rng);
                std::size_t to = std::uniform_int_distribution<std::size_t>(0, text.size())(rng);
                if (from > to) {
                    std::swap(from, to);
                }
                ASSERT_EQ(lexer.spans(text, from, to), cut(whole, from, to))
                    << "round " << round << ", edit " << edit << ", [" << from << ", " << to << ")";
            }
            if (edit % 25 == 0) {
                ASSERT_EQ(lexer.spans(text, 0, text.size()), whole) << "round " << round << ", edit " << edit;
            }
        }
    }
}

// Short chunks put many states inside each line; the code box's own length, few.
INSTANTIATE_TEST_SUITE_P(Chunks, RandomEdits,
                         ::testing::Values(std::size_t{7}, std::size_t{64}, IncrementalLexer::kChunk));

// The random link with 32,767 addresses: one line of a megabyte and more.
std::u16string megabyteLine()
{
    std::u16string text = u"<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nrndurl = new Array(";
    for (int i = 0; i < 32767; ++i) {
        text += i == 0 ? u"\"" : u",\"";
        for (char c : "http://www.example.com/pages/" + std::to_string(i) + ".html") {
            text += static_cast<char16_t>(c);
        }
        text += u'"';
    }
    text +=
        u");\r\nfunction rndlink(){\r\n}\r\n// -->\r\n</SCRIPT>\r\n<a href=\"javascript:rndlink()\">ランダムリンク</a>";
    return text;
}

TEST(IncrementalLexer, ReadsOnlyNearTheViewAndTheEdit)
{
    std::u16string text = megabyteLine();
    ASSERT_GT(text.size(), std::size_t{1} << 20);
    const std::size_t chunk = IncrementalLexer::kChunk;
    const std::size_t middle = text.size() / 2;
    IncrementalLexer lexer;
    lexer.reset(text.size());
    auto cost = [&](std::size_t from, std::size_t to) {
        const std::size_t before = lexer.lexedUnits();
        EXPECT_EQ(lexer.spans(text, from, to), cut(catalogue::lexAll(text), from, to))
            << "[" << from << ", " << to << ")";
        return lexer.lexedUnits() - before;
    };

    // The first look at the end reads the text up to it once; the next looks only what they show.
    EXPECT_LE(cost(text.size() - chunk, text.size()), text.size() + chunk);
    EXPECT_LE(cost(middle, middle + chunk), 2 * chunk);
    EXPECT_LE(cost(1000, 1000 + chunk), 2 * chunk);

    // A letter typed into an address: lexed again from the edit until the saved state agrees.
    text.insert(middle + 10, u"x");
    lexer.replace(middle + 10, 0, 1);
    EXPECT_LE(cost(middle, middle + chunk), 4 * chunk);
    EXPECT_LE(cost(text.size() - chunk, text.size()), 4 * chunk);

    // A double quote turns every string after it inside out, up to the line's end: a look at the
    // edit still reads only around it, and the end is found again when it is looked at.
    text.insert(middle + 20, u"\"");
    lexer.replace(middle + 20, 0, 1);
    EXPECT_LE(cost(middle, middle + chunk), 4 * chunk);
    EXPECT_LE(cost(text.size() - chunk, text.size()), text.size() - middle + chunk);
    EXPECT_LE(cost(text.size() - chunk, text.size()), 2 * chunk);

    // A paste of a megabyte of lines: a look at its end does not lex it from its start each time.
    std::u16string paste;
    for (int i = 0; i < 100000; ++i) {
        paste += u"abcdefghi\n";
    }
    text.insert(100, paste);
    lexer.replace(100, 0, paste.size());
    EXPECT_LE(cost(100 + paste.size() - chunk, 100 + paste.size()), paste.size() + 2 * chunk);
    EXPECT_LE(cost(100 + paste.size() - chunk, 100 + paste.size()), 2 * chunk);
    EXPECT_LE(lexer.savedStates(), 100000 + text.size() / chunk + 100);
}

TEST(IncrementalLexer, StartsAfreshForATextOfAnotherSize)
{
    IncrementalLexer lexer;
    lexer.reset(3);
    const std::u16string text = u"<b>x</b>";
    EXPECT_EQ(lexer.spans(text, 0, text.size()), catalogue::lexAll(text));
    EXPECT_TRUE(lexer.spans(text, 5, 5).empty());
    EXPECT_TRUE(lexer.spans(text, 6, 2).empty());
}

}  // namespace
