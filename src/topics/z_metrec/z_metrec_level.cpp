/*
 * Checks a level's settings and moves them to and from the database. The three question-type flags
 * travel as columns of the level's own row through bindValues and readValues, while the rhythm
 * block is read and written separately as child data under levelNum.
 */
#include "topics/z_metrec/z_metrec_level.h"

#include "database/sql/sql_query.h"

#include <algorithm>

const QString MetRecQuestion1Column = QStringLiteral("QUESTION_1");
const QString MetRecQuestion2Column = QStringLiteral("QUESTION_2");
const QString MetRecQuestion3Column = QStringLiteral("QUESTION_3");

namespace {

// Entry i is the column of question type i, so the order must not change. Addresses are stored, so
// the strings are not copied.
const QString *const QuestionColumns[TZMetRecLevel::QuestionTypeCount] = {
    &MetRecQuestion1Column, &MetRecQuestion2Column, &MetRecQuestion3Column};

// These must keep the same values as the drill's constants, because both index questionTypes.
constexpr int TimeSigType = 0;
constexpr int MeterType = 1;
constexpr int BarLineType = 2;

} // namespace

TZMetRecLevel::TZMetRecLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TZMetRecLevel::~TZMetRecLevel() = default;

QString TZMetRecLevel::check() const
{
    if (std::none_of(questionTypes.begin(), questionTypes.end(), [](bool set) { return set; }))
        return tr("You must select at least one question type!");
    const bool choices = questionTypes[TimeSigType] || questionTypes[MeterType];
    // The metre-type question plays no rhythm, so alone it needs no rhythm settings.
    const bool meterOnly = questionTypes[MeterType] && !questionTypes[TimeSigType] && !questionTypes[BarLineType];
    // A choice question needs a wrong alternative, hence two time signatures; bar lines alone can
    // do with one.
    const int minTimeSigs = choices ? 2 : 1;
    // The block's check reports a short list of time signatures before their settings.
    const QString message = !meterOnly || rhythm.timeSigs.size() < minTimeSigs ? rhythm.check(minTimeSigs, 1)
                                                                               : QString();
    if (!message.isEmpty())
        return message;
    // Several time signatures can share one metre type, which would leave a single choice. This
    // applies even when other question types are ticked too.
    if (questionTypes[MeterType] && rhythm.meterTypeNames().size() == 1)
        return tr("You must select time signatures with at least two different metres for the \"which metre\" "
                  "question type.");
    return {};
}

void TZMetRecLevel::bindValues(TSqlQuery &query) const
{
    for (int i = 0; i < QuestionTypeCount; ++i)
        query.bindBool(*QuestionColumns[i], questionTypes[std::size_t(i)]);
}

void TZMetRecLevel::readValues(TSqlQuery &query)
{
    for (int i = 0; i < QuestionTypeCount; ++i)
        questionTypes[std::size_t(i)] = query.valueBool(*QuestionColumns[i]);
}

bool TZMetRecLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    return rhythm.readChildren(result, batch, levelNum);
}

bool TZMetRecLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    return rhythm.writeChildren(result, database, levelNum);
}
