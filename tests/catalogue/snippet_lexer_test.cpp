// The lexer over snippet fragments, the stored texts of all 33 templates among them, each
// written as a browser reads it.
//
// Under each line of a text stands a line of kind letters, one a UTF-16 unit, and one more
// for the line break after it (both units of a CR LF):
//   _ text   p tag punctuation   n tag name   a attribute name   v attribute value   e entity
//   c HTML comment   d doctype   . script plain   k keyword   s string   0 number   r regex
//   / script comment
#include "snippet_lexer.h"
#include "template_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using catalogue::LexState;
using catalogue::Span;
using catalogue::SpanKind;

// Each case pairs source lines with a picture of the expected span kinds, and the comparison is
// made on strings of letters. textOf joins the lines into the lexer's input and kindsOf joins the
// letters into the expected string, while lettersOf turns the returned spans into the same
// alphabet and checks their shape on the way. allCases gathers stored texts, fragments and line
// break variants into one parameter list, which is run once over the whole text and once for every
// cut position. Text and letters must stay equal in length, unit for unit.
struct Line {
    std::u16string text;
    // The last line of a case has no break after it and so no letter for one: "<b>" is pnp_ in the
    // middle of a text and pnp at its end. A character beyond 16 bits takes two letters.
    std::string kinds;
};

