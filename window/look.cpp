#include "look.h"

#include "line_box.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace window {

namespace {

// The group box's frame line starts this far below its top; the caption sits across it.
constexpr int kCaptionBand = 6;
// The caption starts this far from the frame's left edge and keeps this gap to the line on
// either side.
constexpr int kCaptionIndent = 6;
constexpr int kCaptionGap = 2;
constexpr int kFieldPadding = 1;  // between a field's frame and its text, left and right

// A field's frame, and the frame of a list or a code box: between the background inside and
// the text, clear of the background inside and of the window around.
QColor controlFrameColour(const QPalette& palette)
{
    return standingOut(palette.color(QPalette::Base), palette.color(QPalette::Text), 0.52,
                       {palette.color(QPalette::Base), palette.color(QPalette::Window)});
}

// A frame one logical pixel wide inside rect, drawn as filled strips so that it covers whole
// device pixels at every scale.
void drawFrame(QPainter* painter, const QRect& rect, const QColor& colour)
{
    painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), colour);
    painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), colour);
    painter->fillRect(QRect(rect.left(), rect.top() + 1, 1, rect.height() - 2), colour);
    painter->fillRect(QRect(rect.right(), rect.top() + 1, 1, rect.height() - 2), colour);
}

// A panel's frame: one pixel wide, its corners rounded with a radius of two pixels. Each corner
// is drawn as two eighths of a circle with square caps, which sets its shading.
void drawPanelFrame(QPainter* painter, const QRect& rect, const QColor& colour)
{
    constexpr int r = 2;
    const int x = rect.x();
    const int y = rect.y();
    const int w = rect.width();
    const int h = rect.height();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->fillRect(QRect(x + r, y, w - 2 * r, 1), colour);
    painter->fillRect(QRect(x + r, y + h - 1, w - 2 * r, 1), colour);
    painter->fillRect(QRect(x, y + r, 1, h - 2 * r), colour);
    painter->fillRect(QRect(x + w - 1, y + r, 1, h - 2 * r), colour);
    painter->setPen(QPen(colour, 1, Qt::SolidLine, Qt::SquareCap));
    painter->setBrush(Qt::NoBrush);
    const double arc = 2 * r - 1;
    const QRectF topLeft(x + 0.5, y + 0.5, arc, arc);
    const QRectF topRight(x + w - 2 * r + 0.5, y + 0.5, arc, arc);
    const QRectF bottomLeft(x + 0.5, y + h - 2 * r + 0.5, arc, arc);
    const QRectF bottomRight(x + w - 2 * r + 0.5, y + h - 2 * r + 0.5, arc, arc);
    constexpr int eighth = 45 * 16;  // in the sixteenths of a degree that drawArc takes
    painter->drawArc(topLeft, 3 * eighth, -eighth);
    painter->drawArc(topLeft, 3 * eighth, eighth);
    painter->drawArc(topRight, eighth, eighth);
    painter->drawArc(topRight, eighth, -eighth);
    painter->drawArc(bottomLeft, -2 * eighth, -eighth);
    painter->drawArc(bottomLeft, 4 * eighth, eighth);
    painter->drawArc(bottomRight, -2 * eighth, eighth);
    painter->drawArc(bottomRight, 7 * eighth, eighth);
    painter->restore();
}

bool isField(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) != nullptr || qobject_cast<const editor::LineBox*>(widget) != nullptr;
}

// A list or a code box: a view with a frame of its own around its contents and bars.
bool isFramedView(const QWidget* widget)
{
    return qobject_cast<const QAbstractScrollArea*>(widget) != nullptr ||
           (widget != nullptr && widget->inherits("editor::CodeBox"));
}

// A view's frame: one line, and one more of the focus colour with the keyboard.
constexpr int kViewFrameWidth = 2;

