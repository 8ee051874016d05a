/*
 * Writes the collected records and the exported course or syllabus as nested XML elements.
 * outputContent finishes the collection and writes the custom records; outputCourse and
 * outputSyllabus then write their rows, with drill options ahead of the row that refers to them.
 * Where outputTable is asked to leave an element open and returns true, the caller writes the
 * children and must close it with writeEndElement. The methods share mWriter and mostly mQuery, so
 * the order of calls is the order of the document.
 */
#include "application/settings/program_settings.h"
#include "application/xml_import_export/xml_error.h"
#include "application/xml_import_export/xml_export.h"
#include "content/topics/topic_manager.h"
#include "core/record_numbers.h"
#include "database/sql/sql_identifier.h"
#include "database/sql/sql_schema.h"
#include "widget/progress/long_running_task.h"

#include <QtSql/QSqlIndex>

namespace {

// These tables are written inside the element of the chord they belong to.
const QStringList ChordChildren{QStringLiteral("C_CHORD_USER"), QStringLiteral("C_CHORD_CONTEXT_L"),
                                QStringLiteral("C_CHORD_SYMBOL"), QStringLiteral("C_CHORD_VOICING")};
// The relation rows of a scale travel as top-level rows of its chords; the import takes only
// these two tables inside a scale.
const QStringList ScaleChildren{QStringLiteral("C_SCALE_USER"), QStringLiteral("C_SCALE_HOMEKEYS")};
const QStringList QuestionChildren{QStringLiteral("C_CONTENT_QUESTION_TAGS"), QStringLiteral("C_QUESTION_CHOICE"),
                                   QStringLiteral("C_QUESTION_EXTRACT"), QStringLiteral("C_QUESTION_RATING")};
// Serves tests as well, since a test is stored as a course and goes through outputCourse.
const QStringList CourseChildren{QStringLiteral("G_COURSE_ENTRY"),
                                 QStringLiteral("G_COURSE_ENTRY_DRILL"),
                                 QStringLiteral("G_COURSE_ENTRY_OPTIONS"),
                                 QStringLiteral("G_COURSE_ENTRY_QUESTION"),
                                 QStringLiteral("G_COURSE_ENTRY_FIGURED_CHORD"),
                                 QStringLiteral("G_COURSE_TIMESLOT"),
                                 QStringLiteral("G_COURSE_ENTRY_GROUP"),
                                 QStringLiteral("L_COURSE_ENTRY_GROUP_ENTRY")};

} // namespace

void TXmlExport::outputContent()
{
    // Must come before checkLibraryFiles: it adds the files of the questions' extracts, and files
    // added later would go without their tags, composers and contents.
    checkLibraryQuestions();
    checkLibraryFiles();

    outputKeyedRecords(QStringLiteral("CHORD_NUM"), QStringLiteral("C_CHORD"), ChordChildren);
    outputKeyedRecords(QStringLiteral("SCALE_NUM"), QStringLiteral("C_SCALE"), ScaleChildren);
    // The chord keys are used a second time, now to find relation rows. They follow the chords and
    // scales because a relation names one of both.
    outputKeyedRecords(QStringLiteral("CHORD_NUM"), QStringLiteral("C_CHORDSCALE_RELATION"), {});
    outputKeyedRecords(QStringLiteral("CONCEPT_NUM"), QStringLiteral("C_CONCEPT"), {});
    outputKeyedRecords(QStringLiteral("TERM_NUM"), QStringLiteral("C_TERM"), {});
    outputKeyedRecords(QStringLiteral("COMPOSER_NUM"), QStringLiteral("C_COMPOSER"), {});
    outputKeyedRecords(QStringLiteral("RULESET_NUM"), QStringLiteral("C_PARWRI_RULESET"), {});
    outputKeyedRecords(QStringLiteral("TOPIC_NUM"), QStringLiteral("G_TOPICS"), {});

    // Group rows are limited to those of the running application. Topics come in the unspecified
    // order of a QSet, while the groups within one topic are sorted.
    if (const auto topics = mKeysToExport.constFind(QStringLiteral("TOPIC_NUM")); topics != mKeysToExport.constEnd()) {
        const int appNum = TProgramSettings::instance()->appNum();
        for (const int topicNum : *topics) {
            outputQuery(mQuery, QStringLiteral("G_TOPIC_GROUPS"), false,
                        QStringLiteral("select tg.* from %1 tg where tg.TOPIC_NUM = %2 and tg.APP_NUM = %3 "
                                       "order by tg.GROUP_NUM")
                            .arg(QStringLiteral("G_TOPIC_GROUPS"))
                            .arg(topicNum)
                            .arg(appNum));
        }
    }

    // Files carry their extracts inside them and so go ahead of the questions, whose
    // C_QUESTION_EXTRACT rows point to extracts.
    outputLibraryFiles();
    outputKeyedRecords(QStringLiteral("QUESTION_NUM"), QStringLiteral("C_CONTENT_QUESTION"), QuestionChildren);
}

