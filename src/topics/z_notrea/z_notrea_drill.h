#pragma once

#include "content/music/clef_type.h"
#include "content/music/pitch.h"
#include "core/random/decaying_sequence_distribution.h"
#include "core/random/range_generator_impl.h"
#include "topics/drill/drill.h"

#include <QtCore/QList>

#include <array>

class TZNotReaLevel;

// The drill of the note-reading topics. Question type 0 shows one note on a staff and
// offers six note names; type 1 names a note and the student clicks it onto an empty
// staff in the question's clef; type 2 (naming the notes of a melody) is not asked, its
// draws fail. The drill form reads the question from here and writes the ticked choice
// or the clicked pitch back.
class TZNotReaDrill : public TDrill
{
    Q_OBJECT

public:
    static constexpr int ChoiceCount = 6;
    static constexpr int NameNoteType = 0;
    static constexpr int EnterNoteType = 1;
    static constexpr int MelodyType = 2;

    TZNotReaDrill(TTopic *topic, QObject *parent);
    ~TZNotReaDrill() override;

    QString generateQuestion() override;
    QString isAnswerCorrect() override;
    // The shared result page: the correct note above, the student's below.
    QWidget *resultForm(QWidget *parent) override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;

    void clearQuestion();

    // The pitch shown for the answer on the result page; set by isAnswerCorrect.
    TPitch shownPitch;
    QList<int> accidentalOffsets;
    int questionType = NameNoteType;
    int clef = TClefTypeNS::ctNone;
    QString instructions;
    // The level allows only lines or only spaces, so the question asks for one.
    bool lineOrSpaceAsked = false;
    bool onLine = false;
    TPitch questionPitch;
    int accidentalOffset = 0;
    QString answerText;
    int answerSlot = 0;
    std::array<TNoteName, ChoiceCount> choices;
    // What the form wrote back: the clicked pitch (type 1) and the ticked choice (type 0,
    // -1 none).
    TPitch enteredPitch;
    int chosenChoice = 0;

private:
    using Generator = TRandom::RangeGeneratorImpl<TRandom::decaying_sequence_distribution<int>>;

    void chooseNote(const TZNotReaLevel &level);
    void fillChoices(const TZNotReaLevel &level);
    void prepareEnterQuestion(const TZNotReaLevel &level);
    bool choiceTaken(TNoteName name) const;
    // A natural or altered choice from the natural, never the question note nor an
    // excluded name.
    TNoteName randomAlteration(TNoteName natural) const;

    Generator mQuestionTypeGenerator;
    Generator mPositionGenerator;
    Generator mLineSpaceGenerator;
    Generator mAccidentalGenerator;
};
