/*
 * Checks TCourse in two ways. Its rules for filtering, naming, modification, time limits, attempts
 * and grading are tried on objects in memory, and its storage is tried on databases opened through
 * mDatabases. A save goes through the local save function, which writes the course, then its
 * entries, and commits them in one transaction, and the stored rows are then read back with plain
 * SQL as text joined by "|". Some tests put a translator or a settings reader into state shared by
 * the whole process and take it out again before they compare results, since a failed comparison
 * leaves the test at once.
 */
#include "content/content_settings.h"
#include "content/course/records/course.h"
#include "content/drill_options.h"
#include "core/drill_settings.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"
#include "stub_translator.h"

#include <QtTest/QTest>

namespace {

using TCourseTypeEnumNS::TCoursePlatform;
using TCourseTypeEnumNS::TCourseType;
using TCourseTypeEnumNS::TCourseEntryType;

// The number alone tells a custom course from a built-in one, and the two follow different rules
// for hiding, translation, stored texts and identity. This one counts as custom.
constexpr int customNum = 1000001;
// Counts as built-in, as does the 5 used in the filter tests.
constexpr int builtInNum = 5001;

// The classes that the link tests point at. Their numbers are repeated as literals in classNums
// and in the expected link lists.
const QStringList classRows{
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME) VALUES (1000001, 'Year 7')"),
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME) VALUES (1000002, 'Year 8')"),
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME) VALUES (1000003, 'Year 9')"),
};

// While T_FAULT names a table, every write to it fails inside the save's transaction, so a
// save can be failed at one step and then let through.
QStringList faultSwitches(const QStringList &tables)
{
    // T_FAULT starts empty, so the triggers let writes through until a test inserts a table name,
    // and again once the row is deleted.
    QStringList statements{QStringLiteral("CREATE TABLE T_FAULT (TABLE_NAME VARCHAR(63) NOT NULL)"),
                           QStringLiteral("CREATE EXCEPTION E_FAULT 'Write refused by the test'")};
    for (qsizetype i = 0; i < tables.size(); ++i) {
        // The index goes into %1 and keeps the trigger names apart. The table name replaces both
        // places marked %2, so for the second table, G_COURSE, the trigger TR_FAULT_1 raises the
        // exception while T_FAULT holds 'G_COURSE'.
        statements << QStringLiteral("CREATE TRIGGER TR_FAULT_%1 FOR %2 BEFORE INSERT OR UPDATE OR DELETE AS BEGIN "
                                     "IF (EXISTS (SELECT 1 FROM T_FAULT WHERE TABLE_NAME = '%2')) THEN EXCEPTION "
                                     "E_FAULT; END")
                          .arg(i)
                          .arg(tables.at(i));
    }
    return statements;
}

// A course that can be stored as it stands: the application number is not 0, which writeDB would
// refuse, and the inserted flag makes the first save add a row. The false given to setSource keeps
// the text as it is, whereas bindingRules passes true to have it translated.
TCourse newCourse(int number = customNum)
{
    TCourse course;
    course.COURSE_NUM = number;
    course.APP_NUM = 1;
    course.COURSE_NAME.setSource(QStringLiteral("Intervals"), false);
    course.COURSE_DESC.setSource(QStringLiteral("Hearing intervals"), false);
    course.setInserted();
    return course;
}

// The question count belongs to the entry's drill settings, which are stored in
// G_COURSE_ENTRY_DRILL and not in the entry's own row. No flag is set here, yet save stores such
// an entry as a new one.
TCourseEntryPtr drillEntry(int courseNum, int entryNum, int questions)
{
    auto entry = TCourseEntryPtr::create();
    entry->setKey(courseNum, entryNum);
    entry->setEntryType(TCourseEntryType::cetDrillLevel);
    entry->drill()->QUESTIONS = questions;
    return entry;
}

// Takes ISO text such as "2026-03-01T09:00:00". The times carry no zone and are therefore local.
TCourseTimeslot slot(const QString &start, const QString &end)
{
    TCourseTimeslot timeslot;
    timeslot.START_DATE_TIME = QDateTime::fromString(start, Qt::ISODate);
    timeslot.END_DATE_TIME = QDateTime::fromString(end, Qt::ISODate);
    return timeslot;
}

// One string per slot, start and end joined by "|", ordered by start.
QStringList slotRows(const QSqlDatabase &database, int number)
{
    return TPackagedTestDatabase::rows(database, QStringLiteral("select START_DATE_TIME, END_DATE_TIME from "
                                                                "G_COURSE_TIMESLOT where COURSE_NUM = %1 order by 1")
                                                     .arg(number));
}

// What a caller does: the course, then its entries, in one transaction.
bool save(TTaskResult &result, const QSqlDatabase &database, TCourse &course)
{
    // Both early returns below leave the transaction uncommitted, so its destruction undoes what
    // was written up to then. The failure tests rely on this: after a refused save no part of the
    // course may remain in the database.
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    if (!course.writeDB(result, query))
        return false;
    // std::as_const keeps the loop from detaching the shared list.
    for (const TCourseEntryPtr &entry : std::as_const(course.entries)) {
        if (!entry->writeDB(result, query))
            return false;
    }
    return transaction.commit(result);
}

QStringList rows(const QSqlDatabase &database, const QString &sql)
{
    return TPackagedTestDatabase::rows(database, sql);
}

QString courseRow(const QSqlDatabase &database, int number, const QString &columns)
{
    // With no such row, value(0) gives a null string. Tests compare with QString() to prove that a
    // course was not stored or is gone.
    return rows(database, QStringLiteral("select %1 from G_COURSE where COURSE_NUM = %2").arg(columns).arg(number))
        .value(0);
}

QStringList classLinks(const QSqlDatabase &database, int number)
{
    return rows(database, QStringLiteral("select CLASS_NUM from G_COURSE_CLASS where COURSE_NUM = %1 order by CLASS_NUM")
                              .arg(number));
}

// No name and no flags, so a test sets just the properties it is about.
TCourse filterCourse(int number, TCourseType type)
{
    TCourse course;
    course.COURSE_NUM = number;
    course.COURSE_TYPE = type;
    return course;
}

} // namespace

class TstCourse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void matchesFilter_data();
    void matchesFilter();
    void prepareCourseFilterHidesHidden_data();
    void prepareCourseFilterHidesHidden();
    void nameText_data();
    void nameText();
    void modified_data();
    void modified();
    void derivedValues();
    void attemptAvailable_data();
    void attemptAvailable();
    void attemptGradingStatus_data();
    void attemptGradingStatus();
    void optionFlags();
    void missingTranslation_data();
    void missingTranslation();

    void checkCourse_data();
    void checkCourse();
    void zeroApplicationIsRefused();
    void newCourseWithOptions();
    void bindingRules_data();
    void bindingRules();
    void olderSchemaWithoutGatedColumns();
    void classLinksAndDeletion();
    void nextCourseNum();
    void failedSaveWritesEverythingNextTime_data();
    void failedSaveWritesEverythingNextTime();