// The name also becomes the test's name, so it must be unique across all the tables and consist of
// letters, digits and underscores. PrintTo keeps failure output down to that name.
struct Case {
    std::string name;
    std::vector<Line> lines;
    // With -1 the case has no counterpart in the catalogue. From 0 up, the joined lines must equal
    // that template's initialCode before any spans are compared.
    int stored = -1;  // the template whose stored text this is
    // The stored texts use CR LF, so only the line break variants need to set this.
    std::u16string lineBreak = u"\r\n";
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

// clang-format off
const Line kScriptOpen    = {uR"~(<SCRIPT Language="JavaScript">)~",
                              R"~(pnnnnnnpaaaaaaaapvvvvvvvvvvvvp.)~"};
// Inside a script, <!-- opens a comment that runs to the end of its line, so these units are
// script comment and not HTML comment. The break is plain script again, as a line comment stops
// before it.
const Line kHide          = {uR"~(<!--)~",
                              R"~(////.)~"};
const Line kUnhide        = {uR"~(// -->)~",
                              R"~(//////.)~"};
// The end tag leaves the script, so the break after it is page text, whereas the break after the
// opening tag is already script.
const Line kScriptClose   = {uR"~(</SCRIPT>)~",
                              R"~(ppnnnnnnp_)~"};
// As the last line of a case this makes textOf put a break after the line before it, which is how
// a text ending in CR LF is written. It has no letters because no unit belongs to it.
const Line kEnd           = {u"", ""};
const Line kFormOpen      = {uR"~(<form>)~",
                              R"~(pnnnnp_)~"};
const Line kFormClose     = {uR"~(</form>)~",
                              R"~(ppnnnnp_)~"};
const Line kBrace         = {uR"~(})~",
                              R"~(..)~"};
// Only the operator new is a keyword; Date is an ordinary name to the lexer and stays plain, as do
// method names after a dot.
const Line kNewDate       = {uR"~(myDate = new Date();)~",
                              R"~(.........kkk.........)~"};
const Line kHours         = {uR"~(h = myDate.getHours();)~",
                              R"~(.......................)~"};
const Line kMinutes       = {uR"~(m = myDate.getMinutes();)~",
                              R"~(.........................)~"};
const Line kTokei         = {uR"~(function tokei() {)~",
                              R"~(kkkkkkkk...........)~"};
const Line kSeconds       = {uR"~(s = myDate.getSeconds();)~",
                              R"~(.........................)~"};
// Each Japanese character here is one UTF-16 unit and has one letter, so the picture looks
// narrower than the text above it. A string is its quotes and what lies between them, hence three
// letters for "時".
const Line kTokeiValue    = {uR"~(document.tokei1.tokei2.value = h+"時"+m+"分"+s+"秒";)~",
                              R"~(.................................sss...sss...sss..)~"};
// Code handed over as a string is not lexed as script: "tokei()" is one string of nine units, and
// the delay after the comma is a number.
const Line kTokeiTimer    = {uR"~(setTimeout("tokei()",1000);)~",
                              R"~(...........sssssssss.0000...)~"};
const Line kTokeiOnload   = {uR"~(window.onload = tokei)~",
                              R"~(......................)~"};
// Blanks inside a tag and the equals sign count as tag punctuation, and the quotes belong to the
// value. That gives two p between the name and the value here, one for the blank and one for the
// sign.
const Line kTokeiForm     = {uR"~(<form name ="tokei1">)~",
                              R"~(pnnnnpaaaappvvvvvvvvp_)~"};
const Line kNewDate2      = {uR"~(myDate2 = new Date();)~",
                              R"~(..........kkk.........)~"};
// The 2 in myDate2 is part of a name and stays plain; only the 1 standing by itself is a number.
const Line kMonth         = {uR"~(month = myDate2.getMonth() + 1;)~",
                              R"~(.............................0..)~"};
const Line kDate          = {uR"~(date = myDate2.getDate();)~",
                              R"~(..........................)~"};
const Line kOpenwin       = {uR"~(function openwin() {)~",
                              R"~(kkkkkkkk.............)~"};
// An empty string still covers its two quotes, and the commas between the arguments are plain
// script.
const Line kWindowOpen    = {uR"~(window.open("http://","","width=100,height=100");)~",
                              R"~(............sssssssss.ss.ssssssssssssssssssssss...)~"};
const Line kMove          = {uR"~(function move() {)~",
                              R"~(kkkkkkkk..........)~"};
const Line kMoveLeft      = {uR"~(document.getElementById("move1").style.left=event.x;)~",
                              R"~(........................sssssss......................)~"};
// The minus is an operator and stays plain, so only the two digits of 20 are marked as a number.
const Line kMoveTop       = {uR"~(document.getElementById("move1").style.top=event.y-20;)~",
                              R"~(........................sssssss....................00..)~"};
const Line kMoveOnMouse   = {uR"~(document.body.onmousemove=move;)~",
                              R"~(................................)~"};
const Line kColour1       = {uR"~(color1=Math.floor(Math.random()*257);)~",
                              R"~(................................000...)~"};
const Line kColour2       = {uR"~(color2=Math.floor(Math.random()*257);)~",
                              R"~(................................000...)~"};
const Line kColour3       = {uR"~(color3=Math.floor(Math.random()*257);)~",
                              R"~(................................000...)~"};
const Line kBgColor       = {uR"~(document.bgColor="#"+color1.toString(16)+color2.toString(16)+color3.toString(16);)~",
                              R"~(.................sss.................00..................00..................00...)~"};
const Line kBgc           = {uR"~(function bgc(){)~",
                              R"~(kkkkkkkk........)~"};

// Joins the parts in order and adds nothing between them. Loose lines are given in braces as a
// part of their own, which lets them stand between shared blocks.
std::vector<Line> join(std::initializer_list<std::vector<Line>> parts)
{
    std::vector<Line> out;
    for (const auto& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// Runs from the function to the opening form tag, past the end of the script, so a caller supplies
// the script's opening lines before it and the input and closing form tag after it. Templates 2
// and 3 differ only in that input. The lines are copied here, so they have to be defined above.
const std::vector<Line> kTokeiBody = {kTokei, kNewDate, kHours, kMinutes, kSeconds, kTokeiValue, kTokeiTimer,
                                      kBrace, kTokeiOnload, kUnhide, kScriptClose, kTokeiForm};
const std::vector<Line> kOpenwinScript = {kScriptOpen, kHide, kOpenwin, kWindowOpen, kBrace, kUnhide, kScriptClose};
const std::vector<Line> kMoveScript = {kScriptOpen, kHide, kMove, kMoveLeft, kMoveTop, kBrace, kMoveOnMouse, kUnhide,
                                       kScriptClose};

Line documentWrite(std::u16string_view what)
{
    // "document.write(document.NAME);", all of it plain script
    std::u16string text = u"document.write(document." + std::u16string(what) + u");";
    // The extra letter stands for the line break, so the result cannot be the last line of a case.
    // For fileSize the text has 24 + 8 + 2 = 34 units and the letters number 35.
    return {text, std::string(text.size() + 1, '.')};
}

const std::vector<Case>& storedTexts()
{
    // Built once, at the first call. In an event handler such as onClick the quotes are value and
    // the text between them is script; in a href starting with javascript: the scheme still
    // belongs to the value, so "javascript:openwin()" has twelve v, nine plain script units and a
    // closing v. Values of other attributes, style among them, stay v throughout. The entries must
    // run in template order, since EveryStoredTextIsInTheTable compares the sequence of numbers.
    static const std::vector<Case> cases = {
        {"t00", join({{kScriptOpen, kHide, kNewDate, kHours, kMinutes,
            {uR"~(document.write(h+"時"+m+"分");)~",
              R"~(.................sss...sss...)~"},
            kUnhide, kScriptClose, kEnd}}), 0},
        {"t01", join({{kScriptOpen, kHide, kNewDate, kHours, kMinutes,
            {uR"~(alert("ただいまの時間は"+h+"時"+m+"分"+"です。"))~",
              R"~(......ssssssssss...sss...sss.sssss..)~"},
            kUnhide, kScriptClose, kEnd}}), 1},
        {"t02", join({{kScriptOpen, kHide}, kTokeiBody, {
            {uR"~(<Input type = "text" name = "tokei2">)~",
              R"~(pnnnnnpaaaapppvvvvvvpaaaapppvvvvvvvvp_)~"},
            kFormClose, kEnd}}), 2},
        {"t03", join({{kScriptOpen, kHide}, kTokeiBody, {
            {uR"~(<Input type = "button" name = "tokei2">)~",
              R"~(pnnnnnpaaaapppvvvvvvvvpaaaapppvvvvvvvvp_)~"},
            kFormClose, kEnd}}), 3},
        {"t04", join({{kScriptOpen, kHide, kNewDate2,
            {uR"~(fy = myDate2.getFullYear();)~",
              R"~(............................)~"},
            kMonth, kDate,
            {uR"~(document.write(fy + "年" + month + "月" + date + "日");)~",
              R"~(....................sss...........sss..........sss...)~"},
            kUnhide, kScriptClose, kEnd}}), 4},
        {"t05", join({{kScriptOpen, kHide,
            {uR"~(yobi = new Array("日","月","火","水","木","金","土");)~",
              R"~(.......kkk.......sss.sss.sss.sss.sss.sss.sss...)~"},
            kNewDate2, kMonth, kDate,
            {uR"~(day = myDate2.getDay();)~",
              R"~(........................)~"},
            {uR"~(document.write(month + "月" + date + "日" + "(" + yobi[day] + ")");)~",
              R"~(.......................sss..........sss...sss...............sss...)~"},
            kUnhide, kScriptClose, kEnd}}), 5},
        {"t06", join({{kScriptOpen, kHide,
            {uR"~(yobibun = new Array("ようこそ１","ようこそ２","ようこそ３","ようこそ４","ようこそ５","ようこそ６","ようこそ７");)~",
              R"~(..........kkk.......sssssss.sssssss.sssssss.sssssss.sssssss.sssssss.sssssss...)~"},
            {uR"~(myDate3 = new Date();)~",
              R"~(..........kkk.........)~"},
            {uR"~(day2 = myDate3.getDay();)~",
              R"~(.........................)~"},
            {uR"~(document.write(yobibun[day2]);)~",
              R"~(...............................)~"},
            kUnhide, kScriptClose, kEnd}}), 6},
        {"t07", {kEnd}, 7},
        {"t08", join({{kScriptOpen, kHide,
            {uR"~(str = "ここに表示させる文を入力してください。-----";)~",
              R"~(......ssssssssssssssssssssssssss..)~"},
            {uR"~(function hyozi(){)~",
              R"~(kkkkkkkk..........)~"},
            {uR"~(window.status = str;)~",
              R"~(.....................)~"},
            {uR"~(str1 = str.charAt(0);)~",
              R"~(..................0...)~"},
            {uR"~(str2 = str.slice(1,str.length);)~",
              R"~(.................0..............)~"},
            {uR"~(str = str2 + str1;)~",
              R"~(...................)~"},
            {uR"~(setTimeout("hyozi()",300);)~",
              R"~(...........sssssssss.000...)~"},
            kBrace,
            {uR"~(window.onload = hyozi;)~",
              R"~(.......................)~"},
            kUnhide, kScriptClose, kEnd}}), 8},
        {"t09", join({{kScriptOpen, kHide,
            {uR"~(message="ここに表示する文を入力してください。-----";)~",
              R"~(........sssssssssssssssssssssssss..)~"},
            {uR"~(function text(){)~",
              R"~(kkkkkkkk.........)~"},
            {uR"~(document.m1.m2.value=message;)~",
              R"~(..............................)~"},
            {uR"~(message1 = message.charAt(0);)~",
              R"~(..........................0...)~"},
            {uR"~(message2 = message.slice(1,message.length);)~",
              R"~(.........................0..................)~"},
            {uR"~(message = message2 + message1;)~",
              R"~(...............................)~"},
            {uR"~(setTimeout("text()",300);)~",
              R"~(...........ssssssss.000...)~"},
            kBrace,
            {uR"~(window.onload=text;)~",
              R"~(....................)~"},
            kUnhide, kScriptClose,
            {uR"~(<form name="m1">)~",
              R"~(pnnnnpaaaapvvvvp_)~"},
            {uR"~(<INPUT type="text" name="m2" size="50">)~",
              R"~(pnnnnnpaaaapvvvvvvpaaaapvvvvpaaaapvvvvp_)~"},
            kFormClose, kEnd}}), 9},
        {"t10", join({{kScriptOpen, kHide,
            {uR"~(alert("ここに表示する文を入力してください。");)~",
              R"~(......ssssssssssssssssssss...)~"},
            kUnhide, kScriptClose, kEnd}}), 10},
        {"t11", {kFormOpen,
            {uR"~(<Input type = "button" value = "戻る" onClick = "history.back()">)~",
              R"~(pnnnnnpaaaapppvvvvvvvvpaaaaapppvvvvpaaaaaaapppv..............vp_)~"},
            kFormClose, kEnd}, 11},
        {"t12", {kFormOpen,
            {uR"~(<Input type = "button" value = "進む" onClick = "history.forward()">)~",
              R"~(pnnnnnpaaaapppvvvvvvvvpaaaaapppvvvvpaaaaaaapppv.................vp_)~"},
            kFormClose, kEnd}, 12},
        {"t13", {kFormOpen,
            {uR"~(<Input type = "button" value = "更新" onClick = "location.reload()">)~",
              R"~(pnnnnnpaaaapppvvvvvvvvpaaaaapppvvvvpaaaaaaapppv.................vp_)~"},
            kFormClose, kEnd}, 13},
        {"t14", {kFormOpen,
            {uR"~(<Input type = "button" value = "印刷" onClick = "print()">)~",
              R"~(pnnnnnpaaaapppvvvvvvvvpaaaaapppvvvvpaaaaaaapppv.......vp_)~"},
            kFormClose, kEnd}, 14},
        {"t15", {kFormOpen,
            {uR"~(<Input type = "button" value = "お気に入りに追加" onClick = "window.external.AddFavorite('http://','タイトル')">)~",
              R"~(pnnnnnpaaaapppvvvvvvvvpaaaaapppvvvvvvvvvvpaaaaaaapppv............................sssssssss.ssssss.vp_)~"},
            kFormClose, kEnd}, 15},
        {"t16", {kFormOpen,
            {uR"~(<Input type = "button" value = "押してください" onClick = "alert('メッセージです')">)~",
              R"~(pnnnnnpaaaapppvvvvvvvvpaaaaapppvvvvvvvvvpaaaaaaapppv......sssssssss.vp_)~"},
            kFormClose, kEnd}, 16},
        {"t17", join({kOpenwinScript, {
            {uR"~(<a href ="javascript:openwin()">新しいウィンドウ</a>)~",
              R"~(pnpaaaappvvvvvvvvvvvv.........vp________ppnp_)~"},
            kEnd}}), 17},
        {"t18", join({kOpenwinScript, {kFormOpen,
            {uR"~(<input type="button" onclick="openwin()" value="新しいウィンドウ">)~",
              R"~(pnnnnnpaaaapvvvvvvvvpaaaaaaapv.........vpaaaaapvvvvvvvvvvp_)~"},
            kFormClose, kEnd}}), 18},
        {"t19", {kScriptOpen, kHide, documentWrite(u"lastModified"), kUnhide, kScriptClose, kEnd}, 19},
        {"t20", {kScriptOpen, kHide, documentWrite(u"fileModifiedDate"), kUnhide, kScriptClose, kEnd}, 20},
        {"t21", {kScriptOpen, kHide, documentWrite(u"fileCreatedDate"), kUnhide, kScriptClose, kEnd}, 21},
        {"t22", {kScriptOpen, kHide, documentWrite(u"fileSize"), kUnhide, kScriptClose, kEnd}, 22},
        {"t23", {kScriptOpen, kHide,
            {uR"~(function over() {)~",
              R"~(kkkkkkkk..........)~"},
            {uR"~(document.photo.src="";)~",
              R"~(...................ss..)~"},
            kBrace,
            {uR"~(function out() {)~",
              R"~(kkkkkkkk.........)~"},
            {uR"~(document.photo.src="";)~",
              R"~(...................ss..)~"},
            kBrace, kUnhide, kScriptClose,
            {uR"~(<a href="" onMouseOver="over()" onMouseOut="out()"> <IMG name="photo" src=""></a>)~",
              R"~(pnpaaaapvvpaaaaaaaaaaapv......vpaaaaaaaaaapv.....vp_pnnnpaaaapvvvvvvvpaaapvvpppnp_)~"},
            kEnd}, 23},
        {"t24", join({kMoveScript, {
            {uR"~(<div id="move1" style="position:absolute;left:-20px;top:-20px;">ここに表示する文を入力してください</div>)~",
              R"~(pnnnpaapvvvvvvvpaaaaapvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvp_________________ppnnnp_)~"},
            kEnd}}), 24},
        {"t25", join({kMoveScript, {
            {uR"~(<div id="move1" style="position:absolute;left:-20px;top:-20px;"><img src=""></div>)~",
              R"~(pnnnpaapvvvvvvvpaaaaapvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvppnnnpaaapvvpppnnnp_)~"},
            kEnd}}), 25},
        {"t26", {kScriptOpen, kHide,
            {uR"~(function mouse() {)~",
              R"~(kkkkkkkk...........)~"},
            {uR"~(document.body.style.cursor = "crosshair";)~",
              R"~(.............................sssssssssss..)~"},
            kBrace,
            {uR"~(window.onload=mouse;)~",
              R"~(.....................)~"},
            kUnhide, kScriptClose, kEnd}, 26},
        {"t27", {kScriptOpen, kHide, kColour1, kColour2, kColour3, kBgColor, kUnhide, kScriptClose, kEnd}, 27},
        {"t28", {kScriptOpen, kHide, kBgc, kColour1, kColour2, kColour3, kBgColor,
            {uR"~(setTimeout("bgc()",1000);)~",
              R"~(...........sssssss.0000...)~"},
            kBrace,
            {uR"~(window.onload=bgc;)~",
              R"~(...................)~"},
            kUnhide, kScriptClose, kEnd}, 28},
        {"t29", {kScriptOpen, kHide, kBgc, kColour1, kColour2, kColour3, kBgColor, kBrace,
            {uR"~(window.onload = bgc;)~",
              R"~(.....................)~"},
            kUnhide, kScriptClose, kFormOpen,
            {uR"~(<input type="button" onclick="bgc()" value="背景を変える">)~",
              R"~(pnnnnnpaaaapvvvvvvvvpaaaaaaapv.....vpaaaaapvvvvvvvvp_)~"},
            kFormClose, kEnd}, 29},
        {"t30", {kScriptOpen, kHide,
            {uR"~(i=1;)~",
              R"~(..0..)~"},
            {uR"~(function km(){)~",
              R"~(kkkkkkkk.......)~"},
            {uR"~(if (i<30){)~",
              R"~(kk....00...)~"},
            {uR"~(document.getElementById("kmozi").style.fontSize=i;)~",
              R"~(........................sssssss....................)~"},
            {uR"~(i++;)~",
              R"~(.....)~"},
            {uR"~(setTimeout("km()",100);)~",
              R"~(...........ssssss.000...)~"},
            kBrace, kBrace,
            {uR"~(window.onload=km;)~",
              R"~(..................)~"},
            kUnhide, kScriptClose,
            {uR"~(<span id="kmozi">ここに表示する文を入力してください。</span>)~",
              R"~(pnnnnpaapvvvvvvvp__________________ppnnnnp_)~"},
            kEnd}, 30},
        {"t31", {kEnd}, 31},
        {"t32", {kEnd}, 32},
    };
    return cases;
}

// Fragments: what the user's typing makes of a snippet, and the corners of the language.
const std::vector<Case>& fragments()
{
    // A stray quote ends its string early and the next one opens another up to the line's end: in
    // "ab"cd"); the letters cd are plain. An end tag closes the script even inside a string or
    // comment, unless a backslash breaks it up or a nested script tag was opened after <!--. A
    // slash starts a regex after =, ( or return, but divides after a name or ++. &copy without a
    // semicolon is an entity in text, yet not in an attribute when = follows.
    static const std::vector<Case> cases = {
        {"quoteTypedIntoAScriptString", {
            {uR"~(<SCRIPT>)~",
              R"~(pnnnnnnp.)~"},
            {uR"~(alert("ab"cd");)~",
              R"~(......ssss..sss.)~"},
            kScriptClose, kEnd}},
        {"quoteTypedIntoAButtonLabel", {
            {uR"~(<Input type = "button" value = "戻"る" onClick = "history.back()">)~",
              R"~(pnnnnnpaaaapppvvvvvvvvpaaaaapppvvvaapaaaaaaapppv..............vp)~"}}},
        {"quoteTypedIntoAnImageAddress", {
            {uR"~(<IMG name="photo" src="a"b.png">)~",
              R"~(pnnnpaaaapvvvvvvvpaaapvvvaaaaaap)~"}}},
        {"scriptEndInAString", {
            {uR"~(<script>)~",
              R"~(pnnnnnnp.)~"},
            {uR"~(document.write("</script>");)~",
              R"~(...............sppnnnnnnp____)~"},
            {uR"~(</script>)~",
              R"~(ppnnnnnnp)~"}}},
        {"scriptEndEscapedInAString", {
            {uR"~(<script>)~",
              R"~(pnnnnnnp.)~"},
            {uR"~(document.write("<\/script>");)~",
              R"~(...............ssssssssssss...)~"},
            {uR"~(</script>)~",
              R"~(ppnnnnnnp)~"}}},
        {"scriptEndInAComment", {
            {uR"~(<script>/* </SCRIPT > */)~",
              R"~(pnnnnnnp///ppnnnnnnpp___)~"}}},
        {"scriptEndInsideHiddenScript", {
            {uR"~(<script><!--)~",
              R"~(pnnnnnnp////.)~"},
            {uR"~(document.write("<script>x</script>");)~",
              R"~(...............ssssssssssssssssssss...)~"},
            {uR"~(--></script>)~",
              R"~(///ppnnnnnnp_)~"},
            {uR"~(<p>after</p>)~",
              R"~(pnp_____ppnp)~"}}},
        {"scriptEndInsideHiddenScriptWithoutScriptTag", {
            {uR"~(<script><!--)~",
              R"~(pnnnnnnp////.)~"},
            {uR"~(document.write("<b>x</b></script>");)~",
              R"~(...............sssssssssppnnnnnnp___)~"}}},
        {"hidingLinesOfOldBrowsers", {
            {uR"~(<script><!-- hide)~",
              R"~(pnnnnnnp/////////.)~"},
            {uR"~(x = 1; <!-- also a comment)~",
              R"~(....0..///////////////////.)~"},
            {uR"~(  --> here too)~",
              R"~(..////////////.)~"},
            {uR"~(x-->0;//-->)~",
              R"~(....0./////.)~"},
            {uR"~(</script>)~",
              R"~(ppnnnnnnp)~"}}},
        {"loneLessThan", {
            {uR"~(a < b <3 <)~",
              R"~(__________)~"}}},
        {"lessThanInAScript", {
            {uR"~(<script>if(a<b&&c<d)x</script>)~",
              R"~(pnnnnnnpkk...........ppnnnnnnp)~"}}},
        {"endTagNamesThatEndNothing", {
            {uR"~(<script>s="</scripts>"</script >)~",
              R"~(pnnnnnnp..ssssssssssssppnnnnnnpp)~"}}},
        {"emptyAndBogusTags", {
            {uR"~(</>i</ g>h<?php e ?>f<!x>d)~",
              R"~(ppp_ccccc_cccccccccc_cccc_)~"}}},
        {"comments", {
            {uR"~(<!-- 説明 -->text<!-->a<!--->b<!-- x --!>c<!-- -- - -->)~",
              R"~(ccccccccccc____ccccc_cccccc_ccccccccccc_ccccccccccccc)~"}}},
        {"doctype", {
            {uR"~(<!DOCTYPE html><!doctype HTML "a>b">)~",
              R"~(ddddddddddddddddddddddddddddddddd___)~"}}},
        {"entitiesInText", {
            {uR"~(&amp; &lt;x&gt; &#34; &#x22; &copy 2024 &notit; &foo; & &#; &#65a)~",
              R"~(eeeee_eeee_eeee_eeeee_eeeeee_eeeee______eeee________________eeee_)~"}}},
        {"entitiesInAttributes", {
            {uR"~(<a title="&notit; &amp=1 &amp;" href="?a=1&copy=2">)~",
              R"~(pnpaaaaapvvvvvvvvvvvvvvvveeeeevpaaaapvvvvvvvvvvvvvp)~"}}},
        {"entitiesReadByTheScript", {
            {uR"~(<b onclick="alert(&quot;hi&quot;)&amp;&amp;x">)~",
              R"~(pnpaaaaaaapv......eeeeeesseeeeee.eeeeeeeeee.vp)~"}}},
        {"javascriptAddresses", {
            {uR"~(<a href="JavaScript:alert(%22a%22)">x</a><a href=" javascript:void(0)">)~",
              R"~(pnpaaaapvvvvvvvvvvvv......eeeseee.vp_ppnppnpaaaapvvvvvvvvvvvvvkkkk.0.vp)~"}}},
        {"addressesThatAreNoScript", {
            {uR"~(<a href="http://x/?javascript:1" title="javascript:y">)~",
              R"~(pnpaaaapvvvvvvvvvvvvvvvvvvvvvvvvpaaaaapvvvvvvvvvvvvvvp)~"}}},
        {"unquotedValuesAndOddNames", {
            {uR"~(<input value=a"b size=20 onclick=go()><a ="x" b/>)~",
              R"~(pnnnnnpaaaaapvvvpaaaapvvpaaaaaaap....ppnpaaaapapp)~"}}},
        {"eventHandlersOfEndTags", {
            {uR"~(</a onclick="x()">)~",
              R"~(ppnpaaaaaaapvvvvvp)~"}}},
        {"rawTextElements", {
            {uR"~(<title>a<b>&amp;</title><style>p{}</style><textarea></textarea >x)~",
              R"~(pnnnnnp____eeeeeppnnnnnppnnnnnp___ppnnnnnppnnnnnnnnpppnnnnnnnnpp_)~"}}},
        {"regexesAndNumbers", {
            {uR"~(<script>)~",
              R"~(pnnnnnnp.)~"},
            {uR"~(r = /a"b[/]c/gi.test(s) ? 1.5e+3 : 0x1F;)~",
              R"~(....rrrrrrrrrrr...........000000...0000..)~"},
            {uR"~(x = a / b / c;)~",
              R"~(...............)~"},
            {uR"~(if (/x/.test(y)) return /y/;)~",
              R"~(kk..rrr..........kkkkkk.rrr..)~"},
            {uR"~(n = .5 + 1. + 10n; i++ / 2;)~",
              R"~(....00...00...000........0..)~"},
            {uR"~(</script>)~",
              R"~(ppnnnnnnp)~"}}},
        {"keywordsAndNames", {
            {uR"~(<script>typeof x === "undefined" && this.y instanceof Z; index = in1 + inx; of</script>)~",
              R"~(pnnnnnnpkkkkkk.......sssssssssss....kkkk...kkkkkkkkkk.........................ppnnnnnnp)~"}}},
        {"escapesInStrings", {
            {uR"~(<script>a = "x\"y" + 'it\'s' + "z\\" + w"</script>)~",
              R"~(pnnnnnnp....ssssss...sssssss...sssss....sppnnnnnnp)~"}}},
        {"templateLiteralOverLines", {
            {uR"~(<script>t = `a${b})~",
              R"~(pnnnnnnp....sssssss)~"},
            {uR"~(c`;</script>)~",
              R"~(ss.ppnnnnnnp)~"}}},
        {"japanese", {
            {uR"~(<a　href="x">リンク</a>)~",
              R"~(pnnnnnnnnnnp___ppnp_)~"},
            {uR"~(<script>変数 = "値"; alert（"あ"）　/ 2;</script>)~",
              R"~(pnnnnnnp.....sss........sss....0.ppnnnnnnp_)~"},
            {uR"~(<b title="𝑥">𝑥</b>)~",
              R"~(pnpaaaaapvvvvp__ppnp)~"}}},
    };
    return cases;
}

