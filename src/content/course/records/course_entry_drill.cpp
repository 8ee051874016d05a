/*
 * Stores the drill settings of a course entry as one row, with three child lists and a packed
 * options row under the same key. Each list is paired with a copy of what the database holds, and
 * comparing the two tells modified() and writeDB() whether it needs writing. A save writes the
 * settings row first, then the lists that differ, then the options, and registers undo actions
 * that reset the record in memory if the transaction is rolled back. The other functions check the
 * settings, work out marks and gather the figured chords a drill uses.
 */
#include "content/course/records/course_entry_drill.h"

#include "content/course/records/course_records_logging_p.h"
#include "content/drill_options.h"
#include "content/harmony/figured_chords_selection_type.h"
#include "content/topics/options_row.h"
#include "content/topics/topic_level.h"
#include "core/task_result.h"
#include "database/records/record_list_undo.h"
#include "database/records/reference_columns.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"

#include <QtCore/QSet>

#include <atomic>
#include <cmath>

namespace {

const QString drillTable = QStringLiteral("G_COURSE_ENTRY_DRILL");
const QString optionsTable = QStringLiteral("G_COURSE_ENTRY_OPTIONS");
const QString questionTable = QStringLiteral("G_COURSE_ENTRY_QUESTION");
const QString chordTable = QStringLiteral("G_COURSE_ENTRY_FIGURED_CHORD");

// Column lengths found in the schema once per run.
std::atomic<int> sOptionsMaxLength{0};
std::atomic<int> sThreadTagMaxLength{0};

// Qt 6.4 compares an empty list never allocated with an empty one that was by handing
// memcmp a null pointer (with a length of 0), which is undefined; two empty lists are equal
// without it.
template <typename T>
bool sameItems(const QList<T> &a, const QList<T> &b)
{
    return a.isEmpty() ? b.isEmpty() : a == b;
}

} // namespace

TCourseEntryDrill::~TCourseEntryDrill() = default;

const TCourseEntryDrill &TCourseEntryDrill::defaults()
{
    static const TCourseEntryDrill drill;
    return drill;
}

// The lists need no flag of their own: editing one makes it differ from its stored copy, and
// editing it back makes it equal again. Order counts, so swapping two different questions is a
// change. Edits to plain columns are seen only through the base flag, so they need setModified().
bool TCourseEntryDrill::modified() const
{
    return TDataRecord::modified() || !sameItems(contentQuestions, storedContentQuestions)
        || !sameItems(majorFiguredChords, storedMajorFiguredChords)
        || !sameItems(minorFiguredChords, storedMinorFiguredChords) || optionsModified();
}

// Returns false at the first failing statement, leaving the rest unwritten. By then some stored
// copies may already match the new lists, so the caller has to roll back; only that runs the undo
// actions that make the lists count as unsaved again.
bool TCourseEntryDrill::writeDB(TTaskResult &result, TSqlQuery &query)
{
    // Both flags are read before the base write, because the decisions below still need them and
    // the write may reset them.
    const bool deleted = deletedFlag();
    const bool inserted = insertedFlag();
    if (!TDataRecord::writeDB(result, query))
        return false;

    if (deleted) {
        // The child rows go with the drill row. What the record held comes back if the
        // deletion is rolled back, as the entry may then keep its drill.
        TRecordListUndo::addUndoAction(query, [life = mLife.weak(), this, before = *this] {
            // The action holds a plain this, and the record may be gone by the time of the
            // rollback; the weak handle tells whether it still exists.
            if (life.expired())
                return;
            contentQuestions = before.contentQuestions;
            storedContentQuestions = before.storedContentQuestions;
            majorFiguredChords = before.majorFiguredChords;
            storedMajorFiguredChords = before.storedMajorFiguredChords;
            minorFiguredChords = before.minorFiguredChords;
            storedMinorFiguredChords = before.storedMinorFiguredChords;
            entryOptions = before.entryOptions;
        });
        clearChildren();
        return true;
    }

    // Each stored copy is taken before its rows are written; a rollback puts the old copy
    // back, so that the next save writes the list again.
    if (contentQuestions != storedContentQuestions) {
        // Has to be read before the stored copy is replaced: it decides whether surplus rows are
        // deleted, and would otherwise be the new length.
        const qint64 previousCount = storedContentQuestions.size();
        TRecordListUndo::addUndoAction(query, [life = mLife.weak(), this, old = storedContentQuestions] {
            if (!life.expired())
                storedContentQuestions = old;
        });
        storedContentQuestions = contentQuestions;
        if (!writeContentQuestions(result, query, previousCount))
            return false;
    }
    if (majorFiguredChords != storedMajorFiguredChords) {
        TRecordListUndo::addUndoAction(query, [life = mLife.weak(), this, old = storedMajorFiguredChords] {
            if (!life.expired())
                storedMajorFiguredChords = old;
        });
        storedMajorFiguredChords = majorFiguredChords;
        if (!writeFiguredChords(result, query, TTonalityNS::tonMajor))
            return false;
    }
    if (minorFiguredChords != storedMinorFiguredChords) {
        TRecordListUndo::addUndoAction(query, [life = mLife.weak(), this, old = storedMinorFiguredChords] {
            if (!life.expired())
                storedMinorFiguredChords = old;
        });
        storedMinorFiguredChords = minorFiguredChords;
        if (!writeFiguredChords(result, query, TTonalityNS::tonMinor))
            return false;
    }

    // A new drill always writes its options, if only to remove a row left by an earlier one.
    if (!optionsModified() && !inserted)
        return true;
    return writeOptions(result, query);
}

