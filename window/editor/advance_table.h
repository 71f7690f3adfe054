#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QString>

#include <array>
#include <memory>

class QFont;
class QPaintDevice;

namespace editor {

// How far each character moves the pen in a face, measured once per character and shared by
// every box with the same face; and whether the face draws it itself.
class AdvanceTable {
public:
    struct Glyph {
        qreal advance = 0;
        // Drawn from a fallback face, which may make its line taller than the face's own.
        bool foreign = false;
    };

    AdvanceTable(const QFont& font, QPaintDevice* device);

    // The table for a face on a device, made on first use and kept while a box uses it.
    static std::shared_ptr<AdvanceTable> forFont(const QFont& font, QPaintDevice* device);

    Glyph glyph(char32_t c)
    {
        // Inline for what was met before: the measuring of a long line asks for every character.
        if (c < 0x10000) {
            if (const Page* page = bmp_[c >> 8].get()) {
                const float known = (*page)[c & 0xff];
                if (known >= 0) {
                    return {known, false};
                }
                if (known <= kForeign) {
                    return {kForeign - known, true};
                }
            }
        }
        return firstGlyph(c);
    }
    // Characters that are drawn as one (a letter and its marks, an emoji sequence), which may
    // come from another face than their first character alone.
    Glyph cluster(const QString& text);

private:
    Glyph firstGlyph(char32_t c);
    Glyph measure(char32_t c) const;
    bool drawsItself(char32_t c) const;

    // The BMP in pages of 256 characters, made when a character of theirs first comes: a
    // snippet meets a few pages (Latin, kana, some kanji), not all 65,536 characters. Each
    // holds its advance, or kUnknown, or for a character of a fallback face kForeign less its
    // advance: the common case is one look-up and one comparison.
    static constexpr float kUnknown = -1;
    static constexpr float kForeign = -2;
    using Page = std::array<float, 256>;
    QFontMetricsF metrics_;
    QRawFont face_;  // the face itself, without its fallbacks
    std::array<std::unique_ptr<Page>, 256> bmp_;
    QHash<char32_t, Glyph> astral_;
    QHash<QString, Glyph> clusters_;
};

}  // namespace editor
