#pragma once

#include "content/harmony/har_db_preset_chords.h"
#include "core/int_text_list.h"
#include "database/records/shared_data_record_list.h"

#include <QtCore/QCoreApplication>

#include <memory>

class QSqlDatabase;
class TTaskResult;

// The chord presets as the preset editor and the chord selection dialog edit them.
class THarDataUpdatable
{
    Q_DECLARE_TR_FUNCTIONS(THarDataUpdatable)

public:
    // Copies a preset with its chords inside the database under a new number; the new
    // number, or the failed key (0 or less) or -1 with the failure in the result.
    int copyPreset(TTaskResult &result, int sourcePresetNum, const QSqlDatabase &database);
    int findPresetByName(int excludePresetNum, const QString &name, int tonality) const;
    bool loadHarmonyData(TTaskResult &result, const QSqlDatabase &database);
    bool loadPresets(TTaskResult &result, const QSqlDatabase &database);
    std::shared_ptr<THar_DBPresetChords> preset(int presetNum) const;
    std::shared_ptr<THar_DBPresetChords> presetAt(qsizetype index) const;
    TIntTextList presetList(bool major, bool minor, bool onlyWithChords) const;
    // Writes the changed presets in one transaction; nothing when none changed.
    bool writeDB(TTaskResult &result, const QSqlDatabase &database);

    int loadedCount = 0;
    TSharedDataRecordList<THar_DBPresetChords, std::shared_ptr<THar_DBPresetChords>> presets;
};
