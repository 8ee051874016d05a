/*
 * Stored sounds are played by clicking an HtmlPlayBlob, and the notes that reach the MIDI output
 * are compared with notes decoded directly from the database. Each test sets a kind and a name on
 * the blob, clicks its Play button, runs the shared player to the end on a recorded output with a
 * hand-driven clock, and sorts what was sent. The expected side goes its own way: the test's own
 * SQL fetches the bytes and a helper decodes them as a MIDI file or a score. All tests share one
 * temporary database copy, opened and extended once before the first of them. The last test swaps
 * the recorder for a real synthesizer writing to a file and measures the sound.
 */
#include "content/files/content_file_data.h"
#include "content/files/content_file_store.h"
#include "content/files/local_content_file_store.h"
#include "content/music/time_sig_data.h"
#include "core/compressed_data.h"
#include "core/resources/search_paths.h"
#include "core/task_result.h"
#include "notation/io/notation_source.h"
#include "packaged_test_database.h"
#include "recorded_playback.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_output_fluidsynth.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/smf.h"
#include "sound/midi/timer/steady_clock.h"
#include "sound/wave/wave_clock.h"
#include "sound/wave/wave_system_null.h"
#include "widget/lesson/objects/html_play_blob.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <memory>

namespace {

// Name of the one connection the fixture, the tests and the content store work on; closing it in a
// test therefore affects them all until it is opened again.
const QString MainConnection = QStringLiteral("koldar5");

// A note as it sounds: pitch and velocity (the channel is the player's to choose).
struct TNote
{
    int pitch = 0;
    int velocity = 0;

    // QCOMPARE on two note lists needs this equality.
    friend bool operator==(const TNote &, const TNote &) = default;
    // Pitch decides first and velocity breaks ties, so two notes rank equal only when they are
    // equal and sorted lists compare element by element.
    friend bool operator<(const TNote &a, const TNote &b)
    {
        return a.pitch != b.pitch ? a.pitch < b.pitch : a.velocity < b.velocity;
    }
};

} // namespace

QT_BEGIN_NAMESPACE
namespace QTest {
// QCOMPARE prints a differing note through this specialization, for example "60@100". It has to be
// seen before the first comparison of note lists.
template <>
char *toString(const TNote &note)
{
    const QByteArray text = QByteArray::number(note.pitch) + '@' + QByteArray::number(note.velocity);
    // Qt Test frees the returned text with delete[], which matches the allocation done by qstrdup;
    // a pointer into the local byte array would dangle.
    return qstrdup(text.constData());
}
} // namespace QTest
QT_END_NAMESPACE

namespace {

// Takes its own copy, so the caller's list stays as it is. Sorting drops timing from the
// comparison: notes of a chord may be sent in another order than they are stored, while a missing,
// extra or repeated note still shows.
QList<TNote> sorted(QList<TNote> notes)
{
    std::sort(notes.begin(), notes.end());
    return notes;
}

// A message packs the status in its low byte, the pitch in the next and the velocity above it:
// 0x643C90 is note-on, channel 0, pitch 0x3C = 60, velocity 0x64 = 100.
QList<TNote> noteOnsOf(const TSMF &smf)
{
    QList<TNote> notes;
    for (const TSMF::Event &event : smf.events()) {
        const int velocity = int((event.message >> 16) & 0x7F);
        // In MIDI a note-on with velocity 0 means note-off, so it is not counted as a sounding
        // note.
        if (event.type == TSMF::NoteOn && velocity > 0)
            notes.append({int((event.message >> 8) & 0x7F), velocity});
    }
    return sorted(notes);
}

// The notes of stored sound data: a MIDI file, or a score through the notation layer.
QList<TNote> notesOfData(const QByteArray &stored)
{
    // The bytes may be packed or plain. They stay in a local variable because the buffer further
    // down reads from it without copying.
    QByteArray bytes = uncompressIfCompressed(stored);
    // Every standard MIDI file begins with these four characters; other content is handed to the
    // notation layer. If either reader fails the result is an empty list, which the calling test
    // rejects before it plays anything.
    if (bytes.startsWith("MThd")) {
        TSMF smf;
        if (!smf.loadFromBlob(bytes, -1).isEmpty())
            return {};
        return noteOnsOf(smf);
    }
    // Buffer and source are declared in this order so that the source is destroyed before the
    // device it reads from.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TNotationSource source(&buffer);
    TTaskResult result;
    if (!source.open(&result))
        return {};
    return noteOnsOf(source.smf());
}

// MIDI files store numbers with the highest byte first, so the loop runs from the top byte down:
// 480 in two bytes gives 01 E0, and 6 in four bytes gives 00 00 00 06.
QByteArray bigEndian(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xFF));
    return out;
}

