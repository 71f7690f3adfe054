#pragma once

#include <QFont>
#include <QList>
#include <QTextLayout>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class QPaintDevice;

namespace editor {

class AdvanceTable;
class CodeText;

// Where the characters of a code text stand: every line's width, the pieces a long line is
// cut into, and their QTextLayouts, made when first asked for and kept while they are of use.
// A line up to kChunk characters is laid out whole; a longer one in chunks of about that many,
// placed from the face's advances, so that a megabyte line costs what the part in view costs.
//
// Positions along a line are in pixels from the start of the area the lines are drawn in: the
// margin comes first. The text changes through the edit hooks, which keep the measures of the
// lines that an edit did not touch.
//
// Every line is as high as the face's own lines, except one with characters from a fallback
// face (mathematical letters, Devanagari, Khmer), which is as high as its layout says, as in
// Qt's plain text view; such lines are few, and their heights are kept apart.
class LayoutCache {
public:
    // Lines up to this many characters are laid out whole.
    static constexpr qsizetype kChunk = 256;

    LayoutCache(const CodeText& text, qreal margin);
    ~LayoutCache();

    // Nothing is measured until measure(): most boxes sit in hidden panels.
    bool isMeasured() const { return measured_; }
    // The face's advances, the line height and every line's width, for the device that shows
    // them.
    void measure(const QFont& font, QPaintDevice* device);
    // A new face: everything is measured again at the next measure().
    void forget();

    // The edit hook: the old lines first to lastOld are now the lines first to lastOld + delta,
    // and the lines after them moved by delta.
    void textReplaced(int first, int lastOld, int delta);
    // The same for an edit within one line that leaves its breaks as they were: `removed`
    // characters at `position` gave way to `inserted` new ones there. A long line is measured
    // again only around the edit.
    void lineEdited(int line, qsizetype position, qsizetype removed, qsizetype inserted);

    qreal margin() const { return margin_; }
    qreal maxWidth() const { return maxWidth_; }

    qreal height(int line);
    // The line's text as tall as it is, before its height is rounded up to whole pixels: where
    // a plain text view's own measures of a line end.
    qreal naturalHeight(int line);
    // From the top of line `from` to the top of line `to`; negative when `to` is above.
    qreal distance(int from, int to);
    // The line `dy` pixels below the top of line `from` (above it when negative), within the
    // text.
    int lineAt(int from, qreal dy);
    // How many lines, up to and with `last`, fit into `room` pixels.
    int linesFitting(int last, qreal room);
    // Where a chunk of a line that mixes heights is drawn lower, so that it stands on the
    // line's one baseline.
    qreal baselineShift(int line, int index);
    // From the line's top to its baseline.
    qreal ascent(int line);
    // The line's ascent and descent together, its leading left out: as high as the faces of its
    // characters stand.
    qreal faceHeight(int line);

    // A piece of a line as it is laid out: the whole line, or one chunk of a long one.
    struct Chunk {
        qsizetype start = 0;  // in the text
        qsizetype length = 0;
        qreal x = 0;  // from the line's start
    };
    Chunk chunk(int line, int index);
    int chunkAt(int line, qsizetype position);
    int chunkAtX(int line, qreal x);
    QTextLayout* layout(int line, int index);
    // The same with `formats` over its characters (colours, lines; nothing that moves them),
    // laid out again only when they are not the ones it has.
    QTextLayout* layout(int line, int index, const QList<QTextLayout::FormatRange>& formats);
    // The same piece with an input method's conversion shown at `at`, laid out for one paint;
    // `colours` are over the piece's own characters, which the conversion moves aside.
    std::unique_ptr<QTextLayout> layoutWithPreedit(int line, int index, qsizetype at, const QString& preedit,
                                                   const QList<QTextLayout::FormatRange>& formats,
                                                   const QList<QTextLayout::FormatRange>& colours = {});

    qreal xOf(qsizetype position);
    qsizetype positionAtX(int line, qreal x);

private:
    // Where a line's chunks begin (in the line) and stand (in pixels from the line's start), and
    // which of them hold characters of a fallback face.
    struct LineGeometry {
        std::vector<qsizetype> starts;
        std::vector<qreal> xs;
        std::vector<bool> foreign;
        qreal width = 0;
    };
    // A line's own height and ascent, for a line with characters of a fallback face; not yet
    // found while the height is negative.
    struct OwnHeight {
        qreal height = -1;
        qreal base = 0;  // from the top to the baseline
        qreal natural = 0;
        qreal descent = 0;
    };

    bool isChunked(int line) const;
    qreal widthOf(int line);
    qreal measureLine(int line, LineGeometry* geometry, bool* foreign);
    // A piece [start, end) of a line that starts at `origin`, from `startX` on; its chunks'
    // starts from the line's start. Returns where the piece ends.
    qreal measureRange(qsizetype origin, qsizetype start, qsizetype end, qreal startX, LineGeometry* geometry,
                       bool* foreign);
    OwnHeight measureHeight(int line);
    const LineGeometry& geometry(int line);
    void layOut(QTextLayout& layout, int line, const Chunk& chunk) const;
    // The characters of a piece as they are laid out.
    QString shown(qsizetype start, qsizetype length) const;
    void updateWidths();
    static quint64 key(int line, int index) { return (static_cast<quint64>(line) << 32) | static_cast<quint32>(index); }
    static int lineOf(quint64 key) { return static_cast<int>(key >> 32); }

    const CodeText& text_;
    const qreal margin_;
    bool measured_ = false;
    QFont font_;
    QPaintDevice* device_ = nullptr;
    std::shared_ptr<AdvanceTable> advances_;
    // The face's own line.
    qreal lineHeight_ = 1;
    qreal ascent_ = 0;
    qreal descent_ = 0;
    qreal leading_ = 0;
    qreal maxWidth_ = 0;
    std::vector<qreal> widths_;  // of every line
    std::map<int, OwnHeight> ownHeights_;
    std::unordered_map<int, LineGeometry> geometries_;
    std::unordered_map<quint64, std::unique_ptr<QTextLayout>> layouts_;
};

}  // namespace editor
