#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

// The beam grouping and the beat grouping of a time signature, as texts.
class TGroupingPair
{
    Q_GADGET
    Q_PROPERTY(QString beam MEMBER beam)
    Q_PROPERTY(QString beat MEMBER beat)

public:
    friend bool operator==(const TGroupingPair &a, const TGroupingPair &b) = default;

    QString beam;
    QString beat;
};

Q_DECLARE_METATYPE(TGroupingPair)
