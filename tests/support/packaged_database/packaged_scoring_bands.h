#pragma once

#include <QtCore/QLatin1Char>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The scoring bands of copies of the packaged database, for the tests of the script and the
// school copy that bring a school's bands to the build's: the query that reads them as
// from|to|text rows (TPackagedTestDatabase::rows), the statements that put given bands in
// place of those a copy holds, and the five bands supplied before the seven.
namespace TPackagedScoringBands {

inline const QString BandRows =
    QStringLiteral("SELECT FROM_PERCENT, TO_PERCENT, BAND_TEXT FROM G_SCORING_BAND ORDER BY 1");

// The bands given as from|to|text, in place of those the copy holds.
inline QStringList bandStatements(const QStringList &bands)
{
    QStringList statements{QStringLiteral("DELETE FROM G_SCORING_BAND")};
    for (const QString &band : bands) {
        const QStringList parts = band.split(QLatin1Char('|'));
        statements << QStringLiteral("INSERT INTO G_SCORING_BAND (FROM_PERCENT, TO_PERCENT, BAND_TEXT) VALUES (%1, %2, '%3')")
                          .arg(parts.at(0), parts.at(1), parts.at(2));
    }
    return statements;
}

// The five bands supplied before the seven.
inline const QStringList EarlierBands{QStringLiteral("0|39|Keep practising"), QStringLiteral("40|59|Fair"),
                                      QStringLiteral("60|74|Good"), QStringLiteral("75|89|Very good"),
                                      QStringLiteral("90|100|Excellent")};

} // namespace TPackagedScoringBands
