#pragma once

#include <QFrame>
#include <QRect>

class QScrollBar;

namespace editor {

// A frame with a viewport and two scroll bars that stand as in a scroll area of Qt's own with
// both bars always on, made when they are first needed: most boxes sit in hidden panels, and a
// box that is never shown costs no child widgets.
//
// What happens to the viewport comes to the frame's own handlers (paintEvent(), the mouse,
// drags, menus), in the viewport's coordinates, as QAbstractScrollArea hands them on.
class ScrollFrame : public QFrame {
    Q_OBJECT
public:
    explicit ScrollFrame(QWidget* parent = nullptr);
    ~ScrollFrame() override;

    // The area the content is drawn in, and the bars; each call makes them if they are not
    // there.
    QWidget* viewport() const;
    QScrollBar* horizontalScrollBar() const;
    QScrollBar* verticalScrollBar() const;
    Qt::ScrollBarPolicy horizontalScrollBarPolicy() const { return Qt::ScrollBarAlwaysOn; }
    Qt::ScrollBarPolicy verticalScrollBarPolicy() const { return Qt::ScrollBarAlwaysOn; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    bool hasParts() const { return view_ != nullptr; }
    // The bars' values, without making the bars.
    int scrolledX() const;
    int scrolledY() const;
    void makeParts() const;
    // The viewport and the bars are new: what the content wants of them.
    virtual void partsMade() {}
    // The viewport is drawn again, if it is there.
    void updateView();

private:
    class View;
    class Bar;

    void layOutParts();
    bool viewEvent(QEvent* event);

    mutable View* view_ = nullptr;
    mutable Bar* hbar_ = nullptr;
    mutable Bar* vbar_ = nullptr;
    QRect corner_;  // painted by the frame when both bars show
    bool layingOut_ = false;
};

}  // namespace editor
