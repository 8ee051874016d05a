/*
 * Gives ranges a comparison by place, which the list's index lookup relies on, and a Draw that
 * does nothing.
 */
#include "notation/range/notation_range.h"

namespace Notation {

void Range::Draw(TCanvas *, int, int)
{
}

bool Range::SamePlace(const Range &other) const
{
    return partIndex == other.partIndex && startBar == other.startBar && startOffset == other.startOffset
           && endBar == other.endBar && endOffset == other.endOffset && above == other.above
           && rangeType == other.rangeType;
}

} // namespace Notation
