/*
 * Checks how a question's flat list of choice records is loaded into a grid of rows, columns and
 * choices, and how the grid is written back. Most tests load the same sample question into a
 * TExtendedChoices and call saveToQuestion(), some after editing the grid, then compare the
 * numbers, positions and change flags in the question's list. Structural edits reach the records
 * through that call, so positions are checked after it. A record keeps its number, while its row,
 * column and sequence follow from its place in the grid.
 */
#include "content/library/content_question.h"
#include "content/library/extended_choices.h"

#include <QtTest/QTest>

namespace {

// A choice as read: (row, column, sequence) with its number, unmarked.
TQuestionChoicePtr choice(const TContentQuestionPtr &question, int number, int row, int column, int seq = 0)
{
    // Column 0 marks a row header and sequence 0 a column header: (1, 0, 0) heads row 1, (1, 2, 0)
    // heads its column 2, and (1, 1, 2) is the second choice of column 1. The record is not added
    // to the question here; the caller appends it.
    auto made = TQuestionChoicePtr::create();
    made->owner = question;
    made->questionNum = question->questionNum;
    made->choiceNum = number;
    made->extendedRow = row;
    made->extendedColumn = column;
    made->choiceSeqNum = seq;
    return made;
}

// Two rows: row 1 (header 1) with column 1 (header 2, score 2) holding choices 3 and 4 and
// column 2 (header 12, score 0); row 2 (header 5) with column 1 (header 6, score 1)
// holding choice 7.
TContentQuestionPtr gridQuestion()
{
    auto question = TContentQuestionPtr::create();
    question->questionNum = 1000004;
    question->questionType = 16;
    // Returns the record just appended, so that each call can fill in what its kind carries:
    // feedbackText on a row header, extendedScore on a column header, choiceText on a choice. The
    // order of the calls becomes the order of the list, which the tests compare.
    const auto add = [&](int number, int row, int column, int seq = 0) {
        question->choices.append(choice(question, number, row, column, seq));
        return question->choices.constLast();
    };
    const TQuestionChoicePtr firstRow = add(1, 1, 0);
    firstRow->feedbackText.setText(QStringLiteral("<p>Which clef?</p>"));
    firstRow->extendedDelimiter = QStringLiteral("/");
    add(2, 1, 1)->extendedScore = 2;
    add(3, 1, 1, 1)->choiceText.setText(QStringLiteral("Treble"));
    add(4, 1, 1, 2)->choiceText.setText(QStringLiteral("Bass"));
    // Number 12 is out of sequence on purpose for the tests: the next free number is 13, which
    // neither the count of records (8) nor the last record (7) would give.
    add(12, 1, 2)->extendedScore = 0;
    add(5, 2, 0)->feedbackText.setText(QStringLiteral("<p>Which key?</p>"));
    add(6, 2, 1)->extendedScore = 1;
    add(7, 2, 1, 1)->choiceText.setText(QStringLiteral("G major"));
    return question;
}

// A record's number and position as plain values, so that whole lists can be compared at once. The
// defaulted operator== is what QList and QCOMPARE use for that.
struct Place
{
    int number;
    int row;
    int column;
    int seq;
    friend bool operator==(const Place &, const Place &) = default;
};

// Follows the list's own order and does not skip records marked deleted, so a comparison checks
// order as well as positions.
QList<Place> places(const TContentQuestion &question)
{
    QList<Place> list;
    for (const TQuestionChoicePtr &choice : question.choices)
        list.append({choice->choiceNum, choice->extendedRow, choice->extendedColumn, choice->choiceSeqNum});
    return list;
}

// QCOMPARE finds this overload through the argument's namespace and prints its result on a
// mismatch, such as "#3 (1,1,1)". Qt Test frees the string with delete[], hence qstrdup.
char *toString(const Place &place)
{
    return qstrdup(qPrintable(QStringLiteral("#%1 (%2,%3,%4)")
                                  .arg(place.number)
                                  .arg(place.row)
                                  .arg(place.column)
                                  .arg(place.seq)));
}

// Takes the flag to test as a member function pointer, so one helper serves modified, deleted and
// inserted. The numbers come back in list order, not sorted.
QList<int> marked(const TContentQuestion &question, bool (TDataRecord::*flag)() const)
{
    QList<int> numbers;
    for (const TQuestionChoicePtr &choice : question.choices) {
        if ((choice.get()->*flag)())
            numbers.append(choice->choiceNum);
    }
    return numbers;
}

} // namespace

