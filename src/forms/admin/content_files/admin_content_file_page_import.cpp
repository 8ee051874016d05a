/*
 * Imports files into the content library, checking and converting them first. One pass turns each
 * chosen path into a record and an open device with the bytes to keep, by way of
 * prepareFileContent(), convertFileContent(), the SVG font check and the size check. A second pass
 * uploads the bytes and adds the records, and one reload then saves them. The helpers return false
 * and report through a shared TTaskResult; a refusal by the user travels the same way with its own
 * error type, so that no error box follows.
 */
#include "forms/admin/content_files/admin_content_file_page.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "content/files/content_file_store.h"
#include "core/task_result.h"
#include "sound/audio/audio_system.h"
#include "widget/message/file_chooser.h"
#include "widget/progress/long_running_task.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QIODevice>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QImageReader>
#include <QtSvg/QSvgRenderer>

#include <memory>

namespace {

// Import kind of library files.
constexpr int ImportLibraryFiles = 1;

// One prepared file: its record and the device whose bytes are stored.
struct TPreparedItem
{
    QSharedPointer<TContentFile> file;
    // Shared ownership keeps the open file or the conversion buffer alive from the first pass to
    // the upload.
    QSharedPointer<QIODevice> content;
};

} // namespace

void TAdminContentFilePage::on_actionImportFiles_triggered()
{
    qCDebug(lcAdminContentFilePage) << "actionImportFile_triggered";
    TAudioSystem::instance()->stopAll();
    TAppSession *appSession = session();
    // Importing is the teacher's, whatever the menu shows.
    if (!appSession || !hasAccess(3))
        return;
    if (!scrapeFile())
        return;
    const QStringList paths =
        TFileChooser::openFileNames(this, tr("Select one or more files to import"), appSession->lastFileDirectory(),
                                    TContentFile::fileDialogFilters().join(QStringLiteral(";;")));
    if (paths.isEmpty())
        return;
    appSession->setLastFileDirectory(QFileInfo(paths.constFirst()).absolutePath());

    // An export archive goes to the archive import, alone.
    const QString archiveSuffix = TProgramSettings::instance()->appName().toLower();
    // One archive in the selection decides for all of it: alone it is imported, among other files
    // the whole selection is refused, even if the archive comes last.
    for (const QString &path : paths) {
        if (QFileInfo(path).suffix().compare(archiveSuffix, Qt::CaseInsensitive) != 0)
            continue;
        if (paths.size() == 1) {
            const int imported = appSession->importXml(this, ImportLibraryFiles, path);
            // Zero leaves the page as it is. A positive result is used as the file number to
            // record and show; a negative one still causes a reload but is not recorded.
            if (imported != 0) {
                if (imported > 0)
                    searchAddedFiles.insert(imported);
                reloadFileList(TTypeValue{FileItem, imported});
            }
        } else {
            error(tr("You can only import one \".%1\" file at a time.").arg(archiveSuffix));
        }
        return;
    }

    TTaskResult result;
    if (!confirmUploadPermissions(paths.size() > 1, result))
        return;

    // Held by pointer so that it can be ended before the closing messages; the early returns end
    // it too.
    auto task = std::make_unique<TLongRunningTask>(this, tr("Importing files"), true, 0);
    TContentFileStore *store = TContentFileStore::global();
    if (store)
        connect(store, &TContentFileStore::transferProgress, task.get(), &TLongRunningTask::setProgressPercent,
                Qt::QueuedConnection);

    // Every file is checked and converted before anything is stored.
    bool sizeWarned = false;
    // Both flags outlive the loop: one yes to the size or font question covers the remaining files
    // of this import.
    bool svgWarned = false;
    QList<TPreparedItem> prepared;
    // What the files hold that the library cannot keep, told once all are in.
    QStringList leftOut;
    for (const QString &path : paths) {
        const QString name = QFileInfo(path).fileName();
        // The same result serves every file, so the previous file's state must go before isOk() is
        // read.
        result.clear();
        const QSharedPointer<TContentFile> file = TContentFile::createNew(result, appSession->database());
        if (!file || !result.isOk()) {
            errorResult(tr("Unable to get keys for file '%1'.").arg(name), result);
            return;
        }
        file->mediaType = TContentFile::supportedExtensions(QFileInfo(path).suffix());
        file->fileName = name;
        file->url = name;
        // A user who has just declined a question gets no error box on top of it.
        const auto failed = [&] {
            if (result.errorType() != TErrorTypeNS::etUserCancelled)
                errorResult(tr("Unable to import file '%1'.").arg(name), result);
        };
        QSharedPointer<QIODevice> content;
        QStringList warnings;
        if (!prepareFileContent(result, file, content, path, warnings)) {
            failed();
            return;
        }
        if (!warnings.isEmpty())
            leftOut << name + QLatin1Char(':') << warnings;
        if (file->mediaType == cmtImage && !checkSvgFonts(name, content, result, svgWarned)) {
            failed();
            return;
        }
        const qint64 size = content->size();
        // Rounded up: 1 byte and 1024 bytes give 1, 1025 bytes give 2, an empty file 0.
        file->sizeKb = int((size + 1023) / 1024);
        if (!checkBlobSize(size, result, sizeWarned)) {
            failed();
            return;
        }
        prepared.append(TPreparedItem{file, content});
    }

    int firstFileNum = 0;
    for (const TPreparedItem &item : std::as_const(prepared)) {
        const QSharedPointer<TContentFile> &file = item.file;
        result.clear();
        item.content->seek(0);
        // The bytes are stored before the record is added, so a failed upload leaves no library
        // entry for that file. Without a store the cleared result holds no error, and one is set
        // for the message.
        if (!store || !store->loadBlobFromFile(file->uuid, *item.content, file->fileName, result) || !result.isOk()) {
            if (!store && result.isOk())
                result.setError(tr("No content-file store is open."), TErrorTypeNS::etGeneralError);
            errorResult(tr("Unable to upload file '%1'.").arg(file->fileName), result);
            return;
        }
        if (const QSharedPointer<TContentExtract> extract = file->defaultExtract())
            extract->name.setSource(file->fileName, false);
        file->setInserted();
        TContentFileData::instance()->addFile(file);
        if (firstFileNum == 0)
            firstFileNum = file->fileNum;
    }
    reloadFileList(TTypeValue{FileItem, firstFileNum});
    // The progress goes after the reload, which it covers, and before the message box and the
    // editor.
    task.reset();
    if (!leftOut.isEmpty())
        information(tr("The files were imported without what the library cannot hold:") + QStringLiteral("\n\n")
                    + leftOut.join(QLatin1Char('\n')));
    if (paths.size() == 1)
        editFileDetails(firstFileNum);
}

