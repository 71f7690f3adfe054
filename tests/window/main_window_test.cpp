// The window as the user drives it: panels, fields composing their template, code boxes,
// copy buttons and the home-page button.
#include "window_fixture.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QUrl>

using testing_support::Window;

namespace {

const QString kStored0 = testing_support::qs(testing_support::textsOf(0).stored);
const QString kStored10 = testing_support::qs(testing_support::textsOf(10).stored);

// The composition of template 10 for a given message, taken from the template's own text and not
// from the window, so that the two can be compared. The message travels as UTF-8, which keeps
// characters outside ASCII.
QString alert10(const QString& message)
{
    return testing_support::qs(
        testing_support::filled(testing_support::textsOf(10).composition, {{"Text10", message.toStdString()}}));
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startState()
    {
        Window w;
        QCOMPARE(w.form.windowTitle(), QStringLiteral("murelik"));
        QCOMPARE(w.form.size(), QSize(500, 405));
        QCOMPARE(w.list()->count(), 33);
        QCOMPARE(w.list()->item(10)->text(), QString::fromUtf8("ページロード時にメッセージボックスを表示"));
        // Panel 0 is visible although no title is chosen yet: the start panel does not come from a
        // selection in the list.
        QCOMPARE(w.list()->currentRow(), -1);
        QVERIFY(w.frame(0)->isVisible());
        for (int n = 1; n < 33; ++n) {
            QVERIFY(!w.frame(n)->isVisible());
        }
        QCOMPARE(w.frame(5)->title(), QString::fromUtf8("設置方法"));
        QCOMPARE(w.copy(20)->text(), QString::fromUtf8("クリップボードにコピー"));
        QCOMPARE(w.code(0)->code(), kStored0);
        // The box of a hidden panel is filled from the start too, without its title having been
        // chosen.
        QCOMPARE(w.code(10)->code(), kStored10);
        QCOMPARE(w.field(QStringLiteral("Text10"))->text(), QString::fromUtf8("ここに表示する文を入力してください。"));
        QCOMPARE(w.field(QStringLiteral("Text10"))->geometry(), QRect(16, 64, 449, 17));
        QCOMPARE(w.code(3)->geometry(), QRect(16, 112, 449, 113));
        QCOMPARE(w.frame(3)->geometry(), QRect(8, 112, 481, 265));
        QCOMPARE(w.button(QStringLiteral("Command9"))->text(), QString::fromUtf8("アクセスアップサイトMURELIK"));
    }

    void listHasTheFocusAndTheFirstKeyChoosesEntryZero()
    {
        Window w;
        w.form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        QCOMPARE(QApplication::focusWidget(), w.list());
        QCOMPARE(w.list()->currentRow(), -1);
        QTest::keyClick(w.list(), Qt::Key_Down);
        QCOMPARE(w.list()->currentRow(), 0);
        // Panel 0 was visible before the first key, so it takes this second Down to show that the
        // keys switch panels.
        QTest::keyClick(w.list(), Qt::Key_Down);
        QCOMPARE(w.list()->currentRow(), 1);
        QVERIFY(w.frame(1)->isVisible());
        QVERIFY(!w.frame(0)->isVisible());
    }

    void panelSwitchShowsOnlyTheChosenPanel()
    {
        Window w;
        w.choose(31);
        for (int n = 0; n < 33; ++n) {
            QCOMPARE(w.frame(n)->isVisible(), n == 31);
        }
        w.choose(0);
        QVERIFY(w.frame(0)->isVisible());
        QVERIFY(!w.frame(31)->isVisible());
        // Coming back to a panel leaves its box with the stored text; switching composes nothing.
        QCOMPARE(w.code(0)->code(), kStored0);
    }

    void startComposesNothing()
    {
        Window w;
        for (int n : {8, 9, 10}) {
            // The line break at the end tells a stored text from a composed one: template 10's
            // composition stops right after its closing SCRIPT tag.
            QVERIFY(w.code(n)->code().endsWith(QStringLiteral("\r\n")));
        }
    }

    void handEditSurvivesPanelSwitchesAndYieldsToTheNextChange()
    {
        Window w;
        w.choose(10);
        w.code(10)->setFocus();
        QTest::keyClicks(w.code(10), QStringLiteral("hand"));
        const QString edited = w.code(10)->code();
        QVERIFY(edited.contains(QStringLiteral("hand")));
        QVERIFY(edited.contains(QStringLiteral("\r\n")));
        // Passes through panel 10 on the way and ends there, so the edit has to outlast being
        // hidden and shown twice.
        for (int n : {3, 31, 10, 0, 10}) {
            w.choose(n);
        }
        QCOMPARE(w.code(10)->code(), edited);
        w.copy(10)->click();
        // The clipboard may take up new text with a delay on some platforms, so the comparison is
        // retried until it holds or times out.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), edited);

        w.field(QStringLiteral("Text10"))->setText(QStringLiteral("x"));
        // A field's change composes the whole text afresh, so nothing of the typed "hand" is left.
        QCOMPARE(w.code(10)->code(), alert10(QStringLiteral("x")));
    }

    void handEditKeepsCrLfLineBreaks()
    {
        Window w;
        w.choose(10);
        w.code(10)->setFocus();
        QTest::keyClick(w.code(10), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w.code(10), QStringLiteral("<p>"));
        QTest::keyClick(w.code(10), Qt::Key_Return);
        // The no-break space has to come back as typed. QTextDocument::toPlainText() would turn it
        // into an ordinary space.
        testing_support::typeText(w.code(10), QString::fromUtf8("終\u00a0わり"));
        QCOMPARE(w.code(10)->code(), kStored10 + QString::fromUtf8("<p>\r\n終\u00a0わり"));
    }

    void copyButtonCopiesItsOwnCodeBox()
    {
        Window w;
        w.choose(10);
        // Two characters that take a surrogate pair each in a QString, then quotes and angle
        // brackets: they must arrive whole and without escapes.
        w.field(QStringLiteral("Text10"))->setText(QString::fromUtf8("😀𠮷\"<>'"));
        w.choose(0);
        w.copy(10)->click();  // a hidden panel's button still copies its own box
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), alert10(QString::fromUtf8("😀𠮷\"<>'")));
        w.copy(0)->click();
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), kStored0);
    }

    void handEditKeepsEveryLineBreakAsItIs_data()
    {
        QTest::addColumn<QString>("lineBreak");
        QTest::newRow("lone LF") << QStringLiteral("\n");
        QTest::newRow("lone CR") << QStringLiteral("\r");
        QTest::newRow("CR LF") << QStringLiteral("\r\n");
        // Qt's text documents use U+2028 and U+2029 as their own line and paragraph separators, so
        // a box that read its document back naively could not tell these from the other breaks.
        QTest::newRow("U+2028") << QString(QChar(0x2028));
        QTest::newRow("U+2029") << QString(QChar(0x2029));
        // The reversed pair must not be taken for CR LF or put into that order.
        QTest::newRow("LF CR") << QStringLiteral("\n\r");
    }

    // A field's text with a line break of its own, then a hand edit that types a letter and
    // takes it back: the copy holds the very characters that the box held before.
    void handEditKeepsEveryLineBreakAsItIs()
    {
        QFETCH(QString, lineBreak);
        Window w;
        w.choose(10);
        const QString message = QStringLiteral("one") + lineBreak + QStringLiteral("two");
        w.field(QStringLiteral("Text10"))->setText(message);
        QCOMPARE(w.code(10)->code(), alert10(message));
        w.code(10)->setFocus();
        QTest::keyClick(w.code(10), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(w.code(10), Qt::Key_X);
        QTest::keyClick(w.code(10), Qt::Key_Backspace);
        QCOMPARE(w.code(10)->code(), alert10(message));
        // Emptied first, so that the comparison below can be met only by what this click copies.
        QGuiApplication::clipboard()->clear();
        w.copy(10)->click();
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), alert10(message));
    }

    void longPasteIsNotCut()
    {
        Window w;
        // 1 << 20 is 1,048,576 characters, far above the 32,767 at which a QLineEdit cuts its text
        // unless told otherwise.
        const QString big(1 << 20, QLatin1Char('y'));
        w.field(QStringLiteral("Text10"))->setText(big);
        QCOMPARE(w.field(QStringLiteral("Text10"))->text().size(), big.size());
        QCOMPARE(w.code(10)->code(), alert10(big));
    }

    void homePageButtonOpensTheConfiguredAddress()
    {
        Window w;
        QSignalSpy opened(this, &MainWindowTest::urlOpened);
        // Sends http addresses to recordUrl() while the button is clicked, so no browser opens.
        // The slot is found by its name as a string, so renaming it means changing this line too.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "recordUrl");
        w.button(QStringLiteral("Command9"))->click();
        // Taken off before the checks, because a failing check leaves the function at once and
        // would keep the handler in place for later tests.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QCOMPARE(opened.count(), 1);
        // HOMEPAGE_HOST has to be a string literal, since the preprocessor's result is joined with
        // its neighbours at compile time.
        QCOMPARE(opened.at(0).at(0).toUrl().toString(), QStringLiteral("http://" HOMEPAGE_HOST "/~murelik/"));
        QCOMPARE(w.code(0)->code(), kStored0);
    }

public slots:
    // Public, because Qt Test runs the private slots as tests. It passes the address on as a
    // signal, which is what QSignalSpy can record.
    void recordUrl(const QUrl& url) { emit urlOpened(url); }

signals:
    void urlOpened(const QUrl& url);
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
