/*
 * Doubles inner single quotes, then wraps the text: it's becomes 'it''s'.
 */
#include "database/sql/sql_literal.h"

QString sqlStringLiteral(const QString &text)
{
    QString literal = text;
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + literal + QLatin1Char('\'');
}
