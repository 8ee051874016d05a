#pragma once

#include "content/reports/report_params.h"
#include "content/reports/report_type.h"
#include "widget/admin/admin_page.h"

#include <QtCore/QHash>
#include <QtCore/QLoggingCategory>
#include <QtCore/QString>

#include <memory>

class QTreeWidgetItem;
class TAppSession;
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
    enum ItemType { ReportGroupItem = 1, ReportTypeItem = 2, UserAllItem = 6, UserClassItem = 7, UserSingleItem = 8 };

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
    void refreshSyllabusLists();
    void refreshTopicLists();
    void refreshUserLists();

private:
    void applyReportType();
    void refreshReportTree();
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
};
