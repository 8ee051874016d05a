// A stored test attempt graded over a teacher's cloud connection to the stand-in: the
// student's own runner stores it through the student's connection, the teacher's grading
// runner reads it back for that student and writes nothing.

#include "application/course_runner/test_grading_runner.h"
#include "application/course_runner/test_runner.h"
#include "application/session/app_session.h"
#include "cloud_peer_fixture.h"
#include "cloud_peer_service.h"
#include "content/library/content_question.h"
#include "content/library/content_question_data.h"
#include "content/library/content_question_user_override.h"
#include "content/theory_reference/chord.h"
#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/chord_symbol.h"
#include "content/topics/class.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "topics/drill/drill_question.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>

#include <memory>

namespace {

// Both accounts go to prepareDatabase, and each opens a connection of its own later. The login
// name here has to agree with the one initTestCase looks up in G_USER.
const TCloudPeerProcess::Account Ann{QStringLiteral("ann"), QStringLiteral("ann's password"), 0};
const TCloudPeerProcess::Account Teacher{QStringLiteral("tess"), QStringLiteral("tess's password"), 3};
// One number serves as the key of the course and of its drill options row, so the course statement
// can use %1 for both columns.
constexpr int TestNum = 960;
const QString TestName = QStringLiteral("Cadences");

// Rows come before the rows that refer to them: options, course, entry, then the entry's
// questions. The entry draws 2 questions at 10 marks each, and the grading test's expected
// description, "question 1/2" and "marks -/10", follows from these two values.
QStringList testStatements()
{
    // The library drill needs chord symbols in the test's drill options.
    return {QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM) VALUES (%1)").arg(TestNum),
            QStringLiteral("INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) VALUES (%1, 9, 1)")
                .arg(TestNum),
            QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_NAME, COURSE_TYPE, RETAKE, RESUME, "
                           "DRILL_OPTIONS_NUM) VALUES (%1, '%2', 1, 2, 1, %1)")
                .arg(TestNum)
                .arg(TestName),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE) VALUES (%1, 1, 4)")
                .arg(TestNum),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS, MARKS_PER_QUESTION) "
                           "VALUES (%1, 1, 2, 10)")
                .arg(TestNum),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, "
                           "QUESTION_NUM) VALUES (%1, 1, 1, 300)")
                .arg(TestNum),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, "
                           "QUESTION_NUM) VALUES (%1, 1, 2, 301)")
                .arg(TestNum)};
}

// The attempt tables as the teacher reads them.
QStringList attemptRows(const QSqlDatabase &database)
{
    // The rows of four queries go into one flat list, with "--" after each query's rows, so a row
    // that turns up in another table cannot compare equal. ORDER BY keeps two readings of
    // unchanged tables identical.
    QStringList rows;
    for (const char *sql : {"SELECT COURSE_USER_NUM, LAST_ATTEMPT_NUM, LAST_ENTRY_NUM FROM G_COURSE_USER ORDER BY 1",
                            "SELECT COURSE_ATTEMPT_NUM, ATTEMPT_RESULT FROM G_COURSE_ATTEMPT ORDER BY 1",
                            "SELECT ENTRY_NUM, ENTRY_ATTEMPT_NUM, RESULT_DATE FROM G_COURSE_RESULT ORDER BY 1, 2",
                            "SELECT DRILL_QUESTION_NUM, QUESTION_NUM, QUESTION_ACTION FROM G_COURSE_RESULT_QUESTION "
                            "ORDER BY 1"})
        rows << TPackagedTestDatabase::rows(database, QString::fromLatin1(sql)) << QStringLiteral("--");
    return rows;
}

} // namespace

// The fixture holds one served database and two connections to it, one for each account. The
// attempt is written through mAnn and read through mTeacher, so what the teacher sees has passed
// through the database.
class TstTestGradingRunnerCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void teacherGradesTheStudentsAttempt();

private:
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    QSqlDatabase mAnn;
    QSqlDatabase mTeacher;
    // Stays 0 until the lookup in initTestCase succeeds.
    int mAnnNum = 0;
};

