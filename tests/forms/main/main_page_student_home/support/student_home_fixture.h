#pragma once

#include "sql_script.h"
#include "test_paths.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimeZone>

// One student's school for the tests of the student home page (student_home_fixture.sql
// beside this header): its statements for TPackagedTestDatabase::open and, through
// cloudStatements, for TCloudPeerFixture::prepareDatabase. Header-only; tests link
// kd_student_home_fixture, which names the script's place. Tests set the clock of the
// course records to Now (TClock::setSource) so that the time slots read as described.
namespace TStudentHomeFixture {

// 2026-03-10 15:00 UTC: 10:00 in Chicago, two days after its change to summer time.
inline QDateTime now()
{
    return QDateTime(QDate(2026, 3, 10), QTime(15, 0), QTimeZone::utc());
}

constexpr int AppNum = 2;

// The class, on SyllabusA, also practising SyllabusB.
constexpr int ClassGrade1 = 1200001;
constexpr int SyllabusA = 1200101; // "Fixture Syllabus A", US
constexpr int SyllabusB = 1200102; // "Fixture Syllabus B", GB

// The student whose home page the tests show, a classmate whose results must stay out of
// the student's lists, and a teacher.
constexpr int UserStella = 1200011; // login "stella"
constexpr int UserCarl = 1200012;   // login "carl"
constexpr int UserTom = 1200015;    // login "tom", teacher (access 1)

// Topics: 111 key signatures and 112 scales are the program's own; RetiredTopic is in the
// database, numbered as supplied topics are (so no generic topic stands in for it), but
// registered by no topic of the program.
constexpr int TopicKeys = 111;
constexpr int TopicScales = 112;
constexpr int RetiredTopic = 990;

// Levels: A keys one and two (topic 111), A scales one (112), B keys one (111 on SyllabusB),
// and one of the retired topic.
constexpr int LevelAKeys1 = 1200201;
constexpr int LevelAKeys2 = 1200202;
constexpr int LevelAScales1 = 1200203;
constexpr int LevelBKeys1 = 1200204;
constexpr int LevelRetired = 1200205;

// The student's practice rows (G_STATS), one a day: their milliseconds, for the rounding to
// whole seconds. Keys on 2026-02-02 (0 ms), 02-03 (1 ms), scales 02-04 (1000 ms), B keys
// 02-05 (1001 ms), the retired topic 02-06 (45000 ms). Carl has one keys row of his own.
constexpr int PractiseRows = 5;

// Courses (type 0), with what each is for.
constexpr int CourseScales = 1200301;  // custom, "Grade 1 - Scales" in "Grade 1"; slot open now in Chicago across
                                       // the change to summer time; RESUME 1, MUST_RESUME 1, RETAKE 2; attempt 1
                                       // complete, attempt 2 incomplete (to resume)
constexpr int CourseRhythm = 120301;   // built-in, "Grade 1 - Rhythm" in "Grade 1" (so the group is not custom);
                                       // no slot; attempt 1 not attempted
constexpr int CourseKeys = 1200302;    // custom, "Grade 1 - Keys" in "Grade 1"; slot starting 2026-03-20 in Paris;
                                       // no attempts
constexpr int CourseEar = 1200303;     // custom, "Ear Training Basics", no group; slot ended 2026-02-28 (UTC);
                                       // RESUME 0, MUST_RESUME 1, RETAKE 0; attempt 1 expired
constexpr int CourseReading = 120302;  // built-in, "Music Reading", no group, deprecated; no slot, no attempts
constexpr int CourseWithdrawn = 1200304; // custom, "Grade 2 - Intervals", hidden: no list offers it, but the
                                         // student has a complete attempt (read on demand)
constexpr int CoursesListed = 5;       // the courses a full read lists

// Tests (type 1).
constexpr int TestScales = 1200311;   // custom, "Grade 1 - Scales Test" in "Grade 1"; class slot open now in
                                      // Chicago; RESUME 1, MUST_RESUME 0, RETAKE 3, question review; three attempts:
                                      // 1 submitted complete and graded, 2 submitted incomplete and pending,
                                      // 3 incomplete (automatic grading)
constexpr int TestTheory = 120311;    // built-in, "Grade 1 - Theory Test" in "Grade 1"; slot 2026-03-12 09:00 to
                                      // 12:00 in Paris; RETAKE 0; no attempts
constexpr int TestListening = 1200312; // custom, "Listening Quiz", no group; slot ended 2026-03-05 (UTC);
                                       // RESUME 0, MUST_RESUME 0, RETAKE 1; attempt 1 waiting to be submitted
constexpr int TestSinging = 1200313;  // custom, "Sight Singing Test", no group; no slot; time limit 600 s;
                                      // no attempts
constexpr int TestWithdrawn = 1200314; // custom, "Grade 2 - Old Test", hidden; attempt 1 submitted complete,
                                       // graded (read on demand)
constexpr int TestsListed = 4;        // the tests a full read lists

// School messages: Welcome pops up and is not yet viewed, Concert was viewed, and the one
// for carl is not the student's.
constexpr int MessageWelcome = 1200501; // "Welcome back"
constexpr int MessageConcert = 1200502; // "Spring concert"
constexpr int MessageForCarl = 1200503;

// The student's latest activity rows (below the row limit of 20): five practice days, four
// course attempts with results (scales 1 and 2, ear 1, withdrawn 1) and five test attempts
// with results (scales 1 to 3, listening 1, withdrawn 1).
constexpr int ActivityRows = 14;

// The statements of the script, comments left out; empty with the reason in error when the
// script cannot be read.
inline QStringList statements(QString *error = nullptr)
{
    return sqlScriptStatements(kdTestPath(KD_STUDENT_HOME_FIXTURE_SQL), error);
}

// For a database of the cloud stand-in made with an account "stella" (the student's
// password is that account's): the account's user row gives way to the fixture's student,
// who keeps the account's password, then the script runs.
inline QStringList cloudStatements(QString *error = nullptr)
{
    const QStringList script = statements(error);
    if (script.isEmpty())
        return {};
    return QStringList{QStringLiteral("UPDATE SERVICE_PASSWORD SET USER_NUM = %1 WHERE USER_NUM = "
                                      "(SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'stella')")
                           .arg(UserStella),
                       QStringLiteral("DELETE FROM G_USER WHERE LOGIN_NAME = 'stella'")}
           + script;
}

} // namespace TStudentHomeFixture
