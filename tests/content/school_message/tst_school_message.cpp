/*
 * Checks how school messages are validated, stored, selected for a user, shown as a pop-up and
 * marked as viewed. The helpers at the top build SQL for a small fixed set of messages, which
 * tests load into databases opened from the packaged one; summary and rows turn lists and query
 * results into short texts for comparison. A message has rows for its applications and recipients,
 * and the list saves them together in one transaction, guided by inserted, modified and deleted
 * flags. The current time is a static value of TSchoolMessageList that tests fix with
 * setCurrentUtc and cleanup resets.
 */
#include "content/course/date_time_format.h"
#include "content/school_message.h"
#include "content/school_message_list.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "packaged_test_database.h"

#include <QtCore/QLocale>
#include <QtTest/QTest>

namespace {

// The delivery window of the test messages, two hours in UTC so that the results do not depend on
// the time zone of the machine.
const QDateTime windowStart(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC);
const QDateTime windowFinish(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC);

QString sqlTime(const QDateTime &utc)
{
    return QLatin1Char('\'') + utc.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\'');
}

QString insertMessage(int number, const QString &name, int minutesAfterStart, int deliverType, int hidden = 0,
                      int popup = 0)
{
    // The name fills three places, as the name and inside title and text, so tests can tell the
    // fields apart. It goes in unescaped and must not contain a single quote. The creation time is
    // the window start plus the given minutes.
    return QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE (MESSAGE_NUM, MESSAGE_NAME, MESSAGE_TITLE, MESSAGE_TEXT, "
                          "MESSAGE_CREATED_UTC, DELIVER_START_UTC, DELIVER_FINISH_UTC, DELIVER_TYPE, HIDDEN, "
                          "SHOW_POPUP) VALUES (%1, '%2', 'Title %2', 'Text of %2', %3, %4, %5, %6, %7, %8)")
        .arg(number)
        .arg(name, sqlTime(windowStart.addSecs(60 * minutesAfterStart)), sqlTime(windowStart),
             sqlTime(windowFinish))
        .arg(deliverType)
        .arg(hidden)
        .arg(popup);
}

QString insertApp(int message, int app)
{
    return QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE_APP (MESSAGE_NUM, APP_NUM) VALUES (%1, %2)").arg(message).arg(app);
}

// viewed is pasted in as SQL: NULL for an unseen message, or a quoted time from sqlTime.
QString insertRecipient(int message, int user, const QString &viewed = QStringLiteral("NULL"))
{
    return QStringLiteral("INSERT INTO G_USER_MESSAGE (MESSAGE_NUM, USER_NUM, MESSAGE_VIEWED_UTC) VALUES (%1, %2, %3)")
        .arg(message)
        .arg(user)
        .arg(viewed);
}

// Messages for user 7 unless said otherwise, created a minute apart (a higher number is
// newer):
// 1 always due, applications 1 and 2; 2 due in the window only, application 2;
// 3 always due, application 1 only; 4 addressed to user 8 only; 5 hidden, application 2,
// viewed by user 7, with user 8 as a second recipient.
QStringList schoolMessages()
{
    return {insertMessage(1, QStringLiteral("Always"), 1, 0),
            insertApp(1, 1),
            insertApp(1, 2),
            insertRecipient(1, 7),
            insertMessage(2, QStringLiteral("Window"), 2, 1),
            insertApp(2, 2),
            insertRecipient(2, 7),
            insertMessage(3, QStringLiteral("Yarvela only"), 3, 2),
            insertApp(3, 1),
            insertRecipient(3, 7),
            insertMessage(4, QStringLiteral("Others"), 4, 0),
            insertApp(4, 2),
            insertRecipient(4, 8),
            insertMessage(5, QStringLiteral("Hidden"), 5, 0, 1),
            insertApp(5, 2),
            insertRecipient(5, 7, sqlTime(windowStart)),
            insertRecipient(5, 8)};
}

// "number:applications" of each message, in list order.
QStringList summary(const TSchoolMessageList &list)
{
    QStringList lines;
    for (const TSchoolMessage *message : list) {
        QStringList apps;
        for (int app : message->applications)
            apps.append(QString::number(app));
        lines.append(QStringLiteral("%1:%2").arg(message->messageNum).arg(apps.join(QLatin1Char(','))));
    }
    return lines;
}

