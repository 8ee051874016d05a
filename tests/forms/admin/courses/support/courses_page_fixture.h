#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The fixture courses of the courses page's tests, for a copy of the packaged database:
// supplied and custom courses and tests of application 1 in custom and supplied groups
// ("Supplied" also holds a custom course, so it is not a custom group),
// one course without a group, hidden, legacy and browser-only ones, a supplied test meant
// for another country and a supplied course with the same country list, two classes, and a
// test with a student's attempt. A custom course's sort key is its name, as the page keeps it. The names below let tests say what they expect.
namespace CoursesPageFixture {

inline constexpr int AppNum = 1;
inline constexpr int OptionsNum = 1000001;

inline constexpr int ClassA = 1000001;
inline constexpr int ClassB = 1000002;

// Custom courses of group "Grade 1".
inline constexpr int GradeAural = 1000010;  // "Grade 1 Aural"
inline constexpr int GradeTheory = 1000011; // "Grade 1 - Theory"
inline constexpr int GradeItself = 1000012; // "Grade 1"
inline constexpr int AuralTest = 1000013;   // "Aural test"
// Custom courses of group "Pop".
inline constexpr int PopularSongs = 1000020; // "Popular songs"
inline constexpr int PopBallads = 1000021;   // "Pop Ballads"
inline constexpr int WarmUps = 1000030;      // no group
inline constexpr int HiddenCourse = 1000031; // group "Pop", hidden from instructors
inline constexpr int BrowserOnly = 1000032;  // no group, platform 2
inline constexpr int CustomSupplied = 1000033; // "Own supplement", group "Supplied"
// Supplied courses.
inline constexpr int SuppliedBasics = 500;   // "Supplied basics", group "Supplied"
inline constexpr int SuppliedLegacy = 501;   // "Old course", group "Supplied", deprecated
inline constexpr int SuppliedForeign = 502;  // "Foreign course", group "Supplied", country ZZ
inline constexpr int SuppliedHidden = 503;   // "Hidden supplied", group "Supplied", HIDDEN
// Tests.
inline constexpr int TermTest = 1000040;     // custom, group "Exams", has an attempt
inline constexpr int QuizTest = 1000041;     // custom, group "Exams"
inline constexpr int ForeignTest = 510;      // supplied, group "Supplied tests", country ZZ
inline constexpr int SuppliedTest = 511;     // supplied, group "Supplied tests"
// A custom lesson set.
inline constexpr int CustomLessons = 1000050;

inline constexpr int StudentNum = 1000101;

inline QString course(int num, int type, const char *name, const char *group, const QString &extra = {},
                      const QString &extraValues = {}, int retake = 1)
{
    return QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, GROUP_NAME, "
                          "SORT_KEY, COURSE_DESC, CAN_DELETE, DRILL_OPTIONS_NUM, RETAKE%1) VALUES (%2, %3, %4, '%5', "
                          "'%6', '%7', 'About it', %8, %9, %10%11)")
        .arg(extra)
        .arg(num)
        .arg(type)
        .arg(AppNum)
        .arg(QString::fromUtf8(name), QString::fromUtf8(group), num >= 1000000 ? QString::fromUtf8(name) : QString())
        .arg(num >= 1000000 ? 1 : 0)
        .arg(OptionsNum)
        .arg(retake)
        .arg(extraValues);
}

inline QStringList rows()
{
    QStringList sql;
    sql << QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM, RHYTHM_US, RHYTHM_UK, SOLFEGE_DO_STYLE, "
                          "CADENCE_TERMINOLOGY, PARWRI_RULESET_NUM) VALUES (%1, 1, 0, 1, 0, 1)")
               .arg(OptionsNum);
    sql << QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (%1, 'Class A', 47)")
               .arg(ClassA);
    sql << QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (%1, 'Class B', 47)")
               .arg(ClassB);
    sql << course(GradeAural, 0, "Grade 1 Aural", "Grade 1");
    sql << course(GradeTheory, 0, "Grade 1 - Theory", "Grade 1");
    sql << course(GradeItself, 0, "Grade 1", "Grade 1");
    sql << course(AuralTest, 0, "Aural test", "Grade 1");
    sql << course(PopularSongs, 0, "Popular songs", "Pop");
    sql << course(PopBallads, 0, "Pop Ballads", "Pop");
    sql << course(WarmUps, 0, "Warm-ups", "");
    sql << course(HiddenCourse, 0, "Hidden course", "Pop", QStringLiteral(", ADMIN_HIDDEN"), QStringLiteral(", 1"));
    sql << course(BrowserOnly, 0, "Browser only", "", QStringLiteral(", TARGET_PLATFORM"), QStringLiteral(", 2"));
    sql << course(CustomSupplied, 0, "Own supplement", "Supplied");
    sql << course(SuppliedBasics, 0, "Supplied basics", "Supplied");
    sql << course(SuppliedLegacy, 0, "Old course", "Supplied", QStringLiteral(", IS_DEPRECATED"), QStringLiteral(", 1"));
    sql << course(SuppliedForeign, 0, "Foreign course", "Supplied");
    sql << course(SuppliedHidden, 0, "Hidden supplied", "Supplied", QStringLiteral(", HIDDEN"), QStringLiteral(", 1"));
    sql << course(TermTest, 1, "Term test", "Exams", {}, {}, 3);
    sql << course(QuizTest, 1, "Quiz", "Exams");
    sql << course(ForeignTest, 1, "Foreign test", "Supplied tests");
    sql << course(SuppliedTest, 1, "Supplied test", "Supplied tests");
    sql << QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, LESSON_TOPIC_NUM) "
                          "VALUES (%1, 2, %2, 'Own lessons', NULL)")
               .arg(CustomLessons)
               .arg(AppNum);
    for (const int num : {SuppliedForeign, ForeignTest})
        sql << QStringLiteral("INSERT INTO G_COURSE_COUNTRY (COURSE_NUM, COUNTRY) VALUES (%1, 'ZZ')").arg(num);
    sql << QStringLiteral("INSERT INTO G_COURSE_CLASS (COURSE_NUM, CLASS_NUM) VALUES (%1, %2)").arg(GradeAural).arg(ClassA);
    sql << QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME) VALUES (%1, 0, 'student')")
               .arg(StudentNum);
    sql << QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, TEST_NUM) "
                          "VALUES (1000001, %1, NULL, %2)")
               .arg(StudentNum)
               .arg(TermTest);
    return sql;
}

} // namespace CoursesPageFixture
