/*
 * Loads the guitar chord symbols into one process-wide list and turns the short fingering text of
 * a string into a structured value. readDB keeps the fingerings as raw text; parse is a separate
 * step that interprets one such text and needs nothing from the list.
 */
#include "content/reference/guitar_symbol.h"

#include "core/text/thread_collator.h"
#include "database/sql/sql_query.h"

#include <QtSql/QSqlRecord>

TGuitarFingering TGuitarFingering::parse(const QString &text)
{
    TGuitarFingering fingering;
    if (text.isEmpty())
        return fingering;
    // Yields -1 past the end of the text or for a non-digit, so the range tests below reject short
    // texts without a length check.
    auto digitAt = [&text](int i) { return i < text.size() && text.at(i).isDigit() ? text.at(i).digitValue() : -1; };
    switch (text.at(0).unicode()) {
    case 'O':
        fingering.kind = Open;
        break;
    case 'U':
        fingering.kind = NotPlayed;
        break;
    case 'P':
        // One digit is read, so "P3" becomes a finger at fret 3, while a bare "P" leaves the kind
        // at None.
        if (digitAt(1) >= 0) {
            fingering.kind = Finger;
            fingering.fret = digitAt(1);
        }
        break;
    case 'B':
        // "B25" is a barre at fret 2 reaching to string 5; "B27" stays None because there is no
        // string 7. Fields are set only after both digits pass.
        if (digitAt(1) >= 0 && digitAt(2) >= 1 && digitAt(2) <= TGuitarSymbol::stringCount) {
            fingering.kind = Barre;
            fingering.fret = digitAt(1);
            fingering.barreTo = digitAt(2);
        }
        break;
    default:
        break;
    }
    return fingering;
}

void TGuitarSymbolList::sortByDesc()
{
    sortByCollatedText(*this, [](const TGuitarSymbol *symbol) { return symbol->description; });
}

TGuitarSymbolData &TGuitarSymbolData::instance()
{
    static TGuitarSymbolData data;
    return data;
}

bool TGuitarSymbolData::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    clear();
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("SELECT * FROM C_GUITAR_SYMBOL c order by c.CHORD")))
        return false;
    const QSqlRecord columns = query.record();
    const int number = columns.indexOf(QLatin1String("GS_NUM"));
    const int chord = columns.indexOf(QLatin1String("CHORD"));
    const int barre = columns.indexOf(QLatin1String("BARRE"));
    // The order must match the string numbering: index 0 is string 1, the high E, and index 5 is
    // string 6.
    static const char *const stringColumns[TGuitarSymbol::stringCount] = {
        "E_STRING_HIGH", "B_STRING", "G_STRING", "D_STRING", "A_STRING", "E_STRING_LOW"};
    std::array<int, TGuitarSymbol::stringCount> strings;
    for (int i = 0; i < TGuitarSymbol::stringCount; ++i)
        strings[i] = columns.indexOf(QLatin1String(stringColumns[i]));
    while (query.next()) {
        auto *symbol = new TGuitarSymbol;
        symbol->number = query.valueIntAt(number);
        symbol->chord = query.valueStringAt(chord);
        symbol->barre = query.valueBoolAt(barre);
        for (int i = 0; i < TGuitarSymbol::stringCount; ++i)
            symbol->strings[i] = query.valueStringAt(strings[i]);
        // The suffix is translated at reading time, so the description keeps that language until
        // the next readDB.
        symbol->description = symbol->barre ? symbol->chord + tr(" (Barre)") : symbol->chord;
        append(symbol);
    }
    return true;
}
