// The extended choice editor on copies of the packaged database: what the tables show as the
// teacher builds a grid, the rows and texts a close stores, the label position a close
// keeps, a failed commit and the close after it, and the messages of the check.

#include "choice_extended_scenarios.h"

#include "application/settings/program_settings.h"
#include "content/library/question_choice.h"
#include "packaged_test_database.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

namespace {

using F = TChoiceExtendedFixture;

// The expected texts are compared whole with the recorded boxes, so the word before the colon,
// which gives the kind of box, and the two spaces at the end are part of the match.
const QString Prefix = QStringLiteral("warning: You have selected question type 'Extended choices'.  ");

// Names the answer type once, so that the nested braces of the test grids stay readable. An empty
// list is allowed: answerOf(1, {}) is an answer of score 1 without choices.
F::Answer answerOf(int score, const QList<std::pair<QString, bool>> &choices)
{
    return F::Answer{score, choices};
}

} // namespace

// Qt Test finds the tests through the private slots and pairs each one with the slot of the same
// name ending in _data. init and cleanup run around every data row, not just around every method,
// so each row starts from its own database handle, session and cleared question data.
class TstAdminContentChoiceExtended : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void emptyQuestionOpensEmpty();
    void newQuestionRow();
    void scoreEditShowsTotal();
    void operationsSelectAndCopy();
    void storedLayout();
    void movesAreStored();
    void feedbackTextForms_data();
    void feedbackTextForms();
    void unchangedCloseKeepsLabelPosition();
    void labelPositionStored_data();
    void labelPositionStored();
    void unofferedUsageKept_data();
    void unofferedUsageKept();
    void failedCommitThenClose();
    void validationTexts_data();
    void validationTexts();
    void readOnlyQuestionClosesUnsaved();
    void helpButtons_data();
    void helpButtons();

private:
    // Declared first and therefore destroyed last, after the handle and the session that work on
    // its databases.
    TPackagedTestDatabase mDatabases{QStringLiteral("choice-extended")};
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    // One fixture serves the whole run, while the tests compare boxes with complete lists. No
    // message of an earlier test may be left in it when the next one begins.
    F f;
};

// The session is built only after the database has proved open, because the dialogs get their
// database through the session and not from mDatabase.
void TstAdminContentChoiceExtended::init()
{
    QVERIFY(mDatabases.isValid());
    mDatabase = mDatabases.open(F::statements());
    QVERIFY(mDatabase.isOpen());
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    // The answers must be in place before a test creates a dialog, since both the delete questions
    // and the check's warnings come up in the middle of a click or a close.
    f.answerBoxes();
}

void TstAdminContentChoiceExtended::cleanup()
{
    TScriptedAnswers::clear();
    // The question data is a single instance shared by the whole process. Without this a modified
    // state left by one test would still be there for the next, and readOnlyQuestionClosesUnsaved
    // checks exactly that state.
    TContentQuestionData::instance()->clear();
    // The session lets go of the database before the test drops its own handle.
    mSession.reset();
    mDatabase = QSqlDatabase();
}

// No choice rows: three empty tables, the plain captions and only New offered; the close
// refuses with the check's first message.
void TstAdminContentChoiceExtended::emptyQuestionOpensEmpty()
{
    const TContentQuestionPtr question = F::load(mDatabase, F::EmptyQuestion);
    QVERIFY(question);
    TAdminContentChoiceExtended dialog(question, mSession.get(), nullptr);
    for (const char *table : {"questionsTable", "answersTable", "choicesTable"})
        QCOMPARE(F::control<TTableWidget>(dialog, table)->rowCount(), 0);
    QCOMPARE(F::control<QLabel>(dialog, "windowCaptionAnswers")->text(), QStringLiteral("Answers"));
    QCOMPARE(F::control<QLabel>(dialog, "windowCaptionChoices")->text(), QStringLiteral("Choices"));
    for (const char *level : {"Question", "Answer", "Choice"}) {
        // Four operations on three levels give twelve buttons, with names put together as in
        // btnDeleteQuestion. The name is kept in a variable because the failure message points
        // into its bytes.
        for (const char *operation : {"Delete", "Copy", "Up", "Down"}) {
            const QByteArray name = QByteArray("btn") + operation + level;
            QVERIFY2(!F::control<QToolButton>(dialog, name.constData())->isEnabled(), name.constData());
        }
    }
    QVERIFY(F::control<QToolButton>(dialog, "btnNewQuestion")->isEnabled());
    QVERIFY(!F::close(dialog));
    // Comparing the whole list also proves that the close raised one box and no second message
    // after it.
    QCOMPARE(f.boxes, QStringList{Prefix + QStringLiteral("Please add at least one question in the choices.")});
}