// Qt Test runs the private slots in turn. They share no members: each builds its own data, so none
// depends on another having run.
class TstExtendedChoices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadBuildsRowsAndColumns();
    void unchangedWriteBackMarksNothing();
    void movedRowRenumbers();
    void removedColumnIsDeleted();
    void headerLosesResultTypes();
    void newRowsAndChoicesAreAppended();
    void copiesTakeNewNumbers();
    void rowTotalScore();
};

void TstExtendedChoices::loadBuildsRowsAndColumns()
{
    const TExtendedChoices grid(gridQuestion());
    QCOMPARE(grid.nextChoiceNum, 13); // the highest number is a column header
    QCOMPARE(grid.rows.size(), 2);
    const TExtendedChoices::Row &first = *grid.rows.at(0);
    QCOMPARE(first.choiceNum, 1);
    QCOMPARE(first.text, QStringLiteral("<p>Which clef?</p>"));
    QCOMPARE(first.extendedDelimiter, QStringLiteral("/"));
    QCOMPARE(first.columns.size(), 2);
    QCOMPARE(first.columns.at(0)->choiceNum, 2);
    QCOMPARE(first.columns.at(0)->score, 2);
    QCOMPARE(first.columns.at(0)->choices.size(), 2);
    QCOMPARE(first.columns.at(0)->choices.at(1)->choiceText.text(), QStringLiteral("Bass"));
    QCOMPARE(first.columns.at(1)->choiceNum, 12);
    QVERIFY(first.columns.at(1)->choices.isEmpty());
    QCOMPARE(grid.rows.at(1)->columns.size(), 1);
    QCOMPARE(grid.rows.at(1)->columns.at(0)->choices.size(), 1);

    // With no records there is no highest number to go on from, and numbering starts at 1.
    TExtendedChoices empty(TContentQuestionPtr::create());
    QVERIFY(empty.rows.isEmpty());
    QCOMPARE(empty.nextChoiceNum, 1);
}

void TstExtendedChoices::unchangedWriteBackMarksNothing()
{
    const TContentQuestionPtr question = gridQuestion();
    // Positions are copied out as values before the grid exists, because saving writes to the same
    // records and would otherwise change both sides of the comparison.
    const QList<Place> before = places(*question);
    TExtendedChoices grid(question);
    grid.saveToQuestion();
    QCOMPARE(places(*question), before);
    QVERIFY(marked(*question, &TDataRecord::modifiedFlag).isEmpty());
    QVERIFY(marked(*question, &TDataRecord::deletedFlag).isEmpty());
    QVERIFY(marked(*question, &TDataRecord::insertedFlag).isEmpty());
}

void TstExtendedChoices::movedRowRenumbers()
{
    const TContentQuestionPtr question = gridQuestion();
    TExtendedChoices grid(question);
    // Only the grid's order changes here; the records still hold their old rows until
    // saveToQuestion().
    grid.rows.move(1, 0);
    grid.saveToQuestion();
    // The list itself is reordered to match the grid, and headers move together with their columns
    // and choices. The parentheses are needed because the preprocessor would split the braced list
    // at its commas.
    QCOMPARE(places(*question), (QList<Place>{{5, 1, 0, 0}, {6, 1, 1, 0}, {7, 1, 1, 1}, {1, 2, 0, 0}, {2, 2, 1, 0},
                                              {3, 2, 1, 1}, {4, 2, 1, 2}, {12, 2, 2, 0}}));
    // Both rows changed their index, so every record has a new extendedRow and must be marked.
    QCOMPARE(marked(*question, &TDataRecord::modifiedFlag), (QList<int>{5, 6, 7, 1, 2, 3, 4, 12}));
    QCOMPARE(question->choices.at(0)->feedbackText.text(), QStringLiteral("<p>Which key?</p>"));
}

void TstExtendedChoices::removedColumnIsDeleted()
{
    const TContentQuestionPtr question = gridQuestion();
    TExtendedChoices grid(question);
    grid.rows.at(0)->columns.removeFirst();
    grid.saveToQuestion();
    // Removing a column from the grid does not drop its records: header 2 and choices 3 and 4 stay
    // in the question's list, marked deleted.
    QCOMPARE(marked(*question, &TDataRecord::deletedFlag), (QList<int>{2, 3, 4}));
    // The column that was second is now the first.
    QCOMPARE(question->choices.choicesByNumber().value(12)->extendedColumn, 1);
    // Header 12 alone moved, from column 2 to 1. Row 2 is untouched and gets no mark.
    QCOMPARE(marked(*question, &TDataRecord::modifiedFlag), QList<int>{12});
}

