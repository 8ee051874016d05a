#include "forms/reports/page/admin_reports_page.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/reports/report_type_list.h"
#include "core/task_result.h"
#include "database/sql/sql_transaction.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page_factory.h"

#include "ui_admin_reports_page.h"

#include <QtWidgets/QMenu>

Q_LOGGING_CATEGORY(lcAdminReportsPage, "kd.admin.reports_page")

namespace {

// Date-range presets the page starts a report type on.
constexpr int PresetAll = 0;
constexpr int PresetLast7Days = 6;
constexpr int PresetLast14Days = 7;

int defaultPreset(int type)
{
    switch (type) {
    case Reports::PractiseOverall:
    case Reports::PractiseBySyllabus:
    case Reports::PractiseByTopic:
    case Reports::PractiseDetailed:
    case Reports::OverallSummary:
    case Reports::OverallLog:
        return PresetLast14Days;
    case Reports::TestDetailed:
    case Reports::TestStatus:
    case Reports::TestOverall:
    case Reports::ListNoActivity:
        return PresetAll;
    default:
        return PresetLast7Days;
    }
}

bool isOneOf(int type, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

class TAdminReportsPageFactory : public TAdminPageFactory
{
public:
    using TAdminPageFactory::TAdminPageFactory;

    TAdminPage *createPage(TAdminSession *session, QWidget *parent) override
    {
        auto *appSession = qobject_cast<TAppSession *>(session);
        return appSession ? new TAdminReportsPage(pageId(), appSession, parent) : nullptr;
    }
};

TAdminReportsPageFactory TAdminReportsPageADMIN_REPORT(ADMIN_REPORT, QStringLiteral("reports"),
                                                       QT_TRANSLATE_NOOP("TAdminPage", "Reports"));

} // namespace

TAdminReportsPage::TAdminReportsPage(int pageId, TAppSession *appSession, QWidget *parent)
    : TAdminPage(pageId, appSession, parent)
    , ui(std::make_unique<Ui::adminReportsPage>())
    , session(appSession)
    , pageParams(appSession->syllabi(), appSession->systemIso(), appSession->dbVersion())
{
    ui->setupUi(this);
    auto *menu = new QMenu(this);
    menu->setProperty("style", QStringLiteral("checkable"));
    for (QAction *action : {ui->actionShowLegacySyllabi, ui->actionShowLegacyTests, ui->actionShowLegacyCourses,
                            ui->actionShowHiddenSyllabi, ui->actionShowHiddenTests, ui->actionShowHiddenCourses}) {
        action->setChecked(false);
        menu->addAction(action);
    }
    ui->btnMiscReport->setMenu(menu);
    connect(ui->actionShowLegacySyllabi, &QAction::triggered, this, &TAdminReportsPage::refreshSyllabusLists);
    connect(ui->actionShowHiddenSyllabi, &QAction::triggered, this, &TAdminReportsPage::refreshSyllabusLists);

    ui->selectPercentage->showAllResults();
    ui->selectDateRange->showPresets();
    for (QWidget *selector : {static_cast<QWidget *>(ui->selectPercentage), static_cast<QWidget *>(ui->selectDateRange)})
        selector->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Ignored);
    ui->inactiveLogIn->setVisible(TProgramSettings::instance()->isCloud());
    ui->btnViewReport->setDefault(true);
    const TProgramSettings *settings = TProgramSettings::instance();
    ui->settingsPaperSize->setEndlessPage(settings->reportEndlessPages());
    ui->settingsPaperSize->setPaperName(settings->reportPaper());
    ui->settingsPaperSize->setOnlyLoginName(settings->mReportsOnlyLoginName);
    ui->settingsPaperSize->setExtraScoring(settings->mReportsExtraScoring);

    refreshTopicLists();
    allUsersItem = ui->selectUsers->setChildItem(nullptr, 0, tr("All users"), 0, UserAllItem);
    classItem = ui->selectUsers->setChildItem(nullptr, 1, tr("Class"), 0, UserClassItem);
    singleUserItem = ui->selectUsers->setChildItem(nullptr, 2, tr("Single user"), 0, UserSingleItem);

    connect(session, &TAppSession::classesReloaded, this, &TAdminReportsPage::refreshClassLists);
    connect(session, &TAppSession::syllabiReloaded, this, &TAdminReportsPage::refreshSyllabusLists);
    connect(session, &TAppSession::topicsReloaded, this, &TAdminReportsPage::refreshTopicLists);
    connect(session, &TAppSession::usersReloaded, this, &TAdminReportsPage::refreshUserLists);
    filling = false;

