#include "widget/controls/line_edit.h"

#include <QtCore/QTimer>
#include <QtTest/QtTest>

namespace {

QTimer *delayTimer(const TLineEdit &edit)
{
    const QList<QTimer *> timers = edit.findChildren<QTimer *>(Qt::FindDirectChildrenOnly);
    return timers.size() == 1 ? timers.first() : nullptr;
}

// Generous: the wait ends as soon as the signal comes.
constexpr int signalTimeout = 10000;

} // namespace

class TLineEditTest : public QObject
{
    Q_OBJECT

private slots:
    void uppercaseKeepsCursor_data();
    void uppercaseKeepsCursor();
    void switchingUppercase();
    void delayedSignalOnceAfterLastEdit();
    void programTextStartsNothing();
    void noTimerWithoutDelayedWork();
    void intervalReachesExistingTimer();
    void resizeFollowsText();
    void focusSelectsAll();
};

void TLineEditTest::uppercaseKeepsCursor_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursorAfter");

    QTest::newRow("at the end") << "" << 0 << "abc" << "ABC" << 3;
    QTest::newRow("in the middle") << "AD" << 1 << "bc" << "ABCD" << 3;
}

void TLineEditTest::uppercaseKeepsCursor()
{
    QFETCH(QString, start);
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, cursorAfter);

    TLineEdit edit;
    edit.setForceUppercase(true);
    edit.setText(start);
    edit.setCursorPosition(cursor);
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.cursorPosition(), cursorAfter);
}

void TLineEditTest::switchingUppercase()
{
    TLineEdit edit;
    edit.setText(QStringLiteral("Mixed case"));
    edit.setProperty("forceUppercase", true);
    QCOMPARE(edit.text(), QStringLiteral("MIXED CASE"));
    edit.setForceUppercase(false);
    QCOMPARE(edit.text(), QStringLiteral("MIXED CASE"));
    QTest::keyClicks(&edit, QStringLiteral("x"));
    QCOMPARE(edit.text(), QStringLiteral("MIXED CASEx"));
}

void TLineEditTest::delayedSignalOnceAfterLastEdit()
{
    TLineEdit edit;
    edit.setDelayedEditedSignal(true);
    QSignalSpy delayed(&edit, &TLineEdit::textEditedDelayed);

    // Each keystroke restarts the single wait; nothing is reported while typing goes on.
    for (const QChar key : QStringLiteral("abc")) {
        QTest::keyClick(&edit, key.toLatin1());
        QTimer *timer = delayTimer(edit);
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 500);
        QCOMPARE(delayed.size(), 0);
    }

    QVERIFY(delayed.wait(signalTimeout));
    QCOMPARE(delayed.size(), 1);
    QVERIFY(!delayTimer(edit)->isActive());
    QCoreApplication::processEvents();
    QCOMPARE(delayed.size(), 1);
}

void TLineEditTest::programTextStartsNothing()
{
    TLineEdit edit;
    edit.setForceUppercase(true);
    edit.setDelayedEditedSignal(true);
    edit.setText(QStringLiteral("lower"));
    QCOMPARE(edit.text(), QStringLiteral("lower"));
    QCOMPARE(delayTimer(edit), nullptr);
}

void TLineEditTest::noTimerWithoutDelayedWork()
{
    TLineEdit edit;
    QTest::keyClicks(&edit, QStringLiteral("abc"));
    QCOMPARE(delayTimer(edit), nullptr);

    edit.setResizeToContents(true);
    QTest::keyClicks(&edit, QStringLiteral("d"));
    QVERIFY(delayTimer(edit));
}

void TLineEditTest::intervalReachesExistingTimer()
{
    TLineEdit edit;
    edit.setDelayInterval(50);
    edit.setDelayedEditedSignal(true);
    QTest::keyClicks(&edit, QStringLiteral("a"));
    QCOMPARE(delayTimer(edit)->interval(), 50);
    edit.setDelayInterval(800);
    QCOMPARE(delayTimer(edit)->interval(), 800);
}

void TLineEditTest::resizeFollowsText()
{
    TLineEdit edit;
    edit.resizeToContents();
    const QSize empty = edit.size();

    edit.setText(QStringLiteral(" "));
    edit.resizeToContents();
    QCOMPARE(edit.size(), empty);

    edit.setText(QStringLiteral("a considerably longer text"));
    edit.resizeToContents();
    QVERIFY(edit.width() > empty.width());

    edit.setMinimumSize(500, 60);
    edit.resizeToContents();
    QCOMPARE(edit.size(), QSize(500, 60));

    // The delayed resize follows typing.
    TLineEdit typed;
    typed.setResizeToContents(true);
    const QSize before = typed.size();
    QTest::keyClicks(&typed, QStringLiteral("some typed words"));
    QCOMPARE(typed.size(), before);
    QTRY_VERIFY_WITH_TIMEOUT(typed.width() > before.width(), signalTimeout);
}

void TLineEditTest::focusSelectsAll()
{
    QWidget form;
    auto *plain = new TLineEdit(&form);
    auto *selecting = new TLineEdit(&form);
    plain->setText(QStringLiteral("first"));
    selecting->setText(QStringLiteral("second"));
    selecting->setSelectAllOnFocus(true);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    // A mouse click into a plain field selects nothing by itself.
    plain->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(plain->hasFocus());
    QCOMPARE(plain->selectedText(), QString());
    selecting->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(selecting->hasFocus());
    QCOMPARE(selecting->selectedText(), QStringLiteral("second"));
}

QTEST_MAIN(TLineEditTest)
#include "tst_line_edit.moc"
