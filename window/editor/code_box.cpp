#include "code_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QFontMetricsF>
#include <QGesture>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOption>
#include <QTextLine>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace editor {

namespace {

// The space that a plain text view leaves around its text, and the pixels the lines are
// placed after; the box keeps the same look.
constexpr qreal kMargin = 4;
// Lines up to this many characters are laid out whole; a longer one in chunks of about this
// many, so that shaping work follows the viewport and not the length of the line.
constexpr qsizetype kChunk = 256;
constexpr qreal kTabStop = 80;
// Around the caret, what an input method sees of the line.
constexpr qsizetype kSurrounding = 256;

bool joinsPrevious(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) ||
               (c >= 0x1F3FB && c <= 0x1F3FF);
    }
}

}  // namespace

// How far each character moves the pen in the box's face, measured once per character and
// shared by every box with the same face.
class AdvanceTable {
public:
    AdvanceTable(const QFont& font, QPaintDevice* device) : metrics_(font, device) {}

    static std::shared_ptr<AdvanceTable> forFont(const QFont& font, QPaintDevice* device)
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

    qreal advance(char32_t c)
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

    qreal cluster(const QString& text)
    {
        const auto it = clusters_.find(text);
        if (it != clusters_.end()) {
            return it.value();
        }
        const qreal a = metrics_.horizontalAdvance(text);
        clusters_.insert(text, a);
        return a;
    }

private:
    qreal measure(char32_t c) const { return metrics_.horizontalAdvance(QString::fromUcs4(&c, 1)); }

    // The BMP in pages of 256 characters, made when a character of theirs first comes: a
    // snippet meets a few pages (Latin, kana, some kanji), not all 65,536 characters.
    using Page = std::array<float, 256>;
    QFontMetricsF metrics_;
    std::array<std::unique_ptr<Page>, 256> bmp_;
    QHash<char32_t, qreal> astral_;
    QHash<QString, qreal> clusters_;
};

namespace {

class CodeBoxAccessible final : public QAccessibleWidget,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface {
public:
    explicit CodeBoxAccessible(CodeBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? box()->code() : QAccessibleWidget::text(t);
    }

    // The text interface.
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        const auto [from, to] = range();
        if (index == 0 && from != to) {
            *start = static_cast<int>(from);
            *end = static_cast<int>(to);
        }
    }
    int selectionCount() const override { return box()->caret() == box()->anchor() ? 0 : 1; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0) {
            box()->select(box()->caret(), box()->caret());
        }
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0) {
            box()->select(clamp(start), clamp(end));
        }
    }
    int cursorPosition() const override { return static_cast<int>(box()->caret()); }
    void setCursorPosition(int position) override { box()->select(clamp(position), clamp(position)); }
    QString text(int start, int end) const override
    {
        const QString& all = box()->code();
        start = static_cast<int>(clamp(start));
        end = static_cast<int>(clamp(end));
        return start < end ? all.mid(start, end - start) : QString();
    }
    int characterCount() const override { return static_cast<int>(box()->code().size()); }
    QRect characterRect(int offset) const override
    {
        const QRect r = box()->characterRect(clamp(offset));
        return QRect(box()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return static_cast<int>(box()->positionAt(box()->mapFromGlobal(point)));
    }
    void scrollToSubstring(int start, int) override { box()->ensureVisible(clamp(start)); }
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        if (type == QAccessible::CharBoundary || type == QAccessible::LineBoundary) {
            return piece(clamp(offset), type, start, end);
        }
        return QAccessibleTextInterface::textAtOffset(offset, type, start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        const qsizetype at = clamp(offset);
        if (type == QAccessible::CharBoundary) {
            return at == 0 ? empty(start, end) : piece(model().previousPosition(at), type, start, end);
        }
        if (type == QAccessible::LineBoundary) {
            const int line = model().lineAt(at);
            return line == 0 ? empty(start, end) : piece(model().lineStart(line - 1), type, start, end);
        }
        return QAccessibleTextInterface::textBeforeOffset(offset, type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        const qsizetype at = clamp(offset);
        if (type == QAccessible::CharBoundary) {
            const qsizetype next = model().nextPosition(at);
            return next >= model().size() ? empty(start, end) : piece(next, type, start, end);
        }
        if (type == QAccessible::LineBoundary) {
            const int line = model().lineAt(at);
            return line + 1 >= model().lineCount() ? empty(start, end)
                                                   : piece(model().lineStart(line + 1), type, start, end);
        }
        return QAccessibleTextInterface::textAfterOffset(offset, type, start, end);
    }

    // The editable text interface.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override
    {
        const qsizetype from = clamp(start);
        box()->replaceRange(from, std::max<qsizetype>(0, clamp(end) - from), text);
    }

private:
    CodeBox* box() const { return static_cast<CodeBox*>(widget()); }
    const CodeText& model() const { return box()->model(); }
    qsizetype clamp(int offset) const { return std::clamp<qsizetype>(offset, 0, box()->code().size()); }
    std::pair<qsizetype, qsizetype> range() const
    {
        const qsizetype caret = box()->caret();
        const qsizetype anchor = box()->anchor();
        return {std::min(caret, anchor), std::max(caret, anchor)};
    }
    static QString empty(int* start, int* end)
    {
        *start = *end = -1;
        return {};
    }
    // A character (a line break counting as one) or a line with its break, at a position.
    QString piece(qsizetype at, QAccessible::TextBoundaryType type, int* start, int* end) const
    {
        const CodeText& m = model();
        qsizetype from = at;
        qsizetype to = at;
        if (type == QAccessible::LineBoundary) {
            const int line = m.lineAt(at);
            from = m.lineStart(line);
            to = m.lineBreakEnd(line);
        } else {
            to = m.nextPosition(at);
            from = m.previousPosition(to);
            if (from > at) {
                from = at;
            }
        }
        *start = static_cast<int>(from);
        *end = static_cast<int>(to);
        return m.text().mid(from, to - from);
    }
};

QAccessibleInterface* accessibleCodeBox(const QString& className, QObject* object)
{
    if (className == QLatin1String("editor::CodeBox") && object != nullptr && object->isWidgetType()) {
        return new CodeBoxAccessible(static_cast<CodeBox*>(object));
    }
    return nullptr;
}

}  // namespace

// ---- the viewport and the bars

// The area the text is drawn in. What happens to it is the box's to handle; whatever the box
// leaves is the area's own, as for any widget.
class CodeBox::View final : public QWidget {
public:
    explicit View(CodeBox* box) : QWidget(box), box_(box) {}

    // The box is going: what its children meet while they go is theirs alone.
    void leave() { box_ = nullptr; }

protected:
    bool event(QEvent* event) override { return (box_ != nullptr && box_->viewEvent(event)) || QWidget::event(event); }

private:
    CodeBox* box_;
};

// A scroll bar whose style options the box reads to place it.
class CodeBox::Bar final : public QScrollBar {
public:
    using QScrollBar::initStyleOption;
    using QScrollBar::QScrollBar;
};

CodeBox::CodeBox(QWidget* parent) : QFrame(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleCodeBox);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setInputMethodHints(Qt::ImhMultiLine);
    setAcceptDrops(true);
    fontChanged();
}

CodeBox::~CodeBox()
{
    if (view_ != nullptr) {
        view_->leave();
    }
}

QWidget* CodeBox::viewport() const
{
    makeParts();
    return view_;
}

QScrollBar* CodeBox::horizontalScrollBar() const
{
    makeParts();
    return hbar_;
}

QScrollBar* CodeBox::verticalScrollBar() const
{
    makeParts();
    return vbar_;
}

