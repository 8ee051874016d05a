#pragma once

#include <QtWidgets/QFrame>

#include <array>

// A frame that shows one chord symbol, drawn by TChordPainter, and reports clicks. The
// notation shows its bar chords in these and the chord editors list them. The symbol is
// measured when the chord text changes, so owners set the jazz flag before the chord.
// The style sheet sees the dynamic properties "selectable", "selected" and "highlighted".
class TChordFrame : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString chord READ chord WRITE setChord)
    Q_PROPERTY(bool jazz READ isJazz WRITE setJazz)

public:
    explicit TChordFrame(QWidget *parent = nullptr);

    // Distance in pixels from the frame's top to the numeral's (or root's) baseline.
    int baseline() const;
    QString chord() const { return mChord; }
    // The symbol's size at the last chord change; invalid for an empty chord.
    QSize chordSize() const { return mChordSize; }
    // Of the last chord change: where the figures sit, as offsets from the vertical
    // centre (0 for a row not used), and the width of the key prefix with its gap, by
    // which the notation moves a frame left so that the numeral lines up with its note.
    std::array<int, 3> figureRows() const { return mFigureRows; }
    int prefixWidth() const { return mPrefixWidth; }
    bool isAlignLeft() const { return mAlignLeft; }
    bool isJazz() const { return mJazz; }
    bool isSelectable() const { return mSelectable; }
    bool isSelected() const { return mSelected; }
    // The symbol starts from the left instead of being centred.
    void setAlignLeft(bool on);
    void setChord(const QString &text);
    void setJazz(bool on);
    // A box frame and the "selectable" state, or neither.
    void setSelectable(bool on);
    void setSelected(bool on);
    // An integer the owner attaches; not used here.
    int value() const { return mValue; }
    void setValue(int value) { mValue = value; }
    // Inside a layout, asks it again; else takes the minimum width at the current height.
    void updateSize();
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    // A disabled frame swallows mouse, wheel, context-menu, tablet and touch input.
    bool event(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Publishes the figure rows in pixels from the frame's top (0 for none) as the
    // dynamic property "figureLineHeights", which the score's drawing reads.
    void figureLinesPublish();

    QString mChord;
    QSize mChordSize;
    bool mAlignLeft = false;
    int mValue = 0;
    bool mJazz = false;
    bool mSelectable = false;
    bool mSelected = false;
    int mPrefixWidth = 0;
    std::array<int, 3> mFigureRows{0, 0, 0};
};

// Sets the dynamic property "highlighted" of a widget and polishes it again so that the
// style sheet takes the change; a chord frame then updates its size.
void setHighlightedProperty(QWidget *widget, bool on = true);
// Gives the widget a white base colour while it is disabled.
void setDisabledBaseWhite(QWidget *widget);
