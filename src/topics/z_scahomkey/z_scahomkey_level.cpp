/*
 * Holds a level's settings and moves them to and from the database. The question types are stored
 * as columns of the level's own row, and the modes as child rows that hold just a scale number.
 * Reading the children turns the numbers back into home-key records, and writing them does the
 * reverse.
 */
#include "topics/z_scahomkey/z_scahomkey_level.h"

#include "database/sql/sql_query.h"

#include <algorithm>

namespace {

// The marker takes the array index plus one, giving QUESTION_1 and QUESTION_2. bindValues and
// readValues both build their names from it and must stay in step.
const QString QuestionColumn = QStringLiteral("QUESTION_%1");
const QString ModeTable = QStringLiteral("Z_SCAHOMKEY_L");
const QString ScaleColumn = QStringLiteral("SCALE_NUM");

} // namespace

TZScaHomKeyLevel::TZScaHomKeyLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TZScaHomKeyLevel::~TZScaHomKeyLevel() = default;

QString TZScaHomKeyLevel::check() const
{
    if (std::none_of(questionTypes.begin(), questionTypes.end(), [](bool on) { return on; }))
        return tr("You must select a question type!");
    // Stricter than the drill, which only refuses an empty list of modes.
    if (modes.size() < 2)
        return tr("You must select at least two scales!");
    return {};
}

void TZScaHomKeyLevel::bindValues(TSqlQuery &query) const
{
    for (int i = 0; i < QuestionTypeCount; ++i)
        query.bindBool(QuestionColumn.arg(i + 1), questionTypes[i]);
}

void TZScaHomKeyLevel::readValues(TSqlQuery &query)
{
    for (int i = 0; i < QuestionTypeCount; ++i)
        questionTypes[i] = query.valueBool(QuestionColumn.arg(i + 1));
}

QList<int> TZScaHomKeyLevel::modeScaleNums() const
{
    QList<int> numbers;
    for (const auto &mode : modes) {
        // A record without a scale has no number to give, so it is missing from the result and
        // also from what writeChildren stores.
        if (mode->scale)
            numbers.append(mode->scale->scaleNum);
    }
    return numbers;
}

void TZScaHomKeyLevel::setModeScaleNums(const QList<int> &numbers)
{
    modes = TScaleHomeKeyData::instance()->fromScaleNums(numbers);
}

bool TZScaHomKeyLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    QList<int> numbers;
    // The numbers are collected in a local list first, so a failed read leaves the level's modes
    // as they were.
    if (!subLevelRead(result, batch, levelNum, ModeTable, ScaleColumn, numbers))
        return false;
    setModeScaleNums(numbers);
    return true;
}

bool TZScaHomKeyLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    return subLevelWrite(result, database, levelNum, ModeTable, ScaleColumn, modeScaleNums());
}
