#pragma once

#include "content/reports/report_params.h"
#include "content/reports/report_type.h"
#include "widget/admin/admin_page.h"
#include "widget/controls/button_group.h"

#include <QtCore/QHash>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtWidgets/QButtonGroup>

#include <memory>

class QTreeWidgetItem;
class TAppSession;
class TComboBox;
class TCourse;
class TTreeWidget;
namespace Ui {
class adminReportsPage;
}

Q_DECLARE_LOGGING_CATEGORY(lcAdminReportsPage)

// The administration page on which a teacher picks a report type from the tree of report
// groups, narrows it with the panels the type asks for and runs it.
class TAdminReportsPage : public TAdminPage
{
    Q_OBJECT

public:
    // Item types of the page's trees.
    enum ItemType {
        ReportGroupItem = 1,
        ReportTypeItem = 2,
        CourseGroupItem = 3,
        CourseItem = 4,
        TestItem = 5,
        UserAllItem = 6,
        UserClassItem = 7,
        UserSingleItem = 8
    };
    // Which of the two trees of courses and tests a list operation works on.
    enum CourseTreeKind { CourseTree, TestTree };

    TAdminReportsPage(int pageId, TAppSession *session, QWidget *parent);
    ~TAdminReportsPage() override;

    QString helpUrl() const override;
    void refreshPage() override;
    bool scrapePage() override;

    // Fills pageParams from the controls; empty, or the message that stops the report.
    QString scrapeParams();
    const TReportParams &params() const { return pageParams; }
    int reportTypeNum() const { return reportType.num; }

public Q_SLOTS:
    void on_btnViewReport_clicked();
    void on_reportTree_itemSelectionChanged();
    void refreshClassLists();
    void refreshCourseLists();
    void refreshSyllabusLists();
    void refreshTopicLists();
    void refreshUserLists();
    void classRenamed(int classNum, const QString &name);
    void syllabusRenamed(int syllabusNum, const QString &name);
    void userRenamed(int userNum, const QString &name);
    void syllabus_changed();
    void on_selectUsers_itemSelectionChanged();
    void on_testSelect_currentItemChanged();
    void testAttemptTypeClicked();
    void on_courseSelect_currentItemChanged();
    void courseAttemptTypeClicked();

private:
    void applyReportType();
    void refreshReportTree();
    void fillCourseTree(CourseTreeKind kind);
    void updateAllItem(CourseTreeKind kind);
    // Whether the tree's "All" item is taken away: on the detailed results of its kind while
    // no single user is chosen.
    bool allItemDisabled(CourseTreeKind kind) const;
    // The course or test chosen in the tree, with the choices that follow from it; null for
    // "All" and the group items.
    QSharedPointer<TCourse> courseTreeItemChanged(TTreeWidget *tree, TComboBox *attempts);
    // The summary shows its two test-result choices below the topics; every other type in
    // the test options.
    void placeTestResultChoices(bool summary);
    // Writes the print options to the school's settings row when they changed.
    bool savePaperSettings();
    // Shows the container only while one of its direct child widgets is not hidden.
    static void showIfAnyChildVisible(QWidget *container);
    bool takesClassesOnly() const { return !reportType.selectUsers && reportType.selectClasses; }

    std::unique_ptr<Ui::adminReportsPage> ui;
    TAppSession *session;
    TReportParams pageParams;
    TReportType reportType;
    QHash<int, int> rememberedPresets;
    bool filling = true;
    QTreeWidgetItem *allUsersItem = nullptr;
    QTreeWidgetItem *classItem = nullptr;
    QTreeWidgetItem *singleUserItem = nullptr;
    QButtonGroup courseAttemptGroup;
    TButtonGroup testAttemptGroup;
    QButtonGroup incompleteUseGroup;
};
