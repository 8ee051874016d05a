/*
 * Stores the chord library through the caller's query: chords are written, deleted ones leave the
 * list, and then flag rows for the new symbols are added to the syllabi. Symbol numbers collect in
 * newSymbolNums when they are handed out and stay there until those rows are written. Changes in
 * memory register an undo action with the query, guarded by a weak life token because the library
 * may be gone when the action runs.
 */
#include "content/theory_reference/chord_data.h"

#include "content/theory_reference/chord_symbol_holders.h"
#include "core/task_result.h"
#include "database/records/record_list_undo.h"
#include "database/sql/sql_query.h"

int TChordData::getNewSymbolKey(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    const int key = query.nextTableKey(result, QStringLiteral("C_CHORD_SYMBOL"));
    if (key >= 1)
        newSymbolNums.append(key);
    return key;
}

bool TChordData::writeDB(TTaskResult &result, TSqlQuery &query, const QSharedPointer<TChordSymbolHolders> &syllabi)
{
    // Going backwards keeps the lower indexes valid when removeAt(i) takes a chord out.
    for (qsizetype i = chords.size() - 1; i >= 0; --i) {
        const QSharedPointer<TChord> chord = chords.at(i);
        const bool deleted = chord->deletedFlag();
        if (!chord->writeDB(result, query))
            return false;
        if (!deleted)
            continue;
        // The numbers of a deleted chord's symbols are dropped, or the step after the loop would
        // insert flag rows for them.
        const QList<int> symbolNumsBefore = newSymbolNums;
        for (const auto &symbol : std::as_const(chord->symbols))
            newSymbolNums.removeAll(symbol->symbolNum);
        chords.removeAt(i);
        TRecordListUndo::addUndoAction(
            query, [life = std::weak_ptr<char>(mLifeToken), data = this, i, chord, symbolNumsBefore] {
                if (life.expired())
                    return;
                TRecordListUndo::reinsert(data->chords, i, chord);
                data->newSymbolNums = symbolNumsBefore;
            });
    }
    return writeSyllabusSymbolDB(result, query, syllabi);
}

bool TChordData::writeSyllabusSymbolDB(TTaskResult &result, TSqlQuery &query,
                                       const QSharedPointer<TChordSymbolHolders> &syllabi)
{
    for (const int symbolNum : std::as_const(newSymbolNums)) {
        const QString sql = QStringLiteral("insert into g_drill_chord_symbol ( drill_options_num, symbol_num, enabled ) "
                                           "select drill_options_num, %1, 1 from g_syllabus")
                                .arg(symbolNum);
        if (!query.exec(result, sql))
            return false;
    }
    if (newSymbolNums.isEmpty())
        return true;

    // Flags in memory change only after every insert has succeeded, so a failed statement leaves
    // them and newSymbolNums as they were.
    const std::function<void()> restoreSyllabi = syllabi ? syllabi->enableSymbols(newSymbolNums) : nullptr;
    TRecordListUndo::addUndoAction(query, [life = std::weak_ptr<char>(mLifeToken), data = this, restoreSyllabi,
                                           numbers = newSymbolNums] {
        if (restoreSyllabi)
            restoreSyllabi();
        if (!life.expired())
            data->newSymbolNums = numbers;
    });
    newSymbolNums.clear();
    return true;
}