private:
    TPackagedTestDatabase mDatabases;
};

void TstCourse::initTestCase()
{
    QVERIFY(mDatabases.isValid());
}

void TstCourse::matchesFilter_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("courseFlags");
    QTest::addColumn<QStringList>("countries");
    QTest::addColumn<QString>("filterFlags");
    QTest::addColumn<int>("builtInMode");
    QTest::addColumn<QString>("country");
    QTest::addColumn<bool>("passes");

    const int course = int(TCourseType::ctCourse);
    const int test = int(TCourseType::ctTest);
    const int lessons = int(TCourseType::ctLessons);
    const QStringList none;
    const QStringList auNz{QStringLiteral("AU"), QStringLiteral("NZ")};
    // Course flags: h hidden, d deprecated, a administration-hidden, b browser only.
    // Filter flags: H hideHidden, D hideDeprecated, A hideAdminHidden, B hideBrowserOnly,
    // C allCountries, and c/t/l to leave out courses, tests or lesson sets.
    QTest::newRow("plain course") << 5 << course << "" << none << "HDAB" << 0 << "GB" << true;
    // Hidden and deprecated take effect on built-in courses only. A custom course passes with
    // either flag, as the pairs of rows here show.
    QTest::newRow("custom hidden course passes") << customNum << course << "h" << none << "H" << 0 << "GB" << true;
    QTest::newRow("built-in hidden course") << 5 << course << "h" << none << "H" << 0 << "GB" << false;
    QTest::newRow("hidden shown when not hiding") << 5 << course << "h" << none << "" << 0 << "GB" << true;
    QTest::newRow("custom deprecated course passes") << customNum << course << "d" << none << "D" << 0 << "" << true;
    QTest::newRow("built-in deprecated course") << 5 << course << "d" << none << "D" << 0 << "" << false;
    // Unlike the hidden flag, this one holds for custom courses as well.
    QTest::newRow("custom admin-hidden course") << customNum << course << "a" << none << "A" << 0 << "" << false;
    QTest::newRow("browser only") << customNum << course << "b" << none << "B" << 0 << "" << false;
    QTest::newRow("browser only shown") << customNum << course << "b" << none << "" << 0 << "" << true;
    QTest::newRow("courses left out") << 5 << course << "" << none << "c" << 0 << "" << false;
    // builtInMode 0 lets both kinds pass, 1 keeps the built-in ones and 2 the custom ones.
    QTest::newRow("built-in only, custom") << customNum << course << "" << none << "" << 1 << "" << false;
    QTest::newRow("built-in only, built-in") << 5 << course << "" << none << "" << 1 << "" << true;
    QTest::newRow("custom only, built-in") << 5 << test << "" << none << "" << 2 << "" << false;
    QTest::newRow("custom only, custom") << customNum << test << "" << none << "" << 2 << "" << true;
    // The country is compared without regard to case, so "au" matches the listed "AU".
    QTest::newRow("test for au") << 5 << test << "" << auNz << "" << 0 << "au" << true;
    QTest::newRow("test not for GB") << 5 << test << "" << auNz << "" << 0 << "GB" << false;
    QTest::newRow("test not for GB, all countries") << 5 << test << "" << auNz << "C" << 0 << "GB" << true;
    // An empty country list means no restriction.
    QTest::newRow("test for any country") << 5 << test << "" << none << "" << 0 << "GB" << true;
    // A custom test passes in spite of two obstacles at once, its hidden flag and a country list
    // without GB. Both apply to built-in tests only.
    QTest::newRow("custom test ignores countries") << customNum << test << "h" << auNz << "H" << 0 << "GB" << true;
    QTest::newRow("built-in hidden test") << 5 << test << "h" << none << "H" << 0 << "GB" << false;
    QTest::newRow("deprecated test") << 5 << test << "d" << auNz << "D" << 0 << "AU" << false;
    QTest::newRow("admin-hidden test") << customNum << test << "a" << none << "A" << 0 << "" << false;
    QTest::newRow("tests left out") << 5 << test << "" << none << "t" << 0 << "" << false;
    // Lesson sets have rules of their own: deprecation does not hide them, while the hidden flag
    // does so even for a custom set, which differs from courses and tests.
    QTest::newRow("lesson set") << customNum << lessons << "d" << none << "D" << 0 << "" << true;
    QTest::newRow("custom hidden lesson set") << customNum << lessons << "h" << none << "H" << 0 << "" << false;
    QTest::newRow("admin-hidden lesson set") << 5 << lessons << "a" << none << "A" << 0 << "" << false;
    QTest::newRow("lesson sets left out") << 5 << lessons << "" << none << "l" << 0 << "" << false;
    // A type that is none of the three never passes, even with an empty filter.
    QTest::newRow("unknown type") << 5 << 7 << "" << none << "" << 0 << "" << false;
}

void TstCourse::matchesFilter()
{
    QFETCH(int, number);
    QFETCH(int, type);
    QFETCH(QString, courseFlags);
    QFETCH(QStringList, countries);
    QFETCH(QString, filterFlags);
    QFETCH(int, builtInMode);
    QFETCH(QString, country);
    QFETCH(bool, passes);

    TCourse course = filterCourse(number, TCourseType(type));
    course.HIDDEN = courseFlags.contains(QLatin1Char('h'));
    course.IS_DEPRECATED = courseFlags.contains(QLatin1Char('d'));
    course.ADMIN_HIDDEN = courseFlags.contains(QLatin1Char('a'));
    // The platform is changed just for the flag b; other rows keep the default of a new course.
    if (courseFlags.contains(QLatin1Char('b')))
        course.TARGET_PLATFORM = TCoursePlatform::Browser;
    course.countries = countries;

    TCourseFilter filter;
    filter.hideHidden = filterFlags.contains(QLatin1Char('H'));
    filter.hideDeprecated = filterFlags.contains(QLatin1Char('D'));
    filter.hideAdminHidden = filterFlags.contains(QLatin1Char('A'));
    filter.hideBrowserOnly = filterFlags.contains(QLatin1Char('B'));
    filter.allCountries = filterFlags.contains(QLatin1Char('C'));
    // These three flags are inverted, because a letter leaves a kind out while the filter's fields
    // let it in. An empty flag text thus shows everything.
    filter.showCourses = !filterFlags.contains(QLatin1Char('c'));
    filter.showTests = !filterFlags.contains(QLatin1Char('t'));
    filter.showLessons = !filterFlags.contains(QLatin1Char('l'));
    filter.builtInMode = builtInMode;
    filter.country = country;
    QCOMPARE(course.matchesFilter(filter), passes);
}

void TstCourse::prepareCourseFilterHidesHidden_data()
{
    QTest::addColumn<int>("appNum");
    QTest::addColumn<bool>("hideHidden");

    // Hidden courses stay visible for application numbers 0 and 3 and are hidden for 1, 2, 4 and
    // 5.
    QTest::newRow("administration") << 0 << false;
    QTest::newRow("single product") << 1 << true;
    QTest::newRow("second product") << 2 << true;
    QTest::newRow("all topics") << 3 << false;
    QTest::newRow("web") << 4 << true;
    QTest::newRow("both products") << 5 << true;
}

