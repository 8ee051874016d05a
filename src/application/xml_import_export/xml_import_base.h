#pragma once

#include "core/task_result.h"
#include "database/sql/sql_query.h"

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>
#include <QtXml/QDomDocument>

// The common ground of the import analysis and the import: the database, its versions, the
// loaded document and the record kinds the import knows. GUI thread only.
class TXmlImportBase : public QObject
{
    Q_OBJECT

public:
    // One record kind: its table (the tag of its elements), shown name, key and name
    // columns (either may be empty) and how many characters the name column holds.
    struct TableInfo
    {
        QString table;
        QString displayName;
        QString keyColumn;
        QString nameColumn;
        int nameLength = 0;
    };

    TXmlImportBase(const QSqlDatabase &database, int dbVersion, int contentVersion, QObject *parent = nullptr);
    ~TXmlImportBase() override;

    // Reads an export archive, or a plain document, into document(); empty on success, else
    // the user text of the failure. Never throws.
    QString loadFile(const QString &fileName);

    // The record kind of a table or tag name; an empty one for a name the import does not know.
    TableInfo tableInfo(const QString &table) const;
    QString tableDisplayName(const QString &table) const;
    const QMap<QString, TableInfo> &tables() const { return mTables; }

    // The translated title of a root name or of a kind number; "Unknown" for others.
    static QString groupTitle(const QString &rootName);
    static QString typeTitle(int type);

    const QSqlDatabase &database() const { return mDatabase; }
    int dbVersion() const { return mDbVersion; }
    int contentVersion() const { return mContentVersion; }
    QDomDocument &document() { return mDocument; }
    const QDomDocument &document() const { return mDocument; }
    TTaskResult &result() { return mResult; }
    const TTaskResult &result() const { return mResult; }

Q_SIGNALS:
    void addLog(const QString &text);
    void message(const QString &text);
    void progressHide();
    void progressValue(int value, int maximum);
    void progressShow();

protected:
    TSqlQuery &query() { return mQuery; }

private:
    void buildTables();

    QSqlDatabase mDatabase;
    int mDbVersion = 0;
    int mContentVersion = 0;
    QDomDocument mDocument;
    TSqlQuery mQuery;
    TTaskResult mResult;
    QMap<QString, TableInfo> mTables;
};
