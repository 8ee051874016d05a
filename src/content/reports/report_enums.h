#pragma once

#include <QtCore/QObject>

// The reports: their types (the numbers of g_report_type), which stored definition of a
// type lays a run out, which attempts of a course or test a report counts, and what a
// score of an incomplete attempt is measured against.
namespace Reports {
Q_NAMESPACE

// 22 is not used. OverallSummaryScreen is the home page's activity list, built like
// OverallSummary but never stored as a row of g_report_type.
enum Type {
    None = 0,
    ListUser = 1,
    ListClassSettings = 2,
    ListClassLevels = 3,
    ListTest = 4,
    ListTestEntries = 5,
    ListSyllabus = 6,
    PractiseOverall = 7,
    PractiseBySyllabus = 8,
    PractiseByTopic = 9,
    PractiseDetailed = 10,
    TestDetailed = 11,
    TestStatus = 12,
    TestOverall = 13,
    ListClassTopics = 14,
    ListCourse = 15,
    ListCourseEntries = 16,
    CourseDetailed = 17,
    CourseStatus = 18,
    CourseOverall = 19,
    ListNoActivity = 20,
    ListSyllabusDetails = 21,
    OverallSummary = 23,
    OverallLog = 24,
    OverallSummaryScreen = 25
};
Q_ENUM_NS(Type)

// The index of the stored definition of a type (g_report_xml.report_type_index).
enum SubType { Normal = 0, TestOverallSingle = 1, TestOverallSingleExtraData = 2, ExtraData = 3 };
Q_ENUM_NS(SubType)

enum class AttemptType { Last, All, Combined, Single, BestScore, WorstScore };
Q_ENUM_NS(AttemptType)

enum class IncompleteTotal { UseAttempted, UseTotal };
Q_ENUM_NS(IncompleteTotal)

} // namespace Reports
