#include "forms/admin/extract_select/extract_select_form.h"

#include "ui_extract_select_form.h"

#include "content/content_settings.h"
#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/files/content_file_data.h"
#include "content/files/content_media_type.h"
#include "content/library/content_question_data.h"
#include "content/library/question_choice.h"
#include "content/music/duration.h"
#include "forms/admin/content_editors/content_video_preview.h"
#include "forms/admin/extract_select/extract_select_logging_p.h"
#include "notation/options/notation_content_options.h"
#include "sound/audio/audio_system.h"
#include "widget/forms/form_placement.h"
#include "widget/skin/button_image_table.h"
#include "widget/skin/default_dialog_flags.h"

#include <QtCore/QHash>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QHeaderView>

namespace {

constexpr int ResizePrecisionRows = 100;

QString iconName(int contentType)
{
    switch (contentType) {
    case cmtAudio:
        return QStringLiteral("content_audio");
    case cmtImage:
        return QStringLiteral("content_image");
    case cmtNotation:
        return QStringLiteral("content_notation");
    case cmtMidi:
        return QStringLiteral("content_midi");
    case cmtVideo:
        return QStringLiteral("content_web_video");
    default:
        return {};
    }
}

// The link of the usage of the question, or of its choice choiceNum, looked up in the list
// or in the question's own choices; null when there is none.
TQuestionExtractPtr linkOf(const TContentQuestionPtr &question, int usage, int choiceNum,
                           const TQuestionChoiceList *choiceList)
{
    if (!question)
        return {};
    const auto extractUsage = TQuestionExtract::TExtractUsage(usage);
    if (choiceNum < 1)
        return question->questionExtract(extractUsage);
    const TQuestionChoicePtr choice =
        choiceList ? choiceList->findChoice(choiceNum) : question->choices.findChoice(choiceNum);
    return choice ? choice->questionExtract(extractUsage) : TQuestionExtractPtr();
}

} // namespace

TExtractSelectForm::TExtractSelectForm(TAppSession *session, const TContentQuestionPtr &question, int usage,
                                       const QString &searchWords, bool &hasItems, int choiceNum,
                                       TQuestionChoiceList *choiceList, QWidget *parent)
    : TKoldarForm(parent, defaultDialogFlags)
    , ui(std::make_unique<Ui::ExtractSelectForm>())
    , search(TContentFileData::instance(), TContentQuestionData::instance())
    , question(question)
    , usage(usage)
    , choiceNum(choiceNum)
    , choiceList(choiceList)
{
    Q_UNUSED(session)
    ui->setupUi(this);
    ui->btnHelp->hide();
    ui->search->installEventFilter(this);
    connect(ui->fileTree, &QTreeWidget::itemExpanded, this, &TExtractSelectForm::populateComposer);
    ui->search->setText(searchWords);
    // Columns fit the texts of the rows around the visible ones, not of every row.
    ui->fileTree->header()->setResizeContentsPrecision(ResizePrecisionRows);

    contentType = TQuestionExtract::mediaKind(usage);
    contentIcon = TButtonImageTable::instance()->buttonIcon(iconName(contentType));
    ui->playControls->setVisible(contentType == cmtAudio || contentType == cmtNotation || contentType == cmtMidi);
    ui->btnPlayVideo->setVisible(contentType == cmtVideo);
    retranslateUi();

    const TQuestionExtractPtr link = presentLink();
    if (link && !link->deletedFlag()) {
        initialExtract = link->extractNum;
        preselectExtract = link->extractNum;
        const TContentExtractPtr extract = TContentFileData::instance()->findExtract(link->extractNum);
        preselectType = extract && extract->isDefault ? FileRow : ExtractRow;
    }
    if (link) {
        // A new choice keeps the link's display options, not what they say of its parts.
        // The stored form is read: the settings of a picture or video are no such options.
        TNotationContentOptions options;
        if (options.fromString(QString::fromLatin1(link->optionsBytes())).isEmpty()) {
            TNotationContentOptions kept = options;
            kept.listsClear();
            optionsText = kept.toString();
        }
    }

    refreshFileTree();
    ui->search->setFocus();
    hasItems = ui->fileTree->topLevelItemCount() > 0;
    setSizeHint(10000, 10000);
}

TExtractSelectForm::~TExtractSelectForm() = default;

void TExtractSelectForm::retranslateUi()
{
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
    ui->windowCaption->setText(tr("Select %1").arg(TContentMediaTypeNames::name(contentType)));
}

TQuestionExtractPtr TExtractSelectForm::presentLink() const
{
    return linkOf(question, usage, choiceNum, choiceList);
}

