/*
 * Loads, saves and checks the time signatures of a rhythm level and draws from them at random for
 * a question. Reading takes three passes in a fixed order: the time signature rows create the
 * blocks, then the note rows and the fragment rows are hung onto the block with the same time
 * signature. Writing goes the other way, clearing the three tables and inserting everything from
 * memory. The answer lists are drawn from the same blocks, with the correct answer added and its
 * position looked up after sorting.
 */
#include "topics/level_rhythm/level_rhythm.h"

#include "content/music/time_sig_data.h"
#include "content/rhythm_gen/rhy_db_fragment_list.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/topic_levels/topic_level_batch.h"

#include <algorithm>
#include <memory>

namespace {

const QString TimeTable = QStringLiteral("L_RHYTHM_TIME");
const QString NoteTable = QStringLiteral("L_RHYTHM_NOTE");
const QString FragmentTable = QStringLiteral("L_RHYTHM_FRAGMENT");
const QString TimeSigColumn = QStringLiteral("TIME_SIG_NUM");

// 2/2 and 4/4, and 3/4 and 6/8, fill a bar of the same length: by ear one cannot be told
// from the other, so neither is offered as a wrong answer for the other.
int equivalentTimeSig(int timeSig)
{
    // The pairs work in both directions: 0 gives 8 and 8 gives 0. The -1 for all other codes
    // equals no entry of availableTimeSigs, so a caller can compare against it without a special
    // case.
    switch (timeSig) {
    case 0:
        return 8;
    case 8:
        return 0;
    case 7:
        return 20;
    case 20:
        return 7;
    default:
        return -1;
    }
}

} // namespace

TLevelRhythm::TLevelRhythm()
    : availableTimeSigs{0, 1, 2, 6, 7, 8, 9, 10, 11, 17, 19, 20, 21, 22, 23}
{
}

TLevelRhythm::~TLevelRhythm()
{
    // The list holds plain pointers, so its own destructor would not delete the blocks.
    clearTimeSigs();
}

QString TLevelRhythm::check(int minTimeSigs, int minNotes) const
{
    // With minTimeSigs 0 an empty level passes, because the loop below then has nothing to check.
    if (timeSigs.size() < minTimeSigs) {
        if (minTimeSigs == 1)
            return tr("You must select at least one time signature!");
        return tr("You must select at least %1 time signatures!").arg(minTimeSigs);
    }
    for (const TLevelRhythmTimeSig *timeSig : timeSigs) {
        // Stops at the first block with a problem, so only one message is reported. A block's
        // check may generate trial rhythms, which makes this more than a comparison of fields.
        const QString message = timeSig->check(minNotes);
        if (!message.isEmpty())
            return message;
    }
    return QString();
}

bool TLevelRhythm::readChildren(TTaskResult &result, TTopicLevelBatch &batch, int levelNum)
{
    // Clearing first keeps a second read from doubling the blocks. It also means that a read that
    // fails later leaves the list empty or partly filled, not as it was.
    clearTimeSigs();
    std::unique_ptr<TSqlQuery> query;
    if (!batch.tableQuery(result, query, levelNum, TimeTable))
        return false;
    while (query->next()) {
        // The unique_ptr owns the block until release() hands it to the list; a block that is not
        // appended is deleted at the end of the iteration.
        auto timeSig = std::make_unique<TLevelRhythmTimeSig>();
        timeSig->readValues(*query);
        // A time signature the data does not know would be written back as another one.
        if (timeSig->timeSig != TTimeSigNS::tsNone)
            timeSigs.append(timeSig.release());
    }
    // next() returns false at the end of the rows and on an error alike, so the loop ending is not
    // proof that all rows were read.
    if (!query->fetchEnded(result))
        return false;

    // Rows of a time signature the level does not hold, or that is not known, are left out.
    auto blockOf = [this](const TSqlQuery &row, int timeSigAt) -> TLevelRhythmTimeSig * {
        // The tables hold database numbers and the blocks hold program codes, so the number is
        // converted before the search.
        const int index = indexOfTimeSig(TTimeSigData::codeForTimeSigNum(row.valueIntAt(timeSigAt)));
        return index < 0 ? nullptr : timeSigs.at(index);
    };

    if (!batch.tableQuery(result, query, levelNum, NoteTable))
        return false;
    {
        // Column positions are looked up once here, so the loop does not search by name for each
        // row.
        const QSqlRecord columns = query->record();
        const int timeSigAt = columns.indexOf(TimeSigColumn);
        const int durationAt = columns.indexOf(QStringLiteral("DURATION"));
        const int dottedAt = columns.indexOf(QStringLiteral("DOTTED"));
        const int restAt = columns.indexOf(QStringLiteral("REST"));
        while (query->next()) {
            if (TLevelRhythmTimeSig *timeSig = blockOf(*query, timeSigAt)) {
                timeSig->notes.append(TDuration(query->valueIntAt(durationAt), query->valueIntAt(dottedAt),
                                                query->valueIntAt(restAt) != 0));
            }
        }
    }
    if (!query->fetchEnded(result))
        return false;

    if (!batch.tableQuery(result, query, levelNum, FragmentTable))
        return false;
    const TRhy_DBFragmentList &fragmentList = TRhy_DBFragmentList::instance();
    const QSqlRecord columns = query->record();
    const int timeSigAt = columns.indexOf(TimeSigColumn);
    const int rhythmAt = columns.indexOf(QStringLiteral("RHYTHM_NUM"));
    while (query->next()) {
        TLevelRhythmTimeSig *timeSig = blockOf(*query, timeSigAt);
        const int rhythmNum = query->valueIntAt(rhythmAt);
        const int index = fragmentList.indexOf(rhythmNum);
        // The index must be tested before at(index) is used. What is stored is the RHYTHM_NUM, not
        // the index, and the fragment library decides which of the two lists it belongs to.
        if (!timeSig || index < 0)
            continue;
        (fragmentList.at(index)->hasTuplets ? timeSig->tupletFragments : timeSig->fragments).append(rhythmNum);
    }
    return query->fetchEnded(result);
}

