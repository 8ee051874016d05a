// A student of the demo school in the main window, signed in to a local service that waits
// before each answer, in a process of its own. The home page, hidden, hears that the
// messages changed; shown again, it starts its short timer to reload, and a read of another
// form goes to the service at once. The timer runs out while that read waits for its
// answer: the page reloads after it, without a second request inside the wait (which the
// connection refuses) and without an error box.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "forms/main/main_page_student_home.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

const TWindowStep::TStepVariables Steps("KD_HOME_WAIT");
// How long the service waits before each answer: longer than the page's timer.
constexpr int AnswerDelayMs = 300;

} // namespace

class TstKoldarMainHomeWait : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void homeReloadsAfterAnotherRequestsWait();

private:
    void showHomeDuringARead(TKoldarMain &window, TSignIn::TUser &student);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainHomeWait::initTestCase()
{
    mDemo.peerOptions = {QStringLiteral("--delay"), QString::number(AnswerDelayMs)};
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainHomeWait::init()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) { return TSignIn::usualAnswer(asking); });
}

void TstKoldarMainHomeWait::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainHomeWait::homeReloadsAfterAnotherRequestsWait()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainHomeWait::showHomeDuringARead,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("homeReloadsAfterAnotherRequestsWait"), &output),
             "the student's window failed");
}

void TstKoldarMainHomeWait::showHomeDuringARead(TKoldarMain &window, TSignIn::TUser &student)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    auto *home = qobject_cast<TMainPageStudentHome *>(pages->page(STUDENT_HOME_PAGE));
    QVERIFY(home);
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() == home && home->isVisible() && !home->reloadFlags().any(), 60000);
    const QStringList boxesBefore = student.boxes;

    QVERIFY(pages->showPage(STUDENT_PRACTISE_PAGE));
    QTRY_VERIFY_WITH_TIMEOUT(!home->isVisible(), 30000);
    Q_EMIT window.session().messagesChanged();
    QVERIFY(home->reloadFlags().any());

    // Shown again, then a read of the session's connection waits for the slow answer.
    QVERIFY(pages->showPage(STUDENT_HOME_PAGE));
    QVERIFY(home->isVisible());
    TSqlQuery query(window.session().database());
    TTaskResult result;
    QElapsedTimer waited;
    waited.start();
    QVERIFY2(query.exec(result, QStringLiteral("SELECT COUNT(*) FROM G_CLASS")), qPrintable(result.fullMessage()));
    QVERIFY(query.next());
    // The page's timer ran out during the wait.
    QVERIFY(waited.elapsed() >= AnswerDelayMs);
    QVERIFY(home->reloadFlags().any());

    QTRY_VERIFY_WITH_TIMEOUT(!home->reloadFlags().any(), 30000);
    QCOMPARE(student.boxes, boxesBefore);
}

QTEST_MAIN(TstKoldarMainHomeWait)
#include "tst_koldar_main_home_wait.moc"