// Appends the end-of-track event (delta 0, FF 2F 00) and puts the length in front. The length
// covers those four bytes too: one quarter note takes 9 bytes, so its chunk announces 13.
QByteArray trackChunk(const QByteArray &events)
{
    const QByteArray body = events + QByteArray::fromHex("00FF2F00");
    return "MTrk" + bigEndian(quint32(body.size()), 4) + body;
}

// A quarter note (480 ticks) on the channel.
QByteArray quarterNote(int channel, int pitch, int velocity)
{
    // The channel is combined into the low half of the status byte, so it must lie within 0 to 15,
    // and pitch and velocity must stay below 128. The leading delta of 0 makes a note start right
    // where the events before it ended.
    QByteArray events;
    events += char(0x00);
    events += char(0x90 | channel);
    events += char(pitch);
    events += char(velocity);
    // The delta before the note-off, as a variable-length number of seven bits per byte: 0x83
    // carries 3 and a continuation bit, 0x60 is 96, and 3 * 128 + 96 = 480 ticks.
    events += QByteArray::fromHex("8360");
    events += char(0x80 | channel);
    events += char(pitch);
    events += char(0x00);
    return events;
}

// A jazz progression with its backing in the stored layout: the tempo track, then the bass
// and drums of the two-feel (tracks 1 and 2), the piano (3), and the walking bass and its
// drums (4 and 5), each track one quarter note of its own pitch at velocity 100.
QByteArray jazzBacking()
{
    // Header of length 6: format 1, six tracks, 480 ticks to the quarter. The track count must
    // agree with the number of chunks appended below.
    QByteArray file = "MThd" + bigEndian(6, 4) + bigEndian(1, 2) + bigEndian(6, 2) + bigEndian(480, 2);
    // Tempo 0x07A120 = 500000 microseconds per quarter, that is 120 beats a minute, and a 4/4 time
    // signature, both at tick 0.
    file += trackChunk(QByteArray::fromHex("00FF510307A12000FF580404021808"));
    // Every track has a pitch no other track uses, so the recorded notes tell which tracks were
    // played. Channel 9, counted from zero, is the percussion channel of General MIDI.
    file += trackChunk(quarterNote(1, 40, 100));
    file += trackChunk(quarterNote(9, 42, 100));
    file += trackChunk(quarterNote(0, 60, 100));
    file += trackChunk(quarterNote(1, 41, 100));
    file += trackChunk(quarterNote(9, 38, 100));
    return file;
}

// Two quarter notes, C and E, in one track.
QByteArray twoNotes()
{
    // Format 0 with a single track, so tempo, time signature and both notes share one chunk. The
    // second note begins as the first ends, which gives one second of music at 500 ms a quarter.
    QByteArray file = "MThd" + bigEndian(6, 4) + bigEndian(0, 2) + bigEndian(1, 2) + bigEndian(480, 2);
    file += trackChunk(QByteArray::fromHex("00FF510307A12000FF580404021808") + quarterNote(0, 60, 90) +
                       quarterNote(0, 64, 90));
    return file;
}

// Turns bytes into an SQL binary literal, so a blob can stand in the statement text: the two bytes
// "MT" become x'4D54'.
QString hex(const QByteArray &bytes)
{
    return QStringLiteral("x'%1'").arg(QString::fromLatin1(bytes.toHex().toUpper()));
}

// Links the library file's row to the row with its bytes; the statement expecting extract 7001
// looks the bytes up by it.
const QString MidiUuid = QStringLiteral("{3b0f64e2-7a41-4c1e-9d55-0c8e2a7f4b19}");
// Belongs to the picture, which gets a file row and an extract but no row of bytes.
const QString ImageUuid = QStringLiteral("{a1c53d70-2b6e-4f08-8a9d-5e7b61c0f2d4}");

