/*
 * Lets the user pick a report type in a tree, shows the selectors that type needs, and opens the
 * preview with the choices made. Selecting a type copies it into reportType, and applyReportType()
 * then shows, hides and enables the selectors. scrapeParams() later reads those same hidden states
 * to decide which choices go into pageParams, so visibility here is data as well as looks. Session
 * signals refill the lists, and the shared filling flag keeps guarded handlers quiet while items
 * are being replaced.
 */
#include "forms/reports/page/admin_reports_page.h"

#include "application/i18n/i18n_system.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/records/course_list.h"
#include "content/reports/report_type_list.h"
#include "core/task_result.h"
#include "database/sql/sql_transaction.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page_factory.h"
#include "widget/forms/form_properties.h"

#include "ui_admin_reports_page.h"

#include <QtWidgets/QMenu>

Q_LOGGING_CATEGORY(lcAdminReportsPage, "kd.admin.reports_page")

namespace {

// Date-range presets the page starts a report type on.
constexpr int PresetAll = 0;
constexpr int PresetLast7Days = 6;
constexpr int PresetLast14Days = 7;

// Gives the preset for a type whose range has not been remembered yet; applyReportType() prefers
// the remembered one. A type not named here starts on the last 7 days.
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

    // The page needs the wider TAppSession interface, so a session of another kind yields no page,
    // and the caller gets null.
    TAdminPage *createPage(TAdminSession *session, QWidget *parent) override
    {
        auto *appSession = qobject_cast<TAppSession *>(session);
        return appSession ? new TAdminReportsPage(pageId(), appSession, parent) : nullptr;
    }
};

// The title is just marked for translation, not translated, because this object is built during
// static initialization, when a translator is normally not installed yet.
TAdminReportsPageFactory TAdminReportsPageADMIN_REPORT(ADMIN_REPORT, QStringLiteral("reports"),
                                                       QT_TRANSLATE_NOOP("TAdminPage", "Reports"));

} // namespace