bool TLevelRhythm::writeChildren(TTaskResult &result, const QSqlDatabase &database, int levelNum) const
{
    TSqlQuery query(database);
    // All old rows go before the first insert. A failure from here on returns with the tables half
    // rewritten, so the caller has to roll its transaction back.
    for (const QString &table : {TimeTable, NoteTable, FragmentTable}) {
        if (!query.deleteWhere(result, table, QStringLiteral("LEVEL_DEF_NUM"), levelNum))
            return false;
    }

    TSqlQuery timeQuery(database);
    // Prepared once, then bound anew and executed for each block.
    if (!timeQuery.prepareInsert(result, TimeTable))
        return false;
    for (const TLevelRhythmTimeSig *timeSig : timeSigs) {
        timeSig->bindValues(timeQuery, levelNum);
        if (!timeQuery.exec(result))
            return false;
    }

    TSqlQuery noteQuery(database);
    if (!noteQuery.prepareInsert(result, NoteTable))
        return false;
    for (const TLevelRhythmTimeSig *timeSig : timeSigs) {
        if (!timeSig->writeNotes(result, noteQuery, levelNum))
            return false;
    }

    TSqlQuery fragmentQuery(database);
    if (!fragmentQuery.prepareInsert(result, FragmentTable))
        return false;
    for (const TLevelRhythmTimeSig *timeSig : timeSigs) {
        if (!timeSig->writeFragments(result, fragmentQuery, levelNum))
            return false;
    }
    return true;
}

void TLevelRhythm::clearTimeSigs()
{
    // qDeleteAll deletes the blocks but leaves their pointers in the list, so clear() has to
    // follow. Pointers handed out by chooseTimeSig are invalid after this.
    qDeleteAll(timeSigs);
    timeSigs.clear();
}

int TLevelRhythm::indexOfTimeSig(int timeSig) const
{
    for (qsizetype i = 0; i < timeSigs.size(); ++i) {
        if (timeSigs.at(i)->timeSig == timeSig)
            return int(i);
    }
    return -1;
}

TLevelRhythmTimeSig *TLevelRhythm::chooseTimeSig() const
{
    if (timeSigs.isEmpty())
        return nullptr;
    // The block still belongs to the list; the caller must not delete it.
    return timeSigs.at(TRandom::randomInt64(timeSigs.size()));
}

QStringList TLevelRhythm::meterTypeNames() const
{
    QStringList names;
    for (const TLevelRhythmTimeSig *timeSig : timeSigs) {
        const QString name = TTimeSigData::meterTypeName(timeSig->timeSig);
        // Several time signatures can share a metre type, so a level with three of them may give
        // only two names.
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

int TLevelRhythm::chooseMeterTypeChoices(QStringList &choices, int wrongCount, int correctTimeSig) const
{
    choices.clear();
    const QString correct = TTimeSigData::meterTypeName(correctTimeSig);
    QStringList pool = meterTypeNames();
    // The names in the pool are unique, so removing one occurrence is enough to keep the correct
    // name from being drawn as a wrong one.
    pool.removeOne(correct);
    // Taking each drawn name out of the pool prevents duplicates. With three metre types in the
    // level and wrongCount 4, two wrong names are drawn and the list ends up with three answers.
    for (int i = 0; i < wrongCount && !pool.isEmpty(); ++i)
        choices.append(pool.takeAt(TRandom::randomInt64(pool.size())));
    choices.append(correct);
    std::sort(choices.begin(), choices.end());
    // Looked up after the sort, since sorting moves the correct name away from the end.
    return int(choices.indexOf(correct));
}

int TLevelRhythm::chooseTimeSigChoices(QStringList &choices, int wrongCount, int correctTimeSig) const
{
    choices.clear();
    const int equivalent = equivalentTimeSig(correctTimeSig);
    QList<int> pool;
    for (const TLevelRhythmTimeSig *timeSig : timeSigs) {
        // For a correct code of 8 the equivalent is 0, so a level with 0, 2, 7 and 8 leaves 2 and
        // 7 in the pool.
        if (timeSig->timeSig != correctTimeSig && timeSig->timeSig != equivalent)
            pool.append(timeSig->timeSig);
    }
    QList<int> chosen;
    for (int i = 0; i < wrongCount && !pool.isEmpty(); ++i)
        chosen.append(pool.takeAt(TRandom::randomInt64(pool.size())));
    chosen.append(correctTimeSig);
    // Sorting is done on the codes because the order comes from the time signatures themselves,
    // not from the text of their names.
    std::stable_sort(chosen.begin(), chosen.end(), [](int a, int b) {
        return TTimeSigData::timeSig(a).lessThan(TTimeSigData::timeSig(b));
    });
    for (const int timeSig : chosen)
        choices.append(TTimeSigData::timeSigName(timeSig));
    // choices was filled from chosen in the same order, so an index into one is valid for the
    // other.
    return int(chosen.indexOf(correctTimeSig));
}
