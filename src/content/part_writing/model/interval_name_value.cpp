/*
 * Gives an interval value its text through the shared intervalNameKey helper.
 */
#include "content/part_writing/model/interval_name_value.h"

#include "content/part_writing/model/text_helpers.h"

namespace TPartWriting {

QString IntervalName::toString() const
{
    return intervalNameKey(value);
}

} // namespace TPartWriting
