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
#include <QtGui/QFont>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyledItemDelegate>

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

// The extracts of the file to show beneath its row: those the search found other than the
// default one. When it found them all, the file's own list (shared, not copied), in which
// the default extract is then to be passed over.
QList<TContentExtractPtr> foundExtracts(const TContentFile &file, const TContentExtractPtr &defaultExtract,
                                        const TContentSearch::Result &found)
{
    const QList<TContentExtractPtr> &all = file.extracts;
    const auto isFound = [&](const TContentExtractPtr &extract) {
        return extract == defaultExtract || found.extractQuestions.contains(extract->extractNum);
    };
    qsizetype missing = 0;
    while (missing < all.size() && isFound(all.at(missing)))
        ++missing;
    if (missing == all.size())
        return all;
    QList<TContentExtractPtr> some;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all.at(i) != defaultExtract && (i < missing || (i > missing && isFound(all.at(i)))))
            some.append(all.at(i));
    }
    return some;
}

// Expands every child row of parent, not deeper. The rows are reached by their row numbers:
// expanding an item would first look for it among all its siblings.
void expandChildRows(QTreeView *tree, const QModelIndex &parent)
{
    const QAbstractItemModel *model = tree->model();
    const int rows = model->rowCount(parent);
    for (int row = 0; row < rows; ++row)
        tree->setExpanded(model->index(row, 0, parent), true);
}

// The item delegate of the tree, measuring each distinct row content once: many rows share
// their texts, and a refresh measures the rows around the visible ones again. Drawing is
// the styled delegate's own.
class TMeasuredOnceDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.data(Qt::SizeHintRole).isValid())
            return QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const Key key{opt.text,
                      opt.font,
                      int(opt.features),
                      opt.decorationSize,
                      int(opt.decorationPosition),
                      int(opt.displayAlignment),
                      int(opt.textElideMode),
                      opt.features.testFlag(QStyleOptionViewItem::WrapText) ? opt.rect.size() : QSize()};
        const auto measured = sizes.constFind(key);
        if (measured != sizes.cend())
            return *measured;
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (sizes.size() >= MaxSizes)
            sizes.clear();
        sizes.insert(key, size);
        return size;
    }

    // After a change of font or style the sizes are measured anew.
    void forget() { sizes.clear(); }

private:
    static constexpr qsizetype MaxSizes = 20000;
    struct Key
    {
        QString text;
        QFont font;
        int features = 0;
        QSize decoration;
        int decorationPosition = 0;
        int alignment = 0;
        int elide = 0;
        QSize wrapRect;
        friend bool operator==(const Key &, const Key &) = default;
        friend size_t qHash(const Key &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.text, key.features, key.decoration.width(),
                              key.decoration.height(), key.alignment);
        }
    };
    mutable QHash<Key, QSize> sizes;
};

} // namespace

// A file or extract row whose detail and description texts are made when first asked for
// (drawn, measured or read), from the extract it shows, with the texts the fill shares.
class TExtractSelectForm::LazyRow : public QTreeWidgetItem
{
public:
    LazyRow(const QString &first, int type, TContentExtractPtr extract, QSharedPointer<RowTexts> texts)
        : QTreeWidgetItem(QStringList{first}, type)
        , extract(std::move(extract))
        , texts(std::move(texts))
    {
        setData(0, Qt::UserRole, this->extract->extractNum);
    }

    QVariant data(int column, int role) const override
    {
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && (column == 1 || column == 2)) {
            if (!made) {
                detail = type() == FileRow ? extract->imageSizeText() : QString();
                description = texts->description(extract->description.text());
                made = true;
            }
            return column == 1 ? detail : description;
        }
        if (role == Qt::DecorationRole && column == 0 && type() == FileRow)
            return texts->icon;
        return QTreeWidgetItem::data(column, role);
    }

