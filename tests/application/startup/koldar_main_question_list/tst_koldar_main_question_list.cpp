// The teacher of the demo school in the main window: the Library button opens the library
// page, whose question list makes a new question (stored through the service, and the window
// asked for the question editor on it, where the teacher names it, makes it a presentation,
// writes its instructions and closes it), copies its usage to the clipboard and marks it a
// favourite of the teacher; the teacher may not delete it. The sign-in runs in a process of
// its own.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "content/users/user.h"
#include "forms/admin/content_question/admin_content_question.h"
#include "forms/admin/question_list/admin_content_question_list_page.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/html/html_editor.h"
#include "widget/html/html_text_edit.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

namespace {

const TWindowStep::TStepVariables Steps("KD_QUESTION_LIST");

// The first column of every row of the query on the session's connection to the service.
QStringList values(const QSqlDatabase &database, const QString &sql)
{
    QSqlQuery query(database);
    if (!query.exec(sql))
        return {QStringLiteral("error: ") + query.lastError().text()};
    QStringList read;
    while (query.next())
        read.append(query.value(0).toString().trimmed());
    return read;
}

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
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QAction *library = pages->toolBarAction(ADMIN_CONTENT_FILE);
    QVERIFY2(library && library->isVisible(), "no Library button");
    library->trigger();
    QVERIFY(QTest::qWaitFor(
        [pages] { return pages->currentPage() && pages->currentPage()->pageId() == ADMIN_CONTENT_FILE; }, 30000));
    auto *list = pages->currentPage()->findChild<TAdminContentQuestionListPage *>();
    QVERIFY2(list, "the library page holds no question list");

    // New question: stored through the service, and the window asked for its editor.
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
    QCOMPARE(values(database, QStringLiteral("SELECT APP_NUM FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1").arg(questionNum)),
             QStringList{QStringLiteral("2")});
    QCOMPARE(list->shownNum(), questionNum);

    // The window shows the question editor over the pages on the new question; the teacher
    // names it, writes its instructions and closes it, which stores them through the service.
    QTRY_VERIFY_WITH_TIMEOUT(!window.formStack().isEmpty(), 30000);
    auto *editor = qobject_cast<TAdminContentQuestion *>(window.formStack().constLast());
    QVERIFY(editor);
    QTRY_VERIFY_WITH_TIMEOUT(editor->isVisible(), 30000);
    QCOMPARE(editor->shownQuestionNum(), questionNum);
    auto *nameEdit = editor->findChild<QLineEdit *>(QStringLiteral("edtQuestionName"));
    QVERIFY(nameEdit && nameEdit->isEnabled());
    nameEdit->selectAll();
    QTest::keyClicks(nameEdit, QStringLiteral("Tonic by ear"));
    auto *presentation = editor->findChild<QRadioButton *>(QStringLiteral("questionTypePresentation"));
    QVERIFY(presentation && presentation->isEnabled());
    presentation->click();
    auto *instructions = editor->findChild<HtmlEditor *>(QStringLiteral("htmlEditor"));
    QVERIFY(instructions);
    QTest::keyClicks(instructions->textEdit(), QStringLiteral("Sing the tonic."));
    teacher.boxes.clear();
    QTimer::singleShot(0, editor, &QWidget::close);
    QTRY_VERIFY2_WITH_TIMEOUT(window.formStack().isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))), 30000);
    QVERIFY2(teacher.boxes.isEmpty(), qPrintable(teacher.boxes.join(QLatin1Char('\n'))));
    QVERIFY(values(database, QStringLiteral("SELECT INSTRUCTIONS FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1")
                                 .arg(questionNum))
                .join(QString())
                .contains(QLatin1String("Sing the tonic.")));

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
    QCOMPARE(values(database,
                    QStringLiteral("SELECT USER_NUM FROM L_USER_QUESTION_FAVOURITE WHERE QUESTION_NUM = %1").arg(questionNum)),
             QStringList{QString::number(userNum)});
}

QTEST_MAIN(TstKoldarMainQuestionList)
#include "tst_koldar_main_question_list.moc"