// A new question shows its placeholder text as plain text, one answer and a total of 1; its
// answer is Answer 1 of score 1 without choices.
void TstAdminContentChoiceExtended::newQuestionRow()
{
    const TContentQuestionPtr question = F::load(mDatabase, F::EmptyQuestion);
    QVERIFY(question);
    TAdminContentChoiceExtended dialog(question, mSession.get(), nullptr);
    F::click(dialog, "btnNewQuestion");
    // The cell is compared by its raw string, so the entities appear as written. The same holds
    // for the paragraph tags that movesAreStored expects in this column.
    QCOMPARE(F::column(dialog, "questionsTable", 0), QStringList{QStringLiteral("&lt; New Question &gt;")});
    // Column 1 counts the question's answers and column 2 adds up their scores. Both are 1 here,
    // so scoreEditShowsTotal is the test that tells the two apart.
    QCOMPARE(F::column(dialog, "questionsTable", 1), QStringList{QStringLiteral("1")});
    QCOMPARE(F::column(dialog, "questionsTable", 2), QStringList{QStringLiteral("1")});
    QCOMPARE(F::column(dialog, "answersTable", 0), QStringList{QStringLiteral("Answer 1")});
    QCOMPARE(F::column(dialog, "answersTable", 1), QStringList{QStringLiteral("1")});
    QCOMPARE(F::control<TTableWidget>(dialog, "choicesTable")->rowCount(), 0);
    // The captions count from 1, unlike the check's messages in validationTexts_data, where the
    // first question and its first answer are number 0.
    QCOMPARE(F::control<QLabel>(dialog, "windowCaptionAnswers")->text(), QStringLiteral("Answers for Question 1"));
    QCOMPARE(F::control<QLabel>(dialog, "windowCaptionChoices")->text(), QStringLiteral("Choices for Answer 1"));
}

