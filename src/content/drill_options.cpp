/*
 * Reads, writes and evaluates the options of a drill, which are spread over four tables joined by
 * DRILL_OPTIONS_NUM. readOptions runs one query per table and hands the rows to the read...Row
 * methods, which find their columns through index structures filled once per result. writeOptions
 * first makes sure that there is a number, then writes the parts whose changed flag is set and
 * clears the flags. Undo actions put number and flags back if the transaction rolls back. The
 * choose... methods pick at random among the allowed notations and groupings when a drill is made.
 */
#include "content/drill_options.h"

#include "content/music/time_sig_data.h"
#include "content/music/time_sig_options.h"
#include "core/guards/memory_usage_logger.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "database/records/record_list_undo.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QLoggingCategory>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlRecord>

#include <algorithm>
#include <atomic>

Q_LOGGING_CATEGORY(lcDrillOptions, "kd.content.drill_options")

namespace {

const QString optionsTable = QStringLiteral("G_DRILL_OPTIONS");
const QString solfegeTable = QStringLiteral("G_DRILL_SOLFEGE");
const QString symbolTable = QStringLiteral("G_DRILL_CHORD_SYMBOL");
const QString timeSigTable = QStringLiteral("G_DRILL_TIME_SIG_GROUPING");

// A column that the result does not have gives -1, and intOr, boolOr and the checks in the row
// readers take that as "keep the current value".
int indexOf(const QSqlRecord &record, const char *name)
{
    return record.indexOf(QLatin1String(name));
}

// degreeColumn("SHARP", 4) gives "SHARP4". Reading uses it as a column name, and writing puts a
// colon before it for the placeholder.
QString degreeColumn(const char *prefix, int degree)
{
    return QLatin1String(prefix) + QString::number(degree);
}

// The slot of a degree (1 to 7) and accidental (natural, sharp, flat) in the 42 syllable
// texts: fixed do first, then movable do.
int syllableSlot(int block, int degree, int accidental)
{
    // Inside a block the slots run from 0 to 20: degree 5 with a sharp is (5 - 1) * 3 + 1 = 13,
    // and degree 7 with a flat is 6 * 3 + 2 = 20. Reading and writing both go through this
    // function, so the layout has to change in one place only.
    return block * TSolfegeOptions::DegreeSlotCount + (degree - 1) * 3 + accidental;
}

int intOr(const TSqlQuery &query, int index, int current)
{
    return index >= 0 ? query.valueIntAt(index) : current;
}

bool boolOr(const TSqlQuery &query, int index, bool current)
{
    return index >= 0 ? query.valueIntAt(index) != 0 : current;
}

// Null until setFiguredBassReader is called; chordSymbolOptions then asks the function for its
// figured bass setting.
std::atomic<TDrillOptions::FiguredBassReader> figuredBassReader{nullptr};

// Before the time-signature data is loaded (tools and tests that never load it) the stored
// numbers are taken as codes, which they equal for every supplied time signature; once it
// is loaded, a number it does not hold is no time signature (tsNone).
bool timeSigDataLoaded()
{
    return TTimeSigData::rowCount() > 0;
}

int codeForTimeSigNum(int timeSigNum)
{
    // tsNone from the lookup is final once the data is loaded. Before that it says nothing about
    // the number, which is then returned as its own code.
    const int code = TTimeSigData::codeForTimeSigNum(timeSigNum);
    if (code != TTimeSigNS::tsNone || timeSigDataLoaded())
        return code;
    return timeSigNum;
}

// -1 for a code without a time signature of its own, which has no row to be stored in.
int timeSigNumForCode(int code)
{
    // The item counts only if it carries the code that was asked for. tsNone gives -1 whether or
    // not the data is loaded, so writeTimeSigs never stores a grouping under it.
    const TTimeSigItem &item = TTimeSigData::timeSig(code);
    if (item.code == code && code != TTimeSigNS::tsNone)
        return item.timeSigNum;
    if (timeSigDataLoaded())
        return -1;
    return code >= 0 && code < TTimeSigNS::tsNone ? code : -1;
}

} // namespace

