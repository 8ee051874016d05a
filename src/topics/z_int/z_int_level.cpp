/*
 * Holds the settings of an interval level, decides whether they can yield questions, and moves
 * them to and from the database. check tests the settings common to all levels first and then
 * hands over to the rules of the random start or of the tonic start, where the first message found
 * is returned and an empty string means the level passes. The level's own row goes through
 * bindValues and readValues, while controllers, intervals and keys are read and written as child
 * lists under levelNum.
 */
#include "topics/z_int/z_int_level.h"

#include "content/music/interval_name.h"
#include "content/music/tonality.h"
#include "database/sql/sql_query.h"
#include "topics/z_int/z_int_columns.h"

namespace {

// Column names used by both bindValues and readValues, so that a value is read from the column it
// was written to.
const QString IdentifyHideNotation = QStringLiteral("IDENTIFY_HIDE_NOTATION");
const QString StartRandom = QStringLiteral("START_RANDOM");
const QString StartTonic = QStringLiteral("START_TONIC");
const QString ShowKeySignature = QStringLiteral("SHOW_KEY_SIGNATURE");

} // namespace

TZIntLevel::TZIntLevel(QObject *parent)
    : TTopicLevel(parent)
{
    // The loop below takes each number from intQuadDim1 up to, but not including, intTritone. It
    // relies on the order of the enumerators: one placed between these two becomes an allowed
    // interval.
    intervals.allowedGroups = {RandomAscending, RandomDescending, MajorAscending,
                               MajorDescending, MinorAscending, MinorDescending};
    // Every spelled interval up to the double octave; the two tritone names are not asked.
    for (int interval = TIntervalNameNS::intQuadDim1; interval < TIntervalNameNS::intTritone; ++interval)
        intervals.allowedIntervals.append(interval);
}

// The order of the tests sets which message the user sees when several apply. The later helpers
// count intervals and keys only after question type, clef and start have been settled.
QString TZIntLevel::check() const
{
    if (!identifyQuestion && !notateQuestion && !inverseQuestion)
        return tr("You must select at least one question type!");
    if (!clefs.hasClef())
        return tr("You must select at least one clef!");
    // A tonic start takes its first note from a key, so it can't do without one. The test also
    // applies when both starts are set: missing keys are then reported before the random rules are
    // reached.
    const bool noKey = keys.keys.isEmpty();
    if (!startRandom) {
        if (!startTonic)
            return tr("You must select either random or tonic starting note!");
        if (noKey)
            return tr("You must select at least one tonality and some key signatures and intervals!");
    } else if (startTonic && noKey) {
        return tr("You must select at least one tonality and some key signatures and intervals!");
    }
    // A random start wins over a tonic start, so its rules alone apply.
    if (startRandom)
        return checkRandomStart();
    // Major is checked first, and minor only if major has nothing to report, so one message is
    // shown at a time.
    QString text = checkTonicStart(true);
    if (text.isEmpty())
        text = checkTonicStart(false);
    return text;
}

// Tests the two random groups together. The same interval selected both up and down gives count 2
// but distinct 1: it passes the first test and gets the second message, because a choice between
// two equal names is no choice.
QString TZIntLevel::checkRandomStart() const
{
    const int count = intervals.countInGroup(RandomAscending) + intervals.countInGroup(RandomDescending);
    const int distinct = intervals.countDistinctIntervals(RandomAscending, RandomDescending);
    if (identifyQuestion) {
        if (count < 2)
            return tr("You must select at least two intervals with the Multiple Choice question type!");
        if (distinct < 2)
            return tr("You have chosen the Multiple Choice question type.  You must select at least two DISTINCT "
                      "intervals.\n\nYou have probably selected the same interval both ascending and descending, or "
                      "unison equivalents.");
    } else if (count == 0) {
        return tr("You must select at least one interval!");
    }
    // Reached only with at least one interval selected; here the distinct number matters, since
    // unison up and down still leaves nothing to write.
    if (onlyUnisonFirst(distinct))
        return tr("You cannot select just Perfect Unison with the Notate question type.");
    return QString();
}

