/*
 * Loads notes written as play strings into a TNotationPart and checks how they spread over
 * measures, voices and events. The results are compared as short texts such as "2@4800", a
 * duration and its position, on a scale where a whole note is 9600 long. Bar lengths come from a
 * fixed meter, from the bars of a score or from nowhere, in which case all notes land in one
 * measure. The later tests go the other way and read a part back as a note list, a play string or
 * MIDI play parts with channel, volume and transposition.
 */
#include "../notation_bar/bar_metres.h"
#include "../notation_voice/voice_text.h"

#include "content/music/time_sig.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_parts.h"

#include <QtTest/QtTest>

#include <memory>

using namespace TNotationStemDirectionNS;
using namespace TNotationTupletPositionNS;

class tst_NotationPartPlay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void meterBarsAreFilledExactly_data();
    void meterBarsAreFilledExactly();
    void tiedNotesCrossBarLines();
    void chordsBecomeOneEvent();
    void tripletAdvancesByItsGroup();
    void longNoteIsNotSplit();
    void withoutBarsAllGoesToMeasureZero();
    void markersAreSkipped();
    void loadingVoiceTwoKeepsVoiceOne();
    void barSourceGivesBarLengths();
    void playStringRoundTrip();
    void playPartsPerVoice();
    void playPartSettings_data();
    void playPartSettings();

private:
    // Loaded once in initTestCase(). If that fails, QtTest skips the test functions instead of
    // running them without metres.
    TBarMetres metres;
};

namespace {

// In the strings used here L sets the length of the notes after it, R is a rest, a dot lengthens
// the note before it by half and an underscore ties a note to the next.
TMidiPlayList notes(const QString &text)
{
    TMidiPlayList list;
    list.appendNoteString(text, true);
    return list;
}

// Each measure's voice as voiceToText, measures joined by " | ".
QString partText(const TNotationPart &part, int voiceIndex)
{
    QStringList measures;
    for (int i = 0; i < part.MeasureCount(); ++i) {
        const TNotationMeasure *measure = part.MeasureAt(i);
        // A measure that lacks the voice gives an empty text, so the texts between the separators
        // still line up with the measure numbers.
        measures << (voiceIndex < measure->VoiceCount() ? voiceToText(*measure->VoiceAt(voiceIndex)) : QString());
    }
    return measures.join(QStringLiteral(" | "));
}

} // namespace

void tst_NotationPartPlay::initTestCase()
{
    const QString error = metres.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_NotationPartPlay::meterBarsAreFilledExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("meter");
    QTest::addColumn<QString>("expected");

    // The two halves take 4800 each and reach 9600, the length of 4/4, so the E opens measure 1 at
    // 0. The four quarters then step by 2400.
    QTest::newRow("two bars of 4/4") << QStringLiteral("L2CD L4EFGA") << int(TTimeSigNS::ts44)
                                     << QStringLiteral("2@0 2@4800 | 4@0 4@2400 4@4800 4@7200");
    // The last measure is left short: no rests are added after the E.
    QTest::newRow("one more note starts a bar") << QStringLiteral("L2CDE") << int(TTimeSigNS::ts44)
                                                << QStringLiteral("2@0 2@4800 | 2@0");
    // A 6/8 bar is 7200 long. Two dotted quarters of 3600 fill the first; three eighths of 1200
    // and a dotted quarter rest fill the second.
    QTest::newRow("dotted notes in 6/8") << QStringLiteral("L4C.D. L8EFG L4R.") << int(TTimeSigNS::ts68)
                                         << QStringLiteral("4.@0 4.@3600 | 8@0 8@1200 8@2400 4.r@3600");
}

void tst_NotationPartPlay::meterBarsAreFilledExactly()
{
    QFETCH(QString, text);
    QFETCH(int, meter);
    QFETCH(QString, expected);

    TNotationPart part;
    part.PlayNotesLoadMeter(notes(text), meter, 0, StemUp, true);
    QCOMPARE(partText(part, 0), expected);
    // Measures added during the load must get the meter and stem direction too, not just the first
    // one.
    for (int i = 0; i < part.MeasureCount(); ++i) {
        QCOMPARE(part.MeasureAt(i)->meterCode, meter);
        QCOMPARE(part.MeasureAt(i)->VoiceAt(0)->stemDirection, int(StemUp));
    }
}

