/*
 * Converts the display properties to and from JSON through the class's Qt meta-object, so the
 * declared properties, not code here, decide what is read and written.
 */
#include "content/media/content_image_properties.h"

#include "core/json/json_value.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

TContentImageProperties::TContentImageProperties(const QByteArray &json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (document.isObject())
        gadgetFromJson(QJsonValue(document.object()), this, staticMetaObject);
}

QByteArray TContentImageProperties::toJson() const
{
    return QJsonDocument(gadgetToJson(this, staticMetaObject, jsonExcludedNames()).toObject())
        .toJson(QJsonDocument::Compact);
}
