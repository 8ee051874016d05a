#pragma once

#include "content/music/key.h"
#include "core/random/decaying_sequence_distribution.h"
#include "core/random/range_generator_impl.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_list.h"
#include "topics/drill/drill.h"

#include <array>

class TZCleTraLevel;

// The drill of the clef-transposition topic. A generated melody is written in one clef of
// a clef pair; question type 0 asks the student to write it on a second staff in the
// other clef, type 1 to choose the correctly transposed melody among three. When the
// pair's octave-correct flag is off the answer may lie an octave above or below the
// melody, as the instruction then says. The drill form reads the state below, writes the
// chosen choice or a copy of the entered staff back, and the drill checks it.
class TZCleTraDrill : public TDrill
{
    Q_OBJECT

public:
    static constexpr int NotateType = 0;
    static constexpr int ChoiceType = 1;
    static constexpr int ChoiceCount = 3;

    TZCleTraDrill(TTopic *topic, QObject *parent);
    ~TZCleTraDrill() override;

    QString generateQuestion() override;
    // Type 0: the answer as a note string; type 1: the correct choice's number.
    QString drillInfo() override;
    QString isAnswerCorrect() override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
    // The shared result page: the question, the correct answer when the student missed
    // it, and the student's answer, each playable.
    QWidget *resultForm(QWidget *parent) override;

    // The question state; generateQuestion resets it first.
    void resetQuestion();
    // Puts the melody and the answer into their octaves for the chosen pair: with octave
    // correct the melody moves to the octave that keeps most notes in both clefs and the
    // answer is the melody; otherwise the answer is the melody moved into the target clef,
    // at most an octave away.
    void placeOctave();
    void prepareNotateQuestion();
    void prepareChoiceQuestion();
    // The translated name of a clef (treble, bass, alto, tenor).
    static QString clefName(int clef);

    int questionType = 0;
    int transposition = -1;
    bool octaveCorrect = false;
    int questionClef = 4; // a TClefType; 4 none
    int targetClef = 4;
    TKey key;
    TMidiPlayList melody;
    // The answer's octave against the melody: -1, 0 or 1.
    int octaveShift = -1;
    bool showKeySignature = false;
    QString questionText;
    QString noteText;
    int timeSig = 8;
    QString groupingLabel; // the beam grouping
    QString grouping;      // the beat grouping
    std::array<TMidiPlayList, ChoiceCount> choices;
    int correctChoice = -1;
    // The wrong choices' kinds, in index order (-1 for the correct one): 0 transposed by
    // the pair's interval and put into the key, 1 that moved an octave towards the target
    // clef, 2 the right notes moved an octave towards it.
    std::array<int, ChoiceCount> choiceKinds{-1, -1, -1};
    TMidiPlayList answer;
    // Set by the form: the chosen melody (-1 none) and a copy of the entered staff.
    int chosenChoice = -1;
    TNotationPart enteredAnswer;

private:
    using Generator = TRandom::RangeGeneratorImpl<TRandom::decaying_sequence_distribution<int>>;

    Generator mQuestionTypeGenerator;
    QList<int> mKindPool;
    TZCleTraLevel *mLevel = nullptr;
};