void CodeBox::makeParts() const
{
    if (view_ != nullptr) {
        return;
    }
    auto* self = const_cast<CodeBox*>(this);
    view_ = new View(self);
    view_->setObjectName(QStringLiteral("qt_scrollarea_viewport"));
    view_->setBackgroundRole(QPalette::Base);
    view_->setAutoFillBackground(true);
    view_->setCursor(Qt::IBeamCursor);
    view_->setFocusProxy(self);
    view_->setAcceptDrops(acceptDrops());
    view_->setMouseTracking(hasMouseTracking());
    view_->grabGesture(Qt::PanGesture);
    hbar_ = new Bar(Qt::Horizontal, self);
    vbar_ = new Bar(Qt::Vertical, self);
    for (Bar* bar : {hbar_, vbar_}) {
        bar->setRange(0, 0);
        connect(bar, &QScrollBar::valueChanged, self, &CodeBox::updateView);
        // A style whose bars show only while they are of use places them anew when the
        // ranges settle.
        connect(bar, &QScrollBar::rangeChanged, self, &CodeBox::layOutParts, Qt::QueuedConnection);
    }
    hbar_->setSingleStep(20);
    vbar_->setSingleStep(1);
    self->layOutParts();
    if (isVisible()) {
        view_->show();
    }
}

// Where the bars, the corner between them and the viewport stand, as a scroll area of Qt's own
// places them: the bars at the end and the bottom of the space inside the frame (or of the
// whole box, where the style draws the frame around the viewport only).
void CodeBox::layOutParts()
{
    if (view_ == nullptr || layingOut_) {
        return;
    }
    layingOut_ = true;
    struct Need {
        bool shown;
        bool transient;
        int overlap;
    };
    auto need = [](Bar* bar) {
        QStyleOptionSlider option;
        bar->initStyleOption(&option);
        QStyle* style = bar->style();
        Need n{};
        n.transient = style->styleHint(QStyle::SH_ScrollBar_Transient, &option, bar) != 0;
        n.overlap = style->pixelMetric(QStyle::PM_ScrollView_ScrollBarOverlap, &option, bar);
        // Always on, unless the style shows its bars only while there is something to scroll.
        n.shown = !n.transient || (bar->minimum() < bar->maximum() && !bar->sizeHint().isEmpty());
        return n;
    };
    const Need h = need(hbar_);
    const Need v = need(vbar_);
    QStyleOption option(0);
    option.initFrom(this);
    const int hExtent = hbar_->sizeHint().height();
    const int vExtent = vbar_->sizeHint().width();
    const QRect whole = rect();
    const QPoint barsTaken(v.shown && v.overlap == 0 ? vExtent : 0, h.shown && h.overlap == 0 ? hExtent : 0);

    QRect controls;
    QRect area;
    if (frameStyle() != QFrame::NoFrame &&
        style()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, &option, this) != 0) {
        controls = whole;
        const int spacing = style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, &option, this);
        const QRect frame = whole.adjusted(0, 0, -barsTaken.x() - (v.shown ? spacing + v.overlap : 0),
                                           -barsTaken.y() - (h.shown ? spacing + h.overlap : 0));
        setFrameRect(QStyle::visualRect(option.direction, option.rect, frame));
        // The frame rect is in logical coordinates; the viewport's is mirrored back below.
        area = QStyle::visualRect(option.direction, option.rect, contentsRect());
    } else {
        setFrameRect(QStyle::visualRect(option.direction, option.rect, whole));
        controls = contentsRect();
        area = QRect(controls.topLeft(), controls.bottomRight() - barsTaken);
    }

    const QPoint cornerSize(v.shown ? vExtent : 0, h.shown ? hExtent : 0);
    // Where the bars, the corner and the viewport meet.
    const QPoint meet = controls.bottomRight() + QPoint(1, 1) - cornerSize;
    corner_ = v.shown && h.shown && h.overlap == 0 && v.overlap == 0
                  ? QStyle::visualRect(option.direction, option.rect, QRect(meet, QSize(vExtent, hExtent)))
                  : QRect();
    if (h.shown) {
        QRect r(QPoint(controls.left(), meet.y()), QPoint(meet.x() - 1, controls.bottom()));
        if (h.transient) {
            r.adjust(0, 0, cornerSize.x(), 0);
        }
        hbar_->setGeometry(QStyle::visualRect(option.direction, option.rect, r));
    }
    if (v.shown) {
        QRect r(QPoint(meet.x(), controls.top()), QPoint(controls.right(), meet.y() - 1));
        if (v.transient) {
            r.adjust(0, 0, 0, cornerSize.y());
        }
        vbar_->setGeometry(QStyle::visualRect(option.direction, option.rect, r));
    }
    hbar_->setVisible(h.shown);
    vbar_->setVisible(v.shown);
    view_->setGeometry(QStyle::visualRect(option.direction, option.rect, area));
    layingOut_ = false;
}

bool CodeBox::viewEvent(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Resize:
    case QEvent::Paint:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
        // The box's own handlers, with the event as the viewport had it.
        return QFrame::event(e);
    case QEvent::LayoutRequest:
    case QEvent::Gesture:
    case QEvent::GestureOverride:
        return event(e);
    default:
        return false;
    }
}

void CodeBox::updateView()
{
    if (view_ != nullptr) {
        view_->update();
    }
}

QSize CodeBox::sizeHint() const
{
    return {256, 192};
}

QSize CodeBox::minimumSizeHint() const
{
    const int hExtent = horizontalScrollBar()->sizeHint().height();
    const int vExtent = verticalScrollBar()->sizeHint().width();
    int extra = 2 * frameWidth();
    QStyleOption option;
    option.initFrom(this);
    if (frameStyle() != QFrame::NoFrame &&
        style()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, &option, this) != 0) {
        extra += style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, &option, this);
    }
    return {hbar_->sizeHint().width() + vExtent + extra, vbar_->sizeHint().height() + hExtent + extra};
}

void CodeBox::wheelEvent(QWheelEvent* e)
{
    // Mostly sideways turns the horizontal bar; anything else the vertical one.
    const QPoint delta = e->angleDelta();
    QCoreApplication::sendEvent(std::abs(delta.x()) > std::abs(delta.y()) ? horizontalScrollBar() : verticalScrollBar(),
                                e);
}

void CodeBox::setCode(const QString& code)
{
    const QString old = text_.text();
    if (!measured_) {
        // Nothing measured yet: the text is all there is to keep until the box is needed.
        preedit_.clear();
        text_.setText(code);
        geometries_.clear();
        layouts_.clear();
        newCodeIn(old, code);
        return;
    }
    // A composition changes the text around the field's place; the rest, often one long line of
    // list entries, is the same as before and keeps its measures and layouts.
    const qsizetype shorter = std::min(old.size(), code.size());
    const char16_t* a = reinterpret_cast<const char16_t*>(old.constData());
    const char16_t* b = reinterpret_cast<const char16_t*>(code.constData());
    const qsizetype prefix = std::mismatch(a, a + shorter, b).first - a;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && a[old.size() - 1 - suffix] == b[code.size() - 1 - suffix]) {
        ++suffix;
    }
    const int oldLines = text_.lineCount();
    const int first = std::max(0, text_.lineAt(prefix) - 1);
    const int lastOld = std::min(oldLines - 1, text_.lineAt(old.size() - suffix) + 1);
    preedit_.clear();
    text_.setText(code, prefix, suffix);
    const int delta = text_.lineCount() - oldLines;
    const int lastNew = lastOld + delta;

    auto keep = [&](int line) { return line < first ? line : line > lastOld ? line + delta : -1; };
    std::unordered_map<int, LineGeometry> geometries;
    for (auto& [line, g] : geometries_) {
        if (const int to = keep(line); to >= 0) {
            geometries.emplace(to, std::move(g));
        }
    }
    geometries_ = std::move(geometries);
    std::unordered_map<quint64, std::unique_ptr<QTextLayout>> layouts;
    for (auto& [key, layout] : layouts_) {
        if (const int to = keep(static_cast<int>(key >> 32)); to >= 0) {
            layouts.emplace((static_cast<quint64>(to) << 32) | (key & 0xffffffffu), std::move(layout));
        }
    }
    layouts_ = std::move(layouts);
    std::vector<qreal> widths(static_cast<std::size_t>(text_.lineCount()));
    for (int line = 0; line < text_.lineCount(); ++line) {
        const int from = line < first ? line : line > lastNew ? line - delta : -1;
        if (from >= 0) {
            widths[static_cast<std::size_t>(line)] = widths_[static_cast<std::size_t>(from)];
        } else {
            const bool chunked = text_.lineEnd(line) - text_.lineStart(line) > kChunk;
            widths[static_cast<std::size_t>(line)] = chunked ? lineGeometry(line).width : measure(line, nullptr);
        }
    }
    widths_ = std::move(widths);
    maxWidth_ = widths_.empty() ? 0 : *std::max_element(widths_.begin(), widths_.end());

    newCodeIn(old, code);
}

