// Assessing chord symbols of a library question: chord boxes below the staff and jazz
// chord symbols above it.

#include "content/topics/generic_drill_info.h"

#include "content/library/content_question.h"
#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/jazz_chord.h"
#include "core/task_result.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/score/notation_score_chords_row_pairs.h"

#include <QtCore/QLoggingCategory>

using namespace TNotationBarWidgetTypeNS;

namespace {

// Sizes of the rows inserted into the feedback score: the height above is for jazz symbols, the
// height below for chord boxes, and the minimum width serves both.
constexpr int ChordRowHeightAbove = 24;
constexpr int ChordRowHeightBelow = 28;
constexpr int ChordRowMinWidth = 20;
// All, part, bar, measure and event.
constexpr int FeedbackPlayMode = TNotationPlayModeNS::PlayAll | TNotationPlayModeNS::PlayPart
    | TNotationPlayModeNS::PlayBar | TNotationPlayModeNS::PlayMeasure | TNotationPlayModeNS::PlayEvent;

// Gives null for a null widget as well as for one of another kind, so an empty place in a row pair
// stays null in the column.
TNotationBarChord *asChord(TNotationBarWidget *widget)
{
    return dynamic_cast<TNotationBarChord *>(widget);
}

// A spot of the chord rows: the box of the first row and the one of the row below it.
struct ChordColumn
{
    TNotationBarChord *first = nullptr;
    TNotationBarChord *second = nullptr;
    int barIndex = 0;
    int offset = 0;

    int boxCount() const { return (first ? 1 : 0) + (second ? 1 : 0); }
    // The only box of a column that holds one.
    TNotationBarChord *single() const { return first ? first : second; }
};

// Groups the chord boxes of a score by spot, starting from the given row. The comparison walks the
// columns of question and answer in step, so both must come from this function to be in the same
// order.
QList<ChordColumn> chordColumns(TNotationScore &score, int row)
{
    const QList<TNotationBarChord *> chords = score.BarChordList(false, -1);
    const QList<TNotationBarWidget *> widgets(chords.cbegin(), chords.cend());
    TNotationChordRowPairs pairs(int(widgets.size()));
    pairs.Build(widgets, row);
    QList<ChordColumn> columns;
    for (const TNotationChordRowPair &pair : pairs) {
        // Pairs without a box are dropped. Each column thus holds one or two boxes, which is what
        // scoreColumn expects when it dereferences them.
        if (pair.first || pair.second)
            columns.append({asChord(pair.first), asChord(pair.second), pair.barIndex, pair.offset});
    }
    return columns;
}

// A key that is set but not editable was given by the question, so no entry is expected for it.
bool asksForKey(const TNotationBarChord *box)
{
    return box->figureKeySet && box->figureKeyEditable;
}

// The key contexts agree and, where the question asks for the key, the answer gave both
// halves of it.
bool chordBoxMatchesKey(const TNotationBarChord *answer, const TNotationBarChord *question)
{
    // Mode and signature must agree even where the question does not ask for the key, because the
    // same chord symbol means something else in another key.
    if (answer->figureKeyMinor != question->figureKeyMinor || answer->figureKeySig != question->figureKeySig)
        return false;
    return !asksForKey(question) || (answer->figureKeyMinorAnswered && answer->figureKeySigAnswered);
}

// Scores the chord boxes of one compare record column by column.
class ChordBoxScorer
{
public:
    // The scorer keeps a reference and adds to the record's counters without resetting them. The
    // record must outlive it and should arrive with its counts at zero.
    explicit ChordBoxScorer(TChordSymbolCompare &compare)
        : c(compare)
    {
    }

