#pragma once

// What the road tests of the reports page share: the page opened from the tool bar with a
// report type chosen in its tree, and a single user or a class chosen as a user clicks
// them. Header-only; a test that includes it links the area of the reports page.

#include "application/startup/koldar_main.h"
#include "forms/main/main_pages.h"
#include "forms/reports/page/admin_reports_page.h"
#include "widget/admin/admin_ids.h"
#include "widget/value/tree_widget.h"

#include <QtGui/QAction>
#include <QtTest/QtTest>

namespace TReportsRoad {

// Clicks the tree's item as a user does, on the part of its row that the tree shows (a
// narrow tree shows the start of a long name).
inline void clickItem(TTreeWidget *tree, QTreeWidgetItem *item)
{
    tree->scrollToItem(item);
    const QRect shown = tree->visualItemRect(item) & tree->viewport()->rect();
    QVERIFY(!shown.isEmpty());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, shown.center());
}

// The user's row among the single users of the reports page; null when it has none.
inline QTreeWidgetItem *singleUser(TAdminReportsPage &page, const QString &loginName)
{
    auto *users = page.findChild<TTreeWidget *>(QStringLiteral("selectUsers"));
    const QString login = QStringLiteral("(%1)").arg(loginName);
    for (QTreeWidgetItemIterator it(users); *it; ++it) {
        if ((*it)->type() == TAdminReportsPage::UserSingleItem && (*it)->text(0).endsWith(login))
            return *it;
    }
    return nullptr;
}

// Opens the reports page from the tool bar and chooses the report type there; page is the
// page shown.
inline void openReport(TKoldarMain &window, Reports::Type type, TAdminReportsPage *&page)
{
    auto *pages = window.findChild<TMainPages *>();
    QVERIFY(pages);
    QAction *reports = pages->toolBarAction(ADMIN_REPORT);
    QVERIFY(reports && reports->isVisible());
    reports->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(pages->currentPage() && pages->currentPage()->pageId() == ADMIN_REPORT, 30000);
    page = qobject_cast<TAdminReportsPage *>(pages->currentPage());
    QVERIFY(page);
    auto *tree = page->findChild<TTreeWidget *>(QStringLiteral("reportTree"));
    QTreeWidgetItem *item = tree->findItem(int(type), TAdminReportsPage::ReportTypeItem);
    QVERIFY(item);
    clickItem(tree, item);
}

// Chooses the user among the page's single users.
inline void chooseUser(TAdminReportsPage &page, const QString &loginName)
{
    QTreeWidgetItem *user = singleUser(page, loginName);
    QVERIFY(user);
    clickItem(page.findChild<TTreeWidget *>(QStringLiteral("selectUsers")), user);
}

} // namespace TReportsRoad