namespace {
// Kept outside the test because the settings reader is a plain function, which takes no argument
// and cannot capture the number.
int sAppNum = 0;
TDrillSettings settingsWithApp()
{
    TDrillSettings settings;
    settings.appNum = sAppNum;
    return settings;
}
} // namespace

void TstCourse::prepareCourseFilterHidesHidden()
{
    QFETCH(int, appNum);
    QFETCH(bool, hideHidden);

    sAppNum = appNum;
    TDrillSettings::setReader(&settingsWithApp);
    TCourseFilter filter;
    // Starts from the opposite of the expected value, so a filter that prepareCourseFilter leaves
    // untouched fails in either direction.
    filter.hideHidden = !hideHidden;
    prepareCourseFilter(filter);
    // Taken out before the comparison, since a failing QCOMPARE returns at once and would leave
    // the reader installed for the tests that follow.
    TDrillSettings::setReader(nullptr);
    QCOMPARE(filter.hideHidden, hideHidden);
}

void TstCourse::nameText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("nameText");
    QTest::addColumn<QString>("groupedName");

    // nameText drops the group and the dash from the front of the name. groupedName puts the group
    // in front unless the name starts with it already, as it does here.
    QTest::newRow("group and dash") << "Grade 1 - Intervals" << "Grade 1" << "Intervals" << "Grade 1 - Intervals";
    // The group is trimmed before nameText looks for it, but groupedName uses it untrimmed. The
    // name does not start with " Grade 1 ", so the group is added with its blanks, which gives the
    // two spaces before the dash.
    QTest::newRow("group with blanks") << "Grade 1 - Intervals" << " Grade 1 " << "Intervals" << " Grade 1  - Grade 1 - Intervals";
    QTest::newRow("no group") << "Intervals" << "" << "Intervals" << "Intervals";
    QTest::newRow("other group") << "Intervals" << "Grade 2" << "Intervals" << "Grade 2 - Intervals";
    // The match is case sensitive in both methods, so the name stays whole and the group is added
    // to it.
    QTest::newRow("case differs") << "grade 1 - Intervals" << "Grade 1" << "grade 1 - Intervals" << "Grade 1 - grade 1 - Intervals";
    // "Grade 10" starts with "Grade 1". nameText must not cut inside the number and leaves the
    // name whole, whereas groupedName takes the match as it is and adds nothing.
    QTest::newRow("prefix without blank") << "Grade 10 Rhythm" << "Grade 1" << "Grade 10 Rhythm" << "Grade 10 Rhythm";
    // Cutting the prefix would leave an empty name, so the whole name is kept.
    QTest::newRow("nothing after prefix") << "Grade 1 - " << "Grade 1" << "Grade 1 - " << "Grade 1 - ";
}

void TstCourse::nameText()
{
    QFETCH(QString, name);
    QFETCH(QString, group);
    QFETCH(QString, nameText);
    QFETCH(QString, groupedName);

    TCourse course;
    course.COURSE_NAME.setSource(name, false);
    course.GROUP_NAME.setSource(group, false);
    QCOMPARE(course.nameText(), nameText);
    QCOMPARE(course.groupedName(), groupedName);
}

void TstCourse::modified_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("optionsNum");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("modified");

    const int course = int(TCourseType::ctCourse);
    const int lessons = int(TCourseType::ctLessons);
    // A course or lesson set can be modified without its flag being set. A course that has no
    // options number yet counts as modified, because its options still have to be stored; a lesson
    // set has none and does not.
    QTest::newRow("course with options") << course << 47 << "" << false;
    QTest::newRow("course without options") << course << 0 << "" << true;
    QTest::newRow("lesson set without options") << lessons << 0 << "" << false;
    QTest::newRow("lesson set, classes") << lessons << 0 << "classes" << true;
    QTest::newRow("lesson set, slots") << lessons << 0 << "slots" << true;
    QTest::newRow("lesson set, flag") << lessons << 0 << "flag" << true;
    QTest::newRow("course, options changed") << course << 47 << "options" << true;
    QTest::newRow("course, solfege changed") << course << 47 << "solfege" << true;
    QTest::newRow("course, symbols changed") << course << 47 << "symbols" << true;
    QTest::newRow("course, groupings changed") << course << 47 << "groupings" << true;
    // The mirror of the rows above: changes to the drill options do not count for a lesson set,
    // even when it carries an options number.
    QTest::newRow("lesson set, options changed") << lessons << 47 << "options" << false;
}

void TstCourse::modified()
{
    QFETCH(int, type);
    QFETCH(int, optionsNum);
    QFETCH(QString, change);
    QFETCH(bool, modified);

    TCourse course;
    course.COURSE_TYPE = TCourseType(type);
    course.drillOptions.drillOptionsNum = optionsNum;
    // A row switches on the one marker that its change word names, and an empty word switches on
    // none, so each marker is shown to be enough by itself.
    course.classesModified = change == QLatin1String("classes");
    course.timeslotsModified = change == QLatin1String("slots");
    course.setModified(change == QLatin1String("flag"));
    course.drillOptions.optionsChanged = change == QLatin1String("options");
    course.drillOptions.solfegeChanged = change == QLatin1String("solfege");
    course.drillOptions.symbolsChanged = change == QLatin1String("symbols");
    course.drillOptions.groupingsChanged = change == QLatin1String("groupings");
    QCOMPARE(course.modified(), modified);
}

