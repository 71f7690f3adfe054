#include "advance_table.h"

#include <QFont>
#include <QPaintDevice>

#include <map>

namespace editor {

AdvanceTable::AdvanceTable(const QFont& font, QPaintDevice* device) : metrics_(font, device) {}

std::shared_ptr<AdvanceTable> AdvanceTable::forFont(const QFont& font, QPaintDevice* device)
{
    static std::map<QString, std::weak_ptr<AdvanceTable>> tables;
    const QString key = font.key() + QLatin1Char('@') + QString::number(device->logicalDpiX());
    std::weak_ptr<AdvanceTable>& slot = tables[key];
    std::shared_ptr<AdvanceTable> table = slot.lock();
    if (!table) {
        table = std::make_shared<AdvanceTable>(font, device);
        slot = table;
    }
    return table;
}

qreal AdvanceTable::firstAdvance(char32_t c)
{
    if (c < 0x10000) {
        std::unique_ptr<Page>& page = bmp_[c >> 8];
        if (!page) {
            page = std::make_unique<Page>();
            page->fill(-1.0f);
        }
        float& known = (*page)[c & 0xff];
        if (known < 0) {
            known = static_cast<float>(measure(c));
        }
        return known;
    }
    const auto it = astral_.find(c);
    if (it != astral_.end()) {
        return it.value();
    }
    const qreal a = measure(c);
    astral_.insert(c, a);
    return a;
}

qreal AdvanceTable::cluster(const QString& text)
{
    const auto it = clusters_.find(text);
    if (it != clusters_.end()) {
        return it.value();
    }
    const qreal a = metrics_.horizontalAdvance(text);
    clusters_.insert(text, a);
    return a;
}

qreal AdvanceTable::measure(char32_t c) const
{
    return metrics_.horizontalAdvance(QString::fromUcs4(&c, 1));
}

}  // namespace editor
