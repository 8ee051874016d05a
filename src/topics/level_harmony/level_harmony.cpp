/*
 * Keeps the settings of a harmony level, moves them to and from the database, checks them and sets
 * up the progression generator from them. Scalar settings go through bindValues and readValues,
 * the per-tonality lists through writeChildren and readChildren, and the topic decides which
 * columns and tables take part. When loading, readValues must come before readChildren, because it
 * empties the tonality list. Each tonality block points back to its level through owner, which
 * every operation that adds or moves blocks has to keep right.
 */
#include "topics/level_harmony/level_harmony.h"

#include "content/harmony/har_data.h"
#include "content/music/key.h"
#include "content/music/time_sig_data.h"
#include "content/progression/har_progression.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/topic_levels/topic_level_batch.h"
#include "topics/level_start_note/starting_pitch.h"

#include <algorithm>

namespace {

// Child tables with one row per selected number, each row keyed by level and tonality. The last
// three are used by the progression topics only.
const QString HarmonyChordTable = QStringLiteral("L_HARMONY_CHORD");
const QString InternalTable = QStringLiteral("L_HARMONY_CAD_INTERNAL");
const QString FinalTable = QStringLiteral("L_HARMONY_CAD_FINAL");
const QString VocabTable = QStringLiteral("L_HARMONY_VOCAB");
const QString HarmonyLevelColumn = QStringLiteral("LEVEL_DEF_NUM");
const QString TonalityColumn = QStringLiteral("TONALITY");

bool hasTonality(const std::vector<std::unique_ptr<TLevelHarmonyTonality>> &list, int number)
{
    return std::any_of(list.cbegin(), list.cend(), [number](const auto &t) { return t->tonality == number; });
}

} // namespace

TLevelHarmony::TLevelHarmony() = default;

TLevelHarmony::~TLevelHarmony() = default;

// Scalars are copied in the initialiser list, while each block is cloned and goes through
// appendTonality, which points its owner at the new level instead of the source. A new field must
// be added here, in the move constructor and in the move assignment.
TLevelHarmony::TLevelHarmony(const TLevelHarmony &other)
    : labelOptions(other.labelOptions)
    , keySigs(other.keySigs)
    , startingPitch(other.startingPitch)
    , lengthInBars(other.lengthInBars)
    , numberOfBars(other.numberOfBars)
    , numberOfChords(other.numberOfChords)
    , numberOfCadences(other.numberOfCadences)
    , tempo(other.tempo)
    , timeSignature(other.timeSignature)
{
    for (const auto &tonality : other.mTonalities)
        appendTonality(std::make_unique<TLevelHarmonyTonality>(*tonality));
}

// The full copy is made first and then moved in, so if copying throws, this level is unchanged.
TLevelHarmony &TLevelHarmony::operator=(const TLevelHarmony &other)
{
    if (this != &other) {
        TLevelHarmony copy(other);
        *this = std::move(copy);
    }
    return *this;
}

TLevelHarmony::TLevelHarmony(TLevelHarmony &&other) noexcept
    : labelOptions(other.labelOptions)
    , keySigs(other.keySigs)
    , startingPitch(other.startingPitch)
    , lengthInBars(other.lengthInBars)
    , numberOfBars(other.numberOfBars)
    , numberOfChords(other.numberOfChords)
    , numberOfCadences(other.numberOfCadences)
    , tempo(other.tempo)
    , timeSignature(other.timeSignature)
    , mTonalities(std::move(other.mTonalities))
{
    // The source ends up with no tonalities but keeps its scalar settings, which are copied, not
    // moved.
    other.mTonalities.clear();
    // The blocks taken over still point to the old level, which may be destroyed next.
    adoptTonalities();
}

TLevelHarmony &TLevelHarmony::operator=(TLevelHarmony &&other) noexcept
{
    if (this != &other) {
        labelOptions = other.labelOptions;
        keySigs = other.keySigs;
        startingPitch = other.startingPitch;
        lengthInBars = other.lengthInBars;
        numberOfBars = other.numberOfBars;
        numberOfChords = other.numberOfChords;
        numberOfCadences = other.numberOfCadences;
        tempo = other.tempo;
        timeSignature = other.timeSignature;
        mTonalities = std::move(other.mTonalities);
        // A vector that has been move-assigned from is valid but its content is unspecified;
        // clearing makes it surely empty.
        other.mTonalities.clear();
        adoptTonalities();
    }
    return *this;
}

