/*
 * Holds the settings of one time signature, moves them to and from the database and turns them
 * into the input of the rhythm generator. The scalar settings are read and bound here, while the
 * lists are emptied on reading and filled afterwards by the owner. The check first tests the
 * selections and ranges, then runs the generator with the same options a question would use. The
 * choose methods draw anew on each call, so a caller that needs one value throughout a question
 * must keep it.
 */
#include "topics/level_rhythm/level_rhythm_time_sig.h"

#include "content/music/time_sig_data.h"
#include "content/rhythm_gen/rhy_generator.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"

#include <algorithm>

namespace {

const QString LevelKeyParameter = QStringLiteral(":LEVEL_DEF_NUM");
const QString TimeSigKey = QStringLiteral(":TIME_SIG_NUM");

int storedTimeSigNum(int timeSig)
{
    // The reverse of codeForTimeSigNum in readValues: memory holds the program code, the tables
    // the database number.
    return TTimeSigData::timeSig(timeSig).timeSigNum;
}

} // namespace

QString TLevelRhythmTimeSig::check(int minNotes) const
{
    const QString name = TTimeSigData::timeSigName(timeSig);
    if (!useSpecificFragments) {
        // Single note values and tuplet fragments count together: with minNotes 3, two notes and
        // one tuplet fragment are enough. The plain fragments do not count, as they belong to the
        // other mode.
        if (tupletFragments.size() + notes.size() < minNotes) {
            if (minNotes == 1)
                return tr("You haven't selected any notes or rests or tuplets for the time signature of %1.").arg(name);
            return tr("You must select at least %1 notes or rests or tuplets for the time signature of %2.")
                .arg(minNotes)
                .arg(name);
        }
        // all_of is true for an empty list, so the test below also needs minNotes > 0; otherwise
        // an empty selection would be refused where none is required. A tuplet fragment makes a
        // selection of rests acceptable.
        const bool onlyRests = std::all_of(notes.cbegin(), notes.cend(), [](const TDuration &d) { return d.rest; });
        if (minNotes > 0 && tupletFragments.isEmpty() && onlyRests) {
            return tr("You haven't selected any NOTES for the time signature of %1.  You have only chosen rests!")
                .arg(name);
        }
    } else if (fragments.isEmpty()) {
        // minNotes plays no part in this mode; one entry in fragments is enough.
        return tr("You have selected to use specific fragments for the time signature of %1, but haven't chosen any "
                  "fragments.")
            .arg(name);
    }
    if (!playPercussive && !playMelodic)
        return tr("You must select either percussive or melodic rhythms for the time signature of %1.").arg(name);
    // Equal values are allowed and mean a fixed number of bars. This has to be settled before the
    // trials below, which pass both values to randomRange as lower and upper end.
    if (numberBarMax < numberBar) {
        return tr("The number of bars minimum %1 is greater than the maximum %2 for the time signature of %3.")
            .arg(numberBar)
            .arg(numberBarMax)
            .arg(name);
    }
    if (tempoMax < tempo) {
        return tr("The tempo minimum %1 is greater than the maximum %2 for the time signature of %3.")
            .arg(tempo)
            .arg(tempoMax)
            .arg(name);
    }
    // The settings must be able to make a rhythm at all: try once, as a question would.
    if (playMelodic) {
        // Each way of playing gets its own trial, because percussion loses the rests: a selection
        // that works as a melody can fail on the drum. When both are switched on, both must
        // succeed.
        TRhy_Generator generator;
        fillRhythmOptions(generator, true);
        if (!generator.generate()) {
            // The generator's own log goes on a new line below the message, to show why the trial
            // failed.
            return tr("Cannot generate a rhythm for melody with these selections for the time signature of %1.")
                       .arg(name)
                + QLatin1Char('\n') + generator.log.trimmed();
        }
    }
    if (playPercussive) {
        // A fresh generator is needed, since fillRhythmOptions appends to its durations and does
        // not clear them.
        TRhy_Generator generator;
        fillRhythmOptions(generator, false);
        if (!generator.generate()) {
            return tr("Cannot generate a rhythm for percussion with these selections for the time signature of %1!")
                       .arg(name)
                + QLatin1Char('\n') + generator.log.trimmed();
        }
    }
    return QString();
}

void TLevelRhythmTimeSig::readValues(const TSqlQuery &query)
{
    // A number the data does not know becomes tsNone here; the block is still filled, and
    // TLevelRhythm::readChildren drops it.
    timeSig = TTimeSigData::codeForTimeSigNum(query.valueInt(QStringLiteral("TIME_SIG_NUM")));
    anacrusis = query.valueInt(QStringLiteral("ANACRUSIS")) != 0;
    syncopated = query.valueInt(QStringLiteral("SYNCOPATED")) != 0;
    numberBar = query.valueInt(QStringLiteral("NUMBER_BAR"));
    // A stored range of 4 to 2 bars becomes 4 to 4, so that later random draws get an ordered
    // range. The tempo below is treated the same way.
    numberBarMax = std::max(numberBar, query.valueInt(QStringLiteral("NUMBER_BAR_MAX")));
    playPercussive = query.valueInt(QStringLiteral("PLAY_PERCUSSIVE")) != 0;
    playMelodic = query.valueInt(QStringLiteral("PLAY_MELODIC")) != 0;
    tempo = query.valueInt(QStringLiteral("TEMPO"));
    tempoMax = std::max(tempo, query.valueInt(QStringLiteral("TEMPO_MAX")));
    useSpecificFragments = query.valueInt(QStringLiteral("USE_SPECIFIC_FRAGMENTS")) != 0;
    accuracy = query.valueInt(QStringLiteral("ACCURACY"));
    // The lists come from other tables, so entries from an earlier read must not remain to be
    // added to.
    notes.clear();
    fragments.clear();
    tupletFragments.clear();
}

