// The demo school in the main window: signed in through the real login dialog to the local
// service, the teacher presses Messages, writes a new pop-up message to student1 and
// leaves the page, which stores it through the service and marks the home page for a new
// read of its messages; student1's next sign-in pops the
// message up, and the student's toolbar has no Messages button. Each sign-in runs in a
// process of its own.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/session/app_session.h"
#include "application/startup/koldar_main.h"
#include "content/users/user_list.h"
#include "forms/admin/messages/admin_message_page.h"
#include "forms/main/main_page_student_home.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/html/html_editor.h"
#include "widget/html/html_text_edit.h"
#include "widget/value/table_widget.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

namespace {

const TWindowStep::TStepVariables Steps("KD_MESSAGES");
const QString MessageName = QStringLiteral("Concert notice");
const QString MessageText = QStringLiteral("The spring concert is on Friday at six.");
const QString WriteStep = QStringLiteral("write");
const QString ReadStep = QStringLiteral("read");

// The pages of the sign-in's Messages pop-ups, as the window asked to show them.
QStringList &messagePopups()
{
    static QStringList shown;
    return shown;
}

// The sign-in's dialogs get their usual answers and its Messages pop-ups are kept; any
// other error or warning box is answered and written to the step's output, so the step
// goes on to fail where the road broke.
void answerTheBoxes()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("TLessonViewerModal") && asking.title == QLatin1String("Messages"))
            messagePopups().append(asking.text);
        if (asking.kind == QLatin1String("error") || asking.kind == QLatin1String("warning")) {
            qWarning().noquote() << "unexpected" << asking.kind << asking.title << asking.text << asking.detail;
            return QMessageBox::Ok;
        }
        return TSignIn::usualAnswer(asking);
    });
}

// "name|popup|applications|login of each recipient" of the stored messages with the name,
// read through the session's connection.
QStringList storedMessages(const QSqlDatabase &database)
{
    QSqlQuery query(database);
    QStringList rows;
    if (!query.exec(QStringLiteral("SELECT M.MESSAGE_NAME, M.SHOW_POPUP, (SELECT LIST(A.APP_NUM) FROM G_SCHOOL_MESSAGE_APP A "
                                   "WHERE A.MESSAGE_NUM = M.MESSAGE_NUM), (SELECT LIST(U.LOGIN_NAME) FROM G_USER_MESSAGE R "
                                   "JOIN G_USER U ON U.USER_NUM = R.USER_NUM WHERE R.MESSAGE_NUM = M.MESSAGE_NUM) "
                                   "FROM G_SCHOOL_MESSAGE M WHERE M.MESSAGE_NAME = '%1'")
                        .arg(MessageName))) {
        qWarning() << query.lastError().text();
        return rows;
    }
    while (query.next())
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                         query.value(3).toString());
    return rows;
}

} // namespace

class TstKoldarMainMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void teacherWritesAPopUpToTheStudent();

private:
    void writeMessage(TKoldarMain &window, TSignIn::TUser &teacher);
    void readMessage(TKoldarMain &window, TSignIn::TUser &student);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainMessages::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainMessages::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainMessages::teacherWritesAPopUpToTheStudent()
{
    if (Steps.inWindowProcess()) {
        answerTheBoxes();
        if (Steps.step() == WriteStep)
            Steps.inWindow(mIdentity, this, &TstKoldarMainMessages::writeMessage, TWindowStep::TSignInCheck::SignedIn);
        else
            Steps.inWindow(mIdentity, this, &TstKoldarMainMessages::readMessage, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    const QString function = QStringLiteral("teacherWritesAPopUpToTheStudent");
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, function, &output, mDemo.accounts.value(QStringLiteral("Teacher")).loginName,
                       WriteStep),
             "the teacher's window failed");
    QVERIFY2(Steps.run(mDemo, mFolder, function, &output, QStringLiteral("student1"), ReadStep),
             "the student's window failed");
}

void TstKoldarMainMessages::writeMessage(TKoldarMain &window, TSignIn::TUser &teacher)
{
    Q_UNUSED(teacher)
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    // The teacher's home page, once shown, has read its messages.
    QAction *homeButton = pages->toolBarAction(STUDENT_HOME_PAGE);
    QVERIFY(homeButton && homeButton->isVisible());
    homeButton->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->pageId() == STUDENT_HOME_PAGE, 30000);
    auto *home = qobject_cast<TMainPageStudentHome *>(pages->currentPage());
    QVERIFY(home);
    QTRY_VERIFY_WITH_TIMEOUT(!home->reloadFlags().needMessages, 30000);
    QAction *button = pages->toolBarAction(ADMIN_SCHOOL_MESSAGES);
    QVERIFY(button && button->isVisible());
    button->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->pageId() == ADMIN_SCHOOL_MESSAGES, 30000);
    auto *page = qobject_cast<TAdminMessagePage *>(pages->currentPage());
    QVERIFY(page);
    const QSqlDatabase database = window.session().database();
    QVERIFY(storedMessages(database).isEmpty());

    page->findChild<QAbstractButton *>(QStringLiteral("btnNewMessage"))->click();
    const int messageNum = page->shownMessage();
    QVERIFY(messageNum > 0);
    auto *name = page->findChild<QLineEdit *>(QStringLiteral("messageName"));
    QVERIFY(name && name->isEnabled());
    QTest::keyClicks(name, MessageName);
    auto *text = page->findChild<HtmlEditor *>(QStringLiteral("messageText"));
    QVERIFY(text);
    QTest::keyClicks(text->textEdit(), MessageText);
    page->findChild<QCheckBox *>(QStringLiteral("showPopup"))->setChecked(true);
    int studentNum = 0;
    for (const TUserPtr &user : window.session().users()) {
        if (user->loginName == QLatin1String("student1"))
            studentNum = user->userNum;
    }
    QVERIFY(studentNum > 0);
    auto *users = page->findChild<TTableWidget *>(QStringLiteral("users"));
    const int row = users->rowOfValue(studentNum);
    QVERIFY(row >= 0 && !users->isRowHidden(row));
    users->item(row, 0)->setCheckState(Qt::Checked);

    // Leaving the page for another stores the message through the service.
    QAction *syllabus = pages->toolBarAction(ADMIN_SYLLABUS);
    QVERIFY(syllabus);
    syllabus->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->pageId() == ADMIN_SYLLABUS, 30000);
    QCOMPARE(storedMessages(database), QStringList{MessageName + QStringLiteral("|1|1,2|student1")});
    // The save told the home page, which reads its messages again when it is next shown.
    QVERIFY(home->reloadFlags().needMessages);
}

void TstKoldarMainMessages::readMessage(TKoldarMain &window, TSignIn::TUser &student)
{
    Q_UNUSED(student)
    QVERIFY2(std::any_of(messagePopups().cbegin(), messagePopups().cend(),
                         [](const QString &html) { return html.contains(MessageText); }),
             qPrintable(messagePopups().join(QLatin1Char('\n'))));
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QVERIFY(!pages->toolBarAction(ADMIN_SCHOOL_MESSAGES));
    QVERIFY(pages->toolBarAction(MAIN_TOOLBAR_HELP));
}

QTEST_MAIN(TstKoldarMainMessages)
#include "tst_koldar_main_messages.moc"
