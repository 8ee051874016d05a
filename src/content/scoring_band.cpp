/*
 * Reads score bands from the database, binds them for writing and finds the text for a percentage.
 * The list keeps the query's order by lower bound, and bandText depends on it when bands overlap.
 * Each band holds its source text beside the shown one, so a change of language needs retranslate
 * but no new read.
 */
#include "content/scoring_band.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"

#include <QtSql/QSqlRecord>

namespace {

const QString scoringBandTable = QStringLiteral("G_SCORING_BAND");

} // namespace

void TScoringBand::bindValues(TSqlQuery &query, bool deleted) const
{
    // The lower bound is the record's key, so a delete needs this value alone.
    query.bindInt(QStringLiteral(":FROM_PERCENT"), fromPercent);
    if (deleted)
        return;
    query.bindInt(QStringLiteral(":TO_PERCENT"), toPercent);
    // The source text is stored, not the translation; otherwise saving would fix the band in the
    // current user's language.
    query.bindString(QStringLiteral(":BAND_TEXT"), text.source());
}

QString TScoringBand::keyString() const
{
    return QString::number(fromPercent);
}

QString TScoringBand::tableName() const
{
    return scoringBandTable;
}

int TScoringBand::textMaxLength(const QSqlDatabase &database)
{
    return TSqlSchema::fieldLength(database, scoringBandTable, QStringLiteral("BAND_TEXT"), true);
}

bool TScoringBandList::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    clear();
    TSqlQuery query(database);
    const QString sql = QStringLiteral("select * from G_SCORING_BAND order by from_percent");
    if (!query.exec(result, sql))
        return false;
    const QSqlRecord columns = query.record();
    const int from = columns.indexOf(QStringLiteral("FROM_PERCENT"));
    const int to = columns.indexOf(QStringLiteral("TO_PERCENT"));
    const int text = columns.indexOf(QStringLiteral("BAND_TEXT"));
    while (query.next()) {
        auto band = QSharedPointer<TScoringBand>::create();
        band->fromPercent = query.valueIntAt(from);
        band->toPercent = query.valueIntAt(to);
        band->text.setSourceUtf8(query.valueByteArrayAt(text), true);
        append(band);
    }
    if (query.hasError()) {
        // Drops the bands read before the error, so that a score is not looked up in half a list.
        clear();
        result.setDatabaseError(query.lastError().text(), sql, 0);
        return false;
    }
    return true;
}

QString TScoringBandList::bandText(int percent) const
{
    for (const auto &band : *this) {
        // Both ends count. With bands 0 to 50 and 50 to 100, a score of 50 gets the text of the
        // first, as it starts lower.
        if (band->fromPercent <= percent && band->toPercent >= percent)
            return band->text.text();
    }
    return QString();
}

void TScoringBandList::retranslate()
{
    for (const auto &band : *this)
        band->text.retranslate();
}