void TDrillOptions::setFiguredBassReader(FiguredBassReader reader)
{
    // The release store pairs with the acquire load in chordSymbolOptions: a thread that sees the
    // reader also sees what was written before it was set.
    figuredBassReader.store(reader, std::memory_order_release);
}

void TDrillOptions::ColumnIndexes::read(const QSqlRecord &record)
{
    // Looked up once per result set, so that each row is then read by index instead of by name.
    drillOptionsNum = indexOf(record, "DRILL_OPTIONS_NUM");
    rhythmUS = indexOf(record, "RHYTHM_US");
    rhythmUK = indexOf(record, "RHYTHM_UK");
    solfegeDoStyle = indexOf(record, "SOLFEGE_DO_STYLE");
    instrumentNumber = indexOf(record, "INSTRUMENT_NUMBER");
    randomInstrument = indexOf(record, "RANDOM_INSTRUMENT");
    drumNumber = indexOf(record, "DRUM_NUMBER");
    drumNumberTap = indexOf(record, "DRUM_NUMBER_TAP");
    drumNumberTapLeft = indexOf(record, "DRUM_NUMBER_TAP_LEFT");
    drumNumberTapRight = indexOf(record, "DRUM_NUMBER_TAP_RIGHT");
    metronomeStart = indexOf(record, "METRONOME_START");
    metronomeBeat = indexOf(record, "METRONOME_BEAT");
    metronomeTypeSimple = indexOf(record, "METRONOME_TYPE_SIMPLE");
    metronomeTypeComp = indexOf(record, "METRONOME_TYPE_COMP");
    metronomeTypeOther = indexOf(record, "METRONOME_TYPE_OTHER");
    cadenceTerminology = indexOf(record, "CADENCE_TERMINOLOGY");
    allowPlayPause = indexOf(record, "ALLOW_PLAY_PAUSE");
    mixerAvailable = indexOf(record, "MIXER_AVAILABLE");
    mixerMinVolume = indexOf(record, "MIXER_MIN_VOLUME");
    parwriRulesetNum = indexOf(record, "PARWRI_RULESET_NUM");
    parwriMaxChecks = indexOf(record, "PARWRI_MAX_CHECKS");
    figChordsSystem = indexOf(record, "FIG_CHORDS_SYSTEM");
    coupoiRulesetNum = indexOf(record, "COUPOI_RULESET_NUM");
    coupoiMaxChecks = indexOf(record, "COUPOI_MAX_CHECKS");
    pianoRollOptions = indexOf(record, "PIANO_ROLL_OPTIONS");
}

void TDrillOptions::SolfegeColumns::read(const QSqlRecord &record)
{
    syllablesMovable = indexOf(record, "SYLLABLES_MOVABLE");
    for (int degree = 1; degree <= 7; ++degree) {
        // Degrees count from 1, as in the column names, and the arrays from 0.
        base[degree - 1] = record.indexOf(degreeColumn("BASE", degree));
        sharp[degree - 1] = record.indexOf(degreeColumn("SHARP", degree));
        flat[degree - 1] = record.indexOf(degreeColumn("FLAT", degree));
    }
}

void TDrillOptions::SymbolColumns::read(const QSqlRecord &record)
{
    symbolNum = indexOf(record, "SYMBOL_NUM");
    enabled = indexOf(record, "ENABLED");
}

void TDrillOptions::TimeSigColumns::read(const QSqlRecord &record)
{
    timeSigNum = indexOf(record, "TIME_SIG_NUM");
    groupingNum = indexOf(record, "GROUPING_NUM");
}

TDrillOptions::TDrillOptions()
{
    solfege.doStyle = TSolfegeEnumNS::movableDo;
}

bool TDrillOptions::needsWriting() const
{
    // Options without a number have no rows yet and need writing even with every flag clear.
    return drillOptionsNum <= 0 || optionsChanged || solfegeChanged || symbolsChanged || groupingsChanged;
}

