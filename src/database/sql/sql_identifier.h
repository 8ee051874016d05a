#pragma once

#include <QtCore/QString>

// Table and column names are written into statement text unquoted, so every name that is
// not a literal in the code must pass this check first: a letter, then letters, digits,
// "_" or "$", at most 63 characters. Firebird folds unquoted names to upper case, so small
// letters are as harmless as capitals.
bool isSqlIdentifier(const QString &name);

// A table, column or trigger name as a quoted SQL identifier: in double quotes, a double
// quote inside doubled.
inline QString quotedSqlName(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}
