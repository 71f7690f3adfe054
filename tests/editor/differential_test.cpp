// The code box against Qt's plain text view: seeded random sequences of keys, clicks, drags
// and input-method events go to both, on the same start texts, and after every step the text,
// the caret and the selection must agree. The README names the ways in which the box differs
// on purpose ("How the code box differs from a plain text view"); each is a rule in
// differential_run.h, and nothing else may differ.
//
// A failing sequence is printed with its seed and its steps. To look further by hand:
//   MURELIK_DIFF_SEQUENCES=N  sequences for each start text (the default is a short run)
//   MURELIK_DIFF_STEPS=N      steps in each sequence
//   MURELIK_DIFF_SEED=S       only the sequence with this seed, step by step
//   MURELIK_DIFF_SHRINK=1     shrink each failing sequence to the fewest steps and characters
//   MURELIK_DIFF_ALL=1        go on after the first failing sequence of a start text
//   MURELIK_DIFF_CONTINUE=1   go on after every divergence, from what the box holds, and count
//                             them by kind at the end (with the first case of each, shrunk)
//   MURELIK_DIFF_REPLAY=FILE  replay a case written down by hand (see replayFromFile)
// A long run wants a longer limit than Qt Test's five minutes a test: QTEST_FUNCTION_TIMEOUT.
#include "differential_maker.h"
#include "differential_run.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

#include <cstdint>
#include <map>
#include <memory>

using differential::around;
using differential::Maker;
using differential::ruleName;
using differential::Run;
using differential::Start;
using differential::StartText;
using differential::startTexts;
using editor_testing::Pair;
using editor_testing::Step;

namespace {

#ifdef MURELIK_SANITIZED
// Every step costs many times more under the sanitizers.
constexpr int kDefaultSequences = 1;
constexpr int kDefaultSteps = 30;
#else
constexpr int kDefaultSequences = 4;
constexpr int kDefaultSteps = 40;
#endif

int fromEnvironment(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// ---- sequences

struct Outcome {
    bool failed = false;
    int at = -1;  // the failing step
    QString why;
};

Outcome replay(Pair& pair, const Start& start, const QList<Step>& steps)
{
    Run run(pair, start);
    for (int i = 0; i < steps.size(); ++i) {
        QString why;
        if (!run.step(steps[i], &why)) {
            return {true, i, why};
        }
    }
    return {};
}

// A divergence's kind: the step without its numbers and texts, and what differed.
QString kindOf(const Step& step, const QString& why)
{
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\""));
    static const QRegularExpression number(QStringLiteral("-?\\d+"));
    QString s = step.toString();
    if (step.kind == Step::Kind::Type) {
        s = QStringLiteral("type");
    }
    s.replace(quoted, QStringLiteral("\"...\"")).replace(number, QStringLiteral("#"));
    QString what = why.section(u':', 0, 0);
    what.replace(quoted, QStringLiteral("\"...\"")).replace(number, QStringLiteral("#"));
    return s + QStringLiteral(" | ") + what.section(u'(', 0, 0).trimmed();
}

QString listed(const QList<Step>& steps)
{
    QString out;
    for (const Step& s : steps) {
        out += QStringLiteral("      ") + s.toString() + QLatin1Char('\n');
    }
    return out;
}

// Fewer steps, fewer lines and fewer characters of start text that still fail the same way.
std::pair<Start, QList<Step>> shrink(Pair& pair, Start start, QList<Step> steps, const Outcome& first)
{
    const QString kind = kindOf(steps[first.at], first.why);
    steps = steps.mid(0, first.at + 1);
    auto fails = [&](const Start& st, const QList<Step>& s) {
        const Outcome o = replay(pair, st, s);
        return o.failed && o.at == s.size() - 1 && kindOf(s[o.at], o.why) == kind;
    };
    for (qsizetype chunk = std::max<qsizetype>(1, steps.size() / 2); chunk >= 1; chunk /= 2) {
        for (qsizetype i = 0; i + 1 < steps.size();) {
            QList<Step> fewer = steps;
            fewer.remove(i, std::min(chunk, steps.size() - 1 - i));
            if (fails(start, fewer)) {
                steps = fewer;
            } else {
                i += chunk;
            }
        }
    }
    // Pieces of the start text, from the end: a piece before the selection moves it along.
    auto without = [](const Start& st, qsizetype from, qsizetype length) {
        Start out = st;
        out.text.remove(from, length);
        for (qsizetype* p : {&out.anchor, &out.caret}) {
            if (*p >= from + length) {
                *p -= length;
            } else if (*p > from) {
                *p = from;
            }
        }
        return out;
    };
    // Only whole characters go: a case with half a surrogate pair in it shows little.
    auto whole = [](const QString& text, qsizetype from, qsizetype to) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        for (const qsizetype at : {from, to}) {
            finder.setPosition(static_cast<int>(at));
            if (!finder.isAtBoundary()) {
                return false;
            }
        }
        return true;
    };
    for (qsizetype length : {qsizetype(256), qsizetype(64), qsizetype(16), qsizetype(4), qsizetype(1)}) {
        for (qsizetype from = start.text.size() - length; from >= 0; from -= length) {
            if (!whole(start.text, from, from + length)) {
                continue;
            }
            const Start fewer = without(start, from, length);
            if (fails(fewer, steps)) {
                start = fewer;
                from = std::min(from, start.text.size());
            }
        }
    }
    return {start, steps};
}