void TDrillOptions::setAllChanged()
{
    optionsChanged = true;
    solfegeChanged = true;
    symbolsChanged = true;
    groupingsChanged = true;
}

bool TDrillOptions::chooseRhythmUS()
{
    // The random source is used only when both notations are allowed; a single allowed one is
    // returned without a draw. With neither set the result is true, the US notation.
    if (rhythmUS && rhythmUK)
        return randomSource.generate(0, 1) == 0;
    return rhythmUS || !rhythmUK;
}

int TDrillOptions::chooseGroupingNum(int timeSigCode) const
{
    // groupings can hold several numbers for one code, and one of them is drawn. 0 stands for "no
    // grouping set" and is passed on to groupingTexts as it is.
    const QList<int> numbers = groupings.values(timeSigCode);
    if (numbers.isEmpty())
        return 0;
    return numbers.at(TRandom::randomInt(int(numbers.size())));
}

TGroupingPair TDrillOptions::chooseGrouping(int timeSigCode) const
{
    return TTimeSigData::timeSig(timeSigCode).groupingTexts(chooseGroupingNum(timeSigCode));
}

QList<int> TDrillOptions::chooseAllGroupings() const
{
    QList<int> chosen;
    chosen.reserve(TTimeSigNS::NUM_TIME_SIGS_EXCL_NONE_MIXED);
    // Codes without a grouping get their 0 as well, because groupingText uses the code as index
    // into this list; leaving one out would shift those after it.
    for (int code = 0; code < TTimeSigNS::NUM_TIME_SIGS_EXCL_NONE_MIXED; ++code)
        chosen.append(chooseGroupingNum(code));
    return chosen;
}

TGroupingPair TDrillOptions::groupingText(const QList<int> &chosen, int timeSigCode)
{
    // A code outside the list falls back to 0, so an empty list works too.
    const int groupingNum = timeSigCode >= 0 && timeSigCode < chosen.size() ? chosen.at(timeSigCode) : 0;
    return TTimeSigData::timeSig(timeSigCode).groupingTexts(groupingNum);
}

int TDrillOptions::pianoRollOctaveAdjust() const
{
    // Middle C shown as octave 2, 3, 4 (code 0 and every other code) or 5.
    static const std::array<int, 16> adjustments = [] {
        // Sixteen entries cover what the four stored bits can hold. The set values are the code
        // minus 5: 2 gives -3, 3 gives -2, 5 gives 0. The fill value -1 does the same for 4 and
        // also serves the remaining codes.
        std::array<int, 16> table;
        table.fill(-1);
        table[2] = -3;
        table[3] = -2;
        table[5] = 0;
        return table;
    }();
    return middleCOctaveCode >= 0 && middleCOctaveCode < int(adjustments.size()) ? adjustments[middleCOctaveCode] : -1;
}

TChordLabelOptions TDrillOptions::chordSymbolOptions() const
{
    TChordLabelOptions options;
    options.labelKind = TChordLabelOptions::lkNameInversion;
    options.terminology = TChordLabelOptions::tmSymbols;
    const FiguredBassReader reader = figuredBassReader.load(std::memory_order_acquire);
    // Figured bass is on when no reader has been set.
    options.figuredBass = reader ? reader() : true;
    options.germanInversionNames = false;
    options.figuredSystem = FiguredSystemNS::FiguredSystem(figuredChordsSystem());
    return options;
}

