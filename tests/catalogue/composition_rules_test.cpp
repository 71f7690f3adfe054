// The rules that every template's composition keeps, over the whole catalogue: the defaults
// compose the stored text (less its final line break and the differences the table names),
// every field empty leaves the fixed pieces, texts go in exactly as typed, each field at its own
// places, and only an image number draws. A new record is covered by its row in
// tests/support/template_texts.h.
#include "expect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <ostream>
#include <set>

namespace {

using namespace testing_support;
using catalogue::Kind;

// Texts that a field must take as they stand: quotes, apostrophes, angle brackets and
// backslashes unescaped, blanks at the ends untrimmed, line breaks, characters outside the BMP,
// markup that ends an attribute or a script, numbers that are no numbers, nothing at all.
const std::vector<std::string> kProbes = {
    "",
    "a\"b'c<d>e\\f",
    "\"><script>x</script>",
    "x\" onerror=\"y",
    " </SCRIPT>\t😀𠮷 ",
    "　全角　ようこそ",
    "\r\n",
    "<b>\r\n</b>",
    "\",\"",
    "don't \\n <stop>",
    "&amp;＆",
    "abc",
    " 500 ",
    "-1",
    "１００",
};

bool isFieldSlot(const std::string& name)
{
    return name != "N" && name != "ITEMS" && name != "COUNT";
}

// A text of its own for every field, which shows where each one lands.
std::map<std::string, std::string> markers(const catalogue::SnippetTemplate& t)
{
    std::map<std::string, std::string> out;
    for (const auto& field : t.fields) {
        out[std::string(field.name)] = "[" + std::string(field.name) + "]";
    }
    return out;
}

std::vector<std::string> inRecordOrder(const catalogue::SnippetTemplate& t,
                                       const std::map<std::string, std::string>& texts)
{
    std::vector<std::string> out;
    for (const auto& field : t.fields) {
        out.push_back(texts.at(std::string(field.name)));
    }
    return out;
}

std::string composed(const catalogue::SnippetTemplate& t, const std::map<std::string, std::string>& texts,
                     const std::vector<std::string>& items = {})
{
    return compose(t.number, inRecordOrder(t, texts), items, kImageNumber);
}

class EveryTemplate : public ::testing::TestWithParam<TemplateTexts> {
protected:
    const catalogue::SnippetTemplate& record() const { return templateNo(GetParam().number); }
};
class FixedTemplate : public EveryTemplate {};
class ComposedTemplate : public EveryTemplate {};

std::vector<TemplateTexts> rowsWhere(bool fixed)
{
    std::vector<TemplateTexts> out;
    std::copy_if(allTemplateTexts().begin(), allTemplateTexts().end(), std::back_inserter(out),
                 [fixed](const TemplateTexts& row) { return row.fixed() == fixed; });
    return out;
}

std::string rowName(const ::testing::TestParamInfo<TemplateTexts>& info)
{
    return "template" + std::to_string(info.param.number);
}

TEST(TemplateTexts, OneRowForEveryTemplateInNumberOrder)
{
    const auto& rows = allTemplateTexts();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(catalogue::TemplateCatalogue::kSize));
    for (std::size_t n = 0; n < rows.size(); ++n) {
        EXPECT_EQ(rows[n].number, static_cast<int>(n));
    }
}

TEST_P(EveryTemplate, StartsWithItsStoredText)
{
    EXPECT_EQ(record().initialCode, GetParam().stored);
}

// The composition's slots are the record's fields, each read by the composition; a fixed
// template has none, and only a list template composes a list.
TEST_P(EveryTemplate, CompositionReadsEveryFieldOfTheRecord)
{
    const TemplateTexts& row = GetParam();
    const auto& t = record();
    EXPECT_EQ(t.kind == Kind::Fixed, row.fixed());
    EXPECT_EQ(t.kind == Kind::ListComposed, row.listed());
    std::set<std::string> slots;
    for (const std::string& name : slotNames(row.composition)) {
        if (isFieldSlot(name)) {
            slots.insert(name);
        }
    }
    std::set<std::string> fields;
    for (const auto& field : t.fields) {
        fields.insert(std::string(field.name));
    }
    EXPECT_EQ(slots, fields);
}

