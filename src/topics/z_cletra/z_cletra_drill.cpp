/*
 * Generates a clef-transposition question, checks the answer and writes the question out for a
 * stored test. generateQuestion draws a question type and a transposition row, generates a melody
 * in the row's source clef, and calls placeOctave before either prepare method, because these read
 * the answer and the octave shift it sets. isAnswerCorrect and fillQuestion work from the same
 * state, so they rely on a question that was generated without an error.
 */
#include "topics/z_cletra/z_cletra_drill.h"

#include "content/melody/mel_generator.h"
#include "content/melody/mel_params.h"
#include "content/music/clef_type.h"
#include "content/music/grouping_pair.h"
#include "core/random/random.h"
#include "notation/model/notation_score.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_written_staff.h"
#include "topics/flag_pickers/random_enabled_index.h"
#include "topics/level_scale/flagged_index.h"
#include "topics/z_cletra/z_cletra_compare.h"
#include "topics/z_cletra/z_cletra_level.h"

#include <QtCore/QCoreApplication>

namespace {

constexpr int NoClef = TClefTypeNS::ctNone;
constexpr int SpacingAboveNotate = 50;
constexpr int SpacingBelowNotate = 50;
constexpr int MarginTopNotate = 10;

// The octave of the first sounding note; a leading rest has none of its own.
int firstNoteOctave(const TMidiPlayList &list)
{
    const int index = list.firstNoteIndex();
    // A melody without a sounding note gives 0 here, and so does its answer, which makes the shift
    // in placeOctave 0.
    return index < 0 ? 0 : list.at(index).octave;
}

} // namespace

TZCleTraDrill::TZCleTraDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
}

TZCleTraDrill::~TZCleTraDrill() = default;

QString TZCleTraDrill::clefName(int clef)
{
    switch (clef) {
    case TClefTypeNS::ctTreble:
        return tr("Treble");
    case TClefTypeNS::ctBass:
        return tr("Bass");
    case TClefTypeNS::ctAlto:
        return tr("Alto");
    case TClefTypeNS::ctTenor:
        return tr("Tenor");
    default:
        return {};
    }
}

void TZCleTraDrill::resetQuestion()
{
    questionType = 0;
    transposition = -1;
    octaveCorrect = false;
    questionClef = NoClef;
    targetClef = NoClef;
    key = TKey(TTonalityNS::tonMajor, 0, true);
    melody.clear();
    octaveShift = -1;
    showKeySignature = false;
    questionText.clear();
    noteText.clear();
    timeSig = TTimeSigNS::ts44;
    groupingLabel.clear();
    grouping.clear();
    for (TMidiPlayList &choice : choices)
        choice.clear();
    // Needed for each new question, as prepareChoiceQuestion writes only the entries of the wrong
    // choices and leaves the correct one at -1.
    choiceKinds.fill(-1);
    correctChoice = -1;
    answer.clear();
    chosenChoice = -1;
    enteredAnswer.Clear();
}

QString TZCleTraDrill::generateQuestion()
{
    mLevel = qobject_cast<TZCleTraLevel *>(currentLevel());
    // Runs before the level is tested, so a failed call leaves no melody or answer of the previous
    // question behind.
    resetQuestion();
    if (!mLevel)
        return QStringLiteral("TZCleTraDrill.generateQuestion: No level.");
    TMel_Params parameters;

    // This generator is a member, so its state carries over from one question to the next. The
    // transposition below is drawn with a local one that starts anew each time.
    questionType = randomEnabledIndexOf2(mLevel->questionTypes, mQuestionTypeGenerator);
    if (questionType < 0) {
        questionType = 0;
        return QStringLiteral("TZCleTraTopic.generateQuestion: No question types selected.");
    }
    TRandom::RangeGeneratorImpl<std::uniform_int_distribution<int>> uniform;
    transposition = chooseFlaggedIndex(mLevel->transpositions, uniform);
    if (transposition < 0)
        return QStringLiteral("TZCleTraTopic.generateQuestion: No transpositions selected.");
    // One index picks the table row, the level's enabled flag and its octave-correct flag, so all
    // three must keep the same order.
    const TZCleTraTransposition &row = cleTraTranspositions[std::size_t(transposition)];
    questionClef = row.fromClef;
    targetClef = row.toClef;
    octaveCorrect = mLevel->octaveCorrect[std::size_t(transposition)];

    mLevel->melodyParams(parameters);
    // Set after melodyParams, so that the row's source clef counts, whatever the level put there.
    parameters.clef = questionClef;
    const QString error = TMel_Generator::generateMelody(parameters);
    if (!error.isEmpty())
        return error;
    TMel_Generator::appendMelodyNotes(parameters, melody, 0);

    key = parameters.key;
    timeSig = parameters.timeSig;
    const TGroupingPair pair = options.chooseGrouping(timeSig);
    groupingLabel = pair.beam;
    grouping = pair.beat;
    showKeySignature = mLevel->keySigs.showKeySignature;

    placeOctave();
    if (questionType == ChoiceType)
        prepareChoiceQuestion();
    else
        prepareNotateQuestion();
    return {};
}