TAdminReportsPage::TAdminReportsPage(int pageId, TAppSession *appSession, QWidget *parent)
    : TAdminPage(pageId, appSession, parent)
    , ui(std::make_unique<Ui::adminReportsPage>())
    , session(appSession)
    , pageParams(appSession->syllabi(), appSession->systemIso(), appSession->dbVersion())
{
    // setupUi() also connects slots named after an object and its signal, which is why the on_...
    // methods have no connect() call here. Renaming such a method or its widget silently breaks
    // the link.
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
    for (QAction *action : {ui->actionShowLegacyTests, ui->actionShowLegacyCourses, ui->actionShowHiddenTests,
                            ui->actionShowHiddenCourses})
        connect(action, &QAction::triggered, this, &TAdminReportsPage::refreshCourseLists);

    ui->rbTestAttemptLast->setChecked(true);
    ui->rbCourseAttemptLast->setChecked(true);
    ui->selectPercentage->showAllResults();
    ui->selectDateRange->showPresets();
    for (QWidget *selector : {static_cast<QWidget *>(ui->selectPercentage), static_cast<QWidget *>(ui->selectDateRange)})
        selector->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Ignored);
    addButtonImages(this);
    ui->inactiveLogIn->setVisible(TProgramSettings::instance()->isCloud());
    // The button ids are the enum values themselves, so scrapeParams() can hand checkedId()
    // straight to setCompletedMode().
    testAttemptGroup.addButton(ui->rbTestAttemptLast, int(Reports::AttemptType::Last));
    testAttemptGroup.addButton(ui->rbTestAttemptAll, int(Reports::AttemptType::All));
    testAttemptGroup.addButton(ui->rbTestAttemptCombined, int(Reports::AttemptType::Combined));
    testAttemptGroup.addButton(ui->rbTestAttemptSingle, int(Reports::AttemptType::Single));
    testAttemptGroup.addButton(ui->rbTestAttemptBest, int(Reports::AttemptType::BestScore));
    testAttemptGroup.addButton(ui->rbTestAttemptWorst, int(Reports::AttemptType::WorstScore));
    // Just two course buttons join the group; applyReportType() hides the All and Combined ones
    // for course reports. The ids 0 and 3 are what setAttemptsMode() receives from scrapeParams().
    courseAttemptGroup.addButton(ui->rbCourseAttemptLast, 0);
    courseAttemptGroup.addButton(ui->rbCourseAttemptSingle, 3);
    connect(&testAttemptGroup, &QButtonGroup::buttonClicked, this, &TAdminReportsPage::testAttemptTypeClicked);
    connect(&courseAttemptGroup, &QButtonGroup::buttonClicked, this, &TAdminReportsPage::courseAttemptTypeClicked);
    ui->btnViewReport->setDefault(true);
    const TProgramSettings *settings = TProgramSettings::instance();
    ui->settingsPaperSize->setEndlessPage(settings->reportEndlessPages());
    ui->settingsPaperSize->setPaperName(settings->reportPaper());
    ui->settingsPaperSize->setOnlyLoginName(settings->mReportsOnlyLoginName);
    ui->settingsPaperSize->setExtraScoring(settings->mReportsExtraScoring);

    refreshTopicLists();
    incompleteUseGroup.addButton(ui->testIncompleteUseAttempted, int(Reports::IncompleteTotal::UseAttempted));
    incompleteUseGroup.addButton(ui->testIncompleteUseTotal, int(Reports::IncompleteTotal::UseTotal));
    // These three headings all carry value 0 and differ by item type. scrapeParams() depends on
    // that: a class or user item with value 0 is a heading, not a choice. The pointers are kept
    // and dereferenced later, so refreshes must replace the children of this tree and not clear
    // the tree itself.
    allUsersItem = ui->selectUsers->setChildItem(nullptr, 0, tr("All users"), 0, UserAllItem);
    classItem = ui->selectUsers->setChildItem(nullptr, 1, tr("Class"), 0, UserClassItem);
    singleUserItem = ui->selectUsers->setChildItem(nullptr, 2, tr("Single user"), 0, UserSingleItem);

    connect(session, &TAppSession::classesReloaded, this, &TAdminReportsPage::refreshClassLists);
    connect(session, &TAppSession::coursesReloaded, this, &TAdminReportsPage::refreshCourseLists);
    connect(session, &TAppSession::courseDetailsChanged, this, &TAdminReportsPage::refreshCourseLists);
    connect(session, &TAppSession::courseNameGroupChanged, this, &TAdminReportsPage::refreshCourseLists);
    connect(session, &TAppSession::syllabiReloaded, this, &TAdminReportsPage::refreshSyllabusLists);
    connect(session, &TAppSession::topicsReloaded, this, &TAdminReportsPage::refreshTopicLists);
    connect(session, &TAppSession::usersReloaded, this, &TAdminReportsPage::refreshUserLists);
    connect(session, &TAppSession::classRenamed, this, &TAdminReportsPage::classRenamed);
    connect(session, &TAppSession::syllabusRenamed, this, &TAdminReportsPage::syllabusRenamed);
    connect(session, &TAppSession::userRenamed, this, &TAdminReportsPage::userRenamed);
    // The guarded handlers may act from here on. The three user headings have to exist by now,
    // because applyReportType() uses them without a null check.
    filling = false;

    // The reads below run in sequence, and a failed one shows its error and ends the constructor.
    // The report tree then stays empty, as refreshReportTree() is not reached.
    if (!session->reloadClasses(false)) {
        errorResult(tr("We couldn't read class details."), session->taskResult(), false);
        return;
    }
    refreshClassLists();
    if (!session->reloadCourses(false)) {
        errorResult(tr("We couldn't read test and course details."), session->taskResult(), false);
        return;
    }
    refreshCourseLists();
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
    connect(ui->selectSyllabi, &QTableWidget::currentCellChanged, this, &TAdminReportsPage::syllabus_changed);
    syllabus_changed();
    // This comes last because selecting a type works on the filled lists: it may move the
    // selection to the first class, the first real syllabus or the first course.
    refreshReportTree();
}

TAdminReportsPage::~TAdminReportsPage() = default;