void TstCourse::derivedValues()
{
    TCourse course;
    course.COURSE_NUM = customNum;
    // A new course starts with the stored number of attempts equal to the current one.
    QCOMPARE(course.storedRetake, course.RETAKE);
    QVERIFY(!course.isTranslatable());
    course.TRANSLATE = true;
    QVERIFY(course.isTranslatable());
    // A built-in course is translatable without the flag that a custom one needs.
    QVERIFY(filterCourse(5, TCourseType::ctCourse).isTranslatable());
    course.IMPORTED = true;
    // Being imported does not lock a course by itself. LOCK_WHEN_IMPORTED has to be set too.
    QVERIFY(!course.isImportLocked());
    course.LOCK_WHEN_IMPORTED = true;
    QVERIFY(course.isImportLocked());
    course.ALLOW_QUESTION_REVIEW = true;
    // The flag alone is not enough; the course must also be a test, which the next lines make it.
    QVERIFY(!course.isReviewableTest());
    course.COURSE_TYPE = TCourseType::ctTest;
    QVERIFY(course.isReviewableTest());

    // Entries not read: the highest stored entry number, gaps and all.
    course.initialEntryCount = 7;
    QCOMPARE(course.entryCount(), 7);
    course.entries.clear();
    course.entries << drillEntry(customNum, 1, 4) << drillEntry(customNum, 2, 6) << drillEntry(customNum, 3, 10);
    // From here on the list itself is counted, and the stored 7 no longer matters.
    course.entriesLoaded = true;
    QCOMPARE(course.entryCount(), 3);

    // A deleted entry and entries of other kinds add no questions and need no timer.
    course.entries.at(2)->setDeleted();
    course.entries.at(2)->TIME_LIMIT_SECS = 120;
    auto page = TCourseEntryPtr::create();
    page->setKey(customNum, 4);
    page->setEntryType(TCourseEntryType::cetDisplay);
    page->TIME_LIMIT_SECS = 300;
    course.entries.append(page);
    // 4 + 6 = 10. The deleted drill's 10 questions and the page are left out.
    QCOMPARE(course.totalDrillQuestions(), 10);
    // The deleted drill has a limit of 120 seconds and the page one of 300, yet neither asks for a
    // timer. A limit on an existing drill does, as the next step shows.
    QVERIFY(!course.needsTimer());
    course.entries.at(1)->TIME_LIMIT_SECS = 30;
    QVERIFY(course.needsTimer());

    // The deleted drill's time still counts in the total; the page's does not.
    QVERIFY(!course.updateTotalEntryTime());
    // 30 seconds from entry 2 and 120 from the deleted entry 3 make 150; the page's 300 are not
    // added.
    QCOMPARE(course.totalEntryTime, 150);
    // A limit of 0 is left alone, so the course is not marked as modified and the call returns
    // false.
    QCOMPARE(course.TIME_LIMIT, 0);
    QVERIFY(!course.modifiedFlag());

    course.TIME_LIMIT = 600;
    // The entries now need 900 seconds but the course allows 600. The course limit is raised to
    // match, which changes the record and is reported with true.
    QVERIFY(course.setTotalEntryTime(900));
    QCOMPARE(course.TIME_LIMIT, 900);
    QCOMPARE(course.totalEntryTime, 900);
    QVERIFY(course.modifiedFlag());
    course.setModified(false);
    // The limit already fits, so the same call changes nothing and must not mark the course again.
    QVERIFY(!course.setTotalEntryTime(900));
    QVERIFY(!course.modifiedFlag());

    // A smaller total does not lower the course limit, which stays at 900. That gives 900 / 60 =
    // 15 minutes for the whole task and 600 / 60 = 10 for the entries.
    course.setTotalEntryTime(600);
    QCOMPARE(course.timeLimitText(), QStringLiteral("Whole task 15 minutes.  Entries 10 minutes"));
    QCOMPARE(course.timeslotSuffix(), QString());
    course.timeslots.append(TCourseTimeslot());
    // A slot without dates does not count as a schedule. The suffix appears once the slot has
    // times.
    QCOMPARE(course.timeslotSuffix(), QString());
    course.timeslots.first() = slot(QStringLiteral("2026-03-01T09:00:00"), QStringLiteral("2026-03-01T10:00:00"));
    QCOMPARE(course.timeslotSuffix(), QStringLiteral(", depending on the scheduled times"));
}

void TstCourse::attemptAvailable_data()
{
    QTest::addColumn<int>("retake");
    QTest::addColumn<QList<int>>("attempts");
    QTest::addColumn<bool>("available");

    using namespace TCourseEnumsNS;
    // A new attempt is possible while fewer than RETAKE have been taken, or when the last one can
    // still be continued.
    QTest::newRow("none taken") << 2 << QList<int>{} << true;
    QTest::newRow("one of two") << 2 << QList<int>{carComplete} << true;
    QTest::newRow("two of two, complete") << 2 << QList<int>{carComplete, carComplete} << false;
    // Both attempts are used up, but the last is incomplete and can be resumed. One waiting to be
    // submitted counts the same way.
    QTest::newRow("two of two, incomplete") << 2 << QList<int>{carComplete, carIncomplete} << true;
    QTest::newRow("two of two, waiting") << 2 << QList<int>{carComplete, carWaitingSubmit} << true;
    QTest::newRow("two of two, expired") << 2 << QList<int>{carComplete, carCourseExpired} << false;
    // The earlier attempt is incomplete, but the last one decides, and a submitted attempt cannot
    // be continued.
    QTest::newRow("two of two, submitted") << 2 << QList<int>{carIncomplete, carSubmittedIncomplete} << false;
    // 0 means that no attempt is allowed, not that there is no limit. A negative number is treated
    // alike.
    QTest::newRow("no attempts allowed") << 0 << QList<int>{} << false;
    QTest::newRow("negative") << -1 << QList<int>{} << false;
}

void TstCourse::attemptAvailable()
{
    QFETCH(int, retake);
    QFETCH(QList<int>, attempts);
    QFETCH(bool, available);

    TCourse course;
    course.RETAKE = retake;
    for (const int attempt : attempts) {
        // Just the result is filled in, as the check depends on the number of attempts and the
        // result of the last one.
        TCourse::UserAttempt read;
        read.attemptResult = attempt;
        course.userAttempts.append(read);
    }
    QCOMPARE(course.attemptAvailable(), available);
}

void TstCourse::attemptGradingStatus_data()
{
    // Each entry result as type, completed and highest grading status.
    QTest::addColumn<QList<QList<int>>>("entries");
    QTest::addColumn<int>("status");

    const int drill = int(TCourseEntryType::cetDrillLevel);
    const int library = int(TCourseEntryType::cetDrillLibrary);
    const int test = int(TCourseEntryType::cetTest);
    QTest::newRow("no entries") << QList<QList<int>>() << int(TCourseEnumsNS::cgsAuto);
    // Pending outranks graded, although 4 is the higher number: as long as one answer waits for
    // the teacher, the attempt is not finished.
    QTest::newRow("pending drill") << QList<QList<int>>{{drill, 1, 4}, {drill, 1, 1}} << int(TCourseEnumsNS::cgsPending);
    QTest::newRow("graded library") << QList<QList<int>>{{drill, 1, 0}, {library, 1, 4}}
                                    << int(TCourseEnumsNS::cgsGraded);
    // The pending entry was not completed, so it is ignored. The completed one has status 0, and
    // the attempt is cgsAuto.
    QTest::newRow("pending entry not completed") << QList<QList<int>>{{drill, 0, 1}, {drill, 1, 0}}
                                                 << int(TCourseEnumsNS::cgsAuto);
    // A test entry does not take part, so its pending status is passed over and the library
    // entry's 4 decides.
    QTest::newRow("pending test entry") << QList<QList<int>>{{test, 1, 1}, {library, 1, 4}}
                                        << int(TCourseEnumsNS::cgsGraded);
    // Status 3 is neither pending nor graded, and the attempt falls back to cgsAuto.
    QTest::newRow("appealed") << QList<QList<int>>{{drill, 1, 3}} << int(TCourseEnumsNS::cgsAuto);
}