// Rows the packaged tables lack: a name with quotes, a compressed file, a jazz progression
// with its full backing, one that is no MIDI file, and a library MIDI file and picture.
QStringList fixtureRows()
{
    // Quotes are doubled for SQL only, so the first row is stored as o'neil's groove.mid. Extract
    // 7001 leads to file 7000 and extract 7101 to file 7100; tests name the extract number, not
    // the file number. The broken row starts with the MIDI signature, so it fails on what follows
    // and not on the first four bytes.
    return {
        QStringLiteral("INSERT INTO C_RHYTHMSTYLE (MIDIFILE_NAME, STYLE_TYPE, MIDIFILE_BLOB) "
                       "VALUES ('o''neil''s groove.mid', 90, %1)")
            .arg(hex(twoNotes())),
        QStringLiteral("INSERT INTO C_RHYTHMSTYLE (MIDIFILE_NAME, STYLE_TYPE, MIDIFILE_BLOB) "
                       "VALUES ('packed_groove.mid', 91, %1)")
            .arg(hex(qCompress(twoNotes()))),
        QStringLiteral("INSERT INTO C_JAZCHOPRO_MIDI (MIDIFILE_NAME, MIDIFILE_BLOB) VALUES ('full_backing.mid', %1)")
            .arg(hex(jazzBacking())),
        QStringLiteral("INSERT INTO C_JAZCHOPRO_MIDI (MIDIFILE_NAME, MIDIFILE_BLOB) VALUES ('broken.mid', %1)")
            .arg(hex("MThd but nothing more")),
        QStringLiteral("INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, CONTENT_TYPE, UUID, SIZE_KB) "
                       "VALUES (7000, 'two notes.mid', 4, '%1', 1)")
            .arg(MidiUuid),
        QStringLiteral("INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, IS_DEFAULT, EXTRACT_NAME) "
                       "VALUES (7001, 7000, 1, 'Two notes')"),
        QStringLiteral("INSERT INTO C_CONTENT_FILE_DATA (UUID, FILE_BLOB) VALUES ('%1', %2)")
            .arg(MidiUuid, hex(twoNotes())),
        QStringLiteral("INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, CONTENT_TYPE, UUID, SIZE_KB) "
                       "VALUES (7100, 'picture.png', 2, '%1', 1)")
            .arg(ImageUuid),
        QStringLiteral("INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, IS_DEFAULT, EXTRACT_NAME) "
                       "VALUES (7101, 7100, 1, 'Picture')"),
    };
}

} // namespace

// Qt Test calls the private slots by name: a slot ending in _data fills the table for its
// namesake, and init and cleanup run around every single row of it.
class tst_HtmlPlayBlob : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void builtForPages();
    void playsTheRowOfItsKind_data();
    void playsTheRowOfItsKind();
    void jazzProgressionPlaysTheWalkingBacking();
    void failedLookupKeepsThePreviousSource_data();
    void failedLookupKeepsThePreviousSource();
    void failedStatementKeepsThePreviousSource_data();
    void failedStatementKeepsThePreviousSource();
    void cadenceSoundsThroughTheSynthesizer();

private:
    // Passing false returns the connection in whatever state it is, without opening it as a side
    // effect.
    QSqlDatabase database() const { return QSqlDatabase::database(MainConnection, false); }
    // The stored bytes the test's own statement selects.
    QByteArray storedBytes(const QString &sql) const;
    // Clicks Play and runs the player to the end: the notes it sent, in pitch order.
    QList<TNote> clickAndPlay(HtmlPlayBlob &blob);

    // Holds the database copy and the synthesizer's sound file; the directory is removed when the
    // test object goes.
    QTemporaryDir mFolder;
    // Supplies the recording output and the clock the tests advance themselves.
    TRecordedPlayback mPlayback;
    // Owned here: created in initTestCase, and deleted in cleanupTestCase after the global pointer
    // to it is cleared.
    TLocalContentFileStore *mStore = nullptr;
    // Row count taken at the start, the yardstick for showing that no lookup altered the table.
    int mDrummingRows = 0;
    // Blobs are local variables of the tests; they leave this parent when they are destroyed, so
    // it never deletes them.
    QWidget mHost; // blobs sit in a page, never as windows of their own
};

