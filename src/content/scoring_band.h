#pragma once

#include "database/records/data_record.h"
#include "database/records/shared_data_record_list.h"
#include "database/translated/translated_field.h"

#include <QtCore/QString>

class QSqlDatabase;

// The text shown with a score from fromPercent to toPercent, both included. The text is
// stored untranslated and shown in the user's language.
class TScoringBand : public TDataRecord
{
public:
    void bindValues(TSqlQuery &query, bool deleted) const override;
    QString keyString() const override;
    int recordNum() const { return fromPercent; }
    QString tableName() const override;

    // The length of BAND_TEXT in characters, which limits the settings page's text fields.
    static int textMaxLength(const QSqlDatabase &database);

    int fromPercent = 0;
    int toPercent = 0;
    TTranslatedField<68> text;
};

// The scoring bands by from percent, as read. Nothing here keeps bands from overlapping or
// leaving gaps: the first band that contains a score gives its text.
class TScoringBandList : public TSharedDataRecordList<TScoringBand>
{
public:
    // Replaces the list with the stored bands; false with the failure in result and the
    // list empty.
    bool readDB(TTaskResult &result, const QSqlDatabase &database);
    // The shown text of the first band whose range holds percent; empty when none does.
    QString bandText(int percent) const;
    // After a change of language.
    void retranslate();
};
