/*
 * Entry points for fixed lengths that pass flags and generator on unchanged; the template takes
 * the length from the array's type, so the pick and the -1 for no set flag work alike for each.
 */
#include "topics/flag_pickers/random_enabled_index.h"

int randomEnabledIndexOf2(const std::array<bool, 2> &flags, TRandom::IGenericRangeGenerator<int> &generator)
{
    return randomEnabledIndexOf(flags, generator);
}

int randomEnabledIndexOf3(const std::array<bool, 3> &flags, TRandom::IGenericRangeGenerator<int> &generator)
{
    return randomEnabledIndexOf(flags, generator);
}

int randomEnabledIndexOf4(const std::array<bool, 4> &flags, TRandom::IGenericRangeGenerator<int> &generator)
{
    return randomEnabledIndexOf(flags, generator);
}

int randomEnabledIndexOf9(const std::array<bool, 9> &flags, TRandom::IGenericRangeGenerator<int> &generator)
{
    return randomEnabledIndexOf(flags, generator);
}