void TLevelHarmony::adoptTonalities()
{
    for (const auto &tonality : mTonalities)
        tonality->owner = this;
}

TChordLabelOptions TLevelHarmony::defaultLabelOptions()
{
    TChordLabelOptions options;
    options.labelKind = 0;
    options.terminology = 0;
    options.figuredBass = true;
    options.germanInversionNames = false;
    options.figuredSystem = FiguredSystemNS::FiguredSystem::Unknown;
    return options;
}

bool TLevelHarmony::isProgressionTopic(int topic)
{
    return isAdvancedProgressionTopic(topic) || isBasicProgressionTopic(topic);
}

// This set and the basic one below have no topic in common, and DiatonicChordTopic (128) is in
// neither, so a topic takes at most one of the three paths.
bool TLevelHarmony::isAdvancedProgressionTopic(int topic)
{
    return topic == 158 || topic == 219 || topic == 248;
}

bool TLevelHarmony::isBasicProgressionTopic(int topic)
{
    return topic == 157 || topic == 213 || topic == 249;
}

// The values bound must match the columns of the topic's own table. Topic 128 binds the inversion
// names and MAJOR and MINOR; topic 157 binds the progression settings without MAJOR and MINOR;
// topic 158 binds both of these groups plus the three constants at the end.
void TLevelHarmony::bindValues(TSqlQuery &query, int topic) const
{
    query.bindInt(QStringLiteral(":CS_ROMAN"), labelOptions.terminology);
    query.bindInt(QStringLiteral(":CS_FIGURED_BASS"), labelOptions.figuredBass ? 1 : 0);
    bool bindTonalities = isAdvancedProgressionTopic(topic);
    if (topic == DiatonicChordTopic) {
        query.bindInt(QStringLiteral(":ALTERNATE_INVERSION_NAME"), labelOptions.germanInversionNames ? 1 : 0);
        bindTonalities = true;
    }
    keySigs.bindValues(query);
    if (bindTonalities) {
        // Derived from the blocks present, whether or not they hold any chords.
        query.bindInt(QStringLiteral(":MAJOR"), hasTonality(mTonalities, TLevelHarmonyTonality::MajorTonality) ? 1 : 0);
        query.bindInt(QStringLiteral(":MINOR"), hasTonality(mTonalities, TLevelHarmonyTonality::MinorTonality) ? 1 : 0);
    }
    if (isProgressionTopic(topic)) {
        query.bindInt(QStringLiteral(":LENGTH_BAR"), lengthInBars ? 1 : 0);
        query.bindInt(QStringLiteral(":NUMBER_BAR"), numberOfBars);
        query.bindInt(QStringLiteral(":NUMBER_CHORD"), numberOfChords);
        query.bindInt(QStringLiteral(":NUMBER_CADENCES"), numberOfCadences);
        query.bindInt(QStringLiteral(":TEMPO_SIMP"), tempo);
        // The table stores the time signature's number, not the code kept in memory; readValues
        // converts it back with codeForTimeSigNum.
        query.bindInt(QStringLiteral(":TIME_SIGNATURE"), TTimeSigData::timeSig(timeSignature).timeSigNum);
        bindStartingPitch(startingPitch, query, false);
    }
    if (isAdvancedProgressionTopic(topic)) {
        // The advanced levels always use the whole default vocabulary with any cadence;
        // the columns stay for the readers that still look at them.
        query.bindInt(QStringLiteral(":VOCAB_USEALL"), 0);
        query.bindInt(QStringLiteral(":CADENCE_INTERNAL_USEANY"), 1);
        query.bindInt(QStringLiteral(":CADENCE_FINAL_USEANY"), 1);
    }
}

// Reads the same topic-dependent columns that bindValues writes, except MAJOR, MINOR and the three
// constants of the advanced topics. Label options without a column, such as labelKind and
// figuredSystem, keep the values they had.
void TLevelHarmony::readValues(TSqlQuery &query, int topic)
{
    labelOptions.terminology = query.valueInt(QStringLiteral("CS_ROMAN"));
    labelOptions.figuredBass = query.valueBool(QStringLiteral("CS_FIGURED_BASS"));
    if (topic == DiatonicChordTopic)
        labelOptions.germanInversionNames = query.valueBool(QStringLiteral("ALTERNATE_INVERSION_NAME"));
    keySigs.readValues(query);
    if (isProgressionTopic(topic)) {
        lengthInBars = query.valueBool(QStringLiteral("LENGTH_BAR"));
        numberOfBars = query.valueInt(QStringLiteral("NUMBER_BAR"));
        numberOfChords = query.valueInt(QStringLiteral("NUMBER_CHORD"));
        numberOfCadences = query.valueInt(QStringLiteral("NUMBER_CADENCES"));
        tempo = query.valueInt(QStringLiteral("TEMPO_SIMP"));
        timeSignature = TTimeSigData::codeForTimeSigNum(query.valueInt(QStringLiteral("TIME_SIGNATURE")));
        readStartingPitch(startingPitch, query, false);
    }
    // The tonalities come from the child tables alone; MAJOR and MINOR only mirror them.
    clearTonalities();
}

