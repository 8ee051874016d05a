/*
 * Finds what the database already holds for an element of the import document: a record's key by
 * its UUID, or its name by its key. Both lookups get table and columns from tableInfo() by the
 * element's node name and pass the document's values as bound parameters. A failed query throws
 * EXmlError, so it can't be taken for a record that isn't there.
 */
#include "application/xml_import_export/xml_error.h"
#include "application/xml_import_export/xml_import_base.h"

#include <QtCore/QUuid>
#include <QtXml/QDomElement>

int TXmlImportBase::findUuid(const QDomElement &element)
{
    const TableInfo info = tableInfo(element.nodeName());
    // A kind without a key column counts as not found here, while keyExists() throws for it.
    if (info.keyColumn.isEmpty())
        return 0;
    const QString uuid = element.attribute(QStringLiteral("UUID"));
    // The null UUID is refused as it identifies no record; kinds keyed by FILE_NUM are let through
    // and looked up with it.
    if (info.keyColumn != QLatin1String("FILE_NUM")
        && (uuid == QLatin1String("{00000000-0000-0000-0000-000000000000}")
            || uuid == QLatin1String("00000000-0000-0000-0000-000000000000")))
        throw EXmlError(QStringLiteral("findUuid: Attempted with null UUID on key field '%1.%2 value %3'")
                            .arg(element.nodeName(), info.keyColumn, element.attribute(info.keyColumn)));
    if (uuid.isEmpty())
        return 0;
    // Table and column come from the record-kind table, never from the document. A UUID is
    // the same record whether or not its text has braces: the content-file store writes them.
    const QUuid parsed = QUuid::fromString(uuid);
    TSqlQuery select(mDatabase);
    // Should several rows match, say keys 7 and 12, the order makes the lowest, 7, the result.
    if (!select.prepare(mResult, QStringLiteral("select %1 from %2 where %3 in (cast(:uuid as varchar(100)), "
                                                "cast(:braced as varchar(100)), cast(:bare as varchar(100))) order by %1")
                                     .arg(info.keyColumn, info.table, QStringLiteral("UUID"))))
        throw EXmlError(QStringLiteral("findUuid: Unable to prepare select for UUID in table '%1' key '%2'")
                            .arg(info.table, info.keyColumn));
    select.bindString(QStringLiteral(":uuid"), uuid);
    // Text that doesn't parse as a UUID is bound unchanged in all three places. Otherwise
    // toString() writes lower-case digits, while :uuid keeps the document's own spelling.
    select.bindString(QStringLiteral(":braced"), parsed.isNull() ? uuid : parsed.toString(QUuid::WithBraces));
    select.bindString(QStringLiteral(":bare"), parsed.isNull() ? uuid : parsed.toString(QUuid::WithoutBraces));
    if (!select.exec(mResult))
        throw EXmlError(QStringLiteral("findUuid: Unable to execute select for UUID in table '%1'").arg(info.table));
    int key = 0;
    // No row can mean the end of the rows or a failed fetch; only the first may give 0.
    if (select.next())
        key = select.valueIntAt(0);
    else if (!select.fetchEnded(mResult))
        throw EXmlError(QStringLiteral("findUuid: Unable to execute select for UUID in table '%1'").arg(info.table));
    return key;
}

// Returns the trimmed name, or the key as text where the kind has no name column. The result is
// empty when no row has the key, and also when the name is blank.
QString TXmlImportBase::keyExists(const QDomElement &element)
{
    const TableInfo info = tableInfo(element.nodeName());
    const QString failure = QStringLiteral("keyExists: Unable to execute select for table '%1'").arg(element.nodeName());
    if (info.keyColumn.isEmpty()) {
        // No query has run yet that could report into mResult, so the error is set here.
        mResult.setError(failure, TErrorTypeNS::etGeneralError);
        throw EXmlError(failure);
    }
    const QString column = info.nameColumn.isEmpty() ? info.keyColumn : info.nameColumn;
    TSqlQuery select(mDatabase);
    if (!select.prepare(mResult, QStringLiteral("select %1 from %2 where %3 = :key").arg(column, info.table,
                                                                                        info.keyColumn)))
        throw EXmlError(failure);
    // A missing or non-numeric key attribute is looked up as 0.
    select.bindInt(QStringLiteral(":key"), element.attribute(info.keyColumn, QStringLiteral("0")).toInt());
    if (!select.exec(mResult))
        throw EXmlError(failure);
    QString value;
    if (select.next())
        value = select.valueStringAt(0).trimmed();
    else if (!select.fetchEnded(mResult))
        throw EXmlError(failure);
    return value;
}

void TXmlImportBase::raiseUnexpectedSubNode(const QDomNode &node)
{
    throw EXmlError(QStringLiteral("Element '%1' has unexpected sub-node '%2'")
                        .arg(node.parentNode().nodeName(), node.nodeName()));
}