// A new text is in: the caret goes to its start, the view to its top, and listeners hear of it.
void CodeBox::newCodeIn(const QString& old, const QString& code)
{
    caret_ = anchor_ = 0;
    wantedX_ = -1;
    updateScrollBars();
    if (view_ != nullptr) {
        vbar_->setValue(0);
        hbar_->setValue(0);
    }
    updateView();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, old, code);
        QAccessible::updateAccessibility(&event);
    }
    updateMicroFocus();
    emit textChanged();
}

// ---- measuring and laying out

void CodeBox::fontChanged()
{
    geometries_.clear();
    layouts_.clear();
    measured_ = false;
    if (isVisible()) {
        ensureMeasured();
        updateScrollBars();
    }
    updateView();
}

void CodeBox::ensureMeasured() const
{
    if (measured_) {
        return;
    }
    // Set first: measuring the lines below comes back here through measure().
    measured_ = true;
    makeParts();
    advances_ = AdvanceTable::forFont(font(), viewport());
    QTextLayout probe(QStringLiteral("x"), font(), viewport());
    probe.beginLayout();
    QTextLine line = probe.createLine();
    line.setLeadingIncluded(true);
    probe.endLayout();
    lineHeight_ = line.height() + (line.leading() < 0 ? std::ceil(line.leading()) : 0);
    if (lineHeight_ <= 0) {
        lineHeight_ = 1;
    }
    // The bars' ranges come from the measures, so they are right from here on.
    auto* self = const_cast<CodeBox*>(this);
    self->updateWidths();
    self->updateScrollBars();
}

qreal CodeBox::measure(int line, LineGeometry* geometry) const
{
    ensureMeasured();
    const qsizetype start = text_.lineStart(line);
    const qsizetype end = text_.lineEnd(line);
    const char16_t* s = reinterpret_cast<const char16_t*>(text_.text().constData());
    AdvanceTable& table = *advances_;
    qreal x = 0;
    qsizetype nextCut = start + kChunk;
    if (geometry != nullptr) {
        geometry->starts.assign(1, 0);
        geometry->xs.assign(1, 0);
    }
    auto codePointAt = [&](qsizetype i, qsizetype* length) -> char32_t {
        if (QChar::isHighSurrogate(s[i]) && i + 1 < end && QChar::isLowSurrogate(s[i + 1])) {
            *length = 2;
            return QChar::surrogateToUcs4(s[i], s[i + 1]);
        }
        *length = 1;
        return s[i];
    };
    for (qsizetype i = start; i < end;) {
        // Most of a snippet is Latin text that nothing joins: one look-up a character.
        const char16_t u = s[i];
        if (u < 0x300 && u != u'\t' && (i + 1 >= end || s[i + 1] < 0x300)) {
            if (geometry != nullptr && i >= nextCut) {
                geometry->starts.push_back(i - start);
                geometry->xs.push_back(x);
                nextCut = i + kChunk;
            }
            x += table.advance(u);
            ++i;
            continue;
        }
        qsizetype length = 1;
        const char32_t c = codePointAt(i, &length);
        // Marks, joiners and selectors stay with the character before them: such a cluster may
        // come from another face than its first character alone, so it is measured whole.
        qsizetype j = i + length;
        bool joined = false;
        while (j < end) {
            qsizetype next = 1;
            const char32_t d = codePointAt(j, &next);
            const bool afterJoiner = s[j - 1] == 0x200D;
            if (!afterJoiner && (d < 0x300 || !joinsPrevious(d))) {
                break;
            }
            joined = true;
            j += next;
        }
        if (geometry != nullptr && i >= nextCut) {
            geometry->starts.push_back(i - start);
            geometry->xs.push_back(x);
            nextCut = i + kChunk;
        }
        if (c == u'\t') {
            x += (std::floor(x / kTabStop) + 1) * kTabStop - x;
        } else if (joined) {
            x += table.cluster(text_.text().mid(i, j - i));
        } else {
            x += table.advance(c);
        }
        i = j;
    }
    if (geometry != nullptr) {
        geometry->width = x;
    }
    return x;
}

const CodeBox::LineGeometry& CodeBox::lineGeometry(int line) const
{
    auto it = geometries_.find(line);
    if (it == geometries_.end()) {
        LineGeometry g;
        measure(line, &g);
        it = geometries_.emplace(line, std::move(g)).first;
    }
    return it->second;
}

CodeBox::Chunk CodeBox::chunk(int line, int index) const
{
    const qsizetype start = text_.lineStart(line);
    const qsizetype length = text_.lineEnd(line) - start;
    if (length <= kChunk) {
        return {start, length, 0};
    }
    const LineGeometry& g = lineGeometry(line);
    const auto i = static_cast<std::size_t>(index);
    const qsizetype end = i + 1 < g.starts.size() ? g.starts[i + 1] : length;
    return {start + g.starts[i], end - g.starts[i], g.xs[i]};
}

int CodeBox::chunkAt(int line, qsizetype position) const
{
    if (text_.lineEnd(line) - text_.lineStart(line) <= kChunk) {
        return 0;
    }
    const LineGeometry& g = lineGeometry(line);
    const auto it = std::upper_bound(g.starts.begin(), g.starts.end(), position - text_.lineStart(line));
    return std::max(0, static_cast<int>(it - g.starts.begin()) - 1);
}

int CodeBox::chunkAtX(int line, qreal x) const
{
    if (text_.lineEnd(line) - text_.lineStart(line) <= kChunk) {
        return 0;
    }
    const LineGeometry& g = lineGeometry(line);
    const auto it = std::upper_bound(g.xs.begin(), g.xs.end(), x);
    return std::max(0, static_cast<int>(it - g.xs.begin()) - 1);
}

QTextLayout* CodeBox::layoutFor(int line, int index) const
{
    const quint64 key = (static_cast<quint64>(line) << 32) | static_cast<quint32>(index);
    auto it = layouts_.find(key);
    if (it != layouts_.end()) {
        return it->second.get();
    }
    // Only what is on screen is kept: a scroll through a long line must not pile up layouts.
    if (layouts_.size() > 512) {
        layouts_.clear();
    }
    const Chunk c = chunk(line, index);
    auto layout = std::make_unique<QTextLayout>(text_.text().mid(c.start, c.length), font(), viewport());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    if (c.length < text_.lineEnd(line) - text_.lineStart(line)) {
        // A chunk of a long line stands left to right after the one before it, whatever its
        // characters: ordering a megabyte paragraph's runs would mean laying it out whole.
        option.setTextDirection(Qt::LeftToRight);
    }
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine l = layout->createLine();
    l.setLeadingIncluded(true);
    l.setLineWidth(std::numeric_limits<int>::max() / 2);
    l.setPosition(QPointF(kMargin + c.x, 0));
    layout->endLayout();
    return layouts_.emplace(key, std::move(layout)).first->second.get();
}

