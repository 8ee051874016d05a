#pragma once

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class QComboBox;
class QSqlDatabase;
class TTaskResult;

// One country of G_COUNTRY. Syllabi and composers name a country by iso.
struct TCountry
{
    QString iso;
    QString countryName;
    QString printableCountryName;
    QString iso3;
    int numCode = 0;
};

// The countries of the local database, by upper-cased name; one program-wide list filled
// at start-up and only read afterwards. A country's position in the list is also its row
// in every combo box filled from it.
class TCountryList : public QList<QSharedPointer<TCountry>>
{
public:
    static TCountryList &instance();

    // Replaces the list with the rows of G_COUNTRY; false with the failure in result and
    // the list empty.
    bool readDB(TTaskResult &result, const QSqlDatabase &database);
    // The first country whose code equals iso exactly (case-sensitive), or null.
    QSharedPointer<TCountry> findIso(const QString &iso) const;
    // The position of that country, or -1 (which a combo box shows as no selection).
    int indexOfIso(const QString &iso) const;
    // One item per country, in list order: the printable name and no item data.
    void fillComboBox(QComboBox *comboBox) const;
    // The territory of the system locale (the last two characters of its name, "GB" of
    // "en_GB"); the C locale gives "C". Not looked up in the list.
    static QString systemIso();
};
