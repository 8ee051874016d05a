/*
 * Works out which records an export must carry. Selects on the database feed key numbers into
 * mKeysToExport, one set per key column, and the identifiers of stored file contents into
 * mBlobUuids; the writing methods later read both. A course leads to its drill options, syllabi,
 * tests and entry questions, and a syllabus to the content tables of its levels.
 * checkLibraryQuestions and checkLibraryFiles start from keys already gathered, so they run last
 * and in that order: questions yield files, and files yield extracts, composers and file contents.
 */
#include "application/xml_import_export/xml_error.h"
#include "application/xml_import_export/xml_export.h"
#include "content/course/course_type_enums.h"
#include "core/record_numbers.h"
#include "database/sql/sql_schema.h"

namespace {

// The first version whose drill options hold a counterpoint rule set.
constexpr int CounterpointRulesetVersion = 740;

} // namespace

// The column name doubles as the name of the key set, so tables that share a column fill one set:
// L_SCALE and Z_SCAHOMKEY_L both add to SCALE_NUM, and a number found twice is kept once. A
// syllabusNum below 1 selects from the whole table; otherwise the join with G_LEVEL keeps the rows
// whose level belongs to that syllabus.
void TXmlExport::checkContentTable(int syllabusNum, const QString &table, const QString &column)
{
    checkCancelled();
    const QString sql =
        syllabusNum < 1
            ? QStringLiteral("select distinct %1 from %2 where %3").arg(column, table, customNumCondition(column))
            : QStringLiteral("select distinct t.%1 from %2 t,  G_LEVEL lev where %3 and lev.SYLLABUS_NUM = %4 and "
                             "t.LEVEL_DEF_NUM = lev.LEVEL_DEF_NUM")
                  .arg(column, table, customNumCondition(QStringLiteral("t.") + column))
                  .arg(syllabusNum);
    if (!mQuery.exec(mResult, sql))
        fail(QStringLiteral("checkContentTable: Unable to execute select on table '%1' field '%2'").arg(table, column));
    while (mQuery.next())
        addKey(column, mQuery.valueIntAt(0));
    // The loop ends in the same way after the last row and at a failed fetch. fetchEnded tells the
    // two apart; without it a broken read would pass for a short list.
    if (!mQuery.fetchEnded(mResult))
        fail(QStringLiteral("checkContentTable: Unable to execute select on table '%1' field '%2'").arg(table, column));
}

// The table and key column name the owner of the drill options: G_COURSE with COURSE_NUM, or
// G_SYLLABUS with SYLLABUS_NUM. The owner's row leads through DRILL_OPTIONS_NUM to the rule sets
// and to the chords behind the chord symbols.
void TXmlExport::checkDrillOptions(const QString &table, const QString &keyColumn, int key)
{
    const QString rulesetError =
        QStringLiteral("checkDrillOptions: Unable to execute ruleset select for table '%1' field '%2'")
            .arg(table, keyColumn);
    QStringList rulesetColumns{QStringLiteral("PARWRI_RULESET_NUM")};
    // An older database lacks this column, and naming it would make the statement fail. Version
    // 739 thus runs the loop below once, version 740 twice.
    if (mDbVersion >= CounterpointRulesetVersion)
        rulesetColumns.append(QStringLiteral("COUPOI_RULESET_NUM"));
    for (const QString &column : rulesetColumns) {
        checkCancelled();
        if (!mQuery.exec(mResult, QStringLiteral("select b.%1 from %2 a, G_DRILL_OPTIONS b where a.%3 = %4 and "
                                                 "b.DRILL_OPTIONS_NUM = a.DRILL_OPTIONS_NUM")
                                      .arg(column, table, keyColumn)
                                      .arg(key)))
            fail(rulesetError);
        // At most one row is read. A null column means no rule set, and a built-in rule set is not
        // added. Both columns feed the one set RULESET_NUM.
        if (mQuery.next()) {
            if (!mQuery.isNull(0) && !isBuiltInNum(mQuery.valueIntAt(0)))
                addKey(QStringLiteral("RULESET_NUM"), mQuery.valueIntAt(0));
        } else if (!mQuery.fetchEnded(mResult)) {
            fail(rulesetError);
        }
    }

    const QString symbolError =
        QStringLiteral("checkDrillOptions: Unable to execute symbol select for table '%1' field '%2'")
            .arg(table, keyColumn);
    checkCancelled();
    // Sorting by chord number makes the chord taken below the lowest custom one, so the same data
    // gives the same key each time.
    if (!mQuery.exec(mResult, QStringLiteral("select distinct cs.CHORD_NUM from %1 a, G_DRILL_CHORD_SYMBOL ds, "
                                             "C_CHORD_SYMBOL cs where a.%2 = %3 and "
                                             "ds.DRILL_OPTIONS_NUM = a.DRILL_OPTIONS_NUM and "
                                             "cs.SYMBOL_NUM = ds.SYMBOL_NUM and %4 order by 1")
                                  .arg(table, keyColumn)
                                  .arg(key)
                                  .arg(customNumCondition(QStringLiteral("cs.CHORD_NUM")))))
        fail(symbolError);
    // The first chord only: the import brings the symbols of the chords it has.
    if (mQuery.next())
        addKey(QStringLiteral("CHORD_NUM"), mQuery.valueIntAt(0));
    else if (!mQuery.fetchEnded(mResult))
        fail(symbolError);
}