// Packs the options into one JSON text and stores it under the entry's key. Options that cannot be
// packed fail the whole save with an error instead of being dropped.
bool TCourseEntryDrill::writeOptions(TTaskResult &result, TSqlQuery &query)
{
    const std::optional<QString> json = entryOptions.toJson();
    if (!json) {
        result.setError(tr("Unable to pack transpose options"), TErrorTypeNS::etGeneralError);
        return false;
    }
    const TOptionsRow row{optionsTable,
                          {{QStringLiteral("COURSE_NUM"), COURSE_NUM}, {QStringLiteral("ENTRY_NUM"), ENTRY_NUM}},
                          &sOptionsMaxLength};
    if (!row.write(result, query.connection(), *json,
                   {tr("Unable to execute delete course entry options"),
                    tr("Unable to prepare update/insert course entry options"),
                    tr("Unable to execute update/insert course entry options")}))
        return false;
    setOptionsModified(false);
    TRecordListUndo::addUndoAction(query, [life = mLife.weak(), this] {
        if (!life.expired())
            setOptionsModified(true);
    });
    return true;
}

// Writes the list over the rows already there, from number 1 up, and then deletes what lies beyond
// its end. Updating in place means a reordered or shortened list needs no prior clearing.
bool TCourseEntryDrill::writeContentQuestions(TTaskResult &result, TSqlQuery &query, qint64 previousCount) const
{
    if (!contentQuestions.isEmpty()) {
        if (!query.prepareInsert(result, questionTable, TSqlQuery::uoiUpdateOrInsert))
            return false;
        for (qsizetype i = 0; i < contentQuestions.size(); ++i) {
            const ContentQuestion &question = contentQuestions.at(i);
            query.bindInt(QStringLiteral(":COURSE_NUM"), COURSE_NUM);
            query.bindInt(QStringLiteral(":ENTRY_NUM"), ENTRY_NUM);
            query.bindInt(QStringLiteral(":QUESTION_SEQ_NUM"), int(i + 1));
            query.bindInt(QStringLiteral(":QUESTION_NUM"), question.questionNum);
            query.bindString(QStringLiteral(":THREAD_TAG"), question.threadTag);
            if (!query.exec(result))
                return false;
        }
    }
    // Rows read with gaps in their numbers lie beyond the list even when it grew.
    if (previousCount > 0) {
        // With rows 1, 2 and 5 read, the previous count is 3; a list grown to 4 writes rows 1 to 4
        // and this removes row 5. An emptied list has size 0, so all its rows go. After a new key
        // the previous count is 0 and nothing is deleted.
        const QString sql = QStringLiteral("delete from G_COURSE_ENTRY_QUESTION where course_num = %1 and "
                                           "entry_num = %2 and question_seq_num > %3")
                                .arg(COURSE_NUM)
                                .arg(ENTRY_NUM)
                                .arg(contentQuestions.size());
        if (!query.exec(result, sql))
            return false;
    }
    return true;
}

