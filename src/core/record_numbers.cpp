/*
 * The SQL fragments and the C++ test share one boundary: 999999 is built in, 1000000 is custom.
 */
#include "core/record_numbers.h"

QString builtInNumCondition(const QString &column)
{
    return QStringLiteral(" (") + column + QStringLiteral(" < 1000000)");
}

QString customNumCondition(const QString &column)
{
    return QStringLiteral(" (") + column + QStringLiteral(" >= 1000000)");
}

bool isBuiltInNum(int number)
{
    return number < 1000000;
}
