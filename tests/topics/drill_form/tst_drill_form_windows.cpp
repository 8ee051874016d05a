#include "core/task_result.h"
#include "forms/admin/admin_form_koldar.h"
#include "forms/admin/frm_admin_sound_pic.h"
#include "forms/result_desktop_form.h"
#include "forms/results/result_page_mobile.h"
#include "test_drill_form.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <memory>

class tst_DrillFormWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void soundSettingsOpenOverTheHost();
    void resultWindowPlacedByTheForm_data();
    void resultWindowPlacedByTheForm();
};

void tst_DrillFormWindows::soundSettingsOpenOverTheHost()
{
    TTestDrill drill;
    TTestDrillForm form(&drill);
    QWidget host;
    form.setHostWidget(&host);
    TTaskResult result;
    QVERIFY(form.nextQuestion(result, false));

    QPointer<TAdminFormKoldar> dialog;
    bool contentIsSettings = false;
    bool formActive = true;
    Qt::WindowFlags flags;
    QTimer::singleShot(0, this, [&] {
        dialog = qobject_cast<TAdminFormKoldar *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        contentIsSettings = qobject_cast<TfrmAdminSoundPic *>(dialog->content()) != nullptr;
        formActive = form.active;
        flags = dialog->windowFlags();
        dialog->reject();
    });
    form.openSoundSettings();

    QVERIFY(dialog);
    QVERIFY(contentIsSettings);
    QCOMPARE(dialog->parentWidget(), &host);
    QVERIFY(flags.testFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint));
    QVERIFY(!formActive);
    QVERIFY(dialog->isHidden());
    QVERIFY(form.active);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialog);
}

void tst_DrillFormWindows::resultWindowPlacedByTheForm_data()
{
    QTest::addColumn<bool>("expand");
    // The page's own size, none when invalid.
    QTest::addColumn<QSize>("preferred");
    // The size of the window's inside, its own when empty; invalid when its frame covers
    // the host's area.
    QTest::addColumn<QSize>("expected");
    // Where the drill form stands.
    QTest::addColumn<QPoint>("formAt");
    QTest::newRow("own size over the host") << false << QSize(600, 450) << QSize(600, 450) << QPoint(70, 70);
    QTest::newRow("own size larger than the host") << false << QSize(900, 700) << QSize() << QPoint(70, 70);
    QTest::newRow("expanded over the host") << true << QSize() << QSize() << QPoint(70, 70);
    // A page that sized itself keeps its size, centred over the host as the others, not
    // over the drill form wherever it stands.
    QTest::newRow("sized itself, form at the host's corner") << false << QSize() << QSize(0, 0) << QPoint(70, 70);
    QTest::newRow("sized itself, form at the far corner") << false << QSize() << QSize(0, 0) << QPoint(500, 400);
}

void tst_DrillFormWindows::resultWindowPlacedByTheForm()
{
    QFETCH(bool, expand);
    QFETCH(QSize, preferred);
    QFETCH(QSize, expected);
    QFETCH(QPoint, formAt);
    TTestDrill drill;
    drill.expandResultForm = expand;
    TTestDrillForm form(&drill);
    QWidget host;
    host.setGeometry(50, 50, 700, 500);
    host.show();
    form.setHostWidget(&host);
    form.show();
    form.move(formAt);

    // A page with a size of its own is fitted to it; one without is spread over the host
    // when the drill asks for that, else keeps the size it takes.
    auto page = std::make_unique<TResultPageMobile>();
    if (preferred.isValid())
        page->setPreferredSize(preferred.width(), preferred.height());
    TResultDesktopForm window(QStringLiteral(" "), page.get(), true, &form);
    const QSize own = window.sizeHint();
    window.show();

    QCOMPARE(window.page(), page.get());
    QCOMPARE(page->parentWidget(), &window);
    // The host's area less the 20 pixel margin.
    const QRect area(70, 70, 660, 460);
    if (!expected.isValid()) {
        // Spread over the host or bounded by it, the window's frame covers the area.
        QCOMPARE(window.frameGeometry(), area);
        return;
    }
    const QSize size = expected.isEmpty() ? own : expected;
    QVERIFY2(area.contains(QRect(area.topLeft(), size)), "the page sizes itself larger than the host");
    // Its own size is the inside of the frame.
    QCOMPARE(window.geometry(), QRect(area.x() + (area.width() - size.width()) / 2,
        area.y() + (area.height() - size.height()) / 2, size.width(), size.height()));
}

QTEST_MAIN(tst_DrillFormWindows)
#include "tst_drill_form_windows.moc"