// The same lines with each of the three line breaks: a script string ends at any of them, an
// escaped one runs on, a line comment stops before it, and --> counts after it.
std::vector<Case> lineBreakCases()
{
    // An attribute value and a block comment run across the break, unlike the unclosed string in
    // the second line. There the quote on the following line opens a new string, so b is plain and
    // "; is string. The block comment that ends just before --> does not keep that from counting
    // as the start of a line comment.
    const std::vector<Line> lines = {
        {uR"~(<script>)~",
          R"~(pnnnnnnp.)~"},
        {uR"~(var a = "x)~",
          R"~(kkk.....ss.)~"},
        {uR"~(b";)~",
          R"~(.ss.)~"},
        {uR"~(s = "a\)~",
          R"~(....ssss)~"},
        {uR"~(b"; // c)~",
          R"~(ss..////.)~"},
        {uR"~(/* d)~",
          R"~(/////)~"},
        {uR"~(*/ --> e)~",
          R"~(//./////.)~"},
        {uR"~(</script>)~",
          R"~(ppnnnnnnp_)~"},
        {uR"~(<a title="1)~",
          R"~(pnpaaaaapvvv)~"},
        {uR"~(2">)~",
          R"~(vvp)~"}};
    // One set of letters serves all three: kindsOf writes the letter of a break twice for CR LF
    // and once for LF or CR. The -1 says that none of them is a stored text.
    return {{"crLf", lines, -1, u"\r\n"}, {"lf", lines, -1, u"\n"}, {"cr", lines, -1, u"\r"}};
}
// clang-format on

