// The timeslot dialog over a cloud session of the local service: the slots a teacher sets
// (one in a zone with daylight saving, one at 02:30 on the day the process's zone skips that
// hour) are written by the course's save, as the courses page saves it, through the service
// and read back through it as the wall-clock times entered; an assistant's save is refused
// and the rows stay as they were.

#include "application/settings/program_settings.h"
#include "cloud_peer_fixture.h"
#include "content/course/records/course.h"
#include "content/course/records/course_list.h"
#include "content/reference/time_zone.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "forms/admin/course_dialogs/course_timeslot_editor.h"
#include "test_database.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QCloseEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolButton>

#include <memory>

namespace TimeslotCloudCases {

// Both accounts are handed to the service when it starts. read() signs in as Teacher whichever
// account a test is about.
const TCloudPeerProcess::Account Assistant{QStringLiteral("assistant"), QStringLiteral("Ass1stant pass"), 2};
const TCloudPeerProcess::Account Teacher{QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3};

// One course for each account, so that neither test sees what the other stored.
constexpr int TeacherCourseNum = 1900411;
// Starts with one stored slot, while the teacher's course starts with none.
constexpr int AssistantCourseNum = 1900412;
constexpr int BerlinZoneNum = 247;

// %1 stands twice in the course statement and a single arg() fills both places, so course 1900411
// is named "Slotted 1900411".
QStringList fixture()
{
    QStringList statements;
    for (int courseNum : {TeacherCourseNum, AssistantCourseNum})
        statements << QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME) "
                                     "VALUES (%1, 0, 2, 'Slotted %1')")
                          .arg(courseNum);
    statements << QStringLiteral("INSERT INTO G_COURSE_TIMESLOT (COURSE_NUM, START_DATE_TIME, END_DATE_TIME, "
                                 "TIME_ZONE_NUM, DAYLIGHT_SAVING) VALUES (%1, '2027-01-11 09:00:00', "
                                 "'2027-01-11 12:00:00', 0, 0)")
                      .arg(AssistantCourseNum);
    return statements;
}

// The course's slots as stored: start, end, zone and daylight saving.
QString storedSlots(int courseNum)
{
    // Joining NULL to a text gives NULL in SQL, so without COALESCE a slot with no zone would lose
    // its whole row text. The database itself turns the times into text, which keeps QDateTime and
    // the process's zone out of the comparison.
    return QStringLiteral("SELECT START_DATE_TIME || ' ' || END_DATE_TIME || ' ' || COALESCE(TIME_ZONE_NUM, 0) || ' ' "
                          "|| DAYLIGHT_SAVING FROM G_COURSE_TIMESLOT WHERE COURSE_NUM = %1 ORDER BY START_DATE_TIME")
        .arg(courseNum);
}

// A slot as the records hold it, for comparisons that show which part differs.
QStringList described(const TCourseTimeslotList &list)
{
    QStringList rows;
    for (const TCourseTimeslot &slot : list)
        rows.append(QStringLiteral("%1 %2 %3 %4")
                        .arg(slot.START_DATE_TIME.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                             slot.END_DATE_TIME.toString(QStringLiteral("yyyy-MM-dd HH:mm")))
                        .arg(slot.TIME_ZONE_NUM)
                        .arg(slot.DAYLIGHT_SAVING ? 1 : 0));
    return rows;
}

// One service process serves both tests. setSlots() signs in and edits a course through the
// dialog, save() writes that course over the same connection, and read() looks at the rows over a
// connection of its own, so it does not depend on what the writing session holds. The helpers
// return an empty text on success and the reason otherwise, which QCOMPARE then prints.
class TstCourseTimeslotEditorCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void teacherStoresThroughTheService();
    void assistantIsRefused();

private:
    QSqlDatabase signIn(const TCloudPeerProcess::Account &account);
    QStringList read(const QString &sql);
    // Signs in, reads the course, and adds in the dialog a slot on 2027-03-28 from 02:30 to
    // 04:00 in the student's local time and one from 2027-04-05 09:00 to 2027-04-06 17:00
    // in Berlin time with daylight saving; empty when that worked.
    QString setSlots(const TCloudPeerProcess::Account &account, int courseNum);
    QString save();

    // Declared before mStandIn and so destroyed after it: the database file being served lies in
    // this folder.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    QSqlDatabase mDatabase;
    TCoursePtr mCourse;
    QWidget mParent;
    QStringList mBoxes;
    // Numbers the connection names. It runs on across the tests, so no name is used twice.
    int mConnections = 0;
};

