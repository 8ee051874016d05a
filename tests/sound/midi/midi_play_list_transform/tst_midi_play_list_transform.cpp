/*
 * Exercises the operations that move, respell, rearrange or generate a TMidiPlayList, along with
 * the clef choice of TMidiPlayPart. Most tests build a list from a short text notation, run an
 * operation on it and compare the outcome as note numbers, as a compact rhythm string or as
 * notation written back by the list. A slot whose name ends in _data fills the table for the test
 * of the same name, which then runs once for each row. The metres loaded before the first test are
 * the state the tests share, and the metronome test relies on them.
 */
#include "packaged_time_signatures.h"

#include "sound/midi/midi_play_list.h"
#include "sound/midi/midi_play_part.h"

#include <QtTest/QtTest>

namespace {

// In this notation a letter with no O before it lands in octave 5 with length code 4. A note
// number is 12 times the octave plus the pitch class, so "C" is 60, "O3 C" is 36 and "B-" is 70. O
// and L stay in force for the entries after them, and N gives a note number directly.
TMidiPlayList parsed(const QString &text, bool sharps = true)
{
    TMidiPlayList list;
    list.setNoteString(text, sharps);
    return list;
}

// Rests and markers come out as 0, the same value as the lowest MIDI note, so a test that must
// tell them apart has to ask isNote() as well.
QList<int> numbers(const TMidiPlayList &list)
{
    QList<int> result;
    for (const TMidiPlayNote &note : list)
        result.append(note.noteNum);
    return result;
}

// Lengths and kinds: "4" a note of code 4, "r4" a rest, "z4" a marker, "2." dotted.
QString rhythm(const TMidiPlayList &list)
{
    QStringList parts;
    for (const TMidiPlayNote &note : list) {
        // The marker flag is tested before the rest flag, so an entry with both set prints as "z".
        // The QString(count, character) constructor below repeats the dot, which makes an undotted
        // entry add nothing.
        const QString kind = note.callBack ? QStringLiteral("z") : note.rest ? QStringLiteral("r") : QString();
        parts.append(kind + QString::number(note.duration) + QString(note.dotted, QLatin1Char('.')));
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

// QtTest finds the tests through the meta-object and runs the private slots in the order of their
// declaration. A _data slot is tied to its test by name alone, so the two must be renamed
// together.
class TestMidiPlayListTransform : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this slot by its special name, once and before the tests. A failure here keeps
    // the tests from running.
    void initTestCase();

    void octaveSteps();
    void shiftOctaves();
    void fitToNoteRange_data();
    void fitToNoteRange();
    void fitToClefAndRange();
    void moveTowardsClef();
    void clefs_data();
    void clefs();
    void blockChord();
    void setPlayStyle();
    void chordPlayStyle_data();
    void chordPlayStyle();
    void transposeByInterval_data();
    void transposeByInterval();
    void transposeToStartPitch_data();
    void transposeToStartPitch();
    void metronomeBar_data();
    void metronomeBar();
    void keyCadence_data();
    void keyCadence();
    void spellForKey();
    void transposeInKey();
    void transposeKeys_data();
    void transposeKeys();
    void transposeToKeyDegree_data();
    void transposeToKeyDegree();
    void transposeToDegreeStart_data();
    void transposeToDegreeStart();

private:
    // Held as a member, not as a local of initTestCase(), so it lives as long as the test object.
    TPackagedTimeSignatures mMetres;
};

void TestMidiPlayListTransform::initTestCase()
{
    // The metronome reads the supplied metres and their groupings.
    const QString error = mMetres.load();
    // load() reports through its text: an empty string means success, anything else becomes the
    // failure message.
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestMidiPlayListTransform::octaveSteps()
{
    TMidiPlayList list = parsed(QStringLiteral("C R Z B-"));
    QVERIFY(list.octaveUp());
    QCOMPARE(numbers(list), QList<int>({ 72, 0, 0, 82 }));
    QCOMPARE(list.at(0).octave, 6);
    QCOMPARE(list.at(1).octave, 5); // rests and markers stay where they are
    QVERIFY(list.octaveDown());
    QVERIFY(list.octaveDown());
    QCOMPARE(numbers(list), QList<int>({ 48, 0, 0, 58 }));
    QCOMPARE(list.at(3).octave, 4);

    // The limits: no sounding note above 115 moves up, none below 12 moves down.
    TMidiPlayList high = parsed(QStringLiteral("N60 N115"));
    QVERIFY(high.octaveUp());
    // The step is refused for the list as a whole: 127 has no octave above it, so the 72 beside it
    // stays put too.
    QVERIFY(!high.octaveUp());
    QCOMPARE(numbers(high), QList<int>({ 72, 127 }));
    TMidiPlayList low = parsed(QStringLiteral("N12 N60"));
    QVERIFY(low.octaveDown());
    QVERIFY(!low.octaveDown());
    QCOMPARE(numbers(low), QList<int>({ 0, 48 }));
    // Note number 0 is still a sounding note, although rests carry the same number.
    QVERIFY(low.at(0).isNote());
}

void TestMidiPlayListTransform::shiftOctaves()
{
    TMidiPlayList list = parsed(QStringLiteral("O1 C O5 C"));
    // The first step turns 12 and 60 into 0 and 48, and the second is refused because 0 cannot go
    // lower. The list is therefore one octave down, not two, and three steps up from there give 36
    // and 84.
    list.shiftOctaves(-2);
    QCOMPARE(numbers(list), QList<int>({ 0, 48 }));

    // A refused step does not stop the ones after it from being tried.
    list.shiftOctaves(3);
    QCOMPARE(numbers(list), QList<int>({ 36, 84 }));
    list.shiftOctaves(0);
    QCOMPARE(numbers(list), QList<int>({ 36, 84 }));
}

void TestMidiPlayListTransform::fitToNoteRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    // Signed count of the octave steps really taken: positive for up, negative for down.
    QTest::addColumn<int>("moves");
    QTest::addColumn<QList<int>>("fitted");

    QTest::newRow("two octaves up") << "O3 C D E" << 60 << 81 << 2 << QList<int>({ 60, 62, 64 });
    QTest::newRow("one down") << "O7 C" << 60 << 81 << -1 << QList<int>({ 72 });
    QTest::newRow("already inside") << "C E G" << 60 << 81 << 0 << QList<int>({ 60, 64, 67 });
    // Up would give 66 and 90, down gives 42 and 66. Either way one note is inside, and the tie is
    // settled downwards.
    QTest::newRow("tie goes down") << "N54 N78" << 60 << 72 << -1 << QList<int>({ 42, 66 });
    // Down brings 84 to 72, inside the range, while up would give 48 and 96, both outside. The 36
    // is given up for the better count.
    QTest::newRow("wider than the range") << "O3 C O7 C" << 60 << 81 << -1 << QList<int>({ 24, 72 });
    // Neither way helps at first: the first entry's side decides, then the better way.
    QTest::newRow("all outside, first below") << "N40 N100" << 60 << 70 << 2 << QList<int>({ 64, 124 });
    // 100 lies above the range, so the steps go down: 88 and 28, then 76 and 16, then 64 and 4,
    // where 64 is inside at last.
    QTest::newRow("all outside, first above") << "N100 N40" << 60 << 70 << -3 << QList<int>({ 64, 4 });
    // Down would bring one note in, but the low note cannot go: nothing moves, nothing
    // is counted.
    QTest::newRow("refused step") << "N10 N70" << 55 << 65 << 0 << QList<int>({ 10, 70 });
    // No step can reach this range, so the octave limit ends the search: 72, 84, 96, 108, 120, and
    // 120 is above 115.
    QTest::newRow("stops at the top") << "N60" << 200 << 210 << 5 << QList<int>({ 120 });
    // The zeros of the rest and the marker must not count as notes below the range; only the move
    // from 36 to 48 matters.
    QTest::newRow("rests ignored") << "R O3 C Z" << 48 << 60 << 1 << QList<int>({ 0, 48, 0 });
    QTest::newRow("empty") << "" << 60 << 81 << 0 << QList<int>();
}

void TestMidiPlayListTransform::fitToNoteRange()
{
    // QFETCH finds the column by variable name and checks its type, so name and type must match
    // the addColumn() call exactly.
    QFETCH(QString, text);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, moves);
    QFETCH(QList<int>, fitted);

    TMidiPlayList list = parsed(text);
    QCOMPARE(list.fitToNoteRange(low, high), moves);
    QCOMPARE(numbers(list), fitted);
}

void TestMidiPlayListTransform::fitToClefAndRange()
{
    TMidiPlayList bass = parsed(QStringLiteral("C D E"));
    // clefs() counts 60 as inside the bass range, so it is the notes above it that make the octave
    // step down worthwhile.
    QCOMPARE(bass.fitToClef(1), -1);
    QCOMPARE(numbers(bass), QList<int>({ 48, 50, 52 }));

    TMidiPlayList range = parsed(QStringLiteral("O6 C D"));
    // One step down leaves 60 and 62, with 62 still above the upper limit of 60; the second brings
    // both notes inside at 48 and 50.
    QCOMPARE(range.fitToRange(TPitch(TNoteNameNS::nnC, 4), TPitch(TNoteNameNS::nnC, 5)), -2);
    QCOMPARE(numbers(range), QList<int>({ 48, 50 }));

    TMidiPlayList noClef = parsed(QStringLiteral("O2 C"));
    // Clef 4 stands for no clef and has no range to fit to, so even a very low note stays where it
    // is.
    QCOMPARE(noClef.fitToClef(4), 0);
    QCOMPARE(numbers(noClef), QList<int>({ 24 }));
}

void TestMidiPlayListTransform::moveTowardsClef()
{
    TMidiPlayList up = parsed(QStringLiteral("O4 B"));
    up.moveTowardsClef(0);
    QCOMPARE(numbers(up), QList<int>({ 71 }));

    // Up and down leave as many notes outside: the step goes down.
    TMidiPlayList down = parsed(QStringLiteral("O3 C"));
    // From 36 the choices are 48 and 24, both outside the treble range. The tie rule sends the
    // note down, away from the staff.
    down.moveTowardsClef(0);
    QCOMPARE(numbers(down), QList<int>({ 24 }));

    // Even a list inside the range takes its step.
    TMidiPlayList inside = parsed(QStringLiteral("O4 C"));
    // Since ties go down, the move from 48 to 60 shows that up left more notes inside than down to
    // 36 would have.
    inside.moveTowardsClef(1);
    QCOMPARE(numbers(inside), QList<int>({ 60 }));
}

void TestMidiPlayListTransform::clefs_data()
{
    QTest::addColumn<QString>("text");
    // The flags follow the parameter order of bestClef(), not the clef codes: bass is 1, tenor 3,
    // alto 2 and treble 0. A result of 4 means no clef was allowed.
    QTest::addColumn<QList<bool>>("allowed"); // bass, tenor, alto, treble
    QTest::addColumn<int>("clef");

    const QList<bool> all = { true, true, true, true };
    // Distances from the middle lines 71, 50, 60, 57: C5 E5 G5 is 22, 41, 11, 20.
    QTest::newRow("alto nearest") << "C E G" << all << 2;
    QTest::newRow("treble or bass") << "C E G" << QList<bool>({ true, false, false, true }) << 0;
    QTest::newRow("only tenor") << "C E G" << QList<bool>({ false, true, false, false }) << 3;
    QTest::newRow("low notes") << "O3 C E G" << all << 1;
    // Treble and alto are both 11 away from C5 and B5: the first visited stays.
    QTest::newRow("tie keeps treble") << "C B" << all << 0;
    QTest::newRow("none allowed") << "C E G" << QList<bool>({ false, false, false, false }) << 4;
    // With no notes the sums are all zero, and bass wins over tenor because it is visited first.
    QTest::newRow("empty list, first allowed") << "" << QList<bool>({ true, true, false, false }) << 1;
    QTest::newRow("rests count nothing") << "R R O3 C" << QList<bool>({ true, false, false, true }) << 1;
}

void TestMidiPlayListTransform::clefs()
{
    QFETCH(QString, text);
    QFETCH(QList<bool>, allowed);
    QFETCH(int, clef);

    QCOMPARE(parsed(text).bestClef(allowed.at(0), allowed.at(1), allowed.at(2), allowed.at(3)), clef);
    QCOMPARE(clefMiddleLineNote(0), 71);
    QCOMPARE(clefMiddleLineNote(4), 0);

    TMidiPlayPart part;
    part.setNotes(parsed(QStringLiteral("O3 C E G")));
    // chooseClef() both returns the clef and stores it in the part, so the result and the getter
    // are checked together.
    QCOMPARE(part.chooseClef(), 1);
    QCOMPARE(part.clef(), 1);

    // B4 and B6 lie just outside the treble staff's range, C5 and A5 inside.
    QCOMPARE(parsed(QStringLiteral("O4 B O5 C A O6 B R Z")).countInClefRange(0), 2);
    QCOMPARE(parsed(QStringLiteral("O3 E O5 C")).countInClefRange(1), 2);
    // An unknown clef code has an empty range and counts nothing, even for a note that sits in the
    // middle of the others.
    QCOMPARE(parsed(QStringLiteral("C")).countInClefRange(7), 0);
}

void TestMidiPlayListTransform::blockChord()
{
    const TMidiPlayList list = parsed(QStringLiteral("L8 C E G"));
    // toBlockChord() leaves its source alone and returns a changed copy, while makeBlockChord()
    // below works in place.
    const TMidiPlayList chord = list.toBlockChord();
    // Length 0 makes an entry start together with the next one, so only the last note carries
    // time. It becomes a whole note whatever the source had, here eighths.
    QCOMPARE(rhythm(chord), QStringLiteral("0 0 1"));
    QCOMPARE(rhythm(list), QStringLiteral("8 8 8"));

    // A marker at the end has no length: the last note closes the chord.
    TMidiPlayList withMarker = parsed(QStringLiteral("C E Z"));
    withMarker.makeBlockChord();
    QCOMPARE(rhythm(withMarker), QStringLiteral("0 1 z4"));
}

void TestMidiPlayListTransform::setPlayStyle()
{
    TMidiPlayList melodic = parsed(QStringLiteral("C E G Z"));
    // A false second argument reverses the whole list, so the marker moves to the front along with
    // the notes. The new length goes to the notes only; the marker keeps its 4.
    melodic.setPlayStyle(true, false, 8);
    QCOMPARE(numbers(melodic), QList<int>({ 0, 67, 64, 60 }));
    QCOMPARE(rhythm(melodic), QStringLiteral("z4 8 8 8"));

    TMidiPlayList kept = parsed(QStringLiteral("C E G"));
    kept.setPlayStyle(true, true, 2);
    QCOMPARE(numbers(kept), QList<int>({ 60, 64, 67 }));
    QCOMPARE(rhythm(kept), QStringLiteral("2 2 2"));

    TMidiPlayList harmonic = parsed(QStringLiteral("C E G"));
    // With the first argument false the notes form a block chord, and the false second argument no
    // longer reverses them.
    harmonic.setPlayStyle(false, false, 2);
    QCOMPARE(numbers(harmonic), QList<int>({ 60, 64, 67 }));
    QCOMPARE(rhythm(harmonic), QStringLiteral("0 0 2"));
}

void TestMidiPlayListTransform::chordPlayStyle_data()
{
    QTest::addColumn<int>("style");
    // Expected rhythm: arpeggio notes are quarters, a block chord lasts a half, and a quarter rest
    // separates the sections.
    QTest::addColumn<QString>("entries");

    QTest::newRow("block") << 0 << "0 0 2";
    QTest::newRow("arpeggio") << 1 << "4 4 4";
    QTest::newRow("arpeggio, block") << 2 << "4 4 4 r4 0 0 2";
    QTest::newRow("block, arpeggio") << 3 << "0 0 2 r4 4 4 4";
    QTest::newRow("block, arpeggio, block") << 4 << "0 0 2 r4 4 4 4 r4 0 0 2";
    QTest::newRow("arpeggio, block, arpeggio") << 5 << "4 4 4 r4 0 0 2 r4 4 4 4";
    // A style outside 0 to 5 empties the list instead of leaving the source chord in it.
    QTest::newRow("unknown style") << 6 << "";
    QTest::newRow("negative style") << -1 << "";
}

void TestMidiPlayListTransform::chordPlayStyle()
{
    QFETCH(int, style);
    QFETCH(QString, entries);

    TMidiPlayList list = parsed(QStringLiteral("L0 C E L1 G"));
    list.applyChordPlayStyle(style);
    QCOMPARE(rhythm(list), entries);
    for (const TMidiPlayNote &note : std::as_const(list)) {
        if (note.isNote())
            QVERIFY(note.noteNum == 60 || note.noteNum == 64 || note.noteNum == 67);
    }
}

void TestMidiPlayListTransform::transposeByInterval_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("result");

