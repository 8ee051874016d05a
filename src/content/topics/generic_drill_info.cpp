/*
 * Registers the library engine with the drill and keeps the engine's data for the current
 * question. The constructor and every new question go through resetQuestion, which swaps in a
 * fresh state and answer record; the other methods then read what was filled in since. A choice is
 * found in two steps, from a display position through state.choiceOrder to an index in choices,
 * and a position or index out of range counts as no choice. The drill pointer may be null, so code
 * that uses it tests it first.
 */
#include "content/topics/generic_drill_info.h"

#include "content/library/content_question.h"
#include "content/topics/generic_drill_assessor.h"
#include "content/topics/generic_drill_choice.h"
#include "notation/model/notation_score.h"
#include "sound/midi/smf.h"
#include "topics/drill/tapping_question.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"

#include <QtCore/QCoreApplication>

namespace {

// The palette a new engine starts with, before its first reset empties it.
constexpr quint64 InitialPaletteMask = 24328;
// TAP_DRILL_TYPE of taps made while the question plays.
constexpr int TapDuringPlay = 1;

void installGenericDrillInfo()
{
    TDrill::setLibraryEngineFactory(
        [](TDrill *drill) -> QSharedPointer<TDrillLibraryEngine> { return QSharedPointer<TGenericDrillInfo>::create(drill); });
}

} // namespace

// Qt runs the function when the application object is created, so the factory is not installed
// before that.
Q_COREAPP_STARTUP_FUNCTION(installGenericDrillInfo)

TGenericDrillInfo::EntryOptions TGenericDrillInfo::EntryOptions::from(const TNotationContentOptions &options)
{
    EntryOptions entry;
    entry.palette = options.palette;
    entry.noteTextType = options.noteTextType;
    entry.noteTextSelect = options.noteTextSelect;
    entry.noteTextOptional = options.noteTextOptional;
    entry.textBelow = options.noteTextVAlign == TNotationTextPlacementNS::TextBelow;
    entry.allowDirect = options.figuredDirectAllowed;
    entry.allowPivot = options.figuredPivotAllowed;
    entry.fourPartSource = options.fourPartSource;
    entry.fourPartEnterRoman = options.fourPartEnterRoman;
    entry.species = options.counterpointSpecies;
    entry.legerLinesMax = options.legerLinesMax;
    entry.barLinesMax = options.barLinesMax;
    entry.barLinesOverBeams = options.barLinesOverBeams;
    entry.figuredSelectionType = options.figuredSelectionType;
    entry.figuredMajorChords = options.figuredMajorChords;
    entry.figuredMinorChords = options.figuredMinorChords;
    // The creative options are shared through the pointer, not copied, so a change made through
    // one record shows in the other.
    entry.creative = options.creative;
    return entry;
}

TMidiPlayParts TGenericDrillInfo::QuestionState::defaultPlayParts()
{
    TMidiPlayParts parts;
    parts.tempo = 90;
    parts.timeSig = 8;
    return parts;
}

TGenericDrillInfo::TGenericDrillInfo(QObject *drillObject)
    : drill(qobject_cast<TDrill *>(drillObject))
    , paletteFlags(InitialPaletteMask)
{
    // Needs drill to be set already, because the reset reads its options. The cast leaves drill
    // null when the object is not a TDrill.
    resetQuestion();
}

TGenericDrillInfo::~TGenericDrillInfo() = default;

void TGenericDrillInfo::resetQuestion()
{
    // Has to come first: the tap question and the rhythm setting are written into the new state
    // and would be lost if it were replaced later. The choices, choiceSets and lastTranspose are
    // not reset and carry over to the next question.
    state = QuestionState();
    state.tapQuestion = QSharedPointer<Tapping::Question>::create();
    state.rhythmTerminologyUS = drill ? int(drill->options.chooseRhythmUS()) : int(TDrillOptions().isRhythmUS());
    answerNotation.reset();
    compareCopyNotation.reset();
    correctNotation.reset();
    updateNotation.reset();
    displayNotation.reset();
    display2Notation.reset();
    playNotation.reset();
    startingNotation.reset();
    feedbackNotation.reset();
    playSMF.reset();
    prePlaySMF.reset();
    tapSMF.reset();
    previewStartSMF.reset();
    previewTempoSMF.reset();
    playSMF2.reset();
    // A new record instead of a cleared one, so whoever still holds the old pointer keeps the
    // previous answer.
    answerRecord = QSharedPointer<TDrill::UserAnswer>::create();
    appliedTranspose.reset();
    startNoteName = 0;
    creativeEditModes = TIntTextList();
    extendedQuestions.reset();
    extendedAnswerItems.clear();
    paletteFlags = TNotePaletteFlags();
    voiceMode = 0;
    counterpointRules.reset();
    partWritingRules.reset();
}

QSharedPointer<TDrill::UserAnswer> TGenericDrillInfo::userAnswer()
{
    if (!answerRecord)
        return {};
    const bool tapDuringPlay = state.question && state.question->questionType == TDrill::Question::Tap
        && state.question->tapDrillType == TapDuringPlay;
    // For taps made during play the record is handed out even while it holds no answer; other
    // questions give null until there is one.
    if (tapDuringPlay || answerRecord->hasAnswer())
        return answerRecord;
    return {};
}

QSharedPointer<TGenericDrillChoice> TGenericDrillInfo::chosenChoice() const
{
    if (!answerRecord)
        return {};
    const int position = answerRecord->choice;
    if (position < 0 || position >= state.choiceOrder.size())
        return {};
    // With choiceOrder 2, 0, 1 and an answered position of 1, this gives index 0, the first entry
    // of choices.
    const int index = state.choiceOrder.at(position);
    return index >= 0 && index < choices.size() ? choices.at(index) : QSharedPointer<TGenericDrillChoice>();
}

TGenericDrillAssessor *TGenericDrillInfo::restoreAssessor() const
{
    return drill ? qobject_cast<TGenericDrillAssessor *>(drill->reviewAssessor.data()) : nullptr;
}

bool TGenericDrillInfo::replaying() const
{
    return drill && drill->reviewQuestion && drill->reviewQuestionNum > 0;
}

void TGenericDrillInfo::ensureNotation(QSharedPointer<TNotationScore> &score) const
{
    if (score)
        return;
    // A score that exists already is left alone, so state.jazzChordSymbols must be filled before
    // the first call for it to take effect.
    score = QSharedPointer<TNotationScore>::create();
    score->jazzSymbolMap = state.jazzChordSymbols;
    if (drill)
        score->chordLabelOptions = drill->options.chordSymbolOptions();
}

void TGenericDrillInfo::ensureSMF(QSharedPointer<TSMF> &smf) const
{
    if (!smf)
        smf = QSharedPointer<TSMF>::create();
}

QString TGenericDrillInfo::drillInfo()
{
    if (!state.question || state.question->questionType != TDrill::Question::MultipleChoice)
        return {};
    const int position = state.correctChoicePosition;
    // Right after a reset choiceOrder is empty, so the index becomes -1 and the text about an
    // invalid index is returned.
    const int index = position >= 0 && position < state.choiceOrder.size() ? state.choiceOrder.at(position) : -1;
    const QSharedPointer<TGenericDrillChoice> choice = index >= 0 && index < choices.size() ? choices.at(index) : nullptr;
    if (!choice || choice->drillLabel.isEmpty())
        return QStringLiteral("Invalid correctIndex, or no text?");
    return tr("First correct answer is %1.").arg(choice->drillLabel);
}

QSharedPointer<Tapping::Question> TGenericDrillInfo::tapQuestion()
{
    return state.tapQuestion;
}
