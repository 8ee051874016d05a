/*
 * Looks up extracts by number from eight threads while the main thread rereads, refills and
 * extends the same TContentFileData, so both sides meet on its lists. The data comes from a
 * database filled by a stored procedure. The threads run until an atomic flag is set and report
 * through two atomic counters, which the main thread checks after joining them.
 */
#include "content/files/content_file_data.h"
#include "core/task_result.h"
#include "packaged_test_database.h"

#include <QtCore/QRandomGenerator>
#include <QtTest/QTest>

#include <atomic>
#include <thread>
#include <vector>

class TstContentFileDataStress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lookupsWhileReadsChangeTheLists();

private:
    TPackagedTestDatabase mDatabases;
};

void TstContentFileDataStress::lookupsWhileReadsChangeTheLists()
{
    // 300 files of 4 extracts each, numbered 1 to 1200.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("CREATE OR ALTER PROCEDURE FILL_LIBRARY AS DECLARE n INTEGER = 0; DECLARE e INTEGER; BEGIN "
                        "WHILE (n < 300) DO BEGIN INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME) VALUES (:n + 1, "
                        "'f'); e = 0; WHILE (e < 4) DO BEGIN INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, "
                        "IS_DEFAULT, META_INFO) VALUES (4 * :n + :e + 1, :n + 1, IIF(:e = 0, 1, 0), "
                        "'<ContentExtractMetaInfo version=\"1\"><MetaItem type=\"9\">p</MetaItem>"
                        "</ContentExtractMetaInfo>'); e = e + 1; END n = n + 1; END END"),
         QStringLiteral("EXECUTE PROCEDURE FILL_LIBRARY")});
    QVERIFY(database.isValid());
    TContentFileData data;
    TTaskResult result;
    QVERIFY2(data.readFromDatabases(result, database, std::nullopt), qPrintable(result.fullMessage()));

    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::atomic<qint64> found{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // The lambda takes t by value because the loop changes it, and the rest by reference, so
        // the threads must be joined before these locals go. No QVERIFY may stand between here and
        // the join: on failure it returns, and destroying a joinable std::thread ends the process.
        threads.emplace_back([&, t] {
            QRandomGenerator random(quint32(t + 1));
            while (!stop.load()) {
                // bounded() leaves out its upper limit, so this draws 1 to 1200; the last is 4 *
                // 299 + 3 + 1 in the procedure.
                const int number = random.bounded(1, 1201);
                // A miss is not counted as wrong, since a bulk read empties the lists for a while.
                if (const TContentExtractPtr extract = data.findExtract(number)) {
                    ++found;
                    if (extract->extractNum != number || !extract->contentFile())
                        ++wrong;
                }
            }
        });
    }
    // Reads replace the extract lists of the files they take again (so lookups fall back to
    // walking the files), bulk reads empty and refill everything, new files join.
    QRandomGenerator random(99);
    bool ok = true;
    for (int round = 0; round < 20 && ok; ++round) {
        QSet<int> numbers;
        for (int i = 0; i < 60; ++i)
            numbers.insert(random.bounded(1, 1201));
        ok = data.readDB(result, database, numbers, kctAll);
        // True in rounds 5 and 15.
        if (round % 10 == 5)
            ok = ok && data.readFromDatabases(result, database, std::nullopt);
        auto file = TContentFilePtr::create();
        // Numbers from 5000 up stay clear of the 1 to 1200 that the threads look up.
        file->fileNum = 5000 + round;
        auto extract = TContentExtractPtr::create();
        extract->extractNum = 5000 + round;
        extract->file = file;
        file->extracts.append(extract);
        data.addFile(file);
        data.sortFiles();
    }
    stop = true;
    for (std::thread &thread : threads)
        thread.join();
    QVERIFY2(ok, qPrintable(result.fullMessage()));
    QCOMPARE(wrong.load(), 0);
    QVERIFY(found.load() > 0);
}

QTEST_GUILESS_MAIN(TstContentFileDataStress)
#include "tst_content_file_data_stress.moc"