void TXmlExport::outputLibraryFiles()
{
    outputKeyedRecords(QStringLiteral("FILE_NUM"), QStringLiteral("C_CONTENT_FILE"),
                       {QStringLiteral("C_CONTENT_EXTRACT")});
    // The wrapping element is written only when there are tagged extracts, so the document gets no
    // empty EXTRACT_TAGS.
    if (mKeysToExport.contains(QStringLiteral("EXTRACT_NUM"))) {
        mWriter.writeStartElement(QStringLiteral("EXTRACT_TAGS"));
        outputKeyedRecords(QStringLiteral("EXTRACT_NUM"), QStringLiteral("C_CONTENT_EXTRACT_TAGS"), {});
        mWriter.writeEndElement();
    }
    if (mBlobUuids.isEmpty())
        return;
    checkCancelled();
    TSqlQuery query(mDatabase);
    // The marker %2 also builds the name of the bound value. The text becomes "select UUID,
    // FILE_BLOB from C_CONTENT_FILE_DATA where UUID = :UUID", which is why :UUID is bound below.
    if (!query.prepare(mResult, QStringLiteral("select %2, %3 from %1 where %2 = :%2")
                                    .arg(QStringLiteral("C_CONTENT_FILE_DATA"), QStringLiteral("UUID"),
                                         QStringLiteral("FILE_BLOB"))))
        fail(QStringLiteral("Unable to prepare select file data"));
    mWriter.writeStartElement(QStringLiteral("FILE_BLOBS"));
    for (const QString &uuid : std::as_const(mBlobUuids)) {
        query.bindString(QStringLiteral(":UUID"), uuid);
        if (!query.exec(mResult))
            fail(QStringLiteral("Unable to execute select file data"));
        // The last argument is the index of the column written as Base64: 0 is the UUID and stays
        // plain text, 1 is FILE_BLOB, whose raw bytes XML could not hold.
        if (query.next())
            outputRecord(query, QStringLiteral("C_CONTENT_FILE_DATA"), false, 1);
        if (!query.fetchEnded(mResult))
            fail(QStringLiteral("Unable to execute select file data"));
    }
    mWriter.writeEndElement();
}

void TXmlExport::outputDrillOptions(int drillOptionsNum)
{
    const QString keyColumn = QStringLiteral("DRILL_OPTIONS_NUM");
    // Without a row there is no open element to hold the child tables, so nothing at all is
    // written.
    if (!outputTable(drillOptionsNum, keyColumn, QStringLiteral("G_DRILL_OPTIONS"), true))
        return;
    outputTable(drillOptionsNum, keyColumn, QStringLiteral("G_DRILL_SOLFEGE"), false);
    outputTable(drillOptionsNum, keyColumn, QStringLiteral("G_DRILL_TIME_SIG_GROUPING"), false);
    // Only built-in symbols are written. The sort is by DRILL_OPTIONS_NUM, the same in these rows,
    // and then by the second column of the table, which the bare 2 stands for.
    outputQuery(mQuery, QStringLiteral("G_DRILL_CHORD_SYMBOL"), false,
                QStringLiteral("select * from %1 where %2 = %3 and %4 order by %2, 2")
                    .arg(QStringLiteral("G_DRILL_CHORD_SYMBOL"), keyColumn)
                    .arg(drillOptionsNum)
                    .arg(builtInNumCondition(QStringLiteral("SYMBOL_NUM"))));
    mWriter.writeEndElement();
}

