// Who may change or discard a library question: the question's own locks (supplied, results
// of courses or tests, used by courses, tests or levels) and the signed-in user's access
// level where the school's security level puts access levels in force.

#include "forms/admin/content_question/question_editable_by_user.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/library/content_question.h"
#include "content/library/question_library_settings.h"
#include "content/users/user.h"

#include <QtTest/QtTest>

// Checks questionEditableByUser against a table in which each row gives one question state, one
// security level, one signed-in user or none, and the answer expected. Qt Test calls rule_data
// once to build the table, then init, rule and cleanup for each row. The rule reads two settings
// shared by the whole process, so init saves them, rule overwrites them from the row and cleanup
// puts them back. The question and the session are built afresh inside rule, so no row depends on
// an earlier one.
class TstQuestionEditableByUser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void rule_data();
    void rule();

private:
    // Both fields hold what init found; the initial values are overwritten before a row runs.
    int mSecurityLevel = 0;
    bool mAllowEditingWithResults = false;
};

void TstQuestionEditableByUser::init()
{
    mSecurityLevel = TProgramSettings::instance()->mSecurityLevel;
    mAllowEditingWithResults = TQuestionLibrarySettings::current().allowEditingQuestionsWithResults;
}

// Restoring here rather than at the end of rule matters because a failed QCOMPARE returns from
// rule at once, while Qt Test still calls cleanup.
void TstQuestionEditableByUser::cleanup()
{
    TProgramSettings::instance()->mSecurityLevel = mSecurityLevel;
    TQuestionLibrarySettings::current().allowEditingQuestionsWithResults = mAllowEditingWithResults;
}

// Values are streamed by position, so each row must follow the column order below and match the
// column types exactly; this is why the access levels are cast to int.
void TstQuestionEditableByUser::rule_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("hasResults");
    QTest::addColumn<bool>("allowEditingWithResults");
    QTest::addColumn<bool>("hasPracticeResults");
    QTest::addColumn<bool>("usedByCourses");
    QTest::addColumn<bool>("usedByLevels");
    QTest::addColumn<int>("securityLevel");
    // -1: nobody signed in.
    QTest::addColumn<int>("access");
    QTest::addColumn<bool>("expected");

    // At level 2 the unlocked question is refused to a student; the rows with 1 and 0 expect the
    // same student to be let through.
    const int inForce = 2;
    const int admin = int(TUserAccessLevel::Admin);
    QTest::newRow("unlocked, administrator") << true << false << false << false << false << false << inForce << admin << true;
    QTest::newRow("unlocked, system administrator")
        << true << false << false << false << false << false << inForce << int(TUserAccessLevel::SysAdmin) << true;
    QTest::newRow("unlocked, teacher")
        << true << false << false << false << false << false << inForce << int(TUserAccessLevel::Teacher) << false;
    QTest::newRow("unlocked, assistant")
        << true << false << false << false << false << false << inForce << int(TUserAccessLevel::Assistant) << false;
    QTest::newRow("unlocked, student")
        << true << false << false << false << false << false << inForce << int(TUserAccessLevel::Student) << false;
    QTest::newRow("unlocked, nobody signed in") << true << false << false << false << false << false << inForce << -1 << false;
    QTest::newRow("unlocked, student, no access levels")
        << true << false << false << false << false << false << 1 << int(TUserAccessLevel::Student) << true;
    QTest::newRow("unlocked, student, single user")
        << true << false << false << false << false << false << 0 << int(TUserAccessLevel::Student) << true;
    // Unlike hasResults, practice results alone do not lock the question.
    QTest::newRow("practice results only, administrator")
        << true << false << false << true << false << false << inForce << admin << true;
    QTest::newRow("supplied, administrator") << false << false << false << false << false << false << inForce << admin << false;
    // Levels out of force lift only the check on the user: the question's own lock still refuses.
    QTest::newRow("supplied, no access levels") << false << false << false << false << false << false << 1 << admin << false;
    QTest::newRow("results, administrator") << true << true << false << false << false << false << inForce << admin << false;
    QTest::newRow("results allowed by the settings, administrator")
        << true << true << true << false << false << false << inForce << admin << true;
    // Paired with the row above: the setting lifts the results lock for both users, but at level 2
    // the teacher is still refused by access level.
    QTest::newRow("results allowed by the settings, teacher")
        << true << true << true << false << false << false << inForce << int(TUserAccessLevel::Teacher) << false;
    // The setting lifts only the results lock, so editable being false still decides the answer.
    QTest::newRow("supplied with results allowed, administrator")
        << false << true << true << false << false << false << inForce << admin << false;
    QTest::newRow("used by courses, administrator") << true << false << false << false << true << false << inForce << admin << false;
    QTest::newRow("used by levels, administrator") << true << false << false << false << false << true << inForce << admin << false;
    QTest::newRow("used by levels, no access levels") << true << false << false << false << false << true << 1 << admin << false;
}

void TstQuestionEditableByUser::rule()
{
    QFETCH(bool, editable);
    QFETCH(bool, hasResults);
    QFETCH(bool, allowEditingWithResults);
    QFETCH(bool, hasPracticeResults);
    QFETCH(bool, usedByCourses);
    QFETCH(bool, usedByLevels);
    QFETCH(int, securityLevel);
    QFETCH(int, access);
    QFETCH(bool, expected);

    TProgramSettings::instance()->mSecurityLevel = securityLevel;
    TQuestionLibrarySettings::current().allowEditingQuestionsWithResults = allowEditingWithResults;

    TAppSession session(false);
    // With -1 the block is skipped and the session keeps no current user; any access level used in
    // a row must therefore convert to zero or more.
    if (access >= 0) {
        TUser user;
        user.userNum = 1000010;
        user.access = TUserAccessLevel(access);
        session.setCurrentUser(user, false, false);
    }

    // The question exists only in memory, and fields not set here keep their defaults.
    TContentQuestion question;
    question.questionNum = 1000001;
    question.editable = editable;
    question.hasResults = hasResults;
    question.hasPracticeResults = hasPracticeResults;
    question.usedByCourses = usedByCourses;
    question.usedByLevels = usedByLevels;

    QCOMPARE(questionEditableByUser(session, question), expected);
}

// The rule needs no widgets, so the test runs without a GUI application or a display.
QTEST_GUILESS_MAIN(TstQuestionEditableByUser)
#include "tst_question_editable_by_user.moc"
