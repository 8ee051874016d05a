/*
 * Loads metre types, time signatures, groupings and tempo ranges from the content tables into one
 * shared instance, and answers lookups from it. Two keys are in use: the enum code indexes
 * mTimeSigs, while mCodeByTimeSigNum turns a table's TIME_SIG_NUM into that code. readDB has to
 * run its steps in order, because grouping rows attach to time signatures already read and are
 * checked against figures calculated from them. Code lookups go through timeSig, which falls back
 * to a built-in 4/4 item, so callers get a usable reference even before a load.
 */
#include "content/music/time_sig_data.h"

#include "content/music/grouping_text.h"
#include "content/music/tonality_data.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"

#include <numeric>

namespace {

// A row that cannot be used ends the load: a half-understood metre would mislead every
// drill that uses it.
bool rowError(TTaskResult &result, const char *format, int timeSigNum, const QString &text = QString())
{
    // The number fills %1 first, so the second arg call can only land on %2. Formats without %2
    // skip that call, because QString::arg warns when no place marker is left.
    QString message = QString::fromLatin1(format).arg(timeSigNum);
    if (message.contains(QLatin1String("%2")))
        message = message.arg(text);
    result.setError(message, TErrorTypeNS::etGeneralError, QString(), 0);
    // The constant false lets a reader report the row and leave in one return statement.
    return false;
}

// Rows stop early when a column cannot be read; that is a failed read, not a short table.
bool readSucceeded(TTaskResult &result, const TSqlQuery &query)
{
    if (!query.hasError())
        return true;
    result.setDatabaseError(query.lastError().text(), QString(), 0);
    return false;
}

} // namespace

TTimeSigData::TTimeSigData()
{
    // clear does not touch this item, so timeSig can answer from it before the first load and
    // after a failed one.
    mDefaultItem.initDefault();
}

// Reads the strength from the default grouping, for offsets that fall exactly on a beat unit of
// the first bar. In the built-in 4/4 a beat unit is 256 ticks: offset 512 is unit 2 and gives 4,
// offset 300 falls between units and gives 0.
int TTimeSigData::beatStrengthAt(int code, int tickOffset)
{
    // The start of the bar is the strongest position whatever the code, so no item is needed.
    if (tickOffset == 0)
        return 5;
    if (tickOffset < 0)
        return 0;
    const TTimeSigItem &item = timeSig(code);
    // The test for zero must come first: calculate leaves ticksPerBeatUnit at 0 when the beat type
    // is 0, and the remainder would then divide by zero.
    if (item.ticksPerBeatUnit <= 0 || tickOffset % item.ticksPerBeatUnit != 0)
        return 0;
    const int unit = tickOffset / item.ticksPerBeatUnit;
    const TTimeSigGrouping *grouping = item.defaultGrouping();
    // Offsets are not wrapped into the next bar: 1024 in 4/4 is unit 4, which is past the last
    // unit and gives 0.
    if (unit >= item.beatCount || !grouping || unit >= grouping->strengths.size())
        return 0;
    return grouping->strengths[unit];
}

void TTimeSigData::clear()
{
    mMeterTypes.clear();
    mTempoRanges.clear();
    mTempoRangeOrder.clear();
    mTimeSigs.clear();
    mCodeByTimeSigNum.clear();
    mRowCount = 0;
}

int TTimeSigData::codeForTimeSigNum(int timeSigNum)
{
    return data().mCodeByTimeSigNum.value(timeSigNum, TTimeSigNS::tsNone);
}

TTimeSigData &TTimeSigData::data()
{
    static TTimeSigData instance;
    return instance;
}

// The shortest value picks the column and the upper limit, the code picks the row. Code 20 (6/8)
// with sixteenths gives tempo 47 and upper limit 280. When no row has the code the answer is
// false, with upperTempo already written and tempo untouched.
bool TTimeSigData::defaultTempo(int code, int shortestNoteValue, int &tempo, int &upperTempo)
{
    int column;
    if (shortestNoteValue == 0 || shortestNoteValue == 5 || (shortestNoteValue > 0 && shortestNoteValue <= 8)) {
        column = 0;
        upperTempo = 160;
    } else if (shortestNoteValue == 16) {
        column = 1;
        upperTempo = 280;
    } else if (shortestNoteValue == 32) {
        column = 2;
        upperTempo = 300;
    } else {
        return false;
    }
    struct Row
    {
        QList<int> codes;
        int tempos[3];
    };
    // The rows for 6/4 and for 6/8, 9/8 and 12/8 hold about a third of the tempos of the simple
    // rows with the same beat type, matching a felt beat of three units: 80 / 3 rounds to 27 and
    // 160 / 3 to 53.
    static const Row rows[] = {
        {{0, 1, 2}, {40, 35, 18}},
        {{6, 7, 8, 9, 11}, {80, 70, 35}},
        {{10}, {27, 23, 12}},
        {{17, 19, 21}, {160, 140, 70}},
        {{20, 22, 23}, {53, 47, 23}},
    };
    for (const Row &row : rows) {
        if (row.codes.contains(code)) {
            tempo = row.tempos[column];
            return true;
        }
    }
    return false;
}