// The select must give the name first and the drill options number second, as both are read by
// position. The outputs are set only when true is returned. A missing row is no error and gives
// false, while a failed statement throws. The local query leaves mQuery alone.
bool TXmlExport::selectNameAndDrillOptions(const QString &sql, const QString &failure, QString &name,
                                           int &drillOptionsNum)
{
    checkCancelled();
    TSqlQuery query(mDatabase);
    if (!query.exec(mResult, sql))
        fail(failure);
    if (!query.next()) {
        if (!query.fetchEnded(mResult))
            fail(failure);
        return false;
    }
    name = query.valueStringAt(0);
    drillOptionsNum = query.valueIntAt(1);
    return true;
}

// With top set, the syllabi and tests are written before the course itself. Course 12 with test 30
// gives the syllabi of both, then test 30, then course 12. The inner call passes false because
// courseSyllabi of the outer course already covers the syllabi of its tests, and a second pass
// would write them twice.
void TXmlExport::outputCourse(int courseNum, bool top)
{
    if (top) {
        for (const int syllabusNum : courseSyllabi(courseNum))
            outputSyllabus(syllabusNum, false);
        for (const int testNum : courseTests(courseNum))
            outputCourse(testNum, false);
    }
    QString name;
    int drillOptionsNum = 0;
    if (!selectNameAndDrillOptions(QStringLiteral("select COURSE_NAME, DRILL_OPTIONS_NUM from G_COURSE where "
                                                  "COURSE_NUM = %1")
                                       .arg(courseNum),
                                   QStringLiteral("outputCourse: Unable to select from G_COURSE"), name,
                                   drillOptionsNum))
        return;
    setProgressMessage(tr("Exporting course %1").arg(name));
    outputDrillOptions(drillOptionsNum);
    outputRecordTree(courseNum, QStringLiteral("COURSE_NUM"), QStringLiteral("G_COURSE"), CourseChildren);
}

// A syllabus exported by itself, or a custom one reached through a course, is written with the
// contents of its levels. A built-in one reached through a course gets only its drill options, its
// own row and its G_LEVEL rows.
void TXmlExport::outputSyllabus(int syllabusNum, bool top)
{
    QString name;
    int drillOptionsNum = 0;
    if (!selectNameAndDrillOptions(QStringLiteral("select SYLLABUS_NAME, DRILL_OPTIONS_NUM from G_SYLLABUS where "
                                                  "SYLLABUS_NUM = %1")
                                       .arg(syllabusNum),
                                   QStringLiteral("outputSyllabus: Unable to select on G_SYLLABUS"), name,
                                   drillOptionsNum))
        return;
    setProgressMessage(tr("Exporting syllabus %1").arg(name));
    outputDrillOptions(drillOptionsNum);
    if (!outputTable(syllabusNum, QStringLiteral("SYLLABUS_NUM"), QStringLiteral("G_SYLLABUS"), true))
        return;
    // The levels go first because the rows of the other level tables refer to them by
    // LEVEL_DEF_NUM.
    outputLevelTable(syllabusNum, QStringLiteral("G_LEVEL"));
    if (top || !isBuiltInNum(syllabusNum)) {
        // Starts with the tables written for any such syllabus. outputTopicLevels appends the link
        // tables of the topics, and the list is written after the last topic, so a table shared by
        // several topics appears once.
        QStringList tables{QStringLiteral("L_CONTENT_QUESTION"), QStringLiteral("L_QUESTION_FIGURED_CHORD"),
                           QStringLiteral("G_LEVEL_OPTIONS")};
        const QList<int> topics = syllabusTopics(syllabusNum);
        if (mTask)
            mTask->setProgressRange(0, int(topics.size()));
        for (int i = 0; i < topics.size(); ++i) {
            if (mTask)
                mTask->setProgressValue(i);
            outputTopicLevels(syllabusNum, topics.at(i), tables);
        }
        if (mTask)
            mTask->setProgressRange(0, int(tables.size()));
        for (int i = 0; i < tables.size(); ++i) {
            if (mTask)
                mTask->setProgressValue(i);
            outputLevelTable(syllabusNum, tables.at(i));
        }
        if (mTask)
            mTask->hideProgressBar();
    }
    // Closes the G_SYLLABUS element that outputTable left open above.
    mWriter.writeEndElement();
}

