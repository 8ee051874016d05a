#pragma once

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The school of the report tests (report_fixture.sql beside this header): its statements
// for TPackagedTestDatabase::open and TCloudPeerFixture::prepareDatabase. Header-only;
// tests link kd_report_fixture, which names the script's place.
namespace TReportFixture {

// Fixed numbers of the fixture's records.
constexpr int ClassA = 1100001;
constexpr int ClassB = 1100002;
constexpr int UserAnn = 1100011;
constexpr int UserBen = 1100012; // no first name
constexpr int UserCleo = 1100013;
constexpr int UserDan = 1100014; // no results
constexpr int UserTess = 1100015; // a teacher
constexpr int SyllabusUs = 1100101;
constexpr int SyllabusUk = 1100102;
constexpr int SyllabusHidden = 1100103;
constexpr int LevelUsKeys = 1100201;
constexpr int TopicKeys = 111;
constexpr int CourseRhythm = 1100301;
constexpr int CourseReserved = 950000;
constexpr int TestKeys = 1100311;
constexpr int TestHidden = 1100312;
constexpr int AppNum = 2;

// The statements of the script, comments left out; empty with the reason in error when the
// script cannot be read.
inline QStringList statements(QString *error = nullptr)
{
    QFile file(QStringLiteral(KD_REPORT_FIXTURE_SQL));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error)
            *error = file.fileName() + QStringLiteral(": ") + file.errorString();
        return {};
    }
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    QStringList result;
    for (const QString &statement : text.split(QRegularExpression(QStringLiteral(";\\s*\\n")))) {
        const QString trimmed = statement.trimmed();
        if (!trimmed.isEmpty())
            result.append(trimmed);
    }
    return result;
}

} // namespace TReportFixture
