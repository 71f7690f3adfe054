// Every caption, description, button caption and default field text fits its box in the
// window's own fonts, and every text the user reads or types stands out from its background:
// nothing the user must read is clipped or invisible. The same checks run under a desktop
// theme (tests/realwindow/themed_layout_test.sh), whose colours the window takes and whose
// fonts it must not take.
#include "code_colours.h"
#include "look.h"
#include "pictures.h"
#include "window_fixture.h"

#include <QApplication>
#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

using testing_support::apart;
using testing_support::contrast;
using testing_support::Window;

namespace {

// The window as the user gets it: shown, and the events of its start handled, among them the
// settings that a desktop theme applies once the event loop runs.
std::unique_ptr<Window> shownWindow()
{
    auto w = std::make_unique<Window>();
    if (!QTest::qWaitForWindowExposed(&w->form)) {
        qFatal("the window was not shown");
    }
    QCoreApplication::processEvents();
    return w;
}

// The strongest contrast between the commonest colour of the picture's inside (the
// background; the outer `margin` logical pixels are left out, where a frame is drawn) and
// any other pixel there: the letters drawn on it.
double textContrast(const QPixmap& picture, int margin)
{
    const QImage image = picture.toImage().convertToFormat(QImage::Format_RGB32);
    const int inset = static_cast<int>(std::ceil(margin * picture.devicePixelRatio()));
    QHash<QRgb, int> counts;
    for (int y = inset; y < image.height() - inset; ++y) {
        for (int x = inset; x < image.width() - inset; ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    if (counts.isEmpty()) {
        return 1.0;
    }
    const QRgb background =
        std::max_element(counts.keyValueBegin(), counts.keyValueEnd(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    double best = 1.0;
    for (auto it = counts.keyBegin(); it != counts.keyEnd(); ++it) {
        best = std::max(best, contrast(*it, background));
    }
    return best;
}

// What text needs to be read with ease, in the same guidelines.
constexpr double kReadable = 4.5;

// What is legible at all: the least contrast of large text in common accessibility guidelines,
// and what they ask of the parts of a control (its frame, a scroll bar's handle).
constexpr double kLegible = 3.0;

// A control's frame where it crosses the middle of its left side, one logical pixel each: what
// stands around it just outside, the frame's outer line and the line inside it, and the
// control's own background inside the frame.
struct Edge {
    QColor outside;
    QColor frame;
    QColor second;
    QColor inside;
};

Edge leftEdge(QWidget* control)
{
    const auto* framed = qobject_cast<QFrame*>(control);
    const int width = framed != nullptr ? framed->frameWidth() : 1;
    const QImage image = control->parentWidget()->grab(control->geometry().adjusted(-1, 0, 0, 0)).toImage();
    const qreal ratio = image.devicePixelRatio();
    const int y = image.height() / 2;
    const auto at = [&](int logical) { return QColor(image.pixel(static_cast<int>((logical + 0.5) * ratio), y)); };
    return {at(0), at(1), at(2), at(1 + width)};
}

QString describe(const Edge& edge)
{
    return QStringLiteral("frame %1, %2 between %3 and %4")
        .arg(edge.frame.name(), edge.second.name(), edge.outside.name(), edge.inside.name());
}

bool standsOut(const Edge& edge)
{
    return contrast(edge.frame.rgb(), edge.outside.rgb()) >= kLegible &&
           contrast(edge.frame.rgb(), edge.inside.rgb()) >= kLegible;
}

// A scroll bar's handle and its groove beside it, at the middle of the bar's width.
std::pair<QColor, QColor> handleAndGroove(QScrollBar* bar)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    const QStyle* style = bar->style();
    const QRect handle = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    const QRect groove = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
    // The groove's far end, which the handle leaves free at the bar's start.
    const QPoint free = bar->orientation() == Qt::Horizontal ? QPoint(groove.right() - 2, groove.center().y())
                                                             : QPoint(groove.center().x(), groove.bottom() - 2);
    const QImage image = bar->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const auto at = [&](QPoint p) {
        return QColor(image.pixel(static_cast<int>((p.x() + 0.5) * ratio), static_cast<int>((p.y() + 0.5) * ratio)));
    };
    return {at(handle.center()), at(free)};
}

// The window with the keyboard in it, as the user has it.
void activate(QWidget& window)
{
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        qFatal("the window did not become active");
    }
}

QString probeText()
{
    return QString::fromUtf8("Wg あ\\");
}

}  // namespace

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { window::applyLook(*qApp); }

    void theWindowsFacesAreUsed_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("family");
        QTest::newRow("a description") << "Label1_0"
                                       << "IPAPGothic";
        QTest::newRow("a field caption") << "Label6"
                                         << "IPAPGothic";
        QTest::newRow("a panel's caption") << "Frame1_9"
                                           << "IPAPGothic";
        QTest::newRow("a button") << "Command9"
                                  << "IPAPGothic";
        QTest::newRow("a field") << "Text6"
                                 << "DejaVu Sans";
        QTest::newRow("the template list") << "List1"
                                           << "DejaVu Sans";
        QTest::newRow("an item list") << "List3"
                                      << "DejaVu Sans";
        QTest::newRow("a code box") << "Text1_9"
                                    << "Noto Sans Mono CJK JP";
    }

