// What the window tells the user besides the code: the confirmation of a copy, the home-page
// address, and the window closed from the keyboard.
#include "window_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QUrl>

using testing_support::Window;

namespace {

const QString kCopied = QString::fromUtf8("コピーしました");
// HOMEPAGE_HOST has to be a macro for a string literal, since the adjacent literals are joined at
// compile time.
const QString kAddress = QStringLiteral("http://" HOMEPAGE_HOST "/~murelik/");

// What a screen reader reads as the control's description.
QString accessibleDescription(QWidget* widget)
{
    const QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    // The marker differs from an empty description, so a widget with no accessible interface fails
    // a comparison with an empty string instead of passing it.
    return iface != nullptr ? iface->text(QAccessible::Description) : QStringLiteral("<no interface>");
}

QMessageBox* homePageMessage(const Window& w)
{
    return w.form.findChild<QMessageBox*>(QStringLiteral("homePageMessage"));
}

}  // namespace

// The clipboard and the URL handlers belong to the whole application, so they outlast each test's
// own Window. The class is itself the URL handler of one test, passing the address on as a signal.
class FeedbackTest : public QObject {
    Q_OBJECT

private slots:
    void copyIsConfirmedNearTheButtonForAMoment_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("template 0") << 0;
        QTest::newRow("template 32, empty code") << 32;
    }

    void copyIsConfirmedNearTheButtonForAMoment()
    {
        QFETCH(int, number);
        Window w;
        w.choose(number);
        QPushButton* copy = w.copy(number);
        const QRect geometry = copy->geometry();
        const QString caption = copy->text();
        const QString name = copy->accessibleName();

        QCOMPARE(accessibleDescription(copy), QString());
        copy->click();

        QTRY_COMPARE(QGuiApplication::clipboard()->text(), w.code(number)->code());
        const QLabel* note = w.form.findChild<QLabel*>(QStringLiteral("copyConfirmation"));
        QVERIFY(note != nullptr);
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), kCopied);
        // On the button's face, clear of its caption, whole.
        QCOMPARE(note->parentWidget(), copy->parentWidget());
        QVERIFY(copy->geometry().contains(note->geometry()));
        const int captionWidth = copy->fontMetrics().horizontalAdvance(caption);
        // The caption is taken as centred, so its right edge is the centre plus half its width:
        // for a button 100 wide at x 0 and a caption 40 wide, 49 + 20 = 69, and the note must
        // start at 70 or later.
        QVERIFY(note->geometry().left() > copy->geometry().center().x() + captionWidth / 2);
        QVERIFY(note->width() >= note->fontMetrics().horizontalAdvance(kCopied));
        QCOMPARE(accessibleDescription(copy), kCopied);
        QCOMPARE(copy->geometry(), geometry);
        QCOMPARE(copy->text(), caption);
        QCOMPARE(copy->accessibleName(), name);

        // Gone by itself, without a click or a key.
        QTRY_VERIFY_WITH_TIMEOUT(!note->isVisible(), 5000);
        QCOMPARE(accessibleDescription(copy), QString());
        QCOMPARE(copy->text(), caption);
    }

    void aClickOnTheNotePressesTheButton()
    {
        Window w;
        w.choose(10);
        w.copy(10)->click();
        const QLabel* note = w.form.findChild<QLabel*>(QStringLiteral("copyConfirmation"));
        QVERIFY(note != nullptr);
        // Emptied so that the text found below can come only from the second click, not from the
        // first.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(w.copy(10), Qt::LeftButton, Qt::NoModifier,
                          w.copy(10)->mapFromParent(note->geometry().center()));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), w.code(10)->code());
    }

    void homePageButtonShowsItsAddress()
    {
        Window w;
        QCOMPARE(w.button(QStringLiteral("Command9"))->toolTip(), kAddress);
    }

    void homePageThatCannotBeOpenedGivesTheAddress()
    {
        Window w;
        // The offscreen platform has no browser: the desktop reports that it opened nothing.
        QVERIFY(!QDesktopServices::openUrl(QUrl(kAddress)));
        w.button(QStringLiteral("Command9"))->click();  // returns: the message has no loop of its own
        QMessageBox* message = homePageMessage(w);
        QVERIFY(message != nullptr);
        QVERIFY(message->isVisible());
        QCOMPARE(message->text(),
                 QString::fromUtf8("ホームページを開けませんでした。ブラウザで次のアドレスを開いてください。\n\n") +
                     kAddress);
        // The same icon as the preview's message: something asked for did not happen.
        QCOMPARE(message->icon(), QMessageBox::Warning);
        QVERIFY(message->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        QVERIFY(message->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
        message->button(QMessageBox::Ok)->click();
        // Being hidden is not enough, as the helper finds hidden children too: the message must be
        // deleted, which may take a later turn of the event loop.
        QTRY_VERIFY(homePageMessage(w) == nullptr);
        QVERIFY(w.form.isVisible());
    }

    void homePageThatOpensShowsNothing()
    {
        Window w;
        QSignalSpy opened(this, &FeedbackTest::urlOpened);
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "recordUrl");
        w.button(QStringLiteral("Command9"))->click();
        // Unset before the checks: a failing QCOMPARE returns at once and would leave the handler
        // in place for the tests that follow.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QCOMPARE(opened.count(), 1);
        QCOMPARE(homePageMessage(w), nullptr);
    }

    void ctrlQClosesTheWindowAskingNothing_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("in the template list") << QStringLiteral("List1");
        QTest::newRow("in a field") << QStringLiteral("Text10");
        QTest::newRow("in a code box") << QStringLiteral("Text1_10");
        QTest::newRow("on a copy button") << QStringLiteral("Command1_10");
    }

    void ctrlQClosesTheWindowAskingNothing()
    {
        QFETCH(QString, focus);
        Window w;
        w.choose(10);
        w.form.activateWindow();
        // Shortcuts work in the active window, so without this wait the key could arrive too early
        // and close nothing.
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        const QString field = w.field(QStringLiteral("Text10"))->text();
        QWidget* target = w.find<QWidget>(focus);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Q, Qt::ControlModifier);
        QTRY_VERIFY(!w.form.isVisible());
        // Nothing asked: no other window came up; nothing typed either.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            // The closed form may still be listed but is hidden, so it passes; visible labels pass
            // too, since Qt's tooltips are top-level QLabels.
            QVERIFY2(!top->isVisible() || qobject_cast<QLabel*>(top) != nullptr, qPrintable(top->objectName()));
        }
        // The form outlives its closing as a part of w, so its field can still be read here.
        QCOMPARE(w.field(QStringLiteral("Text10"))->text(), field);
    }

public slots:
    // Called by name through the meta-object system, so it must stay a slot. It is public because
    // Qt Test runs private slots as test functions.
    void recordUrl(const QUrl& url) { emit urlOpened(url); }

signals:
    void urlOpened(const QUrl& url);
};

QTEST_MAIN(FeedbackTest)
#include "feedback_test.moc"
