#include "cloud_peer_fixture.h"
#include "content/course/records/course.h"
#include "content/course/records/course_list.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

using TCourseTypeEnumNS::TCourseEntryType;
using TCourseTypeEnumNS::TCourseType;

constexpr int courseNum = 1000001;

// The classes that wholeCourse links to, so they are in place before the course is written.
const QStringList classRows{
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME) VALUES (1000001, 'Year 7')"),
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME) VALUES (1000002, 'Year 8')"),
};

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Every stored value of the course and what hangs on it, one line per record.
QStringList describe(const TCourse &course)
{
    // Both sides go through the same fixed field order, so a mismatch shows up as a differing
    // line. A new stored field is covered only when it is added here and given a value in
    // wholeCourse that differs from its default.
    QStringList lines;
    lines << QStringList{QString::number(course.COURSE_NUM), course.COURSE_NAME.text(), course.COURSE_DESC.text(),
                         QString::number(int(course.COURSE_TYPE)), QString::number(course.APP_NUM),
                         flag(course.CAN_DELETE), flag(course.RESUME), QString::number(course.RETAKE),
                         flag(course.HIDDEN), flag(course.RESULTS_SHOW_END), flag(course.RESULTS_USER_VIEW),
                         flag(course.ENTRIES_USER_VIEW), flag(course.ATTEMPT_USER_VIEW),
                         QString::number(int(course.SCORE_DISPLAY)), course.COPYRIGHT_MESSAGE.text(),
                         flag(course.TEST_TELLANSWER), flag(course.TEST_TEMPO_CHANGE),
                         QString::number(course.LESSON_TOPIC_NUM), course.SORT_KEY, flag(course.IMPORTED),
                         flag(course.LOCK_WHEN_IMPORTED), flag(course.TRANSLATE), QString::number(course.TIME_LIMIT),
                         QString::number(course.WARNING_TIME_SECS), QString::number(int(course.TIMER_ALERT_TYPE)),
                         QString::number(course.drillOptions.drillOptionsNum), flag(course.USE_OPTIONS_FOR_NON_FIXED),
                         course.GROUP_NAME.text(), QString::number(int(course.TARGET_PLATFORM)),
                         flag(course.IS_DEPRECATED), course.EXTERNAL_ID, flag(course.ALLOW_QUESTION_REVIEW),
                         flag(course.TEST_SHOW_NAVIGATOR), flag(course.TEST_SHOW_SCORE),
                         flag(course.SHOW_ENTRY_NUMBER), flag(course.MUST_RESUME), flag(course.ADMIN_HIDDEN),
                         course.UUID.toString(), flag(course.optionsBit0)}
                 .join(QLatin1Char('|'));
    // A UTC time is written with a trailing Z, so a slot that came back as local time would not
    // match.
    for (const TCourseTimeslot &slot : course.timeslots) {
        lines << QStringLiteral("slot %1|%2|%3")
                     .arg(slot.START_DATE_TIME.toString(Qt::ISODate), slot.END_DATE_TIME.toString(Qt::ISODate))
                     .arg(slot.TIME_ZONE_NUM);
    }
    for (const TCourseEntryPtr &entry : course.entries) {
        lines << QStringList{QStringLiteral("entry"), QString::number(entry->ENTRY_NUM),
                             QString::number(int(entry->ENTRY_TYPE)), entry->ENTRY_TITLE.text(),
                             flag(entry->ENTRY_TITLE_IS_AUTO), QString::number(entry->TIME_LIMIT_SECS),
                             QString::number(entry->LESSON_NUM), QString::number(entry->TEST_NUM), entry->DISPLAY_DESC}
                     .join(QLatin1Char('|'));
        // drill() may give null, and such an entry then has only the line above.
        if (const TCourseEntryDrillPtr drill = entry->drill()) {
            QStringList questions;
            for (const TCourseEntryDrill::ContentQuestion &question : drill->contentQuestions)
                questions << QStringLiteral("%1:%2").arg(question.questionNum).arg(question.threadTag);
            QStringList major;
            for (const int chord : drill->majorFiguredChords)
                major << QString::number(chord);
            QStringList minor;
            for (const int chord : drill->minorFiguredChords)
                minor << QString::number(chord);
            lines << QStringList{QStringLiteral("drill"), QString::number(drill->PLAYS),
                                 QString::number(drill->QUESTIONS), QString::number(drill->LEVEL_DEF_NUM),
                                 QString::number(drill->MARKS_PER_QUESTION), QString::number(drill->PERC_FORWARD),
                                 drill->entryOptions.toJson().value_or(QString()), questions.join(QLatin1Char(',')),
                                 major.join(QLatin1Char(',')), minor.join(QLatin1Char(','))}
                         .join(QLatin1Char('|'));
        }
    }
    return lines;
}