void TXmlExport::checkSyllabus(int syllabusNum)
{
    checkContentTable(syllabusNum, QStringLiteral("L_SCALE"), QStringLiteral("SCALE_NUM"));
    checkContentTable(syllabusNum, QStringLiteral("L_CHORD"), QStringLiteral("CHORD_NUM"));
    checkContentTable(syllabusNum, QStringLiteral("L_CONCEPT"), QStringLiteral("CONCEPT_NUM"));
    checkContentTable(syllabusNum, QStringLiteral("L_TERM"), QStringLiteral("TERM_NUM"));
    checkContentTable(syllabusNum, QStringLiteral("L_CONTENT_QUESTION"), QStringLiteral("QUESTION_NUM"));
    checkContentTable(syllabusNum, QStringLiteral("Z_SCAHOMKEY_L"), QStringLiteral("SCALE_NUM"));
    checkDrillOptions(QStringLiteral("G_SYLLABUS"), QStringLiteral("SYLLABUS_NUM"), syllabusNum);

    checkCancelled();
    // The relations are joined by chord alone, so a built-in chord named at a level also brings in
    // the custom scales related to it.
    if (!mQuery.exec(mResult, QStringLiteral("select distinct csr.CHORD_NUM, csr.SCALE_NUM from "
                                             "C_CHORDSCALE_RELATION csr, Z_CHOSCAREL_RELATION z_csr_rel, G_LEVEL lev "
                                             "where lev.SYLLABUS_NUM = %1 and "
                                             "z_csr_rel.LEVEL_DEF_NUM = lev.LEVEL_DEF_NUM and "
                                             "csr.CHORD_NUM = z_csr_rel.CHORD_NUM and (%2 or %3)")
                                  .arg(syllabusNum)
                                  .arg(customNumCondition(QStringLiteral("csr.CHORD_NUM")),
                                       customNumCondition(QStringLiteral("csr.SCALE_NUM")))))
        fail(QStringLiteral("CheckLevel: Unable to execute select on Z_CHOSCAREL_RELATION"));
    while (mQuery.next()) {
        const int chordNum = mQuery.valueIntAt(0);
        const int scaleNum = mQuery.valueIntAt(1);
        // The condition lets a row through when either side is custom, so each number is tested by
        // itself: a custom chord with a built-in scale adds the chord alone.
        if (!isBuiltInNum(chordNum))
            addKey(QStringLiteral("CHORD_NUM"), chordNum);
        if (!isBuiltInNum(scaleNum))
            addKey(QStringLiteral("SCALE_NUM"), scaleNum);
    }
    if (!mQuery.fetchEnded(mResult))
        fail(QStringLiteral("CheckLevel: Unable to execute select on Z_CHOSCAREL_RELATION"));

    for (const int topicNum :
         queryIntList(mQuery, QStringLiteral("select distinct %1 from G_LEVEL where %2 and SYLLABUS_NUM = %3")
                                  .arg(QStringLiteral("TOPIC_NUM"), customNumCondition(QStringLiteral("TOPIC_NUM")))
                                  .arg(syllabusNum),
                      0))
        addKey(QStringLiteral("TOPIC_NUM"), topicNum);
}

