#pragma once

#include "core/int_text_list.h"
#include "database/records/data_record.h"
#include "database/records/shared_data_record_list.h"
#include "database/translated/translated_field.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QSharedPointer>
#include <QtCore/QUuid>

class QSqlDatabase;

// A composer to whom content files are attributed. Supplied composers (not editable)
// show their names translated and are written back with the stored names; editable ones
// are written with the names as shown.
class TComposerItem : public TDataRecord
{
public:
    void bindValues(TSqlQuery &query, bool deleted) const override;
    QString keyString() const override;
    int recordNum() const { return composerNum; }
    QString tableName() const override;

    // Whole years from birth to end (today when end is not valid), 365 days a year; -1
    // without a valid birth date.
    static int ageInYears(const QDate &birth, const QDate &end);
    static int getNewKey(TTaskResult &result, const QSqlDatabase &database);
    // "Last, First" or "First Last"; the last name alone when there is no first name.
    QString displayName(bool lastNameFirst) const;

    int composerNum = 0;
    TTranslatedField<4> firstName;
    TTranslatedField<5> lastName;
    QDate birthDate;
    QDate deathDate;
    int musicPeriod = -1;
    bool editable = false;
    QString url;
    QString countryOfBirth;
    // Bound with the record, which may give a custom composer its UUID.
    mutable QUuid uuid;
};

// The composers, in ascending number; one shared instance read after the login.
class TComposerData : public TSharedDataRecordList<TComposerItem>
{
    Q_DECLARE_TR_FUNCTIONS(TComposerData)

public:
    static QSharedPointer<TComposerData> instance();

    bool readDB(TTaskResult &result, const QSqlDatabase &database);
    void retranslate();
    int count() const { return int(size()); }

    QString composerName(int composerNum, bool lastNameFirst) const;
    QSharedPointer<TComposerItem> findComposer(int composerNum) const { return findByNum(composerNum); }
    // The composers by name, led by (0, "Not applicable") when asked.
    TIntTextList values(bool lastNameFirst, bool withNotApplicable) const;
    // From the last composer to the first, taking the deleted ones out of the list; false
    // at the first failure. Inside a transaction that rolls back, the taken-out composers
    // come back at their places with their marks.
    bool writeDB(TTaskResult &result, TSqlQuery &query) override;
};