void tst_HtmlPlayBlob::initTestCase()
{
    setupSearchPaths();
    QVERIFY(mFolder.isValid());
    QString error;
    // Works on a copy in the temporary folder, so the added rows never reach the packaged
    // database.
    const QSqlDatabase main =
        openPackagedDatabaseCopy(mFolder.filePath(QStringLiteral("main.fdb")), MainConnection, &error);
    QVERIFY2(main.isOpen(), qPrintable(error));
    // The statement is cut to 120 characters for the failure text, since its hexadecimal blob can
    // be long.
    for (const QString &sql : fixtureRows())
        QVERIFY2(TPackagedTestDatabase::run(main, sql), qPrintable(sql.left(120)));
    mDrummingRows = TPackagedTestDatabase::value(main, QStringLiteral("SELECT COUNT(*) FROM C_DRUMMING")).toInt();
    // With an empty table the later check for an unchanged count would prove nothing.
    QVERIFY(mDrummingRows > 0);
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, main), qPrintable(result.fullMessage()));
    mStore = new TLocalContentFileStore(main);
    TContentFileStore::setGlobal(mStore);

    // The audio system gets its notation sources from this function. Each new source is given the
    // parent passed in, which owns it from then on.
    TAudioSystem::setNotationSourceFactory(
        [](QIODevice *device, QObject *parent) { return new TNotationSource(device, parent); });
    // attach answers with an error text; an empty string means it worked.
    QCOMPARE(mPlayback.attach(), QString());
}

void tst_HtmlPlayBlob::cleanupTestCase()
{
    // Takes things down in dependency order: playback first, then loaded content, then the store,
    // and the connection last.
    mPlayback.detach();
    TContentFileData::instance()->clear();
    // Cleared before the delete, so the global pointer never refers to a destroyed store.
    TContentFileStore::setGlobal(nullptr);
    delete mStore;
    mStore = nullptr;
    // The temporary handle is gone at the end of this statement. removeDatabase warns when handles
    // to the connection are still alive.
    QSqlDatabase::database(MainConnection, false).close();
    QSqlDatabase::removeDatabase(MainConnection);
}

void tst_HtmlPlayBlob::init()
{
    // A test that failed midway may have left the player running; its notes would otherwise mix
    // with those of the next test.
    TAudioSystem::instance()->stopAll();
    mPlayback.output.clearMessages();
}

void tst_HtmlPlayBlob::cleanup()
{
    TAudioSystem::instance()->stopAll();
    // Each test loads its library extracts from the database again.
    TContentFileData::instance()->clear();
}

QByteArray tst_HtmlPlayBlob::storedBytes(const QString &sql) const
{
    // Gives the first column of the first row. A failed statement and an empty result both return
    // an empty array.
    QSqlQuery query(database());
    if (!query.exec(sql) || !query.next())
        return {};
    return query.value(0).toByteArray();
}

QList<TNote> tst_HtmlPlayBlob::clickAndPlay(HtmlPlayBlob &blob)
{
    // Drops messages of an earlier click, so a second call on the same blob returns only its own
    // notes.
    mPlayback.output.clearMessages();
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    // If the lookup fails and there is no earlier source, nothing starts, the loop below is
    // skipped and the list comes back empty.
    blob.playButton()->click();
    // The bound is 20000 steps of 10 ms, or 200 seconds of music, so a player that never stops
    // cannot hang the test.
    for (int i = 0; i < 20000 && player->isPlaying(); ++i) {
        mPlayback.clock.advanceMsecs(10);
        QCoreApplication::processEvents();
    }
    // The end reaches the bar through the event loop.
    QCoreApplication::processEvents();
    QList<TNote> notes;
    for (quint32 message : mPlayback.output.shortMessages()) {
        const int velocity = int((message >> 16) & 0x7F);
        // Masking with 0xF0 removes the channel, so 0x90 and 0x99 both count as note-on.
        if ((message & 0xF0) == 0x90 && velocity > 0)
            notes.append({int((message >> 8) & 0x7F), velocity});
    }
    return sorted(notes);
}

