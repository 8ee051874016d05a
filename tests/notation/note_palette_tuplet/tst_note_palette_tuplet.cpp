/*
 * Drives the TfrmInputTuplet dialog through its close path: setRatio enters left and right,
 * closing checks them, and a refused ratio brings up a message box and leaves the dialog open.
 * That box holds up the call to close, so TWarningAnswer finds and answers it from a timer that
 * runs in the box's own event loop. The helper keeps what it saw for the tests to compare. The
 * other tests cover the fixed properties of the form and the keys that must not close it.
 */
#include "notation/controls/note_palette_tuplet.h"

#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QSpinBox>

namespace {

// Answers every warning box that appears with OK and keeps its text and the ratio that
// the dialog held meanwhile.
class TWarningAnswer : public QObject
{
public:
    // Polling starts at once, so create the helper before the call that may open a box; otherwise
    // nothing would answer it and the test would hang.
    explicit TWarningAnswer(const TfrmInputTuplet &dialog)
        : mDialog(dialog)
    {
        connect(&mPoll, &QTimer::timeout, this, &TWarningAnswer::poll);
        mPoll.start(0);
    }

    QStringList texts;
    QList<QPair<int, int>> ratios;

private:
    void poll()
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(window);
            // Passing over invisible boxes keeps one that is already answered from being recorded
            // a second time.
            if (!box || !box->isVisible())
                continue;
            texts.append(box->text());
            int left = 0;
            int right = 0;
            // Read before the click, while close is still waiting for the box.
            mDialog.ratio(left, right);
            ratios.append({left, right});
            box->button(QMessageBox::Ok)->click();
        }
    }

    // Held by reference, so the dialog must outlive the helper. The tests declare the dialog
    // first.
    const TfrmInputTuplet &mDialog;
    QTimer mPoll;
};

} // namespace

class TstNotePaletteTuplet : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void closeChecksTheRatio_data();
    void closeChecksTheRatio();
    void execEndsAcceptedAfterAWarning();
    void escapeKeepsTheDialogOpen();
};

void TstNotePaletteTuplet::form()
{
    TfrmInputTuplet dialog(nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("frmInputTuplet"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral(" "));
    QCOMPARE(dialog.minimumSize(), QSize(431, 90));
    QCOMPARE(dialog.maximumSize(), QSize(431, 90));
    const Qt::WindowFlags flags = dialog.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    for (const char *name : {"edtLeft", "edtRight"}) {
        auto *box = dialog.findChild<QSpinBox *>(QLatin1String(name));
        QVERIFY(box);
        QCOMPARE(box->minimum(), 2);
        QCOMPARE(box->maximum(), 16);
    }
    // A language change brings the translated title.
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers before it returns, so the new title can be compared on the next line.
    QApplication::sendEvent(&dialog, &change);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Input tuplet"));
}

void TstNotePaletteTuplet::closeChecksTheRatio_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("warning");
    const QString higher = QStringLiteral("Left cannot be higher than twice right.");
    const QString lower = QStringLiteral("Left cannot be lower than half right.");
    const QString same = QStringLiteral("Left cannot be the same as right.");
    QTest::newRow("3:2") << 3 << 2 << QString();
    QTest::newRow("2:3") << 2 << 3 << QString();
    // Both limits are inclusive. 4 is exactly twice 2 and passes, 5 is above 4 and is refused; 2
    // is exactly half of 4 and passes.
    QTest::newRow("4:2 twice") << 4 << 2 << QString();
    QTest::newRow("5:2") << 5 << 2 << higher;
    QTest::newRow("2:4 half") << 2 << 4 << QString();
    // Half of 5 is 2.5, so 2 is too low. Integer division would give 2 and let this ratio through.
    QTest::newRow("2:5") << 2 << 5 << lower;
    QTest::newRow("16:8") << 16 << 8 << QString();
    QTest::newRow("16:7") << 16 << 7 << higher;
    // Equal numbers lie within both limits, 2 being between 1 and 4, so they need a check of their
    // own.
    QTest::newRow("2:2") << 2 << 2 << same;
    QTest::newRow("16:16") << 16 << 16 << same;
}

void TstNotePaletteTuplet::closeChecksTheRatio()
{
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(QString, warning);
    TfrmInputTuplet dialog(nullptr);
    dialog.setRatio(left, right);
    dialog.show();
    TWarningAnswer answer(dialog);
    // Returns only after a box, if there was one, has been answered, so the records in answer are
    // complete from here on.
    const bool closed = dialog.close();
    QCOMPARE(closed, warning.isEmpty());
    QCOMPARE(dialog.isVisible(), !warning.isEmpty());
    // Closing a plain QDialog rejects it, but here a valid ratio ends with Accepted. After a
    // refusal the result is still the initial Rejected.
    QCOMPARE(dialog.result(), warning.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(answer.texts, warning.isEmpty() ? QStringList() : QStringList{warning});
    if (!warning.isEmpty())
        QCOMPARE(answer.ratios.first(), qMakePair(left, right));
    int readLeft = 0;
    int readRight = 0;
    dialog.ratio(readLeft, readRight);
    QCOMPARE(readLeft, left);
    QCOMPARE(readRight, right);
}

void TstNotePaletteTuplet::execEndsAcceptedAfterAWarning()
{
    TfrmInputTuplet dialog(nullptr);
    dialog.setRatio(2, 2);
    TWarningAnswer answer(dialog);
    int closes = 0;
    QTimer closer;
    connect(&closer, &QTimer::timeout, &dialog, [&] {
        // The timer also fires while the warning box is up. The box is then the active modal
        // widget, and the dialog beneath it must be left alone until it is answered.
        if (!dialog.isVisible() || QApplication::activeModalWidget() != &dialog)
            return;
        // The first close is refused; the user then mends the ratio and closes again.
        if (++closes == 2)
            dialog.setRatio(7, 4);
        // The first close meets 2:2 and is refused. The second meets 7:4, which is valid since 7
        // lies between 2 and 8, and ends exec.
        dialog.close();
    });
    closer.start(0);
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(closes, 2);
    QCOMPARE(answer.texts, QStringList{QStringLiteral("Left cannot be the same as right.")});
    int left = 0;
    int right = 0;
    dialog.ratio(left, right);
    QCOMPARE(qMakePair(left, right), qMakePair(7, 4));
}

void TstNotePaletteTuplet::escapeKeepsTheDialogOpen()
{
    TfrmInputTuplet dialog(nullptr);
    dialog.setRatio(5, 4);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // A plain QDialog is rejected by Escape. Here neither key may end the dialog, even though
    // close would accept the ratio 5:4.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    int left = 0;
    int right = 0;
    dialog.ratio(left, right);
    QCOMPARE(qMakePair(left, right), qMakePair(5, 4));
}

QTEST_MAIN(TstNotePaletteTuplet)
#include "tst_note_palette_tuplet.moc"
