/*
 * Drives TSignInSteps with a clock the test moves by hand and with real Qt windows, so a minute
 * spent in a dialog passes at once and each duration is exact. The table test replays a list of
 * moves and compares the step text, the total and the slow flag; the other tests cover a deleted
 * dialog, the logged warning and calls made outside a sign-in. Counting begins at start(),
 * endStep() gives the time run up since the previous step to the step it names, and finish()
 * closes the sign-in.
 */
#include "application/startup/sign_in_steps.h"
#include "widget/progress/progress_form.h"

#include <QtTest/QtTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>

namespace {

// One move of a sign-in: the clock runs on by msecs, then the mark is made: a step's name,
// "dialog" or "box" to show a modal dialog or a message box over it and "-dialog" or
// "-box" to close it, "progress" and "-progress" for the progress box, "window" and
// "-window" for a window that is not modal.
struct TMove
{
    qint64 msecs;
    QString mark;
};

} // namespace

// Makes the list a meta-type, which addColumn and QFETCH need for the moves column. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace and before the first
// use.
Q_DECLARE_METATYPE(QList<TMove>)

class TstSignInSteps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stepsLeaveTheUsersTimeOut_data();
    void stepsLeaveTheUsersTimeOut();
    void aDeletedDialogEndsItsTime();
    void aSlowSignInIsNamedInTheLog();
    void nothingIsCountedOutsideASignIn();
};

void TstSignInSteps::stepsLeaveTheUsersTimeOut_data()
{
    // A step ended more than once appears once in the text with its times added. In "an agreement
    // read", checks gets 100 + 10 before the dialog and 20 after it, so 130 ms, and the 60000 ms
    // between are dropped.
    QTest::addColumn<QList<TMove>>("moves");
    QTest::addColumn<QString>("text");
    // The total is the sum of the steps in the text, without the time left out. In "a dialog
    // across two steps" that is 100 + 60 = 160, although the clock moved on by 9160.
    QTest::addColumn<qint64>("total");
    QTest::addColumn<bool>("slow");

    QTest::newRow("quick") << QList<TMove>{{40, QStringLiteral("settings")},
                                           {500, QStringLiteral("connection check")},
                                           {90, QStringLiteral("content")}}
                           << QStringLiteral("settings 40 ms, connection check 500 ms, content 90 ms") << qint64(630)
                           << false;
    // Reading the privacy policy for a minute is the user's, not the program's.
    QTest::newRow("an agreement read") << QList<TMove>{{100, QStringLiteral("checks")},
                                                       {10, QStringLiteral("dialog")},
                                                       {60000, QStringLiteral("-dialog")},
                                                       {20, QStringLiteral("checks")},
                                                       {200, QStringLiteral("start page")}}
                                       << QStringLiteral("checks 130 ms, start page 200 ms") << qint64(330) << false;
    // A page's dialog within a step: the step keeps its own time on both sides.
    QTest::newRow("a dialog within a step") << QList<TMove>{{40, QStringLiteral("content")},
                                                            {300, QStringLiteral("dialog")},
                                                            {9000, QStringLiteral("-dialog")},
                                                            {200, QStringLiteral("start page")}}
                                            << QStringLiteral("content 40 ms, start page 500 ms") << qint64(540)
                                            << false;
    // A step ends while the dialog is still up: neither step gets its time.
    QTest::newRow("a dialog across two steps") << QList<TMove>{{100, QStringLiteral("dialog")},
                                                               {4000, QStringLiteral("start page")},
                                                               {5000, QStringLiteral("-dialog")},
                                                               {60, QStringLiteral("messages")}}
                                               << QStringLiteral("start page 100 ms, messages 60 ms") << qint64(160)
                                               << false;
    // A box over the dialog: the time is left out once, until the last of them closes.
    QTest::newRow("a box over a dialog") << QList<TMove>{{10, QStringLiteral("dialog")},
                                                         {3000, QStringLiteral("box")},
                                                         {2000, QStringLiteral("-box")},
                                                         {1000, QStringLiteral("-dialog")},
                                                         {30, QStringLiteral("checks")}}
                                         << QStringLiteral("checks 40 ms") << qint64(40) << false;
    // The program's own waits are the program's time.
    QTest::newRow("the progress box is counted") << QList<TMove>{{10, QStringLiteral("progress")},
                                                                 {2500, QStringLiteral("-progress")},
                                                                 {30, QStringLiteral("content")}}
                                                 << QStringLiteral("content 2540 ms") << qint64(2540) << true;
    // Being a visible window is not enough to stop the count, it has to be modal: 10 + 700 + 30 =
    // 740.
    QTest::newRow("a window that is not modal is counted") << QList<TMove>{{10, QStringLiteral("window")},
                                                                           {700, QStringLiteral("-window")},
                                                                           {30, QStringLiteral("user")}}
                                                           << QStringLiteral("user 740 ms") << qint64(740) << false;
    // The slow flag goes by the whole sign-in, here 40 + 9500 + 100 = 9640 ms, while the text
    // shows which step took the time.
    QTest::newRow("one step holds it") << QList<TMove>{{40, QStringLiteral("settings")},
                                                       {9500, QStringLiteral("user")},
                                                       {100, QStringLiteral("start page")}}
                                       << QStringLiteral("settings 40 ms, user 9500 ms, start page 100 ms")
                                       << qint64(9640) << true;
    // The limit itself still passes: exactly 2000 ms is not slow, so the comparison must stay
    // strict.
    QTest::newRow("just at the limit") << QList<TMove>{{2000, QStringLiteral("content")}}
                                       << QStringLiteral("content 2000 ms") << qint64(2000) << false;
}

