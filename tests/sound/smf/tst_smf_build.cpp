/*
 * Builds songs in TSMF from short note strings and checks the events, ticks and velocities that
 * come out. Text goes through parsed into a play list, from there into a TSMF by setPlayList,
 * addPlayList, addPart or setParts, and notesOf or velocityAt reads the outcome back from the
 * event list. Ticks are the internal ones, 256 to a quarter, so a bar of 4/4 is 1024. A test
 * function with a _data partner runs once for each of its rows, after initTestCase has loaded the
 * time signatures.
 */
#include "sound/midi/smf.h"

#include "content/music/metronome_options.h"
#include "packaged_time_signatures.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/midi_play_parts.h"

#include <QtTest/QtTest>

#include <limits>

namespace {

// One note event reduced to what the expected rows spell out. The channel is counted from 1, not
// from 0 as in the status byte. Velocity is left out; velocityAt reads it.
struct Sounding
{
    int tick;
    int note;
    bool on;
    int channel;

    friend bool operator==(const Sounding &, const Sounding &) = default;
};

// Keeps the order of the event list, so comparing with an expected list also checks how events on
// the same tick are sorted. A negative track takes the notes of all tracks. Rests show up too, as
// note-offs of note 0.
QList<Sounding> notesOf(const TSMF &smf, int track = -1)
{
    QList<Sounding> notes;
    for (const TSMF::Event &event : smf.events()) {
        // The low byte of the message is the status, with the channel in its lower four bits; note
        // and velocity follow. 0x503C90 is note 60 at velocity 80 on channel 1.
        if ((event.type == TSMF::NoteOn || event.type == TSMF::NoteOff) && (track < 0 || event.track == track))
            notes.append({ event.tick, int((event.message >> 8) & 0x7F), event.type == TSMF::NoteOn, int(event.message & 0x0F) + 1 });
    }
    return notes;
}

TMidiPlayList parsed(const QString &text)
{
    TMidiPlayList list;
    list.parseNoteString(text, true);
    return list;
}

// The first match wins, so for a chord this is the velocity of whichever note is stored first. A
// missing note gives -1, which no velocity can equal, so the comparison fails.
int velocityAt(const TSMF &smf, int track, int tick)
{
    for (const TSMF::Event &event : smf.events()) {
        if (event.type == TSMF::NoteOn && event.track == track && event.tick == tick)
            return int(event.message >> 16);
    }
    return -1;
}

} // namespace

// Prints { 256, 60, false, 1 } as 256:60-ch1. The caller owns the returned array, which
// QTest::toString allocates with new[].
char *toString(const Sounding &note)
{
    return QTest::toString(QStringLiteral("%1:%2%3ch%4").arg(note.tick).arg(note.note).arg(note.on ? "+" : "-").arg(note.channel));
}

class tst_SmfBuild : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void playList_data();
    void playList();
    void tripletEndsOnTheBeat();
    void partsAndChannels_data();
    void partsAndChannels();
    void countInBeforePickup();
    void beatAccents();
    void trackToNoteString();
    void lateEntryKeepsItsPlace_data();
    void lateEntryKeepsItsPlace();
    void prependRestoresTempo();
    void programChangesForBareChannels();
    void jazzBacking();

private:
    // Filled once by initTestCase. The tests don't touch it directly, but as a member it outlives
    // each of them.
    TPackagedTimeSignatures mMetres;
};

