#include "topics/z_rhytap/z_rhytap_level.h"

TZRhyTapLevel::TZRhyTapLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TZRhyTapLevel::~TZRhyTapLevel() = default;

QString TZRhyTapLevel::check() const
{
    return rhythm.check(1, 1);
}

bool TZRhyTapLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    return rhythm.readChildren(result, batch, levelNum);
}

bool TZRhyTapLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    return rhythm.writeChildren(result, database, levelNum);
}