void tst_HtmlPlayBlob::builtForPages()
{
    // Page attributes set the two properties by name; the bar offers itself with its tip.
    HtmlPlayBlob blob(&mHost);
    QCOMPARE(blob.toolTip(), QStringLiteral("Click to play"));
    // setProperty returns true only for a property the class declares. An unknown name would
    // create a dynamic property and return false, so this proves that the lower-case names exist.
    QVERIFY(blob.setProperty("blobname", QStringLiteral("waltz.mid")));
    QVERIFY(blob.setProperty("blobtype", QStringLiteral("rhythmstyle")));
    QCOMPARE(blob.blobName(), QStringLiteral("waltz.mid"));
    QCOMPARE(blob.blobType(), QStringLiteral("rhythmstyle"));
    QCOMPARE(blob.property("blobname").toString(), QStringLiteral("waltz.mid"));
}

void tst_HtmlPlayBlob::playsTheRowOfItsKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    // The test's own statement for the bytes that should sound.
    QTest::addColumn<QString>("expected");

    // The expected statements spell each name exactly as stored, while the blob may receive
    // another case or a shortened form. The two sides agree only if the blob's own lookup bridges
    // the difference.
    const QString cadence = QStringLiteral("SELECT XML_BLOB FROM C_CADENCE_MIDI_FILES WHERE FILENAME = '%1'");
    const QString drumming = QStringLiteral("SELECT MIDIFILE_BLOB FROM C_DRUMMING WHERE MIDIFILE = '%1'");
    const QString form = QStringLiteral("SELECT MIDI_BLOB FROM C_SONG_FORM_MIDI WHERE MIDI_NAME = '%1'");
    const QString jazz = QStringLiteral("SELECT MIDIFILE_BLOB FROM C_JAZCHOPRO_MIDI WHERE MIDIFILE_NAME = '%1'");
    const QString modulation =
        QStringLiteral("SELECT MIDIFILE_BLOB FROM C_MODULATION_MIDI WHERE MODULATION_ID = %1 AND FILE_ID = %2");
    const QString rhythm = QStringLiteral("SELECT MIDIFILE_BLOB FROM C_RHYTHMSTYLE WHERE MIDIFILE_NAME = '%1'");
    const QString library = QStringLiteral("SELECT FILE_BLOB FROM C_CONTENT_FILE_DATA WHERE UUID = '%1'");

    QTest::newRow("cadence") << "cadence" << "major_plagal.xml" << cadence.arg("major_plagal.xml");
    // The name differs from the stored one in case only, and the same row must be found.
    QTest::newRow("minor cadence upper case") << "cadence" << "MINOR_DECEPTIVE.XML"
                                              << cadence.arg("minor_deceptive.xml");
    QTest::newRow("drumming") << "drumming" << "rock_kick.mid" << drumming.arg("rock_kick.mid");
    QTest::newRow("drumming mixed case") << "drumming" << "Jazz_Ride.MID" << drumming.arg("jazz_ride.mid");
    // For this kind the page leaves out ".mid", while the stored name has it.
    QTest::newRow("form without extension") << "form" << "Binary form in C" << form.arg("Binary form in C.mid");
    QTest::newRow("form lower case") << "form" << "rondo in d" << form.arg("Rondo in D.mid");
    QTest::newRow("jazchopro") << "jazchopro" << "major_ii_v_i.mid" << jazz.arg("major_ii_v_i.mid");
    QTest::newRow("jazchopro upper case") << "jazchopro" << "MAJOR_I_VI_II_V.MID" << jazz.arg("major_i_vi_ii_v.mid");
    // Characters 5 to 7 are the modulation, character 4 the file.
    QTest::newRow("modulation") << "modulation" << "mod3002" << modulation.arg(2).arg(3);
    // Here the modulation number is a single digit: in "mod71" character 4 is 7, the file, and the
    // rest is 1, the modulation. The longer "mod3002" gives file 3 and modulation 002 = 2.
    QTest::newRow("modulation of five characters") << "modulation" << "mod71" << modulation.arg(1).arg(7);
    QTest::newRow("rhythmstyle") << "rhythmstyle" << "waltz.mid" << rhythm.arg("waltz.mid");
    QTest::newRow("rhythmstyle upper case") << "rhythmstyle" << "BOSSA_NOVA.MID" << rhythm.arg("bossa_nova.mid");
    // The blob gets the plain name with single quotes; they are doubled only in the test's own
    // statement.
    QTest::newRow("quotes in the name") << "rhythmstyle" << "O'NEIL'S GROOVE.MID"
                                        << rhythm.arg("o''neil''s groove.mid");
    // Both sides must unpack the row: the expected notes come from the same compressed bytes.
    QTest::newRow("compressed file") << "rhythmstyle" << "packed_groove.mid" << rhythm.arg("packed_groove.mid");
    // The name is an extract number, which leads through file 7000 to the bytes stored under its
    // UUID.
    QTest::newRow("library midi extract") << "library" << "7001" << library.arg(MidiUuid);
}

