/*
 * Moves a level's clef selection to and from its database columns and draws a clef from it at
 * random. percussionOffered guards each use of the percussion flag, so the owning level has to set
 * it before it reads, binds, checks or draws.
 */
#include "topics/level_duration/level_clefs.h"

#include "content/music/clef_type.h"
#include "content/music/staff_notes.h"
#include "core/random/random_engine.h"
#include "database/sql/sql_query.h"

#include <random>

bool TLevelClefs::hasClef() const
{
    return treble || alto || tenor || bass || (percussionOffered && percussion);
}

QString TLevelClefs::check() const
{
    return hasClef() ? QString() : tr("You must select at least one clef!");
}

void TLevelClefs::bindValues(TSqlQuery &query) const
{
    query.bindBool(QStringLiteral(":CLEF_TREBLE"), treble);
    query.bindBool(QStringLiteral(":CLEF_ALTO"), alto);
    query.bindBool(QStringLiteral(":CLEF_TENOR"), tenor);
    query.bindBool(QStringLiteral(":CLEF_BASS"), bass);
    if (percussionOffered)
        query.bindBool(QStringLiteral(":CLEF_VOICE"), percussion);
}

void TLevelClefs::readValues(TSqlQuery &query)
{
    treble = query.valueBool(QStringLiteral("CLEF_TREBLE"));
    alto = query.valueBool(QStringLiteral("CLEF_ALTO"));
    tenor = query.valueBool(QStringLiteral("CLEF_TENOR"));
    bass = query.valueBool(QStringLiteral("CLEF_BASS"));
    // Without the offer the flag keeps whatever value it had in memory, and the column is not
    // looked up.
    if (percussionOffered)
        percussion = query.valueBool(QStringLiteral("CLEF_VOICE"));
}

int TLevelClefs::chooseClef() const
{
    QList<TClefType> clefs = clefChoiceList(treble, alto, tenor, bass);
    if (percussionOffered && percussion)
        clefs.append(TClefTypeNS::ctPercussion);
    // An empty list has to leave here: the distribution below needs a lower bound no greater than
    // its upper one, and 0 to -1 breaks that. Both bounds are inclusive, so two clefs give 0 to 1.
    if (clefs.isEmpty())
        return TClefTypeNS::ctNone;
    std::uniform_int_distribution<int> index(0, int(clefs.size()) - 1);
    return clefs.at(index(TRandom::engine()));
}
