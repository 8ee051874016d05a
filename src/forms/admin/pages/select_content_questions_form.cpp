#include "forms/admin/pages/select_content_questions_form.h"

#include "ui_select_content_questions_form.h"

#include "application/i18n/i18n_system.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/files/content_file_data.h"
#include "content/library/content_question_data.h"
#include "content/topics/level.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/syllabus_topic.h"
#include "content/topics/topic_level.h"
#include "content/topics/topic_manager.h"
#include "content/users/user.h"
#include "core/int_text_list.h"
#include "core/task_result.h"
#include "widget/admin/admin_ids.h"
#include "widget/controls/button_group.h"
#include "widget/forms/form_placement.h"
#include "widget/help/help_system.h"
#include "widget/library/content_questions_widget.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <limits>

Q_LOGGING_CATEGORY(lcSelectContentQuestions, "kd.admin.select_content_questions_form")

namespace {

enum Source { SourceFavourites = 0, SourceSearch = 1, SourceSyllabus = 2 };

// The row counts the captions add: " (n)" with the localised count, nothing for no rows.
QString withCount(const QString &caption, int rows)
{
    return rows > 0 ? caption + TSelectContentQuestionsForm::tr(" (%L1)").arg(rows) : caption;
}

} // namespace

bool TSelectContentQuestionsForm::LevelOrder::operator()(const LevelEntry &a, const LevelEntry &b) const
{
    if (const int keys = collator->compare(a.syllabusSortKey, b.syllabusSortKey); keys != 0)
        return keys < 0;
    if (a.syllabusNum != b.syllabusNum)
        return a.syllabusNum < b.syllabusNum;
    if (const int topics = collator->compare(a.topicName, b.topicName); topics != 0)
        return topics < 0;
    return a.levelSeqNum < b.levelSeqNum;
}

TSelectContentQuestionsForm::TSelectContentQuestionsForm(TAppSession *session, QWidget *parent)
    // A window of its own over its parent (the page stack), with a title and a close button.
    : TAdminForm(ADMIN_SELECT_CONTENT_QUESTIONS, session, parent,
                 Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::select_content_questions_form>())
    , mSession(session)
    , mSearch(TContentFileData::instance(), TContentQuestionData::instance())
    , mCollator(Ti18nSystem::instance()->collatorWithCase(Qt::CaseInsensitive))
    , mLevels(LevelOrder{&mCollator})
{
    ui->setupUi(this);
    ui->btnHelp->setVisible(TProgramSettings::instance()->mShowHelp);

    auto *filterMenu = new QMenu(ui->btnFilterMenu);
    filterMenu->setObjectName(QStringLiteral("filterMenu"));
    filterMenu->setProperty("style", QStringLiteral("checkable"));
    filterMenu->addAction(ui->actionShowKoldar);
    filterMenu->addAction(ui->actionShowCustom);
    ui->btnFilterMenu->setMenu(filterMenu);

    mSourceGroup = new TButtonGroup(this);
    mSourceGroup->addButton(ui->searchFavourite, SourceFavourites);
    mSourceGroup->addButton(ui->searchText, SourceSearch);
    mSourceGroup->addButton(ui->loadSyllabus, SourceSyllabus);
    connect(ui->actionShowKoldar, &QAction::toggled, this, &TSelectContentQuestionsForm::refreshLists);
    connect(ui->actionShowCustom, &QAction::toggled, this, &TSelectContentQuestionsForm::refreshLists);
    connect(mSourceGroup, &QButtonGroup::buttonClicked, this, &TSelectContentQuestionsForm::refreshLists);
    connect(ui->matching, &QTreeWidget::doubleClicked, this, &TSelectContentQuestionsForm::on_btnInclude_clicked);
    connect(ui->selected, &QTreeWidget::doubleClicked, this, &TSelectContentQuestionsForm::on_btnExclude_clicked);

    const QSharedPointer<TUser> user = mSession ? mSession->currentUser() : QSharedPointer<TUser>();
    const bool showFavourite = user && user->userNum > 0;
    ui->matching->setupColumns(false, false, showFavourite);
    ui->selected->setupColumns(false, false, showFavourite);
    setWindowTitle(QStringLiteral(" "));
    setSizeHint(10000, 10000);
    if (mSession)
        mFavourites = mSession->favouriteQuestionNums();
    if (mFavourites.isEmpty()) {
        ui->searchFavourite->hide();
        ui->searchText->setChecked(true);
    } else {
        ui->searchFavourite->show();
        ui->searchFavourite->setChecked(true);
    }
    mUpdating = false;
}

