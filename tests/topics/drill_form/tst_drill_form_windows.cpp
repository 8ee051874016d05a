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
    QTest::newRow("own size over the host") << false;
    QTest::newRow("expanded over the host") << true;
}

void tst_DrillFormWindows::resultWindowPlacedByTheForm()
{
    QFETCH(bool, expand);
    TTestDrill drill;
    drill.expandResultForm = expand;
    TTestDrillForm form(&drill);
    QWidget host;
    host.setGeometry(50, 50, 700, 500);
    host.show();
    form.setHostWidget(&host);

    // A page with a size of its own is fitted to it; one without is spread over the host
    // when the drill asks for that.
    auto page = std::make_unique<TResultPageMobile>();
    if (!expand)
        page->setPreferredSize(600, 450);
    TResultDesktopForm window(QStringLiteral(" "), page.get(), true, &form);
    window.show();

    QCOMPARE(window.page(), page.get());
    QCOMPARE(page->parentWidget(), &window);
    // The host's area less the 20 pixel margin.
    const QRect area(70, 70, 660, 460);
    const QSize size = expand ? area.size() : QSize(600, 450);
    const QRect expected(area.x() + (area.width() - size.width()) / 2,
        area.y() + (area.height() - size.height()) / 2, size.width(), size.height());
    // Spread over the host, the window's frame covers the area; its own size is the
    // inside of the frame.
    QCOMPARE(expand ? window.frameGeometry() : window.geometry(), expected);
}

QTEST_MAIN(tst_DrillFormWindows)
#include "tst_drill_form_windows.moc"
