#pragma once

#include <QtCore/QString>

// a of b as a whole percentage, rounded half away from zero; 0 when b is 0 or less.
int roundedPercent(int a, int b);
// The percentage as text: whole, or with exactly two decimals ("66.67"); "0.00" or "0"
// when b is 0 or less.
QString scorePercentText(int a, int b, bool decimals);
// "2 / 3 = 67%".
QString scoreText(int a, int b, bool decimals);
