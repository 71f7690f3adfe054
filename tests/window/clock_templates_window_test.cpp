// Panels 0 to 6 as the user sees them: the message box's fields on either side of the time and
// the seven day sentences beside their captions. What their code boxes hold is checked with
// every template's (composition_rules_window_test.cpp).
#include "window_fixture.h"

#include <QLabel>

using testing_support::Window;

namespace {

QLabel* label(const Window& w, const QString& name)
{
    return w.find<QLabel>(name);
}

}  // namespace

class ClockTemplatesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void descriptionsTakeTheirHeights()
    {
        Window w;
        QCOMPARE(
            label(w, QStringLiteral("Label1_0"))->text(),
            QString::fromUtf8(
                "○時○分を表示します。ブラウザの更新ボタンを押さない限り、時計は更新されません。表示したい部分に貼り付けてください。文章の途中に入れることもできます。"));
        QCOMPARE(label(w, QStringLiteral("Label1_0"))->geometry(), QRect(16, 16, 449, 81));
        QCOMPARE(label(w, QStringLiteral("Label1_6"))->geometry(), QRect(16, 16, 449, 17));
    }

    void messageBoxPanelShowsTheTimeBetweenItsFields()
    {
        Window w;
        w.choose(1);
        window::FieldEdit* before = w.field(QStringLiteral("Text2_0"));
        window::FieldEdit* after = w.field(QStringLiteral("Text2_1"));
        QCOMPARE(before->text(), QString::fromUtf8("ただいまの時間は"));
        QCOMPARE(after->text(), QString::fromUtf8("です。"));
        QCOMPARE(before->geometry(), QRect(16, 72, 233, 17));
        QCOMPARE(after->geometry(), QRect(304, 72, 161, 17));

        QLabel* caption = label(w, QStringLiteral("Label3"));
        QCOMPARE(caption->parentWidget(), w.frame(1));
        QCOMPARE(caption->text(), QString::fromUtf8("メッセージボックスに表示する内容："));
        QCOMPARE(caption->geometry(), QRect(16, 48, 169, 17));
        QCOMPARE(caption->buddy(), before);

        QLabel* mark = label(w, QStringLiteral("Label2"));
        QCOMPARE(mark->parentWidget(), w.frame(1));
        QCOMPARE(mark->text(), QString::fromUtf8("○時○分"));
        QCOMPARE(mark->geometry(), QRect(256, 72, 65, 17));
        // Where the mark and the second field overlap, the field lies above.
        QCOMPARE(w.frame(1)->childAt(QPoint(310, 80)), after);
    }

    void dayPanelHasACaptionBesideEachField()
    {
        Window w;
        w.choose(6);
        const QStringList days = QString::fromUtf8("日 月 火 水 木 金 土").split(u' ');
        const QList<QPoint> places = {{32, 40}, {184, 40}, {336, 40}, {32, 64}, {184, 64}, {336, 64}, {32, 88}};
        for (int k = 0; k < 7; ++k) {
            window::FieldEdit* field = w.field(QStringLiteral("Text3_%1").arg(k));
            QLabel* caption = label(w, QStringLiteral("Label4_%1").arg(k));
            QCOMPARE(field->text(), QString::fromUtf8("ようこそ") + QChar(u'１' + k));
            QCOMPARE(field->geometry(), QRect(places.at(k), QSize(121, 17)));
            QCOMPARE(caption->parentWidget(), w.frame(6));
            QCOMPARE(caption->text(), days.at(k));
            QCOMPARE(caption->geometry(), QRect(places.at(k) - QPoint(16, 0), QSize(17, 17)));
            QCOMPARE(caption->buddy(), field);
        }
    }
};

QTEST_MAIN(ClockTemplatesWindowTest)
#include "clock_templates_window_test.moc"