// Each step feeds the next: the authority set up first is handed to serve, the prepared file is
// what gets served, and both connections need the running process. A failing step stops here with
// its own error text.
void TstTestGradingRunnerCloud::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString path = mFolder.filePath(QStringLiteral("standin.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(path, {Ann, Teacher}, testStatements(), &error), qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(path, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    mAnn = TCloudPeerFixture::openConnection(QStringLiteral("grading-ann"), *mStandIn, Ann, &error);
    QVERIFY2(mAnn.isOpen(), qPrintable(error));
    mTeacher = TCloudPeerFixture::openConnection(QStringLiteral("grading-teacher"), *mStandIn, Teacher, &error);
    QVERIFY2(mTeacher.isOpen(), qPrintable(error));
    // A missing row would give 0 after toInt, which the check below rejects before any attempt
    // could be stored under a wrong user.
    mAnnNum = TPackagedTestDatabase::value(mAnn, QStringLiteral("SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'ann'"))
                  .toInt();
    QVERIFY(mAnnNum > 0);
    // The question contents go into the in-memory question library, while the database holds just
    // their numbers. 300 and 301 must match the G_COURSE_ENTRY_QUESTION rows.
    for (const int questionNum : {300, 301}) {
        auto question = TContentQuestionPtr::create();
        question->questionNum = questionNum;
        question->questionType = TDrill::Question::MultipleChoice;
        question->name.setText(QStringLiteral("Question %1").arg(questionNum));
        question->instructions.setText(QStringLiteral("Answer question %1").arg(questionNum));
        question->choicePositionRandom = false;
        for (const bool correct : {true, false}) {
            auto choice = TQuestionChoicePtr::create();
            choice->owner = question;
            choice->questionNum = questionNum;
            choice->choiceNum = question->nextChoiceNum();
            // The size is read before the append, so the correct choice gets sequence number 1 and
            // the wrong one 2.
            choice->choiceSeqNum = int(question->choices.size()) + 1;
            choice->choiceText.setText(correct ? QStringLiteral("Perfect") : QStringLiteral("Plagal"));
            choice->isCorrectAnswer = correct;
            question->choices.append(choice);
        }
        TContentQuestionData::instance()->addQuestion(question, TContentQuestionUserOverridePtr::create());
    }
}

void TstTestGradingRunnerCloud::cleanupTestCase()
{
    // The library is a process-wide instance, so its questions do not go away with this test
    // object.
    TContentQuestionData::instance()->clear();
    // Qt wants no QSqlDatabase handle left on a connection when removeDatabase is called. The name
    // is therefore read first, then the handle is closed and replaced by an empty one.
    for (QSqlDatabase *database : {&mAnn, &mTeacher}) {
        const QString name = database->connectionName();
        database->close();
        *database = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    // The process stops last, when neither connection needs it any more.
    mStandIn.reset();
}

void TstTestGradingRunnerCloud::teacherGradesTheStudentsAttempt()
{
    TScriptedAnswers::startQueue();
    // A failing QVERIFY returns from the function at once; the guard clears the answer queue on
    // that path too.
    const auto guard = qScopeGuard([] { TScriptedAnswers::clear(); });
    QWidget window;
    TAppSession student;
    student.setDatabase(mAnn);
    student.currentUser()->userNum = mAnnNum;
    // The library check generates each drawn question through the syllabus, which needs
    // the chord library's jazz symbols.
    TTaskResult read;
    // The chords land in a shared instance, so reading them through the teacher's connection
    // serves the student's session as well.
    QVERIFY2(TChordData::instance()->readDB(read, mTeacher), qPrintable(read.fullMessage()));
    auto syllabus = TSyllabusPtr::create();
    syllabus->syllabusNum = TClass::DefaultSyllabusNum;
    // Enables each symbol of each chord in the default syllabus, so no drawn question can fall
    // outside it.
    for (const auto &chord : std::as_const(TChordData::instance()->chords)) {
        for (const auto &symbol : std::as_const(chord->symbols))
            syllabus->drillOptions.jazzSymbols.append({symbol->symbolNum, true});
    }
    student.syllabi()->append(syllabus);
    QList<int> drawn;
    {
        // The student's runner lives in this inner scope only. It is gone before the teacher
        // reads, so grading cannot lean on its memory.
        TTestRunner runner(&student, &window, nullptr, nullptr, TLtiTaskPtr(), true);
        // startTest opens its confirmation box inside the call, so the answer has to be queued
        // beforehand.
        TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, TestName, {}});
        QVERIFY2(runner.startTest(TestNum, false, false), qPrintable(runner.taskResult.fullMessage()));
        // The drawn order is kept for the comparison with what the grading runner reads back.
        drawn = runner.entries.first()->entryQuestionNums();
    }
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    const QStringList before = attemptRows(mTeacher);
    // Only the second query yields two columns, so "1|0" is attempt number 1 with result 0, as the
    // student's runner left it.
    QVERIFY2(before.contains(QStringLiteral("1|0")), qPrintable(before.join(QLatin1Char(' '))));

    TAppSession teacher;
    teacher.setDatabase(mTeacher);
    // The teacher's number differs from the student's on purpose: runner.userNum can equal mAnnNum
    // below only if it comes from the argument of loadForGrading.
    teacher.currentUser()->userNum = mAnnNum + 1;
    TTestGradingRunner runner(&teacher, nullptr, &window);
    QVERIFY2(runner.loadForGrading(mAnnNum, TestNum, 1), qPrintable(runner.taskResult.fullMessage()));
    QCOMPARE(runner.userNum, mAnnNum);
    QCOMPARE(runner.entries.first()->entryQuestionNums(), drawn);
    // The student answered nothing, hence "unanswered" and a dash for the marks, out of the
    // entry's 10 marks per question.
    QCOMPARE(runner.questionDescription(),
             QStringLiteral("Entry 1/1, question 1/2, id %1, unanswered, marks -/10").arg(drawn.at(0)));
    // The write has to be refused with a message, and the same four queries must then give the
    // list taken before grading.
    QVERIFY(!runner.writeEntryResult(TCourseEnumsNS::cdaContinue, true));
    QCOMPARE(runner.taskResult.message(), QStringLiteral("writeEntryResult: Attempt to write when grading."));
    QCOMPARE(attemptRows(mTeacher), before);
}

QTEST_MAIN(TstTestGradingRunnerCloud)
#include "tst_test_grading_runner_cloud.moc"