void CodeBox::updateWidths()
{
    widths_.resize(static_cast<std::size_t>(text_.lineCount()));
    maxWidth_ = 0;
    for (int line = 0; line < text_.lineCount(); ++line) {
        const bool chunked = text_.lineEnd(line) - text_.lineStart(line) > kChunk;
        const qreal w = chunked ? lineGeometry(line).width : measure(line, nullptr);
        widths_[static_cast<std::size_t>(line)] = w;
        maxWidth_ = std::max(maxWidth_, w);
    }
}

int CodeBox::visibleLines() const
{
    ensureMeasured();
    // Whole lines that fit below the top margin, as a plain text view counts them for its bar.
    const qreal visible = viewport()->height() - kMargin - 1;
    qreal y = lineHeight_ + kMargin;
    int n = 0;
    while (y <= visible && n < text_.lineCount()) {
        ++n;
        y += lineHeight_;
    }
    return n;
}

void CodeBox::updateScrollBars()
{
    if (!measured_ && !isVisible()) {
        return;  // set when the box is shown, or when something needs the measures first
    }
    ensureMeasured();
    const int n = visibleLines();
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, std::max(0, text_.lineCount() - n));
    v->setPageStep(std::max(1, n));
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, std::max(0, static_cast<int>(maxWidth_ + 2 * kMargin) - viewport()->width()));
    h->setPageStep(viewport()->width());
}

int CodeBox::topLine() const
{
    return vbar_ != nullptr ? vbar_->value() : 0;
}

qreal CodeBox::lineY(int line) const
{
    ensureMeasured();
    const int top = topLine();
    return (line - top) * lineHeight_ + (top == 0 ? kMargin : 0);
}

qreal CodeBox::lineX() const
{
    return hbar_ != nullptr ? -hbar_->value() : 0;
}

qreal CodeBox::xOf(qsizetype position) const
{
    ensureMeasured();
    const int line = text_.lineAt(position);
    const int index = chunkAt(line, position);
    const Chunk c = chunk(line, index);
    return layoutFor(line, index)->lineAt(0).cursorToX(static_cast<int>(position - c.start));
}

qsizetype CodeBox::positionAtX(int line, qreal x) const
{
    ensureMeasured();
    const int index = chunkAtX(line, x - kMargin);
    const Chunk c = chunk(line, index);
    const int at = layoutFor(line, index)->lineAt(0).xToCursor(x, QTextLine::CursorBetweenCharacters);
    return c.start + at;
}

qsizetype CodeBox::positionAtViewport(QPointF point) const
{
    ensureMeasured();
    const int top = topLine();
    const qreal y = point.y() - (top == 0 ? kMargin : 0);
    const int line = std::clamp(top + static_cast<int>(std::floor(y / lineHeight_)), 0, text_.lineCount() - 1);
    return positionAtX(line, point.x() - lineX());
}

QRect CodeBox::characterRect(qsizetype position) const
{
    ensureMeasured();
    const int line = text_.lineAt(position);
    const qreal x = xOf(position) + lineX();
    const qsizetype next = text_.nextPosition(position);
    const qreal right = next <= text_.lineEnd(line) && next > position ? xOf(next) + lineX() : x + 1;
    const QPoint origin = viewport()->pos();
    return QRectF(x, lineY(line), std::max<qreal>(1, right - x), lineHeight_).toAlignedRect().translated(origin);
}

qsizetype CodeBox::positionAt(QPoint point) const
{
    return positionAtViewport(point - viewport()->pos());
}

// ---- painting

void CodeBox::paintEvent(QPaintEvent* event)
{
    ensureMeasured();
    QPainter painter(viewport());
    QRect area = event->rect();
    // The right margin stays clear, as in a plain text view: nothing is drawn past the widest
    // line's end and its margin.
    const int maxX =
        static_cast<int>(lineX() + std::max<qreal>(viewport()->width(), maxWidth_ + 2 * kMargin) - kMargin + 1);
    area.setRight(std::min(area.right(), maxX));
    painter.setClipRect(area);
    const QPalette& pal = palette();
    painter.setPen(pal.text().color());
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    QTextCharFormat selected;
    selected.setBackground(pal.brush(group, QPalette::Highlight));
    selected.setForeground(pal.brush(group, QPalette::HighlightedText));
    const auto [selFrom, selTo] = selection();
    const qreal left = horizontalScrollBar()->value() - kMargin;
    const qreal right = left + viewport()->width() + kMargin;
    const QPointF offset(lineX(), 0);
    const bool showCaret = hasFocus() && caretOn_ && preedit_.isEmpty();
    const int caretLine = text_.lineAt(caret_);

    for (int line = topLine(); line < text_.lineCount(); ++line) {
        const qreal y = lineY(line);
        if (y > area.bottom()) {
            break;
        }
        if (y + lineHeight_ < area.top()) {
            continue;
        }
        const qsizetype lineEnd = text_.lineEnd(line);
        const int firstChunk = chunkAtX(line, std::max<qreal>(0, left));
        int lastChunk = chunkAtX(line, std::max<qreal>(0, right));
        qreal shift = 0;
        for (int index = firstChunk; index <= lastChunk; ++index) {
            const Chunk c = chunk(line, index);
            const bool last = c.start + c.length >= lineEnd;
            QList<QTextLayout::FormatRange> ranges;
            // A selection that goes on past the line's end covers its line break too.
            const qsizetype to = std::min(selTo, last ? c.start + c.length + 1 : c.start + c.length);
            const qsizetype from = std::max(selFrom, c.start);
            if (selFrom != selTo && from < to) {
                ranges.append({static_cast<int>(from - c.start), static_cast<int>(to - from), selected});
            }
            const QPointF at = offset + QPointF(shift, y);
            const bool hasPreedit =
                !preedit_.isEmpty() && line == caretLine && caret_ >= c.start && (caret_ < c.start + c.length || last);
            if (hasPreedit) {
                // The conversion in progress is drawn inside the text at the caret; the rest
                // of the line moves aside for it.
                QTextLayout layout(text_.text().mid(c.start, c.length), font(), viewport());
                QTextOption option;
                option.setWrapMode(QTextOption::NoWrap);
                if (c.length < lineEnd - text_.lineStart(line)) {
                    option.setTextDirection(Qt::LeftToRight);
                }
                layout.setTextOption(option);
                layout.setPreeditArea(static_cast<int>(caret_ - c.start), preedit_);
                QList<QTextLayout::FormatRange> formats;
                for (QTextLayout::FormatRange f : preeditFormats_) {
                    f.start += static_cast<int>(caret_ - c.start);
                    formats.append(f);
                }
                layout.setFormats(formats);
                layout.beginLayout();
                QTextLine l = layout.createLine();
                l.setLeadingIncluded(true);
                l.setLineWidth(std::numeric_limits<int>::max() / 2);
                l.setPosition(QPointF(kMargin + c.x, 0));
                layout.endLayout();
                layout.draw(&painter, at, {}, area);
                if (preeditCursor_ >= 0) {
                    layout.drawCursor(&painter, at, layout.preeditAreaPosition() + preeditCursor_, 1);
                }
                shift += l.naturalTextWidth() - layoutFor(line, index)->lineAt(0).naturalTextWidth();
                lastChunk = chunkAtX(line, std::max<qreal>(0, right - shift));
                continue;
            }
            QTextLayout* layout = layoutFor(line, index);
            layout->draw(&painter, at, ranges, area);
            if (showCaret && line == caretLine && caret_ >= c.start && (caret_ < c.start + c.length || last)) {
                layout->drawCursor(&painter, at, static_cast<int>(caret_ - c.start), 1);
            }
            if (dropCaret_ >= c.start && (dropCaret_ < c.start + c.length || last) &&
                text_.lineAt(dropCaret_) == line) {
                layout->drawCursor(&painter, at, static_cast<int>(dropCaret_ - c.start), 1);
            }
        }
    }
}