void TstExtendedChoices::headerLosesResultTypes()
{
    const TContentQuestionPtr question = gridQuestion();
    // The hash shares its records with the question, so the checks after the save see what the
    // save wrote into them.
    const QHash<int, TQuestionChoicePtr> byNumber = question->choices.choicesByNumber();
    byNumber.value(1)->resultPlayType = 13;
    byNumber.value(6)->resultShow2Type = 16;
    // A mark still waiting from before (a save that failed) stays on a header that does
    // not change, so that the next save writes it.
    byNumber.value(12)->setModified();
    TExtendedChoices grid(question);
    grid.saveToQuestion();
    QCOMPARE(byNumber.value(1)->resultPlayType, 0);
    QCOMPARE(byNumber.value(6)->resultShow2Type, 0);
    // Headers 1 and 6 are marked because their result types were reset to 0, and 12 because its
    // earlier mark survived. The order is that of the list, where 12 stands before row 2.
    QCOMPARE(marked(*question, &TDataRecord::modifiedFlag), (QList<int>{1, 12, 6}));
}

void TstExtendedChoices::newRowsAndChoicesAreAppended()
{
    const TContentQuestionPtr question = gridQuestion();
    TExtendedChoices grid(question);
    // A choice in an existing column, a new column in an existing row, and a new row.
    const TQuestionChoicePtr inColumn = grid.newChoice(grid.rows.at(1)->columns.at(0));
    // All kinds of record draw on one counter. From here 13 is the choice, 14 the new column, 15
    // its choice, 16 the new row, 17 the column that comes with it and 18 that column's choice,
    // which leaves 19 as the next.
    QCOMPARE(inColumn->choiceNum, 13);
    QCOMPARE(inColumn->choiceText.text(), QStringLiteral("< New Choice >"));
    QCOMPARE(inColumn->questionNum, question->questionNum);
    const TExtendedChoices::ColumnPtr column = grid.newAnswer(grid.rows.at(1));
    QCOMPARE(column->score, 1);
    grid.newChoice(column);
    const TExtendedChoices::RowPtr row = grid.newQuestion();
    QCOMPARE(row->choiceNum, 16);
    // A row's text is markup, so its angle brackets are escaped, unlike those in the plain choice
    // text above.
    QCOMPARE(row->text, QStringLiteral("&lt; New Question &gt;"));
    QCOMPARE(row->columns.size(), 1);
    QCOMPARE(row->columns.at(0)->choiceNum, 17);
    grid.newChoice(row->columns.at(0));
    QCOMPARE(grid.nextChoiceNum, 19);

    grid.saveToQuestion();
    QCOMPARE(places(*question), (QList<Place>{{1, 1, 0, 0}, {2, 1, 1, 0}, {3, 1, 1, 1}, {4, 1, 1, 2}, {12, 1, 2, 0},
                                              {5, 2, 0, 0}, {6, 2, 1, 0}, {7, 2, 1, 1}, {13, 2, 1, 2}, {14, 2, 2, 0},
                                              {15, 2, 2, 1}, {16, 3, 0, 0}, {17, 3, 1, 0}, {18, 3, 1, 1}}));
    // A new record is marked inserted and not modified as well, although its position is first set
    // during the save.
    QCOMPARE(marked(*question, &TDataRecord::insertedFlag), (QList<int>{13, 14, 15, 16, 17, 18}));
    QVERIFY(marked(*question, &TDataRecord::modifiedFlag).isEmpty());
    const QHash<int, TQuestionChoicePtr> byNumber = question->choices.choicesByNumber();
    // The grid's row text and column score end up in the header records, as feedbackText and
    // extendedScore.
    QCOMPARE(byNumber.value(16)->feedbackText.text(), row->text);
    QCOMPARE(byNumber.value(17)->extendedScore, 1);
    QCOMPARE(byNumber.value(18)->question(), question);

    // Loaded again, the grid is the one written.
    const TExtendedChoices reloaded(question);
    QCOMPARE(reloaded.rows.size(), 3);
    QCOMPARE(reloaded.rows.at(1)->columns.size(), 2);
    QCOMPARE(reloaded.rows.at(1)->columns.at(0)->choices.size(), 2);
    QCOMPARE(reloaded.nextChoiceNum, 19);
}

