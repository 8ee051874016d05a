// The teacher of the demo school in the main window: the grading page is a button of the
// toolbar; it lists the "Theory Check" attempt that a
// student handed in, and "Don't grade selected" takes it off the list and stores a grading
// by the teacher, read back through the service. The student's attempt is written through
// the service as the student. The sign-in runs in a process of its own.

#include "grading_window_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/startup/koldar_main.h"
#include "content/course/grading_task_list.h"
#include "database/database/database.h"
#include "forms/admin/pages/admin_grading_page.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/value/table_widget.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>

namespace {

const TWindowStep::TStepVariables Steps("KD_GRADING");
// The student whose handed-in test the window's step sets aside.
const char *const StudentVariable = "KD_GRADING_STUDENT";

const QString DemoTest = QStringLiteral("Theory Check");

using TSignIn::TAccount;

QSqlDatabase serviceConnection(const QString &name, const TAccount &account, const TCloudPeerProcess &peer)
{
    return TDatabase::addCloudConnection(name, QStringLiteral("DEMO"), account.loginName, account.password, 2, true,
                                         peer.entryPoint().toString(), true);
}

} // namespace

class TstKoldarMainGrading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void teacherSetsAHandedInTestAside();

private:
    // The student's handed-in attempt, written through the service as the student.
    QString writeAttempt(const TAccount &student);
    // The window's step, as the teacher: no box of the grading page's may come up in it.
    void useWindow(TKoldarMain &window, TSignIn::TUser &teacher);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainGrading::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainGrading::init()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) { return TSignIn::usualAnswer(asking); });
}

void TstKoldarMainGrading::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

QString TstKoldarMainGrading::writeAttempt(const TAccount &student)
{
    QSqlDatabase database = serviceConnection(QStringLiteral("grading-student"), student, *mDemo.peer);
    if (!database.open())
        return database.lastError().text();
    const QString user = QStringLiteral("(SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = '%1')").arg(student.loginName);
    const QStringList statements{
        QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, TEST_NUM, LAST_ATTEMPT_NUM) SELECT "
                       "COALESCE(MAX(COURSE_USER_NUM), 0) + 1, %1, (SELECT COURSE_NUM FROM G_COURSE WHERE COURSE_NAME "
                       "= '%2'), 1 FROM G_COURSE_USER")
            .arg(user, DemoTest),
        QStringLiteral("UPDATE OR INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT, "
                       "TEST_SUBMITTED) VALUES ((SELECT MAX(COURSE_USER_NUM) FROM G_COURSE_USER WHERE USER_NUM = %1), 1, "
                       "6, CURRENT_TIMESTAMP)")
            .arg(user),
        QStringLiteral("UPDATE OR INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                       "GRADING_NUM, GRADING_STATUS) VALUES ((SELECT MAX(COURSE_USER_NUM) FROM G_COURSE_USER WHERE "
                       "USER_NUM = %1), 1, 0, 1)")
            .arg(user)};
    QString error;
    for (const QString &statement : statements) {
        QSqlQuery query(database);
        if (!query.exec(statement)) {
            error = statement + QStringLiteral(": ") + query.lastError().text();
            break;
        }
    }
    database.close();
    return error;
}

void TstKoldarMainGrading::teacherSetsAHandedInTestAside()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainGrading::useWindow, TWindowStep::TSignInCheck::SignedIn);
        return;
    }

    const TAccount student = mDemo.accounts.value(QStringLiteral("Student"));
    const QString error = writeAttempt(student);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const TAccount account = mDemo.accounts.value(QStringLiteral("Teacher"));
    QProcessEnvironment graded;
    graded.insert(QString::fromLatin1(StudentVariable), student.loginName);
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherSetsAHandedInTestAside"), &output, account.loginName,
                       QString(), graded),
             "the teacher's window failed");

    // The grading the teacher's page stored: a second pass, set aside, by the teacher.
    QSqlDatabase database = serviceConnection(QStringLiteral("grading-teacher"), account, *mDemo.peer);
    QVERIFY2(database.open(), qPrintable(database.lastError().text()));
    QSqlQuery query(database);
    QVERIFY2(query.exec(QStringLiteral("SELECT G.GRADING_NUM, G.GRADING_STATUS, U.LOGIN_NAME FROM G_COURSE_ATTEMPT_GRADING G "
                                       "JOIN G_USER U ON U.USER_NUM = G.GRADING_USER_NUM JOIN G_COURSE_USER CU ON "
                                       "CU.COURSE_USER_NUM = G.COURSE_USER_NUM JOIN G_USER S ON S.USER_NUM = CU.USER_NUM "
                                       "WHERE S.LOGIN_NAME = '%1'")
                                    .arg(student.loginName)),
             qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 1);
    QCOMPARE(query.value(1).toInt(), 2);
    QCOMPARE(query.value(2).toString(), account.loginName);
    QVERIFY(!query.next());
    query.finish();
    database.close();
}

void TstKoldarMainGrading::useWindow(TKoldarMain &window, TSignIn::TUser &teacher)
{
    TAdminGradingPage *page = TGradingWindow::openPage(window);
    QVERIFY2(page, "the grading page did not open from the toolbar");
    auto *table = page->findChild<TTableWidget *>(QStringLiteral("taskList"));
    QVERIFY(table);
    const QString student = qEnvironmentVariable(StudentVariable);
    const int row = TGradingWindow::taskRow(table, student, DemoTest);
    QVERIFY2(row >= 0, qPrintable(QStringLiteral("%1 rows").arg(table->rowCount())));
    QCOMPARE(table->item(row, 3)->text(), QStringLiteral("1"));
    table->item(row, 0)->setCheckState(Qt::Checked);
    QAction *dontGrade = page->findChild<QAction *>(QStringLiteral("actionDontGradeSelected"));
    QVERIFY(dontGrade && dontGrade->isEnabled());
    dontGrade->trigger();
    const QString login = QStringLiteral("(%1)").arg(student);
    for (int r = 0; r < table->rowCount(); ++r)
        QVERIFY(!table->item(r, 1)->text().endsWith(login));
    // Boxes of the sign-in (a MIDI device missing) may come; none of the grading page's.
    for (const QString &box : std::as_const(teacher.boxes))
        QVERIFY2(!box.contains(QLatin1String("could not")), qPrintable(box));
}

QTEST_MAIN(TstKoldarMainGrading)
#include "tst_koldar_main_grading.moc"
