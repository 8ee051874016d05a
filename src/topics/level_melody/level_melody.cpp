/*
 * Holds a level's melody material per tonality, loads and stores it in three tables, and sets the
 * parameters of a melody from a random tonality. The first table has a row per tonality; the other
 * two hold scale degrees and note sets, which refer to it by tonality number. Reading therefore
 * needs the tonalities before the lists. The tonalities are owned through raw pointers, so
 * copying, assigning and clearing have to keep each object in exactly one block.
 */
#include "topics/level_melody/level_melody.h"

#include "content/melody/mel_params.h"
#include "content/music/interval.h"
#include "content/music/tonality_data.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/topic_levels/topic_level_batch.h"

#include <memory>

namespace {

const QString TonalityTable = QStringLiteral("L_MELODY_TONALITY");
const QString ScaDegTable = QStringLiteral("L_MELODY_SCADEG");
const QString NoteSetTable = QStringLiteral("L_MELODY_NOTESET");
const QString LevelKey = QStringLiteral("LEVEL_DEF_NUM");

} // namespace

// Each tonality is copied as an object; copying the pointers would make two destructors delete the
// same tonalities.
TLevelMelody::TLevelMelody(const TLevelMelody &other)
{
    for (const TLevelMelodyTonality *tonality : other.mTonalities)
        mTonalities.append(new TLevelMelodyTonality(*tonality));
}

TLevelMelody &TLevelMelody::operator=(const TLevelMelody &other)
{
    if (this != &other) {
        // The copy is completed before this block changes. After the swap, the old tonalities
        // belong to the local copy, whose destructor deletes them.
        TLevelMelody copy(other);
        mTonalities.swap(copy.mTonalities);
    }
    return *this;
}

TLevelMelody::~TLevelMelody()
{
    clear();
}

void TLevelMelody::clear()
{
    clearTonalities();
}

void TLevelMelody::clearTonalities()
{
    // Deleting leaves the pointers in the list, so it must be emptied straight afterwards.
    // Pointers obtained earlier through tonalities() are invalid from here on.
    qDeleteAll(mTonalities);
    mTonalities.clear();
}

void TLevelMelody::append(TLevelMelodyTonality *tonality)
{
    mTonalities.append(tonality);
}

bool TLevelMelody::readChildren(TTaskResult &result, TTopicLevelBatch &batch, int levelNum)
{
    clearTonalities();

    std::unique_ptr<TSqlQuery> query;
    if (!batch.tableQuery(result, query, levelNum, TonalityTable))
        return false;
    while (query->next()) {
        auto tonality = std::make_unique<TLevelMelodyTonality>();
        tonality->readValues(*query);
        mTonalities.append(tonality.release());
    }
    if (!query->fetchEnded(result))
        return false;

    // Reads one of the two list tables; the member pointer says which list of the tonality
    // receives the values. The query object is reused, so the previous result must be finished
    // with before the call.
    const auto readList = [&](const QString &table, const QString &column, QList<int> TLevelMelodyTonality::*list) {
        if (!batch.tableQuery(result, query, levelNum, table))
            return false;
        while (query->next()) {
            const int tonalityNum = query->valueInt(QStringLiteral("TONALITY_NUM"));
            const int value = query->valueInt(column);
            for (TLevelMelodyTonality *tonality : std::as_const(mTonalities)) {
                if (tonality->tonality == tonalityNum) {
                    (tonality->*list).append(value);
                    // A value goes to the first tonality with its number only.
                    break;
                }
            }
        }
        return query->fetchEnded(result);
    };
    // The second table is read only if the first one succeeded.
    return readList(ScaDegTable, QStringLiteral("SCA_DEG_NUM"), &TLevelMelodyTonality::scaleDegrees)
        && readList(NoteSetTable, QStringLiteral("NOTESET_NUM"), &TLevelMelodyTonality::noteSets);
}

bool TLevelMelody::writeChildren(TTaskResult &result, const QSqlDatabase &database, int levelNum) const
{
    TSqlQuery query(database);
    // All three tables are emptied before the first insert, so values of tonalities no longer in
    // the level disappear too.
    for (const QString &table : {TonalityTable, ScaDegTable, NoteSetTable}) {
        if (!query.deleteWhere(result, table, LevelKey, levelNum))
            return false;
    }

    if (!query.prepareInsert(result, TonalityTable))
        return false;
    for (const TLevelMelodyTonality *tonality : mTonalities) {
        tonality->bindValues(query, levelNum);
        if (!query.exec(result))
            return false;
    }

    // Preparing replaces the previous insert in the same query, so all rows of one table are
    // written before the next table starts. That takes three prepares, however many tonalities
    // there are.
    if (!query.prepareInsert(result, ScaDegTable))
        return false;
    for (const TLevelMelodyTonality *tonality : mTonalities) {
        if (!tonality->writeScaDeg(result, query, levelNum))
            return false;
    }

    if (!query.prepareInsert(result, NoteSetTable))
        return false;
    for (const TLevelMelodyTonality *tonality : mTonalities) {
        if (!tonality->writeNoteSets(result, query, levelNum))
            return false;
    }
    return true;
}

QString TLevelMelody::check() const
{
    if (mTonalities.isEmpty())
        return tr("You must select at least one tonality for your melodies!");
    for (const TLevelMelodyTonality *tonality : mTonalities) {
        // Only note sets are required; missing scale degrees are not reported. The first tonality
        // without note sets ends the check.
        if (tonality->noteSets.isEmpty()) {
            return TLevelMelodyTonality::tr("You haven't selected any scale degree GROUPs for the tonality of %1.")
                .arg(TTonalityData::instance().item(tonality->tonality).name.text());
        }
    }
    return QString();
}

void TLevelMelody::chooseTonality(TMel_Params &parameters) const
{
    if (mTonalities.isEmpty())
        return;
    const TLevelMelodyTonality *tonality = mTonalities.at(qsizetype(TRandom::randomInt64(mTonalities.size())));
    // Only the tonality of the key is set; its signature stays as the caller left it.
    parameters.key.keyTonality = TTonality(tonality->tonality);
    if (!tonality->noteSets.isEmpty())
        parameters.noteSetNum = tonality->noteSets.at(qsizetype(TRandom::randomInt64(tonality->noteSets.size())));
    // The stored maximum is in semitones and is converted to an interval code: 12 goes through the
    // conversion, while 0 or less means no limit.
    parameters.maxInterval = tonality->intervalMax > 0 ? int(intervalFromSemitones(tonality->intervalMax))
                                                       : int(TIntervalNameNS::intNone);
}