// ---- editing

const CodeText& CodeBox::model() const
{
    return text_;
}

std::pair<qsizetype, qsizetype> CodeBox::selection() const
{
    return std::minmax(caret_, anchor_);
}

QString CodeBox::selectedText() const
{
    const auto [from, to] = selection();
    return text_.text().mid(from, to - from);
}

void CodeBox::changed(qsizetype position, qsizetype removed, const QString& removedText, const QString& inserted)
{
    Q_UNUSED(removed);
    const int lines = static_cast<int>(widths_.size());
    if (!measured_) {
        // Measured as a whole when first needed, edit included.
        geometries_.clear();
        layouts_.clear();
    } else if (lines == text_.lineCount() && !removedText.contains(QChar(u'\n')) &&
               !removedText.contains(QChar(u'\r')) && !removedText.contains(QChar(0x2028)) &&
               !removedText.contains(QChar(0x2029))) {
        // Within one line: only that line is measured and laid out again.
        const int line = text_.lineAt(position);
        geometries_.erase(line);
        for (auto it = layouts_.begin(); it != layouts_.end();) {
            it = static_cast<int>(it->first >> 32) == line ? layouts_.erase(it) : std::next(it);
        }
        const bool chunked = text_.lineEnd(line) - text_.lineStart(line) > kChunk;
        widths_[static_cast<std::size_t>(line)] = chunked ? lineGeometry(line).width : measure(line, nullptr);
        maxWidth_ = *std::max_element(widths_.begin(), widths_.end());
    } else {
        geometries_.clear();
        layouts_.clear();
        updateWidths();
    }
    updateScrollBars();
    updateView();
    if (QAccessible::isActive()) {
        if (!removedText.isEmpty() && !inserted.isEmpty()) {
            QAccessibleTextUpdateEvent event(this, static_cast<int>(position), removedText, inserted);
            QAccessible::updateAccessibility(&event);
        } else if (!inserted.isEmpty()) {
            QAccessibleTextInsertEvent event(this, static_cast<int>(position), inserted);
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleTextRemoveEvent event(this, static_cast<int>(position), removedText);
            QAccessible::updateAccessibility(&event);
        }
    }
    emit textChanged();
}

void CodeBox::edit(qsizetype position, qsizetype length, const QString& text, bool merge)
{
    const QString removed = text_.text().mid(position, length);
    if (removed.isEmpty() && text.isEmpty()) {
        return;
    }
    text_.replace(position, length, text, merge);
    caret_ = anchor_ = position + text.size();
    changed(position, length, removed, text);
    wantedX_ = -1;
    caretMoved();
    ensureCaretVisible();
}

void CodeBox::replaceRange(qsizetype position, qsizetype length, const QString& text)
{
    position = std::clamp<qsizetype>(position, 0, text_.size());
    length = std::clamp<qsizetype>(length, 0, text_.size() - position);
    edit(position, length, text, false);
}

void CodeBox::insertTyped(const QString& text)
{
    const auto [from, to] = selection();
    edit(from, to - from, text, from == to);
}

void CodeBox::deleteSelection()
{
    const auto [from, to] = selection();
    if (from != to) {
        edit(from, to - from, QString(), false);
    }
}

void CodeBox::select(qsizetype anchor, qsizetype caret)
{
    const qsizetype n = text_.size();
    anchor_ = std::clamp<qsizetype>(anchor, 0, n);
    caret_ = std::clamp<qsizetype>(caret, 0, n);
    text_.endMerge();
    wantedX_ = -1;
    caretMoved();
    ensureCaretVisible();
}

void CodeBox::moveTo(qsizetype position, bool keepAnchor, bool keepX)
{
    if (!keepX) {
        wantedX_ = -1;
    }
    moveTo(keepAnchor ? anchor_ : position, position);
}

void CodeBox::moveTo(qsizetype anchor, qsizetype caret)
{
    const qsizetype oldCaret = caret_;
    const qsizetype oldAnchor = anchor_;
    caret_ = std::clamp<qsizetype>(caret, 0, text_.size());
    anchor_ = std::clamp<qsizetype>(anchor, 0, text_.size());
    text_.endMerge();
    if (oldCaret != caret_ || oldAnchor != anchor_) {
        caretMoved();
    }
    ensureCaretVisible();
}

void CodeBox::moveLines(int lines, bool keepAnchor)
{
    const int line = text_.lineAt(caret_);
    const int target = std::clamp(line + lines, 0, text_.lineCount() - 1);
    if (target == line) {
        // Down on the last line and up on the first go nowhere, and the selection stays.
        if (lines > 0 && std::abs(lines) > 1) {
            moveTo(text_.size(), keepAnchor);
        } else if (lines < 0 && std::abs(lines) > 1) {
            moveTo(0, keepAnchor);
        } else if (!keepAnchor && caret_ != anchor_) {
            moveTo(caret_, false, true);
        }
        return;
    }
    if (wantedX_ < 0) {
        wantedX_ = xOf(caret_);
    }
    moveTo(positionAtX(target, wantedX_), keepAnchor, true);
}

void CodeBox::caretMoved()
{
    restartBlink();
    updateView();
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent cursor(this, static_cast<int>(caret_));
        QAccessible::updateAccessibility(&cursor);
        const auto [from, to] = selection();
        QAccessibleTextSelectionEvent chosen(this, static_cast<int>(from), static_cast<int>(to));
        QAccessible::updateAccessibility(&chosen);
    }
    updateMicroFocus();
}

void CodeBox::ensureVisible(qsizetype position)
{
    ensureMeasured();
    updateScrollBars();
    const int line = text_.lineAt(position);
    const int top = topLine();
    const int n = std::max(1, visibleLines());
    if (line < top) {
        verticalScrollBar()->setValue(line);
    } else if (line >= top + n) {
        verticalScrollBar()->setValue(line - n + 1);
    }
    const qreal x = xOf(position) - horizontalScrollBar()->value();
    const int width = viewport()->width();
    if (x < 0 || x + 1 > width) {
        horizontalScrollBar()->setValue(static_cast<int>(x + horizontalScrollBar()->value()) - width / 2);
    }
}

void CodeBox::ensureCaretVisible()
{
    ensureVisible(caret_);
}

void CodeBox::restartBlink()
{
    caretOn_ = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flash >= 2) {
        blink_.start(flash / 2, this);
    } else {
        blink_.stop();
    }
}

void CodeBox::copy() const
{
    const QString text = selectedText();
    if (!text.isEmpty()) {
        QGuiApplication::clipboard()->setText(text);
    }
}

void CodeBox::cut()
{
    copy();
    deleteSelection();
}

void CodeBox::paste(bool selection)
{
    const QString text = QGuiApplication::clipboard()->text(selection ? QClipboard::Selection : QClipboard::Clipboard);
    if (!text.isEmpty()) {
        insertTyped(text);
        text_.endMerge();
    }
}

void CodeBox::undo()
{
    // Undoing an edit puts back what it removed in place of what it inserted.
    if (const CodeText::Edit* e = text_.undo()) {
        showHistoryStep(e->position, e->inserted, e->removed);
    }
}

