#include "widget/forms/dpi_scale.h"
#include "widget/progress/long_running_task.h"
#include "widget/progress/progress_form.h"

#include <QtGui/QMovie>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace {

QLabel *messageLabel(TProgressForm *form)
{
    return form->findChild<QLabel *>(QStringLiteral("progressMessage"));
}

QPushButton *cancelButton(TProgressForm *form)
{
    return form->findChild<QPushButton *>(QStringLiteral("btnCancel"));
}

QProgressBar *progressBar(TProgressForm *form)
{
    return form->findChild<QProgressBar *>(QStringLiteral("progressBar"));
}

// The pending delayed shows of the window.
QList<QTimer *> showTimers(TProgressForm *form)
{
    QList<QTimer *> timers;
    for (QTimer *timer : form->findChildren<QTimer *>(QStringLiteral("progressShowTimer")))
        if (timer->isActive())
            timers.append(timer);
    return timers;
}

// What the delay timer does when it fires: the test plays the clock.
void fireShowTimer(TProgressForm *form)
{
    QVERIFY(QMetaObject::invokeMethod(form, "timer_show"));
}

Qt::CursorShape cursorShape()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BitmapCursor;
}

} // namespace

class TestLongRunningTask : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    // First, while no shared window exists yet.
    void withoutTheSharedWindowOnlyTheCursor();
    void progressFormLayout();
    void waitAnimation_data();
    void waitAnimation();
    void doubleResolutionAnimation();
    void cancelAndReset();
    void progressBarRange();
    void minimumSizeFollowsTheScale();
    void languageChangeEmptiesTheMessage();
    void hideForMessageCancelsAPendingShow();
    void delayedShow();
    void shortTaskIsNeverShown();
    void nestedTasksShareOneWindow();
    void innerTaskKeepsTheOuterDelayedShow();
    void busyTaskInsideANonBusyOne();
    void immediateAndNeverShown();
    void keyboardComesBackAfterTheWindow();
    void windowGoesWithItsParent();

private:
    QWidget *mParent = nullptr;
};