QTreeWidgetItem *TExtractSelectForm::makeFileRows(const PendingFile &pending, int terminology, const TTypeValue &wanted,
                                                 QTreeWidgetItem *&found) const
{
    const TContentFile &file = *pending.file;
    const TContentExtract &defaultExtract = *pending.defaultExtract;
    auto *row = new QTreeWidgetItem(
        QStringList{file.title(), defaultExtract.imageSizeText(),
                    TDuration::expandTags(defaultExtract.description.text(), terminology)},
        FileRow);
    row->setData(0, Qt::UserRole, defaultExtract.extractNum);
    row->setIcon(0, contentIcon);
    if (wanted == TTypeValue{FileRow, defaultExtract.extractNum})
        found = row;
    QList<QTreeWidgetItem *> extractRows;
    extractRows.reserve(pending.extracts.size());
    for (const TContentExtractPtr &extract : pending.extracts) {
        QString text = extract->rangeText(file.mediaType);
        const QString name = extract->name.text();
        if (name != file.fileName)
            text = name + QLatin1Char(' ') + text;
        auto *extractRow = new QTreeWidgetItem(
            QStringList{text, QString(), TDuration::expandTags(extract->description.text(), terminology)}, ExtractRow);
        extractRow->setData(0, Qt::UserRole, extract->extractNum);
        if (wanted == TTypeValue{ExtractRow, extract->extractNum})
            found = extractRow;
        extractRows.append(extractRow);
    }
    row->addChildren(extractRows);
    return row;
}

void TExtractSelectForm::populateComposer(QTreeWidgetItem *composerRow)
{
    const auto pending = pendingComposers.constFind(composerRow);
    if (pending == pendingComposers.cend())
        return;
    const QList<PendingFile> files = *pending;
    pendingComposers.erase(pending);
    const int terminology = TContentSettings::instance().americanRhythmNames ? 1 : 0;
    QTreeWidgetItem *unused = nullptr;
    QList<QTreeWidgetItem *> rows;
    rows.reserve(files.size());
    for (const PendingFile &file : files)
        rows.append(makeFileRows(file, terminology, TTypeValue{}, unused));
    composerRow->addChildren(rows);
    for (QTreeWidgetItem *row : std::as_const(rows))
        row->setExpanded(true);
}

void TExtractSelectForm::refreshFileTree()
{
    qCDebug(lcExtractSelectForm).nospace() << "refreshFileTree: shown" << "(t:" << preselectType
                                           << ",v:" << preselectExtract << ")";
    ui->playControls->stop();
    const QSharedPointer<TContentFileData> data = TContentFileData::instance();
    data->sortFiles();

    QTreeWidget *tree = ui->fileTree;
    pendingComposers.clear();
    tree->clear();
    tree->setColumnCount(3);
    tree->setHeaderLabels({tr("Media"), tr("Details"), tr("Description")});
    tree->header()->setStretchLastSection(true);

    const TContentSearch::Result found = search.searchForExtractSelect(ui->search->text(), contentType);
    const int terminology = TContentSettings::instance().americanRhythmNames ? 1 : 0;

    // The walk: the files in order, in groups under a composer row or alone at the top
    // level, and the row to make current.
    struct Group
    {
        QString composerName; // empty: a file at the top level
        QList<PendingFile> files;
    };
    QList<Group> groups;
    bool composerRowOpen = false;
    int lastComposer = 0;
    QHash<int, QString> composerNames;
    TTypeValue wanted;
    qsizetype wantedGroup = -1;
    for (const TContentFilePtr &file : data->files()) {
        if (!found.fileQuestions.contains(file->fileNum))
            continue;
        const TContentExtractPtr defaultExtract = file->defaultExtract();
        if (!defaultExtract)
            continue;
        auto named = composerNames.constFind(file->composerNum);
        if (named == composerNames.cend())
            named = composerNames.insert(file->composerNum,
                                         file->composerNum > 0 ? file->composerName(true) : QString());
        PendingFile pending{file, defaultExtract, {}};
        for (const TContentExtractPtr &extract : std::as_const(file->extracts)) {
            if (extract != defaultExtract && found.extractQuestions.contains(extract->extractNum))
                pending.extracts.append(extract);
        }
        bool preselected = false;
        if (preselectType == ExtractRow) {
            for (const TContentExtractPtr &extract : std::as_const(pending.extracts))
                preselected = preselected || extract->extractNum == preselectExtract;
        }
        if (file->composerNum <= 0 || named->isEmpty()) {
            composerRowOpen = false;
            groups.append({QString(), {std::move(pending)}});
        } else if (file->composerNum != lastComposer) {
            composerRowOpen = true;
            lastComposer = file->composerNum;
            groups.append({*named, {std::move(pending)}});
        } else if (composerRowOpen) {
            groups.last().files.append(std::move(pending));
        } else {
            groups.append({QString(), {std::move(pending)}});
        }
        if (wantedGroup < 0 || (preselectType == FileRow && preselectExtract == defaultExtract->extractNum)) {
            wanted = {FileRow, defaultExtract->extractNum};
            wantedGroup = groups.size() - 1;
        }
        if (preselected) {
            wanted = {ExtractRow, preselectExtract};
            wantedGroup = groups.size() - 1;
        }
    }

    // The rows of a composer are made when the composer is first expanded, all others now;
    // they go into the tree at once.
    QList<QTreeWidgetItem *> topLevel;
    QList<QTreeWidgetItem *> expandedRows;
    QTreeWidgetItem *current = nullptr;
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const Group &group = groups.at(g);
        if (group.composerName.isEmpty()) {
            QTreeWidgetItem *row = makeFileRows(group.files.constFirst(), terminology, wanted, current);
            topLevel.append(row);
            expandedRows.append(row);
            continue;
        }
        auto *composerRow = new QTreeWidgetItem(QStringList{group.composerName}, ComposerRow);
        topLevel.append(composerRow);
        if (g != wantedGroup) {
            composerRow->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            pendingComposers.insert(composerRow, group.files);
            continue;
        }
        QList<QTreeWidgetItem *> rows;
        for (const PendingFile &file : group.files)
            rows.append(makeFileRows(file, terminology, wanted, current));
        composerRow->addChildren(rows);
        expandedRows += rows;
    }
    tree->addTopLevelItems(topLevel);
    for (QTreeWidgetItem *row : std::as_const(expandedRows))
        row->setExpanded(true);

    ui->fileTree->expandParents(current);
    tree->resizeColumnToContents(0);
    tree->resizeColumnToContents(1);
    preselectType = 0;
    preselectExtract = 0;
    if (current)
        ui->fileTree->selectItem(current);
}

