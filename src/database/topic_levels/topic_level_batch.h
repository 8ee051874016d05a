#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlRecord>
#include <QtXml/QDomDocument>

#include <memory>

class TSqlQuery;
class TTaskResult;

// Loads the child tables of many topic levels at once: the levels about to be read are
// added, the tables their topics need are worked out, and every table is fetched for
// every level in one go (one cloud request, or one local run that answers in the same
// result-set form). The level readers then take their rows from the batch.
class TTopicLevelBatch
{
    Q_DECLARE_TR_FUNCTIONS(TTopicLevelBatch)

public:
    explicit TTopicLevelBatch(const QSqlDatabase &database);

    // A level, its topic's own table (may be empty) and the tables of its topic.
    void addLevel(int levelNum, int topicNum, const QString &topicTable);
    bool hasTable(const QString &tableName) const;
    const QString &levelNums() const { return mLevelNums; }
    bool localCopyUsable() const { return mLocalCopyUsable; }
    // Runs the batch against a connection without the service.
    void processLocally(TTaskResult &result, const QSqlDatabase &connection);
    const QDomDocument &response() const { return mResponse; }
    // Fetches every table for every level into the response. readSuppliedLocally: a cloud
    // session reads its supplied content from the local copy.
    bool run(TTaskResult &result, bool readSuppliedLocally);
    void setResponse(const QDomDocument &response);
    // A query over the rows of one fetched table for one level, in response order,
    // positioned before its first row. (A statement object cannot be re-seated, so the
    // query is made anew.)
    bool tableQuery(TTaskResult &result, std::unique_ptr<TSqlQuery> &query, int levelNum,
                    const QString &tableName) const;
    const QStringList &tables() const { return mTables; }
    QString tableNamesText() const;
    // Appends the tables of a topic that are not listed yet, group by group.
    static void topicLevelTables(int topicNum, QStringList &tables, const QSqlDatabase &database);

private:
    // One table of the response, read once and split by level: every level reader asks
    // for its own rows of every table.
    struct TableRows
    {
        QSqlRecord fieldLayout;
        QHash<qlonglong, QList<QSqlRecord>> rowsByLevel;
    };

    const TableRows *tableRows(TTaskResult &result, const QString &tableName) const;

    bool mLocalCopyUsable = true;
    QSqlDatabase mDatabase;
    QString mLevelNums;
    QStringList mTables;
    QDomDocument mResponse;
    mutable QHash<QString, TableRows> mTableRows;
};
