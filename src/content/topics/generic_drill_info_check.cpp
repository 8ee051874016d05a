// Whether a library answer may be submitted, and the verdict on a submitted one by question
// type: the comparison that each type uses, the item counts it stores in the drill and the
// texts the drill turns into the question's result.

#include "content/counterpoint/drill/drill.h"
#include "content/library/content_question.h"
#include "content/part_writing/drill/part_writing_drill.h"
#include "content/topics/generic_drill_choice.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_drill_info_p.h"
#include "content/topics/generic_topic.h"
#include "core/task_result.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/drill/tapping_question.h"

#include <QtCore/QJsonObject>

#include <memory>

namespace {

using Q = TDrill::Question;
using NoteTextType = TNotationContentOptions::NoteTextType;

using GenericDrillInfo::countedComparison;
using GenericDrillInfo::IncorrectText;

// The key counts as given only when the box carries a key and both halves, mode and signature,
// have been answered. Choosing one half is not enough.
bool keyAnswered(const TNotationBarChord *box)
{
    return box->figureKeySet && box->figureKeyMinorAnswered && box->figureKeySigAnswered;
}

// The first box of the list without a chord, or null.
const TNotationBarChord *firstWithoutChord(const QList<TNotationBarChord *> &boxes)
{
    for (const TNotationBarChord *box : boxes) {
        // A chord number of 0 marks an empty box. The comparison in compareChordSymbolBoxes relies
        // on the same convention for question boxes.
        if (box->ChordNum() == 0)
            return box;
    }
    return nullptr;
}

// The chord symbols of the answer: every spot chosen, and the starting key where the
// student gives it.
QString chordSymbolsCompleteness(TNotationScore &answer, bool jazz, bool chordsEdit, bool keyEdit)
{
    const QList<TNotationBarChord *> boxes = answer.BarChordList(jazz, -1);
    // Symbols are checked before the key, so a student who left out both is told about the symbols
    // first. When neither jazz nor chord editing applies, the symbols are not the student's to
    // fill in and only the key is checked below.
    if (jazz || chordsEdit) {
        if (firstWithoutChord(boxes))
            return TGenericDrillInfo::tr("You must select a chord symbol at every spot.");
        // Jazz symbols have no starting key to enter, so a full set of symbols is enough for them.
        // Otherwise the key is demanded only where the student edits it.
        if (jazz || !keyEdit || TGenericDrillInfo::firstChordComplete(boxes))
            return {};
        return TGenericDrillInfo::tr("Please select the first chord and enter the starting key.");
    }
    if (keyEdit && !TGenericDrillInfo::firstChordComplete(boxes))
        return TGenericDrillInfo::tr("Please select the first chord and enter the starting key.");
    return {};
}

// Counts the filled widgets of the current row once and then judges that count by widget type.
// Text boxes and drop-downs must all be filled, while radios and check boxes need one selection
// for the whole row. With 4 widgets and 3 filled, Edit is refused, yet 1 checked radio out of 6
// passes.
QString notationTextCompleteness(TNotationScore &answer, NoteTextType type)
{
    const QList<TNotationBarWidget *> widgets = answer.CurrentRowWidgets();
    const qsizetype given = widgets.size();
    qsizetype entered = 0;
    for (const TNotationBarWidget *widget : widgets) {
        // A checkable widget counts by its check state, since its text may be a fixed label. Other
        // widgets count as soon as their text is not empty.
        if (widget->IsCheckable() ? widget->Checked() : !widget->Text().isEmpty())
            ++entered;
    }
    switch (type) {
    case NoteTextType::Edit:
        if (entered < given)
            return TGenericDrillInfo::tr("You must enter some text in every edit box.");
        break;
    case NoteTextType::Combo:
        if (entered < given)
            return TGenericDrillInfo::tr("You must make a selection in every drop-down.");
        break;
    case NoteTextType::Radio:
        // A row without widgets is refused here because nothing is checked, whereas the comparison
        // for Edit and Combo lets it through, as 0 is not less than 0.
        if (entered == 0)
            return TGenericDrillInfo::tr("You must select at least one radio.");
        break;
    case NoteTextType::CheckBox:
        if (entered == 0)
            return TGenericDrillInfo::tr("You must select at least one check mark.");
        break;
    default:
        break;
    }
    return {};
}

// Runs the cheap checks on chord boxes first, then the comparison with the correct chords, and
// last the part-writing rules. The first step that has something to say supplies the text, and an
// empty text means the answer may be submitted.
QString fourPartCompleteness(TPartWriting::Drill &rules, const TNotationScore &answerScore,
                             const QSharedPointer<TNotationScore> &correct, bool chordsEdit, bool keyEdit)
{
    auto score = QSharedPointer<TNotationScore>::create();
    // The checks and the rules work on this copy, so the student's score, which comes in as const,
    // is not changed by them.
    score->Assign(answerScore, true, false, true);
    const QList<TNotationBarChord *> boxes = score->BarChordList(false, -1);
    QString text;
    if (chordsEdit && firstWithoutChord(boxes))
        text = TGenericDrillInfo::tr("You must select a chord symbol at every spot.");
    else if (keyEdit && !TGenericDrillInfo::firstChordComplete(boxes))
        text = TGenericDrillInfo::tr("Please select the first chord and enter the starting key.");
    // The chords are compared only when no earlier message is pending, otherwise this result would
    // replace the more basic one about missing entries.
    if (text.isEmpty() && correct)
        text = TGenericDrillInfo::compareRomanChords(*score, *correct);
    if (!text.isEmpty())
        return text;
    TTaskResult result;
    // A false return means the rules could not be applied. Its message is returned at once, and
    // the question whether the voices are complete is asked only after the rules have run.
    if (!rules.applyRules(result, score.data()))
        return result.fullMessage();
    if (!rules.voicesComplete())
        return rules.voicesMessage();
    return {};
}

// Searches the voices of the measure for one event that has notes and is not a rest. A measure of
// rests only, or one without events, counts as empty.
bool measureHasNote(TNotationMeasure &measure)
{
    for (int v = 0; v < measure.VoiceCount(); ++v) {
        const TNotationVoice *voice = measure.Voice(v);
        for (int e = 0; e < voice->Count(); ++e) {
            if (voice->Event(e)->NoteCount() > 0 && !voice->Event(e)->IsRest())
                return true;
        }
    }
    return false;
}

// Every measure of the editable part holds a note.
bool editablePartFilled(const TNotationScore &score)
{
    for (int p = 0; p < score.parts.Count(); ++p) {
        TNotationPart *part = score.parts.Part(p);
        // Parts given by the question are skipped. The first editable part alone decides the
        // result, because the loop returns once its measures have been checked.
        if (!part->editable)
            continue;
        for (int m = 0; m < part->MeasureCount(); ++m) {
            if (!measureHasNote(*part->Measure(m)))
                return false;
        }
        return true;
    }
    // A score without an editable part is reported as not filled, which leads
    // counterpointCompleteness to its missing-notes message.
    return false;
}

// Requires exactly two parts and a note in each measure of the editable one before the analysis is
// started. The analysis serves only to find out whether it can run; what it finds about the
// counterpoint is not used here, since the verdict comes later from assessCounterpoint.
QString counterpointCompleteness(TCounterpoint::Drill &rules, const TNotationScore &answerScore)
{
    TNotationScore score;
    score.Assign(answerScore, true, false, true);
    if (score.parts.Count() == 2 && editablePartFilled(score)) {
        TTaskResult result;
        if (!rules.analyse(result, &score, QJsonObject()))
            return result.fullMessage();
        return {};
    }
    return TCounterpoint::Drill::missingNotesMessage();
}

} // namespace