TEST_P(FixedTemplate, GivesItsStoredTextWholeAndDrawsNothing)
{
    const TemplateTexts& row = GetParam();
    EXPECT_TRUE(record().fields.empty());
    EXPECT_TRUE(record().composition.empty());
    FixedRandom random(kImageNumber);
    EXPECT_EQ(catalogue::composeCode(record(), {}, {}, random), row.stored);
    EXPECT_EQ(random.draws, 0);
}

TEST_P(ComposedTemplate, DefaultsComposeTheStoredTextLessItsFinalBreak)
{
    const TemplateTexts& row = GetParam();
    const std::string expected = defaultsComposition(row);
    EXPECT_EQ(compose(row.number, defaultsOf(record()), {}, kImageNumber), expected);
    EXPECT_FALSE(expected.ends_with("\r\n"));
    // Every difference the table names is one of the stored text's.
    for (const Difference& d : row.differences) {
        EXPECT_EQ(occurrences(row.stored, d.stored), static_cast<std::size_t>(d.times)) << d.stored;
    }
    // And the table's composition says the same of the defaults.
    std::map<std::string, std::string> defaults;
    for (const auto& field : record().fields) {
        defaults[std::string(field.name)] = field.defaultText;
    }
    EXPECT_EQ(filled(row.composition, defaults), expected);
}

TEST_P(ComposedTemplate, EmptyFieldsLeaveTheFixedPieces)
{
    const TemplateTexts& row = GetParam();
    std::map<std::string, std::string> empty = markers(record());
    for (auto& [name, text] : empty) {
        text.clear();
    }
    EXPECT_EQ(compose(row.number, emptyFieldsOf(record()), {}, kImageNumber), filled(row.composition, empty));
}

// Each field alone holds a probe, the others a text of their own: the probe stands at that
// field's places exactly as typed, and nothing else moves.
TEST_P(ComposedTemplate, EveryFieldGoesInAsTypedAtItsOwnPlaces)
{
    const TemplateTexts& row = GetParam();
    const auto& t = record();
    EXPECT_EQ(composed(t, markers(t)), filled(row.composition, markers(t)));
    for (const std::string& probe : kProbes) {
        SCOPED_TRACE(probe);
        for (const auto& field : t.fields) {
            std::map<std::string, std::string> texts = markers(t);
            texts[std::string(field.name)] = probe;
            EXPECT_EQ(composed(t, texts), filled(row.composition, texts)) << field.name;
        }
        if (row.listed()) {
            const std::vector<std::string> items = {probe, "[next]"};
            EXPECT_EQ(composed(t, markers(t), items), filled(row.composition, markers(t), items));
        }
    }
}

// In the first field, or where there is none, in the list.
TEST_P(ComposedTemplate, AMegabyteGoesInWhole)
{
    const TemplateTexts& row = GetParam();
    const auto& t = record();
    const std::string big(1 << 20, 'x');
    std::map<std::string, std::string> texts = markers(t);
    std::vector<std::string> items;
    if (t.fields.empty()) {
        items.push_back(big);
    } else {
        texts[std::string(t.fields.front().name)] = big;
    }
    EXPECT_EQ(composed(t, texts, items), filled(row.composition, texts, items));
}

// Only the image number is drawn, once for the whole text.
TEST_P(EveryTemplate, DrawsOnceForAnImageNumberAndOtherwiseNever)
{
    const TemplateTexts& row = GetParam();
    FixedRandom random(kImageNumber);
    const std::vector<std::string> items = {"x"};
    catalogue::composeCode(record(), defaultsOf(record()), items, random);
    EXPECT_EQ(random.draws, row.composition.find("@N@") != std::string_view::npos ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryTemplate, ::testing::ValuesIn(allTemplateTexts()), rowName);
INSTANTIATE_TEST_SUITE_P(Catalogue, FixedTemplate, ::testing::ValuesIn(rowsWhere(true)), rowName);
INSTANTIATE_TEST_SUITE_P(Catalogue, ComposedTemplate, ::testing::ValuesIn(rowsWhere(false)), rowName);

}  // namespace
