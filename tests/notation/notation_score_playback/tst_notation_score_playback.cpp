/*
 * Checks how a score becomes MIDI data and how MIDI data and notation files become a score again.
 * The playback tests call the score or click on it, then read the queue of the one shared player
 * and count note-ons by track. The build and load tests skip the player: SMFBuild fills a list of
 * parts, and SMFLoad makes a score from such a list. The last tests open score files through the
 * media source and inspect the notes it yields. Score positions count 2400 units to a quarter,
 * while player ticks count 256, so expected numbers depend on which side is read.
 */
#include "../notation_score_cursor/cursor_score_fixture.h"
#include "../music_xml_schema/music_xml_schema.h"
#include "../zip_archive.h"

#include "core/task_result.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/io/notation_source.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/midi_play_parts.h"
#include "sound/midi/player/midi_play.h"

#include <QtCore/QBuffer>
#include <QtTest/QtTest>

using namespace TNotationMouseModeNS;
using namespace TNotationPlayModeNS;

namespace {

// Fills one 4/4 bar, so each bar adds four note-ons per part to the counts expected below.
const QString FourQuarters = QStringLiteral("4=C 4=D 4=E 4=F");

// Note-ons of the queue by track.
QMap<int, int> noteOnsByTrack(const TSMF &queue)
{
    // A track without note-ons gets no entry at all: value() then gives 0, and contains() tells
    // whether the track sounded.
    QMap<int, int> counts;
    for (const TSMF::Event &event : queue.events()) {
        if (event.type == TSMF::NoteOn)
            ++counts[event.track];
    }
    return counts;
}

// A compressed MusicXML file: the container pointing at the document.
QByteArray mxlArchive(const QByteArray &document)
{
    // The full-path in the container must equal the name of the second entry, since that is how a
    // reader finds the score inside the archive.
    return zipArchive({ { QStringLiteral("META-INF/container.xml"),
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<container><rootfiles>"
                          "<rootfile full-path=\"score.xml\"/></rootfiles></container>\n" },
                        { QStringLiteral("score.xml"), document } });
}

} // namespace

// One object serves all the tests, so the player and its recorder are shared by them and what one
// test queues must be stopped before the next.
class tst_NotationScorePlayback : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void playWithCountInAndMetronome_data();
    void playWithCountInAndMetronome();
    void playOnePartAndBar();
    void selectToPlayClickPlaysTheSelection_data();
    void selectToPlayClickPlaysTheSelection();
    void assignChannels();
    void defaultInstruments_data();
    void defaultInstruments();
    void tickToBarBeat();
    void smfLoadRebuildsTheScore();
    void smfLoadAnacrusisAndDrums();
    void notationSourceOpensEveryForm_data();
    void notationSourceOpensEveryForm();
    void notationSourceKeepsTheKeyOfMusicXml_data();
    void notationSourceKeepsTheKeyOfMusicXml();

private:
    // A member, not a local of initTestCase, because the player is given its address and uses it
    // throughout the run.
    TMidiOutputRecorder mOutput{ QStringLiteral("recorder") };
    // Owned by the audio system and only borrowed here; null until initTestCase has run.
    TMidiPlay *mPlayer = nullptr;
};

void tst_NotationScorePlayback::initTestCase()
{
    // Loaded before any score is made, as the tests that hover and click need a score laid out
    // with its symbols.
    notationFontsLoad();
    mPlayer = TAudioSystem::instance()->midiPlay();
    mPlayer->setOutput(&mOutput);
}

void tst_NotationScorePlayback::cleanup()
{
    // Qt Test runs this after each test function and each data row, also when a failed check has
    // returned early, so no row starts with the player still running.
    mPlayer->playStop();
}

void tst_NotationScorePlayback::playWithCountInAndMetronome_data()
{
    QTest::addColumn<bool>("metronome");
    QTest::addColumn<int>("clicks");
    QTest::newRow("count-in only") << false << 0;
    // Four bars of four beats give 16 clicks. The count-in has its own track and does not add to
    // them.
    QTest::newRow("with the metronome") << true << 16;
}