QString TAdminReportsPage::helpUrl() const
{
    return QStringLiteral("/main/reports.html");
}

// Retranslating puts the form's texts back to their designed wording, so lists with translated
// entries are rebuilt afterwards. The report tree goes last, since it ends in applyReportType(),
// which sets the Users or Classes wording again for the current type.
void TAdminReportsPage::refreshPage()
{
    ui->retranslateUi(this);
    ui->selectPercentage->retranslate();
    refreshClassLists();
    refreshCourseLists();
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
    // Unchanged settings count as success, so leaving the page without edits does not touch the
    // database.
    if (!settings->mChanged)
        return true;
    const QSqlDatabase database = session->database();
    TTaskResult result;
    TSqlTransaction transaction(database);
    // Below Administrator only the paper is stored: other forms (the sound settings) keep
    // such a user's choices in memory without storing them.
    const bool wholeRow = session->userHasAccess(TUserAccessLevel::Admin);
    if (!(wholeRow ? settings->writeDB(result, database) : settings->writePaperDB(result, database))) {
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
    // An empty string means that pageParams is complete. With a warning it may be half filled, so
    // the preview must not run.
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
    // The flag is set and cleared outright here, not saved and restored as in the list methods,
    // because the closing call to the selection handler would return at once if it were still set.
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
    // A type whose group is outside 0 to 8 finds no parent and lands at the top level. The first
    // type inserted serves as the fallback when the wanted number is not in the list.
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
    // Selection signals raised during the rebuild were ignored, so the handler is called directly
    // to bring reportType and the selectors in line with the new current item.
    on_reportTree_itemSelectionChanged();
}

void TAdminReportsPage::on_reportTree_itemSelectionChanged()
{
    if (filling)
        return;
    const TReportType *chosen = nullptr;
    if (ui->reportTree->currentType() == ReportTypeItem) {
        // The range is saved under the type being left, before reportType changes. If the user
        // puts TestStatus on preset 7 and goes to another report, coming back restores 7 instead
        // of the default 0.
        if (reportType.num != 0)
            rememberedPresets.insert(reportType.num, ui->selectDateRange->presetValue());
        chosen = reportTypes.findType(ui->reportTree->currentValue());
    }
    // A group heading or an empty selection gives a default TReportType; the controls below are
    // then switched off when its number is 0.
    reportType = chosen ? *chosen : TReportType();
    ui->params->setEnabled(reportType.num != 0);
    ui->btnViewReport->setEnabled(reportType.num != 0);
    ui->reportDesc->setPlainText(reportType.description);
    ui->settingsPaperSize->setExtraScoringEnabled(reportType.hasReportXml(Reports::ExtraData));
    applyReportType();
}

// Brings the selectors in line with reportType. The steps depend on each other: widgets are moved
// before their visibility is decided, the lists are adjusted once the type is known, and the
// containers are judged at the very end.
void TAdminReportsPage::applyReportType()
{
    if (filling || reportType.num == 0)
        return;
    const int type = reportType.num;
    ui->selectSyllabiGroup->setVisible(reportType.selectSyllabus);
    ui->selectTopicsGroup->setVisible(reportType.selectTopics);
    ui->selectPercentage->setVisible(reportType.selectPercentage);
    ui->selectUsersGroup->setVisible(reportType.selectUsers || reportType.selectClasses);
    // One tree serves both kinds of report. Class reports reuse the All and Class headings under
    // other wording and hide the single users. When a type takes both, the user wording wins.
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
        // The summary and the log need a bounded range. That is set before a preset is selected,
        // and their default is the 14-day one rather than all dates.
        ui->selectDateRange->setAllDatesAllowed(!isOneOf(type, {Reports::OverallSummary, Reports::OverallLog}));
        ui->selectDateRange->scrollToPreset();
        ui->selectDateRange->selectPreset(rememberedPresets.value(type, defaultPreset(type)));
    }
    ui->courseTestOptions->setVisible(reportType.selectTests || reportType.selectCourses);
    // Both option sets share one stacked widget. A report that selects tests gets the test page;
    // otherwise the course page is set, even while the stack is hidden.
    ui->courseTestOptions->setCurrentWidget(reportType.selectTests ? ui->testOptionsPage : ui->courseOptionsPage);
    placeTestResultChoices(type == Reports::OverallSummary);

    const bool testDetailedOrOverall = isOneOf(type, {Reports::TestDetailed, Reports::TestOverall});
    ui->groupTestAttempts->setVisible(testDetailedOrOverall);
    ui->groupTestDetail->setVisible(testDetailedOrOverall);
    ui->groupTestIncompleteUse->setVisible(
        isOneOf(type, {Reports::TestDetailed, Reports::TestOverall, Reports::OverallSummary}));
    ui->groupTestEntries->setVisible(type == Reports::TestDetailed);
    ui->lineUser->setVisible(type == Reports::TestOverall);
    if (isOneOf(type, {Reports::TestDetailed, Reports::TestStatus, Reports::TestOverall})) {
        ui->rbTestAttemptAll->setEnabled(type != Reports::TestDetailed);
        ui->rbTestAttemptSingle->setEnabled(type != Reports::TestOverall);
        ui->comboTestAttempts->setEnabled(type != Reports::TestOverall);
        singleUserItem->setDisabled(!reportType.selectUsers);
        // Whether "All" may be chosen depends on the report type, so it is checked again after
        // each switch. This can also move the current item off "All".
        updateAllItem(CourseTree);
        updateAllItem(TestTree);
        // Setting states from code does not emit the group's buttonClicked, so the dependent
        // controls are updated by a direct call.
        testAttemptTypeClicked();
    }
    ui->cbIncludeNotAttempted->setVisible(isOneOf(type, {Reports::TestOverall, Reports::CourseOverall}));
    ui->groupCourseAttempts->setVisible(isOneOf(type, {Reports::CourseDetailed, Reports::CourseOverall}));
    ui->groupCourseAttempts->setEnabled(type == Reports::CourseDetailed);
    ui->groupCourseEntries->setVisible(type == Reports::CourseDetailed);
    if (isOneOf(type, {Reports::CourseDetailed, Reports::CourseStatus, Reports::CourseOverall})) {
        // Resetting to all results clears a limit left from a test report; hiding the selector
        // then makes scrapeParams() skip it.
        ui->selectPercentage->showAllResults();
        ui->selectPercentage->hide();
        ui->groupCourseEntries->setEnabled(type == Reports::CourseDetailed);
        ui->rbCourseAttemptAll->hide();
        ui->rbCourseAttemptCombined->hide();
        singleUserItem->setDisabled(!reportType.selectUsers);
        updateAllItem(CourseTree);
        updateAllItem(TestTree);
    }

    // These types need a class or a user. If "All" was current, the first class takes its place.
    // With no classes the heading itself becomes current, and scrapeParams() answers that with a
    // warning.
    allUsersItem->setDisabled(isOneOf(type, {Reports::PractiseDetailed, Reports::OverallSummary, Reports::OverallLog}));
    if (allUsersItem->isDisabled() && ui->selectUsers->currentItem() == allUsersItem)
        ui->selectUsers->setCurrentItem(classItem->childCount() > 0 ? classItem->child(0) : classItem);

    if (ui->selectSyllabi->rowCount() > 0) {
        // Row 0 is the "All" entry that refreshSyllabusLists() puts in first. Syllabus details
        // need one syllabus, so the row loses its enabled flag and a selection on it, or no
        // selection, moves to row 1. Other types get the flag back.
        QTableWidgetItem *allRow = ui->selectSyllabi->item(0, 0);
        const bool details = type == Reports::ListSyllabusDetails;
        if (allRow)
            allRow->setFlags(details ? allRow->flags() & ~Qt::ItemIsEnabled : allRow->flags() | Qt::ItemIsEnabled);
        if (details && ui->selectSyllabi->currentRow() <= 0 && ui->selectSyllabi->rowCount() > 1)
            ui->selectSyllabi->setCurrentCell(1, 0);
    }
    ui->groupInactive->setVisible(type == Reports::ListNoActivity);
    syllabus_changed();
    // This has to follow all visibility changes above. If one container is a direct child of
    // another, the inner one must come first in the list, because the outer one reads its new
    // state.
    for (QWidget *container : {ui->userSyllabusGroup, ui->dateTopicGroup, ui->userSyllabusDateGroup,
                               ui->userSyllabusDatePercentageGroup})
        showIfAnyChildVisible(container);
}

