/*
 * Maps the key signature flags to the columns of the level row and back, and turns them into a
 * list from which a question's signature is drawn. Binding and reading build the column names with
 * the same two helpers, so both directions stay in step.
 */
#include "topics/level_keys/level_key_sigs.h"

#include "database/sql/sql_query.h"

namespace {

QString sharpColumn(int accidentals)
{
    return QStringLiteral("KEY_SHARP_%1").arg(accidentals);
}

QString flatColumn(int accidentals)
{
    return QStringLiteral("KEY_FLAT_%1").arg(accidentals);
}

const QString ShowColumn = QStringLiteral("SHOW_KEY_SIGNATURE");

} // namespace

void TLevelKeySigs::bindValues(TSqlQuery &query) const
{
    for (int i = 0; i <= MaxAccidentals; ++i)
        query.bindInt(sharpColumn(i), sharps[i] ? 1 : 0);
    for (int i = 0; i <= MaxAccidentals; ++i)
        query.bindInt(flatColumn(i), flats[i] ? 1 : 0);
    query.bindInt(ShowColumn, showKeySignature ? 1 : 0);
}

void TLevelKeySigs::readValues(TSqlQuery &query)
{
    for (int i = 0; i <= MaxAccidentals; ++i)
        sharps[i] = query.valueInt(sharpColumn(i)) != 0;
    for (int i = 0; i <= MaxAccidentals; ++i)
        flats[i] = query.valueInt(flatColumn(i)) != 0;
    showKeySignature = query.valueInt(ShowColumn) != 0;
}

int TLevelKeySigs::count() const
{
    // The two flags at index 0 count as one signature: with both set and sharps[2] as well, the
    // result is 2, not 3.
    int selected = (sharps[0] || flats[0]) ? 1 : 0;
    for (int i = 1; i <= MaxAccidentals; ++i)
        selected += (sharps[i] ? 1 : 0) + (flats[i] ? 1 : 0);
    return selected;
}

TKeyList TLevelKeySigs::selectionGenerator(TTonality tonality) const
{
    TKeyList keys;
    // Entered once even if both flags are set, so that this signature is not drawn twice as often.
    if (sharps[0] || flats[0])
        keys.appendKey(tonality, 0, true);
    for (int i = 1; i <= MaxAccidentals; ++i) {
        if (sharps[i])
            keys.appendKey(tonality, i, true);
        if (flats[i])
            keys.appendKey(tonality, i, false);
    }
    return keys;
}

TKeySignature TLevelKeySigs::chooseKeySig() const
{
    TKeySignature chosen(0, true);
    // The tonality is only needed to build the list; just the signature of the drawn key is used.
    const TKeyList keys = selectionGenerator(TTonalityNS::tonMajor);
    if (!keys.isEmpty()) {
        // The generator works on positions in the list, not on signatures, so changing the flags
        // changes what a position means.
        const qint64 index = mChoice.generate(0, qint64(keys.size()) - 1);
        chosen = keys.at(qsizetype(index)).keySignature;
    }
    if (chosen.accidentals == 0)
        chosen.sharps = true;
    return chosen;
}
