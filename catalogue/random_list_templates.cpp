// A random sentence, link or image, drawn in the page from a list the user builds here.
#include "groups.h"
#include "shared_pieces.h"

namespace catalogue {

// The three entries are composed from a list the user fills, so initialCode is empty: before the
// first item there is nothing to draw from. ArrayLiteral and ItemCount must describe the same
// list. With three items the script computes Math.floor(Math.random()*3), which gives 0, 1 or 2,
// exactly the valid indexes. The items also have to reach the array as quoted strings, because new
// Array("5") holds one element while new Array(5) makes five empty places.
std::vector<SnippetTemplate> randomListTemplates()
{
    // The Landing of each array follows where the drawn item ends up. Template 7 writes it into
    // the page as text, hence RunningText besides ScriptString; template 32 puts it between the
    // single quotes of src='...', hence SingleQuotedAttribute; template 31 passes it to
    // location.replace and needs ScriptString alone. Templates 7 and 32 draw once, while the page
    // is parsed, but template 31 draws on each click, and replace drops the current page from the
    // history. The script's globals are named differently in each template, so the three snippets
    // can stand in one page without overwriting each other's list.
    return {
        {
            .number = 7,
            .title = "ランダムに文章を表示",
            .description = "ランダムに文章を表示します。追加ボタンを押してランダムに表示する文を入力してください。"
                           "　　　　表示したい部分に貼り付けてください。",
            .descriptionHeight = 375,
            .kind = Kind::ListComposed,
            .browser = {.blink = kWorks, .gecko = kWorks, .webkit = kWorks},
            .itemList =
                ItemListPanel{
                    .entryName = "Text4",
                    .startText = "",
                    .entryRect = {240, 600, 6255, 255},
                    .add = {.name = "Command2", .caption = "追加", .rect = {6480, 600, 495, 255}},
                    .listName = "List2",
                    .listRect = {240, 840, 6255, 720},
                    .remove = {.name = "Command3", .caption = "削除", .rect = {6480, 840, 495, 735}},
                },
            .initialCode = "",
            .composition =
                {
                    scriptHead,
                    Literal{"rndbun = new Array("},
                    ArrayLiteral{Landing::ScriptString | Landing::RunningText},
                    Literal{");\r\n"
                            "rnd1 = Math.floor(Math.random()*"},
                    ItemCount{},
                    Literal{");\r\n"
                            "document.write(rndbun[rnd1]);\r\n"},
                    scriptTail,
                },
        },
        {
            .number = 31,
            .title = "ランダムリンクを表示",
            .description = "ランダムにリンクします。表示したい部分に貼り付けてください。",
            .descriptionHeight = 375,
            .kind = Kind::ListComposed,
            .browser = {.blink = kWorks, .gecko = kWorks, .webkit = kWorks},
            .fields =
                {{.name = "Text38", .defaultText = "ランダムリンク", .rect = {960, 465, 6015, 255}, .caption = 0}},
            .labels = {{.name = "Label34", .text = "リンク文：", .rect = {240, 480, 1215, 255}}},
            // An address is what the user adds here, so the entry field starts with its scheme.
            .itemList =
                ItemListPanel{
                    .entryName = "Text35",
                    .startText = "http://",
                    .entryRect = {240, 720, 6255, 255},
                    .add = {.name = "Command6", .caption = "追加", .rect = {6480, 720, 495, 255}},
                    .listName = "List3",
                    .listRect = {240, 960, 6255, 720},
                    .remove = {.name = "Command5", .caption = "削除", .rect = {6480, 960, 495, 735}},
                },
            .initialCode = "",
            .composition =
                {
                    scriptHead,
                    Literal{"rndurl = new Array("},
                    ArrayLiteral{Landing::ScriptString},
                    Literal{");\r\n"
                            "function rndlink(){\r\n"
                            "rnd31=Math.floor(Math.random()*"},
                    ItemCount{},
                    Literal{");\r\n"
                            "location.replace(rndurl[rnd31]);\r\n"
                            "}\r\n"},
                    scriptTail,
                    Literal{"\r\n<a href=\"javascript:rndlink()\">"},
                    FieldText{0, Landing::RunningText},
                    Literal{"</a>"},
                },
        },
        {
            .number = 32,
            .title = "画像をランダムに表示",
            .description = "画像をランダムに表示します。。表示したい部分に貼り付けてください。",
            .descriptionHeight = 375,
            .kind = Kind::ListComposed,
            .browser = {.blink = kWorks, .gecko = kWorks, .webkit = kWorks},
            .itemList =
                ItemListPanel{
                    .entryName = "Text40",
                    .startText = "",
                    .entryRect = {240, 600, 6255, 255},
                    .add = {.name = "Command7", .caption = "追加", .rect = {6480, 600, 495, 255}},
                    .listName = "List4",
                    .listRect = {240, 840, 6255, 720},
                    .remove = {.name = "Command8", .caption = "削除", .rect = {6480, 840, 495, 735}},
                },
            .initialCode = "",
            .composition =
                {
                    scriptHead,
                    Literal{"rndimg=new Array("},
                    ArrayLiteral{Landing::ScriptString | Landing::SingleQuotedAttribute},
                    Literal{");\r\n"
                            "rnd32=Math.floor(Math.random()*"},
                    ItemCount{},
                    Literal{");\r\n"
                            "document.write(\"<img src='\" + rndimg[rnd32] + \"'>\");\r\n"},
                    scriptTail,
                },
        },
    };
}

}  // namespace catalogue
