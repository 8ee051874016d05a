/*
 * Links modes to the scales they come from, with the distance between their tonics. readDB
 * resolves both scale numbers through the shared TScaleData, so the scales must be read first. The
 * links hold shared pointers to those records, and reading the scales again calls for reading the
 * home keys again too. A link may lack a scale, which the lookups by number allow for.
 */
#include "content/theory_reference/scale_home_key.h"

#include "database/sql/sql_query.h"

TIntervalName TScaleHomeKey::transposeInterval() const
{
    // Counts semitones up to the source's tonic. A mode on G taken from C major lies 5 below C,
    // which gives the perfect fourth. Values without a case, such as 2 or 6, give the unison.
    switch (transpose) {
    case 1:
        return TIntervalNameNS::intMin2;
    case 3:
        return TIntervalNameNS::intMin3;
    case 5:
        return TIntervalNameNS::intPer4;
    case 7:
        return TIntervalNameNS::intPer5;
    case 8:
        return TIntervalNameNS::intMin6;
    case 9:
        return TIntervalNameNS::intMaj6;
    case 10:
        return TIntervalNameNS::intMin7;
    default:
        return TIntervalNameNS::intUnison;
    }
}

QSharedPointer<TScaleHomeKeyData> TScaleHomeKeyData::instance()
{
    static const QSharedPointer<TScaleHomeKeyData> data(new TScaleHomeKeyData);
    return data;
}

bool TScaleHomeKeyData::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    clear();
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("select SCALE_NUM, SOURCE_SCALE_NUM, DEGREE, TRANSPOSE from "
                                           "c_scale_homekeys order by SOURCE_SCALE_NUM, DEGREE")))
        return false;
    const QSharedPointer<TScaleData> scales = TScaleData::instance();
    while (query.next()) {
        auto homeKey = QSharedPointer<TScaleHomeKey>::create();
        // A number not in the scale library gives a null pointer, and the row is kept all the
        // same.
        homeKey->scale = scales->findScale(query.valueIntAt(0));
        homeKey->sourceScale = scales->findScale(query.valueIntAt(1));
        homeKey->degree = query.valueIntAt(2);
        homeKey->transpose = query.valueIntAt(3);
        append(homeKey);
    }
    return true;
}

QSharedPointer<TScaleHomeKey> TScaleHomeKeyData::findByScale(int scaleNum) const
{
    for (const auto &homeKey : *this) {
        // The null test has to come first, because links without a scale stay in the list. With
        // several links for one scale, the first in order of source scale and degree wins.
        if (homeKey->scale && homeKey->scale->scaleNum == scaleNum)
            return homeKey;
    }
    return {};
}

QList<QSharedPointer<TScaleHomeKey>> TScaleHomeKeyData::fromScaleNums(const QList<int> &scaleNums) const
{
    QList<QSharedPointer<TScaleHomeKey>> list;
    // Keeps the order of scaleNums and leaves out scales that are not modes.
    for (const int number : scaleNums) {
        if (const auto homeKey = findByScale(number))
            list.append(homeKey);
    }
    return list;
}

QList<int> TScaleHomeKeyData::scaleNums() const
{
    QList<int> numbers;
    for (const auto &homeKey : *this) {
        if (homeKey->scale)
            numbers.append(homeKey->scale->scaleNum);
    }
    return numbers;
}