// Fusion with the window's own field and panel frames. Every colour comes from the palette.
class Style final : public QProxyStyle {
public:
    Style() : QProxyStyle(QStringLiteral("Fusion")) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_DefaultFrameWidth && isField(widget)) {
            return 1;
        }
        if (metric == PM_DefaultFrameWidth && isFramedView(widget)) {
            return kViewFrameWidth;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        if (element == SE_LineEditContents && isField(widget)) {
            const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
            const int line = frame != nullptr ? frame->lineWidth : 1;
            return option->rect.adjusted(line + kFieldPadding, line, -line - kFieldPadding, -line);
        }
        return QProxyStyle::subElementRect(element, option, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_PanelLineEdit && isField(widget)) {
            const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
            painter->fillRect(option->rect, option->palette.brush(QPalette::Base));
            if (frame == nullptr || frame->lineWidth > 0) {
                const QPalette& palette = option->palette;
                drawFrame(painter, option->rect,
                          option->state.testFlag(State_HasFocus) ? focusFrameColour(palette)
                                                                 : controlFrameColour(palette));
            }
            return;
        }
        if (element == PE_FrameLineEdit && isField(widget)) {
            return;  // drawn with the panel
        }
        if (element == PE_PanelButtonCommand) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
            if (button != nullptr && button->features.testFlag(QStyleOptionButton::Flat)) {
                return;
            }
            // The style's outline again, in a colour that stands out from the window and the
            // button's face: the style's own is a shade of the window's colour. The keyboard's
            // focus and the default button keep the focus colour, as the style has them.
            const QPalette& palette = option->palette;
            const bool marked =
                (option->state.testFlag(State_HasFocus) && option->state.testFlag(State_KeyboardFocusChange)) ||
                (button != nullptr && button->features.testFlag(QStyleOptionButton::DefaultButton));
            const QColor outline =
                marked ? focusFrameColour(palette)
                       : standingOut(palette.color(QPalette::Window), palette.color(QPalette::WindowText), 0.29,
                                     {palette.color(QPalette::Window), palette.color(QPalette::Button)});
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->translate(0.5, -0.5);
            painter->setPen(outline);
            painter->setBrush(Qt::NoBrush);
            painter->drawRoundedRect(option->rect.adjusted(0, 1, -1, 0), 2.0, 2.0);
            painter->restore();
            return;
        }
        if (element == PE_Frame && isFramedView(widget)) {
            // The frame of a list or a code box, in the colour of a field's: the style's own
            // is a shade of the window's colour that a high-contrast scheme makes invisible.
            // With the keyboard it is twice as wide, in the focus colour, so that the focus
            // shows also on an empty list, where no entry can show it.
            const QPalette& palette = option->palette;
            const bool focused = option->state.testFlag(State_HasFocus);
            drawFrame(painter, option->rect, focused ? focusFrameColour(palette) : controlFrameColour(palette));
            drawFrame(painter, option->rect.adjusted(1, 1, -1, -1),
                      focused ? focusFrameColour(palette) : palette.color(QPalette::Base));
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || box == nullptr) {
            return QProxyStyle::subControlRect(control, option, part, widget);
        }
        const QRect frame = box->rect.adjusted(0, kCaptionBand, 0, 0);
        switch (part) {
        case SC_GroupBoxFrame:
            return frame;
        case SC_GroupBoxContents:
            return frame.adjusted(1, 1, -1, -1);
        case SC_GroupBoxLabel: {
            // A space's width beyond the text, the caption centred in it.
            const QSize text = box->fontMetrics.size(Qt::TextShowMnemonic, box->text + u' ');
            return visualRect(
                box->direction, box->rect,
                QRect(box->rect.left() + kCaptionIndent + kCaptionGap, box->rect.top(), text.width(), text.height()));
        }
        default:
            return {};
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
            control == CC_ScrollBar && bar != nullptr) {
            drawScrollBar(bar, painter, widget);
            return;
        }
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || box == nullptr) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QPalette& palette = box->palette;
        const QRect label = subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
        painter->save();
        if (!box->text.isEmpty()) {
            // The line stops short of the caption on both sides.
            painter->setClipRegion(QRegion(box->rect) - label.adjusted(-kCaptionGap, 0, kCaptionGap, 0));
        }
        drawPanelFrame(painter, subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget),
                       standingOut(palette.color(QPalette::Window), palette.color(QPalette::WindowText), 0.33,
                                   {palette.color(QPalette::Window)}));
        painter->restore();
        if (!box->text.isEmpty()) {
            int alignment = Qt::AlignCenter;
            if (!proxy()->styleHint(SH_UnderlineShortcut, box, widget)) {
                alignment |= Qt::TextHideMnemonic;
            }
            proxy()->drawItemText(painter, label, alignment, palette, box->state.testFlag(State_Enabled), box->text,
                                  QPalette::WindowText);
        }
    }

