/*
 * Builds the tree of library media, grouped by composer, with files under the groups and extracts
 * under the files. reloadContentUsage prepares the usage data that runSearch passes to the search,
 * and runSearch leaves the question lists that refreshFileTree filters and counts by. A refresh
 * rebuilds every row from scratch, so it first notes which rows are expanded and uses the page's
 * shown key to find the row to select again. Rows are identified by item type and number together,
 * because files, extracts and groups each carry a number of their own kind or a borrowed one.
 */
#include "forms/admin/content_files/admin_content_file_page.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/files/content_file_data.h"
#include "content/library/content_question_data.h"
#include "content/music/duration.h"
#include "core/drill_settings.h"
#include "core/guards/duration_logger.h"
#include "core/guards/override_cursor.h"
#include "widget/progress/long_running_task.h"
#include "widget/value/fix_row_height_delegate.h"

#include "ui_admin_content_file_page.h"

#include <QtCore/QHash>
#include <QtWidgets/QHeaderView>

#include <optional>

namespace {

// The row's texts: name in column 0 and the value with the item type; the others as given.
QTreeWidgetItem *makeRow(const QString &name, int itemType, int value)
{
    // The row has no parent yet, and belongs to the caller until addChild or addTopLevelItems
    // hands it to the tree.
    auto *item = new QTreeWidgetItem(itemType);
    item->setText(TAdminContentFilePage::MediaColumn, name);
    item->setData(TAdminContentFilePage::MediaColumn, Qt::UserRole, value);
    return item;
}

// The descriptions with their duration tags in the user's terminology, each distinct text
// expanded once per refresh: many extracts share one description.
class TDescriptionTexts
{
public:
    // The terminology is fixed for the life of the object, which keeps the cached texts valid.
    // Each refresh makes a new object and so picks up a changed setting.
    explicit TDescriptionTexts(int terminology)
        : mTerminology(terminology)
    {
    }

    QString text(const QString &description)
    {
        // Text without an opening tag is returned as it is and takes no room in the cache.
        if (!description.contains(QLatin1String("[[")))
            return description;
        auto expanded = mExpanded.constFind(description);
        if (expanded == mExpanded.cend())
            expanded = mExpanded.insert(description, TDuration::expandTags(description, mTerminology));
        return *expanded;
    }

private:
    int mTerminology;
    QHash<QString, QString> mExpanded;
};

void setCount(QTreeWidgetItem *item, qsizetype count)
{
    // Zero leaves the cell blank instead of showing a 0.
    if (count <= 0)
        return;
    item->setText(TAdminContentFilePage::CountColumn, QString::number(count));
    item->setTextAlignment(TAdminContentFilePage::CountColumn, Qt::AlignCenter);
}

} // namespace

void TAdminContentFilePage::setupFileTree()
{
    TTreeWidget *tree = ui->fileTree;
    tree->setColumnCount(5);
    QTreeWidgetItem *header = tree->headerItem();
    // Both lists follow the column order, and the loop reads them by column number, so a new or
    // moved column needs the same change in both lists and in the count of 5. The lock column has
    // no text, just a tip.
    const QStringList texts{tr("Media"), tr("Details"), tr("Description"), QString(), tr("#")};
    const QStringList tips{tr("Media"), tr("Details"), tr("Description"), tr("Locked"), tr("Number of Questions")};
    const QFont font = header->font(MediaColumn);
    for (int column = 0; column < 5; ++column) {
        header->setText(column, texts.at(column));
        header->setToolTip(column, tips.at(column));
        header->setTextAlignment(column, Qt::AlignCenter);
        header->setFont(column, font);
    }
    QHeaderView *view = tree->header();
    // The description column takes the spare width. With the last section stretching as well, the
    // count column would not keep its fixed width.
    view->setStretchLastSection(false);
    view->setSectionResizeMode(MediaColumn, QHeaderView::ResizeToContents);
    view->setSectionResizeMode(DetailsColumn, QHeaderView::ResizeToContents);
    view->setSectionResizeMode(DescriptionColumn, QHeaderView::Stretch);
    view->setSectionResizeMode(LockColumn, QHeaderView::Fixed);
    view->setSectionResizeMode(CountColumn, QHeaderView::Fixed);
    view->resizeSection(LockColumn, tree->iconSize().width() + 4);
    // Room for three digits in the header's font plus 12 pixels.
    view->resizeSection(CountColumn, QFontMetrics(header->font(CountColumn)).horizontalAdvance(QStringLiteral("999")) + 12);
    tree->fitColumnToHeader(CountColumn);
}

// Works out which content the questions use. runSearch passes on the stored outcome without
// renewing it, so this has to run again after questions or files change, before the next refresh.
void TAdminContentFilePage::reloadContentUsage()
{
    contentUsage = TContentSearch::usedContent(TProgramSettings::instance()->appNum(), TContentFileData::instance(),
                                               TContentQuestionData::instance());
}