    // Scores one answer box against one question box. A requested key is worth one point and the
    // chord chordPoints, the latter only if the student could edit the box.
    void scorePair(TNotationBarChord *answer, const TNotationBarChord *question)
    {
        if ((answer->figureKeySet || question->figureKeySet) && question->figureKeyEditable) {
            bool mark = chordBoxMatchesKey(answer, question);
            add(1, mark);
            if (answer->editable) {
                // A wrong key also costs the chord. With chordPoints 1, the right chord number in
                // the wrong key gives 2 expected and 2 incorrect.
                mark = mark && answer->ChordNum() == question->ChordNum();
                add(c.chordPoints, mark);
            }
            answer->isCorrect = mark;
        } else if (answer->editable) {
            // No separate point is given for the key here, but a differing key still makes the
            // chord wrong unless key checks are skipped.
            const bool mark = answer->ChordNum() == question->ChordNum()
                && (c.skipKeyCheck || chordBoxMatchesKey(answer, question));
            add(c.chordPoints, mark);
            answer->isCorrect = mark;
        }
        // If neither branch applied, the box keeps the mark it came with. feedbackCopy sets that
        // to correct, so a given box is not counted as wrong.
        if (!answer->isCorrect)
            ++c.wrongBoxes;
    }

    // box: the unpaired box; answerOfColumn: the box whose editable flag counts (the box
    // itself for an answer box); keyInColumn: a question box of a column with two boxes on
    // a side carries a key change.
    void scoreUnpaired(TNotationBarChord *box, const TNotationBarChord *answerOfColumn, bool keyInColumn)
    {
        // A box without a partner loses the points it could have earned. With an editable key, an
        // editable answer and chordPoints 1, both expected and incorrect rise by 2.
        if (box->figureKeyEditable && (box->figureKeySet || keyInColumn)) {
            c.expected += 1;
            c.incorrect += 1;
        }
        if (answerOfColumn && answerOfColumn->editable) {
            c.expected += c.chordPoints;
            c.incorrect += c.chordPoints;
        }
        box->isCorrect = false;
        ++c.wrongBoxes;
    }

    // Decides which boxes of a spot belong together before scoring them, since a spot may hold one
    // or two boxes on either side. A box that finds no partner is charged through scoreUnpaired.
    void scoreColumn(const ChordColumn &question, TNotationBarChord *answer1, TNotationBarChord *answer2)
    {
        const int questionBoxes = question.boxCount();
        const int answerBoxes = (answer1 ? 1 : 0) + (answer2 ? 1 : 0);
        const bool twoOnASide = questionBoxes == 2 || answerBoxes == 2;
        // Looks only at the question's boxes, because they determine whether a key change was
        // called for at this spot.
        const bool keyInColumn = twoOnASide
            && ((question.first && question.first->figureKeySet) || (question.second && question.second->figureKeySet));
        TNotationBarChord *answerSingle = answer1 ? answer1 : answer2;

        if (questionBoxes == 1 && answerBoxes == 1) {
            scorePair(answerSingle, question.single());
        } else if (questionBoxes == 1) {
            const TNotationBarChord *q = question.single();
            // With two answers for one question box, chord and key must both match for a pairing.
            // The other answer is then superfluous and costs points.
            const auto fits = [q](const TNotationBarChord *a) {
                return a->ChordNum() == q->ChordNum() && chordBoxMatchesKey(a, q);
            };
            if (fits(answer1)) {
                scorePair(answer1, q);
                scoreUnpaired(answer2, answer2, keyInColumn);
            } else if (fits(answer2)) {
                scorePair(answer2, q);
                scoreUnpaired(answer1, answer1, keyInColumn);
            } else {
                scoreUnpaired(answer1, answer1, keyInColumn);
                scoreUnpaired(answer2, answer2, keyInColumn);
            }
        } else if (answerBoxes == 1) {
            // With one answer for two question boxes, the key alone decides the pairing, so a
            // wrong chord is still scored against the box it was meant for.
            if (chordBoxMatchesKey(answerSingle, question.first)) {
                scorePair(answerSingle, question.first);
                // The question box left over was not answered. It is marked wrong and charged
                // according to whether the student's only box was editable.
                scoreUnpaired(question.second, answerSingle, keyInColumn);
            } else if (chordBoxMatchesKey(answerSingle, question.second)) {
                scorePair(answerSingle, question.second);
                scoreUnpaired(question.first, answerSingle, keyInColumn);
            } else {
                scoreUnpaired(answerSingle, answerSingle, keyInColumn);
                question.second->isCorrect = false;
            }
        } else if (chordBoxMatchesKey(answer1, question.first) || chordBoxMatchesKey(answer2, question.second)) {
            // One matching key is enough to pair the boxes row by row. The other pair is then
            // scored as it stands and may turn out wrong.
            scorePair(answer1, question.first);
            scorePair(answer2, question.second);
        } else if (chordBoxMatchesKey(answer1, question.second) || chordBoxMatchesKey(answer2, question.first)) {
            // The student may have entered the two boxes in the opposite rows, so the crosswise
            // pairing is tried before both are given up as unpaired.
            scorePair(answer1, question.second);
            scorePair(answer2, question.first);
        } else {
            scoreUnpaired(answer1, answer1, keyInColumn);
            scoreUnpaired(answer2, answer2, keyInColumn);
        }
    }

private:
    void add(int points, bool right)
    {
        // Raises expected together with one of the two other counters, which keeps expected equal
        // to correct plus incorrect.
        c.expected += points;
        (right ? c.correct : c.incorrect) += points;
    }