void TstCourse::attemptGradingStatus()
{
    QFETCH(QList<QList<int>>, entries);
    QFETCH(int, status);

    TCourse::UserAttempt attempt;
    for (const QList<int> &entry : std::as_const(entries)) {
        TCourse::UserEntryResult result;
        // Each inner list holds three numbers in this order: entry type, completed as 0 or 1, and
        // the highest grading status.
        result.entryType = entry[0];
        result.entryCompleted = entry[1] != 0;
        result.gradingStatusMax = entry[2];
        attempt.entryResults.append(result);
    }
    QCOMPARE(int(attempt.gradingStatus()), status);
}

void TstCourse::optionFlags()
{
    // The position in this list is the index that optionFlag and setOptionFlag use, so the order
    // here must follow theirs. Pointers to members let the loop compare the indexed access with
    // the field itself.
    const QList<bool TCourse::*> members{
        &TCourse::TEST_TEMPO_CHANGE,   &TCourse::TEST_TELLANSWER, &TCourse::RESULTS_SHOW_END,
        &TCourse::ENTRIES_USER_VIEW,   &TCourse::ATTEMPT_USER_VIEW, &TCourse::TEST_SHOW_NAVIGATOR,
        &TCourse::TEST_SHOW_SCORE,     &TCourse::SHOW_ENTRY_NUMBER, &TCourse::MUST_RESUME,
        &TCourse::ADMIN_HIDDEN,
    };
    for (int index = 0; index < members.size(); ++index) {
        TCourse course;
        const bool initial = course.*members.at(index);
        QCOMPARE(course.optionFlag(index), initial);
        // Setting the value a flag already has must not mark the course as modified; flipping it
        // below must.
        course.setOptionFlag(index, initial);
        QVERIFY2(!course.modifiedFlag(), qPrintable(QString::number(index)));
        course.setOptionFlag(index, !initial);
        QCOMPARE(course.*members.at(index), !initial);
        QCOMPARE(course.optionFlag(index), !initial);
        QVERIFY(course.modifiedFlag());
    }
    TCourse course;
    // The valid indexes are 0 to 9. Outside them reading gives false, and writing changes nothing
    // and leaves the modified flag alone.
    QVERIFY(!course.optionFlag(10));
    QVERIFY(!course.optionFlag(-1));
    course.setOptionFlag(10, true);
    QVERIFY(!course.modifiedFlag());
}

void TstCourse::missingTranslation_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("translate");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("catalogue");
    QTest::addColumn<bool>("missing");

    QTest::newRow("translated") << builtInNum << false << "Intervals" << true << false;
    // The catalogue is keyed by bytes, so a name beyond ASCII is found only if it is looked up in
    // UTF-8, the form used for the key below.
    QTest::newRow("beyond ASCII, translated") << builtInNum << false << QString::fromUtf8("Übungen") << true << false;
    QTest::newRow("not in the catalogue") << builtInNum << false << "Chords" << true << true;
    // A custom course is checked once it is marked for translation. Without the mark, as in the
    // next row, an unknown name is not reported.
    QTest::newRow("translated custom course") << customNum << true << "Chords" << true << true;
    QTest::newRow("custom course") << customNum << false << "Chords" << true << false;
    // With no catalogue there is nothing to be missing from, so the name is not reported.
    QTest::newRow("no catalogue") << builtInNum << false << "Chords" << false << false;
}

void TstCourse::missingTranslation()
{
    QFETCH(int, number);
    QFETCH(bool, translate);
    QFETCH(QString, name);
    QFETCH(bool, catalogue);
    QFETCH(bool, missing);

    TContentSettings &settings = TContentSettings::instance();
    // In the remaining case the shared settings keep no translator, which is the state that the
    // reset below restores after each row.
    if (catalogue) {
        settings.contentTranslator = std::make_shared<TStubTranslator>(QHash<TStubTranslator::Key, QString>{
            {{"g_course.course_name", "Intervals"}, QStringLiteral("Intervalle")},
            {{"g_course.course_name", QString::fromUtf8("Übungen").toUtf8()}, QStringLiteral("Exercises")}});
    }
    TCourse course;
    course.COURSE_NUM = number;
    course.TRANSLATE = translate;
    course.COURSE_NAME.setSource(name, false);
    const bool found = course.missingTranslation();
    // The settings are shared by the whole process, so the translator goes before the comparison
    // can leave the test.
    settings.contentTranslator.reset();
    QCOMPARE(found, missing);
}

void TstCourse::checkCourse_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<bool>("canDelete");
    QTest::addColumn<int>("copyrightLength");
    QTest::addColumn<int>("retake");
    QTest::addColumn<QString>("message");

    const int course = int(TCourseType::ctCourse);
    const int test = int(TCourseType::ctTest);
    const int lessons = int(TCourseType::ctLessons);
    // Exactly 500 characters are still allowed. The text is made of é, which takes two bytes in
    // UTF-8, so a count of bytes would see 1000 and refuse it.
    QTest::newRow("valid") << course << "Intervals" << "About" << true << 500 << 1 << "";
    // A name of blanks counts as empty. The wording follows the type: test here, lesson and course
    // in the rows below.
    QTest::newRow("blank name") << test << "  " << "About" << true << 0 << 1 << "Each test must have a name!";
    QTest::newRow("lesson set name") << lessons << "" << "" << true << 0 << 1 << "Each lesson must have a name!";
    QTest::newRow("no description") << course << "A" << " " << true << 0 << 1 << "Each course must have a description!";
    // A missing description is accepted when the course cannot be deleted.
    QTest::newRow("no description, fixed") << course << "A" << "" << false << 0 << 1 << "";
    // Two rules are dropped for lesson sets: they need no description, and -1 attempts are not
    // refused.
    QTest::newRow("lesson set needs none") << lessons << "A" << "" << true << 0 << -1 << "";
    // The limit is 2000 characters, so 2003 are 3 too many.
    QTest::newRow("description too long")
        << test << "A" << QString(2003, QLatin1Char('x')) << true << 0 << 1
        << "Your test description is too long - you have 3 characters too many.";
    // 501 is the first length refused, 1 more than the 500 that the valid row uses.
    QTest::newRow("copyright too long") << course << "A" << "About" << true << 501 << 1
                                        << "Your course copyright message is too long - you have 1 characters too many.";
    QTest::newRow("negative attempts") << test << "A" << "About" << true << 0 << -1
                                       << "The number of attempts must be 0 or greater";
    // 0 is the lowest number accepted here, even though attemptAvailable then never allows an
    // attempt.
    QTest::newRow("no attempts") << test << "A" << "About" << true << 0 << 0 << "";
}

void TstCourse::checkCourse()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, desc);
    QFETCH(bool, canDelete);
    QFETCH(int, copyrightLength);
    QFETCH(int, retake);
    QFETCH(QString, message);

    // The check takes a database, as do the two length lookups at the end of this test.
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TCourse course;
    course.COURSE_TYPE = TCourseType(type);
    course.COURSE_NAME.setSource(name, false);
    course.COURSE_DESC.setSource(desc, false);
    course.CAN_DELETE = canDelete;
    // Lengths are counted in characters, not in the bytes the text takes.
    course.COPYRIGHT_MESSAGE.setSource(QString(copyrightLength, QChar(0x00e9)), false);
    course.RETAKE = retake;
    QCOMPARE(course.checkCourse(database), message);
    QCOMPARE(TCourse::courseNameMaxLength(database), 100);
    QCOMPARE(TCourse::externalIdMaxLength(database), 100);
}

