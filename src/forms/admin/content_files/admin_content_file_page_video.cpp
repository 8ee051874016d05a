/*
 * Adds a YouTube video to the library as a link, or puts another video into an existing item. Both
 * actions check access and lead to importWebVideo, which asks for a link or id, has it looked up
 * through the database layer, and refuses or questions the answer before it touches an item. A new
 * item and a replaced one are then filled by the same lines, and differ in whether they are added
 * to the list or marked as modified. Finally the list is reloaded and the item's details are
 * opened for editing.
 */
#include "forms/admin/content_files/admin_content_file_page.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "sound/audio/audio_system.h"
#include "topics/drill/web_video_link.h"
#include "topics/drill/web_video_metadata.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUuid>
#include <QtWidgets/QInputDialog>

namespace {

// The video id of an answer becomes the item's link and reaches the web player: only the
// characters of a video site's ids pass.
bool isVideoId(const QString &id)
{
    // Static, so the expression is built on the first call and reused. An empty id fails because
    // at least one character is required, and 65 characters are too many.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return pattern.match(id).hasMatch();
}

// The title as a file name: without control characters (line breaks, tabs and the like).
QString titleAsFileName(const QString &title, int maxLength)
{
    QString name;
    name.reserve(title.size());
    for (const QChar c : title) {
        // The format category covers invisible characters such as zero-width marks and direction
        // marks, which would otherwise stay hidden in the name.
        if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format)
            name.append(c);
    }
    // Trimmed after the filter, since dropping a control character can leave a space at the edge,
    // and before the cut, so leading spaces do not use up the length. With a limit of 3, a tab
    // followed by " Sonata" becomes "Sonata" and then "Son". A limit of 0 or less means no cut.
    name = name.trimmed();
    return maxLength > 0 ? name.left(maxLength) : name;
}

} // namespace

void TAdminContentFilePage::on_actionImportWebVideo_triggered()
{
    qCDebug(lcAdminContentFilePage) << "TAdminContentFilePage::on_actionImportWebVideo_triggered";
    TAudioSystem::instance()->stopAll();
    if (!hasAccess(3))
        return;
    // The number 0 is a placeholder: importWebVideo reads it for a replacement and nowhere else.
    if (scrapeFile())
        importWebVideo(0, false);
}

void TAdminContentFilePage::on_actionReplaceWebVideo_triggered()
{
    qCDebug(lcAdminContentFilePage) << "TAdminContentFilePage::on_actionReplaceWebVideo_triggered";
    TAudioSystem::instance()->stopAll();
    // scrapePage comes first, so the shown key is read after the page has been taken in.
    if (!scrapePage() || shown.type != FileItem || !hasAccess(3))
        return;
    // A locked item keeps its video, whatever the menu shows.
    const QSharedPointer<TContentFile> file = TContentFileData::instance()->findFile(shown.value);
    if (!file || file->mediaType != cmtVideo || isLocked(*file))
        return;
    importWebVideo(shown.value, true);
}

