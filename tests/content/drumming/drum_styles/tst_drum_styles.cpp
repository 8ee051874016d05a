/*
 * Checks the drum style data: MIDI files read from the database, sorted by style and picked at
 * random. The setup reads the packaged database once into the shared instance, which the tests of
 * sorting, playing and random choice then use. The test of stray rows reads a changed database
 * into an object of its own, so the shared data stays as loaded. The name tests need no database.
 */
#include "content/drumming/drum_styles.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "sound/midi/smf.h"

#include <QtCore/QSet>
#include <QtTest/QTest>

class TstDrumStyles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void filesSortIntoTheirStyles();
    void eachFilePlaysItsPart();
    void strayRowsAreSkipped();
    void randomFileOfAStyle();
    void names_data();
    void names();

private:
    TPackagedTestDatabase mDatabases;
};

void TstDrumStyles::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TDrumStyleData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstDrumStyles::filesSortIntoTheirStyles()
{
    const TDrumStyleData &data = TDrumStyleData::instance();
    QCOMPARE(data.totalFileCount(), 40);
    for (int style = 0; style < TDrumFile::styleCount; ++style) {
        QVERIFY2(data.styleFileCount(style) >= 2, qPrintable(TDrumFile::styleNameOf(style)));
        for (const auto &file : data.styles[style])
            QCOMPARE(file->STYLE, style);
    }
    // Valid styles run from 0 to 13. A number on either side counts as having no files.
    QCOMPARE(data.styleFileCount(-1), 0);
    QCOMPARE(data.styleFileCount(14), 0);
    QCOMPARE(data.styles[12].first()->styleName(), QStringLiteral("Hip Hop"));
}

// Every file is a groove on the percussion channel in which its part's drum plays.
void TstDrumStyles::eachFilePlaysItsPart()
{
    for (const auto &style : TDrumStyleData::instance().styles) {
        for (const auto &file : style) {
            TSMF smf;
            // The loader returns an error text, so the empty string stands for success.
            QCOMPARE(smf.loadFromBlob(file->MIDIFILE_BLOB, -1), QString());
            const int drum = TDrumStyleData::partDrumNote(*file);
            QVERIFY2(drum > 0, qPrintable(file->MIDIFILE));
            int hits = 0;
            for (const TSMF::Event &event : smf.events()) {
                // A message packs the status in its low byte, then the note, then the velocity.
                // For 0x642499 the status is 0x99, the note 0x24 = 36 and the velocity 0x64 = 100.
                // A note-on with velocity 0 means note-off in MIDI and is not counted as a hit.
                if (event.type != TSMF::NoteOn || ((event.message >> 16) & 0xFF) == 0)
                    continue;
                // The low four bits of the status count channels from 0, so 9 is the percussion
                // channel 10.
                QCOMPARE(int(event.message & 0x0F), 9);
                hits += int((event.message >> 8) & 0xFF) == drum ? 1 : 0;
            }
            QVERIFY2(hits > 0, qPrintable(file->MIDIFILE));
        }
    }
}

void TstDrumStyles::strayRowsAreSkipped()
{
    // The packaged rows are deleted first, so the total below counts just these three. The blob is
    // stored compressed, and readDB must hand it back unpacked as "MThd".
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("DELETE FROM C_DRUMMING"),
         QStringLiteral("INSERT INTO C_DRUMMING (MIDIFILE, STYLE, PART, MIDIFILE_BLOB) VALUES ('hip.mid', 12, 4, x'%1')")
             .arg(QString::fromLatin1(qCompress(QByteArrayLiteral("MThd")).toHex())),
         QStringLiteral("INSERT INTO C_DRUMMING (MIDIFILE, STYLE, PART) VALUES ('low.mid', -1, 3)"),
         QStringLiteral("INSERT INTO C_DRUMMING (MIDIFILE, STYLE, PART) VALUES ('high.mid', 14, 3)")});
    TDrumStyleData data;
    TTaskResult result;
    // The expected warnings must be registered before readDB runs. Qt Test also fails the test if
    // one of them never arrives, so each skipped row has to be reported.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("low.mid.*-1")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("high.mid.*14")));
    QVERIFY2(data.readDB(result, database), qPrintable(result.fullMessage()));
    // A style outside the range costs only its own row: the read still succeeds and keeps the
    // valid one.
    QCOMPARE(data.totalFileCount(), 1);
    QCOMPARE(data.styles[12].first()->MIDIFILE_BLOB, QByteArrayLiteral("MThd"));
}

void TstDrumStyles::randomFileOfAStyle()
{
    const TDrumStyleData &data = TDrumStyleData::instance();
    TRandom::seed(99);
    QSet<QString> drawn;
    // Sixty draws with a fixed seed have to reach every file of style 0. The set keeps each file
    // name once, so its size can equal the file count.
    for (int i = 0; i < 60; ++i) {
        const auto file = data.randomFile(0);
        QVERIFY(file);
        QCOMPARE(file->STYLE, 0);
        drawn.insert(file->MIDIFILE);
    }
    QCOMPARE(drawn.size(), data.styleFileCount(0));
    // A style out of range and data that was never read both give null, so callers have to check
    // the pointer.
    QVERIFY(!data.randomFile(14));
    QVERIFY(!TDrumStyleData().randomFile(0));
}

void TstDrumStyles::names_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("drum");

    // One number serves as both style and part. Thus 4 is the style Waltz and the part Kick with
    // drum note 36, while 0 and 13 are styles but no parts, giving an empty part name and note 0.
    QTest::newRow("0") << 0 << "Rock" << "" << 0;
    QTest::newRow("4") << 4 << "Waltz" << "Kick" << 36;
    QTest::newRow("9") << 9 << "Calypso" << "Cross-stick" << 37;
    QTest::newRow("13") << 13 << "Merengue" << "" << 0;
    QTest::newRow("-1") << -1 << "" << "" << 0;
}

void TstDrumStyles::names()
{
    QFETCH(int, number);
    QFETCH(QString, style);
    QFETCH(QString, part);
    QFETCH(int, drum);

    QCOMPARE(TDrumFile::styleNameOf(number), style);
    TDrumFile file;
    file.PART = number;
    QCOMPARE(file.partName(), part);
    QCOMPARE(TDrumStyleData::partDrumNote(file), drum);
}

QTEST_GUILESS_MAIN(TstDrumStyles)
#include "tst_drum_styles.moc"
