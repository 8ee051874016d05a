#include "database/dbupgrade/db_upgrade.h"

#include "core/compressed_data.h"
#include "core/task_result.h"
#include "database/dbupgrade/db_upgrade_logging_p.h"
#include "database/sql/sql_query.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>

namespace {

struct TBlobRow
{
    QByteArray blob;
    QStringList keys;
};

bool isTextKey(const QString &type)
{
    return type == QLatin1String("string");
}

QVariant keyValue(const QString &value, const QString &type)
{
    return isTextKey(type) ? QVariant(value) : QVariant(value.toInt());
}

} // namespace

QString TDBUpgrade::compressBlobs()
{
    QString text;
    for (QDomElement item = mTask.firstChildElement(QStringLiteral("item")); !item.isNull() && text.isEmpty();
         item = item.nextSiblingElement(QStringLiteral("item"))) {
        QCoreApplication::processEvents();
        const QString table = checkedName(item.attribute(QStringLiteral("table")));
        const QString blobField = checkedName(item.attribute(QStringLiteral("blob_field")));
        QStringList keyFields{checkedName(item.attribute(QStringLiteral("key1_field")))};
        QStringList keyTypes{item.attribute(QStringLiteral("key1_type"))};
        for (const char *key : {"key2", "key3"}) {
            const QString field = item.attribute(QLatin1String(key) + QStringLiteral("_field"));
            if (field.isEmpty())
                break;
            keyFields.append(checkedName(field));
            keyTypes.append(item.attribute(QLatin1String(key) + QStringLiteral("_type")));
        }
        requireColumns(table, keyFields + QStringList{blobField});

        prepareSql(QStringLiteral("select %1, %2 from %3").arg(keyFields.join(QLatin1String(", ")), blobField, table));
        executePreparedSql();
        QList<TBlobRow> rows;
        while (mQuery->next()) {
            TBlobRow row;
            for (int k = 0; k < keyFields.size(); ++k)
                row.keys.append(mQuery->value(k).toString());
            row.blob = mQuery->value(int(keyFields.size())).toByteArray();
            rows.append(row);
        }

        QString update = QStringLiteral("UPDATE %1 SET %2 = :%2 WHERE %3 = :%3").arg(table, blobField, keyFields.at(0));
        for (int k = 1; k < keyFields.size(); ++k)
            update += QStringLiteral(" AND %1 = :%1").arg(keyFields.at(k));
        prepareSql(update);
        for (const TBlobRow &row : std::as_const(rows)) {
            if (isQCompressed(row.blob))
                continue;
            mQuery->bindValue(blobField, qCompress(row.blob));
            for (int k = 0; k < keyFields.size(); ++k)
                mQuery->bindValue(keyFields.at(k), keyValue(row.keys.at(k), keyTypes.at(k)));
            executePreparedSql();
        }
    }
    return text;
}

QString TDBUpgrade::loadBlobs()
{
    const QString table = checkedName(mTask.attribute(QStringLiteral("table")));
    const QString blobField = checkedName(mTask.attribute(QStringLiteral("blob_field")));
    const QString key1Field = checkedName(mTask.attribute(QStringLiteral("key1_field")));
    const bool hasKey2 = mTask.hasAttribute(QStringLiteral("key2_field"));
    const QString key2Field = hasKey2 ? checkedName(mTask.attribute(QStringLiteral("key2_field"))) : QString();
    const bool hasLanguage = mTask.hasAttribute(QStringLiteral("lang_code"));
    const bool compress = mTask.attribute(QStringLiteral("compress"), QStringLiteral("0")) == QLatin1String("1");
    QStringList columns{blobField, key1Field};
    if (hasKey2)
        columns.append(key2Field);
    if (hasLanguage)
        columns.append(QStringLiteral("LANGUAGE_CODE"));
    requireColumns(table, columns);

    QString sql;
    if (hasLanguage) {
        sql = QStringLiteral("UPDATE %1 t SET t.%2 = :%2 WHERE t.%3 = :%3 AND t.%4 = :%4 AND t.language_code = :lang_code")
                  .arg(table, blobField, key1Field, key2Field);
    } else if (hasKey2) {
        sql = QStringLiteral("UPDATE %1 t SET t.%2 = :%2 WHERE t.%3 = :%3 AND t.%4 = :%4").arg(table, blobField, key1Field, key2Field);
    } else {
        sql = QStringLiteral("UPDATE %1 t SET t.%2 = :%2 WHERE t.%3 = :%3").arg(table, blobField, key1Field);
    }
    qCDebug(lcDbUpgrade) << sql;
    prepareSql(sql);

    QString text;
    for (QDomElement item = mTask.firstChildElement(QStringLiteral("item")); !item.isNull() && text.isEmpty();
         item = item.nextSiblingElement(QStringLiteral("item"))) {
        QCoreApplication::processEvents();
        const QString path = mBlobDir + item.attribute(QStringLiteral("resource"));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            text = tr("Couldn't find resource %1").arg(path);
            qCDebug(lcDbUpgrade) << text;
            break;
        }
        QByteArray data = file.readAll();
        if (compress)
            data = qCompress(data);

        const QString key1 = item.attribute(QStringLiteral("key1_value"));
        mQuery->bindValue(blobField, data);
        mQuery->bindValue(key1Field, keyValue(key1, item.attribute(QStringLiteral("key1_type"))));
        if (hasKey2) {
            mQuery->bindValue(key2Field, keyValue(item.attribute(QStringLiteral("key2_value")),
                                                  item.attribute(QStringLiteral("key2_type"))));
        }
        if (hasLanguage)
            mQuery->bindValue(QStringLiteral(":lang_code"), mTask.attribute(QStringLiteral("lang_code")));
        executePreparedSql();
        qCDebug(lcDbUpgrade) << QStringLiteral("KeyValue: %1 - Resource: %2").arg(key1, path);
    }
    return text;
}

// The table and columns a task list names must exist now: asked of the system tables
// with bound names, since the schema cache predates the steps that just ran.
void TDBUpgrade::requireColumns(const QString &table, const QStringList &columns)
{
    for (const QString &column : columns) {
        if (!lookup(QStringLiteral("select 1 from RDB$RELATION_FIELDS rf "
                                   "where rf.RDB$RELATION_NAME = :name and rf.RDB$FIELD_NAME = :second"),
                    table.toUpper(), column.toUpper())) {
            throw TTaskResult(tr("Column %1.%2 named in %3 does not exist").arg(table, column, mTaskDir + QStringLiteral("tasks.xml")),
                              TErrorTypeNS::etDatabaseError);
        }
    }
}
