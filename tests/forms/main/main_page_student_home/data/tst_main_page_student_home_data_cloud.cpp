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

private:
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

void TstMainPageStudentHomeDataCloud::readsAsTheStudent()
{
    TProgramSettings::deleteInstance();
    TProgramSettings::instance()->initApplication(AppNum, QStringLiteral("Zentoria"));
    {
        QSqlDatabase database =
            TDatabase::addCloudConnection(QStringLiteral("home-student"), QStringLiteral("DEMO"), QStringLiteral("stella"),
                                          Password, AppNum, true, mStandIn->entryPoint().toString(), true);
        QVERIFY2(database.open(), qPrintable(database.lastError().text()));
        auto session = std::make_unique<TAppSession>(true);
        session->setDatabase(database);
        session->currentUser()->userNum = UserStella;
        session->currentUser()->classNum = ClassGrade1;
        TTaskResult result;
        QVERIFY2(TReportData::readDB(result, database), qPrintable(result.fullMessage()));
        QVERIFY2(session->topicManager()->readDB(result, database, AppNum, false), qPrintable(result.fullMessage()));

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
        session.reset();
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("home-student"));
}

QTEST_MAIN(TstMainPageStudentHomeDataCloud)
#include "tst_main_page_student_home_data_cloud.moc"