private:
    // The style's arrow buttons, with a groove and a handle of the window's own: the style's
    // handle is a shade of the groove's colour, barely seen in a light scheme and not at all
    // in a high-contrast one. The handle stands out from the groove, more so under the pointer
    // and while it is dragged.
    void drawScrollBar(const QStyleOptionSlider* bar, QPainter* painter, const QWidget* widget) const
    {
        const QPalette& palette = bar->palette;
        const QColor window = palette.color(QPalette::Window);
        const QColor text = palette.color(QPalette::WindowText);
        const QColor groove = between(window, text, 0.06);
        painter->fillRect(bar->rect, groove);
        QStyleOptionSlider buttons = *bar;
        buttons.subControls &= SC_ScrollBarAddLine | SC_ScrollBarSubLine;
        QProxyStyle::drawComplexControl(CC_ScrollBar, &buttons, painter, widget);
        if (!bar->subControls.testFlag(SC_ScrollBarSlider) || bar->minimum == bar->maximum) {
            return;
        }
        const bool onHandle = bar->activeSubControls.testFlag(SC_ScrollBarSlider);
        double share = 0.45;
        if (onHandle && bar->state.testFlag(State_Sunken)) {
            share = 0.65;
        } else if (onHandle && bar->state.testFlag(State_MouseOver)) {
            share = 0.55;
        }
        const QRect slider = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
        const bool across = bar->orientation == Qt::Horizontal;
        const QRect handle = across ? slider.adjusted(1, 2, -1, -2) : slider.adjusted(2, 1, -2, -1);
        painter->fillRect(handle, standingOut(groove, text, share, {groove}));
    }
};

struct Fonts {
    QFont general;
    QFont typed;  // what the user types, and the template list
    QFont code;
};

const Fonts& windowFonts()
{
    static const Fonts fonts = [] {
        Fonts f;
        // Set by name: the fallback font for Japanese changes with the locale.
        f.general = QFont(QStringLiteral("IPAPGothic"));
        f.general.setPixelSize(11);
        f.general.setStyleHint(QFont::SansSerif);
        // What the user types shows a backslash as a backslash: the Japanese face draws one as
        // a yen sign, so Latin letters come from a face that does not.
        f.typed = f.general;
        f.typed.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("IPAPGothic")});
        // Code in a monospaced face that has the Japanese characters and draws "\" as a backslash.
        // Where it is not installed (its package is only recommended), the faces that always
        // come with the program keep the columns: DejaVu Sans Mono for Latin text, IPAGothic,
        // whose characters are all of one width, for the Japanese.
        f.code = f.general;
        f.code.setFamilies(
            {QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("IPAGothic")});
        return f;
    }();
    return fonts;
}

// Class names, not widgets: a field made later gets its face without further work.
constexpr const char* kTypedClasses[] = {"QLineEdit", "QListWidget", "QListView", "editor::LineBox"};
constexpr const char* kCodeClass = "editor::CodeBox";

bool fontsInPlace()
{
    const Fonts& fonts = windowFonts();
    if (QApplication::font() != fonts.general || QApplication::font(kCodeClass) != fonts.code) {
        return false;
    }
    for (const char* name : kTypedClasses) {
        if (QApplication::font(name) != fonts.typed) {
            return false;
        }
    }
    return true;
}

void setFonts()
{
    const Fonts& fonts = windowFonts();
    // The application font first: setting it drops every class font, the desktop's included.
    QApplication::setFont(fonts.general);
    for (const char* name : kTypedClasses) {
        QApplication::setFont(fonts.typed, name);
    }
    QApplication::setFont(fonts.code, kCodeClass);
}

// The window's layout is fixed in pixels, and its faces and sizes are part of it. A desktop
// theme sets its own font on the whole application once the event loop runs (and again when
// its settings change), which drops the class fonts, and may set an application style sheet
// with fonts of its own. Whatever sets them, the window's fonts and its own style come back
// once that change is done.
class LookKeeper final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::ApplicationFontChange || type == QEvent::StyleChange) && !pending_) {
            pending_ = true;
            // Queued: the change under way goes on after this event (QApplication::setFont
            // clears the class fonts only after it has announced the new font).
            QMetaObject::invokeMethod(this, &LookKeeper::restore, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void restore()
    {
        pending_ = false;
        if (!qApp->styleSheet().isEmpty()) {
            qApp->setStyleSheet(QString());
        }
        if (dynamic_cast<Style*>(QApplication::style()) == nullptr) {
            QApplication::setStyle(new Style);
        }
        if (!fontsInPlace()) {
            setFonts();
        }
    }

    bool pending_ = false;
};

}  // namespace