    if (!session->reloadClasses(false)) {
        errorResult(tr("We couldn't read class details."), session->taskResult(), false);
        return;
    }
    refreshClassLists();
    if (!session->reloadSyllabi(false, true)) {
        errorResult(tr("We couldn't read syllabus details."), session->taskResult(), false);
        return;
    }
    refreshSyllabusLists();
    if (!session->reloadUsers(false, 0)) {
        errorResult(tr("We couldn't read user details."), session->taskResult(), false);
        return;
    }
    refreshUserLists();
    refreshReportTree();
}

TAdminReportsPage::~TAdminReportsPage() = default;

QString TAdminReportsPage::helpUrl() const
{
    return QStringLiteral("/main/reports.html");
}

void TAdminReportsPage::refreshPage()
{
    ui->retranslateUi(this);
    ui->selectPercentage->retranslate();
    refreshClassLists();
    refreshSyllabusLists();
    refreshTopicLists();
    refreshUserLists();
    refreshReportTree();
}

bool TAdminReportsPage::scrapePage()
{
    return savePaperSettings();
}

bool TAdminReportsPage::savePaperSettings()
{
    TProgramSettings *settings = TProgramSettings::instance();
    if (!settings->mChanged)
        return true;
    const QSqlDatabase database = session->database();
    TTaskResult result;
    TSqlTransaction transaction(database);
    // The write clears the mark; a write that rolls back must be made again next time.
    transaction.addUndoAction([settings] { settings->mChanged = true; });
    if (!settings->writeDB(result, database)) {
        errorResult(tr("We couldn't save page size details."), result, false);
        return false;
    }
    if (!transaction.commit(result)) {
        errorResult(tr("We couldn't commit page size details."), result, false);
        return false;
    }
    return true;
}

void TAdminReportsPage::on_btnViewReport_clicked()
{
    const QString warning = scrapeParams();
    if (!warning.isEmpty()) {
        warningTitled(tr("Report"), warning);
        return;
    }
    TTaskResult result;
    if (!pageParams.preview(result, this))
        errorResult(tr("Report Error"), result, false);
}

void TAdminReportsPage::refreshReportTree()
{
    filling = true;
    const int remembered = ui->reportTree->currentValue();
    ui->reportTree->clear();
    QHash<int, QTreeWidgetItem *> groups;
    for (int group = 0; group <= 8; ++group) {
        auto *item = ui->reportTree->setChildItem(nullptr, groups.size(), TReportData::groupText(group), group,
                                                  ReportGroupItem);
        item->setExpanded(group <= 3);
        groups.insert(group, item);
    }
    QTreeWidgetItem *select = nullptr;
    QTreeWidgetItem *first = nullptr;
    const int wanted = remembered == 0 ? int(Reports::OverallSummary) : remembered;
    for (const TReportType *type : reportTypes) {
        QTreeWidgetItem *parent = groups.value(type->group);
        auto *item = ui->reportTree->setChildItem(parent, parent ? parent->childCount() : ui->reportTree->topLevelItemCount(),
                                                  type->title, type->num, ReportTypeItem);
        if (!first)
            first = item;
        if (type->num == wanted && !select)
            select = item;
    }
    if (!select)
        select = first;
    if (select) {
        ui->reportTree->expandParents(select);
        ui->reportTree->setCurrentItem(select);
    }
    filling = false;
    on_reportTree_itemSelectionChanged();
}

void TAdminReportsPage::on_reportTree_itemSelectionChanged()
{
    if (filling)
        return;
    const TReportType *chosen = nullptr;
    if (ui->reportTree->currentType() == ReportTypeItem) {
        if (reportType.num != 0)
            rememberedPresets.insert(reportType.num, ui->selectDateRange->presetValue());
        chosen = reportTypes.findType(ui->reportTree->currentValue());
    }
    reportType = chosen ? *chosen : TReportType();
    ui->params->setEnabled(reportType.num != 0);
    ui->btnViewReport->setEnabled(reportType.num != 0);
    ui->reportDesc->setPlainText(reportType.description);
    ui->settingsPaperSize->setExtraScoringEnabled(reportType.hasReportXml(Reports::ExtraData));
    applyReportType();
}

