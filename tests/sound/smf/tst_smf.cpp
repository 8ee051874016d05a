#include "sound/midi/smf.h"

#include "sound/midi/midi_play_list.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

// Standard MIDI file pieces, written out byte by byte as the format defines them.
QByteArray chunk(const char *id, const QByteArray &data)
{
    QByteArray bytes(id, 4);
    const quint32 length = quint32(data.size());
    bytes.append(char(length >> 24)).append(char(length >> 16)).append(char(length >> 8)).append(char(length));
    return bytes + data;
}

QByteArray header(int format, int tracks, int division)
{
    return chunk("MThd", QByteArray::fromHex(QStringLiteral("%1%2%3")
                                                 .arg(format, 4, 16, QLatin1Char('0'))
                                                 .arg(tracks, 4, 16, QLatin1Char('0'))
                                                 .arg(division, 4, 16, QLatin1Char('0'))
                                                 .toLatin1()));
}

const QByteArray EndOfTrack = QByteArray::fromHex("00ff2f00");

// Division 96. Tempo 500000 us per quarter (120 quarters a minute), 3/4, E flat major
// (three flats), then C5 for a quarter, released through running status with velocity 0,
// a program change, and a note that starts in the second bar.
QByteArray waltzFile()
{
    const QByteArray track = QByteArray::fromHex("00ff5103""07a120"      // tempo
                                                 "00ff5804""03021808"    // 3/4
                                                 "00ff5902""fd00"        // 3 flats, major
                                                 "00c005"                // program 5 on channel 1
                                                 "00903c64"              // note on C5, velocity 100
                                                 "603c00"                // 96 ticks later, running status, velocity 0
                                                 "8140""903e50"          // 192 later (one 3/4 bar in), D5 on
                                                 "60803e40")             // 96 later, D5 off
        + EndOfTrack;
    return header(0, 1, 96) + chunk("MTrk", track);
}

QList<TSMF::Event> notesOf(const TSMF &smf)
{
    QList<TSMF::Event> notes;
    for (const TSMF::Event &event : smf.events()) {
        if (event.type == TSMF::NoteOn || event.type == TSMF::NoteOff || event.type == TSMF::ProgramChange)
            notes.append(event);
    }
    return notes;
}

QByteArray written(TSMF &smf)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    smf.write(&buffer);
    return buffer.data();
}

} // namespace

class tst_Smf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyFileWritesTempoTrackOnly();
    void readsEventsAndHeaderFacts();
    void writeAndReadBack();
    void barLimitKeepsNoteOffOnBarLine();
    void damagedFiles_data();
    void damagedFiles();
    void metaLengthPastTrackEnd();
    void metreAndKeyCutShort_data();
    void metreAndKeyCutShort();
    void longBodiesSkipped_data();
    void longBodiesSkipped();
    void sysexKeptOnlyWhenAsked();
    void durationAndCut_data();
    void durationAndCut();
    void noteOnTicksCountChordOnce();
    void editingInPlace();
    void callbacksNeverReachFile();
    void noteStringsAtFarTimes_data();
    void noteStringsAtFarTimes();
    void filesAndResources();
    void generalMidiReset();
};

void tst_Smf::emptyFileWritesTempoTrackOnly()
{
    TSMF smf(0);
    QCOMPARE(smf.division(), 240);
    QCOMPARE(smf.timeSig(), TSMF::NoTimeSig);
    QCOMPARE(smf.eventCount(), 0);
    // Format 1, one track, division 240; the track holds only its end.
    QCOMPARE(written(smf), header(1, 1, 240) + chunk("MTrk", EndOfTrack));
}