void CodeBox::redo()
{
    if (const CodeText::Edit* e = text_.redo()) {
        showHistoryStep(e->position, e->removed, e->inserted);
    }
}

void CodeBox::showHistoryStep(qsizetype position, QString removed, QString inserted)
{
    caret_ = anchor_ = position + inserted.size();
    changed(position, removed.size(), removed, inserted);
    caretMoved();
    ensureCaretVisible();
}

void CodeBox::selectAll()
{
    anchor_ = 0;
    caret_ = text_.size();
    text_.endMerge();
    caretMoved();
}

// ---- keyboard

namespace {

bool isEditKey(QKeyEvent* e)
{
    static const QKeySequence::StandardKey keys[] = {QKeySequence::SelectAll,
                                                     QKeySequence::Copy,
                                                     QKeySequence::Cut,
                                                     QKeySequence::Paste,
                                                     QKeySequence::Undo,
                                                     QKeySequence::Redo,
                                                     QKeySequence::Delete,
                                                     QKeySequence::Backspace,
                                                     QKeySequence::DeleteStartOfWord,
                                                     QKeySequence::DeleteEndOfWord,
                                                     QKeySequence::DeleteEndOfLine,
                                                     QKeySequence::MoveToNextChar,
                                                     QKeySequence::MoveToPreviousChar,
                                                     QKeySequence::SelectNextChar,
                                                     QKeySequence::SelectPreviousChar,
                                                     QKeySequence::MoveToNextWord,
                                                     QKeySequence::MoveToPreviousWord,
                                                     QKeySequence::SelectNextWord,
                                                     QKeySequence::SelectPreviousWord,
                                                     QKeySequence::MoveToStartOfLine,
                                                     QKeySequence::MoveToEndOfLine,
                                                     QKeySequence::SelectStartOfLine,
                                                     QKeySequence::SelectEndOfLine,
                                                     QKeySequence::MoveToStartOfDocument,
                                                     QKeySequence::MoveToEndOfDocument,
                                                     QKeySequence::SelectStartOfDocument,
                                                     QKeySequence::SelectEndOfDocument,
                                                     QKeySequence::MoveToNextLine,
                                                     QKeySequence::MoveToPreviousLine,
                                                     QKeySequence::SelectNextLine,
                                                     QKeySequence::SelectPreviousLine,
                                                     QKeySequence::MoveToNextPage,
                                                     QKeySequence::MoveToPreviousPage,
                                                     QKeySequence::SelectNextPage,
                                                     QKeySequence::SelectPreviousPage,
                                                     QKeySequence::InsertParagraphSeparator,
                                                     QKeySequence::InsertLineSeparator};
    for (QKeySequence::StandardKey key : keys) {
        if (e->matches(key)) {
            return true;
        }
    }
    return false;
}

// What a key types: printable characters, never a control character or a shortcut's letter.
bool isTyping(QKeyEvent* e)
{
    const QString text = e->text();
    if (text.isEmpty()) {
        return false;
    }
    const Qt::KeyboardModifiers mods = e->modifiers();
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
        return false;
    }
    const char32_t c = text.at(0).isHighSurrogate() && text.size() > 1 ? QChar::surrogateToUcs4(text.at(0), text.at(1))
                                                                       : text.at(0).unicode();
    return QChar::isPrint(c) || QChar::category(c) == QChar::Other_Format ||
           QChar::category(c) == QChar::Other_PrivateUse;
}

}  // namespace

bool CodeBox::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Keys that the box uses itself win over the window's shortcuts while it has the focus.
        auto* key = static_cast<QKeyEvent*>(event);
        if (isEditKey(key) || isTyping(key)) {
            event->accept();
            return true;
        }
    }
    switch (event->type()) {
    case QEvent::AcceptDropsChange:
        if (view_ != nullptr) {
            view_->setAcceptDrops(acceptDrops());
        }
        return true;
    case QEvent::MouseTrackingChange:
        if (view_ != nullptr) {
            view_->setMouseTracking(hasMouseTracking());
        }
        return true;
    case QEvent::Resize:
        // The box's own size: its parts move. The viewport's resizes reach resizeEvent().
        layOutParts();
        return true;
    case QEvent::Paint: {
        if (corner_.isValid()) {
            QStyleOption option;
            option.initFrom(this);
            option.rect = corner_;
            QPainter painter(this);
            style()->drawPrimitive(QStyle::PE_PanelScrollAreaCorner, &option, &painter, this);
        }
        QFrame::paintEvent(static_cast<QPaintEvent*>(event));
        return true;
    }
    case QEvent::ContextMenu:
        // A menu asked for from the keyboard is the box's; a click on the frame is not.
        if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
            return QFrame::event(event);
        }
        event->ignore();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        // Those on the frame or the corner go on to the parent; the viewport's come through
        // viewEvent().
        return false;
    case QEvent::Gesture: {
        auto* pan = static_cast<QPanGesture*>(static_cast<QGestureEvent*>(event)->gesture(Qt::PanGesture));
        if (pan == nullptr) {
            return false;
        }
        QPointF delta = pan->delta();
        if (!delta.isNull()) {
            if (QGuiApplication::isRightToLeft()) {
                delta.rx() *= -1;
            }
            QScrollBar* h = horizontalScrollBar();
            QScrollBar* v = verticalScrollBar();
            h->setValue(static_cast<int>(h->value() - delta.x()));
            v->setValue(static_cast<int>(v->value() - delta.y()));
        }
        return true;
    }
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ApplicationLayoutDirectionChange:
    case QEvent::LayoutRequest:
        layOutParts();
        return QFrame::event(event);
    default:
        return QFrame::event(event);
    }
}