// An empty list passes, as there is no box that could hold a key. Otherwise the key may sit in the
// first box or in the second, provided both stand at the same spot. If the first box at bar 0,
// offset 0 has no key, a second box at bar 0, offset 0 can supply it, but one at a later offset
// cannot.
bool TGenericDrillInfo::firstChordComplete(const QList<TNotationBarChord *> &boxes)
{
    if (boxes.isEmpty())
        return true;
    const TNotationBarChord *first = boxes.constFirst();
    if (keyAnswered(first))
        return true;
    if (boxes.size() > 1) {
        const TNotationBarChord *second = boxes.at(1);
        if (second->barIndex == first->barIndex && second->offset == first->offset)
            return keyAnswered(second);
    }
    return false;
}

// Passes the current state to checkCompleteness, which reads no members itself. The starting key
// is the student's to enter only when the figured key action is Edit.
QString TGenericDrillInfo::isAnswerComplete()
{
    return checkCompleteness(state.question, state.entryOptions.noteTextOptional, state.entryOptions.noteTextType,
                             counterpointRules, partWritingRules, state.entryOptions.chordsEdit,
                             state.figuredKeyAction == TFiguredChordsSelectionTypeNS::Edit, correctNotation,
                             answerRecord.data());
}

// Returns an empty text when the answer may be submitted and otherwise the reason for the refusal.
// It judges whether something was entered, not whether it is right.
QString TGenericDrillInfo::checkCompleteness(const QSharedPointer<TContentQuestion> &question, bool noteTextOptional,
                                             TNotationContentOptions::NoteTextType noteTextType,
                                             const QSharedPointer<TCounterpoint::Drill> &counterpoint,
                                             const QSharedPointer<TPartWriting::Drill> &partWriting, bool chordsEdit,
                                             bool keyEdit, const QSharedPointer<TNotationScore> &correct,
                                             const TDrill::UserAnswer *answer)
{
    if (!question)
        return tr("Answer is missing.");
    const int type = question->questionType;
    // This test has to stay ahead of the null check on the answer, because a presentation is
    // complete without one.
    if (type == Q::Presentation)
        return {};
    if (!answer)
        return tr("Answer is missing.");
    const bool jazz = question->enterChordSymbolType == TContentQuestion::EnterChordJazz;
    switch (type) {
    case Q::MultipleChoice:
        if (!question->choiceMustSelectAllCorrect) {
            // The index must lie within the list of choices: with 4 choices, 0 to 3 are accepted,
            // and a negative value means that nothing was selected.
            if (answer->choice < 0 || answer->choice >= question->choices.size())
                return tr("You must select one of the options.");
        } else if (answer->choiceIndexes.isEmpty()) {
            return tr("You must select one or more of the options.");
        }
        return {};
    case Q::EnterText:
        return answer->text.trimmed().isEmpty() ? tr("You must enter some text.") : QString();
    case Q::EnterNotation:
    case Q::EnterNotenames:
    case Q::EnterRhythmCounting:
    case Q::Unset:
        // These types get a text rather than an empty result, so they cannot pass as complete.
        return tr("Unhandled completion for question type %1").arg(type);
    case Q::EnterChordSymbols:
        if (!answer->notation)
            return tr("Notation chord symbols answer was not modified.");
        return chordSymbolsCompleteness(*answer->notation, jazz, chordsEdit, keyEdit);
    case Q::EnterNotationText:
        if (!answer->notation)
            return tr("Notation text answer was not modified.");
        return noteTextOptional ? QString() : notationTextCompleteness(*answer->notation, noteTextType);
    case Q::Tap:
        // A tap answer is let through even without taps. assessByType handles that case and counts
        // it as incorrect.
        return {};
    case Q::Record:
        return answer->recordingDuration <= 0 ? tr("You must record some sound.") : QString();
    // An entry of -1 stands for a spot where no selection was made, so a single one is enough to
    // refuse the answer.
    case Q::ExtendedChoices:
        return answer->choiceIndexes.contains(-1) ? tr("You must make a selection at every spot.") : QString();
    default:
        break;
    }
    // The types not returned above are answered in a score, so one check covers them before the
    // pointer is dereferenced below.
    if (!answer->notation)
        return tr("Notation answer was not modified.");
    if (type == Q::UpdateNotation && question->enterChordSymbolType != TContentQuestion::SymbolsNotEditable)
        return chordSymbolsCompleteness(*answer->notation, jazz, chordsEdit, keyEdit);
    if (type == Q::FourPartWriting && partWriting)
        return fourPartCompleteness(*partWriting, *answer->notation, correct, chordsEdit, keyEdit);
    // Without rules the answer is taken as complete. The missing rules then surface in
    // assessCounterpoint, which reports them as an error.
    if (type == Q::Counterpoint && counterpoint)
        return counterpointCompleteness(*counterpoint, *answer->notation);
    return {};
}

