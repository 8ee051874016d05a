/*
 * Runs drill options through the cloud database driver against a peer process that serves a
 * temporary database. The setup trusts a test authority, prepares the database and starts the
 * peer, so both tests need it to have succeeded. Each test writes the options in a transaction,
 * then reads them into a fresh object and compares the two as text. The second test first makes
 * the peer refuse a commit by creating a file at a path the peer was given when it started.
 */
#include "cloud_peer_fixture.h"
#include "content/drill_options.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

const QString Login = QStringLiteral("teacher");
const QString Password = QStringLiteral("secret password");

// Sets values in the options, the solfege texts, the symbols and the groupings, so that a round
// trip has something to carry for each of the four change marks checked later.
TDrillOptions changedOptions()
{
    TDrillOptions options;
    options.rhythmUK = true;
    options.solfege.doStyle = TSolfegeEnumNS::fixedDo;
    options.instrumentNumber = 74;
    options.mixerAvailable = 2;
    options.coupoiRulesetNum = 0;
    options.middleCOctaveCode = 3;
    options.keyboardLabels = 1;
    options.solfege.syllableTexts[5] = QStringLiteral("Re b");
    options.solfege.syllableTexts[TSolfegeOptions::DegreeSlotCount] = QStringLiteral("do");
    options.setSymbolEnabled(30, true);
    options.setSymbolEnabled(31, false);
    // Both inserts use key 19 and both values are kept, so the options hold 37 and 38 for the same
    // key.
    options.groupings.insert(19, 37);
    options.groupings.insert(19, 38);
    return options;
}

// What the four tables hold for the options, as the test compares it.
QString stored(const TDrillOptions &options)
{
    // The drill options number is left out on purpose of the text: two saves of equal options
    // under different numbers compare equal.
    QStringList parts{QString::number(options.rhythmUS), QString::number(options.rhythmUK),
                      QString::number(int(options.solfege.doStyle)), QString::number(options.instrumentNumber),
                      QString::number(options.mixerAvailable), QString::number(options.coupoiRulesetNum),
                      QString::number(options.middleCOctaveCode), QString::number(options.keyboardLabels),
                      options.solfege.syllables().join(QLatin1Char('/'))};
    for (const auto &[symbolNum, enabled] : options.jazzSymbols)
        parts.append(QStringLiteral("s%1=%2").arg(symbolNum).arg(enabled));
    // Values under one key have no order that a reload must keep, so they are sorted first. Here
    // 37 and 38 give "g19=37,g19=38" whichever was inserted last.
    QList<int> fiveEight = options.groupings.values(19);
    std::sort(fiveEight.begin(), fiveEight.end());
    for (const int groupingNum : fiveEight)
        parts.append(QStringLiteral("g19=%1").arg(groupingNum));
    // Only key 19 is listed above, so the total size is what reveals groupings that turn up under
    // another key.
    parts.append(QString::number(options.groupings.size()));
    return parts.join(QLatin1Char(','));
}

} // namespace

class TstDrillOptionsCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void roundTrip();
    void refusedCommitThenWrite();

private:
    QSqlDatabase open(const QString &name);

    // Members are destroyed in reverse order, so the folder, declared first, outlasts the peer
    // process that uses the database inside it.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    QString mSwitch;
};

void TstDrillOptionsCloud::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(database, QStringList(), &error), qPrintable(error));
    // Only the path is set here. While no file exists there commits go through, which roundTrip
    // relies on.
    mSwitch = mFolder.filePath(QStringLiteral("refuse-commit"));
    mStandIn = TCloudPeerFixture::serve(database, mAuthority, &error,
                                        {QStringLiteral("--refuse-commit-switch"), mSwitch});
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstDrillOptionsCloud::cleanupTestCase()
{
    mStandIn.reset();
}

// Needs the running peer, because the connection is given its entry point. Each test passes its
// own connection name, so neither replaces the other's connection.
QSqlDatabase TstDrillOptionsCloud::open(const QString &name)
{
    return TDatabase::addCloudConnection(name, QStringLiteral("DEMO"), Login, Password, 2, true,
                                         mStandIn->entryPoint().toString(), true);
}

