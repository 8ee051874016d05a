#pragma once

#include "content/reports/report_enums.h"
#include "report_fixture.h"

#include <QtCore/QStringList>
#include <QtTest/QTest>

// The reports written for the program, each with its sub-type and class choice (0 all), the
// words its PDF holds on the school fixture and words it must not hold.
namespace TReportRunCases {

struct TCase
{
    const char *name;
    int type;
    int subType;
    int classNum;
    QStringList expected;
    QStringList absent;
};

inline QList<TCase> authoredReports()
{
    return {
        {"practice detailed", int(Reports::Type::PractiseDetailed), int(Reports::Normal), 0,
         {"Practice Detailed", "Archer", "Baker", "Clark", "US keys one", "UK keys one", "Theory A"},
         {"Dunn"}},
        {"syllabus list", int(Reports::Type::ListSyllabus), int(Reports::Normal), 0,
         {"Syllabus List", "US Rhythm Syllabus", "UK Rhythm Syllabus"},
         {"Hidden Syllabus"}},
        {"syllabus details", int(Reports::Type::ListSyllabusDetails), int(Reports::Normal), 0,
         {"Syllabus Details", "US keys one", "UK keys two", "Keys in quarter notes", "Keys in crotchets"},
         {"Keys in [[", "Hidden keys"}},
        {"test detailed", int(Reports::Type::TestDetailed), int(Reports::Normal), 0,
         {"Test Detailed", "Keys Test", "Archer", "Clark"},
         {"Hidden Test"}},
        {"user list", int(Reports::Type::ListUser), int(Reports::Normal), 0,
         {"User List", "Archer", "Baker", "Clark", "Dunn", "Theory A", "Theory B", "tess"},
         {"stored-secret"}},
        // The syllabus list wraps after "UK Rhythm" (the text runs on with the row's other columns).
        {"class settings", int(Reports::Type::ListClassSettings), int(Reports::Normal), 0,
         {"Class Settings", "US Rhythm Syllabus, UK Rhythm", "Theory B", "Solfege"},
         {}},
        {"class levels", int(Reports::Type::ListClassLevels), int(Reports::Normal), 0,
         {"Class Levels", "US scales one", "UK keys one", "Theory B"},
         {"Hidden keys"}},
        {"class topics", int(Reports::Type::ListClassTopics), int(Reports::Normal), 0,
         {"Class Topics", "Key Signatures", "Scales", "Theory B", "Retries"},
         {}},
        {"test list", int(Reports::Type::ListTest), int(Reports::Normal), 0,
         {"Test List", "Keys Test", "Theory B", "Sat 9 Mar 2024"},
         {"Hidden Test"}},
        {"test entries", int(Reports::Type::ListTestEntries), int(Reports::Normal), 0,
         {"Test Entries", "Keys Test", "US scales one", "The end"},
         {"Hidden Test"}},
        {"course list", int(Reports::Type::ListCourse), int(Reports::Normal), 0,
         {"Course List", "Rhythm Course", "Theory A", "Sun 31 Mar 2024"},
         {"Reserved Course"}},
        {"course entries", int(Reports::Type::ListCourseEntries), int(Reports::Normal), 0,
         {"Course Entries", "Rhythm Course", "Reading lesson", "Final test", "Keys Test"},
         {"Reserved Course"}},
        {"practice overall", int(Reports::Type::PractiseOverall), int(Reports::Normal), 0,
         {"Practice Overall", "Archer, Ann", "Clark, Cleo", "11 / 16", "68.8"},
         {"Dunn", "Detailed", "22 / 32"}},
        {"practice overall detailed", int(Reports::Type::PractiseOverall), int(Reports::ExtraData), 0,
         {"Practice Overall", "Archer, Ann", "Detailed", "22 / 32"},
         {"Dunn"}},
        {"practice by syllabus", int(Reports::Type::PractiseBySyllabus), int(Reports::Normal), 0,
         {"Practice by Syllabus", "Archer, Ann", "UK Rhythm Syllabus", "11 / 16"},
         {"Dunn", "Detailed"}},
        {"practice by syllabus detailed", int(Reports::Type::PractiseBySyllabus), int(Reports::ExtraData), 0,
         {"Practice by Syllabus", "UK Rhythm Syllabus", "Detailed", "22 / 32"},
         {"Dunn"}},
        {"practice by topic", int(Reports::Type::PractiseByTopic), int(Reports::Normal), 0,
         {"Practice by Topic", "Scales", "Key Signatures", "8 / 10"},
         {"Dunn", "Detailed"}},
        {"practice by topic detailed", int(Reports::Type::PractiseByTopic), int(Reports::ExtraData), 0,
         {"Practice by Topic", "Scales", "Detailed", "16 / 20"},
         {"Dunn"}},
        {"practice detailed with detailed scores", int(Reports::Type::PractiseDetailed), int(Reports::ExtraData), 0,
         {"Practice Detailed", "US keys one", "Detailed", "16 / 20"},
         {"Dunn"}},
        {"test status", int(Reports::Type::TestStatus), int(Reports::Normal), 0,
         {"Test Status", "Keys Test", "Dunn, Dan", "Clark, Cleo"},
         {"Hidden Test"}},
        {"course status", int(Reports::Type::CourseStatus), int(Reports::Normal), 0,
         {"Course Status", "Rhythm Course", "Archer, Ann", "Baker"},
         {"Reserved Course"}},
        {"test overall", int(Reports::Type::TestOverall), int(Reports::Normal), 0,
         {"Test Results Overall", "Keys Test", "Archer, Ann", "90.91", "PENDING"},
         {"Detailed", "Hidden Test"}},
        {"test overall detailed", int(Reports::Type::TestOverall), int(Reports::ExtraData), 0,
         {"Test Results Overall", "Keys Test", "Detailed", "90.91"},
         {"Hidden Test"}},
        {"test overall one test", int(Reports::Type::TestOverall), int(Reports::TestOverallSingle), 0,
         {"Test Results Overall", "Theory B", "Keys Test", "Clark, Cleo", "100.00"},
         {"Detailed"}},
        {"test overall one test detailed", int(Reports::Type::TestOverall), int(Reports::TestOverallSingleExtraData), 0,
         {"Test Results Overall", "Theory B", "Clark, Cleo", "Detailed"},
         {"Hidden Test"}},
        {"course detailed", int(Reports::Type::CourseDetailed), int(Reports::Normal), 0,
         {"Course Results Detailed", "Archer, Ann", "Keys with quarter notes", "Final test"},
         {"10 / 10"}},
        // The narrower title wraps after "Keys with quarter".
        {"course detailed with detailed scores", int(Reports::Type::CourseDetailed), int(Reports::ExtraData), 0,
         {"Course Results Detailed", "Keys with quarter", "Detailed", "10 / 10"},
         {"Reserved Course"}},
        {"course overall", int(Reports::Type::CourseOverall), int(Reports::Normal), 0,
         {"Course Results Overall", "Rhythm Course", "Archer, Ann", "2/4"},
         {"Detailed"}},
        {"course overall detailed", int(Reports::Type::CourseOverall), int(Reports::ExtraData), 0,
         {"Course Results Overall", "Rhythm Course", "Detailed", "10 / 10"},
         {"Reserved Course"}},
        {"course overall one course", int(Reports::Type::CourseOverall), int(Reports::TestOverallSingle), 0,
         {"Course Results Overall", "Theory A", "Rhythm Course", "Archer, Ann"},
         {"Detailed"}},
        {"inactive students", int(Reports::Type::ListNoActivity), int(Reports::Normal), int(TReportFixture::ClassB),
         {"Inactive Students", "Students with no practice results", "Dunn, Dan"},
         {"Clark"}},
        {"activity summary", int(Reports::Type::OverallSummary), int(Reports::Normal), int(TReportFixture::ClassA),
         {"Activity Summary", "Archer, Ann", "Rhythm Course", "17 / 21"},
         {"Clark"}},
        {"activity log", int(Reports::Type::OverallLog), int(Reports::Normal), int(TReportFixture::ClassA),
         {"Activity Log", "Baker", "Entries 1 to", "US keys one"},
         {"Clark"}},
    };
}

inline void addAuthoredReports()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("subType");
    QTest::addColumn<int>("classNum");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("absent");
    for (const TCase &c : authoredReports())
        QTest::newRow(c.name) << c.type << c.subType << c.classNum << c.expected << c.absent;
}

} // namespace TReportRunCases