void TstCourse::zeroApplicationIsRefused()
{
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TCourse course = newCourse();
    course.APP_NUM = 0;
    // Options are loaded and a class is linked, so the save has more to do than the course row.
    // The refusal must come before any of it takes effect.
    course.drillOptionsLoaded = true;
    course.classesModified = true;
    course.classNums = {1000001};
    TTaskResult result;
    QVERIFY(!save(result, database, course));
    QCOMPARE(result.message(), QStringLiteral("The application number for this course is invalid."));
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    QCOMPARE(courseRow(database, customNum, QStringLiteral("COURSE_NUM")), QString());
    // No options number may stay behind in the object, since no options row exists for it. The
    // flags are still set as well, so a later save would write the course in full.
    QCOMPARE(course.drillOptions.drillOptionsNum, 0);
    QVERIFY(course.insertedFlag());
    QVERIFY(course.classesModified);
}

void TstCourse::newCourseWithOptions()
{
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TCourse course = newCourse();
    // The options are marked as loaded but have no number, so the save has to create their row and
    // give the course its number.
    course.drillOptionsLoaded = true;
    course.drillOptions.instrumentNumber = 41;
    TTaskResult result;
    QVERIFY2(save(result, database, course), qPrintable(result.fullMessage()));
    const int optionsNum = course.drillOptions.drillOptionsNum;
    // New options get a number of at least 1000000.
    QVERIFY(optionsNum >= 1000000);
    QCOMPARE(courseRow(database, customNum, QStringLiteral("DRILL_OPTIONS_NUM")), QString::number(optionsNum));
    QCOMPARE(rows(database, QStringLiteral("select INSTRUMENT_NUMBER from G_DRILL_OPTIONS where DRILL_OPTIONS_NUM = %1")
                                .arg(optionsNum)),
             QStringList{QStringLiteral("41")});
    // Without an options number a course always counts as modified, so this also shows that the
    // new number reached the object.
    QVERIFY(!course.modified());

    // The options of a course read back with it.
    TCourse read;
    // The number is all that readDrillOptions needs; the rest of the course is not read.
    read.drillOptions.drillOptionsNum = optionsNum;
    QVERIFY2(read.readDrillOptions(result, database), qPrintable(result.fullMessage()));
    QVERIFY(read.drillOptionsLoaded);
    QCOMPARE(read.drillOptions.instrumentNumber, 41);
    TCourse without;
    // With options number 0 there is nothing to read. That is a success, but drillOptionsLoaded
    // stays false.
    QVERIFY(without.readDrillOptions(result, database));
    QVERIFY(!without.drillOptionsLoaded);

    // A lesson set has no options of its own.
    TCourse lessons = newCourse(customNum + 1);
    lessons.COURSE_TYPE = TCourseType::ctLessons;
    // Set although the save must ignore it: for a lesson set no options row is created and the
    // number stays 0.
    lessons.drillOptionsLoaded = true;
    QVERIFY2(save(result, database, lessons), qPrintable(result.fullMessage()));
    QCOMPARE(lessons.drillOptions.drillOptionsNum, 0);
    QCOMPARE(courseRow(database, customNum + 1, QStringLiteral("DRILL_OPTIONS_NUM")), QStringLiteral("0"));
    QVERIFY(!lessons.modified());
}

void TstCourse::bindingRules_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("translate");
    QTest::addColumn<QString>("storedName");

    // The texts of a built-in course are stored untranslated, so each language can translate them
    // again when they are shown. A custom course stores the text the user sees, whether or not it
    // is marked for translation.
    QTest::newRow("built-in stores the source") << builtInNum << false << "Intervals|About|Notice|Grade 1";
    QTest::newRow("custom stores what is shown") << customNum << false << "Intervalle|Info|Hinweis|Stufe 1";
    QTest::newRow("translated custom too") << customNum << true << "Intervalle|Info|Hinweis|Stufe 1";
}