    using namespace TIntervalNameNS;
    // The interval fixes the letter as well as the distance: a major third above E is G#, not A
    // flat, though both are 68.
    QTest::newRow("major third up") << "C E G" << int(intMaj3) << 0 << "X1L4O5EG#B";
    QTest::newRow("perfect fifth down") << "C E G" << int(intPer5) << 1 << "X1L4O4FAO5C";
    // B5 is 71 and one semitone up is 72, where the octave number changes. The output therefore
    // has to name octave 6 and then go back to 5 for the D.
    QTest::newRow("minor second up") << "B C#" << int(intMin2) << 0 << "X1L4O6CO5D";
    // A real move drops the ~ mark. The unison and no-interval rows keep it, as they leave the
    // list untouched.
    QTest::newRow("octave down") << "F#~ R Z A" << int(intPer8) << 1 << "X1L4O4F#RZA";
    QTest::newRow("unison") << "C E~" << int(intUnison) << 0 << "X1L4O5CE~";
    QTest::newRow("no interval") << "C E~" << int(intNone) << 1 << "X1L4O5CE~";
}

void TestMidiPlayListTransform::transposeByInterval()
{
    QFETCH(QString, text);
    QFETCH(int, interval);
    QFETCH(int, direction);
    QFETCH(QString, result);

    TMidiPlayList list = parsed(text);
    list.transposeByInterval(TIntervalName(interval), direction);
    // With false the list writes letters; metronomeBar() passes true and gets N numbers instead.
    QCOMPARE(list.toNoteString(false), result);
    // Every number agrees with its new spelling.
    for (const TMidiPlayNote &note : std::as_const(list)) {
        if (note.isNote())
            QCOMPARE(note.noteNum, noteNameToMidi(note.noteName, note.octave));
    }
}