void tst_HtmlPlayBlob::playsTheRowOfItsKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // Any warning containing "playBlob" fails the row, even when the right notes sound.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("playBlob")));

    // An empty expectation would match a silent blob, so the test insists on notes before it
    // clicks.
    const QList<TNote> wanted = notesOfData(storedBytes(expected));
    QVERIFY2(!wanted.isEmpty(), "the fixture row holds notes");
    HtmlPlayBlob blob(&mHost);
    blob.setBlobType(kind);
    blob.setBlobName(name);
    QCOMPARE(clickAndPlay(blob), wanted);
    QCOMPARE(blob.state(), TPlayControls::State::NotPlaying);
    // The next click looks the row up again and plays it once more.
    QCOMPARE(clickAndPlay(blob), wanted);
}

void tst_HtmlPlayBlob::jazzProgressionPlaysTheWalkingBacking()
{
    // The two-feel bass and drums are left out; the walking bass is 30 and its drums 45
    // quieter; the piano sounds as stored.
    HtmlPlayBlob blob(&mHost);
    blob.setBlobType(QStringLiteral("jazchopro"));
    blob.setBlobName(QStringLiteral("Full_Backing.mid"));
    // All stored velocities are 100, so pitch 41 comes out at 100 - 30 = 70 and pitch 38 at 100 -
    // 45 = 55. Pitches 40 and 42, the two-feel tracks, must not appear at all.
    QCOMPARE(clickAndPlay(blob), sorted({{60, 100}, {41, 70}, {38, 55}}));
}

void tst_HtmlPlayBlob::failedLookupKeepsThePreviousSource_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("warning");

    // Shared by the rows whose name is looked up but matches nothing.
    const QString empty = QStringLiteral("playBlob: Empty query");
    QTest::newRow("unknown name") << "rhythmstyle" << "polka.mid" << empty;
    // Quotes, conditions and further statements inside a name must count as part of the name, so
    // no row matches.
    QTest::newRow("quote and condition") << "rhythmstyle" << "x' OR '1'='1" << empty;
    QTest::newRow("comment and statement") << "drumming" << "rock_kick.mid'; DELETE FROM C_DRUMMING; --" << empty;
    // The percent sign is taken literally; as a pattern it would match every cadence.
    QTest::newRow("wildcard") << "cadence" << "%" << empty;
    // The counterpart of the form row that plays: a name that already ends in ".mid" is not found.
    QTest::newRow("form with its extension") << "form" << "Binary form in C.mid" << empty;
    // Character 5 is where the modulation number begins, and this name ends at character 4.
    QTest::newRow("modulation without its number") << "modulation" << "mod3" << empty;
    QTest::newRow("modulation of letters") << "modulation" << "modabcd" << empty;
    QTest::newRow("modulation not stored") << "modulation" << "mod3999" << empty;
    // Names are matched regardless of case, but the kind is not.
    QTest::newRow("kind in capitals") << "Rhythmstyle" << "waltz.mid" << "playBlob: Unknown mBlobType";
    QTest::newRow("unknown kind") << "midi" << "waltz.mid" << "playBlob: Unknown mBlobType";
    QTest::newRow("no MIDI file") << "jazchopro" << "broken.mid" << "playBlob: Invalid blob";
    QTest::newRow("library name not a number") << "library" << "seven" << "playBlob: Invalid library extract number";
    // The extract exists, but its file has content type 2, whereas the playable library file has
    // type 4.
    QTest::newRow("library picture") << "library" << "7101" << "playBlob: Library extract number not on file";
    QTest::newRow("library number unknown") << "library" << "424242" << "playBlob: Library extract number not on file";
}