// Two answers of scores 1 and 2 total 3; the second one's score set to 5 shows 6 at once,
// before anything is scraped.
void TstAdminContentChoiceExtended::scoreEditShowsTotal()
{
    const TContentQuestionPtr question = F::load(mDatabase, F::EmptyQuestion);
    QVERIFY(question);
    TAdminContentChoiceExtended dialog(question, mSession.get(), nullptr);
    F::click(dialog, "btnNewQuestion");
    F::click(dialog, "btnNewAnswer");
    // The answer just added is the current one, so the spin box changes its score and leaves
    // Answer 1 at 1.
    F::control<QSpinBox>(dialog, "answerScore")->setValue(2);
    // Adding a second question and going back to the first makes the editor leave the answer, so
    // the 2 is taken over and the tables are filled again. The other question's total of 1 must
    // stay as it is in all that follows.
    F::click(dialog, "btnNewQuestion");
    F::control<TTableWidget>(dialog, "questionsTable")->setCurrentCell(0, 0);
    QCOMPARE(F::column(dialog, "questionsTable", 2), (QStringList{QStringLiteral("3"), QStringLiteral("1")}));
    QCOMPARE(F::column(dialog, "answersTable", 1), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // Coming back to the question does not have to select its second answer, so the row is chosen
    // explicitly before the edit.
    F::control<TTableWidget>(dialog, "answersTable")->setCurrentCell(1, 0);
    F::control<QSpinBox>(dialog, "answerScore")->setValue(5);
    // 1 + 5 = 6 for the edited question, with the second question's total untouched.
    QCOMPARE(F::column(dialog, "questionsTable", 2), (QStringList{QStringLiteral("6"), QStringLiteral("1")}));
    // In the model the rows are questions and the columns their answers. The second answer still
    // has 2 although the table already counts 5, which shows that the total follows the widget and
    // not the model.
    QCOMPARE(dialog.choicesModel().rows.first()->columns.at(1)->score, 2);
}

// Duplicating a choice appends a copy that is not correct and says so in its text; deleting
// the last row selects the one before it, deleting another row the one that took its
// place; the first row cannot move up, the last not down.
void TstAdminContentChoiceExtended::operationsSelectAndCopy()
{
    const TContentQuestionPtr question = F::load(mDatabase, F::StoredQuestion);
    QVERIFY(question);
    TAdminContentChoiceExtended dialog(question, mSession.get(), nullptr);
    TTableWidget *choices = F::control<TTableWidget>(dialog, "choicesTable");
    // Opening a stored question selects its first choice. The copy below relies on it, because the
    // button works on the current row.
    QCOMPARE(choices->currentRow(), 0);
    QVERIFY(!F::control<QToolButton>(dialog, "btnUpChoice")->isEnabled());
    F::click(dialog, "btnCopyChoice");
    // The copy goes to the end of the list and not next to its source: Third is row 0, its copy
    // row 2.
    QCOMPARE(F::column(dialog, "choicesTable", 0),
             (QStringList{QStringLiteral("Third"), QStringLiteral("Fifth"), QStringLiteral("Copy of Third")}));
    // Only the original keeps its Yes. A copy that stayed correct would change which choices count
    // without the teacher having marked it.
    QCOMPARE(F::column(dialog, "choicesTable", 1), (QStringList{QStringLiteral("Yes"), QString(), QString()}));
    QCOMPARE(choices->currentRow(), 2);
    QVERIFY(!F::control<QToolButton>(dialog, "btnDownChoice")->isEnabled());
    F::click(dialog, "btnDeleteChoice");
    // The question counts choices from 1, so row 2 is called choice 3.
    QCOMPARE(f.boxes, QStringList{QStringLiteral("question: Are you sure you wish to delete choice 3?")});
    QCOMPARE(F::column(dialog, "choicesTable", 0), (QStringList{QStringLiteral("Third"), QStringLiteral("Fifth")}));
    // Row 2 was the last of three, so the selection falls back to row 1.
    QCOMPARE(choices->currentRow(), 1);
    choices->setCurrentCell(0, 0);
    F::click(dialog, "btnDeleteChoice");
    QCOMPARE(F::column(dialog, "choicesTable", 0), QStringList{QStringLiteral("Fifth")});
    // Fifth has moved up into the deleted row 0, so the row number stays the same while the choice
    // behind it is another one.
    QCOMPARE(choices->currentRow(), 0);
    // Third was correct and Fifth is not. A check box still showing the deleted choice would be
    // checked here.
    QCOMPARE(F::control<QCheckBox>(dialog, "choiceIsCorrect")->isChecked(), false);
}

void TstAdminContentChoiceExtended::storedLayout()
{
    // The cloud test runs the same scenario, so a change to its expected rows applies to both
    // kinds of database.
    TChoiceExtendedScenarios::storedLayout(*mSession, f);
}

// A question moved up takes the first row, the other one the second, each keeping its
// numbers; two choices moved swap their sequence numbers. The first row cannot move up.
void TstAdminContentChoiceExtended::movesAreStored()
{
    const TContentQuestionPtr question = F::load(mDatabase, F::StoredQuestion);
    QVERIFY(question);
    {
        // The block ends the dialog's life before the rows are read, so the comparison sees what
        // the close stored and nothing a living dialog still holds.
        TAdminContentChoiceExtended dialog(question, mSession.get(), nullptr);
        // Third is current after opening, so it is the one that moves, and the selection goes with
        // it to row 1.
        F::click(dialog, "btnDownChoice");
        QCOMPARE(F::column(dialog, "choicesTable", 0), (QStringList{QStringLiteral("Fifth"), QStringLiteral("Third")}));
        QCOMPARE(F::control<TTableWidget>(dialog, "choicesTable")->currentRow(), 1);
        F::addQuestion(dialog, {QStringLiteral("<p>Name the chord</p>"), QString(),
                                {answerOf(1, {{QStringLiteral("<p>Triad</p>"), true},
                                              {QStringLiteral("<p>Seventh</p>"), false}})}});
        // The question just added is current and stands in row 1, so one move brings it to the
        // top.
        F::click(dialog, "btnUpQuestion");
        QCOMPARE(F::control<TTableWidget>(dialog, "questionsTable")->currentRow(), 0);
        QCOMPARE(F::column(dialog, "questionsTable", 0),
                 (QStringList{QStringLiteral("<p>Name the chord</p>"), QStringLiteral("Name the interval")}));
        QVERIFY(!F::control<QToolButton>(dialog, "btnUpQuestion")->isEnabled());
        QVERIFY(F::control<QToolButton>(dialog, "btnDownQuestion")->isEnabled());
        QVERIFY(F::close(dialog));
        QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    }
    // Each row starts with the question, answer and choice sequence, followed by the choice
    // number, score, choice text, feedback text and correct mark. A zero in the sequence marks a
    // header: 1,0,0 is a question and 1,1,0 its first answer. The moved question keeps the numbers
    // 5 to 8 it got as a new one. Third keeps number 3 and goes from 2,1,1 to 2,1,2, so links by
    // number still reach it.
    QCOMPARE(F::storedRows(mDatabase, F::StoredQuestion),
             (QStringList{
                 QStringLiteral("1,0,0|5|0||<p>Name the chord</p>|0"),
                 QStringLiteral("1,1,0|6|1|||0"),
                 QStringLiteral("1,1,1|7|0|<p>Triad</p>||1"),
                 QStringLiteral("1,1,2|8|0|<p>Seventh</p>||0"),
                 QStringLiteral("2,0,0|1|0||Name the interval|0"),
                 QStringLiteral("2,1,0|2|2|||0"),
                 QStringLiteral("2,1,1|4|0|Fifth||0"),
                 QStringLiteral("2,1,2|3|0|Third||1"),
             }));
}

void TstAdminContentChoiceExtended::feedbackTextForms_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QString>("stored");

    // The column is compared as text and not as parsed JSON, so the order of the keys and the
    // missing spaces between the members matter.
    const QString json = QStringLiteral("{\"extendedDelimiter\":\"; \",\"feedbackText\":\"<p>Which one?</p>\"}");
    QTest::newRow("new question, no delimiter") << F::EmptyQuestion << QString() << QStringLiteral("<p>Which one?</p>");
    QTest::newRow("new question, delimiter") << F::EmptyQuestion << QStringLiteral("; ") << json;
    QTest::newRow("stored question, no delimiter") << F::StoredQuestion << QString() << QStringLiteral("<p>Which one?</p>");
    QTest::newRow("stored question, delimiter") << F::StoredQuestion << QStringLiteral("; ") << json;
}

