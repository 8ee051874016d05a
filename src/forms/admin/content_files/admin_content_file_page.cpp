/*
 * Runs the library page: a tree of files and extracts, the commands that act on the selected row,
 * and an embedded page listing that row's questions. A selection change leads through showFile,
 * which resolves the row to a file and an extract, passes on its questions and sets the commands
 * with setActions. Searches, filters and the dialogs opened from the menu first call scrapePage
 * and go on only if it succeeds. The key in shown carries the current row across rebuilds of the
 * tree. Two flags stop the page from reacting to its own changes: showingFile for selections and
 * ignoreToggles for search and filter buttons.
 */
#include "forms/admin/content_files/admin_content_file_page.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/drill_options.h"
#include "content/files/content_file_data.h"
#include "content/library/content_question_data.h"
#include "content/topics/syllabus.h"
#include "core/task_result.h"
#include "forms/admin/content_editors/content_image_editor.h"
#include "forms/admin/frm_editor_composers.h"
#include "forms/admin/harmony/harmony_chord_presets_editor.h"
#include "forms/admin/pages/content_library_loader.h"
#include "forms/admin/question_list/admin_content_question_list_page.h"
#include "sound/audio/audio_system.h"
#include "topics/drill/play_controls.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page_registration.h"
#include "widget/controls/button_group.h"
#include "widget/forms/dpi_scale.h"
#include "widget/forms/form_properties.h"
#include "widget/progress/long_running_task.h"
#include "widget/skin/button_image_table.h"
#include "widget/value/cached_size_delegate.h"
#include "widget/value/fix_row_height_delegate.h"

#include "ui_admin_content_file_page.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QShowEvent>
#include <QtWidgets/QMenu>

#include <cmath>

Q_LOGGING_CATEGORY(lcAdminContentFilePage, "kd.admin.content_file_page")

namespace {

// A failed save keeps its row: the row is selected again once the selection change is over.
constexpr int ReselectDelay = 10;

class TAdminContentFilePageADMIN_CONTENT_FILE : public TAdminPageRegistration<TAdminContentFilePage>
{
    using TAdminPageRegistration::TAdminPageRegistration;
};

// QT_TRANSLATE_NOOP only marks the title for the translation tools; the text stored here is still
// the untranslated one.
const TAdminContentFilePageADMIN_CONTENT_FILE contentFilePageRegistration(ADMIN_CONTENT_FILE, QStringLiteral("library"),
                                                                          QT_TRANSLATE_NOOP("TAdminPage", "Library"));

// Joins the keys with spaces for the log lines, for example "(t:1,v:5) (t:1,v:8)".
QString listText(const QList<TTypeValue> &keys)
{
    QStringList parts;
    for (const TTypeValue &key : keys)
        parts.append(TAdminContentFilePage::keyText(key));
    return parts.join(QLatin1Char(' '));
}

} // namespace

QString TAdminContentFilePage::keyText(const TTypeValue &key)
{
    return QStringLiteral("(t:%1,v:%2)").arg(key.type).arg(key.value);
}

