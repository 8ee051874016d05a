/*
 * Tests names against a fixed ASCII alphabet before they enter statement text.
 */
#include "database/sql/sql_identifier.h"

namespace {

bool isAsciiLetter(QChar c)
{
    // Explicit ranges, because QChar::isLetter also accepts letters outside ASCII.
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

} // namespace

bool isSqlIdentifier(const QString &name)
{
    // "A1$" passes, while "1A" and "_A" fail on their first character.
    if (name.isEmpty() || name.size() > 63 || !isAsciiLetter(name.front()))
        return false;
    for (const QChar c : name) {
        if (!isAsciiLetter(c) && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('_')
            && c != QLatin1Char('$'))
            return false;
    }
    return true;
}