void tst_NotationScorePlayback::playWithCountInAndMetronome()
{
    QFETCH(bool, metronome);
    QFETCH(int, clicks);
    TCursorScore score(2, { FourQuarters, FourQuarters, FourQuarters, FourQuarters });
    score.playCountIn = 2;
    score.playMetronome = metronome;
    QVERIFY(score.Play());
    QVERIFY(mPlayer->isPlaying());
    const QMap<int, int> notes = noteOnsByTrack(mPlayer->queue());
    // Parts take tracks from 1 on, so the part at index 0 is on track 1. Each has 4 bars of 4
    // quarters, which makes 16.
    QCOMPARE(notes.value(1), 16);
    QCOMPARE(notes.value(2), 16);
    QCOMPARE(notes.value(TSMF::CountInTrack), 8); // two bars of 4/4
    QCOMPARE(notes.value(TSMF::MetronomeTrack), clicks);
    QCOMPARE(score.playPositionFirstPart, 0);
    QCOMPARE(score.playPositionLastPart, 1);

    // The first score is still playing here. A score with no parts must refuse to play and also
    // leave the player stopped.
    TCursorScore empty(0, {});
    QVERIFY(!empty.Play());
    QVERIFY(!mPlayer->isPlaying());
}

void tst_NotationScorePlayback::playOnePartAndBar()
{
    // The middle bar differs on purpose: 2 notes instead of 4 show which bar was played, and a
    // whole part comes to 4 + 2 + 4 = 10.
    TCursorScore score(2, { FourQuarters, QStringLiteral("2=G 2=A"), FourQuarters });
    score.playCountIn = 1;
    score.playMetronome = true;
    score.PlayOnePart(1);
    QMap<int, int> notes = noteOnsByTrack(mPlayer->queue());
    // Played alone, the part at index 1 is on track 1, because it is the only part in the queue.
    // The stored part range still uses the score's own index.
    QCOMPARE(notes.value(1), 10);
    QVERIFY(!notes.contains(2));
    QCOMPARE(score.playPositionFirstPart, 1);
    QCOMPARE(score.playPositionLastPart, 1);

    // One bar of the stored part: count-in bars, never the metronome; the range stays.
    score.PlayBar(1);
    notes = noteOnsByTrack(mPlayer->queue());
    // The bar index counts from 0, so this is the bar of two halves. Unlike after PlayOnePart, the
    // part's notes are on track 2 here.
    QCOMPARE(notes.value(2), 2);
    QCOMPARE(notes.value(TSMF::CountInTrack), 4);
    QVERIFY(!notes.contains(TSMF::MetronomeTrack));
    QCOMPARE(score.playPositionFirstPart, 1);

    score.PlayOnePart(5); // no such part: nothing new
    // The queue must still be the one PlayBar left, with the same counts on the same tracks.
    QCOMPARE(noteOnsByTrack(mPlayer->queue()), notes);
}

void tst_NotationScorePlayback::selectToPlayClickPlaysTheSelection_data()
{
    QTest::addColumn<int>("scope");
    QTest::addColumn<int>("notes");
    QTest::addColumn<int>("offset");

    // The click is on the second quarter of the second bar in the top part. A bar covers both
    // parts, 2 x 4 notes, and starts at 4 x 2400 = 9600.
    QTest::newRow("bar") << int(PlayBar) << 8 << 9600;
    QTest::newRow("measure") << int(PlayMeasure) << 4 << 9600;
    // The whole part is 3 bars of 4 notes and starts at 0, wherever in it the click falls.
    QTest::newRow("part") << int(PlayPart) << 12 << 0;
    // A single event starts at its own place: 9600 for the bar before it plus 2400 for the first
    // quarter.
    QTest::newRow("event") << int(PlayEvent) << 1 << 9600 + 2400;
}

void tst_NotationScorePlayback::selectToPlayClickPlaysTheSelection()
{
    QFETCH(int, scope);
    QFETCH(int, notes);
    QFETCH(int, offset);
    TCursorScore score(2, { FourQuarters, FourQuarters, FourQuarters });
    score.MouseModeSet(SelectToPlay, false);
    score.playMode = scope;
    const QPoint point = score.columnPoint(1, 2400, 0);
    // The hover comes first because it makes the selection that the click then plays; the check
    // below confirms it before the click.
    score.hover(point);
    QVERIFY(score.SelectionValid());
    score.clickAt(point);
    QVERIFY(mPlayer->isPlaying());
    int count = 0;
    // Sums over all tracks, so a note from another part or a count-in click would also change the
    // result.
    for (int value : noteOnsByTrack(mPlayer->queue()))
        count += value;
    QCOMPARE(count, notes);
    QCOMPARE(score.playOffset, offset);
}

