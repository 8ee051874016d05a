/*
 * Maps a chord symbol onto its table row: the record is identified by chord and symbol number
 * together, and its values are bound by name for the write.
 */
#include "content/theory_reference/chord_symbol.h"

#include "core/record_numbers.h"
#include "database/records/reference_columns.h"
#include "database/sql/sql_query.h"

namespace {

const QString symbolTable = QStringLiteral("C_CHORD_SYMBOL");

} // namespace

void TChordSymbol::bindValues(TSqlQuery &query, bool deleted) const
{
    query.bindInt(QStringLiteral(":CHORD_NUM"), chordNum);
    query.bindInt(QStringLiteral(":SYMBOL_NUM"), symbolNum);
    // A deletion needs just the two key values; the text and UUID are bound for the other writes.
    if (deleted)
        return;
    query.bindString(QStringLiteral(":SYMBOL"), symbol);
    TReferenceColumns::bindUuid(query, symbolTable, uuid, !isBuiltInNum(symbolNum));
}

QString TChordSymbol::keyString() const
{
    return QStringLiteral("%1,%2").arg(chordNum).arg(symbolNum);
}

int TChordSymbol::symbolMaxLength(const QSqlDatabase &database)
{
    return TReferenceColumns::maxLength(database, symbolTable, QStringLiteral("SYMBOL"));
}

QString TChordSymbol::tableName() const
{
    return symbolTable;
}
