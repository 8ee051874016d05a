/*
 * Maps each S value to its fixed text through one table, which toString reads in the forward
 * direction, so a new enumerator needs an entry here before it prints as a name.
 */
#include "content/part_writing/model/symbol_value.h"

namespace TPartWriting {

const BiMap<S::Value, QString> sValueNames(Map<S::Value, QString>{
    {S::Invalid, QStringLiteral("invalid")},
    {S::True, QStringLiteral("true")},
    {S::False, QStringLiteral("false")},
    {S::Tonic, QStringLiteral("tonic")},
    {S::Supertonic, QStringLiteral("supertonic")},
    {S::Mediant, QStringLiteral("mediant")},
    {S::SubDominant, QStringLiteral("sub_dominant")},
    {S::Dominant, QStringLiteral("dominant")},
    {S::SubMediant, QStringLiteral("sub_mediant")},
    {S::LeadingTone, QStringLiteral("leading_tone")},
    {S::Undefined, QStringLiteral("undefined")},
});

QString S::toString() const
{
    const auto name = sValueNames.forward.constFind(value);
    // A value without an entry ends here rather than at a dereferenced end iterator: 11 gives
    // "S::no mapping defined for enum value 11".
    if (name == sValueNames.forward.constEnd())
        return QStringLiteral("S::no mapping defined for enum value %1").arg(int(value));
    return *name;
}

} // namespace TPartWriting
