// A link or a button that opens a new window of a chosen size, and short scripts that write
// one property of the page itself: its last-modified, modification and creation dates and
// its file size.
#include "groups.h"
#include "shared_pieces.h"

namespace catalogue {

namespace {

// The button template shows the link template's description and captions word for word,
// "リンクラベル" and "リンク文：" included.
constexpr std::string_view kNewWindowDescription =
    "サイズを指定して新しいウィンドウを開くリンクラベルを表示します。表示したい部分に貼り付けてください。";
// These four captions fill the labels of templates 17 and 18 in the same order, so position 0 is
// the text, 1 the address, 2 the width and 3 the height in both. The fields refer to those
// positions through .caption, which is why the order matters more than the label names. Editing a
// caption here changes both panels.
constexpr std::string_view kLinkTextCaption = "リンク文：";
constexpr std::string_view kUrlCaption = "URL：";
constexpr std::string_view kWidthCaption = "横幅：";
constexpr std::string_view kHeightCaption = "縦幅：";
// Properties that only one old browser ever had: today's engines write "undefined" instead.
constexpr BrowserFit kFileModifiedDate{
    Support::NothingVisible,
    "document.fileModifiedDate は古いブラウザにしかなく、修正日の代わりに「undefined」と表示されます。"};
// The dates and the size each have a fit of their own because the sentence names both the property
// and the value the user will miss. The support is NothingVisible although the page does show
// something: document.write turns the missing property into the word "undefined".
constexpr BrowserFit kFileCreatedDate{
    Support::NothingVisible,
    "document.fileCreatedDate は古いブラウザにしかなく、作成日の代わりに「undefined」と表示されます。"};
// Used for all three engines of template 22, so the preview page carries this explanation above
// the "undefined" that the script writes.
constexpr BrowserFit kFileSize{
    Support::NothingVisible,
    "document.fileSize は古いブラウザにしかなく、ファイルサイズの代わりに「undefined」と表示されます。"};

// Both new-window scripts open the same way; only the element that calls them differs.
constexpr std::string_view kOpenWindowStart = "function openwin() {\r\n"
                                              "window.open(\"";
// The composed call puts a blank after the comma that the stored texts lack.
constexpr std::string_view kOpenWindowWidth = "\",\"\",\"width=";
constexpr std::string_view kOpenWindowHeight = ", height=";
// Closes the feature string, the call and the function body, in that order. The script only
// defines openwin(); no window opens until the link or button that follows the script calls it.
constexpr std::string_view kOpenWindowEnd = "\");\r\n"
                                            "}\r\n";

}  // namespace

// Templates 17 and 18 keep the same field order, so their script parts are identical: field 1 is
// the address, 2 the width and 3 the height, whatever number the control names carry. In template
// 18 caption 0 therefore means Label24, the first label in the list. Field 0, the visible text,
// comes last in both compositions because the element that shows it stands after the script. The
// four templates after them are Fixed: they have neither fields nor a composition, and initialCode
// is their whole text.
std::vector<SnippetTemplate> newWindowTemplates()
{
    // The sizes are marked ScriptString and Number together, since they must be numbers yet stand
    // inside a quoted string. The visible text is RunningText between the link's tags in template
    // 17, but Attribute in the button's value in template 18, so the two cannot be swapped. The
    // link calls openwin() through a javascript: address; the function returns nothing, which
    // keeps the browser on the current page, whereas a returned string would replace it. Templates
    // 19 to 22 call document.write while the page is being parsed, so the value appears exactly
    // where the snippet was pasted.
    return {
        {
            .number = 17,
            .title = "サイズを指定して新しいウィンドウを開く（リンクラベル）",
            .description = kNewWindowDescription,
            .descriptionHeight = 375,
            .kind = Kind::FieldComposed,
            .browser = {.blink = kWorks, .gecko = kWorks, .webkit = kWorks},
            // Link text, address, width, height.
            .fields =
                {
                    {.name = "Text20", .defaultText = "新しいウィンドウ", .rect = {960, 720, 6015, 255}, .caption = 0},
                    {.name = "Text21", .defaultText = "http://", .rect = {720, 1080, 6255, 255}, .caption = 1},
                    {.name = "Text22", .defaultText = "100", .rect = {720, 1440, 975, 255}, .caption = 2},
                    {.name = "Text23", .defaultText = "100", .rect = {2400, 1440, 975, 255}, .caption = 3},
                },
            .labels =
                {
                    {.name = "Label17", .text = kLinkTextCaption, .rect = {240, 720, 735, 255}},
                    {.name = "Label18", .text = kUrlCaption, .rect = {240, 1080, 735, 255}},
                    {.name = "Label19", .text = kWidthCaption, .rect = {240, 1440, 735, 255}},
                    {.name = "Label20", .text = kHeightCaption, .rect = {1920, 1440, 855, 255}},
                },
            .initialCode = "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction openwin() {\r\n"
                           "window.open(\"http://\",\"\",\"width=100,height=100\");\r\n}\r\n// -->\r\n</SCRIPT>\r\n"
                           "<a href =\"javascript:openwin()\">新しいウィンドウ</a>\r\n",
            .composition =
                {
                    scriptHead,
                    Literal{kOpenWindowStart},
                    FieldText{1, Landing::ScriptString},
                    Literal{kOpenWindowWidth},
                    FieldText{2, Landing::ScriptString | Landing::Number},
                    Literal{kOpenWindowHeight},
                    FieldText{3, Landing::ScriptString | Landing::Number},
                    Literal{kOpenWindowEnd},
                    scriptTail,
                    Literal{"\r\n<a href =\"javascript:openwin()\">"},
                    FieldText{0, Landing::RunningText},
                    Literal{"</a>"},
                },
        },
        {
            .number = 18,
            .title = "サイズを指定して新しいウィンドウを開く（ボタン）",
            .description = kNewWindowDescription,
            .descriptionHeight = 375,
            .kind = Kind::FieldComposed,
            .browser = {.blink = kWorks, .gecko = kWorks, .webkit = kWorks},
            // Button label, address, width, height, as in the link template; the control
            // numbers run the other way, so the height is Text24 and the width Text25.
            .fields =
                {
                    {.name = "Text27", .defaultText = "新しいウィンドウ", .rect = {960, 720, 6015, 255}, .caption = 0},
                    {.name = "Text26", .defaultText = "http://", .rect = {720, 1080, 6255, 255}, .caption = 1},
                    {.name = "Text25", .defaultText = "100", .rect = {720, 1440, 975, 255}, .caption = 2},
                    {.name = "Text24", .defaultText = "100", .rect = {2400, 1440, 975, 255}, .caption = 3},
                },
            .labels =
                {
                    {.name = "Label24", .text = kLinkTextCaption, .rect = {240, 720, 735, 255}},
                    {.name = "Label23", .text = kUrlCaption, .rect = {240, 1080, 735, 255}},
                    {.name = "Label22", .text = kWidthCaption, .rect = {240, 1440, 735, 255}},
                    {.name = "Label21", .text = kHeightCaption, .rect = {1920, 1440, 855, 255}},
                },
            .initialCode =
                "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction openwin() {\r\n"
                "window.open(\"http://\",\"\",\"width=100,height=100\");\r\n}\r\n// -->\r\n</SCRIPT>\r\n"
                "<form>\r\n<input type=\"button\" onclick=\"openwin()\" value=\"新しいウィンドウ\">\r\n</form>\r\n",
            .composition =
                {
                    scriptHead,
                    Literal{kOpenWindowStart},
                    FieldText{1, Landing::ScriptString},
                    Literal{kOpenWindowWidth},
                    FieldText{2, Landing::ScriptString | Landing::Number},
                    Literal{kOpenWindowHeight},
                    FieldText{3, Landing::ScriptString | Landing::Number},
                    Literal{kOpenWindowEnd},
                    scriptTail,
                    Literal{"\r\n<form>\r\n<input type=\"button\" onclick=\"openwin()\" value=\""},
                    FieldText{0, Landing::Attribute},
                    Literal{"\">\r\n</form>"},
                },
        },
        {
            .number = 19,
            .title = "最終更新日を表示",
            .description = "最終更新日を表示します。表示したい部分に貼り付けてください。",
            .descriptionHeight = 375,
            .kind = Kind::Fixed,
            .browser = {.blink = kWorks, .gecko = kWorks, .webkit = kWorks},
            .initialCode = "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ndocument.write(document.lastModified);\r\n"
                           "// -->\r\n</SCRIPT>\r\n",
        },
        {
            .number = 20,
            .title = "修正日を表示",
            .description = "修正日を表示します。表示したい部分に貼り付けてください。",
            .descriptionHeight = 375,
            .kind = Kind::Fixed,
            .browser = {.blink = kFileModifiedDate, .gecko = kFileModifiedDate, .webkit = kFileModifiedDate},
            .initialCode = "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ndocument.write(document.fileModifiedDate);\r\n"
                           "// -->\r\n</SCRIPT>\r\n",
        },
        {
            .number = 21,
            .title = "作成日を表示",
            .description = "作成日を表示します。表示したい部分に貼り付けてください。",
            .descriptionHeight = 375,
            .kind = Kind::Fixed,
            .browser = {.blink = kFileCreatedDate, .gecko = kFileCreatedDate, .webkit = kFileCreatedDate},
            .initialCode = "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ndocument.write(document.fileCreatedDate);\r\n"
                           "// -->\r\n</SCRIPT>\r\n",
        },
        {
            .number = 22,
            .title = "ファイルサイズを表示",
            .description = "ファイルサイズを表示します。表示したい部分に貼り付けてください。",
            .descriptionHeight = 375,
            .kind = Kind::Fixed,
            .browser = {.blink = kFileSize, .gecko = kFileSize, .webkit = kFileSize},
            .initialCode = "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ndocument.write(document.fileSize);\r\n"
                           "// -->\r\n</SCRIPT>\r\n",
        },
    };
}

}  // namespace catalogue