// A test is a course row of its own, so tests go through this method again. The recursion ends at
// a course without test entries, which means that test links must not form a ring. The syllabi of
// a test are visited twice, through courseSyllabi of the outer course and in the test's own call;
// the key sets absorb the repeats.
void TXmlExport::checkCourse(int courseNum)
{
    checkDrillOptions(QStringLiteral("G_COURSE"), QStringLiteral("COURSE_NUM"), courseNum);
    // courseSyllabi returns its finished list before the loop starts, so checkSyllabus can run its
    // own statements on the same mQuery.
    for (const int syllabusNum : courseSyllabi(courseNum))
        checkSyllabus(syllabusNum);
    for (const int testNum : courseTests(courseNum))
        checkCourse(testNum);
    for (const int questionNum :
         queryIntList(mQuery, QStringLiteral("select distinct %1 from G_COURSE_ENTRY_QUESTION where %2 and "
                                             "COURSE_NUM = %3")
                                  .arg(QStringLiteral("QUESTION_NUM"),
                                       customNumCondition(QStringLiteral("QUESTION_NUM")))
                                  .arg(courseNum),
                      0))
        addKey(QStringLiteral("QUESTION_NUM"), questionNum);
}

// Joins two selects: the syllabi whose levels the course's own drill entries use, and those used
// by the drill entries of its tests, one step down. For course 12 with test 30, the first reads
// the entries of 12 and the second those of 30. A syllabus found by both appears once, as union
// drops duplicates.
QList<int> TXmlExport::courseSyllabi(int courseNum)
{
    const QString drillLevels = QStringLiteral("select lev.SYLLABUS_NUM from G_COURSE_ENTRY ce, G_COURSE_ENTRY_DRILL ced, "
                                               "G_LEVEL lev where ce.COURSE_NUM = %1 and ce.ENTRY_TYPE = %2 and "
                                               "ced.COURSE_NUM = ce.COURSE_NUM and ced.ENTRY_NUM = ce.ENTRY_NUM and "
                                               "lev.LEVEL_DEF_NUM = ced.LEVEL_DEF_NUM and lev.SYLLABUS_NUM is not null");
    const QString testLevels =
        QStringLiteral("select lev.SYLLABUS_NUM from G_COURSE_ENTRY te, G_COURSE_ENTRY ce, G_COURSE_ENTRY_DRILL ced, "
                       "G_LEVEL lev where te.COURSE_NUM = %1 and te.ENTRY_TYPE = %3 and ce.COURSE_NUM = te.TEST_NUM "
                       "and ce.ENTRY_TYPE = %2 and ced.COURSE_NUM = ce.COURSE_NUM and ced.ENTRY_NUM = ce.ENTRY_NUM and "
                       "lev.LEVEL_DEF_NUM = ced.LEVEL_DEF_NUM and lev.SYLLABUS_NUM is not null");
    // The values go in after the halves are joined, so one value fills its marker in both: %1 is
    // the course, %2 the drill entry type and %3, present in the second half alone, the test entry
    // type.
    const QString sql = drillLevels + QStringLiteral(" union ") + testLevels + QStringLiteral(" order by 1");
    return queryIntList(mQuery,
                        sql.arg(courseNum)
                            .arg(int(TCourseTypeEnumNS::TCourseEntryType::cetDrillLevel))
                            .arg(int(TCourseTypeEnumNS::TCourseEntryType::cetTest)),
                        0);
}

// The join with G_COURSE drops entries whose test has no course row, so callers get numbers of
// courses that exist.
QList<int> TXmlExport::courseTests(int courseNum)
{
    return queryIntList(mQuery,
                        QStringLiteral("select distinct CE.TEST_NUM from G_COURSE_ENTRY CE,  G_COURSE T where "
                                       "CE.COURSE_NUM = %1 and CE.ENTRY_TYPE = %2 and T.COURSE_NUM = CE.TEST_NUM "
                                       "order by 1")
                            .arg(courseNum)
                            .arg(int(TCourseTypeEnumNS::TCourseEntryType::cetTest)),
                        0);
}

