// The student's message list over the student's own connection to the cloud stand-in,
// whose rights judge the seen times it writes.

#include "application/session/app_session.h"
#include "cloud_peer_fixture.h"
#include "content/school_message_list.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "forms/results/school_message_widget.h"
#include "widget/value/table_widget.h"

#include "packaged_test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

// The login names serve three ways: message() finds recipients by them, the connections log in
// with them, and the expected texts of storedViews() spell them out, as does the user number query
// in initTestCase().
const TCloudPeerProcess::Account Ann{QStringLiteral("ann"), QStringLiteral("ann's password"), 0};
const TCloudPeerProcess::Account Teacher{QStringLiteral("tess"), QStringLiteral("tess's password"), 3};
const int App = 2;
// The two stamps share a date but differ in the hour and minute, the only part storedViews()
// prints, so 10:15 or 11:40 in a result tells which clock setting a seen time was taken under.
const QDateTime FirstStamp(QDate(2026, 3, 2), QTime(10, 15), Qt::UTC);
const QDateTime LaterStamp(QDate(2026, 3, 2), QTime(11, 40), Qt::UTC);

// A message due always in the program's application to the user of the login name.
QStringList message(int number, const QString &title, bool popup, const QString &login)
{
    // The statements must run in this order around one message number: the message, its
    // application, its recipient. The number also shifts the creation time, so message 2 is
    // created at 08:02, a minute after message 1. The recipient comes from a SELECT, so a login
    // name without a user adds no row and raises no error.
    return {QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE (MESSAGE_NUM, MESSAGE_NAME, MESSAGE_TITLE, MESSAGE_TEXT, "
                           "MESSAGE_CREATED_UTC, DELIVER_TYPE, HIDDEN, SHOW_POPUP) VALUES (%1, 'Message %1', '%2', "
                           "'<p>Text %1</p>', DATEADD(%1 MINUTE TO TIMESTAMP '2026-03-01 08:00'), 0, 0, %3)")
                .arg(number)
                .arg(title)
                .arg(popup ? 1 : 0),
            QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE_APP (MESSAGE_NUM, APP_NUM) VALUES (%1, %2)").arg(number).arg(App),
            QStringLiteral("INSERT INTO G_USER_MESSAGE (MESSAGE_NUM, USER_NUM) SELECT %1, USER_NUM FROM G_USER "
                           "WHERE LOGIN_NAME = '%2'")
                .arg(number)
                .arg(login)};
}

// "number:login=time" of every recipient row, "-" for no seen time.
QString storedViews(const QSqlDatabase &database)
{
    QStringList views;
    // Rows are ordered by message number alone, which fixes the text only while each message has a
    // single recipient, as here.
    const QStringList rows = TPackagedTestDatabase::rows(
        database, QStringLiteral("SELECT um.MESSAGE_NUM, u.LOGIN_NAME, um.MESSAGE_VIEWED_UTC FROM G_USER_MESSAGE um "
                                 "JOIN G_USER u ON u.USER_NUM = um.USER_NUM ORDER BY um.MESSAGE_NUM"));
    for (const QString &row : rows) {
        const QStringList fields = row.split(QLatin1Char('|'));
        // A row that does not split into three fields is returned raw, so the failing comparison
        // shows what was read.
        if (fields.size() != 3)
            return row;
        // A row "2|ann|2026-03-02T10:15:00.000" becomes "2:ann=10:15". A time that cannot be
        // parsed gives an empty text after the equals sign, which differs from the "-" of a null.
        const QString time = fields.at(2) == QLatin1String("<null>")
            ? QStringLiteral("-")
            : QDateTime::fromString(fields.at(2), Qt::ISODateWithMs).toString(QStringLiteral("HH:mm"));
        views << fields.at(0) + QLatin1Char(':') + fields.at(1) + QLatin1Char('=') + time;
    }
    return views.join(QLatin1Char(' '));
}

} // namespace

// Both cases share one served database and two connections. The widget works through Ann's, by way
// of the session, while the teacher's resets the rows, switches the blocking on and off and reads
// the stored times back, so a result never rests on what the widget itself shows.
class TstSchoolMessageWidgetCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void studentReadsMarksAndSaves();
    void failedSaveKeepsStampedTimes();

private:
    // The checks inside return from this helper only: after a failed click the calling case is
    // marked as failed but still runs on.
    void clickMessage(TSchoolMessageWidget &widget, int messageNum);

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    QSqlDatabase mAnn;
    QSqlDatabase mTeacher;
    TAppSession mSession;
};

