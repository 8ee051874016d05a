/*
 * Loads the entries of one course with their drill settings, and answers simple totals over the
 * loaded list. The load runs three queries in turn on the same query object: the entries joined
 * with their drill, options and level rows, then the library questions, then the figured-bass
 * chords. The entries must come first, because the rows of the later queries are attached by
 * looking up their entry number in the list. Column positions are looked up once per result and
 * then used for each row, with a position below 0 standing for a column the result lacks. At the
 * end the questions and chords are copied to their stored counterparts, which hold what the
 * database has.
 */
#include "content/course/records/course_entry_list.h"

#include "content/course/records/course_records_logging_p.h"
#include "core/task_result.h"
#include "database/sql/sql_columns.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"

#include <QtCore/QElapsedTimer>
#include <QtSql/QSqlRecord>

namespace {

using Type = TCourseTypeEnumNS::TCourseEntryType;

// A column the result lacks reads as 0, so a select without it can still be loaded.
int intAt(const TSqlQuery &query, int index)
{
    return index < 0 ? 0 : query.valueIntAt(index);
}

// A column the result lacks reads as false, whatever default the record itself declares for the
// field.
bool boolAt(const TSqlQuery &query, int index)
{
    return index >= 0 && query.valueBoolAt(index);
}

// A column the result lacks counts as null, so callers need one test before they fall back to
// another column.
bool isNullAt(const TSqlQuery &query, int index)
{
    return index < 0 || query.isNull(index);
}

// The positions of the columns in the entry query, found once so that the row loop reads by index
// instead of by name. A position is valid only for the result it was built from. A new column
// needs a member here, an initializer, and a read in readEntry, readDrillColumns or readDB.
struct EntryColumns
{
    explicit EntryColumns(const TSqlColumns &c)
        : entryNum(c["ENTRY_NUM"])
        , entryType(c["ENTRY_TYPE"])
        , entryTitle(c["ENTRY_TITLE"])
        , entryTitleIsAuto(c["ENTRY_TITLE_IS_AUTO"])
        , entryIndent(c["ENTRY_INDENT"])
        , timeLimitSecs(c["TIME_LIMIT_SECS"])
        , warningTimeSecs(c["WARNING_TIME_SECS"])
        , timerAlertType(c["TIMER_ALERT_TYPE"])
        , displayDescBlob(c["DISPLAY_DESC_BLOB"])
        , displayDesc(c["DISPLAY_DESC"])
        , lessonNum(c["LESSON_NUM"])
        , lessonPlaybackAuto(c["LESSON_PLAYBACK_AUTO"])
        , testNum(c["TEST_NUM"])
        , testPassRequired(c["TEST_PASS_REQUIRED"])
        , testPassPercentage(c["TEST_PASS_PERCENTAGE"])
        , testUseMaxAttempts(c["TEST_USE_MAX_ATTEMPTS"])
        , testMaxAttempts(c["TEST_MAX_ATTEMPTS"])
        , plays(c["PLAYS"])
        , plays2(c["PLAYS_2"])
        , questions(c["QUESTIONS"])
        , levelDefNum(c["LEVEL_DEF_NUM"])
        , marksPerQuestion(c["MARKS_PER_QUESTION"])
        , contentQuestionsRandom(c["CONTENT_QUESTIONS_RANDOM"])
        , threadingAction(c["THREADING_ACTION"])
        , playAutomatically(c["PLAY_AUTOMATICALLY"])
        , markingMethod(c["MARKING_METHOD"])
        , allowPlayPause(c["ALLOW_PLAY_PAUSE"])
        , figuredChordsSelectionType(c["FIGURED_CHORDS_SELECTION_TYPE"])
        , mixerAvailable(c["MIXER_AVAILABLE"])
        , mixerMinVolume(c["MIXER_MIN_VOLUME"])
        , useAssessmentPercentages(c["USE_ASSESSMENT_PERCENTAGES"])
        , percForward(c["PERC_FORWARD"])
        , percBackward(c["PERC_BACKWARD"])
        , percFRepeat(c["PERC_F_REPEAT"])
        , percFLessons(c["PERC_F_LESSONS"])
        , percFContinue(c["PERC_F_CONTINUE"])
        , percBRepeat(c["PERC_B_REPEAT"])
        , percBLessons(c["PERC_B_LESSONS"])
        , percBContinue(c["PERC_B_CONTINUE"])
        , percSRepeat(c["PERC_S_REPEAT"])
        , percSLessons(c["PERC_S_LESSONS"])
        , percSContinue(c["PERC_S_CONTINUE"])
        , recordAttempts(c["RECORD_ATTEMPTS"])
        , recordStartDelay(c["RECORD_START_DELAY"])
        , recordTimeLimit(c["RECORD_TIME_LIMIT"])
        , playRecordOptions(c["PLAY_RECORD_OPTIONS"])
        , syllabusNum(c["SYLLABUS_NUM"])
        , topicNum(c["TOPIC_NUM"])
        , useContentPercentage(c["USE_CONTENT_PERCENTAGE"])
        , optionsJson(c["OPTIONS_JSON"])
        , optionsBlob(c["OPTIONS_BLOB"])
    {
    }

