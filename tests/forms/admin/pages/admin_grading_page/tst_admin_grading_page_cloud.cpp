#include "../../../../content/course/support/grading_fixture.h"
#include "cloud_peer_fixture.h"
#include "message_box_catcher.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/users/user.h"
#include "forms/admin/pages/admin_grading_attempt_model.h"
#include "forms/admin/pages/admin_grading_editor.h"
#include "forms/admin/pages/admin_grading_page.h"
#include "widget/admin/admin_ids.h"
#include "widget/value/combo_box.h"
#include "widget/value/table_widget.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QtTest>

#include <memory>

// Submissions made on the grading page are announced to the cloud service once they are
// stored, one event an attempt; a refused commit announces nothing. The editor announces a
// task it shows in the grading modes only. Every event carries the session's login token.
class TstAdminGradingPageCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void submissionsAnnouncedOnceStored();
    void editorAnnouncesAShownTask_data();
    void editorAnnouncesAShownTask();

private:
    // Reads the whole log anew on each call, from the first event of the run. Callers keep an
    // earlier result and skip that many entries to see what is new.
    QList<QJsonObject> events() const;
    // The grader greta, at the access of a teacher, on the cloud connection.
    void signInGreta(TAppSession &session) const;

    // Declared first, so it is destroyed last: the database, the switch file and the log of the
    // process all lie in this folder.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    QString mSwitch;
    QString mEventLog;
    QSqlDatabase mCloud;
};

void TstAdminGradingPageCloud::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    // Two incomplete attempts of the application's test: ben's second and ann's first. The
    // test has an entry, so that the editor has something to show.
    QVERIFY2(TCloudPeerFixture::prepareDatabase(database,
                                                TGradingFixture::schoolStatements()
                                                    << QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, "
                                                                      "ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE) VALUES "
                                                                      "(1000200, 1, 4, 'Part 1')")
                                                    << QStringLiteral("UPDATE G_COURSE_ATTEMPT SET ATTEMPT_RESULT = 0, "
                                                                      "TEST_SUBMITTED = NULL WHERE COURSE_USER_NUM = 1 "
                                                                      "AND COURSE_ATTEMPT_NUM = 1"),
                                                &error),
             qPrintable(error));
    // Both paths go to the process on its command line, so they must be settled before it is
    // served. Neither file is created here.
    mSwitch = mFolder.filePath(QStringLiteral("refuse-commit"));
    mEventLog = mFolder.filePath(QStringLiteral("events.jsonl"));
    mStandIn = TCloudPeerFixture::serve(database, mAuthority, &error,
                                        {QStringLiteral("--refuse-commit-switch"), mSwitch,
                                         QStringLiteral("--event-log"), mEventLog});
    QVERIFY2(mStandIn, qPrintable(error));
    // Needs the running process, since the connection is opened to it and not to the database
    // file.
    mCloud = TCloudPeerFixture::openConnection(QStringLiteral("grading-page-cloud"), *mStandIn, &error);
    QVERIFY2(mCloud.isOpen(), qPrintable(error));
    // The settings are one instance for the whole program, so the cloud mode and the token set
    // here hold for all the tests. The token is the text that the events must carry as
    // reporter_token.
    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(2, QStringLiteral("Zentoria"));
    settings->mDatabaseCloud = true;
    settings->mCloudLoginToken = QStringLiteral("token-grading-page");
}

void TstAdminGradingPageCloud::cleanupTestCase()
{
    // The connection goes first, while the process that serves it still runs.
    mCloud.close();
    mStandIn.reset();
}

QList<QJsonObject> TstAdminGradingPageCloud::events() const
{
    QList<QJsonObject> found;
    QFile log(mEventLog);
    // A log that cannot be opened counts as no events, which covers a first call made before
    // anything was logged.
    if (!log.open(QIODevice::ReadOnly))
        return found;
    // One JSON object a line. A log that ends in a line break splits into a last empty piece,
    // which would otherwise count as an event.
    for (const QByteArray &line : log.readAll().split('\n')) {
        if (!line.isEmpty())
            found.append(QJsonDocument::fromJson(line).object());
    }
    return found;
}

void TstAdminGradingPageCloud::signInGreta(TAppSession &session) const
{
    session.setDatabase(mCloud);
    TUser greta;
    greta.userNum = TGradingFixture::graderNum;
    greta.loginName = QStringLiteral("greta");
    greta.access = TUserAccessLevel::Teacher;
    session.setCurrentUser(greta, false, false);
}

