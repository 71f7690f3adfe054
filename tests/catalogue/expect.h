#pragma once

// Small helpers shared by the catalogue tests.

#include "compose.h"
#include "template_catalogue.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {
inline void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
}
}  // namespace catalogue

namespace testing_support {

inline const catalogue::SnippetTemplate& templateNo(int number)
{
    return catalogue::TemplateCatalogue::instance().at(number);
}

inline std::vector<std::string> defaultsOf(const catalogue::SnippetTemplate& t)
{
    std::vector<std::string> out;
    for (const auto& field : t.fields) {
        out.emplace_back(field.defaultText);
    }
    return out;
}

inline std::vector<std::string> emptyFieldsOf(const catalogue::SnippetTemplate& t)
{
    return std::vector<std::string>(t.fields.size());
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

// Gives the image number n: the middle of the draw interval [n/1000, (n+1)/1000).
class FixedRandom final : public catalogue::RandomSource {
public:
    explicit FixedRandom(int number) : u_((number + 0.5) / 1000.0) {}
    double draw() override
    {
        ++draws;
        return u_;
    }
    int draws = 0;

private:
    double u_;
};

// One field of a panel with the label that captions it, as the window shows them.
struct FieldCase {
    int number;
    std::size_t index;
    std::string name;
    std::string defaultText;
    catalogue::Rect rect;
    std::string captionName;
    std::string captionText;
    catalogue::Rect captionRect;
    friend void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }
};

inline void expectFieldAndCaption(const FieldCase& c)
{
    const auto& t = templateNo(c.number);
    ASSERT_LT(c.index, t.fields.size());
    const auto& field = t.fields[c.index];
    EXPECT_EQ(field.name, c.name);
    EXPECT_EQ(field.defaultText, c.defaultText);
    EXPECT_EQ(field.rect, c.rect);
    ASSERT_GE(field.caption, 0);
    ASSERT_LT(static_cast<std::size_t>(field.caption), t.labels.size());
    const auto& caption = t.labels[static_cast<std::size_t>(field.caption)];
    EXPECT_EQ(caption.name, c.captionName);
    EXPECT_EQ(caption.text, c.captionText);
    EXPECT_EQ(caption.rect, c.captionRect);
}

// How many times part stands in text, without overlaps.
inline std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

inline std::string compose(int number, const std::vector<std::string>& fields,
                           const std::vector<std::string>& items = {}, int image = 0)
{
    FixedRandom random(image);
    return catalogue::composeCode(templateNo(number), fields, items, random);
}

}  // namespace testing_support