    void theWindowsFacesAreUsed()
    {
        QFETCH(QString, control);
        QFETCH(QString, family);
        const auto w = shownWindow();
        const QWidget* widget = w->find<QWidget>(control);
        const QFontInfo info(widget->font());
        QCOMPARE(info.family(), family);
        QCOMPARE(info.pixelSize(), 11);
    }

    void noStyleSheetChangesTheWindow() { QCOMPARE(qApp->styleSheet(), QString()); }

    // A desktop theme applies changed settings while the program runs: its font on the whole
    // application, maybe a style sheet. The window's own faces come back.
    void aThemesLaterFontAndStyleSheetAreUndone()
    {
        const auto w = shownWindow();
        QFont desktop(QStringLiteral("Noto Sans CJK JP"));
        desktop.setPointSize(14);
        QApplication::setFont(desktop);
        qApp->setStyleSheet(QStringLiteral("QLabel, QLineEdit { font: 20px \"Noto Sans CJK JP\"; }"));
        QCoreApplication::processEvents();
        QCOMPARE(qApp->styleSheet(), QString());
        for (const auto& [control, family] : {std::pair{"Label1_0", "IPAPGothic"}, std::pair{"Text6", "DejaVu Sans"},
                                              std::pair{"Text1_9", "Noto Sans Mono CJK JP"}}) {
            const QFontInfo info(w->find<QWidget>(QLatin1String(control))->font());
            QCOMPARE(info.family(), QLatin1String(family));
            QCOMPARE(info.pixelSize(), 11);
        }
    }

    void labelsHoldTheirWholeText()
    {
        const auto w = shownWindow();
        const QList<QLabel*> labels = w->form.findChildren<QLabel*>();
        QVERIFY(labels.size() > 33);
        for (QLabel* label : labels) {
            const int needed = label->heightForWidth(label->width());
            QVERIFY2(needed <= label->height(), qPrintable(QStringLiteral("%1 \"%2\" needs %3 px, has %4")
                                                               .arg(label->objectName(), label->text())
                                                               .arg(needed)
                                                               .arg(label->height())));
        }
    }

    void buttonsHoldTheirCaptions()
    {
        const auto w = shownWindow();
        for (QPushButton* button : w->form.findChildren<QPushButton*>()) {
            const int needed = button->fontMetrics().horizontalAdvance(button->text()) + 4;
            QVERIFY2(needed <= button->width(), qPrintable(button->objectName()));
            QVERIFY2(button->fontMetrics().height() <= button->height(), qPrintable(button->objectName()));
        }
    }

    void fieldsShowTheirDefaultTextWhole()
    {
        const auto w = shownWindow();
        for (window::FieldEdit* field : w->form.findChildren<window::FieldEdit*>()) {
            // The frame and the line edit's own margins take 4 px of the width.
            const int needed = field->fontMetrics().horizontalAdvance(field->text()) + 6;
            QVERIFY2(
                needed <= field->width(),
                qPrintable(
                    QStringLiteral("%1 needs %2 px, has %3").arg(field->objectName()).arg(needed).arg(field->width())));
            QVERIFY2(field->fontMetrics().height() + 2 <= field->height(), qPrintable(field->objectName()));
        }
    }

    void titlesFitTheList()
    {
        const auto w = shownWindow();
        QListWidget* list = w->list();
        const int room = list->viewport()->width();
        for (int row = 0; row < list->count(); ++row) {
            const QRect item = list->visualItemRect(list->item(row));
            QVERIFY2(list->fontMetrics().horizontalAdvance(list->item(row)->text()) + 4 <= room,
                     qPrintable(list->item(row)->text()));
            QVERIFY(item.height() >= list->fontMetrics().height());
        }
    }