// Rebuilds the tonality blocks from the child rows. A block appears with the first row that names
// its tonality, so one saved without any numbers does not come back. On false, the rows read so
// far stay in the level.
bool TLevelHarmony::readChildren(TTaskResult &result, TTopicLevelBatch &batch, int levelNum, int topic)
{
    clearTonalities();

    // One reader serves the four tables; the member pointer says which list of the block receives
    // the numbers. A chord row with TONALITY 2 and CHORD_NUM 5 appends 5 to the chords of block 2,
    // creating the block if needed.
    const auto readTable = [&](const QString &table, const QString &column,
                               QList<int> TLevelHarmonyTonality::*list) {
        std::unique_ptr<TSqlQuery> query;
        if (!batch.tableQuery(result, query, levelNum, table))
            return false;
        while (query->next()) {
            const int number = query->valueInt(column);
            (tonality(query->valueInt(TonalityColumn))->*list).append(number);
        }
        // next returns false both at the end of the rows and on an error, so the two are told
        // apart here.
        if (query->hasError()) {
            result.setDatabaseError(query->lastError().text(), query->lastQuery(), 0);
            return false;
        }
        return true;
    };

    if (!readTable(HarmonyChordTable, QStringLiteral("CHORD_NUM"), &TLevelHarmonyTonality::chords))
        return false;
    if (!isProgressionTopic(topic))
        return true;
    return readTable(InternalTable, QStringLiteral("SEQUENCE_NUM"), &TLevelHarmonyTonality::internalCadences)
        && readTable(FinalTable, QStringLiteral("SEQUENCE_NUM"), &TLevelHarmonyTonality::finalCadences)
        && readTable(VocabTable, QStringLiteral("VOCAB_NUM"), &TLevelHarmonyTonality::vocabGroups);
}

// Replaces the level's child rows: old ones are deleted first, then the current lists are
// inserted. The first failure ends the work with false, and no transaction is opened or rolled
// back here, so the earlier steps are then already carried out. For a topic without progressions
// only the chord table is touched.
bool TLevelHarmony::writeChildren(TTaskResult &result, const QSqlDatabase &database, int levelNum, int topic) const
{
    const bool progression = isProgressionTopic(topic);
    const auto deleteRows = [&](const QString &table) {
        TSqlQuery query(database);
        return query.deleteWhere(result, table, HarmonyLevelColumn, levelNum);
    };
    if (!deleteRows(HarmonyChordTable))
        return false;
    if (progression) {
        for (const QString &table : {InternalTable, FinalTable, VocabTable}) {
            if (!deleteRows(table))
                return false;
        }
    }

    using Writer = bool (TLevelHarmonyTonality::*)(TTaskResult &, TSqlQuery &) const;
    // One insert is prepared per table and executed for every number. The level number is bound
    // once and stays bound, while the writer rebinds the tonality for each block and the number
    // for each row.
    const auto writeTable = [&](const QString &table, Writer writer) {
        TSqlQuery query(database);
        if (!query.prepareInsert(result, table))
            return false;
        query.bindInt(HarmonyLevelColumn, levelNum);
        for (const auto &tonality : mTonalities) {
            if (!((*tonality).*writer)(result, query))
                return false;
        }
        return true;
    };

    if (!writeTable(HarmonyChordTable, &TLevelHarmonyTonality::writeChords))
        return false;
    if (!progression)
        return true;
    return writeTable(InternalTable, &TLevelHarmonyTonality::writeCadenceInternal)
        && writeTable(FinalTable, &TLevelHarmonyTonality::writeCadenceFinal)
        && writeTable(VocabTable, &TLevelHarmonyTonality::writeVocab);
}

