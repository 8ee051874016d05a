/*
 * Keeps a record's inserted, deleted and modified marks and writes the record to its table
 * accordingly. Setting a mark counts it with the change tracker and tells the record's change
 * root, if it has one. writeDB turns the marks into at most one statement, filled in through the
 * virtual-style hooks for table name, columns and values, and clears them once that has succeeded.
 * Inside a transaction a rollback brings them back.
 */
#include "database/records/data_record.h"

#include "core/task_result.h"
#include "database/records/record_change_tracker.h"
#include "core/text/text_helpers.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QJsonDocument>

TDataRecord::TDataRecord(const TDataRecord &other)
    : mModified(other.mModified)
    , mInserted(other.mInserted)
    , mDeleted(other.mDeleted)
{
    // An untracked copy with a mark: a tracker learns of it from the count.
    if (anyFlag())
        TRecordChangeTracker::countMark();
}

// Only the marks are taken over; this record keeps its own change root and life token.
TDataRecord &TDataRecord::operator=(const TDataRecord &other)
{
    mModified = other.mModified;
    mInserted = other.mInserted;
    mDeleted = other.mDeleted;
    if (anyFlag())
        noteChange();
    return *this;
}

TDataRecord::~TDataRecord()
{
    // The root can be shared with other records and outlive this one, so its back pointer is
    // cleared, but only if it points here.
    if (mChangeRoot && mChangeRoot->record == this)
        mChangeRoot->record = nullptr;
}

void TDataRecord::setDeleted(bool deleted)
{
    // Taking a mark away is not reported; the tracker hears only of marks being set.
    mDeleted = deleted;
    if (deleted)
        noteChange();
}

void TDataRecord::setInserted(bool inserted)
{
    mInserted = inserted;
    if (inserted)
        noteChange();
}

void TDataRecord::setModified(bool modified)
{
    mModified = modified;
    if (modified)
        noteChange();
}

void TDataRecord::shareChangeTracking(const TDataRecord &holder)
{
    if (mChangeRoot != holder.mChangeRoot) {
        // The old root must let go of this record before the pointer to it is replaced.
        if (mChangeRoot && mChangeRoot->record == this)
            mChangeRoot->record = nullptr;
        mChangeRoot = holder.mChangeRoot;
    }
    // These marks were counted when they were set, so the new root is told without counting them
    // again.
    if (anyFlag())
        queueTrackedRoot();
}

void TDataRecord::queueTrackedRoot()
{
    if (mChangeRoot)
        mChangeRoot->noteChange(false);
}

void TDataRecord::noteChange()
{
    TRecordChangeTracker::countMark();
    if (mChangeRoot)
        mChangeRoot->noteChange(true);
}

// Inside a transaction the flags as they were come back when it rolls back; the record
// may be gone by then, which the weak token tells.
void TDataRecord::clearFlagsAfterWrite(TSqlQuery &query)
{
    if (TSqlTransaction *transaction = TSqlTransaction::current(query.connection())) {
        // The token is created on first need and not handed on when a record is copied or
        // assigned, so it expires with this very record.
        if (!mLifeToken)
            mLifeToken = std::make_shared<char>();
        // The marks are captured by value before they are cleared below.
        transaction->addUndoAction([life = std::weak_ptr<char>(mLifeToken), record = this, modified = mModified,
                                    inserted = mInserted, deleted = mDeleted] {
            if (life.expired())
                return;
            record->mModified = modified;
            record->mInserted = inserted;
            record->mDeleted = deleted;
            if (record->anyFlag())
                record->noteChange();
        });
    }
    mModified = false;
    mInserted = false;
    mDeleted = false;
}

TDataRecord::FieldFilter TDataRecord::extraInsertColumns() const
{
    return FieldFilter();
}

bool TDataRecord::isUpdateOrInsert() const
{
    return false;
}

bool TDataRecord::modified() const
{
    return mModified || mInserted || mDeleted;
}

int TDataRecord::nextKey(TTaskResult &result, TSqlQuery &query) const
{
    return query.nextTableKey(result, tableName());
}

// Inserted outranks deleted, and deleted outranks modified: a new record edited before its first
// save has two marks but needs one insert. Without marks nothing is executed and the result is
// true. After a failure the marks stay, so a later call tries the same write again.
bool TDataRecord::writeDB(TTaskResult &result, TSqlQuery &query)
{
    const QString table = tableName();
    bool prepared = false;
    bool ok = true;
    if (mInserted && mDeleted) {
        // Created and removed again before it ever reached the database.
    } else if (mInserted) {
        const FieldFilter filter = extraInsertColumns();
        // At most one of the two lists is filled, depending on the filter's mode.
        ok = query.prepareInsert(result, table,
                                 isUpdateOrInsert() ? TSqlQuery::uoiUpdateOrInsert : TSqlQuery::uoiInsert,
                                 filter.mode == ffSkipFields ? filter.fields : QStringList(),
                                 filter.mode == ffOnlyFields ? filter.fields : QStringList());
        prepared = ok;
    } else if (mDeleted) {
        ok = query.prepareDelete(result, table);
        prepared = ok;
    } else if (mModified) {
        const FieldFilter filter = extraInsertColumns();
        ok = query.prepareUpdateFields(result, table, filter.mode == ffSkipFields ? filter.fields : QStringList(),
                                       filter.mode == ffOnlyFields ? filter.fields : QStringList());
        prepared = ok;
    }

    if (prepared) {
        // A statement is prepared with mDeleted set only in the delete branch, so the flag tells
        // bindValues which kind it is filling.
        bindValues(query, mDeleted);
        ok = query.exec(result);
    }
    if (!ok) {
        // Table and key are appended to the message, while detail and code are passed on
        // unchanged.
        result.setDatabaseError(result.message() + QLatin1Char('\n') + table + QStringLiteral(" key=") + keyString(),
                                result.detail(), result.code());
        return false;
    }
    clearFlagsAfterWrite(query);
    return true;
}

bool textAttributeBool(const QDomElement &element, const QString &name, bool defaultValue)
{
    const QString text = element.attribute(name, QString());
    // A missing attribute and an empty one both give the default.
    return text.isEmpty() ? defaultValue : textToBool(text);
}

QString jsonToBase64Text(const QJsonObject &object)
{
    // Base64 is pure ASCII, so the Latin-1 conversion loses nothing.
    return QString::fromLatin1(QJsonDocument(object).toJson(QJsonDocument::Compact).toBase64());
}
