/*
 * Carries a level between its database row and memory, and checks that it can ask something. The
 * level's own settings and the key signatures share one query in bindValues and readValues, while
 * the instruments are child rows, handled by readChildren and writeChildren under levelNum. The
 * column names are shared constants, so reading and writing stay in step.
 */
#include "topics/z_instra/z_instra_level.h"

#include "database/sql/sql_query.h"

#include <algorithm>

namespace {

const QString QuestionColumn = QStringLiteral("QUESTION_%1");
const QString KeyExtendedColumn = QStringLiteral("KEYEXTENDED");
const QString KeyRevealColumn = QStringLiteral("KEYREVEAL");
const QString AnswerKeySigColumn = QStringLiteral("ANSWERKEYSIG");
const QString MelodyColumn = QStringLiteral("MELODY");
const QString MelodyBarsColumn = QStringLiteral("MELODYBARS");

} // namespace

TZInsTraLevel::TZInsTraLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TZInsTraLevel::~TZInsTraLevel() = default;

QString TZInsTraLevel::check() const
{
    // Question types are tested first, so a level lacking both types and instruments reports the
    // missing type.
    if (std::none_of(questionTypes.begin(), questionTypes.end(), [](bool on) { return on; }))
        return tr("You must select at least one question type!");
    return instruments.check(1);
}

void TZInsTraLevel::bindValues(TSqlQuery &query) const
{
    // The columns count from 1 and the array from 0, so questionTypes[3] is bound to QUESTION_4;
    // readValues uses the same shift.
    for (int i = 0; i < QuestionTypeCount; ++i)
        query.bindBool(QuestionColumn.arg(i + 1), questionTypes[std::size_t(i)]);
    query.bindBool(KeyExtendedColumn, keyExtended);
    query.bindBool(KeyRevealColumn, keyReveal);
    query.bindBool(AnswerKeySigColumn, answerKeySig);
    query.bindBool(MelodyColumn, melody);
    query.bindInt(MelodyBarsColumn, melodyBars);
    // Adds the key signature values to this same query, so they are saved with the level's row.
    keySigs.bindValues(query);
}

void TZInsTraLevel::readValues(TSqlQuery &query)
{
    for (int i = 0; i < QuestionTypeCount; ++i)
        questionTypes[std::size_t(i)] = query.valueBool(QuestionColumn.arg(i + 1));
    keyExtended = query.valueBool(KeyExtendedColumn);
    keyReveal = query.valueBool(KeyRevealColumn);
    answerKeySig = query.valueBool(AnswerKeySigColumn);
    melody = query.valueBool(MelodyColumn);
    melodyBars = query.valueInt(MelodyBarsColumn);
    keySigs.readValues(query);
}

bool TZInsTraLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    return instruments.readChildren(result, batch, levelNum);
}

bool TZInsTraLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    return instruments.writeChildren(result, database, levelNum);
}
