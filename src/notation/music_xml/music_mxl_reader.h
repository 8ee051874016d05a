#pragma once

#include "content/music/key.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

class QIODevice;
class QuaZip;
class TNotationScore;

// Imports compressed MusicXML (.mxl): a zip archive whose META-INF/container.xml names the
// MusicXML document. The document is read straight from the archive into the score's
// plain import; nothing is written to disk. Archives with too many files, or a container
// or document larger than the limits, are refused before anything is inflated.
class TMusicMxlReader
{
    Q_DECLARE_TR_FUNCTIONS(TMusicMxlReader)

public:
    // Limits on an archive: the number of files it lists, and the inflated size of the
    // container and of the document.
    static constexpr int kMaxEntries = 1000;
    static constexpr qint64 kMaxContainerSize = 1024 * 1024;
    static constexpr qint64 kMaxDocumentSize = 64 * 1024 * 1024;

    // The device is not owned; the zip layer opens it when it is not open yet.
    TMusicMxlReader(QIODevice *device, const TKey &targetKey);

    // Reads the archive into the score; an error text, empty for success. The score is
    // reset first, so a failure before the document leaves it empty.
    QString read(TNotationScore *score);

private:
    // Selects the file and checks its inflated size; an error text, empty when it fits.
    QString fileSelect(QuaZip &zip, const QString &name, qint64 maxSize) const;
    // The "full-path" and "media-type" of the container's first rootfile; an error text,
    // empty on success.
    static QString containerRead(QIODevice &container, QString &fullPath, QString &mediaType);

    QIODevice *device;
    TKey targetKey;
};
