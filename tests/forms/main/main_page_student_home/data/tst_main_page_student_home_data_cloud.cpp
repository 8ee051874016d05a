#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "content/reports/report_type_list.h"
#include "content/topics/registered_topic.h"
#include "content/topics/topic_manager.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "forms/main/main_page_student_home.h"
#include "home_data_dumps.h"
#include "stub_topic.h"
#include "student_home_fixture.h"
#include "ui_main_page_student_home.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/table_widget.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QtTest>

#include <memory>

using namespace TStudentHomeFixture;

namespace {

const QString Password = QStringLiteral("stella's cloud password");

using TTestTopic = TStubTopic;

TTestTopic keySignatures(TopicKeys, "TEST_KEYS");
TTestTopic scales(TopicScales, "TEST_SCALES");

} // namespace

// The home page's reads through the cloud stand-in over HTTPS, signed in as the seeded
// student: the service answers them by its own rules, with the rows the embedded database
// gives.
class TstMainPageStudentHomeDataCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void readsAsTheStudent();
    void timerDuringAReloadWaitsForIt();

private:
    // The student's session on a connection to the stand-in named connectionName, with the
    // reports and topics read; null with the failure logged.
    std::unique_ptr<TAppSession> signIn(const QString &connectionName);

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
};

void TstMainPageStudentHomeDataCloud::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QStringList script = cloudStatements(&error);
    QVERIFY2(!script.isEmpty(), qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(database, {{QStringLiteral("stella"), Password, 0}}, script, &error),
             qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(database, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstMainPageStudentHomeDataCloud::cleanupTestCase()
{
    mStandIn.reset();
    reportTypes.clear();
    TProgramSettings::deleteInstance();
}

std::unique_ptr<TAppSession> TstMainPageStudentHomeDataCloud::signIn(const QString &connectionName)
{
    TProgramSettings::deleteInstance();
    TProgramSettings::instance()->initApplication(AppNum, QStringLiteral("Zentoria"));
    QSqlDatabase database = TDatabase::addCloudConnection(connectionName, QStringLiteral("DEMO"),
                                                          QStringLiteral("stella"), Password, AppNum, true,
                                                          mStandIn->entryPoint().toString(), true);
    if (!database.open()) {
        qWarning() << database.lastError().text();
        return nullptr;
    }
    auto session = std::make_unique<TAppSession>(true);
    session->setDatabase(database);
    session->currentUser()->userNum = UserStella;
    session->currentUser()->classNum = ClassGrade1;
    TTaskResult result;
    if (!TReportData::readDB(result, database)
        || !session->topicManager()->readDB(result, database, AppNum, false)) {
        qWarning() << result.fullMessage();
        return nullptr;
    }
    return session;
}

void TstMainPageStudentHomeDataCloud::readsAsTheStudent()
{
    {
        std::unique_ptr<TAppSession> session = signIn(QStringLiteral("home-student"));
        QVERIFY(session);

        TScriptedAnswers::startQueue();
        auto page = std::make_unique<TMainPageStudentHome>(session.get(), nullptr);
        for (const TScriptedAnswers::TAsked &asked : TScriptedAnswers::asked())
            QVERIFY2(asked.kind != QLatin1String("error"), qPrintable(asked.text + QLatin1Char('\n') + asked.detail));
        TScriptedAnswers::clear();

        QCOMPARE(THomeDataDumps::taskList(page->courseList()), THomeDataDumps::seededCourses());
        QCOMPARE(THomeDataDumps::taskList(page->testList()), THomeDataDumps::seededTests());
        QCOMPARE(THomeDataDumps::sortedNums(page->onDemandCourseNums()), QList<int>{CourseWithdrawn});
        QCOMPARE(THomeDataDumps::sortedNums(page->onDemandTestNums()), QList<int>{TestWithdrawn});
        QCOMPARE(page->activityList().size(), ActivityRows);
        QCOMPARE(page->activityList().first().courseNum, TestScales);
        QCOMPARE(page->activityList().first().courseAttemptNum, 3);
        QCOMPARE(page->form()->pracTopics->bodyTable()->rowCount(), 3);
        QVERIFY(page->form()->pracLevels->bodyTable()->rowCount() > 0);
        page.reset();
        session->database().close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("home-student"));
}

// The show's timer fires while the page's own reload waits for the service (here at once,
// as it does on a slow network): the page reads again after that reload, not inside its
// wait, where the connection refuses a second request and the page said it could not
// reload.
void TstMainPageStudentHomeDataCloud::timerDuringAReloadWaitsForIt()
{
    {
        std::unique_ptr<TAppSession> session = signIn(QStringLiteral("home-timer"));
        QVERIFY(session);
        // The queue answers the school's message, whichever test saw it first.
        TScriptedAnswers::startQueue();
        auto page = std::make_unique<TMainPageStudentHome>(session.get(), nullptr);
        QCOMPARE(page->reloadPasses(), 1);
        page->show();
        QTimer *timer = page->findChild<QTimer *>(QStringLiteral("reloadTimer"));
        QVERIFY(timer && timer->isActive());
        timer->setInterval(0);

        // A practice just ended: the page reads its results while it is seen.
        Q_EMIT session->activityEnded(TUserActivityType::Practise, 3);
        QTRY_VERIFY(!timer->isActive());
        const QList<TScriptedAnswers::TAsked> asked = TScriptedAnswers::asked();
        TScriptedAnswers::clear();
        for (const TScriptedAnswers::TAsked &ask : asked)
            QVERIFY2(ask.kind != QLatin1String("error"), qPrintable(ask.text + QLatin1Char('\n') + ask.detail));
        QCOMPARE(page->reloadPasses(), 2);
        QVERIFY(!page->reloadFlags().any());
        page.reset();
        session->database().close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("home-timer"));
}

QTEST_MAIN(TstMainPageStudentHomeDataCloud)
#include "tst_main_page_student_home_data_cloud.moc"
