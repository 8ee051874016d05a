#include "sound/midi/smf.h"

#include <QtCore/QBuffer>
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

QTEST_GUILESS_MAIN(tst_Smf)
#include "tst_smf.moc"
