// F12 and the code box's context menu: the visible panel's code box text, as it stands, goes
// into a page in the user's cache directory, and the desktop is asked to open that file.
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <unistd.h>

using testing_support::Window;

namespace {

// Both texts are built during static initialisation, before the test's main function runs, so
// textsOf and qs have to work without an application object.
const QString kStored0 = testing_support::qs(testing_support::textsOf(0).stored);
const QString kStored20 = testing_support::qs(testing_support::textsOf(20).stored);

// Template 9 with the message typed and its other fields at their defaults.
QString composed9(const QString& message)
{
    // The panel composes from all its fields, so the two that the test never touches are filled
    // too. If a default of Text8 or Text7 changes in the template, these values must follow.
    return testing_support::qs(
        testing_support::filled(testing_support::textsOf(9).composition,
                                {{"Text6", message.toStdString()}, {"Text8", "-----"}, {"Text7", "50"}}));
}

// The result is compared byte by byte with the written file, so title has to be UTF-8 already,
// while body is encoded here. Neither is escaped: markup in the code reaches the page as markup.
QByteArray page(const char* title, const QString& body)
{
    return QByteArray("<html><head><meta charset=\"utf-8\"><title>") + title + "</title></head><body>" + body.toUtf8() +
           "</body></html>";
}

QByteArray contents(const QString& path)
{
    // The file is opened without the Text flag, so "\r\n" comes back as two bytes and line breaks
    // can be compared exactly.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

// The search goes through all descendants of the form and gives nullptr when there is no such box.
// It depends on the object name alone.
QMessageBox* failureBox(const QWidget& form)
{
    return form.findChild<QMessageBox*>(QStringLiteral("previewFailure"));
}

}  // namespace

class PreviewTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the pages or URLs of another.
    void init()
    {
        // Replacing the pointer deletes the former directory with its content. A page left by an
        // earlier test can therefore never pass for a new one.
        home.reset(new QTemporaryDir);
        // QStandardPaths reads this variable, so it has to be set before a window looks for its
        // cache directory. The cache folder itself is not made here, which leaves its name free
        // for a test to put a file there.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(home->filePath(QStringLiteral("cache"))));
        opened.clear();
        // With this handler openUrl calls recordUrl in place of starting a browser. The handler
        // holds for the whole process and finds the slot by its name, as a string.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "recordUrl");
    }

