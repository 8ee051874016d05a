/*
 * Checks a scale-degree level, moves it to and from the database and draws from it what a question
 * needs. The level's own row goes through bindValues and readValues, which must name the same
 * columns, while the keys are child rows found by levelNum. enabledDegrees and randomKey only read
 * the settings, apart from the memory the key generator keeps between draws.
 */
#include "topics/z_scadeg/z_scadeg_level.h"

#include "database/sql/sql_query.h"

#include <algorithm>

namespace {

// The number put in is the array index plus one, so QUESTION_1 belongs to index 0; the degree
// columns count the same way.
const QString QuestionColumn = QStringLiteral("QUESTION_%1");
const QString NumberOfBarsColumn = QStringLiteral("Q2_NUMBER_BAR");
const QString DegreeColumn = QStringLiteral("DEG_%1");
const QString UnusedDegreeColumn = QStringLiteral("DEG_8");
// The order must match the Terminology enum, as the enum values index both this array and the
// flags.
const QString TerminologyColumns[TZScaDegLevel::TerminologyCount] = {
    QStringLiteral("TERM_TECHNICAL"), QStringLiteral("TERM_NUMERIC"), QStringLiteral("TERM_SOLFEGE")};

} // namespace

TZScaDegLevel::TZScaDegLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TZScaDegLevel::~TZScaDegLevel() = default;

// Reports the first fault found and an empty string for a valid level. The number of bars is not
// checked.
QString TZScaDegLevel::check() const
{
    const auto anyOn = [](const auto &flags) { return std::any_of(flags.begin(), flags.end(), [](bool on) { return on; }); };
    if (!anyOn(questionTypes))
        return tr("You must select at least one question type!");
    if (!anyOn(terminology))
        return tr("You must select at least one terminology option!");
    // The note question offers only the enabled degrees as answers, so a single one would leave
    // nothing to choose.
    if (std::count(degrees.begin(), degrees.end(), true) < 2)
        return tr("You must select at least two scale degrees!");
    if (!clefs.hasClef())
        return tr("You must select at least one clef!");
    if (keys.keys.isEmpty())
        return tr("You must select at least one tonality and key signature!");
    return {};
}

void TZScaDegLevel::bindValues(TSqlQuery &query) const
{
    for (int i = 0; i < QuestionTypeCount; ++i)
        query.bindBool(QuestionColumn.arg(i + 1), questionTypes[i]);
    query.bindInt(NumberOfBarsColumn, numberOfBars);
    for (int i = 0; i < TerminologyCount; ++i)
        query.bindBool(TerminologyColumns[i], terminology[i]);
    clefs.bindValues(query);
    for (int i = 0; i < DegreeCount; ++i)
        query.bindBool(DegreeColumn.arg(i + 1), degrees[i]);
    // The degrees array ends at 7, so this column is bound by itself and not in the loop.
    query.bindBool(UnusedDegreeColumn, false);
}

void TZScaDegLevel::readValues(TSqlQuery &query)
{
    for (int i = 0; i < QuestionTypeCount; ++i)
        questionTypes[i] = query.valueBool(QuestionColumn.arg(i + 1));
    numberOfBars = query.valueInt(NumberOfBarsColumn);
    for (int i = 0; i < TerminologyCount; ++i)
        terminology[i] = query.valueBool(TerminologyColumns[i]);
    clefs.readValues(query);
    for (int i = 0; i < DegreeCount; ++i)
        degrees[i] = query.valueBool(DegreeColumn.arg(i + 1));
}

bool TZScaDegLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    return keys.readChildren(result, batch, levelNum);
}

bool TZScaDegLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    return keys.writeChildren(result, database, levelNum);
}

// Turns flags into degree numbers: flags set at 0, 2 and 4 give 1, 3, 5. Clearing first lets the
// caller reuse a list.
void TZScaDegLevel::enabledDegrees(QList<int> &list) const
{
    list.clear();
    for (int i = 0; i < DegreeCount; ++i) {
        if (degrees[i])
            list.append(i + 1);
    }
}

TKey TZScaDegLevel::randomKey()
{
    // Without this the range would run from 0 to -1. With one key it is 0 to 0, and that key comes
    // every time.
    if (keys.keys.isEmpty())
        return TKey(TTonalityNS::tonNone, 0, false);
    return keys.keys.at(mKeyGenerator.generate(0, int(keys.keys.size()) - 1));
}
