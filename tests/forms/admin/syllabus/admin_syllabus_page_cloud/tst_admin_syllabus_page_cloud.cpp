// The Syllabus page on a session through the local cloud service, over the fixture syllabi
// (the supplied syllabus 47, the school's editable and import-locked ones): what a teacher
// does is read back through the service, and what the service refuses stays unwritten.

#include "../support/syllabus_page_fixture.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "content/country.h"
#include "content/music/time_sig_data.h"
#include "content/reference/midi_drum.h"
#include "content/reference/midi_instrument.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "forms/admin/syllabus/admin_syllabus_page.h"
#include "test_database.h"
#include "widget/admin/admin_ids.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/list_widget.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

#include <memory>

namespace F = SyllabusPageFixture;
using Page = TAdminSyllabusPage;

namespace {

// Drives the syllabus page through its widgets while the session's database connection runs
// through a local service process, then checks the effect with SQL over a second connection. One
// process serves one database file for the whole run, so a row written by one test is still there
// for the next; the checks therefore compare with values read beforehand or with rows the test
// itself made. For a test, init sets the program-wide settings and starts a queue of scripted
// message-box answers, openPage signs in and builds session and page, and cleanup checks the
// queue. The page holds a plain pointer to the session, so it must be gone before cleanup resets
// that.
const TCloudPeerProcess::Account Assistant{QStringLiteral("assistant"), QStringLiteral("Ass1stant pass"), 2};
const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};

// The object name ties this to the page: findChild gives null once no child has this name and
// type, so a rename in the page has to be repeated here.
TListWidget *list(const Page &page)
{
    return page.findChild<TListWidget *>(QStringLiteral("syllabusList"));
}

// Changing the row is also how the tests make the page store the syllabus it leaves. False means
// the number is not listed and the selection is untouched; true says that the row was set, not
// that the page agreed to the move.
bool select(Page &page, int syllabusNum)
{
    const int row = list(page)->rowOfValue(syllabusNum);
    if (row < 0)
        return false;
    list(page)->setCurrentRow(row);
    return true;
}

QLineEdit *nameBox(const Page &page)
{
    return page.findChild<QLineEdit *>(QStringLiteral("edtSyllabusName"));
}

} // namespace

// Qt Test runs the private slots in the order declared, with init and cleanup around each test.
// The session belongs to one test, the process and its database file to them all.
class TstAdminSyllabusPageCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void teacherRenamesTheSchoolsSyllabus();
    void teacherCopiesAndDeletes();
    void teacherMakesANewSyllabus();
    void serviceKeepsTheSuppliedName();
    void assistantWritesNothing();

private:
    QSqlDatabase signIn(const TCloudPeerProcess::Account &account);
    QString stored(const QString &columns, int syllabusNum);
    std::unique_ptr<Page> openPage(const TCloudPeerProcess::Account &account, TUserAccessLevel access);

    // Declared first and so destroyed last: the folder holding school.fdb is removed after the
    // members that use the file.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    std::unique_ptr<TAppSession> mSession;
    // Numbers the sign-ins, giving syllabus-page-cloud-1, then -2 and so on. Qt keeps connections
    // by name, so a repeated name would take the place of the connection the page is still using.
    int mConnections = 0;
};

// A failed sign-in is logged and comes back as a connection that is not open, which initTestCase
// and openPage test for.
QSqlDatabase TstAdminSyllabusPageCloud::signIn(const TCloudPeerProcess::Account &account)
{
    QString error;
    const QSqlDatabase database = TCloudPeerFixture::openConnection(
        QStringLiteral("syllabus-page-cloud-%1").arg(++mConnections), *mStandIn, account, &error);
    if (!database.isOpen())
        qWarning().noquote() << account.loginName << error;
    return database;
}

// The syllabus's columns joined by "|", read through a teacher's connection of its own.
QString TstAdminSyllabusPageCloud::stored(const QString &columns, int syllabusNum)
{
    // A connection of its own sees committed data only, so a change the page has written but not
    // committed still reads as the old value.
    const QSqlDatabase reader = signIn(Teacher);
    TTaskResult result;
    TSqlQuery query(reader);
    // The error text is returned as if it were the value, so the failing comparison prints the
    // reason.
    if (!query.exec(result, QStringLiteral("SELECT %1 FROM G_SYLLABUS WHERE SYLLABUS_NUM = %2").arg(columns).arg(syllabusNum)))
        return result.fullMessage();
    // No row gives an empty string; teacherCopiesAndDeletes takes that as proof that the syllabus
    // is gone.
    if (!query.next())
        return QString();
    QStringList values;
    // The number of columns is the number of commas plus one: "SYLLABUS_NAME, SORT_KEY,
    // ADMIN_HIDDEN" has two commas and gives three values. An SQL expression with a comma inside
    // would be counted wrongly.
    for (int column = 0; column < columns.count(QLatin1Char(',')) + 1; ++column)
        values << query.value(column).toString().trimmed();
    return values.join(QLatin1Char('|'));
}

