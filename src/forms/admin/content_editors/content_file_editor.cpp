/*
 * Shows one library item in a dialog and copies the user's changes back into the shared file and
 * extract records when the dialog closes. The constructor fills the choice lists and reads the
 * text limits; showItem then loads the records into the widgets and adapts the form to the media
 * type. Closing goes through closeEvent to scrapeItem, which compares the widgets with the
 * records, writes the differences and can refuse the close with a warning. Both records are held
 * by shared pointer, so other holders see the edits without anything being returned.
 */
#include "forms/admin/content_editors/content_file_editor.h"

#include "ui_content_file_editor.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "content/music/duration.h"
#include "content/reference/composer.h"
#include "core/drill_settings.h"
#include "forms/admin/frm_editor_composers.h"
#include "sound/audio/audio_system.h"
#include "topics/drill/extract_video_link.h"
#include "widget/help/help_system.h"
#include "widget/helpers/widget_refresh_guard.h"

#include <QtCore/QUrl>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QMenu>

Q_LOGGING_CATEGORY(lcContentFileEditor, "kd.admin.content_file_editor")

namespace {

// The web video service's short-link address; a video's link is it, "/" and the video's id.
const QString VideoShortLinkAddress = QStringLiteral("https://youtu.be");

// The metadata entries of the Advanced tab's line edits, in the order of their keys.
constexpr int AltNameKey = TContentExtract::mtAlternativeName;

// A changed text goes into a translated field as both its source and its text.
template<class Field>
bool takeText(Field &field, const QString &text)
{
    // An equal text returns before the setter, so the caller marks its record modified only for a
    // real difference.
    if (field.text() == text)
        return false;
    field.setText(text);
    return true;
}

// Selects by value, not by position. A value that the list does not offer leaves the box without a
// selection, which scrapeItem reads as "keep the stored number".
void selectExact(TComboBox *combo, int value)
{
    combo->setCurrentIndex(combo->indexOfValue(value));
}

} // namespace

