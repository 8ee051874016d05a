/*
 * Default behaviour of a block: the input passes through unchanged and reset empties the results.
 */
#include "sound/analysis/signal_algorithm.h"

void CAlgorithm::reset()
{
    mOutput.clear();
    mValue = 0;
}

const TFloat32Vect &CAlgorithm::process(const TFloat32Vect &input)
{
    mOutput = input;
    return mOutput;
}

void CAlgorithm::processValue(float x)
{
    mValue = x;
}
