/*
 * Puts the code box and Qt's plain text view one above the other in a shown window and gives both
 * the same text, so that they can be compared. The text helpers bridge two ways of holding line
 * breaks: paragraphBreaksOf records them, asParagraphs flattens each to U+2029, and withBreaks and
 * positionWithBreaks use the record to go back. They match separators and recorded breaks by order
 * alone, so both must come from the same text.
 */
#include "editor_fixture.h"

#include "shared_pieces.h"
#include "twips.h"

#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>

namespace editor_testing {

namespace {

constexpr char16_t kParagraph = 0x2029;

bool isParagraphBreak(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar(kParagraph);
}

}  // namespace

QFont codeFont()
{
    QFont font(QStringLiteral("Noto Sans Mono CJK JP"));
    font.setPixelSize(11);
    return font;
}

QStringList paragraphBreaksOf(const QString& text)
{
    QStringList out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isParagraphBreak(text.at(i))) {
            continue;
        }
        // CR LF is tried before a lone CR, and its LF is stepped over so that it isn't counted
        // again: "a\r\n\rb" gives two breaks, CR LF and CR.
        if (text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            out << QStringLiteral("\r\n");
            ++i;
        } else {
            out << QString(text.at(i));
        }
    }
    return out;
}

QString asParagraphs(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!isParagraphBreak(c)) {
            out += c;
            continue;
        }
        // Must pair CR LF just as paragraphBreaksOf does, or the nth separator would no longer
        // belong to the nth recorded break.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            ++i;
        }
        out += QChar(kParagraph);
    }
    return out;
}

QString withBreaks(const QString& raw, const QStringList& breaks)
{
    QString out;
    out.reserve(raw.size() + breaks.size());
    qsizetype k = 0;
    for (const QChar c : raw) {
        if (c == QChar(kParagraph) && k < breaks.size()) {
            out += breaks.at(k++);
        } else {
            out += c;
        }
    }
    return out;
}

qsizetype positionWithBreaks(const QString& raw, const QStringList& breaks, qsizetype position)
{
    qsizetype out = position;
    qsizetype k = 0;
    for (qsizetype i = 0; i < position && i < raw.size(); ++i) {
        if (raw.at(i) == QChar(kParagraph) && k < breaks.size()) {
            // A separator of one character grows to the length of its break. With "a", U+2029, "b"
            // and the break CR LF, position 2 becomes 3, while position 1 stays 1, as the
            // separator isn't before it.
            out += breaks.at(k++).size() - 1;
        }
    }
    return out;
}

QMimeData* ReferenceView::createMimeDataFromSelection() const
{
    const QTextCursor c = textCursor();
    auto* data = new QMimeData;
    data->setText(document()->toRawText().mid(c.selectionStart(), c.selectionEnd() - c.selectionStart()));
    return data;
}

// The host is declared first, so it exists when the two views are built as its children; it also
// deletes them.
Pair::Pair() : reference(new ReferenceView(&host)), box(new Box(&host))
{
    const QSize size = window::toPixels(catalogue::kCodeBoxRect).size();
    reference->setLineWrapMode(QPlainTextEdit::NoWrap);
    reference->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reference->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reference->setGeometry(QRect(QPoint(0, 0), size));
    box->setGeometry(QRect(QPoint(0, size.height() + 8), size));
    for (QWidget* w : {static_cast<QWidget*>(reference), static_cast<QWidget*>(box)}) {
        w->setFont(codeFont());
    }
    host.resize(size.width(), 2 * size.height() + 8);
    host.show();
    if (!QTest::qWaitForWindowExposed(&host)) {
        qFatal("the window for the editor tests was not shown");
    }
}

void Pair::setText(const QString& text)
{
    reference->setPlainText(text);
    box->setCode(text);
    // The view measures its lines as it first paints them; the bars' ranges follow from that.
    QScrollBar* bar = reference->verticalScrollBar();
    // The maximum is read anew in each round, as painting can change it, and a step of at least 1
    // keeps a page step of 0 from looping forever.
    for (int top = 0; top <= bar->maximum(); top += std::max(1, bar->pageStep())) {
        bar->setValue(top);
        reference->viewport()->grab();
    }
    bar->setValue(0);
    reference->horizontalScrollBar()->setValue(0);
}

}  // namespace editor_testing
