#include "content/topics/generic_level.h"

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

bool TGenericLevel::readChildren(TTaskResult &, TTopicLevelBatch &)
{
    return true;
}

bool TGenericLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    return controllers.writeChildren(result, database, levelNum);
}
