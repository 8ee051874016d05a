/*
 * Packs a MusicXML document into a zip archive in memory and writes the finished archive to disk
 * in one step. The container entry goes in first and points to the score entry. Every failure, an
 * empty document included, returns the same text with the path.
 */
#include "forms/admin/notation_window/compressed_music_xml.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QSaveFile>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace {

// Must match the full-path attribute in containerDocument, or a reader will not find the score.
const QString ScoreEntry = QStringLiteral("score.xml");

QByteArray containerDocument()
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<container>\n  <rootfiles>\n"
                             "    <rootfile full-path=\"score.xml\" media-type=\"application/vnd.recordare.musicxml+xml\"/>\n"
                             "  </rootfiles>\n</container>\n");
}

bool entryWrite(QuaZip &zip, const QString &name, const QByteArray &data)
{
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(name)))
        return false;
    // A short write counts as a failure.
    const bool written = entry.write(data) == data.size();
    entry.close();
    // Checked after close, because closing finishes the entry and can itself fail.
    return written && entry.getZipError() == UNZ_OK;
}

QString writeFailed(const QString &path)
{
    return QCoreApplication::translate("TNotationEditor", "Unable to write %1.").arg(QDir::toNativeSeparators(path));
}

} // namespace

QString compressedMusicXmlWrite(const QString &path, const QByteArray &document)
{
    if (document.isEmpty())
        return writeFailed(path);
    QBuffer archive;
    {
        QuaZip zip(&archive);
        if (!zip.open(QuaZip::mdCreate))
            return writeFailed(path);
        const bool packed = entryWrite(zip, QStringLiteral("META-INF/container.xml"), containerDocument())
            && entryWrite(zip, ScoreEntry, document);
        // Closing writes the archive's directory, so the buffer is complete, and the error code
        // final, only after this.
        zip.close();
        if (!packed || zip.getZipError() != UNZ_OK)
            return writeFailed(path);
    }
    // QSaveFile writes to a temporary file until commit, so a failure leaves an existing file
    // untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(archive.data()) != archive.data().size() || !file.commit())
        return writeFailed(path);
    return QString();
}
