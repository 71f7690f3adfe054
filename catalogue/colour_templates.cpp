// Snippets that change how the page looks while it is shown: a random background colour at
// each load, at an interval or at a button's click, and a text that grows.
#include "groups.h"
#include "shared_pieces.h"

namespace catalogue {

namespace {

// Supplies templates 27 to 30, whose scripts alter a page that is already on show. Template 27 is
// fixed, while the other three are joined from literals and the user's fields. Templates 28 and 29
// share one block of colour lines and wrap it in a page function, which a timer or a button calls
// again. Template 30 has no colour in it and steps the font size of one element on a timer. The
// stored initialCode texts spell the same scripts out in full, so a change to the shared lines has
// to be repeated there.
constexpr BrowserFit kUnitlessFontSize{Support::QuirksModeOnly, "文字の大きさを単位のない数で指定するためです。"};

// Templates 27 to 29 pick their colour with the same lines. Each component is drawn from 0
// to 256 and written in hexadecimal without leading zeros.
constexpr std::string_view kColourLines =
    "color1=Math.floor(Math.random()*257);\r\n"
    "color2=Math.floor(Math.random()*257);\r\n"
    "color3=Math.floor(Math.random()*257);\r\n"
    "document.bgColor=\"#\"+color1.toString(16)+color2.toString(16)+color3.toString(16);\r\n";

}  // namespace

// Builds the four templates anew at each call and returns them by value. The colour lines end with
// a line break, so in templates 28 and 29 the literal that follows them starts on a line of its
// own. In both, the function is set as window.onload and so runs once when the page has loaded;
// after that, template 28 books its own next run with setTimeout, by default 1000 milliseconds
// later, and template 29 waits for a click.
std::vector<SnippetTemplate> colourTemplates()
{
    // Template 30's script stands above its span, so window.onload delays the first step until the
    // element exists; before that, getElementById would return null. The id kmozi has to be the
    // same in both. The page variable i outlives each call and counts the steps: with the default
    // 30 the sizes set run from 1 to 29, 100 milliseconds apart, and at 30 the test fails and no
    // further run is booked. The composition takes field 1 before field 0, since the size is used
    // in the script and the text after it.
    return {
        {
            .number = 27,
            .title = "ページが表示されるたびに違う背景色にする",
            .description = "ページが表示されるたびに違う背景色になります。好きな場所に貼り付けてください。",
            .descriptionHeight = 375,
            .kind = Kind::Fixed,
            .browser = {.blink = kWorks, .gecko = kWorks, .webkit = kWorks},
            .initialCode = "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\n"
                           "color1=Math.floor(Math.random()*257);\r\n"
                           "color2=Math.floor(Math.random()*257);\r\n"
                           "color3=Math.floor(Math.random()*257);\r\n"
                           "document.bgColor=\"#\"+color1.toString(16)+color2.toString(16)+color3.toString(16);\r\n"
                           "// -->\r\n</SCRIPT>\r\n",
        },
        {
            .number = 28,
            .title = "一定の時間ごとに背景色を変える",
            .description =
                "一定の時間ごとに背景を変えます。時間は1000で一秒になります。好きな場所に貼り付けてください。",
            .descriptionHeight = 375,
            .kind = Kind::FieldComposed,
            .browser = {.blink = kWorks, .gecko = kWorks, .webkit = kWorks},
            .fields = {{.name = "Text33", .defaultText = "1000", .rect = {1440, 840, 1935, 255}, .caption = 0}},
            .labels = {{.name = "Label30", .text = "変化させる間隔：", .rect = {240, 840, 1335, 255}}},
            .initialCode = "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction bgc(){\r\n"
                           "color1=Math.floor(Math.random()*257);\r\n"
                           "color2=Math.floor(Math.random()*257);\r\n"
                           "color3=Math.floor(Math.random()*257);\r\n"
                           "document.bgColor=\"#\"+color1.toString(16)+color2.toString(16)+color3.toString(16);\r\n"
                           "setTimeout(\"bgc()\",1000);\r\n}\r\nwindow.onload=bgc;\r\n// -->\r\n</SCRIPT>\r\n",
            // The interval goes in as typed: the page, not this program, reads it as a number.
            .composition =
                {
                    scriptHead,
                    Literal{"function bgc(){\r\n"},
                    Literal{kColourLines},
                    Literal{"setTimeout(\"bgc()\","},
                    FieldText{0, Landing::Number},
                    Literal{");\r\n"
                            "}\r\n"
                            "window.onload=bgc;\r\n"},
                    scriptTail,
                },
        },
        {
            .number = 29,
            .title = "ボタンで背景色を変える",
            .description = "背景色を変更するためのボタンを表示します。表示したい部分に貼り付けてください。",
            .descriptionHeight = 375,
            .kind = Kind::FieldComposed,
            .browser = {.blink = kWorks, .gecko = kWorks, .webkit = kWorks},
            .fields = {{.name = "Text34", .defaultText = "背景を変える", .rect = {1320, 840, 5655, 255}, .caption = 0}},
            .labels = {{.name = "Label31", .text = "ボタンの表示：", .rect = {240, 840, 1335, 255}}},
            // The stored text spaces out "window.onload = bgc;"; a composed one writes it without
            // blanks, like template 28. Both set the colour once at load.
            .initialCode = "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction bgc(){\r\n"
                           "color1=Math.floor(Math.random()*257);\r\n"
                           "color2=Math.floor(Math.random()*257);\r\n"
                           "color3=Math.floor(Math.random()*257);\r\n"
                           "document.bgColor=\"#\"+color1.toString(16)+color2.toString(16)+color3.toString(16);\r\n"
                           "}\r\nwindow.onload = bgc;\r\n// -->\r\n</SCRIPT>\r\n"
                           "<form>\r\n<input type=\"button\" onclick=\"bgc()\" value=\"背景を変える\">\r\n</form>\r\n",
            .composition =
                {
                    scriptHead,
                    Literal{"function bgc(){\r\n"},
                    Literal{kColourLines},
                    Literal{"}\r\n"
                            "window.onload=bgc;\r\n"},
                    scriptTail,
                    Literal{"\r\n"
                            "<form>\r\n"
                            "<input type=\"button\" onclick=\"bgc()\" value=\""},
                    FieldText{0, Landing::Attribute},
                    Literal{"\">\r\n"
                            "</form>"},
                },
        },
        {
            .number = 30,
            .title = "文字を拡大しながら表示",
            .description = "指定したサイズまで文字を拡大していきます。表示したい部分に貼り付けてください。",
            .descriptionHeight = 375,
            .kind = Kind::FieldComposed,
            .browser = {.blink = kUnitlessFontSize, .gecko = kUnitlessFontSize, .webkit = kUnitlessFontSize},
            // Panel order: the text, then the size it grows to.
            .fields =
                {
                    {.name = "Text36",
                     .defaultText = "ここに表示する文を入力してください。",
                     .rect = {1320, 720, 5655, 255},
                     .caption = 0},
                    {.name = "Text37", .defaultText = "30", .rect = {1560, 1200, 1335, 255}, .caption = 1},
                },
            .labels =
                {
                    {.name = "Label32", .text = "表示する文字：", .rect = {240, 720, 1575, 255}},
                    {.name = "Label33", .text = "最終的なサイズ：", .rect = {240, 1200, 1335, 255}},
                },
            .initialCode = "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ni=1;\r\nfunction km(){\r\nif (i<30){\r\n"
                           "document.getElementById(\"kmozi\").style.fontSize=i;\r\ni++;\r\n"
                           "setTimeout(\"km()\",100);\r\n}\r\n}\r\nwindow.onload=km;\r\n// -->\r\n</SCRIPT>\r\n"
                           "<span id=\"kmozi\">ここに表示する文を入力してください。</span>\r\n",
            // The size is read by the script, the text by the element below it.
            .composition =
                {
                    scriptHead,
                    Literal{"i=1;\r\n"
                            "function km(){\r\n"
                            "if (i<"},
                    FieldText{1, Landing::Number},
                    Literal{"){\r\n"
                            "document.getElementById(\"kmozi\").style.fontSize=i;\r\n"
                            "i++;\r\n"
                            "setTimeout(\"km()\",100);\r\n"
                            "}\r\n"
                            "}\r\n"
                            "window.onload=km;\r\n"},
                    scriptTail,
                    Literal{"\r\n<span id=\"kmozi\">"},
                    FieldText{0, Landing::RunningText},
                    Literal{"</span>"},
                },
        },
    };
}

}  // namespace catalogue
