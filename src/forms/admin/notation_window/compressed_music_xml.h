#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Writes a MusicXML document as a compressed MusicXML file (a zip archive holding the
// container that names the score and the score itself), as the compressed MusicXML loader
// reads it. The file is replaced only once it is completely written. Returns an error text,
// empty for success.
QString compressedMusicXmlWrite(const QString &path, const QByteArray &document);