void TstCourse::bindingRules()
{
    QFETCH(int, number);
    QFETCH(bool, translate);
    QFETCH(QString, storedName);

    TStubTranslator german({{{"g_course.course_name", "Intervals"}, QStringLiteral("Intervalle")},
                            {{"g_course.course_desc", "About"}, QStringLiteral("Info")},
                            {{"g_course.copyright_message", "Notice"}, QStringLiteral("Hinweis")},
                            {{"g_course.group_name", "Grade 1"}, QStringLiteral("Stufe 1")}});
    // Installed before the texts are set, because they are translated through it. The check on
    // COURSE_NAME below confirms that it took effect.
    QCoreApplication::installTranslator(&german);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());

    TCourse course = newCourse(number);
    course.TRANSLATE = translate;
    course.COURSE_NAME.setSource(QStringLiteral("Intervals"), true);
    course.COURSE_DESC.setSource(QStringLiteral("About"), true);
    course.COPYRIGHT_MESSAGE.setSource(QStringLiteral("Notice"), true);
    course.GROUP_NAME.setSource(QStringLiteral("Grade 1"), true);
    QCOMPARE(course.COURSE_NAME.text(), QStringLiteral("Intervalle"));
    course.COURSE_TYPE = TCourseType::ctTest;
    course.APP_NUM = 2;
    // From here on values are set one by one so that the row can be compared column by column
    // below. LESSON_TOPIC_NUM, SORT_KEY and EXTERNAL_ID are left out on purpose and show how unset
    // values are stored.
    course.RESUME = false;
    course.CAN_DELETE = false;
    course.TIME_LIMIT = 900;
    course.RETAKE = 3;
    course.HIDDEN = true;
    course.TEST_TELLANSWER = false;
    course.TEST_TEMPO_CHANGE = true;
    course.RESULTS_SHOW_END = false;
    course.RESULTS_USER_VIEW = false;
    course.ENTRIES_USER_VIEW = false;
    course.ATTEMPT_USER_VIEW = false;
    course.SCORE_DISPLAY = TScoreDisplayNS::sdNone;
    course.IMPORTED = true;
    course.LOCK_WHEN_IMPORTED = true;
    course.WARNING_TIME_SECS = 30;
    course.TIMER_ALERT_TYPE = TCourseTypeEnumNS::TCourseTimerAlertType::HighlightPopup;
    course.drillOptions.drillOptionsNum = 47;
    course.USE_OPTIONS_FOR_NON_FIXED = true;
    course.TARGET_PLATFORM = TCoursePlatform::Any;
    course.IS_DEPRECATED = true;
    course.ALLOW_QUESTION_REVIEW = true;
    course.TEST_SHOW_NAVIGATOR = true;
    course.TEST_SHOW_SCORE = true;
    course.SHOW_ENTRY_NUMBER = false;
    course.MUST_RESUME = false;
    course.ADMIN_HIDDEN = true;
    course.optionsBit0 = true;
    // Allows a minute of difference between the clock of the test and the time the database
    // records.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-60);
    TTaskResult result;
    const bool saved = save(result, database, course);
    // Removed before the outcome is checked, so a failed save does not leave German texts to the
    // tests that follow.
    QCoreApplication::removeTranslator(&german);
    QVERIFY2(saved, qPrintable(result.fullMessage()));

    QCOMPARE(courseRow(database, number, QStringLiteral("COURSE_NAME, COURSE_DESC, COPYRIGHT_MESSAGE, GROUP_NAME")),
             storedName);
    // The expected text follows the order of the columns. An unset LESSON_TOPIC_NUM is stored as
    // null, while SORT_KEY and EXTERNAL_ID are stored as empty strings. The last 1 is OPTIONS,
    // which holds optionsBit0.
    QCOMPARE(courseRow(database, number,
                       QStringLiteral("COURSE_TYPE, APP_NUM, RESUME, CAN_DELETE, TIME_LIMIT, RETAKE, HIDDEN, "
                                      "TEST_TELLANSWER, TEST_TEMPO_CHANGE, RESULTS_SHOW_END, RESULTS_USER_VIEW, "
                                      "ENTRIES_USER_VIEW, ATTEMPT_USER_VIEW, SCORE_DISPLAY, LESSON_TOPIC_NUM, "
                                      "SORT_KEY, IMPORTED, LOCK_WHEN_IMPORTED, TRANSLATE, WARNING_TIME_SECS, "
                                      "TIMER_ALERT_TYPE, DRILL_OPTIONS_NUM, USE_OPTIONS_FOR_NON_FIXED, "
                                      "TARGET_PLATFORM, IS_DEPRECATED, EXTERNAL_ID, ALLOW_QUESTION_REVIEW, "
                                      "TEST_SHOW_NAVIGATOR, TEST_SHOW_SCORE, SHOW_ENTRY_NUMBER, MUST_RESUME, "
                                      "ADMIN_HIDDEN, OPTIONS")),
             QStringLiteral("1|2|0|0|900|3|1|0|1|0|0|0|0|3|<null>||1|1|%1|30|3|47|1|1|1||1|1|1|0|0|1|1")
                 .arg(translate ? 1 : 0));
    // The database keeps its own creation time.
    const QDateTime created =
        TPackagedTestDatabase::value(database, QStringLiteral("select CREATED from G_COURSE where COURSE_NUM = %1")
                                                   .arg(number))
            .toDateTime();
    QVERIFY(created >= before);
    // A custom course gets an identity on its first write and keeps it; a supplied one
    // without one stores none.
    const QString uuid = courseRow(database, number, QStringLiteral("UUID"));
    // The identity made during the save must also be set in the object, or the next save could not
    // keep it.
    if (number == customNum) {
        QVERIFY(!course.UUID.isNull());
        QCOMPARE(uuid, course.UUID.toString(QUuid::WithoutBraces));
    } else {
        QVERIFY(course.UUID.isNull());
        QCOMPARE(uuid, QStringLiteral("<null>"));
    }

    // An update writes the changed values, keeps the identity and leaves CREATED alone.
    const QUuid identity = course.UUID;
    // The three values that were unset before, and an option bit that is cleared, so that the
    // update is seen to write both ways.
    course.LESSON_TOPIC_NUM = 12;
    course.SORT_KEY = QStringLiteral("b");
    course.EXTERNAL_ID = QStringLiteral("ext-1");
    course.optionsBit0 = false;
    course.setModified();
    // Moves the creation time to a date no save could produce. If the update wrote CREATED, the
    // old date would be gone.
    QVERIFY(TPackagedTestDatabase::run(
        database, QStringLiteral("update G_COURSE set CREATED = '2020-01-02 03:04:05' where COURSE_NUM = %1").arg(number)));
    QVERIFY2(save(result, database, course), qPrintable(result.fullMessage()));
    QCOMPARE(course.UUID, identity);
    QCOMPARE(courseRow(database, number, QStringLiteral("LESSON_TOPIC_NUM, SORT_KEY, EXTERNAL_ID, OPTIONS, CREATED")),
             QStringLiteral("12|b|ext-1|0|2020-01-02T03:04:05.000"));
}

void TstCourse::olderSchemaWithoutGatedColumns()
{
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("ALTER TABLE G_COURSE DROP ADMIN_HIDDEN, DROP UUID, DROP OPTIONS")});
    QVERIFY(database.isOpen());
    // Makes sure that the column is really missing, since the rest of the test proves nothing
    // otherwise.
    QVERIFY(!TSqlSchema::hasField(database, QStringLiteral("G_COURSE"), QStringLiteral("UUID")));
    TCourse course = newCourse();
    // Gives values to fields whose columns were dropped. The save must leave these columns out of
    // its statement, because naming one that does not exist would make the statement fail.
    course.ADMIN_HIDDEN = true;
    course.optionsBit0 = true;
    course.drillOptions.drillOptionsNum = 47;
    TTaskResult result;
    QVERIFY2(save(result, database, course), qPrintable(result.fullMessage()));
    // With nowhere to store it, no identity is made, even though the course is a custom one.
    QVERIFY(course.UUID.isNull());
    QCOMPARE(courseRow(database, customNum, QStringLiteral("COURSE_NAME, DRILL_OPTIONS_NUM")),
             QStringLiteral("Intervals|47"));
}

void TstCourse::classLinksAndDeletion()
{
    const QSqlDatabase database = mDatabases.open(classRows);
    QVERIFY(database.isOpen());
    TCourse course = newCourse();
    // With an options number in place the course is not modified for lack of one, so the check of
    // modified() after the save depends on the flags alone.
    course.drillOptions.drillOptionsNum = 47;
    course.classNums = {1000001, 1000003};
    course.classesModified = true;
    TTaskResult result;
    QVERIFY2(save(result, database, course), qPrintable(result.fullMessage()));
    // Classes 1000001 and 1000003 are linked, so the link rows come from the list and not from all
    // the classes that exist.
    QCOMPARE(classLinks(database, customNum), (QStringList{"1000001", "1000003"}));
    QVERIFY(!course.classesModified);
    QVERIFY(!course.modified());

    // Links are only rewritten when marked.
    course.classNums = {1000002};
    // The course itself is written, but classesModified is false after the first save. The changed
    // list is ignored and the old links stay.
    course.setModified();
    QVERIFY2(save(result, database, course), qPrintable(result.fullMessage()));
    QCOMPARE(classLinks(database, customNum), (QStringList{"1000001", "1000003"}));
    course.classesModified = true;
    QVERIFY2(save(result, database, course), qPrintable(result.fullMessage()));
    // The old links are replaced, not added to: 1000001 and 1000003 are gone.
    QCOMPARE(classLinks(database, customNum), QStringList{"1000002"});

    // Links edited before the course is deleted go with it.
    course.classNums = {1000001};
    course.classesModified = true;
    // The course has pending links when it is deleted. Writing them after the deletion would leave
    // a link to a course that no longer exists.
    course.setDeleted();
    QVERIFY2(save(result, database, course), qPrintable(result.fullMessage()));
    QCOMPARE(courseRow(database, customNum, QStringLiteral("COURSE_NUM")), QString());
    QCOMPARE(classLinks(database, customNum), QStringList());
}