void tst_SmfBuild::initTestCase()
{
    // load answers with an error text, empty on success. A failure here keeps Qt Test from running
    // the other functions.
    const QString error = mMetres.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_SmfBuild::playList_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<int>("transpose");
    QTest::addColumn<QList<Sounding>>("expected");
    QTest::addColumn<int>("end");

    // D starts on the tick where C stops, and the note-off sorts before the note-on. With a
    // repeated pitch the other order would silence the new note as it starts.
    QTest::newRow("two quarters") << "L4 C D" << 0 << QList<Sounding>{ { 0, 60, true, 1 }, { 256, 60, false, 1 }, { 256, 62, true, 1 }, { 512, 62, false, 1 } } << 512;
    QTest::newRow("transposed") << "L8 C" << 2 << QList<Sounding>{ { 0, 62, true, 1 }, { 128, 62, false, 1 } } << 128;
    QTest::newRow("tied quarters: one note") << "L4 C_ C" << 0 << QList<Sounding>{ { 0, 60, true, 1 }, { 512, 60, false, 1 } } << 512;
    // L0 notes wait for the next note that has a length and share its start and end. The note-off
    // of that last note, G, comes before those of C and E.
    QTest::newRow("chord of three") << "L0 C E L4 G" << 0
                                    << QList<Sounding>{ { 0, 60, true, 1 }, { 0, 64, true, 1 }, { 0, 67, true, 1 },
                                                        { 256, 67, false, 1 }, { 256, 60, false, 1 }, { 256, 64, false, 1 } }
                                    << 256;
    // The rest is marked at both ends, so it counts in the length of the piece.
    QTest::newRow("trailing rest") << "L4 C R" << 0
                                   << QList<Sounding>{ { 0, 60, true, 1 }, { 256, 60, false, 1 }, { 256, 0, false, 1 }, { 512, 0, false, 1 } }
                                   << 512;
    // The tie finds no second C to join, so the note keeps its own 256 ticks and the rest adds its
    // two marks at 256 and 512.
    QTest::newRow("tie ended by a rest") << "L4 C_ R" << 0
                                         << QList<Sounding>{ { 0, 60, true, 1 }, { 256, 60, false, 1 }, { 256, 0, false, 1 }, { 512, 0, false, 1 } }
                                         << 512;
    // A tuplet of huge counts lasts longer than an int counts ticks: the note ends at the
    // last tick, never before it starts (the separator is a byte a note string may hold).
    constexpr int lastTick = std::numeric_limits<int>::max();
    QTest::newRow("note longer than the ticks") << QStringLiteral("T1\x15" "6:22224222D") << 0
                                                << QList<Sounding>{ { 0, 62, true, 1 }, { lastTick, 62, false, 1 } } << lastTick;
    // C alone reaches the last tick, so D both starts and ends there. Its note-off then precedes
    // its note-on, as note-offs sort first within a tick.
    QTest::newRow("notes that together pass the last tick")
        << "T1:1:3000000 C D" << 0
        << QList<Sounding>{ { 0, 60, true, 1 }, { lastTick, 60, false, 1 }, { lastTick, 62, false, 1 }, { lastTick, 62, true, 1 } }
        << lastTick;
}

void tst_SmfBuild::playList()
{
    QFETCH(QString, notes);
    QFETCH(int, transpose);
    QFETCH(QList<Sounding>, expected);
    QFETCH(int, end);
    TSMF smf;
    // The returned end must agree with the tick of the last event, checked below. That is why a
    // trailing rest needs an event of its own.
    QCOMPARE(smf.addPlayList(parsed(notes), 0, 1, transpose), end);
    smf.sortEvents();
    QCOMPARE(notesOf(smf), expected);
    QCOMPARE(smf.lastEventTick(), end);
}

// Three quarters in the time of two last 512 / 3 = 170.67 ticks each. Rounding each note down
// would end the triplet at 510, rounding up at 513; the last note has to land on 512 exactly.
void tst_SmfBuild::tripletEndsOnTheBeat()
{
    TMidiPlayList list = parsed(QStringLiteral("L4 C D E"));
    const TDuration::NotationPosition positions[] = { TDuration::TupletFirst, TDuration::TupletInner, TDuration::TupletLast };
    for (int i = 0; i < 3; ++i) {
        list[i].tupletBase = 4;
        list[i].tupletLeft = 3;
        list[i].tupletRight = 2;
        list[i].tupletPosition = positions[i];
    }
    TSMF smf;
    QCOMPARE(smf.addPlayList(list, 0), 512);
    smf.sortEvents();
    QCOMPARE(notesOf(smf).constLast(), (Sounding{ 512, 64, false, 1 }));
}