QSqlDatabase TstCourseTimeslotEditorCloud::signIn(const TCloudPeerProcess::Account &account)
{
    QString error;
    // The first connection is named "course-timeslots-cloud-1". After a failure the closed
    // connection is returned and the reason goes to the test log, so a caller that needs it open
    // has to check.
    const QSqlDatabase database = TCloudPeerFixture::openConnection(
        QStringLiteral("course-timeslots-cloud-%1").arg(++mConnections), *mStandIn, account, &error);
    if (!database.isOpen())
        qWarning().noquote() << account.loginName << error;
    return database;
}

QStringList TstCourseTimeslotEditorCloud::read(const QString &sql)
{
    const QSqlDatabase reader = signIn(Teacher);
    TTaskResult result;
    TSqlQuery query(reader);
    // The error text comes back as the only row, so a comparison with the expected rows fails and
    // shows it.
    if (!query.exec(result, sql))
        return {result.fullMessage()};
    QStringList rows;
    while (query.next())
        rows << query.value(0).toString().trimmed();
    return rows;
}

QString TstCourseTimeslotEditorCloud::setSlots(const TCloudPeerProcess::Account &account, int courseNum)
{
    mDatabase = signIn(account);
    if (!mDatabase.isOpen())
        return QStringLiteral("no connection");
    TTaskResult result;
    // Has to come before the dialog is built and used, because the zones it offers are those of
    // this shared list.
    if (!TTimeZoneList::instance().readDB(result, mDatabase))
        return result.fullMessage();
    mCourse = TCourseList::readOneCourse(result, mDatabase, courseNum);
    if (!mCourse)
        return result.fullMessage();
    // The dialog lives only inside this function. The slots outlast it because scrapeCourse() puts
    // them into mCourse.
    TCourseTimeslotEditor editor(&mParent);
    editor.showCourse(mCourse);
    editor.show();
    // Fills the fields of the slot on display, using only the date and the time of each value. The
    // zone and the daylight box are left as they are.
    const auto set = [&editor](const QDateTime &start, const QDateTime &end) {
        editor.findChild<QDateEdit *>(QStringLiteral("startDate"))->setDate(start.date());
        editor.findChild<QTimeEdit *>(QStringLiteral("startTime"))->setTime(start.time());
        editor.findChild<QDateEdit *>(QStringLiteral("endDate"))->setDate(end.date());
        editor.findChild<QTimeEdit *>(QStringLiteral("endTime"))->setTime(end.time());
    };
    auto *insert = editor.findChild<QToolButton *>(QStringLiteral("btnInsertTimeslot"));
    // On the teacher's empty course this adds the default slot, on the assistant's course a copy
    // of the stored one. The call after it overwrites all dates and times, so both courses get the
    // same new slot.
    insert->click();
    set(QDateTime(QDate(2027, 3, 28), QTime(2, 30)), QDateTime(QDate(2027, 3, 28), QTime(4, 0)));
    insert->click();
    set(QDateTime(QDate(2027, 4, 5), QTime(9, 0)), QDateTime(QDate(2027, 4, 6), QTime(17, 0)));
    // The slot added last is on display, so the Berlin zone goes to that one and the slot of 28
    // March stays in the student's local time.
    auto *zone = editor.findChild<TComboBox *>(QStringLiteral("timeZone"));
    zone->setCurrentValue(BerlinZoneNum);
    auto *daylight = editor.findChild<QCheckBox *>(QStringLiteral("daylightSaving"));
    // A zone missing from the list would otherwise show up much later, as a puzzling difference in
    // the stored rows.
    if (zone->currentValue(-1) != BerlinZoneNum || !daylight->isEnabled())
        return QStringLiteral("no Berlin zone listed");
    daylight->setChecked(true);
    QCloseEvent event;
    QCoreApplication::sendEvent(&editor, &event);
    // The dialog ignores the event when a slot fails its check; the recorded boxes then say why.
    if (!event.isAccepted())
        return QStringLiteral("the dialog stayed open: ") + mBoxes.join(QLatin1Char('\n'));
    if (!editor.scrapeCourse(mCourse) || !mCourse->timeslotsModified)
        return QStringLiteral("the dialog marked nothing");
    return QString();
}

