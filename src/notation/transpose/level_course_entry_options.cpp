/*
 * Converts the options to and from JSON text through the class's Qt meta-object. Reading replaces
 * the options only once the whole text has been read.
 */
#include "notation/transpose/level_course_entry_options.h"

#include "core/json/json_value.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

bool TLevelCourseEntryOptions::fromJson(const QString &text)
{
    if (text.isEmpty()) {
        *this = TLevelCourseEntryOptions();
        return true;
    }
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    // Malformed text parses to a null document, so it fails here just as a top-level array does.
    if (!document.isObject())
        return false;
    // Read into a copy so that a member that fails to read leaves these options whole.
    TLevelCourseEntryOptions read = *this;
    if (!gadgetFromJson(document.object(), &read, staticMetaObject))
        return false;
    *this = read;
    // The copy carried the old flag over, so it is cleared after the assignment.
    modified = false;
    return true;
}

std::optional<QString> TLevelCourseEntryOptions::toJson() const
{
    // This empty text counts as success; callers must tell it from the nullopt below.
    if (choproAssessInversions && transposeList.isEmpty())
        return QString();
    const QJsonValue value = gadgetToJson(this, staticMetaObject, jsonExcludedNames());
    if (!value.isObject())
        return std::nullopt;
    return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}
