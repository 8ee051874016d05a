/*
 * Writes a chord with what belongs to it through one shared query: first its own row, then the
 * user names, voicings, symbols and context links. Since preparing a statement replaces the one
 * before, each step has to finish before the next begins. Lists changed in memory after a
 * successful write register undo actions with the query, so that they match the database again
 * after a rollback.
 */
#include "content/theory_reference/chord.h"

#include "core/record_numbers.h"
#include "core/task_result.h"
#include "database/records/record_list_undo.h"
#include "database/records/reference_columns.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"

namespace {

const QString chordWriteTable = QStringLiteral("C_CHORD");
const QString voicingTable = QStringLiteral("C_CHORD_VOICING");

} // namespace

void TChord::bindValues(TSqlQuery &query, bool deleted) const
{
    query.bindInt(QStringLiteral(":CHORD_NUM"), chordNum);
    // The number alone identifies the row to delete, so nothing else is bound then.
    if (deleted)
        return;
    query.bindString(QStringLiteral(":CHORD_NAME"), name.source());
    query.bindString(QStringLiteral(":NOTES_MP"), notes);
    query.bindInt(QStringLiteral(":JAZZ_TONALITY"), jazzTonality);
    query.bindInt(QStringLiteral(":JAZZ_EXTENSION"), jazzExtension);
    query.bindInt(QStringLiteral(":JAZZ_UI_GROUP"), jazzUiGroup);
    // The update covers every column of the table, so the stored value goes back as read.
    if (TSqlSchema::hasField(query.connection(), chordWriteTable, QStringLiteral("JAZZ_TONALITY_ALTER_GROUP")))
        query.bindInt(QStringLiteral(":JAZZ_TONALITY_ALTER_GROUP"), jazzTonalityAlterGroup);
    query.bindString(QStringLiteral(":CHORD_DESC"), description.source());
    query.bindBool(QStringLiteral(":CHOREC"), chordRecognition);
    query.bindBool(QStringLiteral(":EDITABLE"), editable);
    query.bindInt(QStringLiteral(":DEFAULT_CONTEXT_MAJOR"), defaultContextMajor, TSqlQuery::nmEmptyIsNull);
    query.bindInt(QStringLiteral(":DEFAULT_CONTEXT_MINOR"), defaultContextMinor, TSqlQuery::nmEmptyIsNull);
    if (TSqlSchema::hasField(query.connection(), chordWriteTable, QStringLiteral("MUSICXML_CHORD_KIND")))
        query.bindString(QStringLiteral(":MUSICXML_CHORD_KIND"), musicXmlChordKind);
    TReferenceColumns::bindUuid(query, chordWriteTable, uuid, !isBuiltInNum(chordNum));
}

int TChord::getNewKey(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    return query.nextTableKey(result, chordWriteTable);
}

bool TChord::writeDB(TTaskResult &result, TSqlQuery &query)
{
    // Both flags are read before the base write, so the decisions below don't depend on what that
    // write does to the record's state.
    const bool needsWrite = modified();
    const bool deleted = deletedFlag();
    if (!TDataRecord::writeDB(result, query))
        return false;
    // Stops here for an unmodified chord, whose parts are left unwritten, and for a deleted one,
    // whose parts must not be inserted again.
    if (!needsWrite || deleted)
        return true;
    if (!writeUser(result, query) || !writeVoicings(result, query))
        return false;

    // Deleted symbols go first and leave the list, so the second loop meets only the remaining
    // ones. Running backwards keeps index i right for the symbols still to be visited.
    for (qsizetype i = symbols.size() - 1; i >= 0; --i) {
        const QSharedPointer<TChordSymbol> symbol = symbols.at(i);
        if (!symbol->deletedFlag())
            continue;
        if (!symbol->writeDB(result, query))
            return false;
        symbols.removeAt(i);
        // The action holds a plain chord pointer, so the weak token is what tells it whether the
        // chord still exists. The captured shared pointer keeps the removed symbol alive for
        // reinsertion.
        TRecordListUndo::addUndoAction(query, [life = std::weak_ptr<char>(mLifeToken), chord = this, i, symbol] {
            if (!life.expired())
                TRecordListUndo::reinsert(chord->symbols, i, symbol);
        });
    }
    for (const QSharedPointer<TChordSymbol> &symbol : std::as_const(symbols)) {
        if (!symbol->writeDB(result, query))
            return false;
    }

    // savedContexts mirrors the stored links; if it matches, the link table needs no statement.
    if (sameContexts(savedContexts))
        return true;
    if (!writeContexts(result, query))
        return false;
    // The old list is captured before the assignment below. If it did not come back after a
    // rollback, the next write would find both lists equal and skip links that the database no
    // longer has.
    TRecordListUndo::addUndoAction(query, [life = std::weak_ptr<char>(mLifeToken), chord = this, saved = savedContexts] {
        if (!life.expired())
            chord->savedContexts = saved;
    });
    savedContexts = contexts;
    return true;
}