void TLevelRhythmTimeSig::bindValues(TSqlQuery &query, int levelNum) const
{
    query.bindInt(LevelKeyParameter, levelNum);
    query.bindInt(TimeSigKey, storedTimeSigNum(timeSig));
    query.bindInt(QStringLiteral(":ANACRUSIS"), anacrusis ? 1 : 0);
    query.bindInt(QStringLiteral(":SYNCOPATED"), syncopated ? 1 : 0);
    query.bindInt(QStringLiteral(":NUMBER_BAR"), numberBar);
    query.bindInt(QStringLiteral(":NUMBER_BAR_MAX"), numberBarMax);
    query.bindInt(QStringLiteral(":PLAY_PERCUSSIVE"), playPercussive ? 1 : 0);
    query.bindInt(QStringLiteral(":PLAY_MELODIC"), playMelodic ? 1 : 0);
    query.bindInt(QStringLiteral(":TEMPO"), tempo);
    query.bindInt(QStringLiteral(":TEMPO_MAX"), tempoMax);
    query.bindInt(QStringLiteral(":USE_SPECIFIC_FRAGMENTS"), useSpecificFragments ? 1 : 0);
    query.bindInt(QStringLiteral(":ACCURACY"), accuracy);
}

bool TLevelRhythmTimeSig::writeNotes(TTaskResult &result, TSqlQuery &query, int levelNum) const
{
    for (const TDuration &note : notes) {
        query.bindInt(LevelKeyParameter, levelNum);
        query.bindInt(TimeSigKey, storedTimeSigNum(timeSig));
        // The dotted value is stored as the number it is, while the rest flag is reduced to 0 or
        // 1.
        query.bindInt(QStringLiteral(":DURATION"), note.duration);
        query.bindInt(QStringLiteral(":DOTTED"), note.dotted);
        query.bindInt(QStringLiteral(":REST"), note.rest ? 1 : 0);
        if (!query.exec(result))
            return false;
    }
    return true;
}

bool TLevelRhythmTimeSig::writeFragments(TTaskResult &result, TSqlQuery &query, int levelNum) const
{
    // Both lists go into one table with nothing to tell them apart; reading separates them again
    // by the hasTuplets flag of the fragment library.
    for (const QList<int> *list : {&fragments, &tupletFragments}) {
        for (const int rhythmNum : *list) {
            query.bindInt(LevelKeyParameter, levelNum);
            query.bindInt(TimeSigKey, storedTimeSigNum(timeSig));
            query.bindInt(QStringLiteral(":RHYTHM_NUM"), rhythmNum);
            if (!query.exec(result))
                return false;
        }
    }
    return true;
}

int TLevelRhythmTimeSig::chooseTempo() const
{
    // Relies on tempo not being above tempoMax, which readValues ensures and check tests.
    return TRandom::randomRange(tempo, tempoMax);
}

bool TLevelRhythmTimeSig::chooseMelodic() const
{
    // With both ways allowed the choice is a random one. With neither, the result would be false,
    // meaning percussion; check refuses that state.
    if (playMelodic && playPercussive)
        return TRandom::randomBool();
    return playMelodic;
}

void TLevelRhythmTimeSig::fillRhythmOptions(TRhy_Generator &generator, bool includeRests) const
{
    // Despite its name, this field is given the program code, not the database number.
    generator.timeSigNum = timeSig;
    // Drawn anew on each call, so two calls for one block can ask for different lengths.
    generator.numBars = TRandom::randomRange(numberBar, numberBarMax);
    generator.syncopation = syncopated;
    generator.anacrusis = anacrusis;
    generator.useFragmentSelection = useSpecificFragments;
    generator.selectedFragments = fragments;
    generator.selectedTupletFragments = tupletFragments;
    generator.beatGrouping = QStringLiteral("S");
    // The notes are added to what the generator already holds, so it should arrive with empty
    // durations.
    for (const TDuration &note : notes) {
        if (includeRests || !note.rest)
            generator.durations.append(note);
    }
}

int TLevelRhythmTimeSig::shortestDuration() const
{
    // Lengths are compared in ticks, but the result is only the duration code, without the
    // dotting.
    const auto shortest = std::min_element(notes.cbegin(), notes.cend(), [](const TDuration &a, const TDuration &b) {
        return a.ticks() < b.ticks();
    });
    // min_element returns the end iterator for an empty list, which must not be dereferenced.
    return shortest == notes.cend() ? 0 : shortest->duration;
}

bool TLevelRhythmTimeSig::testShortestDuration()
{
    int recommended = 0;
    int upper = 0;
    if (!TTimeSigData::defaultTempo(timeSig, shortestDuration(), recommended, upper))
        return false;
    // Both ends get the same value: a recommendation of 80 sets the range to 80 to 80. The members
    // are written only after the lookup succeeded, so a failure leaves the old range.
    tempo = recommended;
    tempoMax = recommended;
    return true;
}