void TAdminReportsPage::applyReportType()
{
    if (filling || reportType.num == 0)
        return;
    const int type = reportType.num;
    ui->selectSyllabiGroup->setVisible(reportType.selectSyllabus);
    ui->selectTopicsGroup->setVisible(reportType.selectTopics);
    ui->selectPercentage->setVisible(reportType.selectPercentage);
    ui->selectUsersGroup->setVisible(reportType.selectUsers || reportType.selectClasses);
    if (reportType.selectUsers) {
        ui->selectUsersGroup->setTitle(tr("Users"));
        allUsersItem->setText(0, tr("All"));
        classItem->setText(0, tr("Class"));
        singleUserItem->setHidden(false);
    } else if (reportType.selectClasses) {
        ui->selectUsersGroup->setTitle(tr("Classes"));
        allUsersItem->setText(0, tr("All classes"));
        classItem->setText(0, tr("Single class"));
        singleUserItem->setHidden(true);
    }
    ui->selectDateRange->setVisible(reportType.selectDates);
    if (reportType.selectDates) {
        ui->selectDateRange->setAllDatesAllowed(!isOneOf(type, {Reports::OverallSummary, Reports::OverallLog}));
        ui->selectDateRange->scrollToPreset();
        ui->selectDateRange->selectPreset(rememberedPresets.value(type, defaultPreset(type)));
    }
    ui->courseTestOptions->setVisible(reportType.selectTests || reportType.selectCourses);
    ui->courseTestOptions->setCurrentWidget(reportType.selectTests ? ui->testOptionsPage : ui->courseOptionsPage);

    const bool testDetailedOrOverall = isOneOf(type, {Reports::TestDetailed, Reports::TestOverall});
    ui->groupTestAttempts->setVisible(testDetailedOrOverall);
    ui->groupTestDetail->setVisible(testDetailedOrOverall);
    ui->groupTestIncompleteUse->setVisible(
        isOneOf(type, {Reports::TestDetailed, Reports::TestOverall, Reports::OverallSummary}));
    ui->groupTestEntries->setVisible(type == Reports::TestDetailed);
    ui->lineUser->setVisible(type == Reports::TestOverall);
    if (isOneOf(type, {Reports::TestDetailed, Reports::TestStatus, Reports::TestOverall,
                       Reports::CourseDetailed, Reports::CourseStatus, Reports::CourseOverall}))
        singleUserItem->setDisabled(!reportType.selectUsers);
    ui->cbIncludeNotAttempted->setVisible(isOneOf(type, {Reports::TestOverall, Reports::CourseOverall}));
    ui->groupCourseAttempts->setVisible(isOneOf(type, {Reports::CourseDetailed, Reports::CourseOverall}));
    ui->groupCourseAttempts->setEnabled(type == Reports::CourseDetailed);
    ui->groupCourseEntries->setVisible(type == Reports::CourseDetailed);
    if (isOneOf(type, {Reports::CourseDetailed, Reports::CourseStatus, Reports::CourseOverall})) {
        ui->selectPercentage->showAllResults();
        ui->selectPercentage->hide();
        ui->groupCourseEntries->setEnabled(type == Reports::CourseDetailed);
        ui->rbCourseAttemptAll->hide();
        ui->rbCourseAttemptCombined->hide();
    }

    allUsersItem->setDisabled(isOneOf(type, {Reports::PractiseDetailed, Reports::OverallSummary, Reports::OverallLog}));
    if (allUsersItem->isDisabled() && ui->selectUsers->currentItem() == allUsersItem)
        ui->selectUsers->setCurrentItem(classItem->childCount() > 0 ? classItem->child(0) : classItem);

    if (ui->selectSyllabi->rowCount() > 0) {
        QTableWidgetItem *allRow = ui->selectSyllabi->item(0, 0);
        const bool details = type == Reports::ListSyllabusDetails;
        if (allRow)
            allRow->setFlags(details ? allRow->flags() & ~Qt::ItemIsEnabled : allRow->flags() | Qt::ItemIsEnabled);
        if (details && ui->selectSyllabi->currentRow() <= 0 && ui->selectSyllabi->rowCount() > 1)
            ui->selectSyllabi->setCurrentCell(1, 0);
    }
    ui->groupInactive->setVisible(type == Reports::ListNoActivity);
    for (QWidget *container : {ui->userSyllabusGroup, ui->dateTopicGroup, ui->userSyllabusDateGroup,
                               ui->userSyllabusDatePercentageGroup})
        showIfAnyChildVisible(container);
}

void TAdminReportsPage::showIfAnyChildVisible(QWidget *container)
{
    const QList<QWidget *> children = container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    container->setVisible(std::any_of(children.begin(), children.end(),
                                      [](const QWidget *child) { return !child->isHidden(); }));
}

void TAdminReportsPage::refreshClassLists()
{
    qCDebug(lcAdminReportsPage) << "Reading classes";
    const bool wasFilling = std::exchange(filling, true);
    ui->selectUsers->setValueList(session->classValues(), 0, classItem, UserClassItem);
    classItem->setExpanded(true);
    filling = wasFilling;
}

void TAdminReportsPage::refreshUserLists()
{
    qCDebug(lcAdminReportsPage) << "Reading users";
    const bool wasFilling = std::exchange(filling, true);
    ui->selectUsers->setValueList(session->userValues({}, 0), 0, singleUserItem, UserSingleItem);
    singleUserItem->setExpanded(true);
    filling = wasFilling;
}