void TestMidiPlayListTransform::transposeToStartPitch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TPitch>("target");
    // The note on which the C of the figure lands, not necessarily the first note of the result.
    QTest::addColumn<int>("tonic");
    QTest::addColumn<QString>("result");

    using namespace TNoteNameNS;
    QTest::newRow("up a second") << "C E G" << TPitch(nnD, 5) << int(nnD) << "X1L4O5DF#A";
    QTest::newRow("down a second") << "C E G" << TPitch(nnBfl, 4) << int(nnBfl) << "X1L4O4B-O5DF";
    // From 60 to 43 is 17 semitones: an octave down to 48, then a fourth down to 43.
    QTest::newRow("an octave down first") << "C E G" << TPitch(nnG, 3) << int(nnG) << "X1L4O3GBO4D";
    // The figure starts on E, so 40 goes up two octaves to 64 and a fourth to 69. The same fourth
    // takes C to F, which is why the tonic is F while the first note is A.
    QTest::newRow("two octaves up first") << "O3 E G" << TPitch(nnA, 5) << int(nnF) << "X1L4O5AO6C";
    QTest::newRow("first sounding note leads") << "R Z C E" << TPitch(nnF, 5) << int(nnF) << "X1L4RZO5FA";
    QTest::newRow("same pitch") << "C E G" << TPitch(nnC, 5) << int(nnC) << "X1L4O5CEG";
    QTest::newRow("no target") << "C E G" << TPitch() << int(nnC) << "X1L4O5CEG";
    QTest::newRow("no notes") << "R Z" << TPitch(nnD, 5) << int(nnC) << "X1L4RZ";
}