    TChordSymbolCompare &c;
};

int chordNumOf(const TNotationBarChord *box)
{
    // Uses -1 for a missing box, because 0 already stands for a box without a chord. The error
    // text can then tell the two apart.
    return box ? box->ChordNum() : -1;
}

QString columnsMismatch(int index, const ChordColumn &question, const ChordColumn &answer)
{
    return QStringLiteral("Mismatching chords at colIndex %1 barIndex, barOffset, row0Num, row1Num:  question %2, %3, "
                          "%4, %5.  answer %6, %7, %8, %9.")
        .arg(index)
        .arg(question.barIndex)
        .arg(question.offset)
        .arg(chordNumOf(question.first))
        .arg(chordNumOf(question.second))
        .arg(answer.barIndex)
        .arg(answer.offset)
        .arg(chordNumOf(answer.first))
        .arg(chordNumOf(answer.second));
}

// A copy of the answer box in a feedback row of the same bar; the copy is what gets marked.
TNotationBarChord *feedbackCopy(TNotationScore &feedback, const TNotationBarChord &box, int row)
{
    // Asking for the bar just past the end is what makes the score grow. The loop relies on that
    // to come to an end.
    while (feedback.BarCount() <= box.barIndex)
        feedback.Bar(feedback.BarCount());
    TNotationBarChord *copy = barChordClone(box);
    copy->row = row;
    copy->barIndex = box.barIndex;
    // The copy starts out as correct and the scorer lowers the mark where needed, so a mark left
    // from the answer score does not carry over.
    copy->isCorrect = true;
    feedback.Bar(box.barIndex)->WidgetInsert(copy);
    return copy;
}

void chordsToRoot(TNotationScore &score)
{
    for (TNotationBarChord *box : score.BarChordList(false, -1))
        box->ChordToRoot(&score);
}

QSharedPointer<TChord> libraryChord(int chordNum)
{
    const QSharedPointer<TChordData> data = TChordData::instance();
    // Gives null when the chord data is not available, and jazzChordOf passes that on as the chord
    // of its result.
    return data ? data->chords.findChord(chordNum) : QSharedPointer<TChord>();
}

TJazzChord jazzChordOf(const TNotationBarChord &box)
{
    TJazzChord chord;
    chord.chord = libraryChord(box.ChordNum());
    chord.root = TScaDeg(box.jazzRootDegree, box.jazzRootAcc);
    chord.bass = TScaDeg(box.jazzSlashDegree, box.jazzSlashAcc);
    return chord;
}

} // namespace

