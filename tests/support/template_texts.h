#pragma once

// Every template's texts as the program must give them, written out in full: the text that its
// code box starts with and, for a composed template, the form of its composition. One table for
// the whole catalogue, so that the rules every composition keeps are checked for every record
// (tests/catalogue/composition_rules_test.cpp, tests/window/composition_rules_window_test.cpp)
// and the template-specific tests can name the texts they expect.
//
// In a composition, "@NAME@" stands for the text of the field NAME, "@N@" for the image number,
// "@ITEMS@" and "@COUNT@" for the array literal of a list's entries and their count. No stored
// text holds an "@".

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// The image number that the tables' compositions draw.
inline constexpr int kImageNumber = 305;

// Where the composition of the defaults differs from the stored text beyond its final line
// break: the stored piece stands that many times in the stored text, the composed one in its
// place.
struct Difference {
    std::string_view stored;
    std::string_view composed;
    int times;
};

struct TemplateTexts {
    int number;
    // What the code box holds from the start: every text that is not empty ends with CR LF.
    std::string_view stored;
    // What composing the template gives, slots and all; empty for a fixed template, which
    // nothing composes.
    std::string_view composition;
    // The named differences of the defaults' composition from the stored text.
    std::vector<Difference> differences = {};
    // A list template starts with an empty code box: what its defaults compose with the list
    // still empty, in place of the stored text.
    std::string_view fromDefaults = {};

    bool fixed() const { return composition.empty(); }
    bool listed() const { return composition.find("@ITEMS@") != std::string_view::npos; }
};