TSelectContentQuestionsForm::~TSelectContentQuestionsForm() = default;

QString TSelectContentQuestionsForm::caption() const
{
    return mReadOnly ? tr("View Selected Questions") : tr("Select Library Questions");
}

void TSelectContentQuestionsForm::retranslateUi()
{
    if (!ui)
        return;
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
    ui->matching->refreshColumns();
    ui->selected->refreshColumns();
    ui->windowCaption->setText(caption());
    updateControls();
}

void TSelectContentQuestionsForm::showEvent(QShowEvent *event)
{
    fitToMainWindow(this, parentWidget() ? parentWidget()->window() : nullptr, storedSizeHint(), 20);
    TAdminForm::showEvent(event);
}

void TSelectContentQuestionsForm::showQuestions(const QList<int> &questionNums, bool readOnly, int appNum,
                                                const QSet<int> &questionTypes, bool allowInstructorAssessed)
{
    if (mUpdating)
        return;
    qCDebug(lcSelectContentQuestions) << "showQuestions: questions" << questionNums.size() << "readOnly" << readOnly
                                      << "appNum" << appNum;
    mSelected = questionNums;
    mReadOnly = readOnly;
    mAppNum = appNum;
    mQuestionTypes = questionTypes;
    mAllowInstructorAssessed = allowInstructorAssessed;
    mUpdating = true;

    ui->search->setEnabled(ui->searchText->isChecked());
    const bool fromSyllabus = ui->loadSyllabus->isChecked();
    for (QWidget *widget : {static_cast<QWidget *>(ui->comboSyllabus), static_cast<QWidget *>(ui->comboTopic),
                            static_cast<QWidget *>(ui->comboLevel), static_cast<QWidget *>(ui->labelTopic),
                            static_cast<QWidget *>(ui->labelLevel)})
        widget->setEnabled(fromSyllabus);
    for (QWidget *widget : {static_cast<QWidget *>(ui->searchGroup), static_cast<QWidget *>(ui->matchingGroup),
                            static_cast<QWidget *>(ui->includeExcludeGroup),
                            static_cast<QWidget *>(ui->selectedCaptionGroup), static_cast<QWidget *>(ui->btnUp),
                            static_cast<QWidget *>(ui->btnDown)})
        widget->setVisible(!readOnly);

    ui->windowCaption->setText(caption());
    ui->captionLayout->removeWidget(ui->btnRunDrillSelected);
    ui->selectedCaptionLayout->removeWidget(ui->btnRunDrillSelected);
    if (readOnly) {
        // The preview stays reachable beside the caption while the selected list's caption
        // row is hidden.
        ui->captionLayout->insertWidget(ui->captionLayout->indexOf(ui->btnHelp), ui->btnRunDrillSelected);
    } else {
        ui->selectedCaptionLayout->addWidget(ui->btnRunDrillSelected);
        if (ui->loadSyllabus->isChecked()) {
            if (mLevels.empty())
                loadLevels();
            else
                on_comboLevel_currentIndexChangedInt();
        } else if (ui->searchText->isChecked()) {
            TSelectContentQuestionsSearch::Filter filter;
            filter.appNum = mAppNum;
            filter.selected = mSelected;
            filter.questionTypes = mQuestionTypes;
            filter.allowInstructorAssessed = mAllowInstructorAssessed;
            // The filter menu's choice is applied by showMatching.
            showMatching(mSearch.questions(ui->search->text(), filter));
        } else {
            showMatching(unselectedQuestions(mFavourites));
        }
    }
    // Moving it between the rows gave it another parent, which hides it.
    ui->btnRunDrillSelected->setVisible(true);

    const TIntTextList shown = TContentQuestionData::instance()->values(mSelected, mAppNum, true);
    ui->selected->setQuestionList(shown, mFavourites);
    mUpdating = false;
    updateControls();
}