    // Positions of the entry's own columns, read by readEntry.
    int entryNum, entryType, entryTitle, entryTitleIsAuto, entryIndent, timeLimitSecs, warningTimeSecs,
        timerAlertType, displayDescBlob, displayDesc, lessonNum, lessonPlaybackAuto, testNum, testPassRequired,
        testPassPercentage, testUseMaxAttempts, testMaxAttempts;
    // Positions of the drill columns. readDrillColumns reads them except playRecordOptions, which
    // readDB decodes itself because it carries a version.
    int plays, plays2, questions, levelDefNum, marksPerQuestion, contentQuestionsRandom, threadingAction,
        playAutomatically, markingMethod, allowPlayPause, figuredChordsSelectionType, mixerAvailable, mixerMinVolume,
        useAssessmentPercentages, percForward, percBackward, percFRepeat, percFLessons, percFContinue, percBRepeat,
        percBLessons, percBContinue, percSRepeat, percSLessons, percSContinue, recordAttempts, recordStartDelay,
        recordTimeLimit, playRecordOptions;
    // Positions of the columns joined from the level and options tables.
    int syllabusNum, topicNum, useContentPercentage, optionsJson, optionsBlob;
};

// Fills the entry's own fields from the current row. COURSE_NUM is not read here; readDB sets it
// from its argument.
void readEntry(const TSqlQuery &query, const EntryColumns &c, TCourseEntry &entry)
{
    entry.ENTRY_NUM = intAt(query, c.entryNum);
    entry.ENTRY_TYPE = Type(intAt(query, c.entryType));
    entry.ENTRY_TITLE.setSourceUtf8(c.entryTitle < 0 ? QByteArray() : query.valueByteArrayAt(c.entryTitle), true);
    entry.ENTRY_TITLE_IS_AUTO = boolAt(query, c.entryTitleIsAuto);
    entry.ENTRY_INDENT = intAt(query, c.entryIndent);
    entry.TIME_LIMIT_SECS = intAt(query, c.timeLimitSecs);
    entry.WARNING_TIME_SECS = intAt(query, c.warningTimeSecs);
    entry.TIMER_ALERT_TYPE = TCourseTypeEnumNS::TCourseTimerAlertType(intAt(query, c.timerAlertType));
    // The description has two columns. The blob wins whenever it is not null, even if it holds an
    // empty text; otherwise the plain column is used, and an absent plain column gives an empty
    // description.
    if (!isNullAt(query, c.displayDescBlob))
        entry.DISPLAY_DESC = query.valueStringAt(c.displayDescBlob);
    else
        entry.DISPLAY_DESC = c.displayDesc < 0 ? QString() : query.valueStringAt(c.displayDesc);
    entry.LESSON_NUM = intAt(query, c.lessonNum);
    entry.LESSON_PLAYBACK_AUTO = boolAt(query, c.lessonPlaybackAuto);
    entry.TEST_NUM = intAt(query, c.testNum);
    entry.TEST_PASS_REQUIRED = boolAt(query, c.testPassRequired);
    entry.TEST_PASS_PERCENTAGE = intAt(query, c.testPassPercentage);
    entry.TEST_USE_MAX_ATTEMPTS = boolAt(query, c.testUseMaxAttempts);
    entry.TEST_MAX_ATTEMPTS = intAt(query, c.testMaxAttempts);
}

// Copies the drill values that need no checking from the current row, overwriting the defaults of
// a new drill. The recording options, the transposition options and the level's fields are left to
// readDB, which can stop the load with an error when a stored value is not supported.
void readDrillColumns(const TSqlQuery &query, const EntryColumns &c, TCourseEntryDrill &drill)
{
    drill.PLAYS = intAt(query, c.plays);
    drill.PLAYS_2 = intAt(query, c.plays2);
    drill.QUESTIONS = intAt(query, c.questions);
    drill.LEVEL_DEF_NUM = intAt(query, c.levelDefNum);
    drill.MARKS_PER_QUESTION = intAt(query, c.marksPerQuestion);
    drill.CONTENT_QUESTIONS_RANDOM = boolAt(query, c.contentQuestionsRandom);
    drill.THREADING_ACTION = TCourseEntryDrill::ThreadingAction(intAt(query, c.threadingAction));
    drill.PLAY_AUTOMATICALLY = boolAt(query, c.playAutomatically);
    drill.MARKING_METHOD = TCourseEntryDrill::MarkingMethod(intAt(query, c.markingMethod));
    drill.ALLOW_PLAY_PAUSE = boolAt(query, c.allowPlayPause);
    drill.FIGURED_CHORDS_SELECTION_TYPE = intAt(query, c.figuredChordsSelectionType);
    drill.MIXER_AVAILABLE = intAt(query, c.mixerAvailable);
    drill.MIXER_MIN_VOLUME = intAt(query, c.mixerMinVolume);
    drill.USE_ASSESSMENT_PERCENTAGES = boolAt(query, c.useAssessmentPercentages);
    drill.PERC_FORWARD = intAt(query, c.percForward);
    drill.PERC_BACKWARD = intAt(query, c.percBackward);
    drill.PERC_F_REPEAT = boolAt(query, c.percFRepeat);
    drill.PERC_F_LESSONS = boolAt(query, c.percFLessons);
    drill.PERC_F_CONTINUE = boolAt(query, c.percFContinue);
    drill.PERC_B_REPEAT = boolAt(query, c.percBRepeat);
    drill.PERC_B_LESSONS = boolAt(query, c.percBLessons);
    drill.PERC_B_CONTINUE = boolAt(query, c.percBContinue);
    drill.PERC_S_REPEAT = boolAt(query, c.percSRepeat);
    drill.PERC_S_LESSONS = boolAt(query, c.percSLessons);
    drill.PERC_S_CONTINUE = boolAt(query, c.percSContinue);
    drill.RECORD_ATTEMPTS = intAt(query, c.recordAttempts);
    drill.RECORD_START_DELAY = intAt(query, c.recordStartDelay);
    drill.RECORD_TIME_LIMIT = intAt(query, c.recordTimeLimit);
}

// The options as stored: the long-text twin when it is set.
QString optionsText(const TSqlQuery &query, const EntryColumns &c)
{
    if (!isNullAt(query, c.optionsBlob))
        return query.valueStringAt(c.optionsBlob);
    return c.optionsJson < 0 ? QString() : query.valueStringAt(c.optionsJson);
}

// Called after a row loop, because next() returns false both at the end of the rows and on a
// failed fetch. Without this check a broken fetch would pass for a short but complete result.
bool fetchedAll(TTaskResult &result, const TSqlQuery &query)
{
    if (!query.hasError())
        return true;
    result.setDatabaseError(query.lastError().text(), query.lastQuery(), 0);
    return false;
}

// Sets a translated error and returns false, so that callers can return the call directly. The
// message must be a literal marked with the TCourseEntryDrill context, since tr looks it up there.
bool readError(TTaskResult &result, const char *message)
{
    result.setError(TCourseEntryDrill::tr(message), TErrorTypeNS::etGeneralError);
    return false;
}

} // namespace