// Over the hard limit a file is refused, whatever was answered before; between the two limits the
// user decides. With limits of 5000 and 20000 kB, 5000 passes silently, 5001 asks, 20000 still
// asks and 20001 is refused.
bool TAdminContentFilePage::checkBlobSize(qint64 size, TTaskResult &taskResult, bool &warned)
{
    const double kb = double(size) / 1024.0;
    const TProgramSettings *settings = TProgramSettings::instance();
    if (kb > double(settings->mediaItemSizeLimit())) {
        taskResult.setError(tr("The media file is too large."), TErrorTypeNS::etGeneralError,
                            tr("Media files are limited to %1kB.").arg(settings->mediaItemSizeLimit()));
        return false;
    }
    if (kb <= double(settings->mediaItemSizeWarningLimit()))
        return true;
    if (!warned
        && !askYesNo(tr("The media file is large, which may impact performance during student sessions. It is "
                        "recommended that you reduce the file size. Do you wish to continue anyway?"))) {
        taskResult.setError(tr("The media file size should be reduced."), TErrorTypeNS::etUserCancelled);
        return false;
    }
    warned = true;
    return true;
}

// Asks about SVG files that contain text elements, since how these look depends on the fonts
// installed. False comes back only when the user declines.
bool TAdminContentFilePage::checkSvgFonts(const QString &filename, QSharedPointer<QIODevice> content,
                                          TTaskResult &taskResult, bool &warned)
{
    bool svg = false;
    bool text = false;
    {
        QXmlStreamReader reader(content.get());
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (reader.name() == QLatin1String("svg"))
                svg = true;
            if (reader.name() == QLatin1String("text")) {
                text = true;
                reader.skipCurrentElement();
            }
        }
        const bool wellFormed = !reader.hasError();
        // Parsing has moved the device; every way out must leave it at the start for the upload.
        content->seek(0);
        // Other image formats come through here as well. The bytes of a PNG are not well-formed
        // XML, so they pass without a question.
        if (!wellFormed || !svg || !text || warned)
            return true;
    }
    const QString article = TProgramSettings::instance()->mSvgImportArticleAddress;
    // The question is rich text, so the name and the address are escaped to show an ampersand or
    // angle bracket as typed. Both go into one arg() call, so a %2 inside the file name is not
    // taken for the placeholder.
    const QString question =
        QStringLiteral("<html><body>")
        + tr("The SVG file \"%1\" uses fonts which may not be available on other devices, including student "
             "computers, tables and phones.<p>Please fix the SVG file by ensure all items are 'paths'. This article "
             "on our website explains how to do this.<p><a href='%2'>%2</a><p>Do you wish to continue without "
             "fixing the file?")
              .arg(filename.toHtmlEscaped(), article.toHtmlEscaped())
        + QStringLiteral("</body></html>");
    if (!askYesNo(question)) {
        taskResult.setError(tr("The image must be converted."), TErrorTypeNS::etUserCancelled);
        return false;
    }
    warned = true;
    return true;
}