QSharedPointer<TContentExtract> TExtractSelectForm::currentExtract() const
{
    const int type = ui->fileTree->currentType();
    if (type != FileRow && type != ExtractRow)
        return {};
    const int extractNum = ui->fileTree->currentValue();
    return extractNum > 0 ? TContentFileData::instance()->findExtract(extractNum) : TContentExtractPtr();
}

void TExtractSelectForm::on_fileTree_itemSelectionChanged()
{
    ui->playControls->stop();
}

void TExtractSelectForm::on_fileTree_itemDoubleClicked()
{
    const int type = ui->fileTree->currentType();
    if ((type == FileRow || type == ExtractRow) && ui->fileTree->currentValue() > 0)
        close();
}

void TExtractSelectForm::on_playControls_aboutToPlay()
{
    if (const TContentExtractPtr extract = currentExtract())
        ui->playControls->setExtract(extract);
}

void TExtractSelectForm::on_search_textEditedDelayed()
{
    refreshFileTree();
}

void TExtractSelectForm::on_btnPlayVideo_clicked()
{
    const TContentExtractPtr extract = currentExtract();
    if (!extract)
        return;
    ui->playControls->setExtract(extract);
    auto *preview = new TContentVideoPreview(extract, this);
    preview->exec();
    preview->deleteLater();
}

void TExtractSelectForm::showEvent(QShowEvent *event)
{
    // The preferred size is larger than any screen: the dialog takes the main window's.
    fitToMainWindow(this, parentWidget() ? parentWidget()->window() : nullptr, storedSizeHint(), 20);
    TKoldarForm::showEvent(event);
}

bool TExtractSelectForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            qCDebug(lcExtractSelectForm) << "eventFilter: Return in the search box swallowed";
            return true;
        }
    }
    return TKoldarForm::eventFilter(watched, event);
}

void TExtractSelectForm::closeEvent(QCloseEvent *event)
{
    TAudioSystem::instance()->stopAll();
    if (ui->fileTree->topLevelItemCount() == 0) {
        TKoldarForm::closeEvent(event);
        return;
    }
    const int type = ui->fileTree->currentType();
    const int extractNum = ui->fileTree->currentValue();
    if ((type != FileRow && type != ExtractRow) || extractNum < 1) {
        warning(tr("You need to select a file or an extract."));
        event->ignore();
        return;
    }
    if (extractNum != initialExtract && question) {
        const auto extractUsage = TQuestionExtract::TExtractUsage(usage);
        if (choiceNum < 1) {
            question->setQuestionExtract(extractUsage, extractNum, optionsText);
        } else {
            const TQuestionChoicePtr choice =
                choiceList ? choiceList->findChoice(choiceNum) : question->choices.findChoice(choiceNum);
            if (choice)
                setExtractLink(choice->extracts, choice->questionNum, extractUsage, extractNum, choiceNum, optionsText);
        }
    }
    TKoldarForm::closeEvent(event);
}
