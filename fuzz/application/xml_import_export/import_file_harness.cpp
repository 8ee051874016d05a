// Import files as the import dialog reads them: the bytes are the file the user chose, saved
// under the name KD_IMPORT_FILE_NAME (an archive's or a plain document's, one harness each). An
// archive is unpacked with the configured password and its document parsed (a plain
// document is parsed as it is), then the analysis runs for the kind of the document's root.
// There is no database: the analysis gets as far as the root, the versions and the first
// name its check must look up in the database's schema, which it then refuses. The archive's
// harness reaches the document only through the archive's encryption, so the document's
// harness fuzzes the parsing and analysis from plain files, which the import reads the same way.

#include "application/xml_import_export/xml_analyse.h"
#include "application/xml_import_export/xml_import_export.h"
#include "fuzz_start.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtXml/QDomElement>

#include <cstddef>
#include <cstdint>

namespace {

QTemporaryDir *folder = nullptr;
QString filePath;

// A local database newer than any file, so that a file's versions never stop the analysis.
constexpr int LocalDbVersion = 1000000;
constexpr int LocalContentVersion = 1000000;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    kdfuzz::start<QCoreApplication>("fuzz_import", kdfuzz::TQuiet::DebugAndWarnings);
    // Removed at exit, which needs no application.
    static QTemporaryDir temporary;
    folder = &temporary;
    if (!folder->isValid())
        qFatal("fuzz_import: no temporary folder");
    filePath = folder->filePath(QStringLiteral(KD_IMPORT_FILE_NAME));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        QFile file(filePath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            qFatal("fuzz_import: cannot write the file");
    }
    TXmlAnalyse analyser(QSqlDatabase(), LocalDbVersion, LocalContentVersion);
    if (!analyser.loadFile(filePath).isEmpty())
        return 0;
    const QString root = analyser.document().documentElement().nodeName();
    const int kind = TXmlImportExport::groupNames().key(root, TXmlImportExport::Course);
    analyser.analyse(TXmlImportExport::Type(kind));
    return 0;
}