void TZCleTraDrill::placeOctave()
{
    if (octaveCorrect) {
        const auto inRange = [this](const TMidiPlayList &list) {
            // A note is counted once for each clef it fits, so one that lies in both ranges adds
            // 2. This favours the octave that suits both staffs.
            return list.countInClefRange(questionClef) + list.countInClefRange(targetClef);
        };
        const int c0 = inRange(melody);
        TMidiPlayList moved = melody;
        moved.shiftOctaves(1);
        const int cUp = inRange(moved);
        // Starts again from the melody, since moved is already an octave up at this point.
        moved = melody;
        moved.shiftOctaves(-1);
        const int cDown = inRange(moved);
        // On a tie the melody stays put, and otherwise up wins over down. Counts of 12 as
        // generated, 12 up and 9 down leave it alone; 10, 12 and 12 move it up; 10, 11 and 13 move
        // it down.
        if (c0 >= cUp && c0 >= cDown) {
            // as generated
        } else if (cUp >= cDown) {
            melody.shiftOctaves(1);
        } else {
            melody.shiftOctaves(-1);
        }
        // Taken only after the melody has moved, so both hold the same pitches and differ just in
        // the clef they are shown in.
        answer = melody;
        octaveShift = 0;
        return;
    }
    answer = melody;
    answer.fitToClef(targetClef);
    // Measured on the first sounding notes: octave moves leave rests where they are.
    octaveShift = firstNoteOctave(answer) - firstNoteOctave(melody);
    // The question text can speak of one octave only, so a larger shift is brought back: from -2,
    // one successful octaveUp gives -1. The loop also ends when octaveUp returns false, and the
    // count changes only with a move that succeeded.
    while (octaveShift < -1 && answer.octaveUp())
        ++octaveShift;
    while (octaveShift > 1 && answer.octaveDown())
        --octaveShift;
}

void TZCleTraDrill::prepareNotateQuestion()
{
    noteText.clear();
    const QString clef = clefName(targetClef);
    // A shift of 0 can also occur with octaveCorrect off, when the first sounding note keeps its
    // octave in the target clef. The student is then told to keep the pitch as well.
    if (octaveShift == 0) {
        questionText = tr("Transpose this melody onto the %1 clef.").arg(clef);
        noteText = tr("The notes should be at the same pitch.");
    } else if (octaveShift == 1) {
        questionText = tr("Transpose this melody up an octave onto the %1 clef.").arg(clef);
    } else {
        questionText = tr("Transpose this melody down an octave onto the %1 clef.").arg(clef);
    }
}

void TZCleTraDrill::prepareChoiceQuestion()
{
    const TZCleTraTransposition &row = cleTraTranspositions[std::size_t(transposition)];
    correctChoice = TRandom::randomInt(ChoiceCount);
    mKindPool.clear();
    for (int i = 0; i < ChoiceCount; ++i) {
        if (i == correctChoice) {
            choices[std::size_t(i)] = answer;
            continue;
        }
        // Kinds are drawn without being put back, so the two wrong choices are of different kinds.
        // With octaveCorrect off they use up {0, 1}; with it on they are two of {0, 1, 2}.
        if (mKindPool.isEmpty()) {
            mKindPool = {0, 1};
            // Kind 2 has the right notes in another octave, which is a mistake only when the pitch
            // must stay the same. Offering it with octaveCorrect off would give the question a
            // second correct answer.
            if (octaveCorrect)
                mKindPool.append(2);
        }
        const int kind = mKindPool.takeAt(TRandom::randomInt(int(mKindPool.size())));
        choiceKinds[std::size_t(i)] = kind;
        // Starts from the melody and not from the answer, so an octave shift made for the answer
        // is not carried into the wrong choices.
        TMidiPlayList wrong = melody;
        if (kind != 2) {
            // The interval can lead to notes outside the key, so putting them into the key has to
            // come second.
            wrong.transposeByInterval(row.distractorInterval, row.direction);
            wrong.transposeInKey(key.keySignature, key.keyTonality);
        }
        if (kind != 0)
            wrong.moveTowardsClef(targetClef);
        choices[std::size_t(i)] = wrong;
    }
    questionText = tr("Which melody is correctly transposed from %1 to %2 clef?")
                       .arg(clefName(questionClef), clefName(targetClef));
    noteText = octaveCorrect ? tr("The notes must be at the same pitch, with no octave displacement.")
                             : tr("The notes may have been shifted up or down an octave.");
}

