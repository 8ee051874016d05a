#include "content/topics/generic_level.h"

#include "database/topic_levels/topic_level_batch.h"

namespace {

const QString ControllerTable = QStringLiteral("L_CONTROLLER");

} // namespace

TGenericLevel::TGenericLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TGenericLevel::~TGenericLevel() = default;

QString TGenericLevel::check() const
{
    return {};
}

void TGenericLevel::bindValues(TSqlQuery &) const
{
}

void TGenericLevel::initDefaults()
{
}

void TGenericLevel::readValues(TSqlQuery &)
{
}

// A school's own topic fetches its controller row; a supplied library topic's batch holds
// none, and its levels offer no controllers.
bool TGenericLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    if (!batch.hasTable(ControllerTable))
        return true;
    return controllers.readChildren(result, batch, levelNum);
}

bool TGenericLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    return controllers.writeChildren(result, database, levelNum);
}
