#pragma once

#include <QtSql/QSqlDriver>

namespace KdIBase {

class QIBaseDriverPrivate;
class QIBaseResultPrivate;

// The program's Qt SQL driver for Firebird, over the client library: its object interface for
// the attachment, transactions and statements, its handle API for blobs, arrays and events.
// Qt's SQL registry knows it as "QIBASE_KD" (see registerFirebirdDriver). Errors of failed
// Firebird calls carry the first status code of the call as native error code. handle() is
// the attachment's handle of the handle API.
class QIBaseDriver : public QSqlDriver
{
    Q_OBJECT
    Q_DECLARE_PRIVATE(QIBaseDriver)
    friend class QIBaseResultPrivate;

public:
    explicit QIBaseDriver(QObject *parent = nullptr);
    ~QIBaseDriver() override;

    bool beginTransaction() override;
    // A transaction that only reads, each statement seeing what is committed when it starts:
    // the engine writes no page for it, at its start or its end. Ended as any other.
    bool beginReadOnlyTransaction();
    // A transaction that only reads and sees the database as it was at its start, in every
    // statement: a select run twice in it gives the same rows.
    bool beginReadOnlySnapshotTransaction();
    void close() override;
    bool commitTransaction() override;
    QSqlResult *createResult() const override;
    QString escapeIdentifier(const QString &identifier, IdentifierType type) const override;
    QString formatValue(const QSqlField &field, bool trimStrings) const override;
    QVariant handle() const override;
    bool hasFeature(DriverFeature feature) const override;
    int maximumIdentifierLength(IdentifierType type) const override;
    bool open(const QString &db, const QString &user, const QString &password, const QString &host,
              int port, const QString &connOpts) override;
    QSqlIndex primaryIndex(const QString &tableName) const override;
    QSqlRecord record(const QString &tableName) const override;
    bool rollbackTransaction() override;
    bool subscribeToNotification(const QString &name) override;
    QStringList subscribedToNotifications() const override;
    QStringList tables(QSql::TableType type) const override;
    bool unsubscribeFromNotification(const QString &name) override;

private Q_SLOTS:
    void qHandleEventNotification(void *updatedResultBuffer);

private:
    bool beginTransactionOf(const unsigned char *parameters, unsigned length);
    void cancelSubscriptions();
    void loadTimeZoneMapping();
    QString normalizedTableName(const QString &tableName) const;
    bool probeTimeZones();
};

} // namespace KdIBase
