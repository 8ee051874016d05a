#pragma once

#include <QtWidgets/QFrame>

// A frame showing one chord symbol. A Roman-numeral symbol is written with bars between
// its parts ("V|6|4", "|5|3"): the first part is the numeral on the baseline, the others
// are the figures stacked beside it, top first. A jazz symbol is shown as it stands.
// The style sheet sees the dynamic properties "selectable", "selected" and
// "highlighted".
class TChordFrame : public QFrame
{
    Q_OBJECT

public:
    explicit TChordFrame(QWidget *parent = nullptr);

    // Distance in pixels from the frame's top to the numeral's baseline.
    int baseline() const;
    QString chord() const { return mChord; }
    bool isAlignLeft() const { return mAlignLeft; }
    bool isJazz() const { return mJazz; }
    bool isSelectable() const { return mSelectable; }
    bool isSelected() const { return mSelected; }
    // The symbol starts 2 pixels from the left edge instead of being centred.
    void setAlignLeft(bool on);
    void setChord(const QString &text);
    void setJazz(bool on);
    // A box frame and the "selectable" state, or neither.
    void setSelectable(bool on);
    void setSelected(bool on);
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The baseline of each figure, top first, in pixels from the frame's top.
    QList<int> figureBaselines() const;
    // Publishes up to three figure baselines (0 for none) as the dynamic property
    // "figureLineHeights", where the score's drawing finds the extender lines' heights.
    void figureLinesPublish();
    QFont figureFont() const;
    // The numeral and the figures of the chord text.
    QString numeral() const;
    QStringList figures() const;

    QString mChord;
    bool mAlignLeft = false;
    bool mJazz = false;
    bool mSelectable = false;
    bool mSelected = false;
};

// Sets the dynamic property "highlighted" of a widget and polishes it again so that the
// style sheet takes the change.
void setHighlightedProperty(QWidget *widget, bool on);
// Gives the widget a white base colour while it is disabled.
void chordFramePaletteSet(QWidget *widget);