// Replaces all chords of one tonality. Its rows are deleted first, since they carry no position by
// which a chord taken off the list could be told from the rest. An empty list is done after the
// deletion.
bool TCourseEntryDrill::writeFiguredChords(TTaskResult &result, TSqlQuery &query,
                                           TTonalityNS::TTonality tonality) const
{
    const QString sql =
        QStringLiteral("delete from G_COURSE_ENTRY_FIGURED_CHORD where course_num = %1 and entry_num = %2 and "
                       "tonality = %3")
            .arg(COURSE_NUM)
            .arg(ENTRY_NUM)
            .arg(int(tonality));
    if (!query.exec(result, sql))
        return false;
    const QList<int> &chords = tonality == TTonalityNS::tonMajor ? majorFiguredChords : minorFiguredChords;
    if (chords.isEmpty())
        return true;
    if (!query.prepareInsert(result, chordTable, TSqlQuery::uoiUpdateOrInsert))
        return false;
    query.bindInt(QStringLiteral(":COURSE_NUM"), COURSE_NUM);
    query.bindInt(QStringLiteral(":ENTRY_NUM"), ENTRY_NUM);
    query.bindInt(QStringLiteral(":TONALITY"), int(tonality));
    for (const int chordNum : chords) {
        query.bindInt(QStringLiteral(":CHORD_NUM"), chordNum);
        if (!query.exec(result))
            return false;
    }
    return true;
}

QString TCourseEntryDrill::keyString() const
{
    return QStringLiteral("%1,%2").arg(COURSE_NUM).arg(ENTRY_NUM);
}

QString TCourseEntryDrill::tableName() const
{
    return drillTable;
}

