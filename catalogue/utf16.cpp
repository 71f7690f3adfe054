#include "utf16.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace catalogue {

// One unit for each byte that begins a character, and one more for a character of four bytes,
// which takes a surrogate pair. Eight bytes at a time: most of a snippet, and of what is pasted
// into a field, is ASCII.
std::size_t utf16Length(std::string_view utf8)
{
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    std::size_t units = 0;
    std::size_t i = 0;
    for (; i + 8 <= utf8.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, utf8.data() + i, 8);
        if ((w & kHighBits) == 0) {
            units += 8;
            continue;
        }
        // In each byte's top bit: a continuation byte is 10xxxxxx, a lead of four bytes 11110xxx.
        const std::uint64_t continuation = w & ~(w << 1) & kHighBits;
        const std::uint64_t leadOfFour = w & (w << 1) & (w << 2) & (w << 3) & kHighBits;
        units += 8 - static_cast<std::size_t>(std::popcount(continuation)) +
                 static_cast<std::size_t>(std::popcount(leadOfFour));
    }
    for (; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        units += static_cast<std::size_t>((byte & 0xC0) != 0x80) + static_cast<std::size_t>(byte >= 0xF0);
    }
    return units;
}

std::u16string toUtf16(std::string_view utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80   ? 1
                                   : lead < 0xC2 ? 0
                                   : lead < 0xE0 ? 2
                                   : lead < 0xF0 ? 3
                                   : lead < 0xF5 ? 4
                                                 : 0;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = length > 0 && i + length <= utf8.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += length;
    }
    return out;
}

}  // namespace catalogue
