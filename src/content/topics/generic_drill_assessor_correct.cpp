// The model answer of a library question as the assessor knows it, whether an answer may be
// submitted, and how the chord-symbol boxes of a score are opened for entry.

#include "content/counterpoint/drill/drill.h"
#include "content/library/content_question.h"
#include "content/library/content_question_data.h"
#include "content/part_writing/drill/part_writing_drill.h"
#include "content/topics/generic_drill_assessor.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_drill_info_p.h"
#include "core/task_result.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"

#include <memory>

namespace {

using Q = TDrill::Question;
using NoteTextType = TNotationContentOptions::NoteTextType;
using GenericDrillInfo::cloneOf;

// The box of the lower row that stands at the same place as box.
TNotationBarChord *partnerOf(const TNotationBarChord *box, const QList<TNotationBarChord *> &lower)
{
    for (TNotationBarChord *candidate : lower) {
        if (candidate->barIndex == box->barIndex && candidate->offset == box->offset)
            return candidate;
    }
    return nullptr;
}

} // namespace

QString TGenericDrillAssessor::isAnswerComplete(const TDrill::UserAnswer &answer)
{
    // Without the library question nothing can be checked, so the returned text blocks the
    // submission.
    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(questionValue());
    if (!question)
        return QStringLiteral("Question number %1 missing.").arg(questionValue());
    QSharedPointer<TPartWriting::Drill> partWriting;
    QSharedPointer<TCounterpoint::Drill> counterpoint;
    // Only an automatically assessed answer that carries notation gets a rule drill. In every
    // other case both pointers stay null and checkCompleteness runs without rule analysis.
    if (answer.notation && question->assessType == TContentQuestion::AssessAuto) {
        if (questionType() == Q::FourPartWriting) {
            partWriting = QSharedPointer<TPartWriting::Drill>::create();
            partWriting->setRulesJson(mParwriRuleset);
        } else if (questionType() == Q::Counterpoint) {
            counterpoint = QSharedPointer<TCounterpoint::Drill>::create();
            counterpoint->setRulesJson(mCounterpointRuleset);
            counterpoint->setSpecies(mCounterpointSpecies);
        }
    }
    return TGenericDrillInfo::checkCompleteness(question, mNoteTextOptional, mNoteTextType, counterpoint, partWriting,
                                                mFiguredChordsEdit, mFiguredKeyEnter, mNotationCompare, &answer);
}