TContentFileEditor::TContentFileEditor(TAppSession *session, QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , session(session)
    , ui(std::make_unique<Ui::ContentFileEditor>())
{
    // setupUi also connects the slots named on_object_signal by name. Renaming a widget or action
    // in the form without renaming its slot breaks the connection with no compile error.
    ui->setupUi(this);
    setWindowTitle(QStringLiteral(" "));
    menu = new QMenu(ui->btnMiscMenu);
    menu->addAction(ui->actionEditComposers);
    ui->btnMiscMenu->setMenu(menu);
    ui->btnHelp->setVisible(TProgramSettings::instance()->mShowHelp);

    ui->lblFileUrl->hide();
    ui->fileUrl->hide();
    ui->lblBarCount->hide();
    ui->barCount->hide();
    ui->copyright->setStyleSheet(QStringLiteral("color:rgb(85, 85, 85)"));

    const QSqlDatabase database = session->database();
    const int nameLength = TContentExtract::nameMaxLength(database);
    // The limit is applied only when positive, because setMaxLength(0) would block all typing.
    if (nameLength > 0) {
        ui->workName->setMaxLength(nameLength);
        ui->alternativeName->setMaxLength(nameLength);
    }
    // These three texts sit in multi-line edits, which have no length limit of their own, so the
    // limits are kept for scrapeItem to check.
    copyrightMaxLength = TContentFile::copyrightMaxLength(database);
    descMaxLength = TContentExtract::descMaxLength(database);
    tagsMaxLength = TContentExtract::tagsMaxLength(database);

    const QSharedPointer<TContentFileData> data = TContentFileData::instance();
    ui->ensemble->setValueList(data->ensembleList());
    ui->genre->setValueList(data->genreList());
    ui->period->setValueList(data->periodList());
    for (TComboBox *combo : {ui->ensemble, ui->genre, ui->period})
        combo->setCurrentValue(0);
    reloadComposers();
    ui->tabWidget->setCurrentWidget(ui->pageGeneral);
}

// Defined here because the header only forward-declares the form class, and unique_ptr needs the
// complete type to delete it.
TContentFileEditor::~TContentFileEditor() = default;

// Refills the list and selects the same composer again by number, since positions can shift when
// composers are added or removed. If that composer is gone, the box shows nothing and the file
// keeps its number on closing.
void TContentFileEditor::reloadComposers()
{
    const int current = ui->composer->currentIndex() < 0 ? -1 : ui->composer->currentValue();
    qCDebug(lcContentFileEditor) << "reloadComposers: current" << current;
    ui->composer->setValueList(TComposerData::instance()->values(true, true));
    selectExact(ui->composer, current);
}

void TContentFileEditor::showItem(const QSharedPointer<TContentFile> &file, bool editable, bool inUse)
{
    this->file = file;
    // Without a file or a default extract nothing is loaded. scrapeItem tests the same pointers
    // and then lets the dialog close without copying.
    extract = file ? file->defaultExtract() : nullptr;
    if (!extract)
        return;
    // Two permissions apply: the file's own flag opens the general and advanced fields, while the
    // editable argument opens only the musical content. A file in use can thus still get a new
    // title while its music stays locked.
    const bool fileEditable = file->editable;
    qCDebug(lcContentFileEditor) << "showItem: file" << file->fileNum << "editable" << fileEditable << editable
                                 << "inUse" << inUse;
    ui->generalGroup->setEnabled(fileEditable);
    ui->advancedGroup->setEnabled(fileEditable);
    ui->musicalContent->setEnabled(editable);
    musicalEditable = editable;

    QString locked;
    // The order of the tests picks the message: a read-only file is reported first, whether in use
    // or not. An editable image that is in use matches no branch, so the text stays empty and the
    // label is hidden.
    if (!editable) {
        if (!fileEditable)
            locked = tr("You cannot edit this read-only item.");
        else if (!inUse)
            locked = tr("This file is locked for an unknown reason.");
        else if (file->mediaType != cmtImage)
            locked = tr("You cannot edit all fields because this item is used by one or more questions.");
    }
    ui->labelLocked->setText(locked);
    ui->labelLocked->setVisible(!locked.isEmpty());

    ui->workName->setText(file->title());
    // An editable file shows the raw description, tags included, because scrapeItem copies this
    // widget back. The expanded form appears only for read-only files, where scrapeItem returns
    // early, so expanded text cannot replace the tags in the record.
    const QString description = extract->description.text();
    ui->description->setPlainText(
        fileEditable ? description : TDuration::expandTags(description, TDrillSettings::current().rhythmTerminology));
    ui->tags->setPlainText(extract->tags.text());
    ui->copyright->setPlainText(file->copyright.text());
    ui->fileUrl->setText(file->url);

    {
        TWidgetRefreshGuard guard(ui->grpProperties);
        ui->fileType->setText(file->mediaTypeName());
        ui->uuid->setText(tr("ID:\n%1").arg(file->uuidText()));
        // The type-dependent widgets are hidden first, so that a case below only shows those it
        // needs. A new property widget belongs in this list too, or it could stay visible for the
        // wrong type.
        for (QWidget *widget : {static_cast<QWidget *>(ui->lblDuration), static_cast<QWidget *>(ui->duration),
                                static_cast<QWidget *>(ui->lblBarCount), static_cast<QWidget *>(ui->barCount),
                                static_cast<QWidget *>(ui->lblImageWidth), static_cast<QWidget *>(ui->imageWidth),
                                static_cast<QWidget *>(ui->lblImageHeight), static_cast<QWidget *>(ui->imageHeight),
                                static_cast<QWidget *>(ui->lblVideoSource), static_cast<QWidget *>(ui->videoSource),
                                static_cast<QWidget *>(ui->lblVideoId), static_cast<QWidget *>(ui->videoId),
                                static_cast<QWidget *>(ui->btnEyeImageProperties)})
            widget->hide();
        switch (file->mediaType) {
        case cmtAudio:
        case cmtMidi:
        case cmtVideo:
            ui->windowCaption->setText(file->mediaType == cmtAudio  ? tr("Audio Properties")
                                       : file->mediaType == cmtMidi ? tr("MIDI Properties")
                                                                    : tr("Video Properties"));
            ui->lblDuration->show();
            ui->duration->show();
            ui->duration->setText(minutesSecondsText(file->durationMs()));
            if (file->mediaType == cmtVideo) {
                ui->lblVideoSource->show();
                ui->videoSource->show();
                ui->lblVideoId->show();
                ui->videoId->show();
                // When no link is found the id is an empty string, and the label shows no text.
                const auto link = videoLink(*extract);
                const QString id = link ? link->id.id : QString();
                // The id is encoded twice, for two places: "a&b" becomes "a%26b" in the address
                // and "a&amp;b" in the visible text. One arg call with three values fills the
                // markers in a single pass; chained calls could take the "%26" of an encoded id
                // for another marker.
                ui->videoId->setText(QStringLiteral("<a href=\"%1/%2\">%3</a>")
                                         .arg(VideoShortLinkAddress, QString::fromLatin1(QUrl::toPercentEncoding(id)),
                                              id.toHtmlEscaped()));
            }
            break;
        case cmtImage:
            ui->windowCaption->setText(tr("Image Properties"));
            ui->lblImageWidth->show();
            ui->imageWidth->show();
            ui->lblImageHeight->show();
            ui->imageHeight->show();
            // For an image, the extract's start and end positions hold its width and height.
            ui->imageWidth->setText(QString::number(extract->startPos));
            ui->imageHeight->setText(QString::number(extract->endPos));
            for (QWidget *widget : {static_cast<QWidget *>(ui->lblEnsemble), static_cast<QWidget *>(ui->ensemble),
                                    static_cast<QWidget *>(ui->lblPeriod), static_cast<QWidget *>(ui->period),
                                    static_cast<QWidget *>(ui->lblGenre), static_cast<QWidget *>(ui->genre)})
                widget->hide();
            // removeTab takes the page out of view but does not delete it, so the line edits on it
            // can still be filled below and read in scrapeItem. On a second call indexOf gives -1
            // and the step is skipped.
            if (const int advanced = ui->tabWidget->indexOf(ui->pageAdvanced); advanced >= 0)
                ui->tabWidget->removeTab(advanced);
            ui->btnEyeImageProperties->show();
            break;
        case cmtNotation:
            ui->windowCaption->setText(tr("Notation Properties"));
            ui->lblBarCount->show();
            ui->barCount->show();
            // For a notation file, durationMs() supplies the number shown as the bar count, so it
            // is printed as it is and not formatted as minutes and seconds.
            ui->barCount->setText(QString::number(file->durationMs()));
            break;
        default:
            break;
        }
    }

    // The position in this array is the offset from AltNameKey: parentWorkName, at index 2, goes
    // with key AltNameKey + 2. The array in scrapeItem must keep the same order, or texts would be
    // saved under the wrong keys.
    QLineEdit *const metaEdits[] = {ui->alternativeName, ui->catalog,       ui->parentWorkName, ui->dateComposed,
                                    ui->datePremiered,   ui->arranger,      ui->performer,      ui->album};
    for (int i = 0; i < 8; ++i)
        metaEdits[i]->setText(extract->metaInfo(AltNameKey + i));
    selectExact(ui->ensemble, extract->metaInfoInt(TContentExtract::mtEnsemble, 0));
    selectExact(ui->genre, extract->metaInfoInt(TContentExtract::mtGenre, 0));
    selectExact(ui->period, extract->metaInfoInt(TContentExtract::mtPeriod, 0));
    selectExact(ui->composer, file->composerNum);
    ui->musicalContent->showItem(file, extract);
}

void TContentFileEditor::closeEvent(QCloseEvent *event)
{
    // Sound stops first, even if the close is then refused because a text is too long.
    if (TAudioSystem *audio = TAudioSystem::instance())
        audio->stopAll();
    // Closing counts as accepting: there is no separate save step. When scrapeItem returns false
    // the event is ignored and the dialog stays open for the user to shorten the text.
    if (scrapeItem()) {
        event->accept();
        accept();
    } else {
        event->ignore();
    }
}

// Works in two stages: first the differences are copied into the records, then the lengths are
// checked on the records. After a failed check the dialog stays open, and the next attempt to
// close runs both stages again.
bool TContentFileEditor::scrapeItem()
{
    if (!file || !extract || !file->editable)
        return true;

    if (ui->workName->text() != file->title())
        file->setTitle(ui->workName->text());
    bool extractChanged = takeText(extract->description, ui->description->toPlainText());
    // The |= operator does not short-circuit, so the tags are copied even when the description has
    // already changed.
    extractChanged |= takeText(extract->tags, ui->tags->toPlainText());
    if (extractChanged)
        extract->setModified();
    bool fileChanged = takeText(file->copyright, ui->copyright->toPlainText());
    // A box that shows no item (a stored number its list does not offer) keeps the number.
    const int composerNum = ui->composer->currentValue(file->composerNum);
    // The composer number is a plain field, so the change has to be noted here for setModified
    // below.
    if (file->composerNum != composerNum) {
        file->composerNum = composerNum;
        fileChanged = true;
    }
    if (fileChanged)
        file->setModified();

    const QLineEdit *const metaEdits[] = {ui->alternativeName, ui->catalog,  ui->parentWorkName, ui->dateComposed,
                                          ui->datePremiered,   ui->arranger, ui->performer,      ui->album};
    for (int i = 0; i < 8; ++i) {
        // A missing entry and an empty text read alike: an untouched empty edit adds no entry.
        if (metaEdits[i]->text() != extract->metaInfo(AltNameKey + i))
            extract->setMetaInfo(AltNameKey + i, metaEdits[i]->text());
    }
    // A missing entry reads as 0: choosing nothing for it adds no entry.
    const auto takeNumber = [this](int type, int value) {
        // With nothing stored, choosing 0 writes nothing and choosing 3 writes 3. With "3" stored,
        // choosing 0 does write 0, because the stored text is not empty.
        const QString stored = extract->metaInfo(type);
        if (stored != QString::number(value) && !(value == 0 && stored.isEmpty()))
            extract->setMetaInfoInt(type, value);
    };
    for (const auto &[type, combo] : {std::pair{TContentExtract::mtEnsemble, ui->ensemble},
                                      std::pair{TContentExtract::mtGenre, ui->genre},
                                      std::pair{TContentExtract::mtPeriod, ui->period}}) {
        // A box without a selection holds a stored number that its list lacks; skipping it
        // preserves that number.
        if (combo->currentIndex() >= 0)
            takeNumber(type, combo->currentValue());
    }
    // The musical content of an item that may not be edited is never rewritten.
    if (musicalEditable)
        ui->musicalContent->scrapeItem();

    QString failure;
    // A limit of 0 or less turns its check off. With a limit of 250 and a length of 262 the
    // message says 12 characters. Only the first failure in the chain is reported.
    if (copyrightMaxLength > 0 && file->copyright.length() > copyrightMaxLength)
        failure = tr("Copyright message is %1 characters too long.").arg(file->copyright.length() - copyrightMaxLength);
    else if (descMaxLength > 0 && extract->description.length() > descMaxLength)
        failure = tr("Description is %1 characters too long.").arg(extract->description.length() - descMaxLength);
    else if (tagsMaxLength > 0 && extract->tags.length() > tagsMaxLength)
        failure = tr("Tags text is %1 characters too long.").arg(extract->tags.length() - tagsMaxLength);
    if (failure.isEmpty())
        return true;
    qCDebug(lcContentFileEditor) << "scrapeItem:" << failure;
    warning(failure);
    return false;
}

void TContentFileEditor::on_actionEditComposers_triggered()
{
    // The list is reloaded after the dialog returns, so that composers changed there appear at
    // once.
    TfrmEditorComposers::execDialog(session, this);
    reloadComposers();
}

void TContentFileEditor::on_btnHelp_clicked()
{
    if (!file)
        return;
    QString page;
    // A media type without a help page of its own returns from the default branch, and no help
    // opens.
    switch (file->mediaType) {
    case cmtAudio:
        page = QStringLiteral("/admin/library_content_editor_audio.html");
        break;
    case cmtImage:
        page = QStringLiteral("/admin/library_content_editor_image.html");
        break;
    case cmtNotation:
        page = QStringLiteral("/admin/library_content_editor_notation.html");
        break;
    case cmtMidi:
        page = QStringLiteral("/admin/library_content_editor_midi.html");
        break;
    case cmtVideo:
        page = QStringLiteral("/admin/library_content_editor_web_video.html");
        break;
    default:
        return;
    }
    THelpSystem::instance()->showHelp(page, QString());
}

// The button is shown only for images. The form just passes the extract on; whoever is connected
// to the signal opens the image settings.
void TContentFileEditor::on_btnEyeImageProperties_clicked()
{
    Q_EMIT imagePropertiesClicked(extract);
}

void TContentFileEditor::retranslateUi()
{
    const QString caption = ui->windowCaption->text();
    ui->retranslateUi(this);
    // The form's retranslation can set a window title again, so the blank one is restored.
    setWindowTitle(QStringLiteral(" "));
    // The caption per content type is the editor's own text; the form's retranslation would
    // put back the form's "Properties".
    if (file)
        ui->windowCaption->setText(caption);
    // This entry was filled from composer data and not by the form, so its text has to be renewed
    // by hand. Position 0 must remain the "Not allocated" entry.
    if (ui->composer->count() > 0)
        ui->composer->setItemText(0, tr("Not allocated"));
}