std::u16string textOf(const Case& c)
{
    std::u16string text;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        text += c.lines[i].text;
        // Breaks go between lines and not after the last, in step with the letters counted in
        // kindsOf.
        if (i + 1 < c.lines.size()) {
            text += c.lineBreak;
        }
    }
    return text;
}

std::string kindsOf(const Case& c)
{
    std::string kinds;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        const Line& line = c.lines[i];
        const bool last = i + 1 == c.lines.size();
        // Catches a miscounted picture by line number before the difference is taken for a mistake
        // of the lexer. It is not fatal, so the letters are still joined and compared.
        EXPECT_EQ(line.kinds.size(), line.text.size() + (last ? 0 : 1)) << "letters under line " << i;
        // The last line has no break letter to repeat, and a line without letters must not reach
        // the other branch, where back() on an empty string is undefined.
        if (last || line.kinds.empty()) {
            kinds += line.kinds;
        } else {
            kinds += line.kinds.substr(0, line.kinds.size() - 1);
            // The final letter stands for the whole break and is repeated for each of its units:
            // pnnnnp_ becomes pnnnnp__ with CR LF.
            kinds += std::string(c.lineBreak.size(), line.kinds.back());
        }
    }
    return kinds;
}

char letter(SpanKind kind)
{
    // Maps kinds to the legend at the head of the file. There is no default branch, so a compiler
    // that warns about unhandled enumerators can point out a new kind here; until it has a letter
    // it comes out as ?, which the legend does not use, and the comparison fails.
    switch (kind) {
    case SpanKind::Text:
        return '_';
    case SpanKind::TagPunctuation:
        return 'p';
    case SpanKind::TagName:
        return 'n';
    case SpanKind::AttributeName:
        return 'a';
    case SpanKind::AttributeValue:
        return 'v';
    case SpanKind::Entity:
        return 'e';
    case SpanKind::HtmlComment:
        return 'c';
    case SpanKind::Doctype:
        return 'd';
    case SpanKind::ScriptPlain:
        return '.';
    case SpanKind::ScriptKeyword:
        return 'k';
    case SpanKind::ScriptString:
        return 's';
    case SpanKind::ScriptNumber:
        return '0';
    case SpanKind::ScriptRegex:
        return 'r';
    case SpanKind::ScriptComment:
        return '/';
    }
    return '?';
}

