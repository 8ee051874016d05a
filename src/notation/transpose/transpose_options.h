#pragma once

#include "content/music/clef_type.h"
#include "content/music/interval_name.h"
#include "content/music/tonality.h"
#include "notation/transpose/transpose.h"
#include "notation/transpose/transpose_key_list.h"

#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QString>

namespace Transpose {

// One stored transposition choice: by an interval, to some keys, or unchanged, with
// the clefs allowed. A clef of ctPercussion stands for each part's own clef.
class Options
{
    Q_GADGET
    Q_PROPERTY(Transpose::Type type MEMBER type)
    Q_PROPERTY(Transpose::Direction direction MEMBER direction)
    Q_PROPERTY(TIntervalNameNS::TIntervalName interval MEMBER interval)
    Q_PROPERTY(TTonalityNS::TTonality tonality MEMBER tonality)
    Q_PROPERTY(QList<int> keySigs MEMBER keySigs)
    Q_PROPERTY(QList<TClefTypeNS::TClefType> clefs MEMBER clefs)
    Q_PROPERTY(QJsonValue location READ location WRITE setLocation)

public:
    friend bool operator==(const Options &a, const Options &b) = default;

    // Older stored data kept the direction here; it is read, never written.
    QJsonValue location() const;
    void setLocation(const QJsonValue &value);

    // The keys of keySigs outward from no accidentals (0, 1, -1, 2, -2, ...), each count
    // giving its major key, then its minor key, as far as the tonality allows them
    // (tonNone both); any other tonality gives none.
    KeyList keyCandidates() const;
    // The error, or a one-line summary: "Interval Major 2nd up; Clefs Treble, Bass".
    QString toText() const;
    // What stops the choice from being offered; empty when it is complete.
    QString validate() const;

    Type type = Type::None;
    Direction direction = Direction::BestFit;
    TIntervalName interval = TIntervalNameNS::intNone;
    TTonality tonality = TTonalityNS::tonNone;
    QList<int> keySigs; // signed accidental counts, positive for sharps
    QList<TClefType> clefs{ TClefTypeNS::ctPercussion }; // ctPercussion: each part keeps its clef
};

} // namespace Transpose

Q_DECLARE_METATYPE(Transpose::Options)
