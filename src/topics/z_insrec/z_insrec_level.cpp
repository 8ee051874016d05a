/*
 * Passes the level's check and its child row reading and writing on to the shared instrument list.
 * Reading and writing both use levelNum, so it must hold this level's number beforehand.
 */
#include "topics/z_insrec/z_insrec_level.h"

TZInsRecLevel::TZInsRecLevel(QObject *parent)
    : TTopicLevel(parent)
{
}

TZInsRecLevel::~TZInsRecLevel() = default;

QString TZInsRecLevel::check() const
{
    return instruments.check(MinimumInstruments);
}

bool TZInsRecLevel::readChildren(TTaskResult &result, TTopicLevelBatch &batch)
{
    return instruments.readChildren(result, batch, levelNum);
}

bool TZInsRecLevel::writeChildren(TTaskResult &result, const QSqlDatabase &database)
{
    return instruments.writeChildren(result, database, levelNum);
}

namespace {

void registerRecognitionLevel()
{
    // Runs when the application object is constructed.
    qRegisterMetaType<TZInsRecLevel>();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerRecognitionLevel)