// The order matters: the widgets exist after setupUi, the question page is embedded before session
// signals can ask for a refresh, and the first read of the library is left until the constructor
// has returned.
TAdminContentFilePage::TAdminContentFilePage(int pageId, TAdminSession *session, QWidget *parent)
    : TAdminPage(pageId, session, parent)
    , emptyExtract(QSharedPointer<TContentExtract>::create())
    , emptyFile(QSharedPointer<TContentFile>::create())
    , contentSearch(TContentFileData::instance(), TContentQuestionData::instance())
    , ui(std::make_unique<Ui::adminContentFilePage>())
{
    // The empty file and extract take the place of missing records, so showFile and setActions can
    // use references without testing for null. The unknown media type keeps the play, image and
    // video controls hidden for them.
    emptyFile->mediaType = cmtUnknown;
    // Both lists are indexed by media type, so they need their six slots before any is assigned.
    // Slot 0 has no filter action, and its icon is the one for text questions.
    for (int i = 0; i < 6; ++i) {
        filterActions.append(nullptr);
        contentIcons.append(QIcon());
    }
    searchGroup = new TButtonGroup(this);

    ui->setupUi(this);
    ui->btnEyeImageProperties->hide();
    ui->playControls->hide();
    ui->btnCopy->hide();
    const int iconSide = int(std::lround(20 * dpiScaleForDevice(this)));
    ui->fileTree->setIconSize(QSize(iconSide, iconSide));
    ui->fileTree->setUniformRowHeights(true);
    ui->fileTree->setProperty("showFocusRect", false);
    ui->fileTree->setAttribute(Qt::WA_MacShowFocusRect, false);
    rowDelegate = new TFixRowHeightDelegate(ui->fileTree);
    // The columns sized to their contents ask the same cells for their widths after every
    // rebuild of the tree.
    ui->fileTree->setItemDelegate(new TCachedSizeDelegate(ui->fileTree));

    TButtonImageTable *images = TButtonImageTable::instance();
    const QStringList iconNames{QStringLiteral("question_text"),    QStringLiteral("content_audio"),
                                QStringLiteral("content_image"),    QStringLiteral("content_notation"),
                                QStringLiteral("content_midi"),     QStringLiteral("content_web_video")};
    for (int i = 0; i < iconNames.size(); ++i)
        contentIcons[i] = images->buttonIcon(iconNames.at(i));
    lockIcon = images->buttonIcon(QStringLiteral("content_lock"));

    filterActions[cmtAudio] = ui->actionShowAudio;
    filterActions[cmtImage] = ui->actionShowImage;
    filterActions[cmtNotation] = ui->actionShowNotation;
    filterActions[cmtMidi] = ui->actionShowMidi;
    filterActions[cmtVideo] = ui->actionShowWebVideo;
    // With an appNum of 2 the page starts with images and notation only; with other values all
    // five media types start out shown.
    shownContentTypes = {cmtImage, cmtNotation};
    if (TProgramSettings::instance()->appNum() != 2)
        shownContentTypes += QSet<int>{cmtAudio, cmtMidi, cmtVideo};

    auto *filterMenu = new QMenu(this);
    filterMenu->setProperty("style", QStringLiteral("checkable"));
    // The loop starts at 1 because filterActions holds a null pointer at 0. The check marks are
    // set before the signal is connected, so this setup does not run filterActionToggled.
    for (int type = 1; type <= 5; ++type) {
        QAction *action = filterActions.at(type);
        action->setData(type);
        action->setIcon(contentIcons.at(type));
        action->setChecked(shownContentTypes.contains(type));
        connect(action, &QAction::toggled, this, &TAdminContentFilePage::filterActionToggled);
        filterMenu->addAction(action);
    }
    filterMenu->addSeparator();
    filterMenu->addAction(ui->actionShowKoldar);
    filterMenu->addAction(ui->actionShowCustom);
    connect(ui->actionShowKoldar, &QAction::toggled, this, &TAdminContentFilePage::filterActionToggled);
    connect(ui->actionShowCustom, &QAction::toggled, this, &TAdminContentFilePage::filterActionToggled);
    ui->btnFilterMenu->setMenu(filterMenu);

    auto *miscMenu = new QMenu(this);
    miscMenu->addAction(ui->actionEditChordPresets);
    miscMenu->addAction(ui->actionEditComposers);
    miscMenu->addSeparator();
    miscMenu->addAction(ui->actionExportTransfer);
    ui->btnMiscMenu->setMenu(miscMenu);

    searchGroup->addButton(ui->searchFavourite);
    searchGroup->addButton(ui->searchText);
    connect(searchGroup, &QButtonGroup::buttonClicked, this, &TAdminContentFilePage::searchFavToggled);

    auto *questionLayout = new QHBoxLayout(ui->fileQuestionGroup);
    questionLayout->setContentsMargins(0, 0, 0, 0);
    embedQuestionPage(questionLayout);

    if (TAppSession *appSession = this->session()) {
        // Passing this as the context object ends the connection when the page is destroyed, so
        // the lambda cannot run on a deleted page.
        connect(appSession, &TAppSession::contentFilesChanged, this, [this] { refreshFileTree(false); });
        connect(appSession, &TAppSession::languageOptionsChanged, this, [this] { refreshFileTree(false); });
        // questionsChanged has three overloads, so the one with three numbers must be picked by
        // name of its types.
        connect(appSession, &TAppSession::questionsChanged, this,
                qOverload<int, int, int>(&TAdminContentFilePage::questionsChanged));
    }

    newMenu = new QMenu(this);
    newMenu->addAction(ui->actionNewNotation);
    newMenu->addAction(ui->actionNewExtract);
    newMenu->addAction(ui->actionImportFiles);
    // Importing web videos is offered only in cloud mode.
    if (TProgramSettings::instance()->isCloud())
        newMenu->addAction(ui->actionImportWebVideo);
    // Creating needs access level 3. Without it the button has no menu and is disabled, and the
    // copy button below takes over the same state.
    if (hasAccess(3))
        ui->btnNew->setMenu(newMenu);
    else
        ui->btnNew->setEnabled(false);
    ui->btnCopy->setEnabled(ui->btnNew->isEnabled());

    editMenu = new QMenu(this);
    editMenu->addAction(ui->actionEditDetails);
    editMenu->addAction(ui->actionEditNotation);
    editMenu->addAction(ui->actionReplaceWebVideo);

    // With this policy Qt builds the context menu from the tree's own actions, so the order of the
    // addAction calls is the order of the menu.
    ui->fileTree->setContextMenuPolicy(Qt::ActionsContextMenu);
    ui->fileTree->addAction(ui->actionEditDetails);
    ui->fileTree->addAction(ui->actionEditNotation);
    ui->fileTree->addAction(ui->actionReplaceWebVideo);
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    ui->fileTree->addAction(separator);
    ui->fileTree->addAction(ui->actionImportFiles);
    ui->fileTree->addAction(ui->actionNewNotation);
    ui->fileTree->addAction(ui->actionNewExtract);
    connect(ui->fileTree, &QTreeWidget::itemDoubleClicked, this,
            &TAdminContentFilePage::on_actionEditDetails_triggered);

    // The buttons are brought into line with the favourites before ignoreToggles is cleared; from
    // then on clicks and filter changes are acted on.
    updateFavouritesState();
    ignoreToggles = false;
    showingFile = false;
    addButtonImages(this);
    setupFileTree();

    // The queued call runs from the event loop, after construction is complete, because the read
    // can show progress and error messages. The empty key selects no particular row.
    QMetaObject::invokeMethod(this, [this] { reloadFileList(TTypeValue{}); }, Qt::QueuedConnection);
}

