#include "application/startup/sign_in_steps.h"

#include <QtTest/QtTest>

namespace {

// One move of a sign-in: the clock runs on by msecs, then the mark is made (a step's name,
// "-" for the user's time left out, "finish" to end the sign-in).
struct TMove
{
    qint64 msecs;
    QString mark;
};

} // namespace

Q_DECLARE_METATYPE(QList<TMove>)

class TstSignInSteps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stepsLeaveTheUsersTimeOut_data();
    void stepsLeaveTheUsersTimeOut();
    void aSlowSignInIsNamedInTheLog();
    void nothingIsCountedOutsideASignIn();
};

void TstSignInSteps::stepsLeaveTheUsersTimeOut_data()
{
    QTest::addColumn<QList<TMove>>("moves");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<bool>("slow");

    QTest::newRow("quick") << QList<TMove>{{40, QStringLiteral("settings")},
                                           {500, QStringLiteral("connection check")},
                                           {90, QStringLiteral("content")}}
                           << QStringLiteral("settings 40 ms, connection check 500 ms, content 90 ms") << qint64(630)
                           << false;
    // Reading the privacy policy for a minute is the user's, not the program's.
    QTest::newRow("an agreement read") << QList<TMove>{{100, QStringLiteral("checks")},
                                                       {60000, QStringLiteral("-")},
                                                       {30, QStringLiteral("checks")},
                                                       {200, QStringLiteral("start page")}}
                                       << QStringLiteral("checks 130 ms, start page 200 ms") << qint64(330) << false;
    QTest::newRow("one step holds it") << QList<TMove>{{40, QStringLiteral("settings")},
                                                       {9500, QStringLiteral("user")},
                                                       {100, QStringLiteral("start page")}}
                                       << QStringLiteral("settings 40 ms, user 9500 ms, start page 100 ms")
                                       << qint64(9640) << true;
    QTest::newRow("just at the limit") << QList<TMove>{{2000, QStringLiteral("content")}}
                                       << QStringLiteral("content 2000 ms") << qint64(2000) << false;
}

void TstSignInSteps::stepsLeaveTheUsersTimeOut()
{
    QFETCH(QList<TMove>, moves);
    QFETCH(QString, text);
    QFETCH(qint64, total);
    QFETCH(bool, slow);
    qint64 now = 1000;
    TSignInSteps steps([&now] { return now; });
    steps.start();
    for (const TMove &move : std::as_const(moves)) {
        now += move.msecs;
        if (move.mark == QLatin1String("-"))
            steps.skip();
        else
            steps.endStep(move.mark);
    }
    QCOMPARE(steps.text(), text);
    QCOMPARE(steps.totalMsecs(), total);
    QCOMPARE(steps.isSlow(), slow);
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
    QTest::ignoreMessage(QtWarningMsg,
                         "The sign-in took 10000 ms after the login dialog, its dialogs left out: settings 300 ms, "
                         "user 9700 ms");
    QVERIFY(steps.finish());
    QVERIFY(!steps.isRunning());
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    // Ended: told once.
    QVERIFY(!steps.finish());
}

void TstSignInSteps::nothingIsCountedOutsideASignIn()
{
    qint64 now = 0;
    TSignInSteps steps([&now] { return now; });
    now += 5000;
    steps.endStep(QStringLiteral("checks"));
    QCOMPARE(steps.totalMsecs(), 0);
    QVERIFY(!steps.finish());
    // A new sign-in forgets the steps of the one before.
    steps.start();
    now += 50;
    steps.endStep(QStringLiteral("user"));
    QVERIFY(steps.finish());
    steps.start();
    now += 70;
    steps.endStep(QStringLiteral("content"));
    QCOMPARE(steps.text(), QStringLiteral("content 70 ms"));
}

QTEST_MAIN(TstSignInSteps)
#include "tst_sign_in_steps.moc"
