/*
 * Reads the polyrhythm patterns from the database into one shared list, replacing what it held.
 * Each row becomes a shared pointer to a pattern, and the names are translated in a second pass
 * once all rows are in.
 */
#include "content/rhythm/poly_rhythm.h"

#include "core/compressed_data.h"
#include "database/sql/sql_query.h"

#include <QtSql/QSqlRecord>

TPolyRhythmData &TPolyRhythmData::instance()
{
    static TPolyRhythmData data;
    return data;
}

bool TPolyRhythmData::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    clear();
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT * FROM C_POLRHY_PATTERN ORDER BY SORT_KEY")))
        return false;
    // Column positions are looked up once by name, since select * does not promise an order. A
    // name the table lacks gives -1.
    const QSqlRecord columns = query.record();
    const int number = columns.indexOf(QLatin1String("PATTERN_NUM"));
    const int name = columns.indexOf(QLatin1String("PATTERN_NAME"));
    const int notation = columns.indexOf(QLatin1String("NOTATION_XML"));
    const int tempoMin = columns.indexOf(QLatin1String("DEFAULT_TEMPO_MIN"));
    const int tempoMax = columns.indexOf(QLatin1String("DEFAULT_TEMPO_MAX"));
    while (query.next()) {
        auto pattern = QSharedPointer<TPolyRhythmPattern>::create();
        pattern->number = query.valueIntAt(number);
        pattern->name.setSourceUtf8(query.valueByteArrayAt(name), true);
        pattern->notation = uncompressIfCompressed(query.valueByteArrayAt(notation));
        pattern->defaultTempoMin = query.valueIntAt(tempoMin);
        pattern->defaultTempoMax = query.valueIntAt(tempoMax);
        append(pattern);
    }
    // as_const keeps the loop from detaching the implicitly shared list.
    for (const auto &pattern : std::as_const(*this))
        pattern->name.retranslate();
    return true;
}