void CodeBox::keyPressEvent(QKeyEvent* e)
{
    const auto [from, to] = selection();
    const bool selected = from != to;
    const int page = std::max(1, visibleLines());
    if (e->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (e->matches(QKeySequence::Copy)) {
        copy();
    } else if (e->matches(QKeySequence::Cut)) {
        cut();
    } else if (e->matches(QKeySequence::Paste)) {
        paste();
    } else if (e->matches(QKeySequence::Undo)) {
        undo();
    } else if (e->matches(QKeySequence::Redo)) {
        redo();
    } else if (e->matches(QKeySequence::MoveToNextChar)) {
        moveTo(selected ? to : text_.nextPosition(caret_), false);
    } else if (e->matches(QKeySequence::MoveToPreviousChar)) {
        moveTo(selected ? from : text_.previousPosition(caret_), false);
    } else if (e->matches(QKeySequence::SelectNextChar)) {
        moveTo(text_.nextPosition(caret_), true);
    } else if (e->matches(QKeySequence::SelectPreviousChar)) {
        moveTo(text_.previousPosition(caret_), true);
    } else if (e->matches(QKeySequence::MoveToNextWord) || e->matches(QKeySequence::SelectNextWord)) {
        moveTo(text_.nextWordStart(caret_), e->matches(QKeySequence::SelectNextWord));
    } else if (e->matches(QKeySequence::MoveToPreviousWord) || e->matches(QKeySequence::SelectPreviousWord)) {
        moveTo(text_.previousWordStart(caret_), e->matches(QKeySequence::SelectPreviousWord));
    } else if (e->matches(QKeySequence::MoveToStartOfLine) || e->matches(QKeySequence::SelectStartOfLine)) {
        moveTo(text_.lineStart(text_.lineAt(caret_)), e->matches(QKeySequence::SelectStartOfLine));
    } else if (e->matches(QKeySequence::MoveToEndOfLine) || e->matches(QKeySequence::SelectEndOfLine)) {
        moveTo(text_.lineEnd(text_.lineAt(caret_)), e->matches(QKeySequence::SelectEndOfLine));
    } else if (e->matches(QKeySequence::MoveToStartOfDocument) || e->matches(QKeySequence::SelectStartOfDocument)) {
        moveTo(0, e->matches(QKeySequence::SelectStartOfDocument));
    } else if (e->matches(QKeySequence::MoveToEndOfDocument) || e->matches(QKeySequence::SelectEndOfDocument)) {
        moveTo(text_.size(), e->matches(QKeySequence::SelectEndOfDocument));
    } else if (e->matches(QKeySequence::MoveToNextLine) || e->matches(QKeySequence::SelectNextLine)) {
        moveLines(1, e->matches(QKeySequence::SelectNextLine));
    } else if (e->matches(QKeySequence::MoveToPreviousLine) || e->matches(QKeySequence::SelectPreviousLine)) {
        moveLines(-1, e->matches(QKeySequence::SelectPreviousLine));
    } else if (e->matches(QKeySequence::MoveToNextPage) || e->matches(QKeySequence::SelectNextPage)) {
        verticalScrollBar()->setValue(topLine() + page);
        moveLines(page, e->matches(QKeySequence::SelectNextPage));
    } else if (e->matches(QKeySequence::MoveToPreviousPage) || e->matches(QKeySequence::SelectPreviousPage)) {
        verticalScrollBar()->setValue(topLine() - page);
        moveLines(-page, e->matches(QKeySequence::SelectPreviousPage));
    } else if (e->matches(QKeySequence::Delete)) {
        if (selected) {
            deleteSelection();
        } else if (caret_ < text_.size()) {
            edit(caret_, text_.nextPosition(caret_) - caret_, QString(), true);
        }
    } else if (e->key() == Qt::Key_Backspace && (e->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier) {
        if (selected) {
            deleteSelection();
        } else if (caret_ > 0) {
            const qsizetype previous = text_.previousPosition(caret_);
            edit(previous, caret_ - previous, QString(), true);
        }
    } else if (e->matches(QKeySequence::DeleteStartOfWord)) {
        if (selected) {
            deleteSelection();
        } else {
            const qsizetype start = text_.previousWordStart(caret_);
            edit(start, caret_ - start, QString(), false);
        }
    } else if (e->matches(QKeySequence::DeleteEndOfWord)) {
        if (selected) {
            deleteSelection();
        } else {
            edit(caret_, text_.nextWordStart(caret_) - caret_, QString(), false);
        }
    } else if (e->matches(QKeySequence::DeleteEndOfLine)) {
        if (selected) {
            deleteSelection();
        } else {
            edit(caret_, text_.lineEnd(text_.lineAt(caret_)) - caret_, QString(), false);
        }
    } else if (e->matches(QKeySequence::InsertParagraphSeparator) || e->matches(QKeySequence::InsertLineSeparator)) {
        // The program's own line break, as every template's code has it.
        insertTyped(QStringLiteral("\r\n"));
        text_.endMerge();
    } else if (isTyping(e)) {
        insertTyped(e->text());
    } else {
        e->ignore();
        return;
    }
    e->accept();
}

// ---- input methods

void CodeBox::inputMethodEvent(QInputMethodEvent* e)
{
    const bool commits = !e->commitString().isEmpty() || e->replacementLength() > 0;
    if (commits || (!e->preeditString().isEmpty() && caret_ != anchor_)) {
        const auto [from, to] = selection();
        qsizetype start = from;
        qsizetype length = to - from;
        if (from == to && e->replacementLength() > 0) {
            start = std::clamp<qsizetype>(caret_ + e->replacementStart(), 0, text_.size());
            length = std::clamp<qsizetype>(e->replacementLength(), 0, text_.size() - start);
        }
        edit(start, length, e->commitString(), false);
    }
    preedit_ = e->preeditString();
    preeditCursor_ = static_cast<int>(preedit_.size());
    preeditFormats_.clear();
    for (const QInputMethodEvent::Attribute& a : e->attributes()) {
        if (a.type == QInputMethodEvent::Cursor) {
            preeditCursor_ = a.length > 0 ? a.start : -1;
        } else if (a.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = qvariant_cast<QTextFormat>(a.value).toCharFormat();
            if (format.isValid()) {
                preeditFormats_.append({a.start, a.length, format});
            }
        } else if (a.type == QInputMethodEvent::Selection && preedit_.isEmpty()) {
            select(a.start, a.start + a.length);
        }
    }
    updateView();
    updateMicroFocus();
    e->accept();
}

QVariant CodeBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    ensureMeasured();
    const int line = text_.lineAt(caret_);
    // A slice of the caret's line: an input method needs the words around the caret, not a
    // megabyte.
    qsizetype from = std::max(text_.lineStart(line), caret_ - kSurrounding);
    qsizetype to = std::min(text_.lineEnd(line), caret_ + kSurrounding);
    while (from > text_.lineStart(line) && !text_.isCaretStop(from)) {
        --from;
    }
    while (to < text_.lineEnd(line) && !text_.isCaretStop(to)) {
        ++to;
    }
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImHints:
        return QWidget::inputMethodQuery(query);
    case Qt::ImCursorRectangle:
    case Qt::ImInputItemClipRectangle:
        if (query == Qt::ImInputItemClipRectangle) {
            return QRect(viewport()->pos(), viewport()->size());
        }
        return QRect(characterRect(caret_).topLeft(), QSize(1, static_cast<int>(std::ceil(lineHeight_))));
    case Qt::ImAnchorRectangle:
        return characterRect(anchor_);
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return static_cast<int>(caret_ - from);
    case Qt::ImAnchorPosition:
        return static_cast<int>(std::clamp(anchor_, from, to) - from);
    case Qt::ImSurroundingText:
        return text_.text().mid(from, to - from);
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImAbsolutePosition:
        return static_cast<qlonglong>(caret_);
    case Qt::ImTextBeforeCursor:
        return text_.text().mid(from, caret_ - from);
    case Qt::ImTextAfterCursor:
        return text_.text().mid(caret_, to - caret_);
    case Qt::ImReadOnly:
        return false;
    default:
        return QFrame::inputMethodQuery(query);
    }
}

// ---- mouse

void CodeBox::mousePressEvent(QMouseEvent* e)
{
    const QPointF point = e->position();
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        moveTo(positionAtViewport(point), false);
        paste(true);
        e->accept();
        return;
    }
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    if (tripleClick_.isActive() &&
        (point.toPoint() - tripleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
        // The line with its line break, as a third click selects it.
        tripleClick_.stop();
        const int line = text_.lineAt(positionAtViewport(point));
        unit_ = Unit::Line;
        unitAnchor_ = {text_.lineStart(line), text_.lineBreakEnd(line)};
        moveTo(unitAnchor_.first, unitAnchor_.second);
    } else {
        unit_ = Unit::Character;
        const qsizetype at = positionAtViewport(point);
        const auto [from, to] = selection();
        if (!(e->modifiers() & Qt::ShiftModifier) && from < to && at > from && at < to) {
            // A press in the selection may be the start of dragging it away.
            dragging_ = true;
            pressPoint_ = point.toPoint();
            e->accept();
            return;
        }
        moveTo(at, (e->modifiers() & Qt::ShiftModifier) != 0);
    }
    selecting_ = true;
    e->accept();
}

void CodeBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    unit_ = Unit::Word;
    unitAnchor_ = text_.wordAt(positionAtViewport(e->position()));
    moveTo(unitAnchor_.first, unitAnchor_.second);
    selecting_ = true;
    tripleClickPoint_ = e->position().toPoint();
    tripleClick_.start(QApplication::doubleClickInterval(), this);
    e->accept();
}