void TstAdminSyllabusPageCloud::initTestCase()
{
    // A fixed locale keeps the results independent of the machine's own settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    // The process is started with the authority prepared just above, so these two steps cannot
    // change places.
    mStandIn = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("school.fdb")), {Assistant, Teacher},
                                                  F::rows(), mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    // The lists the program reads at start-up, here through the teacher's connection.
    const QSqlDatabase database = signIn(Teacher);
    // A failed check here leaves initTestCase at once, and Qt Test then skips the tests.
    QVERIFY(database.isOpen());
    TTaskResult result;
    QVERIFY2(TCountryList::instance().readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TMidiInstrumentList::instance().readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TMidiDrumList::instance().readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TTimeSigData::readDB(result, database), qPrintable(result.fullMessage()));
}

void TstAdminSyllabusPageCloud::init()
{
    // The settings are one object for the whole process, so they are written afresh before each
    // test and published once all of them are in place.
    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(3, QStringLiteral("Zentoria"));
    settings->mSecurityLevel = 2;
    settings->mDatabaseCloud = true;
    // The supplied syllabi come through the service too.
    settings->mLoadSuppliedDataFromCloud = true;
    settings->mLtiSession = false;
    settings->mLangRhythm = 0;
    settings->publishSharedSettings();
    TScriptedAnswers::startQueue();
}

void TstAdminSyllabusPageCloud::cleanup()
{
    // The check has to come before clear, which drops the record it reads.
    QCOMPARE(TScriptedAnswers::queueProblems(), QString());
    TScriptedAnswers::clear();
    mSession.reset();
}

void TstAdminSyllabusPageCloud::cleanupTestCase()
{
    // connectionNames returns a list of its own, so removing entries inside the loop does not
    // disturb it. The false keeps database() from opening a closed connection, and the temporary
    // handle is gone before removeDatabase, which warns about a connection still in use. The
    // service goes last, after its clients.
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    mStandIn.reset();
}

// The account decides how the service sees the session, the access level what the page sees, so a
// test passes a matching pair. The session is kept in a member because the page outlives this call
// and points to it.
std::unique_ptr<Page> TstAdminSyllabusPageCloud::openPage(const TCloudPeerProcess::Account &account,
                                                          TUserAccessLevel access)
{
    const QSqlDatabase database = signIn(account);
    if (!database.isOpen())
        return nullptr;
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(database);
    TUser user;
    user.userNum = 1000100;
    user.loginName = account.loginName;
    user.access = access;
    mSession->setCurrentUser(user, false, false);
    // The rulesets are read only if the topics were. A failure is logged and the page is still
    // built, leaving it to the test's own checks to fail.
    if (!mSession->topicManager()->readDB(mSession->taskResult(), database, 2, false)
        || !mSession->reloadPartWritingRulesets(true))
        qWarning() << mSession->taskResult().fullMessage();
    auto page = std::make_unique<Page>(ADMIN_SYLLABUS, mSession.get(), nullptr);
    page->resize(1000, 800);
    return page;
}

void TstAdminSyllabusPageCloud::teacherRenamesTheSchoolsSyllabus()
{
    const auto page = openPage(Teacher, TUserAccessLevel::Teacher);
    QVERIFY(page);
    QVERIFY(select(*page, F::Editable));
    nameBox(*page)->setText(QStringLiteral(" Grade Three "));
    page->findChild<QCheckBox *>(QStringLiteral("adminHidden"))->setChecked(true);
    // Moving to another syllabus is what stores the edits; up to here they are in the widgets.
    QVERIFY(select(*page, F::Supplied));
    // One rename reaches two columns: SORT_KEY was 'Our Syllabus' in the fixture and follows the
    // new name.
    QCOMPARE(stored(QStringLiteral("SYLLABUS_NAME, SORT_KEY, ADMIN_HIDDEN"), F::Editable),
             QStringLiteral("Grade Three|Grade Three|1"));
}

