#pragma once

#include "content/music/clef_type.h"
#include "content/music/pitch.h"
#include "core/random/decaying_sequence_distribution.h"
#include "core/random/range_generator_impl.h"
#include "sound/midi/midi_play_list.h"
#include "topics/drill/drill.h"
#include "topics/z_enhnot/z_enhnot_score.h"

#include <array>

class TZEnhNotLevel;

// The drill of the enharmonic-notes topic. A written note is given and the student names
// (question type 1, among six note names) or writes (type 2, clicked onto an empty bar)
// another spelling of the same pitch. The right spelling offered and the choices keep
// double flats and double sharps out unless the level allows them, except for D, G and A
// natural, whose other spellings are all double accidentals. The drill form reads the
// question from here and writes the ticked choice or the entered pitch back.
class TZEnhNotDrill : public TDrill
{
    Q_OBJECT

public:
    static constexpr int ChooseType = EnhNotChooseType;
    static constexpr int EnterType = EnhNotEnterType;
    static constexpr int ChoiceCount = 6;

    TZEnhNotDrill(TTopic *topic, QObject *parent);
    ~TZEnhNotDrill() override;

    QString generateQuestion() override;
    QString isAnswerCorrect() override;
    // The shared result page: the question note, the right spelling or spellings and,
    // after a wrong answer, the student's note, on one score.
    QWidget *resultForm(QWidget *parent) override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;

    // Every member below to its value before a question.
    void clearQuestion();
    // Question type 1: the right spelling at a random place among five spellings of the
    // pitches one and two semitones around it; an error text when they cannot be found.
    QString prepareChoiceQuestion();
    void prepareEnterQuestion();
    // The first question note as a pitch; no note before a question.
    TPitch questionPitch() const;

    int questionType = 0;
    int clef = TClefTypeNS::ctNone;
    TNoteName questionNote = TNoteNameNS::nnNone;
    // One whole note: the question note in the clef's range.
    TMidiPlayList questionNotes;
    QString noteText;
    QString instructions;
    bool allowDoubleFlat = false;
    bool allowDoubleSharp = false;
    std::array<TNoteName, ChoiceCount> choiceNotes;
    std::array<QString, ChoiceCount> choiceTexts;
    TNoteName answerNote = TNoteNameNS::nnNone;
    // Written by the form: the ticked choice (-1 none) and the entered note.
    int chosenChoice = 0;
    TPitch enteredPitch;

private:
    using Generator = TRandom::RangeGeneratorImpl<TRandom::decaying_sequence_distribution<int>>;

    // "a" or "an" before the note's display name.
    QString articleInstruction(const QString &withA, const QString &withAn) const;

    Generator mQuestionTypeGenerator;
};
