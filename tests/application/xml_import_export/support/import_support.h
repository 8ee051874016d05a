#pragma once

// Helpers of the import tests: an export of the fixture written to a file, a crafted
// document packed as an archive by Info-ZIP's zip with the configured password, and an
// analysis followed by the import, as the import dialog runs them.

#include "application/settings/program_build_settings.h"
#include "application/xml_import_export/xml_analyse.h"
#include "application/xml_import_export/xml_export.h"
#include "application/xml_import_export/xml_import.h"
#include "database/database/database.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtWidgets/QDialog>

#include <memory>

namespace TImportSupport {

// The export of one record into the folder; the file's path, empty on failure.
inline QString exportTo(TXmlExport &exporter, int type, int key, const QString &path)
{
    TScriptedAnswers::install([&path](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind != QLatin1String("QFileDialog"))
            return std::nullopt;
        return int(QDialog::Accepted);
    });
    const QString name = QFileInfo(path).completeBaseName();
    exporter.exportRecord(type, key, name);
    TScriptedAnswers::clear();
    if (!exporter.result().isOk())
        return QString();
    // The exporter saves to the file it proposes; the document is taken from memory.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(exporter.documentBytes()) != exporter.documentBytes().size())
        return QString();
    return path;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An archive of the document made by Info-ZIP's zip with the configured password, which
// python3 hands to zip from stdin.
inline bool zipDocument(const QString &folder, const QByteArray &document, const QString &archive)
{
    const QString entry = QDir(folder).filePath(QStringLiteral("KoldarExport.xml"));
    QFile::remove(archive);
    if (!writeFile(entry, document))
        return false;
    QProcess zip;
    zip.setWorkingDirectory(folder);
    const QString script = QStringLiteral("import subprocess, sys\n"
                                          "password = sys.stdin.buffer.read()\n"
                                          "sys.exit(subprocess.run(['zip', '-q', '-P', password] + sys.argv[1:]).returncode)\n");
    zip.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, archive, QStringLiteral("KoldarExport.xml")});
    zip.write(TProgramBuildSettings::builtIn().exportArchivePasswordBytes());
    zip.closeWriteChannel();
    const bool done = zip.waitForFinished(30000) && zip.exitStatus() == QProcess::NormalExit && zip.exitCode() == 0;
    QFile::remove(entry);
    return done;
}

// One run as the import dialog makes it: load, analyse for the kind, then import with the
// options when the analysis allows it. The analyser and the importer stay for inspection.
struct TRun
{
    std::unique_ptr<TXmlAnalyse> analyser;
    std::unique_ptr<TXmlImport> importer;
    QString loadError;
    bool analysed = false;
    bool imported = false;
    QStringList messages;

    // The text of whatever stopped the run, empty when it imported.
    QString failure() const
    {
        if (!loadError.isEmpty())
            return loadError;
        if (!analysed)
            return analyser->result().message();
        if (!analyser->reason().isEmpty())
            return analyser->reason();
        return imported ? QString() : importer->result().message();
    }
};

inline std::unique_ptr<TRun> run(const QSqlDatabase &database, const QString &path, int type,
                                 TXmlImportOptions options = {}, int dbVersion = 0, int contentVersion = 0)
{
    auto result = std::make_unique<TRun>();
    if (dbVersion == 0) {
        TTaskResult versions;
        TDatabase::dbVersions(versions, database, dbVersion, contentVersion);
    }
    result->analyser = std::make_unique<TXmlAnalyse>(database, dbVersion, contentVersion);
    result->loadError = result->analyser->loadFile(path);
    if (!result->loadError.isEmpty())
        return result;
    result->analysed = result->analyser->analyse(TXmlImportExport::Type(type));
    if (!result->analysed || !result->analyser->reason().isEmpty())
        return result;
    result->importer = std::make_unique<TXmlImport>(*result->analyser);
    QObject::connect(result->importer.get(), &TXmlImportBase::message, result->importer.get(),
                     [messages = &result->messages](const QString &text) {
                         if (!text.isEmpty())
                             messages->append(text);
                     });
    options.type = type;
    result->imported = result->importer->importDocument(options);
    return result;
}

} // namespace TImportSupport
