/*
 * Packs the buffered export into an archive in memory, then replaces the target file in one step,
 * handing the text of a failure to fail.
 */
#include "application/xml_import_export/xml_error.h"
#include "application/xml_import_export/xml_export.h"
#include "application/xml_import_export/xml_export_archive.h"

#include <QtCore/QSaveFile>

void TXmlExport::saveFile(const QString &fileName)
{
    setProgressMessage(tr("Saving to file"));
    checkCancelled();

    QByteArray archive;
    if (const QString error = TXmlExportArchive::write(mBuffer, archive); !error.isEmpty())
        fail(error);

    // The old file stays as it was until the new archive is complete on disk.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        fail(tr("Unable to open export file %1: %2").arg(fileName, file.errorString()));
    // A short write counts as a failure, and commit is reached only after a full one; a QSaveFile
    // destroyed without commit drops its temporary file.
    if (file.write(archive) != archive.size() || !file.commit())
        fail(tr("Unable to write export file %1: %2").arg(fileName, file.errorString()));
}
