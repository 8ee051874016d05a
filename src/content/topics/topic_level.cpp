/*
 * Loads, validates and saves what all topic levels have in common, and leaves the topic's own
 * columns and child tables to virtual hooks. The level needs its number and percentage from
 * setLevel and its default range from setTopic before readDB, which takes rows from a batch that
 * has run and works out checkError last. Beside the question and chord lists stand saved copies;
 * comparing the two, together with two flags, tells writeDB which parts to store. The static
 * helpers and the subLevel functions read or replace rows of single tables and work without a
 * level object.
 */
#include "content/topics/topic_level.h"

#include "content/harmony/figured_chords_selection_type.h"
#include "content/music/pitch_range.h"
#include "content/topics/level.h"
#include "content/topics/registered_topic.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"
#include "database/sql/sql_transaction.h"
#include "database/topic_levels/topic_level_batch.h"

#include <memory>

Q_LOGGING_CATEGORY(lcTopicLevel, "kd.topic_level")

using TFiguredChordsSelectionTypeNS::TFiguredChordsSelectionType;

namespace {

const QString ContentQuestionTable = QStringLiteral("L_CONTENT_QUESTION");
const QString FiguredChordTable = QStringLiteral("L_QUESTION_FIGURED_CHORD");
const QString LevelKey = QStringLiteral("LEVEL_DEF_NUM");

constexpr int MajorTonality = 1;
constexpr int MinorTonality = 2;

// The selection type a level stores keeps its kind in the lowest four bits.
TFiguredChordsSelectionType selectionKind(int storedType)
{
    // The mask drops whatever is stored above the lowest four bits: a stored 0x23 gives kind 3,
    // and so does a plain 3.
    return TFiguredChordsSelectionType(storedType & 0x0F);
}

} // namespace

TTopicLevel::TTopicLevel(QObject *parent)
    : QObject(parent)
{
}

TTopicLevel::~TTopicLevel() = default;

void TTopicLevel::bindValues(TSqlQuery &query) const
{
    Q_UNUSED(query);
}

QString TTopicLevel::check() const
{
    return tr("TopicLevel.check has not been overridden");
}

// Looks for two problems, the topic's own first, and the percentage decides which of them count.
// At 0 only check() matters, at 100 only the library questions, at 40 both. With requireQuestions
// false an empty question list passes.
QString TTopicLevel::checkContentQuestions(bool requireQuestions) const
{
    QString text;
    // The topic's own parameters matter only when the topic makes some of the questions.
    if (useContentPercentage < 100)
        text = check();
    if (requireQuestions && text.isEmpty() && useContentPercentage > 0 && contentQuestions.isEmpty())
        text = tr("You must specify at least one library question.");
    return text;
}

bool TTopicLevel::getFiguredChords(QList<int> &major, QList<int> &minor, const TSharedChordSymbolMap &chordSymbols,
                                   TTaskResult &result, QWidget *parent) const
{
    // Cleared before the first return, so that a caller never goes on with chords from an earlier
    // call.
    major.clear();
    minor.clear();
    const TFiguredChordsSelectionType kind = selectionKind(figuredChordsSelectionType);
    if (kind != TFiguredChordsSelectionType::LevelRequired && kind != TFiguredChordsSelectionType::LevelSelected)
        return true;
    // Sets, because a chord can come both from the questions and from the level's own selection:
    // required 1 and 4 with selected 4 and 5 give 1, 4 and 5.
    QSet<int> majorSet;
    QSet<int> minorSet;
    // The questions are the current ones, not the saved copy, so edits that are not written yet
    // already count.
    if (!getFiguredChordsRequired(majorSet, minorSet, chordSymbols, contentQuestions, result, parent))
        return false;
    if (kind == TFiguredChordsSelectionType::LevelSelected) {
        majorSet.unite(QSet<int>(majorChords.cbegin(), majorChords.cend()));
        minorSet.unite(QSet<int>(minorChords.cbegin(), minorChords.cend()));
    }
    major = majorSet.values();
    minor = minorSet.values();
    return true;
}

void TTopicLevel::initDefaults()
{
}

// The lists are compared by value and order. Questions 3, 5 turned into 5, 3 count as a change,
// and turning them back undoes it, while the two flags stay set until writeDB clears them.
bool TTopicLevel::isModified() const
{
    return valuesModified || childrenModified || contentQuestions != contentQuestionsSaved
        || majorChords != majorChordsSaved || minorChords != minorChordsSaved;
}

