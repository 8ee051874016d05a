// The statements of the listings and of the course results: users, classes, syllabi,
// courses and tests with their entries, and the detailed, overall and status results of
// courses. Each builder writes sql and appends the hints of its columns.
#include "content/reports/report_params.h"
#include "content/reports/report_params_builders_p.h"

#include "content/course/course_visibility.h"
#include "database/user_access/access_level_codes.h"

using namespace TReportBuilders;

namespace {

// Entry kinds that the course results leave out by default: lessons and pages of text.
constexpr int LessonEntryType = 1;
// Both kinds go into the not in list of buildCourseDetailed, which then reads (1,3). A row whose
// ENTRY_TYPE is null drops out too, because SQL does not count that comparison as true.
constexpr int DisplayEntryType = 3;

// Supplied syllabus 3 is never listed among all syllabi.
constexpr int UnlistedSyllabus = 3;

// Fills %1 of the statement with the class number, or gives an empty string when classNum is 0 or
// negative, which leaves the report open to all classes. Callers append the result as it is, so
// the statement must bring its own where and spaces: class 12 turns " where (v.class_num = %1) "
// into " where (v.class_num = 12) ".
QString classCondition(const QString &statement, int classNum)
{
    return classNum > 0 ? TReportParams::fillSql(statement, TReportParams::sqlInt(classNum)) : QString();
}

} // namespace

// The procedure picks the rows from its arguments, and only the kind of entry is filtered
// afterwards. The statement has no order by, so the rows keep the order in which the procedure
// returns them.
void TReportParams::buildCourseDetailed()
{
    // %1 is the column list and %2 to %11 are the ten arguments of the procedure, matched by
    // position only. buildCourseOverall passes the same first nine and differs in the last, so a
    // change to the argument order concerns both builders.
    sql = fillSql(QStringLiteral("select %1 from res_course_entry( %2, %3, %4, %5, %6, %7, %8, %9, %10, %11 ) "),
                  selectList, sqlInt(userNum), sqlInt(courseNum), sqlInt(classNum), sqlFlag(courseAttemptLast),
                  sqlInt(courseAttemptSingle ? courseAttemptNumber : 0), sqlInt(appNum), sqlInt(nameOrderNumber()),
                  firstNamePlaceholderSql(), lastNamePlaceholderSql(), sqlFlag(studentView));
    // This is the first condition of the statement, so it brings the where itself. A further
    // condition would have to work both with and without it.
    if (courseEntriesHideLessons)
        sql += fillSql(QStringLiteral(" where ENTRY_TYPE not in (%1,%2) "), sqlInt(LessonEntryType), sqlInt(DisplayEntryType));
    durationColumns.append(QStringLiteral("ENTRY_TITLE"));
    // The captions only label the report. The rows were already chosen by the numbers in the
    // statement, so a caption that does not match its number would mislabel the result without
    // changing it.
    reportParameters.insert(QStringLiteral("loginName"), userCaption);
    reportParameters.insert(QStringLiteral("courseName"), courseCaption);
    reportParameters.insert(QStringLiteral("className"), classCaption);
    reportParameters.insert(QStringLiteral("courseAttempt"), courseAttemptCaption());
    append(csvExcludedColumns, {"COURSE_NUM", "ENTRY_TYPE", "USER_NUM", "CLASS_NUM"});
    // TEST_NAME is translated with the course name field, number 50, the same as COURSE_NAME. The
    // other builders here that translate a test name do likewise.
    translate(translatedColumns, {{"CLASS_NAME", ClassNameField},
                                  {"COURSE_NAME", CourseNameField},
                                  {"COURSE_COPYRIGHT", CourseCopyrightField},
                                  {"ENTRY_TITLE", EntryTitleField},
                                  {"ENTRY_TYPE_DESC", EntryTypeField},
                                  {"LEVEL_NAME", LevelNameField},
                                  {"SYLLABUS_NAME", SyllabusNameField},
                                  {"TEST_NAME", CourseNameField}});
}