QString TZCleTraDrill::drillInfo()
{
    // Counted from 1 to match the labels of the answer staffs in the drill form.
    if (questionType == ChoiceType)
        return tr("The correct answer is %1").arg(correctChoice + 1);
    return answer.toNoteString(false);
}

QString TZCleTraDrill::isAnswerCorrect()
{
    switch (questionType) {
    case NotateType: {
        TNotationCompareContext context;
        const bool same = writtenStaffMatches(enteredAnswer, answer, timeSig, context);
        // The counts are passed on for right and wrong answers alike, so this has to happen before
        // the return.
        setComplexCounts(*this, context);
        return same ? QString() : QStringLiteral("Incorrect.");
    }
    case ChoiceType:
        // Without a selection chosenChoice is -1, which counts as incorrect because a prepared
        // choice question has its correct index between 0 and 2.
        return chosenChoice == correctChoice ? QString() : QStringLiteral("Incorrect.");
    default:
        return {};
    }
}

// The assessor may be null; then only the question is filled. Otherwise it receives the question
// staff and, by question type, either one choice holding the answer or the three offered melodies
// with the correct index. TZCleTraAssessor reads the data back in this layout, so the two must
// change together.
bool TZCleTraDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    question.instructions = QStringLiteral("<b>%1</b><br/>%2").arg(questionText, noteText);
    if (assessor)
        assessor->setQuestionType(questionType);

    auto score = QSharedPointer<TNotationScore>::create();
    score->justified = TNotationJustifyNS::JustifySingle;
    score->defaultMeter = timeSig;
    score->defaultBeatGrouping = grouping;
    score->defaultBeamGrouping = groupingLabel;
    if (showKeySignature)
        score->KeySigSet(key.keySignature);
    score->defaultClefValue = questionClef;
    // This key is for the staffs added directly. cleTraStaffScore reads the key from score
    // instead, which is given one only when it is to be shown.
    const TKeySignature shownKey = showKeySignature ? key.keySignature : TKeySignature();
    cleTraAddStaff(*score, questionClef, melody, shownKey);
    score->Relayout();
    if (assessor)
        assessor->setNotation(score);

    if (questionType == NotateType) {
        // The assessor may hold score itself, so the spacing, the entry staff and the edit mode go
        // on a clone and stay out of the stored question.
        QSharedPointer<TNotationScore> shown(score->Clone(false, false, true));
        shown->minimumAboveDefault = SpacingAboveNotate;
        shown->minimumBelowDefault = SpacingBelowNotate;
        shown->measureMarginTop = MarginTopNotate;
        // This second staff makes up the two parts that the assessor requires of a written answer.
        TNotationPart *entry = cleTraAddStaff(*shown, targetClef, cleTraRestsOf(melody), shownKey);
        entry->editable = true;
        entry->EditableSet(true);
        shown->promptFollowsDurations = true;
        shown->MouseModeSet(TNotationMouseModeNS::EditingNotes, true);
        shown->Relayout();
        question.notation = shown;
        question.submitEnabled = true;
        question.clearLabel = tr("Clear My Answer");
        if (assessor) {
            auto list = QSharedPointer<TDrill::Choices>::create();
            TDrill::Choice choice;
            // Made from score and not from shown, so the expected staff does not take over the
            // entry spacing or edit mode.
            choice.notation = cleTraStaffScore(*score, targetClef, answer);
            list->list.append(choice);
            assessor->setChoices(list);
        }
        return true;
    }

    QSharedPointer<TNotationScore> shown(score->Clone(false, false, true));
    if (shown->PartCount() > 0) {
        shown->Part(0)->partName = tr("Question");
        shown->Part(0)->partNameFont = TNotationFontRoleNS::FontPartLabel;
    }
    shown->Relayout();
    question.notationShow = shown;
    auto list = QSharedPointer<TDrill::Choices>::create();
    list->fixed = 1; // one column: the staves one below the other
    for (const TMidiPlayList &melodyChoice : choices) {
        TDrill::Choice choice;
        choice.notation = cleTraStaffScore(*score, targetClef, melodyChoice);
        list->list.append(choice);
    }
    question.choices = list;
    if (assessor) {
        // The question and the assessor share one list, so correctChoice and the student's index
        // refer to the same order.
        assessor->setChoices(list);
        assessor->setChoice(correctChoice);
    }
    return true;
}