// Fields are joined by commas and rows by semicolons; no rows gives an empty text. A failed query
// returns its error text, so the comparison that follows fails and shows the reason.
QString rows(const QSqlDatabase &database, const QString &sql)
{
    TTaskResult result;
    TSqlQuery query(database);
    if (!query.exec(result, sql))
        return result.fullMessage();
    QStringList lines;
    while (query.next()) {
        QStringList fields;
        for (int i = 0; i < query.record().count(); ++i)
            fields.append(query.value(i).toString());
        lines.append(fields.join(QLatin1Char(',')));
    }
    return lines.join(QLatin1Char(';'));
}

// Makes a message for user 7 without touching a database. The recipient carries the window start
// as viewing time, or a null time if the message has not been seen, and its flags are left as the
// constructor sets them.
TSchoolMessage *popupMessage(int number, const QString &title, const QString &text, bool popup, bool viewed)
{
    auto *message = new TSchoolMessage;
    message->messageNum = number;
    message->title = title;
    message->text = text;
    message->showPopup = popup;
    message->recipients.append(new TUserMessage(number, 7, viewed ? windowStart : QDateTime()));
    return message;
}

} // namespace

class TstSchoolMessage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void check_data();
    void check();
    void newMessageWrittenAndReadBack();
    void readForThePageSkipsHiddenMessages();
    void readUser_data();
    void readUser();
    void popupHtml_data();
    void popupHtml();
    void markViewedStampsUnseenPopupsOnce();
    void savingNothingChangedOpensNoTransaction();
    void failedSaveLeavesMessagesAsTheyWere_data();
    void failedSaveLeavesMessagesAsTheyWere();
    void deletedMessageTakesItsRowsWithIt();
    void indexOfNameAndValues();

private:
    TPackagedTestDatabase mDatabases;
    QSqlDatabase mUserMessages; // read by every row of readUser
};

void TstSchoolMessage::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    mUserMessages = mDatabases.open(schoolMessages());
    QVERIFY(mUserMessages.isValid());
    // createdText contains a day name, so the default locale is fixed instead of taken from the
    // machine.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TstSchoolMessage::cleanup()
{
    // The time is static and would otherwise stay fixed for the next test. QTest calls cleanup
    // after each test function and each data row, even a failed one.
    TSchoolMessageList::setCurrentUtc(QDateTime());
}

void TstSchoolMessage::check_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("deliverType");
    QTest::addColumn<int>("finishMinutes"); // after the start
    QTest::addColumn<bool>("withApps");
    QTest::addColumn<QString>("expected");
    // The rules apply in a fixed order: name and text, then the times, then the applications. Rows
    // that break several of them expect the message of the first.
    const QString noName = QStringLiteral("Each message must have a name and some text!");
    const QString order = QStringLiteral("The display finish time must be after the start time.");
    const QString noApp = QStringLiteral("The message must be enabled for at least one application.");
    QTest::newRow("valid") << "Name" << "Text" << 1 << 60 << true << QString();
    QTest::newRow("blank name, before the other rules") << " \t" << "Text" << 1 << -60 << false << noName;
    QTest::newRow("blank text") << "Name" << "\n " << 0 << 0 << true << noName;
    // Type 3 has its times checked, type 2 in the next row does not, although the finish is just
    // as early.
    QTest::newRow("finish before start in the window") << "Name" << "Text" << 3 << -1 << false << order;
    QTest::newRow("finish before start, no window") << "Name" << "Text" << 2 << -1 << true << QString();
    QTest::newRow("finish equals start") << "Name" << "Text" << 1 << 0 << true << QString();
    QTest::newRow("no application") << "Name" << "Text" << 0 << 0 << false << noApp;
}

void TstSchoolMessage::check()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, deliverType);
    QFETCH(int, finishMinutes);
    QFETCH(bool, withApps);
    TSchoolMessage message;
    message.name = name;
    message.text = text;
    message.deliverType = deliverType;
    message.deliverStartUtc = windowStart;
    message.deliverFinishUtc = windowStart.addSecs(60 * finishMinutes);
    if (!withApps)
        message.applications.clear();
    QTEST(message.check(), "expected");
}

