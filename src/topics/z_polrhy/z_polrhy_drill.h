#pragma once

#include "sound/midi/midi_play_parts.h"
#include "sound/midi/smf.h"
#include "topics/drill/tapping_drill.h"

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class TNotationScore;
class TZPolRhyLevel;

// The drill of the polyrhythm topic. A question is one reference pattern of the level, a
// bar of two parts (the upper the right hand, the lower the left), tapped a number of
// times in a row: either the right-hand part alone against the metronome, or both parts
// with the two hands. The form records the taps into the drill's tapping question, the
// right hand's apart; each hand is matched against its own part.
class TZPolRhyDrill : public TTappingDrill
{
    Q_OBJECT

public:
    static constexpr int QuestionSingle = 0;
    static constexpr int QuestionBoth = 1;
    // The drums of the two hands when the drill options give none.
    static constexpr int DefaultLeftDrum = 56;
    static constexpr int DefaultRightDrum = 39;

    TZPolRhyDrill(TTopic *topic, QObject *parent);
    ~TZPolRhyDrill() override;

    QString generateQuestion() override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
    QString isAnswerCorrect() override;
    // The one-score result page: every repetition with the taps of the hands drawn on it.
    QWidget *resultForm(QWidget *parent) override;

    // Matches the right hand's taps against the right-hand part and, when both hands tap,
    // the left hand's against the left-hand part; the counts of both go into the
    // question. Empty when every expected tap was on time and nothing else was tapped,
    // "Incorrect." when the taps were merely wrong, else the message to show.
    static QString assessTaps(Tapping::Question &question, int &expected, int &incorrect, int &correct);
    // Keeps only the right hand for a question of one hand; names both parts' captions in
    // the part-label font for two.
    static void fitToQuestionType(TNotationScore &score, int questionType);

    void resetQuestion();
    // A score of the parts with the question's metre and groupings, fitted to the question
    // type, not laid out.
    QSharedPointer<TNotationScore> scoreOf(const TMidiPlayParts &parts, int justification) const;

    TMidiPlayParts patternParts; // one statement of the pattern
    QString instructions;
    TSMF questionSMF;
    int questionType = QuestionSingle;
    QString beamGrouping;
    QString beatGrouping;
    TMidiPlayParts questionParts; // every statement, on the hands' drums
    int repetitions = 1;

private:
    TZPolRhyLevel *level() const;
};