bool TDrillOptions::readOptions(TTaskResult &result, const QSqlDatabase &database, int optionsNum)
{
    // No number means that nothing is stored: this counts as success, and the members keep their
    // values.
    if (optionsNum < 1)
        return true;
    QElapsedTimer timer;
    timer.start();
    // Runs one query and lets readOne consume its rows and return their count. The timer is
    // restarted after each successful query, so each logged time covers that query alone.
    const auto readRows = [&](const char *label, const char *timing, const QString &sql, const auto &readOne) {
        TMemoryUsageLogger memory(QLatin1String(label), &lcDrillOptions());
        TSqlQuery query(database);
        // Has to be set before exec. The rows are visited once, from first to last, so the result
        // need not be cached for going back.
        query.setForwardOnly(true);
        if (!query.exec(result, sql))
            return false;
        const int rows = readOne(query);
        // The row loops stop on an error just as at the end of the data, so the error is asked for
        // afterwards.
        if (query.hasError()) {
            result.setDatabaseError(query.lastError().text(), sql, 0);
            return false;
        }
        qCDebug(lcDrillOptions) << timing << timer.restart() << "count" << rows;
        return true;
    };

    const QString number = QString::number(optionsNum);
    // The four reads stop at the first failure, and what the earlier ones put into the members
    // stays there.
    if (!readRows("load drill options", "drill options load msecs",
                  QStringLiteral("select gdo.* from G_DRILL_OPTIONS gdo where gdo.DRILL_OPTIONS_NUM = %1").arg(number),
                  [this, optionsNum](TSqlQuery &query) {
                      ColumnIndexes columns;
                      columns.read(query.record());
                      int rows = 0;
                      while (query.next()) {
                          // Set inside the loop, so a number without a row in the table is not
                          // taken over.
                          drillOptionsNum = optionsNum;
                          readRow(query, columns);
                          ++rows;
                      }
                      return rows;
                  }))
        return false;
    if (!readRows("load drill solfege", "drill solfege load msecs",
                  QStringLiteral("select gss.* from G_DRILL_SOLFEGE gss where gss.DRILL_OPTIONS_NUM = %1 "
                                 "order by gss.SYLLABLES_MOVABLE")
                      .arg(number),
                  [this](TSqlQuery &query) {
                      SolfegeColumns columns;
                      columns.read(query.record());
                      int rows = 0;
                      for (; query.next(); ++rows)
                          readSolfegeRow(query, columns);
                      return rows;
                  }))
        return false;
    if (!readRows("load drill jazz symbols", "drill jazz symbols load msecs",
                  QStringLiteral("select cs.* from G_DRILL_CHORD_SYMBOL cs where cs.DRILL_OPTIONS_NUM = %1 "
                                 "order by cs.SYMBOL_NUM")
                      .arg(number),
                  [this](TSqlQuery &query) {
                      SymbolColumns columns;
                      columns.read(query.record());
                      int rows = 0;
                      for (; query.next(); ++rows)
                          readSymbolRow(query, columns);
                      return rows;
                  }))
        return false;
    return readRows("load drill groupings", "drill groupings load msecs",
                    QStringLiteral("select cs.* from G_DRILL_TIME_SIG_GROUPING cs where cs.DRILL_OPTIONS_NUM = %1 "
                                   "order by cs.TIME_SIG_NUM, cs.GROUPING_NUM")
                        .arg(number),
                    [this](TSqlQuery &query) {
                        TimeSigColumns columns;
                        columns.read(query.record());
                        int rows = 0;
                        for (; query.next(); ++rows)
                            readTimeSigRow(query, columns);
                        return rows;
                    });
}