// Checks the three scores, fills in the rows and hands over to the comparison for jazz symbols or
// for chord boxes. False means that no comparison was possible and result holds the reason; a
// wrong answer still returns true and shows only in the counts.
bool TGenericDrillInfo::compareChordSymbols(TTaskResult &result, TChordSymbolCompare &compare)
{
    if (!compare.notationAnswer) {
        result.setError(QStringLiteral("compareChordSymbols: notationAnswer is missing."),
                        TErrorTypeNS::etInvalidUserAnswer);
        return false;
    }
    if (!compare.notationCorrect) {
        result.setError(QStringLiteral("compareChordSymbols: notationCorrect is missing."),
                        TErrorTypeNS::etInvalidUserAnswer);
        return false;
    }
    if (!compare.notationFeedback) {
        result.setError(QStringLiteral("compareChordSymbols: notationFeedback is missing."),
                        TErrorTypeNS::etGeneralError);
        return false;
    }
    // A negative row asks for the chord row to be looked up, while a caller who knows the row can
    // set it beforehand.
    if (compare.correctRow < 0)
        compare.correctRow = compare.notationCorrect->RowIndexOf(compare.jazz, bwtChordSymbol);
    if (compare.answerRow < 0)
        compare.answerRow = compare.notationAnswer->RowIndexOf(compare.jazz, bwtChordSymbol);
    return compare.jazz ? compareChordSymbolsJazz(result, compare) : compareChordSymbolBoxes(result, compare);
}

bool TGenericDrillInfo::compareChordSymbolBoxes(TTaskResult &result, TChordSymbolCompare &compare)
{
    TNotationScore &correctScore = *compare.notationCorrect;
    TNotationScore &answerScore = *compare.notationAnswer;
    TNotationScore &feedback = *compare.notationFeedback;
    // The feedback may be the same object as the correct score or the answer. It then must not be
    // reduced to root position a second time below.
    const bool separateFeedback = compare.notationFeedback != compare.notationCorrect
        && compare.notationFeedback != compare.notationAnswer;
    // The rows are counted before copies of the answer rows are inserted. When the feedback is
    // also the correct score, the inserted chord rows could otherwise be taken for rows of the
    // question.
    const int questionRows = correctScore.NextChordRowBelow(compare.correctRow) >= 0 ? 2 : 1;
    const int answerRows = answerScore.NextChordRowBelow(compare.answerRow) >= 0 ? 2 : 1;

    // The copies go directly below the question's rows: with correctRow 0 and two question rows,
    // they start at row 2.
    const int answerCopyRow = compare.correctRow + questionRows;
    if (compare.showAnswerRows) {
        for (int r = 0; r < answerRows; ++r)
            feedback.RowInsert(false, answerCopyRow + r, bwtChordSymbol, ChordRowHeightBelow, ChordRowMinWidth,
                               TNotationAlignNS::AlignCenter);
        // A score without parts gets a one-line percussion staff without key signature, so that
        // the chord rows have a staff to stand on.
        if (feedback.PartCount() == 0) {
            TNotationPart *part = feedback.PartAdd(-1);
            part->ClefSet(TClefTypeNS::ctPercussion);
            part->StaffLinesSet(1);
            part->keySigDraw = false;
        }
        feedback.libraryFiguredQuestionRows = questionRows;
        feedback.MouseModeSet(TNotationMouseModeNS::SelectToPlay, false);
        feedback.playMode = FeedbackPlayMode;
    }

    // When inversions do not count, the chords are reduced to root position in the scores
    // themselves. This must happen before the columns are compared and the answer boxes copied, so
    // that both sides and the copies agree.
    if (!compare.assessInversions) {
        if (separateFeedback)
            chordsToRoot(feedback);
        chordsToRoot(correctScore);
        if (&answerScore != &correctScore)
            chordsToRoot(answerScore);
    }

    const QList<ChordColumn> questionColumns = chordColumns(correctScore, compare.correctRow);
    if (!compare.skipKeyCheck) {
        bool keyAsked = false;
        for (const ChordColumn &column : questionColumns) {
            for (const TNotationBarChord *box : {column.first, column.second})
                keyAsked = keyAsked || (box && (box->figureKeySet || box->figureKeyEditable));
        }
        // If no question box carries or asks for a key, comparing keys has no purpose and is
        // switched off. A caller's own request to skip it is left as it is.
        compare.skipKeyCheck = !keyAsked;
    }

    const QList<ChordColumn> answerColumns = chordColumns(answerScore, compare.answerRow);
    // Columns are compared by index, so differing counts mean that the answer does not belong to
    // this question. That is reported as an error and not scored.
    if (answerColumns.size() != questionColumns.size()) {
        result.setError(QStringLiteral("compareChordSymbols: answer box count %1 != question box count %2.")
                            .arg(answerColumns.size())
                            .arg(questionColumns.size()),
                        TErrorTypeNS::etInvalidUserAnswer);
        return false;
    }

    ChordBoxScorer scorer(compare);
    for (int i = 0; i < questionColumns.size(); ++i) {
        const ChordColumn &question = questionColumns.at(i);
        const ChordColumn &answer = answerColumns.at(i);
        const bool emptyQuestionBox = (question.first && question.first->ChordNum() == 0)
            || (question.second && question.second->ChordNum() == 0);
        // The spots must line up, and a question box without a chord would have nothing to be
        // compared with. Both end the comparison, and the counts gathered up to then are of no use
        // to the caller.
        if (question.barIndex != answer.barIndex || question.offset != answer.offset || emptyQuestionBox) {
            result.setError(columnsMismatch(i, question, answer), TErrorTypeNS::etInvalidUserAnswer);
            return false;
        }
        TNotationBarChord *answer1 = answer.first;
        TNotationBarChord *answer2 = answer.second;
        // With answer rows shown, the copies are scored and marked in place of the originals.
        // Without them, the marks go straight onto the boxes of the answer score.
        if (compare.showAnswerRows) {
            if (answer1)
                answer1 = feedbackCopy(feedback, *answer1, answerCopyRow);
            // The second box moves to the next row only if the answer has two rows. Otherwise it
            // shares the first one.
            if (answer2)
                answer2 = feedbackCopy(feedback, *answer2, answerCopyRow + (answerRows == 2 ? 1 : 0));
        }
        scorer.scoreColumn(question, answer1, answer2);
    }

    // This can happen when no box is editable and no key is asked for. Without this check, 0
    // correct out of 0 would look like a right answer.
    if (compare.expected == 0) {
        result.setError(QStringLiteral("Nothing to assess (expected is 0)"), TErrorTypeNS::etGeneralError);
        return false;
    }
    if (compare.dropQuestionRows) {
        // Rows are deleted from the bottom up, so the indexes of those still to be deleted do not
        // shift.
        for (int r = questionRows - 1; r >= 0; --r)
            feedback.RowDelete(false, compare.correctRow + r);
    } else if (compare.incorrect == 0 && compare.showAnswerRows) {
        for (int r = answerRows - 1; r >= 0; --r)
            feedback.RowDelete(false, answerCopyRow + r);
    }
    feedback.ChordKeysUpdate(true);
    feedback.Relayout();
    return true;
}

