/*
 * Checks how TCourseList finds, reads, marks and orders courses. One database built from
 * fixtureRows is opened in initTestCase and shared by the reading tests, none of which writes to
 * it; tests that need a changed schema open a database of their own. Expected results are mostly
 * lists of course numbers, so they cover the order as well as the selection. Number ranges matter
 * throughout: courses below 1000000 count as supplied, those from there on as the school's own.
 * The tests of grouping, sorting and translation use courses made in memory and no database.
 */
#include "content/course/records/course_list.h"
#include "core/drill_settings.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "report_fixture.h"
#include "stub_translator.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

using TCourseTypeEnumNS::TCourseType;

namespace {

// The user number inserted by the fixture rows. The user's class 10 links to courses 100, 950000,
// 1000001 and 1000003, while the test 1000002 is linked to the user directly.
constexpr int student = 5;

// Student 5 is in class 10. Courses of application 2 unless named otherwise.
const QStringList fixtureRows{
    QStringLiteral("DELETE FROM G_COURSE"),
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME) VALUES (10, 'Ten')"),
    QStringLiteral("INSERT INTO G_USER (USER_NUM, LOGIN_NAME, CLASS_NUM) VALUES (5, 'five', 10)"),
    // Supplied course with every column set away from its default, two entries, two
    // countries stored three times and two interests.
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, COURSE_DESC, CREATED, "
                   "CAN_DELETE, RESUME, RETAKE, HIDDEN, RESULTS_SHOW_END, RESULTS_USER_VIEW, ENTRIES_USER_VIEW, "
                   "ATTEMPT_USER_VIEW, SCORE_DISPLAY, COPYRIGHT_MESSAGE, TEST_TELLANSWER, TEST_TEMPO_CHANGE, "
                   "LESSON_TOPIC_NUM, SORT_KEY, IMPORTED, LOCK_WHEN_IMPORTED, TRANSLATE, TIME_LIMIT, "
                   "WARNING_TIME_SECS, TIMER_ALERT_TYPE, DRILL_OPTIONS_NUM, USE_OPTIONS_FOR_NON_FIXED, GROUP_NAME, "
                   "TARGET_PLATFORM, IS_DEPRECATED, EXTERNAL_ID, ALLOW_QUESTION_REVIEW, TEST_SHOW_NAVIGATOR, "
                   "TEST_SHOW_SCORE, SHOW_ENTRY_NUMBER, MUST_RESUME, ADMIN_HIDDEN, UUID, OPTIONS) VALUES "
                   "(100, 0, 2, 'Ear Training', 'Desc', '2024-03-05 06:07:08', 0, 0, 3, 0, 0, 0, 0, 0, 1, 'Copy', "
                   "0, 1, 77, 'SK', 1, 1, 1, 600, 30, 3, 12, 1, 'Basics', 1, 1, 'ext-1', 1, 1, 1, 0, 0, 1, "
                   "'6f1c1d2e-8a3b-4c5d-9e0f-a1b2c3d4e5f6', 3)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, TIME_LIMIT_SECS) VALUES (100, 1, 40)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, TIME_LIMIT_SECS) VALUES (100, 4, 50)"),
    QStringLiteral("INSERT INTO G_COURSE_COUNTRY (COURSE_NUM, COUNTRY) VALUES (100, 'US')"),
    QStringLiteral("INSERT INTO G_COURSE_COUNTRY (COURSE_NUM, COUNTRY) VALUES (100, 'us')"),
    QStringLiteral("INSERT INTO G_COURSE_COUNTRY (COURSE_NUM, COUNTRY) VALUES (100, 'CA')"),
    QStringLiteral("INSERT INTO L_INTEREST_COURSE (INTEREST_NUM, COURSE_NUM) VALUES (3, 100)"),
    QStringLiteral("INSERT INTO L_INTEREST_COURSE (INTEREST_NUM, COURSE_NUM) VALUES (8, 100)"),
    QStringLiteral("INSERT INTO G_COURSE_CLASS (COURSE_NUM, CLASS_NUM) VALUES (100, 10)"),
    // A supplied course of application 1 and a kept-back one.
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, COURSE_NAME) VALUES (200, 1, 'Other app')"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, COURSE_NAME) VALUES (950000, 2, 'Kept back')"),
    QStringLiteral("INSERT INTO G_COURSE_CLASS (COURSE_NUM, CLASS_NUM) VALUES (950000, 10)"),
    // The school's own: a course and a test of the student, a browser-only course.
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, COURSE_NAME) VALUES (1000001, 2, 'Own')"),
    QStringLiteral("INSERT INTO G_COURSE_COUNTRY (COURSE_NUM, COUNTRY) VALUES (1000001, 'DE')"),
    QStringLiteral("INSERT INTO G_COURSE_CLASS (COURSE_NUM, CLASS_NUM) VALUES (1000001, 10)"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, COURSE_TYPE, COURSE_NAME) VALUES "
                   "(1000002, 2, 1, 'Own test')"),
    QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, TEST_NUM) VALUES (1, 5, 1000002)"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, TARGET_PLATFORM, COURSE_NAME) VALUES "
                   "(1000003, 2, 2, 'Browser')"),
    QStringLiteral("INSERT INTO G_COURSE_CLASS (COURSE_NUM, CLASS_NUM) VALUES (1000003, 10)"),
    // Time slots: two of course 100, the always-open one of 1000001, one of course 200.
    QStringLiteral("INSERT INTO G_COURSE_TIMESLOT (COURSE_NUM, START_DATE_TIME, END_DATE_TIME) VALUES "
                   "(100, '2025-02-01 09:00:00', '2025-02-02 09:00:00')"),
    QStringLiteral("INSERT INTO G_COURSE_TIMESLOT (COURSE_NUM, START_DATE_TIME, END_DATE_TIME) VALUES "
                   "(100, '2025-01-01 09:00:00', '2025-01-02 09:00:00')"),
    QStringLiteral("INSERT INTO G_COURSE_TIMESLOT (COURSE_NUM) VALUES (1000001)"),
    QStringLiteral("INSERT INTO G_COURSE_TIMESLOT (COURSE_NUM, START_DATE_TIME, END_DATE_TIME) VALUES "
                   "(200, '2025-01-01 09:00:00', '2025-01-02 09:00:00')"),
};