// The spans as letters, after checking that they cover the text in order, each of some length,
// no two neighbours of one kind.
std::string lettersOf(const std::vector<Span>& spans, std::size_t size)
{
    std::string out;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        // One letter has been added for each unit covered so far, so the size of the result is
        // where the next span has to begin. A gap or an overlap shows up here.
        EXPECT_EQ(spans[i].start, out.size()) << "span " << i;
        EXPECT_GT(spans[i].length, 0u) << "span " << i;
        if (i > 0) {
            // Equal neighbours would give the same letters as one long span, so the string
            // comparison alone could not notice that the lexer had failed to merge them.
            EXPECT_NE(spans[i].kind, spans[i - 1].kind) << "span " << i;
        }
        out += std::string(spans[i].length, letter(spans[i].kind));
    }
    // The starts show nothing about what follows the last span; this makes sure that the spans
    // reach the end of the text and do not run past it.
    EXPECT_EQ(out.size(), size);
    return out;
}

// The catalogue keeps its code in UTF-8 while the lexer reads UTF-16, so this conversion serves
// both the comparison with initialCode and the failure messages.
std::string utf8(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate is joined with the unit after it, which is taken to be the low half, so
        // the input has to be well-formed UTF-16. The 𝑥 of the japanese case is D835 DC65: 0x10000
        // + (0x35 << 10) + 0x65 = 0x1D465. Incrementing the index inside the expression keeps the
        // low half from being written a second time.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        // The value decides the length: one byte below 0x80, two below 0x800, three below 0x10000
        // and four from there on. The first byte carries the top bits and each further byte six
        // more.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // For 時, 0x6642, the three parts are 6, 0x19 and 2, which gives the bytes E6 99 82.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Line by line, so that a failure shows where.
void expectLetters(const Case& c, const std::string& actual)
{
    // Kept in a variable because kindsOf makes expectations of its own; calling it for each line
    // would report the same miscount again and again.
    const std::string expected = kindsOf(c);
    // The loop below only locates a difference. Surplus letters past the last line would escape
    // it, but the length checks in kindsOf and lettersOf report those.
    if (actual == expected) {
        return;
    }
    std::size_t at = 0;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        // The units this line takes up in the joined text, its break included; this must follow
        // the same rule as textOf, or every later line would be compared at the wrong place.
        const std::size_t length = c.lines[i].text.size() + (i + 1 < c.lines.size() ? c.lineBreak.size() : 0);
        // substr throws when its start lies past the end, which could happen with letters that
        // fall short. Clamped to the size, it gives an empty piece, and the line is reported as
        // differing.
        const std::string want = expected.substr(std::min(at, expected.size()), length);
        const std::string got = actual.substr(std::min(at, actual.size()), length);
        EXPECT_EQ(got, want) << "line " << i << ": " << utf8(c.lines[i].text);
        at += length;
    }
}

