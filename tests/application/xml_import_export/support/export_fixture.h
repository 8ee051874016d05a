#pragma once

// The custom records of a school that the export tests export, added to a copy of the
// packaged database: a course with a test entry, a lesson entry, a library drill and level
// drills of a supplied and a custom syllabus; in the custom syllabus levels of a custom topic
// (its link tables) and of a supplied topic whose levels take only half their questions from
// the library (its level table); custom chords and scales with relations, a library question
// with a custom extract and stored data, and drill options with supplied and custom chord
// symbols.

#include <QtCore/QStringList>

namespace TExportFixture {

constexpr int CourseNum = 1000010;
constexpr int TestNum = 1000011;
constexpr int CustomSyllabusNum = 1000001;
constexpr int SuppliedSyllabusNum = 47;
constexpr int CustomTopicNum = 1000001;
constexpr int SuppliedTopicNum = 114;
constexpr int CustomTopicLevel = 1000001;
constexpr int SuppliedTopicLevel = 1000002;
constexpr int DrillOptionsNum = 1000001;
constexpr int MissingDrillOptionsNum = 1000099;
constexpr int FirstChordNum = 1000001;
constexpr int SecondChordNum = 1000002;
constexpr int ScaleNum = 1000001;
constexpr int RulesetNum = 1000001;
constexpr int ComposerNum = 1000001;
constexpr int FileNum = 1000001;
constexpr int ExtractNum = 1000001;
constexpr int QuestionNum = 1000001;
inline const char *FileUuid = "5b0c3f2e-8a51-4c1d-9e7a-2f6d1b3c4a50";
// Stored data that is not text: it travels in Base64.
inline const char *FileBlobHex = "00ff10804b5003";
inline const char *LevelOptionsText = "{\"tempo\":90}";

inline QStringList statements()
{
    return {
        // Chords, each with a custom symbol; the first relates to three scales.
        QStringLiteral("insert into C_CHORD (CHORD_NUM, CHORD_NAME, NOTES_MP, UUID) values (1000001, 'Fixture "
                       "chord', '0,4,7', '11111111-0000-0000-0000-000000000001')"),
        QStringLiteral("insert into C_CHORD (CHORD_NUM, CHORD_NAME, NOTES_MP, UUID) values (1000002, 'Second "
                       "chord', '0,3,7', '11111111-0000-0000-0000-000000000002')"),
        QStringLiteral("insert into C_CHORD_SYMBOL (CHORD_NUM, SYMBOL_NUM, SYMBOL) values (1000001, 1000001, 'fx')"),
        QStringLiteral("insert into C_CHORD_SYMBOL (CHORD_NUM, SYMBOL_NUM, SYMBOL) values (1000002, 1000002, 'fy')"),
        QStringLiteral("insert into C_SCALE (SCALE_NUM, SCALE_NAME, NOTES_MP, UUID) values (1000001, 'Fixture "
                       "scale', '0,2,4,5,7,9,11', '22222222-0000-0000-0000-000000000001')"),
        QStringLiteral("insert into C_CHORDSCALE_RELATION (CHORD_NUM, SCALE_NUM) values (1000001, 1000001)"),
        QStringLiteral("insert into C_CHORDSCALE_RELATION (CHORD_NUM, SCALE_NUM) values (1000001, 1)"),
        QStringLiteral("insert into C_CHORDSCALE_RELATION (CHORD_NUM, SCALE_NUM) values (1000001, 2)"),
        QStringLiteral("insert into C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME, UUID) values (1000001, 'Fixture "
                       "rules', '33333333-0000-0000-0000-000000000001')"),
        // Drill options: a supplied symbol and both custom ones, the custom rule set.
        QStringLiteral("insert into G_DRILL_OPTIONS (DRILL_OPTIONS_NUM, PARWRI_RULESET_NUM) values (1000001, "
                       "1000001)"),
        QStringLiteral("insert into G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM) values (1000001, 1)"),
        QStringLiteral("insert into G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM) values (1000001, 1000001)"),
        QStringLiteral("insert into G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM) values (1000001, 1000002)"),
        // A library item by a custom composer, with an extract and stored data, and a question
        // on the extract.
        QStringLiteral("insert into C_COMPOSER (COMPOSER_NUM, NAME_LAST, NAME_FIRST, UUID) values (1000001, "
                       "'Fixture', 'Composer', '44444444-0000-0000-0000-000000000001')"),
        QStringLiteral("insert into C_CONTENT_FILE (FILE_NUM, FILE_NAME, COMPOSER_NUM, UUID) values (1000001, "
                       "'fixture.mid', 1000001, '%1')")
            .arg(QLatin1String(FileUuid)),
        // The item's default extract, which every library item has.
        QStringLiteral("insert into C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, EXTRACT_NAME, IS_DEFAULT, UUID) values "
                       "(1000001, 1000001, 'Fixture extract', 1, '55555555-0000-0000-0000-000000000001')"),
        QStringLiteral("insert into C_CONTENT_FILE_DATA (UUID, FILE_BLOB) values ('%1', x'%2')")
            .arg(QLatin1String(FileUuid), QLatin1String(FileBlobHex)),
        QStringLiteral("insert into C_CONTENT_QUESTION (QUESTION_NUM, APP_NUM, QUESTION_NAME, UUID) values "
                       "(1000001, 2, 'Fixture question', '66666666-0000-0000-0000-000000000001')"),
        QStringLiteral("insert into C_QUESTION_EXTRACT (QUESTION_NUM, CHOICE_NUM, EXTRACT_USAGE, EXTRACT_NUM) "
                       "values (1000001, 0, 0, 1000001)"),
        // A custom topic whose levels link scales and chords.
        QStringLiteral("insert into G_TOPICS (TOPIC_NUM, TOPIC_NAME, CUSTOM_TOPIC, UUID) values (1000001, "
                       "'Fixture topic', 1, '77777777-0000-0000-0000-000000000001')"),
        QStringLiteral("insert into G_TOPIC_LINK (TOPIC_NUM, LINK_TABLE_NAME) values (1000001, 'L_SCALE')"),
        QStringLiteral("insert into G_TOPIC_LINK (TOPIC_NUM, LINK_TABLE_NAME) values (1000001, 'L_CHORD')"),
        QStringLiteral("insert into G_TOPIC_GROUPS (APP_NUM, GROUP_NUM, TOPIC_NUM, TOPIC_INDEX) values (2, 2, "
                       "1000001, 99)"),
        // The custom syllabus: a level of the custom topic and one of the interval topic.
        QStringLiteral("insert into G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, DRILL_OPTIONS_NUM) values (1000001, "
                       "'Fixture syllabus', 1000001)"),
        QStringLiteral("insert into G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, "
                       "USE_CONTENT_PERCENTAGE, UUID) values (1000001, 1000001, 1000001, 1, 'Custom level', 100, "
                       "'88888888-0000-0000-0000-000000000001')"),
        QStringLiteral("insert into G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME, "
                       "USE_CONTENT_PERCENTAGE, UUID) values (1000002, 1000001, 114, 1, 'Interval level', 50, "
                       "'88888888-0000-0000-0000-000000000002')"),
        QStringLiteral("insert into L_SCALE (LEVEL_DEF_NUM, SCALE_NUM) values (1000001, 1000001)"),
        QStringLiteral("insert into L_CHORD (LEVEL_DEF_NUM, CHORD_NUM) values (1000001, 1000001)"),
        // The level's Z_INT row comes with the level.
        QStringLiteral("insert into L_CONTENT_QUESTION (LEVEL_DEF_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) values "
                       "(1000002, 1, 1000001)"),
        QStringLiteral("insert into G_LEVEL_OPTIONS (LEVEL_DEF_NUM, OPTIONS) values (1000002, '%1')")
            .arg(QLatin1String(LevelOptionsText)),
        // The test: one level drill of the supplied syllabus.
        QStringLiteral("insert into G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, DRILL_OPTIONS_NUM, "
                       "UUID) values (1000011, 1, 2, 'Fixture test', 1000099, '99999999-0000-0000-0000-000000000011')"),
        QStringLiteral("insert into G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TITLE, ENTRY_TYPE) values "
                       "(1000011, 1, 'Test drill', 0)"),
        QStringLiteral("insert into G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, LEVEL_DEF_NUM) values (1000011, 1, "
                       "114003)"),
        // The course: level drills of both syllabi, the test, a lesson and a library drill.
        QStringLiteral("insert into G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, LESSON_TOPIC_NUM, COURSE_NAME, "
                       "DRILL_OPTIONS_NUM, CREATED, UUID) values (1000010, 0, 2, 114, 'Fixture: course!', 1000099, "
                       "'2026-03-04 05:06:07.089', "
                       "'99999999-0000-0000-0000-000000000010')"),
        QStringLiteral("insert into G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TITLE, ENTRY_TYPE, LESSON_NUM, "
                       "TEST_NUM) values (1000010, 1, 'Custom drill', 0, 5, 6)"),
        QStringLiteral("insert into G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TITLE, ENTRY_TYPE) values "
                       "(1000010, 2, 'Supplied drill', 0)"),
        QStringLiteral("insert into G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TITLE, ENTRY_TYPE, LESSON_NUM, "
                       "TEST_NUM) values (1000010, 3, 'The test', 2, 5, 1000011)"),
        QStringLiteral("insert into G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TITLE, ENTRY_TYPE, LESSON_NUM, "
                       "TEST_NUM) values (1000010, 4, 'A lesson', 1, 5, 1000011)"),
        QStringLiteral("insert into G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TITLE, ENTRY_TYPE) values "
                       "(1000010, 5, 'Library drill', 4)"),
        QStringLiteral("insert into G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, LEVEL_DEF_NUM) values (1000010, 1, "
                       "1000001)"),
        QStringLiteral("insert into G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, LEVEL_DEF_NUM) values (1000010, 2, "
                       "114001)"),
        QStringLiteral("insert into G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, LEVEL_DEF_NUM) values (1000010, 5, "
                       "114002)"),
        QStringLiteral("insert into G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
                       "values (1000010, 5, 1, 1000001)"),
    };
}

} // namespace TExportFixture
