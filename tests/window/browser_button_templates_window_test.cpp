// Panels 11 to 16 as the user drives them: each button snippet composed from its own fields,
// in its own code box only.
#include "window_fixture.h"

#include <QLabel>

using testing_support::Window;

namespace {

const QString kStored11 = QString::fromUtf8(
    "<form>\r\n<Input type = \"button\" value = \"戻る\" onClick = \"history.back()\">\r\n</form>\r\n");
const QString kStored12 = QString::fromUtf8(
    "<form>\r\n<Input type = \"button\" value = \"進む\" onClick = \"history.forward()\">\r\n</form>\r\n");
const QString kStored13 = QString::fromUtf8(
    "<form>\r\n<Input type = \"button\" value = \"更新\" onClick = \"location.reload()\">\r\n</form>\r\n");
const QString kStored14 =
    QString::fromUtf8("<form>\r\n<Input type = \"button\" value = \"印刷\" onClick = \"print()\">\r\n</form>\r\n");
const QString kStored15 =
    QString::fromUtf8("<form>\r\n<Input type = \"button\" value = \"お気に入りに追加\" "
                      "onClick = \"window.external.AddFavorite('http://','タイトル')\">\r\n</form>\r\n");
const QString kStored16 = QString::fromUtf8(
    "<form>\r\n<Input type = \"button\" value = \"押してください\" onClick = \"alert('メッセージです')\">\r\n</form>\r\n");

QString favourite(const QString& label, const QString& address, const QString& title)
{
    return QStringLiteral("<form>\r\n<Input type = \"button\" value = \"") + label +
           QStringLiteral("\" onClick = \"window.external.AddFavorite('") + address + QStringLiteral("','") + title +
           QStringLiteral("')\">\r\n</form>");
}

QStringList codes(const Window& w, int from, int to)
{
    QStringList out;
    for (int n = from; n <= to; ++n) {
        out << w.code(n)->code();
    }
    return out;
}

}  // namespace

class BrowserButtonTemplatesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void panelsStartWithTheirDefaultsAndStoredTexts()
    {
        Window w;
        QCOMPARE(codes(w, 11, 16), QStringList({kStored11, kStored12, kStored13, kStored14, kStored15, kStored16}));
        QCOMPARE(w.field(QStringLiteral("Text15"))->text(), QStringLiteral("http://"));
        QCOMPARE(w.field(QStringLiteral("Text16"))->text(), QString::fromUtf8("タイトル"));
        QCOMPARE(w.field(QStringLiteral("Text17"))->text(), QString::fromUtf8("お気に入りに追加"));
        QCOMPARE(w.field(QStringLiteral("Text19"))->text(), QString::fromUtf8("メッセージです"));
        QCOMPARE(w.find<QLabel>(QStringLiteral("Label1_13"))->geometry(), QRect(16, 16, 449, 41));

        QCOMPARE(w.field(QStringLiteral("Text15"))->geometry(), QRect(48, 40, 417, 17));
        QLabel* address = w.find<QLabel>(QStringLiteral("Label12"));
        QCOMPARE(address->parentWidget(), w.frame(15));
        QCOMPARE(address->text(), QString::fromUtf8("URL："));
        QCOMPARE(address->geometry(), QRect(16, 40, 49, 17));
        QCOMPARE(address->buddy(), w.field(QStringLiteral("Text15")));
        QCOMPARE(w.find<QLabel>(QStringLiteral("Label16"))->buddy(), w.field(QStringLiteral("Text19")));
    }

    void labelFieldsLieAboveTheirOverlappingCaptions()
    {
        Window w;
        // Text11 to Text14 start inside their captions' boxes, Label9's by more than a pixel.
        QCOMPARE(w.field(QStringLiteral("Text11"))->geometry(), QRect(88, 56, 65, 17));
        QCOMPARE(w.find<QLabel>(QStringLiteral("Label9"))->geometry(), QRect(16, 56, 89, 17));
        const QList<std::pair<int, QString>> panels = {{11, QStringLiteral("Text11")},
                                                       {12, QStringLiteral("Text12")},
                                                       {13, QStringLiteral("Text13")},
                                                       {14, QStringLiteral("Text14")},
                                                       {16, QStringLiteral("Text18")}};
        for (const auto& [n, name] : panels) {
            w.choose(n);
            QCOMPARE(w.frame(n)->childAt(QPoint(88, 64)), w.field(name));
        }
        w.choose(12);
        QCOMPARE(w.frame(12)->childAt(QPoint(100, 64)), w.field(QStringLiteral("Text12")));
    }

    void emptyingTheBackLabelLeavesTheValueEmpty()
    {
        Window w;
        w.choose(11);
        QLineEdit* label = w.field(QStringLiteral("Text11"));
        label->setFocus();
        label->selectAll();
        QTest::keyClick(label, Qt::Key_Delete);
        QCOMPARE(
            w.code(11)->code(),
            QStringLiteral("<form>\r\n<Input type = \"button\" value = \"\" onClick = \"history.back()\">\r\n</form>"));
        QCOMPARE(codes(w, 12, 16), QStringList({kStored12, kStored13, kStored14, kStored15, kStored16}));
    }

    void retypingTheReloadLabelGivesTheStoredTextLessItsFinalBreak()
    {
        Window w;
        w.choose(13);
        QLineEdit* label = w.field(QStringLiteral("Text13"));
        label->setFocus();
        label->selectAll();
        QTest::keyClick(label, Qt::Key_Backspace);
        QCOMPARE(w.code(13)->code(),
                 QStringLiteral("<form>\r\n<Input type = \"button\" value = \"\" onClick = \"location.reload()\">\r\n"
                                "</form>"));
        testing_support::typeText(label, QString::fromUtf8("更"));
        QCOMPARE(
            w.code(13)->code(),
            QString::fromUtf8("<form>\r\n<Input type = \"button\" value = \"更\" onClick = \"location.reload()\">\r\n"
                              "</form>"));
        testing_support::typeText(label, QString::fromUtf8("新"));
        QCOMPARE(
            w.code(13)->code(),
            QString::fromUtf8("<form>\r\n<Input type = \"button\" value = \"更新\" onClick = \"location.reload()\">\r\n"
                              "</form>"));
    }

    void printLabelGoesInUnescaped()
    {
        Window w;
        w.choose(14);
        w.field(QStringLiteral("Text14"))->setText(QStringLiteral("a\"b'<c>\\"));
        QCOMPARE(w.code(14)->code(),
                 QStringLiteral("<form>\r\n<Input type = \"button\" value = \"a\"b'<c>\\\" onClick = \"print()\">\r\n"
                                "</form>"));
    }

    void aChangeOfOneFavouriteFieldComposesFromAllThree()
    {
        Window w;
        w.choose(15);
        w.field(QStringLiteral("Text15"))->setText(QStringLiteral("http://example.jp/"));
        w.field(QStringLiteral("Text17"))->setText(QString::fromUtf8("登録"));
        QCOMPARE(w.code(15)->code(),
                 QString::fromUtf8("<form>\r\n<Input type = \"button\" value = \"登録\" "
                                   "onClick = \"window.external.AddFavorite('http://example.jp/','タイトル')\">\r\n"
                                   "</form>"));

        // Only the title changes now; the address and label typed before stay.
        QLineEdit* title = w.field(QStringLiteral("Text16"));
        title->setFocus();
        title->end(false);
        testing_support::typeText(title, QString::fromUtf8("です"));
        QCOMPARE(w.code(15)->code(),
                 QString::fromUtf8("<form>\r\n<Input type = \"button\" value = \"登録\" "
                                   "onClick = \"window.external.AddFavorite('http://example.jp/','タイトルです')\">\r\n"
                                   "</form>"));

        // Apostrophes end the call's arguments early; they go in as typed.
        w.field(QStringLiteral("Text15"))->setText(QStringLiteral("http://a/'b"));
        QCOMPARE(w.code(15)->code(), favourite(QString::fromUtf8("登録"), QStringLiteral("http://a/'b"),
                                               QString::fromUtf8("タイトルです")));
        QCOMPARE(codes(w, 11, 14), QStringList({kStored11, kStored12, kStored13, kStored14}));
        QCOMPARE(w.code(16)->code(), kStored16);
    }

    void allFavouriteFieldsEmptyLeaveTheBareCall()
    {
        Window w;
        w.choose(15);
        for (const QString& name : {QStringLiteral("Text15"), QStringLiteral("Text16"), QStringLiteral("Text17")}) {
            w.field(name)->clear();
        }
        QCOMPARE(w.code(15)->code(), QStringLiteral("<form>\r\n<Input type = \"button\" value = \"\" "
                                                    "onClick = \"window.external.AddFavorite('','')\">\r\n</form>"));
    }

    void messageHandEditLastsUntilItsOwnFieldsChange()
    {
        Window w;
        w.choose(16);
        w.code(16)->setFocus();
        QTest::keyClick(w.code(16), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w.code(16), QStringLiteral("<p>"));
        const QString edited = kStored16 + QStringLiteral("<p>");
        QCOMPARE(w.code(16)->code(), edited);

        for (int n : {11, 12, 13, 14, 15}) {
            w.choose(n);
        }
        for (const QString& name :
             {QStringLiteral("Text11"), QStringLiteral("Text12"), QStringLiteral("Text13"), QStringLiteral("Text14"),
              QStringLiteral("Text15"), QStringLiteral("Text16"), QStringLiteral("Text17")}) {
            w.field(name)->setText(QStringLiteral("x"));
        }
        w.choose(16);
        QCOMPARE(w.code(16)->code(), edited);

        w.field(QStringLiteral("Text19"))->setText(QStringLiteral("It's"));
        QCOMPARE(w.code(16)->code(), QString::fromUtf8("<form>\r\n<Input type = \"button\" value = \"押してください\" "
                                                       "onClick = \"alert('It's')\">\r\n</form>"));

        w.code(16)->setFocus();
        QTest::keyClick(w.code(16), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w.code(16), QStringLiteral("!"));
        w.field(QStringLiteral("Text18"))->setText(QStringLiteral("OK"));
        QCOMPARE(w.code(16)->code(),
                 QStringLiteral("<form>\r\n<Input type = \"button\" value = \"OK\" onClick = \"alert('It's')\">\r\n"
                                "</form>"));
    }
};

QTEST_MAIN(BrowserButtonTemplatesWindowTest)
#include "browser_button_templates_window_test.moc"
