// Assessing the radio buttons, check boxes and drop-down lists placed in a notation.

#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_drill_info_p.h"

#include "content/library/content_question.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_label.h"
#include "notation/bar/widgets/notation_bar_library_check_box.h"
#include "notation/bar/widgets/notation_bar_library_combo.h"
#include "notation/bar/widgets/notation_bar_library_radio.h"
#include "notation/model/notation_score.h"

using namespace TNotationBarWidgetTypeNS;

namespace {

using GenericDrillInfo::countedComparison;
using GenericDrillInfo::IncorrectText;

// The widgets of the score's edit row in bar order, each knowing its bar.
QList<TNotationBarWidget *> editRowWidgets(const TNotationScore &score)
{
    QList<TNotationBarWidget *> list;
    for (int b = 0; b < score.BarCount(); ++b) {
        const TNotationBar *bar = score.BarAt(b);
        for (int i = 0; i < bar->WidgetCount(); ++i) {
            TNotationBarWidget *widget = bar->Widget(i);
            // Side and row number are both needed, because the rows above and below the staff are
            // numbered separately.
            if (widget->above == score.currentRowAbove && widget->row == score.currentRow) {
                // The bar index is refreshed here because samePlace and placeInRow rely on it. The
                // list points to the score's own widgets, not to copies.
                widget->barIndex = b;
                list.append(widget);
            }
        }
    }
    return list;
}

// Both widgets must have the given type, not merely the same one, and lie at exactly the same
// offset in the same bar.
bool samePlace(const TNotationBarWidget *question, const TNotationBarWidget *answer, int type)
{
    return question->WidgetType() == type && answer->WidgetType() == type && question->barIndex == answer->barIndex
        && question->offset == answer->offset;
}

QString widgetsMismatch(int index, const TNotationBarWidget *question, const TNotationBarWidget *answer)
{
    return QStringLiteral("Mismatching widgets at index %1 type, barIndex, barOffset:  question %2, %3, %4.  answer %5, "
                          "%6, %7.")
        .arg(index)
        .arg(question->WidgetType())
        .arg(question->barIndex)
        .arg(question->offset)
        .arg(answer->WidgetType())
        .arg(answer->barIndex)
        .arg(answer->offset);
}

// Bar and offset come from the widget it is lined up with, while side and row are passed in, since
// the new widget goes into a different row.
void placeInRow(TNotationScore &score, TNotationBarWidget *widget, const TNotationBarWidget &at, bool above, int row)
{
    widget->above = above;
    widget->row = row;
    widget->offset = at.offset;
    widget->barIndex = at.barIndex;
    score.Bar(at.barIndex)->WidgetInsert(widget);
}

// The edit-row widgets of the answer and of the feedback score, which becomes a copy of the
// correct one, paired by index; error holds why they do not pair up (the caller's name in
// front where a score is missing).
struct EditRowPairs
{
    QList<TNotationBarWidget *> answers;
    QList<TNotationBarWidget *> questions;
    // Empty means that both lists have the same length, at least one, so callers can index them
    // together.
    QString error;
};

EditRowPairs pairEditRowWidgets(const QString &caller, const QSharedPointer<TNotationScore> &notationCorrect,
                                const QSharedPointer<TNotationScore> &notationAnswer,
                                const QSharedPointer<TNotationScore> &feedback)
{
    EditRowPairs pairs;
    if (!notationAnswer)
        pairs.error = caller + QStringLiteral(": Notation missing in answer.");
    else if (!notationCorrect)
        pairs.error = caller + QStringLiteral(": Correct notation missing.");
    else if (!feedback)
        pairs.error = caller + QStringLiteral(": Feedback notation missing.");
    // Leaves before the scores are dereferenced below.
    if (!pairs.error.isEmpty())
        return pairs;

    pairs.answers = editRowWidgets(*notationAnswer);
    // The question widgets are collected after this assignment, so they belong to the copy.
    // Styling them and adding rows then leaves the correct score as it was.
    feedback->Assign(*notationCorrect, false, false, true);
    pairs.questions = editRowWidgets(*feedback);
    const qsizetype answers = pairs.answers.size();
    const qsizetype questions = pairs.questions.size();
    // Tested before the sizes are compared, because two empty lists would otherwise count as a
    // match.
    if (questions == 0)
        pairs.error = QStringLiteral("No question widgets");
    else if (answers != questions)
        pairs.error = QStringLiteral("Mismatching widget counts, answer %1, question %2").arg(answers).arg(questions);
    return pairs;
}

TNotationBarLabel *textLabel(const QString &text)
{
    auto *label = new TNotationBarLabel;
    label->text = text;
    return label;
}

} // namespace