void TestMidiPlayListTransform::transposeToStartPitch()
{
    QFETCH(QString, text);
    QFETCH(TPitch, target);
    QFETCH(int, tonic);
    QFETCH(QString, result);

    TMidiPlayList list = parsed(text);
    QCOMPARE(int(list.transposeToStartPitch(target)), tonic);
    QCOMPARE(list.toNoteString(false), result);
}

void TestMidiPlayListTransform::metronomeBar_data()
{
    QTest::addColumn<int>("timeSig");
    // 0 clicks on each beat, 1 on each group, 2 on the accent alone with a rest for what remains
    // of the bar; another value gives an empty list.
    QTest::addColumn<int>("mode"); // for the time signature's kind
    QTest::addColumn<int>("bars");
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<QString>("clicks");

    using namespace TTimeSigNS;
    // Accent 37 (D flat 3), beat 42 (G flat 3).
    QTest::newRow("4/4 beats") << int(ts44) << 0 << 1 << "S" << "X10L4N37N42N42N42";
    QTest::newRow("4/4 two bars") << int(ts44) << 0 << 2 << "S" << "X10L4N37N42N42N42N37N42N42N42";
    QTest::newRow("4/4 groups") << int(ts44) << 1 << 1 << "S" << "X10L2N37N42";
    // The grouping counts beats, so "3,1" makes a dotted half and a quarter, which still fill the
    // four quarters of the bar.
    QTest::newRow("4/4 other grouping") << int(ts44) << 1 << 1 << "3,1" << "X10L2N37.L4N42";
    QTest::newRow("4/4 accent only") << int(ts44) << 2 << 1 << "S" << "X10L2N37R";
    QTest::newRow("6/8 beats") << int(ts68) << 0 << 1 << "S" << "X10L8N37N42N42N42N42N42";
    QTest::newRow("6/8 groups") << int(ts68) << 1 << 1 << "S" << "X10L4N37.N42.";
    QTest::newRow("5/8 groups") << int(ts58) << 1 << 1 << "S" << "X10L4N37.N42";
    QTest::newRow("5/8 other grouping") << int(ts58) << 1 << 1 << "2,3" << "X10L4N37N42.";
    // Groups of 2 and 2 add up to four beats, but the bar has three, so the metre's own grouping
    // is used.
    QTest::newRow("bad grouping falls back") << int(ts34) << 1 << 1 << "2,2" << "X10L4N37N42N42";
    QTest::newRow("unknown mode") << int(ts34) << 3 << 1 << "S" << "";
    QTest::newRow("no bars") << int(ts44) << 0 << 0 << "S" << "";
}

