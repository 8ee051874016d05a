#pragma once

#include "content/library/content_question.h"
#include "content/library/question_choice.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

// The grid form of an extended-choices question: each row is a small question of its
// own with answer columns, each column has a score and holds the choices that belong to
// it. The question keeps the grid flat, as choices: a header choice per row (its text
// and delimiter) and per column (its score), then the column's choices, ordered by
// EXTENDED_ROW, EXTENDED_COLUMN and CHOICE_SEQ_NUM. Rows, columns and choices draw their
// numbers from one counter.
class TExtendedChoices
{
    Q_DECLARE_TR_FUNCTIONS(TExtendedChoices)

public:
    // One answer of a row: the header choice's number and score, and the choices.
    struct Column
    {
        int choiceNum = 0;
        int score = 1;
        TQuestionChoiceList choices;
    };
    using ColumnPtr = QSharedPointer<Column>;

    // One question of the grid: the header choice's number, its text (HTML) and delimiter.
    struct Row
    {
        int choiceNum = 0;
        QString text;
        QString extendedDelimiter;
        QList<ColumnPtr> columns;
    };
    using RowPtr = QSharedPointer<Row>;

    TExtendedChoices() = default;
    explicit TExtendedChoices(const TContentQuestionPtr &question) { loadFromQuestion(question); }

    // Rebuilds the grid from the question's choices in their list order.
    void loadFromQuestion(const TContentQuestionPtr &source);
    // The same from a list of choices, for reading a grid without editing it.
    void loadFromChoices(const TQuestionChoiceList &choices);
    // Writes the grid back into the question's choices: claims and renumbers the choices
    // the question has, appends new ones, marks the rest deleted and sorts them; the
    // records are written by the store's save.
    void saveToQuestion();
    static int rowTotalScore(const Row &row);

    // Editing; each returns the new object and takes the next number.
    RowPtr newQuestion();
    ColumnPtr newAnswer(const RowPtr &row);
    TQuestionChoicePtr newChoice(const ColumnPtr &answer);
    RowPtr copyQuestion(qsizetype rowIndex);
    ColumnPtr copyAnswer(const RowPtr &row, qsizetype answerIndex);
    TQuestionChoicePtr copyAnswerChoice(const ColumnPtr &answer, qsizetype choiceIndex);
    // Appends a new header choice for the answer and then its choices, at the row and
    // column given, all marked inserted.
    void addAnswerChoices(const ColumnPtr &answer, int row, int column);

    TContentQuestionPtr question;
    int nextChoiceNum = 1;
    QList<RowPtr> rows;

private:
    TQuestionChoicePtr newHeaderChoice(int choiceNum) const;
    ColumnPtr copyColumn(const Column &source);
};
