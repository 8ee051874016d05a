/*
 * Sets up an import from a finished analysis and supplies helpers that renumber keys and edit
 * tags. Changes are made in place: a QDomElement is a handle on a shared node, so the document
 * sees them at once. Key changes go through mapKey, which updates the column's map and the element
 * together so that the two agree. The tag helpers work on comma-separated attribute text and keep
 * no state.
 */
#include "application/xml_import_export/xml_import.h"

#include "application/xml_import_export/xml_error.h"
#include "database/sql/sql_schema.h"

#include <QtXml/QDomElement>

TXmlImport::TXmlImport(TXmlImportBase &analysed, QObject *parent)
    : TXmlImportBase(analysed.database(), analysed.dbVersion(), analysed.contentVersion(), parent)
{
    document() = analysed.document();
    // A negative length becomes 0, because QString::left takes a negative count as the whole text
    // and addTags would then cut nothing.
    mExtractTagsLength =
        qMax(0, TSqlSchema::fieldLength(database(), QStringLiteral("C_CONTENT_EXTRACT"), QStringLiteral("TAGS"), true));
    mQuestionTagsLength = qMax(
        0, TSqlSchema::fieldLength(database(), QStringLiteral("C_CONTENT_QUESTION"), QStringLiteral("USER_TAGS"), true));
}

TXmlImport::~TXmlImport() = default;

void TXmlImport::mapKey(QDomElement &element, const QString &keyColumn, TKeyMap &keyMap, int oldKey, int newKey)
{
    // Tested before the insert because QHash::insert would silently replace the earlier mapping,
    // and references to the old key would then lead to the wrong record.
    if (keyMap.contains(oldKey))
        throw EXmlError(QStringLiteral("Old key %1 already in map for field '%2.%3' ")
                            .arg(oldKey)
                            .arg(element.nodeName(), keyColumn));
    keyMap.insert(oldKey, newKey);
    element.setAttribute(keyColumn, QString::number(newKey));
}

int TXmlImport::keepKey(QDomElement &element, const QString &keyColumn)
{
    // A missing or non-numeric key reads as 0, so a second such element for the same column makes
    // mapKey throw.
    const int key = element.attribute(keyColumn, QStringLiteral("0")).toInt();
    mapKey(element, keyColumn, keyMap(keyColumn), key, key);
    return key;
}

void TXmlImport::addTags(QDomElement &element, const QStringList &tags, int maxLength, const QString &attribute)
{
    if (tags.isEmpty())
        return;
    QString text = element.attribute(attribute).trimmed();
    bool trailingComma = false;
    // Final commas come off before tags are appended, and a single one goes back at the end: "a,
    // b," with the new tag c becomes "a, b, c,", and "a,," with b becomes "a, b,".
    while (text.endsWith(QLatin1Char(','))) {
        text.chop(1);
        text = text.trimmed();
        trailingComma = true;
    }
    bool changed = false;
    for (const QString &tag : tags) {
        if (text.contains(tag))
            continue;
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += tag;
        changed = true;
    }
    // With no tag added, the attribute keeps its text exactly, including any odd spacing.
    if (!changed)
        return;
    text = text.trimmed();
    if (trailingComma && !text.endsWith(QLatin1Char(',')))
        text += QLatin1Char(',');
    else if (!trailingComma && text.endsWith(QLatin1Char(','))) {
        text.chop(1);
        text = text.trimmed();
    }
    // The cut comes last, so the restored comma counts towards maxLength too.
    element.setAttribute(attribute, text.left(maxLength));
}

// The comparison is textual: "00" and "false" both count as set.
bool TXmlImport::attributeFlag(const QDomElement &element, const QString &attribute)
{
    const QString value = element.attribute(attribute, QStringLiteral("0"));
    return !value.isEmpty() && value != QLatin1String("0");
}

// Order and duplicates are kept: "b, ,a,b" gives b, a, b.
QStringList TXmlImport::parseTags(const QString &text)
{
    QStringList tags;
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QString tag = part.trimmed();
        if (!tag.isEmpty())
            tags.append(tag);
    }
    return tags;
}
