/*
 * Loads the content packs from the database into one process-wide list and hands out their
 * descriptions as plain texts. A read replaces the whole list, and descriptions follow the order
 * of the rows, by CRM_ID.
 */
#include "content/files/content_option.h"

#include "database/sql/sql_query.h"

#include <QtSql/QSqlRecord>

TContentOptionList &TContentOptionList::instance()
{
    static TContentOptionList list;
    return list;
}

bool TContentOptionList::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    // Cleared before the query runs, so a failed read leaves the list empty rather than holding
    // old rows.
    clear();
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("select * from G_CONTENT_OPTION order by CRM_ID")))
        return false;
    const QSqlRecord columns = query.record();
    // Positions are looked up by name once, because "select *" does not fix the column order.
    const int number = columns.indexOf(QLatin1String("CRM_ID"));
    const int added = columns.indexOf(QLatin1String("INSERT_DATE"));
    const int description = columns.indexOf(QLatin1String("DESCRIPTION"));
    while (query.next()) {
        auto option = QSharedPointer<TContentOption>::create();
        option->number = query.valueIntAt(number);
        option->added = query.valueDateTimeAt(added);
        option->description.setSourceUtf8(query.valueByteArrayAt(description), true);
        append(option);
    }
    return true;
}

QStringList TContentOptionList::descriptions() const
{
    QStringList texts;
    texts.reserve(size());
    for (const auto &option : *this)
        texts.append(option->description.text());
    return texts;
}
