#include "database/http_ibase_common/request_base.h"

#include "database/sql/sql_identifier.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"
#include "database/sql/sql_transaction.h"

namespace THttpIBase {

bool RequestBase::processTopicLevels(const QDomElement &request, QDomElement response, const QSqlDatabase &database)
{
    const QString levelText = request.attribute(QStringLiteral("level_nums"));
    if (levelText.isEmpty()) {
        setError(QStringLiteral("No level numbers in topiclevels request"), TErrorTypeNS::etInvalidRequest);
        return false;
    }
    // The list reaches the statement only as the integers it holds.
    QStringList levelNums;
    for (const QString &part : levelText.split(QLatin1Char(','))) {
        bool ok = false;
        const int levelNum = part.trimmed().toInt(&ok, 10);
        if (!ok) {
            setError(QStringLiteral("Invalid level number '%1' in topiclevels request").arg(part.left(20)),
                     TErrorTypeNS::etInvalidRequest);
            return false;
        }
        levelNums.append(QString::number(levelNum));
    }
    const QString inList = levelNums.join(QLatin1Char(','));

    const QStringList tableNames = request.attribute(QStringLiteral("topic_tables")).split(QLatin1Char(','));
    TSqlTransaction transaction(database);
    QDomDocument document = response.ownerDocument();
    for (const QString &requested : tableNames) {
        const QString tableName = requested.trimmed().toUpper();
        if (tableName.isEmpty()) {
            setError(QStringLiteral("Empty table in topiclevels request"), TErrorTypeNS::etInvalidRequest);
            return false;
        }
        // Only tables of level rows may be named: anything else never reaches the statement.
        if (!isSqlIdentifier(tableName)
            || !TSqlSchema::hasField(database, tableName, QStringLiteral("LEVEL_DEF_NUM"))) {
            setError(QStringLiteral("Unknown table %1 in topiclevels request").arg(tableName.left(64)),
                     TErrorTypeNS::etInvalidRequest);
            return false;
        }
        QString sql = QStringLiteral("select X.* from %1 X where X.LEVEL_DEF_NUM in (%2)").arg(tableName, inList);
        sql += tableName.startsWith(QLatin1String("L_")) ? QStringLiteral(" order by 1, 2") : QStringLiteral(" order by 1");
        TSqlQuery query(database);
        if (!query.exec(*this, sql))
            return false;
        QDomElement element = document.createElement(tableName);
        if (!writeQueryResults(query, element))
            return false;
        response.appendChild(element);
    }
    return transaction.commit(*this);
}

} // namespace THttpIBase