void TSelectContentQuestionsForm::refreshLists()
{
    showQuestions(mSelected, mReadOnly, mAppNum, mQuestionTypes, mAllowInstructorAssessed);
}

TContentQuestionList TSelectContentQuestionsForm::unselectedQuestions(const QSet<int> &questionNums) const
{
    QSet<int> wanted = questionNums;
    for (int questionNum : mSelected)
        wanted.remove(questionNum);
    if (wanted.isEmpty())
        return {};
    // Only questions that the selected list can show once chosen.
    TContentQuestionList found;
    for (const TContentQuestionPtr &question : TContentQuestionData::instance()->questions().questionsIn(wanted)) {
        if (question->isForApplication(mAppNum))
            found.append(question);
    }
    return found;
}

void TSelectContentQuestionsForm::showMatching(const TContentQuestionList &questions)
{
    const TContentQuestionList kept = TSelectContentQuestionsSearch::keptByOrigin(
        questions, ui->actionShowKoldar->isChecked(), ui->actionShowCustom->isChecked());
    TIntTextList list(int(kept.size()));
    for (const TContentQuestionPtr &question : kept)
        list.add(question->questionNum, question->summaryHtml());
    ui->matching->setQuestionList(list, mFavourites);
}

void TSelectContentQuestionsForm::loadLevels()
{
    mLevels.clear();
    mSyllabusSortKeys.clear();
    mTopicNames.clear();
    const QSharedPointer<TTopicManager> topics = mSession ? mSession->topicManager() : nullptr;
    if (topics) {
        for (const TTopicPtr &topic : std::as_const(topics->registeredTopics()))
            mTopicNames.insert(topic->topicNum, topic->name.text().trimmed());
    }
    QList<TSyllabusPtr> kept;
    if (const QSharedPointer<TSyllabusList> syllabi = mSession ? mSession->syllabi() : nullptr) {
        TSyllabusList::Filter filter;
        filter.contentType = kctAll;
        filter.excludeAdminHidden = true;
        filter.excludeDeprecated = true;
        filter.checkTranslation = true;
        filter.country = mSession->systemIso();
        syllabi->forEachAllowed(filter, [this, &kept](const TSyllabusPtr &syllabus) {
            kept.append(syllabus);
            mSyllabusSortKeys.insert(syllabus->syllabusNum, syllabus->sortKey);
        });
    }
    std::sort(kept.begin(), kept.end(),
              Ti18nSystem::make_sorter<TSyllabusPtr>(Qt::CaseInsensitive,
                                                     [](const TSyllabusPtr &syllabus) { return syllabus->sortKey; }));
    TIntTextList offered;
    for (const TSyllabusPtr &syllabus : std::as_const(kept)) {
        bool any = false;
        for (const QSharedPointer<TSyllabusTopic> &topic : std::as_const(syllabus->topics)) {
            for (const TLevelPtr &level : std::as_const(topic->levels)) {
                if (level->libraryQuestionCount <= 0)
                    continue;
                LevelEntry entry;
                entry.syllabusNum = syllabus->syllabusNum;
                entry.syllabusName = syllabus->name.text();
                entry.syllabusSortKey = syllabus->sortKey;
                entry.topicNum = topic->topicNum;
                entry.topicName = mTopicNames.value(topic->topicNum);
                entry.levelNum = level->levelNum;
                entry.levelSeqNum = level->levelSeqNum;
                entry.levelName = level->name.text();
                mLevels.insert(entry);
                any = true;
            }
        }
        if (any)
            offered.add(syllabus->syllabusNum, syllabus->name.text());
    }
    qCDebug(lcSelectContentQuestions) << "loadLevels: levels" << mLevels.size() << "syllabi" << offered.size();
    ui->comboSyllabus->setValueList(offered);
    on_comboSyllabus_currentIndexChangedInt();
}