void TestLongRunningTask::init()
{
    setSimulatedDpi(0);
    TProgressForm::setAnimationName(QStringLiteral("_zen"));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestLongRunningTask::withoutTheSharedWindowOnlyTheCursor()
{
    QVERIFY(!TLongRunningTask::progressFormExists());
    {
        TLongRunningTask task(false, nullptr, QStringLiteral("Counting"), true, 0);
        QCOMPARE(cursorShape(), Qt::WaitCursor);
        task.setProgressPercent(50);
        task.hideProgressBar();
        QVERIFY(!TLongRunningTask::progressFormExists());
    }
    {
        TLongRunningTask task(false, nullptr, QStringLiteral("Counting"), false, 0);
        QCOMPARE(cursorShape(), Qt::ArrowCursor);
    }
    QVERIFY(!TLongRunningTask::progressFormExists());
    QVERIFY(!TLongRunningTask::sharedForm());
}

void TestLongRunningTask::progressFormLayout()
{
    TProgressForm form(nullptr, QStringLiteral("Loading the course"), false);
    QCOMPARE(form.objectName(), QStringLiteral("TProgressForm"));
    // Titled with what it waits for.
    QCOMPARE(form.windowTitle(), QStringLiteral("Loading the course"));
    QCOMPARE(form.windowModality(), Qt::ApplicationModal);
    QCOMPARE(form.windowFlags() & (Qt::WindowTitleHint | Qt::CustomizeWindowHint),
             Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(messageLabel(&form)->text(), QStringLiteral("Loading the course"));
    QCOMPARE(messageLabel(&form)->property("style"), QVariant(QStringLiteral("progressLabel")));
    QVERIFY(messageLabel(&form)->wordWrap());
    QCOMPARE(cancelButton(&form)->text(), QStringLiteral("Cancel"));
    QCOMPARE(cancelButton(&form)->property("style"), QVariant(QStringLiteral("btnBlank")));
    QVERIFY(progressBar(&form)->isHidden());
    QVERIFY(!cancelButton(&form)->isHidden());
    QVERIFY(!form.isCancelled());
    QVERIFY(form.showFlag());

    TProgressForm busy(nullptr, QString(), true);
    QCOMPARE(busy.windowTitle(), QStringLiteral(" "));
    QCOMPARE(TProgressForm(nullptr, QStringLiteral("Signing in\nStep 1"), true).windowTitle(),
             QStringLiteral("Signing in"));
    QVERIFY(cancelButton(&busy)->isHidden());
    busy.setCancelHidden(false);
    QVERIFY(!cancelButton(&busy)->isHidden());
    QVERIFY(!busy.isCancelHidden());
}

void TestLongRunningTask::waitAnimation_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("side");
    QTest::newRow("zentoria") << "_zen" << 0 << 48;
    QTest::newRow("yarvela") << "_yar" << 0 << 48;
    QTest::newRow("large at twice the scale") << "_zen" << 192 << 96;
    QTest::newRow("just below twice the scale") << "_yar" << 191 << 48;
    QTest::newRow("no animation") << "_none" << 0 << 0;
}

void TestLongRunningTask::waitAnimation()
{
    QFETCH(QString, product);
    QFETCH(int, dpi);
    QFETCH(int, side);
    TProgressForm::setAnimationName(product);
    setSimulatedDpi(dpi);
    TProgressForm form(nullptr, QString(), true);
    auto *label = form.findChild<QLabel *>(QStringLiteral("movie"));
    if (side == 0) {
        QVERIFY(!label->movie());
        return;
    }
    QVERIFY(label->movie());
    QVERIFY(label->movie()->isValid());
    QVERIFY(label->movie()->frameCount() > 1);
    QCOMPARE(label->movie()->state(), QMovie::Running);
    QCOMPARE(label->minimumSize(), QSize(side, side));
    QCOMPARE(label->maximumSize(), QSize(side, side));
}

void TestLongRunningTask::doubleResolutionAnimation()
{
    for (const char *product : {"_zen", "_yar"}) {
        QMovie movie(QStringLiteral(":/images/wait_hourglass%1@2x.gif").arg(QLatin1String(product)));
        QVERIFY(movie.isValid());
        QVERIFY(movie.jumpToFrame(0));
        QCOMPARE(movie.currentPixmap().size(), QSize(96, 96));
        QCOMPARE(movie.currentPixmap().deviceIndependentSize(), QSizeF(48, 48));
    }
}

void TestLongRunningTask::cancelAndReset()
{
    TProgressForm form(nullptr, QString(), false);
    QSignalSpy cancelled(&form, &TProgressForm::cancelled);
    form.hideForMessage();
    cancelButton(&form)->click();
    QCOMPARE(cancelled.count(), 1);
    QVERIFY(form.isCancelled());
    QVERIFY(!cancelButton(&form)->isEnabled());
    form.resetForWait();
    QVERIFY(!form.isCancelled());
    QVERIFY(cancelButton(&form)->isEnabled());
    QVERIFY(form.showFlag());
}

void TestLongRunningTask::progressBarRange()
{
    TProgressForm form(nullptr, QString(), true);
    form.show();
    QProgressBar *bar = progressBar(&form);
    form.setProgressRange(5, 10);
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->minimum(), 5);
    QCOMPARE(bar->maximum(), 10);
    QCOMPARE(bar->value(), 5);
    form.setProgressValue(7);
    QCOMPARE(bar->value(), 7);
    form.setProgressPercent(40);
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 100);
    QCOMPARE(bar->value(), 40);
    // The same values again on a hidden bar show it.
    form.hideProgressBar();
    QVERIFY(!bar->isVisible());
    form.setProgressValueMaximum(40, 100);
    QVERIFY(bar->isVisible());
    form.setProgressValueMaximum(3, 8);
    QCOMPARE(bar->maximum(), 8);
    QCOMPARE(bar->value(), 3);
}

void TestLongRunningTask::minimumSizeFollowsTheScale()
{
    setSimulatedDpi(144);
    TProgressForm form(nullptr, QString(), true);
    form.show();
    QCOMPARE(form.minimumSize(), QSize(600, 225));
    QVERIFY(form.width() >= 600);
}