// The question header's FEEDBACK_TEXT holds the text alone without a delimiter, else the
// compact object of both; a stored header is updated in place, a new one inserted.
void TstAdminContentChoiceExtended::feedbackTextForms()
{
    QFETCH(int, questionNum);
    QFETCH(QString, delimiter);
    QFETCH(QString, stored);

    const TContentQuestionPtr question = F::load(mDatabase, questionNum);
    QVERIFY(question);
    {
        TAdminContentChoiceExtended dialog(question, mSession.get(), nullptr);
        // A question without rows needs a complete grid before the check lets it close: a text, an
        // answer, and two choices of which one is correct. The stored question already has these,
        // so editing its header is enough.
        if (questionNum == F::EmptyQuestion) {
            F::addQuestion(dialog, {QStringLiteral("<p>Which one?</p>"), delimiter,
                                    {answerOf(1, {{QStringLiteral("<p>This</p>"), true},
                                                  {QStringLiteral("<p>That</p>"), false}})}});
        } else {
            F::type(dialog, "questionText", QStringLiteral("<p>Which one?</p>"));
            F::control<QLineEdit>(dialog, "feedbackDelimiter")->setText(delimiter);
        }
        QVERIFY(F::close(dialog));
        QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    }
    const QStringList rows = F::storedRows(mDatabase, questionNum);
    QVERIFY(!rows.isEmpty());
    // The first row is the question's header. Its number is 1 in all four cases: the stored header
    // keeps it, and in a question without rows the first new row receives it.
    QCOMPARE(rows.first(), QStringLiteral("1,0,0|1|0||%1|0").arg(stored));

    // Read back, the dialog shows the text and the delimiter apart.
    const TContentQuestionPtr reread = F::load(mDatabase, questionNum);
    QVERIFY(reread);
    TAdminContentChoiceExtended dialog(reread, mSession.get(), nullptr);
    QCOMPARE(F::control<QLineEdit>(dialog, "feedbackDelimiter")->text(), delimiter);
    QCOMPARE(F::control<HtmlEditor>(dialog, "questionText")->bodyHtml(), QStringLiteral("<p>Which one?</p>"));
}