// Calls its procedure like buildCourseDetailed, but ends the arguments with includeNotAttempted
// instead of studentView. Nothing is filtered or sorted after the call.
void TReportParams::buildCourseOverall()
{
    // The attempt number counts only while courseAttemptSingle is set; otherwise 0 is passed, even
    // if courseAttemptNumber still holds an earlier choice. With the flag set and number 3 the
    // procedure gets 3, without it 0.
    sql = fillSql(QStringLiteral("select %1 from res_course_overall( %2, %3, %4, %5, %6, %7, %8, %9, %10, %11 ) "),
                  selectList, sqlInt(userNum), sqlInt(courseNum), sqlInt(classNum), sqlFlag(courseAttemptLast),
                  sqlInt(courseAttemptSingle ? courseAttemptNumber : 0), sqlInt(appNum), sqlInt(nameOrderNumber()),
                  firstNamePlaceholderSql(), lastNamePlaceholderSql(), sqlFlag(includeNotAttempted));
    reportParameters.insert(QStringLiteral("loginName"), userCaption);
    reportParameters.insert(QStringLiteral("courseName"), courseCaption);
    reportParameters.insert(QStringLiteral("className"), classCaption);
    reportParameters.insert(QStringLiteral("courseAttempt"), courseAttemptCaption());
    append(csvExcludedColumns, {"COURSE_NUM", "USER_NUM", "CLASS_NUM"});
    append(booleanColumns, {"COMPLETED"});
    translate(translatedColumns, {{"CLASS_NAME", ClassNameField},
                                  {"COURSE_NAME", CourseNameField},
                                  {"COURSE_COPYRIGHT", CourseCopyrightField}});
}

// Unlike the detailed and overall results, this statement adds the course visibility condition and
// its own sort order to the rows of the procedure.
void TReportParams::buildCourseStatus()
{
    // The alias c after the call is the one handed to sqlCourseVisibility below; the two must stay
    // the same or the condition would name an unknown table.
    sql = fillSql(QStringLiteral("select %1 from res_course_status (%2, %3, %4, %5, %6, %7) c"), selectList,
                  sqlInt(appNum), sqlInt(courseNum), sqlInt(classNum), sqlInt(nameOrderNumber()),
                  firstNamePlaceholderSql(), lastNamePlaceholderSql());
    const QString visibility = sqlCourseVisibility(QStringLiteral("c"), countryCode, appNum, 0);
    // The visibility text continues an existing where clause, and the statement has none yet, so
    // "1 = 1" gives it something to follow. When there is no condition the clause is left out
    // altogether.
    if (!visibility.isEmpty())
        sql += QStringLiteral(" where 1 = 1 ") + visibility;
    // Within one class and course, descending order puts the rows with the higher ATTEMPTED value
    // first. The text ends in a comma, so nameOrderSql has to supply at least one sort term for
    // the statement to be valid.
    sql += QStringLiteral(" order by upper(class_name), upper(course_name), attempted desc, ") + nameOrderSql(QString());
    reportParameters.insert(QStringLiteral("courseName"), courseCaption);
    reportParameters.insert(QStringLiteral("className"), classCaption);
    // HIDDEN is kept out of the CSV export but still listed as a boolean column below: the two
    // hints are independent of each other.
    append(csvExcludedColumns, {"COURSE_NUM", "USER_NUM", "CLASS_NUM", "HIDDEN"});
    append(booleanColumns, {"ATTEMPTED", "HIDDEN"});
    translate(translatedColumns, {{"CLASS_NAME", ClassNameField},
                                  {"COURSE_NAME", CourseNameField},
                                  {"COURSE_COPYRIGHT", CourseCopyrightField}});
}