private:
    TContentExtractPtr extract;
    QSharedPointer<RowTexts> texts;
    mutable QString detail;
    mutable QString description;
    mutable bool made = false;
};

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
    // Whatever the user does to the tree makes the next refresh fill it anew.
    const auto touched = [this] { treeAsFilled = false; };
    connect(ui->fileTree, &QTreeWidget::itemExpanded, this, touched);
    connect(ui->fileTree, &QTreeWidget::itemCollapsed, this, touched);
    connect(ui->fileTree, &QTreeWidget::currentItemChanged, this, touched);
    connect(ui->fileTree, &QTreeWidget::itemSelectionChanged, this, touched);
    connect(ui->fileTree->verticalScrollBar(), &QScrollBar::valueChanged, this, touched);
    connect(ui->fileTree->header(), &QHeaderView::sectionResized, this, touched);
    ui->fileTree->installEventFilter(this);
    auto *delegate = new TMeasuredOnceDelegate(ui->fileTree);
    ui->fileTree->setItemDelegate(delegate);
    measuredOnce = delegate;
    ui->search->setText(searchWords);
    // Columns fit the texts of the rows around the visible ones, not of every row.
    ui->fileTree->header()->setResizeContentsPrecision(ResizePrecisionRows);

    contentType = TQuestionExtract::mediaKind(usage);
    contentIcon = TButtonImageTable::instance()->buttonIcon(iconName(contentType));
    ui->playControls->setVisible(contentType == cmtAudio || contentType == cmtNotation || contentType == cmtMidi);
    ui->btnPlayVideo->setVisible(contentType == cmtVideo);
    retranslateUi();

    const TQuestionExtractPtr link = presentLink();
    if (link && !link->deletedFlag() && link->extractNum > 0) {
        initialExtract = link->extractNum;
        preselectExtract = link->extractNum;
        const TContentExtractPtr extract = TContentFileData::instance()->findExtract(link->extractNum);
        preselectType = extract && extract->isDefault ? FileRow : ExtractRow;
    } else if (choiceNum < 1) {
        // Without an extract of its own, a question made from a library item of the kind
        // asked starts on that item.
        if (const TContentExtractPtr extract = madeFromExtract(*question, usage)) {
            preselectExtract = extract->extractNum;
            preselectType = extract->isDefault ? FileRow : ExtractRow;
        }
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

TContentExtractPtr TExtractSelectForm::madeFromExtract(const TContentQuestion &question, int usage)
{
    const int madeFrom = TContentQuestionData::instance()->madeFrom(question.questionNum);
    const TContentExtractPtr extract = madeFrom > 0 ? TContentFileData::instance()->findExtract(madeFrom) : nullptr;
    const TContentFilePtr file = extract ? TContentFileData::instance()->findFile(extract->fileNum) : nullptr;
    return file && file->mediaType == TQuestionExtract::mediaKind(usage) ? extract : TContentExtractPtr();
}

void TExtractSelectForm::retranslateUi()
{
    treeAsFilled = false;
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
    ui->windowCaption->setText(tr("Select %1").arg(TContentMediaTypeNames::name(contentType)));
}

TQuestionExtractPtr TExtractSelectForm::presentLink() const
{
    return linkOf(question, usage, choiceNum, choiceList);
}

QString TExtractSelectForm::RowTexts::description(const QString &text)
{
    if (!text.contains(QLatin1String("[[")))
        return text;
    auto made = descriptions.constFind(text);
    if (made == descriptions.cend())
        made = descriptions.insert(text, TDuration::expandTags(text, terminology));
    return *made;
}

QString TExtractSelectForm::RowTexts::range(const TContentExtract &extract, int mediaType)
{
    const TContentFilePtr owner = extract.contentFile();
    const std::array<int, 7> key{mediaType,      owner ? owner->durationMs() : 0, int(extract.isDefault), extract.startPos,
                                 extract.endPos, extract.startBeat,              extract.endAfterBeat};
    auto made = ranges.find(key);
    if (made == ranges.end())
        made = ranges.emplace(key, TContentExtract::rangeText(key[0], key[1], key[2] != 0, key[3], key[4], key[5], key[6]))
                   .first;
    return made->second;
}

QTreeWidgetItem *TExtractSelectForm::makeFileRows(const PendingFile &pending, const QSharedPointer<RowTexts> &texts,
                                                 const TTypeValue &wanted, QTreeWidgetItem *&found) const
{
    const TContentFile &file = *pending.file;
    auto *row = new LazyRow(file.title(), FileRow, pending.defaultExtract, texts);
    if (wanted == TTypeValue{FileRow, pending.defaultExtract->extractNum})
        found = row;
    QList<QTreeWidgetItem *> extractRows;
    extractRows.reserve(pending.extracts.size());
    for (const TContentExtractPtr &extract : pending.extracts) {
        if (extract == pending.defaultExtract)
            continue;
        QString text = texts->range(*extract, file.mediaType);
        const QString name = extract->name.text();
        if (name != file.fileName)
            text = name + QLatin1Char(' ') + text;
        auto *extractRow = new LazyRow(text, ExtractRow, extract, texts);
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
    QTreeWidgetItem *unused = nullptr;
    QList<QTreeWidgetItem *> rows;
    rows.reserve(files.size());
    for (const PendingFile &file : files)
        rows.append(makeFileRows(file, rowTexts, TTypeValue{}, unused));
    composerRow->addChildren(rows);
    QTreeWidget *tree = ui->fileTree;
    expandChildRows(tree, tree->model()->index(tree->indexOfTopLevelItem(composerRow), 0));
}

void TExtractSelectForm::refreshFileTree()
{
    qCDebug(lcExtractSelectForm).nospace() << "refreshFileTree: shown" << "(t:" << preselectType
                                           << ",v:" << preselectExtract << ")";
    ui->playControls->stop();
    const QSharedPointer<TContentFileData> data = TContentFileData::instance();
    data->sortFiles();

    QTreeWidget *tree = ui->fileTree;
    const TContentSearch::Result found = search.searchForExtractSelect(ui->search->text(), contentType);

    // The walk: the files in order, in groups under a composer row or alone at the top
    // level, and the row to make current.
    Filled fill;
    fill.terminology = TContentSettings::instance().americanRhythmNames ? 1 : 0;
    QList<Group> &groups = fill.groups;
    bool composerRowOpen = false;
    int lastComposer = 0;
    QHash<int, QString> composerNames;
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
        PendingFile pending{file, defaultExtract, foundExtracts(*file, defaultExtract, found)};
        bool preselected = false;
        if (preselectType == ExtractRow) {
            for (const TContentExtractPtr &extract : std::as_const(pending.extracts))
                preselected = preselected || (extract != defaultExtract && extract->extractNum == preselectExtract);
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
        if (fill.wantedGroup < 0 || (preselectType == FileRow && preselectExtract == defaultExtract->extractNum)) {
            fill.wanted = {FileRow, defaultExtract->extractNum};
            fill.wantedGroup = groups.size() - 1;
        }
        if (preselected) {
            fill.wanted = {ExtractRow, preselectExtract};
            fill.wantedGroup = groups.size() - 1;
        }
    }
    preselectType = 0;
    preselectExtract = 0;

    // The same rows, current row and column widths as the tree shows untouched: the fill
    // would make them again.
    if (treeAsFilled && fill == filled && tree->viewport()->size() == fittedViewport) {
        if (QTreeWidgetItem *current = tree->currentItem())
            ui->fileTree->selectItem(current);
        treeAsFilled = true;
        return;
    }

    pendingComposers.clear();
    tree->clear();
    tree->setColumnCount(3);
    tree->setHeaderLabels({tr("Media"), tr("Details"), tr("Description")});
    tree->header()->setStretchLastSection(true);

    // The rows of a composer are made when the composer is first expanded, all others now;
    // they go into the tree at once.
    QList<QTreeWidgetItem *> topLevel;
    // The top-level file rows by row number, and the composer row whose file rows are made
    // now: all expanded once the rows are in the tree.
    QList<int> expandedTopRows;
    int composerRowMade = -1;
    QTreeWidgetItem *current = nullptr;
    // Texts shared by the rows of this fill, kept by the rows that make theirs later.
    rowTexts = QSharedPointer<RowTexts>::create();
    rowTexts->terminology = fill.terminology;
    rowTexts->icon = contentIcon;
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const Group &group = groups.at(g);
        if (group.composerName.isEmpty()) {
            QTreeWidgetItem *row = makeFileRows(group.files.constFirst(), rowTexts, fill.wanted, current);
            expandedTopRows.append(int(topLevel.size()));
            topLevel.append(row);
            continue;
        }
        auto *composerRow = new QTreeWidgetItem(QStringList{group.composerName}, ComposerRow);
        topLevel.append(composerRow);
        if (g != fill.wantedGroup) {
            composerRow->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            pendingComposers.insert(composerRow, group.files);
            continue;
        }
        QList<QTreeWidgetItem *> rows;
        for (const PendingFile &file : group.files)
            rows.append(makeFileRows(file, rowTexts, fill.wanted, current));
        composerRow->addChildren(rows);
        composerRowMade = int(topLevel.size()) - 1;
    }
    tree->addTopLevelItems(topLevel);
    const QAbstractItemModel *model = tree->model();
    for (const int row : std::as_const(expandedTopRows))
        tree->setExpanded(model->index(row, 0), true);
    if (composerRowMade >= 0)
        expandChildRows(tree, model->index(composerRowMade, 0));

    ui->fileTree->expandParents(current);
    const int fittedScroll = tree->verticalScrollBar()->value();
    fittedViewport = tree->viewport()->size();
    tree->resizeColumnToContents(0);
    tree->resizeColumnToContents(1);
    if (current) {
        // Scrolled to first, as the change of current would after selecting: the selection
        // is then drawn where it is seen, not measured from rows far from it.
        if (tree->isVisible() && tree->hasAutoScroll())
            tree->scrollToItem(current);
        ui->fileTree->selectItem(current);
    }
    filled = std::move(fill);
    // Columns fitted at another scroll position than the one the fill ends at are not
    // what a fill made now would give.
    treeAsFilled = tree->verticalScrollBar()->value() == fittedScroll;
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
    if (watched == ui->fileTree && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
        treeAsFilled = false;
        static_cast<TMeasuredOnceDelegate *>(measuredOnce)->forget();
    }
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
                choice->setChoiceExtract(extractUsage, extractNum, optionsText);
        }
    }
    TKoldarForm::closeEvent(event);
}
