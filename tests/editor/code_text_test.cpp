// The code box's text model: its lines and line breaks kept exactly, the lines an edit touches,
// and where the caret stops.
#include "code_text.h"

#include <QTest>

using editor::CodeText;
using editor::LineSpan;

namespace {

// Every line as its own characters and its line break.
QStringList linesOf(const CodeText& text)
{
    // The break is cut from the whole text between lineEnd and lineBreakEnd, so a last line
    // without one gets nothing after its '|': "a\r\nb" gives "a|\r\n" and "b|".
    QStringList out;
    for (int line = 0; line < text.lineCount(); ++line) {
        out << text.lineText(line) + QLatin1Char('|') +
                   text.text().mid(text.lineEnd(line), text.lineBreakEnd(line) - text.lineEnd(line));
    }
    return out;
}

// Joined with '/' just as the tests join linesOf, so one string column can hold a row's expected
// lines.
QString lines(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* item : items) {
        out << QString::fromUtf8(item);
    }
    return out.join(u'/');
}

}  // namespace

// Qt Test runs the private slots as tests; one ending in _data fills the table for the test of the
// same name, which then runs once per row.
class CodeTextTest : public QObject {
    Q_OBJECT

private slots:
    void modelKeepsEveryLineBreak_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // An empty text still has one line, with no characters and no break.
        QTest::newRow("empty") << QString() << lines({"|"});
        QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << lines({"a|\r\n", "b|"});
        QTest::newRow("lone LF, lone CR") << QStringLiteral("a\nb\rc") << lines({"a|\n", "b|\r", "c|"});
        // Only CR followed by LF makes a pair; the other order leaves an empty line between the
        // two breaks.
        QTest::newRow("LF CR is two breaks") << QStringLiteral("a\n\rb") << lines({"a|\n", "|\r", "b|"});
        QTest::newRow("separators") << QString::fromUtf8("a\u2028b\u2029") << lines({"a|\u2028", "b|\u2029", "|"});
        QTest::newRow("break at the end") << QStringLiteral("a\r\n") << lines({"a|\r\n", "|"});
    }

    void modelKeepsEveryLineBreak()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        CodeText model;
        model.setText(text);
        // The text must come back unit for unit, with no break turned into another kind.
        QCOMPARE(model.text(), text);
        QCOMPARE(linesOf(model).join(u'/'), expected);
    }

    void modelEditsFindTheirLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("LF after a lone CR joins it")
            << QStringLiteral("a\rb") << 2 << 0 << QStringLiteral("\n") << lines({"a|\r\n", "b|"});
        QTest::newRow("CR before a lone LF joins it")
            << QStringLiteral("a\nb") << 1 << 0 << QStringLiteral("\r") << lines({"a|\r\n", "b|"});
        QTest::newRow("LF out of CR LF leaves CR")
            << QStringLiteral("a\r\nb") << 2 << 1 << QString() << lines({"a|\r", "b|"});
        QTest::newRow("text between CR and LF")
            << QStringLiteral("a\r\nb") << 2 << 0 << QStringLiteral("x") << lines({"a|\r", "x|\n", "b|"});
        QTest::newRow("a break into a line")
            << QStringLiteral("ab\ncd") << 1 << 0 << QString::fromUtf8("\u2029") << lines({"a|\u2029", "b|\n", "cd|"});
        // Removing units 1 to 6 takes "b", CR LF, "cd" and the lone CR, so three lines become one.
        QTest::newRow("lines joined") << QStringLiteral("ab\r\ncd\ref") << 1 << 6 << QString() << lines({"aef|"});
        QTest::newRow("at the end") << QStringLiteral("ab") << 2 << 0 << QStringLiteral("\r\n\r")
                                    << lines({"ab|\r\n", "|\r", "|"});
        // Within one line, no break coming or going: the lines after it only move.
        QTest::newRow("within a line") << QStringLiteral("ab\r\ncd\nef") << 5 << 1 << QStringLiteral("XYZ")
                                       << lines({"ab|\r\n", "cXYZ|\n", "ef|"});
        QTest::newRow("at a line's start after CR LF")
            << QStringLiteral("ab\r\ncd\ref") << 4 << 0 << QStringLiteral("x") << lines({"ab|\r\n", "xcd|\r", "ef|"});
        // With "x" gone the CR and LF meet and count as one break: three lines become two, though
        // no break was removed.
        QTest::newRow("out from between CR and LF")
            << QStringLiteral("a\rx\nb") << 2 << 1 << QString() << lines({"a|\r\n", "b|"});
        QTest::newRow("replaced between CR and LF")
            << QStringLiteral("a\rx\nb") << 2 << 1 << QStringLiteral("yz") << lines({"a|\r", "yz|\n", "b|"});
    }

    void modelEditsFindTheirLines()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(int, length);
        QFETCH(QString, inserted);
        QFETCH(QString, expected);
        CodeText model;
        model.setText(text);
        const LineSpan span = model.replace(position, length, inserted);
        QCOMPARE(linesOf(model).join(u'/'), expected);
        // A model given the edited text from scratch must find the same lines as the one that was
        // edited in place.
        CodeText fresh;
        fresh.setText(model.text());
        QCOMPARE(linesOf(fresh), linesOf(model));
        // A new text given whole, with what it shares with the old one named.
        CodeText replaced;
        replaced.setText(text);
        // The last two arguments are the lengths shared at the front and at the back. For "lines
        // joined" these are 1 and 9 - 1 - 6 = 2, the "a" and the "ef".
        const LineSpan given = replaced.setText(model.text(), position, text.size() - position - length);
        QCOMPARE(linesOf(replaced), linesOf(fresh));
        QCOMPARE((QList<int>{given.first, given.lastOld, given.lastNew}),
                 (QList<int>{span.first, span.lastOld, span.lastNew}));
        // The lines outside the span are the old ones, moved.
        CodeText before;
        before.setText(text);
        const QStringList old = linesOf(before);
        const QStringList now = linesOf(model);
        // lastOld and lastNew are the last touched line before and after the edit, so their
        // difference is the change in line count, -2 for "lines joined".
        QCOMPARE(now.size() - old.size(), span.lastNew - span.lastOld);
        QCOMPARE(now.mid(0, span.first), old.mid(0, span.first));
        // Both ends are inclusive, hence the + 1 to reach the first untouched line.
        QCOMPARE(now.mid(span.lastNew + 1), old.mid(span.lastOld + 1));
        // The opposite edit takes out what was inserted and puts back what was removed, which must
        // restore the old lines too.
        model.replace(position, inserted.size(), text.mid(position, length));
        QCOMPARE(model.text(), text);
        QCOMPARE(linesOf(model), old);
    }

    void caretStopsSkipPairsBreaksAndMarks()
    {
        CodeText model;
        // "e" with a combining acute, a surrogate pair, CR LF, a lone LF.
        model.setText(QString::fromUtf8("e\u0301𠮷\r\nx\ny"));
        QList<qsizetype> forward{0};
        while (forward.back() < model.size()) {
            forward << model.nextPosition(forward.back());
        }
        // The units are e 0, accent 1, surrogates 2 and 3, CR 4, LF 5, x 6, LF 7, y 8; the stops
        // step over 1, 3 and 5.
        QCOMPARE(forward, (QList<qsizetype>{0, 2, 4, 6, 7, 8, 9}));
        QList<qsizetype> backward{model.size()};
        while (backward.back() > 0) {
            backward << model.previousPosition(backward.back());
        }
        QCOMPARE(backward, (QList<qsizetype>{9, 8, 7, 6, 4, 2, 0}));
        // Asked directly, the places inside the CR LF, the surrogate pair and the accented letter
        // are refused as well.
        QVERIFY(!model.isCaretStop(5));
        QVERIFY(!model.isCaretStop(3));
        QVERIFY(!model.isCaretStop(1));
    }
};

// The model needs no window, so the tests run on a QCoreApplication.
QTEST_GUILESS_MAIN(CodeTextTest)
#include "code_text_test.moc"