void tst_HtmlPlayBlob::failedLookupKeepsThePreviousSource()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, warning);
    // Anchored at the start and escaped, so the warning must begin with the given text and may go
    // on with details.
    const QRegularExpression expected(QStringLiteral("^") + QRegularExpression::escape(warning));

    // A blob that never found anything plays nothing.
    HtmlPlayBlob fresh(&mHost);
    fresh.setBlobType(kind);
    fresh.setBlobName(name);
    // An expected message covers one occurrence and fails the test if it never comes, so it is set
    // again before the second failing click.
    QTest::ignoreMessage(QtWarningMsg, expected);
    QCOMPARE(clickAndPlay(fresh), QList<TNote>());
    QVERIFY(!TAudioSystem::instance()->midiPlay()->isPlaying());

    // One that found a row plays it again.
    HtmlPlayBlob blob(&mHost);
    blob.setBlobType(QStringLiteral("rhythmstyle"));
    blob.setBlobName(QStringLiteral("waltz.mid"));
    // The reference is what this same blob played when its lookup succeeded; a failed lookup must
    // leave that source in place.
    const QList<TNote> waltz = clickAndPlay(blob);
    QVERIFY(!waltz.isEmpty());
    blob.setBlobType(kind);
    blob.setBlobName(name);
    QTest::ignoreMessage(QtWarningMsg, expected);
    QCOMPARE(clickAndPlay(blob), waltz);
    // The name changed nothing stored.
    QCOMPARE(TPackagedTestDatabase::value(database(), QStringLiteral("SELECT COUNT(*) FROM C_DRUMMING")).toInt(),
             mDrummingRows);
}

void tst_HtmlPlayBlob::failedStatementKeepsThePreviousSource_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("warnings");

    // The pattern wants at least one more character after the line break, so the warning must
    // carry a further text.
    QTest::newRow("table") << "drumming" << "rock_kick.mid"
                           << QStringList{QStringLiteral("^playBlob: Execute query failed\n.+")};
    // Two warnings are expected from one click: one for the failed loading, one for the extract
    // that is then not found. Loaded extracts are cleared after each row, so extract 7001 must be
    // read through the closed connection.
    QTest::newRow("library") << "library" << "7001"
                             << QStringList{QStringLiteral("^playBlob: prepareContent failed for extract \"7001\""),
                                            QStringLiteral("^playBlob: Library extract number not on file")};
}

void tst_HtmlPlayBlob::failedStatementKeepsThePreviousSource()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QStringList, warnings);

    HtmlPlayBlob blob(&mHost);
    blob.setBlobType(QStringLiteral("drumming"));
    blob.setBlobName(QStringLiteral("rock_snare.mid"));
    // Played while the connection is open, so the blob holds a source before the failing click.
    const QList<TNote> snare = clickAndPlay(blob);
    QVERIFY(!snare.isEmpty());

    // The connection the blob took is gone when it is clicked again.
    QSqlDatabase::database(MainConnection, false).close();
    // Opens the connection again however the test ends. A failed check returns from the function
    // at once, and the following tests need the database.
    const auto reopen = qScopeGuard([] { QSqlDatabase::database(MainConnection, true); });
    blob.setBlobType(kind);
    blob.setBlobName(name);
    for (const QString &warning : warnings)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    QCOMPARE(clickAndPlay(blob), snare);
}

