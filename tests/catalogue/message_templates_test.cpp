// Templates 8 to 10: messages scrolling in the status bar or a text box, and an alert.
#include "expect.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;

const std::string kStored8 =
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nstr = \"ここに表示させる文を入力してください。-----\";\r\n"
    "function hyozi(){\r\nwindow.status = str;\r\nstr1 = str.charAt(0);\r\nstr2 = str.slice(1,str.length);\r\n"
    "str = str2 + str1;\r\nsetTimeout(\"hyozi()\",300);\r\n}\r\nwindow.onload = hyozi;\r\n// -->\r\n</SCRIPT>\r\n";
const std::string kStored9 =
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nmessage=\"ここに表示する文を入力してください。-----\";\r\n"
    "function text(){\r\ndocument.m1.m2.value=message;\r\nmessage1 = message.charAt(0);\r\n"
    "message2 = message.slice(1,message.length);\r\nmessage = message2 + message1;\r\n"
    "setTimeout(\"text()\",300);\r\n}\r\nwindow.onload=text;\r\n// -->\r\n</SCRIPT>\r\n<form name=\"m1\">\r\n"
    "<INPUT type=\"text\" name=\"m2\" size=\"50\">\r\n</form>\r\n";
const std::string kStored10 =
    "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nalert(\"ここに表示する文を入力してください。\");\r\n// -->\r\n</SCRIPT>\r\n";

TEST(MessageTemplates, StoredTextsAndPanels)
{
    EXPECT_EQ(templateNo(8).initialCode, kStored8);
    EXPECT_EQ(templateNo(9).initialCode, kStored9);
    EXPECT_EQ(templateNo(10).initialCode, kStored10);

    EXPECT_EQ(templateNo(8).description,
              "ブラウザ下部のステータスバーにメッセージをスクロールさせます。好きなところに貼り付けてください");
    EXPECT_EQ(templateNo(9).description,
              "テキストボックスに文字をスクロールします。好きなところに貼り付けてください。");
    EXPECT_EQ(templateNo(10).description, "メッセージボックスを表示します。好きなところに貼り付けてください。");
    EXPECT_EQ(templateNo(8).descriptionHeight, 495);
    EXPECT_EQ(templateNo(9).descriptionHeight, 375);
    EXPECT_EQ(templateNo(10).descriptionHeight, 495);

    const auto& t9 = templateNo(9);
    ASSERT_EQ(t9.fields.size(), 3u);
    EXPECT_EQ(t9.fields[2].name, "Text7");
    EXPECT_EQ(t9.labels.at(static_cast<std::size_t>(t9.fields[2].caption)).text, "テキストボックスの長さ：");
    EXPECT_EQ(t9.labels.at(static_cast<std::size_t>(t9.fields[1].caption)).text, "二周目以降の区切り：");
    EXPECT_EQ(t9.fields[2].rect.width, 495);
    EXPECT_EQ(templateNo(8).labels.at(0).text, "二周目以降の区切り：");
    EXPECT_EQ(templateNo(8).fields.at(0).caption, -1);
}

TEST(MessageTemplates, DefaultsComposeTheStoredTextLessItsFinalBreak)
{
    for (int n : {8, 9, 10}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(compose(n, defaultsOf(templateNo(n))), withoutFinalBreak(templateNo(n).initialCode));
    }
}

TEST(MessageTemplates, EmptyFieldsLeaveTheFixedPieces)
{
    EXPECT_EQ(compose(8, {"", ""}),
              "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nstr = \"\";\r\nfunction hyozi(){\r\nwindow.status = str;\r\n"
              "str1 = str.charAt(0);\r\nstr2 = str.slice(1,str.length);\r\nstr = str2 + str1;\r\n"
              "setTimeout(\"hyozi()\",300);\r\n}\r\nwindow.onload = hyozi;\r\n// -->\r\n</SCRIPT>");
    EXPECT_EQ(compose(9, {"", "", ""}),
              "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nmessage=\"\";\r\nfunction text(){\r\n"
              "document.m1.m2.value=message;\r\nmessage1 = message.charAt(0);\r\n"
              "message2 = message.slice(1,message.length);\r\nmessage = message2 + message1;\r\n"
              "setTimeout(\"text()\",300);\r\n}\r\nwindow.onload=text;\r\n// -->\r\n</SCRIPT>\r\n<form name=\"m1\">\r\n"
              "<INPUT type=\"text\" name=\"m2\" size=\"\">\r\n</form>");
    EXPECT_EQ(compose(10, {""}), "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nalert(\"\");\r\n// -->\r\n</SCRIPT>");
}

TEST(MessageTemplates, MessageAndSeparatorJoinWithNothingBetween)
{
    const std::string code = compose(8, {"ここに表示させる文を入力してください。", ""});
    EXPECT_NE(code.find("\r\nstr = \"ここに表示させる文を入力してください。\";\r\n"), std::string::npos) << code;
    EXPECT_NE(compose(9, {"ab", "--", "abc"}).find("message=\"ab--\";\r\n"), std::string::npos);
}

TEST(MessageTemplates, FieldTextsGoInUnchanged)
{
    // Quotes, apostrophes, angle brackets and backslashes are the user's to get right.
    const std::string hostile = "a\"b'c<d>e\\f\t😀𠮷";
    EXPECT_EQ(compose(10, {hostile}),
              "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nalert(\"a\"b'c<d>e\\f\t😀𠮷\");\r\n// -->\r\n</SCRIPT>");
    EXPECT_NE(compose(9, {"m", "s", "x\"y"}).find("<INPUT type=\"text\" name=\"m2\" size=\"x\"y\">\r\n</form>"),
              std::string::npos);
}

TEST(MessageTemplates, OneMegabyteFieldComposesWhole)
{
    const std::string big(1 << 20, 'x');
    const std::string code = compose(10, {big});
    EXPECT_EQ(code.size(), big.size() + std::string_view(kStored10).size() - 2 -
                               std::string_view("ここに表示する文を入力してください。").size());
    EXPECT_NE(code.find(big), std::string::npos);
}

}  // namespace