// Adds the files that hold custom extracts of the gathered questions. Without question keys no
// statement is prepared.
void TXmlExport::checkLibraryQuestions()
{
    const auto questions = mKeysToExport.constFind(QStringLiteral("QUESTION_NUM"));
    if (questions == mKeysToExport.constEnd())
        return;
    TSqlQuery query(mDatabase);
    if (!query.prepare(mResult, QStringLiteral("select distinct ce.file_num from C_QUESTION_EXTRACT qe, "
                                               "C_CONTENT_EXTRACT ce where qe.QUESTION_NUM = :num and "
                                               "ce.EXTRACT_NUM = qe.EXTRACT_NUM and %1")
                                    .arg(customNumCondition(QStringLiteral("qe.EXTRACT_NUM")))))
        fail(QStringLiteral("checkLibraryQuestions: Unable to prepare select on file_num"));
    // Copied because addKey changes mKeysToExport inside the loop, which must not disturb the set
    // being walked.
    const QSet<int> keys = *questions;
    for (const int questionNum : keys) {
        checkCancelled();
        query.bindInt(QStringLiteral(":num"), questionNum);
        if (!query.exec(mResult))
            fail(QStringLiteral("checkLibraryQuestions: Unable to execute select on file_num"));
        while (query.next())
            addKey(QStringLiteral("FILE_NUM"), query.valueIntAt(0));
        if (!query.fetchEnded(mResult))
            fail(QStringLiteral("checkLibraryQuestions: Unable to execute select on file_num"));
    }
}

// Looks up three things for the gathered files: extracts whose user tags are not empty, custom
// composers, and the uuids of file contents that are present.
void TXmlExport::checkLibraryFiles()
{
    const auto files = mKeysToExport.constFind(QStringLiteral("FILE_NUM"));
    if (files == mKeysToExport.constEnd())
        return;
    const QSet<int> keys = *files;
    struct TPass
    {
        QString sql;
        const char *what;
    };
    // The position in this array decides where the rows go: 0 adds to EXTRACT_NUM, 1 to
    // COMPOSER_NUM and 2 to mBlobUuids. The tests on the pass number below rely on this order.
    const TPass passes[] = {
        {QStringLiteral("select distinct ce.extract_num from C_CONTENT_EXTRACT ce, C_CONTENT_EXTRACT_TAGS cet where "
                        "ce.FILE_NUM = :num and cet.EXTRACT_NUM = ce.EXTRACT_NUM and cet.user_tags is not null and "
                        "cet.user_tags <> ''"),
         "extract tags file_num"},
        {QStringLiteral("select cf.composer_num from C_CONTENT_FILE cf where cf.FILE_NUM = :num and %1")
             .arg(customNumCondition(QStringLiteral("cf.composer_num"))),
         "composer"},
        {QStringLiteral("select distinct cfd.uuid from C_CONTENT_FILE_DATA cfd, C_CONTENT_FILE cf where "
                        "cf.FILE_NUM = :num and cfd.uuid = cf.UUID and cfd.file_blob is not null"),
         "uuids file_num"},
    };
    for (int pass = 0; pass < 3; ++pass) {
        // A database without tags of extracts has no tagged extracts.
        if (pass == 0 && !TSqlSchema::hasTable(mDatabase, QStringLiteral("C_CONTENT_EXTRACT_TAGS")))
            continue;
        TSqlQuery query(mDatabase);
        const QString what = QLatin1String(passes[pass].what);
        if (!query.prepare(mResult, passes[pass].sql))
            fail(QStringLiteral("checkLibraryFiles: Unable to prepare select on ") + what);
        for (const int fileNum : keys) {
            checkCancelled();
            query.bindInt(QStringLiteral(":num"), fileNum);
            if (!query.exec(mResult))
                fail(QStringLiteral("checkLibraryFiles: Unable to execute select on ") + what);
            while (query.next()) {
                if (pass == 0)
                    addKey(QStringLiteral("EXTRACT_NUM"), query.valueIntAt(0));
                else if (pass == 1)
                    addKey(QStringLiteral("COMPOSER_NUM"), query.valueIntAt(0));
                else
                    mBlobUuids.insert(query.valueStringAt(0));
                // At most one composer is taken for a file.
                if (pass == 1)
                    break;
            }
            if (!query.fetchEnded(mResult))
                fail(QStringLiteral("checkLibraryFiles: Unable to execute select on ") + what);
        }
    }
}
