#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>
#include <QtXml/QDomDocument>
#include <QtXml/QDomElement>

#include <memory>

class TSqlQuery;
class TSqlTransaction;

// Brings a Firebird database from its version to a later one, and applies content
// updates, from the upgrade resources registered under ":/" (task lists, SQL scripts, data
// files) and the versions file. Scripts may be run again safely: statements that create,
// drop or alter objects are checked against the live system tables first and skipped when
// they would fail, and plain inserts become "update or insert" statements.
// Runs on the calling thread, processing events so that a progress window repaints.
class TDBUpgrade : public QObject
{
    Q_OBJECT

public:
    // The database version of this program's code.
    static constexpr int programDbVersion = 760;

    explicit TDBUpgrade(QObject *parent = nullptr);
    ~TDBUpgrade() override;

    // Both return an empty text on success, else what failed and where.
    QString updateContent(const QSqlDatabase &database, int contentVersion);
    QString upgrade(const QSqlDatabase &database, int dbVersionFrom, int dbVersionTo, int contentVersionFrom,
                    int contentVersionTo);

Q_SIGNALS:
    void upgradeProgress(int processed, int total);

private:
    void beginTransaction();
    QString checkedName(const QString &name) const;
    QString commitTransaction();
    QString compressBlobs();
    void executePreparedSql();
    void executeSql(const QString &sql);
    QString finishRun(const QString &text, const QString &prefix);
    bool guardAlterTable(const QStringList &words);
    bool guardObject(const QStringList &words);
    bool guardStatement();
    QString loadBlobs();
    bool lookup(const QString &sql, const QString &name, const QString &secondName = QString());
    void makeQuery();
    void patchOldPermsProc();
    QString performUpgrade();
    void prepareSql(const QString &sql);
    void reconnect();
    void requireColumns(const QString &table, const QStringList &columns);
    QString run();
    QString runSqlFile();
    QString runTasks();
    QString upgradeContentStep();
    QString upgradeDatabaseVersions();
    QString upgradeStep(int version);

    QSqlDatabase mDatabase;
    std::unique_ptr<TSqlQuery> mQuery;
    QString mTaskDir;
    QString mBlobDir;
    QString mStatement;
    QString mScriptPath;
    int mStatementLine = 0;
    int mDbVersionFrom = 0;
    int mDbVersionTo = 0;
    int mDbVersionNow = 0;
    int mContentVersion = 0;
    int mContentVersionTo = 0;
    bool mInsertModeUpdate = true;
    QDomDocument mTaskDocument;
    QDomElement mTask;
    std::unique_ptr<TSqlTransaction> mTransaction;
};
