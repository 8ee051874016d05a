#pragma once

#include "application/xml_import_export/xml_import_base.h"
#include "application/xml_import_export/xml_import_export.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QUuid>

class QDomElement;

// Decides, before anything is written, whether a loaded document may be imported on the
// screen of a kind, and lists its records by kind with what may be done with each. It
// writes nothing. GUI thread only.
class TXmlAnalyse : public TXmlImportBase
{
    Q_OBJECT

public:
    struct Item
    {
        TXmlImportExport::Type type = TXmlImportExport::Other;
        QString table;
        int id = 0;
        QString name;
        QUuid uuid;
        int existingNum = 0;
        QString existingName;
        bool hasResults = false;
        QString status;
        bool canSkip = false;
        bool canAddCopy = false;
        bool canReplace = false;
        // A matched record brought along with the one imported, which the school holds with
        // all that the file's refers to (a syllabus with every level of the file's): the
        // import uses the school's unless a copy is asked for.
        bool heldWhole = false;
        int suppliedExtracts = 0;
        int newExtracts = 0;
        int matchedExtracts = 0;
    };

    struct Group
    {
        TXmlImportExport::Type type = TXmlImportExport::Other;
        QList<Item> items;
    };

    TXmlAnalyse(const QSqlDatabase &database, int dbVersion, int contentVersion, QObject *parent = nullptr);
    ~TXmlAnalyse() override;

    // False only when the analysis stopped on an error, which result() then holds; true
    // also when reason() says why the file cannot be imported here.
    bool analyse(TXmlImportExport::Type expectedType);

    void analyseCourse(const QDomElement &element, Item &item);
    void analyseLibraryFile(const QDomElement &element, Item &item);
    void analyseLibraryQuestion(const QDomElement &element, Item &item);
    void analyseSyllabus(const QDomElement &element, Item &item);

    const QString &reason() const { return mReason; }
    const QString &expectedName() const { return mExpectedName; }
    const QString &fileKindName() const { return mFileKindName; }
    int fileDbVersion() const { return mFileDbVersion; }
    int fileContentVersion() const { return mFileContentVersion; }
    TXmlImportExport::Type expectedType() const { return mExpectedType; }
    const QMap<int, Group> &groups() const { return mGroups; }

private:
    QString versionReason() const;
    // Whether the school's syllabus has a level of each UUID of the file's syllabus.
    bool holdsEveryLevel(const QDomElement &syllabus, int localSyllabus);

    QString mReason;
    QString mExpectedName;
    QString mFileKindName;
    int mFileDbVersion = 0;
    int mFileContentVersion = 0;
    TXmlImportExport::Type mExpectedType = TXmlImportExport::Other;
    QMap<int, Group> mGroups;
    QSet<int> mCoursesWithResults;
    bool mCoursesWithResultsRead = false;
};
