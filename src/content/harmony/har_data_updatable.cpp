/*
 * Keeps the chord presets and their chord numbers in memory between a load from two database
 * tables and a save. Edits happen on the shared preset objects in the list, and writeDB stores
 * what was marked as changed. Lookups go by preset number or by list position, which are different
 * values. copyPreset works on the database alone, so a copy appears in the list only after another
 * load.
 */
#include "content/harmony/har_data_updatable.h"

#include "content/music/tonality_data.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QLoggingCategory>
#include <QtSql/QSqlDatabase>

namespace {

Q_LOGGING_CATEGORY(lcHarmonyPresets, "kd.content.harmony.db")

} // namespace

int THarDataUpdatable::copyPreset(TTaskResult &result, int sourcePresetNum, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    const int newNum = query.nextTableKey(result, QStringLiteral("C_CHOPRO_PRESET"));
    qCDebug(lcHarmonyPresets) << "copyPreset: result" << newNum;
    // A key below 1 goes back unchanged, before the procedure could write rows under it.
    if (newNum < 1)
        return newNum;
    if (!query.prepare(result, QStringLiteral("execute procedure PROC_HARMONY_PRESET_COPY(:SOURCE_NUM, :TARGET_NUM)")))
        return -1;
    query.bindInt(QStringLiteral(":SOURCE_NUM"), sourcePresetNum);
    query.bindInt(QStringLiteral(":TARGET_NUM"), newNum);
    return query.exec(result) ? newNum : -1;
}

// Returns a position for presetAt, not a preset number, or -1. The excluded number lets a preset
// keep its own name: "Jazz" and "jazz" clash only within the same tonality.
int THarDataUpdatable::findPresetByName(int excludePresetNum, const QString &name, int tonality) const
{
    for (qsizetype i = 0; i < presets.size(); ++i) {
        const auto found = presetAt(i);
        if (found->presetNum != excludePresetNum && found->tonality == tonality && !found->deletedFlag()
            && found->presetName.text().compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

bool THarDataUpdatable::loadHarmonyData(TTaskResult &result, const QSqlDatabase &database)
{
    // Reset before the open check, so a refused load reports 0, while the presets already in
    // memory stay.
    loadedCount = 0;
    if (!database.isOpen()) {
        result.setError(QStringLiteral("loadHarmonyData: Database is not open."), TErrorTypeNS::etGeneralError);
        return false;
    }
    // Needed because loadPresets only appends.
    presets.clear();
    return loadPresets(result, database);
}

bool THarDataUpdatable::loadPresets(TTaskResult &result, const QSqlDatabase &database)
{
    TSqlQuery query(database);
    if (!query.exec(result, QStringLiteral("select * from C_CHOPRO_PRESET order by PRESET_NUM")))
        return false;
    const QSqlRecord columns = query.record();
    // indexOf gives -1 for a column the table lacks; name, tonality and editable then fall back to
    // defaults.
    const int presetNum = columns.indexOf(QStringLiteral("PRESET_NUM"));
    const int presetName = columns.indexOf(QStringLiteral("PRESET_NAME"));
    const int tonality = columns.indexOf(QStringLiteral("TONALITY"));
    const int editable = columns.indexOf(QStringLiteral("EDITABLE"));
    while (query.next()) {
        ++loadedCount;
        auto preset = std::make_shared<THar_DBPresetChords>();
        preset->presetNum = query.valueIntAt(presetNum);
        preset->presetName.setSourceUtf8(presetName >= 0 ? query.valueByteArrayAt(presetName) : QByteArray(), true);
        preset->tonality = tonality >= 0 ? query.valueIntAt(tonality) : 0;
        preset->editable = editable >= 0 && query.valueBoolAt(editable);
        // presetList knows only 1 (major) and 2 (minor), so a preset with another value, such as
        // the fallback 0, would appear in neither selection.
        if (preset->tonality != 1 && preset->tonality != 2) {
            // Stored with the next save.
            preset->tonality = 1;
            preset->setModified();
        }
        presets.append(preset);
    }

    // Chord rows come second because each one looks up its preset in the finished list.
    TSqlQuery chords(database);
    if (!chords.exec(result, QStringLiteral("select * from C_CHOPRO_PRESET_CHORD order by PRESET_NUM, CHORD_NUM")))
        return false;
    const QSqlRecord chordColumns = chords.record();
    const int chordPreset = chordColumns.indexOf(QStringLiteral("PRESET_NUM"));
    const int chordNum = chordColumns.indexOf(QStringLiteral("CHORD_NUM"));
    while (chords.next()) {
        // Counts rows of both tables, passed-over ones included: 3 presets and 10 chord rows give
        // 13.
        ++loadedCount;
        // Rows of a preset that is not in the list are passed over.
        if (const auto owner = preset(chords.valueIntAt(chordPreset)))
            owner->chordNums.append(chords.valueIntAt(chordNum));
    }
    // After a load both lists are equal; savedChordNums then keeps the loaded state while
    // chordNums is edited.
    for (qsizetype i = 0; i < presets.size(); ++i) {
        const auto each = presetAt(i);
        each->savedChordNums = each->chordNums;
    }
    return true;
}

std::shared_ptr<THar_DBPresetChords> THarDataUpdatable::preset(int presetNum) const
{
    return presets.findByNum(presetNum);
}

std::shared_ptr<THar_DBPresetChords> THarDataUpdatable::presetAt(qsizetype index) const
{
    return presets.at(index);
}

TIntTextList THarDataUpdatable::presetList(bool major, bool minor, bool onlyWithChords) const
{
    TIntTextList list;
    for (qsizetype i = 0; i < presets.size(); ++i) {
        const auto each = presetAt(i);
        if (onlyWithChords && each->chordNums.isEmpty())
            continue;
        // With neither major nor minor requested, the list stays empty.
        if (!((major && each->tonality == 1) || (minor && each->tonality == 2)))
            continue;
        QString text = each->presetName.text();
        // The tonality is added only when both kinds are mixed, and before sorting, so it takes
        // part in the order.
        if (major && minor)
            text += tr(" (%1)").arg(TTonalityData::instance().item(each->tonality).displayName());
        list.add(each->presetNum, text);
    }
    list.sortByText();
    return list;
}

bool THarDataUpdatable::writeDB(TTaskResult &result, const QSqlDatabase &database)
{
    if (!presets.isModified())
        return true;
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    // Leaving here skips the commit.
    if (!presets.writeDB(result, query))
        return false;
    return transaction.commit(result);
}