    // The caption "設置方法" sits on the frame line, whole, and clear of the panel's controls.
    void panelCaptionsSitOnTheFrameLine()
    {
        const auto w = shownWindow();
        for (int n = 0; n < 33; ++n) {
            QGroupBox* frame = w->frame(n);
            QStyleOptionGroupBox option;
            option.initFrom(frame);
            option.text = frame->title();
            option.lineWidth = 1;
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QStyle* style = frame->style();
            const QRect caption = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
            const QRect line = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, frame);
            const QString name = frame->objectName();
            QVERIFY2(caption.top() >= 0 && caption.top() < line.top() && caption.bottom() > line.top(),
                     qPrintable(name));
            QVERIFY2(caption.width() >= frame->fontMetrics().horizontalAdvance(frame->title()), qPrintable(name));
            QVERIFY2(caption.height() >= frame->fontMetrics().height(), qPrintable(name));
            for (const QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                QVERIFY2(!child->geometry().intersects(caption),
                         qPrintable(QStringLiteral("%1 touches the caption of %2").arg(child->objectName(), name)));
            }
        }
    }

    // Typed text, code and titles are drawn in a colour that stands out from their background.
    void textsStandOutFromTheirBackground()
    {
        const auto w = shownWindow();
        QVERIFY2(textContrast(w->list()->viewport()->grab(), 0) >= kLegible, "List1");
        for (int n = 0; n < 33; ++n) {
            w->choose(n);
            QCoreApplication::processEvents();
            for (window::FieldEdit* field : w->frame(n)->findChildren<window::FieldEdit*>()) {
                const QString text = field->text();
                if (text.isEmpty()) {
                    field->setText(probeText());
                }
                const double seen = textContrast(field->grab(), 2);
                field->setText(text);
                QVERIFY2(seen >= kLegible,
                         qPrintable(QStringLiteral("%1: contrast %2").arg(field->objectName()).arg(seen)));
            }
            for (window::ItemList* items : w->frame(n)->findChildren<window::ItemList*>()) {
                items->entries()->append(probeText());
                QCoreApplication::processEvents();  // a view lays out its new rows later
                const double seen = textContrast(items->viewport()->grab(), 0);
                items->entries()->removeRow(items->count() - 1);
                QVERIFY2(seen >= kLegible,
                         qPrintable(QStringLiteral("%1: contrast %2").arg(items->objectName()).arg(seen)));
            }
            editor::CodeBox* code = w->code(n);
            const QString stored = code->code();
            if (stored.isEmpty()) {
                code->setCode(probeText());
            }
            const double seen = textContrast(code->viewport()->grab(), 0);
            code->setCode(stored);
            QVERIFY2(seen >= kLegible, qPrintable(QStringLiteral("Text1_%1: contrast %2").arg(n).arg(seen)));
        }
    }

    // The template list, the code boxes and the item lists keep a frame that stands out from the
    // window around them and from their own background, with the keyboard and without it.
    void framesStandOut()
    {
        const auto w = shownWindow();
        activate(w->form);
        w->button(QStringLiteral("Command9"))->setFocus();
        std::vector<QWidget*> framed{w->list()};
        for (const int n : {7, 9, 31, 32}) {
            framed.push_back(w->code(n));
            if (auto* items = w->frame(n)->findChild<window::ItemList*>()) {
                framed.push_back(items);
            }
        }
        for (QWidget* control : framed) {
            for (QGroupBox* frame : w->form.findChildren<QGroupBox*>()) {
                frame->setVisible(frame->isAncestorOf(control));
            }
            for (const bool focused : {false, true}) {
                if (focused) {
                    control->setFocus();
                    QVERIFY(control->hasFocus());
                }
                const Edge edge = leftEdge(control);
                QVERIFY2(
                    standsOut(edge),
                    qPrintable(QStringLiteral("%1%2: %3")
                                   .arg(control->objectName(),
                                        focused ? QStringLiteral(" with the keyboard") : QString(), describe(edge))));
            }
            w->button(QStringLiteral("Command9"))->setFocus();
        }
    }

    // An empty item list shows that it has the keyboard: its frame takes another colour.
    void anEmptyItemListShowsTheFocus()
    {
        const auto w = shownWindow();
        activate(w->form);
        for (const auto& [n, name] : {std::pair{7, "List2"}, std::pair{31, "List3"}, std::pair{32, "List4"}}) {
            w->choose(n);
            auto* items = w->items(QLatin1String(name));
            QCOMPARE(items->count(), 0);
            const Edge without = leftEdge(items);
            // Tab from the add button, as the user comes to the list.
            QPushButton* add = w->frame(n)->findChildren<QPushButton*>().front();
            add->setFocus();
            QTest::keyClick(add, Qt::Key_Tab);
            QVERIFY2(items->hasFocus(), name);
            const Edge with = leftEdge(items);
            // The frame's colour changes, and where the list's own background stood, the frame
            // goes on in a colour that stands out from it.
            QVERIFY2(with.frame != without.frame && without.second == without.inside &&
                         contrast(with.second.rgb(), without.second.rgb()) >= kLegible,
                     qPrintable(QStringLiteral("%1: %2 without the keyboard, %3 with it")
                                    .arg(QLatin1String(name), describe(without), describe(with))));
            QVERIFY2(contrast(with.frame.rgb(), with.outside.rgb()) >= kLegible, qPrintable(describe(with)));
        }
    }

    // A scroll bar's handle stands out from its groove, wherever there is something to scroll.
    void scrollBarHandlesStandOut()
    {
        const auto w = shownWindow();
        std::vector<QScrollBar*> bars{w->list()->verticalScrollBar()};
        for (int n = 0; n < 33; ++n) {
            w->choose(n);
            QCoreApplication::processEvents();
            for (QScrollBar* bar : {w->code(n)->horizontalScrollBar(), w->code(n)->verticalScrollBar()}) {
                if (bar->maximum() > bar->minimum()) {
                    bars.push_back(bar);
                }
            }
        }
        QVERIFY(bars.size() > 5);
        for (QScrollBar* bar : bars) {
            bar->setValue(bar->minimum());
            const auto [handle, groove] = handleAndGroove(bar);
            QVERIFY2(contrast(handle.rgb(), groove.rgb()) >= kLegible,
                     qPrintable(QStringLiteral("%1's %2 bar: handle %3 on %4")
                                    .arg(bar->parentWidget()->objectName(),
                                         bar->orientation() == Qt::Horizontal ? QStringLiteral("horizontal")
                                                                              : QStringLiteral("vertical"),
                                         handle.name(), groove.name())));
        }
    }

    // A field that warns has a frame that stands out from its background and that no one takes
    // for the focus frame.
    void aWarningIsNotTheFocusFrame()
    {
        const auto w = shownWindow();
        activate(w->form);
        w->choose(10);
        window::FieldEdit* field = w->field(QStringLiteral("Text10"));
        field->setFocus();
        const QColor focus = leftEdge(field).frame;
        w->button(QStringLiteral("Command9"))->setFocus();
        field->setText(QStringLiteral("\""));
        const Edge warning = leftEdge(field);
        const QColor base = field->palette().color(QPalette::Base);
        QVERIFY2(contrast(warning.frame.rgb(), base.rgb()) >= kLegible, qPrintable(describe(warning)));
        QVERIFY2(apart(warning.frame, focus),
                 qPrintable(QStringLiteral("warning %1, focus %2").arg(warning.frame.name(), focus.name())));
    }

    // Every colour of the code reads on the code box's background and on the tint of a mark, as
    // text needs to; the kinds keep colours of their own (the text's, six hues, the comments'
    // grey), and a mark's line and bar stand out from both grounds.
    void codeColoursAreReadable()
    {
        const auto w = shownWindow();
        const QPalette palette = w->code(9)->palette();
        const QColor base = palette.color(QPalette::Base);
        const editor::Highlighter::Look look = window::codeLook(palette);
        QSet<QRgb> colours;
        for (int k = 0; k <= static_cast<int>(catalogue::SpanKind::ScriptComment); ++k) {
            const QColor colour = window::codeColour(static_cast<catalogue::SpanKind>(k), palette);
            const double onBase = contrast(colour, base);
            const double onMark = contrast(colour, look.markFill);
            QVERIFY2(onBase >= kReadable && onMark >= kReadable,
                     qPrintable(QStringLiteral("kind %1, %2: %3 on the background, %4 on a mark")
                                    .arg(k)
                                    .arg(colour.name())
                                    .arg(onBase)
                                    .arg(onMark)));
            colours.insert(colour.rgb());
        }
        QCOMPARE(colours.size(), 8);
        QVERIFY2(contrast(look.markEdge, base) >= kLegible && contrast(look.markEdge, look.markFill) >= kLegible,
                 qPrintable(look.markEdge.name()));
    }

    // Under a desktop theme, the window is in the theme's colours (the checks above ran in them).
    void theDesktopsColoursAreUsed()
    {
        if (qEnvironmentVariable("QT_QPA_PLATFORMTHEME") != QLatin1String("qt6ct")) {
            QSKIP("no desktop theme");
        }
        const QSettings config(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/qt6ct/qt6ct.conf"),
                               QSettings::IniFormat);
        const QSettings scheme(config.value(QStringLiteral("Appearance/color_scheme_path")).toString(),
                               QSettings::IniFormat);
        const QStringList colours = scheme.value(QStringLiteral("ColorScheme/active_colors")).toStringList();
        QCOMPARE(colours.size(), int(QPalette::NColorRoles));
        const auto w = shownWindow();
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text}) {
            QCOMPARE(w->field(QStringLiteral("Text6"))->palette().color(QPalette::Active, role),
                     QColor(colours.at(role)));
        }
    }
};

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