void TDrillOptions::readRow(const TSqlQuery &query, const ColumnIndexes &columns)
{
    // Apart from figChordsSystem, a value whose column the database does not have stays as it was,
    // which lets older schemas be read with the defaults.
    if (columns.drillOptionsNum >= 0)
        drillOptionsNum = query.valueIntAt(columns.drillOptionsNum);
    rhythmUS = boolOr(query, columns.rhythmUS, rhythmUS);
    rhythmUK = boolOr(query, columns.rhythmUK, rhythmUK);
    if (columns.solfegeDoStyle >= 0)
        solfege.doStyle = TSolfegeDoStyle(query.valueIntAt(columns.solfegeDoStyle));
    instrumentNumber = intOr(query, columns.instrumentNumber, instrumentNumber);
    randomInstrument = boolOr(query, columns.randomInstrument, randomInstrument);
    drumNumber = intOr(query, columns.drumNumber, drumNumber);
    drumNumberTap = intOr(query, columns.drumNumberTap, drumNumberTap);
    drumNumberTapLeft = intOr(query, columns.drumNumberTapLeft, drumNumberTapLeft);
    drumNumberTapRight = intOr(query, columns.drumNumberTapRight, drumNumberTapRight);
    metronomeStart = intOr(query, columns.metronomeStart, metronomeStart);
    metronomeBeat = intOr(query, columns.metronomeBeat, metronomeBeat);
    cadenceTerminology = intOr(query, columns.cadenceTerminology, cadenceTerminology);
    allowPlayPause = boolOr(query, columns.allowPlayPause, allowPlayPause);
    mixerAvailable = intOr(query, columns.mixerAvailable, mixerAvailable);
    mixerMinVolume = intOr(query, columns.mixerMinVolume, mixerMinVolume);
    metronomeTypeSimple = intOr(query, columns.metronomeTypeSimple, metronomeTypeSimple);
    metronomeTypeComp = intOr(query, columns.metronomeTypeComp, metronomeTypeComp);
    metronomeTypeOther = intOr(query, columns.metronomeTypeOther, metronomeTypeOther);
    parwriRulesetNum = intOr(query, columns.parwriRulesetNum, parwriRulesetNum);
    parwriMaxChecks = intOr(query, columns.parwriMaxChecks, parwriMaxChecks);
    coupoiRulesetNum = intOr(query, columns.coupoiRulesetNum, coupoiRulesetNum);
    coupoiMaxChecks = intOr(query, columns.coupoiMaxChecks, coupoiMaxChecks);
    // Databases from before the column knew only the I64 labelling.
    figChordsSystem = intOr(query, columns.figChordsSystem, 1);
    if (columns.pianoRollOptions >= 0) {
        // Four bits each, from the lowest up. 532 is 4 + 1 * 16 + 2 * 256 and gives octave code 4,
        // piano roll labels 1 and keyboard labels 2. writeOptions packs them the same way.
        const int packed = query.valueIntAt(columns.pianoRollOptions);
        middleCOctaveCode = packed & 15;
        pianoRollLabels = (packed >> 4) & 15;
        keyboardLabels = (packed >> 8) & 15;
    }
    // At least one notation is on after a read; a row with both off is taken as US.
    if (!rhythmUS && !rhythmUK)
        rhythmUS = true;
}

void TDrillOptions::readSolfegeRow(const TSqlQuery &query, const SolfegeColumns &columns)
{
    // One row holds the fixed do syllables and another the movable ones. Without the column, a row
    // goes into the fixed block.
    const int block = columns.syllablesMovable >= 0 && query.valueIntAt(columns.syllablesMovable) != 0 ? 1 : 0;
    for (int degree = 1; degree <= 7; ++degree) {
        // The order natural, sharp, flat is that of the accidental in syllableSlot;
        // writeSolfegeSyllables keeps to it as well.
        const std::array<int, 3> indexes{columns.base[degree - 1], columns.sharp[degree - 1], columns.flat[degree - 1]};
        for (int accidental = 0; accidental < 3; ++accidental) {
            if (indexes[accidental] >= 0)
                solfege.syllableTexts[syllableSlot(block, degree, accidental)] =
                    query.valueStringAt(indexes[accidental]);
        }
    }
}

void TDrillOptions::readSymbolRow(const TSqlQuery &query, const SymbolColumns &columns)
{
    setSymbolEnabled(query.valueIntAt(columns.symbolNum), query.valueIntAt(columns.enabled) != 0);
}

void TDrillOptions::readTimeSigRow(const TSqlQuery &query, const TimeSigColumns &columns)
{
    // A second read of the same rows must not list a grouping twice.
    const int code = codeForTimeSigNum(query.valueIntAt(columns.timeSigNum));
    const int groupingNum = query.valueIntAt(columns.groupingNum);
    if (!groupings.contains(code, groupingNum))
        TTimeSigOptions::appendGrouping(groupings, code, groupingNum);
}