void tst_Smf::readsEventsAndHeaderFacts()
{
    TSMF smf;
    QCOMPARE(smf.loadFromBlob(waltzFile(), -1), QString());
    QCOMPARE(smf.division(), 96);
    QCOMPARE(smf.timeSig(), 7); // 3/4
    QCOMPARE(smf.fileQuarterTempo(), 120);
    QCOMPARE(smf.tempo(), 120); // the quarter is the beat of 3/4
    QCOMPARE(smf.keySignature().keyTonality, TTonalityNS::tonMajor);
    QCOMPARE(smf.keySignature().keySignature, TKeySignature(3, false));

    const QList<TSMF::Event> notes = notesOf(smf);
    QCOMPARE(notes.size(), 5);
    // At tick 0 the program change sorts before the note.
    QCOMPARE(notes.at(0).type, int(TSMF::ProgramChange));
    QCOMPARE(notes.at(0).message, 0x05C0u);
    QCOMPARE(notes.at(1).type, int(TSMF::NoteOn));
    QCOMPARE(notes.at(1).message, 0x643C90u);
    QCOMPARE(notes.at(1).tick, 0);
    QCOMPARE(notes.at(2).type, int(TSMF::NoteOff));
    QCOMPARE(notes.at(2).message, 0x003C90u);
    QCOMPARE(notes.at(2).tick, 256); // a quarter is 256 ticks whatever the division
    QCOMPARE(notes.at(2).bar, 1);
    QCOMPARE(notes.at(3).tick, 768);
    QCOMPARE(notes.at(3).bar, 2);
    QCOMPARE(notes.at(4).type, int(TSMF::NoteOff));
    QCOMPARE(notes.at(4).message, 0x403E80u);
    QCOMPARE(notes.at(4).track, 0);
}

void tst_Smf::writeAndReadBack()
{
    TSMF original;
    QCOMPARE(original.loadFromBlob(waltzFile(), -1), QString());
    const QByteArray bytes = written(original);
    // A separate tempo track comes first, then the music.
    QCOMPARE(bytes.left(14), header(1, 2, 96));

    TSMF copy;
    QCOMPARE(copy.loadFromBlob(bytes, -1), QString());
    QCOMPARE(copy.division(), 96);
    QCOMPARE(copy.timeSig(), original.timeSig());
    QCOMPARE(copy.tempo(), original.tempo());
    QCOMPARE(copy.keySignature(), original.keySignature());

    const QList<TSMF::Event> before = notesOf(original);
    const QList<TSMF::Event> after = notesOf(copy);
    QCOMPARE(after.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        QCOMPARE(after.at(i).tick, before.at(i).tick);
        QCOMPARE(after.at(i).type, before.at(i).type);
        QCOMPARE(after.at(i).bar, before.at(i).bar);
        QCOMPARE(after.at(i).track, 1); // the written tempo track took number 0
        // Written without running status: a note-off keeps its own status byte.
        QCOMPARE(after.at(i).message, before.at(i).message);
    }
}

void tst_Smf::barLimitKeepsNoteOffOnBarLine()
{
    // 2/4 at division 96: the note-off at 192 ends bar 1 exactly on its bar line.
    const QByteArray track = QByteArray::fromHex("00ff5804""02021808"
                                                 "00903c64""8140803c40"
                                                 "00903e64""8140803e40")
        + EndOfTrack;
    TSMF smf;
    QCOMPARE(smf.loadFromBlob(header(0, 1, 96) + chunk("MTrk", track), 1), QString());
    const QList<TSMF::Event> notes = notesOf(smf);
    QCOMPARE(notes.size(), 2);
    QCOMPARE(notes.at(1).type, int(TSMF::NoteOff));
    QCOMPARE(notes.at(1).tick, 512);
    QCOMPARE(notes.at(1).bar, 1);
}

void tst_Smf::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    const QByteArray track = chunk("MTrk", QByteArray::fromHex("00903c64") + EndOfTrack);
    const QString unreadableHeader = QStringLiteral("Unable to read MIDI header chunk.");
    const QString invalidHeader = QStringLiteral("Invalid MIDI header chunk - not MThd, or at least 6 bytes.");

    QTest::newRow("empty") << QByteArray() << unreadableHeader;
    QTest::newRow("header cut short") << header(0, 1, 96).left(7) << unreadableHeader;
    QTest::newRow("header length past end") << header(0, 1, 96).left(12) << unreadableHeader;
    QTest::newRow("header over the limit") << (QByteArray("MThd") + QByteArray::fromHex("000f4241") + QByteArray(6, '\0'))
                                           << unreadableHeader;
    QTest::newRow("not a header") << chunk("RIFF", QByteArray(6, '\0')) + track << invalidHeader;
    QTest::newRow("header too short") << chunk("MThd", QByteArray::fromHex("00000001")) + track << invalidHeader;
    QTest::newRow("division 0") << header(0, 1, 0) + track << invalidHeader;
    QTest::newRow("first track missing") << header(0, 1, 96) << QStringLiteral("Invalid MIDI track 0 chunk - not MTrk.");
    QTest::newRow("not a track") << header(0, 1, 96) + chunk("XTrk", EndOfTrack)
                                 << QStringLiteral("Invalid MIDI track 0 chunk - not MTrk.");
    QTest::newRow("track length past end") << header(0, 1, 96) + track.left(track.size() - 2)
                                           << QStringLiteral("Unable to read MIDI track 0 chunk.");
    QByteArray huge = header(0, 1, 96) + QByteArray("MTrk") + QByteArray::fromHex("7fffffff") + EndOfTrack;
    QTest::newRow("track length huge") << huge << QStringLiteral("Unable to read MIDI track 0 chunk.");
    QTest::newRow("second track missing") << header(1, 2, 96) + track << QStringLiteral("Unable to read MIDI track 1 chunk.");
}