void TstCourse::nextCourseNum()
{
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    const int first = TCourse::nextCourseNum(result, database);
    // The first number handed out in a new database.
    QCOMPARE(first, 1000000);
    // A number is used up by asking for it: no course was stored in between, and the second call
    // still gives the next one.
    QCOMPARE(TCourse::nextCourseNum(result, database), first + 1);
    QVERIFY(result.isOk());
}

void TstCourse::failedSaveWritesEverythingNextTime_data()
{
    QTest::addColumn<QString>("failingTable");

    // Each name must be one of the tables given to faultSwitches below. For any other table there
    // is no trigger, and the save would succeed.
    QTest::newRow("drill options") << "G_DRILL_OPTIONS";
    QTest::newRow("course row") << "G_COURSE";
    QTest::newRow("class links") << "G_COURSE_CLASS";
    QTest::newRow("time slots") << "G_COURSE_TIMESLOT";
    QTest::newRow("entry rows") << "G_COURSE_ENTRY";
    QTest::newRow("drill settings") << "G_COURSE_ENTRY_DRILL";
}

// A save that fails at one step rolls back; everything the failed save cleared comes back,
// so the next save stores the course, its options, its class links and its entries in full.
void TstCourse::failedSaveWritesEverythingNextTime()
{
    QFETCH(QString, failingTable);

    const QSqlDatabase database = mDatabases.open(
        classRows
        + faultSwitches({QStringLiteral("G_DRILL_OPTIONS"), QStringLiteral("G_COURSE"),
                         QStringLiteral("G_COURSE_CLASS"), QStringLiteral("G_COURSE_TIMESLOT"),
                         QStringLiteral("G_COURSE_ENTRY"), QStringLiteral("G_COURSE_ENTRY_DRILL")}));
    QVERIFY(database.isOpen());

    // A stored course whose every part then changes.
    TCourse course = newCourse();
    // The options are stored with the first save, so the failing save has an existing options row
    // to update.
    course.drillOptionsLoaded = true;
    course.classNums = {1000001};
    course.classesModified = true;
    course.timeslots.append(slot(QStringLiteral("2026-03-01T09:00:00"), QStringLiteral("2026-03-01T10:00:00")));
    course.timeslotsModified = true;
    course.entries.clear();
    course.entries << drillEntry(customNum, 1, 4);
    TTaskResult result;
    // T_FAULT is still empty here, so this save goes through and clears the flags. What is set
    // below is then the only reason for the next one to write.
    QVERIFY2(save(result, database, course), qPrintable(result.fullMessage()));
    // Kept so the last part can show that the retry updates the same options row and does not
    // create a second one.
    const int optionsNum = course.drillOptions.drillOptionsNum;

    course.COURSE_NAME.setSource(QStringLiteral("Chords"), false);
    course.setModified();
    course.drillOptions.instrumentNumber = 74;
    // The options have change markers of their own, so marking the course does not cover them.
    course.drillOptions.optionsChanged = true;
    course.classNums = {1000002, 1000003};
    course.classesModified = true;
    course.timeslots.first() = slot(QStringLiteral("2026-04-01T09:00:00"), QStringLiteral("2026-04-01T11:00:00"));
    course.timeslotsModified = true;
    course.entries.first()->ENTRY_TITLE.setSource(QStringLiteral("First"), false);
    // The entry's title and its drill settings are in two tables and have separate flags; both
    // must be set for both to be written.
    course.entries.first()->setModified();
    course.entries.first()->drill()->QUESTIONS = 9;
    course.entries.first()->drill()->setModified();
    // A new entry next to a changed one, so the failing save has both an insert and an update to
    // undo.
    course.entries.append(drillEntry(customNum, 2, 5));

    QVERIFY(TPackagedTestDatabase::run(database,
                                       QStringLiteral("insert into T_FAULT (TABLE_NAME) values ('%1')").arg(failingTable)));
    TTaskResult failed;
    // How far the save gets depends on the table. For the entry tables the course has been written
    // without an error and may already have cleared its flags when the entry fails.
    QVERIFY(!save(failed, database, course));
    QVERIFY2(failed.fullMessage().contains(QStringLiteral("Write refused by the test")), qPrintable(failed.fullMessage()));
    // The rollback undoes the rows, and the object has to follow. If a flag stayed cleared, the
    // retry would skip that part and the change would be lost without an error.
    QVERIFY(course.modified());
    QVERIFY(course.classesModified);
    QVERIFY(course.timeslotsModified);
    // The row was added before the save began its transaction, so the rollback did not remove it.
    // It has to go before the retry can succeed.
    QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("delete from T_FAULT")));

    // A new result, so the retry is not judged by the error of the failed save.
    TTaskResult retry;
    QVERIFY2(save(retry, database, course), qPrintable(retry.fullMessage()));
    // The number from the first save is still in use, and the row behind it now holds instrument
    // 74.
    QCOMPARE(course.drillOptions.drillOptionsNum, optionsNum);
    QCOMPARE(courseRow(database, customNum, QStringLiteral("COURSE_NAME, DRILL_OPTIONS_NUM")),
             QStringLiteral("Chords|%1").arg(optionsNum));
    QCOMPARE(rows(database, QStringLiteral("select INSTRUMENT_NUMBER from G_DRILL_OPTIONS where DRILL_OPTIONS_NUM = %1")
                                .arg(optionsNum)),
             QStringList{QStringLiteral("74")});
    QCOMPARE(classLinks(database, customNum), (QStringList{"1000002", "1000003"}));
    QCOMPARE(slotRows(database, customNum), QStringList{"2026-04-01T09:00:00.000|2026-04-01T11:00:00.000"});
    // The join also proves that each entry has its drill settings. Entry 1 shows the new title and
    // 9 questions; entry 2 was never given a title, which leaves the gap in "2||5".
    QCOMPARE(rows(database, QStringLiteral("select e.ENTRY_NUM, e.ENTRY_TITLE, d.QUESTIONS from G_COURSE_ENTRY e join "
                                           "G_COURSE_ENTRY_DRILL d on d.COURSE_NUM = e.COURSE_NUM and d.ENTRY_NUM = "
                                           "e.ENTRY_NUM where e.COURSE_NUM = %1 order by e.ENTRY_NUM")
                                .arg(customNum)),
             (QStringList{"1|First|9", "2||5"}));
    // The retry leaves nothing pending, so one more save would have nothing to write.
    QVERIFY(!course.modified());
    QVERIFY(!course.classesModified);
    QVERIFY(!course.timeslotsModified);
}

// Provides the application object that installTranslator in bindingRules needs.
QTEST_MAIN(TstCourse)
#include "tst_course.moc"