void tst_NotationPartPlay::tiedNotesCrossBarLines()
{
    TNotationPart part;
    part.PlayNotesLoadMeter(notes(QStringLiteral("L2CD_ L2DE")), TTimeSigNS::ts44, 0, StemEither, true);
    QCOMPARE(part.MeasureCount(), 2);
    const TNotationEvent *last = part.MeasureAt(0)->VoiceAt(0)->Event(1);
    const TNotationEvent *first = part.MeasureAt(1)->VoiceAt(0)->Event(0);
    QCOMPARE(last->NoteAt(0)->noteName, int(TNoteNameNS::nnD));
    // The tie is kept on the note it starts from, so the D that ends measure 0 carries it and the
    // D it leads to has none.
    QVERIFY(last->NoteAt(0)->tieState != 0);
    QCOMPARE(first->NoteAt(0)->noteName, int(TNoteNameNS::nnD));
    QCOMPARE(first->NoteAt(0)->tieState, 0);
    // Read back, the tie is still there.
    TMidiPlayList back;
    part.PlayNotesGet(back, 0);
    QCOMPARE(back.size(), 4);
    QVERIFY(back.at(1).tied);
    QVERIFY(!back.at(2).tied);
}

void tst_NotationPartPlay::chordsBecomeOneEvent()
{
    TNotationPart part;
    // Notes under L0 sound together with the next note that has a length. C and E join the half
    // note G, so four list entries become two events, and the rest starts at 4800.
    const TMidiPlayList list = notes(QStringLiteral("L0CE L2G L2R"));
    QCOMPARE(list.size(), 4);
    part.PlayNotesLoadMeter(list, TTimeSigNS::ts44, 0, StemEither, true);
    const TNotationVoice *voice = part.MeasureAt(0)->VoiceAt(0);
    QCOMPARE(voiceToText(*voice), QStringLiteral("2@0 2r@4800"));
    QCOMPARE(voice->Event(0)->NoteCount(), 3);
    QCOMPARE(voice->Event(0)->NoteAt(2)->noteName, int(TNoteNameNS::nnG));
}

void tst_NotationPartPlay::tripletAdvancesByItsGroup()
{
    TNotationPart part;
    // Three L12 notes share the time of one quarter, 2400 / 3 = 800 each, and come out as eighths
    // marked S, M and E for the start, middle and end of the group. With the F at 2400 and the G
    // at 4800 they fill exactly one 4/4 bar.
    part.PlayNotesLoadMeter(notes(QStringLiteral("L12CDE L4F L2G")), TTimeSigNS::ts44, 0, StemEither, true);
    QCOMPARE(part.MeasureCount(), 1);
    const TNotationVoice *voice = part.MeasureAt(0)->VoiceAt(0);
    QCOMPARE(voiceToText(*voice), QStringLiteral("8/S@0 8/M@800 8/E@1600 4@2400 2@4800"));
}

void tst_NotationPartPlay::longNoteIsNotSplit()
{
    TNotationPart part;
    // The numbers 0 and 3 are the first and last entry to load, both included. The return value is
    // the index after the last one loaded, here 4.
    const int next = part.PlayNotesLoadRange(notes(QStringLiteral("L2C. L2DEF")), 0, 3, nullptr, TTimeSigNS::ts34, 0,
                                             StemEither, true, QStringLiteral("3"), QStringLiteral("1+1+1"), false);
    QCOMPARE(next, 4);
    // 3/4: the dotted half fills bar 1; the half notes run past the bar lines.
    QCOMPARE(partText(part, 0), QStringLiteral("2.@0 | 2@0 2@4800 | 2@0"));
    // Checked on measure 1 because the load itself starts that measure: the settings have to reach
    // it as well as the first.
    QCOMPARE(part.MeasureAt(1)->beamGrouping, QStringLiteral("3"));
    QCOMPARE(part.MeasureAt(1)->beatGrouping, QStringLiteral("1+1+1"));
    QVERIFY(!part.MeasureAt(1)->timeSigCopyBar);

    // A range stops where it is told and says where to go on.
    TNotationPart partial;
    // Entries 1 and 2 are D and E. They are placed from 0 on, whatever came before them in the
    // list, and 3 is the index of the F.
    QCOMPARE(partial.PlayNotesLoadRange(notes(QStringLiteral("L4CDEFG")), 1, 2, nullptr, TTimeSigNS::ts44, 0,
                                        StemEither, true, QString(), QString(), true),
             3);
    QCOMPARE(partText(partial, 0), QStringLiteral("4@0 4@2400"));
}