// Defined here because the unique_ptr to the Ui class needs the complete type to delete it, and
// only this file includes the generated header.
TAdminContentFilePage::~TAdminContentFilePage() = default;

// Gives null when there is no session or it is of another type, so callers test the result.
TAppSession *TAdminContentFilePage::session() const
{
    return qobject_cast<TAppSession *>(appSession());
}

// Without a session access is refused at each level. In this page level 3 is asked for creating
// and editing, and level 4 for deleting.
bool TAdminContentFilePage::hasAccess(int level) const
{
    const TAppSession *appSession = session();
    return appSession && appSession->userHasAccess(TUserAccessLevel(level));
}

// A file is locked when it is not editable, or when it is in use and the settings do not allow
// editing used media. The usage comes from contentUsage, so it is only as fresh as the last
// reloadContentUsage.
bool TAdminContentFilePage::isLocked(const TContentFile &file) const
{
    return !file.editable
           || (!TProgramSettings::instance()->editUsedMedia() && contentUsage.allFiles.contains(file.fileNum));
}

// Follows the same rule as for files but looks up the extract's own number, so an unused extract
// can be unlocked while its file is locked.
bool TAdminContentFilePage::isLocked(const TContentExtract &extract) const
{
    return !extract.editable
           || (!TProgramSettings::instance()->editUsedMedia()
               && contentUsage.allExtracts.contains(extract.extractNum));
}

QString TAdminContentFilePage::helpUrl() const
{
    return QStringLiteral("/main/library.html");
}