// Keeps the order of the list, so a comparison with the result also checks the sorting.
QList<int> numbers(const TCourseList &list)
{
    QList<int> found;
    for (const TCoursePtr &course : list)
        found.append(course->COURSE_NUM);
    return found;
}

// Makes a course without a database, giving it just the fields that grouping and sorting look at;
// the rest stay at the record's defaults.
TCoursePtr course(int num, const QString &group, const QString &sortKey, const QString &name)
{
    auto made = TCoursePtr::create();
    made->COURSE_NUM = num;
    made->GROUP_NAME.setSource(group, false);
    made->SORT_KEY = sortKey;
    made->COURSE_NAME.setSource(name, false);
    return made;
}

} // namespace

// Lets QTest keep these two types in its data tables. The declarations have to stand outside any
// namespace and before the first use of the types as columns.
Q_DECLARE_METATYPE(TCourseType)
Q_DECLARE_METATYPE(TKoldarContentType)

class TstCourseList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void readFilter_data();
    void readFilter();
    void readsEveryColumn();
    void olderSchemaReadsMissingColumnsEmpty();
    void countriesAndInterestsOnlyWithoutUser();
    void readDBAppends();
    void readDBAllReplacesAndMarks();
    void readOneCourse_data();
    void readOneCourse();
    void failedCountryReadKeepsCourses();
    void markCustomGroups();
    void sortedByName();
    void translatableCourseNums_data();
    void translatableCourseNums();

private:
    // Also opens the separate databases of the tests that drop columns or tables, which leaves
    // mDatabase as it was.
    TPackagedTestDatabase mCopies{QStringLiteral("course_list")};
    QSqlDatabase mDatabase;
    // Holds a translation for one course name alone, so the other texts read back as they are
    // stored.
    TStubTranslator mTranslator{{{{"g_course.course_name", "Ear Training"}, QStringLiteral("Gehörbildung")}}};
};