void TstExtendedChoices::copiesTakeNewNumbers()
{
    const TContentQuestionPtr question = gridQuestion();
    const QHash<int, TQuestionChoicePtr> byNumber = question->choices.choicesByNumber();
    // An extract link on choice 3 shows below whether a copy gets links of its own or shares the
    // original's.
    auto link = TQuestionExtractPtr::create();
    link->questionNum = question->questionNum;
    link->choiceNum = 3;
    link->extractUsage = TQuestionExtract::ChoiceResultAudio;
    link->extractNum = 900;
    byNumber.value(3)->extracts.insert(link->extractUsage, link);
    byNumber.value(3)->isCorrectAnswer = true;

    TExtendedChoices grid(question);
    const TExtendedChoices::RowPtr copy = grid.copyQuestion(0);
    // Numbers are given out depth first: row 13, column 14, its choices 15 and 16, then column 17,
    // so the next is 18.
    QCOMPARE(copy->choiceNum, 13);
    QCOMPARE(copy->text, grid.rows.at(0)->text);
    QCOMPARE(copy->columns.size(), 2);
    QCOMPARE(copy->columns.at(0)->choiceNum, 14);
    QCOMPARE(copy->columns.at(0)->score, 2);
    const TQuestionChoicePtr copied = copy->columns.at(0)->choices.at(0);
    QCOMPARE(copied->choiceNum, 15);
    QCOMPARE(copied->choiceText.text(), QStringLiteral("Treble")); // texts stay
    QVERIFY(copied->isCorrectAnswer);
    const TQuestionExtractPtr copiedLink = copied->extracts.value(TQuestionExtract::ChoiceResultAudio);
    // The link must be a separate object: it takes the copy's choiceNum, 15, and changing a shared
    // one would detach it from choice 3. The extract it points to stays 900.
    QVERIFY(copiedLink != link);
    QCOMPARE(copiedLink->choiceNum, 15);
    QCOMPARE(copiedLink->extractNum, 900);
    QVERIFY(copiedLink->insertedFlag());
    QCOMPARE(link->choiceNum, 3);
    QCOMPARE(copy->columns.at(1)->choiceNum, 17);
    QCOMPARE(grid.nextChoiceNum, 18);

    const TExtendedChoices::ColumnPtr answer = grid.copyAnswer(grid.rows.at(1), 0);
    QCOMPARE(answer->choiceNum, 18);
    QCOMPARE(answer->choices.at(0)->choiceNum, 19);

    // A choice copied within its answer is a "Copy of" that is not correct.
    const TQuestionChoicePtr again = grid.copyAnswerChoice(grid.rows.at(0)->columns.at(0), 0);
    QCOMPARE(again->choiceNum, 20);
    QCOMPARE(again->choiceText.text(), QStringLiteral("Copy of Treble"));
    QVERIFY(!again->isCorrectAnswer);
    // The column already holds sequences 1 and 2, so the copy goes to the end with 3.
    QCOMPARE(again->choiceSeqNum, 3);

    grid.saveToQuestion();
    const QHash<int, TQuestionChoicePtr> written = question->choices.choicesByNumber();
    // The copied row was added after the two existing ones, so its records are written as row 3.
    // Likewise the copied answer became column 2 of row 2.
    QCOMPARE(written.value(15)->extendedRow, 3);
    QCOMPARE(written.value(15)->extendedColumn, 1);
    QCOMPARE(written.value(20)->extendedRow, 1);
    QCOMPARE(written.value(20)->choiceSeqNum, 3);
    QVERIFY(written.value(20)->insertedFlag());
    QCOMPARE(written.value(19)->extendedColumn, 2);
}

void TstExtendedChoices::rowTotalScore()
{
    // The score is summed from the columns alone, so a row built by hand is enough, without a
    // question or a grid.
    TExtendedChoices::Row row;
    for (int score : {2, 0, 3}) {
        auto column = TExtendedChoices::ColumnPtr::create();
        column->score = score;
        row.columns.append(column);
    }
    QCOMPARE(TExtendedChoices::rowTotalScore(row), 5);
    QCOMPARE(TExtendedChoices::rowTotalScore(TExtendedChoices::Row()), 0);
}

// Runs the slots under a QCoreApplication, without a GUI. The moc output is included after it
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstExtendedChoices)
#include "tst_extended_choices.moc"