// Returns an empty text for a right answer, IncorrectText for a wrong one and a message otherwise.
// Callers can therefore not treat a non-empty text as simply wrong.
QString TGenericDrillInfo::isAnswerCorrect()
{
    const QSharedPointer<TContentQuestion> &question = state.question;
    if (!question)
        return tr("Internal error occurred while assessing the answer.");
    const int type = question->questionType;
    // Some answers have no automatic comparison: creative work, recordings and free text typed
    // into the notation. They go to the instructor whatever the question's assessment type says.
    const bool instructor = question->assessType == TContentQuestion::AssessTeacher || type == Q::Creative
        || type == Q::Record || (type == Q::EnterNotationText && state.entryOptions.noteTextType == NoteTextType::Edit);
    if (instructor) {
        if (drill)
            drill->evaluateLater = true;
        return tr("The answer will be assessed by your instructor.");
    }

    QString text = assessByType(type);
    // The comparisons report internal problems through the same string as their verdict. A text
    // that is neither empty nor IncorrectText is therefore logged in detail and replaced by a
    // general message, unless the drill is marked for later evaluation. A new comparison must
    // return exactly IncorrectText for a wrong answer, or the student sees an internal error.
    if (!text.isEmpty() && text != IncorrectText && !(drill && drill->evaluateLater)) {
        qCDebug(lcGenericTopic).noquote() << "Error assessing answer to question" << question->questionNum
                                          << question->name.text() << text;
        text = tr("Internal error occurred while assessing the answer.");
    }
    return text;
}