void tst_NotationScorePlayback::assignChannels()
{
    TCursorScore score(4, { FourQuarters });
    // The four cases are a channel of its own, a duplicate, an unset channel (0) and the drum
    // channel.
    score.Part(0)->playChannel = 3;
    score.Part(1)->playChannel = 3;
    score.Part(2)->playChannel = 0;
    score.Part(3)->playChannel = 10;
    TMidiPlayParts parts;
    score.SMFBuild(parts, -1, true);
    QList<int> channels;
    for (const TMidiPlayPart &part : std::as_const(parts))
        channels.append(part.channel());
    // The first part keeps 3. The second asks for 3 as well and gets the lowest free channel, 1.
    // The third has none and gets the next free one, 2. The drum part stays on 10.
    QCOMPARE(channels, QList<int>({ 3, 1, 2, 10 }));
    QCOMPARE(parts.tempo, score.playTempo);
    QCOMPARE(parts.timeSig, 8);
}

void tst_NotationScorePlayback::defaultInstruments_data()
{
    QTest::addColumn<bool>("piano");
    QTest::addColumn<QList<int>>("instruments");

    QTest::newRow("own instruments") << false << QList<int>({ 41, 20, 36 });
    // The drum part on channel 10 keeps its sound.
    QTest::newRow("piano") << true << QList<int>({ 1, 1, 36 });
}

void tst_NotationScorePlayback::defaultInstruments()
{
    QFETCH(bool, piano);
    QFETCH(QList<int>, instruments);

    TCursorScore score(3, { FourQuarters });
    score.Part(0)->playInstrument = 41;
    score.Part(1)->playInstrument = 20;
    score.Part(2)->playInstrument = 36;
    // Only the channel makes this a drum part here; its clef is left as the fixture made it.
    score.Part(2)->playChannel = 10;
    score.defaultInstruments = piano;
    TMidiPlayParts parts;
    score.SMFBuild(parts, -1, true);
    QList<int> built;
    for (const TMidiPlayPart &part : std::as_const(parts))
        built.append(part.instrument());
    QCOMPARE(built, instruments);
}

void tst_NotationScorePlayback::tickToBarBeat()
{
    TCursorScore score(1, { FourQuarters, FourQuarters });
    int bar = 0;
    int beat = 0;
    int remainder = 0;
    // 556 ticks are two quarters of 256 and 44 ticks more, so the place is in the third beat. Bars
    // and beats are counted from 1.
    QVERIFY(score.PlayTickToBarBeat(256 + 300, bar, beat, remainder));
    QCOMPARE(bar, 1);
    QCOMPARE(beat, 3);
    // 1024 ticks fill the first bar, and 256 more reach the start of the second beat of bar 2, so
    // nothing remains.
    QVERIFY(score.PlayTickToBarBeat(1024 + 256, bar, beat, remainder));
    QCOMPARE(bar, 2);
    QCOMPARE(beat, 2);
    QCOMPARE(remainder, 0);
    QVERIFY(!score.PlayTickToBarBeat(-1, bar, beat, remainder));
    // Two bars end at tick 2048. Ticks before the start or beyond the end give false.
    QVERIFY(!score.PlayTickToBarBeat(3000, bar, beat, remainder)); // past the end
}

void tst_NotationScorePlayback::smfLoadRebuildsTheScore()
{
    TCursorScore source(2, { FourQuarters, QStringLiteral("2=G 2=A"), FourQuarters });
    source.KeySet(TKey(TTonalityNS::tonMajor, 2, true));
    source.playTempo = 132;
    // The second part gets a clef, name, channel, instrument and clef shift different from the
    // first, so that a value lost or taken from the wrong part shows up after loading.
    source.Part(1)->ClefSet(TClefTypeNS::ctBass);
    source.Part(1)->partName = QStringLiteral("Cello");
    source.Part(1)->playChannel = 3;
    source.Part(1)->playInstrument = 43;
    source.Part(1)->clefShift = -1;
    TMidiPlayParts parts;
    source.SMFBuild(parts, -1, false);

    // Starts without the fixture's bars and parts; SMFLoad has to create them from the list.
    THostedScore score;
    score.SMFLoad(parts);
    QCOMPARE(score.PartCount(), 2);
    QCOMPARE(score.BarCount(), 3);
    // The signed count is positive for sharps and negative for flats: 2 here, -1 for the one flat
    // in the anacrusis test.
    QCOMPARE(score.KeySigSigned(), 2);
    QCOMPARE(score.KeyGet().keyTonality, TTonalityNS::tonMajor);
    QCOMPARE(score.playTempo, 132);
    QCOMPARE(score.defaultMeter, 8);
    QCOMPARE(score.Part(1)->clefType, int(TClefTypeNS::ctBass));
    QCOMPARE(score.Part(1)->partName, QStringLiteral("Cello"));
    QCOMPARE(score.Part(1)->playChannel, 3);
    QCOMPARE(score.Part(1)->playInstrument, 43);
    QCOMPARE(score.Part(1)->KeySigGet(), source.KeySigGet());
    QCOMPARE(score.Part(1)->clefShift, -1);
    for (int p = 0; p < 2; ++p) {
        QCOMPARE(score.Part(p)->MeasureCount(), 3);
        // Compares the music as text, so a changed pitch or note value in the part fails here.
        QCOMPARE(score.Part(p)->PlayStringGet(0), source.Part(p)->PlayStringGet(0));
    }

    // Built again, the rebuilt score gives the same parts.
    TMidiPlayParts again;
    score.SMFBuild(again, -1, false);
    // Compared before the loop because QCOMPARE leaves the function on a mismatch, which keeps
    // at(i) within both lists.
    QCOMPARE(again.size(), parts.size());
    for (int i = 0; i < parts.size(); ++i) {
        QCOMPARE(again.at(i).notes().toNoteString(true), parts.at(i).notes().toNoteString(true));
        QCOMPARE(again.at(i).channel(), parts.at(i).channel());
        QCOMPARE(again.at(i).clef(), parts.at(i).clef());
        QCOMPARE(again.at(i).transpose(), parts.at(i).transpose());
    }
}