void TstAdminContentChoiceExtended::unchangedCloseKeepsLabelPosition()
{
    // The scenario is shared with the cloud test, which in addition counts the requests a close
    // sends.
    TChoiceExtendedScenarios::unchangedClose(*mSession, f);
}

void TstAdminContentChoiceExtended::labelPositionStored_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QString>("stored");

    // The rows differ in the first field alone, which is the label position: 0 is the stored value
    // that neither radio stands for, left gives 1 and above gives 2. The other three fields show
    // that picking a position changes nothing else.
    QTest::newRow("none checked") << QString() << QStringLiteral("0|3|1|0");
    QTest::newRow("left") << QStringLiteral("drillLabelLeft") << QStringLiteral("1|3|1|0");
    QTest::newRow("above") << QStringLiteral("drillLabelAbove") << QStringLiteral("2|3|1|0");
}

// A stored label position outside the two offered stays until the teacher picks one.
void TstAdminContentChoiceExtended::labelPositionStored()
{
    QFETCH(QString, radio);
    QFETCH(QString, stored);

    const TContentQuestionPtr question = F::load(mDatabase, F::StoredQuestion);
    QVERIFY(question);
    {
        TAdminContentChoiceExtended dialog(question, mSession.get(), nullptr);
        // An empty name means that the group is left alone, which is the case where the stored 0
        // has to survive the close.
        if (!radio.isEmpty())
            F::control<QRadioButton>(dialog, radio.toLatin1().constData())->click();
        // Any other edit makes the close write the question.
        F::control<QCheckBox>(dialog, "resultShowLabels")->setChecked(false);
        QVERIFY(F::close(dialog));
        QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    }
    QCOMPARE(F::storedOptions(mDatabase, F::StoredQuestion), stored);
}

void TstAdminContentChoiceExtended::unofferedUsageKept_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("usage");
    QTest::addColumn<QString>("stored");

    // Each group's stored usage is one its radios do not offer, with a link of that usage.
    QTest::newRow("display") << QStringLiteral("RESULT_SHOW_TYPE") << int(TQuestionExtract::ChoiceResultImage2)
                             << QStringLiteral("15|0|0|<p>Major third</p>");
    QTest::newRow("second display") << QStringLiteral("RESULT_SHOW2_TYPE") << int(TQuestionExtract::ChoiceResultImage)
                                    << QStringLiteral("0|11|0|<p>Major third</p>");
    QTest::newRow("play") << QStringLiteral("RESULT_PLAY_TYPE") << int(TQuestionExtract::ChoiceResultNotationShow)
                          << QStringLiteral("0|0|12|<p>Major third</p>");
}