void TestLongRunningTask::languageChangeEmptiesTheMessage()
{
    TProgressForm form(nullptr, QStringLiteral("Saving"), false);
    form.show();
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&form, &change);
    QVERIFY(messageLabel(&form)->text().isEmpty());
    QCOMPARE(cancelButton(&form)->text(), QStringLiteral("Cancel"));
}

void TestLongRunningTask::hideForMessageCancelsAPendingShow()
{
    TProgressForm form(nullptr, QString(), true);
    form.show();
    form.hideForMessage();
    QVERIFY(!form.isVisible());
    fireShowTimer(&form);
    QVERIFY(!form.isVisible());
}

void TestLongRunningTask::delayedShow()
{
    QWidget parent;
    parent.show();
    {
        TLongRunningTask task(&parent, QStringLiteral("Opening the database"), true, 500);
        TProgressForm *form = TLongRunningTask::sharedForm();
        QVERIFY(form);
        QCOMPARE(form->parentWidget(), &parent);
        QCOMPARE(cursorShape(), Qt::WaitCursor);
        QVERIFY(!form->isVisible());
        QCOMPARE(messageLabel(form)->text(), QStringLiteral("Opening the database"));
        QVERIFY(cancelButton(form)->isHidden());
        const QList<QTimer *> timers = showTimers(form);
        QCOMPARE(timers.size(), 1);
        QCOMPARE(timers.first()->interval(), 500);
        QVERIFY(timers.first()->isSingleShot());
        fireShowTimer(form);
        QVERIFY(form->isVisible());
    }
    QVERIFY(TLongRunningTask::progressFormExists());
    QVERIFY(!TLongRunningTask::sharedForm()->isVisible());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestLongRunningTask::shortTaskIsNeverShown()
{
    QWidget parent;
    TProgressForm *form = nullptr;
    {
        TLongRunningTask task(&parent, QStringLiteral("Quick"), true, 500);
        form = TLongRunningTask::sharedForm();
    }
    // The delay runs out after the task has ended.
    fireShowTimer(form);
    QVERIFY(!form->isVisible());
}

void TestLongRunningTask::nestedTasksShareOneWindow()
{
    QWidget parent;
    parent.show();
    TLongRunningTask outer(&parent, QStringLiteral("Importing"), true, 0);
    TProgressForm *form = TLongRunningTask::sharedForm();
    QVERIFY(form->isVisible());
    outer.setProgressRange(0, 10);
    outer.setProgressValue(4);
    QVERIFY(progressBar(form)->isVisible());
    {
        TLongRunningTask inner(&parent, QStringLiteral("Reading chords"), true, 500);
        QCOMPARE(TLongRunningTask::sharedForm(), form);
        QCOMPARE(messageLabel(form)->text(), QStringLiteral("Reading chords"));
        // The window is titled with the task; a step's message leaves the title.
        QCOMPARE(form->windowTitle(), QStringLiteral("Reading chords"));
        form->setProgressMessage(QStringLiteral("Loading Chords"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Reading chords"));
        form->setProgressMessage(QStringLiteral("Reading chords"));
        QVERIFY(form->isVisible());
        inner.setProgressPercent(30);
        QCOMPARE(progressBar(form)->value(), 30);
        {
            TLongRunningTask innermost(&parent, QStringLiteral("Checking"), true, -1);
            QCOMPARE(messageLabel(form)->text(), QStringLiteral("Checking"));
        }
        QCOMPARE(messageLabel(form)->text(), QStringLiteral("Reading chords"));
    }
    // The outer message and title are back, the window still shown, the bar hidden.
    QCOMPARE(messageLabel(form)->text(), QStringLiteral("Importing"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Importing"));
    QVERIFY(form->isVisible());
    QVERIFY(!progressBar(form)->isVisible());
    QCOMPARE(cursorShape(), Qt::WaitCursor);
}

void TestLongRunningTask::innerTaskKeepsTheOuterDelayedShow()
{
    QWidget parent;
    parent.show();
    TLongRunningTask outer(&parent, QStringLiteral("Importing"), true, 500);
    TProgressForm *form = TLongRunningTask::sharedForm();
    QVERIFY(!form->isVisible());
    {
        TLongRunningTask inner(&parent, QStringLiteral("Reading chords"), true, 0);
        QVERIFY(form->isVisible());
    }
    // The inner task hid what it showed, but the outer one is still long-running:
    // its delay must still bring the window up.
    QVERIFY(!form->isVisible());
    fireShowTimer(form);
    QVERIFY(form->isVisible());
    QCOMPARE(messageLabel(form)->text(), QStringLiteral("Importing"));
}

void TestLongRunningTask::busyTaskInsideANonBusyOne()
{
    QWidget parent;
    parent.show();
    TLongRunningTask outer(&parent, QStringLiteral("Downloading"), false, 0);
    TProgressForm *form = TLongRunningTask::sharedForm();
    QVERIFY(cancelButton(form)->isVisible());
    QCOMPARE(cursorShape(), Qt::ArrowCursor);
    {
        TLongRunningTask inner(&parent, QStringLiteral("Unpacking"), true, 0);
        QVERIFY(!cancelButton(form)->isVisible());
        QCOMPARE(cursorShape(), Qt::WaitCursor);
    }
    QVERIFY(cancelButton(form)->isVisible());
    QCOMPARE(cursorShape(), Qt::ArrowCursor);
}

void TestLongRunningTask::immediateAndNeverShown()
{
    QWidget parent;
    parent.show();
    {
        TLongRunningTask never(&parent, QStringLiteral("Silent"), true, -1);
        TProgressForm *form = TLongRunningTask::sharedForm();
        QVERIFY(!form->isVisible());
        QVERIFY(showTimers(form).isEmpty());
    }
    {
        TLongRunningTask now(&parent, QStringLiteral("Now"), true, 0);
        QVERIFY(TLongRunningTask::sharedForm()->isVisible());
    }
    QVERIFY(!TLongRunningTask::sharedForm()->isVisible());
}

void TestLongRunningTask::keyboardComesBackAfterTheWindow()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *other = new QLineEdit(&window);
    auto *field = new QLineEdit(&window);
    layout->addWidget(other);
    layout->addWidget(field);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QTest::keyClicks(nullptr, QStringLiteral("stu"));
    QCOMPARE(field->text(), QStringLiteral("stu"));
    {
        // Shown at once and gone again, as a short search on the cloud does.
        TLongRunningTask task(field, QStringLiteral("Loading users"), true, 0);
        QVERIFY(TLongRunningTask::sharedForm()->isVisible());
    }
    QVERIFY(!TLongRunningTask::sharedForm()->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    QCOMPARE(QApplication::focusWidget(), field);
    // Keys go on to whatever has the focus: the field holds all of them.
    QTest::keyClicks(nullptr, QStringLiteral("de"));
    QCOMPARE(field->text(), QStringLiteral("stude"));
    // A window system may still send keys to the window once it has gone (X11 with a window
    // manager, when the window was shown and hidden before the manager answered): they go on
    // to the field too.
    QWindow *gone = TLongRunningTask::sharedForm()->windowHandle();
    QVERIFY(gone);
    QTest::keyClick(gone, 'n');
    QTest::keyClick(gone, 't');
    QCOMPARE(field->text(), QStringLiteral("student"));
    QVERIFY(other->text().isEmpty());
}

void TestLongRunningTask::windowGoesWithItsParent()
{
    // Whatever window earlier tests left goes with its parent first.
    delete TLongRunningTask::sharedForm();
    QVERIFY(!TLongRunningTask::progressFormExists());
    auto *parent = new QWidget;
    {
        TLongRunningTask task(parent, QStringLiteral("One"), true, -1);
        QCOMPARE(TLongRunningTask::sharedForm()->parentWidget(), parent);
    }
    delete parent;
    QVERIFY(!TLongRunningTask::progressFormExists());
    QWidget other;
    TLongRunningTask task(&other, QStringLiteral("Two"), true, -1);
    QCOMPARE(TLongRunningTask::sharedForm()->parentWidget(), &other);
    // A task whose window has gone does nothing with it.
    delete TLongRunningTask::sharedForm();
    task.setProgressMessage(QStringLiteral("ignored"));
    task.setProgressRange(0, 3);
    task.hideProgressBar();
}

QTEST_MAIN(TestLongRunningTask)
#include "tst_long_running_task.moc"