void tst_Smf::damagedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    TSMF smf;
    QCOMPARE(smf.loadFromBlob(bytes, -1), error);
}

void tst_Smf::metaLengthPastTrackEnd()
{
    // A text meta event that claims more bytes than the track holds: the track ends there.
    const QByteArray track = QByteArray::fromHex("00903c64""00ff0120""4142");
    TSMF smf;
    QCOMPARE(smf.loadFromBlob(header(0, 1, 96) + chunk("MTrk", track), -1), QString());
    QCOMPARE(smf.eventCount(), 1);
    QCOMPARE(smf.eventAt(0).type, int(TSMF::NoteOn));
}

void tst_Smf::metreAndKeyCutShort_data()
{
    QTest::addColumn<QByteArray>("track");

    // Each meta event claims its two bytes or more, but the track ends after the first.
    QTest::newRow("time signature without its beat type") << QByteArray::fromHex("00903c64""00ff5804""06");
    QTest::newRow("key signature without its mode") << QByteArray::fromHex("00903c64""00ff5902""fd");
}

void tst_Smf::metreAndKeyCutShort()
{
    QFETCH(QByteArray, track);
    TSMF smf;
    QCOMPARE(smf.loadFromBlob(header(0, 1, 96) + chunk("MTrk", track), -1), QString());
    QCOMPARE(smf.eventCount(), 1);
    QCOMPARE(smf.eventAt(0).type, int(TSMF::NoteOn));
    QCOMPARE(smf.timeSig(), TSMF::NoTimeSig);
    QCOMPARE(int(smf.keySignature().keyTonality), int(TTonalityNS::tonNone));
}

void tst_Smf::longBodiesSkipped_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("length");

    // Bodies of note-on bytes: any of them read as events would add notes.
    QTest::newRow("escape at the limit") << 0xF7 << 100000;
    QTest::newRow("escape above the limit") << 0xF7 << 100001;
    QTest::newRow("sysex just below the limit") << 0xF0 << 99999;
    QTest::newRow("sysex at the limit") << 0xF0 << 100000;
    QTest::newRow("sysex above the limit") << 0xF0 << 150000;
}

void tst_Smf::longBodiesSkipped()
{
    QFETCH(int, status);
    QFETCH(int, length);
    QByteArray body;
    for (int i = 0; i < length; i += 3)
        body += QByteArray::fromHex("903c40");
    body.truncate(length);
    QByteArray lengthBytes;
    for (int shift = 21; shift > 0; shift -= 7)
        lengthBytes.append(char(((length >> shift) & 0x7F) | 0x80));
    lengthBytes.append(char(length & 0x7F));
    const QByteArray track = QByteArray(1, '\0') + char(status) + lengthBytes + body + QByteArray::fromHex("00903e50") + EndOfTrack;
    TSMF smf(true);
    QCOMPARE(smf.loadFromBlob(header(0, 1, 96) + chunk("MTrk", track), -1), QString());
    const QList<TSMF::Event> notes = notesOf(smf);
    QCOMPARE(notes.size(), 1);
    QCOMPARE(notes.at(0).message, 0x503E90u);
    for (const TSMF::Event &event : smf.events()) {
        if (event.type == TSMF::Sysex)
            QVERIFY(event.data.size() < TSMF::MaxSysexLength + 1); // a long body is never stored
    }
}

