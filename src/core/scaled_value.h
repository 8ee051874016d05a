#pragma once

// Scaling of limits by a user's allowance factor (check-answer limits, course time
// limits): the product rounded up, with -1 (unlimited) left as it is.
//
// The factor counts as it was entered, to four decimals: a float cannot hold 1.2 or 1.3
// exactly, and its error must not push a whole product (25 x 1.2 = 30) up by one.
int ceilScaled(int value, float factor);

// A factor kept for scaling many values alike.
class TScaledValue
{
public:
    explicit TScaledValue(float factor = 1.0f)
        : mFactor(factor)
    {
    }

    float factor() const { return mFactor; }
    void setFactor(float factor) { mFactor = factor; }

    int scaled(int value) const { return ceilScaled(value, mFactor); }

private:
    float mFactor;
};