// Problems common to all topics are tested first, then each block in list order by its own topic
// rules; the first message found is returned.
QString TLevelHarmony::check(int topic) const
{
    if (keySigs.count() == 0)
        return tr("You must select at least one key signature!");
    if (mTonalities.empty())
        return tr("You must select at least one tonality!");
    for (const auto &tonality : mTonalities) {
        const QString problem = tonality->check(topic);
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}

// The pointer stays valid when more tonalities are appended, since the vector holds pointers to
// the blocks, but not after clearTonalities or another load.
TLevelHarmonyTonality *TLevelHarmony::tonality(int tonality)
{
    const int index = tonalityIndex(tonality);
    if (index >= 0)
        return mTonalities.at(size_t(index)).get();
    appendTonality(std::make_unique<TLevelHarmonyTonality>(tonality));
    return mTonalities.back().get();
}

// Takes ownership and ignores null. Duplicates are not looked for: with two blocks of the same
// number, tonalityIndex finds the first only.
void TLevelHarmony::appendTonality(std::unique_ptr<TLevelHarmonyTonality> tonality)
{
    if (!tonality)
        return;
    tonality->owner = this;
    mTonalities.push_back(std::move(tonality));
}

void TLevelHarmony::clearTonalities()
{
    mTonalities.clear();
}

int TLevelHarmony::tonalityIndex(int tonality) const
{
    for (size_t i = 0; i < mTonalities.size(); ++i) {
        if (mTonalities.at(i)->tonality == tonality)
            return int(i);
    }
    return -1;
}

QString TLevelHarmony::tonalityWithTooFewChords() const
{
    for (const auto &tonality : mTonalities) {
        if (tonality->chords.size() < 2)
            return tonality->displayName();
    }
    return QString();
}

TLevelHarmonyTonality *TLevelHarmony::chooseTonalityBlock() const
{
    // Tested before the draw, so that the random function gets a bound of at least 1.
    if (mTonalities.empty())
        return nullptr;
    return mTonalities.at(size_t(TRandom::randomInt64(qint64(mTonalities.size())))).get();
}

// The parameters are set in every case. Without a tonality the method stops there, leaving the
// generator's key, vocabulary and cadences untouched. Otherwise a single random block supplies all
// three, so they belong to the same tonality.
void TLevelHarmony::fillProgressionOptions(THar_Progression &generator, bool thirdFlag, bool advanced,
                                           bool clearCount) const
{
    THar_ProgressionParams params;
    params.advanced = advanced;
    params.anacrusis = false;
    params.aural = thirdFlag;
    params.cadences = numberOfCadences;
    params.labelOptions = labelOptions;
    params.lengthInBars = lengthInBars;
    // The unit follows lengthInBars: with the defaults the length is 4 bars; with lengthInBars
    // false and numberOfChords 6 it is 6 chords.
    params.length = lengthInBars ? numberOfBars : numberOfChords;
    params.timeSignature = timeSignature;
    params.voiceLeading = true;
    // Without clearCount the parameter keeps the default of THar_ProgressionParams.
    if (clearCount)
        params.maxAltoBelowTenor = 0;
    generator.setParameters(params);

    const TLevelHarmonyTonality *picked = chooseTonalityBlock();
    if (!picked)
        return;

    // The key signature is drawn separately from the level's selection and combined with the
    // picked tonality.
    generator.setKey(TKey(TTonality(picked->tonality), keySigs.chooseKeySig()));

    const THarData &data = THarData::instance();
    const THar_DBVocab *vocab = nullptr;
    // Advanced topics use the fixed default vocabulary of a major or minor block and ignore its
    // vocabGroups; any other tonality leaves vocab null. Basic topics draw one of the block's
    // groups, so each question rests on a single group.
    if (advanced) {
        if (picked->tonality == TLevelHarmonyTonality::MajorTonality)
            vocab = data.vocab(TLevelHarmonyTonality::DefaultMajorVocab);
        else if (picked->tonality == TLevelHarmonyTonality::MinorTonality)
            vocab = data.vocab(TLevelHarmonyTonality::DefaultMinorVocab);
    } else if (!picked->vocabGroups.isEmpty()) {
        const int number = picked->vocabGroups.at(TRandom::randomInt64(picked->vocabGroups.size()));
        vocab = data.vocab(number);
    }
    // With no vocabulary found, the generator keeps the one it had, but the cadences below are
    // still replaced.
    if (vocab)
        generator.setVocab(vocab, picked->chords);
    generator.setCadences(picked->internalCadences, picked->finalCadences);
}
