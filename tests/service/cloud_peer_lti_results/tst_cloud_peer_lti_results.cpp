// The folder of received learning-platform results: every result gets a file of its own
// that no later result replaces, whatever was removed and however many keep at once, and a
// result that cannot be kept is a failure, not a success.

#include "cloud_peer_lti_results.h"

#include "core/task_result.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>
#include <thread>
#include <vector>

namespace {

// The number goes into the link id, so resultOf(1) holds "rl-1" and no two numbers give the same
// document. The tests rely on that to tell which result a file holds.
QByteArray resultOf(int number)
{
    return QStringLiteral("<lti_result resource_link_id=\"rl-%1\" user_num=\"7\"/>").arg(number).toUtf8();
}

// A file that cannot be opened gives empty bytes, which equal no document of resultOf, so a
// comparison with one fails.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_CloudPeerLtiResults : public QObject
{
    Q_OBJECT

private slots:
    void noResultIsReplaced_data();
    void noResultIsReplaced();
    void resultsKeptAtOnceAllStay();
    void resultThatCannotBeKeptFails();
};

// Steps: "keep" (by the service as it runs), "restart" (a new service on the folder),
// "remove <number>"; afterwards every result kept is in the folder as it was sent.
void tst_CloudPeerLtiResults::noResultIsReplaced_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("lastFile");
    QTest::newRow("in the order received") << QStringList{"keep", "keep", "keep"} << "3.xml";
    // Number 2 is free again, but 3 is still there: the next file is 4.xml and the gap stays.
    QTest::newRow("after one before the last is removed")
        << QStringList{"keep", "keep", "keep", "remove 2", "keep"} << "4.xml";
    // Files 2 and 3 remain. Numbering by their count would give 3 and meet the existing 3.xml, so
    // a new service has to go by the highest number.
    QTest::newRow("after a restart with one removed")
        << QStringList{"keep", "keep", "keep", "remove 1", "restart", "keep"} << "4.xml";
    // Only 1.xml is left for the new service to see, so 2.xml is given out again. That replaces
    // nothing, as the earlier file is gone.
    QTest::newRow("after the last is removed and a restart")
        << QStringList{"keep", "keep", "remove 2", "restart", "keep"} << "2.xml";
    // "put <number>" writes a file without the service, here while the service is running and has
    // itself kept only 1.xml.
    QTest::newRow("a number taken by hand is passed over")
        << QStringList{"keep", "put 2", "put 3", "keep"} << "4.xml";
}

void tst_CloudPeerLtiResults::noResultIsReplaced()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, lastFile);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    // The test does not make this folder, it leaves that to the service. A "put" step therefore
    // has to follow a "keep".
    const QString folder = root.filePath(QStringLiteral("school.fdb.lti_results"));
    auto results = std::make_unique<TCloudPeerLtiResults>(folder);
    // What each file holds, as kept.
    QMap<QString, QByteArray> expected;
    // Each keep overwrites it, so after the loop it names the file of the last result kept.
    QString last;
    // It goes on counting across restarts, so every result sent in a row of steps is a different
    // document.
    int sent = 0;
    for (const QString &step : std::as_const(steps)) {
        const QStringList words = step.split(QLatin1Char(' '));
        if (words[0] == QLatin1String("keep")) {
            TTaskResult result;
            const QByteArray document = resultOf(++sent);
            QVERIFY2(results->keep(result, document, &last), qPrintable(result.message()));
            // A name still in the map belongs to a file that must stay. A removed file has left
            // the map, so its name may come again.
            QVERIFY2(!expected.contains(QFileInfo(last).fileName()), qPrintable(last));
            expected.insert(QFileInfo(last).fileName(), document);
        } else if (words[0] == QLatin1String("restart")) {
            // The new service is built before the old one is destroyed, so for a moment both exist
            // on the folder.
            results = std::make_unique<TCloudPeerLtiResults>(folder);
        } else if (words[0] == QLatin1String("put")) {
            QFile file(QDir(folder).filePath(words[1] + QStringLiteral(".xml")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("by hand");
            expected.insert(words[1] + QStringLiteral(".xml"), "by hand");
        } else {
            const QString name = words[1] + QStringLiteral(".xml");
            QVERIFY(QFile::remove(QDir(folder).filePath(name)));
            expected.remove(name);
        }
    }
    QCOMPARE(QFileInfo(last).fileName(), lastFile);
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files);
    // With equal counts and each expected file found with its content, the folder has neither a
    // missing nor an extra file.
    QCOMPARE(files.size(), expected.size());
    for (auto file = expected.cbegin(); file != expected.cend(); ++file)
        QCOMPARE(contentOf(QDir(folder).filePath(file.key())), file.value());
}

// Two workers' services on one folder, each keeping results as fast as it can.
void tst_CloudPeerLtiResults::resultsKeptAtOnceAllStay()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString folder = root.filePath(QStringLiteral("results"));
    constexpr int Each = 100;
    TCloudPeerLtiResults first(folder);
    TCloudPeerLtiResults second(folder);
    // Each thread counts in an element of its own, and the sum is read only after both joins, so
    // no lock is needed.
    std::vector<int> failures(2, 0);
    // Failures are counted here and checked on the main thread, since a QVERIFY in the lambda
    // would only leave the lambda.
    auto keepAll = [&](TCloudPeerLtiResults &results, int offset, int &failed) {
        for (int index = 0; index < Each; ++index) {
            TTaskResult result;
            if (!results.keep(result, resultOf(offset + index)))
                ++failed;
        }
    };
    // The offsets 0 and 100 give documents 0 to 99 and 100 to 199. std::ref is needed because
    // std::thread copies its arguments.
    std::thread one(keepAll, std::ref(first), 0, std::ref(failures[0]));
    std::thread two(keepAll, std::ref(second), Each, std::ref(failures[1]));
    one.join();
    two.join();
    QCOMPARE(failures[0] + failures[1], 0);
    // A set counts equal contents once, so a replaced, unreadable or doubled file leaves fewer
    // than the 200 expected.
    QSet<QByteArray> kept;
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files);
    for (const QString &file : files)
        kept.insert(contentOf(QDir(folder).filePath(file)));
    QCOMPARE(kept.size(), 2 * Each);
}

void tst_CloudPeerLtiResults::resultThatCannotBeKeptFails()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // A file where the folder should be.
    const QString folder = root.filePath(QStringLiteral("results"));
    {
        // The block closes the empty file before the service meets it.
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    TCloudPeerLtiResults results(folder);
    TTaskResult result;
    QVERIFY(!results.keep(result, resultOf(1)));
    QCOMPARE(int(result.errorType()), int(TErrorTypeNS::etGeneralError));
    QCOMPARE(result.message(), QStringLiteral("The LTI result could not be kept."));
}

QTEST_GUILESS_MAIN(tst_CloudPeerLtiResults)
#include "tst_cloud_peer_lti_results.moc"