// One set of rules serves both tonalities; the flag selects the tonality, its two groups and the
// wording. The messages are whole sentences for each case, so that each can be translated as a
// unit.
QString TZIntLevel::checkTonicStart(bool major) const
{
    const TTonality tonality = major ? TTonalityNS::tonMajor : TTonalityNS::tonMinor;
    const int ascending = major ? MajorAscending : MinorAscending;
    const int descending = major ? MajorDescending : MinorDescending;
    const int count = intervals.countInGroup(ascending) + intervals.countInGroup(descending);
    const int distinct = intervals.countDistinctIntervals(ascending, descending);
    // A tonality with neither keys nor intervals is not in use and passes. Intervals without keys
    // are refused, as they could never be asked. A level with no keys at all has been turned away
    // by check before this.
    if (keys.keys.countKeysWithTonality(tonality) == 0) {
        if (count == 0)
            return QString();
        return major ? tr("You have selected some intervals for Major tonality, but no keys.")
                     : tr("You have selected some intervals for Minor tonality, but no keys.");
    }
    if (identifyQuestion) {
        if (count < 2)
            return major ? tr("You must select at least two intervals for the Major tonality with the Multiple Choice "
                              "question type!")
                         : tr("You must select at least two intervals for the Minor tonality with the Multiple Choice "
                              "question type!");
        if (distinct < 2)
            return major ? tr("You have chosen the Multiple Choice question type.  You must select at least two "
                              "DISTINCT intervals for the Major tonality.\n\nYou have probably selected the same "
                              "interval both ascending and descending.")
                         : tr("You have chosen the Multiple Choice question type.  You must select at least two "
                              "DISTINCT intervals for the Minor tonality.\n\nYou have probably selected the same "
                              "interval both ascending and descending.");
    } else if (count == 0) {
        return major ? tr("You must select at least one interval for the Major tonality!")
                     : tr("You must select at least one interval for the Minor tonality!");
    }
    if (onlyUnisonFirst(distinct))
        return tr("You cannot select just Unison with the Notate question type.");
    return QString();
}

// A notate question needs an interval to write: a single distinct interval that the level's
// first selection shows to be the perfect unison gives none.
bool TZIntLevel::onlyUnisonFirst(int distinct) const
{
    // isEmpty is tested before first(), which must not be called on an empty list. With two or
    // more distinct intervals the result is false without looking at the selections.
    return notateQuestion && distinct == 1 && !intervals.selections.isEmpty()
        && intervals.selections.first().interval == TIntervalNameNS::intUnison;
}

// Must stay in step with readValues: a field bound here but not read there would be lost on the
// next load. The clefs belong to this row as well and bind their own columns.
void TZIntLevel::bindValues(TSqlQuery &query) const
{
    query.bindBool(TZIntColumns::Question1, identifyQuestion);
    query.bindBool(TZIntColumns::Question2, notateQuestion);
    query.bindBool(TZIntColumns::Question3, inverseQuestion);
    clefs.bindValues(query);
    query.bindBool(IdentifyHideNotation, identifyHideNotation);
    query.bindBool(StartRandom, startRandom);
    query.bindBool(StartTonic, startTonic);
    query.bindBool(ShowKeySignature, showKeySignature);
}

void TZIntLevel::readValues(TSqlQuery &query)
{
    identifyQuestion = query.valueBool(TZIntColumns::Question1);
    notateQuestion = query.valueBool(TZIntColumns::Question2);
    inverseQuestion = query.valueBool(TZIntColumns::Question3);
    clefs.readValues(query);
    identifyHideNotation = query.valueBool(IdentifyHideNotation);
    startRandom = query.valueBool(StartRandom);
    startTonic = query.valueBool(StartTonic);
    showKeySignature = query.valueBool(ShowKeySignature);
}

// The && chain stops at the first list that fails, and the lists after it are then not read.
// levelNum selects the rows, so it has to be set before the call.
bool TZIntLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    return controllers.readChildren(result, batch, levelNum) && intervals.readChildren(result, batch, levelNum)
        && keys.readChildren(result, batch, levelNum);
}

// Uses the same order and the same stop at the first failure as readChildren; a false result can
// therefore come after some of the lists have been written.
bool TZIntLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    return controllers.writeChildren(result, database, levelNum) && intervals.writeChildren(result, database, levelNum)
        && keys.writeChildren(result, database, levelNum);
}