// Lists the levels of one class, or of all classes when classNum is not positive. Sorting by class
// name first keeps the rows of a class together in the second case.
void TReportParams::buildClassLevels()
{
    sql = QStringLiteral("select ") + selectList + QStringLiteral(" from view_class_levels v ");
    sql += classCondition(QStringLiteral(" where (v.class_num = %1) "), classNum);
    // UPPER makes the order ignore case. The database sorts by the names it holds, so names that
    // are translated later can appear out of alphabetical order.
    sql += QStringLiteral(" ORDER BY UPPER(class_name), UPPER(topic_name) ");
    reportParameters.insert(QStringLiteral("className"), classCaption);
    append(csvExcludedColumns, {"CLASS_NUM"});
    translate(translatedColumns, {{"CLASS_NAME", ClassNameField},
                                  {"LEVEL_NAME", LevelNameField},
                                  {"SYLLABUS_COPYRIGHT", SyllabusCopyrightField},
                                  {"SYLLABUS_NAME", SyllabusNameField},
                                  {"TOPIC_NAME", TopicNameField}});
}

// Follows the pattern of buildClassLevels: a view, the optional class condition, then the order.
void TReportParams::buildClassSettings()
{
    sql = QStringLiteral("select ") + selectList + QStringLiteral(" from view_class_syllabi v ");
    sql += classCondition(QStringLiteral(" where (v.class_num = %1) "), classNum);
    // The sort uses SYLLABUS_NAME_LIST, while the column marked for translation further down is
    // SYLLABUS_NAME.
    sql += QStringLiteral(" ORDER BY UPPER(class_name), UPPER(SYLLABUS_NAME_LIST) ");
    reportParameters.insert(QStringLiteral("className"), classCaption);
    append(csvExcludedColumns, {"CLASS_NUM", "USER_NUM", "SYLLABUS_NUM", "SYLLABUS_NUM_LIST"});
    // The names must match the column names of the view, since these hints are tied to their
    // columns by name alone. A new yes/no setting has to be added here as well as to the selected
    // columns.
    append(booleanColumns, {"RETRYWRONG", "USE_PROFESSOR", "USE_GENERAL", "IGNORE_PROFESSOR", "SYLLABUS_CHANGE",
                            "USE_METRO", "USER_CHG_METRO", "USE_KEYBOARD", "USE_MIDI_KEYBOARD", "USE_GUITAR",
                            "USE_SOLFEGE"});
    translate(translatedColumns, {{"CLASS_NAME", ClassNameField},
                                  {"SYLLABUS_COPYRIGHT", SyllabusCopyrightField},
                                  {"SYLLABUS_NAME", SyllabusNameField}});
}

// Differs from buildClassLevels in its view and its hints; the class condition and the order are
// the same, so a change to either usually concerns both.
void TReportParams::buildClassTopics()
{
    sql = QStringLiteral("select ") + selectList + QStringLiteral(" from view_class_topics v ");
    sql += classCondition(QStringLiteral(" where (v.class_num = %1) "), classNum);
    sql += QStringLiteral(" ORDER BY UPPER(class_name), UPPER(topic_name) ");
    reportParameters.insert(QStringLiteral("className"), classCaption);
    append(csvExcludedColumns, {"CLASS_NUM"});
    append(booleanColumns, {"TOPIC_ACTIVE"});
    translate(translatedColumns, {{"CLASS_NAME", ClassNameField}, {"TOPIC_NAME", TopicNameField}});
}