void TSelectContentQuestionsForm::on_comboSyllabus_currentIndexChangedInt()
{
    const int syllabusNum = ui->comboSyllabus->currentValue();
    TIntTextList offered;
    if (syllabusNum > 0) {
        LevelEntry first;
        first.syllabusNum = syllabusNum;
        first.syllabusSortKey = mSyllabusSortKeys.value(syllabusNum);
        first.levelSeqNum = std::numeric_limits<int>::min();
        QString previousName;
        for (auto it = mLevels.lower_bound(first); it != mLevels.end() && it->syllabusNum == syllabusNum; ++it) {
            if (it->topicName.isEmpty() || it->topicName == previousName)
                continue;
            offered.add(it->topicNum, it->topicName);
            previousName = it->topicName;
        }
    }
    ui->comboTopic->setValueList(offered);
    on_comboTopic_currentIndexChangedInt();
}

void TSelectContentQuestionsForm::on_comboTopic_currentIndexChangedInt()
{
    const int syllabusNum = ui->comboSyllabus->currentValue();
    const int topicNum = ui->comboTopic->currentValue();
    TIntTextList offered;
    if (syllabusNum > 0 && topicNum > 0) {
        for (const LevelEntry &entry : mLevels) {
            if (entry.syllabusNum == syllabusNum && entry.topicNum == topicNum)
                offered.add(entry.levelNum, entry.levelName);
        }
    }
    ui->comboLevel->setValueList(offered);
    on_comboLevel_currentIndexChangedInt();
}

void TSelectContentQuestionsForm::on_comboLevel_currentIndexChangedInt()
{
    const int levelNum = ui->comboLevel->currentValue();
    TContentQuestionList questions;
    if (levelNum > 0 && mSession) {
        TTaskResult result;
        QList<int> numbers;
        // A level that cannot be read offers no questions.
        if (TTopicLevel::readContentQuestions(result, mSession->database(), levelNum, numbers))
            questions = unselectedQuestions(QSet<int>(numbers.cbegin(), numbers.cend()));
        else
            qCDebug(lcSelectContentQuestions) << "comboLevel: levelNum" << levelNum << result.fullMessage();
    }
    showMatching(questions);
    updateControls();
}

void TSelectContentQuestionsForm::on_search_textEditedDelayed()
{
    refreshLists();
}

void TSelectContentQuestionsForm::on_matching_itemSelectionChanged()
{
    if (!mUpdating)
        updateControls();
}

void TSelectContentQuestionsForm::on_selected_itemSelectionChanged()
{
    if (!mUpdating)
        updateControls();
}

void TSelectContentQuestionsForm::on_btnInclude_clicked()
{
    if (mReadOnly || ui->matching->selectedItems().isEmpty())
        return;
    mUpdating = true;
    QTreeWidgetItem *next = ui->matching->itemAfterRemoval();
    const QList<QTreeWidgetItem *> rows = ui->matching->takeSelectedItems();
    if (next)
        ui->matching->setCurrentItem(next);
    for (QTreeWidgetItem *row : rows)
        mSelected.append(ui->matching->itemValue(row));
    ui->selected->clearSelection();
    ui->selected->addTopLevelItems(rows);
    if (!rows.isEmpty())
        ui->selected->setCurrentItem(rows.constLast());
    mUpdating = false;
    updateControls();
}

void TSelectContentQuestionsForm::on_btnExclude_clicked()
{
    if (mReadOnly || ui->selected->selectedItems().isEmpty())
        return;
    mUpdating = true;
    const QList<QTreeWidgetItem *> rows = ui->selected->takeSelectedItems();
    for (QTreeWidgetItem *row : rows)
        mSelected.removeOne(ui->selected->itemValue(row));
    qDeleteAll(rows);
    mUpdating = false;
    refreshLists();
}