// Runs the search for the current text and moves the three result lists into the page, where they
// stay for refreshFileTree until the next run.
void TAdminContentFilePage::runSearch()
{
    TContentSearch::SearchParams params;
    params.appNum = TProgramSettings::instance()->appNum();
    TContentSearch::Result found = contentSearch.searchForLibraryAdmin(ui->search->text(), contentUsage, params);
    extractQuestions = std::move(found.extractQuestions);
    fileQuestions = std::move(found.fileQuestions);
    textQuestions = std::move(found.questions);
}

void TAdminContentFilePage::refreshFileTree()
{
    refreshFileTree(false);
}

void TAdminContentFilePage::refreshFileTree(bool showProgress)
{
    const TDurationLogger duration(QStringLiteral("refreshFileTree"), &lcAdminContentFilePage());
    const TOverrideCursor cursor(Qt::WaitCursor);
    qCDebug(lcAdminContentFilePage).noquote()
        << "refreshFileTree: showingFile" << showingFile << "shown" << keyText(shown);

    TTreeWidget *tree = ui->fileTree;
    // Raised before clear(), which drops the selection and may send signals while the tree is half
    // built. It stays up until the rows are complete.
    showingFile = true;
    // Read before clear() deletes the rows. The keys outlive them and are matched against the new
    // rows further down.
    const QSet<TTypeValue> expanded = tree->expandedItems();
    tree->clear();

    // Optional, so the task exists only when progress is wanted. It then lasts until the function
    // returns.
    std::optional<TLongRunningTask> progress;
    if (showProgress)
        progress.emplace(this, tr("Reading content library"), true, 0);

    // Must come before the terms are read and before the loop, which relies on the lists it fills.
    runSearch();
    const bool searching = !contentSearch.terms().isEmpty();
    const bool favourites = ui->searchFavourite->isChecked();
    // Without a session the favourites are empty, so with the favourites filter on, no file and no
    // text question passes.
    if (const TAppSession *appSession = session())
        favouriteQuestions = appSession->favouriteQuestionNums();
    else
        favouriteQuestions.clear();

    QList<QTreeWidgetItem *> topLevel;
    QTreeWidgetItem *toSelect = nullptr;

    // A copy, because the intersection below would otherwise remove questions from the page's own
    // list.
    QSet<int> texts = textQuestions;
    if (favourites)
        texts.intersect(favouriteQuestions);
    if (!texts.isEmpty()) {
        QTreeWidgetItem *row = makeRow(tr("Text based questions"), TextQuestionsItem, 0);
        setCount(row, texts.size());
        topLevel.append(row);
        if (shown.type == TextQuestionsItem)
            toSelect = row;
    }

    const bool showIncluded = ui->actionShowKoldar->isChecked();
    const bool showCustom = ui->actionShowCustom->isChecked();
    TDescriptionTexts descriptions(TDrillSettings::current().rhythmTerminology);
    // The pointers start empty and rows are made on first use, so a group without files does not
    // appear.
    QTreeWidgetItem *imagesRow = nullptr;
    QTreeWidgetItem *noComposerRow = nullptr;
    QTreeWidgetItem *group = nullptr;
    QList<QTreeWidgetItem *> composerRows;
    QList<QTreeWidgetItem *> expandedFileRows;
    int lastComposer = 0;

    QHash<int, QString> composerNames;
    const QString lockTip = tr("This item cannot be edited or deleted.");
    const QSharedPointer<TContentFileData> data = TContentFileData::instance();
    for (const TContentFilePtr &file : data->files()) {
        if (!shownContentTypes.contains(file->mediaType))
            continue;
        const int fileNum = file->fileNum;
        // During a search the result decides, so a hidden or deprecated file can appear if it was
        // found. Files added in this page pass without a match. With no search text, hidden and
        // deprecated files are left out.
        if (searching) {
            if (!fileQuestions.contains(fileNum) && !searchAddedFiles.contains(fileNum))
                continue;
        } else if (file->hidden || file->deprecated) {
            continue;
        }
        // The number alone tells the two kinds apart: 999999 falls under the first menu switch,
        // 1000000 under the one for custom items.
        const bool included = fileNum < 1000000;
        if ((included && !showIncluded) || (!included && !showCustom))
            continue;
        if (favourites) {
            const bool used = fileQuestions.anyOf(
                fileNum, [this](int questionNum) { return favouriteQuestions.contains(questionNum); });
            if (!used)
                continue;
        }
        const TContentExtractPtr defaultExtract = file->defaultExtract();
        // The file row takes its description and details from the default extract, so a file
        // without one gets no row.
        if (!defaultExtract)
            continue;

        QString composer;
        if (file->composerNum >= 1) {
            // The name is looked up once per composer and refresh, then reused for that composer's
            // other files.
            auto named = composerNames.constFind(file->composerNum);
            if (named == composerNames.cend())
                named = composerNames.insert(file->composerNum, file->composerName(true));
            composer = *named;
        }
        QTreeWidgetItem *parent = nullptr;
        // A composer number whose name is empty is treated like no composer, so no group appears
        // without a title.
        if (file->composerNum < 1 || composer.isEmpty()) {
            // A reference to the pointer, so the row made below is kept in imagesRow or
            // noComposerRow and found again by the next file of that kind.
            QTreeWidgetItem *&row = file->mediaType == cmtImage ? imagesRow : noComposerRow;
            if (!row) {
                row = makeRow(file->mediaType == cmtImage ? tr("Images") : tr("No composer set"), GroupItem, fileNum);
                topLevel.append(row);
            }
            // Tested for each file, not just the one that created the row. If the shown group had
            // the value 1200 and file 1100 now comes first, the row carries 1100 but is still
            // selected when the loop reaches 1200.
            if (shown.type == GroupItem && shown.value == fileNum)
                toSelect = row;
            parent = row;
        } else {
            // A group lasts as long as the composer number stays the same. Files without a
            // composer do not interrupt it: the numbers 5, 5, 0, 5, 8 give two groups. If a
            // composer came back after another one, it would get a second group, so the order of
            // the files matters here.
            if (file->composerNum != lastComposer || !group) {
                group = makeRow(composer, GroupItem, fileNum);
                topLevel.append(group);
                composerRows.append(group);
                lastComposer = file->composerNum;
                // The first composer group is the fallback selection if nothing matched before it.
                // A later row that matches the shown key replaces it.
                if (!toSelect || (shown.type == GroupItem && shown.value == fileNum))
                    toSelect = group;
            }
            parent = group;
        }

        QTreeWidgetItem *fileRow = makeRow(file->title(), FileItem, fileNum);
        fileRow->setIcon(MediaColumn, contentIcons.value(file->mediaType));
        fileRow->setText(DescriptionColumn, descriptions.text(defaultExtract->description.text()));
        // The search lists media found by itself under question 0, which is no question.
        setCount(fileRow, fileQuestions.questionCount(fileNum));
        if (isLocked(*file)) {
            fileRow->setIcon(LockColumn, lockIcon);
            fileRow->setToolTip(LockColumn, lockTip);
        }
        fileRow->setText(DetailsColumn, defaultExtract->imageSizeText());
        parent->addChild(fileRow);
        if (shown.type == FileItem && shown.value == fileNum)
            toSelect = fileRow;
        // Collected now and expanded later, because setExpanded has no effect on a row that is not
        // yet in a tree.
        if (expanded.contains(TTypeValue{FileItem, fileNum}))
            expandedFileRows.append(fileRow);

        for (const TContentExtractPtr &extract : std::as_const(file->extracts)) {
            // The default extract is already represented by the file row, so it gets no row of its
            // own.
            if (extract == defaultExtract || extract->isDefault)
                continue;
            const int extractNum = extract->extractNum;
            // The same rule as for files: a search result or a fresh addition decides while
            // searching, the hidden and deprecated marks otherwise.
            if (searching) {
                if (!extractQuestions.contains(extractNum) && !searchAddedExtracts.contains(extractNum))
                    continue;
            } else if (extract->hidden || extract->deprecated) {
                continue;
            }
            const qsizetype count = extractQuestions.questionCount(extractNum);
            if (favourites && count == 0)
                continue;
            const QString name = extract->name.text();
            // An extract named like its file gets a blank name, so the file name is not repeated
            // below itself.
            QTreeWidgetItem *extractRow = makeRow(name == file->fileName ? QString() : name, ExtractItem, extractNum);
            extractRow->setText(DescriptionColumn, descriptions.text(extract->description.text()));
            setCount(extractRow, count);
            if (isLocked(*extract)) {
                extractRow->setIcon(LockColumn, lockIcon);
                extractRow->setToolTip(LockColumn, lockTip);
            }
            if (file->mediaType != cmtImage)
                extractRow->setText(DetailsColumn, extract->imageSizeText());
            fileRow->addChild(extractRow);
            if (shown.type == ExtractItem && shown.value == extractNum)
                toSelect = extractRow;
        }
    }

    // Added in one call once all rows are ready, which spares the view an update for each row. The
    // tree owns them from here on.
    tree->addTopLevelItems(topLevel);
    // Composer groups are opened on every refresh, whatever their state was before. File rows are
    // opened if they were open.
    for (QTreeWidgetItem *row : std::as_const(composerRows))
        row->setExpanded(true);
    for (QTreeWidgetItem *row : std::as_const(expandedFileRows))
        row->setExpanded(true);
    if (tree->topLevelItemCount() > 0)
        tree->setItemDelegateForRow(0, rowDelegate);

    tree->expandParents(toSelect);
    // The order matters. The shown key is emptied after the loop, which compares rows with it, and
    // the flag is lowered before selectItem, so signals from this selection arrive with
    // showingFile false and no item shown.
    showingFile = false;
    shown = TTypeValue{};
    tree->selectItem(toSelect);
}
