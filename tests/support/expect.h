#pragma once

// What the catalogue's GoogleTest tests share: the records, fed to the composer, and checks
// of a field with its caption.

#include "records.h"
#include "template_texts.h"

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

inline void PrintTo(const TemplateTexts& texts, std::ostream* os)
{
    *os << "template " << texts.number;
}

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

}  // namespace testing_support