void TestMidiPlayListTransform::metronomeBar()
{
    QFETCH(int, timeSig);
    QFETCH(int, mode);
    QFETCH(int, bars);
    QFETCH(QString, grouping);
    QFETCH(QString, clicks);

    // Each kind of time signature reads its own mode; the others are set to "no clicks".
    TMetronomeOptions settings;
    const auto unknown = TMetronomeOptions::Type(3);
    settings.type_simple = settings.type_compound = settings.type_other = unknown;
    const TTimeSigItem &item = TTimeSigData::timeSig(timeSig);
    // This must be a reference: the assignment below has to reach the settings object. If the
    // wrong kind were read, its unknown mode would give an empty bar and the comparison would
    // fail.
    auto &own = item.compound ? settings.type_compound : item.irregular ? settings.type_other : settings.type_simple;
    own = TMetronomeOptions::Type(mode);
    settings.start = 37;
    settings.beat = 42;

    const TMidiPlayList bar = TMidiPlayList::metronomeBar(settings, timeSig, bars, grouping);
    QCOMPARE(bar.toNoteString(true), clicks);
    for (const TMidiPlayNote &note : bar) {
        QCOMPARE(note.channel, 10);
        QVERIFY(note.accidental() <= 2); // spelled with flats
    }

    settings.start = 0;
    settings.beat = 0;
    const TMidiPlayList silent = TMidiPlayList::metronomeBar(settings, timeSig, bars, grouping);
    // Note number 0 turns a click into a rest, so the bar keeps its entries and timing but has no
    // sounding note.
    QCOMPARE(silent.size(), bar.size());
    QCOMPARE(silent.firstNoteIndex(), -1);
}

