#pragma once

#include "database/records/data_record.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

class QSqlDatabase;

// One chord-symbol text of a chord (for example "Cm7"). Symbol numbers are unique over
// all chords; the syllabi switch symbols on and off by number.
class TChordSymbol : public TDataRecord
{
public:
    void bindValues(TSqlQuery &query, bool deleted) const override;
    QString keyString() const override;
    int recordNum() const { return chordNum; }
    int recordKey2() const { return symbolNum; }
    static int symbolMaxLength(const QSqlDatabase &database);
    QString tableName() const override;

    int chordNum = 0;
    int symbolNum = -1;
    QString symbol;
    // Bound with the record, which may give a custom symbol its UUID.
    mutable QUuid uuid;
};
