/*
 * Checks a level's settings and moves them to and from the database. The level's own row goes
 * through bindValues and readValues, which must name the same columns, while chords and keys are
 * child rows handled by readChildren and writeChildren under levelNum. Keys take part only while
 * useKeys is set.
 */
#include "topics/z_jazchosym/z_jazchosym_level.h"

#include "database/sql/sql_query.h"

namespace {

const QString Question1 = QStringLiteral("QUESTION_1");
const QString Question2 = QStringLiteral("QUESTION_2");
const QString Question3 = QStringLiteral("QUESTION_3");
const QString StartFixedNoteNames = QStringLiteral("START_FIXED_NOTENAMES");
const QString UseVoiced = QStringLiteral("USE_VOICED");

} // namespace

TZJazChoSymLevel::TZJazChoSymLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

// Returns the first rule broken, or an empty text for a usable level. One chord is enough when
// only enterChord is on; with either identify type it fails, as there would be nothing to choose
// between.
QString TZJazChoSymLevel::check() const
{
    if (!chordFromSymbol && !enterChord && !symbolFromChord)
        return tr("You must select at least one question type!");
    if (!clefs.hasClef())
        return tr("You must select at least one clef!");
    if ((chordFromSymbol || symbolFromChord) && chords.chords.size() < 2)
        return tr("You must select at least two chords for either of the identify question types!");
    if (chords.chords.isEmpty())
        return tr("You must select at least one chord for the click in question type!");
    // The key checks of the chord topics' level, kept here so that the message is this
    // class's own text to translate.
    if (useKeys) {
        if (keys.keys.isEmpty())
            return tr("You must select at least one tonality and key, or choose a different starting note option.");
        // The chords are checked against the keys only once they pass their own check, so the more
        // basic message comes first.
        QString text = chords.check();
        if (text.isEmpty())
            text = chords.checkKeys(keys.keys);
        return text;
    }
    return QString();
}

void TZJazChoSymLevel::bindValues(TSqlQuery &query) const
{
    query.bindBool(Question1, chordFromSymbol);
    query.bindBool(Question2, enterChord);
    query.bindBool(Question3, symbolFromChord);
    // The column START_FIXED_NOTENAMES holds useKeys, here and in readValues.
    query.bindBool(StartFixedNoteNames, useKeys);
    query.bindBool(UseVoiced, useVoiced);
    clefs.bindValues(query);
    startNoteRange.bindValues(query);
    chords.bindValues(query, true);
}

void TZJazChoSymLevel::readValues(TSqlQuery &query)
{
    chordFromSymbol = query.valueBool(Question1);
    enterChord = query.valueBool(Question2);
    symbolFromChord = query.valueBool(Question3);
    useKeys = query.valueBool(StartFixedNoteNames);
    useVoiced = query.valueBool(UseVoiced);
    clefs.readValues(query);
    startNoteRange.readValues(query);
    chords.readValues(query, true);
}

bool TZJazChoSymLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    if (!chords.readChildren(result, batch, levelNum))
        return false;
    // Cleared even when no keys are read, so that an object used again does not keep the keys of
    // its previous level.
    keys.keys.clear();
    return !useKeys || keys.readChildren(result, batch, levelNum);
}

bool TZJazChoSymLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    if (!chords.writeChildren(result, database, levelNum))
        return false;
    // With useKeys off the keys in memory are not written, and the method succeeds once the chords
    // are stored.
    return !useKeys || keys.writeChildren(result, database, levelNum);
}
