#pragma once

#include "application/xml_import_export/xml_import_base.h"
#include "application/xml_import_export/xml_import_options.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <functional>

class QDomElement;
class QDomNode;

// The import of an analysed document: the key maps through which it renumbers the records
// it stores, the handlers of the record kinds and the row writer. Every failure throws
// EXmlError; importDocument catches it into result(). GUI thread only.
class TXmlImport : public TXmlImportBase
{
    Q_OBJECT

public:
    using TKeyMap = QHash<int, int>;

    // Takes the analysed document (shared, so changes show through both), the connection
    // and the versions of the analysis.
    explicit TXmlImport(TXmlImportBase &analysed, QObject *parent = nullptr);
    ~TXmlImport() override;

    // Checks the document's names, then writes it; false after an error, with result() set.
    // Top-level elements committed before the error stay in the database.
    bool importDocument(const TXmlImportOptions &options);
    void inputDocument();
    void inputTopNode(const QDomNode &node);

    // A new local key for a table.
    int getID(const QString &table);
    // Maps the element's old key of the column to the local key and returns the old key.
    int mapExistingKey(QDomElement &element, const QString &keyColumn, int localKey);
    // Rewrites a reference through a key map (custom values, and level numbers always);
    // returns the old value.
    int fixupReference(QDomElement &element, const QString &column, const TKeyMap &keyMap);
    int fixupReference(QDomElement &element, const QString &column) { return fixupReference(element, column, keyMap(column)); }
    // Makes the element's name unique when the kind's timestamp option is on.
    void fixupName(QDomElement &element, int kind);
    static void checkNoSubNodes(const QDomElement &element);
    // A new UUID in braces where the element has none; without braces where the table's
    // column is too short for them.
    void ensureUuid(QDomElement &element);
    // Writes the element as a row of its table: "insert", or "update or insert" for
    // TSqlQuery::uoiUpdateOrInsert.
    void insertRecord(const QDomElement &element, int type);
    void replaceCourse(int oldKey, int newKey, const QString &name);
    void replaceSyllabus(int oldKey, int newKey, const QString &name);

    // The record handlers.
    void inputKeyedRecord(QDomElement &element, bool uniqueName);
    void inputChord(QDomElement &element);
    // The element's local key: the school's record of its UUID, or a new key with a UUID of
    // its own; true when it is new.
    bool mapMatchOrNewKey(QDomElement &element, const QString &keyColumn);
    void inputChordScaleRelation(QDomElement &element);
    void inputScale(QDomElement &element);
    void inputTopicGroup(QDomElement &element);
    void inputExtractTags(QDomElement &element);
    void inputDrillOptions(QDomElement &element);
    void inputCourse(QDomElement &element);
    void inputCourseRow(QDomElement &element, int courseNum);
    void inputSyllabus(QDomElement &element);
    void inputLevel(QDomElement &element);
    // The level's new key, and the school's level of its UUID that it replaces.
    void mapLevel(QDomElement &element);
    void inputLevelRow(QDomElement &element);
    void inputLibraryFile(QDomElement &element);
    // A new extract's key, name and tags, then its row.
    void mapLibraryExtract(QDomElement &element);
    void inputLibraryExtract(QDomElement &element);
    void inputLibraryFileBlobs(QDomElement &element);
    void inputLibraryQuestion(QDomElement &element);

    // Per table: top-level elements met, rows written.
    struct TTableCount
    {
        int topNodes = 0;
        int inserted = 0;
    };
    const QMap<QString, TTableCount> &insertCounts() const { return mCounts; }
    int importedNum() const { return mImportedNum; }
    const QString &importedSuffix() const { return mImportedSuffix; }

    // Records that the element's record moves from oldKey to newKey in the column's map and
    // gives the element its new key; throws EXmlError when oldKey is already in the map.
    static void mapKey(QDomElement &element, const QString &keyColumn, TKeyMap &keyMap, int oldKey, int newKey);
    // The element's key, recorded as mapped to itself.
    int keepKey(QDomElement &element, const QString &keyColumn);
    // Adds the tags that the attribute's text does not hold yet, keeping a final comma as it
    // was, cut to maxLength characters.
    static void addTags(QDomElement &element, const QStringList &tags, int maxLength, const QString &attribute);
    // True when the attribute (default "0") is neither empty nor "0".
    static bool attributeFlag(const QDomElement &element, const QString &attribute);
    // The texts between commas, trimmed, empty ones dropped.
    static QStringList parseTags(const QString &text);

    // The map of a key column, made empty on first use.
    TKeyMap &keyMap(const QString &keyColumn) { return mKeyMaps[keyColumn]; }
    const QMap<QString, TKeyMap> &keyMaps() const { return mKeyMaps; }
    QHash<int, int> &replacedLevels() { return mReplacedLevels; }
    int extractTagsLength() const { return mExtractTagsLength; }
    int questionTagsLength() const { return mQuestionTagsLength; }

private:
    // The statement of a table, built again when the verb or the attribute count changes.
    struct TStatement
    {
        int type = -1;
        int attributeCount = -1;
        QString sql;
        QList<int> keyPositions;
        QSet<QString> nullable;
        QSet<QString> base64;
        QSet<QString> nonText;
    };

    // True for the kind of the document.
    bool isOwnRecord(int kind) const { return kind == mOptions.type; }
    void childrenWithProgress(QDomElement &element, const std::function<void(QDomElement &)> &input);

    QMap<QString, TKeyMap> mKeyMaps;
    QMap<QString, TTableCount> mCounts;
    QHash<QString, TStatement> mStatements;
    TXmlImportOptions mOptions;
    QStringList mFileTags;
    QStringList mQuestionTags;
    QString mImportedSuffix;
    // The library items this run inserted, by UUID: only they take file data.
    QSet<QString> mInsertedFileUuids;
    int mImportedNum = 0;
    QHash<int, int> mReplacedLevels;
    int mExtractTagsLength = 0;
    int mQuestionTagsLength = 0;
};
