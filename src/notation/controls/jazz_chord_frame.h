#pragma once

#include "widget/controls/label_widget.h"

#include <QtCore/QString>

// A selectable label that shows one jazz chord symbol, drawn by TChordPainter. Drill forms
// use it for answers per note; the chord number an answer grid attaches is the label's
// intValue. A selected frame has a plain, thicker box; an unselected one a sunken box.
class TJazzChordFrame : public TLabelWidget
{
    Q_OBJECT
    Q_PROPERTY(QString chord READ chord WRITE setChord)

public:
    explicit TJazzChordFrame(QWidget *parent = nullptr);

    QString chord() const { return mChord; }
    // A new symbol is measured once, at scale 1, so that the minimum width does not follow
    // the screen's scale.
    void setChord(const QString &text);
    void setSelected(bool selected) override;
    // At least 24 pixels high and as wide as the symbol.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // A click on the frame is the frame's alone: it does not reach a score beneath it.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString mChord;
    int mChordWidth = 0;
};
