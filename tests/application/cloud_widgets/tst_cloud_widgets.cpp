/*
 * Checks the widgets behind the cloud connection: a box that asks whether to try again, a window
 * shown during a wait, and a pump that lets pending events run. The progress tests turn on the
 * form that TLongRunningTask shares across the process. While there is none, TCloudProgressWindow
 * makes its own window and uses it again for later waits; while there is one, it makes none and
 * can name that form as the source of a cancel.
 */
#include "application/cloud/cloud_widgets.h"
#include "widget/progress/long_running_task.h"
#include "widget/progress/progress_form.h"

#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

// What the cloud connection asks and shows, as the widgets draw it.
class tst_CloudWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void retryBox_data();
    void retryBox();
    void ownWindowWithoutSharedWindow();
    void sharedWindowOffersCancel_data();
    void sharedWindowOffersCancel();
    void eventPumpRunsPendingEvents();
};

void tst_CloudWidgets::retryBox_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("retry");

    QTest::newRow("Retry") << int(QMessageBox::Retry) << true;
    QTest::newRow("No") << int(QMessageBox::No) << false;
}

void tst_CloudWidgets::retryBox()
{
    QFETCH(int, button);
    QFETCH(bool, retry);

    QString title;
    QString text;
    QString detail;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QStringList buttonTexts;
    // askRetry does not return until the box is answered, so the timer is set beforehand and fires
    // in the event loop of the box. It notes what the box shows and clicks the row's button; the
    // notes are compared after askRetry has returned.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        title = box->windowTitle();
        text = box->text();
        // The two texts are joined, so the check holds whichever of them carries the detail.
        detail = box->informativeText() + box->detailedText();
        buttons = box->standardButtons();
        defaultButton = box->standardButton(box->defaultButton());
        for (QAbstractButton *each : box->buttons())
            buttonTexts.append(each->text());
        box->button(QMessageBox::StandardButton(button))->click();
    });
    TCloudPromptBox prompt;
    QCOMPARE(prompt.askRetry(QStringLiteral("Cloud network error in query"), QStringLiteral("Try again?"),
                             QStringLiteral("Connection refused\n")),
             retry);
    QCOMPARE(title, QStringLiteral("Cloud network error in query"));
    QCOMPARE(text, QStringLiteral("Try again?"));
    QCOMPARE(detail, QStringLiteral("Connection refused\n"));
    QCOMPARE(buttons, QMessageBox::Retry | QMessageBox::No);
    QCOMPARE(defaultButton, QMessageBox::Retry);
    // The copy button is not a standard button and so is missing from the flags compared above; it
    // is found by its text.
    QVERIFY2(buttonTexts.contains(QStringLiteral("Copy to clipboard...")), qPrintable(buttonTexts.join(u'|')));
}

void tst_CloudWidgets::ownWindowWithoutSharedWindow()
{
    QVERIFY(!TLongRunningTask::sharedForm());
    TCloudProgressWindow progress;
    QVERIFY(!progress.cancelSource());
    // True means that the wait has a window of its own. It is made ready but stays hidden until
    // showWait().
    QVERIFY(progress.prepareWait(QStringLiteral("Accessing server")));
    TProgressForm *window = progress.ownWindow();
    QVERIFY(window);
    QCOMPARE(window->progressMessage(), QStringLiteral("Accessing server"));
    QVERIFY(window->isCancelHidden());
    QVERIFY(!window->isVisible());

    progress.showWait();
    QVERIFY(window->isVisible());
    progress.endWait();
    QVERIFY(!window->isVisible());
    // Hidden for good: a late show does not bring it back until the next wait.
    progress.showWait();
    QVERIFY(!window->isVisible());

    // The next wait re-uses the window.
    QVERIFY(progress.prepareWait(QStringLiteral("Accessing server")));
    QCOMPARE(progress.ownWindow(), window);
}

void tst_CloudWidgets::sharedWindowOffersCancel_data()
{
    QTest::addColumn<bool>("busy");

    // A busy task hides the Cancel button.
    QTest::newRow("Cancel shown") << false;
    QTest::newRow("Cancel hidden") << true;
}

void tst_CloudWidgets::sharedWindowOffersCancel()
{
    QFETCH(bool, busy);
    TCloudProgressWindow progress;
    {
        // The inner block ends the task before the shared form is deleted below.
        TLongRunningTask task(nullptr, QStringLiteral("Loading"), busy, -1);
        TProgressForm *shared = TLongRunningTask::sharedForm();
        QVERIFY(shared);
        QCOMPARE(progress.cancelSource(), busy ? nullptr : static_cast<QObject *>(shared));
        // No window of its own while a shared one exists, whether it offers Cancel or not.
        QVERIFY(!progress.prepareWait(QStringLiteral("Accessing server")));
        QVERIFY(!progress.ownWindow());
    }
    // Deleted here so that neither the next row nor ownWindowWithoutSharedWindow starts with a
    // shared form.
    delete TLongRunningTask::sharedForm();
}

void tst_CloudWidgets::eventPumpRunsPendingEvents()
{
    bool ran = false;
    // A queued call waits for the event loop, so the flag stays false until the pump processes
    // events.
    QMetaObject::invokeMethod(this, [&ran] { ran = true; }, Qt::QueuedConnection);
    TCloudEventPump pump;
    // Leaving out user input must not hold back the queued call, which is no input event.
    pump.keepResponsive(QEventLoop::ExcludeUserInputEvents);
    QVERIFY(ran);
}

QTEST_MAIN(tst_CloudWidgets)
#include "tst_cloud_widgets.moc"