// A stored feedback usage that no radio of its group offers leaves the group unchecked; an
// edit of the choice and the close keep the usage as stored.
void TstAdminContentChoiceExtended::unofferedUsageKept()
{
    QFETCH(QString, column);
    QFETCH(int, usage);
    QFETCH(QString, stored);

    // Both statements run before the question is loaded, so the dialog meets the usage and its
    // extract link as stored data. The column name is put into the text because SQL does not allow
    // a name as a bound value.
    for (const QString &sql :
         {QStringLiteral("UPDATE C_QUESTION_CHOICE SET %1 = %2 WHERE QUESTION_NUM = %3 AND CHOICE_NUM = 3")
              .arg(column)
              .arg(usage)
              .arg(F::StoredQuestion),
          QStringLiteral("INSERT INTO C_QUESTION_EXTRACT (QUESTION_NUM, CHOICE_NUM, EXTRACT_USAGE, EXTRACT_NUM) "
                         "VALUES (%1, 3, %2, 1)")
              .arg(F::StoredQuestion)
              .arg(usage)}) {
        // A fresh result for each statement keeps the message of a failure to the statement that
        // caused it.
        TTaskResult result;
        TSqlQuery query(mDatabase);
        QVERIFY2(query.exec(result, sql), qPrintable(result.fullMessage()));
    }
    const TContentQuestionPtr question = F::load(mDatabase, F::StoredQuestion);
    QVERIFY(question);
    {
        TAdminContentChoiceExtended dialog(question, mSession.get(), nullptr);
        // Confirms that the current first row is choice 3, the one changed above, before its text
        // is edited. On an empty table value(0) gives an empty string, so the comparison fails
        // instead of the program stopping.
        QCOMPARE(F::column(dialog, "choicesTable", 0).value(0), QStringLiteral("Third"));
        // The edit makes the close write this choice, so the usage has to pass through the dialog
        // and back instead of staying merely because nothing was saved.
        F::type(dialog, "choiceText", QStringLiteral("<p>Major third</p>"));
        QVERIFY(F::close(dialog));
        QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
    }
    QCOMPARE(F::read(mDatabase, QStringLiteral("SELECT RESULT_SHOW_TYPE || '|' || RESULT_SHOW2_TYPE || '|' || "
                                               "RESULT_PLAY_TYPE || '|' || CHOICE_TEXT FROM C_QUESTION_CHOICE "
                                               "WHERE QUESTION_NUM = %1 AND CHOICE_NUM = 3")
                                    .arg(F::StoredQuestion)),
             QStringList{stored});
}

void TstAdminContentChoiceExtended::failedCommitThenClose()
{
    // The steps and expectations are shared with the cloud test, where it is the service that
    // fails the commit.
    TChoiceExtendedScenarios::failedCommitThenClose(*mSession, f);
}

