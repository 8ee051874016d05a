/*
 * Loads and stores a level's instruments as a list of numbers in one table, checks that enough are
 * selected, and draws a key range from them. Reading turns stored numbers into catalogue
 * instruments, and writing goes back from the instruments to their numbers. The check and the draw
 * use only the list in memory.
 */
#include "topics/level_instrument/level_instrument.h"

#include "content/reference/instrument_data.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/topic_levels/topic_level_batch.h"

#include <QtSql/QSqlRecord>

#include <memory>

namespace {

const QString InstrumentTable = QStringLiteral("L_INSTRUMENT");
const QString InstrumentColumn = QStringLiteral("INSTRUMENT_NUM");

} // namespace

QString TLevelInstrument::check(int minimum) const
{
    if (instruments.size() >= minimum)
        return QString();
    if (minimum == 1)
        return tr("You must select at least one instrument!");
    return tr("You must select at least %1 instruments!").arg(minimum);
}

bool TLevelInstrument::readChildren(TTaskResult &result, TTopicLevelBatch &batch, int levelNum)
{
    std::unique_ptr<TSqlQuery> query;
    if (!batch.tableQuery(result, query, levelNum, InstrumentTable))
        return false;
    // The position is looked up once for all rows; a negative one means the result has no such
    // column.
    const int column = query->record().indexOf(InstrumentColumn);
    if (column < 0) {
        result.setDatabaseError(
            QStringLiteral("subLevelRead: Unknown field %1 in table %2.").arg(InstrumentColumn, InstrumentTable),
            QString(), 0);
        return false;
    }
    QList<int> numbers;
    while (query->next())
        numbers.append(query->valueIntAt(column));
    // next() returns false at the end of the rows and on a failure alike, so the error has to be
    // asked for. Returning here leaves instruments as it was before the call.
    if (query->hasError()) {
        result.setDatabaseError(query->lastError().text(), query->lastQuery(), 0);
        return false;
    }
    TInstrumentData::instance().instrumentsByNumbers(numbers, instruments);
    return true;
}

bool TLevelInstrument::writeChildren(TTaskResult &result, const QSqlDatabase &database, int levelNum) const
{
    TSqlQuery query(database);
    return query.intListReplace(result, InstrumentTable, QStringLiteral("LEVEL_DEF_NUM"), levelNum, InstrumentColumn,
                                instruments.numbers());
}

QSharedPointer<TInstrumentKeyRange> TLevelInstrument::chooseOtherInstrument(const TInstrumentKeyRange &excluded) const
{
    if (instruments.isEmpty())
        return nullptr;
    // The bound is needed because no draw can succeed when every range of the level has the
    // excluded key. An instrument without key ranges uses up an attempt too.
    for (int attempt = 0; attempt < MaxTries; ++attempt) {
        const QSharedPointer<TInstrument> instrument = instruments.randomInstrument();
        if (!instrument || instrument->keyRanges.isEmpty())
            continue;
        const QSharedPointer<TInstrumentKeyRange> range =
            instrument->keyRanges.at(TRandom::randomInt(int(instrument->keyRanges.size())));
        if (range && !(range->key == excluded.key))
            return range;
    }
    return nullptr;
}