void TstCourseList::initTestCase()
{
    // Installed before anything is read, because a name is looked up while its course is being
    // read.
    QCoreApplication::installTranslator(&mTranslator);
    QVERIFY(mCopies.isValid());
    mDatabase = mCopies.open(fixtureRows);
    QVERIFY(mDatabase.isOpen());
}

void TstCourseList::cleanupTestCase()
{
    QCoreApplication::removeTranslator(&mTranslator);
}

void TstCourseList::readFilter_data()
{
    // The columns up to "content" are the arguments of readDB after the database, in the same
    // order.
    QTest::addColumn<int>("appNum");
    QTest::addColumn<QString>("country");
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<int>("userNum");
    QTest::addColumn<TCourseType>("type");
    QTest::addColumn<TKoldarContentType>("content");
    QTest::addColumn<QList<int>>("expected");

    using L = QList<int>;
    const TCourseType course = TCourseType::ctCourse;
    const TCourseType test = TCourseType::ctTest;
    // Course 950000 belongs to application 2, is no test and is not one of the school's own, so
    // the other arguments would rule it out. It is found by its number all the same.
    QTest::newRow("number beats every other argument")
        << 1 << "FR" << 950000 << student << test << kctClient << L{950000};
    // A number without a course gives an empty list and still counts as a successful read;
    // readOneCourse treats the same case as an error.
    QTest::newRow("number not on file") << 2 << "" << 4242 << 0 << course << kctAll << L{};
    // Of the courses linked to the class, US leaves 100 and DE leaves 1000001. The kept-back
    // 950000 is in neither result, although the class is linked to it.
    QTest::newRow("student courses") << 2 << "US" << 0 << student << course << kctAll << L{100};
    QTest::newRow("student courses, DE") << 2 << "DE" << 0 << student << course << kctAll << L{1000001};
    QTest::newRow("student courses, school's own") << 2 << "DE" << 0 << student << course << kctClient << L{1000001};
    // The one DE course of the student is the school's own, so asking for supplied courses leaves
    // nothing.
    QTest::newRow("student courses, supplied") << 2 << "DE" << 0 << student << course << kctKoldar << L{};
    // Tests reach the student through the G_COURSE_USER row, not through the class.
    QTest::newRow("student tests") << 2 << "" << 0 << student << test << kctAll << L{1000002};
    // Without a student the type is not applied: the test 1000002 is listed although courses are
    // asked for. The kept-back 950000 is left out even though its application matches.
    QTest::newRow("application 2") << 2 << "" << 0 << 0 << course << kctAll << L{100, 1000001, 1000002, 1000003};
    // Asks for tests and gets course 200, which again shows that the type has no effect without a
    // student.
    QTest::newRow("application 1") << 1 << "" << 0 << 0 << test << kctAll << L{200};
    // Applications 0, 3 and 4 do not filter by application, and the kept-back course is then
    // listed too.
    QTest::newRow("application 3: every course")
        << 3 << "" << 0 << 0 << course << kctAll << L{100, 200, 950000, 1000001, 1000002, 1000003};
    // The supplied part of the full list is the numbers below 1000000; the next case gives the
    // rest.
    QTest::newRow("application 0, supplied") << 0 << "" << 0 << 0 << course << kctKoldar << L{100, 200, 950000};
    QTest::newRow("application 4, school's own")
        << 4 << "" << 0 << 0 << course << kctClient << L{1000001, 1000002, 1000003};
    QTest::newRow("application 2, supplied") << 2 << "" << 0 << 0 << course << kctKoldar << L{100};
}

void TstCourseList::readFilter()
{
    QFETCH(int, appNum);
    QFETCH(QString, country);
    QFETCH(int, courseNum);
    QFETCH(int, userNum);
    QFETCH(TCourseType, type);
    QFETCH(TKoldarContentType, content);
    QFETCH(QList<int>, expected);

    TCourseList list;
    TTaskResult result;
    QVERIFY2(list.readDB(result, mDatabase, appNum, country, courseNum, userNum, type, content),
             qPrintable(result.fullMessage()));
    // The numbers are expected in ascending order, so this fails for a wrong order as well as for
    // a wrong selection.
    QCOMPARE(numbers(list), expected);
}

