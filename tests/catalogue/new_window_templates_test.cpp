// Templates 17 to 22: a link and a button that open a sized window, and the fixed scripts that
// write the page's last-modified, modification and creation dates and its file size.
#include "expect.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using catalogue::Kind;
using namespace testing_support;

const std::string kStored17 = "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction openwin() {\r\n"
                              "window.open(\"http://\",\"\",\"width=100,height=100\");\r\n}\r\n// -->\r\n</SCRIPT>\r\n"
                              "<a href =\"javascript:openwin()\">新しいウィンドウ</a>\r\n";
const std::string kStored18 =
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction openwin() {\r\n"
    "window.open(\"http://\",\"\",\"width=100,height=100\");\r\n}\r\n// -->\r\n</SCRIPT>\r\n"
    "<form>\r\n<input type=\"button\" onclick=\"openwin()\" value=\"新しいウィンドウ\">\r\n</form>\r\n";
const std::string kStored19 =
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ndocument.write(document.lastModified);\r\n// -->\r\n</SCRIPT>\r\n";
const std::string kStored20 =
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ndocument.write(document.fileModifiedDate);\r\n// -->\r\n</SCRIPT>\r\n";
const std::string kStored21 =
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ndocument.write(document.fileCreatedDate);\r\n// -->\r\n</SCRIPT>\r\n";
const std::string kStored22 =
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ndocument.write(document.fileSize);\r\n// -->\r\n</SCRIPT>\r\n";

const std::string kDescription17 =
    "サイズを指定して新しいウィンドウを開くリンクラベルを表示します。表示したい部分に貼り付けてください。";

// The composed texts, written out piece by piece.
std::string link17(const std::string& text, const std::string& url, const std::string& width, const std::string& height)
{
    return "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction openwin() {\r\nwindow.open(\"" + url +
           "\",\"\",\"width=" + width + ", height=" + height + "\");\r\n}\r\n// -->\r\n</SCRIPT>\r\n" +
           "<a href =\"javascript:openwin()\">" + text + "</a>";
}

std::string button18(const std::string& label, const std::string& url, const std::string& width,
                     const std::string& height)
{
    return "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction openwin() {\r\nwindow.open(\"" + url +
           "\",\"\",\"width=" + width + ", height=" + height + "\");\r\n}\r\n// -->\r\n</SCRIPT>\r\n" +
           "<form>\r\n<input type=\"button\" onclick=\"openwin()\" value=\"" + label + "\">\r\n</form>";
}

// The template's field texts by control name, in the order of its record.
std::vector<std::string> fieldsOf(int number, const std::vector<std::pair<std::string_view, std::string>>& texts)
{
    const auto& t = templateNo(number);
    std::vector<std::string> out = defaultsOf(t);
    for (const auto& [name, text] : texts) {
        bool found = false;
        for (std::size_t i = 0; i < t.fields.size(); ++i) {
            if (t.fields[i].name == name) {
                out[i] = text;
                found = true;
            }
        }
        EXPECT_TRUE(found) << name;
    }
    return out;
}

struct Record {
    int number;
    std::string_view title;
    std::string_view description;
    Kind kind;
    const std::string* stored;
};

const std::array<Record, 6> kRecords = {{
    {17, "サイズを指定して新しいウィンドウを開く（リンクラベル）", kDescription17, Kind::FieldComposed, &kStored17},
    {18, "サイズを指定して新しいウィンドウを開く（ボタン）", kDescription17, Kind::FieldComposed, &kStored18},
    {19, "最終更新日を表示", "最終更新日を表示します。表示したい部分に貼り付けてください。", Kind::Fixed, &kStored19},
    {20, "修正日を表示", "修正日を表示します。表示したい部分に貼り付けてください。", Kind::Fixed, &kStored20},
    {21, "作成日を表示", "作成日を表示します。表示したい部分に貼り付けてください。", Kind::Fixed, &kStored21},
    {22, "ファイルサイズを表示", "ファイルサイズを表示します。表示したい部分に貼り付けてください。", Kind::Fixed,
     &kStored22},
}};

TEST(NewWindowTemplates, RecordsAsShown)
{
    for (const Record& r : kRecords) {
        SCOPED_TRACE(r.number);
        const auto& t = templateNo(r.number);
        EXPECT_EQ(t.title, r.title);
        EXPECT_EQ(t.description, r.description);
        EXPECT_EQ(t.descriptionHeight, 375);
        EXPECT_EQ(t.kind, r.kind);
        EXPECT_EQ(t.initialCode, *r.stored);
        if (r.kind == Kind::Fixed) {
            EXPECT_TRUE(t.fields.empty());
            EXPECT_TRUE(t.labels.empty());
            // Nothing composes these: what the box holds is the stored text, final break included.
            EXPECT_EQ(compose(r.number, {}), *r.stored);
        }
        EXPECT_TRUE(t.demoButtons.empty());
    }
}

struct FieldRow {
    std::string_view name;
    std::string_view defaultText;
    catalogue::Rect rect;
    std::string_view captionName;
    std::string_view captionText;
    catalogue::Rect captionRect;
};

// Link text, address, width and height, in that order for both templates.
const std::array<FieldRow, 4> kFields17 = {{
    {"Text20", "新しいウィンドウ", {960, 720, 6015, 255}, "Label17", "リンク文：", {240, 720, 735, 255}},
    {"Text21", "http://", {720, 1080, 6255, 255}, "Label18", "URL：", {240, 1080, 735, 255}},
    {"Text22", "100", {720, 1440, 975, 255}, "Label19", "横幅：", {240, 1440, 735, 255}},
    {"Text23", "100", {2400, 1440, 975, 255}, "Label20", "縦幅：", {1920, 1440, 855, 255}},
}};
const std::array<FieldRow, 4> kFields18 = {{
    {"Text27", "新しいウィンドウ", {960, 720, 6015, 255}, "Label24", "リンク文：", {240, 720, 735, 255}},
    {"Text26", "http://", {720, 1080, 6255, 255}, "Label23", "URL：", {240, 1080, 735, 255}},
    {"Text25", "100", {720, 1440, 975, 255}, "Label22", "横幅：", {240, 1440, 735, 255}},
    {"Text24", "100", {2400, 1440, 975, 255}, "Label21", "縦幅：", {1920, 1440, 855, 255}},
}};

void expectRect(const catalogue::Rect& actual, const catalogue::Rect& expected)
{
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
}

TEST(NewWindowTemplates, FieldsAndCaptions)
{
    for (const auto& [number, rows] : {std::pair{17, kFields17}, std::pair{18, kFields18}}) {
        const auto& t = templateNo(number);
        ASSERT_EQ(t.fields.size(), rows.size());
        EXPECT_EQ(t.labels.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(testing::Message() << number << " " << rows[i].name);
            const auto& field = t.fields[i];
            EXPECT_EQ(field.name, rows[i].name);
            EXPECT_EQ(field.defaultText, rows[i].defaultText);
            expectRect(field.rect, rows[i].rect);
            ASSERT_GE(field.caption, 0);
            ASSERT_LT(field.caption, static_cast<int>(t.labels.size()));
            const auto& caption = t.labels[static_cast<std::size_t>(field.caption)];
            EXPECT_EQ(caption.name, rows[i].captionName);
            EXPECT_EQ(caption.text, rows[i].captionText);
            expectRect(caption.rect, rows[i].captionRect);
        }
    }
}

TEST(NewWindowTemplates, DefaultsComposeTheStoredTextWithABlankAfterTheComma)
{
    EXPECT_EQ(compose(17, defaultsOf(templateNo(17))),
              "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction openwin() {\r\n"
              "window.open(\"http://\",\"\",\"width=100, height=100\");\r\n}\r\n// -->\r\n</SCRIPT>\r\n"
              "<a href =\"javascript:openwin()\">新しいウィンドウ</a>");
    EXPECT_EQ(compose(18, defaultsOf(templateNo(18))),
              "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction openwin() {\r\n"
              "window.open(\"http://\",\"\",\"width=100, height=100\");\r\n}\r\n// -->\r\n</SCRIPT>\r\n"
              "<form>\r\n<input type=\"button\" onclick=\"openwin()\" value=\"新しいウィンドウ\">\r\n</form>");

    // Exactly two differences from the stored text: the final break, and the one blank.
    for (const auto& [number, stored] : {std::pair{17, &kStored17}, std::pair{18, &kStored18}}) {
        SCOPED_TRACE(number);
        std::string expected = withoutFinalBreak(*stored);
        ASSERT_EQ(expected.size() + 2, stored->size());
        const std::string_view unspaced = "\"width=100,height=100\"";
        const std::size_t at = expected.find(unspaced);
        ASSERT_NE(at, std::string::npos);
        ASSERT_EQ(expected.find(unspaced, at + 1), std::string::npos);
        expected.replace(at, unspaced.size(), "\"width=100, height=100\"");
        EXPECT_EQ(compose(number, defaultsOf(templateNo(number))), expected);
    }
}

TEST(NewWindowTemplates, EmptyFieldsLeaveTheFixedPieces)
{
    EXPECT_EQ(compose(17, {"", "", "", ""}),
              "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction openwin() {\r\n"
              "window.open(\"\",\"\",\"width=, height=\");\r\n}\r\n// -->\r\n</SCRIPT>\r\n"
              "<a href =\"javascript:openwin()\"></a>");
    EXPECT_EQ(compose(18, {"", "", "", ""}),
              "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction openwin() {\r\n"
              "window.open(\"\",\"\",\"width=, height=\");\r\n}\r\n// -->\r\n</SCRIPT>\r\n"
              "<form>\r\n<input type=\"button\" onclick=\"openwin()\" value=\"\">\r\n</form>");
}

// Each field lands in its own place; in template 18 the height is Text24 and the width Text25,
// the reverse of template 17's numbering.
TEST(NewWindowTemplates, EachFieldGoesToItsPlace)
{
    EXPECT_EQ(compose(17, fieldsOf(17, {{"Text20", "T"}, {"Text21", "U"}, {"Text22", "W"}, {"Text23", "H"}})),
              link17("T", "U", "W", "H"));
    EXPECT_EQ(compose(18, fieldsOf(18, {{"Text27", "T"}, {"Text26", "U"}, {"Text25", "W"}, {"Text24", "H"}})),
              button18("T", "U", "W", "H"));
    EXPECT_EQ(compose(18, fieldsOf(18, {{"Text24", "480"}})), button18("新しいウィンドウ", "http://", "100", "480"));
    EXPECT_EQ(compose(18, fieldsOf(18, {{"Text25", "640"}})), button18("新しいウィンドウ", "http://", "640", "100"));
}

TEST(NewWindowTemplates, SizesAreNotCheckedAsNumbers)
{
    EXPECT_EQ(compose(17, fieldsOf(17, {{"Text22", "abc"}})),
              "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction openwin() {\r\n"
              "window.open(\"http://\",\"\",\"width=abc, height=100\");\r\n}\r\n// -->\r\n</SCRIPT>\r\n"
              "<a href =\"javascript:openwin()\">新しいウィンドウ</a>");
    EXPECT_EQ(compose(17, fieldsOf(17, {{"Text23", ""}})),
              "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction openwin() {\r\n"
              "window.open(\"http://\",\"\",\"width=100, height=\");\r\n}\r\n// -->\r\n</SCRIPT>\r\n"
              "<a href =\"javascript:openwin()\">新しいウィンドウ</a>");
    EXPECT_EQ(compose(17, fieldsOf(17, {{"Text22", "-1"}, {"Text23", "１００"}})),
              link17("新しいウィンドウ", "http://", "-1", "１００"));
}

TEST(NewWindowTemplates, FieldTextsGoInUnchanged)
{
    // A quote ends the script's string early; that is the user's to get right.
    const std::string hostile = "a\"b'c<d>e\\f&amp;\t😀𠮷";
    EXPECT_EQ(compose(17, {hostile, hostile, hostile, hostile}), link17(hostile, hostile, hostile, hostile));
    EXPECT_EQ(compose(18, {hostile, hostile, hostile, hostile}), button18(hostile, hostile, hostile, hostile));
    EXPECT_EQ(compose(17, fieldsOf(17, {{"Text21", "http://x/?a=\"1\""}})),
              "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction openwin() {\r\n"
              "window.open(\"http://x/?a=\"1\"\",\"\",\"width=100, height=100\");\r\n}\r\n// -->\r\n</SCRIPT>\r\n"
              "<a href =\"javascript:openwin()\">新しいウィンドウ</a>");
    EXPECT_EQ(compose(18, fieldsOf(18, {{"Text26", "\""}, {"Text27", "<b>\r\n</b>"}})),
              button18("<b>\r\n</b>", "\"", "100", "100"));
}

}  // namespace
