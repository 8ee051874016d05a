#pragma once

#include <QtCore/QString>
#include <QtCore/QUuid>

namespace THttpIBase {

// Where the service wants a library file uploaded: an empty address means that no media
// server is available.
struct MediaUploadReply
{
    QString mediaItemToken;
    QString mediaItemUrl;
    QUuid uuid;
};

} // namespace THttpIBase
