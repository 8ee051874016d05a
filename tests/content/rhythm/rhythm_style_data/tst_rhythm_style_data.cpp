/*
 * Checks loading the rhythm styles into the process-wide TRhythmStyleData, from the supplied
 * database and from a small table built here with plain, compressed and out-of-range rows.
 * initTestCase first looks at the instance while it is still empty and then opens both
 * connections. The tests share that instance and each load replaces its items, so every test loads
 * what it needs itself. cleanupTestCase lets go of the connections before the embedded database
 * behind one of them.
 */
#include "packaged_test_database.h"

#include "content/rhythm/rhythm_style_data.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "test_database.h"

#include <QtSql/QSqlError>
#include <QtTest/QTest>

#include <memory>

class TstRhythmStyleData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void suppliedStyles_data();
    void suppliedStyles();
    void rowsGoToTheirStyles();
    void failedReadKeepsNamesOnly();

private:
    // The functions in this section are not slots, so Qt Test does not run them as tests.
    QSqlDatabase open(TTestDatabase &database, const QString &name);
    // The process-wide styles before any read.
    void emptyUntilLoaded();

    TPackagedTestDatabase mSupplied{QStringLiteral("styles")};
    std::unique_ptr<TTestDatabase> mFixture;
    QSqlDatabase mSuppliedConnection;
    QSqlDatabase mFixtureConnection;
};

// Returns the connection whether or not it opened, so the caller has to check isOpen. The name
// stays registered with Qt until removeDatabase is called for it.
QSqlDatabase TstRhythmStyleData::open(TTestDatabase &database, const QString &name)
{
    QSqlDatabase connection = TDatabase::addFirebirdConnection(name, database.hostName(), database.filePath(),
                                                               database.userName(), database.password(), 3050);
    connection.open();
    return connection;
}

void TstRhythmStyleData::initTestCase()
{
    // The process-wide styles are empty until a read: seen here, before any function reads.
    emptyUntilLoaded();
    // A failing check leaves only the function it stands in, so initTestCase has to ask whether
    // the helper failed before it goes on.
    if (QTest::currentTestFailed())
        return;
    QString error;
    mSuppliedConnection = mSupplied.open();
    QVERIFY(mSuppliedConnection.isOpen());

    mFixture = std::make_unique<TTestDatabase>(TTestDatabase::Embedded, QStringLiteral("style-rows"));
    QVERIFY2(mFixture->isValid(), qPrintable(mFixture->errorText()));
    // qCompress of "MThd" is 00000004 followed by its zlib stream.
    const QString compressed = QString::fromLatin1(qCompress(QByteArrayLiteral("MThd")).toHex());
    // Styles run from 0 to 16, so the row with 17 belongs nowhere and must be dropped. Style 8
    // gets two rows, one with a proper identifier and one with text that is none, and style 16
    // tests the upper end.
    const QStringList statements{
        QStringLiteral("CREATE TABLE C_RHYTHMSTYLE (MIDIFILE_NAME VARCHAR(100), STYLE_TYPE INTEGER, "
                       "MIDIFILE_BLOB BLOB SUB_TYPE BINARY, AUDIO_CONTENT_ITEM VARCHAR(38))"),
        QStringLiteral("INSERT INTO C_RHYTHMSTYLE VALUES ('first.mid', 8, x'4D546864', "
                       "'00112233-4455-6677-8899-aabbccddeeff')"),
        QStringLiteral("INSERT INTO C_RHYTHMSTYLE VALUES ('packed.mid', 16, x'%1', NULL)").arg(compressed),
        QStringLiteral("INSERT INTO C_RHYTHMSTYLE VALUES ('second.mid', 8, x'0001', 'not an identifier')"),
        QStringLiteral("INSERT INTO C_RHYTHMSTYLE VALUES ('stray.mid', 17, x'0002', NULL)"),
    };
    for (const QString &sql : statements)
        QVERIFY2(mFixture->execute(sql, &error), qPrintable(error));
    mFixtureConnection = open(*mFixture, QStringLiteral("style-rows"));
    QVERIFY2(mFixtureConnection.isOpen(), qPrintable(mFixtureConnection.lastError().text()));
}

void TstRhythmStyleData::cleanupTestCase()
{
    // removeDatabase wants all handles to a connection gone, so the members are replaced by empty
    // ones first.
    mSuppliedConnection = QSqlDatabase();
    mFixtureConnection = QSqlDatabase();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // The false keeps Qt from opening a closed connection just to close it. The temporary
        // handle ends with this statement, before the removal.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    // Comes last, once no connection uses this database any more.
    mFixture.reset();
}

void TstRhythmStyleData::emptyUntilLoaded()
{
    const TRhythmStyleData &data = TRhythmStyleData::instance();
    QCOMPARE(data.itemCount(), 0);
    for (const TRhythmStyleList &style : data.styles) {
        // Before a load a style has no name, but the name is already marked as one to be
        // translated.
        QVERIFY(style.name.text().isEmpty());
        QVERIFY(style.name.translateFlag());
    }
}

