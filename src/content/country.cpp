/*
 * Loads the countries of G_COUNTRY into one shared list and answers lookups by code or position.
 * readDB must run before the other list methods have anything to find; afterwards findIso and
 * indexOfIso scan the list, and fillComboBox copies it in the same order.
 */
#include "content/country.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"

#include <QtCore/QLocale>
#include <QtCore/QLoggingCategory>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QComboBox>

Q_LOGGING_CATEGORY(lcCountry, "kd.content.country")

TCountryList &TCountryList::instance()
{
    static TCountryList list;
    return list;
}

bool TCountryList::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    // Emptied before the query, so that a failed query also leaves no old rows behind.
    clear();
    TSqlQuery query(database);
    const QString sql = QStringLiteral("select * from G_COUNTRY order by upper(COUNTRY_NAME)");
    if (!query.exec(result, sql))
        return false;
    // The select uses *, so positions are taken by column name, once for all rows.
    const QSqlRecord columns = query.record();
    const int iso = columns.indexOf(QStringLiteral("ISO"));
    const int name = columns.indexOf(QStringLiteral("COUNTRY_NAME"));
    const int printableName = columns.indexOf(QStringLiteral("PRINTABLE_COUNTRY_NAME"));
    const int iso3 = columns.indexOf(QStringLiteral("ISO3"));
    const int numCode = columns.indexOf(QStringLiteral("NUMCODE"));
    while (query.next()) {
        auto country = QSharedPointer<TCountry>::create();
        country->iso = query.valueStringAt(iso);
        country->countryName = query.valueStringAt(name);
        country->printableCountryName = query.valueStringAt(printableName);
        country->iso3 = query.valueStringAt(iso3);
        country->numCode = query.valueIntAt(numCode);
        append(country);
    }
    // next() returns false both at the end and on a failed fetch; only this check tells them
    // apart.
    if (query.hasError()) {
        // A list cut short by a fetch error would offer some countries and lose the others.
        clear();
        result.setDatabaseError(query.lastError().text(), sql, 0);
        return false;
    }
    return true;
}

QSharedPointer<TCountry> TCountryList::findIso(const QString &iso) const
{
    const int index = indexOfIso(iso);
    return index < 0 ? QSharedPointer<TCountry>() : at(index);
}

int TCountryList::indexOfIso(const QString &iso) const
{
    // Scans from the front, so of two equal codes the lower position wins.
    for (qsizetype i = 0; i < size(); ++i) {
        if (at(i)->iso == iso)
            return int(i);
    }
    return -1;
}

void TCountryList::fillComboBox(QComboBox *comboBox) const
{
    // Old items would shift the rows away from the list positions.
    comboBox->clear();
    for (const auto &country : *this)
        comboBox->addItem(country->printableCountryName);
}

QString TCountryList::systemIso()
{
    const QString name = QLocale::system().name();
    qCDebug(lcCountry).noquote() << "systemIso:" << name;
    return name.right(2);
}