// Lists one course or, when courseNum is not positive, all courses that pass the visibility
// condition. Choosing a course by number does not bypass that condition.
void TReportParams::buildCourseList()
{
    // "1 = 1" lets both conditions below start with AND, whether one, both or neither is added.
    sql = fillSql(QStringLiteral("SELECT %1 FROM PROC_COURSE_VIEW(1) v WHERE (1 = 1)"), selectList);
    if (courseNum > 0)
        sql += fillSql(QStringLiteral(" AND (v.course_num = %1)"), sqlInt(courseNum));
    sql += sqlCourseVisibility(QStringLiteral("v"), countryCode, appNum, 0);
    // The sort key decides first and the name breaks ties. Within a course the rows are grouped by
    // SUB_RECORD_TYPE before class and dates count, so rows of different types do not mix.
    sql += QStringLiteral(" ORDER BY UPPER(v.course_sort_key), UPPER(v.course_name), v.sub_record_type, "
                          "UPPER(v.class_name), v.start_date, v.start_time, v.end_date, v.end_time");
    reportParameters.insert(QStringLiteral("courseName"), courseCaption);
    append(csvExcludedColumns, {"COURSE_NUM", "APP_NUM", "CLASS_NUM", "COURSE_SORT_KEY", "SUB_RECORD_TYPE", "HIDDEN"});
    append(booleanColumns, {"RESUME", "RESULTS_USER_VIEW", "RESULTS_SHOW_END", "HIDDEN"});
    translate(translatedColumns, {{"CLASS_NAME", ClassNameField},
                                  {"COPYRIGHT_MESSAGE", CourseCopyrightField},
                                  {"COURSE_NAME", CourseNameField}});
    // Needed here and in buildTestList, the two builders that sort by start and end dates and
    // times.
    addDateFormats();
}

// Gives the entries of the courses, in entry order within each course, under the same optional
// course condition as buildCourseList.
void TReportParams::buildCourseEntries()
{
    sql = fillSql(QStringLiteral("SELECT %1 FROM VIEW_COURSE_ENTRIES v WHERE (1 = 1)"), selectList);
    if (courseNum > 0)
        sql += fillSql(QStringLiteral(" AND (v.course_num = %1)"), sqlInt(courseNum));
    // The last argument is userNum, where the course list and the course status pass 0. The alias
    // must be the v of the statement above.
    sql += sqlCourseVisibility(QStringLiteral("v"), countryCode, appNum, userNum);
    sql += QStringLiteral(" ORDER BY UPPER(v.course_sort_key), UPPER(v.course_name), v.entry_num");
    reportParameters.insert(QStringLiteral("courseName"), courseCaption);
    append(csvExcludedColumns,
           {"COURSE_NUM", "APP_NUM", "ENTRY_TYPE", "TEST_NUM", "COURSE_SORT_KEY", "HIDDEN", "SYLLABUS_NUM"});
    append(booleanColumns,
           {"RESUME", "TELLANSWER", "TEMPO_CHANGE", "RESULTS_USER_VIEW", "RESULTS_SHOW_END", "HIDDEN"});
    translate(translatedColumns, {{"COPYRIGHT_MESSAGE", CourseCopyrightField},
                                  {"COURSE_NAME", CourseNameField},
                                  {"ENTRY_TITLE", EntryTitleField},
                                  {"ENTRY_TYPE_DESC", EntryTypeField},
                                  {"LEVEL_NAME", LevelNameField},
                                  {"SYLLABUS_NAME", SyllabusNameField},
                                  {"TEST_NAME", CourseNameField}});
    // ENTRY_TITLE gets two hints, this one and its translation field, just as in
    // buildCourseDetailed.
    durationColumns.append(QStringLiteral("ENTRY_TITLE"));
}

// The counterpart of buildCourseList for tests, with the same shape of statement and order.
// Changes to the handling of one usually belong in the other.
void TReportParams::buildTestList()
{
    sql = fillSql(QStringLiteral("SELECT %1 FROM PROC_TEST_VIEW(1) v WHERE (1 = 1)"), selectList);
    if (testNum > 0)
        sql += fillSql(QStringLiteral(" AND (v.test_num = %1)"), sqlInt(testNum));
    sql += sqlTestVisibility(QStringLiteral("v"), countryCode, appNum, 0);
    sql += QStringLiteral(" ORDER BY UPPER(v.test_sort_key), UPPER(v.test_name), v.sub_record_type, "
                          "UPPER(v.class_name), v.start_date, v.start_time, v.end_date, v.end_time");
    reportParameters.insert(QStringLiteral("testName"), testCaption);
    append(csvExcludedColumns, {"TEST_NUM", "APP_NUM", "CLASS_NUM", "TEST_SORT_KEY", "SUB_RECORD_TYPE", "HIDDEN"});
    append(booleanColumns, {"RESUME", "TELLANSWER", "TEMPO_CHANGE", "RESULTS_USER_VIEW", "RESULTS_SHOW_END", "HIDDEN",
                            "ATTEMPT_USER_VIEW"});
    translate(translatedColumns, {{"CLASS_NAME", ClassNameField},
                                  {"COPYRIGHT_MESSAGE", CourseCopyrightField},
                                  {"TEST_NAME", CourseNameField}});
    addDateFormats();
}