QStringList classLinks(const QSqlDatabase &database)
{
    // Reads the link table directly and not through the course reader, and sorts by class number
    // so that the result does not depend on insertion order.
    return TPackagedTestDatabase::rows(
        database, QStringLiteral("select CLASS_NUM from G_COURSE_CLASS where COURSE_NUM = %1 order by 1").arg(courseNum));
}

TCourse wholeCourse()
{
    TCourse course;
    course.COURSE_NUM = courseNum;
    course.setInserted();
    course.COURSE_TYPE = TCourseType::ctTest;
    course.APP_NUM = 2;
    course.COURSE_NAME.setSource(QStringLiteral("Grade 1 - Intervals"), false);
    course.COURSE_DESC.setSource(QStringLiteral("Hearing intervals"), false);
    course.COPYRIGHT_MESSAGE.setSource(QStringLiteral("(c) School"), false);
    course.GROUP_NAME.setSource(QStringLiteral("Grade 1"), false);
    course.RETAKE = 3;
    course.TIME_LIMIT = 1200;
    course.WARNING_TIME_SECS = 90;
    course.TIMER_ALERT_TYPE = TCourseTypeEnumNS::TCourseTimerAlertType::Popup;
    course.SORT_KEY = QStringLiteral("a1");
    course.EXTERNAL_ID = QStringLiteral("ext-7");
    course.TARGET_PLATFORM = TCourseTypeEnumNS::TCoursePlatform::Any;
    course.TEST_SHOW_SCORE = true;
    course.ADMIN_HIDDEN = true;
    course.optionsBit0 = true;
    course.SCORE_DISPLAY = TScoreDisplayNS::sdQuestion;
    // The options are filled by hand, so the flag says that they are present; roundTrip expects
    // the write to give them a number.
    course.drillOptionsLoaded = true;
    course.drillOptions.instrumentNumber = 41;
    course.classNums = {1000001, 1000002};
    // Filling the set and the slot list directly does not by itself raise their flags, so each
    // flag is set beside its data.
    course.classesModified = true;
    TCourseTimeslot slot;
    slot.START_DATE_TIME = QDateTime::fromString(QStringLiteral("2026-03-01T09:00:00Z"), Qt::ISODate);
    slot.END_DATE_TIME = QDateTime::fromString(QStringLiteral("2026-03-01T10:30:00Z"), Qt::ISODate);
    course.timeslots.append(slot);
    course.timeslotsModified = true;

    auto level = TCourseEntryPtr::create();
    level->setKey(courseNum, 1);
    // The type is set before the drill is used, since an entry can be without one.
    level->setEntryType(TCourseEntryType::cetDrillLevel);
    level->ENTRY_TITLE.setSource(QStringLiteral("Major and minor thirds"), false);
    level->ENTRY_TITLE_IS_AUTO = false;
    level->TIME_LIMIT_SECS = 300;
    level->drill()->QUESTIONS = 12;
    level->drill()->PLAYS = 2;
    level->drill()->MARKS_PER_QUESTION = 2;
    level->drill()->PERC_FORWARD = 90;
    level->drill()->majorFiguredChords = {1, 4};
    level->drill()->minorFiguredChords = {5};
    level->drill()->entryOptions.choproAssessInversions = false;
    level->drill()->setOptionsModified();

    auto library = TCourseEntryPtr::create();
    library->setKey(courseNum, 2);
    library->setEntryType(TCourseEntryType::cetDrillLibrary);
    // Question 7 appears twice with different tags and 9 has an empty tag, so the order and the
    // pairing must both survive. describe shows this as 7:a,9:,7:b.
    library->drill()->contentQuestions = {{7, QStringLiteral("a")}, {9, QString()}, {7, QStringLiteral("b")}};

    auto page = TCourseEntryPtr::create();
    page->setKey(courseNum, 3);
    page->setEntryType(TCourseEntryType::cetDisplay);
    page->DISPLAY_DESC = QStringLiteral("intro.html");

    course.entries << level << library << page;
    course.entriesLoaded = true;
    return course;
}