void TstSignInSteps::stepsLeaveTheUsersTimeOut()
{
    QFETCH(QList<TMove>, moves);
    QFETCH(QString, text);
    QFETCH(qint64, total);
    QFETCH(bool, slow);
    // Starts away from zero, so a result that used the clock's reading instead of the time since
    // start() would be 1000 too large.
    qint64 now = 1000;
    // The clock is read through a reference, so each change of now is seen at once; now must
    // outlive steps.
    TSignInSteps steps([&now] { return now; });
    steps.start();
    QDialog dialog;
    dialog.setModal(true);
    // The box is a child of the dialog and both live on the stack. Declared after it, the box is
    // destroyed first; the other way round the dialog would delete a stack object.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Password strength"), QStringLiteral("Too short"),
                    QMessageBox::Ok, &dialog);
    box.setWindowModality(Qt::ApplicationModal);
    TProgressForm progress(nullptr, QStringLiteral("Signing in"), true);
    QWidget window;
    const QMap<QString, QWidget *> windows{{QStringLiteral("dialog"), &dialog},
                                           {QStringLiteral("box"), &box},
                                           {QStringLiteral("progress"), &progress},
                                           {QStringLiteral("window"), &window}};
    // A mark that is a key of windows shows that window, a key after "-" hides it, and any other
    // mark is taken as a step's name. A step must therefore not be called "dialog", "box",
    // "progress" or "window".
    for (const TMove &move : std::as_const(moves)) {
        // The clock moves before the mark is made, so the time belongs to what was on the screen
        // until then: {9000, "-dialog"} means the dialog was up for 9000 ms.
        now += move.msecs;
        if (QWidget *shown = windows.value(move.mark))
            shown->show();
        else if (QWidget *hidden = move.mark.startsWith(QLatin1Char('-')) ? windows.value(move.mark.mid(1)) : nullptr)
            hidden->hide();
        else
            steps.endStep(move.mark);
    }
    QCOMPARE(steps.text(), text);
    QCOMPARE(steps.totalMsecs(), total);
    QCOMPARE(steps.isSlow(), slow);
}

void TstSignInSteps::aDeletedDialogEndsItsTime()
{
    qint64 now = 0;
    TSignInSteps steps([&now] { return now; });
    steps.start();
    auto *dialog = new QDialog;
    dialog->setModal(true);
    dialog->show();
    now += 5000;
    // The dialog goes while it is still visible, with no hide() or close() from the test. Its 5000
    // ms must be left out and counting must resume, or the 70 ms below would be lost as well.
    delete dialog;
    now += 70;
    steps.endStep(QStringLiteral("messages"));
    QCOMPARE(steps.text(), QStringLiteral("messages 70 ms"));
}

void TstSignInSteps::aSlowSignInIsNamedInTheLog()
{
    qint64 now = 0;
    TSignInSteps steps([&now] { return now; });
    steps.start();
    now += 300;
    steps.endStep(QStringLiteral("settings"));
    now += 9700;
    steps.endStep(QStringLiteral("user"));
    // Has to be set before finish(), which logs the warning. The text must match exactly, with 300
    // + 9700 = 10000 ms, and the test fails if the message never comes.
    QTest::ignoreMessage(QtWarningMsg,
                         "The sign-in took 10000 ms after the login dialog, its dialogs left out: settings 300 ms, "
                         "user 9700 ms");
    QVERIFY(steps.finish());
    QVERIFY(!steps.isRunning());
    // From here on any warning with text fails the test, so the second finish() must be silent as
    // well as return false. Set earlier, it would be in force during the expected warning too.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    // Ended: told once.
    QVERIFY(!steps.finish());
}

void TstSignInSteps::nothingIsCountedOutsideASignIn()
{
    qint64 now = 0;
    TSignInSteps steps([&now] { return now; });
    // No start() yet, so neither these 5000 ms nor the step ended after them may be counted.
    now += 5000;
    steps.endStep(QStringLiteral("checks"));
    QCOMPARE(steps.totalMsecs(), 0);
    QVERIFY(!steps.finish());
    // A new sign-in forgets the steps of the one before.
    steps.start();
    now += 50;
    steps.endStep(QStringLiteral("user"));
    // True although only 50 ms were counted: finish() tells whether a sign-in was running, not
    // whether it was slow.
    QVERIFY(steps.finish());
    steps.start();
    now += 70;
    steps.endStep(QStringLiteral("content"));
    // Neither the 50 ms of the finished sign-in nor its "user" step may show up here.
    QCOMPARE(steps.text(), QStringLiteral("content 70 ms"));
}

// Supplies a main() with the application object that the windows above need. The include after it
// brings in the moc output, required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstSignInSteps)
#include "tst_sign_in_steps.moc"