void TAdminReportsPage::refreshSyllabusLists()
{
    qCDebug(lcAdminReportsPage) << "Reading syllabi";
    TIntTextList list;
    list.add(0, tr("All"));
    if (session->syllabi()) {
        TSyllabusList::Filter filter;
        filter.excludeAdminHidden = !ui->actionShowHiddenSyllabi->isChecked();
        filter.excludeDeprecated = !ui->actionShowLegacySyllabi->isChecked();
        filter.country = session->systemIso();
        list.append(session->syllabi()->getValuesAllowed(filter));
    }
    ui->selectSyllabi->setValueList(list, ui->selectSyllabi->currentValue());
}

void TAdminReportsPage::refreshTopicLists()
{
    qCDebug(lcAdminReportsPage) << "Reading topics";
    const bool wasFilling = std::exchange(filling, true);
    TIntTextList list;
    list.add(0, tr("All"));
    if (session->topicManager())
        list.append(session->topicManager()->registeredTopics().values(false));
    ui->selectTopics->setValueList(list, ui->selectTopics->currentValue());
    filling = wasFilling;
}

QString TAdminReportsPage::scrapeParams()
{
    if (reportType.num == 0)
        return tr("Please select a report!");
    pageParams.resetDefaults();
    pageParams.type = reportType.num;
    pageParams.nameOrder = ui->settingsPaperSize->onlyLoginName() ? 1 : 0;
    if (session->currentUser())
        pageParams.viewerAccess = int(session->currentUser()->access);

    if (!ui->selectDateRange->isHidden() && !ui->selectDateRange->isAllDates()) {
        rememberedPresets.insert(reportType.num, ui->selectDateRange->presetValue());
        pageParams.dateFrom = ui->selectDateRange->dateFrom();
        pageParams.dateTo = ui->selectDateRange->dateTo();
    }
    if (!ui->selectUsersGroup->isHidden()) {
        QTreeWidgetItem *current = ui->selectUsers->currentItem();
        const int itemType = current ? current->type() : 0;
        const int value = ui->selectUsers->itemValue(current);
        if (takesClassesOnly()) {
            if (itemType == UserSingleItem || (itemType == UserClassItem && value == 0))
                return tr("Please select a class!");
            pageParams.classNum = value;
            if (value > 0)
                pageParams.classCaption = current->text(0);
        } else {
            if ((itemType == UserClassItem || itemType == UserSingleItem) && value == 0)
                return tr("Please select a class or user!");
            if (itemType == UserClassItem) {
                pageParams.classNum = value;
                pageParams.classCaption = current->text(0);
            } else if (itemType == UserSingleItem) {
                pageParams.userNum = value;
                pageParams.userCaption = current->text(0);
            }
        }
    }
    if (!ui->groupInactive->isHidden()) {
        const QList<QRadioButton *> kinds{ui->inactivePractise, ui->inactiveTests, ui->inactiveCourses,
                                          ui->inactiveLogIn};
        for (int i = 0; i < kinds.size(); ++i)
            if (kinds.at(i)->isChecked())
                pageParams.inactiveKind = i + 1;
    }
    if (!ui->selectSyllabiGroup->isHidden()) {
        pageParams.syllabusNum = ui->selectSyllabi->currentValue();
        pageParams.syllabusCaption = ui->selectSyllabi->currentText();
    }
    pageParams.syllabusDetails = reportType.num == Reports::ListSyllabusDetails;
    if (!ui->selectTopicsGroup->isHidden()) {
        pageParams.topicNum = ui->selectTopics->currentValue();
        pageParams.topicCaption = ui->selectTopics->currentText();
    }
    if (!ui->selectPercentage->isHidden() && ui->selectPercentage->isEnabled())
        ui->selectPercentage->fillParams(pageParams);
    if (pageParams.subType == Reports::Normal && ui->settingsPaperSize->extraScoring())
        pageParams.subType = Reports::ExtraData;
    pageParams.testResultsRegular = ui->cbTestResultsRegular->isChecked();
    pageParams.testResultsCompletedOnly = ui->cbTestResultsCompletedOnly->isChecked();
    pageParams.testResultsCourse = ui->cbTestResultsCourse->isChecked();
    pageParams.includeNotAttempted = ui->cbIncludeNotAttempted->isEnabled() && ui->cbIncludeNotAttempted->isChecked();
    pageParams.testEntriesHideDisplays = ui->testEntriesHideDisplays->isChecked();
    pageParams.courseEntriesHideLessons = ui->courseEntriesHideLessons->isChecked();
    return {};
}
