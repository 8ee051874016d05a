#include "topics/drill/drill_video.h"

#include "core/json/json_value.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

TDrill::Video TDrill::Video::fromJsonText(const QByteArray &text)
{
    Video video;
    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (document.isObject())
        gadgetFromJson(QJsonValue(document.object()), &video, staticMetaObject);
    return video;
}

QByteArray TDrill::Video::toJsonText() const
{
    return QJsonDocument(gadgetToJson(this, staticMetaObject, QStringList()).toObject()).toJson(QJsonDocument::Compact);
}
