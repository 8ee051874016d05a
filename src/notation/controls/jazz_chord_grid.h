#pragma once

#include "notation/widget/notation_widget.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

class QLabel;

// A score with one jazz chord answer frame per event of its first voice, and the captions
// "Correct:" and "Your answer:". A click on an enabled frame, or on the score at the event
// that frame belongs to, reports the answer's index and chord number. The owner creates,
// connects and places the frames; the grid only keeps their list.
class TJazzChordGrid : public TNotation
{
    Q_OBJECT

public:
    explicit TJazzChordGrid(QWidget *parent = nullptr);

    // The answer frames in the order of the first voice's events across the measures;
    // each frame's intValue is its chord number.
    QList<QPointer<QWidget>> frames;
    QLabel *correctLabel() const { return mCorrectLabel; }
    QLabel *answerLabel() const { return mAnswerLabel; }
    int labelWidth() const { return mLabelWidth; }

Q_SIGNALS:
    void answerClicked(int index, int chordNum);

public Q_SLOTS:
    void frameClicked();
    void notationClicked();

private:
    // Emits for the frame at index when it is there and enabled.
    void answerAt(int index, const char *source);

    QLabel *mCorrectLabel = nullptr;
    QLabel *mAnswerLabel = nullptr;
    int mLabelWidth = 0;
};