void TAdminReportsPage::showIfAnyChildVisible(QWidget *container)
{
    // isHidden() tells a widget's own state, while isVisible() would also be false whenever a
    // parent is not on screen, for instance before the page is first shown. An empty container
    // ends up hidden.
    const QList<QWidget *> children = container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    container->setVisible(std::any_of(children.begin(), children.end(),
                                      [](const QWidget *child) { return !child->isHidden(); }));
}

void TAdminReportsPage::refreshClassLists()
{
    qCDebug(lcAdminReportsPage) << "Reading classes";
    // Saving the old flag lets this run inside another fill: restoring it keeps the handlers quiet
    // until the outer one has finished. Setting it to false here would wake them too early.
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
        // The menu says "show" and the filter says "exclude", hence the negation: an unchecked
        // action removes those syllabi.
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

void TAdminReportsPage::refreshCourseLists()
{
    qCDebug(lcAdminReportsPage) << "Reading tests and courses";
    fillCourseTree(CourseTree);
    fillCourseTree(TestTree);
}

// A detailed report can cover all courses or all tests just for one user. With CourseDetailed and
// a class selected the course tree's "All" is disabled; with a single user it is enabled. Report
// types other than the tree's own detailed one never disable it.
bool TAdminReportsPage::allItemDisabled(CourseTreeKind kind) const
{
    const int detailed = kind == CourseTree ? int(Reports::CourseDetailed) : int(Reports::TestDetailed);
    return reportType.num == detailed && ui->selectUsers->currentType() != UserSingleItem;
}

// Rebuilds one of the two trees while keeping its selection where possible. "All" has to be the
// first top-level item, because updateAllItem() finds it at index 0.
void TAdminReportsPage::fillCourseTree(CourseTreeKind kind)
{
    const bool tests = kind == TestTree;
    TTreeWidget *tree = tests ? ui->testSelect : ui->courseSelect;
    const int itemType = tests ? TestItem : CourseItem;
    const int remembered = tree->currentValue();
    const bool wasFilling = std::exchange(filling, true);
    tree->clear();
    QTreeWidgetItem *allItem = tree->setChildItem(nullptr, 0, tr("All"), 0, itemType);
    allItem->setDisabled(allItemDisabled(kind));

    TCourseFilter filter;
    filter.showCourses = !tests;
    filter.showTests = tests;
    filter.showLessons = false;
    filter.hideDeprecated = !(tests ? ui->actionShowLegacyTests : ui->actionShowLegacyCourses)->isChecked();
    filter.hideAdminHidden = !(tests ? ui->actionShowHiddenTests : ui->actionShowHiddenCourses)->isChecked();
    filter.country = session->systemIso();
    prepareCourseFilter(filter);
    // In a language other than English, courses that lack a translation are left out of the tree.
    const bool checkTranslation = !Ti18nSystem::instance()->languageCode().startsWith(QLatin1String("en"));

    // With "All" disabled there is no starting choice, so the first listed course is taken below,
    // and the remembered one replaces it when it is reached.
    QTreeWidgetItem *selected = allItem->isDisabled() ? nullptr : allItem;
    QTreeWidgetItem *groupItem = nullptr;
    bool taken = false;
    QString previousGroup;
    bool previousCustom = false;
    const TCourseList courses = session->courses() ? session->courses()->sortedByName() : TCourseList();
    for (const TCoursePtr &course : courses) {
        if (!course->matchesFilter(filter) || (checkTranslation && course->missingTranslation()))
            continue;
        const QString group = course->GROUP_NAME.text();
        QTreeWidgetItem *item;
        if (group.isEmpty()) {
            item = tree->setChildItem(nullptr, tree->topLevelItemCount(), course->COURSE_NAME.text(),
                                      course->COURSE_NUM, itemType);
        } else {
            // A heading covers a run of neighbouring courses with the same group name and custom
            // flag. An ungrouped course between two courses of group X ends the run, so the second
            // one opens another X heading.
            if (!taken || group != previousGroup || course->inCustomGroup != previousCustom)
                groupItem = tree->setChildItem(nullptr, tree->topLevelItemCount(), group, 0, CourseGroupItem);
            item = tree->setChildItem(groupItem, groupItem->childCount(), course->nameText(), course->COURSE_NUM,
                                      itemType);
        }
        taken = true;
        previousGroup = group;
        previousCustom = course->inCustomGroup;
        if (!selected || course->COURSE_NUM == remembered)
            selected = item;
    }

    if (selected && selected->parent())
        selected->parent()->setExpanded(true);
    tree->resizeColumnToContents(0);
    filling = wasFilling;
    // filling is restored first, so the handler can act unless a caller is still filling. Setting
    // an item that is already current emits no signal, hence the direct call in that case;
    // otherwise setCurrentItem() triggers the handler.
    if (selected == tree->currentItem()) {
        if (tests)
            on_testSelect_currentItemChanged();
        else
            on_courseSelect_currentItemChanged();
    } else {
        tree->setCurrentItem(selected);
    }
}

// Applies the rule of allItemDisabled() to an existing tree without refilling it. The selection
// moves just when "All" is current and has become disabled.
void TAdminReportsPage::updateAllItem(CourseTreeKind kind)
{
    TTreeWidget *tree = kind == TestTree ? ui->testSelect : ui->courseSelect;
    QTreeWidgetItem *allItem = tree->topLevelItem(0);
    if (!allItem)
        return;
    const bool disabled = allItemDisabled(kind);
    allItem->setDisabled(disabled);
    if (!disabled || tree->currentItem() != allItem)
        return;
    // The entry after "All" may be a group heading, which is not a course; its first child is
    // taken then. A tree holding nothing but "All" keeps its selection.
    QTreeWidgetItem *next = tree->topLevelItem(1);
    if (next && next->type() == CourseGroupItem && next->childCount() > 0) {
        next->setExpanded(true);
        next = next->child(0);
    }
    if (next)
        tree->setCurrentItem(next);
}

TCoursePtr TAdminReportsPage::courseTreeItemChanged(TTreeWidget *tree, TComboBox *attempts)
{
    const TCoursePtr found = session->courses() ? session->courses()->findCourse(tree->currentValue()) : TCoursePtr();
    // Users who have not attempted it can be included just for one chosen course, so the box is
    // switched off and cleared without one. Choosing a course checks it again.
    ui->cbIncludeNotAttempted->setEnabled(!found.isNull());
    ui->cbIncludeNotAttempted->setChecked(!found.isNull());
    setCopyright(found ? found->COPYRIGHT_MESSAGE.text() : QString());
    TIntTextList list;
    // The attempt list follows the course's RETAKE value: with 3 the range asked for is 1 to 3.
    // Without a course it is 1 to 1.
    list.fillRange(1, found ? found->RETAKE : 1, tr("Attempt %1"));
    attempts->setValueList(list);
    return found;
}

void TAdminReportsPage::on_testSelect_currentItemChanged()
{
    if (filling)
        return;
    courseTreeItemChanged(ui->testSelect, ui->comboTestAttempts);
}

void TAdminReportsPage::on_courseSelect_currentItemChanged()
{
    if (filling)
        return;
    const TCoursePtr found = courseTreeItemChanged(ui->courseSelect, ui->comboCourseAttempts);
    ui->groupCourseAttempts->setEnabled(!found.isNull() && reportType.num == Reports::CourseDetailed);
    // A numbered attempt makes no sense across several courses, so the choice returns to the last
    // attempt. This happens before the call below, which reads the radio button to enable or
    // disable the attempt list.
    if (!found)
        ui->rbCourseAttemptLast->setChecked(true);
    courseAttemptTypeClicked();
}

void TAdminReportsPage::testAttemptTypeClicked()
{
    // One numbered attempt is shown whether finished or not, so "completed only" is cleared as
    // well as disabled; scrapeParams() reads its check state even when it is disabled.
    const bool single = ui->rbTestAttemptSingle->isChecked();
    ui->comboTestAttempts->setEnabled(single);
    ui->cbTestResultsCompletedOnly->setEnabled(!single);
    if (single)
        ui->cbTestResultsCompletedOnly->setChecked(false);
}

void TAdminReportsPage::courseAttemptTypeClicked()
{
    ui->comboCourseAttempts->setEnabled(ui->rbCourseAttemptSingle->isChecked());
}

void TAdminReportsPage::on_selectUsers_itemSelectionChanged()
{
    if (filling)
        return;
    // Going from a class to a single user, or back, changes whether a detailed report may use
    // "All", so both trees are checked again.
    updateAllItem(CourseTree);
    updateAllItem(TestTree);
}

// The "completed only" box and the incomplete-use group exist once but are needed in two places:
// beside the dates for the overall summary, and among the test options otherwise. They are moved
// together, so the parent of the first tells where both are.
void TAdminReportsPage::placeTestResultChoices(bool summary)
{
    QWidget *completedOnly = ui->cbTestResultsCompletedOnly;
    QWidget *incompleteUse = ui->groupTestIncompleteUse;
    QWidget *home = summary ? ui->dateTopicGroup : ui->groupTestAttempts;
    if (completedOnly->parentWidget() == home)
        return;
    // A widget put into another layout is hidden until shown again: keep its own state.
    const bool completedOnlyHidden = completedOnly->isHidden();
    const bool incompleteUseHidden = incompleteUse->isHidden();
    if (summary) {
        // Adding a widget to another layout also gives it a new parent and takes it out of the old
        // layout, so nothing has to be removed first.
        ui->dateTopicLayout->addWidget(completedOnly);
        ui->dateTopicLayout->addWidget(incompleteUse);
    } else {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        // The row is looked up so that the box stays directly below the separator line: with the
        // line in row 4 it goes into row 5, across both columns.
        ui->testAttemptsLayout->getItemPosition(ui->testAttemptsLayout->indexOf(ui->lineTestAttempt), &row, &column,
                                                &rowSpan, &columnSpan);
        ui->testAttemptsLayout->addWidget(completedOnly, row + 1, 0, 1, 2);
        // The group goes in front of the layout's last item. With five items it is inserted at
        // index 4, and the former last item stays last.
        ui->testOptionsLayout->insertWidget(ui->testOptionsLayout->count() - 1, incompleteUse);
    }
    completedOnly->setHidden(completedOnlyHidden);
    incompleteUse->setHidden(incompleteUseHidden);
}

void TAdminReportsPage::syllabus_changed()
{
    setCopyright(!ui->selectSyllabiGroup->isHidden() && session->syllabi()
                     ? session->syllabi()->copyrightMessage(ui->selectSyllabi->currentValue())
                     : QString());
}

void TAdminReportsPage::classRenamed(int classNum, const QString &name)
{
    // Classes and users share one tree and their numbers may coincide, so the item type is part of
    // the search: class 5 and user 5 are different items. Changing the text in place keeps
    // selection and expansion.
    ui->selectUsers->setItemText(ui->selectUsers->findItem(classNum, UserClassItem), 0, name);
}

void TAdminReportsPage::userRenamed(int userNum, const QString &name)
{
    ui->selectUsers->setItemText(ui->selectUsers->findItem(userNum, UserSingleItem), 0, name);
}

void TAdminReportsPage::syllabusRenamed(int syllabusNum, const QString &name)
{
    ui->selectSyllabi->replaceValueName(syllabusNum, name);
}

// Copies the choices on the page into pageParams and returns a warning, or an empty string on
// success. It relies on applyReportType() having hidden the selectors the type does not use, since
// hidden ones are skipped.
QString TAdminReportsPage::scrapeParams()
{
    if (reportType.num == 0)
        return tr("Please select a report!");
    // Starting from the defaults keeps choices of an earlier report out: a selector skipped below
    // leaves its field at the default.
    pageParams.resetDefaults();
    pageParams.type = reportType.num;
    pageParams.nameOrder = ui->settingsPaperSize->onlyLoginName() ? 1 : 0;
    if (session->currentUser())
        pageParams.viewerAccess = int(session->currentUser()->access);
    if (session->courses())
        pageParams.translatedCourseNums =
            session->courses()->translatableCourseNums(TProgramSettings::instance()->appNum());

    // "All dates" is expressed by leaving both dates at their defaults. A bounded range is also
    // remembered for this type, even if the user never leaves it.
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
            // The single-user part is hidden for class reports, yet a user chosen under an earlier
            // type can still be current, so it is refused. The "Class" heading is refused by its
            // value 0, while "All classes" has another item type and passes with class number 0.
            if (itemType == UserSingleItem || (itemType == UserClassItem && value == 0))
                return tr("Please select a class!");
            pageParams.classNum = value;
            if (value > 0)
                pageParams.classCaption = current->text(0);
        } else {
            // The two headings are refused; "All" passes and leaves both the class and the user
            // number at their defaults.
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
        // The kind is the position in the list plus one: practise 1, tests 2, courses 3, log-in 4.
        // Reordering the list would change the meaning of the stored number.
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
    if (reportType.selectTests) {
        pageParams.testNum = ui->testSelect->currentValue();
        if (pageParams.testNum <= 0) {
            // Hidden tests matter just when no single test is chosen; a chosen one is reported in
            // any case.
            pageParams.hideHiddenTests = !ui->actionShowHiddenTests->isChecked();
        } else {
            if (const TCoursePtr test = session->courses() ? session->courses()->findCourse(pageParams.testNum)
                                                           : TCoursePtr())
                pageParams.testCaption = test->COURSE_NAME.text();
            if (reportType.num == Reports::TestOverall)
                pageParams.subType = ui->settingsPaperSize->extraScoring() ? Reports::TestOverallSingleExtraData
                                                                            : Reports::TestOverallSingle;
        }
        // percentDetailed is an input here, so this call has to stay below fillParams(), which is
        // given pageParams to fill in.
        pageParams.setCompletedMode(testAttemptGroup.checkedId(), ui->comboTestAttempts->currentValue(),
                                    pageParams.percentDetailed);
    }
    // Extra scoring applies here just while the subtype is still Normal, so the one-test subtypes
    // set above survive. For CourseOverall with one course, the course branch below replaces
    // ExtraData again.
    if (pageParams.subType == Reports::Normal && ui->settingsPaperSize->extraScoring())
        pageParams.subType = Reports::ExtraData;
    pageParams.testResultsRegular = ui->cbTestResultsRegular->isChecked();
    pageParams.testResultsCompletedOnly = ui->cbTestResultsCompletedOnly->isChecked();
    pageParams.testResultsCourse = ui->cbTestResultsCourse->isChecked();
    pageParams.testIncompleteUse = incompleteUseGroup.checkedId();
    // The box must be enabled too, so a check mark on a disabled box does not count.
    pageParams.includeNotAttempted = ui->cbIncludeNotAttempted->isEnabled() && ui->cbIncludeNotAttempted->isChecked();
    pageParams.testEntriesHideDisplays = ui->testEntriesHideDisplays->isChecked();
    if (reportType.selectCourses) {
        pageParams.courseNum = ui->courseSelect->currentValue();
        if (pageParams.courseNum <= 0) {
            pageParams.hideHiddenCourses = !ui->actionShowHiddenCourses->isChecked();
        } else {
            if (const TCoursePtr course = session->courses() ? session->courses()->findCourse(pageParams.courseNum)
                                                             : TCoursePtr())
                pageParams.courseCaption = course->COURSE_NAME.text();
            // An overall report of one course uses the same subtype as that of one test, with or
            // without extra scoring.
            if (reportType.num == Reports::CourseOverall)
                pageParams.subType = Reports::TestOverallSingle;
        }
        pageParams.setAttemptsMode(courseAttemptGroup.checkedId(), ui->comboCourseAttempts->currentValue());
    }
    pageParams.courseEntriesHideLessons = ui->courseEntriesHideLessons->isChecked();
    return {};
}