void TstAdminContentChoiceExtended::validationTexts_data()
{
    QTest::addColumn<QList<F::Question>>("grid");
    // The action runs once the grid is built: a name starting with btn is clicked as a button, any
    // other name as a radio button, and an empty one does nothing.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("message");

    // Two choices pass the check only with exactly one flag set, so each pair of flags selects a
    // case: true and false is valid, false twice has none correct, true twice has all correct.
    const auto two = [](bool firstCorrect, bool secondCorrect) {
        return answerOf(1, {{QStringLiteral("<p>One</p>"), firstCorrect}, {QStringLiteral("<p>Two</p>"), secondCorrect}});
    };
    const QString text = QStringLiteral("<p>Which one?</p>");
    QTest::newRow("no question") << QList<F::Question>{} << QString()
                                 << QStringLiteral("Please add at least one question in the choices.");
    QTest::newRow("empty text") << QList<F::Question>{{QString(), QString(), {two(true, false)}}} << QString()
                                << QStringLiteral("Please specify the text for question 0.");
    // A new question comes with one answer, so a question without answers is reached only by
    // deleting it. That is why the grid lists an answer here and the action removes it.
    QTest::newRow("no answer") << QList<F::Question>{{text, QString(), {answerOf(1, {})}}}
                               << QStringLiteral("btnDeleteAnswer")
                               << QStringLiteral("Please add at least one answer for question 0.");
    QTest::newRow("one choice") << QList<F::Question>{{text, QString(), {answerOf(1, {{QStringLiteral("<p>One</p>"), true}})}}}
                                << QString()
                                << QStringLiteral("Please specify 2 or more choices, with at least one correct choice, "
                                                  "for question 0 and answer 0.");
    QTest::newRow("none correct") << QList<F::Question>{{text, QString(), {two(false, false)}}} << QString()
                                  << QStringLiteral("Please specify at least one correct choice, for question 0 and "
                                                    "answer 0.");
    QTest::newRow("all correct") << QList<F::Question>{{text, QString(), {two(true, true)}}} << QString()
                                 << QStringLiteral("You cannot have all choices marked as correct, for question 0 and "
                                                   "answer 0.");
    // The first question and the first answer of the second are valid, so the check has to walk on
    // to question 1, answer 1, both counted from 0.
    QTest::newRow("second answer of second question")
        << QList<F::Question>{{text, QString(), {two(true, false)}},
                              {text, QString(), {two(true, false), two(false, false)}}}
        << QString()
        << QStringLiteral("Please specify at least one correct choice, for question 1 and answer 1.");
    // The radio acts on the choice added last, which is why the message names choice 2. Choices
    // are counted from 1, while the question and answer are counted from 0.
    QTest::newRow("feedback to play without extract")
        << QList<F::Question>{{text, QString(), {two(true, false)}}} << QStringLiteral("playAudio")
        << QStringLiteral("Please choose a feedback extract to play, for choice 2, for question 0 and answer 0.");
    QTest::newRow("second feedback to show without extract")
        << QList<F::Question>{{text, QString(), {two(true, false)}}} << QStringLiteral("show2Image")
        << QStringLiteral("Please choose a second feedback extract to show, for choice 2, for question 0 and answer 0.");
}

// The close stores the grid and then refuses with the check's first message, prefixed with
// the question type and ending in a full stop; the grid is in the database all the same.
void TstAdminContentChoiceExtended::validationTexts()
{
    QFETCH(QList<F::Question>, grid);
    QFETCH(QString, action);
    QFETCH(QString, message);

    const TContentQuestionPtr question = F::load(mDatabase, F::EmptyQuestion);
    QVERIFY(question);
    TAdminContentChoiceExtended dialog(question, mSession.get(), nullptr);
    for (const F::Question &item : grid)
        F::addQuestion(dialog, item);
    if (action.startsWith(QLatin1String("btn")))
        F::click(dialog, action.toLatin1().constData());
    else if (!action.isEmpty())
        F::control<QRadioButton>(dialog, action.toLatin1().constData())->click();
    // Deleting the answer asks for confirmation first. That box is taken out so that only the
    // check's message is left to compare; in the other cases nothing is removed.
    f.boxes.removeAll(QStringLiteral("question: Are you sure you wish to delete answer 1 and its choices?"));
    QVERIFY(!F::close(dialog));
    QCOMPARE(f.boxes, QStringList{Prefix + message});
    qsizetype rows = 0;
    for (const F::Question &item : grid) {
        // One header for each question, one for each answer unless it was deleted, and one row for
        // each choice. The grid with two questions gives (1 + 1 + 2) + (1 + 2 + 4) = 11 rows, the
        // deleted answer leaves 1 and the empty grid 0.
        rows += 1 + (action == QLatin1String("btnDeleteAnswer") ? 0 : item.answers.size());
        for (const F::Answer &answer : item.answers)
            rows += answer.choices.size();
    }
    QCOMPARE(F::storedRows(mDatabase, F::EmptyQuestion).size(), rows);
}