bool TChord::writeUser(TTaskResult &result, TSqlQuery &query)
{
    if (!query.prepareInsert(result, QStringLiteral("C_CHORD_USER"), TSqlQuery::uoiUpdateOrInsert))
        return false;
    query.bindInt(QStringLiteral(":CHORD_NUM"), chordNum);
    query.bindString(QStringLiteral(":CHORD_NAME_CLASSICAL"), classicalName);
    query.bindString(QStringLiteral(":CHORD_NAME_JAZZ"), jazzName);
    return query.exec(result);
}

// The voicings the chord no longer has are removed and the others written in place, so that
// a supplied voicing whose name or enabled flag changed is updated, never removed and added
// again (the cloud service refuses the removal of supplied rows).
bool TChord::writeVoicings(TTaskResult &result, TSqlQuery &query)
{
    QStringList kept;
    for (const QSharedPointer<TChordVoicing> &voicing : std::as_const(voicings))
        kept.append(QString::number(voicing->voicingNum));
    // Voicings 4 and 9 give "AND VOICING_NUM NOT IN (4,9)". With no voicings the condition is left
    // off and the statement removes every voicing of the chord.
    QString removal = QStringLiteral("DELETE FROM C_CHORD_VOICING WHERE CHORD_NUM = :CHORD_NUM");
    if (!kept.isEmpty())
        removal += QStringLiteral(" AND VOICING_NUM NOT IN (%1)").arg(kept.join(QLatin1Char(',')));
    if (!query.prepare(result, removal))
        return false;
    query.bindInt(QStringLiteral(":CHORD_NUM"), chordNum);
    if (!query.exec(result))
        return false;
    if (!query.prepareInsert(result, voicingTable, TSqlQuery::uoiUpdateOrInsert))
        return false;
    for (const QSharedPointer<TChordVoicing> &voicing : std::as_const(voicings)) {
        query.bindInt(QStringLiteral(":CHORD_NUM"), chordNum);
        query.bindInt(QStringLiteral(":VOICING_NUM"), voicing->voicingNum);
        query.bindString(QStringLiteral(":VOICING_NAME"), voicing->name);
        query.bindString(QStringLiteral(":NOTES_MP_T"), voicing->trebleNotes);
        query.bindString(QStringLiteral(":NOTES_MP_B"), voicing->bassNotes);
        query.bindBool(QStringLiteral(":EDITABLE"), voicing->editable);
        query.bindBool(QStringLiteral(":ENABLED"), voicing->enabled);
        TReferenceColumns::bindUuid(query, voicingTable, voicing->uuid, !isBuiltInNum(voicing->voicingNum));
        if (!query.exec(result))
            return false;
    }
    return true;
}

bool TChord::writeContexts(TTaskResult &result, TSqlQuery &query)
{
    const QString linkTable = QStringLiteral("C_CHORD_CONTEXT_L");
    bool deletePrepared = false;
    // Removes the links that were stored but are no longer wanted. With 1, 2 and 3 saved and 2, 3
    // and 5 now, 1 is deleted here and the last loop writes 2, 3 and 5.
    for (const TChordContextEntry &saved : std::as_const(savedContexts)) {
        if (indexOfContextEntry(contexts, saved.contextNum()) >= 0)
            continue;
        // The delete is prepared at the first link to remove, so a chord that only gained contexts
        // runs none; its chord number stays bound for later rounds.
        if (!deletePrepared) {
            if (!query.prepareDelete(result, linkTable))
                return false;
            query.bindInt(QStringLiteral(":CHORD_NUM"), chordNum);
            deletePrepared = true;
        }
        query.bindInt(QStringLiteral(":CHORD_CONTEXT_NUM"), saved.contextNum());
        if (!query.exec(result))
            return false;
    }
    // Replaces the prepared delete, which is why the removals come first and the chord number has
    // to be bound again.
    if (!query.prepareInsert(result, linkTable, TSqlQuery::uoiUpdateOrInsert))
        return false;
    query.bindInt(QStringLiteral(":CHORD_NUM"), chordNum);
    for (const TChordContextEntry &entry : std::as_const(contexts)) {
        query.bindInt(QStringLiteral(":CHORD_CONTEXT_NUM"), entry.contextNum());
        query.bindBool(QStringLiteral(":NON_STANDARD"), entry.nonStandard);
        if (!query.exec(result))
            return false;
    }
    return true;
}

int TChordVoicing::getNewKey(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    return query.nextTableKey(result, voicingTable);
}

int TChordVoicing::nameMaxLength(const QSqlDatabase &database)
{
    return TReferenceColumns::maxLength(database, voicingTable, QStringLiteral("VOICING_NAME"));
}
