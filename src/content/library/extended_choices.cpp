#include "content/library/extended_choices.h"

#include "core/text/html_helpers.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

namespace {

// Sets a value and marks the record modified when it changes.
template<typename T>
void change(TDataRecord &record, T &field, const T &value)
{
    if (field != value) {
        field = value;
        record.setModified();
    }
}

void clearResultTypes(TQuestionChoice &choice)
{
    change(choice, choice.resultPlayType, 0);
    change(choice, choice.resultShowType, 0);
    change(choice, choice.resultShow2Type, 0);
}

} // namespace

void TExtendedChoices::loadFromQuestion(const TContentQuestionPtr &source)
{
    question = source;
    loadFromChoices(question ? question->choices : TQuestionChoiceList());
}

void TExtendedChoices::loadFromChoices(const TQuestionChoiceList &choices)
{
    rows.clear();
    nextChoiceNum = 1;
    RowPtr row;
    ColumnPtr column;
    const TQuestionChoice *previous = nullptr;
    for (const TQuestionChoicePtr &choice : choices) {
        nextChoiceNum = std::max(nextChoiceNum, choice->choiceNum + 1);
        if (!previous || choice->extendedRow != previous->extendedRow) {
            row = RowPtr::create();
            row->choiceNum = choice->choiceNum;
            row->text = choice->feedbackText.text();
            row->extendedDelimiter = choice->extendedDelimiter;
            rows.append(row);
            column.reset();
        } else if (!column || choice->extendedColumn != previous->extendedColumn) {
            column = ColumnPtr::create();
            column->choiceNum = choice->choiceNum;
            column->score = choice->extendedScore;
            row->columns.append(column);
        } else {
            column->choices.append(choice);
        }
        previous = choice.get();
    }
}

void TExtendedChoices::saveToQuestion()
{
    if (!question)
        return;
    const QHash<int, TQuestionChoicePtr> held = question->choices.choicesByNumber();
    QSet<int> claimed;
    const auto claim = [&](int choiceNum) -> TQuestionChoicePtr {
        const TQuestionChoicePtr choice = held.value(choiceNum);
        if (choice)
            claimed.insert(choiceNum);
        return choice;
    };

    for (qsizetype r = 0; r < rows.size(); ++r) {
        const Row &row = *rows.at(r);
        const int rowNum = int(r) + 1;
        const TQuestionChoicePtr header = claim(row.choiceNum);
        if (!header) {
            const TQuestionChoicePtr newHeader = newHeaderChoice(row.choiceNum);
            newHeader->extendedRow = rowNum;
            newHeader->feedbackText.setSource(row.text, false);
            newHeader->extendedDelimiter = row.extendedDelimiter;
            question->choices.append(newHeader);
            for (qsizetype c = 0; c < row.columns.size(); ++c)
                addAnswerChoices(row.columns.at(c), rowNum, int(c) + 1);
            continue;
        }
        header->setDeleted(false);
        change(*header, header->extendedRow, rowNum);
        if (header->feedbackText.text() != row.text || header->feedbackText.source() != row.text) {
            header->feedbackText.setSource(row.text, false);
            header->setModified();
        }
        change(*header, header->extendedDelimiter, row.extendedDelimiter);
        clearResultTypes(*header);

        for (qsizetype c = 0; c < row.columns.size(); ++c) {
            const ColumnPtr &column = row.columns.at(c);
            const int columnNum = int(c) + 1;
            const TQuestionChoicePtr columnHeader = claim(column->choiceNum);
            if (!columnHeader) {
                addAnswerChoices(column, rowNum, columnNum);
                continue;
            }
            columnHeader->setDeleted(false);
            change(*columnHeader, columnHeader->extendedRow, rowNum);
            change(*columnHeader, columnHeader->extendedColumn, columnNum);
            change(*columnHeader, columnHeader->extendedScore, column->score);
            clearResultTypes(*columnHeader);
            for (qsizetype s = 0; s < column->choices.size(); ++s) {
                const TQuestionChoicePtr &choice = column->choices.at(s);
                if (claim(choice->choiceNum)) {
                    change(*choice, choice->extendedRow, rowNum);
                    change(*choice, choice->extendedColumn, columnNum);
                    change(*choice, choice->choiceSeqNum, int(s) + 1);
                } else {
                    choice->owner = question;
                    choice->questionNum = question->questionNum;
                    choice->extendedRow = rowNum;
                    choice->extendedColumn = columnNum;
                    choice->choiceSeqNum = int(s) + 1;
                    choice->setInserted();
                    question->choices.append(choice);
                }
            }
        }
    }

    for (auto it = held.cbegin(); it != held.cend(); ++it) {
        if (!claimed.contains(it.key()))
            it.value()->setDeleted();
    }
    question->choices.sortChoices();
    // The rows added above report their marks where the question's do.
    question->shareChangeTracking(*question);
}

