// The clock and date templates. Every snippet reads the visitor's clock when the page runs;
// the program itself never reads the clock for them.
#include "groups.h"
#include "shared_pieces.h"

namespace catalogue {

// Returns templates 0 to 6, built anew at each call and owned by the caller. Templates 0, 2, 3, 4
// and 5 are fixed: they have no fields and no composition, and their initialCode is the whole
// snippet. Templates 1 and 6 take the user's words, so they also list fields, captions and the
// pieces that are joined around those words. In these two the script's text exists twice, once in
// initialCode with the default words filled in and once in the composition, and a change to the
// script has to be made in both places.
std::vector<SnippetTemplate> clockTemplates()
{
    // Templates 2 and 3 put their script above the form that it writes to. At the time the script
    // is read, document.tokei1 does not exist yet, so the first call waits for window.onload;
    // calling tokei() directly in the script would fail. Each run then books the next with
    // setTimeout after 1000 milliseconds, which keeps the clock going. The names tokei1 and tokei2
    // appear both in the script and in the form, and have to stay the same in both. Templates 0, 4
    // and 5 write in place with document.write and need no element.
    return {
        {
            .number = 0,
            .title = "時計○時○分をテキスト形式で表示（更新なし）",
            .description =
                "○時○分を表示します。ブラウザの更新ボタンを押さない限り、時計は更新されません。表示したい部分に貼り付けてください。文章の途中に入れることもできます。",
            .descriptionHeight = 1215,
            .kind = Kind::Fixed,
            .browser = {.blink = kWorks, .gecko = kWorks, .webkit = kWorks},
            .initialCode =
                "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nmyDate = new Date();\r\nh = myDate.getHours();\r\n"
                "m = myDate.getMinutes();\r\ndocument.write(h+\"時\"+m+\"分\");\r\n// -->\r\n</SCRIPT>\r\n",
        },
        {
            .number = 1,
            .title = "時計○時○分をメッセージボックスに表示（更新なし）",
            .description =
                "○時○分をメッセージボックスに表示します。ブラウザの更新ボタンを押さない限り、時計は更新されません。好きな場所に貼り付けてください。",
            .descriptionHeight = 495,
            .kind = Kind::FieldComposed,
            .browser = {.blink = kWorks, .gecko = kWorks, .webkit = kWorks},
            // Label3 stands above both fields and names what they hold together; it is given
            // as the first field's caption only, so that it has one buddy.
            .fields =
                {
                    {.name = "Text2(0)",
                     .defaultText = "ただいまの時間は",
                     .rect = {240, 1080, 3495, 255},
                     .caption = 0},
                    {.name = "Text2(1)", .defaultText = "です。", .rect = {4560, 1080, 2415, 255}},
                },
            .labels =
                {
                    {.name = "Label3", .text = "メッセージボックスに表示する内容：", .rect = {240, 720, 2535, 255}},
                    // Marks where the time goes, between the text before it and the text after it.
                    {.name = "Label2", .text = "○時○分", .rect = {3840, 1080, 975, 255}},
                },
            .initialCode =
                "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nmyDate = new Date();\r\nh = myDate.getHours();\r\n"
                "m = myDate.getMinutes();\r\nalert(\"ただいまの時間は\"+h+\"時\"+m+\"分\"+\"です。\")\r\n// -->\r\n"
                "</SCRIPT>\r\n",
            // The alert line goes without a semicolon, as in the stored text, so that the
            // defaults compose the stored snippet back.
            .composition =
                {
                    scriptHead,
                    Literal{"myDate = new Date();\r\n"
                            "h = myDate.getHours();\r\n"
                            "m = myDate.getMinutes();\r\n"
                            "alert(\""},
                    FieldText{0, Landing::ScriptString},
                    Literal{"\"+h+\"時\"+m+\"分\"+\""},
                    FieldText{1, Landing::ScriptString},
                    Literal{"\")\r\n"},
                    scriptTail,
                },
        },
        {
            .number = 2,
            .title = "時計○時○分○秒をテキストボックスに表示（更新あり）",
            .description =
                "○時○分○秒をテキストボックスに表示します。時間は自動で更新されます。表示したい部分に貼り付けてください。",
            .descriptionHeight = 1215,
            .kind = Kind::Fixed,
            .browser = {.blink = kWorks, .gecko = kWorks, .webkit = kWorks},
            .initialCode =
                "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction tokei() {\r\nmyDate = new Date();\r\n"
                "h = myDate.getHours();\r\nm = myDate.getMinutes();\r\ns = myDate.getSeconds();\r\n"
                "document.tokei1.tokei2.value = h+\"時\"+m+\"分\"+s+\"秒\";\r\nsetTimeout(\"tokei()\",1000);\r\n"
                "}\r\nwindow.onload = tokei\r\n// -->\r\n</SCRIPT>\r\n<form name =\"tokei1\">\r\n"
                "<Input type = \"text\" name = \"tokei2\">\r\n</form>\r\n",
        },
        {
            .number = 3,
            .title = "時計○時○分○秒をボタンに表示（更新あり）",
            .description =
                "○時○分○秒をボタンに表示します。時間は自動で更新されます。表示したい部分に貼り付けてください。",
            .descriptionHeight = 1215,
            .kind = Kind::Fixed,
            .browser = {.blink = kWorks, .gecko = kWorks, .webkit = kWorks},
            // Template 2's clock on a button: only the input element's type differs.
            .initialCode =
                "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction tokei() {\r\nmyDate = new Date();\r\n"
                "h = myDate.getHours();\r\nm = myDate.getMinutes();\r\ns = myDate.getSeconds();\r\n"
                "document.tokei1.tokei2.value = h+\"時\"+m+\"分\"+s+\"秒\";\r\nsetTimeout(\"tokei()\",1000);\r\n"
                "}\r\nwindow.onload = tokei\r\n// -->\r\n</SCRIPT>\r\n<form name =\"tokei1\">\r\n"
                "<Input type = \"button\" name = \"tokei2\">\r\n</form>\r\n",
        },
        {
            .number = 4,
            .title = "日付○○○○年○月○日を表示",
            .description =
                "西暦年○月○日を表示します。表示したい部分に貼り付けてください。文章の途中に入れることもできます。",
            .descriptionHeight = 1215,
            .kind = Kind::Fixed,
            .browser = {.blink = kWorks, .gecko = kWorks, .webkit = kWorks},
            .initialCode =
                "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nmyDate2 = new Date();\r\n"
                "fy = myDate2.getFullYear();\r\nmonth = myDate2.getMonth() + 1;\r\ndate = myDate2.getDate();\r\n"
                "document.write(fy + \"年\" + month + \"月\" + date + \"日\");\r\n// -->\r\n</SCRIPT>\r\n",
        },
        {
            .number = 5,
            .title = "日付○月○日（○）を表示",
            .description =
                "○月○日（曜日）を表示します。表示したい部分に貼り付けてください。文章の途中に入れることもできます。",
            .descriptionHeight = 1215,
            .kind = Kind::Fixed,
            .browser = {.blink = kWorks, .gecko = kWorks, .webkit = kWorks},
            .initialCode =
                "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\n"
                "yobi = new Array(\"日\",\"月\",\"火\",\"水\",\"木\",\"金\",\"土\");\r\nmyDate2 = new Date();\r\n"
                "month = myDate2.getMonth() + 1;\r\ndate = myDate2.getDate();\r\nday = myDate2.getDay();\r\n"
                "document.write(month + \"月\" + date + \"日\" + \"(\" + yobi[day] + \")\");\r\n// -->\r\n"
                "</SCRIPT>\r\n",
        },
        {
            .number = 6,
            .title = "曜日により表示する文章を変える",
            .description = "曜日により表示する文章を変えます。表示したい部分に貼り付けてください。",
            .descriptionHeight = 255,
            .kind = Kind::FieldComposed,
            .browser = {.blink = kWorks, .gecko = kWorks, .webkit = kWorks},
            // Sunday first, as the page's script numbers the days; each caption stands 240 twips
            // left of its field, three days to a row.
            .fields =
                {
                    {.name = "Text3(0)", .defaultText = "ようこそ１", .rect = {480, 600, 1815, 255}, .caption = 0},
                    {.name = "Text3(1)", .defaultText = "ようこそ２", .rect = {2760, 600, 1815, 255}, .caption = 1},
                    {.name = "Text3(2)", .defaultText = "ようこそ３", .rect = {5040, 600, 1815, 255}, .caption = 2},
                    {.name = "Text3(3)", .defaultText = "ようこそ４", .rect = {480, 960, 1815, 255}, .caption = 3},
                    {.name = "Text3(4)", .defaultText = "ようこそ５", .rect = {2760, 960, 1815, 255}, .caption = 4},
                    {.name = "Text3(5)", .defaultText = "ようこそ６", .rect = {5040, 960, 1815, 255}, .caption = 5},
                    {.name = "Text3(6)", .defaultText = "ようこそ７", .rect = {480, 1320, 1815, 255}, .caption = 6},
                },
            .labels =
                {
                    {.name = "Label4(0)", .text = "日", .rect = {240, 600, 255, 255}},
                    {.name = "Label4(1)", .text = "月", .rect = {2520, 600, 255, 255}},
                    {.name = "Label4(2)", .text = "火", .rect = {4800, 600, 255, 255}},
                    {.name = "Label4(3)", .text = "水", .rect = {240, 960, 255, 255}},
                    {.name = "Label4(4)", .text = "木", .rect = {2520, 960, 255, 255}},
                    {.name = "Label4(5)", .text = "金", .rect = {4800, 960, 255, 255}},
                    {.name = "Label4(6)", .text = "土", .rect = {240, 1320, 255, 255}},
                },
            .initialCode =
                "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\n"
                "yobibun = new Array(\"ようこそ１\",\"ようこそ２\",\"ようこそ３\",\"ようこそ４\",\"ようこそ５\",\"ようこそ６\",\"ようこそ７\");\r\n"
                "myDate3 = new Date();\r\nday2 = myDate3.getDay();\r\ndocument.write(yobibun[day2]);\r\n"
                "// -->\r\n</SCRIPT>\r\n",
            .composition =
                {
                    scriptHead,
                    Literal{"yobibun = new Array(\""},
                    FieldText{0, Landing::ScriptString | Landing::RunningText},
                    Literal{"\",\""},
                    FieldText{1, Landing::ScriptString | Landing::RunningText},
                    Literal{"\",\""},
                    FieldText{2, Landing::ScriptString | Landing::RunningText},
                    Literal{"\",\""},
                    FieldText{3, Landing::ScriptString | Landing::RunningText},
                    Literal{"\",\""},
                    FieldText{4, Landing::ScriptString | Landing::RunningText},
                    Literal{"\",\""},
                    FieldText{5, Landing::ScriptString | Landing::RunningText},
                    Literal{"\",\""},
                    FieldText{6, Landing::ScriptString | Landing::RunningText},
                    Literal{"\");\r\n"
                            "myDate3 = new Date();\r\n"
                            "day2 = myDate3.getDay();\r\n"
                            "document.write(yobibun[day2]);\r\n"},
                    scriptTail,
                },
        },
    };
}

}  // namespace catalogue