int TTimeSigData::findTimeSigNum(int beatCount, int beatType)
{
    // These two metres each have a second code, tsC and tsCC. A QHash is walked in no fixed order,
    // so leaving them to the loop could return either code.
    if (beatCount == 4 && beatType == 4)
        return TTimeSigNS::ts44;
    if (beatCount == 2 && beatType == 2)
        return TTimeSigNS::ts22;
    for (const TTimeSigItem &item : std::as_const(data().mTimeSigs)) {
        if (item.beatCount == beatCount && item.beatType == beatType && item.code != TTimeSigNS::tsMixed)
            return item.code;
    }
    return TTimeSigNS::tsNone;
}

// Common and cut time get words here, where timeSigName gives the short "C" and "CC". The words
// are translated at each call, so they need no retranslate.
QString TTimeSigData::listName(int code)
{
    if (code == TTimeSigNS::tsC)
        return tr("Common");
    if (code == TTimeSigNS::tsCC)
        return tr("Cut common");
    if (code == TTimeSigNS::tsMixed)
        return tr("Mixed");
    if (code == TTimeSigNS::tsNone)
        return tr("None");
    return timeSigName(code);
}

QString TTimeSigData::meterTypeName(int code)
{
    // Goes from the code to its item and from there to the metre type; a number without a loaded
    // type gets the default name.
    const TTimeSigData &self = data();
    const auto found = self.mMeterTypes.constFind(timeSig(code).meterTypeNum);
    return found == self.mMeterTypes.cend() ? TMeterItem::defaultName() : found->name.text();
}

bool TTimeSigData::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    TTimeSigData &self = data();
    // Starting from empty tables keeps a repeated load from mixing old rows with new ones or
    // counting rows twice.
    self.clear();
    if (!self.readMeterTypes(result, database) || !self.readTimeSigs(result, database)
        || !self.readGroupings(result, database))
        return false;
    // This can be checked only once all grouping rows are in, and before the mixed entry is added.
    for (const TTimeSigItem &item : std::as_const(self.mTimeSigs)) {
        if (item.groupings.isEmpty())
            return rowError(result, "TimeSigData.readDB: No default grouping for db time sig num %1", item.timeSigNum);
    }
    if (!self.readTempoRanges(result, database))
        return false;

    // Mixed is not a table row. It must be a copy, not a reference: timeSig may return an entry of
    // mTimeSigs, and the insert below can move the entries of that hash. It keeps the counts,
    // ticks and groupings of 4/4, but is marked irregular.
    TTimeSigItem mixed = timeSig(TTimeSigNS::ts44);
    mixed.code = TTimeSigNS::tsMixed;
    mixed.timeSigNum = TTimeSigNS::tsMixed;
    mixed.meterTypeNum = 0;
    mixed.irregular = true;
    mixed.name.setSource(QStringLiteral("Mixed"), true);
    self.mTimeSigs.insert(mixed.code, mixed);
    self.mCodeByTimeSigNum.insert(mixed.timeSigNum, mixed.code);
    retranslate();
    // The tonalities are content of the same kind, loaded in the same step.
    return TTonalityData::instance().readDB(result, database);
}