// Replaces the list's contents with the entries of the course in entry number order. On failure it
// returns false with the error in result, and the list keeps the entries read up to then, so a
// caller should not treat it as the whole course.
bool TCourseEntryList::readDB(TTaskResult &result, TSqlQuery &query, int courseNum, bool translate)
{
    clear();
    QElapsedTimer timer;
    timer.start();

    // The options table may be absent from a database. Naming it in the select would then make the
    // whole query fail, so a second form of the select leaves it out.
    const bool withOptions = TSqlSchema::hasTable(query.connection(), QStringLiteral("G_COURSE_ENTRY_OPTIONS"));
    // The left joins keep an entry that has no drill, options or level row; its joined columns are
    // null. The options are joined through the drill row's keys, so they appear only where a drill
    // row exists. A null level number matches no level. Both forms must stay in step apart from
    // the options columns.
    const QString sql =
        withOptions
            ? QStringLiteral("select ge.*, ged.*, gl.syllabus_num, gl.topic_num, gl.use_content_percentage, "
                             "geo.options as options_json, geo.options_blob from g_course_entry ge "
                             "left join g_course_entry_drill ged on ged.course_num = ge.course_num and "
                             "ged.entry_num = ge.entry_num "
                             "left join g_course_entry_options geo on geo.course_num = ged.course_num and "
                             "geo.entry_num = ged.entry_num "
                             "left join g_level gl on gl.level_def_num = ged.level_def_num "
                             "where ge.course_num = %1 order by ge.entry_num")
            : QStringLiteral("select ge.*, ged.*, gl.syllabus_num, gl.topic_num, gl.use_content_percentage "
                             "from g_course_entry ge "
                             "left join g_course_entry_drill ged on ged.course_num = ge.course_num and "
                             "ged.entry_num = ge.entry_num "
                             "left join g_level gl on gl.level_def_num = ged.level_def_num "
                             "where ge.course_num = %1 order by ge.entry_num");
    if (!query.exec(result, sql.arg(courseNum)))
        return false;
    // restart() returns the time since the last start and begins again, so each message times only
    // its own step.
    qCDebug(lcCourse) << "course entry fetch" << timer.restart() << "ms";

    {
        // The braces make this an object; with parentheses it would be parsed as a function
        // declaration. It is built after exec because the positions come from the current result.
        const EntryColumns columns{TSqlColumns(query)};
        while (query.next()) {
            const TCourseEntryPtr entry = TCourseEntryPtr::create();
            append(entry);
            entry->COURSE_NUM = courseNum;
            readEntry(query, columns, *entry);
            // Runs after readEntry, as the title must have its source text before it can be
            // translated again.
            if (translate)
                entry->ENTRY_TITLE.retranslate();
            // Clearing bit 4 leaves 0 only for the types 0 and 4, so only those get a drill. For
            // example, 5 & ~4 is 1 and the entry is kept without one. Code that walks the list
            // must therefore expect a null drill.
            if ((int(entry->ENTRY_TYPE) & ~4) != 0)
                continue;

            const TCourseEntryDrillPtr drill = TCourseEntryDrillPtr::create();
            entry->setDrill(drill);
            drill->COURSE_NUM = entry->COURSE_NUM;
            drill->ENTRY_NUM = entry->ENTRY_NUM;
            readDrillColumns(query, columns, *drill);
            // Recordings that start late or stop early are no longer offered.
            if (drill->RECORD_START_DELAY > 0 || drill->RECORD_TIME_LIMIT > 0)
                return readError(result, QT_TRANSLATE_NOOP("TCourseEntryDrill",
                                                           "Unsupported course entry recording options."));
            const int stored = intAt(query, columns.playRecordOptions);
            // The top byte is the format version and the lower 24 bits are the options. A stored
            // 0x01000007 gives version 1 and options 7, which are the recording review, starting
            // pitch preview and tempo preview bits. The unsigned cast keeps the shift free of sign
            // extension.
            const int version = int((unsigned(stored) >> 24) & 0xFF);
            // Version 0 marks a value without a format version, such as a plain 0. Its lower bits
            // are ignored and the three default options apply.
            if (version == 0)
                drill->PLAY_RECORD_OPTIONS = TCourseEntryDrill::allowRecordingReview
                    | TCourseEntryDrill::allowStartingPitchPreview | TCourseEntryDrill::allowTempoPreview;
            else if (version == TCourseEntryDrill::playRecordOptionsVersion)
                drill->PLAY_RECORD_OPTIONS = stored & 0x00FFFFFF;
            else
                return readError(result, QT_TRANSLATE_NOOP("TCourseEntryDrill",
                                                           "Unsupported course entry recording options."));
            const QString options = optionsText(query, columns);
            // Empty text means no stored options, and the drill keeps its default ones. Text that
            // cannot be parsed stops the load.
            if (!options.isEmpty() && !drill->entryOptions.fromJson(options))
                return readError(result, QT_TRANSLATE_NOOP("TCourseEntryDrill", "Unable to unpack transpose options."));
            // These describe the level the drill points to. They come from the joined level row,
            // not from the drill's own row.
            drill->SYLLABUS_NUM = intAt(query, columns.syllabusNum);
            drill->TOPIC_NUM = intAt(query, columns.topicNum);
            drill->USE_CONTENT_PERCENTAGE = intAt(query, columns.useContentPercentage);
        }
        // Must run before the next exec, which replaces the query's result and its error state.
        if (!fetchedAll(result, query))
            return false;
    }
    qCDebug(lcCourse) << "course entry load" << timer.restart() << "ms"
                      << "count" << size();

    // Ordering by sequence number matters: rows are appended as they arrive, and
    // takeThreadQuestions draws a thread in list order.
    if (!query.exec(result, QStringLiteral("select * from g_course_entry_question where course_num = %1 "
                                           "order by entry_num, question_seq_num")
                                .arg(courseNum)))
        return false;
    qCDebug(lcCourse) << "course entry question fetch" << timer.restart() << "ms";
    int questionRows = 0;
    {
        const TSqlColumns c(query);
        const int entryNum = c["ENTRY_NUM"];
        const int questionNum = c["QUESTION_NUM"];
        const int threadTag = c["THREAD_TAG"];
        while (query.next()) {
            ++questionRows;
            // A question whose entry is not in the list, or whose entry has no drill, is skipped.
            // It still counts in questionRows, which only feeds the log and the test below.
            const qsizetype index = indexOfEntry(intAt(query, entryNum));
            const TCourseEntryDrillPtr drill = index < 0 ? TCourseEntryDrillPtr() : at(index)->drill();
            if (!drill)
                continue;
            drill->contentQuestions.append(
                {intAt(query, questionNum), threadTag < 0 ? QString() : query.valueStringAt(threadTag)});
        }
        if (!fetchedAll(result, query))
            return false;
    }
    // Taken once all rows are in, so the stored copy matches the full list. With no rows both
    // lists are still empty from construction and already equal. as_const keeps the loop from
    // detaching the shared list data.
    if (questionRows > 0) {
        for (const TCourseEntryPtr &entry : std::as_const(*this)) {
            if (const TCourseEntryDrillPtr drill = entry->drill())
                drill->storedContentQuestions = drill->contentQuestions;
        }
    }
    qCDebug(lcCourse) << "course entry question load" << timer.restart() << "ms"
                      << "count" << questionRows;

    // One query fetches the chords of both tonalities; each list ends up in ascending chord number
    // order.
    if (!query.exec(result, QStringLiteral("select * from g_course_entry_figured_chord where course_num = %1 "
                                           "order by entry_num, chord_num")
                                .arg(courseNum)))
        return false;
    qCDebug(lcCourse) << "course entry figured chord fetch" << timer.restart() << "ms";
    int chordRows = 0;
    {
        const TSqlColumns c(query);
        const int entryNum = c["ENTRY_NUM"];
        const int tonality = c["TONALITY"];
        const int chordNum = c["CHORD_NUM"];
        while (query.next()) {
            ++chordRows;
            const qsizetype index = indexOfEntry(intAt(query, entryNum));
            const TCourseEntryDrillPtr drill = index < 0 ? TCourseEntryDrillPtr() : at(index)->drill();
            if (!drill)
                continue;
            // Tonality 1 is major; any other value goes to the minor list.
            if (intAt(query, tonality) == 1)
                drill->majorFiguredChords.append(intAt(query, chordNum));
            else
                drill->minorFiguredChords.append(intAt(query, chordNum));
        }
        if (!fetchedAll(result, query))
            return false;
    }
    // As with the questions, the copies are needed only when rows were read. Both tonalities are
    // copied even if the rows belong to one of them.
    if (chordRows > 0) {
        for (const TCourseEntryPtr &entry : std::as_const(*this)) {
            if (const TCourseEntryDrillPtr drill = entry->drill()) {
                drill->storedMajorFiguredChords = drill->majorFiguredChords;
                drill->storedMinorFiguredChords = drill->minorFiguredChords;
            }
        }
    }
    qCDebug(lcCourse) << "course entry figured chords load" << timer.restart() << "ms"
                      << "count" << chordRows;
    return true;
}