// New options through the cloud driver: a number from the procedure, the four tables in one
// transaction document, and everything read back.
void TstDrillOptionsCloud::roundTrip()
{
    QSqlDatabase cloud = open(QStringLiteral("drill-options-cloud"));
    QVERIFY2(cloud.open(), qPrintable(cloud.lastError().text()));
    TTaskResult result;
    TDrillOptions options = changedOptions();
    {
        TSqlTransaction transaction(cloud);
        TSqlQuery query(cloud);
        QVERIFY2(options.writeOptions(result, query), qPrintable(result.fullMessage()));
        QVERIFY2(transaction.commit(result), qPrintable(result.fullMessage()));
    }
    // The number is assigned during writeOptions, and after a successful commit it stays while the
    // change marks are cleared.
    QVERIFY(options.drillOptionsNum >= 1000000);
    QVERIFY(!options.needsWriting());

    TDrillOptions read;
    QVERIFY2(read.readOptions(result, cloud, options.drillOptionsNum), qPrintable(result.fullMessage()));
    QCOMPARE(read.drillOptionsNum, options.drillOptionsNum);
    QCOMPARE(stored(read), stored(options));
    cloud.close();
}

// The service refuses the commit: after the rollback the options have no number and every
// mark again, nothing of them is stored, and the next save stores them all.
void TstDrillOptionsCloud::refusedCommitThenWrite()
{
    QSqlDatabase cloud = open(QStringLiteral("drill-options-refused"));
    QVERIFY2(cloud.open(), qPrintable(cloud.lastError().text()));
    TTaskResult result;
    TDrillOptions options = changedOptions();
    // Taken before the first write, so the last comparison also shows that the refused save and
    // its rollback left the values alone.
    const QString before = stored(options);
    {
        // An empty file is enough to arm the refusal. The block closes it before the commit is
        // tried.
        QFile armed(mSwitch);
        QVERIFY(armed.open(QIODevice::WriteOnly));
    }
    int drawn = 0;
    {
        TSqlTransaction transaction(cloud);
        TSqlQuery query(cloud);
        QVERIFY2(options.writeOptions(result, query), qPrintable(result.fullMessage()));
        // The number has to be copied here, because the failed commit sets the one in the options
        // back to 0.
        drawn = options.drillOptionsNum;
        QVERIFY(!transaction.commit(result));
    }
    // The file is gone after one refusal, so the retry further down is not refused as well.
    QVERIFY(!QFile::exists(mSwitch));
    QVERIFY(result.message().contains(QStringLiteral("refused")));
    QVERIFY(drawn >= 1000000);
    QCOMPARE(options.drillOptionsNum, 0);
    QVERIFY(options.optionsChanged && options.solfegeChanged && options.symbolsChanged && options.groupingsChanged);
    TDrillOptions missing;
    TTaskResult check;
    // Reading a number that has no stored rows succeeds. The absence shows in the number 0 and the
    // empty maps, not in the return value.
    QVERIFY2(missing.readOptions(check, cloud, drawn), qPrintable(check.fullMessage()));
    QCOMPARE(missing.drillOptionsNum, 0);
    QVERIFY(missing.jazzSymbols.isEmpty() && missing.groupings.isEmpty());

    // A fresh result keeps the refusal message in the first one out of the retry.
    TTaskResult retry;
    {
        TSqlTransaction transaction(cloud);
        TSqlQuery query(cloud);
        QVERIFY2(options.writeOptions(retry, query), qPrintable(retry.fullMessage()));
        QVERIFY2(transaction.commit(retry), qPrintable(retry.fullMessage()));
    }
    // The retry draws a new, higher number; the one drawn for the refused save is not used again.
    QVERIFY(options.drillOptionsNum > drawn);
    TDrillOptions read;
    QVERIFY2(read.readOptions(retry, cloud, options.drillOptionsNum), qPrintable(retry.fullMessage()));
    QCOMPARE(stored(read), before);
    cloud.close();
}

QTEST_MAIN(TstDrillOptionsCloud)
#include "tst_drill_options_cloud.moc"