std::vector<Case> allCases()
{
    // Starts from a copy of the stored cases, so the shared static table is not changed by what is
    // appended.
    std::vector<Case> out = storedTexts();
    out.insert(out.end(), fragments().begin(), fragments().end());
    const std::vector<Case> breaks = lineBreakCases();
    out.insert(out.end(), breaks.begin(), breaks.end());
    return out;
}

// Carries no state of its own; each case is run by both tests below, once in one pass and once cut
// at every position.
class LexerTable : public ::testing::TestWithParam<Case> {};

TEST_P(LexerTable, ReadsAsABrowserDoes)
{
    const Case& c = GetParam();
    const std::u16string text = textOf(c);
    if (c.stored >= 0) {
        // Fatal, since letters drawn for a text other than the stored one would say nothing about
        // the template. A change to a template's code therefore stops here until its lines in the
        // table are brought into step.
        ASSERT_EQ(utf8(text), catalogue::TemplateCatalogue::instance().at(c.stored).initialCode);
    }
    expectLetters(c, lettersOf(catalogue::lexAll(text), text.size()));
}

// Stopped anywhere and resumed from the state it gave there, the lexer gives the same spans.
TEST_P(LexerTable, ResumesAnywhere)
{
    const std::u16string text = textOf(GetParam());
    const std::string whole = lettersOf(catalogue::lexAll(text), text.size());
    // Both ends are included, so the first part is empty once and the second part is empty once.
    // The cuts also fall between CR and LF, inside surrogate pairs, entities, comments and tag
    // names, so the state must hold whatever is needed to go on from there. Each cut lexes the
    // text again, so the time grows with the square of its length; cases should stay short.
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        std::vector<Span> spans;
        const LexState state = catalogue::lexRange(text, 0, cut, LexState{}, spans);
        // The function that yields only a state has to agree with the one that also yields spans,
        // or work resumed from its result would take another course.
        EXPECT_EQ(state, catalogue::stateAfter(text, 0, cut, LexState{}));
        std::vector<Span> rest;
        catalogue::lexRange(text, cut, text.size(), state, rest);
        std::string letters = lettersOf(spans, cut);
        // lettersOf is not used for the second part, because it expects the first span to start at
        // 0. Joining letters also hides the cut itself: a string sss split into s and ss still
        // reads sss, so only the kinds have to match.
        for (const Span& s : rest) {
            letters += std::string(s.length, letter(s.kind));
        }
        // Stops at the first wrong cut, as a faulty state would otherwise be reported again for
        // many of the positions after it.
        ASSERT_EQ(letters, whole) << "cut at " << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(Snippets, LexerTable, ::testing::ValuesIn(allCases()),
                         [](const auto& info) { return info.param.name; });

TEST(SnippetLexer, EveryStoredTextIsInTheTable)
{
    std::vector<int> numbers;
    for (const Case& c : storedTexts()) {
        numbers.push_back(c.stored);
    }
    // Holds 0 up to kSize - 1. Comparing whole sequences finds a missing, repeated or misplaced
    // entry at once: without t05, a 6 would stand where 5 is expected. A template added to the
    // catalogue fails here until it has a case.
    std::vector<int> all(catalogue::TemplateCatalogue::kSize);
    for (int i = 0; i < catalogue::TemplateCatalogue::kSize; ++i) {
        all[static_cast<std::size_t>(i)] = i;
    }
    EXPECT_EQ(numbers, all);
}

}  // namespace
