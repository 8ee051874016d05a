#pragma once

#include "content/music/note_name.h"
#include "content/music/pitch.h"
#include "content/music/pitch_list.h"
#include "content/solfege/solfege_options.h"
#include "sound/midi/hub/screen_instrument.h"
#include "widget/sound/tool_window.h"

#include <QtCore/QList>
#include <QtGui/QColor>
#include <QtGui/QPolygon>

// One hexagonal step of the solfege ladder.
struct TLadderStep
{
    enum State { Normal = 0, Hover = 1, Pressed = 2 };

    bool main = true; // a natural degree in the middle column; false for a chromatic step
    bool editable = true;
    QPolygon shape;
    int state = Normal;
    TPitch pitch;
    QString label;
    QRect bounds;
    int degree = 0; // 1..7
    int column = 0; // 0 natural, 1 raised, 2 lowered
};

// The scale degrees of a key as a vertical ladder of hexagonal steps labelled with
// solfege syllables, highest at the top, with the chromatic syllables between whole
// tones in two side columns.
class TSolfegeWidget : public TToolWindow, public TScreenInstrument
{
    Q_OBJECT

public:
    TSolfegeWidget(QWidget *parent, Qt::WindowFlags flags);

    const TSolfegeOptions &options() const { return mOptions; }
    void setOptions(const TSolfegeOptions &options);
    void setNoteDown(const TPitch &pitch, bool editable);
    void releaseNote(const TPitch &pitch) override;
    // The ladder has no note names to spell: a note given elsewhere only holds its step.
    void pressNote(const TPitch &pitch, bool editable) override { setNoteDown(pitch, editable); }
    QMetaObject::Connection connectNotesTo(TMidiHub *hub) override;
    void setPressedNotes(const TPitchList &pitches, bool firstEditable);
    void getPressedNotes(TPitchList &pitches) const;
    void clearPressedSteps();
    void selectStep(int index);
    void unselectStep(int index);

    const QList<TLadderStep> &steps() const { return mSteps; }
    const QList<int> &pressedSteps() const { return mPressedSteps; }
    int hoverStep() const { return mHoverStep; }
    int stepWidth() const { return mStepWidth; }
    int stepHalfHeight() const { return mStepHalfHeight; }
    // The first step in build order under a point; -1 for none.
    int stepAt(const QPointF &point) const;

Q_SIGNALS:
    void solfegeEvent(TNoteName noteName, int octave, bool noteOn);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildNotes();
    void addStep(int degree, int column, int octave, int x, int y);
    void hoverAt(const QPointF &point);
    void clearHover();
    int indexOfPitch(const TPitch &pitch) const;

    int mHoverStep = -1;
    TSolfegeOptions mOptions;
    int mStepWidth = 26;
    int mStepHalfHeight = 10;
    int mStepSpacing = 2;
    QPolygon mHexagon;
    QColor mGreen;
    QColor mGrey;
    QColor mLightGrey;
    QList<TLadderStep> mSteps;
    QList<int> mPressedSteps;
};