void tst_Smf::sysexKeptOnlyWhenAsked()
{
    const QByteArray track = QByteArray::fromHex("00f0057e7f0901f7""00903c64") + EndOfTrack;
    const QByteArray file = header(0, 1, 96) + chunk("MTrk", track);
    TSMF dropping;
    QCOMPARE(dropping.loadFromBlob(file, -1), QString());
    QCOMPARE(dropping.eventCount(), 1);

    TSMF keeping(true);
    QCOMPARE(keeping.loadFromBlob(file, -1), QString());
    QCOMPARE(keeping.eventCount(), 2);
    QCOMPARE(keeping.eventAt(0).type, int(TSMF::Sysex));
    QCOMPARE(keeping.eventAt(0).data, QByteArray::fromHex("f07e7f0901f7"));
}

void tst_Smf::durationAndCut_data()
{
    QTest::addColumn<QByteArray>("track");
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("cutStart");
    QTest::addColumn<int>("cutEnd");
    QTest::addColumn<int>("firstIndex");
    QTest::addColumn<int>("eventsLeft");

    // Division 96; notes at 0, 96, 192, 288 (quarters); last event at tick 1024.
    const QByteArray four = QByteArray::fromHex("00903c64""60903e64""60904064""60904164""60803c40");
    QTest::newRow("no tempo: 500 ms a quarter") << four << 2000 << 0 << 0 << 0 << 5;
    QTest::newRow("extract from 600 ms") << four << 2000 << 600 << 0 << 2 << 5;
    QTest::newRow("extract up to 1000 ms") << four << 2000 << 0 << 1000 << 0 << 3;
    QTest::newRow("extract 400 to 1200 ms") << four << 2000 << 400 << 1200 << 1 << 3;
    QTest::newRow("nothing later than the start") << four << 2000 << 5000 << 0 << 0 << 5;
    // Tempo 250000 us (240 a minute) from the second quarter on.
    const QByteArray faster = QByteArray::fromHex("00903c64""60ff510303d090""00903e64""60904064") + EndOfTrack;
    QTest::newRow("tempo change") << faster << 750 << 600 << 0 << 3 << 4;
}

void tst_Smf::durationAndCut()
{
    QFETCH(QByteArray, track);
    QFETCH(int, duration);
    QFETCH(int, cutStart);
    QFETCH(int, cutEnd);
    QFETCH(int, firstIndex);
    QFETCH(int, eventsLeft);
    TSMF smf;
    QCOMPARE(smf.loadFromBlob(header(0, 1, 96) + chunk("MTrk", track), -1), QString());
    QCOMPARE(smf.durationMsecs(), duration);
    QCOMPARE(smf.cutToMsecs(cutStart, cutEnd), firstIndex);
    QCOMPARE(smf.eventCount(), eventsLeft);
}

void tst_Smf::noteOnTicksCountChordOnce()
{
    // A chord at 0 on tracks 1 and 2, then a note of track 2 at 256.
    const QByteArray first = QByteArray::fromHex("00903c64""00904064""8100803c00""00804000") + EndOfTrack;
    const QByteArray second = QByteArray::fromHex("00914364""60814300""00914564""60814500") + EndOfTrack;
    TSMF smf;
    QCOMPARE(smf.loadFromBlob(header(1, 2, 96) + chunk("MTrk", first) + chunk("MTrk", second), -1), QString());
    QCOMPARE(smf.noteOnTicks(0), QList<int>({ 0, 256 })); // 0: every track
    QCOMPARE(smf.noteOnTicks(1), QList<int>({ 0, 256 }));
    QCOMPARE(smf.noteOnTicks(2), QList<int>());
}

