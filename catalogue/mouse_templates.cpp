// Effects that follow the visitor's mouse: an image link that changes under the pointer, text
// or an image that moves with it, and the crosshair cursor.
#include "groups.h"
#include "shared_pieces.h"

namespace catalogue {

namespace {

// Templates 24 and 25 share everything but the element that moves.
constexpr std::string_view kStalkerScript = "function move() {\r\n"
                                            "document.getElementById(\"move1\").style.left=event.x;\r\n"
                                            "document.getElementById(\"move1\").style.top=event.y-20;\r\n"
                                            "}\r\n"
                                            "document.body.onmousemove=move;\r\n";

// The script assigns a bare number to style.left and style.top. With the pointer at x = 120,
// quirks mode reads it as 120px, while a page with a DOCTYPE drops it as an invalid length and the
// follower stays put. The sentence has no subject of its own because it is read straight after the
// QuirksModeOnly verdict. Blink and WebKit get this fit in templates 24 and 25 and Gecko gets the
// next one, so browserNotes returns two notes for them and previewPage, seeing no verdict shared
// by all engines, adds no line.
constexpr BrowserFit kUnitlessPosition{Support::QuirksModeOnly, "位置を単位のない数で指定するためです。"};
// In Gecko the body of a page without a DOCTYPE does not fill the window, and the follower is
// positioned out of the flow: the body has no height at all, and the mouse is never over it.
constexpr BrowserFit kBodyOnlyAsTallAsItsContent{
    Support::NothingVisible,
    "マウスの動きは本文（body）の上でしか document.body.onmousemove に届かず、本文は中身の高さしかないので、"
    "中身のないページではどこでもついてきません。"};

}  // namespace

// Field indexes follow the order of the input boxes, not the order in which the code uses them. In
// template 23 the composition reads field 1, the image under the mouse, first, and then field 0,
// the normal image, twice: out() needs it to put the picture back, and the IMG tag needs it to
// show the picture at the start. The two uses carry different Landing values, ScriptString inside
// the script and Attribute inside the tag, because the same text sits in a different syntax each
// time.
std::vector<SnippetTemplate> mouseTemplates()
{
    // In template 23 ImageNumber occurs three times and must give one value: with 3, over() and
    // out() both set document.photo3.src and the tag is named photo3. Templates 24 and 25 need the
    // id move1 in their div, since kStalkerScript looks it up at each mouse move; that lookup is
    // also why the div may follow the script. The div needs position:absolute for left and top to
    // apply, and starts at -20px, outside the view. A pointer at (100, 50) puts it at left 100,
    // top 30. Template 26 is Fixed and has no composition, so its button's Crosshair pointer has
    // to be kept in step with the cursor named in initialCode.
    return {
        {
            .number = 23,
            .title = "マウスで触れると変化する画像でリンク",
            .description =
                "マウスで触れると画像が変化します。クリックすると他のページにジャンプします。表示したい部分に貼り付けてください。",
            .descriptionHeight = 375,
            .kind = Kind::FieldComposed,
            .browser = {.blink = kWorks, .gecko = kWorks, .webkit = kWorks},
            // Normal image, image under the mouse, link target.
            .fields =
                {
                    {.name = "Text28", .defaultText = "", .rect = {1200, 720, 5775, 255}, .caption = 0},
                    {.name = "Text29", .defaultText = "", .rect = {2160, 1080, 4815, 240}, .caption = 1},
                    {.name = "Text30", .defaultText = "http://", .rect = {960, 1440, 6015, 255}, .caption = 2},
                },
            .labels =
                {
                    {.name = "Label25", .text = "通常の画像：", .rect = {240, 720, 1215, 255}},
                    {.name = "Label26", .text = "マウスで触れたときの画像：", .rect = {240, 1080, 2295, 255}},
                    {.name = "Label27", .text = "リンク先：", .rect = {240, 1440, 1935, 255}},
                },
            .initialCode =
                "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction over() {\r\ndocument.photo.src=\"\";\r\n}\r\n"
                "function out() {\r\ndocument.photo.src=\"\";\r\n}\r\n// -->\r\n</SCRIPT>\r\n"
                "<a href=\"\" onMouseOver=\"over()\" onMouseOut=\"out()\"> <IMG name=\"photo\" src=\"\"></a>\r\n",
            // The image number names the image: a page may hold several of these links, each
            // with an image of its own.
            .composition =
                {
                    scriptHead,
                    Literal{"function over() {\r\n"
                            "document.photo"},
                    ImageNumber{},
                    Literal{".src=\""},
                    FieldText{1, Landing::ScriptString},
                    Literal{"\";\r\n"
                            "}\r\n"
                            "function out() {\r\n"
                            "document.photo"},
                    ImageNumber{},
                    Literal{".src=\""},
                    FieldText{0, Landing::ScriptString},
                    Literal{"\";\r\n"
                            "}\r\n"},
                    scriptTail,
                    Literal{"\r\n<a href=\""},
                    FieldText{2, Landing::Attribute},
                    Literal{"\" onMouseOver=\"over()\" onMouseOut=\"out()\"> <IMG name=\"photo"},
                    ImageNumber{},
                    Literal{"\" src=\""},
                    FieldText{0, Landing::Attribute},
                    Literal{"\"></a>"},
                },
        },
        {
            .number = 24,
            .title = "マウスストーカー（テキスト編）",
            .description = "マウスに文字がついてきます。好きな場所に貼り付けてください。",
            .descriptionHeight = 375,
            .kind = Kind::FieldComposed,
            .browser = {.blink = kUnitlessPosition, .gecko = kBodyOnlyAsTallAsItsContent, .webkit = kUnitlessPosition},
            .fields = {{.name = "Text31",
                        .defaultText = "ここに表示する文を入力してください",
                        .rect = {2040, 840, 4935, 255},
                        .caption = 0}},
            .labels = {{.name = "Label28", .text = "マウスについてくる文字：", .rect = {240, 840, 1935, 255}}},
            .initialCode =
                "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction move() {\r\n"
                "document.getElementById(\"move1\").style.left=event.x;\r\n"
                "document.getElementById(\"move1\").style.top=event.y-20;\r\n}\r\n"
                "document.body.onmousemove=move;\r\n// -->\r\n</SCRIPT>\r\n"
                "<div id=\"move1\" style=\"position:absolute;left:-20px;top:-20px;\">ここに表示する文を入力してください</div>\r\n",
            .composition =
                {
                    scriptHead,
                    Literal{kStalkerScript},
                    scriptTail,
                    Literal{"\r\n<div id=\"move1\" style=\"position:absolute;left:-20px;top:-20px;\">"},
                    FieldText{0, Landing::RunningText},
                    Literal{"</div>"},
                },
        },
        {
            .number = 25,
            .title = "マウスストーカー（画像編）",
            .description = "マウスに画像がついてきます。好きなところに貼り付けてください。",
            .descriptionHeight = 375,
            .kind = Kind::FieldComposed,
            .browser = {.blink = kUnitlessPosition, .gecko = kBodyOnlyAsTallAsItsContent, .webkit = kUnitlessPosition},
            .fields = {{.name = "Text32", .defaultText = "", .rect = {2040, 720, 4935, 255}, .caption = 0}},
            .labels = {{.name = "Label29", .text = "マウスについてくる画像：", .rect = {240, 720, 1935, 255}}},
            .initialCode =
                "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction move() {\r\n"
                "document.getElementById(\"move1\").style.left=event.x;\r\n"
                "document.getElementById(\"move1\").style.top=event.y-20;\r\n}\r\n"
                "document.body.onmousemove=move;\r\n// -->\r\n</SCRIPT>\r\n"
                "<div id=\"move1\" style=\"position:absolute;left:-20px;top:-20px;\"><img src=\"\"></div>\r\n",
            .composition =
                {
                    scriptHead,
                    Literal{kStalkerScript},
                    scriptTail,
                    Literal{"\r\n<div id=\"move1\" style=\"position:absolute;left:-20px;top:-20px;\"><img src=\""},
                    FieldText{0, Landing::Attribute},
                    Literal{"\"></div>"},
                },
        },
        {
            .number = 26,
            .title = "マウスカーソルを変更",
            .description = "マウスカーソルを変更します。好きなところに貼り付けてください。",
            .descriptionHeight = 375,
            .kind = Kind::Fixed,
            .browser = {.blink = kWorks, .gecko = kWorks, .webkit = kWorks},
            // Lets the user see the cursor the snippet sets; it does nothing when pressed.
            .demoButtons = {{.name = "Command4",
                             .caption = "マウスを当てると確認できます。",
                             .rect = {240, 600, 6735, 975},
                             .pointer = Pointer::Crosshair}},
            .initialCode = "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction mouse() {\r\n"
                           "document.body.style.cursor = \"crosshair\";\r\n}\r\nwindow.onload=mouse;\r\n"
                           "// -->\r\n</SCRIPT>\r\n",
        },
    };
}

}  // namespace catalogue