// Each bound name has to exist in the statement, which is why some columns are bound only where
// the schema has them. PLAY_RECORD_OPTIONS keeps its lower 24 bits and loses the top byte to the
// version: a value of 0x01000005 contributes just 5.
void TCourseEntryDrill::bindValues(TSqlQuery &query, bool keysOnly) const
{
    query.bindInt(QStringLiteral(":COURSE_NUM"), COURSE_NUM);
    query.bindInt(QStringLiteral(":ENTRY_NUM"), ENTRY_NUM);
    if (keysOnly)
        return;
    query.bindInt(QStringLiteral(":PLAYS"), PLAYS);
    query.bindInt(QStringLiteral(":PLAYS_2"), PLAYS_2);
    query.bindInt(QStringLiteral(":QUESTIONS"), QUESTIONS);
    query.bindInt(QStringLiteral(":LEVEL_DEF_NUM"), LEVEL_DEF_NUM, TSqlQuery::nmEmptyIsNull, 0);
    query.bindInt(QStringLiteral(":MARKS_PER_QUESTION"), MARKS_PER_QUESTION);
    query.bindBool(QStringLiteral(":CONTENT_QUESTIONS_RANDOM"), CONTENT_QUESTIONS_RANDOM);
    query.bindInt(QStringLiteral(":THREADING_ACTION"), THREADING_ACTION);
    query.bindBool(QStringLiteral(":PLAY_AUTOMATICALLY"), PLAY_AUTOMATICALLY);
    query.bindInt(QStringLiteral(":MARKING_METHOD"), MARKING_METHOD);
    // Older databases lack these columns; the statement built from their schema has no
    // place for them.
    const QSqlDatabase &database = query.connection();
    if (TSqlSchema::hasField(database, drillTable, QStringLiteral("ALLOW_PLAY_PAUSE")))
        query.bindBool(QStringLiteral(":ALLOW_PLAY_PAUSE"), ALLOW_PLAY_PAUSE);
    if (TSqlSchema::hasField(database, drillTable, QStringLiteral("FIGURED_CHORDS_SELECTION_TYPE")))
        query.bindInt(QStringLiteral(":FIGURED_CHORDS_SELECTION_TYPE"), FIGURED_CHORDS_SELECTION_TYPE);
    // This one column answers for MIXER_MIN_VOLUME too, so the two are expected to be present or
    // absent together.
    if (TSqlSchema::hasField(database, drillTable, QStringLiteral("MIXER_AVAILABLE"))) {
        query.bindInt(QStringLiteral(":MIXER_AVAILABLE"), MIXER_AVAILABLE);
        query.bindInt(QStringLiteral(":MIXER_MIN_VOLUME"), MIXER_MIN_VOLUME);
    }
    query.bindBool(QStringLiteral(":USE_ASSESSMENT_PERCENTAGES"), USE_ASSESSMENT_PERCENTAGES);
    query.bindInt(QStringLiteral(":PERC_FORWARD"), PERC_FORWARD);
    query.bindInt(QStringLiteral(":PERC_BACKWARD"), PERC_BACKWARD);
    // Kept for older readers; never read back.
    query.bindInt(QStringLiteral(":PERC_RESET_QUESTIONS"), 1);
    query.bindBool(QStringLiteral(":PERC_F_REPEAT"), PERC_F_REPEAT);
    query.bindBool(QStringLiteral(":PERC_F_LESSONS"), PERC_F_LESSONS);
    query.bindBool(QStringLiteral(":PERC_F_CONTINUE"), PERC_F_CONTINUE);
    query.bindBool(QStringLiteral(":PERC_B_REPEAT"), PERC_B_REPEAT);
    query.bindBool(QStringLiteral(":PERC_B_LESSONS"), PERC_B_LESSONS);
    query.bindBool(QStringLiteral(":PERC_B_CONTINUE"), PERC_B_CONTINUE);
    query.bindBool(QStringLiteral(":PERC_S_REPEAT"), PERC_S_REPEAT);
    query.bindBool(QStringLiteral(":PERC_S_LESSONS"), PERC_S_LESSONS);
    query.bindBool(QStringLiteral(":PERC_S_CONTINUE"), PERC_S_CONTINUE);
    query.bindInt(QStringLiteral(":RECORD_ATTEMPTS"), RECORD_ATTEMPTS);
    query.bindInt(QStringLiteral(":RECORD_START_DELAY"), RECORD_START_DELAY);
    query.bindInt(QStringLiteral(":RECORD_TIME_LIMIT"), RECORD_TIME_LIMIT);
    // The option bits with the format version in the top byte.
    query.bindInt(QStringLiteral(":PLAY_RECORD_OPTIONS"),
                  (PLAY_RECORD_OPTIONS & 0x00FFFFFF) | (playRecordOptionsVersion << 24));
}

// Returns the first problem found, or an empty string. Equal percentages are refused as well: 80
// and 80 fail, 79 backward and 80 forward pass. Whether the percentages are in use at all is left
// to the caller.
QString TCourseEntryDrill::checkPercentages() const
{
    if (PERC_BACKWARD >= PERC_FORWARD)
        return tr("Your backwards percentage must be smaller than your forward percentage!");
    // Reviewing lessons alone leaves the student nowhere to go.
    if (!PERC_B_REPEAT && !PERC_B_CONTINUE)
        return tr("You have not enabled any backward actions!");
    if (!PERC_S_REPEAT && !PERC_S_CONTINUE)
        return tr("You have not enabled any stationary actions!");
    if (!PERC_F_REPEAT && !PERC_F_CONTINUE)
        return tr("You have not enabled any forward actions!");
    return QString();
}

// USE_ASSESSMENT_PERCENTAGES stays as it is, and the record is not marked modified here.
void TCourseEntryDrill::copyPercentages(const TCourseEntryDrill &other)
{
    PERC_FORWARD = other.PERC_FORWARD;
    PERC_BACKWARD = other.PERC_BACKWARD;
    PERC_B_REPEAT = other.PERC_B_REPEAT;
    PERC_B_LESSONS = other.PERC_B_LESSONS;
    PERC_B_CONTINUE = other.PERC_B_CONTINUE;
    PERC_S_REPEAT = other.PERC_S_REPEAT;
    PERC_S_LESSONS = other.PERC_S_LESSONS;
    PERC_S_CONTINUE = other.PERC_S_CONTINUE;
    PERC_F_REPEAT = other.PERC_F_REPEAT;
    PERC_F_LESSONS = other.PERC_F_LESSONS;
    PERC_F_CONTINUE = other.PERC_F_CONTINUE;
}