bool TAdminContentFilePage::confirmUploadPermissions(bool plural, TTaskResult &taskResult)
{
    const QString text =
        (plural ? tr("Please ensure that you have appropriate permissions to use these works.")
                : tr("Please ensure that you have appropriate permissions to use this work."))
        + QStringLiteral("\n\n")
        + tr("If you are found to not have appropriate permissions then Koldar Software retains the right to remove "
             "offending item from your Library. If this occurs then student questions and results will be affected.")
        + QStringLiteral("\n\n") + tr("Do you wish to continue?");
    if (askYesNo(text))
        return true;
    taskResult.setError(tr("You cancelled the upload."), TErrorTypeNS::etUserCancelled);
    return false;
}

// Returns in content an open device standing at its first byte: the converted data if the
// conversion wrote any, else the source file itself. On failure content is left untouched.
bool TAdminContentFilePage::prepareFileContent(TTaskResult &taskResult, QSharedPointer<TContentFile> file,
                                               QSharedPointer<QIODevice> &content, const QString &path,
                                               QStringList &warnings)
{
    auto source = QSharedPointer<QFile>::create(path);
    if (!source->open(QIODevice::ReadOnly)) {
        taskResult.setError(tr("Unable to open file for reading."), TErrorTypeNS::etGeneralError);
        return false;
    }
    auto converted = QSharedPointer<QBuffer>::create();
    converted->open(QIODevice::WriteOnly);
    if (!convertFileContent(taskResult, file, *source, *converted, warnings)) {
        taskResult.wrapError(tr("There was a problem checking the contents of the file."));
        return false;
    }
    searchAddedFiles.insert(file->fileNum);
    converted->close();
    // An empty buffer means the conversion wrote no replacement. An image, for example, is only
    // measured, so its original bytes are kept.
    if (!converted->data().isEmpty()) {
        converted->open(QIODevice::ReadOnly);
        content = converted;
        return true;
    }
    // The conversion may have read from the source or closed it, so it is rewound or opened again.
    if (source->isOpen())
        source->seek(0);
    else
        source->open(QIODevice::ReadOnly);
    content = source;
    return true;
}

// Handles the content by media type: audio, notation and MIDI go to the audio system, images are
// read to prove them usable and to get their size, and the remaining kinds, such as video, pass
// unread.
bool TAdminContentFilePage::convertFileContent(TTaskResult &taskResult, QSharedPointer<TContentFile> file,
                                               QIODevice &source, QBuffer &converted, QStringList &warnings)
{
    const QSharedPointer<TContentExtract> extract = file->defaultExtract();
    if (!extract) {
        taskResult.setError(tr("Internal error: file missing default extract."), TErrorTypeNS::etGeneralError);
        return false;
    }
    switch (file->mediaType) {
    case cmtUnknown:
        taskResult.setError(tr("The file '%1' is not in a supported file format.").arg(file->fileName),
                            TErrorTypeNS::etGeneralError);
        return false;
    case cmtAudio:
    case cmtNotation:
    case cmtMidi:
        return TAudioSystem::convertMedia(this, taskResult, extract, &source, &converted, this, false, &warnings);
    case cmtImage: {
        QSize size;
        // The format is told from the bytes, not from the file's suffix. SVG has a path of its own
        // because its size comes from the document, not from pixels.
        if (QImageReader::imageFormat(&source) == "svg") {
            const QByteArray bytes = source.readAll();
            QSvgRenderer renderer(bytes);
            if (!renderer.isValid()) {
                taskResult.setError(tr("Unable to read image."), TErrorTypeNS::etGeneralError);
                return false;
            }
            size = renderer.defaultSize();
        } else {
            QImageReader reader(&source);
            // Decodes the whole picture; asking the reader for its size alone could accept a file
            // whose pixel data is damaged.
            const QImage image = reader.read();
            if (image.isNull()) {
                taskResult.setError(tr("Unable to read image."), TErrorTypeNS::etGeneralError, reader.errorString());
                return false;
            }
            size = image.size();
        }
        // For an image the extract's start and end hold width and height: a picture of 640 by 480
        // pixels gives 640 and 480.
        extract->startPos = size.width();
        extract->endPos = size.height();
        extract->setModified();
        return true;
    }
    default:
        return true;
    }
}