// Sets the page's texts again in the current language and then has the embedded page do its own
// refresh.
void TAdminContentFilePage::refreshPage()
{
    ui->retranslateUi(this);
    refreshQuestionPage();
}

// Stops playback and saves the file details, then the question page. The first failure ends it
// with false, so the questions are not tried after a failed file save. Callers must leave the
// selection and the tree alone when this returns false.
bool TAdminContentFilePage::scrapePage()
{
    TAudioSystem::instance()->stopAll();
    if (!scrapeFile())
        return false;
    return scrapeQuestionPage();
}

void TAdminContentFilePage::showEvent(QShowEvent *event)
{
    // The search field is disabled while favourites are shown, and a disabled widget cannot take
    // the focus, so the favourites button gets it then.
    if (ui->search->isEnabled())
        ui->search->setFocus();
    else
        ui->searchFavourite->setFocus();
    TAdminPage::showEvent(event);
}

// Saves the file details without touching the question page. The current row may already differ
// from shown, which is why both are logged.
bool TAdminContentFilePage::scrapeFile()
{
    QTreeWidgetItem *current = ui->fileTree->currentItem();
    qCDebug(lcAdminContentFilePage).noquote()
        << "scrapeFile:" << "showing" << showingFile << "shown" << keyText(shown) << "were selected"
        << listText(selected) << "(current" << keyText(ui->fileTree->itemTypeValue(current))
        << (current ? current->text(MediaColumn) : QString()) << ")";
    return saveFileDetails();
}

// Saves, reads the library again and rebuilds the tree. A select key of zeros keeps the row in
// shown; another key replaces it, but only once the save has succeeded.
void TAdminContentFilePage::reloadFileList(TTypeValue select)
{
    qCDebug(lcAdminContentFilePage).noquote()
        << "reloadFileList: showingFile" << showingFile << "shown" << keyText(shown) << "select" << keyText(select)
        << "doingReload" << doingReload;
    // The read can run an event loop for its progress display, so a second call may arrive before
    // the first is finished. It is reported and dropped.
    if (doingReload) {
        error(tr("Recursive reloadFileList!"));
        return;
    }
    if (!saveFileDetails())
        return;
    if (select.type > 0 || select.value > 0)
        shown = select;
    TAppSession *appSession = session();
    if (!appSession)
        return;
    TTaskResult result;
    QString failure;
    {
        // The page's commands wait for the read: while its request runs, the request of a
        // command pressed meanwhile could not run.
        doingReload = true;
        // WA_ForceDisabled tells whether the page itself was disabled explicitly, not through its
        // parent. Remembering it keeps the restore below from enabling a page that was disabled
        // before the read.
        const bool wasDisabled = testAttribute(Qt::WA_ForceDisabled);
        setEnabled(false);
        // The guard runs at the end of this block on each way out of it, so the page is usable
        // again before an error is shown or the tree is rebuilt.
        const auto readDone = qScopeGuard([this, wasDisabled] {
            doingReload = false;
            setEnabled(!wasDisabled);
        });
        // Once the questions are in memory only the file and extract details are read again;
        // otherwise the whole library is loaded.
        if (TContentQuestionData::instance()->isLoaded()) {
            const bool cloud = TProgramSettings::instance()->isCloud();
            TLongRunningTask progress(this, tr("Reloading items"), true, cloud ? 0 : -1);
            if (!TContentFileData::instance()->readFromDatabases(result, appSession->database(), std::nullopt))
                failure = tr("We couldn't read custom file and extract details.");
        } else if (!loadContentLibrary(result, appSession->database(), appSession->dbVersion(), this)) {
            failure = tr("We couldn't read library details.");
        }
    }
    // A failed read leaves the tree as it is and shows the message with the details held in
    // result.
    if (!failure.isEmpty()) {
        errorResult(failure, result);
        return;
    }
    // The files are sorted and their usage reloaded before the tree is rebuilt, so that the
    // rebuild works from current data.
    TContentFileData::instance()->sortFiles();
    reloadContentUsage();
    refreshFileTree(true);
}

