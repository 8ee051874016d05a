// The score's MusicXML import entry points: plain documents from a device or bytes, and
// compressed archives from a device or a file.

#include "notation/model/notation_score.h"

#include "notation/music_xml/music_mxl_reader.h"
#include "notation/music_xml/music_xml_reader.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>

QString TNotationScore::MusicXmlLoad(QIODevice *device, const TKey &targetKey)
{
    TMusicXmlReader reader(device);
    reader.targetKeySet(targetKey);
    return reader.read(this);
}

QString TNotationScore::MusicXmlLoadData(const QByteArray &data, const TKey &targetKey)
{
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return QStringLiteral("Unable to open XML blob");
    return MusicXmlLoad(&buffer, targetKey);
}

QString TNotationScore::MusicXmlMxlLoad(QIODevice *device, const TKey &targetKey)
{
    TMusicMxlReader reader(device, targetKey);
    return reader.read(this);
}

QString TNotationScore::MusicXmlMxlLoadFile(const QString &fileName, const TKey &targetKey)
{
    // The zip layer opens the file itself.
    QFile file(fileName);
    return MusicXmlMxlLoad(&file, targetKey);
}
