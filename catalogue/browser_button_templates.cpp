// Buttons that do one thing in the visitor's browser: back, forward, reload, print, add to
// favourites and a message box. Each snippet is a form around a single button and holds no
// script block, so none of them opens with the script head.
#include "groups.h"
#include "shared_pieces.h"

namespace catalogue {

namespace {

// Every snippet here is three lines: the form's opening, the one button, the form's close.
// Only the button's label and its click handler vary; the label goes in after kValueOpen.
constexpr Literal kFormOpen{"<form>\r\n"};
// Ends inside an open double-quoted attribute, so the piece after it has to be the label and the
// piece after that has to begin with the closing quote. In template 11 the three join as <Input
// type = "button" value = "戻る" onClick = "history.back()">. This is why the label lands as
// Landing::Attribute and why the click pieces start with a quote and a blank.
constexpr Literal kValueOpen{"<Input type = \"button\" value = \""};
// Closes the button's line. The click pieces end at the tag's > and carry no break of their own,
// whereas kFormOpen brings its own, so this piece is needed only between the button and the form's
// close. The break is CR and LF, the same as inside the initialCode texts; a bare LF here would
// make a composed snippet differ from the stored one in the middle.
constexpr Literal kLineEnd{"\r\n"};
// The last piece of each composition here. It holds no line break, while the initialCode texts go
// on with one after the closing tag, so the list of pieces stops exactly at the tag.
constexpr Literal kFormClose{"</form>"};
// Used by template 15 alone, for blink, gecko and webkit alike, since the AddFavorite call is
// missing from present browsers whatever their engine. The button itself still appears; the note
// tells the user that pressing it has no effect there. The other five templates call history,
// location, print or alert, which the engines share, and take kWorks instead.
constexpr BrowserFit kAddFavorite{
    Support::NothingVisible,
    "window.external.AddFavorite は古いブラウザにしかなく、今のブラウザではボタンを押しても何も起きません。"};

}  // namespace

// Builds templates 11 to 16 afresh at each call and hands the vector to the caller by value, so a
// caller may change its copy without touching another's. The shared pieces above are constants
// that the compositions take in, which means that an edit to one of them changes the composed code
// of all six templates, while their initialCode texts are written out in full and have to be
// edited by hand to match.
std::vector<SnippetTemplate> browserButtonTemplates()
{
    // Indices count from zero within one template: a field's caption is a place in labels, and the
    // number in FieldText is a place in fields. In template 15 FieldText{2} is therefore Text17,
    // the button's label, and reordering the fields means renumbering both the captions and the
    // composition. Rectangles give left, top, width and height: Label9 starts at 240 and is 1335
    // wide, so it reaches 1575, past its field's left edge at 1320.
    return {
        {
            .number = 11,
            .title = "ブラウザの戻るボタンと同じ機能のボタン",
            .description = "ブラウザの戻るボタンと同じ機能のボタンを表示します。表示したい部分に貼り付けてください。",
            .descriptionHeight = 375,
            .kind = Kind::FieldComposed,
            .browser = {.blink = kWorks, .gecko = kWorks, .webkit = kWorks},
            .fields = {{.name = "Text11", .defaultText = "戻る", .rect = {1320, 840, 975, 255}, .caption = 0}},
            .labels = {{.name = "Label8", .text = "ボタンの表示：", .rect = {240, 840, 1095, 255}}},
            .initialCode =
                "<form>\r\n<Input type = \"button\" value = \"戻る\" onClick = \"history.back()\">\r\n</form>\r\n",
            // The click piece closes the value attribute, so the label stands alone in it.
            .composition =
                {
                    kFormOpen,
                    kValueOpen,
                    FieldText{0, Landing::Attribute},
                    Literal{"\" onClick = \"history.back()\">"},
                    kLineEnd,
                    kFormClose,
                },
        },
        {
            .number = 12,
            .title = "ブラウザの進むボタンと同じ機能のボタン",
            .description = "ブラウザの進むボタンと同じ機能のボタンを表示します。表示したい部分に貼り付けてください。",
            .descriptionHeight = 375,
            .kind = Kind::FieldComposed,
            .browser = {.blink = kWorks, .gecko = kWorks, .webkit = kWorks},
            .fields = {{.name = "Text12", .defaultText = "進む", .rect = {1320, 840, 975, 255}, .caption = 0}},
            // Wider than its neighbours' captions; the field lies over the overlap.
            .labels = {{.name = "Label9", .text = "ボタンの表示：", .rect = {240, 840, 1335, 255}}},
            .initialCode =
                "<form>\r\n<Input type = \"button\" value = \"進む\" onClick = \"history.forward()\">\r\n</form>\r\n",
            .composition =
                {
                    kFormOpen,
                    kValueOpen,
                    FieldText{0, Landing::Attribute},
                    Literal{"\" onClick = \"history.forward()\">"},
                    kLineEnd,
                    kFormClose,
                },
        },
        {
            .number = 13,
            .title = "ブラウザの更新ボタンと同じ機能のボタン",
            .description = "ブラウザの更新ボタンと同じ機能のボタンを表示します。表示したい部分に貼り付けてください。",
            .descriptionHeight = 615,
            .kind = Kind::FieldComposed,
            .browser = {.blink = kWorks, .gecko = kWorks, .webkit = kWorks},
            .fields = {{.name = "Text13", .defaultText = "更新", .rect = {1320, 840, 975, 255}, .caption = 0}},
            .labels = {{.name = "Label10", .text = "ボタンの表示：", .rect = {240, 840, 1095, 255}}},
            .initialCode =
                "<form>\r\n<Input type = \"button\" value = \"更新\" onClick = \"location.reload()\">\r\n</form>\r\n",
            .composition =
                {
                    kFormOpen,
                    kValueOpen,
                    FieldText{0, Landing::Attribute},
                    Literal{"\" onClick = \"location.reload()\">"},
                    kLineEnd,
                    kFormClose,
                },
        },
        {
            .number = 14,
            .title = "印刷させるためのボタン",
            .description = "印刷させるためのボタンを表示します。表示したい部分に貼り付けてください。",
            .descriptionHeight = 375,
            .kind = Kind::FieldComposed,
            .browser = {.blink = kWorks, .gecko = kWorks, .webkit = kWorks},
            .fields = {{.name = "Text14", .defaultText = "印刷", .rect = {1320, 840, 1095, 255}, .caption = 0}},
            .labels = {{.name = "Label11", .text = "ボタンの表示：", .rect = {240, 840, 1215, 255}}},
            .initialCode = "<form>\r\n<Input type = \"button\" value = \"印刷\" onClick = \"print()\">\r\n</form>\r\n",
            .composition =
                {
                    kFormOpen,
                    kValueOpen,
                    FieldText{0, Landing::Attribute},
                    Literal{"\" onClick = \"print()\">"},
                    kLineEnd,
                    kFormClose,
                },
        },
        {
            .number = 15,
            .title = "お気に入りに追加させるためのボタン",
            .description = "お気に入りに追加させるためのボタンを表示します。表示したい部分に貼り付けてください。",
            .descriptionHeight = 375,
            .kind = Kind::FieldComposed,
            .browser = {.blink = kAddFavorite, .gecko = kAddFavorite, .webkit = kAddFavorite},
            // Top to bottom as the panel shows them: address, title, button label.
            .fields =
                {
                    {.name = "Text15", .defaultText = "http://", .rect = {720, 600, 6255, 255}, .caption = 0},
                    {.name = "Text16", .defaultText = "タイトル", .rect = {1920, 960, 5055, 255}, .caption = 1},
                    {.name = "Text17",
                     .defaultText = "お気に入りに追加",
                     .rect = {1440, 1320, 5535, 255},
                     .caption = 2},
                },
            .labels =
                {
                    {.name = "Label12", .text = "URL：", .rect = {240, 600, 735, 255}},
                    {.name = "Label13", .text = "ホームページタイトル：", .rect = {240, 960, 1695, 255}},
                    {.name = "Label14", .text = "ボタンの表示：", .rect = {240, 1320, 1695, 255}},
                },
            .initialCode = "<form>\r\n<Input type = \"button\" value = \"お気に入りに追加\" "
                           "onClick = \"window.external.AddFavorite('http://','タイトル')\">\r\n</form>\r\n",
            // The label, though last on the panel, comes first in the button; the address and
            // the title are the call's two single-quoted arguments.
            .composition =
                {
                    kFormOpen,
                    kValueOpen,
                    FieldText{2, Landing::Attribute},
                    Literal{"\" onClick = \"window.external.AddFavorite('"},
                    FieldText{0, Landing::ScriptStringInAttribute},
                    Literal{"','"},
                    FieldText{1, Landing::ScriptStringInAttribute},
                    Literal{"')\">"},
                    kLineEnd,
                    kFormClose,
                },
        },
        {
            .number = 16,
            .title = "ボタンを押してメッセージボックスを表示",
            .description = "押すとメッセージボックスを表示するボタンを表示します。表示したい部分に貼り付けてください。",
            .descriptionHeight = 375,
            .kind = Kind::FieldComposed,
            .browser = {.blink = kWorks, .gecko = kWorks, .webkit = kWorks},
            .fields =
                {
                    {.name = "Text18", .defaultText = "押してください", .rect = {1320, 720, 5655, 255}, .caption = 0},
                    {.name = "Text19", .defaultText = "メッセージです", .rect = {2160, 1200, 4815, 255}, .caption = 1},
                },
            .labels =
                {
                    {.name = "Label15", .text = "ボタンの表示：", .rect = {240, 720, 1335, 255}},
                    {.name = "Label16", .text = "メッセージボックスの表示：", .rect = {240, 1200, 1935, 255}},
                },
            .initialCode = "<form>\r\n<Input type = \"button\" value = \"押してください\" "
                           "onClick = \"alert('メッセージです')\">\r\n</form>\r\n",
            .composition =
                {
                    kFormOpen,
                    kValueOpen,
                    FieldText{0, Landing::Attribute},
                    Literal{"\" onClick = \"alert('"},
                    FieldText{1, Landing::ScriptStringInAttribute},
                    Literal{"')\">"},
                    kLineEnd,
                    kFormClose,
                },
        },
    };
}

}  // namespace catalogue