// Every check comes before the first change to an item, so cancelling, a failed lookup or a "no"
// leaves the library as it was. fileNum matters when replace is true.
void TAdminContentFilePage::importWebVideo(int fileNum, bool replace)
{
    TAppSession *appSession = session();
    if (!appSession)
        return;
    QInputDialog prompt(this);
    prompt.setWindowTitle(replace ? tr("Replace YouTube video") : tr("Import YouTube video"));
    prompt.setInputMode(QInputDialog::TextInput);
    prompt.setTextEchoMode(QLineEdit::Normal);
    prompt.setLabelText(tr("Please use links from official YouTube artists and channels where possible.")
                        + QLatin1Char('\n')
                        + tr("This will decrease the likelihood of the video being removed and making your related "
                             "questions invalid.")
                        + QStringLiteral("\n\n") + tr("Enter the URL or ID of the YouTube Video:"));
    if (prompt.exec() != QDialog::Accepted)
        return;
    const QString typed = prompt.textValue();
    if (typed.isEmpty())
        return;

    TTaskResult result;
    TWebVideo::Id request;
    request.source = TWebVideo::Source::YouTube;
    // The text goes to the lookup just as it was typed. The id that is checked and stored later
    // comes from the answer, so a full link and a bare id end in the same form.
    request.id = typed;
    TWebVideo::Metadata answered;
    answered.embeddable = true;
    QVariant metadata = QVariant::fromValue(answered);
    // The answer travels in a QVariant, so a successful lookup must also hold the expected type
    // before it is unpacked.
    const bool found =
        TDatabase::videoLookup(result, appSession->database(), QVariant::fromValue(request), metadata)
        && metadata.canConvert<TWebVideo::Metadata>();
    if (found)
        answered = metadata.value<TWebVideo::Metadata>();
    if (!found || answered.id.source != TWebVideo::Source::YouTube || !isVideoId(answered.id.id)) {
        qCDebug(lcAdminContentFilePage) << "importWebVideo: lookup" << found << result.fullMessage();
        error(tr("The URL is not a valid YouTube video."));
        return;
    }
    if (!answered.embeddable) {
        errorTitled(tr("Video cannot be embedded"),
                    tr("The publisher has prevented this video from being used within %1")
                        .arg(TProgramSettings::instance()->appName()));
        return;
    }
    // A country restriction is a question for the user, unlike a video that cannot be embedded,
    // which is refused outright.
    if (answered.hasGeoRestrictions
        && !askYesNoTitled(tr("Video has country restrictions"),
                           tr("This video is not available in every country. Are you sure you wish to use it?")))
        return;

    TContentFileData *data = TContentFileData::instance().get();
    // Drops whatever the lookup left in the result. A replacement does not write to it before the
    // check below, so an old error would otherwise be taken for a failure of this step.
    result.clear();
    QSharedPointer<TContentFile> file;
    if (replace) {
        // Found again by number, because the prompt and the lookup ran in between and the item may
        // be gone. In that case nothing is changed.
        file = data->findFile(fileNum);
        if (!file)
            return;
    } else {
        file = TContentFile::createNew(result, appSession->database());
    }
    // Both paths need the default extract, since it holds the name and end position written below.
    // A missing file gives a null extract, so one test covers both.
    const QSharedPointer<TContentExtract> extract = file ? file->defaultExtract() : nullptr;
    if (!result.isOk() || !file || !extract) {
        // Creation can succeed and still give no default extract. The result would then be free of
        // errors, so a text is put in for the message to show.
        if (result.isOk())
            result.setError(tr("Internal error: file missing default extract."), TErrorTypeNS::etGeneralError);
        errorResult(tr("Unable to import the link."), result);
        return;
    }

    file->mediaType = cmtVideo;
    file->url = formatMediaLink(answered.id);
    file->fileName = titleAsFileName(answered.title, TContentFile::fileNameMaxLength(appSession->database()));
    // Done for a replacement as well, so the item does not keep the uuid it had with its former
    // video.
    file->uuid = QUuid::createUuid();
    // Takes the cleaned and shortened file name, not the raw title, so the two agree.
    extract->name.setSource(file->fileName, false);
    // The duration is scaled by a thousand: 215 gives an end position of 215000.
    extract->endPos = answered.duration * 1000;
    // An existing item is in the list already, so it and its extract are marked as modified. A new
    // one is added to the list instead.
    if (replace) {
        extract->setModified();
        file->setModified();
    } else {
        data->addFile(file);
    }
    // Lets the item through the tree's search filter even if its title does not match the current
    // search, so the row can be found after the reload.
    searchAddedFiles.insert(file->fileNum);
    const int number = file->fileNum;
    reloadFileList(TTypeValue{FileItem, number});
    editFileDetails(number);
}
