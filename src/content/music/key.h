#pragma once

#include "content/music/key_signature.h"
#include "content/music/tonality.h"

#include <QtCore/QMetaType>
#include <QtCore/QObject>

// A key: a key signature with a tonality. The default is C major; a tonality of
// tonNone means no key.
class TKey
{
    Q_GADGET
    Q_PROPERTY(TKeySignature keySignature MEMBER keySignature)
    Q_PROPERTY(TTonalityNS::TTonality keyTonality MEMBER keyTonality)

public:
    TKey() = default;
    TKey(TTonality tonality, const TKeySignature &keySignature);

    friend bool operator==(const TKey &a, const TKey &b) = default;

    TKeySignature keySignature;
    TTonality keyTonality = TTonalityNS::tonMajor;
};

Q_DECLARE_METATYPE(TKey)