void tst_HtmlPlayBlob::cadenceSoundsThroughTheSynthesizer()
{
    // A cadence played by the built-in synthesizer on its file driver, in real time: what
    // was written sounds, for about as long as the cadence lasts.
    if (!TMidiOutputFluidsynth::builtInSoundFontsExist()) {
        const char *reason = "the built-in SoundFonts are not installed";
        // A skipped test is easily overlooked in an automated run, so there the absence of the
        // SoundFonts counts as a failure.
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL(reason);
        QSKIP(reason);
    }
    const QString name = QStringLiteral("major_authentic_perfect.xml");
    QByteArray stored = uncompressIfCompressed(
        storedBytes(QStringLiteral("SELECT XML_BLOB FROM C_CADENCE_MIDI_FILES WHERE FILENAME = '%1'").arg(name)));
    QBuffer buffer(&stored);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    TNotationSource source(&buffer);
    TTaskResult result;
    QVERIFY2(source.open(&result), qPrintable(result.fullMessage()));
    // The length by the score is the yardstick for the length of the recorded sound.
    const int cadenceMs = source.smf().durationMsecs();
    QVERIFY(cadenceMs > 500);

    const QString file = mFolder.filePath(QStringLiteral("cadence.raw"));
    // Declared before the guard that detaches it from the player: locals are destroyed in reverse
    // order, so the player lets go of the synthesizer before it is destroyed.
    TMidiOutputFluidsynth synth(QStringLiteral("synth"), TSynthesizerSettings());
    QCOMPARE(synth.openToFile(file), QString());
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    // Takes the hand-driven clock away, so the music runs in real time.
    player->setClock(nullptr);
    player->setOutput(&synth);
    // Runs on every way out, failed checks included: it stops the player and attaches the recorder
    // again for other tests.
    const auto restore = qScopeGuard([this, player] {
        player->playStop();
        mPlayback.attach();
    });

    HtmlPlayBlob blob(&mHost);
    blob.setBlobType(QStringLiteral("cadence"));
    blob.setBlobName(name);
    // Set up before the click, so no stop signal can be missed.
    QSignalSpy stopped(player, &TMidiPlay::MidiPlayStopped);
    blob.playButton()->click();
    QCOMPARE(blob.state(), TPlayControls::State::Playing);
    // The click first stops what played; then the cadence plays to its end.
    const auto ended = [&stopped] {
        return std::any_of(stopped.cbegin(), stopped.cend(), [](const QList<QVariant> &arguments) {
            return !arguments.at(0).toBool();
        });
    };
    // Keeps the event loop running while it waits, with ten seconds to spare beyond the cadence's
    // length.
    QTRY_VERIFY_WITH_TIMEOUT(ended(), cadenceMs + 10000);
    const int rate = synth.sampleRate();
    // Closed before the file is read, so the synthesizer has finished with it.
    synth.close();

    QFile played(file);
    QVERIFY(played.open(QIODevice::ReadOnly));
    const QByteArray bytes = played.readAll();
    // 16-bit stereo frames: from the first to the last one louder than the noise floor.
    const auto sample = [&bytes](qsizetype index) {
        // Joins two bytes, low one first: 2C 01 is 0x012C = 300. The value is widened to int
        // before its sign is dropped, because -32768 has no positive counterpart in 16 bits.
        return qAbs(int(qint16(quint8(bytes.at(index)) | (quint8(bytes.at(index + 1)) << 8))));
    };
    qsizetype first = -1;
    qsizetype last = -1;
    int loudest = 0;
    // Walks every sample of both channels; the condition leaves out an odd last byte.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const int level = sample(i);
        loudest = qMax(loudest, level);
        if (level > 300) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // Also ensures that first and last were set, since a level above 1000 is above 300 as well.
    QVERIFY2(loudest > 1000, qPrintable(QStringLiteral("%1 bytes, loudest %2").arg(bytes.size()).arg(loudest)));
    // The offsets are in bytes and a stereo frame takes 4: at a rate of 44100, a span of 176400
    // bytes is 44100 frames, or 1000 ms.
    const double soundingMs = double(last - first) / 4 * 1000 / rate;
    // For a cadence of 4000 ms the sound must last more than 3400 and less than 5500 ms, which
    // allows for notes that fade early or ring on after the end.
    QVERIFY2(soundingMs > cadenceMs * 0.85 && soundingMs < cadenceMs + 1500,
             qPrintable(QStringLiteral("sounded %1 ms of a %2 ms cadence").arg(soundingMs).arg(cadenceMs)));
}

// The generated main runs the slots inside a QApplication, which the widgets need. The moc include
// after it is required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_HtmlPlayBlob)
#include "tst_html_play_blob.moc"