void TAdminContentFilePage::fileList_selectionChanged()
{
    qCDebug(lcAdminContentFilePage).noquote()
        << "fileList_selectionChanged:" << "showing" << showingFile << "shown" << keyText(shown) << "current"
        << keyText(ui->fileTree->currentTypeValue());
    // Selections made while showingFile is set come from the page itself, as in reselectShown, and
    // must not change shown.
    if (showingFile)
        return;
    TAudioSystem::instance()->stopAll();
    showFile();
}

void TAdminContentFilePage::on_fileTree_itemSelectionChanged()
{
    fileList_selectionChanged();
}

// The answer goes back through the reference: false tells the tree that the row could not be left.
// The row is then selected again later, since the selection change is still under way here.
void TAdminContentFilePage::on_fileTree_scrapeCurrentItem(bool &scrapeResult)
{
    scrapeResult = scrapePage();
    if (!scrapeResult)
        reselectShown();
}

// The flag is set at once and cleared in the timer's function. Selection changes in between are
// ignored, so shown still names the row whose save failed.
void TAdminContentFilePage::reselectShown()
{
    showingFile = true;
    QTimer::singleShot(ReselectDelay, this, [this] {
        // The row may be missing from the tree by now; the selection is then left alone, but
        // showingFile is still cleared below.
        if (QTreeWidgetItem *item = ui->fileTree->findItem(shown.value, shown.type)) {
            ui->fileTree->setCurrentItem(item);
            ui->fileTree->expandParents(item);
        }
        ui->fileTree->setAttribute(Qt::WA_UnderMouse, false);
        ui->fileTree->viewport()->update();
        showingFile = false;
    });
}

// Makes the current row the shown one: finds its records, lists its questions and sets the
// commands. It saves nothing, so edits of the old row must have been saved by scrapePage before.
void TAdminContentFilePage::showFile()
{
    TTreeWidget *tree = ui->fileTree;
    selected = tree->selectedTypeValues();
    QTreeWidgetItem *current = tree->currentItem();
    const TTypeValue currentKey = tree->itemTypeValue(current);
    qCDebug(lcAdminContentFilePage).noquote()
        << "showFile:" << "type" << currentKey.type << "value" << currentKey.value
        << (current ? current->text(MediaColumn) : QString()) << "showing" << showingFile << "old shown"
        << shown.type << shown.value << "selected" << listText(selected);
    shown = currentKey;
    showingFile = true;

    const QSharedPointer<TContentFileData> data = TContentFileData::instance();
    QSharedPointer<TContentFile> file;
    QSharedPointer<TContentExtract> extract;
    // A file row also stands for its default extract, and an extract row leads back to its file,
    // so both records are known for either kind of row.
    if (shown.type == FileItem) {
        file = data->findFile(shown.value);
        if (file)
            extract = file->defaultExtract();
    } else if (shown.type == ExtractItem) {
        extract = data->findExtract(shown.value);
        if (extract)
            file = extract->contentFile();
    }
    // For group rows, text questions and records that were not found, the empty records step in
    // and keep the later dereferences valid.
    if (!file)
        file = emptyFile;
    if (!extract)
        extract = emptyExtract;
    shownFileRecord = file;
    shownExtractRecord = extract;

    QList<int> questionNums;
    if (shown.type == TextQuestionsItem)
        questionNums = textQuestions.values();
    else if (shown.type == FileItem)
        questionNums = fileQuestions.values(file->fileNum);
    else
        questionNums = extractQuestions.values(extract->extractNum);
    // The number 0 stands for no question and is removed before the list is shown.
    questionNums.removeAll(0);
    const bool favouritesOnly = ui->searchFavourite->isChecked();
    // Filtering keeps the order of the questions; with numbers 4, 9, 12 and favourites 12 and 4,
    // the list becomes 4, 12.
    if (favouritesOnly) {
        QList<int> favourites;
        for (const int num : std::as_const(questionNums)) {
            if (favouriteQuestions.contains(num))
                favourites.append(num);
        }
        questionNums = favourites;
    }
    // The default extract is passed as 0 because its questions are shown as those of the file
    // itself.
    showQuestionsOfItem(questionNums, favouritesOnly, file->fileNum, extract->isDefault ? 0 : extract->extractNum);

    setActions(int(selected.size()), shown.type, *file, *extract);
    showingFile = false;
}

