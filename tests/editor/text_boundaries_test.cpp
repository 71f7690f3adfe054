// The pieces of text that screen readers ask for, on the texts the window holds: snippets with
// CR LF, separators made of dashes, a leading space, Japanese, every kind of line break.

#include "text_boundaries.h"

#include <QString>
#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds PrintTo through the namespace of the argument's type, so this one must stand
// where QString does. The macro opens Qt's namespace if Qt was built with one and is empty
// otherwise.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace editor {
// Written half-open, as the ranges are meant: the end is the first offset after the piece. The
// empty last line of a text of 38 prints as [38, 38), and no piece at all as [-1, -1).
inline void PrintTo(const TextRange& r, std::ostream* os)
{
    *os << "[" << r.start << ", " << r.end << ")";
}
}  // namespace editor

namespace {

using editor::TextRange;
using editor::TextUnit;
using namespace Qt::Literals::StringLiterals;

// Which of the three functions a row calls: unitBefore, unitAt or unitAfter.
enum class Ask { Before, At, After };

// One question and its answer. The answer is given twice, as text and as offsets, so a slip in
// either one fails the row. The piece alone would not be enough: an empty last line and no piece
// both have an empty text, and only the offsets, 38 and 38 against -1 and -1, tell them apart.
struct Row {
    const char* what;
    QString text;
    TextUnit unit;
    Ask ask;
    // Counted in UTF-16 units, as QString does, so it can fall inside a CR LF or a surrogate pair.
    // It can also equal the text's size, or lie outside the text, where the rows expect no piece.
    qsizetype offset;
    QString piece;  // what the range holds; empty for no piece
    qsizetype start;
    qsizetype end;
};

// 38 units in two lines that both end in a break, followed by an empty last line. SCRIPT starts at
// 1, Language at 8, JavaScript at 18, the first CR LF is at 30 and 31, and the second line starts
// at 32.
const QString kSnippet = u"<SCRIPT Language=\"JavaScript\">\r\n<!--\r\n"_s;
// Five units with no letter in them. The whole run still counts as one word, from 0 to 5, so a
// reader that asks for a word gets something.
const QString kSeparator = u"-----"_s;
// Pieces [0, 1), [1, 4) and [4, 5). The first space has no word before it to join, while the
// second one belongs to "ab".
const QString kLeadingSpace = u" ab c"_s;
// 19 units, the full stop at 18. The text is a single word, sentence and line at once, so asking
// for the word before its end finds nothing.
const QString kKana = u"ここに表示させる文を入力してください。"_s;
// The full-width digit at 4 starts a word after the kana, which gives [0, 4) and [4, 5).
const QString kMixed = u"ようこそ１"_s;
// Katakana starts a word, and the hiragana and kanji after it stay with it: the first word runs
// from 0 to 11, and the next katakana at 11 starts the second, up to 14.
const QString kKatakana = u"カタカナとひらがな漢字テスト"_s;
// One letter before each kind of break: CR LF at 1, CR at 4, LF at 6, U+2028 at 8 and U+2029 at
// 10. The last letter at 11 has no break. Each kind ends a line, but U+2028 does not end a
// paragraph, so the paragraph from 7 runs on to 11 over two lines.
const QString kBreaks = u"a\r\nb\rc\nd\u2028e\u2029f"_s;
// The middle line is only its break, [3, 5), and so is not an empty range, unlike the last line of
// a text that ends in a break.
const QString kEmptyLine = u"x\r\n\r\ny"_s;
// The text ends with its break at 4, so there are two lines: [0, 4) and the empty [4, 4).
const QString kFinalBreak = u"ab\r\n"_s;
// The sentences start at 0, 7, 14 and 18, and the text ends at 23. An English sentence holds the
// space after it. As words it divides otherwise: the Japanese text starts no word, so all of it
// joins "World! " in [7, 23).
const QString kSentences = u"Hello. World! 次の文。ふたつ目。"_s;
// The letter and its mark take 0 and 1, the emoji's two surrogates 2 and 3, and x is at 4. Offsets
// 1 and 3 fall inside a character and must give the whole of it.
const QString kClusters = u"e\u0301\U0001F600x"_s;

// The text's size as an offset is treated by unit: a word or sentence there is the last one, a
// line is the last line even if empty, and there is no character. Before and After go from the
// piece at the offset, not from the offset itself: in the snippet, the word before 38 is [18, 32),
// since 38 counts as part of [32, 38). The character before 38 is [36, 38), as no character holds
// 38. The table must stand below the texts, because it copies them and a file's objects are
// initialised in order.
const Row kRows[] = {
    // A snippet: every stored code text starts with "<", which is no word.
    {"snippet: word at 0 is the bracket", kSnippet, TextUnit::Word, Ask::At, 0, u"<"_s, 0, 1},
    {"snippet: word at 1 holds its space", kSnippet, TextUnit::Word, Ask::At, 1, u"SCRIPT "_s, 1, 8},
    {"snippet: word in the middle", kSnippet, TextUnit::Word, Ask::At, 5, u"SCRIPT "_s, 1, 8},
    {"snippet: word with its punctuation", kSnippet, TextUnit::Word, Ask::At, 8, u"Language=\""_s, 8, 18},
    {"snippet: word with the line break", kSnippet, TextUnit::Word, Ask::At, 18, u"JavaScript\">\r\n"_s, 18, 32},
    {"snippet: word between CR and LF", kSnippet, TextUnit::Word, Ask::At, 31, u"JavaScript\">\r\n"_s, 18, 32},
    {"snippet: a line of no word", kSnippet, TextUnit::Word, Ask::At, 32, u"<!--\r\n"_s, 32, 38},
    {"snippet: word at the end is the last", kSnippet, TextUnit::Word, Ask::At, 38, u"<!--\r\n"_s, 32, 38},
    {"snippet: no word before 0", kSnippet, TextUnit::Word, Ask::Before, 0, {}, -1, -1},
    {"snippet: word before 1", kSnippet, TextUnit::Word, Ask::Before, 1, u"<"_s, 0, 1},
    {"snippet: word before a line", kSnippet, TextUnit::Word, Ask::Before, 32, u"JavaScript\">\r\n"_s, 18, 32},
    {"snippet: word before the end", kSnippet, TextUnit::Word, Ask::Before, 38, u"JavaScript\">\r\n"_s, 18, 32},
    {"snippet: word after 0", kSnippet, TextUnit::Word, Ask::After, 0, u"SCRIPT "_s, 1, 8},
    {"snippet: no word after the last", kSnippet, TextUnit::Word, Ask::After, 32, {}, -1, -1},
    {"snippet: no word after the end", kSnippet, TextUnit::Word, Ask::After, 38, {}, -1, -1},
    {"snippet: character at 0", kSnippet, TextUnit::Character, Ask::At, 0, u"<"_s, 0, 1},
    {"snippet: CR LF is one character", kSnippet, TextUnit::Character, Ask::At, 30, u"\r\n"_s, 30, 32},
    {"snippet: also from between CR and LF", kSnippet, TextUnit::Character, Ask::At, 31, u"\r\n"_s, 30, 32},
    {"snippet: no character at the end", kSnippet, TextUnit::Character, Ask::At, 38, {}, -1, -1},
    {"snippet: character before the end", kSnippet, TextUnit::Character, Ask::Before, 38, u"\r\n"_s, 36, 38},
    {"snippet: no character before 0", kSnippet, TextUnit::Character, Ask::Before, 0, {}, -1, -1},
    {"snippet: character after >", kSnippet, TextUnit::Character, Ask::After, 29, u"\r\n"_s, 30, 32},
    {"snippet: no character after the last", kSnippet, TextUnit::Character, Ask::After, 37, {}, -1, -1},
    {"snippet: line with its CR LF", kSnippet, TextUnit::Line, Ask::At, 0, u"<SCRIPT Language=\"JavaScript\">\r\n"_s, 0,
     32},
    {"snippet: line from between CR and LF", kSnippet, TextUnit::Line, Ask::At, 31,
     u"<SCRIPT Language=\"JavaScript\">\r\n"_s, 0, 32},
    {"snippet: second line", kSnippet, TextUnit::Line, Ask::At, 32, u"<!--\r\n"_s, 32, 38},
    {"snippet: the empty last line", kSnippet, TextUnit::Line, Ask::At, 38, {}, 38, 38},
    {"snippet: line before the empty last", kSnippet, TextUnit::Line, Ask::Before, 38, u"<!--\r\n"_s, 32, 38},
    {"snippet: no line before the first", kSnippet, TextUnit::Line, Ask::Before, 5, {}, -1, -1},
    {"snippet: line after the first", kSnippet, TextUnit::Line, Ask::After, 0, u"<!--\r\n"_s, 32, 38},
    {"snippet: the empty last line after", kSnippet, TextUnit::Line, Ask::After, 32, {}, 38, 38},
    {"snippet: nothing after the empty last", kSnippet, TextUnit::Line, Ask::After, 38, {}, -1, -1},
    {"snippet: sentence ends at the line break", kSnippet, TextUnit::Sentence, Ask::At, 0,
     u"<SCRIPT Language=\"JavaScript\">\r\n"_s, 0, 32},
    {"snippet: sentence at the end is the last", kSnippet, TextUnit::Sentence, Ask::At, 38, u"<!--\r\n"_s, 32, 38},
    {"snippet: sentence before the end", kSnippet, TextUnit::Sentence, Ask::Before, 38,
     u"<SCRIPT Language=\"JavaScript\">\r\n"_s, 0, 32},
    {"snippet: sentence after 0", kSnippet, TextUnit::Sentence, Ask::After, 0, u"<!--\r\n"_s, 32, 38},
    {"snippet: paragraph", kSnippet, TextUnit::Paragraph, Ask::At, 5, u"<SCRIPT Language=\"JavaScript\">\r\n"_s, 0, 32},
    {"snippet: the whole text", kSnippet, TextUnit::Whole, Ask::At, 5, kSnippet, 0, 38},
    {"snippet: nothing before the whole", kSnippet, TextUnit::Whole, Ask::Before, 5, {}, -1, -1},
    {"snippet: nothing after the whole", kSnippet, TextUnit::Whole, Ask::After, 5, {}, -1, -1},
    {"snippet: no piece beyond the end", kSnippet, TextUnit::Word, Ask::At, 39, {}, -1, -1},
    {"snippet: no line beyond the end", kSnippet, TextUnit::Line, Ask::At, 39, {}, -1, -1},
    {"snippet: no piece before 0", kSnippet, TextUnit::Word, Ask::At, -1, {}, -1, -1},

    // Dashes only: no word start anywhere.
    {"dashes: one word from 0", kSeparator, TextUnit::Word, Ask::At, 0, u"-----"_s, 0, 5},
    {"dashes: one word at the end", kSeparator, TextUnit::Word, Ask::At, 5, u"-----"_s, 0, 5},
    {"dashes: nothing before", kSeparator, TextUnit::Word, Ask::Before, 5, {}, -1, -1},
    {"dashes: nothing after", kSeparator, TextUnit::Word, Ask::After, 0, {}, -1, -1},
    {"dashes: character", kSeparator, TextUnit::Character, Ask::At, 4, u"-"_s, 4, 5},
    {"dashes: sentence at the end", kSeparator, TextUnit::Sentence, Ask::At, 5, u"-----"_s, 0, 5},
    {"dashes: the one line at the end", kSeparator, TextUnit::Line, Ask::At, 5, u"-----"_s, 0, 5},
    {"dashes: no line after the one", kSeparator, TextUnit::Line, Ask::After, 0, {}, -1, -1},

    // A leading space is a piece of its own; a word holds the space after it.
    {"space: the leading space", kLeadingSpace, TextUnit::Word, Ask::At, 0, u" "_s, 0, 1},
    {"space: word holds its space", kLeadingSpace, TextUnit::Word, Ask::At, 1, u"ab "_s, 1, 4},
    {"space: the space after a word", kLeadingSpace, TextUnit::Word, Ask::At, 3, u"ab "_s, 1, 4},
    {"space: the last word", kLeadingSpace, TextUnit::Word, Ask::At, 4, u"c"_s, 4, 5},
    {"space: the last word at the end", kLeadingSpace, TextUnit::Word, Ask::At, 5, u"c"_s, 4, 5},
    {"space: word before the end", kLeadingSpace, TextUnit::Word, Ask::Before, 5, u"ab "_s, 1, 4},
    {"space: word after the space", kLeadingSpace, TextUnit::Word, Ask::After, 0, u"ab "_s, 1, 4},

    // Japanese: kana and kanji have no word starts of their own; katakana and digits do.
    {"kana: one word from 0", kKana, TextUnit::Word, Ask::At, 0, kKana, 0, 19},
    {"kana: one word at the end", kKana, TextUnit::Word, Ask::At, 19, kKana, 0, 19},
    {"kana: nothing before the end's word", kKana, TextUnit::Word, Ask::Before, 19, {}, -1, -1},
    {"kana: a character", kKana, TextUnit::Character, Ask::At, 3, u"表"_s, 3, 4},
    {"kana: character before the end", kKana, TextUnit::Character, Ask::Before, 19, u"。"_s, 18, 19},
    {"kana: sentence at the end", kKana, TextUnit::Sentence, Ask::At, 19, kKana, 0, 19},
    {"kana: line", kKana, TextUnit::Line, Ask::At, 10, kKana, 0, 19},
    {"mixed: kana before a digit", kMixed, TextUnit::Word, Ask::At, 0, u"ようこそ"_s, 0, 4},
    {"mixed: the full-width digit", kMixed, TextUnit::Word, Ask::At, 4, u"１"_s, 4, 5},
    {"mixed: the digit at the end", kMixed, TextUnit::Word, Ask::At, 5, u"１"_s, 4, 5},
    {"mixed: word before the digit", kMixed, TextUnit::Word, Ask::Before, 5, u"ようこそ"_s, 0, 4},
    {"katakana: a word with what follows", kKatakana, TextUnit::Word, Ask::At, 2, u"カタカナとひらがな漢字"_s, 0, 11},
    {"katakana: the last word", kKatakana, TextUnit::Word, Ask::At, 12, u"テスト"_s, 11, 14},
    {"katakana: word after the first", kKatakana, TextUnit::Word, Ask::After, 0, u"テスト"_s, 11, 14},

    // Every kind of line break, kept as it stands.
    {"breaks: line with CR LF", kBreaks, TextUnit::Line, Ask::At, 0, u"a\r\n"_s, 0, 3},
    {"breaks: line from between CR and LF", kBreaks, TextUnit::Line, Ask::At, 2, u"a\r\n"_s, 0, 3},
    {"breaks: line with a lone CR", kBreaks, TextUnit::Line, Ask::At, 3, u"b\r"_s, 3, 5},
    {"breaks: line with a lone LF", kBreaks, TextUnit::Line, Ask::At, 5, u"c\n"_s, 5, 7},
    {"breaks: line with U+2028", kBreaks, TextUnit::Line, Ask::At, 7, u"d\u2028"_s, 7, 9},
    {"breaks: line with U+2029", kBreaks, TextUnit::Line, Ask::At, 9, u"e\u2029"_s, 9, 11},
    {"breaks: last line without a break", kBreaks, TextUnit::Line, Ask::At, 12, u"f"_s, 11, 12},
    {"breaks: no line after the last", kBreaks, TextUnit::Line, Ask::After, 11, {}, -1, -1},
    {"breaks: line before the lone CR's", kBreaks, TextUnit::Line, Ask::Before, 4, u"a\r\n"_s, 0, 3},
    {"breaks: line after the lone CR's", kBreaks, TextUnit::Line, Ask::After, 3, u"c\n"_s, 5, 7},
    {"breaks: U+2028 ends no paragraph", kBreaks, TextUnit::Paragraph, Ask::At, 7, u"d\u2028e\u2029"_s, 7, 11},
    {"breaks: paragraph over U+2028", kBreaks, TextUnit::Paragraph, Ask::At, 9, u"d\u2028e\u2029"_s, 7, 11},
    {"breaks: paragraph before", kBreaks, TextUnit::Paragraph, Ask::Before, 9, u"c\n"_s, 5, 7},
    {"breaks: paragraph after", kBreaks, TextUnit::Paragraph, Ask::After, 7, u"f"_s, 11, 12},
    {"breaks: CR LF one character", kBreaks, TextUnit::Character, Ask::At, 1, u"\r\n"_s, 1, 3},
    {"breaks: a lone CR one character", kBreaks, TextUnit::Character, Ask::At, 4, u"\r"_s, 4, 5},
    {"breaks: U+2028 one character", kBreaks, TextUnit::Character, Ask::At, 8, u"\u2028"_s, 8, 9},
    {"breaks: word ends at the CR LF", kBreaks, TextUnit::Word, Ask::At, 2, u"a\r\n"_s, 0, 3},
    {"breaks: word with a lone CR", kBreaks, TextUnit::Word, Ask::At, 3, u"b\r"_s, 3, 5},
    {"breaks: word with U+2028", kBreaks, TextUnit::Word, Ask::At, 8, u"d\u2028"_s, 7, 9},
    {"breaks: sentence ends at a lone CR", kBreaks, TextUnit::Sentence, Ask::At, 3, u"b\r"_s, 3, 5},
    {"empty line: is its break", kEmptyLine, TextUnit::Line, Ask::At, 3, u"\r\n"_s, 3, 5},
    {"empty line: from between CR and LF", kEmptyLine, TextUnit::Line, Ask::At, 4, u"\r\n"_s, 3, 5},
    {"empty line: word is the break", kEmptyLine, TextUnit::Word, Ask::At, 3, u"\r\n"_s, 3, 5},
    {"empty line: line before y", kEmptyLine, TextUnit::Line, Ask::Before, 5, u"\r\n"_s, 3, 5},
    {"empty line: line after x", kEmptyLine, TextUnit::Line, Ask::After, 0, u"\r\n"_s, 3, 5},
    {"final break: empty last line", kFinalBreak, TextUnit::Line, Ask::At, 4, {}, 4, 4},
    {"final break: line before it", kFinalBreak, TextUnit::Line, Ask::Before, 4, u"ab\r\n"_s, 0, 4},
    {"final break: empty line after", kFinalBreak, TextUnit::Line, Ask::After, 1, {}, 4, 4},
    {"final break: word at the end", kFinalBreak, TextUnit::Word, Ask::At, 4, u"ab\r\n"_s, 0, 4},
    {"final break: no character at the end", kFinalBreak, TextUnit::Character, Ask::At, 4, {}, -1, -1},
    {"final break: character before the end", kFinalBreak, TextUnit::Character, Ask::Before, 4, u"\r\n"_s, 2, 4},

    // Sentences in English and Japanese.
    {"sentences: the first with its space", kSentences, TextUnit::Sentence, Ask::At, 0, u"Hello. "_s, 0, 7},
    {"sentences: the second", kSentences, TextUnit::Sentence, Ask::At, 10, u"World! "_s, 7, 14},
    {"sentences: a Japanese one", kSentences, TextUnit::Sentence, Ask::At, 14, u"次の文。"_s, 14, 18},
    {"sentences: the last at the end", kSentences, TextUnit::Sentence, Ask::At, 23, u"ふたつ目。"_s, 18, 23},
    {"sentences: before a Japanese one", kSentences, TextUnit::Sentence, Ask::Before, 14, u"World! "_s, 7, 14},
    {"sentences: after a Japanese one", kSentences, TextUnit::Sentence, Ask::After, 14, u"ふたつ目。"_s, 18, 23},
    {"sentences: none after the end", kSentences, TextUnit::Sentence, Ask::After, 23, {}, -1, -1},
    {"sentences: word with its full stop", kSentences, TextUnit::Word, Ask::At, 3, u"Hello. "_s, 0, 7},
    {"sentences: Japanese joins the word before", kSentences, TextUnit::Word, Ask::At, 14,
     u"World! 次の文。ふたつ目。"_s, 7, 23},

    // Marks and characters beyond the BMP stay whole.
    {"clusters: a letter with its mark", kClusters, TextUnit::Character, Ask::At, 1, u"e\u0301"_s, 0, 2},
    {"clusters: a surrogate pair", kClusters, TextUnit::Character, Ask::At, 3, u"\U0001F600"_s, 2, 4},
    {"clusters: character after the letter", kClusters, TextUnit::Character, Ask::After, 0, u"\U0001F600"_s, 2, 4},
    {"clusters: character before x", kClusters, TextUnit::Character, Ask::Before, 4, u"\U0001F600"_s, 2, 4},
    {"clusters: word with the emoji after it", kClusters, TextUnit::Word, Ask::At, 2, u"e\u0301\U0001F600"_s, 0, 4},

    // An empty text has no pieces at all.
    {"empty: no character", QString(), TextUnit::Character, Ask::At, 0, {}, -1, -1},
    {"empty: no word", QString(), TextUnit::Word, Ask::At, 0, {}, -1, -1},
    {"empty: no line", QString(), TextUnit::Line, Ask::At, 0, {}, -1, -1},
    {"empty: no whole", QString(), TextUnit::Whole, Ask::At, 0, {}, -1, -1},
    {"empty: nothing before", QString(), TextUnit::Sentence, Ask::Before, 0, {}, -1, -1},
    {"empty: nothing after", QString(), TextUnit::Paragraph, Ask::After, 0, {}, -1, -1},
};

// Turns a row's kind of question into the call, so that one loop can check all three functions.
// The row's offset is passed on as it is, also when it is outside the text.
TextRange ask(const QString& text, Ask how, qsizetype offset, TextUnit unit)
{
    switch (how) {
    case Ask::Before:
        return editor::unitBefore(text, offset, unit);
    case Ask::At:
        return editor::unitAt(text, offset, unit);
    case Ask::After:
        return editor::unitAfter(text, offset, unit);
    }
    // Every enumerator returns above; this line only gives a value to the path after the switch.
    return {};
}

// Checks the offsets and the text of each row. The checks are EXPECTs, so one run reports all the
// rows that fail and does not stop at the first.
TEST(TextBoundariesTest, AnswersEveryRowOfTheTable)
{
    for (const Row& row : kRows) {
        // Adds the row's name to each failure in this round of the loop; without it the message
        // would not say which row it came from.
        SCOPED_TRACE(row.what);
        const TextRange range = ask(row.text, row.ask, row.offset, row.unit);
        EXPECT_EQ(range.start, row.start);
        EXPECT_EQ(range.end, row.end);
        // A null range has no valid offsets to cut at, so it stands for an empty piece. The empty
        // last line also gives an empty string here, from mid(38, 0), and matches the row's {}
        // because null and empty QStrings compare equal.
        const QString piece = range.isNull() ? QString() : row.text.mid(range.start, range.end - range.start);
        EXPECT_EQ(piece, row.piece);
    }
}

// A line far longer than the first look around an offset: a piece that reaches beyond it is
// found whole, and one in the middle of a megabyte is found as it is near the start.
TEST(TextBoundariesTest, FindsPiecesThatReachPastTheFirstLook)
{
    // The b's take 2 to 601, the space after them is at 602 and y at 603. The word therefore runs
    // from 2 to 603 with its space.
    const QString longWord = u"x "_s + QString(600, u'b') + u" y"_s;
    EXPECT_EQ(editor::unitAt(longWord, 300, TextUnit::Word), (TextRange{2, 603}));
    // From the space at the far end, the start of the word lies 600 units back.
    EXPECT_EQ(editor::unitAt(longWord, 602, TextUnit::Word), (TextRange{2, 603}));
    // The neighbours of the long word: "x " before it and "y" after it. To find them, its real
    // start and end must be found first, not the edge of a part of it.
    EXPECT_EQ(editor::unitBefore(longWord, 300, TextUnit::Word), (TextRange{0, 2}));
    EXPECT_EQ(editor::unitAfter(longWord, 300, TextUnit::Word), (TextRange{603, 604}));

    // A capital after the full stop starts a sentence; a small letter would go on with it.
    const QString longSentence = u"Go. B"_s + QString(5000, u'a') + u". Stop."_s;
    // B is at 4, the a's take 5 to 5004, the full stop is at 5005 and its space at 5006. From the
    // middle, both ends of the sentence are about 2500 units away.
    EXPECT_EQ(editor::unitAt(longSentence, 2500, TextUnit::Sentence), (TextRange{4, 5007}));
    // The offset is one past the S, at 5007, so the start found must be that of the short last
    // sentence and not of the long one.
    EXPECT_EQ(editor::unitAt(longSentence, 5008, TextUnit::Sentence), (TextRange{5007, 5012}));

    // A combining mark on every letter: one cluster a mark longer than the first look.
    const QString marks = u"a"_s + QString(400, QChar(0x0301)) + u"b"_s;
    // The letter at 0 and its 400 marks are one character of 401 units. From 200 there are only
    // marks on both sides, so nothing near the offset shows where the character starts or ends.
    EXPECT_EQ(editor::unitAt(marks, 200, TextUnit::Character), (TextRange{0, 401}));
    // The next character is b, at 401, behind all the marks.
    EXPECT_EQ(editor::unitAfter(marks, 0, TextUnit::Character), (TextRange{401, 402}));

    QString big;
    // Makes a million units in which each word, with its space, starts at a multiple of 5. The
    // answers follow from that: 500002 lies in [500000, 500005), with [499995, 500000) before it
    // and [500005, 500010) after it.
    for (int i = 0; i < 200000; ++i) {
        big += u"word "_s;
    }
    // Only the ranges are checked here, not the time taken.
    EXPECT_EQ(editor::unitAt(big, 500002, TextUnit::Word), (TextRange{500000, 500005}));
    EXPECT_EQ(editor::unitBefore(big, 500002, TextUnit::Word), (TextRange{499995, 500000}));
    EXPECT_EQ(editor::unitAfter(big, 500002, TextUnit::Word), (TextRange{500005, 500010}));
    EXPECT_EQ(editor::unitAt(big, 500002, TextUnit::Character), (TextRange{500002, 500003}));
}

// The pieces found through windows are the ones that the whole line gives the boundary finder
// at once, at every offset of a long line of snippet text, Japanese and spaces.
TEST(TextBoundariesTest, WindowsAgreeWithTheWholeLine)
{
    QString line;
    // The parts differ in what makes a boundary hard to place: code with quotes and runs of
    // punctuation, kana and kanji, full stops after a short form and a name, half-width katakana
    // with full-width digits, a letter with two marks, and spaces alone.
    const QString parts[] = {u"document.write(h+\"時\"+m+\"分\");  "_s,
                             u"ただいまの時間は、"_s,
                             u"Mr. Smith. "_s,
                             u"ｶﾀｶﾅ１２３ "_s,
                             u"e\u0301\u0301!? "_s,
                             u"      "_s};
    // Adds whole parts until the line has at least 3000 units, so it may end a little above that.
    // 7 leaves 1 when divided by 6, so the parts come in the order written above, over and over.
    for (int i = 0; line.size() < 3000; ++i) {
        line += parts[(i * 7) % 6];
    }
    // Only these units have a boundary type that means the same. The finder's Line type gives
    // places where a line may be wrapped, not the lines between breaks, so it is no measure for
    // TextUnit::Line.
    const struct {
        TextUnit unit;
        QTextBoundaryFinder::BoundaryType type;
    } kinds[] = {{TextUnit::Character, QTextBoundaryFinder::Grapheme},
                 {TextUnit::Word, QTextBoundaryFinder::Word},
                 {TextUnit::Sentence, QTextBoundaryFinder::Sentence}};
    for (const auto& kind : kinds) {
        // The pieces' starts as the whole line gives them.
        std::vector<qsizetype> starts;
        // Sees the whole line at once, so its boundaries do not depend on where a window would be
        // cut.
        QTextBoundaryFinder finder(kind.type, line);
        // Offset 0 is taken as the first boundary without asking the finder. toNextBoundary()
        // gives -1 when there are no more, which ends the loop, as does reaching the line's end.
        for (qsizetype q = 0; q >= 0 && q < line.size(); q = finder.toNextBoundary()) {
            // The finder also reports where a word ends, and the edges of spaces and punctuation
            // between words. Only the start of an item begins a piece, so what follows a word
            // stays with it: "Mr. Smith. " gives "Mr. " and "Smith. ". Offset 0 always begins a
            // piece, even where no word starts. For characters and sentences each boundary is a
            // start.
            const bool start = kind.unit != TextUnit::Word ||
                               finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem) || q == 0;
            if (start) {
                starts.push_back(q);
            }
        }
        // The line's size closes the last piece. It also bounds the search below: each offset is
        // less than it, so the loop stops before it would read past the vector.
        starts.push_back(line.size());
        // The offsets only rise, so the piece only moves forward, and the starts are gone through
        // once for each unit.
        std::size_t piece = 0;
        for (qsizetype offset = 0; offset < line.size(); ++offset) {
            while (starts[piece + 1] <= offset) {
                ++piece;
            }
            // A piece ends where the next one starts, so the pieces cover the line with no gap and
            // each offset has exactly one answer.
            const TextRange expected{starts[piece], starts[piece + 1]};
            // An ASSERT, unlike the EXPECTs above: one misplaced boundary would fail at many
            // offsets in a row, so the first one ends the test. The message names the offset and
            // the unit's number.
            ASSERT_EQ(editor::unitAt(line, offset, kind.unit), expected)
                << "at " << offset << " of unit " << static_cast<int>(kind.unit);
        }
    }
}

}  // namespace
