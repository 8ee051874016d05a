#include "core/clock.h"
#include "forms/reports/ncreport_preview_window_kd.h"
#include "widget/value/tree_widget.h"

#include "../../report_dialog_answerer.h"
#include "reports_page_fixture.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>

namespace {

// The widget as drawn; saved beside the test program on the X server run, which names a suffix.
QImage shot(QWidget *widget, const QString &name)
{
    const QImage image = widget->grab().toImage();
    const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
    if (!suffix.isEmpty())
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(name + suffix + QStringLiteral(".png")));
    return image;
}

// The part of the image where the child is drawn.
QRect areaOf(QWidget *window, QWidget *child, const QImage &image)
{
    const qreal ratio = image.devicePixelRatio();
    const QRect logical(child->mapTo(window, QPoint(0, 0)), child->size());
    return QRect((QPointF(logical.topLeft()) * ratio).toPoint(), (QSizeF(logical.size()) * ratio).toSize())
        .intersected(image.rect());
}

// Whether the area holds anything but the colour of its top left corner.
bool drawsSomething(const QImage &image, const QRect &area)
{
    if (area.isEmpty())
        return false;
    const QRgb background = image.pixel(area.topLeft());
    for (int y = area.top(); y <= area.bottom(); y += 2) {
        for (int x = area.left(); x <= area.right(); x += 2) {
            if (image.pixel(x, y) != background)
                return true;
        }
    }
    return false;
}

} // namespace

// Pictures of the reports page with the panels of a few report types, and of a report's
// preview opened from it, saved on the X server run for a person to look at.
class TstAdminReportsPageShots : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir mTemp;
    TReportsPageFixture mFixture;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(mTemp.isValid());
        QString error;
        QVERIFY2(mFixture.open(mTemp.filePath("reports.fdb"), {}, &error), qPrintable(error));
        TClock::setSource(TReportsPageFixture::fixtureNow);
    }

    void cleanupTestCase()
    {
        TClock::setSource(nullptr);
        mFixture.close();
    }

    // Every panel the chosen type shows lies whole on the page at the size of its form.
    void page_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("activity summary") << int(Reports::OverallSummary) << "reports_page_activity_summary";
        QTest::newRow("test detailed") << int(Reports::TestDetailed) << "reports_page_test_detailed";
        QTest::newRow("course detailed") << int(Reports::CourseDetailed) << "reports_page_course_detailed";
        QTest::newRow("inactive students") << int(Reports::ListNoActivity) << "reports_page_inactive_students";
        QTest::newRow("practice by topic") << int(Reports::PractiseByTopic) << "reports_page_practice_by_topic";
    }

    void page()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        auto page = mFixture.openPage();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        auto *tree = page->findChild<TTreeWidget *>(QStringLiteral("reportTree"));
        QTreeWidgetItem *item = tree->findItem(type, TAdminReportsPage::ReportTypeItem);
        QVERIFY(item);
        TReportsPageFixture::clickItem(tree, item);
        QCOMPARE(page->reportTypeNum(), type);
        const QImage image = shot(page.get(), name);

        QList<QWidget *> panels{page->findChild<QPushButton *>(QStringLiteral("btnViewReport")), tree,
                                page->findChild<QWidget *>(QStringLiteral("settingsPaperSize"))};
        for (QGroupBox *group : page->findChildren<QGroupBox *>())
            if (group->isVisible())
                panels << group;
        QVERIFY(panels.size() > 4);
        for (QWidget *panel : panels) {
            QVERIFY(panel && panel->isVisible());
            const QRect frame(panel->mapTo(page.get(), QPoint(0, 0)), panel->size());
            QVERIFY2(page->rect().contains(frame), qPrintable(panel->objectName()));
            QVERIFY2(drawsSomething(image, areaOf(page.get(), panel, image)), qPrintable(panel->objectName()));
        }
    }

    // The preview of a report run from the page shows its first page.
    void preview()
    {
        auto page = mFixture.openPage();
        auto *tree = page->findChild<TTreeWidget *>(QStringLiteral("reportTree"));
        TReportsPageFixture::clickItem(tree, tree->findItem(Reports::ListUser, TAdminReportsPage::ReportTypeItem));
        QCOMPARE(page->reportTypeNum(), int(Reports::ListUser));
        auto *users = page->findChild<TTreeWidget *>(QStringLiteral("selectUsers"));
        TReportsPageFixture::clickItem(users, users->findItem(0, TAdminReportsPage::UserAllItem));
        int windows = 0;
        QImage image;
        QRect pageArea;
        TReportWindowHandler handler([&](QWidget *window) {
            auto *preview = qobject_cast<NCReportPreviewWindowKD *>(window);
            if (!preview)
                return;
            ++windows;
            if (QTest::qWaitForWindowExposed(preview)) {
                image = shot(preview, QStringLiteral("reports_page_preview_user_list"));
                if (auto *area = preview->findChild<QAbstractScrollArea *>())
                    pageArea = areaOf(preview, area->viewport(), image);
            }
            preview->close();
        });
        TMessageBoxCatcher boxes;
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("btnViewReport")), Qt::LeftButton);
        QCOMPARE(boxes.seen, QStringList());
        QCOMPARE(windows, 1);
        QVERIFY(!image.isNull());
        QVERIFY(pageArea.width() > 200 && pageArea.height() > 200);
        QVERIFY(drawsSomething(image, pageArea));
    }
};

QTEST_MAIN(TstAdminReportsPageShots)
#include "tst_admin_reports_page_shots.moc"