// Adds a row of marked copies of the student's buttons to the feedback score, beside the correct
// ones. The row is removed again when everything is right. The result is empty, IncorrectText, or
// a message if the widgets do not pair up.
QString TGenericDrillInfo::compareNotationButtons(const QSharedPointer<TNotationScore> &notationCorrect,
                                                  const QSharedPointer<TNotationScore> &notationAnswer,
                                                  const QSharedPointer<TNotationScore> &feedback, bool above,
                                                  int &expected, int &incorrect, int &correct)
{
    const EditRowPairs pairs =
        pairEditRowWidgets(QStringLiteral("compareNotationButtons"), notationCorrect, notationAnswer, feedback);
    if (!pairs.error.isEmpty())
        return pairs.error;

    const TNotationWidgetRow editRow = notationCorrect->CurrentRow();
    const int type = editRow.widgetType;
    // The marked copies go into a new row beside the edit row, on its side of the staff.
    const bool side = above;
    // Rows count outward from the staff. With the edit row at 0, marks above the staff take row 0
    // and push the edit row to 1; below the staff they take row 1 and the edit row stays.
    const int markRow = side ? feedback->currentRow : feedback->currentRow + 1;
    feedback->RowInsert(side, markRow, type, editRow.height, editRow.minWidth, editRow.noteAlign);

    int items = 0;
    int right = 0;
    for (int i = 0; i < pairs.questions.size(); ++i) {
        TNotationBarWidget *question = pairs.questions.at(i);
        const TNotationBarWidget *answer = pairs.answers.at(i);
        if (!samePlace(question, answer, type))
            return widgetsMismatch(i, question, answer);
        question->StyleClassSet(QStringLiteral("question"));
        // The cast gives both branches a common pointer type, which the conditional operator needs
        // for two different classes. A type other than radio becomes a check box.
        TNotationBarWidget *copy = type == bwtLibraryRadio ? static_cast<TNotationBarWidget *>(new TNotationBarLibraryRadio)
                                                           : new TNotationBarLibraryCheckBox;
        copy->Assign(*answer);
        copy->checked = answer->Checked();
        // An unticked box counts as right when it should be unticked. With boxes 1 and 3 correct
        // out of 4 and 1 and 2 ticked, boxes 1 and 4 are right: 2 of 4.
        copy->isCorrect = answer->Checked() == question->Checked();
        copy->StyleClassSet(copy->isCorrect ? QStringLiteral("correct") : QStringLiteral("incorrect"));
        placeInRow(*feedback, copy, *question, side, markRow);
        ++items;
        if (copy->isCorrect)
            ++right;
    }
    if (notationCorrect->selectModeExclusive) {
        // One choice among the widgets: the question is one item.
        right = right == items ? 1 : 0;
        // Set after right was reduced, as that test needs the full count. One wrong choice among 4
        // radio buttons makes two of them differ, so 2 of 4 becomes 0 of 1.
        items = 1;
    }
    expected = items;
    correct = right;
    incorrect = items - right;

    QString result;
    // With no mistakes the marks would merely repeat the edit row.
    if (expected == correct)
        feedback->RowDelete(side, markRow);
    else
        result = IncorrectText;
    feedback->Relayout();
    return result;
}