void CodeBox::selectUnits(qsizetype, qsizetype to)
{
    if (unit_ == Unit::Character) {
        moveTo(to, true);
        return;
    }
    std::pair<qsizetype, qsizetype> unit = text_.wordAt(to);
    if (unit_ == Unit::Line) {
        const int line = text_.lineAt(to);
        unit = {text_.lineStart(line), text_.lineBreakEnd(line)};
    }
    if (to < unitAnchor_.first) {
        moveTo(unitAnchor_.second, unit.first);
    } else {
        moveTo(unitAnchor_.first, std::max(unit.second, unitAnchor_.second));
    }
}

void CodeBox::mouseMoveEvent(QMouseEvent* e)
{
    if (dragging_ && (e->buttons() & Qt::LeftButton) &&
        (e->position().toPoint() - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
        dragging_ = false;
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setText(selectedText());
        drag->setMimeData(data);
        const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
        // A move into another widget takes the text away from here; one into this box was
        // done by its drop.
        if (done == Qt::MoveAction && drag->target() != viewport() && drag->target() != this) {
            deleteSelection();
        }
        e->accept();
        return;
    }
    if (!selecting_ || !(e->buttons() & Qt::LeftButton)) {
        e->ignore();
        return;
    }
    dragPoint_ = e->position().toPoint();
    if (viewport()->rect().contains(dragPoint_)) {
        autoScroll_.stop();
    } else if (!autoScroll_.isActive()) {
        autoScroll_.start(100, this);
    }
    selectUnits(anchor_, positionAtViewport(e->position()));
    e->accept();
}

void CodeBox::mouseReleaseEvent(QMouseEvent* e)
{
    if (dragging_ && e->button() == Qt::LeftButton) {
        // Pressed and let go in the selection without a drag: a plain click.
        dragging_ = false;
        moveTo(positionAtViewport(e->position()), false);
    }
    if (e->button() == Qt::LeftButton && selecting_) {
        selecting_ = false;
        autoScroll_.stop();
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (caret_ != anchor_ && clipboard->supportsSelection()) {
            clipboard->setText(selectedText(), QClipboard::Selection);
        }
    }
    e->accept();
}

void CodeBox::timerEvent(QTimerEvent* e)
{
    if (e->timerId() == blink_.timerId()) {
        caretOn_ = !caretOn_;
        viewport()->update(characterRect(caret_).translated(-viewport()->pos()).adjusted(-2, 0, 2, 0));
    } else if (e->timerId() == autoScroll_.timerId()) {
        // A drag beyond the viewport scrolls toward the pointer and selects on as it goes.
        const QRect r = viewport()->rect();
        if (dragPoint_.y() < r.top()) {
            verticalScrollBar()->setValue(topLine() - 1);
        } else if (dragPoint_.y() > r.bottom()) {
            verticalScrollBar()->setValue(topLine() + 1);
        }
        QScrollBar* h = horizontalScrollBar();
        if (dragPoint_.x() < r.left()) {
            h->setValue(h->value() - h->singleStep());
        } else if (dragPoint_.x() > r.right()) {
            h->setValue(h->value() + h->singleStep());
        }
        const QPoint inside(std::clamp(dragPoint_.x(), r.left(), r.right()),
                            std::clamp(dragPoint_.y(), r.top(), r.bottom()));
        selectUnits(anchor_, positionAtViewport(inside));
    } else if (e->timerId() == tripleClick_.timerId()) {
        tripleClick_.stop();
    } else {
        QFrame::timerEvent(e);
    }
}

// ---- menu, focus and the rest

QMenu* CodeBox::createContextMenu()
{
    auto* menu = new QMenu(this);
    const QList<QAction*> own = actions();
    if (!own.isEmpty()) {
        // The window's own entries for the box first, as it added them.
        menu->addActions(own);
        menu->addSeparator();
    }
    const auto [from, to] = selection();
    const bool selected = from != to;
    auto entry = [&](const char* text, QKeySequence::StandardKey key, bool enabled, auto slot) {
        QString caption = QCoreApplication::translate("QWidgetTextControl", text);
        const QString keys = QKeySequence(key).toString(QKeySequence::NativeText);
        if (!keys.isEmpty()) {
            caption += QLatin1Char('\t') + keys;
        }
        QAction* action = menu->addAction(caption, this, slot);
        action->setEnabled(enabled);
        return action;
    };
    entry("&Undo", QKeySequence::Undo, text_.canUndo(), [this] { undo(); });
    entry("&Redo", QKeySequence::Redo, text_.canRedo(), [this] { redo(); });
    menu->addSeparator();
    entry("Cu&t", QKeySequence::Cut, selected, [this] { cut(); });
    entry("&Copy", QKeySequence::Copy, selected, [this] { copy(); });
    entry("&Paste", QKeySequence::Paste, !QGuiApplication::clipboard()->text().isEmpty(), [this] { paste(); });
    entry("Delete", QKeySequence::UnknownKey, selected, [this] { deleteSelection(); });
    menu->addSeparator();
    entry("Select All", QKeySequence::SelectAll, !text_.text().isEmpty(), [this] { selectAll(); });
    return menu;
}

void CodeBox::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
    e->accept();
}

void CodeBox::dragEnterEvent(QDragEnterEvent* e)
{
    if (e->mimeData()->hasText()) {
        e->acceptProposedAction();
    } else {
        e->ignore();
    }
}

void CodeBox::dragMoveEvent(QDragMoveEvent* e)
{
    if (!e->mimeData()->hasText()) {
        e->ignore();
        return;
    }
    dropCaret_ = positionAtViewport(e->position());
    updateView();
    e->acceptProposedAction();
}

void CodeBox::dragLeaveEvent(QDragLeaveEvent* e)
{
    dropCaret_ = -1;
    updateView();
    e->accept();
}

void CodeBox::dropEvent(QDropEvent* e)
{
    dropCaret_ = -1;
    updateView();
    if (!e->mimeData()->hasText()) {
        e->ignore();
        return;
    }
    const QString text = e->mimeData()->text();
    qsizetype at = positionAtViewport(e->position());
    const auto [from, to] = selection();
    const bool ownMove = (e->source() == this || e->source() == viewport()) && e->proposedAction() == Qt::MoveAction;
    if (ownMove) {
        if (at >= from && at <= to) {
            e->setDropAction(Qt::IgnoreAction);
            e->accept();
            return;
        }
        // The text leaves its place first; a drop after it lands that much earlier.
        edit(from, to - from, QString(), false);
        if (at > to) {
            at -= to - from;
        }
    }
    edit(at, 0, text, false);
    anchor_ = at;
    caretMoved();
    e->setDropAction(ownMove ? Qt::MoveAction : e->proposedAction());
    e->accept();
}

void CodeBox::focusInEvent(QFocusEvent* e)
{
    QFrame::focusInEvent(e);
    restartBlink();
    updateView();
}

void CodeBox::focusOutEvent(QFocusEvent* e)
{
    QFrame::focusOutEvent(e);
    blink_.stop();
    caretOn_ = false;
    selecting_ = false;
    dragging_ = false;
    autoScroll_.stop();
    updateView();
}

void CodeBox::changeEvent(QEvent* e)
{
    QFrame::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::ApplicationFontChange) {
        fontChanged();
    } else if (e->type() == QEvent::PaletteChange || e->type() == QEvent::ActivationChange) {
        updateView();
    }
}

void CodeBox::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    updateScrollBars();
}

void CodeBox::showEvent(QShowEvent* e)
{
    QFrame::showEvent(e);
    makeParts();
    ensureMeasured();
    updateScrollBars();
}

}  // namespace editor
