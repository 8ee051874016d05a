/*
 * Holds the settings of a scale level, tests whether they can make questions and moves them to and
 * from the database. The level's own values go through bindValues and readValues, which must use
 * the same columns; the child records of scales and controllers go through readChildren and
 * writeChildren under the level's number.
 */
#include "topics/z_sca/z_sca_level.h"

#include "database/sql/sql_query.h"

#include <algorithm>

namespace {

// Columns count from 1, question types from 0: type 0 is stored in QUESTION_1 and type 2 in
// QUESTION_3. QUESTION_2_NOTES therefore belongs to type 1, the fix question.
const QString QuestionColumn = QStringLiteral("QUESTION_%1");
const QString IdentifyHideNotationColumn = QStringLiteral("IDENTIFY_HIDE_NOTATION");
const QString WrongNotesColumn = QStringLiteral("QUESTION_2_NOTES");

} // namespace

TZScaLevel::TZScaLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TZScaLevel::~TZScaLevel() = default;

// The first failing test gives the message; an empty string means the level can be used.
QString TZScaLevel::check() const
{
    const QString directions = scales.check();
    if (!directions.isEmpty())
        return directions;
    if (std::none_of(questionTypes.begin(), questionTypes.end(), [](bool on) { return on; }))
        return tr("You must select at least one question type!");
    if (keySigs.count() == 0)
        return tr("You must select at least one key signature!");
    if (!clefs.hasClef())
        return tr("You must select at least one clef!");
    if (questionTypes[IdentifyQuestion] && scales.scales.size() < 2)
        return tr("You must select at least two scales if you choose the multiple choice question type!");
    if (scales.scales.isEmpty())
        return tr("You must select at least one scale if you choose the clicking and/or fixing question types!");
    // Up-then-down is refused here only as the sole direction; with plain up or down selected as
    // well the level passes.
    if (questionTypes[NotateQuestion] && controllers.count() > 0 && scales.scaleUpDown && !scales.scaleUp
        && !scales.scaleDown)
        return tr("You cannot select the combination of click in the notes question type, and one or more "
                  "controllers, and only ascending and descending direction!");
    return {};
}

void TZScaLevel::bindValues(TSqlQuery &query) const
{
    for (int i = 0; i < QuestionTypeCount; ++i)
        query.bindBool(QuestionColumn.arg(i + 1), questionTypes[i]);
    query.bindBool(IdentifyHideNotationColumn, identifyHideNotation);
    query.bindInt(WrongNotesColumn, wrongNoteCount);
    clefs.bindValues(query);
    keySigs.bindValues(query);
    scales.bindValues(query);
}

void TZScaLevel::readValues(TSqlQuery &query)
{
    for (int i = 0; i < QuestionTypeCount; ++i)
        questionTypes[i] = query.valueBool(QuestionColumn.arg(i + 1));
    identifyHideNotation = query.valueBool(IdentifyHideNotationColumn);
    wrongNoteCount = query.valueInt(WrongNotesColumn);
    clefs.readValues(query);
    keySigs.readValues(query);
    scales.readValues(query);
}

bool TZScaLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    // Stops at the first failure: if the scales cannot be read, the controllers are not tried.
    return scales.readChildren(result, batch, levelNum) && controllers.readChildren(result, batch, levelNum);
}

bool TZScaLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    return scales.writeChildren(result, database, levelNum) && controllers.writeChildren(result, database, levelNum);
}