void TstCourseList::readsEveryColumn()
{
    TTaskResult result;
    // Course 100 is the row whose columns were set away from their defaults, so a column that is
    // not read shows up as a difference.
    const TCoursePtr c = TCourseList::readOneCourse(result, mDatabase, 100);
    QVERIFY2(c, qPrintable(result.fullMessage()));
    QCOMPARE(c->COURSE_NUM, 100);
    QCOMPARE(c->COURSE_TYPE, TCourseType::ctCourse);
    QCOMPARE(c->APP_NUM, 2);
    // The displayed text is the translation and the source stays as stored, which lets the name be
    // written back unchanged.
    QCOMPARE(c->COURSE_NAME.text(), QStringLiteral("Gehörbildung"));
    QCOMPARE(c->COURSE_NAME.source(), QStringLiteral("Ear Training"));
    QCOMPARE(c->COURSE_DESC.text(), QStringLiteral("Desc"));
    QCOMPARE(c->COPYRIGHT_MESSAGE.text(), QStringLiteral("Copy"));
    QCOMPARE(c->GROUP_NAME.text(), QStringLiteral("Basics"));
    QCOMPARE(c->CREATED, QDateTime(QDate(2024, 3, 5), QTime(6, 7, 8)));
    QCOMPARE(c->RETAKE, 3);
    // Holds the value as read, so it has to match RETAKE until that is edited.
    QCOMPARE(c->storedRetake, 3);
    QCOMPARE(int(c->SCORE_DISPLAY), 1);
    QCOMPARE(c->LESSON_TOPIC_NUM, 77);
    QCOMPARE(c->SORT_KEY, QStringLiteral("SK"));
    QCOMPARE(c->TIME_LIMIT, 600);
    QCOMPARE(c->WARNING_TIME_SECS, 30);
    QCOMPARE(int(c->TIMER_ALERT_TYPE), 3);
    QCOMPARE(c->drillOptions.drillOptionsNum, 12);
    QCOMPARE(c->TARGET_PLATFORM, TCourseTypeEnumNS::TCoursePlatform::Any);
    QCOMPARE(c->EXTERNAL_ID, QStringLiteral("ext-1"));
    QCOMPARE(c->UUID, QUuid(QStringLiteral("{6f1c1d2e-8a3b-4c5d-9e0f-a1b2c3d4e5f6}")));
    // OPTIONS holds 3, whose lowest bit is set.
    QVERIFY(c->optionsBit0);
    // The entries are numbered 1 and 4, so this is the highest entry number and not the count,
    // which would be 2.
    QCOMPARE(c->initialEntryCount, 4);
    // The sum of the entries' time limits, 40 + 50. The course's own limit of 600 is separate from
    // it.
    QCOMPARE(c->totalEntryTime, 90);
    // The order here fixes the order of the expected values: eight false, nine true, false for
    // SHOW_ENTRY_NUMBER and MUST_RESUME, then true for ADMIN_HIDDEN. A flag added in the middle
    // must be added at the same place in both lists.
    const QList<bool> flags{c->CAN_DELETE,          c->RESUME,
                            c->HIDDEN,              c->RESULTS_SHOW_END,
                            c->RESULTS_USER_VIEW,   c->ENTRIES_USER_VIEW,
                            c->ATTEMPT_USER_VIEW,   c->TEST_TELLANSWER,
                            c->TEST_TEMPO_CHANGE,   c->IMPORTED,
                            c->LOCK_WHEN_IMPORTED,  c->TRANSLATE,
                            c->USE_OPTIONS_FOR_NON_FIXED, c->IS_DEPRECATED,
                            c->ALLOW_QUESTION_REVIEW, c->TEST_SHOW_NAVIGATOR,
                            c->TEST_SHOW_SCORE,     c->SHOW_ENTRY_NUMBER,
                            c->MUST_RESUME,         c->ADMIN_HIDDEN};
    QCOMPARE(flags, (QList<bool>{false, false, false, false, false, false, false, false, true, true, true, true, true,
                                 true, true, true, true, false, false, true}));
    QVERIFY(!c->modified());

    // Without entries the derived columns are NULL and read as 0.
    const TCoursePtr own = TCourseList::readOneCourse(result, mDatabase, 1000001);
    QVERIFY2(own, qPrintable(result.fullMessage()));
    QCOMPARE(own->initialEntryCount, 0);
    QCOMPARE(own->totalEntryTime, 0);
    // This row was inserted without a creation time and still reads as a valid one, unlike a
    // database that lacks the column.
    QVERIFY(own->CREATED.isValid());
    const TCoursePtr test = TCourseList::readOneCourse(result, mDatabase, 1000002);
    QVERIFY2(test, qPrintable(result.fullMessage()));
    QCOMPARE(test->COURSE_TYPE, TCourseType::ctTest);
}