void tst_Smf::editingInPlace()
{
    // Channel 1: volume, program, note 126 at velocity 3; channel 10: a drum note.
    const QByteArray track = QByteArray::fromHex("00b00764""00c005""00907e03""00993c64"
                                                 "60807e00""00893c00")
        + EndOfTrack;
    TSMF smf;
    QCOMPARE(smf.loadFromBlob(header(0, 1, 96) + chunk("MTrk", track), -1), QString());
    const auto find = [&smf](int type, int channel) {
        for (const TSMF::Event &event : smf.events()) {
            if (event.type == type && int(event.message & 0x0F) + 1 == channel)
                return event;
        }
        return TSMF::Event();
    };

    smf.transposeNotes(5);
    QCOMPARE(find(TSMF::NoteOn, 1).message, 0x037F90u); // clamped at 127
    QCOMPARE(find(TSMF::NoteOn, 10).message, 0x643C99u); // drums keep their keys
    QCOMPARE(find(TSMF::NoteOff, 1).message, 0x007F80u);

    smf.adjustTrackVelocity(0, 0);
    QCOMPARE(find(TSMF::NoteOn, 1).message >> 16, 5u);
    smf.adjustTrackVelocity(0, 200);
    QCOMPARE(find(TSMF::NoteOn, 10).message >> 16, 127u);

    smf.setAllChannelVolumes(90);
    QCOMPARE(find(TSMF::ChannelVolume, 1).message, 0x5A07B0u);
    smf.setChannelProgram(1, 0);
    QCOMPARE(find(TSMF::ProgramChange, 1).message, 0x00C0u);
    smf.setChannelProgram(2, 7); // no program change on channel 2: nothing changes
    QCOMPARE(find(TSMF::ProgramChange, 1).message, 0x00C0u);

    smf.addProgramChange(512, 3, 16, 128);
    QCOMPARE(smf.events().constLast().message, 0x7FCFu);
    QCOMPARE(smf.events().constLast().track, 3);
    smf.shiftEvents(10, 1);
    QCOMPARE(smf.eventAt(0).tick, 10);
    QCOMPARE(smf.eventAt(0).bar, 2);
    smf.removeTrack(0);
    QCOMPARE(smf.eventCount(), 1);
    QCOMPARE(smf.lastEventTick(), 522);
}

void tst_Smf::callbacksNeverReachFile()
{
    TMidiPlayList list;
    list.addNoteNum(60, 4, 0, true);
    TMidiPlayNote callback;
    callback.callBack = true;
    list.append(callback);
    list.addNoteNum(62, 4, 0, true);
    TSMF smf;
    smf.setDivision(96);
    smf.setPlayList(list, 0);
    smf.addMarker(256, 1, 9);
    smf.sortEvents();
    QCOMPARE(smf.eventCount(), 6);
    // The callback at 256 leaves no bytes; the marker is written as its one-byte form.
    const QByteArray bytes = written(smf);
    QVERIFY(bytes.contains(QByteArray::fromHex("00903c50""60903c00""00903e50""00f309""60903e00")));
}

void tst_Smf::noteStringsAtFarTimes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("track");
    QTest::addColumn<QString>("notes");

    // Bars counted in 3/16 on track 1, the file's metre 15/8 by the end: the closing rest
    // is at most one bar of the final metre.
    const QByteArray metreChanged = header(1, 3, 96) + chunk("MTrk", QByteArray::fromHex("00ff5804""03041808") + EndOfTrack)
        + chunk("MTrk", QByteArray::fromHex("00903c64""60803c40") + EndOfTrack)
        + chunk("MTrk", QByteArray::fromHex("00ff5804""0f031808") + EndOfTrack);
    QTest::newRow("metre changed between tracks") << metreChanged << 1 << QStringLiteral("L4N60 L1RL2R.L8R");
    // Division 256 in 4/4, so that file ticks are the reader's. C5 for a quarter after eight
    // whole notes of silence is written; D5 after 16384 more whole notes is not, nor the
    // silence before it.
    const QByteArray farNotes = header(0, 1, 256)
        + chunk("MTrk", QByteArray::fromHex("00ff5804""04021808"
                                            "c000""903c64""8200""803c40"
                                            "88808000""903e64""8200""803e40")
                            + EndOfTrack);
    QTest::newRow("note after hours of silence") << farNotes << 0 << (QStringLiteral("L1R").repeated(8) + QStringLiteral("L4N60 L2R."));
    // Division 256 in 4/4. A chord of C, E and G with B 3 ticks later, all released at 256:
    // a note-on within 5 ticks ends nothing.
    const QByteArray chord = header(0, 1, 256)
        + chunk("MTrk", QByteArray::fromHex("00ff5804""04021808"
                                            "00903c64""004064""004364""034764"
                                            "817d803c40""00804040""00804340""00804740")
                            + EndOfTrack);
    QTest::newRow("chord released together") << chord << 0 << QStringLiteral("L4N60 L4N64 L4N67 L4N71 L2R.");
    // C is never released: the next note-on, an eighth later, ends it.
    const QByteArray unreleased = header(0, 1, 256)
        + chunk("MTrk", QByteArray::fromHex("00ff5804""04021808"
                                            "00903c64""8100903e64""8100803e40")
                            + EndOfTrack);
    QTest::newRow("note ended by the next") << unreleased << 0 << QStringLiteral("L8N60 L8N62 L2R.");
}

