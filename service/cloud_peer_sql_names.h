#pragma once

#include <QtCore/QString>

// A table, column or trigger name as a quoted SQL identifier: in double quotes, a double
// quote inside doubled.
inline QString quotedSqlName(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}
