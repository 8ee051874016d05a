#include "content/music/key.h"

TKey::TKey(TTonality tonality, const TKeySignature &keySignature)
    : keySignature(keySignature)
    , keyTonality(tonality)
{
}