void TstAdminGradingPageCloud::submissionsAnnouncedOnceStored()
{
    TAppSession session;
    signInGreta(session);
    // The page is given a bare pointer to the session, so the session is declared before it and
    // outlives it.
    TAdminGradingPage page(ADMIN_GRADING, &session, nullptr);
    page.show();
    auto *status = page.findChild<TComboBox *>(QStringLiteral("selectStatus"));
    auto *table = page.findChild<TTableWidget *>(QStringLiteral("taskList"));
    QAction *submit = page.findChild<QAction *>(QStringLiteral("actionSubmitSelected"));
    // Chosen by the stored value and not by position, so the order of the entries in the box does
    // not matter.
    status->setCurrentIndex(status->indexOfValue(int(TCourseGrading::GradingStatus::Incomplete)));
    QCOMPARE(table->rowCount(), 2);
    const QList<QJsonObject> before = events();

    // The service refuses the commit: nothing stored, nothing announced.
    {
        // Opening for writing creates the empty file, and the end of the block closes it before
        // the submit.
        QFile flag(mSwitch);
        QVERIFY(flag.open(QIODevice::WriteOnly));
    }
    page.findChild<QAction *>(QStringLiteral("actionSelectAllTasks"))->trigger();
    {
        // Each submit has a catcher of its own, so the texts compared belong to that submit alone.
        TMessageBoxCatcher catcher;
        submit->trigger();
        QCOMPARE(catcher.texts, QStringList{QStringLiteral("The attempt status could not be changed.")});
    }
    // Both signs of a refused commit: the log has not grown, and the two attempts are still listed
    // as incomplete.
    QCOMPARE(events(), before);
    QCOMPARE(table->rowCount(), 2);

    // Selects again, so the second submit does not rely on a selection that outlived the first.
    page.findChild<QAction *>(QStringLiteral("actionSelectAllTasks"))->trigger();
    {
        TMessageBoxCatcher catcher;
        submit->trigger();
        QCOMPARE(catcher.texts, QStringList());
    }
    // The list still shows the incomplete attempts only, so attempts whose new status was stored
    // drop out of it.
    QCOMPARE(table->rowCount(), 0);
    const QList<QJsonObject> after = events().mid(before.size());
    QStringList announced;
    for (const QJsonObject &entry : after) {
        QCOMPARE(entry.value(QStringLiteral("type")).toInt(), 0);
        const QJsonObject event = entry.value(QStringLiteral("event")).toObject();
        QCOMPARE(event.value(QStringLiteral("status")).toInt(), 0);
        QCOMPARE(event.value(QStringLiteral("reporter_token")).toString(), QStringLiteral("token-grading-page"));
        // Course user and attempt as one text: ann's first attempt gives "1:1" and ben's second
        // "2:2".
        announced.append(QStringLiteral("%1:%2")
                             .arg(event.value(QStringLiteral("course_user_num")).toInt())
                             .arg(event.value(QStringLiteral("course_attempt_num")).toInt()));
    }
    // Sorted because the order of the events is not part of what is tested. A missing or doubled
    // event still changes the list.
    announced.sort();
    QCOMPARE(announced, (QStringList{QStringLiteral("1:1"), QStringLiteral("2:2")}));
}

void TstAdminGradingPageCloud::editorAnnouncesAShownTask_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("announced");

    QTest::newRow("grading") << int(gemGrade) << true;
    QTest::newRow("grading again") << int(gemRegrade) << true;
    QTest::newRow("viewing") << int(gemViewOnly) << false;
    QTest::newRow("student's review") << int(gemStudentReview) << false;
}

void TstAdminGradingPageCloud::editorAnnouncesAShownTask()
{
    QFETCH(int, mode);
    QFETCH(bool, announced);

    TAppSession session;
    signInGreta(session);
    TTaskResult result;
    QList<TCourseGrading::GradingTask> tasks;
    QVERIFY2(TCourseGrading::getGradingTaskList(result, mCloud, TCourseGrading::GradingStatus::Needed, {},
                                                TCourseGrading::GradingTaskFilter(), tasks),
             qPrintable(result.fullMessage()));
    QVERIFY(!tasks.isEmpty());
    // The editor works on this list through a pointer, so it is cut to one task beforehand and
    // declared ahead of the editor.
    tasks = tasks.mid(0, 1);
    // A copy, so the expected text below does not depend on what the editor does with the list.
    const TCourseGrading::GradingTask task = tasks.constFirst();
    // Counted before the editor exists, so an event sent from its constructor would be heard too.
    const QList<QJsonObject> before = events();
    TMessageBoxCatcher catcher;
    TAdminGradingEditor editor(&session, &tasks, mode, nullptr);
    editor.setupNextTask();
    QCOMPARE(catcher.texts, QStringList());
    QCOMPARE(editor.taskIndex(), 0);

    QStringList heard;
    for (const QJsonObject &entry : events().mid(before.size())) {
        const QJsonObject event = entry.value(QStringLiteral("event")).toObject();
        QCOMPARE(event.value(QStringLiteral("reporter_token")).toString(), QStringLiteral("token-grading-page"));
        heard.append(QStringLiteral("%1:%2 %3")
                         .arg(event.value(QStringLiteral("course_user_num")).toInt())
                         .arg(event.value(QStringLiteral("course_attempt_num")).toInt())
                         .arg(event.value(QStringLiteral("status")).toInt()));
    }
    // The last figure is the event's status: 1 for a task shown, where the submissions carried 0.
    // Course user 2 with attempt 1 would read "2:1 1".
    const QString shown = QStringLiteral("%1:%2 1").arg(task.courseUserNum).arg(task.courseAttemptNum);
    QCOMPARE(heard, announced ? QStringList{shown} : QStringList());
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(TstAdminGradingPageCloud)
#include "tst_admin_grading_page_cloud.moc"