// Here testNum is an argument of the procedure and not a condition, so it is passed even when it
// is 0. buildTestList instead leaves its condition out in that case.
void TReportParams::buildTestEntries()
{
    sql = fillSql(QStringLiteral("SELECT %1 FROM PROC_TEST_ENTRIES_VIEW(%2) v WHERE (1 = 1)"), selectList,
                  sqlInt(testNum));
    sql += sqlTestVisibility(QStringLiteral("v"), countryCode, appNum, userNum);
    sql += QStringLiteral(" ORDER BY UPPER(v.test_sort_key), UPPER(v.test_name), v.entry_num");
    reportParameters.insert(QStringLiteral("testName"), testCaption);
    append(csvExcludedColumns, {"TEST_NUM", "APP_NUM", "LEVEL_DEF_NUM", "TEST_SORT_KEY", "HIDDEN"});
    append(booleanColumns, {"RESUME", "TELLANSWER", "TEMPO_CHANGE", "RESULTS_USER_VIEW", "RESULTS_SHOW_END", "HIDDEN",
                            "ATTEMPT_USER_VIEW"});
    translate(translatedColumns, {{"COPYRIGHT_MESSAGE", CourseCopyrightField},
                                  {"LEVEL_NAME", LevelNameField},
                                  {"SYLLABUS_NAME", SyllabusNameField},
                                  {"TEST_NAME", CourseNameField},
                                  {"TOPIC_NAME", TopicNameField}});
}