// Compares jazz symbols one by one. Unlike the chord boxes there is a single row, and the points
// come from TJazzChord::compare, which collects them in the tally.
bool TGenericDrillInfo::compareChordSymbolsJazz(TTaskResult &result, TChordSymbolCompare &compare)
{
    TNotationScore &feedback = *compare.notationFeedback;
    const QList<TNotationBarChord *> questionChords = compare.notationCorrect->BarChordList(true, compare.correctRow);
    if (compare.showAnswerRows) {
        feedback.RowInsert(true, 0, bwtChordSymbol, ChordRowHeightAbove, ChordRowMinWidth,
                           TNotationAlignNS::AlignCenter);
        // The new row at index 0 pushes existing rows down by one. Whichever score doubles as the
        // feedback needs its row index raised, or the row checks in the loop below would fail.
        if (compare.notationFeedback == compare.notationCorrect)
            ++compare.correctRow;
        if (compare.notationFeedback == compare.notationAnswer)
            ++compare.answerRow;
        feedback.MouseModeSet(TNotationMouseModeNS::SelectToPlay, false);
        feedback.playMode = FeedbackPlayMode;
    }
    const QList<TNotationBarChord *> answerChords = compare.notationAnswer->BarChordList(true, compare.answerRow);
    if (answerChords.size() != questionChords.size()) {
        result.setError(QStringLiteral("compareChordSymbolsJazz: answer chords count %1 != question chords count %2.")
                            .arg(answerChords.size())
                            .arg(questionChords.size()),
                        TErrorTypeNS::etInvalidUserAnswer);
        return false;
    }

    TJazzChordScore tally;
    tally.key = compare.notationCorrect->KeyGet();
    for (int i = 0; i < questionChords.size(); ++i) {
        const TNotationBarChord *question = questionChords.at(i);
        TNotationBarChord *answer = answerChords.at(i);
        // Besides bar and offset, the rows are checked, which catches an index that was not
        // adjusted after the insertion above.
        if (question->barIndex != answer->barIndex || question->offset != answer->offset
            || question->row != compare.correctRow || answer->row != compare.answerRow || question->ChordNum() == 0) {
            result.setError(QStringLiteral("Mismatching chords at index %1 barIndex, barOffset, row, chordNum:  question "
                                           "%2, %3, %4, %5.  answer %6, %7, %8, %9.")
                                .arg(i)
                                .arg(question->barIndex)
                                .arg(question->offset)
                                .arg(question->row)
                                .arg(question->ChordNum())
                                .arg(answer->barIndex)
                                .arg(answer->offset)
                                .arg(answer->row)
                                .arg(answer->ChordNum()),
                            TErrorTypeNS::etInvalidUserAnswer);
            return false;
        }
        TNotationBarChord *marked = answer;
        if (compare.showAnswerRows) {
            while (feedback.BarCount() <= answer->barIndex)
                feedback.Bar(feedback.BarCount());
            marked = barChordClone(*answer);
            marked->row = 0;
            marked->barIndex = answer->barIndex;
            feedback.Bar(answer->barIndex)->WidgetInsert(marked);
        }
        // A first chord given by the question is still copied for display but earns and costs no
        // points.
        if (i == 0 && compare.firstChordGiven)
            continue;
        marked->isCorrect = jazzChordOf(*answer).compare(jazzChordOf(*question), tally);
    }

    compare.expected = tally.maxPoints();
    compare.incorrect = tally.lostPoints();
    // Only maximum and lost points come from the tally. With 12 possible and 3 lost, 9 count as
    // correct.
    compare.correct = compare.expected - compare.incorrect;
    // With nothing lost, the copied row would merely repeat the question's symbols, so it is
    // removed again.
    if (compare.incorrect == 0 && compare.showAnswerRows)
        feedback.RowDelete(true, 0);
    feedback.Relayout();
    return true;
}

