/*
 * Checks how song forms and their MIDI examples are read from the packaged test database into the
 * two lists of TSongFormData, one for plain forms and one for jazz. The tests open a database, in
 * two cases changed by extra SQL statements, run readDB on it and compare row count, order and
 * contents. Two of them share the TSongFormData singleton, so each begins with a read of its own
 * instead of relying on what the other left there.
 */
#include "content/rhythm/song_form.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "sound/midi/smf.h"

#include <QtTest/QTest>

class TstSongForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void suppliedForms();
    void formsInOrderOfTheirFirstExample();
    void failedReadLeavesNothing();

private:
    TPackagedTestDatabase mDatabases;
};

void TstSongForm::initTestCase()
{
    QVERIFY(mDatabases.isValid());
}

void TstSongForm::suppliedForms()
{
    TSongFormData &data = TSongFormData::instance();
    TTaskResult result;
    const QSqlDatabase database = mDatabases.open();
    QVERIFY2(data.readDB(result, database), qPrintable(result.fullMessage()));
    // Reading twice into the same object shows that a read starts afresh: six forms with two
    // examples each must still count as 12 rows, not 24.
    QVERIFY2(data.readDB(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(data.rowsRead, 12);
    QCOMPARE(data.forms.size(), 3);
    QCOMPARE(data.jazzForms.size(), 3);
    // Binary, rondo and ternary by their first example's name; AABA, ABAC and the blues.
    QCOMPARE(data.forms.at(0)->FORM_NUM, 1);
    QCOMPARE(data.forms.at(1)->FORM_NUM, 3);
    QCOMPARE(data.forms.at(2)->FORM_NUM, 2);
    QCOMPARE(data.jazzForms.at(0)->FORM_NUM, 4);
    QCOMPARE(data.jazzForms.at(1)->FORM_NUM, 6);
    QCOMPARE(data.jazzForms.at(2)->FORM_NUM, 5);
    // Each example is a two-part file whose bars are those of its form: four-bar
    // sections, twelve bars of blues.
    static const QHash<int, int> bars{{1, 8}, {2, 12}, {3, 20}, {4, 16}, {5, 12}, {6, 16}};
    for (const TSongFormList *list : {&data.forms, &data.jazzForms}) {
        for (const TSongForm *form : *list) {
            QCOMPARE(form->IS_JAZZ, list == &data.jazzForms);
            QCOMPARE(form->midis.size(), 2);
            for (const TSongFormMidi &midi : form->midis) {
                QCOMPARE(midi.FORM_NUM, form->FORM_NUM);
                QCOMPARE(midi.TIME_SIG, 8);
                QVERIFY(midi.AUDIO_CONTENT_ITEM.isNull());
                TSMF smf;
                QCOMPARE(smf.loadFromBlob(midi.MIDI_BLOB, -1), QString());
                // The last event must fall exactly on the end of the form, at four crotchets a
                // bar: form 5 has 12 bars, so 48 crotchets.
                QCOMPARE(smf.lastEventTick(), bars.value(form->FORM_NUM) * 4 * TSMF::TicksPerQuarter);
            }
            // Strictly less: the two names must differ as well as be sorted.
            QVERIFY(form->midis.first().MIDI_NAME < form->midis.last().MIDI_NAME);
        }
    }
}

void TstSongForm::formsInOrderOfTheirFirstExample()
{
    // qCompress puts the uncompressed length in front of the zlib data; as hex the bytes fit into
    // an SQL x'...' literal. The read has to unpack them to the plain MThd again.
    const QString packed = QString::fromLatin1(qCompress(QByteArrayLiteral("MThd")).toHex());
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("DELETE FROM C_SONG_FORM_MIDI"),
         QStringLiteral("INSERT INTO C_SONG_FORM_MIDI (MIDI_NAME, FORM_NUM, IS_JAZZ, TIME_SIG, MIDI_BLOB, "
                        "AUDIO_CONTENT_ITEM) VALUES ('a', 3, 0, 7, x'%1', '00112233-4455-6677-8899-aabbccddeeff')")
             .arg(packed),
         QStringLiteral("INSERT INTO C_SONG_FORM_MIDI (MIDI_NAME, FORM_NUM, IS_JAZZ) VALUES ('b', 1, 0)"),
         QStringLiteral("INSERT INTO C_SONG_FORM_MIDI (MIDI_NAME, FORM_NUM, IS_JAZZ) VALUES ('c', 3, 0)"),
         QStringLiteral("INSERT INTO C_SONG_FORM_MIDI (MIDI_NAME, FORM_NUM, IS_JAZZ) VALUES ('d', 3, 1)")});
    // Rows are taken by name: 'a' brings form 3 to the front, 'b' adds form 1, 'c' joins the
    // existing form 3, and 'd' opens a separate form 3 in the jazz list.
    TSongFormData data;
    TTaskResult result;
    QVERIFY2(data.readDB(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(data.rowsRead, 4);
    QCOMPARE(data.forms.size(), 2);
    QCOMPARE(data.forms.at(0)->FORM_NUM, 3);
    QCOMPARE(data.forms.at(0)->midis.size(), 2);
    QCOMPARE(data.forms.at(0)->midis.at(1).MIDI_NAME, QStringLiteral("c"));
    QCOMPARE(data.forms.at(0)->midis.at(0).MIDI_BLOB, QByteArrayLiteral("MThd"));
    QCOMPARE(data.forms.at(0)->midis.at(0).TIME_SIG, 7);
    QCOMPARE(data.forms.at(0)->midis.at(0).AUDIO_CONTENT_ITEM,
             QUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}")));
    QCOMPARE(data.forms.at(1)->FORM_NUM, 1);
    QCOMPARE(data.jazzForms.size(), 1);
    QCOMPARE(data.jazzForms.at(0)->FORM_NUM, 3);
    QVERIFY(data.jazzForms.at(0)->IS_JAZZ);
}

void TstSongForm::failedReadLeavesNothing()
{
    TSongFormData &data = TSongFormData::instance();
    TTaskResult result;
    // Fill the lists first, so that finding them empty at the end proves that the failing read
    // cleared them.
    QVERIFY(data.readDB(result, mDatabases.open()));
    const QSqlDatabase without = mDatabases.open({QStringLiteral("DROP TABLE C_SONG_FORM_MIDI")});
    // Has to be registered before the read, since QTest only matches messages that come later; the
    // test also fails if no such warning appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("C_SONG_FORM_MIDI")));
    QVERIFY(!data.readDB(result, without));
    QVERIFY(!result.isOk());
    QCOMPARE(data.rowsRead, 0);
    QVERIFY(data.forms.isEmpty() && data.jazzForms.isEmpty());
}

QTEST_GUILESS_MAIN(TstSongForm)
#include "tst_song_form.moc"
