#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QLabel;

// An in-window pop-up in the touch style: a child that covers its whole parent, draws an
// arrow under the widget it belongs to and shows a white box below the arrow. A press on
// whatever the box does not cover closes it; a given rectangle of the parent can be
// shaded. Subclasses supply the box (frame) inside the shading (background) and size it.
class TPopUpDialog : public QWidget
{
    Q_OBJECT

public:
    explicit TPopUpDialog(QWidget *parent = nullptr);
    ~TPopUpDialog() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void placeFrame(int dy, int margin);
    // Shows the pop-up pointing at target; cover is the rectangle to shade in the
    // pop-up's coordinates, or a null rectangle for none.
    void popUp(QWidget *target, const QRect &cover);
    void setCoverRect(const QRect &cover);

protected:
    virtual void beforeShow();
    // The room from the frame's top-left corner to the background's far corner.
    virtual void fitToSpace(const QSize &space) = 0;
    virtual void prepareSize() = 0;

    QLabel *pointer;
    // The box, a child of the background.
    QPointer<QWidget> frame;
    // The shading, a child of the pop-up.
    QPointer<QWidget> background;
};