void tst_NotationScorePlayback::smfLoadAnacrusisAndDrums()
{
    TMidiPlayParts parts;
    parts.key = TKey(TTonalityNS::tonMajor, 1, false);
    // With this meter a full bar is 9600 units, four quarters, as the bar lengths below show.
    parts.timeSig = 8;
    parts.anacrusisTicks = 256; // a quarter
    parts.headerFlag = true;
    TMidiPlayPart melody;
    // Eight quarters are split by the anacrusis into 1 + 4 + 3, and the drum part has the same
    // length.
    melody.notes().appendNoteString(QStringLiteral("4=C 4=F 4=G 4=A 4=B- 4=A 4=G 4=F"), true);
    parts.append(melody);
    TMidiPlayPart drums(TMidiPlayPart::PercussionChannel, 38);
    drums.setClef(TClefTypeNS::ctPercussion);
    drums.notes().appendNoteString(QStringLiteral("4=C 4=C 4=C 4=C 4=C 4=C 4=C 4=C"), true);
    parts.append(drums);

    THostedScore score;
    score.SMFLoad(parts);
    // A quarter, a full bar and the three quarters that complete the anacrusis.
    QCOMPARE(score.BarCount(), 3);
    // The 256 ticks given above, converted to score units.
    QCOMPARE(score.anacrusisLength, 2400);
    QVERIFY(score.anacrusisCompensating);
    QCOMPARE(score.BarAt(0)->Length(), 2400);
    QCOMPARE(score.BarAt(1)->Length(), 9600);
    // The last bar is shortened to what the anacrusis leaves over: 9600 - 2400 = 7200.
    QCOMPARE(score.BarAt(2)->Length(), 7200);
    // The first and last bar together make one full bar, so three bars count as two.
    QCOMPARE(score.BarCountFull(), 2);
    // The counts match the notes exactly, so no rests were added to fill the short bars.
    const QList<int> eventsPerBar{ 1, 4, 3 };
    for (int b = 0; b < eventsPerBar.size(); ++b)
        QCOMPARE(score.Part(0)->MeasureAt(b)->VoiceAt(0)->Count(), eventsPerBar.at(b));

    const TNotationPart *kit = score.Part(1);
    QVERIFY(kit->StaffIsSingleLine());
    QCOMPARE(kit->playChannel, int(TMidiPlayPart::PercussionChannel));
    QCOMPARE(kit->playInstrument, 38);
    // The drum part carries no key signature although the score has one flat; the melody part
    // follows the score.
    QCOMPARE(kit->keySigCount, 0);
    QCOMPARE(kit->voiceOptions[0].stemDir, int(TNotationStemDirectionNS::StemUp));
    QCOMPARE(score.Part(0)->KeySigGet(), score.KeySigGet());
    QCOMPARE(score.KeySigSigned(), -1);
}