// Sets the commands for n selected rows, with the kind of row and its records. Both n of 0 and n
// of 1 count as single. The playback part reads shownExtractRecord, so showFile must assign that
// first.
void TAdminContentFilePage::setActions(int n, int itemType, const TContentFile &file, const TContentExtract &extract)
{
    const int type = file.mediaType;
    const bool create = hasAccess(3);
    const bool remove = hasAccess(4);
    const bool single = n <= 1;
    ui->actionImportFiles->setEnabled(create);
    ui->actionImportWebVideo->setEnabled(create);
    ui->actionNewNotation->setEnabled(create);
    ui->actionNewExtract->setEnabled(single && type != cmtMidi && create);
    const bool plays = single && (type == cmtAudio || type == cmtNotation || type == cmtMidi);
    QSharedPointer<TContentExtract> playExtract;
    if (plays)
        playExtract = shownExtractRecord;
    // A null extract is set when nothing playable is selected, so the hidden controls do not hold
    // on to the extract of the previous row.
    ui->playControls->setExtract(playExtract);
    ui->playControls->setVisible(plays);
    ui->btnEyeImageProperties->setVisible(single && type == cmtImage);
    ui->btnPlayVideo->setVisible(type == cmtVideo);
    const bool fileOrExtract = itemType == FileItem || itemType == ExtractItem;
    // Notation can be copied from a file or an extract row, but audio and video only from an
    // extract row. Images and MIDI files have no copy command.
    ui->btnCopy->setVisible(single
                            && ((type == cmtNotation && fileOrExtract)
                                || ((type == cmtAudio || type == cmtVideo) && itemType == ExtractItem)));

    // Only file and extract rows have records to edit or delete. Deleting needs level 4 and an
    // unlocked record, while the details can be opened with level 3 even when the record is
    // locked.
    if (itemType == FileItem || itemType == ExtractItem) {
        const bool isFile = itemType == FileItem;
        const bool locked = isFile ? isLocked(file) : isLocked(extract);
        ui->btnDelete->setEnabled(!locked && remove);
        ui->btnDelete->setToolTip(isFile ? tr("Delete") : n < 2 ? tr("Delete extract") : tr("Delete extracts"));
        ui->actionEditDetails->setEnabled(single && create);
        ui->actionExportTransfer->setEnabled(isFile && single && create);
        ui->actionReplaceWebVideo->setEnabled(isFile && single && create && type == cmtVideo && !locked);
        // One notation row keeps the edit button enabled without level 3, because the menu still
        // offers viewing. Editing needs an unlocked file row and level 3; an extract row is
        // offered viewing only.
        if (single && type == cmtNotation) {
            const bool canEdit = isFile && !locked && create;
            ui->actionEditNotation->setText(canEdit ? tr("Edit notation") : tr("View notation"));
            ui->actionEditNotation->setVisible(true);
            ui->btnEdit->setMenu(editMenu);
            ui->btnEdit->setEnabled(true);
        } else {
            ui->actionEditNotation->setVisible(false);
            ui->btnEdit->setMenu(nullptr);
            ui->btnEdit->setEnabled(single && create);
        }
        ui->playControls->setToolTip(isFile ? tr("Play file") : tr("Play extract"));
    } else {
        ui->btnDelete->setEnabled(false);
        ui->actionEditDetails->setEnabled(false);
        ui->actionExportTransfer->setEnabled(false);
        ui->actionReplaceWebVideo->setEnabled(false);
        ui->btnEdit->setEnabled(false);
        ui->actionEditNotation->setVisible(false);
        ui->btnEdit->setMenu(nullptr);
        ui->btnDelete->setToolTip(QString());
        ui->playControls->setToolTip(QString());
    }
}

