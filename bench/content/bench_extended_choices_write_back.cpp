// The write-back that closing the extended choice editor starts: the grid of a library
// question with 50 questions of 10 answers of 10 choices (5,550 stored rows) written back
// into its choices after a handful of edits (target: under 20 ms), marking only the rows the
// edits changed. Each iteration starts from the rows as read from the database.

#include "content/library/content_question.h"
#include "content/library/extended_choices.h"
#include "content/library/question_choice.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>

#include <benchmark/benchmark.h>

namespace {

constexpr int Questions = 50;
constexpr int Answers = 10;
constexpr int Choices = 10;

// The edits below change these many rows: a question text, an answer score, two choices
// swapped, one choice deleted with the four after it moving up, and one choice added.
constexpr int ChangedRows = 1 + 1 + 2 + 1 + 4 + 1;

TQuestionChoicePtr storedRow(const TContentQuestionPtr &question, int number, int row, int column, int seq)
{
    auto choice = TQuestionChoicePtr::create();
    choice->owner = question;
    choice->questionNum = question->questionNum;
    choice->choiceNum = number;
    choice->extendedRow = row;
    choice->extendedColumn = column;
    choice->choiceSeqNum = seq;
    return choice;
}

// The question as the library reads it: header and choice rows in grid order, unmarked.
TContentQuestionPtr storedGrid()
{
    auto question = TContentQuestionPtr::create();
    question->questionNum = 1000001;
    question->questionType = 16;
    question->choiceExtractType = 9;
    int number = 0;
    for (int row = 1; row <= Questions; ++row) {
        const TQuestionChoicePtr header = storedRow(question, ++number, row, 0, 0);
        header->feedbackText.setText(QStringLiteral("<p>Question %1</p>").arg(row));
        question->choices.append(header);
        for (int column = 1; column <= Answers; ++column) {
            question->choices.append(storedRow(question, ++number, row, column, 0));
            question->choices.constLast()->extendedScore = column;
            for (int seq = 1; seq <= Choices; ++seq) {
                const TQuestionChoicePtr choice = storedRow(question, ++number, row, column, seq);
                choice->choiceText.setText(QStringLiteral("<p>Choice %1</p>").arg(seq));
                choice->isCorrectAnswer = seq == 1;
                question->choices.append(choice);
            }
        }
    }
    return question;
}

// What a teacher does in the dialog before closing it, on the model.
void edit(TExtendedChoices &grid)
{
    grid.rows.at(10)->text = QStringLiteral("<p>Name the interval</p>");
    grid.rows.at(20)->columns.at(3)->score = 7;
    const TExtendedChoices::ColumnPtr answer = grid.rows.at(30)->columns.at(4);
    answer->choices.moveDown(0);
    answer->choices.removeAt(5);
    grid.newChoice(answer);
}

int markedRows(const TContentQuestion &question)
{
    int marked = 0;
    for (const TQuestionChoicePtr &choice : question.choices) {
        if (choice->modified())
            ++marked;
    }
    return marked;
}

void BM_ExtendedWriteBack(benchmark::State &state)
{
    int marked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const TContentQuestionPtr question = storedGrid();
        TExtendedChoices grid(question);
        edit(grid);
        state.ResumeTiming();

        grid.saveToQuestion();

        state.PauseTiming();
        marked = markedRows(*question);
        if (marked != ChangedRows) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 rows marked for writing, %2 changed")
                                               .arg(marked)
                                               .arg(ChangedRows)));
            return;
        }
        state.ResumeTiming();
    }
    state.counters["rows"] = Questions * (1 + Answers * (1 + Choices));
    state.counters["rows_marked"] = marked;
}

BENCHMARK(BM_ExtendedWriteBack)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("kd.*.debug=false\nkd.*.info=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