// Validates each row completely before appending it to its time signature, so no half-filled
// grouping is stored. The descending sort on the default flag puts the default first in each list.
bool TTimeSigData::readGroupings(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("select * FROM c_time_sig_grouping ts ORDER BY ts.time_sig_num, "
                                           "ts.default_grouping desc")))
        return false;
    while (query.next()) {
        ++mRowCount;
        const int timeSigNum = query.valueInt(QStringLiteral("TIME_SIG_NUM"));
        const auto code = mCodeByTimeSigNum.constFind(timeSigNum);
        // A grouping of a time signature that was not loaded is skipped without an error, though
        // it has already been counted.
        if (code == mCodeByTimeSigNum.cend())
            continue;
        const auto found = mTimeSigs.find(*code);
        if (found == mTimeSigs.end())
            continue;
        // The reference stays valid through the loop body because nothing is inserted into
        // mTimeSigs here.
        TTimeSigItem &item = *found;

        TTimeSigGrouping grouping;
        grouping.groupingNum = query.valueInt(QStringLiteral("GROUPING_NUM"));
        grouping.isDefault = query.valueBool(QStringLiteral("DEFAULT_GROUPING"));
        const QString beatText = query.valueString(QStringLiteral("TIME_SIG_GROUPING"));
        if (!item.setGrouping(grouping, beatText))
            return rowError(result, "TimeSigData.readDB: Invalid beat grouping '%2' for db time sig num %1",
                            timeSigNum, beatText);

        const QString beamText = query.valueString(QStringLiteral("TIME_SIG_BEAMING"));
        if (!beamText.isEmpty()) {
            QList<int> beams;
            // Beams count subdivisions, not beat units, so their sum is compared with
            // subdivisionsPerBar: 8 for 4/4. The qint64 start value makes the sum 64-bit, so large
            // numbers in the text cannot overflow it.
            if (!parseGroupingText(beamText, 0, beams)
                || std::accumulate(beams.cbegin(), beams.cend(), qint64(0)) != item.subdivisionsPerBar)
                return rowError(result, "TimeSigData.readDB: Invalid beam grouping '%2' for db time sig num %1",
                                timeSigNum, beamText);
            grouping.beamGroupingText = beamText;
        } else {
            // An unbeamed row takes the beaming of the grouping stored before it.
            const QString source = item.groupings.isEmpty() ? beatText : item.groupings.last().beatGroupingText;
            QList<int> groups;
            parseGroupingText(source, 0, groups);
            // Converts beat units to subdivisions: groups of 2 and 2 in 4/4, at 2 subdivisions per
            // unit, become 4 and 4.
            for (int &group : groups)
                group *= item.subdivisionsPerBeatUnit;
            grouping.beamGroupingText = groupingToText(groups);
        }

        const QString strengthsText = query.valueString(QStringLiteral("BEAT_STRENGTHS"));
        // There must be exactly one digit per beat unit, since beatStrengthAt uses the unit number
        // as index. The digits 1 to 5 are turned round, so "1323" is stored as 5, 3, 4, 3.
        bool strengthsValid = strengthsText.size() == item.beatCount;
        for (QChar digit : strengthsText) {
            if (digit < QLatin1Char('1') || digit > QLatin1Char('5'))
                strengthsValid = false;
            else
                grouping.strengths.append(6 - digit.digitValue());
        }
        if (!strengthsValid)
            return rowError(result, "TimeSigData.readDB: Invalid beat strengths '%2' for db time sig num %1",
                            timeSigNum, strengthsText);
        grouping.beatStrengthsText = strengthsText;
        item.groupings.append(grouping);
    }
    return readSucceeded(result, query);
}

bool TTimeSigData::readMeterTypes(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("select * FROM c_meter_type mt ORDER BY mt.meter_type_num")))
        return false;
    while (query.next()) {
        ++mRowCount;
        TMeterItem item;
        item.meterTypeNum = query.valueInt(QStringLiteral("METER_TYPE_NUM"));
        item.name.setSourceUtf8(query.valueByteArray(QStringLiteral("METER_TYPE_NAME")), true);
        mMeterTypes.insert(item.meterTypeNum, item);
    }
    return readSucceeded(result, query);
}

bool TTimeSigData::readTempoRanges(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("select * FROM c_tempo_range tr ORDER BY tr.tempo_range_sequence desc")))
        return false;
    while (query.next()) {
        ++mRowCount;
        TTempoRangeItem item;
        item.tempoRangeNum = query.valueInt(QStringLiteral("TEMPO_RANGE_NUM"));
        item.name.setSourceUtf8(query.valueByteArray(QStringLiteral("TEMPO_RANGE_NAME")), true);
        item.sequence = query.valueInt(QStringLiteral("TEMPO_RANGE_SEQUENCE"));
        item.from = query.valueInt(QStringLiteral("TEMPO_RANGE_FROM"));
        item.to = query.valueInt(QStringLiteral("TEMPO_RANGE_TO"));
        mTempoRanges.insert(item.tempoRangeNum, item);
        // The hash loses the sort order of the query, so this list keeps it for the lookups and
        // selectors.
        mTempoRangeOrder.append(item.tempoRangeNum);
    }
    return readSucceeded(result, query);
}