void tst_SmfBuild::partsAndChannels_data()
{
    QTest::addColumn<QList<int>>("channels");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("below 16: kept") << QList<int>{ 3, 12, 15 } << QList<int>{ 3, 12, 15 };
    // A channel of 16 sets off the renumbering. New numbers are handed out in ascending order of
    // the old channels, not in the order of the parts, as the next row shows: 16 comes first there
    // and still gets 12, the highest.
    QTest::newRow("remapped in order") << QList<int>{ 3, 12, 16 } << QList<int>{ 1, 2, 3 };
    // Drums stay drums; the others are renumbered around channel 10.
    QTest::newRow("drums kept on 10") << QList<int>{ 16, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11 }
                                      << QList<int>{ 12, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11 };
    QList<int> all;
    for (int channel = 1; channel <= 16; ++channel)
        all << channel;
    // With sixteen channels in use there is no spare number to move to, so the channels stay and a
    // warning is logged.
    QTest::newRow("16 distinct channels: kept") << all << all;
}

void tst_SmfBuild::partsAndChannels()
{
    QFETCH(QList<int>, channels);
    QFETCH(QList<int>, expected);
    TMidiPlayParts parts;
    parts.timeSig = 8;
    parts.tempo = 90;
    for (int i = 0; i < channels.size(); ++i) {
        TMidiPlayPart part(channels.at(i), 5, i + 1);
        part.setNotes(parsed(QStringLiteral("L4 C")));
        part.setChannel(channels.at(i));
        parts.append(part);
    }
    // The expected warning must be announced before setParts runs. Qt Test also fails the row if
    // the message never arrives.
    if (channels.size() == 16)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be reampped, maxChannel: 16 channelCount: 16")));
    TSMF smf;
    QCOMPARE(smf.setParts(parts), 256);
    QCOMPARE(smf.tempo(), 90);
    QCOMPARE(parts.at(0).channel(), channels.at(0)); // the caller's parts stay as they were
    for (int i = 0; i < channels.size(); ++i) {
        // The part number given above, i + 1, becomes the track number.
        const QList<Sounding> notes = notesOf(smf, i + 1);
        QCOMPARE(notes.size(), 2);
        QCOMPARE(notes.at(0).channel, expected.at(i));
        bool hasProgram = false;
        for (const TSMF::Event &event : smf.events()) {
            if (event.track == i + 1 && event.type == TSMF::ProgramChange) {
                hasProgram = true;
                // Program 5 is counted from 1 and stored as 4 in the second byte; the lower four
                // bits hold the channel counted from 0. Channel 3 gives 0x04C2.
                QCOMPARE(event.message, quint32(0x04C0 | (expected.at(i) - 1)));
            }
        }
        // Drums on channel 10 get no program change.
        QCOMPARE(hasProgram, expected.at(i) != 10);
    }
}

void tst_SmfBuild::countInBeforePickup()
{
    // A one-beat pickup and a bar of 4/4, with one bar of count-in.
    TSMF smf;
    smf.setTimeSig(8);
    smf.setTempo(100);
    // The 256 is the length of the pickup, so the bar line falls after G.
    smf.setPlayList(parsed(QStringLiteral("L4 G L1 C")), 256);
    TMetronomeOptions options;
    options.start = 76;
    options.beat = 77;
    smf.addMetronome(0, 1, options, QString(), TSMF::NoTimeSig, 0, 20);
    QCOMPARE(smf.countInTicks(), 1024);
    // The pickup sounds inside the count-in, over its last beat: 1024 - 256 = 768. The first full
    // bar, and with it contentStartTick, is at 1024.
    QCOMPARE(notesOf(smf, 1).at(0), (Sounding{ 768, 67, true, 1 }));
    // Index 1 is the note-off of G, which shares tick 1024 with this note-on and sorts before it.
    QCOMPARE(notesOf(smf, 1).at(2), (Sounding{ 1024, 60, true, 1 }));
    QCOMPARE(smf.noteOnTicks(TSMF::CountInTrack), QList<int>({ 0, 256, 512, 768 }));
    QCOMPARE(notesOf(smf, TSMF::CountInTrack).at(0).note, 76);
    QCOMPARE(smf.contentStartTick(), 1024);

    // A count-in in another metre and tempo sets them on track 11 and restores the piece's.
    TSMF waltz;
    waltz.setTimeSig(8);
    waltz.setTempo(100);
    waltz.setPlayList(parsed(QStringLiteral("L1 C")), 0);
    waltz.addMetronome(1, 1, options, QString(), 7, 120, 20);
    QCOMPARE(waltz.countInTicks(), 768);
    QList<QPair<int, quint32>> changes;
    for (const TSMF::Event &event : waltz.events()) {
        if (event.type == TSMF::TimeSignature || event.type == TSMF::Tempo)
            changes.append({ event.tick, event.message });
    }
    // Tempo events hold microseconds per quarter: 60,000,000 / 120 = 500,000 for the count-in and
    // 60,000,000 / 100 = 600,000 for the piece. The piece's values return at 767, one tick before
    // its first note at 768, so they are in force when it sounds.
    QCOMPARE(changes, (QList<QPair<int, quint32>>{ { 0, 7u }, { 0, 500000u }, { 767, 8u }, { 767, 600000u } }));
    QCOMPARE(waltz.noteOnTicks(TSMF::MetronomeTrack), QList<int>({ 768, 1024, 1280, 1536 }));
}