int TExtendedChoices::rowTotalScore(const Row &row)
{
    int total = 0;
    for (const ColumnPtr &column : row.columns)
        total += column->score;
    return total;
}

TExtendedChoices::RowPtr TExtendedChoices::newQuestion()
{
    auto row = RowPtr::create();
    row->choiceNum = nextChoiceNum++;
    row->text = plainTextToHtml(tr("< New Question >"));
    newAnswer(row);
    rows.append(row);
    return row;
}

TExtendedChoices::ColumnPtr TExtendedChoices::newAnswer(const RowPtr &row)
{
    auto column = ColumnPtr::create();
    column->choiceNum = nextChoiceNum++;
    row->columns.append(column);
    return column;
}

TQuestionChoicePtr TExtendedChoices::newChoice(const ColumnPtr &answer)
{
    const TQuestionChoicePtr choice = newHeaderChoice(nextChoiceNum++);
    choice->choiceText.setText(tr("< New Choice >"));
    answer->choices.append(choice);
    return choice;
}

TExtendedChoices::RowPtr TExtendedChoices::copyQuestion(qsizetype rowIndex)
{
    const Row &source = *rows.at(rowIndex);
    auto row = RowPtr::create();
    row->choiceNum = nextChoiceNum++;
    row->text = source.text;
    row->extendedDelimiter = source.extendedDelimiter;
    for (const ColumnPtr &column : source.columns)
        row->columns.append(copyColumn(*column));
    rows.append(row);
    return row;
}

TExtendedChoices::ColumnPtr TExtendedChoices::copyAnswer(const RowPtr &row, qsizetype answerIndex)
{
    const ColumnPtr column = copyColumn(*row->columns.at(answerIndex));
    row->columns.append(column);
    return column;
}

TQuestionChoicePtr TExtendedChoices::copyAnswerChoice(const ColumnPtr &answer, qsizetype choiceIndex)
{
    return answer->choices.copyChoice(choiceIndex, nextChoiceNum++, question);
}

void TExtendedChoices::addAnswerChoices(const ColumnPtr &answer, int row, int column)
{
    const TQuestionChoicePtr header = newHeaderChoice(answer->choiceNum);
    header->extendedRow = row;
    header->extendedColumn = column;
    header->extendedScore = answer->score;
    question->choices.append(header);
    int seqNum = 0;
    for (const TQuestionChoicePtr &choice : std::as_const(answer->choices)) {
        choice->setInserted();
        choice->setModified(false);
        choice->setDeleted(false);
        choice->questionNum = question->questionNum;
        choice->owner = question;
        choice->extendedRow = row;
        choice->extendedColumn = column;
        choice->choiceSeqNum = ++seqNum;
        question->choices.append(choice);
    }
}

TQuestionChoicePtr TExtendedChoices::newHeaderChoice(int choiceNum) const
{
    auto choice = TQuestionChoicePtr::create();
    choice->setInserted();
    choice->owner = question;
    if (question)
        choice->questionNum = question->questionNum;
    choice->choiceNum = choiceNum;
    return choice;
}

TExtendedChoices::ColumnPtr TExtendedChoices::copyColumn(const Column &source)
{
    auto column = ColumnPtr::create();
    column->choiceNum = nextChoiceNum++;
    column->score = source.score;
    for (const TQuestionChoicePtr &choice : source.choices) {
        auto copy = TQuestionChoicePtr::create(*choice);
        copy->choiceNum = nextChoiceNum++;
        copy->replaceLinksWithCopies();
        column->choices.append(copy);
    }
    return column;
}