void TDrillOptions::setSymbolEnabled(int symbolNum, bool enabled)
{
    // Keeps jazzSymbols sorted by number with one entry per symbol, which the binary search here
    // and in isSymbolEnabled depends on: with 3 and 7 present, 5 goes in before 7. symbolsChanged
    // is not touched, as reading the rows comes through here too.
    const auto it = std::lower_bound(jazzSymbols.begin(), jazzSymbols.end(), symbolNum,
                                     [](const SymbolEntry &entry, int number) { return entry.first < number; });
    if (it != jazzSymbols.end() && it->first == symbolNum)
        it->second = enabled;
    else
        jazzSymbols.insert(it, {symbolNum, enabled});
}

bool TDrillOptions::isSymbolEnabled(int symbolNum, bool defaultValue) const
{
    const auto it = std::lower_bound(jazzSymbols.cbegin(), jazzSymbols.cend(), symbolNum,
                                     [](const SymbolEntry &entry, int number) { return entry.first < number; });
    // A symbol without an entry is neither on nor off, so the caller's default decides.
    return it != jazzSymbols.cend() && it->first == symbolNum ? it->second : defaultValue;
}

bool TDrillOptions::getDrillOptionsNum(TTaskResult &result, TSqlQuery &query, int &optionsNum)
{
    if (!query.exec(result, QStringLiteral("select drill_options_num from PROC_NEW_DRILL_OPTIONS")))
        return false;
    // The query itself succeeded but gave no row, so the error text is set here by hand.
    if (!query.next()) {
        result.setError(QStringLiteral("Unable to sql.next on PROC_NEW_DRILL_OPTIONS."), TErrorTypeNS::etGeneralError);
        return false;
    }
    optionsNum = query.valueIntAt(0);
    return true;
}

bool TDrillOptions::takeNumber(TTaskResult &result, TSqlQuery &query)
{
    // Options that have a number keep it, so further calls ask for no new one.
    if (drillOptionsNum > 0)
        return true;
    int number = 0;
    if (!getDrillOptionsNum(result, query, number))
        return false;
    drillOptionsNum = number;
    // None of the four tables has rows under the new number yet, so every part has to be written,
    // changed or not.
    setAllChanged();
    // The owners write their own row again while the number is 0 (and it names options
    // that a rolled-back transaction never stored), so the number goes with the rollback.
    registerUndo(query, [](TDrillOptions &options) {
        options.drillOptionsNum = 0;
        options.setAllChanged();
    });
    return true;
}