bool TTimeSigData::readTimeSigs(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("select * FROM c_time_sig ts ORDER BY ts.code_time_sig_num")))
        return false;
    while (query.next()) {
        ++mRowCount;
        TTimeSigItem item;
        item.code = query.valueInt(QStringLiteral("CODE_TIME_SIG_NUM"));
        item.beatCount = query.valueInt(QStringLiteral("BEAT_COUNT"));
        item.beatType = query.valueInt(QStringLiteral("BEAT_TYPE"));
        item.timeSigNum = query.valueInt(QStringLiteral("TIME_SIG_NUM"));
        item.meterTypeNum = query.valueInt(QStringLiteral("METER_TYPE_NUM"));
        // Needs code, beatCount and beatType set beforehand. readGroupings in turn relies on the
        // ticks and subdivisions worked out here.
        item.calculate();
        mTimeSigs.insert(item.code, item);
        mCodeByTimeSigNum.insert(item.timeSigNum, item.code);
    }
    return readSucceeded(result, query);
}

void TTimeSigData::retranslate()
{
    TTimeSigData &self = data();
    for (TMeterItem &item : self.mMeterTypes)
        item.name.retranslate();
    for (TTempoRangeItem &item : self.mTempoRanges)
        item.name.retranslate();
    // Of the time signatures only the mixed entry has a translatable source name; the others got
    // finished text from calculate and stay as they are.
    const auto mixed = self.mTimeSigs.find(TTimeSigNS::tsMixed);
    if (mixed != self.mTimeSigs.end())
        mixed->name.retranslate();
}

int TTimeSigData::rowCount()
{
    return data().mRowCount;
}

// Both ends count as inside. Where ranges overlap, the one with the higher sequence wins, because
// the order list runs from high to low; 0 means that no range holds the tempo.
int TTimeSigData::tempoRangeFor(int tempo)
{
    const TTimeSigData &self = data();
    for (int number : self.mTempoRangeOrder) {
        // On a const QHash operator[] returns a copy; binding it to a const reference keeps that
        // copy alive for the rest of the iteration.
        const TTempoRangeItem &item = self.mTempoRanges[number];
        if (item.from <= tempo && tempo <= item.to)
            return item.tempoRangeNum;
    }
    return 0;
}

TIntTextList TTimeSigData::tempoRangeList()
{
    const TTimeSigData &self = data();
    TIntTextList list;
    for (int number : self.mTempoRangeOrder)
        list.add(number, self.mTempoRanges[number].name.text());
    return list;
}

TIntTextList TTimeSigData::tempoRangeListWithBpm()
{
    const TTimeSigData &self = data();
    TIntTextList list;
    for (int number : self.mTempoRangeOrder) {
        const TTempoRangeItem &item = self.mTempoRanges[number];
        // A range from 60 to 80 is shown as its name followed by " 60-80".
        list.add(number, item.name.text() + QStringLiteral(" %1-%2").arg(item.from).arg(item.to));
    }
    return list;
}

// The reference may point into mTimeSigs, so it must not be kept across another readDB, which
// clears that table.
const TTimeSigItem &TTimeSigData::timeSig(int code)
{
    const TTimeSigData &self = data();
    const auto found = self.mTimeSigs.constFind(code);
    return found == self.mTimeSigs.cend() ? self.mDefaultItem : *found;
}

TIntTextList TTimeSigData::timeSigList()
{
    TIntTextList list;
    // Runs over the codes 0 to 41, whether or not they are loaded.
    for (int code = 0; code < TTimeSigNS::NUM_TIME_SIGS_EXCL_NONE_MIXED; ++code)
        list.add(code, listName(code));
    return list;
}

TIntTextList TTimeSigData::timeSigListWithMixed()
{
    TIntTextList list = timeSigList();
    list.add(TTimeSigNS::tsMixed, listName(TTimeSigNS::tsMixed));
    return list;
}

TIntTextList TTimeSigData::timeSigListWithNone(const QSet<int> &codes)
{
    TIntTextList list;
    // Counting through the codes instead of walking the set gives a stable order. The bound
    // includes tsNone, so "None" is offered if the set has it, while tsMixed is left out.
    for (int code = 0; code <= TTimeSigNS::tsNone; ++code) {
        if (codes.contains(code))
            list.add(code, listName(code));
    }
    return list;
}

QString TTimeSigData::timeSigName(int code)
{
    return timeSig(code).name.text();
}
