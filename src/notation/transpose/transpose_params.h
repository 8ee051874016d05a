#pragma once

#include "content/music/clef_type.h"
#include "content/music/key.h"
#include "content/music/transposition_interval.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <utility>

namespace Transpose {

// A transposition request resolved against a score. By default nothing moves.
class Params
{
    Q_GADGET
    Q_PROPERTY(bool required MEMBER required)
    Q_PROPERTY(TTranspositionInterval interval MEMBER interval)
    Q_PROPERTY(int octavesAdjust MEMBER octavesAdjust)
    Q_PROPERTY(TKey key MEMBER key)
    Q_PROPERTY(TClefTypeNS::TClefType clef MEMBER clef)
    Q_PROPERTY(QString action MEMBER action)

public:
    friend bool operator==(const Params &a, const Params &b) = default;

    bool required = true;
    TTranspositionInterval interval{ TIntervalNameNS::intUnison, TDirectionNS::dirStationary };
    int octavesAdjust = 0;
    TKey key;
    TClefType clef = TClefTypeNS::ctNone;
    QString action;
    // Each error is a pair of texts, an always empty first one and the message.
    QList<std::pair<QString, QString>> errors;
};

} // namespace Transpose

Q_DECLARE_METATYPE(Transpose::Params)
