// The class Professor page on sessions through the local cloud service, over a school
// database with a class of its own and one of its topics stored: what an assistant closes
// with is read back through the service; a grader's change is refused by the page and, when
// the page is bypassed, by the service's rules, and nothing of it is stored.

#include "cloud_peer_fixture.h"
#include "stub_topic.h"
#include "test_database.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/topics/class.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "forms/admin/pages/class_professor_page.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QSpinBox>

#include <memory>

// The test's sources share a translation unit with others of their batch: its names stay in
// a namespace of their own.
namespace ClassProfessorPageCloudTest {

// A topic for the combo, registered only in this test's process.
void registerTopics()
{
    // Constructed once and kept until the process ends, so the combo of any form opened here can
    // offer it.
    static TStubTopic topic(9111, "ZZ_PROFESSOR_CLOUD");
}

constexpr int Choir = 1000001;
constexpr int TopicNum = 9111;

const TCloudPeerProcess::Account Grader{QStringLiteral("grader"), QStringLiteral("Grad3r pass"), 1};
const TCloudPeerProcess::Account Assistant{QStringLiteral("assistant"), QStringLiteral("Ass1stant pass"), 2};
const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};

// USE_GENERAL is 0, so the class starts with individual settings. The Professor columns left out
// take their defaults, and with the topic's 70 and 10 the query below first reads 1|80|70|10.
const QStringList Fixture = {
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM, USE_GENERAL) VALUES (%1, 'Choir', 47, 0)")
        .arg(Choir),
    QStringLiteral("INSERT INTO G_CLASS_SYLLABUS (CLASS_NUM, SYLLABUS_NUM) VALUES (%1, 47)").arg(Choir),
    QStringLiteral("INSERT INTO G_CLASSTOPIC (CLASS_NUM, TOPIC_NUM, PERC_UP, PERC_DOWN, MIN_ATTEMPTED) "
                   "VALUES (%1, %2, 70, 20, 10)")
        .arg(Choir)
        .arg(TopicNum),
};

// What the page may change, as stored.
const QString Stored = QStringLiteral(
    "SELECT C.IGNORE_PROFESSOR || '|' || C.PERC_UP || '|' || T.PERC_UP || '|' || T.MIN_ATTEMPTED FROM G_CLASS C "
    "JOIN G_CLASSTOPIC T ON T.CLASS_NUM = C.CLASS_NUM WHERE C.CLASS_NUM = %1");

// One service and one school database serve all the tests, unlike the session and the form, which
// are dropped after each test. A test that stores something therefore has to put the old values
// back. Accounts reach the service through connections of their own, and results are read as the
// teacher, apart from the session under test.
class TstClassProfessorPageCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void assistantsCloseIsStored();
    void graderIsRefusedByThePage();
    void graderIsRefusedByTheServiceBehindThePage_data();
    void graderIsRefusedByTheServiceBehindThePage();

private:
    QSqlDatabase signIn(const TCloudPeerProcess::Account &account);
    // The class's values, read through a teacher's connection of its own.
    QString stored();
    // The session of the account with the classes read, and the page's form on it, shown.
    bool openForm(const TCloudPeerProcess::Account &account, TUserAccessLevel access);
    // Needs a form: mForm is used without a check, so openForm() must have set it.
    TClassProfessorPage *page() const { return qobject_cast<TClassProfessorPage *>(mForm->page()); }

    // Declared first and so destroyed last: the database file of the service lies in this folder.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<TAdminFormGeneric> mForm;
    // Numbers the connections. Adding a connection under a name already in use would replace the
    // earlier one, which a session may still hold.
    int mConnections = 0;
};

// A failed sign-in is logged and the closed connection returned, so callers have to check
// isOpen().
QSqlDatabase TstClassProfessorPageCloud::signIn(const TCloudPeerProcess::Account &account)
{
    QString error;
    const QSqlDatabase database = TCloudPeerFixture::openConnection(
        QStringLiteral("class-professor-cloud-%1").arg(++mConnections), *mStandIn, account, &error);
    if (!database.isOpen())
        qWarning().noquote() << account.loginName << error;
    return database;
}

// A new connection for each call, so the answer comes from the service and not from records cached
// in the session. On a failed query the error text is returned in place of the values, and a
// failing comparison then shows the reason.
QString TstClassProfessorPageCloud::stored()
{
    const QSqlDatabase reader = signIn(Teacher);
    TTaskResult result;
    TSqlQuery query(reader);
    if (!query.exec(result, Stored.arg(Choir)))
        return result.fullMessage();
    return query.next() ? query.value(0).toString() : QString();
}

void TstClassProfessorPageCloud::initTestCase()
{
    registerTopics();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    // Comes before the service starts, which is given the same authority.
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    mStandIn = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("school.fdb")),
                                                  {Grader, Assistant, Teacher}, Fixture, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstClassProfessorPageCloud::init()
{
    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(1, QStringLiteral("Zentoria"));
    settings->mSecurityLevel = 2;
    settings->mDatabaseCloud = true;
    settings->mLtiSession = false;
    settings->publishSharedSettings();
    TScriptedAnswers::startQueue();
}

void TstClassProfessorPageCloud::cleanup()
{
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    TScriptedAnswers::clear();
    // The form holds a plain pointer to the session, so it goes first.
    mForm.reset();
    mSession.reset();
}

