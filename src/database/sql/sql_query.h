#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtCore/QUuid>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <optional>

class TTaskResult;

// The statement object of the program: a forward-only QSqlQuery that keeps the connection
// it was made for, reports failures into a TTaskResult, binds typed values to named
// placeholders (":NAME") with explicit NULL rules, and builds INSERT, UPDATE and DELETE
// statements from the cached schema. Builders name the placeholders after the columns as
// the schema holds them (upper case).
class TSqlQuery : public QSqlQuery
{
    Q_DECLARE_TR_FUNCTIONS(TSqlQuery)

public:
    enum NullMode {
        nmNeverNull = 0,  // a null text is bound as an empty text
        nmEmptyIsNull = 1 // the type's empty value (empty text, null UUID, the given null value) is NULL
    };

    enum UpdateOrInsertType {
        uoiInsert = 0,
        uoiUpdateOrInsert = 1 // inserts, or updates the row with the same primary key
    };

    TSqlQuery();
    explicit TSqlQuery(const QSqlDatabase &database);
    explicit TSqlQuery(QSqlResult *result);
    ~TSqlQuery();
    TSqlQuery(const TSqlQuery &) = delete;
    TSqlQuery &operator=(const TSqlQuery &) = delete;

    void bindBool(const QString &name, bool value, NullMode nullMode = nmNeverNull, bool nullValue = false);
    void bindDate(const QString &name, const QDate &value, bool isNull = false);
    void bindDateTime(const QString &name, const QDateTime &value, bool isNull = false);
    void bindFloat(const QString &name, float value, NullMode nullMode = nmNeverNull, float nullValue = 0.0f);
    void bindInt(const QString &name, int value, NullMode nullMode = nmNeverNull, int nullValue = 0);
    void bindString(const QString &name, const QString &value, NullMode nullMode = nmNeverNull);
    void bindUuid(const QString &name, const QUuid &value, NullMode nullMode = nmNeverNull);
    void bindValue(const QString &name, const QVariant &value);
    // The connection the query was made for (invalid for the other constructors).
    const QSqlDatabase &connection() const { return mDatabase; }
    bool deleteWhere(TTaskResult &result, const QString &tableName, const QString &keyField,
                     const QVariant &keyValue);
    bool exec(TTaskResult &result, const std::optional<QString> &sql = std::nullopt);
    // After a next() loop: false, with the result filled, when the rows stopped on an
    // error rather than at the end, so that a failed read is not taken for a short one.
    bool fetchEnded(TTaskResult &result) const;
    bool hasError() const;
    bool intListReplace(TTaskResult &result, const QString &tableName, const QString &keyField,
                        const QVariant &keyValue, const QString &valueField, const QList<int> &values);
    bool intSetReplace(TTaskResult &result, const QString &tableName, const QString &keyField,
                       const QVariant &keyValue, const QString &valueField, const QSet<int> &values);
    // A lock conflict (deadlock or update conflict) on the program's Firebird driver.
    bool isDeadlockError() const;
    QSqlError lastError() const;
    // Ends at the last row, and at once after a column was read by an unknown name.
    bool next();
    int nextTableKey(TTaskResult &result, const QString &tableName);
    bool prepare(TTaskResult &result, const QString &sql);
    bool prepareDelete(TTaskResult &result, const QString &tableName);
    bool prepareInsert(TTaskResult &result, const QString &tableName, UpdateOrInsertType type = uoiInsert,
                       const QStringList &skipFields = QStringList(), const QStringList &onlyFields = QStringList());
    // True with prepared false when the table has no key or nothing to update.
    bool prepareUpdate(TTaskResult &result, const QString &tableName, bool &prepared,
                       const QStringList &skipFields = QStringList(), const QStringList &onlyFields = QStringList());
    bool prepareUpdateFields(TTaskResult &result, const QString &tableName,
                             const QStringList &skipFields = QStringList(),
                             const QStringList &onlyFields = QStringList());
    bool readIntList(TTaskResult &result, const QString &tableName, const QString &keyField,
                     const QVariant &keyValue, const QString &valueField, QList<int> &values);

    // Columns by name must be among those the statement returns: an unknown name is a
    // programming error (an assertion in debug builds; otherwise a critical log, the
    // type's default value, and a query that counts as failed).
    bool valueBool(const QString &name) const;
    bool valueBoolAt(int index) const;
    QByteArray valueByteArray(const QString &name) const;
    QByteArray valueByteArrayAt(int index) const;
    QDate valueDateAt(int index) const;
    QDateTime valueDateTimeAt(int index) const;
    // The stored wall time taken as UTC, not converted.
    QDateTime valueDateTimeUtc(const QString &name) const;
    QDateTime valueDateTimeUtcAt(int index) const;
    float valueFloatAt(int index) const;
    int valueInt(const QString &name) const;
    int valueIntAt(int index) const;
    std::optional<int> valueOptionalInt(const QString &name) const;
    QString valueString(const QString &name) const;
    QString valueStringAt(int index) const;

private:
    bool canRun(TTaskResult &result, const QString &sql);
    int columnIndex(const char *accessor, const QString &name) const;
    bool prepareBuilt(TTaskResult &result, const char *builder, const QString &tableName, const QString &sql);
    bool checkIdentifier(TTaskResult &result, const char *operation, const QString &name);

    QSqlDatabase mDatabase;
    mutable QSqlRecord mColumns;
    mutable bool mColumnsRead = false;
    mutable QSqlError mReadError;
};