QString TTopicLevel::levelError() const
{
    // A start note range that could not be parsed hides the result of the validation.
    return startNoteRange.parseError.isEmpty() ? checkError : startNoteRange.parseError;
}

bool TTopicLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    Q_UNUSED(result);
    Q_UNUSED(batch);
    return true;
}

bool TTopicLevel::readContentQuestions(TTaskResult &result, const QSqlDatabase &database, int levelNum,
                                       QList<int> &questions)
{
    // A failed prepare or exec leaves the list empty, but a fetch that breaks off can leave the
    // first rows in it, so callers must go by the return value.
    questions.clear();
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral("select QUESTION_NUM from L_CONTENT_QUESTION where level_def_num = "
                                              ":LEVEL_DEF_NUM order by level_def_num, question_seq_num")))
        return false;
    query.bindValue(LevelKey, levelNum);
    if (!query.exec(result))
        return false;
    while (query.next())
        questions.append(query.valueIntAt(0));
    // The loop ends both after the last row and on an error; this call tells the two apart.
    return query.fetchEnded(result);
}

// The row, the questions, the chords and the children are loaded before the range and the
// validation, since an overriding check() can look at any of them. A failure part way leaves the
// steps before it done, so the level may then hold a mix of old and new values.
bool TTopicLevel::readDB(TTaskResult &result, TTopicLevelBatch &batch, const QString &levelTable,
                         const TPitchRange &range, bool isNew)
{
    if (!levelTable.isEmpty()) {
        std::unique_ptr<TSqlQuery> query;
        if (!batch.tableQuery(result, query, levelNum, levelTable))
            return false;
        // Only the first row is used. Without a row a stored level fails, while a new one goes on
        // with the values its class gave it.
        if (query->next()) {
            readValues(*query);
            // A column the level reads and the row lacks fails the read, as a failed fetch does.
            if (!query->fetchEnded(result))
                return false;
        } else if (!isNew) {
            result.setError(tr("Topic level record missing for key %1").arg(levelNum), TErrorTypeNS::etGeneralError);
            return false;
        }
    }

    if (!subLevelRead(result, batch, levelNum, ContentQuestionTable, QStringLiteral("QUESTION_NUM"), contentQuestions))
        return false;
    // Taken straight from what was read, so that the questions count as changed only after an
    // edit.
    contentQuestionsSaved = contentQuestions;

    // When the batch lacks this table the chord lists stay as they are. The saved copies are still
    // refreshed from them below, so the level does not look modified.
    if (batch.hasTable(FiguredChordTable)) {
        std::unique_ptr<TSqlQuery> query;
        if (!batch.tableQuery(result, query, levelNum, FiguredChordTable))
            return false;
        // As with the questions, a second read replaces what the first one gave.
        majorChords.clear();
        minorChords.clear();
        while (query->next()) {
            const int chordNum = query->valueInt(QStringLiteral("CHORD_NUM"));
            (query->valueInt(QStringLiteral("TONALITY")) == MajorTonality ? majorChords : minorChords).append(chordNum);
        }
        if (!query->fetchEnded(result))
            return false;
    }
    majorChordsSaved = majorChords;
    minorChordsSaved = minorChords;

    if (!readChildren(result, batch))
        return false;
    setVocalRange(range);
    checkError = checkContentQuestions(true);
    return true;
}

bool TTopicLevel::readFiguredChords(TTaskResult &result, const QSqlDatabase &database, int levelNum,
                                    QList<int> &major, QList<int> &minor)
{
    major.clear();
    minor.clear();
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral("select TONALITY, CHORD_NUM from L_QUESTION_FIGURED_CHORD where "
                                              "level_def_num = :LEVEL_DEF_NUM order by tonality, chord_num")))
        return false;
    query.bindValue(LevelKey, levelNum);
    if (!query.exec(result))
        return false;
    // The positions follow the select list: 0 is TONALITY, 1 is CHORD_NUM. Changing the statement
    // means changing them too.
    while (query.next())
        (query.valueIntAt(0) == MajorTonality ? major : minor).append(query.valueIntAt(1));
    return query.fetchEnded(result);
}

void TTopicLevel::readValues(TSqlQuery &query)
{
    Q_UNUSED(query);
}