// A question that may not be edited: its controls are disabled or read-only, nothing the
// teacher does is taken, and the close neither saves nor checks.
void TstAdminContentChoiceExtended::readOnlyQuestionClosesUnsaved()
{
    const QStringList rows = F::storedRows(mDatabase, F::StoredQuestion);
    const TContentQuestionPtr question = F::load(mDatabase, F::StoredQuestion);
    QVERIFY(question);
    // Set before the dialog is created, so that the dialog finds the question locked from the
    // start.
    question->editable = false;
    {
        TAdminContentChoiceExtended dialog(question, mSession.get(), nullptr);
        QVERIFY(F::control<HtmlEditor>(dialog, "choiceText")->isReadonly());
        for (const char *name : {"frameDrillOptions", "choiceIsCorrect", "typeGroupResultPlay", "typeGroupResultDisplay",
                                 "btnNewQuestion", "btnCopyQuestion", "btnDeleteAnswer", "btnNewChoice"})
            QVERIFY2(!F::control<QWidget>(dialog, name)->isEnabled(), name);
        // Values set from code reach even disabled widgets, so these lines go past the locked
        // controls and test that the editor itself refuses to take the changes.
        F::type(dialog, "questionText", QStringLiteral("<p>Changed</p>"));
        F::control<QSpinBox>(dialog, "answerScore")->setValue(9);
        // Changing the current choice gives the editor a second occasion, besides the close, at
        // which it could wrongly take over the edited values.
        F::control<TTableWidget>(dialog, "choicesTable")->setCurrentCell(1, 0);
        QVERIFY(F::close(dialog));
        QVERIFY2(f.boxes.isEmpty(), qPrintable(f.boxes.join(QLatin1Char('\n'))));
        // Number 2 is the header of the first answer, whose stored score is 2. It would be 9 if
        // the spin box had been taken over.
        QCOMPARE(question->choices.choicesByNumber().value(2)->extendedScore, 2);
        QVERIFY(!TContentQuestionData::instance()->isModified());
    }
    QCOMPARE(F::storedRows(mDatabase, F::StoredQuestion), rows);
}

void TstAdminContentChoiceExtended::helpButtons_data()
{
    QTest::addColumn<bool>("helpPages");

    QTest::newRow("help pages") << true;
    QTest::newRow("no help pages") << false;
}

// The question's and the choice's Help buttons follow the program's help setting; the
// answer's stays.
void TstAdminContentChoiceExtended::helpButtons()
{
    QFETCH(bool, helpPages);

    const bool saved = TProgramSettings::instance()->mShowHelp;
    TProgramSettings::instance()->mShowHelp = helpPages;
    const TContentQuestionPtr question = F::load(mDatabase, F::StoredQuestion);
    QVERIFY(question);
    TAdminContentChoiceExtended dialog(question, mSession.get(), nullptr);
    // Restored before the comparisons, because a failed QCOMPARE returns from the method at once.
    // By now the constructor has decided which buttons to hide.
    TProgramSettings::instance()->mShowHelp = saved;
    // The dialog is never shown, so isVisible would be false for all its buttons. isHidden tells
    // whether a button was hidden explicitly.
    QCOMPARE(!F::control<QToolButton>(dialog, "btnHelpQuestion")->isHidden(), helpPages);
    QCOMPARE(!F::control<QToolButton>(dialog, "btnHelpChoice")->isHidden(), helpPages);
    QVERIFY(!F::control<QToolButton>(dialog, "btnHelpAnswer")->isHidden());
}

// Creates the QApplication that the widgets need. The moc include after it is required because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(TstAdminContentChoiceExtended)
#include "tst_admin_content_choice_extended.moc"
