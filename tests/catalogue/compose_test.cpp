// The one composer, over a small record of its own, and the shared pieces.
#include "expect.h"
#include "shared_pieces.h"

#include <gtest/gtest.h>

namespace {

using namespace catalogue;
using testing_support::FixedRandom;

// Tests the composer apart from the real catalogue, on small records built in place. The sample
// record uses each kind of piece, so a single expected string shows their order and what each one
// writes. Randomness comes from a source with a set number that also counts its draws, which makes
// the image number predictable. The remaining tests take the parts singly: the joined list, the
// count, the turning of a draw into an image number, and the random source that is seeded from a
// clock.
SnippetTemplate sample()
{
    SnippetTemplate t;
    t.number = 99;
    t.kind = Kind::ListComposed;
    t.fields = {{.name = "A"}, {.name = "B"}};
    // Field 1 is read before field 0, so the output shows that pieces refer to fields by index and
    // not by their order: x and y come out as [y|x].
    t.composition = {scriptHead,    Literal{"["},   FieldText{1},  Literal{"|"}, FieldText{0},
                     Literal{"]("}, ArrayLiteral{}, Literal{")#"}, ItemCount{},  Literal{" p"},
                     ImageNumber{}, Literal{" q"},  ImageNumber{}, scriptTail};
    return t;
}

TEST(Compose, SharedPieces)
{
    EXPECT_EQ(kScriptHead, "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\n");
    EXPECT_EQ(kScriptTail, "// -->\r\n</SCRIPT>");
}

TEST(Compose, PiecesInOrderWithOneDrawForTheWholeText)
{
    FixedRandom random(305);
    const std::vector<std::string> fields = {"x", "y"};
    const std::vector<std::string> items = {"i", "j"};
    EXPECT_EQ(composeCode(sample(), fields, items, random),
              "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\n[y|x](\"i\",\"j\")#2 p305 q305// -->\r\n</SCRIPT>");
    // The record has two image number pieces, yet one draw serves both. Separate draws could give
    // a snippet two different numbers where its parts must name the same image.
    EXPECT_EQ(random.draws, 1);
}

TEST(Compose, FixedTemplateGivesItsStoredText)
{
    SnippetTemplate t;
    t.initialCode = "stored\r\n";
    FixedRandom random(1);
    EXPECT_EQ(composeCode(t, {}, {}, random), "stored\r\n");
}

struct ArrayCase {
    const char* what;
    std::vector<std::string> items;
    std::string literal;
    friend void PrintTo(const ArrayCase& c, std::ostream* os) { *os << c.what; }
};

class ArrayLiteralTest : public ::testing::TestWithParam<ArrayCase> {};

TEST_P(ArrayLiteralTest, QuotesAndJoins)
{
    EXPECT_EQ(arrayLiteral(GetParam().items), GetParam().literal);
}

// No entries give an empty literal, while one empty entry gives a pair of quotes. Duplicates,
// blanks and empty entries between others are all kept.
INSTANTIATE_TEST_SUITE_P(Lists, ArrayLiteralTest,
                         ::testing::Values(ArrayCase{"empty", {}, ""}, ArrayCase{"one", {"a"}, "\"a\""},
                                           ArrayCase{"two", {"a", "b"}, "\"a\",\"b\""},
                                           ArrayCase{"duplicate", {"a", "a"}, "\"a\",\"a\""},
                                           ArrayCase{"emptyEntry", {""}, "\"\""},
                                           ArrayCase{"emptyBetween", {"a", "", "b"}, "\"a\",\"\",\"b\""},
                                           ArrayCase{"quoteAndComma", {"a\",\"b", "c,d"}, "\"a\",\"b\",\"c,d\""},
                                           ArrayCase{"blanks", {" ", "　"}, "\" \",\"　\""}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(Compose, CountIsPlainDecimal)
{
    SnippetTemplate t;
    t.kind = Kind::ListComposed;
    t.composition = {ItemCount{}};
    FixedRandom random(0);
    // 32767 and 32768 lie on either side of the signed 16-bit limit, and 100000 would reveal a
    // thousands separator. The entries are empty strings because only their number matters.
    for (std::size_t n : {0u, 1u, 10u, 32767u, 32768u, 100000u}) {
        const std::vector<std::string> items(n);
        EXPECT_EQ(composeCode(t, {}, items, random), std::to_string(n));
    }
}

TEST(ImageNumber, IntegerPartOfAThousandTimesTheDraw)
{
    EXPECT_EQ(imageNumber(0.0), 0);
    EXPECT_EQ(imageNumber(0.0009999), 0);
    EXPECT_EQ(imageNumber(0.001), 1);
    EXPECT_EQ(imageNumber(0.3055), 305);
    // 0.9995 gives 999.5, which rounding would turn into 1000, a fourth digit; cutting off the
    // fraction keeps 999.
    EXPECT_EQ(imageNumber(0.9995), 999);
    EXPECT_EQ(imageNumber(0.99999999999999989), 999);  // the largest double below 1
    // A source that strays out of [0, 1) still gives a number of three digits at most.
    EXPECT_EQ(imageNumber(1.0), 999);
    // A thousand times this draw is -500, which is raised to the lower bound of 0.
    EXPECT_EQ(imageNumber(-0.5), 0);
}

TEST(ClockSeededRandom, SeedsAnewFromTheClockAtEveryDraw)
{
    std::uint64_t now = 1234567;
    // The lambda captures now by reference, so the test moves the clock simply by assigning to it.
    ClockSeededRandom random([&] { return now; });
    const double first = random.draw();
    EXPECT_EQ(random.draw(), first);  // the same instant gives the same draw
    now += 1;
    const double later = random.draw();
    EXPECT_NE(later, first);
    for (std::uint64_t t = 0; t < 2000; ++t) {
        // Starts at instant 0 and moves on by 7919 each time, up to 15830081, so the range check
        // covers 2000 different seeds. ASSERT stops at the first draw out of range.
        now = t * 7919;
        const double u = random.draw();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
}

}  // namespace