void TestMidiPlayListTransform::keyCadence_data()
{
    QTest::addColumn<TKey>("key");
    // 0 is the triad over its root an octave lower, 1 the tonic alone, 2 V-I and 3 V7-I. The
    // unknown kind 7 gives a triad, like 0.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("addRest");
    QTest::addColumn<int>("code");
    // The negated total length, so that the cadence ends at tick 0. Code 8 with a rest gives 1,200
    // + 1,200, hence -2400.
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("notes");
    QTest::addColumn<QString>("lengths");

    using namespace TTonalityNS;
    const TKey cMajor(tonMajor, 0, true);
    // Two half-note chords and a half rest, 4,800 ticks each at 9,600 to the whole note.
    QTest::newRow("V-I in C with rest") << cMajor << 2 << true << 2 << -14400
                                        << QList<int>({ 43, 55, 59, 67, 74, 36, 48, 60, 64, 72, 0 })
                                        << "0 0 0 0 2 0 0 0 0 2 r2";
    QTest::newRow("tonic of D") << TKey(tonMajor, 2, true) << 1 << false << 4 << -2400 << QList<int>({ 62 }) << "4";
    QTest::newRow("tonic of D with rest") << TKey(tonMajor, 2, true) << 1 << true << 8 << -2400 << QList<int>({ 62, 0 }) << "8 r8";
    // The 72 is the seventh of the chord, a C above the D in the bass.
    QTest::newRow("V7-I in G") << TKey(tonMajor, 1, true) << 3 << false << 4 << -4800
                               << QList<int>({ 50, 62, 66, 72, 81, 43, 55, 67, 71, 79 }) << "0 0 0 0 4 0 0 0 0 4";
    // The 68 is G sharp, the raised seventh degree that the harmonic minor brings to the V chord.
    QTest::newRow("V-I in A minor") << TKey(tonHarmonicMinor, 0, true) << 2 << false << 1 << -19200
                                    << QList<int>({ 52, 64, 68, 76, 83, 45, 57, 69, 72, 81 }) << "0 0 0 0 1 0 0 0 0 1";
    QTest::newRow("triad of A minor") << TKey(tonHarmonicMinor, 0, true) << 0 << false << 4 << -2400
                                      << QList<int>({ 57, 69, 72, 76 }) << "0 0 0 4";
    QTest::newRow("triad of E flat") << TKey(tonMajor, 3, false) << 7 << true << 4 << -4800
                                     << QList<int>({ 51, 63, 67, 70, 0 }) << "0 0 0 4 r4";
}

