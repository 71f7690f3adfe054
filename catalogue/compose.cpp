#include "compose.h"

#include "utf16.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

namespace catalogue {

namespace {

template <class... Ts> struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;  // clang 14 does not deduce aggregates by itself

std::size_t literalSize(const SnippetTemplate& snippet)
{
    std::size_t size = 0;
    for (const Piece& piece : snippet.composition) {
        if (const auto* literal = std::get_if<Literal>(&piece)) {
            size += literal->text.size();
        }
    }
    return size;
}

}  // namespace

int imageNumber(double u)
{
    // Guard the ends, so a source that strays outside [0, 1) still gives "0" to "999".
    if (!(u >= 0.0)) {
        return 0;
    }
    const double scaled = std::floor(u * 1000.0);
    return scaled >= 999.0 ? 999 : static_cast<int>(scaled);
}

namespace {

// The code as it grows and, when they are wanted, the places of the user's texts in it; without
// them it appends and nothing else.
template <bool kPlaces> class Writer {
public:
    explicit Writer(Composition& composition) : c_(composition) {}

    void literal(std::string_view text)
    {
        c_.code += text;
        if constexpr (kPlaces) {
            units_ += utf16Length(text);
        }
    }

    void users(std::vector<Place>& places, int source, std::string_view text)
    {
        if constexpr (kPlaces) {
            place(places, source, text);
        }
        c_.code += text;
    }

    void arrayLiteral(std::span<const std::string> items)
    {
        std::size_t size = 0;
        for (const std::string& item : items) {
            size += item.size() + 3;
        }
        std::string& out = c_.code;  // appended as composeCode always did: the fastest measured for a long list
        out.reserve(out.size() + size);
        if constexpr (kPlaces) {
            c_.entries.reserve(items.size());
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            out += i == 0 ? "\"" : ",\"";
            if constexpr (kPlaces) {
                units_ += i == 0 ? 1 : 2;
                place(c_.entries, static_cast<int>(i), items[i]);
                ++units_;  // the closing quote
            }
            out += items[i];
            out += '"';
        }
    }

private:
    void place(std::vector<Place>& places, int source, std::string_view text)
    {
        const std::size_t units = utf16Length(text);
        places.push_back({source, c_.code.size(), text.size(), units_, units});
        units_ += units;
    }

    Composition& c_;
    std::size_t units_ = 0;
};

template <bool kPlaces>
Composition compose(const SnippetTemplate& snippet, std::span<const std::string> fields,
                    std::span<const std::string> items, RandomSource& random)
{
    Composition c;
    if (snippet.kind == Kind::Fixed) {
        c.code = std::string(snippet.initialCode);
        return c;
    }
    c.code.reserve(literalSize(snippet) + 64);
    if constexpr (kPlaces) {
        c.fields.reserve(static_cast<std::size_t>(
            std::count_if(snippet.composition.begin(), snippet.composition.end(),
                          [](const Piece& p) { return std::holds_alternative<FieldText>(p); })));
    }
    Writer<kPlaces> out(c);
    std::optional<std::string> number;  // one draw serves the whole composition
    for (const Piece& piece : snippet.composition) {
        std::visit(Overloaded{
                       [&](const Literal& literal) { out.literal(literal.text); },
                       [&](const FieldText& field) {
                           const bool passed =
                               field.field >= 0 && static_cast<std::size_t>(field.field) < fields.size();
                           out.users(c.fields, field.field,
                                     passed ? std::string_view(fields[static_cast<std::size_t>(field.field)])
                                            : std::string_view());
                       },
                       [&](ImageNumber) {
                           if (!number) {
                               number = std::to_string(imageNumber(random.draw()));
                           }
                           out.literal(*number);
                       },
                       [&](ArrayLiteral) { out.arrayLiteral(items); },
                       [&](ItemCount) { out.literal(std::to_string(items.size())); },
                   },
                   piece);
    }
    return c;
}

}  // namespace

std::string arrayLiteral(std::span<const std::string> items)
{
    Composition c;
    Writer<false>(c).arrayLiteral(items);
    return std::move(c.code);
}

std::string composeCode(const SnippetTemplate& snippet, std::span<const std::string> fields,
                        std::span<const std::string> items, RandomSource& random)
{
    return compose<false>(snippet, fields, items, random).code;
}

Composition composeWithPlaces(const SnippetTemplate& snippet, std::span<const std::string> fields,
                              std::span<const std::string> items, RandomSource& random)
{
    return compose<true>(snippet, fields, items, random);
}

std::string composeCode(const SnippetTemplate& snippet, std::span<const std::string> fields,
                        std::span<const std::string> items)
{
    ClockSeededRandom random;
    return composeCode(snippet, fields, items, random);
}

}  // namespace catalogue