void tst_NotationPartPlay::withoutBarsAllGoesToMeasureZero()
{
    TNotationPart part;
    part.MeasureAdd(-1);
    voiceFromText(*part.MeasureAt(0)->Voice(0), QStringLiteral("1=C"));
    // A null bar source sets no bar lines, so the three whole notes run on to 19200 in measure 0.
    // Their positions count from 0 again and not from the end of the C already there, hence two
    // entries at 0.
    part.PlayNotesLoad(notes(QStringLiteral("L1DEF")), nullptr, 0, StemDown, false);
    QCOMPARE(part.MeasureCount(), 1);
    // Not emptied first: the entries follow what was there.
    QCOMPARE(voiceToText(*part.MeasureAt(0)->VoiceAt(0)), QStringLiteral("1@0 1@0 1@9600 1@19200"));
    QCOMPARE(part.MeasureAt(0)->VoiceAt(0)->stemDirection, int(StemDown));
}

void tst_NotationPartPlay::markersAreSkipped()
{
    TNotationPart part;
    // A Z gives no event and takes no time: D still follows C at 4800, and the Z after the full
    // bar starts no further measure.
    part.PlayNotesLoadMeter(notes(QStringLiteral("L2CZDZ")), TTimeSigNS::ts44, 0, StemEither, true);
    QCOMPARE(partText(part, 0), QStringLiteral("2@0 2@4800"));
}

void tst_NotationPartPlay::loadingVoiceTwoKeepsVoiceOne()
{
    TNotationPart part;
    part.PlayNotesLoadMeter(notes(QStringLiteral("L1CD")), TTimeSigNS::ts44, 0, StemUp, true);
    part.PlayNotesLoadMeter(notes(QStringLiteral("L2EF L2GA")), TTimeSigNS::ts44, 1, StemDown, true);
    // The clear flag is set here too, but for voice 1 it reaches only the measures being written.
    // B replaces E and F in measure 0, while G and A stay in measure 1.
    part.PlayNotesLoadMeter(notes(QStringLiteral("L1B")), TTimeSigNS::ts44, 1, StemDown, true);
    QCOMPARE(part.MeasureCount(), 2);
    QCOMPARE(partText(part, 0), QStringLiteral("1@0 | 1@0"));
    // Bar by bar: the second load replaced bar 1 only.
    QCOMPARE(partText(part, 1), QStringLiteral("1@0 | 2@0 2@4800"));
    QCOMPARE(part.MeasureAt(0)->VoiceAt(1)->voiceIndex, 1);

    // Voice 0 with clear starts over.
    part.PlayNotesLoadMeter(notes(QStringLiteral("L1E")), TTimeSigNS::ts44, 0, StemUp, true);
    // Clearing through voice 0 removes the measures themselves, so measure 1 and the second voice
    // of measure 0 are gone as well. A part with several voices has to be loaded with voice 0
    // first.
    QCOMPARE(part.MeasureCount(), 1);
    QCOMPARE(part.MeasureAt(0)->VoiceCount(), 1);
}

