#pragma once

#include "content/reports/report_enums.h"
#include "report_fixture.h"

#include <QtCore/QStringList>
#include <QtTest/QTest>

// The reports written for the program, each with its sub-type and class choice (0 all), the
// words its PDF holds on the school fixture and words it must not hold.
namespace TReportRunCases {

inline void addAuthoredReports()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("subType");
    QTest::addColumn<int>("classNum");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("practice detailed")
        << int(Reports::Type::PractiseDetailed) << int(Reports::Normal) << 0
        << QStringList{"Practice Detailed", "Archer", "Baker", "Clark", "US keys one", "UK keys one", "Theory A"}
        << QStringList{"Dunn"};
    QTest::newRow("syllabus list")
        << int(Reports::Type::ListSyllabus) << int(Reports::Normal) << 0 << QStringList{"Syllabus List", "US Rhythm Syllabus", "UK Rhythm Syllabus"}
        << QStringList{"Hidden Syllabus"};
    QTest::newRow("syllabus details")
        << int(Reports::Type::ListSyllabusDetails) << int(Reports::Normal) << 0
        << QStringList{"Syllabus Details", "US keys one", "UK keys two", "Keys in quarter notes", "Keys in crotchets"}
        << QStringList{"Keys in [[", "Hidden keys"};
    QTest::newRow("test detailed")
        << int(Reports::Type::TestDetailed) << int(Reports::Normal) << 0 << QStringList{"Test Detailed", "Keys Test", "Archer", "Clark"}
        << QStringList{"Hidden Test"};
    QTest::newRow("user list")
        << int(Reports::Type::ListUser) << int(Reports::Normal) << 0
        << QStringList{"User List", "Archer", "Baker", "Clark", "Dunn", "Theory A", "Theory B", "tess"}
        << QStringList{"stored-secret"};
    QTest::newRow("class settings")
        << int(Reports::Type::ListClassSettings) << int(Reports::Normal) << 0
        << QStringList{"Class Settings", "US Rhythm Syllabus, UK Rhythm Syllabus", "Theory B", "Solfege"}
        << QStringList{};
    QTest::newRow("class levels")
        << int(Reports::Type::ListClassLevels) << int(Reports::Normal) << 0
        << QStringList{"Class Levels", "US scales one", "UK keys one", "Theory B"}
        << QStringList{"Hidden keys"};
    QTest::newRow("class topics")
        << int(Reports::Type::ListClassTopics) << int(Reports::Normal) << 0
        << QStringList{"Class Topics", "Key Signatures", "Scales", "Theory B", "Retries"}
        << QStringList{};
    QTest::newRow("test list")
        << int(Reports::Type::ListTest) << int(Reports::Normal) << 0
        << QStringList{"Test List", "Keys Test", "Theory B", "Sat 9 Mar 2024"}
        << QStringList{"Hidden Test"};
    QTest::newRow("test entries")
        << int(Reports::Type::ListTestEntries) << int(Reports::Normal) << 0
        << QStringList{"Test Entries", "Keys Test", "US scales one", "The end"}
        << QStringList{"Hidden Test"};
    QTest::newRow("course list")
        << int(Reports::Type::ListCourse) << int(Reports::Normal) << 0
        << QStringList{"Course List", "Rhythm Course", "Theory A", "Sun 31 Mar 2024"}
        << QStringList{"Reserved Course"};
    QTest::newRow("course entries")
        << int(Reports::Type::ListCourseEntries) << int(Reports::Normal) << 0
        << QStringList{"Course Entries", "Rhythm Course", "Reading lesson", "Final test", "Keys Test"}
        << QStringList{"Reserved Course"};
    QTest::newRow("practice overall")
        << int(Reports::Type::PractiseOverall) << int(Reports::Normal) << 0
        << QStringList{"Practice Overall", "Archer, Ann", "Clark, Cleo", "11 / 16", "68.8"}
        << QStringList{"Dunn", "Detailed", "22 / 32"};
    QTest::newRow("practice overall detailed")
        << int(Reports::Type::PractiseOverall) << int(Reports::ExtraData) << 0
        << QStringList{"Practice Overall", "Archer, Ann", "Detailed", "22 / 32"}
        << QStringList{"Dunn"};
    QTest::newRow("practice by syllabus")
        << int(Reports::Type::PractiseBySyllabus) << int(Reports::Normal) << 0
        << QStringList{"Practice by Syllabus", "Archer, Ann", "UK Rhythm Syllabus", "11 / 16"}
        << QStringList{"Dunn", "Detailed"};
    QTest::newRow("practice by syllabus detailed")
        << int(Reports::Type::PractiseBySyllabus) << int(Reports::ExtraData) << 0
        << QStringList{"Practice by Syllabus", "UK Rhythm Syllabus", "Detailed", "22 / 32"}
        << QStringList{"Dunn"};
    QTest::newRow("practice by topic")
        << int(Reports::Type::PractiseByTopic) << int(Reports::Normal) << 0
        << QStringList{"Practice by Topic", "Scales", "Key Signatures", "8 / 10"}
        << QStringList{"Dunn", "Detailed"};
    QTest::newRow("practice by topic detailed")
        << int(Reports::Type::PractiseByTopic) << int(Reports::ExtraData) << 0
        << QStringList{"Practice by Topic", "Scales", "Detailed", "16 / 20"}
        << QStringList{"Dunn"};
    QTest::newRow("practice detailed with detailed scores")
        << int(Reports::Type::PractiseDetailed) << int(Reports::ExtraData) << 0
        << QStringList{"Practice Detailed", "US keys one", "Detailed", "16 / 20"}
        << QStringList{"Dunn"};
    QTest::newRow("test status")
        << int(Reports::Type::TestStatus) << int(Reports::Normal) << 0
        << QStringList{"Test Status", "Keys Test", "Dunn, Dan", "Clark, Cleo"}
        << QStringList{"Hidden Test"};
    QTest::newRow("course status")
        << int(Reports::Type::CourseStatus) << int(Reports::Normal) << 0
        << QStringList{"Course Status", "Rhythm Course", "Archer, Ann", "Baker"}
        << QStringList{"Reserved Course"};
    QTest::newRow("test overall")
        << int(Reports::Type::TestOverall) << int(Reports::Normal) << 0
        << QStringList{"Test Results Overall", "Keys Test", "Archer, Ann", "90.91", "PENDING"}
        << QStringList{"Detailed", "Hidden Test"};
    QTest::newRow("test overall detailed")
        << int(Reports::Type::TestOverall) << int(Reports::ExtraData) << 0
        << QStringList{"Test Results Overall", "Keys Test", "Detailed", "90.91"}
        << QStringList{"Hidden Test"};
    QTest::newRow("test overall one test")
        << int(Reports::Type::TestOverall) << int(Reports::TestOverallSingle) << 0
        << QStringList{"Test Results Overall", "Theory B", "Keys Test", "Clark, Cleo", "100.00"}
        << QStringList{"Detailed"};
    QTest::newRow("test overall one test detailed")
        << int(Reports::Type::TestOverall) << int(Reports::TestOverallSingleExtraData) << 0
        << QStringList{"Test Results Overall", "Theory B", "Clark, Cleo", "Detailed"}
        << QStringList{"Hidden Test"};
    QTest::newRow("course detailed")
        << int(Reports::Type::CourseDetailed) << int(Reports::Normal) << 0
        << QStringList{"Course Results Detailed", "Archer, Ann", "Keys with quarter notes", "Final test"}
        << QStringList{"10 / 10"};
    QTest::newRow("course detailed with detailed scores")
        << int(Reports::Type::CourseDetailed) << int(Reports::ExtraData) << 0
        << QStringList{"Course Results Detailed", "Keys with quarter notes", "Detailed", "10 / 10"}
        << QStringList{"Reserved Course"};
    QTest::newRow("course overall")
        << int(Reports::Type::CourseOverall) << int(Reports::Normal) << 0
        << QStringList{"Course Results Overall", "Rhythm Course", "Archer, Ann", "2/4"}
        << QStringList{"Detailed"};
    QTest::newRow("course overall detailed")
        << int(Reports::Type::CourseOverall) << int(Reports::ExtraData) << 0
        << QStringList{"Course Results Overall", "Rhythm Course", "Detailed", "10 / 10"}
        << QStringList{"Reserved Course"};
    QTest::newRow("course overall one course")
        << int(Reports::Type::CourseOverall) << int(Reports::TestOverallSingle) << 0
        << QStringList{"Course Results Overall", "Theory A", "Rhythm Course", "Archer, Ann"}
        << QStringList{"Detailed"};
    QTest::newRow("inactive students")
        << int(Reports::Type::ListNoActivity) << int(Reports::Normal) << int(TReportFixture::ClassB)
        << QStringList{"Inactive Students", "Students with no practice results", "Dunn, Dan"}
        << QStringList{"Clark"};
    QTest::newRow("activity summary")
        << int(Reports::Type::OverallSummary) << int(Reports::Normal) << int(TReportFixture::ClassA)
        << QStringList{"Activity Summary", "Archer, Ann", "Rhythm Course", "17 / 21"}
        << QStringList{"Clark"};
    QTest::newRow("activity log")
        << int(Reports::Type::OverallLog) << int(Reports::Normal) << int(TReportFixture::ClassA)
        << QStringList{"Activity Log", "Baker", "Entries 1 to", "US keys one"}
        << QStringList{"Clark"};
}

} // namespace TReportRunCases
