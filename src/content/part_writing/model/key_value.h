#pragma once

#include "content/music/key.h"
#include "content/part_writing/model/scale_degree.h"
#include "content/part_writing/model/to_string.h"

namespace TPartWriting {

// A key of the analysis.
class Key : public ToString
{
public:
    Key(const TKey &key = TKey()) : key(key) {}

    // The key of the same tonality on a degree (2..7, natural or flattened) of this major or
    // minor key; C major where no such key is known.
    Key keyOnDegree(const ScaleDegree &degree) const;
    // "<tonality enumerator> <tonic>", e.g. "tonMajor C", "tonHarmonicMinor A".
    QString toString() const override;

    TKey key;
};

} // namespace TPartWriting
