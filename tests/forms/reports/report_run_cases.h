#pragma once

#include "content/reports/report_enums.h"

#include <QtCore/QStringList>
#include <QtTest/QTest>

// The reports written for the program, with the words their PDF holds on the school
// fixture and words it must not hold.
namespace TReportRunCases {

inline void addAuthoredReports()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("practice detailed")
        << int(Reports::Type::PractiseDetailed)
        << QStringList{"Practice Detailed", "Archer", "Baker", "Clark", "US keys one", "UK keys one", "Theory A"}
        << QStringList{"Dunn"};
    QTest::newRow("syllabus list")
        << int(Reports::Type::ListSyllabus) << QStringList{"Syllabus List", "US Rhythm Syllabus", "UK Rhythm Syllabus"}
        << QStringList{"Hidden Syllabus"};
    QTest::newRow("syllabus details")
        << int(Reports::Type::ListSyllabusDetails)
        << QStringList{"Syllabus Details", "US keys one", "UK keys two", "Keys in quarter notes", "Keys in crotchets"}
        << QStringList{"Keys in [[", "Hidden keys"};
    QTest::newRow("test detailed")
        << int(Reports::Type::TestDetailed) << QStringList{"Test Detailed", "Keys Test", "Archer", "Clark"}
        << QStringList{"Hidden Test"};
    QTest::newRow("user list")
        << int(Reports::Type::ListUser)
        << QStringList{"User List", "Archer", "Baker", "Clark", "Dunn", "Theory A", "Theory B", "tess"}
        << QStringList{"stored-secret"};
}

} // namespace TReportRunCases