// Fills answer by question type and returns how that went. Only CorrectAnswerFilled promises a
// model answer; the instructor, not-single and error codes leave answer as it came, so the caller
// must look at the code first. Errors also put their reason in result.
int TGenericDrillAssessor::correctAnswer(TDrill::UserAnswer &answer, TTaskResult &result)
{
    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(questionValue());
    if (!question) {
        result.setError(QStringLiteral("correctAnswer: Unable to find question."), TErrorTypeNS::etGeneralError);
        return CorrectAnswerError;
    }
    const bool teacher = question->assessType == TContentQuestion::AssessTeacher;
    const bool jazz = question->enterChordSymbolType == TContentQuestion::EnterChordJazz;
    // Passes clear as false, so no symbol of the model answer is emptied. A null score, or one
    // whose symbols are not editable, goes through unchanged.
    const auto prepared = [&](const QSharedPointer<TNotationScore> &score) {
        if (score && question->enterChordSymbolType != TContentQuestion::SymbolsNotEditable)
            prepareChordSymbolEntry(*score, mFiguredChordsEdit, mFiguredModsEnter, mChoproAssessInversions, jazz,
                                    question->displayFirstNote, false);
        return score;
    };
    const int type = questionType();
    switch (type) {
    case Q::MultipleChoice:
        // The answer records the position i in the drill's order, while correctness is looked up
        // by the index in the library question. With questionChoiceIndex values 2, 0, 1 and
        // library choice 0 correct, position 1 is recorded.
        for (int i = 0; i < mDrillChoices.size(); ++i) {
            const TGenericDrillChoicePtr &choice = mDrillChoices.at(i);
            const int index = choice ? choice->questionChoiceIndex : -1;
            if (index < 0 || index >= question->choices.size() || !question->choices.at(index)->isCorrectAnswer)
                continue;
            // One right choice is enough here, so the first in drill order ends the loop;
            // otherwise every right position is appended to choiceIndexes.
            if (!question->choiceMustSelectAllCorrect) {
                answer.choice = i;
                break;
            }
            answer.choiceIndexes.append(i);
        }
        return CorrectAnswerFilled;
    case Q::EnterText: {
        if (!mTextSingle)
            return CorrectAnswerByInstructor;
        // The first line that is not blank becomes the model, untrimmed: an empty line followed by
        // "C major" and "Cmaj" gives "C major".
        const QStringList lines = mTextSingle->allowed.split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            if (!line.trimmed().isEmpty()) {
                answer.text = line;
                return CorrectAnswerFilled;
            }
        }
        result.setError(QStringLiteral("correctAnswer: Unable to process textSingle."), TErrorTypeNS::etGeneralError);
        return CorrectAnswerError;
    }
    case Q::Record:
        return CorrectAnswerByInstructor;
    case Q::UpdateNotation:
    case Q::Creative:
        if (teacher)
            return CorrectAnswerByInstructor;
        answer.notation = prepared(cloneOf(mNotationCompare));
        return CorrectAnswerFilled;
    case Q::EnterChordSymbols:
        if (teacher)
            return CorrectAnswerByInstructor;
        answer.notation = prepared(cloneOf(notation()));
        return CorrectAnswerFilled;
    case Q::EnterNotationText:
        switch (mNoteTextType) {
        case NoteTextType::Edit:
            return CorrectAnswerByInstructor;
        case NoteTextType::Combo:
        case NoteTextType::Radio:
        case NoteTextType::CheckBox:
            answer.notation = cloneOf(notation());
            return CorrectAnswerFilled;
        default:
            return CorrectAnswerFilled;
        }
    case Q::HighlightNotation:
    case Q::EnterBarLines:
    case Q::EnterKeySig:
        answer.notation = cloneOf(notation());
        return CorrectAnswerFilled;
    case Q::Tap:
        answer.tapping = mCorrectTimes;
        return CorrectAnswerFilled;
    case Q::EnterBeaming: {
        // Of several correct beamings the first stands as the model. The emptiness test must come
        // first, because constFirst() may not be called on an empty list; a null entry ends in the
        // same error.
        const QSharedPointer<TNotationScore> first = mBeamingCorrect.isEmpty() ? nullptr : mBeamingCorrect.constFirst();
        if (!first) {
            result.setError(QStringLiteral("correctAnswer: No correct beaming."), TErrorTypeNS::etGeneralError);
            return CorrectAnswerError;
        }
        answer.notation = cloneOf(first);
        if (answer.notation->parts.Count() > 0)
            answer.notation->parts.Part(0)->EditableSet(false);
        return CorrectAnswerFilled;
    }
    case Q::FourPartWriting:
    case Q::Counterpoint:
        return teacher ? CorrectAnswerByInstructor : CorrectAnswerNotSingle;
    case Q::Presentation:
        return CorrectAnswerNotSingle;
    case Q::ExtendedChoices:
        return extendedCorrectAnswer(answer, result);
    default:
        result.setError(QStringLiteral("assessAnswer: Unhandled question type %1").arg(type),
                        TErrorTypeNS::etGeneralError);
        return CorrectAnswerError;
    }
}

// Turns the first correct number of each slot into its position among that slot's choices:
// choiceNums 14, 9, 22 with correctNums 22 gives 2. One malformed slot fails the whole answer, and
// choiceIndexes is assigned only after every slot has passed.
int TGenericDrillAssessor::extendedCorrectAnswer(TDrill::UserAnswer &answer, TTaskResult &result) const
{
    const auto failed = [&result] {
        result.setError(QStringLiteral("correctAnswer: Unable to process extended choices."),
                        TErrorTypeNS::etGeneralError);
        return CorrectAnswerError;
    };
    if (!mExtended || mExtended->answerCount < 0)
        return failed();
    // Slots are addressed by answerIndex across all questions, so the order of the questions does
    // not matter. An index that no slot claims keeps -1.
    QList<int> indexes(mExtended->answerCount, -1);
    for (const LibraryDrill::AssessorExtendedQuestion &question : std::as_const(mExtended->questions)) {
        if (question.answers.isEmpty())
            return failed();
        for (const LibraryDrill::AssessorExtendedAnswer &slot : question.answers) {
            if (slot.choiceNums.isEmpty() || slot.correctNums.isEmpty() || slot.score <= 0)
                return failed();
            if (slot.answerIndex < 0 || slot.answerIndex >= indexes.size())
                return failed();
            const qsizetype position = slot.choiceNums.indexOf(slot.correctNums.constFirst());
            if (position < 0)
                return failed();
            indexes[slot.answerIndex] = int(position);
        }
    }
    answer.choiceIndexes = indexes;
    return CorrectAnswerFilled;
}