void TstClassProfessorPageCloud::cleanupTestCase()
{
    // The names are a copy of the list, so connections can be removed while looping. Passing false
    // fetches a connection without opening it again, and that temporary handle is gone before
    // removeDatabase() runs. The service stops last, after its connections are closed.
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    mStandIn.reset();
}

// The connection is signed in with the account, while the session's user is filled in by hand, so
// callers must pass the access level that belongs to the account. False covers a failed sign-in,
// unreadable classes, a page without its class and a topic that cannot be selected.
bool TstClassProfessorPageCloud::openForm(const TCloudPeerProcess::Account &account, TUserAccessLevel access)
{
    const QSqlDatabase database = signIn(account);
    if (!database.isOpen())
        return false;
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(database);
    TUser user;
    user.userNum = 1000100;
    user.loginName = account.loginName;
    user.classNum = Choir;
    user.access = access;
    mSession->setCurrentUser(user, false, false);
    if (!mSession->reloadClasses(true)) {
        qWarning().noquote() << mSession->taskResult().fullMessage();
        return false;
    }
    mForm.reset(qobject_cast<TAdminFormGeneric *>(TClassProfessorPage::createForm(13, mSession.get(), nullptr, Choir)));
    if (!mForm || !page() || !page()->shownClass())
        return false;
    mForm->show();
    auto *combo = page()->findChild<TComboBox *>(QStringLiteral("professorTopic"));
    combo->setCurrentIndex(combo->indexOfValue(TopicNum));
    // Confirms that the topic is the shown one, since the tests go on to edit the individual
    // fields and expect the change in its row.
    return combo->currentValue() == TopicNum;
}

void TstClassProfessorPageCloud::assistantsCloseIsStored()
{
    QVERIFY(openForm(Assistant, TUserAccessLevel::Assistant));
    page()->findChild<QCheckBox *>(QStringLiteral("ignoreAdvice"))->setChecked(false);
    page()->findChild<QSpinBox *>(QStringLiteral("individualQuestions"))->setValue(21);
    QVERIFY(mForm->close());
    // Ignoring advice goes from 1 to 0 and the topic's questions from 10 to 21. The thresholds 80
    // and 70 were not touched.
    QCOMPARE(stored(), QStringLiteral("0|80|70|21"));
    // Back as it was, for the other tests.
    QVERIFY(openForm(Assistant, TUserAccessLevel::Assistant));
    page()->findChild<QCheckBox *>(QStringLiteral("ignoreAdvice"))->setChecked(true);
    page()->findChild<QSpinBox *>(QStringLiteral("individualQuestions"))->setValue(10);
    QVERIFY(mForm->close());
    QCOMPARE(stored(), QStringLiteral("1|80|70|10"));
}

void TstClassProfessorPageCloud::graderIsRefusedByThePage()
{
    // Compared with itself later and not with a literal, so the test does not depend on what ran
    // before it.
    const QString before = stored();
    QVERIFY(openForm(Grader, TUserAccessLevel::Grader));
    page()->findChild<QSpinBox *>(QStringLiteral("individualQuestions"))->setValue(33);
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("We couldn't save class details.")});
    // The close succeeds although the change is refused: the page drops it, and the record is no
    // longer modified.
    QVERIFY(mForm->close());
    QVERIFY(!page()->shownClass()->modified());
    QCOMPARE(stored(), before);
}

void TstClassProfessorPageCloud::graderIsRefusedByTheServiceBehindThePage_data()
{
    QTest::addColumn<bool>("topic");
    QTest::addColumn<QString>("refusal");

    // The refusal names the table, which shows that the service turned down the row the case is
    // about.
    QTest::newRow("the class's own values") << false << "You may not change G_CLASS.";
    QTest::newRow("a topic's values") << true << "You may not change G_CLASSTOPIC.";
}

// A grader's session that writes the cached records itself: the service refuses the rows
// and the transaction keeps nothing.
void TstClassProfessorPageCloud::graderIsRefusedByTheServiceBehindThePage()
{
    QFETCH(bool, topic);
    QFETCH(QString, refusal);

    const QString before = stored();
    QVERIFY(openForm(Grader, TUserAccessLevel::Grader));
    const TClassPtr shown = page()->shownClass();
    if (topic) {
        // Differs from the stored 70, 20, 10 in the first value only. The other branch sets a
        // field directly and so has to mark the record as modified itself.
        shown->setProfessorTopic(TopicNum, 95, 20, 10);
    } else {
        shown->percUp = 95;
        shown->setModified();
    }
    // Goes past the page and its access check, straight from the session to the service.
    QVERIFY(!mSession->writeClasses());
    QVERIFY2(mSession->taskResult().fullMessage().contains(refusal), qPrintable(mSession->taskResult().fullMessage()));
    // After a failed write the record keeps its change, as it does when the page's own store
    // fails.
    QVERIFY(shown->modified());
    QCOMPARE(stored(), before);
    // Destroyed and not closed: a close would find the record still modified and ask about an
    // error for which no answer is queued.
    mForm.reset();
}

} // namespace ClassProfessorPageCloudTest

QTEST_MAIN(ClassProfessorPageCloudTest::TstClassProfessorPageCloud)
#include "tst_class_professor_page_cloud.moc"