void tst_SmfBuild::beatAccents()
{
    // 7/8 grouped 3,2,2: the group starts at 0, 384 and 640 get +20, +15 and +15.
    TSMF smf;
    smf.setTimeSig(21);
    // Eight eighths fill a bar of 7 * 128 = 896 ticks and put one note on the next bar line, which
    // shows that the pattern starts again.
    smf.setPlayList(parsed(QStringLiteral("L8 C C C C C C C C")), 0);
    smf.addBeatAccents(1, 20, 21, QStringLiteral("3,2,2"));
    QCOMPARE(velocityAt(smf, 1, 0), 100);
    // Notes between group starts keep the plain velocity of 80.
    QCOMPARE(velocityAt(smf, 1, 128), 80);
    QCOMPARE(velocityAt(smf, 1, 384), 95);
    QCOMPARE(velocityAt(smf, 1, 640), 95);
    QCOMPARE(velocityAt(smf, 1, 768), 80);
    QCOMPARE(velocityAt(smf, 1, 896), 100); // the next bar
}

void tst_SmfBuild::trackToNoteString()
{
    TSMF smf;
    smf.setTimeSig(8);
    smf.setPlayList(parsed(QStringLiteral("L4 C D")), 0);
    smf.sortEvents();
    // The notes end at 512, so a half rest fills the bar up to 1024. A track without events gives
    // an empty string, not a bar of rest.
    QCOMPARE(smf.trackToNoteString(false, { 1 }, true, 0), QStringLiteral("L4N60 L4N62 L2R"));
    QCOMPARE(smf.trackToNoteString(false, { 2 }, true, 0), QString());

    TMidiPlayParts parts;
    smf.toParts(parts);
    QCOMPARE(parts.size(), 1);
    QCOMPARE(parts.at(0).partNumber(), 1);
    // Both sides pass through toNoteString, so the comparison doesn't depend on how the text was
    // spelled.
    QCOMPARE(parts.at(0).notes().toNoteString(true), parsed(QStringLiteral("L4 N60 N62 L2 R")).toNoteString(true));
}

void tst_SmfBuild::lateEntryKeepsItsPlace_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("bars");

    QTest::newRow("after one bar") << 1024 << 2;
    QTest::newRow("after half a bar") << 512 << 2;
    QTest::newRow("after a dotted quarter") << 384 << 2;
    // The second part lasts one bar, so it ends at 1280 + 1024 = 2304 and is filled up to 3 * 1024
    // = 3072.
    QTest::newRow("after a bar and a quarter") << 1280 << 3;
    QTest::newRow("after a half and an eighth") << 640 << 2;
    QTest::newRow("after two bars") << 2048 << 3;
}

// A duet in 4/4 whose second part has no events at all before it enters: read from the file
// into parts, each part's notes start where they sounded and the part fills whole bars.
void tst_SmfBuild::lateEntryKeepsItsPlace()
{
    QFETCH(int, entry);
    QFETCH(int, bars);
    TSMF written;
    written.setTimeSig(8);
    written.setPlayList(parsed(QStringLiteral("L4 C D E F")), 0);
    written.addPlayList(parsed(QStringLiteral("L4 G A B C")), entry, 2, 0);
    written.sortEvents();
    TSMF read;
    QCOMPARE(read.loadFromBlob(written.toBytes(), -1), QString());
    QCOMPARE(read.timeSig(), 8);

    TMidiPlayParts parts;
    read.toParts(parts);
    QCOMPARE(parts.size(), 2);
    TSMF back;
    back.setTimeSig(8);
    QCOMPARE(back.addPart(parts.at(0), 0), 1024);
    // addPart returns the end of the filled last bar. Starting the part at its first note instead
    // of at tick 0 would show up here and in the note ticks below.
    QCOMPARE(back.addPart(parts.at(1), 0), bars * 1024);
    QCOMPARE(back.noteOnTicks(1), QList<int>({ 0, 256, 512, 768 }));
    QCOMPARE(back.noteOnTicks(2), QList<int>({ entry, entry + 256, entry + 512, entry + 768 }));
}