// Rows are sorted by topic, level sequence and then the primary key, so that the output order is
// settled. A key of LEVEL_DEF_NUM and TERM_NUM gives "lev.TOPIC_NUM, lev.LEVEL_SEQ_NUM,
// t.LEVEL_DEF_NUM, t.TERM_NUM"; a table without a primary key is sorted by the first two alone.
// The table name goes into the statement as it is, so names taken from topics pass checkLevelTable
// first.
void TXmlExport::outputLevelTable(int syllabusNum, const QString &table)
{
    QStringList keyColumns;
    const QSqlIndex primary = TSqlSchema::primaryIndex(mDatabase, table);
    for (int k = 0; k < primary.count(); ++k)
        keyColumns.append(QStringLiteral("t.") + primary.fieldName(k));
    QString order = QStringLiteral("lev.TOPIC_NUM, lev.LEVEL_SEQ_NUM");
    if (!keyColumns.isEmpty())
        order += QStringLiteral(", ") + keyColumns.join(QStringLiteral(", "));
    outputQuery(mQuery, table, false,
                QStringLiteral("select t.* from %1 t,  G_LEVEL lev where lev.SYLLABUS_NUM = %2 and "
                               "t.LEVEL_DEF_NUM = lev.LEVEL_DEF_NUM order by %3")
                    .arg(table)
                    .arg(syllabusNum)
                    .arg(order));
}

void TXmlExport::checkLevelTable(int topicNum, const QString &table)
{
    // The names come from G_TOPICS rows, which imports bring too: they reach a statement only
    // as tables of levels that this database has.
    if (isSqlIdentifier(table) && TSqlSchema::hasTable(mDatabase, table)
        && TSqlSchema::hasField(mDatabase, table, QStringLiteral("LEVEL_DEF_NUM")))
        return;
    // The name is cut to 64 characters, as a rejected one can have any length.
    const QString message =
        tr("Topic %1 names the level table '%2', which is not a table of levels in this database.")
            .arg(topicNum)
            .arg(table.left(64));
    // Set before fail, which expects the error to be in the result already; runExport then keeps
    // this text.
    mResult.setError(message, TErrorTypeNS::etInvalidContent);
    fail(message);
}

// Writes the topic's own table at once but only notes its link tables for the caller. A topic that
// the manager does not know, or a missing manager, adds nothing.
void TXmlExport::outputTopicLevels(int syllabusNum, int topicNum, QStringList &tables)
{
    const TTopicPtr topic = mTopics ? mTopics->allTopics().findTopic(topicNum) : TTopicPtr();
    if (!topic)
        return;
    if (!topic->databaseName.isEmpty()) {
        checkLevelTable(topicNum, topic->databaseName);
        outputLevelTable(syllabusNum, topic->databaseName);
    }
    for (const TTopicLinkTable &link : topic->linkTables) {
        // A link that starts at version 740 is skipped in a database of version 739, which does
        // not have it yet. A name already listed is skipped too, or its rows would be written
        // twice.
        if (link.dbVersionFrom > mDbVersion || tables.contains(link.name))
            continue;
        checkLevelTable(topicNum, link.name);
        tables.append(link.name);
    }
}

// Custom topics are always listed. A built-in topic is listed when at least one of its levels has
// a USE_CONTENT_PERCENTAGE other than 100: levels at 100 and 50 list it, levels all at 100 do not.
// A null counts as 0 and so lists the topic; without coalesce the comparison would be null and
// drop the row.
QList<int> TXmlExport::syllabusTopics(int syllabusNum)
{
    return queryIntList(mQuery,
                        QStringLiteral("select distinct TOPIC_NUM from G_LEVEL where SYLLABUS_NUM = %1 and "
                                       "(%2 or coalesce(USE_CONTENT_PERCENTAGE, 0) <> 100) order by TOPIC_NUM")
                            .arg(syllabusNum)
                            .arg(customNumCondition(QStringLiteral("TOPIC_NUM"))),
                        0);
}
