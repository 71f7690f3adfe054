// Messages of the user's choice: scrolling in the status bar, scrolling in a text box, and in
// a message box while the page loads.
#include "groups.h"
#include "shared_pieces.h"

namespace catalogue {

namespace {

// A reason in this table is a full sentence, because browserNotes appends it directly to the
// verdict sentence. Template 8 gives this same fit to blink, gecko and webkit. The reason is
// therefore printed once rather than three times, and the support is NothingVisible everywhere,
// which makes previewPage put the note in the page ahead of the code. If one engine got a
// different support, the panel would show two notes and the preview page none.
constexpr BrowserFit kStatusBar{Support::NothingVisible,
                                "今のブラウザはステータスバーに window.status を表示しません。"};

}  // namespace

// Builds the entries afresh on each call and hands them over by value, so a caller may change its
// copy without touching the catalogue. An entry is linked by position: FieldText{n} reads the nth
// element of .fields and .caption = n points at the nth element of .labels, both counted from 0.
// In template 9, Text8 has caption 0 and so belongs to Label6, the separator, while Text7 has
// caption 1 and belongs to Label5, the box length. Inserting or reordering a field or label means
// renumbering these indexes.
std::vector<SnippetTemplate> messageTemplates()
{
    // Templates 8 and 9 rotate one string: message and separator land side by side in a single
    // script literal, and each tick moves the first character to the end. "ABC" with "-----" shows
    // "ABC-----", then "BC-----A", and is back at the start after 8 ticks of 300 ms. In template 9
    // the names m1 and m2 in the script must match the form, which follows the script and so is
    // first written to from onload. Template 10 calls alert as the parser reaches it. The default
    // texts are repeated inside initialCode, so change both together.
    return {
        {
            .number = 8,
            .title = "ステータスバーに文字をスクロール",
            .description =
                "ブラウザ下部のステータスバーにメッセージをスクロールさせます。好きなところに貼り付けてください",
            .descriptionHeight = 495,
            .kind = Kind::FieldComposed,
            .browser = {.blink = kStatusBar, .gecko = kStatusBar, .webkit = kStatusBar},
            .fields =
                {
                    {.name = "Text5",
                     .defaultText = "ここに表示させる文を入力してください。",
                     .rect = {240, 720, 6615, 255}},
                    {.name = "Text9", .defaultText = "-----", .rect = {1920, 1200, 4935, 255}, .caption = 0},
                },
            .labels = {{.name = "Label7", .text = "二周目以降の区切り：", .rect = {240, 1200, 1695, 255}}},
            .initialCode =
                "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nstr = \"ここに表示させる文を入力してください。-----\";\r\n"
                "function hyozi(){\r\nwindow.status = str;\r\nstr1 = str.charAt(0);\r\n"
                "str2 = str.slice(1,str.length);\r\nstr = str2 + str1;\r\nsetTimeout(\"hyozi()\",300);\r\n}\r\n"
                "window.onload = hyozi;\r\n// -->\r\n</SCRIPT>\r\n",
            .composition =
                {
                    scriptHead,
                    Literal{"str = \""},
                    FieldText{0, Landing::ScriptString},
                    FieldText{1, Landing::ScriptString},
                    Literal{"\";\r\n"
                            "function hyozi(){\r\n"
                            "window.status = str;\r\n"
                            "str1 = str.charAt(0);\r\n"
                            "str2 = str.slice(1,str.length);\r\n"
                            "str = str2 + str1;\r\n"
                            "setTimeout(\"hyozi()\",300);\r\n"
                            "}\r\n"
                            "window.onload = hyozi;\r\n"},
                    scriptTail,
                },
        },
        {
            .number = 9,
            .title = "テキストボックスに文字をスクロール",
            .description = "テキストボックスに文字をスクロールします。好きなところに貼り付けてください。",
            .descriptionHeight = 375,
            .kind = Kind::FieldComposed,
            .browser = {.blink = kWorks, .gecko = kWorks, .webkit = kWorks},
            // In the order the composition reads them: message, separator, box length.
            .fields =
                {
                    {.name = "Text6",
                     .defaultText = "ここに表示する文を入力してください。",
                     .rect = {240, 480, 6735, 255}},
                    {.name = "Text8", .defaultText = "-----", .rect = {1920, 840, 5055, 255}, .caption = 0},
                    {.name = "Text7", .defaultText = "50", .rect = {1920, 1200, 495, 255}, .caption = 1},
                },
            .labels =
                {
                    {.name = "Label6", .text = "二周目以降の区切り：", .rect = {240, 840, 1575, 255}},
                    {.name = "Label5", .text = "テキストボックスの長さ：", .rect = {240, 1200, 1695, 255}},
                },
            .initialCode =
                "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nmessage=\"ここに表示する文を入力してください。-----\";\r\n"
                "function text(){\r\ndocument.m1.m2.value=message;\r\nmessage1 = message.charAt(0);\r\n"
                "message2 = message.slice(1,message.length);\r\nmessage = message2 + message1;\r\n"
                "setTimeout(\"text()\",300);\r\n}\r\nwindow.onload=text;\r\n// -->\r\n</SCRIPT>\r\n"
                "<form name=\"m1\">\r\n<INPUT type=\"text\" name=\"m2\" size=\"50\">\r\n</form>\r\n",
            .composition =
                {
                    scriptHead,
                    Literal{"message=\""},
                    FieldText{0, Landing::ScriptString},
                    FieldText{1, Landing::ScriptString},
                    Literal{"\";\r\n"
                            "function text(){\r\n"
                            "document.m1.m2.value=message;\r\n"
                            "message1 = message.charAt(0);\r\n"
                            "message2 = message.slice(1,message.length);\r\n"
                            "message = message2 + message1;\r\n"
                            "setTimeout(\"text()\",300);\r\n"
                            "}\r\n"
                            "window.onload=text;\r\n"},
                    scriptTail,
                    Literal{"\r\n<form name=\"m1\">\r\n<INPUT type=\"text\" name=\"m2\" size=\""},
                    FieldText{2, Landing::Attribute | Landing::Number},
                    Literal{"\">\r\n</form>"},
                },
        },
        {
            .number = 10,
            .title = "ページロード時にメッセージボックスを表示",
            .description = "メッセージボックスを表示します。好きなところに貼り付けてください。",
            .descriptionHeight = 495,
            .kind = Kind::FieldComposed,
            .browser = {.blink = kWorks, .gecko = kWorks, .webkit = kWorks},
            .fields = {{.name = "Text10",
                        .defaultText = "ここに表示する文を入力してください。",
                        .rect = {240, 960, 6735, 255}}},
            .initialCode =
                "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nalert(\"ここに表示する文を入力してください。\");\r\n"
                "// -->\r\n</SCRIPT>\r\n",
            .composition = {scriptHead, Literal{"alert(\""}, FieldText{0, Landing::ScriptString}, Literal{"\");\r\n"},
                            scriptTail},
        },
    };
}

}  // namespace catalogue