void tst_Smf::noteStringsAtFarTimes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, track);
    QFETCH(QString, notes);
    TSMF smf;
    QCOMPARE(smf.loadFromBlob(bytes, -1), QString());
    QCOMPARE(smf.trackToNoteString(false, {track}, true, 0), notes);
}

void tst_Smf::filesAndResources()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("waltz.mid"));
    TSMF original;
    QCOMPARE(original.loadFromBlob(waltzFile(), -1), QString());
    QVERIFY(original.saveToFile(path));
    TSMF copy;
    QCOMPARE(copy.loadFromFile(path, -1), QString());
    QCOMPARE(notesOf(copy).size(), notesOf(original).size());

    const QString missing = folder.filePath(QStringLiteral("missing.mid"));
    QCOMPARE(copy.loadFromFile(missing, -1), QStringLiteral("Unable to open MIDI file %1").arg(missing));
    const QString damaged = folder.filePath(QStringLiteral("damaged.mid"));
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("MThd");
    file.close();
    QCOMPARE(copy.loadFromFile(damaged, -1),
             QStringLiteral("Unable to load MIDI file %1\nUnable to read MIDI header chunk.").arg(damaged));
    QVERIFY(!copy.saveToFile(folder.filePath(QStringLiteral("no/such/folder.mid"))));

    // The shipped pieces: a cadence in C major with its bass on track 3, a tune in A minor.
    TSMF cadence;
    QCOMPARE(cadence.loadFromResource(QStringLiteral("c10ap001.mid"), -1), QString());
    QCOMPARE(cadence.timeSig(), 8);
    QCOMPARE(cadence.keySignature().keyTonality, TTonalityNS::tonMajor);
    QCOMPARE(cadence.keySignature().keySignature.accidentals, 0);
    QCOMPARE(cadence.fileQuarterTempo(), 80);
    QCOMPARE(cadence.noteOnTicks(3), QList<int>({ 0, 512, 1024, 1536 }));
    TSMF tune;
    QCOMPARE(tune.loadFromResource(QStringLiteral("c10am001.mid"), -1), QString());
    QCOMPARE(tune.keySignature().keyTonality, TTonalityNS::tonHarmonicMinor);
    QCOMPARE(tune.barCount(), 5); // the end of track lies on the line after bar 4
    QCOMPARE(tune.trackToNoteString(false, { 1 }, true, 0),
             QStringLiteral("L4N69 L4N72 L4N76 L4N74 L4N72 L4N71 L2N69 L4N72 L4N74 L4N76 L4N68 L1N69 "));
}

void tst_Smf::generalMidiReset()
{
    TSMF smf(true);
    QCOMPARE(smf.loadFromResource(QStringLiteral("gmsetup.mid"), -1), QString());
    QCOMPARE(smf.division(), 96);
    QCOMPARE(smf.timeSig(), 8);
    QCOMPARE(smf.fileQuarterTempo(), 120);
    QCOMPARE(smf.eventAt(0).type, int(TSMF::Sysex));
    QCOMPARE(smf.eventAt(0).data, QByteArray::fromHex("f07e7f0901f7"));

    // Per channel, in channel order, a few ticks apart from tick 96: program 0 and pan 64
    // except on the drums' channel 10, volume 100, expression 127, reverb 40, chorus 0.
    QList<quint32> expected;
    for (int channel = 0; channel < 16; ++channel) {
        const bool drums = channel == 9;
        if (!drums)
            expected << (0xC0u | channel);
        expected << (0xB0u | channel | 7u << 8 | 100u << 16);
        if (!drums)
            expected << (0xB0u | channel | 10u << 8 | 64u << 16);
        expected << (0xB0u | channel | 11u << 8 | 127u << 16) << (0xB0u | channel | 91u << 8 | 40u << 16)
                 << (0xB0u | channel | 93u << 8);
    }
    QList<quint32> messages;
    int previousTick = 0;
    for (const TSMF::Event &event : smf.events()) {
        if (event.type != TSMF::ProgramChange && event.type != TSMF::Controller && event.type != TSMF::ChannelVolume)
            continue;
        QVERIFY(event.tick > previousTick);
        previousTick = event.tick;
        messages << event.message;
    }
    QCOMPARE(messages, expected);
    QCOMPARE(smf.events().at(3).tick, 256); // the first program change, 96 file ticks in
}

QTEST_GUILESS_MAIN(tst_Smf)
#include "tst_smf.moc"