void TestMidiPlayListTransform::keyCadence()
{
    QFETCH(TKey, key);
    QFETCH(int, kind);
    QFETCH(bool, addRest);
    QFETCH(int, code);
    QFETCH(int, start);
    QFETCH(QList<int>, notes);
    QFETCH(QString, lengths);

    // The list starts with other notes to show that the cadence replaces the contents and is not
    // appended.
    TMidiPlayList list = parsed(QStringLiteral("C D E"));
    QCOMPARE(list.setKeyCadence(key, kind, addRest, code), start);
    QCOMPARE(numbers(list), notes);
    QCOMPARE(rhythm(list), lengths);
    for (const TMidiPlayNote &note : std::as_const(list)) {
        if (note.isNote())
            QCOMPARE(noteNameToMidi(note.noteName, note.octave), note.noteNum);
    }
}

void TestMidiPlayListTransform::spellForKey()
{
    TMidiPlayList list = parsed(QStringLiteral("G-~ D- E A B- R"), false);
    // Only names change here, not pitches. G flat and D flat have sharp names in D major, but A
    // sharp is not in that key, so B flat stays.
    list.spellForKey(TKey(TTonalityNS::tonMajor, 2, true));
    QCOMPARE(list.toNoteString(false), QStringLiteral("X1L4O5F#C#EAB-R"));

    // B sits an octave number lower than C flat.
    TMidiPlayList flat = parsed(QStringLiteral("C- C"));
    flat.spellForKey(TKey());
    QCOMPARE(flat.toNoteString(false), QStringLiteral("X1L4O4BO5C"));
    QCOMPARE(numbers(flat), QList<int>({ 59, 60 }));
}

void TestMidiPlayListTransform::transposeInKey()
{
    TMidiPlayList list = parsed(QStringLiteral("F~ C G R"));
    // The opposite of spellForKey(): the letters stay and the pitches follow the key signature, so
    // F goes from 65 to 66 and C from 60 to 61, while G is unaffected.
    list.transposeInKey(TKeySignature(2, true), TTonalityNS::tonMajor);
    QCOMPARE(list.toNoteString(false), QStringLiteral("X1L4O5F#C#GR"));
    QCOMPARE(numbers(list), QList<int>({ 66, 61, 67, 0 }));

    // The octave number stays, so a B sharp becomes the C of its own octave number.
    TMidiPlayList sharp = parsed(QStringLiteral("O4 B#"));
    sharp.transposeInKey(TKeySignature(0, true), TTonalityNS::tonMajor);
    QCOMPARE(sharp.toNoteString(false), QStringLiteral("X1L4O4C"));
    QCOMPARE(numbers(sharp), QList<int>({ 48 }));
}

void TestMidiPlayListTransform::transposeKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TKeySignature>("from");
    QTest::addColumn<TKeySignature>("to");
    QTest::addColumn<QString>("result");

    const TKeySignature c(0, true);
    // Notes outside the key keep their alteration against the scale degree: B flat is the lowered
    // seventh of C and becomes C natural, the lowered seventh of D. The raised fourth F# becomes
    // G# in the same way.
    QTest::newRow("C to D") << "C E G B- F# Z" << c << TKeySignature(2, true) << "X1L4O5DF#AO6CO5G#Z";
    QTest::newRow("D to C") << "D F# A C R" << TKeySignature(2, true) << c << "X1L4O5CEGO4B-R";
    QTest::newRow("C to E flat") << "G C# B" << c << TKeySignature(3, false) << "X1L4O5B-EO6D";
    // Down by the difference of the tonics' pitch classes (11), never folded to the
    // nearer way.
    QTest::newRow("B to C") << "B D# F#" << TKeySignature(5, true) << c << "X1L4O5CO4EG";
    // A double sharp on the new tonic would pass the double sharp: its other spelling
    // carries the alteration.
    QTest::newRow("C to F sharp") << "C* E" << c << TKeySignature(6, true) << "X1L4O5G#A#";
    // No sharps and no flats are the same key, so the sharps flag must not cause a move.
    QTest::newRow("same tonic") << "C E G" << c << TKeySignature(0, false) << "X1L4O5CEG";
}

void TestMidiPlayListTransform::transposeKeys()
{
    QFETCH(QString, text);
    QFETCH(TKeySignature, from);
    QFETCH(TKeySignature, to);
    QFETCH(QString, result);

    TMidiPlayList list = parsed(text);
    list.transpose(from, to, TTonalityNS::tonMajor);
    QCOMPARE(list.toNoteString(false), result);
    for (const TMidiPlayNote &note : std::as_const(list)) {
        if (note.isNote())
            QCOMPARE(noteNameToMidi(note.noteName, note.octave), note.noteNum);
    }
}

