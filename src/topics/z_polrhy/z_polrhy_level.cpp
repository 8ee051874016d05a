/*
 * Keeps a level's settings in memory and moves them to and from the database. The two
 * question-type flags travel with the level's own row through bindValues and readValues, while the
 * patterns are child rows that readChildren and writeChildren handle under levelNum. For editing,
 * loadAllPatterns builds a full working copy, storePattern updates single records in it and
 * setPatterns takes the chosen ones back. Lookups scan the list and stop at the first match.
 * Pointers handed out by findPattern and choosePattern point into the patterns list, so they hold
 * only until that list changes.
 */
#include "topics/z_polrhy/z_polrhy_level.h"

#include "content/rhythm/poly_rhythm.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/topic_levels/topic_level_batch.h"
#include "topics/flag_pickers/random_enabled_index.h"

#include <QtSql/QSqlRecord>

#include <memory>

namespace {

const QString SingleColumn = QStringLiteral("QTYPE_SINGLE");
const QString BothColumn = QStringLiteral("QTYPE_BOTH");
const QString PatternTable = QStringLiteral("L_POLRHY_PATTERN");

} // namespace

TZPolRhyLevel::TZPolRhyLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TZPolRhyLevel::~TZPolRhyLevel() = default;

const TPolyRhythmPattern *TZPolRhyLevel::referencePattern(int patternNum)
{
    for (const QSharedPointer<TPolyRhythmPattern> &pattern : TPolyRhythmData::instance()) {
        // Null entries in the table are passed over. The returned pointer stays owned by the
        // table's shared pointer, so callers must not delete it.
        if (pattern && pattern->number == patternNum)
            return pattern.get();
    }
    return nullptr;
}

QString TZPolRhyLevel::check() const
{
    // Only the first problem is reported: a level with neither question type nor pattern gets the
    // question-type message.
    if (questionTypeCount() == 0)
        return tr("You haven't chosen a question type.");
    if (patterns.isEmpty())
        return tr("You haven't chosen any patterns.");
    return {};
}

void TZPolRhyLevel::bindValues(TSqlQuery &query) const
{
    query.bindBool(SingleColumn, questionTypes[QuestionSingle]);
    query.bindBool(BothColumn, questionTypes[QuestionBoth]);
}

void TZPolRhyLevel::readValues(TSqlQuery &query)
{
    setQuestionType(QuestionSingle, query.valueBool(SingleColumn));
    setQuestionType(QuestionBoth, query.valueBool(BothColumn));
}

bool TZPolRhyLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    // Clearing first keeps a second read from appending to the old records. After a failed read
    // the list is therefore empty or partly filled, not restored.
    patterns.clear();
    std::unique_ptr<TSqlQuery> query;
    if (!batch.tableQuery(result, query, levelNum, PatternTable))
        return false;
    // Column positions are looked up once, before the loop. indexOf gives -1 for a missing column,
    // and one missing column fails the whole read.
    const QSqlRecord columns = query->record();
    const int number = columns.indexOf(QStringLiteral("PATTERN_NUM"));
    const int accuracy = columns.indexOf(QStringLiteral("ACCURACY"));
    const int repetitions = columns.indexOf(QStringLiteral("REPETITIONS"));
    const int tempoMin = columns.indexOf(QStringLiteral("TEMPO_MIN"));
    const int tempoMax = columns.indexOf(QStringLiteral("TEMPO_MAX"));
    if (number < 0 || accuracy < 0 || repetitions < 0 || tempoMin < 0 || tempoMax < 0) {
        result.setDatabaseError(
            QStringLiteral("%1 lacks PATTERN_NUM, ACCURACY, REPETITIONS, TEMPO_MIN or TEMPO_MAX").arg(PatternTable),
            QString(), 0);
        return false;
    }
    while (query->next()) {
        Pattern pattern;
        pattern.patternNum = query->valueIntAt(number);
        // A skipped row never enters the list, so a later writeChildren does not write it back.
        if (!referencePattern(pattern.patternNum))
            continue;
        pattern.accuracy = query->valueIntAt(accuracy);
        pattern.repetitions = query->valueIntAt(repetitions);
        pattern.tempoMin = query->valueIntAt(tempoMin);
        pattern.tempoMax = query->valueIntAt(tempoMax);
        patterns.append(pattern);
    }
    // next() returns false both at the end of the rows and on an error, so the error state has to
    // be asked for separately.
    if (query->hasError()) {
        result.setDatabaseError(query->lastError().text(), query->lastQuery(), 0);
        return false;
    }
    return true;
}