    // Runs after a failed test as well, and also takes away the handler that
    // aBrowserThatDoesNotStartIsReportedWithThePagePath puts in place of the usual one.
    void cleanup() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    void f12AfterTypingOpensThePageOfTheComposedCode()
    {
        Window w;
        activate(w);
        w.choose(9);
        window::FieldEdit* message = w.field(QStringLiteral("Text6"));
        message->setFocus();
        // The default message goes first, so that the typed text is the whole field.
        message->setText(QString());
        testing_support::typeText(message, QString::fromUtf8("流れる<b>文</b>"));
        const QString code = composed9(QString::fromUtf8("流れる<b>文</b>"));
        QCOMPARE(w.code(9)->code(), code);

        // The key goes to the field that has the focus, not to the form: a preview has to work in
        // the middle of typing.
        QTest::keyClick(message, Qt::Key_F12);
        // Checked without waiting, since the key click and the URL handler both run to their end
        // before keyClick returns.
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened[0].isLocalFile());
        const QString path = opened[0].toLocalFile();
        // The page is named after the template number in two digits, so 9 gives template-09.html.
        QCOMPARE(path, home->filePath(QStringLiteral("cache/preview_test/preview/template-09.html")));
        QCOMPARE(contents(path), page("テキストボックスに文字をスクロール", code));
        // A preview only reads: the code box and the field must be as they were before the key.
        QCOMPARE(w.code(9)->code(), code);
        QCOMPARE(message->text(), QString::fromUtf8("流れる<b>文</b>"));
        QVERIFY(failureBox(w.form) == nullptr);
    }

    void f12FromTheListOrTheCodeBoxAndEachPreviewWritesAnew()
    {
        Window w;
        activate(w);
        QTest::keyClick(w.list(), Qt::Key_F12);
        QCOMPARE(opened.size(), 1);
        const QString path = opened[0].toLocalFile();
        QCOMPARE(contents(path), page("時計○時○分をテキスト形式で表示（更新なし）", kStored0));

        // Control+End puts the cursor behind the last character, so what is typed next is appended
        // to the stored code and the expected text is a plain sum.
        w.code(0)->setFocus();
        QTest::keyClick(w.code(0), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w.code(0), QStringLiteral("<p>"));
        QTest::keyClick(w.code(0), Qt::Key_Return);
        QTest::keyClick(w.code(0), Qt::Key_F12);
        QCOMPARE(opened.size(), 2);
        // One template has one page. The second preview writes over the first, and the comparison
        // of the whole content shows that nothing of the old page is left.
        QCOMPARE(opened[1].toLocalFile(), path);
        // The Return key counts as "\r\n" in the code, and the page keeps both characters.
        QCOMPARE(contents(path), page("時計○時○分をテキスト形式で表示（更新なし）", kStored0 + "<p>\r\n"));
        QCOMPARE(w.code(0)->code(), kStored0 + "<p>\r\n");
    }

    void contextMenuOffersThePreviewFirst()
    {
        Window w;
        activate(w);
        w.choose(20);
        QWidget* viewport = w.code(20)->viewport();
        // A scroll area gets its context menu events through its viewport, hence the receiver and
        // the two positions, one in the viewport and one on the screen.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), viewport->mapToGlobal(QPoint(20, 20)));
        // The lines below run while the menu is open, so the code box has to show it without
        // blocking. A menu run with exec() would keep sendEvent from returning.
        QApplication::sendEvent(viewport, &event);
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        const QList<QAction*> entries = menu->actions();
        // Makes the indexes 0 to 2 below valid, and asks for at least one more entry behind them.
        QVERIFY(entries.size() > 3);
        QCOMPARE(entries[0]->text(), QString::fromUtf8("ブラウザで試す"));
        QCOMPARE(entries[0]->shortcut(), QKeySequence(Qt::Key_F12));
        // Some platforms hide shortcuts in context menus, so the action has to ask for its own to
        // be shown.
        QVERIFY(entries[0]->isShortcutVisibleInContextMenu());
        QVERIFY(entries[1]->isSeparator());
        // Behind the separator come the other entries of the menu, and the preview must not be
        // among them a second time.
        QVERIFY(!entries[2]->isSeparator());
        QVERIFY(!entries[2]->text().contains(QString::fromUtf8("ブラウザ")));
        entries[0]->trigger();
        menu->close();

        // A snippet that works in no engine gets our line before it, and only it.
        QCOMPARE(opened.size(), 1);
        QCOMPARE(
            contents(opened[0].toLocalFile()),
            page("修正日を表示",
                 QString::fromUtf8("<p>Blink（Chrome、Edge など）、Gecko（Firefox）、WebKit（Safari など）のどれでも、"
                                   "このコードは機能しません。document.fileModifiedDate "
                                   "は古いブラウザにしかなく、修正日の代わりに「undefined」と表示されます。</p>") +
                     kStored20));
    }

    void codeBoxSaysThatF12PreviewsAndWhatShowsNothing_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("lines");
        const QString f12 = QString::fromUtf8("F12キーで、このコードをブラウザで試せます。");
        // The sentence is left open on purpose: the rows finish it, either with the words for
        // "works" or with a comma and the reason why not.
        const QString all =
            QString::fromUtf8("Blink（Chrome、Edge など）、Gecko（Firefox）、WebKit（Safari など）のどれでも");
        QTest::newRow("works") << 9 << QStringList{f12, all + QString::fromUtf8("動きます。")};
        QTest::newRow("status bar") << 8
                                    << QStringList{f12, all + QString::fromUtf8("、このコードは機能しません。"
                                                                                "今のブラウザはステータスバーに "
                                                                                "window.status を表示しません。")};
        QTest::newRow("quirks mode") << 30
                                     << QStringList{f12, all + QString::fromUtf8(
                                                                   "、DOCTYPE "
                                                                   "のないページ（互換モード）でだけ動きます。"
                                                                   "文字の大きさを単位のない数で指定するためです。")};
        // When the engines differ, those that behave alike share one line and the other gets its
        // own, so this row has three lines where the others have two.
        QTest::newRow("engines apart")
            << 24
            << QStringList{
                   f12,
                   QString::fromUtf8(
                       "Blink（Chrome、Edge など）、WebKit（Safari など）では、DOCTYPE "
                       "のないページ（互換モード）でだけ動きます。位置を単位のない数で指定するためです。"),
                   QString::fromUtf8("Gecko（Firefox）では、このコードは機能しません。マウスの動きは本文（body）の上"
                                     "でしか document.body.onmousemove に届かず、本文は中身の高さしかないので、"
                                     "中身のないページではどこでもついてきません。")};
    }

    void codeBoxSaysThatF12PreviewsAndWhatShowsNothing()
    {
        QFETCH(int, number);
        QFETCH(QStringList, lines);
        Window w;
        // The tooltip is rich text, one paragraph a line, so that a long line wraps.
        QString tip;
        for (const QString& line : lines) {
            // Escaping keeps characters such as < in a line from being read as markup. Two lines
            // give two paragraphs, with nothing between them.
            tip += "<p>" + line.toHtmlEscaped() + "</p>";
        }
        QCOMPARE(w.code(number)->toolTip(), tip);
        // The description for assistive tools is the same lines as plain text, without tags or
        // escapes.
        QCOMPARE(w.code(number)->accessibleDescription(), lines.join(u'\n'));
    }

    void aPageThatCannotBeWrittenIsReportedAndChangesNothing_data()
    {
        // The blocker is a path below the home directory with a small notation: a final slash asks
        // for a folder, a final ":ro" for a read-only folder, and anything else for an empty file.
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<QString>("reason");
        // A file where the cache folder should be: no folder can be made in it, not even by root.
        QTest::newRow("cache is a file") << QStringLiteral("cache") << QStringLiteral("Not a directory");
        // Here the folders above can be used and only the last one cannot be made, unlike the row
        // before, where the first step fails.
        QTest::newRow("preview folder is a file")
            << QStringLiteral("cache/preview_test/preview") << QStringLiteral("Not a directory");
        QTest::newRow("page is a folder") << QStringLiteral("cache/preview_test/preview/template-10.html/")
                                          << QStringLiteral("Filename refers to a directory");
        QTest::newRow("read-only folder")
            << QStringLiteral("cache/preview_test/preview:ro") << QStringLiteral("Permission denied");
    }

    void aPageThatCannotBeWrittenIsReportedAndChangesNothing()
    {
        QFETCH(QString, blocker);
        QFETCH(QString, reason);
        QString blockerPath = home->filePath(blocker);
        if (blocker.endsWith(QStringLiteral(":ro"))) {
            // Permission bits do not hold root back, so the write would succeed and the row would
            // prove nothing.
            if (geteuid() == 0) {
                QSKIP("root writes into read-only folders");
            }
            // Takes off the three characters of ":ro", which leaves the real folder path.
            blockerPath.chop(3);
            QVERIFY(QDir().mkpath(blockerPath));
            // Reading and entering stay allowed; only making a file in the folder is refused.
            QVERIFY(QFile::setPermissions(blockerPath, QFile::ReadOwner | QFile::ExeOwner));
        } else if (blocker.endsWith(u'/')) {
            QVERIFY(QDir().mkpath(blockerPath));
        } else {
            // Only the parent is made as a folder. For "cache" that is the home directory, which
            // exists already, and mkpath accepts that.
            QVERIFY(QDir().mkpath(QFileInfo(blockerPath).absolutePath()));
            QFile file(blockerPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        Window w;
        activate(w);
        w.choose(10);
        w.field(QStringLiteral("Text10"))->setText(QStringLiteral("x"));
        // Read after the field was changed, as that change composes. The later comparison then
        // shows only what the failed preview did.
        const QString code = w.code(10)->code();
        QTest::keyClick(w.field(QStringLiteral("Text10")), Qt::Key_F12);

        // A page that was not written must not be opened either.
        QVERIFY(opened.isEmpty());
        QMessageBox* box = failureBox(w.form);
        QVERIFY(box != nullptr);
        // The box is up once the key click has returned, so it must not block the window while it
        // waits for the user.
        QVERIFY(box->isVisible());
        const QString path = home->filePath(QStringLiteral("cache/preview_test/preview/template-10.html"));
        // The path, then the system's reason in its own words.
        QCOMPARE(box->text(), QString::fromUtf8("試すためのページを書き込めませんでした。\n") + path + u'\n' + reason);
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(w.code(10)->code(), code);
        QCOMPARE(w.field(QStringLiteral("Text10"))->text(), QStringLiteral("x"));
        QVERIFY(w.frame(10)->isVisible());
        box->close();
        // Gives the owner back the right to write, so that the read-only state does not outlast
        // the row.
        QFile::setPermissions(blockerPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void aBrowserThatDoesNotStartIsReportedWithThePagePath()
    {
        // A handler that is not there: the desktop's answer is "could not open".
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "noSuchHandler");
        Window w;
        activate(w);
        w.choose(19);
        // This has to stand before the key press. Qt warns about the handler it cannot call, and
        // the test fails if that warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("noSuchHandler")));
        QTest::keyClick(w.list(), Qt::Key_F12);
        QMessageBox* box = failureBox(w.form);
        QVERIFY(box != nullptr);
        QVERIFY(box->isVisible());
        const QString path = home->filePath(QStringLiteral("cache/preview_test/preview/template-19.html"));
        QCOMPARE(box->text(),
                 QString::fromUtf8("試すためのページを開けませんでした。ブラウザで次のページを開いてください。\n\n") +
                     path);
        // The same icon as the home page's message: something asked for did not happen.
        QCOMPARE(box->icon(), QMessageBox::Warning);
        // The page is there for the user to open by hand.
        QVERIFY(contents(path).startsWith("<html><head><meta charset=\"utf-8\"><title>最終更新日を表示</title>"));
        QVERIFY(w.frame(19)->isVisible());
        box->close();
    }

public slots:
    // Qt calls this by the name given to setUrlHandler, so it has to stay a slot, and a new name
    // has to be changed in that string too.
    void recordUrl(const QUrl& url) { opened.push_back(url); }

private:
    static void activate(Window& w)
    {
        w.form.activateWindow();
        // Focus and key handling depend on an active window, and the window system may take a
        // moment to activate it.
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
    }

    std::unique_ptr<QTemporaryDir> home;
    QList<QUrl> opened;
};

QTEST_MAIN(PreviewTest)
#include "preview_test.moc"