// Chooses between two states. With favourites both search buttons can be used, and the text field
// is enabled only for a text search. Without them the favourites button is hidden and text search
// is forced, so the page cannot stay in an empty favourites view. noFavourites records the state
// for questionsChanged to compare.
void TAdminContentFilePage::updateFavouritesState()
{
    const TAppSession *appSession = session();
    const bool hasFavourites = appSession && !appSession->favouriteQuestionNums().isEmpty();
    if (hasFavourites) {
        noFavourites = false;
        ui->searchFavourite->show();
        ui->searchText->setEnabled(true);
        ui->search->setEnabled(ui->searchText->isChecked());
        // A disabled field is emptied so that an old search text does not linger while favourites
        // are shown.
        if (!ui->search->isEnabled())
            ui->search->clear();
    } else {
        noFavourites = true;
        ui->searchFavourite->hide();
        ui->searchText->setEnabled(false);
        // setChecked does not emit the group's buttonClicked signal, so this does not run
        // searchFavToggled.
        ui->searchText->setChecked(true);
        ui->search->setEnabled(true);
    }
}

void TAdminContentFilePage::searchFavToggled()
{
    if (ignoreToggles)
        return;
    TAudioSystem::instance()->stopAll();
    // The click has already switched the buttons, so this is the new state and its opposite is the
    // old one.
    const bool textChecked = ui->searchText->isChecked();
    ignoreToggles = true;
    if (scrapePage()) {
        updateFavouritesState();
        refreshFileTree(false);
    } else {
        // After a failed save both buttons go back to the state before the click, and the tree
        // stays as it is.
        ui->searchText->setChecked(!textChecked);
        ui->searchFavourite->setChecked(textChecked);
    }
    ignoreToggles = false;
}

// Handles the five media types and the two source filters together. It relies on sender, so it
// works only as a slot called by an action's signal; a direct call returns at once.
void TAdminContentFilePage::filterActionToggled(bool checked)
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action || ignoreToggles)
        return;
    TAudioSystem::instance()->stopAll();
    ignoreToggles = true;
    if (scrapePage()) {
        // The index in filterActions is the media type. The two source actions are not in the list
        // and give -1, so they leave shownContentTypes alone and only rebuild the tree.
        const int index = int(filterActions.indexOf(action));
        if (index >= 1) {
            if (checked)
                shownContentTypes.insert(index);
            else
                shownContentTypes.remove(index);
        }
        refreshFileTree(false);
    } else {
        // The save failed before shownContentTypes was changed, so the set still has the old state
        // to restore the type actions from. ignoreToggles keeps these setChecked calls from
        // running this slot again.
        for (int type = 1; type <= 5; ++type)
            filterActions.at(type)->setChecked(shownContentTypes.contains(type));
    }
    ignoreToggles = false;
}

void TAdminContentFilePage::on_search_textEditedDelayed()
{
    const QString text = ui->search->text();
    // Files and extracts added to the results belong to one search text and are dropped when it
    // changes. The same text keeps them and still refreshes the tree.
    if (text != lastSearchText) {
        lastSearchText = text;
        searchAddedExtracts.clear();
        searchAddedFiles.clear();
    }
    if (scrapePage())
        refreshFileTree(false);
}

// Updates the page after a question was changed elsewhere. A positive questionNum also moves the
// shown row to one that contains the question; 0 keeps the row. A fileNum or extractNum of 0 means
// that none was given.
void TAdminContentFilePage::questionsChanged(int questionNum, int fileNum, int extractNum)
{
    reloadContentUsage();
    const TAppSession *appSession = session();
    const bool empty = !appSession || appSession->favouriteQuestionNums().isEmpty();
    // The buttons are touched only when the first favourite was added or the last one removed, so
    // other changes leave the user's choice of search alone.
    if (empty != noFavourites)
        updateFavouritesState();
    if (questionNum > 0) {
        // The search must run first because it fills the question lists tested below. The tests go
        // from text questions to the given extract, then the given file, and last to other
        // extracts.
        runSearch();
        if (textQuestions.contains(questionNum)) {
            shown = {TextQuestionsItem, 0};
        } else if (extractNum > 0 && extractQuestions.contains(extractNum, questionNum)) {
            shown = {ExtractItem, extractNum};
        } else if (fileNum > 0 && fileQuestions.contains(fileNum, questionNum)) {
            shown = {FileItem, fileNum};
        } else {
            // The lowest extract number under which the search found the question.
            const QList<int> numbers = extractQuestions.keys();
            for (const int number : numbers) {
                if (!extractQuestions.contains(number, questionNum))
                    continue;
                const QSharedPointer<TContentExtract> extract = TContentFileData::instance()->findExtract(number);
                if (extract) {
                    const QSharedPointer<TContentFile> file = extract->contentFile();
                    // A default extract is shown through its file's row, as in showFile, so the
                    // key must name the file.
                    if (extract->isDefault && file)
                        shown = {FileItem, file->fileNum};
                    else
                        shown = {ExtractItem, extract->extractNum};
                }
                // The first number that holds the question ends the loop, even when its extract is
                // not found; shown then keeps its old value.
                break;
            }
        }
    }
    // The refresh comes last so that it sees the new value of shown.
    refreshFileTree(false);
}