void TstRhythmStyleData::suppliedStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("beatsPerBar");
    QTest::addColumn<int>("beatUnit");

    QTest::newRow("rock ballad") << 0 << "Rock (ballad 12/8)" << 12 << 8;
    QTest::newRow("rock") << 1 << "Rock (even 8ths)" << 4 << 4;
    QTest::newRow("waltz") << 2 << "Waltz" << 3 << 4;
    QTest::newRow("swing") << 8 << "Swing" << 4 << 4;
    QTest::newRow("jazz waltz") << 12 << "Jazz Waltz" << 3 << 4;
    QTest::newRow("samba") << 13 << "Samba" << 2 << 4;
    QTest::newRow("caribbean") << 15 << "Carribbean" << 4 << 4;
    QTest::newRow("mambo") << 16 << "Mambo" << 4 << 4;
}

void TstRhythmStyleData::suppliedStyles()
{
    QFETCH(int, style);
    QFETCH(QString, name);
    QFETCH(int, beatsPerBar);
    QFETCH(int, beatUnit);

    TRhythmStyleData &data = TRhythmStyleData::instance();
    TTaskResult result;
    QVERIFY2(data.loadRhythmStyleData(result, mSuppliedConnection), qPrintable(result.fullMessage()));
    // One item for each style: every data row loads again, and the count stays the same because a
    // load replaces the items.
    QCOMPARE(data.itemCount(), TRhythmStyleData::styleCount);
    const TRhythmStyleList &entry = data.styles[style];
    QCOMPARE(entry.name.text(), name);
    QCOMPARE(int(entry.items.size()), 1);
    const TRhythmStyleItem &item = *entry.items.front();
    QCOMPARE(item.STYLE_TYPE, style);
    QVERIFY(item.AUDIO_CONTENT_ITEM.isNull());
    // A standard MIDI file whose time-signature event gives the style's metre, playing
    // General MIDI drums (channel 10).
    const QByteArray &midi = item.MIDIFILE_BLOB;
    QVERIFY(midi.startsWith("MThd"));
    const qsizetype meta = midi.indexOf(QByteArray::fromHex("FF5804"));
    QVERIFY(meta > 0);
    // After the three bytes searched for come the beats and then the beat unit as a power of two.
    // For 12/8 these are 12 and 3, and 1 << 3 gives 8.
    QCOMPARE(int(quint8(midi[meta + 3])), beatsPerBar);
    QCOMPARE(1 << int(quint8(midi[meta + 4])), beatUnit);
    // 0x99 is a note-on, 0x90, plus 9 for channel 10, as MIDI counts channels from zero.
    QVERIFY(midi.contains(char(0x99)));
}

void TstRhythmStyleData::rowsGoToTheirStyles()
{
    TRhythmStyleData &data = TRhythmStyleData::instance();
    TTaskResult result;
    // The supplied styles go in first so that leftovers would show: items that were kept would
    // make the count below 20 instead of 3.
    QVERIFY(data.loadRhythmStyleData(result, mSuppliedConnection));
    QVERIFY(data.loadRhythmStyleData(result, mFixtureConnection));
    // Only the second load's rows, and none outside the seventeen styles.
    QCOMPARE(data.itemCount(), 3);
    QCOMPARE(int(data.styles[8].items.size()), 2);
    // Compared as a set, because the order of rows within a style is not laid down here.
    const QSet<QString> names{data.styles[8].items[0]->MIDIFILE_NAME, data.styles[8].items[1]->MIDIFILE_NAME};
    QCOMPARE(names, (QSet<QString>{"first.mid", "second.mid"}));
    for (const auto &item : data.styles[8].items) {
        if (item->MIDIFILE_NAME == QLatin1String("first.mid")) {
            // The column holds the identifier without braces, and it must still be read as the
            // same QUuid.
            QCOMPARE(item->AUDIO_CONTENT_ITEM, QUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}")));
            QCOMPARE(item->MIDIFILE_BLOB, QByteArrayLiteral("MThd"));
        } else {
            // Text that is no identifier gives a null QUuid, and the row is kept all the same.
            QVERIFY(item->AUDIO_CONTENT_ITEM.isNull());
        }
    }
    // This row was stored compressed and must come back as the four plain bytes.
    QCOMPARE(data.styles[16].items.front()->MIDIFILE_BLOB, QByteArrayLiteral("MThd"));
}

void TstRhythmStyleData::failedReadKeepsNamesOnly()
{
    // A new database without the styles table, so that the connection opens and the query fails.
    TTestDatabase empty(TTestDatabase::Embedded, QStringLiteral("no-styles"));
    QVERIFY2(empty.isValid(), qPrintable(empty.errorText()));
    TRhythmStyleData &data = TRhythmStyleData::instance();
    TTaskResult result;
    {
        QSqlDatabase connection = open(empty, QStringLiteral("no-styles"));
        QVERIFY(connection.isOpen());
        // Must stand before the load. The expected warning is kept out of the log, and the test
        // fails if it does not come; either spelling of the table name will do.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("C_RHYTHMSTYLE|c_rhythmstyle")));
        QVERIFY(!data.loadRhythmStyleData(result, connection));
        connection.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("no-styles"));
    QVERIFY(!result.isOk());
    // The shared instance may still hold items from an earlier test, and a failed load must not
    // leave them there.
    QCOMPARE(data.itemCount(), 0);
    // The names do not depend on the rows, so a style has its name even after a failed load.
    QCOMPARE(data.styles[4].name.text(), QStringLiteral("Reggae"));
}

QTEST_GUILESS_MAIN(TstRhythmStyleData)
#include "tst_rhythm_style_data.moc"