// A linear search that returns the first match, or -1 when no entry has the number. Entry numbers
// need not be consecutive, so a number cannot serve as an index.
qsizetype TCourseEntryList::indexOfEntry(int entryNum) const
{
    for (qsizetype i = 0; i < size(); ++i) {
        if (at(i)->ENTRY_NUM == entryNum)
            return i;
    }
    return -1;
}

// Looks at the marks per question alone, not at the number of questions. Entries without a drill
// are passed over, and an empty list gives false.
bool TCourseEntryList::hasMarks() const
{
    for (const TCourseEntryPtr &entry : *this) {
        const TCourseEntryDrillPtr drill = entry->drill();
        if (drill && drill->MARKS_PER_QUESTION > 0)
            return true;
    }
    return false;
}

// True as soon as one drill has a library question; it reads the working lists, so unsaved changes
// to them count.
bool TCourseEntryList::hasLibraryQuestions() const
{
    for (const TCourseEntryPtr &entry : *this) {
        const TCourseEntryDrillPtr drill = entry->drill();
        if (drill && !drill->contentQuestions.isEmpty())
            return true;
    }
    return false;
}

// The highest marks the drills can give. Entries of 10 questions at 2 marks and 5 questions at 1
// mark total 20 + 5 = 25; an entry without a drill adds nothing.
int TCourseEntryList::totalMarks() const
{
    int total = 0;
    for (const TCourseEntryPtr &entry : *this) {
        if (const TCourseEntryDrillPtr drill = entry->drill())
            total += drill->QUESTIONS * drill->MARKS_PER_QUESTION;
    }
    return total;
}

// Sums seconds over the entries that have a limit. Entries without one add nothing, so the total
// does not bound the time of a course that mixes both, and 0 can mean that no entry is limited.
int TCourseEntryList::totalTimeLimit() const
{
    int total = 0;
    for (const TCourseEntryPtr &entry : *this) {
        if (entry->hasTimeLimit())
            total += entry->TIME_LIMIT_SECS;
    }
    return total;
}