// The shorter forms pass 0 for what the caller does not know, which skips the matching test in the
// full version.
void TAdminContentFilePage::questionsChanged(int questionNum, int fileNum)
{
    questionsChanged(questionNum, fileNum, 0);
}

void TAdminContentFilePage::questionsChanged(int questionNum)
{
    questionsChanged(questionNum, 0, 0);
}

// Access is tested before scrapePage, so a user without level 3 does not trigger a save. The
// dialog opens only when the page's own edits are stored.
void TAdminContentFilePage::on_actionEditComposers_triggered()
{
    TAudioSystem::instance()->stopAll();
    if (!hasAccess(3) || !scrapePage())
        return;
    TfrmEditorComposers::execDialog(session(), this);
}

void TAdminContentFilePage::on_actionEditChordPresets_triggered()
{
    TAudioSystem::instance()->stopAll();
    if (!hasAccess(3) || !scrapePage())
        return;
    TAppSession *appSession = session();
    // The presets need chord symbol options to be displayed with. They come from the syllabus the
    // session gives for 0 and 0, or from default drill options when there is no session or
    // syllabus.
    const QSharedPointer<TSyllabus> syllabus = appSession ? appSession->syllabusOrDefault(0, 0) : nullptr;
    const TDrillOptions defaults;
    const TChordLabelOptions options = syllabus ? syllabus->drillOptions.chordSymbolOptions()
                                                : defaults.chordSymbolOptions();
    THarmonyChordPresetsEditor::editPresets(options, appSession, this);
}

// show returns at once, so code after a call to this method runs while the editor is still open.
// The editor deletes itself on closing, or goes with this page as its parent; its modality blocks
// the page meanwhile.
void TAdminContentFilePage::showImageEditor(QSharedPointer<TContentExtract> extract)
{
    auto *editor = new TContentImageEditor(extract, this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->setModal(true);
    editor->show();
}

// Must run once before the three methods below, which use questionPage without testing it. The
// page belongs to fileQuestionGroup, which deletes it.
void TAdminContentFilePage::embedQuestionPage(QHBoxLayout *layout)
{
    questionPage = new TAdminContentQuestionListPage(ADMIN_CONTENT_QUESTION_LIST, appSession(), ui->fileQuestionGroup);
    layout->addWidget(questionPage);
    // The embedded page's requests to open other pages are passed on as this page's own signals,
    // so listeners need to connect only to this page.
    connect(questionPage, &TAdminPage::showAdmin, this, &TAdminPage::showAdmin);
    connect(questionPage, &TAdminPage::showAdminForm, this, &TAdminPage::showAdminForm);
}

// The numbers must already be filtered; favouritesOnly tells the question page that they were. An
// extractNum of 0 means the file as a whole.
void TAdminContentFilePage::showQuestionsOfItem(const QList<int> &questionNums, bool favouritesOnly, int fileNum,
                                                int extractNum)
{
    questionPage->showFileQuestions(questionNums, favouritesOnly, fileNum, extractNum);
}

void TAdminContentFilePage::refreshQuestionPage()
{
    questionPage->refreshPage();
}

// False means that the question page could not save, and scrapePage hands that on to its caller.
bool TAdminContentFilePage::scrapeQuestionPage()
{
    return questionPage->scrapePage();
}
