#pragma once

#include "core/task_result.h"
#include "database/sql/sql_query.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QSet>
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

    // The local key of the row with the element's UUID, 0 when none or when the kind has no
    // key column; throws EXmlError for a null UUID (library items excepted) or a failed select.
    int findUuid(const QDomElement &element);
    // The name (or, for a kind without name column, the key) of the local row whose key
    // equals the element's key; empty when none. Throws EXmlError when the select fails.
    QString keyExists(const QDomElement &element);
    // Throws "Element '%1' has unexpected sub-node '%2'" for a node its parent does not allow.
    [[noreturn]] static void raiseUnexpectedSubNode(const QDomNode &node);
    // Throws EXmlError unless every table and column name of the document is one the import
    // may write: the handler tables at the top, their child tables inside them, the level
    // tables of the supplied topics and the link tables inside a syllabus, columns of their
    // tables, the same attribute names in every element of a table, level rows of the
    // syllabus's own levels, and topics, topic groups and relations the school may bring.
    // Reads the database only, so a refused document has written nothing.
    void checkDocument();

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
    // The tables a syllabus element may hold beside its levels, checked as tables of levels;
    // topicTables receives those that supplied topics name as their level tables.
    QSet<QString> syllabusTables(QSet<QString> &topicTables);
    void checkRow(const QDomElement &element, QHash<QString, QStringList> &attributeNames);
    void checkChildren(const QDomElement &element, const QSet<QString> &allowed,
                       QHash<QString, QStringList> &attributeNames);
    void checkSyllabus(const QDomElement &syllabus, const QSet<QString> &levelTables,
                       QHash<QString, QStringList> &attributeNames);

    QSqlDatabase mDatabase;
    int mDbVersion = 0;
    int mContentVersion = 0;
    QDomDocument mDocument;
    TSqlQuery mQuery;
    TTaskResult mResult;
    QMap<QString, TableInfo> mTables;
};
