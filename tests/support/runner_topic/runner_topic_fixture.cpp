/*
 * Prepares a database with one level of the runner test topic and two library questions, and
 * offers the steps a test needs to use them. The SQL creates the topic, its level table and the
 * level; open then adds the questions and choices in the library. Tests load the level into a
 * drill, may fix the order of questions, and can answer a library question through the form's real
 * buttons. Loading needs an opened fixture, and ordering needs a loaded level.
 */
#include "runner_topic_fixture.h"

#include "content/topics/level.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_topic_access.h"
#include "widget/drill/drill_button_box.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QPushButton>

// The order matters: the level table must exist before the G_LEVEL insert, whose trigger writes to
// it, and the UPDATE needs the row that the trigger made. NOTE_COUNT goes from the default 1 to 3,
// so a test can tell a value read from the table.
QStringList TRunnerTopicFixture::databaseStatements()
{
    using F = TRunnerTopicFixture;
    // The insert trigger of G_LEVEL gives the level its row of the level table.
    return {QStringLiteral("CREATE TABLE Z_RUNNER_LEVEL (LEVEL_DEF_NUM INTEGER NOT NULL PRIMARY KEY, "
                           "NOTE_COUNT INTEGER DEFAULT 1 NOT NULL)"),
            QStringLiteral("INSERT INTO G_TOPICS (TOPIC_NUM, TOPIC_NAME, TOPIC_NAME_FORMATTED, DATABASE_NAME) "
                           "VALUES (%1, 'Runner Test', 'Runner^Test', 'Z_RUNNER_LEVEL')")
                .arg(RunnerTestTopicNum),
            QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, "
                           "LEVEL_DESC, USE_CONTENT_PERCENTAGE) VALUES (%1, %2, %3, 1, 'Mixed questions', "
                           "'Generated and library questions.', %4)")
                .arg(F::LevelNum)
                .arg(F::SyllabusNum)
                .arg(RunnerTestTopicNum)
                .arg(F::LibraryShare),
            QStringLiteral("UPDATE Z_RUNNER_LEVEL SET NOTE_COUNT = 3 WHERE LEVEL_DEF_NUM = %1").arg(F::LevelNum),
            QStringLiteral("INSERT INTO L_CONTENT_QUESTION VALUES (%1, 1, %2)").arg(F::LevelNum).arg(F::FirstQuestionNum),
            QStringLiteral("INSERT INTO L_CONTENT_QUESTION VALUES (%1, 2, %2)").arg(F::LevelNum).arg(F::SecondQuestionNum)};
}

bool TRunnerTopicFixture::open(QString &error)
{
    // The level's links to its questions come with these statements; the questions themselves are
    // added below under the same numbers.
    if (!mLibrary.open(error, databaseStatements()))
        return false;
    for (const int questionNum : libraryQuestions()) {
        const TContentQuestionPtr question = mLibrary.addQuestion(questionNum, TDrill::Question::MultipleChoice);
        question->name.setText(questionName(questionNum));
        // The right choice has to be added first: answerLibraryQuestion finds the choices by
        // position, 0 for right and 1 for wrong.
        TLibraryFixture::addChoice(question, rightChoice(questionNum), true);
        TLibraryFixture::addChoice(question, wrongChoice(questionNum), false);
    }
    return true;
}

QString TRunnerTopicFixture::questionName(int questionNum)
{
    return QStringLiteral("Library question %1").arg(questionNum);
}

QString TRunnerTopicFixture::rightChoice(int questionNum)
{
    return QStringLiteral("Right %1").arg(questionNum);
}

QString TRunnerTopicFixture::wrongChoice(int questionNum)
{
    return QStringLiteral("Wrong %1").arg(questionNum);
}

QSharedPointer<TLevel> TRunnerTopicFixture::levelRecord(TTaskResult &result) const
{
    auto level = QSharedPointer<TLevel>::create();
    // On failure the caller gets a null pointer and finds the reason in result.
    if (!level->readDB(result, database(), LevelNum, false))
        return {};
    return level;
}

bool TRunnerTopicFixture::loadLevel(TTaskResult &result, TDrill &drill) const
{
    const QSharedPointer<TLevel> level = levelRecord(result);
    if (!level)
        return false;
    // Set before the level is loaded, so the options are in place when the drill first meets the
    // library questions.
    drill.options.jazzSymbols = TLibraryFixture::allJazzSymbols();
    return drill.loadLevel(result, database(), level);
}

void TRunnerTopicFixture::askInOrder(TDrill &drill, const QList<int> &order)
{
    // A drill without a level is left alone, so a call made before loadLevel has no effect.
    if (TTopicLevel *level = drill.currentLevel())
        TDrillTopicAccess::instance()->setLevelSequence(*level, order);
}

bool TRunnerTopicFixture::answerLibraryQuestion(QWidget *form, bool correct)
{
    if (!form)
        return false;
    // The fixture's questions keep their choices in order, the right one first.
    const auto *shown = form->findChild<QWidget *>(QStringLiteral("choiceButton%1").arg(correct ? 0 : 1));
    // The named widget is a container; the button to click is looked up inside it.
    QAbstractButton *choice = shown ? shown->findChild<QAbstractButton *>() : nullptr;
    auto *buttons = form->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"));
    QPushButton *submit = buttons ? buttons->button(TDrillButtonBox::Submit) : nullptr;
    // Both buttons are checked before either click, so a false return leaves the form as it was.
    if (!choice || !submit)
        return false;
    choice->click();
    submit->click();
    return true;
}