// Prepares the comparison record, runs the comparison and passes the counts to the drill. If the
// comparison fails, its error text is returned and the drill's counts remain untouched.
QString TGenericDrillInfo::assessChordSymbols()
{
    const QSharedPointer<TContentQuestion> &question = state.question;
    if (!question)
        return QStringLiteral("assessChordSymbols: question is null.");
    ensureNotation(feedbackNotation);
    // The feedback score serves below as the correct score too. It is refilled here so that rows
    // inserted and marks set by an earlier assessment are gone before the next one.
    if (compareCopyNotation)
        feedbackNotation->Assign(*compareCopyNotation, false, false, true);

    TChordSymbolCompare compare;
    compare.jazz = question->enterChordSymbolType == TContentQuestion::EnterChordJazz;
    compare.firstChordGiven = question->displayFirstNote;
    compare.notationCorrect = feedbackNotation;
    compare.notationFeedback = feedbackNotation;
    compare.notationAnswer = answerNotation;
    compare.showAnswerRows = true;
    compare.dropQuestionRows = false;
    // Without a drill, inversions are not assessed and chords are compared in root position.
    compare.assessInversions = drill && drill->assessInversions;
    compare.skipKeyCheck = false;
    compare.chordPoints = 1;

    TTaskResult result;
    if (!compareChordSymbols(result, compare))
        return result.fullMessage();
    if (drill)
        drill->setComplexResult(compare.expected, compare.incorrect, compare.correct);
    // isAnswerCorrect recognises a wrong answer by comparing with IncorrectText, so this literal
    // has to stay identical to that constant.
    return compare.correct == compare.expected ? QString() : QStringLiteral("Incorrect.");
}
