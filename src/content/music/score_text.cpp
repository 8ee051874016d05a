/*
 * Formats a count out of a total as a rounded percentage, with scoreText building on
 * scorePercentText and that on roundedPercent for whole numbers.
 */
#include "content/music/score_text.h"

#include <cmath>

namespace {

// a * 10,000 / b rounded half away from zero: the percentage in hundredths.
qint64 hundredthsOfPercent(int a, int b)
{
    // Working in double avoids int overflow in the multiplication; b must not be 0.
    return std::llround(double(a) * 10000.0 / double(b));
}

} // namespace

int roundedPercent(int a, int b)
{
    if (b <= 0)
        return 0;
    return int(std::lround(double(a) * 100.0 / double(b)));
}

QString scorePercentText(int a, int b, bool decimals)
{
    if (!decimals)
        return QString::number(roundedPercent(a, b));
    if (b <= 0)
        return QStringLiteral("0.00");
    return QString::number(double(hundredthsOfPercent(a, b)) / 100.0, 'f', 2);
}

QString scoreText(int a, int b, bool decimals)
{
    // The last % has no digit after it, so it stays as a literal sign.
    return QStringLiteral("%1 / %2 = %3%").arg(a).arg(b).arg(scorePercentText(a, b, decimals));
}