// Changes the score in place: sets which boxes can be edited and, with clear, empties the ones to
// be filled in. Returns false, before touching any box, when the selected row has none.
bool TGenericDrillAssessor::prepareChordSymbolEntry(TNotationScore &score, bool figuredChordsEdit, bool figuredModsEnter,
                                                    bool choproAssessInversions, bool jazz, bool displayFirst, bool clear)
{
    const int row = score.ChordRowSelect(jazz);
    QList<TNotationBarChord *> boxes = score.BarChordList(jazz, row);
    if (boxes.isEmpty())
        return false;
    if (jazz) {
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            TNotationBarChord *box = boxes.at(i);
            // With displayFirst the first box stays closed and keeps its symbol even when clear is
            // set.
            const bool open = i > 0 || !displayFirst;
            box->EnabledSet(open);
            box->EditableSet(open);
            if (clear && open)
                box->Clear();
        }
        return true;
    }

    int lowerRow = score.NextChordRowBelow(row);
    QList<TNotationBarChord *> lower = lowerRow >= 0 ? score.BarChordList(false, lowerRow) : QList<TNotationBarChord *>();
    QList<TNotationBarChord *> toClear;
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        TNotationBarChord *box = boxes.at(i);
        TNotationBarChord *partner = partnerOf(box, lower);
        // With three boxes and both displayFirst and figuredChordsEdit set, the pair at i = 0
        // stays closed and those at 1 and 2 open. Without figuredChordsEdit every pair stays
        // closed.
        const bool editable = figuredChordsEdit && !(i == 0 && displayFirst);
        for (TNotationBarChord *member : {box, partner}) {
            if (!member)
                continue;
            member->EditableSet(editable);
            // A closed partner remains enabled although it cannot be edited, whereas a closed
            // upper box is disabled as well.
            member->EnabledSet(editable || member == partner);
            // Boxes are only collected here, since the merge below may still remove some of them
            // before they are emptied.
            if (editable)
                toClear.append(member);
            else if (i == 0 && displayFirst && !choproAssessInversions)
                member->ChordToRoot(&score);
        }
    }
    if (clear) {
        // The lower row is folded into the upper one only when it lies directly below: with row 0,
        // lowerRow 1 qualifies and 2 does not. Boxes alone at their place move up, keeping their
        // content; those with a partner go with the row.
        if (lowerRow == row + 1 && figuredModsEnter && figuredChordsEdit) {
            for (TNotationBarChord *box : std::as_const(lower)) {
                if (!partnerOf(box, boxes)) {
                    // The new row number has to be set before RowDelete, so that the box no longer
                    // counts as part of the deleted row.
                    box->row = row;
                    boxes.append(box);
                }
            }
            score.RowDelete(false, lowerRow);
            // Both lists still point to boxes of the deleted row, which the two loops below would
            // use. Hence lower is emptied and toClear cut down to boxes that remain.
            lower.clear();
            toClear.removeIf([&boxes](TNotationBarChord *box) { return !boxes.contains(box); });
        }
        for (TNotationBarChord *box : std::as_const(toClear))
            box->Clear();
        for (TNotationBarChord *box : std::as_const(lower))
            box->EditableSet(figuredChordsEdit);
    }
    // Comes after the clearing and moving, so that it works on the final boxes; the jazz branch
    // returns without it.
    score.ChordKeysUpdate(true);
    return true;
}
