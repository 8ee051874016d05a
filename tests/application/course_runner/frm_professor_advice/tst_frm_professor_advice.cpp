/*
 * Drives the professor's dialog in three ways: built and shown directly, run through the static
 * ask with real events, and run through ask with a scripted answer. The direct test compares the
 * buttons, default and texts that the two flags select, then clicks through the shown buttons. The
 * modal test queues its input before calling ask, because ask returns only once the dialog has
 * ended. The scripted test installs a handler that answers in the dialog's place and removes it
 * before checking anything.
 */
#include "application/course_runner/frm_professor_advice.h"
#include "widget/message/scripted_answers.h"

#include <QtGui/QCloseEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

// Looks the button up by object name and ends the whole run through qFatal if there is none, so
// callers use the result without a null check.
QPushButton *button(QDialog *dialog, const QString &name)
{
    auto *found = dialog->findChild<QPushButton *>(name);
    if (!found)
        qFatal("No button %s", qPrintable(name));
    return found;
}

} // namespace

class TstFrmProfessorAdvice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void advice_data();
    void advice();
    void closeAndEscapeLeaveItOpen_data();
    void closeAndEscapeLeaveItOpen();
    void askIsScriptable();
};

void TstFrmProfessorAdvice::advice_data()
{
    QTest::addColumn<bool>("nextLevel");
    QTest::addColumn<bool>("allowDecline");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("defaultName");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("teacher");

    const QString next = QStringLiteral("Because you're doing so well, your teacher thinks that you should move on a level!");
    const QString previous =
        QStringLiteral("Your teacher thinks that this level may be a little too difficult for you at present.");
    QTest::newRow("next, may decline") << true << true << QStringList{"btnNextYes", "btnNo"} << "btnNextYes"
                                       << "Well Done!" << next;
    QTest::newRow("next, may not decline") << true << false << QStringList{"btnNextYes"} << "btnNextYes"
                                           << "Well Done!" << next;
    QTest::newRow("previous, may decline") << false << true << QStringList{"btnPreviousYes", "btnNo"}
                                           << "btnPreviousYes" << "Keep Trying" << previous;
    QTest::newRow("previous, may not decline") << false << false << QStringList{"btnPreviousYes"}
                                               << "btnPreviousYes" << "Keep Trying" << previous;
}

void TstFrmProfessorAdvice::advice()
{
    QFETCH(bool, nextLevel);
    QFETCH(bool, allowDecline);
    QFETCH(QStringList, shown);
    QFETCH(QString, defaultName);
    QFETCH(QString, heading);
    QFETCH(QString, teacher);

    TfrmProfessorAdvice dialog(nextLevel, allowDecline, nullptr);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("The Professor!"));
    QStringList visible;
    QStringList defaults;
    // The order of names here decides the order in visible, so a row's shown list has to follow
    // it, with btnNextYes before btnNo. The dialog must already be shown, since children of a
    // hidden window count as invisible.
    for (const char *name : {"btnPreviousYes", "btnNextYes", "btnNo"}) {
        if (button(&dialog, QLatin1String(name))->isVisible())
            visible << QLatin1String(name);
        if (button(&dialog, QLatin1String(name))->isDefault())
            defaults << QLatin1String(name);
    }
    QCOMPARE(visible, shown);
    // Comparing the whole list catches a second default button as well as a missing one.
    QCOMPARE(defaults, QStringList{defaultName});
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("heading"))->text(), heading);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("teacher"))->text(), teacher);

    // Every shown button ends the dialog; only "No Thanks!" declines.
    for (const QString &name : shown) {
        // The previous click hid the dialog, so it is shown again. For "next, may decline" the
        // first pass clicks btnNextYes and expects Accepted, the second clicks btnNo and expects
        // otherwise.
        dialog.show();
        QTest::mouseClick(button(&dialog, name), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result() == QDialog::Accepted, name != QLatin1String("btnNo"));
    }
}

void TstFrmProfessorAdvice::closeAndEscapeLeaveItOpen_data()
{
    QTest::addColumn<bool>("nextLevel");
    QTest::addColumn<bool>("allowDecline");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<bool>("accepted");

    // Advice that may not be declined must not be declined by closing the window.
    QTest::newRow("next, may not decline") << true << false << "btnNextYes" << true;
    QTest::newRow("previous, may not decline") << false << false << "btnPreviousYes" << true;
    // Declining is allowed here, yet closing and Escape must still leave the dialog open; the
    // click on btnNo is what ends it, with false.
    QTest::newRow("next, declined by its button") << true << true << "btnNo" << false;
}

void TstFrmProfessorAdvice::closeAndEscapeLeaveItOpen()
{
    QFETCH(bool, nextLevel);
    QFETCH(bool, allowDecline);
    QFETCH(QString, clicked);
    QFETCH(bool, accepted);

    bool stayedOpen = false;
    QTimer::singleShot(0, qApp, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Sent by hand so that its flag can be read afterwards: a close event starts out accepted,
        // so the dialog has to ignore it explicitly.
        QCloseEvent close;
        QApplication::sendEvent(dialog, &close);
        QTest::keyClick(dialog, Qt::Key_Escape);
        dialog->close();
        // Must be read before the click below, which ends the dialog and hides it.
        stayedOpen = !close.isAccepted() && dialog->isVisible();
        QTest::mouseClick(button(dialog, clicked), Qt::LeftButton);
    });
    const bool result = TfrmProfessorAdvice::ask(nextLevel, allowDecline, nullptr);
    QVERIFY(stayedOpen);
    QCOMPARE(result, accepted);
}

void TstFrmProfessorAdvice::askIsScriptable()
{
    QList<TScriptedAnswers::TAsked> asked;
    TScriptedAnswers::install([&](const TScriptedAnswers::TAsked &a) -> std::optional<int> {
        asked << a;
        return int(QDialog::Rejected);
    });
    const bool result = TfrmProfessorAdvice::ask(false, true, nullptr);
    // Removed before the checks because a failing one returns at once and would leave a handler
    // installed that refers to the local list.
    TScriptedAnswers::clear();
    QVERIFY(!result);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().kind, QStringLiteral("TfrmProfessorAdvice"));
    // The scripted title is the heading for the previous level, not the window title "The
    // Professor!".
    QCOMPARE(asked.first().title, QStringLiteral("Keep Trying"));
}

QTEST_MAIN(TstFrmProfessorAdvice)
#include "tst_frm_professor_advice.moc"
