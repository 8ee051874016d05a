// Feeds each input to the learning-platform launch data of the service's launch links, as its
// command line gives them: the first byte picks a task launch (the rest is the resource link
// id, taken when isResourceLinkId takes it) or a grading, grades or viewing launch (the rest is the attempts' text, read by
// parseAttempts). A launch document written is read back as the program reads the start
// response's "lti_data": it must be well formed and name what was given.

#include "cloud_peer_launch_data.h"

#include <QtCore/QString>
#include <QtCore/QXmlStreamReader>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The attributes of the launch element, and how many attempts it names; aborts when the
// document is not well formed.
void readBack(const QString &document, const QString &resourceLinkId, qsizetype attempts)
{
    QXmlStreamReader reader(document);
    QString linkId;
    qsizetype named = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("lti"))
            linkId = reader.attributes().value(QLatin1String("resource_link_id")).toString();
        else if (reader.name() == QLatin1String("grade_exam"))
            ++named;
    }
    if (reader.hasError() || linkId != resourceLinkId || named != attempts) {
        std::fprintf(stderr, "launch document not read back (%s): %s\n", qPrintable(reader.errorString()),
                     qPrintable(document.left(400)));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    switch (data[0] & 3) {
    case 0: {
        // As the command line gives it: trimmed, and a launch only for an id it can carry.
        const QString resourceLinkId = text.trimmed();
        QString error;
        if (!resourceLinkId.isEmpty() && TCloudPeerLaunchData::isResourceLinkId(resourceLinkId, &error))
            readBack(TCloudPeerLaunchData::taskLaunch(resourceLinkId), resourceLinkId, 0);
        break;
    }
    default: {
        QString error;
        const auto attempts = TCloudPeerLaunchData::parseAttempts(text, &error);
        if (!attempts) {
            if (error.isEmpty())
                std::abort();
            break;
        }
        const QString document = (data[0] & 3) == 3 ? TCloudPeerLaunchData::viewLaunch(*attempts)
                                                     : TCloudPeerLaunchData::gradingLaunch(*attempts, (data[0] & 3) == 2);
        readBack(document, QString(), attempts->size());
        break;
    }
    }
    return 0;
}