void TestMidiPlayListTransform::transposeToKeyDegree_data()
{
    QTest::addColumn<TKey>("key");
    QTest::addColumn<TScaDeg>("degree");
    QTest::addColumn<QString>("result");

    using namespace TTonalityNS;
    QTest::newRow("G major") << TKey(tonMajor, 1, true) << TScaDeg(1) << "X1L4O5GAB";
    // The figure keeps its own intervals and does not adapt to the key: the result has B natural
    // although F major has B flat.
    QTest::newRow("F major, second degree") << TKey(tonMajor, 1, false) << TScaDeg(2) << "X1L4O5GAB";
    QTest::newRow("B flat major") << TKey(tonMajor, 2, false) << TScaDeg(1) << "X1L4O5B-O6CD";
    QTest::newRow("C major, fifth degree") << TKey() << TScaDeg(5) << "X1L4O5GAB";
    QTest::newRow("C major") << TKey() << TScaDeg(1) << "X1L4O5CDE";
    QTest::newRow("C major, lowered second") << TKey() << TScaDeg(2, -1) << "X1L4O5D-E-F";
    // The degree is counted up from the tonic G5 (67): its sixth is E6 (76), lowered to 75. The
    // result is not folded back to a nearer octave.
    QTest::newRow("G major, lowered sixth") << TKey(tonMajor, 1, true) << TScaDeg(6, -1) << "X1L4O6E-FG";
    QTest::newRow("D major, raised fourth") << TKey(tonMajor, 2, true) << TScaDeg(4, 1) << "X1L4O5G#A#B#";
    QTest::newRow("C major, raised tonic") << TKey() << TScaDeg(1, 1) << "X1L4O5C#D#E#";
}

void TestMidiPlayListTransform::transposeToKeyDegree()
{
    QFETCH(TKey, key);
    QFETCH(TScaDeg, degree);
    QFETCH(QString, result);

    TMidiPlayList list = parsed(QStringLiteral("C D E"));
    list.transposeToKeyDegree(key, degree);
    QCOMPARE(list.toNoteString(false), result);
}

void TestMidiPlayListTransform::transposeToDegreeStart_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TPitch>("target");
    QTest::addColumn<int>("degree");
    // The major key in which the C of the figure, once moved, is the requested degree. The notes
    // themselves may leave that key, as the C# of the A row does in F major.
    QTest::addColumn<TKeySignature>("signature");
    QTest::addColumn<QString>("result");

    using namespace TNoteNameNS;
    // D is the tonic only of D major; the figure moves there and an octave down.
    QTest::newRow("tonic D") << "C E G" << TPitch(nnD, 4) << 1 << TKeySignature(2, true) << "X1L4O4DF#A";
    // A is the third degree only of F major: C moves to F, then up a major third to A.
    QTest::newRow("third degree A") << "C E G" << TPitch(nnA, 4) << 3 << TKeySignature(1, false) << "X1L4O4AO5C#E";
    // A figure starting on E (the third degree of C) with A as its first note: F major.
    QTest::newRow("figure on E") << "E G" << TPitch(nnA, 5) << 1 << TKeySignature(1, false) << "X1L4O5AO6C";
    QTest::newRow("C stays") << "C E G" << TPitch(nnC, 6) << 1 << TKeySignature(0, true) << "X1L4O6CEG";
    // Without a sounding note there is nothing to aim at the target: the list is unchanged and the
    // signature is that of C major.
    QTest::newRow("no notes") << "R Z" << TPitch(nnD, 4) << 1 << TKeySignature(0, true) << "X1L4RZ";
}

void TestMidiPlayListTransform::transposeToDegreeStart()
{
    QFETCH(QString, text);
    QFETCH(TPitch, target);
    QFETCH(int, degree);
    QFETCH(TKeySignature, signature);
    QFETCH(QString, result);

    TMidiPlayList list = parsed(text);
    const TKeySignature found = list.transposeToDegreeStart(target, degree);
    QCOMPARE(found.accidentals, signature.accidentals);
    if (signature.accidentals > 0) // C major may come from either side
        QCOMPARE(found.sharps, signature.sharps);
    QCOMPARE(list.toNoteString(false), result);
}

// Provides a main() with a QCoreApplication, so no display is needed. The moc output has to be
// included after the class, because Q_OBJECT is used in a source file and not in a header.
QTEST_GUILESS_MAIN(TestMidiPlayListTransform)
#include "tst_midi_play_list_transform.moc"