inline const std::vector<TemplateTexts>& allTemplateTexts()
{
    static const std::vector<TemplateTexts> rows = {
        {0,
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nmyDate = new Date();\r\nh = myDate.getHours();\r\n"
         "m = myDate.getMinutes();\r\ndocument.write(h+\"時\"+m+\"分\");\r\n// -->\r\n</SCRIPT>\r\n",
         ""},
        // The message line has no semicolon, in the composition as in the stored text.
        {1,
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nmyDate = new Date();\r\nh = myDate.getHours();\r\n"
         "m = myDate.getMinutes();\r\nalert(\"ただいまの時間は\"+h+\"時\"+m+\"分\"+\"です。\")\r\n// -->\r\n"
         "</SCRIPT>\r\n",
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nmyDate = new Date();\r\nh = myDate.getHours();\r\n"
         "m = myDate.getMinutes();\r\nalert(\"@Text2(0)@\"+h+\"時\"+m+\"分\"+\"@Text2(1)@\")\r\n// -->\r\n</SCRIPT>"},
        {2,
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction tokei() {\r\nmyDate = new Date();\r\n"
         "h = myDate.getHours();\r\nm = myDate.getMinutes();\r\ns = myDate.getSeconds();\r\n"
         "document.tokei1.tokei2.value = h+\"時\"+m+\"分\"+s+\"秒\";\r\nsetTimeout(\"tokei()\",1000);\r\n"
         "}\r\nwindow.onload = tokei\r\n// -->\r\n</SCRIPT>\r\n<form name =\"tokei1\">\r\n"
         "<Input type = \"text\" name = \"tokei2\">\r\n</form>\r\n",
         ""},
        {3,
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction tokei() {\r\nmyDate = new Date();\r\n"
         "h = myDate.getHours();\r\nm = myDate.getMinutes();\r\ns = myDate.getSeconds();\r\n"
         "document.tokei1.tokei2.value = h+\"時\"+m+\"分\"+s+\"秒\";\r\nsetTimeout(\"tokei()\",1000);\r\n"
         "}\r\nwindow.onload = tokei\r\n// -->\r\n</SCRIPT>\r\n<form name =\"tokei1\">\r\n"
         "<Input type = \"button\" name = \"tokei2\">\r\n</form>\r\n",
         ""},
        {4,
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nmyDate2 = new Date();\r\n"
         "fy = myDate2.getFullYear();\r\nmonth = myDate2.getMonth() + 1;\r\ndate = myDate2.getDate();\r\n"
         "document.write(fy + \"年\" + month + \"月\" + date + \"日\");\r\n// -->\r\n</SCRIPT>\r\n",
         ""},
        {5,
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\n"
         "yobi = new Array(\"日\",\"月\",\"火\",\"水\",\"木\",\"金\",\"土\");\r\nmyDate2 = new Date();\r\n"
         "month = myDate2.getMonth() + 1;\r\ndate = myDate2.getDate();\r\nday = myDate2.getDay();\r\n"
         "document.write(month + \"月\" + date + \"日\" + \"(\" + yobi[day] + \")\");\r\n// -->\r\n"
         "</SCRIPT>\r\n",
         ""},
        // Entry k of the array is the sentence for the day the page's script numbers k, Sunday
        // first; with every field empty it keeps its seven entries.
        {6,
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\n"
         "yobibun = new Array(\"ようこそ１\",\"ようこそ２\",\"ようこそ３\",\"ようこそ４\",\"ようこそ５\",\"ようこそ６\","
         "\"ようこそ７\");\r\nmyDate3 = new Date();\r\nday2 = myDate3.getDay();\r\ndocument.write(yobibun[day2]);\r\n"
         "// -->\r\n</SCRIPT>\r\n",
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\n"
         "yobibun = new Array(\"@Text3(0)@\",\"@Text3(1)@\",\"@Text3(2)@\",\"@Text3(3)@\",\"@Text3(4)@\",\"@Text3(5)@\","
         "\"@Text3(6)@\");\r\nmyDate3 = new Date();\r\nday2 = myDate3.getDay();\r\ndocument.write(yobibun[day2]);\r\n"
         "// -->\r\n</SCRIPT>"},
        {7,
         "",
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nrndbun = new Array(@ITEMS@);\r\n"
         "rnd1 = Math.floor(Math.random()*@COUNT@);\r\ndocument.write(rndbun[rnd1]);\r\n// -->\r\n</SCRIPT>",
         {},
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nrndbun = new Array();\r\n"
         "rnd1 = Math.floor(Math.random()*0);\r\ndocument.write(rndbun[rnd1]);\r\n// -->\r\n</SCRIPT>"},
        // The message and the separator join with nothing between them.
        {8,
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nstr = \"ここに表示させる文を入力してください。-----\";\r\n"
         "function hyozi(){\r\nwindow.status = str;\r\nstr1 = str.charAt(0);\r\nstr2 = str.slice(1,str.length);\r\n"
         "str = str2 + str1;\r\nsetTimeout(\"hyozi()\",300);\r\n}\r\nwindow.onload = hyozi;\r\n// -->\r\n</SCRIPT>\r\n",
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nstr = \"@Text5@@Text9@\";\r\n"
         "function hyozi(){\r\nwindow.status = str;\r\nstr1 = str.charAt(0);\r\nstr2 = str.slice(1,str.length);\r\n"
         "str = str2 + str1;\r\nsetTimeout(\"hyozi()\",300);\r\n}\r\nwindow.onload = hyozi;\r\n// -->\r\n</SCRIPT>"},
        {9,
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nmessage=\"ここに表示する文を入力してください。-----\";\r\n"
         "function text(){\r\ndocument.m1.m2.value=message;\r\nmessage1 = message.charAt(0);\r\n"
         "message2 = message.slice(1,message.length);\r\nmessage = message2 + message1;\r\n"
         "setTimeout(\"text()\",300);\r\n}\r\nwindow.onload=text;\r\n// -->\r\n</SCRIPT>\r\n<form name=\"m1\">\r\n"
         "<INPUT type=\"text\" name=\"m2\" size=\"50\">\r\n</form>\r\n",
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nmessage=\"@Text6@@Text8@\";\r\n"
         "function text(){\r\ndocument.m1.m2.value=message;\r\nmessage1 = message.charAt(0);\r\n"
         "message2 = message.slice(1,message.length);\r\nmessage = message2 + message1;\r\n"
         "setTimeout(\"text()\",300);\r\n}\r\nwindow.onload=text;\r\n// -->\r\n</SCRIPT>\r\n<form name=\"m1\">\r\n"
         "<INPUT type=\"text\" name=\"m2\" size=\"@Text7@\">\r\n</form>"},
        {10,
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nalert(\"ここに表示する文を入力してください。\");\r\n// -->\r\n"
         "</SCRIPT>\r\n",
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nalert(\"@Text10@\");\r\n// -->\r\n</SCRIPT>"},
        {11, "<form>\r\n<Input type = \"button\" value = \"戻る\" onClick = \"history.back()\">\r\n</form>\r\n",
         "<form>\r\n<Input type = \"button\" value = \"@Text11@\" onClick = \"history.back()\">\r\n</form>"},
        {12, "<form>\r\n<Input type = \"button\" value = \"進む\" onClick = \"history.forward()\">\r\n</form>\r\n",
         "<form>\r\n<Input type = \"button\" value = \"@Text12@\" onClick = \"history.forward()\">\r\n</form>"},
        {13, "<form>\r\n<Input type = \"button\" value = \"更新\" onClick = \"location.reload()\">\r\n</form>\r\n",
         "<form>\r\n<Input type = \"button\" value = \"@Text13@\" onClick = \"location.reload()\">\r\n</form>"},
        {14, "<form>\r\n<Input type = \"button\" value = \"印刷\" onClick = \"print()\">\r\n</form>\r\n",
         "<form>\r\n<Input type = \"button\" value = \"@Text14@\" onClick = \"print()\">\r\n</form>"},
        // The label is the panel's last field but the button's first text; the address and the
        // title follow as the call's two arguments.
        {15,
         "<form>\r\n<Input type = \"button\" value = \"お気に入りに追加\" "
         "onClick = \"window.external.AddFavorite('http://','タイトル')\">\r\n</form>\r\n",
         "<form>\r\n<Input type = \"button\" value = \"@Text17@\" "
         "onClick = \"window.external.AddFavorite('@Text15@','@Text16@')\">\r\n</form>"},
        {16,
         "<form>\r\n<Input type = \"button\" value = \"押してください\" onClick = \"alert('メッセージです')\">\r\n"
         "</form>\r\n",
         "<form>\r\n<Input type = \"button\" value = \"@Text18@\" onClick = \"alert('@Text19@')\">\r\n</form>"},
        {17,
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction openwin() {\r\n"
         "window.open(\"http://\",\"\",\"width=100,height=100\");\r\n}\r\n// -->\r\n</SCRIPT>\r\n"
         "<a href =\"javascript:openwin()\">新しいウィンドウ</a>\r\n",
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction openwin() {\r\n"
         "window.open(\"@Text21@\",\"\",\"width=@Text22@, height=@Text23@\");\r\n}\r\n// -->\r\n</SCRIPT>\r\n"
         "<a href =\"javascript:openwin()\">@Text20@</a>",
         {{"\"width=100,height=100\"", "\"width=100, height=100\"", 1}}},
        // The reverse of template 17's numbering: Text25 is the width, Text24 the height.
        {18,
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction openwin() {\r\n"
         "window.open(\"http://\",\"\",\"width=100,height=100\");\r\n}\r\n// -->\r\n</SCRIPT>\r\n"
         "<form>\r\n<input type=\"button\" onclick=\"openwin()\" value=\"新しいウィンドウ\">\r\n</form>\r\n",
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction openwin() {\r\n"
         "window.open(\"@Text26@\",\"\",\"width=@Text25@, height=@Text24@\");\r\n}\r\n// -->\r\n</SCRIPT>\r\n"
         "<form>\r\n<input type=\"button\" onclick=\"openwin()\" value=\"@Text27@\">\r\n</form>",
         {{"\"width=100,height=100\"", "\"width=100, height=100\"", 1}}},
        {19,
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ndocument.write(document.lastModified);\r\n// -->\r\n"
         "</SCRIPT>\r\n",
         ""},
        {20,
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ndocument.write(document.fileModifiedDate);\r\n// -->\r\n"
         "</SCRIPT>\r\n",
         ""},
        {21,
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ndocument.write(document.fileCreatedDate);\r\n// -->\r\n"
         "</SCRIPT>\r\n",
         ""},
        {22,
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ndocument.write(document.fileSize);\r\n// -->\r\n</SCRIPT>\r\n",
         ""},
        // The normal image is what out() restores and what the tag shows first; the other one
        // only over() sets. The stored text has no number after "photo" and an empty link.
        {23,
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction over() {\r\ndocument.photo.src=\"\";\r\n}\r\n"
         "function out() {\r\ndocument.photo.src=\"\";\r\n}\r\n// -->\r\n</SCRIPT>\r\n"
         "<a href=\"\" onMouseOver=\"over()\" onMouseOut=\"out()\"> <IMG name=\"photo\" src=\"\"></a>\r\n",
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction over() {\r\ndocument.photo@N@.src=\"@Text29@\";\r\n}\r\n"
         "function out() {\r\ndocument.photo@N@.src=\"@Text28@\";\r\n}\r\n// -->\r\n</SCRIPT>\r\n"
         "<a href=\"@Text30@\" onMouseOver=\"over()\" onMouseOut=\"out()\"> <IMG name=\"photo@N@\" src=\"@Text28@\"></a>",
         {{"photo", "photo305", 3}, {"<a href=\"\"", "<a href=\"http://\"", 1}}},
        {24,
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction move() {\r\n"
         "document.getElementById(\"move1\").style.left=event.x;\r\n"
         "document.getElementById(\"move1\").style.top=event.y-20;\r\n}\r\ndocument.body.onmousemove=move;\r\n"
         "// -->\r\n</SCRIPT>\r\n<div id=\"move1\" style=\"position:absolute;left:-20px;top:-20px;\">"
         "ここに表示する文を入力してください</div>\r\n",
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction move() {\r\n"
         "document.getElementById(\"move1\").style.left=event.x;\r\n"
         "document.getElementById(\"move1\").style.top=event.y-20;\r\n}\r\ndocument.body.onmousemove=move;\r\n"
         "// -->\r\n</SCRIPT>\r\n<div id=\"move1\" style=\"position:absolute;left:-20px;top:-20px;\">@Text31@</div>"},
        {25,
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction move() {\r\n"
         "document.getElementById(\"move1\").style.left=event.x;\r\n"
         "document.getElementById(\"move1\").style.top=event.y-20;\r\n}\r\ndocument.body.onmousemove=move;\r\n"
         "// -->\r\n</SCRIPT>\r\n<div id=\"move1\" style=\"position:absolute;left:-20px;top:-20px;\"><img src=\"\">"
         "</div>\r\n",
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction move() {\r\n"
         "document.getElementById(\"move1\").style.left=event.x;\r\n"
         "document.getElementById(\"move1\").style.top=event.y-20;\r\n}\r\ndocument.body.onmousemove=move;\r\n"
         "// -->\r\n</SCRIPT>\r\n<div id=\"move1\" style=\"position:absolute;left:-20px;top:-20px;\">"
         "<img src=\"@Text32@\"></div>"},
        {26,
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction mouse() {\r\n"
         "document.body.style.cursor = \"crosshair\";\r\n}\r\nwindow.onload=mouse;\r\n// -->\r\n</SCRIPT>\r\n",
         ""},
        {27,
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ncolor1=Math.floor(Math.random()*257);\r\n"
         "color2=Math.floor(Math.random()*257);\r\ncolor3=Math.floor(Math.random()*257);\r\n"
         "document.bgColor=\"#\"+color1.toString(16)+color2.toString(16)+color3.toString(16);\r\n// -->\r\n"
         "</SCRIPT>\r\n",
         ""},
        {28,
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction bgc(){\r\ncolor1=Math.floor(Math.random()*257);\r\n"
         "color2=Math.floor(Math.random()*257);\r\ncolor3=Math.floor(Math.random()*257);\r\n"
         "document.bgColor=\"#\"+color1.toString(16)+color2.toString(16)+color3.toString(16);\r\n"
         "setTimeout(\"bgc()\",1000);\r\n}\r\nwindow.onload=bgc;\r\n// -->\r\n</SCRIPT>\r\n",
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction bgc(){\r\ncolor1=Math.floor(Math.random()*257);\r\n"
         "color2=Math.floor(Math.random()*257);\r\ncolor3=Math.floor(Math.random()*257);\r\n"
         "document.bgColor=\"#\"+color1.toString(16)+color2.toString(16)+color3.toString(16);\r\n"
         "setTimeout(\"bgc()\",@Text33@);\r\n}\r\nwindow.onload=bgc;\r\n// -->\r\n</SCRIPT>"},
        // The composition has no blanks around the onload line's "=", unlike the stored text.
        {29,
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction bgc(){\r\ncolor1=Math.floor(Math.random()*257);\r\n"
         "color2=Math.floor(Math.random()*257);\r\ncolor3=Math.floor(Math.random()*257);\r\n"
         "document.bgColor=\"#\"+color1.toString(16)+color2.toString(16)+color3.toString(16);\r\n"
         "}\r\nwindow.onload = bgc;\r\n// -->\r\n</SCRIPT>\r\n<form>\r\n"
         "<input type=\"button\" onclick=\"bgc()\" value=\"背景を変える\">\r\n</form>\r\n",
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nfunction bgc(){\r\ncolor1=Math.floor(Math.random()*257);\r\n"
         "color2=Math.floor(Math.random()*257);\r\ncolor3=Math.floor(Math.random()*257);\r\n"
         "document.bgColor=\"#\"+color1.toString(16)+color2.toString(16)+color3.toString(16);\r\n"
         "}\r\nwindow.onload=bgc;\r\n// -->\r\n</SCRIPT>\r\n<form>\r\n"
         "<input type=\"button\" onclick=\"bgc()\" value=\"@Text34@\">\r\n</form>",
         {{"window.onload = bgc;", "window.onload=bgc;", 1}}},
        // Text36 is the upper field but goes last, below the script.
        {30,
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ni=1;\r\nfunction km(){\r\nif (i<30){\r\n"
         "document.getElementById(\"kmozi\").style.fontSize=i;\r\ni++;\r\nsetTimeout(\"km()\",100);\r\n}\r\n}\r\n"
         "window.onload=km;\r\n// -->\r\n</SCRIPT>\r\n<span id=\"kmozi\">ここに表示する文を入力してください。</span>\r\n",
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\ni=1;\r\nfunction km(){\r\nif (i<@Text37@){\r\n"
         "document.getElementById(\"kmozi\").style.fontSize=i;\r\ni++;\r\nsetTimeout(\"km()\",100);\r\n}\r\n}\r\n"
         "window.onload=km;\r\n// -->\r\n</SCRIPT>\r\n<span id=\"kmozi\">@Text36@</span>"},
        {31,
         "",
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nrndurl = new Array(@ITEMS@);\r\nfunction rndlink(){\r\n"
         "rnd31=Math.floor(Math.random()*@COUNT@);\r\nlocation.replace(rndurl[rnd31]);\r\n}\r\n// -->\r\n"
         "</SCRIPT>\r\n<a href=\"javascript:rndlink()\">@Text38@</a>",
         {},
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nrndurl = new Array();\r\nfunction rndlink(){\r\n"
         "rnd31=Math.floor(Math.random()*0);\r\nlocation.replace(rndurl[rnd31]);\r\n}\r\n// -->\r\n"
         "</SCRIPT>\r\n<a href=\"javascript:rndlink()\">ランダムリンク</a>"},
        {32,
         "",
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nrndimg=new Array(@ITEMS@);\r\n"
         "rnd32=Math.floor(Math.random()*@COUNT@);\r\n"
         "document.write(\"<img src='\" + rndimg[rnd32] + \"'>\");\r\n// -->\r\n</SCRIPT>",
         {},
         "<SCRIPT Language=\"JavaScript\">\r\n<!--\r\nrndimg=new Array();\r\nrnd32=Math.floor(Math.random()*0);\r\n"
         "document.write(\"<img src='\" + rndimg[rnd32] + \"'>\");\r\n// -->\r\n</SCRIPT>"},
    };
    return rows;
}

inline const TemplateTexts& textsOf(int number)
{
    return allTemplateTexts().at(static_cast<std::size_t>(number));
}

// The stored text less its final "\r\n", which a composition never ends with.
inline std::string withoutFinalBreak(std::string_view stored)
{
    std::string s(stored);
    if (s.size() >= 2 && s.compare(s.size() - 2, 2, "\r\n") == 0) {
        s.resize(s.size() - 2);
    }
    return s;
}

// What the template's defaults compose: its stored text less the final break, with the named
// differences; for a list template, the text named for its empty list.
inline std::string defaultsComposition(const TemplateTexts& texts)
{
    if (texts.stored.empty()) {
        return std::string(texts.fromDefaults);
    }
    std::string text = withoutFinalBreak(texts.stored);
    for (const Difference& d : texts.differences) {
        std::string out;
        for (std::size_t at = 0;;) {
            const std::size_t found = text.find(d.stored, at);
            out.append(text, at, found == std::string::npos ? std::string::npos : found - at);
            if (found == std::string::npos) {
                break;
            }
            out += d.composed;
            at = found + d.stored.size();
        }
        text = std::move(out);
    }
    return text;
}

// The names in a composition's slots, each once, in the order they first stand.
inline std::vector<std::string> slotNames(std::string_view composition)
{
    std::vector<std::string> names;
    for (std::size_t at = composition.find('@'); at != std::string_view::npos;) {
        const std::size_t end = composition.find('@', at + 1);
        std::string name(composition.substr(at + 1, end - at - 1));
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(std::move(name));
        }
        at = composition.find('@', end + 1);
    }
    return names;
}

// A list's entries as the array literal of its script: each in double quotes, a comma between.
inline std::string arrayLiteral(const std::vector<std::string>& items)
{
    std::string out;
    for (const std::string& item : items) {
        out += (out.empty() ? "\"" : ",\"") + item + "\"";
    }
    return out;
}

// The composition with its slots filled in one pass: each field's text by name, the image
// number, the list's array literal and count (or the texts that texts gives for "N", "ITEMS"
// and "COUNT"). A slot without a text is a fault of the test.
inline std::string filled(std::string_view composition, const std::map<std::string, std::string>& texts,
                          const std::vector<std::string>& items = {}, int imageNumber = kImageNumber)
{
    std::string out;
    std::size_t at = 0;
    for (std::size_t open = composition.find('@'); open != std::string_view::npos; open = composition.find('@', at)) {
        const std::size_t close = composition.find('@', open + 1);
        out.append(composition.substr(at, open - at));
        const std::string name(composition.substr(open + 1, close - open - 1));
        if (const auto given = texts.find(name); given != texts.end()) {
            out += given->second;
        } else if (name == "N") {
            out += std::to_string(imageNumber);
        } else if (name == "ITEMS") {
            out += arrayLiteral(items);
        } else if (name == "COUNT") {
            out += std::to_string(items.size());
        } else {
            out += texts.at(name);
        }
        at = close + 1;
    }
    out.append(composition.substr(at));
    return out;
}

}  // namespace testing_support