// Writes the whole course in one transaction and reads it back as the readers do.
void roundTrip(const QSqlDatabase &database)
{
    TCourse course = wholeCourse();
    TTaskResult result;
    {
        // The block ends the query and then the transaction before anything is read back.
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        // The course goes first and its entries follow. After a failure ok stays false, so no
        // later entry is written and commit is not called.
        bool ok = course.writeDB(result, query);
        for (const TCourseEntryPtr &entry : std::as_const(course.entries))
            ok = ok && entry->writeDB(result, query);
        QVERIFY2(ok && transaction.commit(result), qPrintable(result.fullMessage()));
    }
    // The write also updates the object in memory: its modified state is cleared, and it must hold
    // an options number and a UUID, neither of which wholeCourse sets. describe prints both, so
    // they must match the stored ones.
    QVERIFY(!course.modified());
    QVERIFY(course.drillOptions.drillOptionsNum >= 1000000);
    QVERIFY(!course.UUID.isNull());

    const TCoursePtr read = TCourseList::readOneCourse(result, database, courseNum);
    QVERIFY2(read, qPrintable(result.fullMessage()));
    // Both values are there before the entries are loaded. Of the three entries only the first is
    // given a time limit, 300 seconds, so that is the total.
    QCOMPARE(read->initialEntryCount, 3);
    QCOMPARE(read->totalEntryTime, 300);
    TSqlQuery query(database);
    // The entries are read in a step of their own, and the flag is then set by hand, as in
    // wholeCourse.
    QVERIFY2(read->entries.readDB(result, query, courseNum, false), qPrintable(result.fullMessage()));
    read->entriesLoaded = true;
    QCOMPARE(describe(*read), describe(course));
    // describe compares only the number of the options record; this loads the record itself so
    // that the instrument can be checked.
    QVERIFY2(read->readDrillOptions(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(read->drillOptions.instrumentNumber, 41);
    QCOMPARE(classLinks(database), (QStringList{"1000001", "1000002"}));
    QCOMPARE(read->entryCount(), 3);
    // The level drill gives 12, which leaves 1 for the other entries, although the library one
    // lists three content questions.
    QCOMPARE(read->totalDrillQuestions(), 13);
    // The stored name is 'Grade 1 - Intervals' and the group is 'Grade 1'; the text drops that
    // leading group and its dash.
    QCOMPARE(read->nameText(), QStringLiteral("Intervals"));
    // Nothing read needs writing.
    QVERIFY(!read->modified());
    for (const TCourseEntryPtr &entry : std::as_const(read->entries))
        QVERIFY(!entry->modified());

    // The same course without an application is refused, and nothing changes.
    read->APP_NUM = 0;
    // A real change is made and flagged, so the refusal comes from the application number and not
    // from having nothing to write.
    read->COURSE_NAME.setSource(QStringLiteral("Other"), false);
    read->setModified();
    TSqlTransaction transaction(database);
    QVERIFY(!read->writeDB(result, query));
    QCOMPARE(result.message(), QStringLiteral("The application number for this course is invalid."));
}

} // namespace

class TstCourseRoundTrip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void onFile();
    void throughStandIn();

private:
    TPackagedTestDatabase mDatabases;
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
};

void TstCourseRoundTrip::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    QVERIFY(mFolder.isValid());
}

void TstCourseRoundTrip::cleanupTestCase()
{
    // Does nothing if throughStandIn never started the process.
    mStandIn.reset();
}

void TstCourseRoundTrip::onFile()
{
    const QSqlDatabase database = mDatabases.open(classRows);
    QVERIFY(database.isOpen());
    roundTrip(database);
}

void TstCourseRoundTrip::throughStandIn()
{
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString path = mFolder.filePath(QStringLiteral("standin.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(path, classRows, &error), qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(path, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    QSqlDatabase cloud =
        TDatabase::addCloudConnection(QStringLiteral("course-round-trip"), QStringLiteral("DEMO"),
                                      QStringLiteral("teacher"), QStringLiteral("secret password"), 2, true,
                                      mStandIn->entryPoint().toString(), true);
    QVERIFY2(cloud.open(), qPrintable(cloud.lastError().text()));
    // A failed check inside roundTrip returns only from that function, so the connection is closed
    // either way and the test still counts as failed.
    roundTrip(cloud);
    cloud.close();
}

QTEST_MAIN(TstCourseRoundTrip)
#include "tst_course_round_trip.moc"