bool TDrillOptions::writeOptions(TTaskResult &result, TSqlQuery &query)
{
    if (!takeNumber(result, query))
        return false;

    // takeNumber sets this flag along with a new number, so the row in the main table is written
    // before the rows of the other three that refer to it.
    if (optionsChanged) {
        const QSqlDatabase &database = query.connection();
        if (!query.prepareInsert(result, optionsTable, TSqlQuery::uoiUpdateOrInsert))
            return false;
        query.bindInt(QStringLiteral(":DRILL_OPTIONS_NUM"), drillOptionsNum);
        query.bindBool(QStringLiteral(":RHYTHM_US"), rhythmUS);
        query.bindBool(QStringLiteral(":RHYTHM_UK"), rhythmUK);
        query.bindInt(QStringLiteral(":SOLFEGE_DO_STYLE"), int(solfege.doStyle));
        query.bindInt(QStringLiteral(":INSTRUMENT_NUMBER"), instrumentNumber);
        query.bindBool(QStringLiteral(":RANDOM_INSTRUMENT"), randomInstrument);
        query.bindInt(QStringLiteral(":DRUM_NUMBER"), drumNumber);
        query.bindInt(QStringLiteral(":DRUM_NUMBER_TAP"), drumNumberTap);
        query.bindInt(QStringLiteral(":DRUM_NUMBER_TAP_LEFT"), drumNumberTapLeft);
        query.bindInt(QStringLiteral(":DRUM_NUMBER_TAP_RIGHT"), drumNumberTapRight);
        query.bindInt(QStringLiteral(":METRONOME_START"), metronomeStart);
        query.bindInt(QStringLiteral(":METRONOME_BEAT"), metronomeBeat);
        query.bindInt(QStringLiteral(":CADENCE_TERMINOLOGY"), cadenceTerminology);
        if (TSqlSchema::hasField(database, optionsTable, QStringLiteral("ALLOW_PLAY_PAUSE")))
            query.bindBool(QStringLiteral(":ALLOW_PLAY_PAUSE"), allowPlayPause);
        // One column stands for the whole group: the five mixer and metronome type columns are
        // written together or not at all. A column added separately needs a check of its own.
        if (TSqlSchema::hasField(database, optionsTable, QStringLiteral("MIXER_AVAILABLE"))) {
            query.bindInt(QStringLiteral(":MIXER_AVAILABLE"), mixerAvailable);
            query.bindInt(QStringLiteral(":MIXER_MIN_VOLUME"), mixerMinVolume);
            query.bindInt(QStringLiteral(":METRONOME_TYPE_SIMPLE"), metronomeTypeSimple);
            query.bindInt(QStringLiteral(":METRONOME_TYPE_COMP"), metronomeTypeComp);
            query.bindInt(QStringLiteral(":METRONOME_TYPE_OTHER"), metronomeTypeOther);
        }
        if (TSqlSchema::hasField(database, optionsTable, QStringLiteral("PARWRI_RULESET_NUM"))) {
            query.bindInt(QStringLiteral(":PARWRI_RULESET_NUM"), parwriRulesetNum, TSqlQuery::nmEmptyIsNull, 0);
            query.bindInt(QStringLiteral(":PARWRI_MAX_CHECKS"), parwriMaxChecks);
        }
        if (TSqlSchema::hasField(database, optionsTable, QStringLiteral("FIG_CHORDS_SYSTEM")))
            query.bindInt(QStringLiteral(":FIG_CHORDS_SYSTEM"), figChordsSystem);
        // This check also covers PIANO_ROLL_OPTIONS.
        if (TSqlSchema::hasField(database, optionsTable, QStringLiteral("COUPOI_RULESET_NUM"))) {
            query.bindInt(QStringLiteral(":COUPOI_RULESET_NUM"), coupoiRulesetNum, TSqlQuery::nmEmptyIsNull, 0);
            query.bindInt(QStringLiteral(":COUPOI_MAX_CHECKS"), coupoiMaxChecks);
            // Nothing is masked here, so each of the three has to lie within 0 to 15. An octave
            // code of 16 would come back as 0, with its bit counted among the piano roll labels.
            query.bindInt(QStringLiteral(":PIANO_ROLL_OPTIONS"),
                          middleCOctaveCode | (pianoRollLabels << 4) | (keyboardLabels << 8));
        }
        if (!query.exec(result))
            return false;
    }
    // Any failure returns before the flags are cleared, so the next call writes the same parts
    // again.
    if (solfegeChanged && !writeSolfegeSyllables(result, query))
        return false;
    if (symbolsChanged && !writeSymbols(result, query))
        return false;
    if (groupingsChanged && !writeTimeSigs(result, query))
        return false;
    if (optionsChanged || solfegeChanged || symbolsChanged || groupingsChanged) {
        // The flags are captured by value before they are cleared below. A rollback joins them
        // with the current ones by "or", so that changes made after this write are still marked.
        // Together with the undo action from takeNumber the outcome is the same in either order.
        registerUndo(query, [options = optionsChanged, solfege = solfegeChanged, symbols = symbolsChanged,
                             groupings = groupingsChanged](TDrillOptions &self) {
            self.optionsChanged = self.optionsChanged || options;
            self.solfegeChanged = self.solfegeChanged || solfege;
            self.symbolsChanged = self.symbolsChanged || symbols;
            self.groupingsChanged = self.groupingsChanged || groupings;
        });
    }
    optionsChanged = false;
    solfegeChanged = false;
    symbolsChanged = false;
    groupingsChanged = false;
    return true;
}

