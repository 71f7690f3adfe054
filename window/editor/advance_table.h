#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <array>
#include <memory>

class QFont;
class QPaintDevice;

namespace editor {

// How far each character moves the pen in a face, measured once per character and shared by
// every box with the same face.
class AdvanceTable {
public:
    AdvanceTable(const QFont& font, QPaintDevice* device);

    // The table for a face on a device, made on first use and kept while a box uses it.
    static std::shared_ptr<AdvanceTable> forFont(const QFont& font, QPaintDevice* device);

    qreal advance(char32_t c)
    {
        // Inline for what was met before: the measuring of a long line asks for every character.
        if (c < 0x10000) {
            if (const Page* page = bmp_[c >> 8].get()) {
                const float known = (*page)[c & 0xff];
                if (known >= 0) {
                    return known;
                }
            }
        }
        return firstAdvance(c);
    }
    // Characters that are drawn as one (a letter and its marks, an emoji sequence), which may
    // come from another face than their first character alone.
    qreal cluster(const QString& text);

private:
    qreal firstAdvance(char32_t c);
    qreal measure(char32_t c) const;

    // The BMP in pages of 256 characters, made when a character of theirs first comes: a
    // snippet meets a few pages (Latin, kana, some kanji), not all 65,536 characters.
    using Page = std::array<float, 256>;
    QFontMetricsF metrics_;
    std::array<std::unique_ptr<Page>, 256> bmp_;
    QHash<char32_t, qreal> astral_;
    QHash<QString, qreal> clusters_;
};

}  // namespace editor
