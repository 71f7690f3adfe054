// Templates 27 to 30: the random background colour at each load, at an interval and at a
// button's click, and the growing text.
#include "expect.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using namespace testing_support;
using catalogue::Kind;
using catalogue::Rect;

const std::string kStored27 =
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ncolor1=Math.floor(Math.random()*257);\r\n"
    "color2=Math.floor(Math.random()*257);\r\ncolor3=Math.floor(Math.random()*257);\r\n"
    "document.bgColor=\"#\"+color1.toString(16)+color2.toString(16)+color3.toString(16);\r\n// -->\r\n</SCRIPT>\r\n";
const std::string kStored28 =
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction bgc(){\r\ncolor1=Math.floor(Math.random()*257);\r\n"
    "color2=Math.floor(Math.random()*257);\r\ncolor3=Math.floor(Math.random()*257);\r\n"
    "document.bgColor=\"#\"+color1.toString(16)+color2.toString(16)+color3.toString(16);\r\n"
    "setTimeout(\"bgc()\",1000);\r\n}\r\nwindow.onload=bgc;\r\n// -->\r\n</SCRIPT>\r\n";
const std::string kStored29 =
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction bgc(){\r\ncolor1=Math.floor(Math.random()*257);\r\n"
    "color2=Math.floor(Math.random()*257);\r\ncolor3=Math.floor(Math.random()*257);\r\n"
    "document.bgColor=\"#\"+color1.toString(16)+color2.toString(16)+color3.toString(16);\r\n"
    "}\r\nwindow.onload = bgc;\r\n// -->\r\n</SCRIPT>\r\n<form>\r\n"
    "<input type=\"button\" onclick=\"bgc()\" value=\"背景を変える\">\r\n</form>\r\n";
const std::string kStored30 =
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ni=1;\r\nfunction km(){\r\nif (i<30){\r\n"
    "document.getElementById(\"kmozi\").style.fontSize=i;\r\ni++;\r\nsetTimeout(\"km()\",100);\r\n}\r\n}\r\n"
    "window.onload=km;\r\n// -->\r\n</SCRIPT>\r\n<span id=\"kmozi\">ここに表示する文を入力してください。</span>\r\n";

// Template 29 from its default field text: no blanks around "=" in the onload line.
const std::string kComposed29 =
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction bgc(){\r\ncolor1=Math.floor(Math.random()*257);\r\n"
    "color2=Math.floor(Math.random()*257);\r\ncolor3=Math.floor(Math.random()*257);\r\n"
    "document.bgColor=\"#\"+color1.toString(16)+color2.toString(16)+color3.toString(16);\r\n"
    "}\r\nwindow.onload=bgc;\r\n// -->\r\n</SCRIPT>\r\n<form>\r\n"
    "<input type=\"button\" onclick=\"bgc()\" value=\"背景を変える\">\r\n</form>";

std::string interval28(const std::string& interval)
{
    return "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction bgc(){\r\ncolor1=Math.floor(Math.random()*257);\r\n"
           "color2=Math.floor(Math.random()*257);\r\ncolor3=Math.floor(Math.random()*257);\r\n"
           "document.bgColor=\"#\"+color1.toString(16)+color2.toString(16)+color3.toString(16);\r\n"
           "setTimeout(\"bgc()\"," +
           interval + ");\r\n}\r\nwindow.onload=bgc;\r\n// -->\r\n</SCRIPT>";
}

std::string button29(const std::string& label)
{
    return "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction bgc(){\r\ncolor1=Math.floor(Math.random()*257);\r\n"
           "color2=Math.floor(Math.random()*257);\r\ncolor3=Math.floor(Math.random()*257);\r\n"
           "document.bgColor=\"#\"+color1.toString(16)+color2.toString(16)+color3.toString(16);\r\n"
           "}\r\nwindow.onload=bgc;\r\n// -->\r\n</SCRIPT>\r\n<form>\r\n<input type=\"button\" onclick=\"bgc()\" value=\"" +
           label + "\">\r\n</form>";
}

std::string growing30(const std::string& text, const std::string& size)
{
    return "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ni=1;\r\nfunction km(){\r\nif (i<" + size +
           "){\r\ndocument.getElementById(\"kmozi\").style.fontSize=i;\r\ni++;\r\nsetTimeout(\"km()\",100);\r\n"
           "}\r\n}\r\nwindow.onload=km;\r\n// -->\r\n</SCRIPT>\r\n<span id=\"kmozi\">" +
           text + "</span>";
}

struct RecordCase {
    int number;
    std::string title;
    std::string description;
    std::string stored;
    Kind kind;
    std::size_t fieldCount;
    friend void PrintTo(const RecordCase& c, std::ostream* os) { *os << "template " << c.number; }
};

class ColourRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(ColourRecord, TitleDescriptionStoredTextAndPanel)
{
    const RecordCase& c = GetParam();
    const auto& t = templateNo(c.number);
    EXPECT_EQ(t.title, c.title);
    EXPECT_EQ(t.description, c.description);
    EXPECT_EQ(t.descriptionHeight, 375);
    EXPECT_EQ(t.initialCode, c.stored);
    EXPECT_EQ(t.kind, c.kind);
    // Every field has its caption and the panels hold nothing else.
    EXPECT_EQ(t.fields.size(), c.fieldCount);
    EXPECT_EQ(t.labels.size(), c.fieldCount);
    EXPECT_TRUE(t.demoButtons.empty());
    EXPECT_FALSE(t.itemList.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Templates, ColourRecord,
    ::testing::Values(
        RecordCase{27, "ページが表示されるたびに違う背景色にする",
                   "ページが表示されるたびに違う背景色になります。好きな場所に貼り付けてください。", kStored27,
                   Kind::Fixed, 0},
        RecordCase{28, "一定の時間ごとに背景色を変える",
                   "一定の時間ごとに背景を変えます。時間は1000で一秒になります。好きな場所に貼り付けてください。",
                   kStored28, Kind::FieldComposed, 1},
        RecordCase{29, "ボタンで背景色を変える",
                   "背景色を変更するためのボタンを表示します。表示したい部分に貼り付けてください。", kStored29,
                   Kind::FieldComposed, 1},
        RecordCase{30, "文字を拡大しながら表示",
                   "指定したサイズまで文字を拡大していきます。表示したい部分に貼り付けてください。", kStored30,
                   Kind::FieldComposed, 2}));

class ColourField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ColourField, NameDefaultPlaceAndCaption)
{
    expectFieldAndCaption(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ColourField,
    ::testing::Values(
        FieldCase{
            28, 0, "Text33", "1000", {1440, 840, 1935, 255}, "Label30", "変化させる間隔：", {240, 840, 1335, 255}},
        FieldCase{29,
                  0,
                  "Text34",
                  "背景を変える",
                  {1320, 840, 5655, 255},
                  "Label31",
                  "ボタンの表示：",
                  {240, 840, 1335, 255}},
        FieldCase{30,
                  0,
                  "Text36",
                  "ここに表示する文を入力してください。",
                  {1320, 720, 5655, 255},
                  "Label32",
                  "表示する文字：",
                  {240, 720, 1575, 255}},
        FieldCase{
            30, 1, "Text37", "30", {1560, 1200, 1335, 255}, "Label33", "最終的なサイズ：", {240, 1200, 1335, 255}}));

TEST(ColourTemplates, BackgroundAtEachLoadIsNeverComposed)
{
    const auto& t = templateNo(27);
    EXPECT_TRUE(t.composition.empty());
    EXPECT_EQ(compose(27, {}), kStored27);
}

TEST(ColourTemplates, DefaultsComposeTheStoredTextLessItsFinalBreak)
{
    EXPECT_EQ(compose(28, defaultsOf(templateNo(28))), withoutFinalBreak(kStored28));
    EXPECT_EQ(compose(30, defaultsOf(templateNo(30))), withoutFinalBreak(kStored30));
}

TEST(ColourTemplates, ButtonDefaultsDropTheBlanksAroundTheOnloadEquals)
{
    const std::string code = compose(29, defaultsOf(templateNo(29)));
    EXPECT_EQ(code, kComposed29);
    EXPECT_EQ(occurrences(code, "window.onload=bgc;"), 1u);
    EXPECT_EQ(code.find("window.onload = bgc;"), std::string::npos);

    // The only differences from the stored text: those blanks and the final line break.
    std::string stored = withoutFinalBreak(kStored29);
    const std::string spaced = "window.onload = bgc;";
    const auto at = stored.find(spaced);
    ASSERT_NE(at, std::string::npos);
    stored.replace(at, spaced.size(), "window.onload=bgc;");
    EXPECT_EQ(code, stored);
}

TEST(ColourTemplates, EmptyFieldsLeaveTheFixedPieces)
{
    EXPECT_EQ(compose(28, {""}),
              "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction bgc(){\r\ncolor1=Math.floor(Math.random()*257);\r\n"
              "color2=Math.floor(Math.random()*257);\r\ncolor3=Math.floor(Math.random()*257);\r\n"
              "document.bgColor=\"#\"+color1.toString(16)+color2.toString(16)+color3.toString(16);\r\n"
              "setTimeout(\"bgc()\",);\r\n}\r\nwindow.onload=bgc;\r\n// -->\r\n</SCRIPT>");
    EXPECT_EQ(compose(29, {""}),
              "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction bgc(){\r\ncolor1=Math.floor(Math.random()*257);\r\n"
              "color2=Math.floor(Math.random()*257);\r\ncolor3=Math.floor(Math.random()*257);\r\n"
              "document.bgColor=\"#\"+color1.toString(16)+color2.toString(16)+color3.toString(16);\r\n"
              "}\r\nwindow.onload=bgc;\r\n// -->\r\n</SCRIPT>\r\n<form>\r\n"
              "<input type=\"button\" onclick=\"bgc()\" value=\"\">\r\n</form>");
    EXPECT_EQ(compose(30, {"", ""}),
              "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ni=1;\r\nfunction km(){\r\nif (i<){\r\n"
              "document.getElementById(\"kmozi\").style.fontSize=i;\r\ni++;\r\nsetTimeout(\"km()\",100);\r\n}\r\n}\r\n"
              "window.onload=km;\r\n// -->\r\n</SCRIPT>\r\n<span id=\"kmozi\"></span>");
}

TEST(ColourTemplates, GrowingTextTakesTheSizeIntoTheScriptAndTheTextBelowIt)
{
    // Text36 is the upper field but goes last; a swap of the two would show here.
    EXPECT_EQ(compose(30, {"大きくなる", "12"}),
              "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ni=1;\r\nfunction km(){\r\nif (i<12){\r\n"
              "document.getElementById(\"kmozi\").style.fontSize=i;\r\ni++;\r\nsetTimeout(\"km()\",100);\r\n}\r\n}\r\n"
              "window.onload=km;\r\n// -->\r\n</SCRIPT>\r\n<span id=\"kmozi\">大きくなる</span>");
    // An empty size leaves the comparison open, the text still goes below.
    EXPECT_EQ(
        compose(30, {"ここに表示する文を入力してください。", ""}),
        "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ni=1;\r\nfunction km(){\r\nif (i<){\r\n"
        "document.getElementById(\"kmozi\").style.fontSize=i;\r\ni++;\r\nsetTimeout(\"km()\",100);\r\n}\r\n}\r\n"
        "window.onload=km;\r\n// -->\r\n</SCRIPT>\r\n<span id=\"kmozi\">ここに表示する文を入力してください。</span>");
    EXPECT_EQ(compose(30, {"", "30"}), growing30("", "30"));
}

TEST(ColourTemplates, FieldTextsGoInUnchanged)
{
    // Nothing is checked or escaped: a wrong interval or a quote is the user's to mend.
    struct Case {
        int number;
        std::vector<std::string> fields;
        std::string expected;
    };
    const std::string hostile = "a\"b'c<d>e\\f\t😀𠮷";
    const std::vector<Case> cases = {
        {28, {"abc"}, interval28("abc")},
        {28, {" 500 "}, interval28(" 500 ")},
        {28, {hostile}, interval28(hostile)},
        {29, {hostile}, button29(hostile)},
        {29, {"\"><script>x</script>"}, button29("\"><script>x</script>")},
        {30, {hostile, "1\"0"}, growing30(hostile, "1\"0")},
        {30, {"</span>", "-5"}, growing30("</span>", "-5")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        SCOPED_TRACE(c.fields.front());
        EXPECT_EQ(compose(c.number, c.fields), c.expected);
    }
}

TEST(ColourTemplates, EveryColourTextKeepsTheMultiplier257)
{
    const std::string colourLines =
        "color1=Math.floor(Math.random()*257);\r\n"
        "color2=Math.floor(Math.random()*257);\r\n"
        "color3=Math.floor(Math.random()*257);\r\n"
        "document.bgColor=\"#\"+color1.toString(16)+color2.toString(16)+color3.toString(16);\r\n";
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"stored 27", std::string(templateNo(27).initialCode)},
        {"stored 28", std::string(templateNo(28).initialCode)},
        {"stored 29", std::string(templateNo(29).initialCode)},
        {"composed 28", compose(28, {"1000"})},
        {"composed 28, empty", compose(28, {""})},
        {"composed 29", compose(29, {"背景を変える"})},
        {"composed 29, empty", compose(29, {""})},
    };
    for (const auto& [what, text] : texts) {
        SCOPED_TRACE(what);
        EXPECT_EQ(occurrences(text, "*257);\r\n"), 3u);
        EXPECT_EQ(occurrences(text, colourLines), 1u);
        EXPECT_EQ(text.find("256"), std::string::npos);
    }
}

}  // namespace