void tst_NotationPartPlay::barSourceGivesBarLengths()
{
    TNotationScore score;
    // An irregular length other than 0 decides how long the bar is; with 0 the meter code does.
    // Bar() also creates the bars, as the score starts empty.
    score.Bar(0)->irregularBarLength = 2400;
    score.Bar(1)->irregularBarLength = 0;
    score.Bar(1)->meterCode = TTimeSigNS::ts44;
    score.Bar(2)->irregularBarLength = 0;
    score.Bar(2)->meterCode = TTimeSigNS::ts34;
    TNotationPart part;
    part.PlayStringLoad(QStringLiteral("L4C L2DE L4F L2G"), &score, 0, StemEither, true);
    // An upbeat of one quarter, a bar of 4/4 and one of 3/4 that the last half note
    // overruns.
    QCOMPARE(partText(part, 0), QStringLiteral("4@0 | 2@0 2@4800 | 4@0 2@2400"));
    // F and G take 2400 + 4800 = 7200, just the length of 3/4, so the notes end with the third bar
    // and the score gains no fourth.
    QCOMPARE(score.BarCount(), 3);
    // The measures take the bars' meters.
    QCOMPARE(part.MeasureAt(0)->irregularBarLength, 2400);
    QCOMPARE(part.MeasureAt(2)->meterCode, int(TTimeSigNS::ts34));
    QCOMPARE(part.MeasureAt(2)->VoiceAt(0)->Event(1)->NoteAt(0)->noteName, int(TNoteNameNS::nnG));

    // A measure that keeps its own meter is left alone.
    TNotationPart own;
    own.MeasureAdd(-1)->timeSigCopyBar = false;
    own.MeasureAt(0)->meterCode = TTimeSigNS::ts68;
    // The clear flag has to be false: a cleared load into voice 0 starts over, and the measure
    // prepared with its own meter would be lost.
    own.PlayStringLoad(QStringLiteral("L4C"), &score, 0, StemEither, false);
    QCOMPARE(own.MeasureAt(0)->meterCode, int(TTimeSigNS::ts68));
    QCOMPARE(own.MeasureAt(0)->irregularBarLength, 0);
}

void tst_NotationPartPlay::playStringRoundTrip()
{
    TNotationPart part;
    const QString text = QStringLiteral("L4CDEF L2GA");
    part.PlayNotesLoadMeter(notes(text), TTimeSigNS::ts44, 0, StemEither, true);
    TMidiPlayList back;
    part.PlayNotesGet(back, 0);
    QVERIFY(back.equals(notes(text), false));
    // Only the number of notes is compared, since the string may be written differently from the
    // one loaded and still mean the same.
    QCOMPARE(notes(part.PlayStringGet(0)).size(), 6);
}

void tst_NotationPartPlay::playPartsPerVoice()
{
    TNotationPart part;
    part.partName = QStringLiteral("Violin");
    part.PlayNotesLoadMeter(notes(QStringLiteral("L1CD")), TTimeSigNS::ts44, 0, StemUp, true);
    TMidiPlayParts parts;
    part.PlayPartsGet(parts);
    QCOMPARE(parts.size(), 1);
    // With a single voice the label names just the part; a voice number is added once there are
    // two.
    QCOMPARE(parts.at(0).label(), QStringLiteral("Part 1"));
    QCOMPARE(parts.at(0).name(), QStringLiteral("Violin"));
    QCOMPARE(parts.at(0).partNumber(), 1);
    QCOMPARE(parts.at(0).notes().size(), 2);

    part.PlayNotesLoadMeter(notes(QStringLiteral("L2EF")), TTimeSigNS::ts44, 1, StemDown, true);
    // Stands for a part already in the list. Appending must leave it alone, so the two voices land
    // at indexes 2 and 3.
    parts.append(TMidiPlayPart());
    part.PlayPartsAppend(parts, 3);
    QCOMPARE(parts.size(), 4);
    QCOMPARE(parts.at(2).label(), QStringLiteral("Part 3 Voice 1"));
    QCOMPARE(parts.at(3).label(), QStringLiteral("Part 3 Voice 2"));
    // The measure without voice 2 plays a bar of rests: the voices stay in time.
    const TMidiPlayList &second = parts.at(3).notes();
    // E and F account for 512 ticks each. The other 1024 must come from rests in place of measure
    // 1, which has no second voice.
    int ticks = 0;
    for (const TMidiPlayNote &entry : second)
        ticks += entry.ticks();
    QCOMPARE(ticks, 2 * 1024); // two bars at 1,024 to the whole note
    QVERIFY(second.size() > 2);
    QVERIFY(!second.at(1).rest);
    for (int i = 2; i < second.size(); ++i)
        QVERIFY(second.at(i).rest);

    // A part without measures still adds one play part, with a label but no notes.
    TNotationPart empty;
    parts.clear();
    empty.PlayPartsAppend(parts, 2);
    QCOMPARE(parts.size(), 1);
    QVERIFY(parts.at(0).notes().isEmpty());
    QCOMPARE(parts.at(0).label(), QStringLiteral("Part 2"));
}

