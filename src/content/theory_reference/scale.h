#pragma once

#include "content/music/sca_deg.h"
#include "database/records/data_record.h"
#include "database/translated/translated_field.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QUuid>

class QSqlDatabase;
class TMidiPlayList;

// A scale of the scale library: one octave upwards as a note string, every accidental
// written out. The name and description are translated for supplied scales.
class TScale : public TDataRecord
{
    Q_DECLARE_TR_FUNCTIONS(TScale)

public:
    // The melodic minor on A, which comes down as the natural minor.
    static constexpr int MelodicMinorNum = 3;

    void bindValues(TSqlQuery &query, bool deleted) const override;
    QString keyString() const override;
    int recordNum() const { return scaleNum; }
    QString tableName() const override;

    static int getNewKey(TTaskResult &result, const QSqlDatabase &database);
    static int nameMaxLength(const QSqlDatabase &database);

    TScaDeg baseDegree() const { return TScaDeg(baseDegreeNum, 0); }
    // The first fault that keeps the scale from being saved; empty when there is none.
    QString check(const QSqlDatabase &database) const;
    // The custom name when there is one, else the translated name.
    QString displayName() const;
    // Column 1 is the custom name; any other column reads the translated name, and
    // column 0 sets it (source and shown text).
    QString nameText(int column) const;
    void setNameText(int column, const QString &text);
    // Fills list with the scale as heard, in quarter notes: direction 0 up, 1 down, 2 up
    // and down (the top note once).
    void toNotation(TMidiPlayList &list, int direction) const;

    TTranslatedField<38> name;
    QString customName;
    int scaleNum = 0;
    QString notes;
    TTranslatedField<39> description;
    bool editable = true;
    bool enharmonicEntry = false;
    int baseDegreeNum = 1;
    int tonality = 1;
    // Bound with the record, which may give a custom scale its UUID.
    mutable QUuid uuid;
};

// Scales of the scale library, shared with whoever looked them up.
class TScaleList : public QList<QSharedPointer<TScale>>
{
public:
    using QList<QSharedPointer<TScale>>::QList;

    // How many scales of this list have a number that no scale of other has.
    int countMissingIn(const TScaleList &other) const;
    QSharedPointer<TScale> findScale(int scaleNum) const;
    TScaleList fromNums(const QList<int> &nums) const;
    // Another scale, not marked deleted, with the same translated name (ignoring case) as
    // the scale at index; -1 when there is none.
    qsizetype indexOfSameName(qsizetype index) const;
    QList<int> nums() const;
    // A copy sorted by translated name with the thread's collator, ignoring case.
    TScaleList sorted() const;
};

// The scale library, one shared instance read after the login.
class TScaleData : public TScaleList
{
public:
    static QSharedPointer<TScaleData> instance();

    bool readDB(TTaskResult &result, const QSqlDatabase &database);
    void retranslate();
    int count() const { return int(size()); }
};
