// The teacher of the demo school in the main window: the Library button opens the library
// page, whose question list makes a new question (the window asked for the question editor
// on it, where the teacher names it, makes it a presentation, writes its instructions and
// closes it, which stores it through the service), copies its usage to the clipboard and marks it a
// favourite of the teacher; the teacher may not delete it. The sign-in runs in a process of
// its own.

#include "library_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "content/users/user.h"
#include "forms/admin/content_files/admin_content_file_page.h"
#include "forms/admin/question_list/admin_content_question_list_page.h"
#include "widget/admin/admin_ids.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QtTest>
#include <QtWidgets/QToolButton>

namespace {

const TWindowStep::TStepVariables Steps("KD_QUESTION_LIST");

} // namespace

class TstKoldarMainQuestionList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void teacherMakesAQuestionInTheLibrary();

private:
    void useWindow(TKoldarMain &window, TSignIn::TUser &teacher);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainQuestionList::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainQuestionList::init()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) { return TSignIn::usualAnswer(asking); });
}

void TstKoldarMainQuestionList::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainQuestionList::teacherMakesAQuestionInTheLibrary()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainQuestionList::useWindow);
        return;
    }
    const TSignIn::TAccount account = mDemo.accounts.value(QStringLiteral("Teacher"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("teacherMakesAQuestionInTheLibrary"), &output, account.loginName),
             "the teacher's window failed");
}

void TstKoldarMainQuestionList::useWindow(TKoldarMain &window, TSignIn::TUser &teacher)
{
    TAdminContentFilePage *page = TLibraryRoad::openLibrary(window);
    QVERIFY2(page, "no Library page");
    auto *list = page->findChild<TAdminContentQuestionListPage *>();
    QVERIFY2(list, "the library page holds no question list");

    // New question: the window asked for its editor; nothing is stored before its save.
    QSignalSpy requests(list, &TAdminPage::showAdmin);
    auto *newQuestion = list->findChild<QAction *>(QStringLiteral("actionNewQuestion"));
    QVERIFY(newQuestion && newQuestion->isEnabled());
    newQuestion->trigger();
    QVERIFY(!requests.isEmpty());
    QCOMPARE(requests.constFirst().at(0).toInt(), ADMIN_CONTENT_QUESTION);
    QCOMPARE(requests.constFirst().at(1).toULongLong(), 1ULL);
    const int questionNum = requests.constFirst().at(2).toInt();
    QVERIFY(questionNum >= 1000000);
    const QSqlDatabase database = window.session().database();
    const QString appNum = QStringLiteral("SELECT APP_NUM FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1").arg(questionNum);
    QCOMPARE(TLibraryRoad::firstColumn(database, appNum), QStringList());
    QCOMPARE(list->shownNum(), questionNum);

    // The window shows the question editor over the pages on the new question; the teacher
    // names it, writes its instructions and closes it, which stores them through the service.
    TLibraryRoad::writePresentation(window, questionNum, QStringLiteral("Tonic by ear"), QStringLiteral("Sing the tonic."),
                                    teacher);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(TLibraryRoad::firstColumn(
                database,
                QStringLiteral("SELECT INSTRUCTIONS FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1").arg(questionNum))
                .join(QString())
                .contains(QLatin1String("Sing the tonic.")));
    QCOMPARE(TLibraryRoad::firstColumn(database, appNum), QStringList{QStringLiteral("2")});

    // A teacher does not delete questions.
    auto *remove = list->findChild<QToolButton *>(QStringLiteral("btnDelete"));
    QVERIFY(remove && !remove->isEnabled());

    // The new question is used nowhere: the headings alone.
    QGuiApplication::clipboard()->clear();
    teacher.boxes.clear();
    list->findChild<QAction *>(QStringLiteral("actionUsageCopy"))->trigger();
    QVERIFY2(teacher.boxes.isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("Syllabus\nSyllabus,Program,Topic,Level\n\nTests\nProgram,Test,Entry,Title,Plays\n\n"
                            "Courses\nProgram,Course,Entry,Title\n"));

    // The favourite is the teacher's.
    auto *favourite = list->findChild<QToolButton *>(QStringLiteral("btnFavourite"));
    QVERIFY(favourite && favourite->isEnabled() && !favourite->isChecked());
    favourite->click();
    const int userNum = window.session().currentUser()->userNum;
    QCOMPARE(TLibraryRoad::firstColumn(
                 database,
                 QStringLiteral("SELECT USER_NUM FROM L_USER_QUESTION_FAVOURITE WHERE QUESTION_NUM = %1").arg(questionNum)),
             QStringList{QString::number(userNum)});
}

QTEST_MAIN(TstKoldarMainQuestionList)
#include "tst_koldar_main_question_list.moc"