QString described(const Start& start)
{
    return QStringLiteral("\"%1\", anchor %2, caret %3")
        .arg(editor_testing::escaped(start.text))
        .arg(start.anchor)
        .arg(start.caret);
}

// A place moved off the middle of a CR LF or a surrogate pair, where a fault may have left it:
// a new start begins from places that both controls can hold.
qsizetype offBreaks(const QString& text, qsizetype place)
{
    if (place > 0 && place < text.size() &&
        ((text.at(place - 1) == u'\r' && text.at(place) == u'\n') ||
         (text.at(place - 1).isHighSurrogate() && text.at(place).isLowSurrogate()))) {
        return place - 1;
    }
    return place;
}

// What a long run by hand met, kind by kind, with the first case of each.
struct Found {
    int count = 0;
    QString first;
    Start start;
    QList<Step> steps;
    Outcome outcome;
};

std::map<QString, Found>& found()
{
    static std::map<QString, Found> all;
    return all;
}

}  // namespace

class DifferentialTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The controls' triple-click timers run in real time: short, so that a test waits
        // little after a double click.
        QApplication::setDoubleClickInterval(20);
        qInfo("platform %s: drags %s, selection clipboard %s", qPrintable(QGuiApplication::platformName()),
              editor_testing::platformDrags() ? "dropped" : "not carried",
              editor_testing::platformHasSelection() ? "kept" : "not kept (no middle-click paste)");
    }

    void againstPlainTextView_data()
    {
        QTest::addColumn<int>("index");
        const QList<StartText> texts = startTexts();
        const int only = fromEnvironment("MURELIK_DIFF_SEED", -1);
        for (int i = 0; i < texts.size(); ++i) {
            if (only < 0 || only / 1000 == i) {
                QTest::newRow(qPrintable(texts[i].name)) << i;
            }
        }
    }

    void againstPlainTextView()
    {
        QFETCH(int, index);
        const StartText text = startTexts().at(index);
        const int sequences = fromEnvironment("MURELIK_DIFF_SEQUENCES", kDefaultSequences);
        const int steps = fromEnvironment("MURELIK_DIFF_STEPS", kDefaultSteps);
        const int only = fromEnvironment("MURELIK_DIFF_SEED", -1);
        const bool all = qEnvironmentVariableIsSet("MURELIK_DIFF_ALL");
        const bool goOn = qEnvironmentVariableIsSet("MURELIK_DIFF_CONTINUE");
        const bool verbose = only >= 0;
        Pair pair;
        int failures = 0;
        QString report;
        for (int n = 0; n < (only >= 0 ? 1 : sequences); ++n) {
            const std::uint32_t seed = static_cast<std::uint32_t>(only >= 0 ? only : 1000 * index + n + 1);
            Maker maker(seed);
            Start start{text.text};
            auto run = std::make_unique<Run>(pair, start);
            QList<Step> done;  // since the start
            for (int i = 0; i < steps; ++i) {
                done.append(maker.next(pair));
                QString why;
                const bool same = run->step(done.back(), &why);
                if (verbose) {
                    qInfo("%3d %-50s ours %lld,%lld theirs %d,%d", i + 1, qPrintable(done.back().toString()),
                          static_cast<long long>(pair.box->anchor()), static_cast<long long>(pair.box->caret()),
                          pair.reference->textCursor().anchor(), pair.reference->textCursor().position());
                }
                if (same) {
                    continue;
                }
                ++failures;
                if (goOn) {
                    // Counted by kind; both start again from what the box holds.
                    Found& f = found()[kindOf(done.back(), why)];
                    if (f.count++ == 0) {
                        f.first = QStringLiteral("seed %1 step %2: %3").arg(seed).arg(i + 1).arg(why);
                        f.start = start;
                        f.steps = done;
                        f.outcome = {true, static_cast<int>(done.size()) - 1, why};
                    }
                    start = {pair.box->code(), offBreaks(pair.box->code(), pair.box->anchor()),
                             offBreaks(pair.box->code(), pair.box->caret())};
                    run = std::make_unique<Run>(pair, start);
                    done.clear();
                    continue;
                }
                QString shrunk;
                if (qEnvironmentVariableIsSet("MURELIK_DIFF_SHRINK")) {
                    const auto [small, fewer] =
                        shrink(pair, start, done, {true, static_cast<int>(done.size()) - 1, why});
                    const Outcome o = replay(pair, small, fewer);
                    shrunk =
                        QStringLiteral("    shrunk: %1\n%2      -> %3\n").arg(described(small), listed(fewer), o.why);
                }
                report += QStringLiteral("seed %1 (MURELIK_DIFF_SEED=%1) on \"%2\", step %3 of %4: %5\n    %6\n"
                                         "    steps:\n%7%8")
                              .arg(seed)
                              .arg(text.name)
                              .arg(i + 1)
                              .arg(steps)
                              .arg(done.back().toString(), why, listed(done), shrunk);
                break;
            }
            if (failures > 0 && !all && !goOn) {
                break;
            }
        }
        if (failures > 0 && !goOn) {
            QFAIL(qPrintable(QStringLiteral("the box and the plain text view parted:\n") + report));
        }
    }

    // A case written down by hand: MURELIK_DIFF_REPLAY names a file whose first line is the
    // start ("TEXT" ANCHOR CARET, TEXT written as the steps write texts), then one step a line.
    void replayFromFile()
    {
        const QString path = qEnvironmentVariable("MURELIK_DIFF_REPLAY");
        if (path.isEmpty()) {
            QSKIP("no MURELIK_DIFF_REPLAY file");
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        // The start reads as a clipboard step does.
        const QString first = lines.takeFirst();
        const qsizetype close = first.lastIndexOf(u'"');
        const auto clip = Step::parse(QStringLiteral("clip ") + first.left(close + 1));
        QVERIFY2(clip.has_value(), qPrintable(first));
        const QStringList numbers = first.mid(close + 1).split(u' ', Qt::SkipEmptyParts);
        Start start{clip->text, numbers.value(0).toLongLong(), numbers.value(1).toLongLong()};
        QList<Step> steps;
        for (const QString& line : lines) {
            const auto step = Step::parse(line.trimmed());
            QVERIFY2(step.has_value(), qPrintable(line));
            steps.append(*step);
        }
        Pair pair;
        Run run(pair, start);
        for (const Step& step : steps) {
            QString why;
            const bool same = run.step(step, &why);
            const QTextCursor c = pair.reference->textCursor();
            qInfo("%-40s ours   \"%s\" anchor %lld caret %lld, top line %d", qPrintable(step.toString()),
                  qPrintable(editor_testing::escaped(pair.box->code())), static_cast<long long>(pair.box->anchor()),
                  static_cast<long long>(pair.box->caret()), pair.box->verticalScrollBar()->value());
            qInfo("%-40s theirs \"%s\" anchor %d caret %d, top line %d", "",
                  qPrintable(editor_testing::escaped(pair.reference->document()->toRawText())), c.anchor(),
                  c.position(), pair.reference->verticalScrollBar()->value());
            if (!same) {
                qInfo("parted: %s", qPrintable(why));
                break;
            }
        }
    }

    void cleanupTestCase()
    {
        if (!found().empty()) {
            QString out;
            Pair pair;
            for (const auto& [kind, f] : found()) {
                out += QStringLiteral("%1 x %2\n    %3\n").arg(f.count, 5).arg(kind, f.first);
                if (qEnvironmentVariableIsSet("MURELIK_DIFF_SHRINK")) {
                    const auto [small, fewer] = shrink(pair, f.start, f.steps, f.outcome);
                    const Outcome o = replay(pair, small, fewer);
                    out +=
                        QStringLiteral("    shrunk: %1\n%2      -> %3\n").arg(described(small), listed(fewer), o.why);
                }
            }
            qInfo("divergences by kind:\n%s", qPrintable(out));
        }
        QStringList uses;
        for (const auto& [rule, count] : Run::uses()) {
            uses << QStringLiteral("%1 %2").arg(QString::fromLatin1(ruleName(rule))).arg(count);
        }
        qInfo("%lld steps; allowed differences met: %s", Run::steps(), qPrintable(uses.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(DifferentialTest)
#include "differential_test.moc"