QString TGenericDrillInfo::assessByType(int type)
{
    const QSharedPointer<TContentQuestion> &question = state.question;
    const TDrill::UserAnswer empty;
    // An empty answer takes the place of a missing record, so that the methods taking a reference
    // need no null check. They reject it through their own checks on its contents.
    const TDrill::UserAnswer &answer = answerRecord ? *answerRecord : empty;
    switch (type) {
    case Q::MultipleChoice:
        return question->choiceMustSelectAllCorrect ? assessMultipleChoices(answer) : assessSingleChoice();
    case Q::EnterText:
        return assessTextSingle();
    case Q::UpdateNotation:
        return assessUpdateNotation();
    case Q::HighlightNotation:
        return question->enterHighlightType != TContentQuestion::HighlightNotes ? assessHighlightMeasures()
                                                                                : assessHighlightNotes();
    case Q::EnterChordSymbols:
        return assessChordSymbols();
    case Q::EnterNotationText:
        switch (state.entryOptions.noteTextType) {
        case NoteTextType::Combo:
            return assessNotationCombos();
        case NoteTextType::Radio:
        case NoteTextType::CheckBox:
            return assessNotationButtons();
        // Edit does not get this far through isAnswerCorrect, which has already passed it to the
        // instructor.
        default:
            return {};
        }
    case Q::Tap: {
        if (!state.tapQuestion || !drill)
            return QStringLiteral("isAnswerCorrect: tapping question missing.");
        const QString text = Tapping::isAnswerCorrect(*state.tapQuestion, *drill);
        // This is asked after the assessment and overrides its text. An answer without taps is
        // then plainly incorrect, even if the assessment returned an error text.
        if (state.tapQuestion->noTapsRecorded())
            return IncorrectText;
        return text;
    }
    case Q::EnterBeaming:
        return assessBeaming();
    case Q::EnterBarLines:
        return assessBarLines();
    case Q::EnterKeySig:
        return compareKeySig();
    case Q::FourPartWriting:
        return assessPartWriting(0);
    case Q::ExtendedChoices:
        return assessExtendedChoices(answer);
    case Q::Counterpoint:
        return assessCounterpoint();
    case Q::Presentation:
        if (drill)
            drill->presentation = true;
        return {};
    default:
        return tr("Unhandled assessment for question type %1").arg(type);
    }
}