void tst_NotationPartPlay::playPartSettings_data()
{
    QTest::addColumn<int>("clef");
    QTest::addColumn<int>("clefShift");
    QTest::addColumn<int>("keyRange");
    QTest::addColumn<int>("transpose");

    // Semitones: the clef's octave less the octaves the instrument is written above its sound.
    QTest::newRow("key range: the clef's octave") << int(TClefTypeNS::ctTreble) << -1 << 35 << -12;
    QTest::newRow("guitar: an octave below the written notes") << int(TClefTypeNS::ctTreble) << 0 << 12 << -12;
    QTest::newRow("piccolo: an octave above") << int(TClefTypeNS::ctTreble) << 0 << 17 << 12;
    // Both shifts add up: 12 for the clef's octave and 24 for the instrument give 36.
    QTest::newRow("glockenspiel with an octave clef") << int(TClefTypeNS::ctTreble) << 1 << 24 << 36;
    // A number without a known shift adds nothing, which leaves the clef's 12.
    QTest::newRow("unknown key range: the clef's octave") << int(TClefTypeNS::ctTreble) << 1 << 999 << 12;
    QTest::newRow("no key range, octave clef") << int(TClefTypeNS::ctBass) << 1 << 0 << 12;
    QTest::newRow("no key range, plain clef") << int(TClefTypeNS::ctTreble) << 0 << 0 << 0;
    // The clef shift of 1 would give 12 on another clef; the percussion clef forces 0.
    QTest::newRow("percussion never transposes") << int(TClefTypeNS::ctPercussion) << 1 << 0 << 0;
}

void tst_NotationPartPlay::playPartSettings()
{
    QFETCH(int, clef);
    QFETCH(int, clefShift);
    QFETCH(int, keyRange);
    QFETCH(int, transpose);

    TNotationPart part;
    part.clefType = clef;
    part.clefShift = clefShift;
    part.instrumentKeyRangeNum = keyRange;
    // MIDI reserves channel 10 for percussion.
    part.playChannel = clef == TClefTypeNS::ctPercussion ? 10 : 4;
    part.playChannelVolume = 70;
    part.playInstrument = clef == TClefTypeNS::ctPercussion ? 42 : 41;
    part.PlayNotesLoadMeter(notes(QStringLiteral("L2CR")), TTimeSigNS::ts44, 0, StemEither, true);

    TMidiPlayPart playPart;
    part.PlayNotesGet(playPart.notes(), 0);
    part.PlayPartFill(playPart, 5);
    QCOMPARE(playPart.partNumber(), 5);
    QCOMPARE(playPart.clef(), clef);
    QCOMPARE(playPart.channel(), part.playChannel);
    QCOMPARE(playPart.volume(), 70);
    QCOMPARE(playPart.instrument(), part.playInstrument);
    QCOMPARE(playPart.transpose(), transpose);
    // The entries carry the channel themselves, besides the one set on the play part.
    QCOMPARE(playPart.notes().at(0).channel, part.playChannel);
    // On percussion the instrument number is the note to strike, so the written C is played as 42.
    if (clef == TClefTypeNS::ctPercussion)
        QCOMPARE(playPart.notes().at(0).noteNum, 42);
}

QTEST_MAIN(tst_NotationPartPlay)
#include "tst_notation_part_play.moc"