void TSelectContentQuestionsForm::on_btnAllExclude_clicked()
{
    if (mReadOnly)
        return;
    mSelected.clear();
    refreshLists();
}

void TSelectContentQuestionsForm::on_btnUp_clicked()
{
    moveSelected(-1);
}

void TSelectContentQuestionsForm::on_btnDown_clicked()
{
    moveSelected(1);
}

QList<qsizetype> TSelectContentQuestionsForm::rowPositions() const
{
    QList<qsizetype> positions;
    const int rows = ui->selected->topLevelItemCount();
    positions.reserve(rows);
    qsizetype next = 0;
    for (int row = 0; row < rows; ++row) {
        const int questionNum = ui->selected->itemValue(ui->selected->topLevelItem(row));
        while (next < mSelected.size() && mSelected.at(next) != questionNum)
            ++next;
        if (next == mSelected.size())
            return {};
        positions.append(next++);
    }
    return positions;
}

void TSelectContentQuestionsForm::moveSelected(int offset)
{
    if (mReadOnly)
        return;
    const QList<QTreeWidgetItem *> chosen = ui->selected->selectedItems();
    if (chosen.size() != 1)
        return;
    QTreeWidgetItem *item = chosen.constFirst();
    const int row = ui->selected->indexOfTopLevelItem(item);
    const int target = row + offset;
    if (row < 0 || target < 0 || target >= ui->selected->topLevelItemCount())
        return;
    const QList<qsizetype> positions = rowPositions();
    if (positions.isEmpty())
        return;
    // The two rows' numbers change places where they stand in the list; numbers without a
    // row between them stay where they are.
    mSelected.swapItemsAt(positions.at(row), positions.at(target));
    mUpdating = true;
    ui->selected->takeTopLevelItem(row);
    ui->selected->insertTopLevelItem(target, item);
    ui->selected->clearSelection();
    ui->selected->setCurrentItem(item);
    mUpdating = false;
    updateControls();
}

void TSelectContentQuestionsForm::updateControls()
{
    const bool matchingChosen = !ui->matching->selectedItems().isEmpty();
    ui->btnInclude->setEnabled(!mReadOnly && matchingChosen);
    ui->btnRunDrillMatching->setEnabled(matchingChosen);
    ui->labelMatching->setText(withCount(tr("Available Questions"), ui->matching->topLevelItemCount()));

    const QList<QTreeWidgetItem *> chosen = ui->selected->selectedItems();
    const int rows = ui->selected->topLevelItemCount();
    ui->btnExclude->setEnabled(!mReadOnly && !chosen.isEmpty());
    ui->btnAllExclude->setEnabled(!mReadOnly && !chosen.isEmpty());
    ui->btnRunDrillSelected->setEnabled(!chosen.isEmpty());
    const bool oneOfSeveral = !mReadOnly && chosen.size() == 1 && rows >= 2;
    const int row = oneOfSeveral ? ui->selected->indexOfTopLevelItem(chosen.constFirst()) : -1;
    ui->btnUp->setEnabled(oneOfSeveral && row > 0);
    ui->btnDown->setEnabled(oneOfSeveral && row >= 0 && row < rows - 1);
    ui->labelSelected->setText(withCount(tr("Selected Questions"), rows));
}

void TSelectContentQuestionsForm::preview(const TContentQuestionsWidget *list)
{
    const QTreeWidgetItem *current = list->currentItem();
    if (list->topLevelItemCount() == 0 || !current)
        return;
    Q_EMIT showAdmin(cmdSingleDrill, 0, list->itemValue(current));
}

void TSelectContentQuestionsForm::on_btnRunDrillMatching_clicked()
{
    preview(ui->matching);
}

void TSelectContentQuestionsForm::on_btnRunDrillSelected_clicked()
{
    preview(ui->selected);
}

void TSelectContentQuestionsForm::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("/admin/question_select.html"), QString());
}
