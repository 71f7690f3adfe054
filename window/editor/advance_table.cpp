/*
 * Measures how far characters move the pen in one font on one device and remembers the results, so
 * QFontMetricsF is asked once per character or cluster. What the inline glyph() cannot answer
 * comes to firstGlyph(), which fills a page slot for the BMP or a hash entry above it; clusters
 * have a hash of their own.
 */
#include "advance_table.h"

#include <QFont>
#include <QPaintDevice>

#include <map>

namespace editor {

AdvanceTable::AdvanceTable(const QFont& font, QPaintDevice* device)
    : metrics_(font, device), face_(QRawFont::fromFont(font))
{
}

std::shared_ptr<AdvanceTable> AdvanceTable::forFont(const QFont& font, QPaintDevice* device)
{
    static std::map<QString, std::weak_ptr<AdvanceTable>> tables;
    const QString key = font.key() + QLatin1Char('@') + QString::number(device->logicalDpiX());
    // The map holds weak pointers, so it keeps no table alive; an expired slot stays and is filled
    // anew.
    std::weak_ptr<AdvanceTable>& slot = tables[key];
    std::shared_ptr<AdvanceTable> table = slot.lock();
    if (!table) {
        table = std::make_shared<AdvanceTable>(font, device);
        slot = table;
    }
    return table;
}

AdvanceTable::Glyph AdvanceTable::firstGlyph(char32_t c)
{
    if (c < 0x10000) {
        std::unique_ptr<Page>& page = bmp_[c >> 8];
        if (!page) {
            page = std::make_unique<Page>();
            page->fill(kUnknown);
        }
        // A foreign advance of 7.5 is kept as -2 - 7.5 = -9.5, and glyph() gets it back as -2 -
        // (-9.5) = 7.5.
        Glyph g = measure(c);
        // As the page has it from now on.
        const auto kept = static_cast<float>(g.advance);
        (*page)[c & 0xff] = g.foreign ? kForeign - kept : kept;
        g.advance = kept;
        return g;
    }
    // glyph() has no inline path for these, so each request comes through this hash.
    const auto it = astral_.find(c);
    if (it != astral_.end()) {
        return it.value();
    }
    return astral_.insert(c, measure(c)).value();
}

AdvanceTable::Glyph AdvanceTable::cluster(const QString& text)
{
    const auto it = clusters_.find(text);
    if (it != clusters_.end()) {
        return it.value();
    }
    Glyph g{metrics_.horizontalAdvance(text), false};
    for (char32_t c : text.toUcs4()) {
        g.foreign = g.foreign || !drawsItself(c);
    }
    return clusters_.insert(text, g).value();
}

AdvanceTable::Glyph AdvanceTable::measure(char32_t c) const
{
    return {metrics_.horizontalAdvance(QString::fromUcs4(&c, 1)), !drawsItself(c)};
}

bool AdvanceTable::drawsItself(char32_t c) const
{
    // Tabs, controls and format characters are drawn from no face at all.
    const QChar::Category category = QChar::category(c);
    return c == u'\t' || category == QChar::Other_Control || category == QChar::Other_Format ||
           face_.supportsCharacter(c);
}

}  // namespace editor