void TCourseEntryDrill::copyToDrillOptions(TDrillOptions &options) const
{
    options.allowPlayPause = ALLOW_PLAY_PAUSE;
    options.mixerAvailable = MIXER_AVAILABLE;
    options.mixerMinVolume = MIXER_MIN_VOLUME;
}

// Keeps the order and duplicates of the list. Entries with question number 0 are left out unless
// includeZero asks for them, so the result can be shorter than the list and its positions need not
// match.
QList<int> TCourseEntryDrill::getQuestionNums(bool includeZero) const
{
    QList<int> numbers;
    numbers.reserve(contentQuestions.size());
    for (const ContentQuestion &question : contentQuestions) {
        if (includeZero || question.questionNum != 0)
            numbers.append(question.questionNum);
    }
    return numbers;
}

// The lists are emptied first, and true with empty lists is the normal answer for a type that
// takes no chords from the course. false means that the required chords could not be worked out;
// the lists are then empty too.
bool TCourseEntryDrill::getFiguredChordsOverride(QList<int> &majorChords, QList<int> &minorChords,
                                                 const TSharedChordSymbolMap &chordSymbols, TTaskResult &result,
                                                 QWidget *parent) const
{
    using TFiguredChordsSelectionTypeNS::TFiguredChordsSelectionType;
    majorChords.clear();
    minorChords.clear();
    // Only the lower four bits hold the type: 0x12 is read as 2. Bits above them must be masked
    // off, or neither comparison would match.
    const auto type = TFiguredChordsSelectionType(FIGURED_CHORDS_SELECTION_TYPE & 0x0F);
    if (type != TFiguredChordsSelectionType::CourseRequired && type != TFiguredChordsSelectionType::CourseSelected)
        return true;
    QSet<int> majorSet;
    QSet<int> minorSet;
    if (!getFiguredChordsRequired(majorSet, minorSet, chordSymbols, getQuestionNums(false), result, parent))
        return false;
    if (type == TFiguredChordsSelectionType::CourseSelected) {
        // The chosen chords add to the required ones and never replace them. Required 1 and 4 with
        // chosen 4 and 6 give 1, 4 and 6, the set dropping the second 4.
        majorSet.unite(QSet<int>(majorFiguredChords.cbegin(), majorFiguredChords.cend()));
        minorSet.unite(QSet<int>(minorFiguredChords.cbegin(), minorFiguredChords.cend()));
    }
    // A QSet has no fixed order, so callers cannot count on these lists being sorted.
    majorChords = majorSet.values();
    minorChords = minorSet.values();
    qCDebug(lcCourse) << "TCourseEntryDrill: figuredChordsOverride test entry: major" << majorChords;
    qCDebug(lcCourse) << "minor" << minorChords;
    return true;
}

int TCourseEntryDrill::computeMarks(int correct, int incorrect) const
{
    return computeMarks(correct, incorrect, MARKS_PER_QUESTION, MARKING_METHOD);
}

// For 10 marks with 2 correct and 1 incorrect, 6.67 becomes 7 with RoundEither, 6 with RoundDown
// and 0 with ZeroPartial, which pays only when nothing is incorrect. An unknown method gives 0.
int TCourseEntryDrill::computeMarks(int correct, int incorrect, int marksPerQuestion, int markingMethod)
{
    const int answered = correct + incorrect;
    // Nothing answered earns nothing, and the return also keeps the divisions below from dividing
    // by 0.
    if (answered <= 0)
        return 0;
    switch (markingMethod) {
    case RoundEither:
        return int(std::round(double(marksPerQuestion) * correct / answered));
    case ZeroPartial:
        return incorrect == 0 ? marksPerQuestion : 0;
    case RoundDown:
        // The product is formed first and in 64 bits: dividing first would turn 2 of 3 into 0, and
        // a product of large ints could overflow.
        return int(qint64(marksPerQuestion) * correct / answered);
    default:
        return 0;
    }
}

int TCourseEntryDrill::threadTagMaxLength(const QSqlDatabase &database)
{
    return TReferenceColumns::cachedFieldLength(sThreadTagMaxLength, database, questionTable,
                                                QStringLiteral("THREAD_TAG"), true);
}