void TstAdminSyllabusPageCloud::teacherCopiesAndDeletes()
{
    const auto page = openPage(Teacher, TUserAccessLevel::Teacher);
    QVERIFY(page);
    QVERIFY(select(*page, F::Supplied));
    // The answers are queued before the click because the boxes are asked while click() is still
    // running, in this order.
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, std::nullopt, std::nullopt});
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, std::nullopt, std::nullopt});
    page->findChild<QAbstractButton *>(QStringLiteral("btnCopySyllabus"))->click();
    const int copyNum = page->shownSyllabus();
    // The fixture restarts the sequence at 1000009, so a number from 1000000 up shows that the
    // page has moved from syllabus 47 to the copy.
    QVERIFY(copyNum >= 1000000);
    // The source is not editable, but its copy must be, or the rename below would be refused.
    QCOMPARE(stored(QStringLiteral("EDITABLE"), copyNum), QStringLiteral("1"));
    nameBox(*page)->setText(QStringLiteral("Copied Syllabus"));
    QVERIFY(select(*page, F::Locked));
    QCOMPARE(stored(QStringLiteral("SYLLABUS_NAME"), copyNum), QStringLiteral("Copied Syllabus"));

    QVERIFY(select(*page, copyNum));
    // Deleting asks two questions, and both need a yes.
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, std::nullopt, std::nullopt});
    TScriptedAnswers::enqueue({QStringLiteral("question"), QMessageBox::Yes, std::nullopt, std::nullopt});
    page->findChild<QAbstractButton *>(QStringLiteral("btnDeleteSyllabus"))->click();
    QCOMPARE(stored(QStringLiteral("SYLLABUS_NUM"), copyNum), QString());
    QVERIFY(list(*page)->rowOfValue(copyNum) < 0);
}

void TstAdminSyllabusPageCloud::teacherMakesANewSyllabus()
{
    const auto page = openPage(Teacher, TUserAccessLevel::Teacher);
    QVERIFY(page);
    QVERIFY(select(*page, F::Locked));
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, std::nullopt, std::nullopt});
    page->on_actionNewSyllabus_triggered();
    const int newNum = page->shownSyllabus();
    QVERIFY(newNum >= 1000000);
    // The row is on file as soon as the command returns, before a name is typed or the syllabus is
    // left.
    QCOMPARE(stored(QStringLiteral("SYLLABUS_COUNTRY, EDITABLE"), newNum), QStringLiteral("US|1"));
    nameBox(*page)->setText(QStringLiteral("Brand New"));
    QVERIFY(select(*page, F::Supplied));
    QCOMPARE(stored(QStringLiteral("SYLLABUS_NAME"), newNum), QStringLiteral("Brand New"));
}

// Even a record changed behind the page's back: the service refuses the rename of a
// syllabus without EDITABLE, the page reports it and nothing is committed.
void TstAdminSyllabusPageCloud::serviceKeepsTheSuppliedName()
{
    const QString before = stored(QStringLiteral("SYLLABUS_NAME"), F::Supplied);
    const auto page = openPage(Teacher, TUserAccessLevel::Teacher);
    QVERIFY(page);
    // The change goes into the session's own record because the page's controls do not offer it
    // for this syllabus; setModified then marks it for the save.
    const TSyllabusPtr supplied = mSession->syllabi()->findSyllabus(F::Supplied);
    QVERIFY(supplied && !supplied->editable);
    supplied->name.setText(QStringLiteral("Taken Over"));
    supplied->setModified();
    // The service judges the statement's rows when the transaction commits.
    TScriptedAnswers::enqueue({QStringLiteral("error"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("We couldn't commit syllabus details.")});
    QVERIFY(!page->saveSyllabi());
    // The box's text is the page's, the detail carries the service's reason. It is read here,
    // before cleanup clears the record of asks.
    QVERIFY(TScriptedAnswers::asked().constFirst().detail.contains(QLatin1String("not editable")));
    QCOMPARE(stored(QStringLiteral("SYLLABUS_NAME"), F::Supplied), before);
}

void TstAdminSyllabusPageCloud::assistantWritesNothing()
{
    const QString before = stored(QStringLiteral("SYLLABUS_NAME, ADMIN_HIDDEN"), F::Locked);
    const auto page = openPage(Assistant, TUserAccessLevel::Assistant);
    QVERIFY(page);
    QVERIFY(select(*page, F::Locked));
    QVERIFY(!nameBox(*page)->isEnabled());
    QVERIFY(!page->findChild<QAbstractButton *>(QStringLiteral("btnCopySyllabus"))->isEnabled());
    // setChecked works from code whatever the control allows a user, so this tests the saving and
    // not just the control.
    page->findChild<QCheckBox *>(QStringLiteral("adminHidden"))->setChecked(true);
    QVERIFY(select(*page, F::Supplied));
    // The assistant can still move on: the change is dropped without a message box, since one
    // would show up as a queue problem in cleanup.
    QCOMPARE(page->shownSyllabus(), int(F::Supplied));
    QCOMPARE(stored(QStringLiteral("SYLLABUS_NAME, ADMIN_HIDDEN"), F::Locked), before);
}

// QTEST_MAIN creates the QApplication that widgets need; the include after it supplies the
// meta-object code of a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(TstAdminSyllabusPageCloud)
#include "tst_admin_syllabus_page_cloud.moc"