void TstSchoolMessage::newMessageWrittenAndReadBack()
{
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isValid());
    TTaskResult result;
    QCOMPARE(TSchoolMessage::nameMaxLength(database), 100);
    QCOMPARE(TSchoolMessage::titleMaxLength(database), 255);

    TSchoolMessageList list;
    auto *message = new TSchoolMessage;
    QCOMPARE(message->applications, QList<int>({1, 2}));
    QVERIFY(message->modified()); // its applications are still to be written
    // The number is needed before the recipient is made, as the recipient is built with it.
    // getNewKey uses up a number at each call, which the second call shows.
    message->messageNum = TSchoolMessage::getNewKey(result, database);
    QVERIFY2(message->messageNum >= 1000000, qPrintable(result.fullMessage()));
    QCOMPARE(TSchoolMessage::getNewKey(result, database), message->messageNum + 1);
    // Marks the message as new, so that the save inserts it; the recipient below needs its own
    // mark.
    message->setInserted();
    message->name = QStringLiteral("Konzert");
    message->title = QStringLiteral("Probe & Konzert");
    message->text = QStringLiteral("<b>Grüße</b> an alle – bis Freitag!");
    message->createdUtc = windowStart;
    message->deliverStartUtc = windowStart;
    message->deliverFinishUtc = windowFinish;
    message->deliverType = 1;
    message->showPopup = true;
    // Differs from the default of 1 and 2, so reading back {2} proves that this list was written.
    message->applications = {2};
    auto *recipient = new TUserMessage(message->messageNum, 1000001);
    recipient->setInserted();
    message->recipients.append(recipient);
    list.append(message);
    QVERIFY2(list.saveDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY(!message->modified());

    // A second list, so that the values compared come from the database and not from memory.
    TSchoolMessageList read;
    QVERIFY2(read.readDB(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(read.size(), 1);
    const TSchoolMessage *back = read.first();
    QCOMPARE(back->messageNum, message->messageNum);
    QCOMPARE(back->name, message->name);
    QCOMPARE(back->title, message->title);
    QCOMPARE(back->text, message->text);
    QCOMPARE(back->createdUtc, windowStart);
    // Comparing two QDateTime values compares the instant only, so the time specification needs
    // its own check.
    QCOMPARE(back->createdUtc.timeSpec(), Qt::UTC);
    QCOMPARE(back->deliverStartUtc, windowStart);
    QCOMPARE(back->deliverFinishUtc, windowFinish);
    QCOMPARE(back->deliverType, 1);
    QVERIFY(back->showPopup);
    QVERIFY(!back->hidden);
    QCOMPARE(back->applications, QList<int>({2}));
    QVERIFY(!back->modified());
    QCOMPARE(back->recipients.size(), 1);
    QCOMPARE(back->recipients.first()->userNum, 1000001);
    QVERIFY(back->recipients.first()->viewedUtc.isNull());
    QCOMPARE(back->recipients.first()->viewedText(), QString());
    QCOMPARE(back->createdText(),
             QLocale().toString(windowStart.toLocalTime(), QStringLiteral("ddd dd.MM.yy HH:mm")));
}

void TstSchoolMessage::readForThePageSkipsHiddenMessages()
{
    // The replaced text turns this row into application 3 for message 1, one that a new message
    // does not have by default.
    const QSqlDatabase database = mDatabases.open(
        schoolMessages() << insertApp(1, 1).replace(QLatin1String("(1, 1)"), QLatin1String("(1, 3)")));
    QVERIFY(database.isValid());
    TSchoolMessageList list;
    TTaskResult result;
    QVERIFY2(list.readDB(result, database), qPrintable(result.fullMessage()));
    // Newest first; the hidden message and its rows are left out.
    QCOMPARE(summary(list), QStringList({"4:2", "3:1", "2:2", "1:1,2,3"}));
    const TSchoolMessage *window = list.findMessage(2);
    QCOMPARE(window->name, QStringLiteral("Window"));
    QCOMPARE(window->deliverStartUtc, windowStart);
    QCOMPARE(window->recipients.size(), 1);
    QCOMPARE(window->recipients.first()->userNum, 7);
    QVERIFY(!list.findMessage(5));

    // A failing statement is reported.
    const QSqlDatabase broken = mDatabases.open(
        {QStringLiteral("DROP TRIGGER G_USER_AD_OWN_ROWS"), QStringLiteral("DROP TABLE G_USER_MESSAGE")});
    // The connection itself works, so the failure below comes from the missing recipient table.
    QVERIFY(broken.isOpen());
    QVERIFY(!list.readDB(result, broken));
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
}

void TstSchoolMessage::readUser_data()
{
    QTest::addColumn<int>("user");
    QTest::addColumn<int>("app");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QStringList>("expected");
    const QDateTime inside = windowStart.addSecs(3600);
    // readUser keeps the hidden message 5, which readDB leaves out, and passes over message 4,
    // which is for user 8.
    QTest::newRow("any application, inside the window") << 7 << -1 << inside
                                                         << QStringList({"5:2", "3:1", "2:2", "1:1,2"});
    // Asking for one application also narrows the application list: message 1 shows 2 alone, not 1
    // and 2.
    QTest::newRow("application 2") << 7 << 2 << inside << QStringList({"5:2", "2:2", "1:2"});
    QTest::newRow("application 1") << 7 << 1 << inside << QStringList({"3:1", "1:1"});
    QTest::newRow("window start included") << 7 << 2 << windowStart << QStringList({"5:2", "2:2", "1:2"});
    QTest::newRow("window finish included") << 7 << 2 << windowFinish << QStringList({"5:2", "2:2", "1:2"});
    QTest::newRow("after the window") << 7 << 2 << windowFinish.addSecs(1) << QStringList({"5:2", "1:2"});
    QTest::newRow("before the window") << 7 << -1 << windowStart.addSecs(-1)
                                       << QStringList({"5:2", "3:1", "1:1,2"});
    QTest::newRow("other user") << 8 << -1 << inside << QStringList({"5:2", "4:2"});
    QTest::newRow("no messages") << 9 << -1 << inside << QStringList();
}

void TstSchoolMessage::readUser()
{
    QFETCH(int, user);
    QFETCH(int, app);
    QFETCH(QDateTime, now);
    const QSqlDatabase &database = mUserMessages;
    // Has to be set before the read, which compares it with the delivery window.
    TSchoolMessageList::setCurrentUtc(now);
    TSchoolMessageList list;
    TTaskResult result;
    QVERIFY2(list.readUser(result, database, user, app), qPrintable(result.fullMessage()));
    QTEST(summary(list), "expected");
    for (const TSchoolMessage *message : list) {
        // Message 5 has two recipient rows in the table; only the one of the requested user may be
        // loaded.
        QCOMPARE(message->recipients.size(), 1);
        QCOMPARE(message->recipients.first()->userNum, user);
        QCOMPARE(message->hidden, message->messageNum == 5);
        QVERIFY(message->name.isEmpty());
        QVERIFY(!message->modified());
    }
    if (const TSchoolMessage *hidden = list.findMessage(5)) {
        QCOMPARE(hidden->title, QStringLiteral("Title Hidden"));
        QCOMPARE(hidden->text, QStringLiteral("Text of Hidden"));
        // User 7 has viewed it and user 8 has not, so a mix-up of the two rows would show here.
        QCOMPARE(hidden->recipients.first()->viewedUtc.isNull(), user != 7);
    }
}

void TstSchoolMessage::popupHtml_data()
{
    QTest::addColumn<QList<int>>("messages"); // indexes into the messages of the test
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << QList<int>() << QString();
    QTest::newRow("all viewed or without pop-up") << QList<int>({2, 3, 4}) << QString();
    // The title is plain text, so its less-than sign is escaped and its line break turned into a
    // break tag; the text is taken as HTML and passed through.
    QTest::newRow("title escaped, text as it is") << QList<int>({0}) << "<h2>a &lt; b<br/>c</h2><p><i>x</i> < y</p>";
    QTest::newRow("no title") << QList<int>({1}) << "<p>Plain</p>";
    // Messages 2 and 4 are skipped without leaving a separator behind, so there is one break
    // between the two that remain.
    QTest::newRow("separated, in list order")
        << QList<int>({1, 2, 4, 0}) << "<p>Plain</p><br/><h2>a &lt; b<br/>c</h2><p><i>x</i> < y</p>";
}

void TstSchoolMessage::popupHtml()
{
    QFETCH(QList<int>, messages);
    // Indexes 0 and 1 give messages that should pop up, 2 has been viewed, 3 has no pop-up and 4
    // has lost its recipient.
    const auto make = [](int index) -> TSchoolMessage * {
        switch (index) {
        case 0:
            return popupMessage(1, QStringLiteral("a < b\r\nc"), QStringLiteral("<i>x</i> < y"), true, false);
        case 1:
            return popupMessage(2, QString(), QStringLiteral("Plain"), true, false);
        case 2:
            return popupMessage(3, QStringLiteral("Seen"), QStringLiteral("Seen"), true, true);
        case 3:
            return popupMessage(4, QStringLiteral("Quiet"), QStringLiteral("Quiet"), false, false);
        default: {
            // No recipient record: not taken.
            TSchoolMessage *message = popupMessage(5, QStringLiteral("Lost"), QStringLiteral("Lost"), true, false);
            message->recipients.clear();
            return message;
        }
        }
    };
    TSchoolMessageList list;
    for (int index : messages)
        list.append(make(index));
    QTEST(list.toHtml(), "expected");
}

void TstSchoolMessage::markViewedStampsUnseenPopupsOnce()
{
    TSchoolMessageList list;
    list.append(popupMessage(1, QStringLiteral("New"), QStringLiteral("New"), true, false));
    list.append(popupMessage(2, QStringLiteral("Seen"), QStringLiteral("Seen"), true, true));
    list.append(popupMessage(3, QStringLiteral("Quiet"), QStringLiteral("Quiet"), false, false));
    list.append(popupMessage(4, QStringLiteral("Lost"), QStringLiteral("Lost"), true, false));
    // markViewed has to pass over a message without a recipient, which has no place for the stamp.
    list.last()->recipients.clear();
    const QDateTime now(QDate(2026, 4, 1), QTime(8, 30), Qt::UTC);
    TSchoolMessageList::setCurrentUtc(now);
    list.markViewed();
    QCOMPARE(list.at(0)->recipients.first()->viewedUtc, now);
    QVERIFY(list.at(0)->recipients.first()->modifiedFlag());
    QCOMPARE(list.at(1)->recipients.first()->viewedUtc, windowStart);
    QVERIFY(!list.at(1)->recipients.first()->modifiedFlag());
    QVERIFY(list.at(2)->recipients.first()->viewedUtc.isNull());
    QVERIFY(!list.at(2)->recipients.first()->modifiedFlag());
    QCOMPARE(list.toHtml(), QString());

    // Clears the flag by hand, as after a save, before the time moves a day on. A second stamp
    // would show both in the time and in the flag.
    list.at(0)->recipients.first()->setModified(false);
    TSchoolMessageList::setCurrentUtc(now.addDays(1));
    list.markViewed();
    QCOMPARE(list.at(0)->recipients.first()->viewedUtc, now);
    QVERIFY(!list.at(0)->recipients.first()->modifiedFlag());
}

void TstSchoolMessage::savingNothingChangedOpensNoTransaction()
{
    const QSqlDatabase database = mDatabases.open(schoolMessages());
    QVERIFY(database.isValid());
    TSchoolMessageList list;
    TTaskResult result;
    TSchoolMessageList::setCurrentUtc(windowStart);
    QVERIFY(list.readUser(result, database, 7, -1));
    QVERIFY(!list.isEmpty());
    // A connection that is not open could not begin one.
    const QSqlDatabase closed;
    // Succeeds on a connection that does not work, which shows that the list looks for changes
    // before it begins a transaction.
    QVERIFY(list.saveDB(result, closed));
    QVERIFY(result.isOk());

    // The viewed stamps are saved.
    list.markViewed(); // none of these pops up
    QVERIFY(list.saveDB(result, closed));
    // Set without setModified, so the message itself stays unmarked and only the stamped recipient
    // is waiting to be saved.
    list.findMessage(1)->showPopup = true;
    list.markViewed();
    // This save must fail and must leave the recipient marked, or the next save on the real
    // connection would have nothing to write.
    QVERIFY(!list.saveDB(result, closed));
    QVERIFY2(list.saveDB(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(rows(database, QStringLiteral("SELECT MESSAGE_NUM, USER_NUM, MESSAGE_VIEWED_UTC FROM G_USER_MESSAGE "
                                           "WHERE MESSAGE_VIEWED_UTC IS NOT NULL ORDER BY 1")),
             QStringLiteral("1,7,2026-03-02T10:00:00.000;5,7,2026-03-02T10:00:00.000"));
}

void TstSchoolMessage::failedSaveLeavesMessagesAsTheyWere_data()
{
    QTest::addColumn<QString>("trigger");
    // The exception is raised only while T_BLOCK holds a row and a message with the new title is
    // already in the table. The test data itself can thus be inserted, and the save fails midway,
    // after the message row has been updated. Emptying T_BLOCK later lifts the block.
    const QString condition = QStringLiteral(
        "IF (EXISTS (SELECT 1 FROM T_BLOCK) AND EXISTS (SELECT 1 FROM G_SCHOOL_MESSAGE WHERE MESSAGE_TITLE = "
        "'Changed')) THEN EXCEPTION E_BLOCK; END");
    QTest::newRow("failing application rows")
        << "CREATE TRIGGER T_BLOCK_STEP FOR G_SCHOOL_MESSAGE_APP BEFORE INSERT AS BEGIN " + condition;
    QTest::newRow("failing recipient rows")
        << "CREATE TRIGGER T_BLOCK_STEP FOR G_USER_MESSAGE BEFORE INSERT AS BEGIN " + condition;
    // A Firebird database trigger that runs as the transaction commits: the statements have
    // succeeded by then, and the commit itself fails.
    QTest::newRow("failing commit") << "CREATE TRIGGER T_BLOCK_COMMIT ON TRANSACTION COMMIT AS BEGIN " + condition;
}

void TstSchoolMessage::failedSaveLeavesMessagesAsTheyWere()
{
    QFETCH(QString, trigger);
    // The table and the exception have to exist before the trigger that refers to them, so the
    // trigger comes last.
    const QSqlDatabase database = mDatabases.open(
        schoolMessages() << insertRecipient(1, 8) << QStringLiteral("CREATE TABLE T_BLOCK (ID INTEGER)")
                         << QStringLiteral("INSERT INTO T_BLOCK (ID) VALUES (1)")
                         << QStringLiteral("CREATE EXCEPTION E_BLOCK 'blocked'") << trigger);
    QVERIFY(database.isValid());
    TSchoolMessageList list;
    TTaskResult result;
    QVERIFY(list.readDB(result, database));
    TSchoolMessage *changed = list.findMessage(1);
    TSchoolMessage *gone = list.findMessage(3);
    // Message 1: new title, new applications, one recipient added and one removed;
    // message 3 deleted.
    changed->title = QStringLiteral("Changed");
    // Assigning to the fields does not mark them, so the title and the applications each need
    // their mark set.
    changed->setModified();
    changed->applications = {2};
    changed->applicationsChanged = true;
    TUserMessage *removed = changed->recipients.findByKeyPair(1, 8);
    QVERIFY(removed);
    // Marked objects stay in the list until a save has succeeded, which the checks after the
    // failure rely on.
    removed->setDeleted();
    auto *added = new TUserMessage(1, 9);
    added->setInserted();
    changed->recipients.append(added);
    gone->setDeleted();
    const QString before = rows(database, QStringLiteral("SELECT MESSAGE_NUM, MESSAGE_TITLE FROM G_SCHOOL_MESSAGE "
                                                         "ORDER BY 1"))
        + rows(database, QStringLiteral("SELECT * FROM G_SCHOOL_MESSAGE_APP ORDER BY 1, 2"))
        + rows(database, QStringLiteral("SELECT MESSAGE_NUM, USER_NUM FROM G_USER_MESSAGE ORDER BY 1, 2"));

    QVERIFY(!list.saveDB(result, database));
    QVERIFY(!result.isOk());
    // Nothing written, everything in memory as it was.
    QCOMPARE(rows(database, QStringLiteral("SELECT MESSAGE_NUM, MESSAGE_TITLE FROM G_SCHOOL_MESSAGE ORDER BY 1"))
                 + rows(database, QStringLiteral("SELECT * FROM G_SCHOOL_MESSAGE_APP ORDER BY 1, 2"))
                 + rows(database, QStringLiteral("SELECT MESSAGE_NUM, USER_NUM FROM G_USER_MESSAGE ORDER BY 1, 2")),
             before);
    // The flags must survive: a save that cleared them before the commit would have nothing left
    // to write when repeated.
    QCOMPARE(list.findMessage(3), gone);
    QVERIFY(gone->deletedFlag());
    QVERIFY(changed->modifiedFlag());
    QVERIFY(changed->applicationsChanged);
    QCOMPARE(changed->recipients.findByKeyPair(1, 8), removed);
    QVERIFY(removed->deletedFlag());
    QVERIFY(added->insertedFlag());

    // Once the cause is gone, the repeated save writes every step.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DELETE FROM T_BLOCK")));
    QVERIFY2(list.saveDB(result, database), qPrintable(result.fullMessage()));
    // Only now does the deleted message leave the list; the pointer gone is not used after this.
    QVERIFY(!list.findMessage(3));
    QVERIFY(!changed->modified());
    // One row for numbers 1 and 3 together: the title is changed and message 3 is gone.
    QCOMPARE(rows(database, QStringLiteral("SELECT MESSAGE_TITLE FROM G_SCHOOL_MESSAGE WHERE MESSAGE_NUM IN (1, 3)")),
             QStringLiteral("Changed"));
    QCOMPARE(rows(database, QStringLiteral("SELECT APP_NUM FROM G_SCHOOL_MESSAGE_APP WHERE MESSAGE_NUM = 1")),
             QStringLiteral("2"));
    QCOMPARE(rows(database, QStringLiteral("SELECT USER_NUM FROM G_USER_MESSAGE WHERE MESSAGE_NUM = 1 ORDER BY 1")),
             QStringLiteral("7;9"));
}

void TstSchoolMessage::deletedMessageTakesItsRowsWithIt()
{
    const QSqlDatabase database = mDatabases.open(schoolMessages());
    QVERIFY(database.isValid());
    TSchoolMessageList list;
    TTaskResult result;
    QVERIFY(list.readDB(result, database));
    TSchoolMessage *message = list.findMessage(1);
    message->setDeleted();
    // A recipient ticked before the message was deleted is not written.
    auto *added = new TUserMessage(1, 9);
    // The inserted mark would normally make the save write this row, but the deletion of the
    // message takes precedence.
    added->setInserted();
    message->recipients.append(added);
    QVERIFY2(list.saveDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY(!list.findMessage(1));
    // RDB$DATABASE is Firebird's system table with a single row, so the three counts come back as
    // one line.
    QCOMPARE(rows(database, QStringLiteral("SELECT (SELECT COUNT(*) FROM G_SCHOOL_MESSAGE WHERE MESSAGE_NUM = 1), "
                                           "(SELECT COUNT(*) FROM G_SCHOOL_MESSAGE_APP WHERE MESSAGE_NUM = 1), "
                                           "(SELECT COUNT(*) FROM G_USER_MESSAGE WHERE MESSAGE_NUM = 1) "
                                           "FROM RDB$DATABASE")),
             QStringLiteral("0,0,0"));
    // Six recipient rows at the start less the one of message 1: the other messages keep theirs.
    QCOMPARE(rows(database, QStringLiteral("SELECT COUNT(*) FROM G_USER_MESSAGE")), QStringLiteral("5"));
}

void TstSchoolMessage::indexOfNameAndValues()
{
    TSchoolMessageList list;
    for (const auto &[number, name] : {std::pair{10, "Concert"}, {11, "Exams"}, {12, "Holiday"}}) {
        auto *message = new TSchoolMessage;
        message->messageNum = number;
        message->name = QString::fromLatin1(name);
        list.append(message);
    }
    // The number given is the message to leave out; 0 matches none here. Names are compared
    // without regard to case, but as a whole: "Exam" does not find "Exams".
    QCOMPARE(list.indexOfName(0, QStringLiteral("exams")), 1);
    QCOMPARE(list.indexOfName(11, QStringLiteral("EXAMS")), -1); // the message itself
    QCOMPARE(list.indexOfName(0, QStringLiteral("Exam")), -1);
    // A deleted message frees its name for indexOfName, but values and findMessage still include
    // it.
    list.at(2)->setDeleted();
    QCOMPARE(list.indexOfName(0, QStringLiteral("Holiday")), -1);
    QCOMPARE(list.values(), TIntTextList({{10, "Concert"}, {11, "Exams"}, {12, "Holiday"}}));
    QCOMPARE(list.findMessage(12), list.at(2));
    QVERIFY(!list.findMessage(13));
}

QTEST_GUILESS_MAIN(TstSchoolMessage)
#include "tst_school_message.moc"