// A database from before some columns were added: what is missing reads as 0, false or
// empty, not as the record's default; CREATED as no time and OPTIONS not at all.
void TstCourseList::olderSchemaReadsMissingColumnsEmpty()
{
    // The report procedures and views read SORT_KEY, so they go first.
    QSqlDatabase older = mCopies.open(fixtureRows + TReportFixture::dropReportObjects()
                                      + QStringList{QStringLiteral("ALTER TABLE G_COURSE DROP MUST_RESUME, "
                                                                               "DROP WARNING_TIME_SECS, DROP CREATED, "
                                                                               "DROP OPTIONS, DROP SORT_KEY, DROP UUID")});
    QVERIFY(older.isOpen());
    TTaskResult result;
    TCourseList list;
    // Application 0 and a course number pick out the one course; its row still says 30 for the
    // warning time and 3 for the options until those columns are dropped.
    QVERIFY2(list.readDB(result, older, 0, QString(), 100, 0, TCourseType::ctCourse, kctAll),
             qPrintable(result.fullMessage()));
    QCOMPARE(list.size(), 1);
    const TCoursePtr c = list.first();
    QVERIFY(!c->MUST_RESUME);
    QCOMPARE(c->WARNING_TIME_SECS, 0);
    QVERIFY(c->CREATED.isNull());
    QVERIFY(c->SORT_KEY.isEmpty());
    QVERIFY(c->UUID.isNull());
    // The stored 3 would have set this bit, so false shows that the missing column was passed
    // over.
    QVERIFY(!c->optionsBit0);
    // The columns that are there still read.
    QCOMPARE(c->TIME_LIMIT, 600);
    // Countries come from a table of their own. The rows 'US', 'us' and 'CA' become two sorted
    // entries, because the codes are compared without regard to case.
    QCOMPARE(c->countries, (QStringList{"CA", "US"}));
}

void TstCourseList::countriesAndInterestsOnlyWithoutUser()
{
    TTaskResult result;
    TCourseList all;
    QVERIFY2(all.readDBAll(result, mDatabase, 2, QString(), 0, TCourseType::ctCourse),
             qPrintable(result.fullMessage()));
    QCOMPARE(all.findCourse(100)->countries, (QStringList{"CA", "US"}));
    // Held as a set, since the order of the interests has no meaning here.
    QCOMPARE(all.findCourse(100)->interests, (QSet<int>{3, 8}));
    QCOMPARE(all.findCourse(1000001)->countries, QStringList{"DE"});
    QVERIFY(all.findCourse(1000003)->countries.isEmpty());
    // The slots of the listed courses, whoever reads.
    const TCourseTimeslotList &courseSlots = all.findCourse(100)->timeslots;
    QCOMPARE(courseSlots.size(), 2);
    // The February slot was inserted first, so January in front shows that the slots are sorted by
    // their start.
    QCOMPARE(courseSlots.first().START_DATE_TIME.date(), QDate(2025, 1, 1));
    // The always-open slot has neither a start nor an end and is still read as a slot.
    QCOMPARE(all.findCourse(1000001)->timeslots.size(), 1);
    QVERIFY(all.findCourse(1000003)->timeslots.isEmpty());

    TCourseList student;
    // The list declared above hides the constant of the same name, so the user number needs the
    // leading colons.
    QVERIFY2(student.readDBAll(result, mDatabase, 2, QStringLiteral("US"), ::student, TCourseType::ctCourse),
             qPrintable(result.fullMessage()));
    QCOMPARE(numbers(student), QList<int>{100});
    // The country chose the courses of this read, but with a user given, neither countries nor
    // interests are filled in. The slots are.
    QVERIFY(student.first()->countries.isEmpty());
    QVERIFY(student.first()->interests.isEmpty());
    QCOMPARE(student.first()->timeslots.size(), 2);
}

