#pragma once

#include "content/harmony/har_db_list.h"
#include "content/music/sca_deg.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <array>

// One voicing of a harmony chord: the scale degrees of its four notes (degree 0: no note),
// bass among them. The generator prefers ranking 1 and never uses an invalid voicing.
class THar_DBConstruction
{
public:
    THar_DBConstruction();

    // Every degree of the list is matched by a different note, so a degree asked for twice
    // needs a construction that doubles it. True for an empty list.
    bool containsAll(const QList<TScaDeg> &degrees) const;
    int countOf(const TScaDeg &degree) const;
    int indexOf(const TScaDeg &degree) const;
    // The first note equal to the degree whose used flag is clear; -1 when none.
    int isScaDegInConstructionAdvanced(const TScaDeg &degree, const std::array<bool, 4> &used) const;
    QString toString() const;
    int voiceCount() const;

    int voicingNum = -1;
    int lessonsOctaveAdjust = 0;
    int ranking = 0;
    std::array<TScaDeg, 4> notes;
    bool valid = false;
};

class THar_DBConstructionList : public THar_DBList<THar_DBConstruction>
{
public:
    using THar_DBList::THar_DBList;

    bool anyValidConstructionHas(const TScaDeg &degree) const;
    bool anyValidConstructionHasAll(const QList<TScaDeg> &degrees) const;
};

// Of the constructions with the best ranking (1 to 4) present, one drawn at random; null
// when no construction has a ranking from 1 to 4.
THar_DBConstruction *randomBestConstruction(const QList<THar_DBConstruction *> &constructions);

// The index of a note whose flag is clear, drawn at random; -1 when every flag is set.
int randomFreeSlot(const std::array<bool, 4> &used);