void TstSchoolMessageWidgetCloud::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString path = mFolder.filePath(QStringLiteral("standin.fdb"));
    // Ann has a pop-up and a plain message; the teacher's own message is not hers. Writing
    // a seen time fails while a message is titled "Blocked".
    QStringList statements = message(1, QStringLiteral("Plain"), false, Ann.loginName)
        + message(2, QStringLiteral("Pop-up"), true, Ann.loginName)
        + message(3, QStringLiteral("Staff"), true, Teacher.loginName);
    // The trigger looks for the title on any message, not just the one being updated. Retitling
    // the teacher's message 3 therefore makes Ann's writes fail while her own messages stay as
    // they were.
    statements << QStringLiteral("CREATE EXCEPTION E_BLOCK 'blocked'")
               << QStringLiteral("CREATE TRIGGER T_BLOCK_VIEWED FOR G_USER_MESSAGE BEFORE UPDATE AS BEGIN "
                                 "IF (EXISTS (SELECT 1 FROM G_SCHOOL_MESSAGE WHERE MESSAGE_TITLE = 'Blocked')) "
                                 "THEN EXCEPTION E_BLOCK; END");
    // The accounts have to be in the database by the time the statements run, since message()
    // looks its recipients up by login name.
    QVERIFY2(TCloudPeerFixture::prepareDatabase(path, {Ann, Teacher}, statements, &error), qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(path, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    // Qt keeps connections by name, so Ann's and the teacher's need different ones to be open side
    // by side.
    mAnn = TDatabase::addCloudConnection(QStringLiteral("messages-ann"), QStringLiteral("DEMO"), Ann.loginName,
                                         Ann.password, 2, true, mStandIn->entryPoint().toString(), true);
    QVERIFY2(mAnn.open(), qPrintable(mAnn.lastError().text()));
    mTeacher = TDatabase::addCloudConnection(QStringLiteral("messages-teacher"), QStringLiteral("DEMO"),
                                             Teacher.loginName, Teacher.password, 2, true,
                                             mStandIn->entryPoint().toString(), true);
    QVERIFY2(mTeacher.open(), qPrintable(mTeacher.lastError().text()));
    mSession.setDatabase(mAnn);
    // A failed or empty lookup turns into 0 here, which the check below catches before a case
    // loads messages for nobody.
    mSession.currentUser()->userNum =
        TPackagedTestDatabase::value(mAnn, QStringLiteral("SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'ann'"))
            .toInt();
    QVERIFY(mSession.currentUser()->userNum > 0);
}

void TstSchoolMessageWidgetCloud::cleanupTestCase()
{
    // Qt wants no copy of a connection left when it is removed, so the session lets go of Ann's
    // first and the loop clears each member before the removal.
    mSession.setDatabase(QSqlDatabase());
    for (QSqlDatabase *database : {&mAnn, &mTeacher}) {
        // The name is taken first because the empty handle assigned below no longer knows it.
        const QString name = database->connectionName();
        database->close();
        *database = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    mStandIn.reset();
}

// Each case starts with every message unseen and nothing blocked.
void TstSchoolMessageWidgetCloud::init()
{
    // The title must be restored before the seen times are cleared: the trigger fires on that
    // second update too, and a title left at "Blocked" by a case that stopped early would make it
    // fail.
    QVERIFY(TPackagedTestDatabase::run(mTeacher, QStringLiteral("UPDATE G_SCHOOL_MESSAGE SET MESSAGE_TITLE = 'Staff' "
                                                                "WHERE MESSAGE_NUM = 3")));
    QVERIFY(TPackagedTestDatabase::run(mTeacher, QStringLiteral("UPDATE G_USER_MESSAGE SET MESSAGE_VIEWED_UTC = NULL")));
    TSchoolMessageList::setCurrentUtc(FirstStamp);
}

void TstSchoolMessageWidgetCloud::cleanup()
{
    // The clock is set on the class, not on a widget, so it would otherwise outlast the case.
    TSchoolMessageList::setCurrentUtc(QDateTime());
}

void TstSchoolMessageWidgetCloud::clickMessage(TSchoolMessageWidget &widget, int messageNum)
{
    // The line is found by the message number kept as user data in the first column, so callers
    // need not know the order of the list.
    TTableWidget *body = widget.bodyTable();
    for (int row = 0; row < body->rowCount(); ++row) {
        if (body->item(row, 0)->data(Qt::UserRole).toInt() == messageNum) {
            // Item views take mouse events on their viewport, and the item's rectangle is in
            // viewport coordinates. The table must be laid out and the line visible for the click
            // to land.
            QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualItemRect(body->item(row, 0)).center());
            QCOMPARE(body->currentRow(), row);
            return;
        }
    }
    QFAIL("no line of the message");
}

void TstSchoolMessageWidgetCloud::studentReadsMarksAndSaves()
{
    TSchoolMessageWidget widget;
    widget.resize(700, 400);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    TTaskResult result;
    QString html;
    QVERIFY2(widget.loadForUser(result, &mSession, App, html), qPrintable(result.fullMessage()));
    // Only message 2 is in the text: message 1 is no pop-up and message 3 belongs to the teacher.
    QCOMPARE(html, QStringLiteral("<h2>Pop-up</h2><p><p>Text 2</p></p>"));
    QCOMPARE(widget.bodyTable()->rowCount(), 2);
    QCOMPARE(widget.bodyTable()->item(0, 0)->text(), QStringLiteral("Pop-up"));
    // The pop-up's line already counts as read after loading, before its time is written; the
    // plain message stays bold until it is clicked.
    QVERIFY(!widget.bodyTable()->item(0, 0)->font().bold());
    QVERIFY(widget.bodyTable()->item(1, 0)->font().bold());

    QVERIFY2(widget.markPopupsViewed(result), qPrintable(result.fullMessage()));
    QCOMPARE(storedViews(mTeacher), QStringLiteral("1:ann=- 2:ann=10:15 3:tess=-"));

    // The clock moves on so the save below can show that message 1 gets the new time while message
    // 2 keeps 10:15.
    TSchoolMessageList::setCurrentUtc(LaterStamp);
    clickMessage(widget, 1);
    QVERIFY(!widget.bodyTable()->item(1, 0)->font().bold());
    QVERIFY2(widget.saveViewed(result), qPrintable(result.fullMessage()));
    QCOMPARE(storedViews(mTeacher), QStringLiteral("1:ann=11:40 2:ann=10:15 3:tess=-"));

    QVERIFY2(widget.loadForUser(result, &mSession, App, html), qPrintable(result.fullMessage()));
    // The pop-up now has a stored seen time, so a second load does not offer it again.
    QVERIFY(html.isEmpty());
    QVERIFY(!widget.bodyTable()->item(1, 0)->font().bold());
}

void TstSchoolMessageWidgetCloud::failedSaveKeepsStampedTimes()
{
    TSchoolMessageWidget widget;
    TTaskResult result;
    QString html;
    QVERIFY2(widget.loadForUser(result, &mSession, App, html), qPrintable(result.fullMessage()));
    // The block is set only after loading, and through a table the trigger does not watch, so just
    // the write of the seen time fails.
    QVERIFY(TPackagedTestDatabase::run(mTeacher, QStringLiteral("UPDATE G_SCHOOL_MESSAGE SET MESSAGE_TITLE = "
                                                                "'Blocked' WHERE MESSAGE_NUM = 3")));
    QVERIFY(!widget.markPopupsViewed(result));
    // The lower-case word is the text of the database exception, not the title, so this shows the
    // server's reason reaching the result.
    QVERIFY(result.fullMessage().contains(QStringLiteral("blocked")));
    QCOMPARE(storedViews(mTeacher), QStringLiteral("1:ann=- 2:ann=- 3:tess=-"));

    // With the clock at 11:40, a retry that stamped anew would store 11:40; the expected 10:15
    // proves that the time from before the failure was kept.
    TSchoolMessageList::setCurrentUtc(LaterStamp);
    QVERIFY(TPackagedTestDatabase::run(mTeacher, QStringLiteral("UPDATE G_SCHOOL_MESSAGE SET MESSAGE_TITLE = "
                                                                "'Staff' WHERE MESSAGE_NUM = 3")));
    TTaskResult retry;
    QVERIFY2(widget.saveViewed(retry), qPrintable(retry.fullMessage()));
    // Message 1 was never clicked, so saving leaves it without a time.
    QCOMPARE(storedViews(mTeacher), QStringLiteral("1:ann=- 2:ann=10:15 3:tess=-"));
}

QTEST_MAIN(TstSchoolMessageWidgetCloud)
#include "tst_school_message_widget_cloud.moc"