QString TGenericDrillInfo::assessSingleChoice() const
{
    const QSharedPointer<TGenericDrillChoice> choice = chosenChoice();
    if (!choice)
        return QStringLiteral("isAnswerCorrect: No answer selected, or invalid index.");
    // A choice without a library entry has no mark of correctness and counts as incorrect.
    if (!choice->libraryChoice || !choice->libraryChoice->isCorrectAnswer)
        return IncorrectText;
    return {};
}

// The selected indexes are positions in the displayed order, not indexes into choices. The loop
// runs over the positions, so a position listed twice in the answer is counted once.
QString TGenericDrillInfo::assessMultipleChoices(const TDrill::UserAnswer &answer)
{
    if (answer.choiceIndexes.isEmpty())
        return QStringLiteral("isAnswerCorrect: No multi answer selected.");
    const qsizetype positions = state.choiceOrder.size();
    // The indexes are validated before counting starts, so an invalid answer leaves no partial
    // result in the drill.
    for (int index : answer.choiceIndexes) {
        if (index < 0 || index >= positions)
            return QStringLiteral("isAnswerCorrect: Multi answer index invalid.");
    }
    int expected = 0;
    int wrong = 0;
    int right = 0;
    for (qsizetype position = 0; position < positions; ++position) {
        // Translates the displayed position to the stored choice. With an order of 2, 0, 1,
        // selecting position 0 means choices.at(2).
        const int index = state.choiceOrder.at(position);
        const QSharedPointer<TGenericDrillChoice> choice =
            index >= 0 && index < choices.size() ? choices.at(index) : QSharedPointer<TGenericDrillChoice>();
        const bool correct = choice && choice->libraryChoice && choice->libraryChoice->isCorrectAnswer;
        const bool selected = answer.choiceIndexes.contains(int(position));
        if (correct) {
            ++expected;
            if (selected)
                ++right;
            else
                ++wrong;
        } else if (selected) {
            // A wrong selection also raises the expected count, which keeps expected equal to
            // right plus wrong. If A and B are correct and the student selects A and C, the result
            // is 3 expected, 2 wrong and 1 right.
            ++expected;
            ++wrong;
        }
    }
    if (drill)
        drill->setComplexResult(expected, wrong, right);
    return wrong > 0 ? IncorrectText : QString();
}

QString TGenericDrillInfo::assessExtendedChoices(const TDrill::UserAnswer &answer)
{
    // The items are collected anew by the comparison, so those of an earlier assessment must go
    // first.
    extendedAnswerItems.clear();
    TTaskResult result;
    int spots = 0;
    int right = 0;
    // False means that the comparison could not be made, not that the answer is wrong. The drill's
    // counts are left alone in that case.
    if (!compareExtendedChoices(result, state.question, answer, extendedQuestions, extendedAnswerItems, spots, right))
        return result.fullMessage();
    // A spot is either right or wrong, so the wrong ones follow by subtraction: 5 spots with 3
    // right give 2 wrong.
    if (drill)
        drill->setComplexResult(spots, spots - right, right);
    return right == spots ? QString() : IncorrectText;
}

QString TGenericDrillInfo::assessCounterpoint()
{
    if (!answerRecord || !answerRecord->notation)
        return QStringLiteral("isAnswerCorrect: counterpoint answer missing.");
    if (!counterpointRules)
        return QStringLiteral("isAnswerCorrect: counterpoint rules missing.");
    ensureNotation(feedbackNotation);
    // The comparison receives this copy as its feedback score, and the notation in the answer
    // record stays as the student left it.
    feedbackNotation->Assign(*answerRecord->notation, true, false, true);
    return countedComparison(drill, [this](int &expected, int &incorrect, int &correct) {
        return compareCounterpoint(state.question, *counterpointRules, feedbackNotation, expected, incorrect, correct);
    });
}

QString TGenericDrillInfo::assessBarLines()
{
    ensureNotation(feedbackNotation);
    return countedComparison(drill, [this](int &expected, int &incorrect, int &correct) {
        // The recorded answer takes precedence over the notation being edited. A record without
        // notation passes null on, which compareBarLines reports as a missing answer.
        return compareBarLines(correctNotation, answerRecord ? answerRecord->notation : answerNotation,
                               feedbackNotation, expected, incorrect, correct);
    });
}
