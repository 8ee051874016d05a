#pragma once

#include "content/music/key.h"
#include "content/music/pitch.h"
#include "core/random/decaying_sequence_distribution.h"
#include "core/random/range_generator_impl.h"
#include "sound/midi/midi_play_list.h"
#include "topics/drill/drill.h"

#include <QtCore/QList>
#include <QtCore/QString>

class TNotationScore;
class TZIntLevel;

// The drill of the interval topic. Its question types are the indexes of the level's
// question flags: 0 name the interval shown, 1 enter the named interval from a given
// note, 2 name the inverse of the interval shown. Identify and inverse questions are
// answered by one of the offered interval names, the notate question by two notes. The
// drill form reads the question state from here and writes the student's answer back
// (answerInterval for a choice, answerNotes for entered notes); the drill then checks it.
class TZIntDrill : public TDrill
{
    Q_OBJECT

public:
    enum QuestionType {
        IdentifyQuestion = 0,
        NotateQuestion = 1,
        InverseQuestion = 2
    };
    // No more interval names are offered as answers than this.
    static constexpr int ChoiceLimit = 26;
    // Draws of a question for the solfege ladder alone before the level is refused.
    static constexpr int LadderAttempts = 50;

    TZIntDrill(TTopic *topic, QObject *parent);
    ~TZIntDrill() override;

    QString generateQuestion() override;
    QString drillInfo() override;
    QString isAnswerCorrect() override;
    QWidget *resultForm(QWidget *parent) override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;

    // The state of the current question; generateQuestion resets it.
    int questionType = IdentifyQuestion;
    int clef = 0; // a TClefType
    // false up, true down. Identify and inverse questions are always shown upwards.
    bool direction = false;
    // The key of a tonic start; tonality tonNone for a random start.
    TKey key;
    bool showKeySignature = false;
    // The interval asked (a TIntervalName, -1 none), the spelling written (a tritone
    // resolved to an augmented 4th or diminished 5th, or the compound forms), and the
    // tritone's other spelling (else the interval again).
    int interval = -1;
    int spelledInterval = -1;
    int alternativeInterval = -1;
    // The two question notes as one chord, in the order an arpeggio sounds them.
    TMidiPlayList questionNotes;
    // What the result shows of the question: the question notes, and for a notated
    // tritone both spellings.
    TMidiPlayList questionFeedbackNotes;
    TPitch startPitch;
    QString questionText;
    // The short interval name and direction word of a notate question ("P5 ASCENDING").
    QString shortLabel;
    // The right answer's text, before the message on a wrong answer.
    QString questionFeedback;
    // The interval that answers the question (the inverse for inverse questions), its
    // spelling, and the notes that show it.
    int correctInterval = -1;
    int correctSpelledInterval = -1;
    TMidiPlayList correctNotes;
    // The interval names offered for identify and inverse questions, in the order shown.
    QList<int> choices;
    // Identify and inverse questions show the interval on the on-screen controller only.
    bool hideNotation = false;
    // Compound intervals can be asked at the current level.
    bool compound = false;

    // The answer: the drill form sets answerInterval (-1 none) for a choice or
    // answerNotes for a notate question; the check fills all three.
    int answerDirection = 0;
    int answerInterval = -1;
    TMidiPlayList answerNotes;

private:
    using Generator = TRandom::RangeGeneratorImpl<TRandom::decaying_sequence_distribution<int>>;

    void resetQuestion();
    // One draw of a question; generateQuestion draws again while the solfege ladder,
    // the only input, has no rung for a note the student must enter.
    QString drawQuestion();
    bool ladderOnly() const;
    bool ladderHoldsAnswer() const;
    // A one-bar staff in the question's clef (and key signature when shown) with the notes.
    QSharedPointer<TNotationScore> questionScore(const TMidiPlayList &notes) const;
    // Hands the question over to the interval assessor, so that a stored answer can be
    // marked without the drill.
    void storeQuestion(QObject &assessor) const;

    Generator mQuestionTypeGenerator;
    Generator mKeyGenerator;
    TZIntLevel *mLevel = nullptr;
};
