/*
 * Keeps one process-wide flag, off until set, which the setter writes and the query reads.
 */
#include "widget/helpers/high_contrast.h"

namespace {

bool &highContrastForced()
{
    static bool forced = false;
    return forced;
}

} // namespace

bool isHighContrastEnabled()
{
    return highContrastForced();
}

void setHighContrastForced(bool forced)
{
    highContrastForced() = forced;
}
