// The sessions that the service's workers hold in memory: a session read from the database
// before another worker ended it, or forgot its user, is not held afterwards, so that the
// next request reads the database again and finds it ended.

#include "cloud_peer_sessions.h"

#include <QtTest/QtTest>

class tst_CloudPeerSessions : public QObject
{
    Q_OBJECT

private slots:
    void readBeforeAnEndIsNotHeld_data();
    void readBeforeAnEndIsNotHeld();
};

void tst_CloudPeerSessions::readBeforeAnEndIsNotHeld_data()
{
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("held");
    QTest::newRow("nothing ended meanwhile") << 0 << true;
    QTest::newRow("the user forgotten meanwhile") << 1 << false;
    QTest::newRow("another user forgotten meanwhile") << 2 << false;
    QTest::newRow("the session removed meanwhile") << 3 << false;
}

void tst_CloudPeerSessions::readBeforeAnEndIsNotHeld()
{
    QFETCH(int, end);
    QFETCH(bool, held);

    TCloudPeerSessions::Recent recent;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString stored = QStringLiteral("a1");
    const TCloudPeerSessions::Session session{7, TUserAccessLevel::Teacher, QStringLiteral("DEMO"), stored, false};
    const quint64 readAt = recent.generation();
    // What another worker does between this worker's read of the row and its holding it.
    if (end == 1)
        recent.forgetUser(7, QStringLiteral("b2"));
    else if (end == 2)
        recent.forgetUser(8, QString());
    else if (end == 3)
        recent.remove(stored);
    recent.insert(stored, {session, now}, readAt);

    const std::optional<TCloudPeerSessions::Session> found = recent.find(stored, now, 60);
    QCOMPARE(found.has_value(), held);
    if (held)
        QCOMPARE(found->userNum, 7);
}

QTEST_GUILESS_MAIN(tst_CloudPeerSessions)
#include "tst_cloud_peer_sessions.moc"
