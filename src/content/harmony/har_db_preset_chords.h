#pragma once

#include "database/records/data_record.h"
#include "database/translated/translated_field.h"

#include <QtCore/QList>

#include <memory>

class QSqlDatabase;

// A named chord selection for one tonality, stored in C_CHOPRO_PRESET with one row of
// C_CHOPRO_PRESET_CHORD per chord.
class THar_DBPresetChords : public TDataRecord, public std::enable_shared_from_this<THar_DBPresetChords>
{
public:
    THar_DBPresetChords();
    ~THar_DBPresetChords() override;

    void bindValues(TSqlQuery &query, bool deleted) const override;
    QString keyString() const override;
    int recordNum() const { return presetNum; }
    bool modified() const override;
    static int nameMaxLength(const QSqlDatabase &database);
    static int nextPresetNum(TTaskResult &result, const QSqlDatabase &database);
    QString tableName() const override;
    bool writeDB(TTaskResult &result, TSqlQuery &query) override;

    int presetNum = 0;
    TTranslatedField<1> presetName;
    int tonality = 0;
    bool editable = true;
    QList<int> chordNums;
    QList<int> savedChordNums; // as last read or written
};
