/*
 * Keeps a level's chords as relations and moves them to and from the database as plain chord
 * numbers. Reading a stored level and saving from the editor both fill the list through
 * setChordNumbers, so what chordNumbers gives back has already passed through the relation data.
 * check then decides from the scales of these relations whether the chords can make up a usable
 * level.
 */
#include "topics/z_choscarel/z_choscarel_level.h"

#include <algorithm>

namespace {

const QString RelationTable = QStringLiteral("Z_CHOSCAREL_RELATION");
const QString ChordColumn = QStringLiteral("CHORD_NUM");

} // namespace

TZChoScaRelLevel::TZChoScaRelLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TZChoScaRelLevel::~TZChoScaRelLevel() = default;

QString TZChoScaRelLevel::check() const
{
    if (relations.isEmpty())
        return tr("You must select some chords!");
    for (const auto &relation : relations) {
        // Every scale of the chord is offered for every other chord too.
        const bool sameAsAll = std::all_of(relations.begin(), relations.end(), [&relation](const auto &other) {
            // The chord itself is passed over, so in a level with a single chord both tests are
            // true and the level is refused.
            return other == relation || relation->scales.countMissingIn(other->scales) == 0;
        });
        // Every scale of the other chords is one of this chord's: nothing to offer beside it.
        const bool noOther = std::all_of(relations.begin(), relations.end(), [&relation](const auto &other) {
            return other == relation || other->scales.countMissingIn(relation->scales) == 0;
        });
        // With scales {1, 2, 3}, {1, 2} and {3} no chord fails the first test, yet the first chord
        // fails the second, as the others add nothing to its scales. Such a level is refused only
        // when childrenModified is set.
        if (sameAsAll || (childrenModified && noOther))
            return tr("Some of the chords that you have chosen have the same scale relationships, which will mean "
                      "that there is only one answer available.  You need to choose some more chords.");
    }
    return {};
}

QList<int> TZChoScaRelLevel::chordNumbers() const
{
    QList<int> numbers;
    for (const auto &relation : relations)
        numbers.append(relation->chord->chordNum);
    return numbers;
}

void TZChoScaRelLevel::setChordNumbers(const QList<int> &numbers)
{
    TChordScaleRelationData::instance()->relationsForChords(numbers, relations);
}

bool TZChoScaRelLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    QList<int> numbers;
    // A failed read returns before setChordNumbers, so the relations stay as they were.
    if (!subLevelRead(result, batch, levelNum, RelationTable, ChordColumn, numbers))
        return false;
    setChordNumbers(numbers);
    return true;
}

bool TZChoScaRelLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    return subLevelWrite(result, database, levelNum, RelationTable, ChordColumn, chordNumbers());
}
