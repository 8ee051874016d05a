/*
 * Reduces the interval first, so the inversion receives only simple forms.
 */
#include "content/music/interval_inverse.h"

#include "content/music/interval.h"

TIntervalName intervalSimpleInversion(int interval)
{
    return intervalInversion(intervalToSimple(interval));
}