void tst_SmfBuild::prependRestoresTempo()
{
    TSMF question;
    question.setTimeSig(7);
    question.setTempo(60);
    question.setPlayList(parsed(QStringLiteral("L4 E")), 0);
    question.sortEvents();
    question.prependPlayList(parsed(QStringLiteral("L2 C")));
    QCOMPARE(question.startOffset(), 512);
    QCOMPARE(question.contentStartTick(), 512);
    QCOMPARE(notesOf(question, 1).at(0), (Sounding{ 0, 60, true, 1 }));
    QCOMPARE(notesOf(question, 1).at(2), (Sounding{ 512, 64, true, 1 }));
    QList<QPair<int, quint32>> changes;
    for (const TSMF::Event &event : question.events()) {
        if (event.type == TSMF::TimeSignature || event.type == TSMF::Tempo)
            changes.append({ event.tick, event.message });
    }
    // The question's metre and tempo are set where it begins, after the half note of 512 ticks.
    // Tempo 60 is 1,000,000 microseconds per quarter.
    QCOMPARE(changes, (QList<QPair<int, quint32>>{ { 512, 7u }, { 512, 1000000u } }));
}

void tst_SmfBuild::programChangesForBareChannels()
{
    TMidiPlayList list = parsed(QStringLiteral("L4 C"));
    TMidiPlayList drums = parsed(QStringLiteral("L4 C"));
    // A channel set on the note overrides the track's own choice, so track 2 plays drums.
    drums[0].channel = 10;
    TSMF smf;
    smf.addPlayList(list, 0, 1);
    smf.addPlayList(drums, 0, 2);
    smf.addProgramChange(0, 3, 2, 5);
    smf.addPlayList([] {
        TMidiPlayList second;
        second.parseNoteString(QStringLiteral("L4 D"), true);
        second[0].channel = 2;
        return second;
    }(), 256, 3);
    smf.sortEvents();
    smf.ensureProgramChanges(1);
    QList<quint32> programs;
    for (const TSMF::Event &event : smf.events()) {
        if (event.type == TSMF::ProgramChange)
            programs.append(event.message);
    }
    QCOMPARE(programs, QList<quint32>({ 0x00C0u, 0x04C1u })); // channel 1 given one; 2 had one; drums none
}

void tst_SmfBuild::jazzBacking()
{
    TSMF smf;
    for (int track = 1; track <= 5; ++track) {
        TMidiPlayList list = parsed(QStringLiteral("L4 C"));
        // Tracks 2 and 5 play drums on channel 10; tracks 1, 3 and 4 share channel 2.
        list[0].channel = track == 2 || track == 5 ? 10 : 2;
        smf.addPlayList(list, 0, track);
    }
    smf.addProgramChange(0, 1, 2, 33);
    smf.sortEvents();
    smf.adjustJazChoPro(true, false, true, true);
    QList<int> tracks;
    for (const TSMF::Event &event : smf.events()) {
        // Gathers each track once, whatever order the events have; sorting afterwards makes the
        // list comparable.
        if (!tracks.contains(event.track))
            tracks.append(event.track);
    }
    std::sort(tracks.begin(), tracks.end());
    QCOMPARE(tracks, QList<int>({ 1, 2, 3 }));
    QCOMPARE(velocityAt(smf, 1, 0), 60);
    QCOMPARE(velocityAt(smf, 2, 0), 45);
    // Program 33 went in as 0x20C1 on channel 2 and is replaced in place, with the channel kept.
    QCOMPARE(smf.eventAt(0).message, 0x01C1u); // without bass, program 1 counted from 0
}

// Supplies a main with a QCoreApplication and no GUI. The moc include after it is needed because a
// class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_SmfBuild)
#include "tst_smf_build.moc"
