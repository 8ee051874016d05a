#pragma once

#include "application/xml_import_export/xml_import_base.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QStringList>

class QDomElement;

// The import of an analysed document: the key maps through which it renumbers the records
// it stores, and the helpers its record handlers share. GUI thread only.
class TXmlImport : public TXmlImportBase
{
    Q_OBJECT

public:
    using TKeyMap = QHash<int, int>;

    // Takes the analysed document (shared, so changes show through both), the connection
    // and the versions of the analysis.
    explicit TXmlImport(TXmlImportBase &analysed, QObject *parent = nullptr);
    ~TXmlImport() override;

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
    QMap<QString, TKeyMap> mKeyMaps;
    QHash<int, int> mReplacedLevels;
    int mExtractTagsLength = 0;
    int mQuestionTagsLength = 0;
};