QColor between(const QColor& from, const QColor& to, double share)
{
    const auto channel = [share](int a, int b) { return static_cast<int>(a + (b - a) * share + 0.5); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

double luminance(const QColor& colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor standingOut(const QColor& from, const QColor& to, double share, std::initializer_list<QColor> grounds,
                   double ratio)
{
    for (int step = 0;; ++step) {
        const double s = std::min(1.0, share + step * 0.02);
        const QColor colour = between(from, to, s);
        if (s >= 1.0 || std::all_of(grounds.begin(), grounds.end(),
                                    [&](const QColor& ground) { return contrast(colour, ground) >= ratio; })) {
            return colour;
        }
    }
}

QColor focusFrameColour(const QPalette& palette)
{
    return standingOut(palette.color(QPalette::Highlight), palette.color(QPalette::Text), 0,
                       {palette.color(QPalette::Base), palette.color(QPalette::Window)});
}

namespace warning {

namespace {

// The distance of two hues on the colour wheel, in degrees.
int hueDistance(int a, int b)
{
    const int d = std::abs(a - b) % 360;
    return std::min(d, 360 - d);
}

}  // namespace

QColor frameColour(const QPalette& palette)
{
    // Red-orange, as warnings are; amber or blue where the focus colour is close to it. Its
    // lightness goes away from the field's background until the frame stands out clearly.
    const QColor base = palette.color(QPalette::Base);
    const QColor focus = focusFrameColour(palette);
    const bool darkBase = luminance(base) < 0.18;
    for (const int hue : {10, 45, 210}) {
        if (focus.hslSaturation() > 60 && hueDistance(focus.hslHue(), hue) < 45) {
            continue;
        }
        for (int lightness = 128; lightness >= 0 && lightness <= 255; lightness += darkBase ? 4 : -4) {
            const QColor colour = QColor::fromHsl(hue, 255, lightness);
            if (contrast(colour, base) >= kReadable) {
                return colour;
            }
        }
    }
    return palette.color(QPalette::Text);
}

QIcon sign(const QStyle* style)
{
    return style->standardIcon(QStyle::SP_MessageBoxWarning);
}

namespace {

// Between the sign and the frame, and between the sign and the text.
constexpr int kSignGap = 1;
constexpr int kTextGap = 2;

int signSize(const QRect& field)
{
    return std::max(8, field.height() - 2 * kFrameWidth - 2 * kSignGap);
}

}  // namespace

QRect signRect(const QRect& field, Qt::LayoutDirection direction)
{
    const int size = signSize(field);
    const QRect atEnd(field.right() - kFrameWidth - kSignGap - size + 1, field.top() + (field.height() - size) / 2,
                      size, size);
    return QStyle::visualRect(direction, field, atEnd);
}

QMargins textMargins(const QRect& field, Qt::LayoutDirection direction)
{
    // The text already keeps the field's frame and padding free.
    const int room = signSize(field) + kSignGap + kFrameWidth + kTextGap - (1 + kFieldPadding);
    return direction == Qt::RightToLeft ? QMargins(room, 0, 0, 0) : QMargins(0, 0, room, 0);
}

void paintField(QPainter& painter, const QRect& field, const QPalette& palette, bool focused,
                Qt::LayoutDirection direction, const QStyle* style)
{
    const QColor mark = frameColour(palette);
    drawFrame(&painter, field, mark);
    drawFrame(&painter, field.adjusted(1, 1, -1, -1), focused ? focusFrameColour(palette) : mark);
    sign(style).paint(&painter, signRect(field, direction));
}

int listSignSize(int textHeight)
{
    return std::max(8, textHeight);
}

}  // namespace warning

void applyLook(QApplication& app)
{
    QApplication::setStyle(new Style);
    // A desktop theme queues the applying of its settings (its font, its style sheet) at the
    // application's start. Done now, before any widget exists, it is undone below at no cost,
    // instead of laying out the whole window twice once the event loop runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    if (!app.styleSheet().isEmpty()) {
        app.setStyleSheet(QString());
    }
    setFonts();
    const QString keeperName = QStringLiteral("windowLookKeeper");
    if (app.findChild<QObject*>(keeperName, Qt::FindDirectChildrenOnly) == nullptr) {
        auto* keeper = new LookKeeper(&app);
        keeper->setObjectName(keeperName);
        app.installEventFilter(keeper);
    }
}

}  // namespace window