QString TstCourseTimeslotEditorCloud::save()
{
    TTaskResult result;
    TSqlTransaction transaction(mDatabase);
    TSqlQuery query(mDatabase);
    // The commit is tried only when the whole course was written. On either failure the function
    // returns without a completed commit, and the transaction object goes out of scope with it.
    if (!mCourse->writeDB(result, query) || !transaction.commit(result))
        return result.fullMessage();
    return QString();
}

void TstCourseTimeslotEditorCloud::initTestCase()
{
    // On this day the clocks of the process's zone go from 02:00 to 03:00.
    QVERIFY(!QDateTime(QDate(2027, 3, 28), QTime(2, 30), Qt::LocalTime).isValid());
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    mStandIn = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("school.fdb")), {Assistant, Teacher},
                                                  fixture(), mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    // This setting holds for the whole process and stays on for both tests.
    TProgramSettings::instance()->mDatabaseCloud = true;
}

void TstCourseTimeslotEditorCloud::init()
{
    mBoxes.clear();
    TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        mBoxes.append(asked.kind + QStringLiteral(": ") + asked.title + QStringLiteral(": ") + asked.text);
        return QMessageBox::Ok;
    });
}

// Closes the connections opened by signIn(), among them those of read(), which stay registered
// after their handles are gone.
void TstCourseTimeslotEditorCloud::cleanup()
{
    TScriptedAnswers::clear();
    mCourse.reset();
    // Qt warns that a connection is still in use when it is removed while a QSqlDatabase refers to
    // it, so the member has to let go first. In the loop, the handle used for closing is a
    // temporary that is gone before removeDatabase() runs; false keeps database() from opening a
    // closed connection again.
    mDatabase = QSqlDatabase();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

void TstCourseTimeslotEditorCloud::cleanupTestCase()
{
    // By now cleanup() has closed the connections of the last test, so the service ends without
    // open sessions.
    mStandIn.reset();
}

void TstCourseTimeslotEditorCloud::teacherStoresThroughTheService()
{
    // Makes sure the rows found later come from this test's save.
    QCOMPARE(read(storedSlots(TeacherCourseNum)), QStringList());
    QCOMPARE(setSlots(Teacher, TeacherCourseNum), QString());
    const QStringList set = described(mCourse->timeslots);
    QCOMPARE(set, (QStringList{QStringLiteral("2027-03-28 02:30 2027-03-28 04:00 0 0"),
                               QStringLiteral("2027-04-05 09:00 2027-04-06 17:00 247 1")}));
    QCOMPARE(save(), QString());
    QVERIFY(!mCourse->timeslotsModified);
    // The hour the process's zone skips must arrive as 02:30, not moved to 01:30 or 03:30 on its
    // way through the service.
    QCOMPARE(read(storedSlots(TeacherCourseNum)),
             (QStringList{QStringLiteral("2027-03-28 02:30:00.0000 2027-03-28 04:00:00.0000 0 0"),
                          QStringLiteral("2027-04-05 09:00:00.0000 2027-04-06 17:00:00.0000 247 1")}));
    // A fresh read through the service gives the slots as they were entered.
    TTaskResult result;
    // Uses a new connection and a new course object, so nothing kept by the saving session can
    // stand in for the stored values.
    const TCoursePtr stored = TCourseList::readOneCourse(result, signIn(Teacher), TeacherCourseNum);
    QVERIFY2(stored, qPrintable(result.fullMessage()));
    QCOMPARE(described(stored->timeslots), set);
}

void TstCourseTimeslotEditorCloud::assistantIsRefused()
{
    const QStringList before = read(storedSlots(AssistantCourseNum));
    QCOMPARE(before.size(), 1);
    // The dialog works for the assistant as it does for the teacher; the refusal comes only when
    // the course is saved.
    QCOMPARE(setSlots(Assistant, AssistantCourseNum), QString());
    const QString failure = save();
    QVERIFY2(failure.contains(QLatin1String("You may not change G_COURSE")), qPrintable(failure));
    // mCourse now holds three slots, the stored one and the two added, while the database must
    // still hold just the first.
    QCOMPARE(read(storedSlots(AssistantCourseNum)), before);
    // The rollback leaves the slots to be written again.
    QVERIFY(mCourse->timeslotsModified);
}

} // namespace TimeslotCloudCases

// Runs the tests under a full application object, since the dialog needs one even though the
// database sits behind a service.
QTEST_MAIN(TimeslotCloudCases::TstCourseTimeslotEditorCloud)
#include "tst_course_timeslot_editor_cloud.moc"
