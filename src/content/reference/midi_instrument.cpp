/*
 * Keeps the MIDI programs of the database as a list with translated names, and draws random
 * programs from a fixed table that doesn't depend on that list. readDB() replaces the list and
 * refreshes the names at its end.
 */
#include "content/reference/midi_instrument.h"

#include "core/random/random.h"
#include "core/text/thread_collator.h"
#include "database/sql/sql_query.h"

// Pianos, chromatic percussion, organs, guitars, strings and the wind sections: programs
// that play a melody clearly.
const int TMidiInstrumentList::randomPrograms[randomProgramCount] = {
    1, 2, 3, 5, 6, 7, 8, 12, 22, 23, 25, 26, 27, 28, 41, 42, 43,
    57, 58, 60, 61, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76};

TMidiInstrumentList &TMidiInstrumentList::instance()
{
    static TMidiInstrumentList list;
    return list;
}

bool TMidiInstrumentList::readDB(TTaskResult &result, const QSqlDatabase &database)
{
    // Emptied before the query, so a failed read leaves no old programs behind.
    clear();
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("select * from G_MIDI")))
        return false;
    while (query.next()) {
        auto instrument = QSharedPointer<TMidiInstrument>::create();
        instrument->number = query.valueInt(QStringLiteral("MIDI_NUMBER"));
        instrument->name.setSourceUtf8(query.valueByteArray(QStringLiteral("MIDI_NAME")), true);
        append(instrument);
    }
    retranslate();
    return true;
}

void TMidiInstrumentList::retranslate()
{
    for (const auto &instrument : std::as_const(*this))
        instrument->name.retranslate();
}

TIntTextList TMidiInstrumentList::values() const
{
    TIntTextList list;
    for (const auto &instrument : *this)
        list.add(instrument->number, instrument->name.text());
    sortByCollatedText(list, [](const TIntText &entry) { return entry.text; });
    return list;
}

// The result is a program number from 1, not an index. The table must hold exactly
// randomProgramCount entries: missing ones would be filled with 0, and 0 could then be drawn.
int TMidiInstrumentList::randomProgram()
{
    return randomPrograms[TRandom::randomInt64(randomProgramCount)];
}
