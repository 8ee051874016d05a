#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtXml/QDomElement>

#include <memory>

class TRecordChangeTracker;
class TSqlQuery;
class TTaskResult;
struct TRecordChangeRoot;

// The base of every record that stands for one table row. Three flags say what happened
// to the row in memory since it was read; writeDB turns them into an insert, update or
// delete whose column list comes from the schema, so a record class only names its table,
// binds its values under the column names and says which columns to leave out.
class TDataRecord
{
public:
    enum FieldFilterMode {
        ffSkipFields = 0, // write every column except those listed
        ffOnlyFields = 1  // write only the listed columns
    };

    // Which columns the insert and the update write. Names as the schema holds them (upper
    // case), compared case-sensitively; a mode other than the two above writes every column.
    struct FieldFilter
    {
        int mode = ffSkipFields;
        QStringList fields;
    };

    TDataRecord() = default;
    // A copy takes the flags, not the original's pending undo registrations nor its change
    // tracking; an assignment keeps the tracking of the record assigned to.
    TDataRecord(const TDataRecord &other);
    TDataRecord &operator=(const TDataRecord &other);
    virtual ~TDataRecord();

    // Binds the row's values under placeholders named after the columns: the key columns
    // always, the others only when not deleting (the delete statement has only the keys).
    virtual void bindValues(TSqlQuery &query, bool deleted) const = 0;
    bool deletedFlag() const { return mDeleted; }
    virtual FieldFilter extraInsertColumns() const;
    bool insertedFlag() const { return mInserted; }
    virtual bool isUpdateOrInsert() const;
    // The row's key as text, for error messages.
    virtual QString keyString() const = 0;
    // Whether the row needs writing. Records with child rows also look at their children.
    virtual bool modified() const;
    bool modifiedFlag() const { return mModified; }
    // The next key of the record's table from its key procedure; -1 with the failure in
    // the result.
    int nextKey(TTaskResult &result, TSqlQuery &query) const;
    void setDeleted(bool deleted = true);
    void setInserted(bool inserted = true);
    void setModified(bool modified = true);
    // Reports this record's marks to the root whose tracking holder has (none when holder
    // has none). Records that hold other records pass it on to them. A record that already
    // carries a mark queues the root; a record whose modified() tells more than the flags of
    // it and of the records it passes the tracking to queues it when that is so.
    virtual void shareChangeTracking(const TDataRecord &holder);
    virtual QString tableName() const = 0;
    // Writes the pending change and clears the flags. A failed write keeps them; a write
    // inside a transaction that is later rolled back gets them back, so a retry writes.
    virtual bool writeDB(TTaskResult &result, TSqlQuery &query);

protected:
    // Counts a change that modified() tells without a flag, and queues the tracked root.
    void noteChange();
    // Queues the tracked root without counting a mark.
    void queueTrackedRoot();

private:
    friend class TRecordChangeTracker;

    void clearFlagsAfterWrite(TSqlQuery &query);
    bool anyFlag() const { return mModified || mInserted || mDeleted; }

    bool mModified = false;
    bool mInserted = false;
    bool mDeleted = false;
    // Lets undo actions of a transaction notice that this record no longer exists.
    std::shared_ptr<char> mLifeToken;
    // The root this record's marks queue, when a store tracks it.
    std::shared_ptr<TRecordChangeRoot> mChangeRoot;
};

// An XML attribute read as a flag (textToBool); the default when missing or empty.
bool textAttributeBool(const QDomElement &element, const QString &name, bool defaultValue);

// The object as compact JSON, Base64-encoded.
QString jsonToBase64Text(const QJsonObject &object);
