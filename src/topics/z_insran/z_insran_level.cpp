/*
 * Checks, loads and saves a level's two range switches and its instruments. The switches travel
 * with the level's own row, where bindValues and readValues must pair the same column with the
 * same index. The instruments travel as child rows found by levelNum, which must therefore be set
 * before readChildren or writeChildren runs.
 */
#include "topics/z_insran/z_insran_level.h"

#include "database/sql/sql_query.h"

const QString InsRanRangeComfortableColumn = QStringLiteral("RANGE_COMFORTABLE");
const QString InsRanRangeProColumn = QStringLiteral("RANGE_PRO");

namespace {

constexpr int MinimumInstruments = 2;

} // namespace

TZInsRanLevel::TZInsRanLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TZInsRanLevel::~TZInsRanLevel() = default;

QString TZInsRanLevel::check() const
{
    // The range types are tested first, so a level that fails both tests reports this message.
    if (!rangeTypes[0] && !rangeTypes[1])
        return tr("You must select at least one range type!");
    return instruments.check(MinimumInstruments);
}

void TZInsRanLevel::bindValues(TSqlQuery &query) const
{
    query.bindBool(InsRanRangeComfortableColumn, rangeTypes[0]);
    query.bindBool(InsRanRangeProColumn, rangeTypes[1]);
}

void TZInsRanLevel::readValues(TSqlQuery &query)
{
    rangeTypes[0] = query.valueBool(InsRanRangeComfortableColumn);
    rangeTypes[1] = query.valueBool(InsRanRangeProColumn);
}

bool TZInsRanLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    return instruments.readChildren(result, batch, levelNum);
}

bool TZInsRanLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    return instruments.writeChildren(result, database, levelNum);
}

namespace {

void registerInstrumentRangeLevel()
{
    qRegisterMetaType<TZInsRanLevel>();
}

} // namespace

// Runs when the application object is constructed; from then on the level type can be found by its
// name.
Q_COREAPP_STARTUP_FUNCTION(registerInstrumentRangeLevel)
