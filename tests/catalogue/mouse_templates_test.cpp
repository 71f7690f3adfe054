// Templates 23 to 26: the image link that changes under the mouse with its random image
// number, the text and image that follow the mouse, and the crosshair cursor. Their texts and
// compositions are checked with every template's (composition_rules_test.cpp).
#include "expect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

namespace {

using namespace testing_support;
using catalogue::Kind;
using catalogue::Pointer;
using catalogue::Rect;

// Template 23 from its default fields, with the image number drawn.
std::string composed23At(int imageNumber)
{
    return filled(textsOf(23).composition, {{"Text28", ""}, {"Text29", ""}, {"Text30", "http://"}}, {}, imageNumber);
}

std::string compose23(const std::vector<std::string>& fields, double u)
{
    FixedRandom random(FixedRandom::Exactly{u});
    return catalogue::composeCode(templateNo(23), fields, {}, random);
}

struct RecordCase {
    int number;
    std::string title;
    std::string description;
    Kind kind;
    friend void PrintTo(const RecordCase& c, std::ostream* os) { *os << "template " << c.number; }
};

class MouseRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(MouseRecord, TitleAndDescription)
{
    const RecordCase& c = GetParam();
    const auto& t = templateNo(c.number);
    EXPECT_EQ(t.title, c.title);
    EXPECT_EQ(t.description, c.description);
    EXPECT_EQ(t.descriptionHeight, 375);
    EXPECT_EQ(t.kind, c.kind);
    EXPECT_FALSE(t.itemList.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Templates, MouseRecord,
    ::testing::Values(
        RecordCase{
            23, "マウスで触れると変化する画像でリンク",
            "マウスで触れると画像が変化します。クリックすると他のページにジャンプします。表示したい部分に貼り付けてください。",
            Kind::FieldComposed},
        RecordCase{24, "マウスストーカー（テキスト編）", "マウスに文字がついてきます。好きな場所に貼り付けてください。",
                   Kind::FieldComposed},
        RecordCase{25, "マウスストーカー（画像編）", "マウスに画像がついてきます。好きなところに貼り付けてください。",
                   Kind::FieldComposed},
        RecordCase{26, "マウスカーソルを変更", "マウスカーソルを変更します。好きなところに貼り付けてください。",
                   Kind::Fixed}));

class MouseField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(MouseField, NameDefaultPlaceAndCaption)
{
    expectFieldAndCaption(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Panels, MouseField,
    ::testing::Values(
        FieldCase{23, 0, "Text28", "", {1200, 720, 5775, 255}, "Label25", "通常の画像：", {240, 720, 1215, 255}},
        // Lower than its neighbours by 15 twips.
        FieldCase{23,
                  1,
                  "Text29",
                  "",
                  {2160, 1080, 4815, 240},
                  "Label26",
                  "マウスで触れたときの画像：",
                  {240, 1080, 2295, 255}},
        FieldCase{23, 2, "Text30", "http://", {960, 1440, 6015, 255}, "Label27", "リンク先：", {240, 1440, 1935, 255}},
        // No full stop at the end, unlike the other templates' sample sentences.
        FieldCase{24,
                  0,
                  "Text31",
                  "ここに表示する文を入力してください",
                  {2040, 840, 4935, 255},
                  "Label28",
                  "マウスについてくる文字：",
                  {240, 840, 1935, 255}},
        FieldCase{25,
                  0,
                  "Text32",
                  "",
                  {2040, 720, 4935, 255},
                  "Label29",
                  "マウスについてくる画像：",
                  {240, 720, 1935, 255}}));

TEST(MouseTemplates, PanelsHoldNothingElse)
{
    EXPECT_EQ(templateNo(23).fields.size(), 3u);
    EXPECT_EQ(templateNo(23).labels.size(), 3u);
    for (int n : {24, 25}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(templateNo(n).fields.size(), 1u);
        EXPECT_EQ(templateNo(n).labels.size(), 1u);
    }
    for (int n : {23, 24, 25}) {
        EXPECT_TRUE(templateNo(n).demoButtons.empty());
    }
}

TEST(MouseTemplates, CursorPanelHoldsOnlyTheCrosshairButton)
{
    const auto& t = templateNo(26);
    EXPECT_TRUE(t.fields.empty());
    EXPECT_TRUE(t.labels.empty());
    EXPECT_TRUE(t.composition.empty());
    ASSERT_EQ(t.demoButtons.size(), 1u);
    const auto& button = t.demoButtons[0];
    EXPECT_EQ(button.name, "Command4");
    EXPECT_EQ(button.caption, "マウスを当てると確認できます。");
    EXPECT_EQ(button.rect.x, 240);
    EXPECT_EQ(button.rect.y, 600);
    EXPECT_EQ(button.rect.width, 6735);
    EXPECT_EQ(button.rect.height, 975);
    EXPECT_EQ(button.pointer, Pointer::Crosshair);
}

struct NumberCase {
    const char* what;
    double u;
    int imageNumber;
    friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.what; }
};

class ImageNumberDraw : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ImageNumberDraw, StandsAtAllThreePlacesAsPlainDigits)
{
    EXPECT_EQ(compose23(defaultsOf(templateNo(23)), GetParam().u), composed23At(GetParam().imageNumber));
}

INSTANTIATE_TEST_SUITE_P(
    Draws, ImageNumberDraw,
    ::testing::Values(NumberCase{"u = 0.3055", 0.3055, 305}, NumberCase{"u = 0", 0.0, 0},
                      NumberCase{"smallest u above 0", 4.9e-324, 0},
                      NumberCase{"u = 0.0075, no leading zeros", 0.0075, 7}, NumberCase{"u = 0.9995", 0.9995, 999},
                      NumberCase{"u just below 1 never gives 1000", std::nextafter(1.0, 0.0), 999}));

TEST(MouseTemplates, ClockSeededCompositionsDifferOnlyInTheNumber)
{
    // The real source: whatever it draws, the number is one plain decimal from 0 to 999 and the
    // same at its three places, and nothing else in the text moves.
    const std::vector<std::string> fields = {"n.gif", "o.gif", "http://a/"};
    const std::regex shape(
        "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction over\\(\\) \\{\r\ndocument\\.photo(0|[1-9][0-9]{0,2})"
        "\\.src=\"o\\.gif\";\r\n\\}\r\nfunction out\\(\\) \\{\r\ndocument\\.photo\\1\\.src=\"n\\.gif\";\r\n\\}\r\n"
        "// -->\r\n</SCRIPT>\r\n<a href=\"http://a/\" onMouseOver=\"over\\(\\)\" onMouseOut=\"out\\(\\)\"> "
        "<IMG name=\"photo\\1\" src=\"n\\.gif\"></a>");
    for (int i = 0; i < 20; ++i) {
        const std::string code = catalogue::composeCode(templateNo(23), fields);
        EXPECT_TRUE(std::regex_match(code, shape)) << code;
    }
}

}  // namespace
