/*
 * Holds what one tonality of a harmony level may draw on, checks it against the rules of the topic
 * and writes it to the child tables. The check depends on the owning level for the number of
 * cadences. The four writers differ only in list and placeholder and share writeNumbers, which
 * expects an insert already prepared by the level with its number bound.
 */
#include "topics/level_harmony/level_harmony_tonality.h"

#include "content/harmony/har_data.h"
#include "content/music/tonality_data.h"
#include "database/sql/sql_query.h"
#include "topics/level_harmony/level_harmony.h"

TLevelHarmonyTonality::TLevelHarmonyTonality(int tonality)
    : tonality(tonality)
{
}

// Returns the first problem found, so the order of the tests decides which message the user sees.
// A topic of none of the three kinds passes without a test.
QString TLevelHarmonyTonality::check(int topic) const
{
    const QString name = displayName();
    // The last cadence of a progression is the final one, so internal types are needed from two
    // cadences on: numberOfCadences 1 asks for none, 3 asks for some. A block without an owner is
    // not tested for this.
    const bool needsInternal = owner && owner->numberOfCadences >= 2 && internalCadences.isEmpty();
    const QString noFinal = tr("You must select one or more final cadence types for the tonality of %1.").arg(name);
    const QString noInternal =
        tr("You must select one or more internal cadence types for the tonality of %1.").arg(name);

    if (topic == TLevelHarmony::DiatonicChordTopic) {
        if (chords.isEmpty())
            return tr("You haven't selected any chords for the tonality of %1.").arg(name);
        return QString();
    }
    if (TLevelHarmony::isBasicProgressionTopic(topic)) {
        if (chords.isEmpty())
            return tr("You haven't selected any chords for the tonality of %1.").arg(name);
        // Only the basic topics need groups, because the generator draws its vocabulary from them;
        // the advanced ones use the default vocabulary.
        if (vocabGroups.isEmpty()) {
            return tr("You must select some chord vocabulary groups for the tonality of %1.").arg(name)
                + QLatin1Char('\n')
                + tr("If there are no vocabulary groups listed, then you will need to select other combinations of "
                     "chords.");
        }
        if (finalCadences.isEmpty())
            return noFinal;
        if (needsInternal)
            return noInternal;
        const THarData &data = THarData::instance();
        // These two tests look at how the selections fit together, so they come after the tests
        // for empty lists.
        if (data.cadencesAllUseI64(internalCadences)) {
            return tr("The internal cadences that you have chosen for the tonality %1, all use the I64 chord.\n\n"
                      "You need to choose some other cadences, to ensure that we can generate the progression "
                      "correctly.\nThis is because I64 cadences can have problems with rhythmic placement.")
                .arg(name);
        }
        if (!data.vocabsHaveCadences(vocabGroups, internalCadences, finalCadences)) {
            return tr("You have chosen certain chord vocabulary groups without selecting cadences that can be used in "
                      "those groups for the tonality %1.\n\nAn example would be if you have chosen a chord vocab "
                      "group of 'IV I', and only have a final cadence of 'V - I' selected.\n\nYou need to either "
                      "select more cadences which have chords that belong to your chosen chord vocab groups, or "
                      "deselect some chord vocab groups.")
                .arg(name);
        }
        return QString();
    }
    if (TLevelHarmony::isAdvancedProgressionTopic(topic)) {
        if (chords.isEmpty())
            return tr("You must select some chords for the tonality of %1.").arg(name);
        if (finalCadences.isEmpty())
            return noFinal;
        if (needsInternal)
            return noInternal;
    }
    return QString();
}

// Empties the selections; the tonality number and the owner stay.
void TLevelHarmonyTonality::clear()
{
    chords.clear();
    vocabGroups.clear();
    internalCadences.clear();
    finalCadences.clear();
}

// Null for a tonality that is neither major nor minor, so callers must test the result.
const THar_DBVocab *TLevelHarmonyTonality::defaultVocab() const
{
    if (tonality == MajorTonality)
        return THarData::instance().vocab(DefaultMajorVocab);
    if (tonality == MinorTonality)
        return THarData::instance().vocab(DefaultMinorVocab);
    return nullptr;
}

QString TLevelHarmonyTonality::displayName() const
{
    return TTonalityData::instance().item(tonality).displayName();
}

// The four writers share one signature because writeChildren passes them as member pointers of a
// single type.
bool TLevelHarmonyTonality::writeChords(TTaskResult &result, TSqlQuery &query) const
{
    return writeNumbers(result, query, QStringLiteral(":CHORD_NUM"), chords);
}

bool TLevelHarmonyTonality::writeCadenceInternal(TTaskResult &result, TSqlQuery &query) const
{
    return writeNumbers(result, query, QStringLiteral(":SEQUENCE_NUM"), internalCadences);
}

// Uses the same placeholder as the internal cadences; the table of the prepared insert tells the
// two apart.
bool TLevelHarmonyTonality::writeCadenceFinal(TTaskResult &result, TSqlQuery &query) const
{
    return writeNumbers(result, query, QStringLiteral(":SEQUENCE_NUM"), finalCadences);
}

bool TLevelHarmonyTonality::writeVocab(TTaskResult &result, TSqlQuery &query) const
{
    return writeNumbers(result, query, QStringLiteral(":VOCAB_NUM"), vocabGroups);
}

// Executes the insert once per number: for tonality 1 and the list 3, 7 it adds the rows (1, 3)
// and (1, 7). An empty list adds nothing and counts as success. A failure stops the loop, with the
// rows before it already inserted.
bool TLevelHarmonyTonality::writeNumbers(TTaskResult &result, TSqlQuery &query, const QString &column,
                                         const QList<int> &numbers) const
{
    // Bound again for every block, since the query still carries the previous block's tonality.
    query.bindInt(QStringLiteral(":TONALITY"), tonality);
    for (const int number : numbers) {
        query.bindInt(column, number);
        if (!query.exec(result))
            return false;
    }
    return true;
}