void TstCourseList::readDBAppends()
{
    TTaskResult result;
    TCourseList list;
    QVERIFY(list.readDB(result, mDatabase, 0, QString(), 200, 0, TCourseType::ctCourse, kctAll));
    QVERIFY(list.readDB(result, mDatabase, 0, QString(), 100, 0, TCourseType::ctCourse, kctAll));
    // The order is that of the two reads, not of the numbers: the second read adds to the end and
    // does not sort the list anew.
    QCOMPARE(numbers(list), (QList<int>{200, 100}));
    // The countries of the second read went to its own course.
    QVERIFY(list.first()->countries.isEmpty());
    QCOMPARE(list.last()->countries, (QStringList{"CA", "US"}));
}

void TstCourseList::readDBAllReplacesAndMarks()
{
    TTaskResult result;
    TCourseList list;
    // A course that is not on file, put in the list to show that readDBAll clears it first, where
    // readDB would keep it.
    list.append(course(7, QString(), QString(), QStringLiteral("stale")));
    QVERIFY(list.readDBAll(result, mDatabase, 1, QString(), 0, TCourseType::ctCourse));
    QCOMPARE(numbers(list), QList<int>{200});
    // Course 200 is supplied, and a supplied course is never in a custom group.
    QVERIFY(!list.first()->inCustomGroup);
}

void TstCourseList::readOneCourse_data()
{
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<QString>("message");

    // Whatever the application, hidden, kept back or of the school.
    QTest::newRow("other application") << 200 << QString();
    QTest::newRow("kept back") << 950000 << QString();
    QTest::newRow("browser only") << 1000003 << QString();
    QTest::newRow("not on file") << 1234567 << QStringLiteral("Course 1234567 is not on file.");
    // Application 1 has exactly one course, which a read without a number would give.
    QTest::newRow("zero") << 0 << QStringLiteral("Course 0 is not on file.");
}

void TstCourseList::readOneCourse()
{
    QFETCH(int, courseNum);
    QFETCH(QString, message);

    // Sets the application in the settings to 1. Courses 950000 and 1000003 belong to application
    // 2, so finding them shows that the setting does not limit a read by number.
    TDrillSettings::setReader([] {
        TDrillSettings settings;
        settings.appNum = 1;
        return settings;
    });
    TTaskResult result;
    const TCoursePtr found = TCourseList::readOneCourse(result, mDatabase, courseNum);
    // The reader is taken out before the first check, because a failing check returns at once and
    // would leave it in place for the tests that follow.
    TDrillSettings::setReader(nullptr);
    if (message.isEmpty()) {
        QVERIFY2(found, qPrintable(result.fullMessage()));
        QCOMPARE(found->COURSE_NUM, courseNum);
        QVERIFY(result.isOk());
    } else {
        // A course that is not found gives a null pointer together with a message that names the
        // number.
        QVERIFY(!found);
        QCOMPARE(result.message(), message);
        QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    }
}

void TstCourseList::failedCountryReadKeepsCourses()
{
    QSqlDatabase broken = mCopies.open(fixtureRows + QStringList{QStringLiteral("DROP TABLE G_COURSE_COUNTRY")});
    QVERIFY(broken.isOpen());
    TTaskResult result;
    TCourseList list;
    // Application 1 has a single course, 200. It is read before the countries are, and it stays in
    // the list when their statement fails.
    QVERIFY(!list.readDB(result, broken, 1, QString(), 0, 0, TCourseType::ctCourse, kctAll));
    // A statement that fails counts as a database error, while a course that is not on file is a
    // general error.
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
    QCOMPARE(numbers(list), QList<int>{200});
}

