/*
 * Adds one column to the key-change level's row. Both methods call the base class first, since the
 * shared flags and key limits are bound and read only there.
 */
#include "topics/z_mod/z_mod_level.h"

#include "database/sql/sql_query.h"

namespace {

const QString ShowKeySigColumn = QStringLiteral("SHOWKEYSIG");

} // namespace

TZModLevel::TZModLevel(QObject *parent)
    : TLevelModulation(parent)
{
}

TZModLevel::~TZModLevel() = default;

void TZModLevel::bindValues(TSqlQuery &query) const
{
    TLevelModulation::bindValues(query);
    query.bindBool(ShowKeySigColumn, showKeySignature);
}

void TZModLevel::readValues(TSqlQuery &query)
{
    TLevelModulation::readValues(query);
    showKeySignature = query.valueBool(ShowKeySigColumn);
}