void tst_NotationScorePlayback::notationSourceOpensEveryForm_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("nativeCopy");

    TCursorScore score(1, { FourQuarters, QStringLiteral("1=G") });
    QTest::newRow("KDML") << score.SaveData(true) << true;
    QTest::newRow("native XML") << score.SaveData(false) << false;
    const QByteArray xml = score.MusicXmlData();
    QVERIFY(!xml.isEmpty());
    // The exported document is checked against the schema before it serves as input, so a faulty
    // export is reported as such and not as a failure to open.
    const QString invalid = musicXmlSchemaErrors(xml);
    QVERIFY2(invalid.isEmpty(), qPrintable(invalid));
    QTest::newRow("MusicXML") << xml << false;
    QTest::newRow("compressed MusicXML") << mxlArchive(xml) << false;
}

void tst_NotationScorePlayback::notationSourceOpensEveryForm()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, nativeCopy);
    // The format has to be recognised from the first 512 bytes alone, for the archive as well as
    // for the text forms.
    QVERIFY(TNotationSource::recognises(bytes.left(512)));
    // QBuffer works on the given array without copying it, so bytes must outlive the device and
    // the source.
    QBuffer device(&bytes);
    TNotationSource source(&device);
    TTaskResult result;
    QVERIFY2(source.open(&result), qPrintable(result.message()));
    QCOMPARE(source.durationMsecs(), 2); // the bar count
    // Four quarters 256 ticks apart, then the whole note of the second bar at 1024.
    QCOMPARE(source.smf().noteOnTicks(1), QList<int>({ 0, 256, 512, 768, 1024 }));
    int timeSig = 0;
    QVERIFY(source.metadataInt(TMediaSource::MetaTimeSig, &timeSig));
    QCOMPARE(timeSig, 8);

    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QVERIFY(source.encode(&encoded, &result));
    QVERIFY(encoded.data().startsWith("KDML"));
    // Encoding writes the native form whatever was opened. Only the KDML row gets its own bytes
    // back; the others are converted.
    QCOMPARE(encoded.data() == bytes, nativeCopy);

    // Has the native prefix but no valid content after it, so open() must return false and leave a
    // message.
    QByteArray broken("KDML nonsense");
    QBuffer brokenDevice(&broken);
    TNotationSource failing(&brokenDevice);
    QVERIFY(!failing.open(&result));
    QVERIFY(!result.message().isEmpty());
}

void tst_NotationScorePlayback::notationSourceKeepsTheKeyOfMusicXml_data()
{
    QTest::addColumn<int>("fifths");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("pitch");

    // Each row's note is the tonic in octave 4, with middle C as 60: G is 7 semitones above it,
    // hence 67. The rows vary both the signature and the mode, since the signature alone does not
    // tell major from minor.
    QTest::newRow("G major") << 1 << "major" << "G" << 67;
    QTest::newRow("A minor") << 0 << "minor" << "A" << 69;
    QTest::newRow("D minor") << -1 << "minor" << "D" << 62;
}

void tst_NotationScorePlayback::notationSourceKeepsTheKeyOfMusicXml()
{
    // A score plays in its own key, whatever its key and mode.
    QFETCH(int, fifths);
    QFETCH(QString, mode);
    QFETCH(QString, step);
    QFETCH(int, pitch);
    // One bar with a single whole note: divisions of 1 per quarter make its duration 4.
    QByteArray xml = QStringLiteral(
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><score-partwise version=\"3.1\">"
                         "<part-list><score-part id=\"P1\"><part-name>Piano</part-name></score-part></part-list>"
                         "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions>"
                         "<key><fifths>%1</fifths><mode>%2</mode></key><time><beats>4</beats><beat-type>4</beat-type>"
                         "</time><clef><sign>G</sign><line>2</line></clef></attributes><note><pitch><step>%3</step>"
                         "<octave>4</octave></pitch><duration>4</duration><type>whole</type></note></measure></part>"
                         "</score-partwise>")
                         .arg(fifths)
                         .arg(mode, step)
                         .toUtf8();
    QBuffer device(&xml);
    TNotationSource source(&device);
    TTaskResult result;
    QVERIFY2(source.open(&result), qPrintable(result.message()));
    QList<int> pitches;
    for (const TSMF::Event &event : source.smf().events()) {
        // The velocity is in bits 16 to 22 and the pitch in bits 8 to 14 of the message. A note-on
        // with velocity 0 means note-off in MIDI, so it is not counted as a sounding note.
        if (event.type == TSMF::NoteOn && ((event.message >> 16) & 0x7F) > 0)
            pitches.append(int((event.message >> 8) & 0x7F));
    }
    // Exactly one pitch may sound, and a transposition by any interval, even an octave, would
    // fail.
    QCOMPARE(pitches, QList<int>{pitch});
}

QTEST_MAIN(tst_NotationScorePlayback)
#include "tst_notation_score_playback.moc"
