#pragma once

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/files/content_file_settings.h"
#include "content/reports/report_type_list.h"
#include "content/theory_reference/chord_data.h"
#include "core/task_result.h"
#include "forms/reports/page/admin_reports_page.h"
#include "widget/admin/admin_ids.h"

#include "message_box_catcher.h"
#include "packaged_test_database.h"
#include "report_fixture.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtWidgets/QTreeWidget>
#include <QtTest/QTest>

#include <memory>

// The school of the report tests in a copy of the packaged database, its report types read,
// and a teacher's session on it from which the reports page reads its lists.
class TReportsPageFixture
{
public:
    // extra: statements run after the school's.
    bool open(const QString &fileName, const QStringList &extra, QString *error)
    {
        const QStringList fixture = TReportFixture::statements(error);
        if (fixture.isEmpty())
            return false;
        db = openPackagedDatabaseCopy(fileName, QStringLiteral("koldar5"), error);
        if (!db.isOpen())
            return false;
        for (const QString &statement : fixture + extra) {
            if (!TPackagedTestDatabase::run(db, statement)) {
                *error = statement;
                return false;
            }
        }
        TTaskResult result;
        TProgramSettings *settings = TProgramSettings::instance();
        settings->initApplication(TReportFixture::AppNum, QStringLiteral("Zentoria"));
        if (!TReportData::readDB(result, db) || !settings->readDB(result, db)) {
            *error = result.fullMessage();
            return false;
        }
        settings->mLangCurrent = QStringLiteral("en_US");
        // Every list is read from the one fixture database.
        TContentFileSettings::current().readBuiltInContentLocally = false;
        if (!TChordData::instance()->readDB(result, db)) {
            *error = result.fullMessage();
            return false;
        }
        session = std::make_unique<TAppSession>();
        session->setDatabase(db);
        session->localDatabaseRef() = db;
        return true;
    }

    void close()
    {
        session.reset();
        reportTypes.clear();
    }

    // The page at the size of its form, shown.
    std::unique_ptr<TAdminReportsPage> openPage() const
    {
        TMessageBoxCatcher catcher;
        auto page = std::make_unique<TAdminReportsPage>(ADMIN_REPORT, session.get(), nullptr);
        if (!catcher.seen.isEmpty())
            qWarning() << "opening the page showed" << catcher.seen << catcher.informative;
        page->resize(1355, 878);
        page->show();
        return page;
    }

    // A day after the fixture's practice, so that the page's own date presets take it in
    // (for TClock).
    static QDateTime fixtureNow() { return QDateTime(QDate(2024, 3, 10), QTime(12, 0)); }

    static void clickItem(QTreeWidget *tree, QTreeWidgetItem *item)
    {
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }

    QSqlDatabase db;
    std::unique_ptr<TAppSession> session;
};