// Replaces the drop-down lists in the feedback score with labels: one row for the correct texts
// and, if something is wrong, one for the student's. Each answer label carries its own isCorrect
// mark.
QString TGenericDrillInfo::compareNotationCombos(const QSharedPointer<TNotationScore> &notationCorrect,
                                                 const QSharedPointer<TNotationScore> &notationAnswer,
                                                 const QSharedPointer<TNotationScore> &feedback, bool above, bool trim,
                                                 int &expected, int &incorrect, int &correct)
{
    const EditRowPairs pairs =
        pairEditRowWidgets(QStringLiteral("compareNotationCombos"), notationCorrect, notationAnswer, feedback);
    if (!pairs.error.isEmpty())
        return pairs.error;

    const TNotationWidgetRow editRow = notationCorrect->CurrentRow();
    const bool side = above;
    const int comboRow = feedback->currentRow;
    // Rows count outward from the staff: below it the combos, the correct texts, the
    // answer texts; above it the answer texts, the correct texts, the combos.
    const int correctRow = comboRow + 1;
    // With the combos at row 0, above the staff the answers take row 0, the correct texts 1 and
    // the combos end up at 2. Below it the combos stay at 0, with the correct texts at 1 and the
    // answers at 2.
    const int answerRow = side ? comboRow : comboRow + 2;
    const int comboRowAfter = side ? comboRow + 2 : comboRow;
    // Above the staff both rows are inserted at the same index, each pushing the combos one row
    // outward. Below it they go in one after the other behind the combos.
    for (int n = 0; n < 2; ++n)
        feedback->RowInsert(side, side ? comboRow : comboRow + 1 + n, bwtLabel, editRow.height, editRow.minWidth,
                            editRow.noteAlign);

    int items = 0;
    int right = 0;
    for (int i = 0; i < pairs.questions.size(); ++i) {
        // The cast yields null for another kind of widget, which is reported with its index
        // instead of being read as a combo.
        const auto *question = dynamic_cast<const TNotationBarLibraryCombo *>(pairs.questions.at(i));
        if (!question)
            return QStringLiteral("compareNotationCombos: question widget is not BarLibraryCombo at index %1").arg(i);
        const auto *answer = dynamic_cast<const TNotationBarLibraryCombo *>(pairs.answers.at(i));
        if (!answer)
            return QStringLiteral("compareNotationCombos: answer widget is not BarLibraryCombo at index %1").arg(i);
        if (!samePlace(question, answer, bwtLibraryCombo))
            return widgetsMismatch(i, question, answer);
        const QString questionText = question->Text();
        const QString answerText = answer->Text();
        placeInRow(*feedback, textLabel(questionText), *question, side, correctRow);
        TNotationBarLabel *given = textLabel(answerText);
        // Trimming ignores white space at the ends alone: "C " then equals "C", but a difference
        // in case or inside the text still counts as wrong.
        given->isCorrect = trim ? questionText.trimmed() == answerText.trimmed() : questionText == answerText;
        placeInRow(*feedback, given, *question, side, answerRow);
        ++items;
        if (given->isCorrect)
            ++right;
    }
    expected = items;
    correct = right;
    incorrect = items - right;

    // The combos go in both outcomes, since the labels now show their texts. This comes after the
    // loop, which still reads the question widgets.
    feedback->RowDelete(side, comboRowAfter);
    QString result;
    // Below the staff, removing the combo row moved the answers from row 2 to 1, hence the minus
    // one. Above it the combos were outermost, so the answer row kept its number.
    if (expected == correct)
        feedback->RowDelete(side, side ? answerRow : answerRow - 1);
    else
        result = IncorrectText;
    // Done once, after the last change to rows and widgets.
    feedback->Relayout();
    return result;
}

QString TGenericDrillInfo::assessNotationButtons()
{
    // The comparison refuses a null feedback score, so this has to come first.
    ensureNotation(feedbackNotation);
    return countedComparison(drill, [this](int &expected, int &incorrect, int &correct) {
        return compareNotationButtons(correctNotation, answerNotation, feedbackNotation, !state.entryOptions.textBelow,
                                      expected, incorrect, correct);
    });
}

// Works as assessNotationButtons does, with the optional note text setting deciding whether white
// space at the ends is ignored.
QString TGenericDrillInfo::assessNotationCombos()
{
    ensureNotation(feedbackNotation);
    return countedComparison(drill, [this](int &expected, int &incorrect, int &correct) {
        return compareNotationCombos(correctNotation, answerNotation, feedbackNotation, !state.entryOptions.textBelow,
                                     state.entryOptions.noteTextOptional, expected, incorrect, correct);
    });
}
