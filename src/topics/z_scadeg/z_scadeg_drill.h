#pragma once

#include "content/music/key.h"
#include "core/random/range_generator_impl.h"
#include "sound/midi/midi_play_list.h"
#include "topics/drill/drill.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <random>

class TNotationScore;
class TZScaDegLevel;

// The drill of the scale-degree topic. Question type 0 shows one note in a key and asks
// its degree among the level's degrees, named in the question's terminology; question
// type 1 shows a melody in a key, under whose notes the student enters every degree, as a
// digit or, in the solfege terminology, as a syllable from the solfege ladder. The drill
// form reads the question from here and writes the answer degrees back.
class TZScaDegDrill : public TDrill
{
    Q_OBJECT

public:
    static constexpr int NoteQuestion = 0;
    static constexpr int MelodyQuestion = 1;
    static constexpr int SolfegeTerminology = 2;
    // The duration code of a whole note, the length of a question's and a result's notes.
    static constexpr int WholeNoteCode = 1;

    TZScaDegDrill(TTopic *topic, QObject *parent);
    ~TZScaDegDrill() override;

    QString generateQuestion() override;
    QString isAnswerCorrect() override;
    QWidget *resultForm(QWidget *parent) override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;

    // The name of a degree 1..7 in the question's terminology and key: the technical or
    // numeric name, or the syllable of its note (empty when the ladder has none).
    QString degreeText(int degree) const;
    // What is entered under a melody note for a degree: its syllable in the solfege
    // terminology, else its digit.
    QString degreeEntryText(int degree) const;

    // The state of the current question; generateQuestion resets it.
    QList<int> enabledDegrees;
    int questionType = NoteQuestion;
    TKey key;
    int clef = 4; // a TClefType; 4 none chosen
    int terminology = 0;
    QString instructions;
    QSharedPointer<TNotationScore> score;
    // The correct degree of every note, in note order.
    QList<int> expectedDegrees;
    TMidiPlayList notes;
    // The student's degree for every note, written by the drill form.
    QList<int> answerDegrees;

private:
    void reset();
    QString generateNoteQuestion();
    QString generateMelodyQuestion();
    // The notes' staff: the question's clef and key, the notes, laid out.
    QSharedPointer<TNotationScore> melodyScore() const;

    TRandom::RangeGeneratorImpl<std::uniform_int_distribution<int>> mQuestionTypeGenerator;
    TRandom::RangeGeneratorImpl<std::uniform_int_distribution<int>> mTerminologyGenerator;
    TZScaDegLevel *mLevel = nullptr;
};
