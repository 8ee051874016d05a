#pragma once

#include "content/music/key.h"
#include "content/reference/instrument.h"
#include "core/random/range_generator_impl.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_list.h"
#include "topics/drill/drill.h"

#include <QtCore/QSharedPointer>

#include <array>
#include <random>

class TNotationScore;
class TZInsTraLevel;

// The drill of the instrument transposition topic. A concert-pitch part (one note or a
// generated melody) and the same music written for an instrument in one of its keys are
// shown or asked for: type 0 shows the concert part and offers three written parts, type 1
// shows the written part and offers three concert parts, type 2 asks the student to write
// the instrument's part and type 3 the concert part. The drill form reads the state below
// and writes the chosen option or the entered part back. It is declared like the
// clef-transposition drill, but its parts, keys and question types are its own; what the
// two share is in topics/drill/drill_written_staff.h.
class TZInsTraDrill : public TDrill
{
    Q_OBJECT

public:
    enum QuestionType { ChooseWritten = 0, ChooseConcert = 1, NotateWritten = 2, NotateConcert = 3 };
    static constexpr int OptionCount = 3;
    // How often one wrong option is drawn again before the question is given up.
    static constexpr int MaxDistractorTries = 100;

    TZInsTraDrill(TTopic *topic, QObject *parent);
    ~TZInsTraDrill() override;

    QString generateQuestion() override;
    // "correctMP = " and the correct option as a note string.
    QString drillInfo() override;
    QString isAnswerCorrect() override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
    // The shared result page: the question part, the correct part when the answer was
    // wrong, and the student's part, each playable.
    QWidget *resultForm(QWidget *parent) override;

    // The question state; generateQuestion resets it first.
    void resetQuestion();
    // The instrument's name as the question shows it: with its key when the key is revealed.
    QString caption() const;
    // Types 0 and 1 choose, types 2 and 3 write.
    bool isChoiceType() const { return questionType == ChooseWritten || questionType == ChooseConcert; }
    // The part the question shows: the written part for types 1 and 3, else the concert part.
    const TMidiPlayList &questionPart() const;
    const TKey &questionKey() const;
    // The key of the part the student gives: the written key for types 0 and 2.
    const TKey &answerKey() const;
    const TMidiPlayList &correctPart() const;
    // A score with the question's settings (metre, groupings, spacing of a single note or
    // a melody) and no parts.
    QSharedPointer<TNotationScore> questionScore(bool withPart) const;

    int questionType = 0;
    QSharedPointer<TInstrument> instrument;
    QSharedPointer<TInstrumentKeyRange> keyRange;
    QString displayName;
    TKey concertKey;
    TKey writtenKey;
    TMidiPlayList concertPart;
    TMidiPlayList writtenPart;
    int timeSig = 8;
    QString groupingLabel; // the beam grouping
    QString grouping;      // the beat grouping
    int clef = 4;
    bool melody = false;
    bool revealKey = false;
    bool showQuestionKeySig = false;
    bool answerKeySig = false;
    std::array<TMidiPlayList, OptionCount> optionParts;
    int correctIndex = -1;
    // Set by the form: the chosen option (-1 none) and the part the student gave.
    int answerIndex = -1;
    TNotationPart answerPart;

    // Fills the option parts other than the correct one with wrong parts drawn from the
    // concert part, each distinct by sound from the correct part and from the first wrong
    // one; a generation error when one position finds none in MaxDistractorTries draws.
    QString buildDistractors();

private:

    TRandom::RangeGeneratorImpl<std::uniform_int_distribution<int>> mUniform;
    TZInsTraLevel *mLevel = nullptr;
};