// Copies the values, so later changes to the record do not reach this level. The pointer must not
// be null. Call it before readDB, which selects the rows by levelNum and validates by
// useContentPercentage.
void TTopicLevel::setLevel(const QSharedPointer<TLevel> &level)
{
    levelNum = level->levelNum;
    levelName = level->name.text();
    useContentPercentage = level->useContentPercentage;
    figuredChordsSelectionType = level->figuredChordsSelectionType;
    options = level->options;
}

// Sets the range kind that setVocalRange tests, so it has to come before readDB, which applies the
// user's range. Called later, it would put the topic's default bounds back.
void TTopicLevel::setTopic(TRegisteredTopic *topic)
{
    topicNum = topic->topicNum;
    startNoteRange.bottom = topic->defaultRange.low;
    startNoteRange.top = topic->defaultRange.high;
    startNoteRange.rangeType = topic->defaultRangeKind;
}

// Only the bounds are replaced. The kind stays vocal, so the method can be called again when the
// user's range changes; ranges of other kinds keep their bounds.
void TTopicLevel::setVocalRange(const TPitchRange &range)
{
    if (startNoteRange.rangeType != TTopic::RangeVocal)
        return;
    startNoteRange.bottom = range.low;
    startNoteRange.top = range.high;
}

bool TTopicLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    Q_UNUSED(result);
    Q_UNUSED(database);
    return true;
}

// Rows are overwritten in place and only the surplus is deleted. With 5 stored and 3 given,
// numbers 1 to 3 are updated and those above 3 deleted; with none given, the insert is skipped and
// everything above 0 goes.
bool TTopicLevel::writeContentQuestions(TTaskResult &result, TSqlQuery &query, int levelNum, qint64 oldCount,
                                        const QList<int> &questions)
{
    const qsizetype count = questions.size();
    if (count > 0) {
        if (!query.prepareInsert(result, ContentQuestionTable, TSqlQuery::uoiUpdateOrInsert))
            return false;
        // The level number stays bound for all rows; the loop rebinds only the two values that
        // change.
        query.bindValue(LevelKey, levelNum);
        for (qsizetype i = 0; i < count; ++i) {
            query.bindValue(QStringLiteral("QUESTION_SEQ_NUM"), int(i + 1));
            query.bindValue(QStringLiteral("QUESTION_NUM"), questions.at(i));
            if (!query.exec(result))
                return false;
        }
    }
    // Relies on the caller's count: an oldCount below the real number of rows would leave old
    // questions stored after the new ones.
    if (count < oldCount) {
        if (!query.prepare(result, QStringLiteral("delete from L_CONTENT_QUESTION where LEVEL_DEF_NUM = :LEVEL_DEF_NUM "
                                                  "and QUESTION_SEQ_NUM > :QUESTION_SEQ_NUM")))
            return false;
        query.bindValue(LevelKey, levelNum);
        query.bindValue(QStringLiteral("QUESTION_SEQ_NUM"), int(count));
        if (!query.exec(result))
            return false;
    }
    return true;
}