void TstCourseList::markCustomGroups()
{
    // The marks depend on the list as a whole: an own course is in a custom group unless a
    // supplied course in the list has the same group name.
    TCourseList list{course(10, QStringLiteral("Scales"), QString(), QString()),
                     course(11, QString(), QString(), QString()),
                     course(1000010, QStringLiteral("Scales"), QString(), QString()),
                     course(1000011, QStringLiteral("Mine"), QString(), QString()),
                     course(1000012, QString(), QString(), QString()),
                     course(1000013, QStringLiteral("scales"), QString(), QString())};
    list.markCustomGroups();
    QList<bool> marks;
    for (const TCoursePtr &c : list)
        marks.append(c->inCustomGroup);
    // 1000010 shares "Scales" with the supplied course 10 and is not marked, while "scales"
    // differs in case and is. 1000012 has no group name and is marked, although the supplied
    // course 11 has none either.
    QCOMPARE(marks, (QList<bool>{false, false, false, true, true, true}));
}

void TstCourseList::sortedByName()
{
    // The courses are listed out of order and in near ties, so that each step of the comparison
    // decides at least one pair.
    TCourseList list{course(1000020, QString(), QString(), QStringLiteral("Custom, no group")),
                     course(30, QStringLiteral("B group"), QString(), QStringLiteral("a")),
                     course(1000021, QStringLiteral("a group"), QString(), QStringLiteral("own")),
                     course(31, QStringLiteral("A group"), QStringLiteral("b"), QStringLiteral("x")),
                     course(32, QStringLiteral("A group"), QStringLiteral("B"), QStringLiteral("w")),
                     course(33, QStringLiteral("A group"), QStringLiteral("a"), QStringLiteral("z")),
                     course(35, QStringLiteral("A group"), QStringLiteral("a"), QStringLiteral("y")),
                     course(34, QStringLiteral("A group"), QStringLiteral("a"), QStringLiteral("y")),
                     course(1000022, QStringLiteral("Mine"), QString(), QStringLiteral("m")),
                     course(1000023, QStringLiteral("A group"), QStringLiteral("a"), QStringLiteral("a"))};
    // Has to run before the sort, which puts the courses marked here in front.
    list.markCustomGroups();
    const TCourseList sorted = list.sortedByName();
    // Custom groups first (the group names compare exactly, so "a group" is a custom one),
    // then by group, supplied before own, sort key without case, name, number.
    QCOMPARE(numbers(sorted), (QList<int>{1000020, 1000021, 1000022, 34, 35, 33, 32, 31, 1000023, 30}));
    // A copy: the list keeps its order, and both hold the same courses.
    QCOMPARE(list.at(1)->COURSE_NUM, 30);
    // Compares the pointers themselves: changing a course through one list changes it in the other
    // too.
    QCOMPARE(sorted.last().data(), list.at(1).data());
}

void TstCourseList::translatableCourseNums_data()
{
    QTest::addColumn<int>("appNum");
    QTest::addColumn<QList<int>>("expected");

    // Course 5 is supplied and counts without being marked for translation. The school's own
    // courses need the mark, which 1000002 has and 1000001 has not.
    QTest::newRow("application 2") << 2 << QList<int>{5, 1000002};
    // Course 1000003 also belongs to application 1 but has no mark, which leaves 6.
    QTest::newRow("application 1") << 1 << QList<int>{6};
    // Applications 0, 3 and 4 take the courses of both applications, as they do when reading from
    // the database.
    QTest::newRow("application 0") << 0 << QList<int>{5, 6, 1000002};
    QTest::newRow("application 3") << 3 << QList<int>{5, 6, 1000002};
    QTest::newRow("application 4") << 4 << QList<int>{5, 6, 1000002};
}

void TstCourseList::translatableCourseNums()
{
    QFETCH(int, appNum);
    QFETCH(QList<int>, expected);

    TCourseList list;
    // Each tuple is a course number, its application and its translation mark.
    for (const auto &[num, app, translate] : {std::tuple{5, 2, false}, std::tuple{6, 1, false},
                                               std::tuple{1000001, 2, false}, std::tuple{1000002, 2, true},
                                               std::tuple{1000003, 1, false}}) {
        TCoursePtr c = course(num, QString(), QString(), QString());
        c->APP_NUM = app;
        c->TRANSLATE = translate;
        list.append(c);
    }
    QCOMPARE(list.translatableCourseNums(appNum), expected);
}

// Runs with a core application and no user interface, which is enough for the translator and the
// database.
QTEST_GUILESS_MAIN(TstCourseList)
#include "tst_course_list.moc"
