#pragma once

#include "application/startup/koldar_main.h"
#include "forms/admin/pages/admin_grading_page.h"
#include "forms/main/main_pages.h"
#include "widget/admin/admin_ids.h"
#include "widget/value/table_widget.h"

#include <QtGui/QAction>
#include <QtTest/QTest>

// What the teacher's windows of the grading tests share. Header-only.
namespace TGradingWindow {

// The grading page, opened through its toolbar button; null when the button is missing or
// the page does not come.
inline TAdminGradingPage *openPage(TKoldarMain &window)
{
    auto *pages = window.findChild<TMainPages *>();
    QAction *grading = pages ? pages->toolBarAction(ADMIN_GRADING) : nullptr;
    if (!grading || !grading->isVisible())
        return nullptr;
    grading->trigger();
    QTest::qWaitFor([pages] { return pages->currentPage() && pages->currentPage()->pageId() == ADMIN_GRADING; },
                    30000);
    return qobject_cast<TAdminGradingPage *>(pages->currentPage());
}

// The task table's row of the student's attempt at the test; -1 when there is none.
inline int taskRow(const TTableWidget *table, const QString &loginName, const QString &testName)
{
    const QString login = QStringLiteral("(%1)").arg(loginName);
    int row = -1;
    for (int r = 0; r < table->rowCount(); ++r) {
        if (table->item(r, 1)->text().endsWith(login) && table->item(r, 2)->text() == testName)
            row = r;
    }
    return row;
}

} // namespace TGradingWindow
