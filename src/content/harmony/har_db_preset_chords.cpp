/*
 * Stores a chord preset as one main row plus one row per chord, the main row through the base
 * record class and the chord rows here. The chord numbers last known to be stored are kept beside
 * the current ones; their difference marks the record as modified and decides whether the chord
 * rows are rewritten. A rollback restores the stored copy, so that a later write sends the chords
 * again.
 */
#include "content/harmony/har_db_preset_chords.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_schema.h"
#include "database/sql/sql_transaction.h"

namespace {

const QString presetTable = QStringLiteral("C_CHOPRO_PRESET");

} // namespace

THar_DBPresetChords::THar_DBPresetChords() = default;

THar_DBPresetChords::~THar_DBPresetChords() = default;

void THar_DBPresetChords::bindValues(TSqlQuery &query, bool deleted) const
{
    query.bindInt(QStringLiteral(":PRESET_NUM"), presetNum);
    // A delete binds the key alone; the remaining values belong to the other statements.
    if (deleted)
        return;
    query.bindString(QStringLiteral(":PRESET_NAME"), presetName.source());
    query.bindInt(QStringLiteral(":TONALITY"), tonality);
    // The column may be absent from the connected database, so its value is bound only where the
    // schema has it.
    if (TSqlSchema::hasField(query.connection(), presetTable, QStringLiteral("EDITABLE")))
        query.bindBool(QStringLiteral(":EDITABLE"), editable);
}

QString THar_DBPresetChords::keyString() const
{
    return QString::number(presetNum);
}

bool THar_DBPresetChords::modified() const
{
    // The list comparison respects order: 4, 1 against a saved 1, 4 counts as a change.
    return TDataRecord::modified() || chordNums != savedChordNums;
}

int THar_DBPresetChords::nameMaxLength(const QSqlDatabase &database)
{
    return TSqlSchema::fieldLength(database, presetTable, QStringLiteral("PRESET_NAME"), true);
}

int THar_DBPresetChords::nextPresetNum(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    return query.nextTableKey(result, presetTable);
}

QString THar_DBPresetChords::tableName() const
{
    return presetTable;
}

bool THar_DBPresetChords::writeDB(TTaskResult &result, TSqlQuery &query)
{
    // Taken before the base write, so the decision rests on the state the record had on entry.
    const bool writeChords = modified() && !deletedFlag();
    if (!TDataRecord::writeDB(result, query))
        return false;
    if (!writeChords || chordNums == savedChordNums)
        return true;

    // The old rows go first and the whole list is inserted anew, so chords dropped from the preset
    // disappear; an empty list leaves no rows.
    if (!query.prepare(result, QStringLiteral("delete from c_chopro_preset_chord where preset_num = :pn")))
        return false;
    query.bindInt(QStringLiteral(":pn"), presetNum);
    TTaskResult statement;
    if (!query.exec(statement)) {
        result.setError(QStringLiteral("delete from c_chopro_preset_chord  ") + query.lastError().text(),
                        TErrorTypeNS::etDatabaseError);
        return false;
    }
    if (!query.prepare(result,
                       QStringLiteral("insert into c_chopro_preset_chord(preset_num, chord_num) values (:pn, :cn)")))
        return false;
    query.bindInt(QStringLiteral(":pn"), presetNum);
    for (int chordNum : std::as_const(chordNums)) {
        query.bindInt(QStringLiteral(":cn"), chordNum);
        if (!query.exec(statement)) {
            result.setError(QStringLiteral("insert into c_chopro_preset_chord  ") + query.lastError().text(),
                            TErrorTypeNS::etDatabaseError);
            return false;
        }
    }

    // A rollback of the surrounding transaction takes the rows back, so the chord list must
    // count as unwritten again.
    if (TSqlTransaction *transaction = TSqlTransaction::current(query.connection())) {
        // The weak pointer lets the action outlive the preset without touching a destroyed object.
        // It locks only if a shared_ptr owns the preset. The old list is captured by value before
        // the assignment below replaces it.
        transaction->addUndoAction([preset = weak_from_this(), saved = savedChordNums] {
            if (const auto alive = preset.lock())
                alive->savedChordNums = saved;
        });
    }
    // Reached only after every insert succeeded; after an earlier failure the lists still differ
    // and the record stays modified.
    savedChordNums = chordNums;
    return true;
}
