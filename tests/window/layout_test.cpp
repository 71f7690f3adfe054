// Every caption, description, button caption and default field text fits its box in the
// window's own fonts: nothing the user must read is clipped.
#include "look.h"
#include "window_fixture.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>

using testing_support::Window;

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { window::applyLook(*qApp); }

    void theJapaneseFaceIsInstalled()
    {
        Window w;
        const QFontInfo info(w.find<QLabel>(QStringLiteral("Label1_0"))->font());
        QCOMPARE(info.family(), QStringLiteral("IPAPGothic"));
        QCOMPARE(info.pixelSize(), 11);
    }

    void labelsHoldTheirWholeText()
    {
        Window w;
        const QList<QLabel*> labels = w.form.findChildren<QLabel*>();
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
        Window w;
        for (QPushButton* button : w.form.findChildren<QPushButton*>()) {
            const int needed = button->fontMetrics().horizontalAdvance(button->text()) + 4;
            QVERIFY2(needed <= button->width(), qPrintable(button->objectName()));
            QVERIFY2(button->fontMetrics().height() <= button->height(), qPrintable(button->objectName()));
        }
    }

    void fieldsShowTheirDefaultTextWhole()
    {
        Window w;
        for (QLineEdit* field : w.form.findChildren<QLineEdit*>()) {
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
        Window w;
        QListWidget* list = w.list();
        const int room = list->viewport()->width();
        for (int row = 0; row < list->count(); ++row) {
            const QRect item = list->visualItemRect(list->item(row));
            QVERIFY2(list->fontMetrics().horizontalAdvance(list->item(row)->text()) + 4 <= room,
                     qPrintable(list->item(row)->text()));
            QVERIFY(item.height() >= list->fontMetrics().height());
        }
    }
};

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