bool TZPolRhyLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    // The level's old rows go first and the whole list is inserted afterwards, so removed patterns
    // need no tracking and an empty list leaves no rows.
    if (!subLevelDelete(result, database, levelNum, PatternTable))
        return false;
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral("INSERT INTO L_POLRHY_PATTERN (LEVEL_DEF_NUM, PATTERN_NUM, ACCURACY, "
                                              "REPETITIONS, TEMPO_MIN, TEMPO_MAX) VALUES (:LEVEL_DEF_NUM, "
                                              ":PATTERN_NUM, :ACCURACY, :REPETITIONS, :TEMPO_MIN, :TEMPO_MAX)")))
        return false;
    // as_const keeps the loop from detaching the shared list. The statement is prepared once and
    // run again with new values for each pattern; a failing insert ends the loop with the earlier
    // inserts already executed.
    for (const Pattern &pattern : std::as_const(patterns)) {
        query.bindInt(QStringLiteral(":LEVEL_DEF_NUM"), levelNum);
        query.bindInt(QStringLiteral(":PATTERN_NUM"), pattern.patternNum);
        query.bindInt(QStringLiteral(":ACCURACY"), pattern.accuracy);
        query.bindInt(QStringLiteral(":REPETITIONS"), pattern.repetitions);
        query.bindInt(QStringLiteral(":TEMPO_MIN"), pattern.tempoMin);
        query.bindInt(QStringLiteral(":TEMPO_MAX"), pattern.tempoMax);
        if (!query.exec(result))
            return false;
    }
    return true;
}

int TZPolRhyLevel::questionTypeCount() const
{
    return int(questionTypes[QuestionSingle]) + int(questionTypes[QuestionBoth]);
}

void TZPolRhyLevel::setQuestionType(int type, bool on)
{
    // An index outside 0 and 1 is ignored, matching hasQuestionType, which answers false for it.
    if (type >= 0 && type < 2)
        questionTypes[std::size_t(type)] = on;
}

int TZPolRhyLevel::chooseQuestionType() const
{
    // A negative index, meaning no flag is set, is raised to 0, which is QuestionSingle.
    return std::max(0, randomEnabledIndexOf2(questionTypes, TRandom::defaultGenerator()));
}

const TZPolRhyLevel::Pattern *TZPolRhyLevel::choosePattern() const
{
    // An empty list has no valid index to draw, so it must be caught before the random pick.
    if (patterns.isEmpty())
        return nullptr;
    return &patterns.at(TRandom::randomInt(int(patterns.size())));
}

const TZPolRhyLevel::Pattern *TZPolRhyLevel::findPattern(int patternNum) const
{
    for (const Pattern &pattern : patterns) {
        if (pattern.patternNum == patternNum)
            return &pattern;
    }
    return nullptr;
}

void TZPolRhyLevel::storePattern(const Pattern &pattern)
{
    for (Pattern &stored : patterns) {
        if (stored.patternNum == pattern.patternNum) {
            // Overwriting in place keeps the record's position and stops a second record with the
            // same number from appearing.
            stored = pattern;
            return;
        }
    }
    patterns.append(pattern);
}

void TZPolRhyLevel::setPatterns(const QList<int> &patternNums, const TZPolRhyLevel &working)
{
    // The result is collected in a separate list and assigned at the end, so working may even be
    // this same object.
    QList<Pattern> chosen;
    for (const int number : patternNums) {
        const Pattern *record = working.findPattern(number);
        Pattern pattern = record ? *record : Pattern();
        // The number is set after the copy because a new record starts with 0. For numbers 7 and 3
        // with only 3 in working, the result is a default record (accuracy 2, tempo 90 to 90)
        // renumbered 7, followed by the stored record 3.
        pattern.patternNum = number;
        chosen.append(pattern);
    }
    patterns = chosen;
}

QList<int> TZPolRhyLevel::loadAllPatterns(const TZPolRhyLevel &edited)
{
    // The edited level must be a different object, because this list is emptied before the edited
    // records are read.
    patterns.clear();
    for (const QSharedPointer<TPolyRhythmPattern> &reference : TPolyRhythmData::instance()) {
        if (!reference)
            continue;
        // Accuracy and repetitions keep the struct's defaults, 2 and 1; only the tempos come from
        // the reference pattern.
        Pattern pattern;
        pattern.patternNum = reference->number;
        pattern.tempoMin = reference->defaultTempoMin;
        pattern.tempoMax = reference->defaultTempoMax;
        patterns.append(pattern);
    }
    QList<int> numbers;
    // This list stays in reference order while the returned numbers follow the edited level. With
    // references 1, 2, 3 and edited records 3, 1, the records stay ordered 1, 2, 3, with 1 and 3
    // replaced, and the result is 3, 1.
    for (const Pattern &own : edited.patterns) {
        for (Pattern &pattern : patterns) {
            if (pattern.patternNum == own.patternNum) {
                pattern = own;
                numbers.append(own.patternNum);
                break;
            }
        }
    }
    return numbers;
}
