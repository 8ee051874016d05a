#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The fixture syllabi of the Syllabus page's tests, beside the supplied syllabus 47 (not
// editable) of a copy of the packaged database: the school's editable syllabus and its
// import-locked one, each with drill options of its own, and a class that uses the
// editable one.
namespace SyllabusPageFixture {

inline constexpr int Supplied = 47;
inline constexpr int Editable = 1000001;  // "Our Syllabus", GB
inline constexpr int Locked = 1000002;    // "Imported Syllabus", US, imported and locked
inline constexpr int ClassNum = 1000001;  // takes Editable

inline QStringList rows()
{
    return {
        QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM, RHYTHM_US, RHYTHM_UK) VALUES (1000001, 1, 0)"),
        QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM, RHYTHM_US, RHYTHM_UK) VALUES (1000002, 0, 1)"),
        QStringLiteral("UPDATE G_DRILL_OPTIONS SET PARWRI_RULESET_NUM = 1, COUPOI_RULESET_NUM = 1000 "
                       "WHERE DRILL_OPTIONS_NUM > 1000000"),
        QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, SYLLABUS_COUNTRY, SYLLABUS_DESC, EDITABLE, "
                       "DRILL_OPTIONS_NUM, SORT_KEY) VALUES (1000001, 'Our Syllabus', 'GB', 'Our own', 1, 1000001, "
                       "'Our Syllabus')"),
        QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, SYLLABUS_COUNTRY, EDITABLE, "
                       "DRILL_OPTIONS_NUM, IMPORTED, LOCK_WHEN_IMPORTED, SORT_KEY) VALUES (1000002, 'Imported Syllabus', "
                       "'US', 1, 1000002, 1, 1, 'Imported Syllabus')"),
        // The numbers the program takes next lie beyond the fixture's.
        QStringLiteral("ALTER SEQUENCE GEN_G_SYLLABUS RESTART WITH 1000009"),
        QStringLiteral("ALTER SEQUENCE GEN_G_DRILL_OPTIONS RESTART WITH 1000009"),
        QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (1000001, 'Class A', 1000001)"),
    };
}

} // namespace SyllabusPageFixture
