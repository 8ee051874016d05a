// The instruments' recordings through the cloud service in its own process: the catalogue
// read through the service names a content file for every recording, the service's media
// server gives each file's bytes, which are the recording compiled into the program, and a
// question record takes the addresses of its choices' recordings from the store, the
// played one's as the question's sound.

#include "topics/z_insrec/z_insrec_assessor.h"
#include "topics/z_insrec/z_insrec_drill.h"
#include "topics/z_insrec/z_insrec_level.h"

#include "cloud_peer_fixture.h"
#include "content/files/cloud_content_file_store.h"
#include "content/files/content_file_settings.h"
#include "core/random/random.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "test_paths.h"
#include "z_insrec_fixture.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QDir>
#include <QtTest/QTest>

#include <memory>

// One service process, connection and store serve all the tests; initTestCase builds them up and
// cleanupTestCase takes them down in the opposite order.
class TstZInsRecRecordings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyRecordingServed();
    void questionTakesTheRecordingAddresses();

private:
    // Resolving against a path that starts with a slash keeps the scheme, host and port of the
    // entry point and replaces its path. The %1 is added once the address is text, since a QUrl
    // would treat the percent sign as something to encode.
    QString mediaTemplate() const
    {
        return mService->entryPoint().resolved(QUrl(QStringLiteral("/media/"))).toString() + QStringLiteral("%1");
    }

    // Holds the service's database file and the cache. It is declared first and so is destroyed
    // last, after the members that use it.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mService;
    QSqlDatabase mDatabase;
    std::unique_ptr<TCloudContentFileStore> mStore;
};

void TstZInsRecRecordings::initTestCase()
{
    QDir::setSearchPaths(QStringLiteral("instruments"), {kdTestPath(KD_INSTRUMENTS_PACK_DIR)});
    QVERIFY(mFolder.isValid());
    QString error;
    mService = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("media"),
                                               mFolder.filePath(QStringLiteral("service.fdb")), {}, &error);
    // The service pointer must be checked before the next call dereferences it.
    QVERIFY2(mService, qPrintable(error));
    mDatabase = TCloudPeerFixture::openConnection(QStringLiteral("recordings"), *mService, &error);
    QVERIFY2(mDatabase.isOpen(), qPrintable(error));
    TTaskResult result;
    QVERIFY2(TInstrumentData::instance().readDB(result, mDatabase), qPrintable(result.fullMessage()));
    // A cache in the new temporary folder starts empty, so files kept by an earlier run cannot
    // stand in for the media server's answers.
    TContentFileSettings::current().cacheDir = mFolder.filePath(QStringLiteral("cache"));
    TContentFileSettings::current().setDownloadUrls({mediaTemplate()});
    mStore = std::make_unique<TCloudContentFileStore>(mDatabase, true, 30000);
    // The global store is a plain pointer, and mStore remains the owner.
    TContentFileStore::setGlobal(mStore.get());
}

void TstZInsRecRecordings::cleanupTestCase()
{
    // The global pointer is cleared before its store is destroyed, so it never dangles.
    TContentFileStore::setGlobal(nullptr);
    mStore.reset();
    mDatabase.close();
    // removeDatabase expects no handle to the connection to be left, so the member is replaced by
    // an empty one first. The service stops last, once nothing is connected to it.
    mDatabase = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("recordings"));
    mService.reset();
}

void TstZInsRecRecordings::everyRecordingServed()
{
    TInstrumentList withSounds;
    TInstrumentData::instance().instruments.withSounds(withSounds);
    // Keeps the loop from passing on an empty or nearly empty catalogue.
    QVERIFY(withSounds.size() > 20);
    int recordings = 0;
    for (const auto &instrument : std::as_const(withSounds)) {
        QCOMPARE(instrument->soundItems.size(), qsizetype(instrument->numberWaveFiles));
        for (int n = 1; n <= instrument->numberWaveFiles; ++n) {
            // Recordings are numbered from 1 but the list starts at 0, so recording 1 has its
            // identifier at index 0.
            const QUuid uuid = instrument->soundItems.at(n - 1);
            QVERIFY2(!uuid.isNull(), qPrintable(instrument->name.text()));
            QByteArray compiled;
            QVERIFY(instrument->soundData(n, compiled));
            QByteArray served;
            TTaskResult result;
            QVERIFY2(mStore->getBlob(uuid, served, result), qPrintable(result.fullMessage()));
            // Compared inside QVERIFY2 so that a failure names the instrument and the recording
            // number.
            QVERIFY2(served == compiled, qPrintable(QStringLiteral("%1 %2").arg(instrument->name.text()).arg(n)));
            ++recordings;
        }
    }
    QCOMPARE(recordings, 61);
}

// Every choice carries the address of one of its own recordings on the media server; the
// question plays the played instrument's.
void TstZInsRecRecordings::questionTakesTheRecordingAddresses()
{
    TZInsRecLevel level;
    level.instruments.instruments = instrumentsNumbered({1, 4, 8, 20, 33});
    TZInsRecDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    // Fixed seeds give several different draws while keeping each run repeatable.
    for (unsigned seed = 1; seed <= 5; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        TDrill::Question question;
        TZInsRecAssessor assessor;
        QVERIFY(drill.fillQuestion(question, &assessor));
        QCOMPARE(question.instructions, QStringLiteral("Which instrument is playing?"));
        QVERIFY(question.submitEnabled && question.replayEnabled);
        QVERIFY(question.choices && assessor.choices());
        // The assessor is given the index of the right answer along with its own copy of the
        // choices.
        QCOMPARE(assessor.choice(), int(drill.correctIndex));
        const auto &stored = assessor.choices()->list;
        QCOMPARE(stored.size(), drill.choices.size());
        for (qsizetype i = 0; i < stored.size(); ++i) {
            const auto &instrument = drill.choices.at(i);
            QCOMPARE(question.choices->list.at(i).text, instrument->name.text());
            // The question's choices carry only the names as far as sound goes; the addresses are
            // in the assessor's list, at the same index.
            QVERIFY(question.choices->list.at(i).audio.isEmpty());
            QCOMPARE(stored.at(i).text, instrument->name.text());
            QStringList addresses;
            // Any of the instrument's recordings may have been drawn, so all their addresses are
            // collected. The text form of a QUuid has braces, which full encoding turns into %7B
            // and %7D, and the stored address must match that form.
            for (const QUuid &uuid : std::as_const(instrument->soundItems))
                addresses.append(QUrl(mediaTemplate().arg(uuid.toString()), QUrl::TolerantMode).toString(QUrl::FullyEncoded));
            QVERIFY2(addresses.contains(stored.at(i).audio), qPrintable(stored.at(i).audio));
            // No pictures are supplied.
            QVERIFY(!stored.at(i).image);
        }
        // The sound played must be the very recording stored for the right choice, not just
        // another one of the same instrument.
        QCOMPARE(question.playAudio, stored.at(drill.correctIndex).audio);
    }
}

QTEST_GUILESS_MAIN(TstZInsRecRecordings)
#include "tst_z_insrec_recordings.moc"