// Chooses among four statements: levels or plain syllabi, each for one syllabus or for all. All
// four already contain a where clause, which is what lets the shared conditions start with and.
void TReportParams::buildSyllabusList()
{
    // The syllabus filter of all syllabi, and the condition that leaves hidden ones out.
    const QString syllabusFilter =
        QStringLiteral(" and ") + fillSql(QStringLiteral("(s.SYLLABUS_NUM <> %1)"), sqlInt(UnlistedSyllabus))
        + QLatin1Char(' ');
    // Added to every variant, so a hidden syllabus gives no rows even when it is asked for by its
    // number.
    const QString hiddenCondition = QStringLiteral(" and s.hidden = 0 ");
    if (syllabusDetails) {
        // Only the branches for all syllabi use syllabusFilter. Syllabus 3 is therefore absent
        // from the full list but can still be reported when syllabusNum is 3.
        if (syllabusNum > 0)
            sql = fillSql(QStringLiteral("SELECT %1 FROM LIST_SYLLABUSLEVELS( %2, %3) s where (1 = 1)"), selectList,
                          sqlInt(syllabusNum), sqlInt(appNum));
        else
            sql = fillSql(QStringLiteral("SELECT %1 from LIST_SYLLABUSLEVELS_ALL( %2) s where (1 = 1) %3"), selectList,
                          sqlInt(appNum), syllabusFilter);
        sql += hiddenCondition;
        sql += QStringLiteral(" ORDER BY UPPER(s.syllabus_name), UPPER(s.topic_name), s.level_seq_num");
        // The level columns get their hints only in the detailed form; the hints after the if
        // apply to both forms.
        durationColumns.append(QStringLiteral("LEVEL_DESC"));
        translate(translatedColumns,
                  {{"LEVEL_DESC", LevelDescField}, {"LEVEL_NAME", LevelNameField}, {"TOPIC_NAME", TopicNameField}});
    } else {
        if (syllabusNum > 0)
            sql = fillSql(QStringLiteral("SELECT %1 FROM VIEW_SYLLABUS s WHERE s.SYLLABUS_NUM = %2"), selectList,
                          sqlInt(syllabusNum));
        else
            sql = fillSql(QStringLiteral("SELECT %1 from VIEW_SYLLABUS s where (1 = 1) %2"), selectList,
                          syllabusFilter);
        sql += hiddenCondition;
        sql += QStringLiteral(" ORDER BY UPPER(s.syllabus_name) ");
    }
    reportParameters.insert(QStringLiteral("syllabusName"), syllabusCaption);
    append(csvExcludedColumns, {"SYLLABUS_NUM", "HIDDEN"});
    append(booleanColumns, {"RHYTHM_US", "RHYTHM_UK", "RANDOM_INSTRUMENT", "HIDDEN"});
    // Three columns, the drum and the two metronome sounds, share the drum name field 65, while
    // INSTRUMENT_NAME uses the MIDI name field 64.
    translate(translatedColumns, {{"COPYRIGHT_MESSAGE", SyllabusCopyrightField},
                                  {"DRUM_NAME", DrumNameField},
                                  {"INSTRUMENT_NAME", MidiNameField},
                                  {"METRONOME_BEAT_NAME", DrumNameField},
                                  {"METRONOME_START_NAME", DrumNameField},
                                  {"SYLLABUS_COUNTRY", CountryNameField},
                                  {"SYLLABUS_DESC", SyllabusDescField},
                                  {"SYLLABUS_NAME", SyllabusNameField}});
}

// Writes its own fixed column list instead of using selectList, so a new column of this report has
// to be added to the statement itself.
void TReportParams::buildUserList()
{
    // The password column always reads as five asterisks: stored passwords are never selected.
    sql = QStringLiteral("select v.USER_NUM, v.LOGIN_NAME, v.FIRST_NAME, v.LAST_NAME, v.EMAIL, v.USER_ACCESS, "
                         "v.CLASS_NAME, v.ACCESS_NAME, v.VOICE_NAME, v.EXTERNAL_ID, ");
    // The subquery supplies a single value for each user, so format_name may return no more than
    // one row per call. The name order goes in as text here, whereas the course results pass it as
    // a number.
    sql += fillSql(QStringLiteral("(select full_name from format_name( %1, v.first_name, v.last_name, v.login_name, "
                                  "%2, %3 )) as user_report_name, "),
                   sqlText(QString::number(nameOrderNumber())), firstNamePlaceholderSql(), lastNamePlaceholderSql());
    sql += QStringLiteral("  trim('*****') as PASS_WORD ");
    sql += QStringLiteral(" FROM VIEW_USERS_CLASSES v");
    // Without a positive classNum there is no where clause and the users of all classes are
    // listed, sorted by class, then access name, then user name.
    sql += classCondition(QStringLiteral(" WHERE v.class_num = %1"), classNum);
    sql += QStringLiteral(" ORDER BY UPPER(class_name), v.access_name, ") + nameOrderSql(QString());
    reportParameters.insert(QStringLiteral("className"), classCaption);
    // One value for the whole report, the database code of viewerAccess as decimal text, in
    // contrast to USER_ACCESS, which belongs to each listed user.
    reportParameters.insert(QStringLiteral("LOGIN_ACCESS"), QString::number(accessLevelToDb(viewerAccess)));
    append(csvExcludedColumns, {"USER_NUM", "USER_ACCESS", "CLASS_NUM"});
    translate(translatedColumns,
              {{"ACCESS_NAME", AccessNameField}, {"CLASS_NAME", ClassNameField}, {"VOICE_NAME", VoiceNameField}});
}