bool TTopicLevel::writeDB(TTaskResult &result, const QSqlDatabase &database, const QString &levelTable)
{
    if (!isModified())
        return true;

    TSqlTransaction transaction(database);
    // Each step below clears its mark or refreshes its saved copy as soon as its statements
    // ran. Should a later step or the commit fail, the rollback puts them all back, so that
    // the level still knows what it has to write.
    transaction.addUndoAction([this, values = valuesModified, children = childrenModified,
                               questions = contentQuestionsSaved, major = majorChordsSaved,
                               minor = minorChordsSaved]() {
        // The captures are copies made when the action is registered, so registering must come
        // before the first step that changes one of these members.
        valuesModified = values;
        childrenModified = children;
        contentQuestionsSaved = questions;
        majorChordsSaved = major;
        minorChordsSaved = minor;
    });
    // One query object serves the level row, the questions and the chords in turn, since each step
    // prepares its own statement. The children get the database instead and run their own queries.
    TSqlQuery query(database);

    if (valuesModified) {
        if (!levelTable.isEmpty()) {
            bool prepared = false;
            // The update is skipped only for a table without data columns: a level table
            // the database lacks would lose the level's values without a word.
            if (!TSqlSchema::hasTable(database, levelTable)) {
                result.setDatabaseError(QStringLiteral("Table %1 not found").arg(levelTable), QString(), 0);
                result.wrapError(tr("Unable to prepare update on %1 key %2.").arg(levelTable).arg(levelNum));
                return false;
            }
            if (!query.prepareUpdate(result, levelTable, prepared)) {
                result.wrapError(tr("Unable to prepare update on %1 key %2.").arg(levelTable).arg(levelNum));
                return false;
            }
            // A level table with nothing but its key has nothing to update.
            if (prepared) {
                query.bindValue(LevelKey, levelNum);
                bindValues(query);
                if (!query.exec(result)) {
                    result.wrapError(tr("Unable to execute update on %1 key %2.").arg(levelTable).arg(levelNum));
                    return false;
                }
            }
        }
        // Cleared also when the topic has no level table: there is nothing to store then, and a
        // flag left set would make every later call open a transaction.
        valuesModified = false;
    }

    if (childrenModified) {
        if (!writeChildren(result, database))
            return false;
        childrenModified = false;
    }

    if (contentQuestions != contentQuestionsSaved) {
        // The size of the saved copy stands for the number of stored rows, which is why that copy
        // may change only along with the table.
        if (!writeContentQuestions(result, query, levelNum, contentQuestionsSaved.size(), contentQuestions))
            return false;
        contentQuestionsSaved = contentQuestions;
    }

    if (majorChords != majorChordsSaved || minorChords != minorChordsSaved) {
        if (!writeFiguredChords(result, query, levelNum, majorChords, minorChords))
            return false;
        majorChordsSaved = majorChords;
        minorChordsSaved = minorChords;
    }

    if (!transaction.commit(result)) {
        result.wrapError(tr("Unable to commit update on %1 key %2.").arg(levelTable).arg(levelNum));
        return false;
    }
    return true;
}

bool TTopicLevel::writeFiguredChords(TTaskResult &result, TSqlQuery &query, int levelNum, const QList<int> &major,
                                     const QList<int> &minor)
{
    // All rows of the level go first, for both tonalities, so passing two empty lists removes the
    // selection. Major chords 1 and 5 with no minor ones leave two rows, both with tonality 1.
    if (!query.prepare(result, QStringLiteral("delete from L_QUESTION_FIGURED_CHORD where level_def_num = "
                                              ":LEVEL_DEF_NUM")))
        return false;
    query.bindValue(LevelKey, levelNum);
    if (!query.exec(result))
        return false;

    const QList<std::pair<int, const QList<int> *>> byTonality{{MajorTonality, &major}, {MinorTonality, &minor}};
    for (const auto &[tonality, chords] : byTonality) {
        if (chords->isEmpty())
            continue;
        if (!query.prepareInsert(result, FiguredChordTable))
            return false;
        // Bound again for each tonality, because the statement has just been prepared anew.
        query.bindValue(LevelKey, levelNum);
        query.bindValue(QStringLiteral("TONALITY"), tonality);
        for (const int chordNum : *chords) {
            query.bindValue(QStringLiteral("CHORD_NUM"), chordNum);
            if (!query.exec(result))
                return false;
        }
    }
    return true;
}

bool subLevelDelete(TTaskResult &result, const QSqlDatabase &database, int levelNum, const QString &table)
{
    TSqlQuery query(database);
    return query.deleteWhere(result, table, LevelKey, levelNum);
}

bool subLevelRead(TTaskResult &result, TTopicLevelBatch &batch, int levelNum, const QString &table,
                  const QString &column, QList<int> &values)
{
    values.clear();
    std::unique_ptr<TSqlQuery> query;
    if (!batch.tableQuery(result, query, levelNum, table))
        return false;
    // Looks at the columns of the result and not at a row, so a wrong column name is reported even
    // for a level without rows.
    if (query->record().indexOf(column) < 0) {
        result.setDatabaseError(QStringLiteral("subLevelRead: Unknown field %1 in table %2.").arg(column, table),
                                QString(), 0);
        return false;
    }
    while (query->next())
        values.append(query->valueInt(column));
    return query->fetchEnded(result);
}

bool subLevelWrite(TTaskResult &result, const QSqlDatabase &database, int levelNum, const QString &table,
                   const QString &column, const QList<int> &values)
{
    // Called from writeChildren with the database it was given, this runs inside the transaction
    // that writeDB opened, so a later failure takes the replaced rows back.
    TSqlQuery query(database);
    return query.intListReplace(result, table, LevelKey, levelNum, column, values);
}