// Run when the caller's transaction rolls back; nothing is registered without one, as then
// every statement stood on its own.
void TDrillOptions::registerUndo(TSqlQuery &query, std::function<void(TDrillOptions &)> action)
{
    // The action may run after these options are gone. It holds a weak reference to mLife and
    // touches self only while that has not expired.
    TRecordListUndo::addUndoAction(query, [life = mLife.weak(), self = this, action = std::move(action)] {
        if (!life.expired())
            action(*self);
    });
}

bool TDrillOptions::writeSolfegeSyllables(TTaskResult &result, TSqlQuery &query)
{
    if (!query.prepareInsert(result, solfegeTable, TSqlQuery::uoiUpdateOrInsert))
        return false;
    // Bound once and used for both rows; only the block and the syllables are bound anew in the
    // loop.
    query.bindInt(QStringLiteral(":DRILL_OPTIONS_NUM"), drillOptionsNum);
    static const char *const prefixes[3] = {"BASE", "SHARP", "FLAT"};
    for (int block = 0; block < 2; ++block) {
        // 0 is the fixed do row and 1 the movable one, as readSolfegeRow takes them.
        query.bindInt(QStringLiteral(":SYLLABLES_MOVABLE"), block);
        for (int accidental = 0; accidental < 3; ++accidental) {
            for (int degree = 1; degree <= 7; ++degree)
                query.bindString(QLatin1Char(':') + degreeColumn(prefixes[accidental], degree),
                                 solfege.syllableTexts[syllableSlot(block, degree, accidental)]);
        }
        if (!query.exec(result))
            return false;
    }
    return true;
}

bool TDrillOptions::writeSymbols(TTaskResult &result, TSqlQuery &query)
{
    // Symbol rows are updated or added, never deleted: a symbol that is switched off keeps its row
    // with ENABLED false. An empty list therefore leaves the table as it is.
    if (jazzSymbols.isEmpty())
        return true;
    if (!query.prepareInsert(result, symbolTable, TSqlQuery::uoiUpdateOrInsert))
        return false;
    query.bindInt(QStringLiteral(":DRILL_OPTIONS_NUM"), drillOptionsNum);
    for (const auto &[symbolNum, enabled] : std::as_const(jazzSymbols)) {
        query.bindInt(QStringLiteral(":SYMBOL_NUM"), symbolNum);
        query.bindBool(QStringLiteral(":ENABLED"), enabled);
        if (!query.exec(result))
            return false;
    }
    return true;
}

bool TDrillOptions::writeTimeSigs(TTaskResult &result, TSqlQuery &query)
{
    // Groupings can be taken out of the selection, and updating or inserting the current ones
    // would leave the rows of those taken out. All rows of this number are deleted first, so an
    // empty selection is stored as no rows.
    if (!query.exec(result, QStringLiteral("DELETE FROM %1 where DRILL_OPTIONS_NUM = %2")
                                .arg(timeSigTable, QString::number(drillOptionsNum))))
        return false;
    if (groupings.isEmpty())
        return true;
    if (!query.prepareInsert(result, timeSigTable, TSqlQuery::uoiUpdateOrInsert))
        return false;
    query.bindInt(QStringLiteral(":DRILL_OPTIONS_NUM"), drillOptionsNum);
    for (auto it = groupings.cbegin(); it != groupings.cend(); ++it) {
        const int timeSigNum = timeSigNumForCode(it.key());
        // Such a grouping is logged and passed over; the others are still stored and the write
        // counts as successful.
        if (timeSigNum < 0) {
            qCWarning(lcDrillOptions) << "grouping" << it.value() << "of time signature code" << it.key()
                                      << "not stored: no such time signature";
            continue;
        }
        query.bindInt(QStringLiteral(":TIME_SIG_NUM"), timeSigNum);
        query.bindInt(QStringLiteral(":GROUPING_NUM"), it.value());
        if (!query.exec(result))
            return false;
    }
    return true;
}
