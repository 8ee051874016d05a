#pragma once

#include "core/task_result.h"
#include "database/sql/sql_query.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QXmlStreamWriter>
#include <QtSql/QSqlDatabase>

class QWidget;
class TLongRunningTask;
class TTopicManager;

// Writes one course, test, syllabus, library item or library question with every custom
// record it refers to as an XML document of database rows, and saves it as an export
// archive. One exporter serves one export; every step reports a failure by throwing
// EXmlError after the failing statement has filled result(), and the export operations
// catch it. GUI thread only: each statement first lets pending events run, so that the
// progress window's Cancel reaches cancelSlot.
class TXmlExport : public QObject
{
    Q_OBJECT

public:
    TXmlExport(const QSqlDatabase &database, QSharedPointer<TTopicManager> topicManager, QObject *parent = nullptr);
    ~TXmlExport() override;

    // The export operations: each asks for the file and does nothing when none is chosen.
    void exportCourse(int courseNum, const QString &name);
    void exportTest(int testNum, const QString &name);
    void exportSyllabus(int syllabusNum, const QString &name);
    void exportLibraryFile(int fileNum, const QString &name);
    void exportLibraryQuestion(int questionNum, const QString &name);
    // The export operation of the kind (TXmlImportExport::Type 0 to 4); any other does nothing.
    void exportRecord(int kind, int key, const QString &name);
    // The chosen file, empty when the user cancels. The dialog is answerable through
    // TScriptedAnswers (kind "QFileDialog", the caption as title, the proposed path as text):
    // an accepted answer takes the proposed path.
    QString askExportFileName(const QString &kindWord, const QString &recordName, const QString &caption);

    // The collection.
    void checkCourse(int courseNum);
    void checkSyllabus(int syllabusNum);
    void checkContentTable(int syllabusNum, const QString &table, const QString &column);
    void checkDrillOptions(const QString &table, const QString &keyColumn, int key);
    void checkLibraryQuestions();
    void checkLibraryFiles();
    QList<int> courseSyllabi(int courseNum);
    QList<int> courseTests(int courseNum);

    // The writing.
    void startProgress();
    void startDocument(const QString &rootName);
    void endDocument();
    void outputContent();
    void outputCourse(int courseNum, bool top);
    void outputSyllabus(int syllabusNum, bool top);
    void outputDrillOptions(int drillOptionsNum);
    void outputLibraryFiles();
    void outputKeyedRecords(const QString &keyColumn, const QString &table, const QStringList &childTables);
    void outputRecordTree(int key, const QString &keyColumn, const QString &table, const QStringList &childTables);
    bool outputTable(int key, const QString &keyColumn, const QString &table, bool open);
    void outputLevelTable(int syllabusNum, const QString &table);
    void outputTopicLevels(int syllabusNum, int topicNum, QStringList &tables);
    QList<int> syllabusTopics(int syllabusNum);
    bool outputQuery(TSqlQuery &query, const QString &table, bool open, const QString &sql = QString());
    void outputRecord(TSqlQuery &query, const QString &table, bool open, int firstBase64 = -1,
                      int secondBase64 = -1);
    QList<int> queryIntList(TSqlQuery &query, const QString &sql, int column);
    // Writes the archive through a file that replaces the old one only when complete.
    void saveFile(const QString &fileName);

    const TTaskResult &result() const { return mResult; }
    // The archive file the last export wrote whole; empty when it wrote none.
    const QString &writtenFile() const { return mWrittenFile; }
    bool isCancelled() const { return mCancelled; }
    const QByteArray &documentBytes() const { return mBuffer; }
    const QMap<QString, QSet<int>> &keysToExport() const { return mKeysToExport; }
    const QSet<QString> &blobUuids() const { return mBlobUuids; }
    int dbVersion() const { return mDbVersion; }
    int contentVersion() const { return mContentVersion; }

public Q_SLOTS:
    void cancelSlot();

private:
    // Lets pending events run; after a cancel marks the result and throws without a text.
    void checkCancelled();
    // A failed statement: its error is in the result already.
    [[noreturn]] void fail(const QString &text);
    void addKey(const QString &keyColumn, int key);
    void setProgressMessage(const QString &text);
    // The name and drill options of the course or syllabus the select finds; false when it
    // finds none.
    bool selectNameAndDrillOptions(const QString &sql, const QString &failure, QString &name, int &drillOptionsNum);
    // The column order of a table for a row of that many columns.
    const QList<int> &columnOrder(const QString &table, const QSqlRecord &record);
    // Throws when a value holds a character that an XML 1.0 document cannot carry.
    void checkXmlText(const QString &table, const QSqlRecord &record, int column, const QString &text);
    // Throws unless the topic's table is a table of levels in this database.
    void checkLevelTable(int topicNum, const QString &table);
    void runExport(int type, int key, const QString &kindWord, const QString &name, const QString &caption,
                   const QString &progressText);

    bool mCancelled = false;
    QHash<int, int> mEntryTypes;
    QMap<QString, QSet<int>> mKeysToExport;
    int mContentVersion = 0;
    int mDbVersion = 0;
    QByteArray mBuffer;
    QXmlStreamWriter mWriter;
    QSet<QString> mBlobUuids;
    QSqlDatabase mDatabase;
    TSqlQuery mQuery;
    QPointer<QWidget> mParentWidget;
    TLongRunningTask *mTask = nullptr;
    QMap<QString, QList<int>> mColumnOrders;
    TTaskResult mResult;
    QString mWrittenFile;
    QSharedPointer<TTopicManager> mTopics;
};
