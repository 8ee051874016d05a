/*
 * Tests the play note, the list that holds such notes, and the parts and part collection built on
 * that list. Most tests build their input with parsed(), so the note string reader has to work
 * before a failure here says anything about the method under test. The results are then reduced to
 * plain integer lists by numbers() or codes(), or checked entry by entry. Where a slot has a
 * partner ending in _data, Qt Test runs it once per row, and QFETCH picks up the columns by name.
 * The test class holds no state, so the slots don't depend on their order. Lengths appear both as
 * codes (4 for a quarter, 0 for a chord member) and as ticks, with 256 ticks to a quarter.
 */
#include "sound/midi/midi_play_list.h"
#include "sound/midi/midi_play_parts.h"

#include <QtTest/QtTest>

namespace {

// Sharps are preferred here, which matters just for entries given by number, as letters in the
// text bring their own spelling. A fresh list is filled for each call, so no octave, length or
// channel carries over.
TMidiPlayList parsed(const QString &text)
{
    TMidiPlayList list;
    list.setNoteString(text, true);
    return list;
}

// Rests and markers aren't filtered out. In a list read from text they come through as 0, so "C R
// D" gives 60, 0, 62 and the positions still match the list.
QList<int> numbers(const QList<TMidiPlayNote> &list)
{
    QList<int> result;
    for (const TMidiPlayNote &note : list)
        result.append(note.noteNum);
    return result;
}

// Returns the length code and not the ticks, so dots and tuplet counts don't show: a dotted
// quarter and a plain one both give 4.
QList<int> codes(const QList<TMidiPlayNote> &list)
{
    QList<int> result;
    for (const TMidiPlayNote &note : list)
        result.append(note.duration);
    return result;
}

// Sets the fields directly instead of reading text, which allows combinations such as counts of 3
// and 2 without a base (-1). Number and name keep their defaults, since the lengths don't depend
// on them.
TMidiPlayNote tupletNote(int code, int base, int left, int right)
{
    TMidiPlayNote note;
    note.duration = code;
    note.tupletBase = base;
    note.tupletLeft = left;
    note.tupletRight = right;
    return note;
}

} // namespace

// Qt Test finds the private slots through the meta-object, so a new test has to be declared there
// to run. A data slot must be named after its test plus _data.
class TestMidiPlayList : public QObject
{
    Q_OBJECT

private slots:
    // The play note.
    void noteLengths_data();
    void noteLengths();
    void noteSpelling();
    void noteCompare_data();
    void noteCompare();
    void noteEqualityIgnoresCourtesy();
    void noteProperties();

    // Building.
    void addEntries();
    void addRestTicks_data();
    void addRestTicks();
    void chordAndPitches();
    void reorder();

    // Queries.
    void emptyList();
    void firstIndexes();
    void lengths();
    void groupLengths_data();
    void groupLengths();
    void shape_data();
    void shape();
    void prefersSharps_data();
    void prefersSharps();
    void span_data();
    void span();
    void notesAboveAndBelow();
    void displayString();

    // Editing.
    void setDurations();
    void setNoteNum();

    // Parts.
    void partVolume_data();
    void partVolume();
    void partChannelsAndInstruments();
    void partLengths();
    void parts();
};

// A plain length is 1024 divided by the code, and dots add a half, then a quarter, of it: 256 +
// 128 + 64 = 448 for two dots. A tuplet then scales by right over left, so an eighth in 3:2 is 128
// * 2 / 3 = 85.33.
void TestMidiPlayList::noteLengths_data()
{
    QTest::addColumn<TMidiPlayNote>("note");
    QTest::addColumn<double>("exact");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<bool>("tuplet");

    TMidiPlayNote quarter;
    quarter.duration = 4;
    TMidiPlayNote dotted = quarter;
    dotted.dotted = 2;
    // Code 5 stands for the breve, 2048 ticks, and isn't divided into 1024. One dot makes it 2048
    // + 1024 = 3072.
    TMidiPlayNote breve;
    breve.duration = 5;
    breve.dotted = 1;
    // A marker takes no time, whatever length code or tuplet fields it carries, and isn't counted
    // as a tuplet entry either.
    TMidiPlayNote marker = quarter;
    marker.callBack = true;
    TMidiPlayNote markerTuplet = tupletNote(8, 8, 3, 2);
    markerTuplet.callBack = true;
    TMidiPlayNote restTuplet = tupletNote(8, 8, 3, 2);
    restTuplet.rest = true;

    QTest::newRow("quarter") << quarter << 256.0 << 256 << false;
    QTest::newRow("double-dotted quarter") << dotted << 448.0 << 448 << false;
    QTest::newRow("dotted breve") << breve << 3072.0 << 3072 << false;
    QTest::newRow("chord member") << TMidiPlayNote() << 0.0 << 0 << false;
    QTest::newRow("marker") << marker << 0.0 << 0 << false;
    QTest::newRow("triplet eighth") << tupletNote(8, 8, 3, 2) << 256.0 / 3.0 << 85 << true;
    QTest::newRow("triplet rest") << restTuplet << 256.0 / 3.0 << 85 << true;
    QTest::newRow("marker in a tuplet") << markerTuplet << 0.0 << 0 << false;
    QTest::newRow("quintuplet sixteenth") << tupletNote(16, 16, 5, 4) << 51.2 << 51 << true;
    // Code 3 by itself is a third of a whole, 341.33 ticks, and no tuplet. The base decides that,
    // not the odd length.
    QTest::newRow("code 3") << tupletNote(3, -1, 0, 0) << 1024.0 / 3.0 << 341 << false;
    // With base -1 the counts are ignored, so the eighth keeps its full 128 ticks.
    QTest::newRow("counts without base") << tupletNote(8, -1, 3, 2) << 128.0 << 128 << false;
    // A negative count goes through the same formula: 128 * 2 / -3 = -85.33. The integer form is
    // -85, so it isn't floored to -86.
    QTest::newRow("negative count") << tupletNote(8, 8, -3, 2) << -256.0 / 3.0 << -85 << false;
}

void TestMidiPlayList::noteLengths()
{
    QFETCH(TMidiPlayNote, note);
    QFETCH(double, exact);
    QFETCH(int, ticks);
    QFETCH(bool, tuplet);

    // Thirds and fifths of a tick have no exact binary form, so the double is compared within a
    // small tolerance, while the integer ticks must match exactly.
    QVERIFY(qAbs(note.exactTicks() - exact) < 1e-9);
    QCOMPARE(note.ticks(), ticks);
    QCOMPARE(note.isTuplet(), tuplet);
}

// Follows one note through several changes, so each block starts from what the previous one left.
// Number, name, octave and the rest flag have to stay in step: 61 gives octave 61 / 12 = 5 and,
// with sharps, C sharp. The accidental is 1 for a flat, 2 for a natural or no name, and 3 for a
// sharp.
void TestMidiPlayList::noteSpelling()
{
    TMidiPlayNote note;
    note.setNoteNum(61, true);
    QCOMPARE(note.noteName, TNoteNameNS::nnCsh);
    QCOMPARE(note.octave, 5);
    QCOMPARE(note.accidental(), 3);
    // The argument is just the fallback for notes without an accidental. A sharp answers true even
    // when the fallback is false.
    QVERIFY(note.isSharpSpelling(false));

    note.setNoteNum(70, false);
    QCOMPARE(note.noteName, TNoteNameNS::nnBfl);
    QVERIFY(!note.isSharpSpelling(true));

    // A number below zero makes a rest and clears number, octave and name, so nothing of the
    // earlier B flat remains.
    note.setNoteNum(-3, true);
    QVERIFY(note.isRest());
    QCOMPARE(note.noteNum, 0);
    QCOMPARE(note.octave, 0);
    QCOMPARE(note.noteName, TNoteNameNS::nnNone);
    QCOMPARE(note.accidental(), 2);
    QVERIFY(note.isSharpSpelling(true));
    QCOMPARE(note.pitch(), TPitch());

    // A name brings the note back and sets its number; the octave is where C flat
    // crosses the line.
    note.setPitch(TPitch(TNoteNameNS::nnCfl, 6, true));
    QVERIFY(note.isNote());
    QCOMPARE(note.noteNum, 71);
    QCOMPARE(note.pitch(), TPitch(TNoteNameNS::nnCfl, 6, true));
    QCOMPARE(note.accidental(), 1);

    // Setting no name turns the note into a rest, and the octave passed along doesn't give it a
    // number.
    note.setNoteNameOctave(TNoteNameNS::nnNone, 4);
    QVERIFY(note.isRest());
    QCOMPARE(note.noteNum, 0);

    // A double sharp raises by two: 3 * 12 + 7 + 2 = 45. Giving the rest a name makes it a note
    // again.
    note.setNoteNameOctave(TNoteNameNS::nnGshsh, 3);
    QCOMPARE(note.noteNum, 45);
    // The octave is a plain field, and writing it leaves the number stale. updateNoteNum() works
    // the number out again from name and octave, 45 + 12 = 57.
    note.octave = 4;
    note.updateNoteNum();
    QCOMPARE(note.noteNum, 57);
    QVERIFY(note.isSharpSpelling(false));

    TMidiPlayNote natural;
    natural.setNoteNum(60, false);
    QVERIFY(natural.isSharpSpelling(true));
    QVERIFY(!natural.isSharpSpelling(false));

    // A marker may carry a name, but it is ignored: F sharp still reports the natural value 2.
    // Code that handles "not a note" as a rest would wrongly take in markers.
    TMidiPlayNote marker;
    marker.callBack = true;
    marker.noteName = TNoteNameNS::nnFsh;
    QCOMPARE(marker.accidental(), 2);
    QVERIFY(!marker.isNote());
    QVERIFY(!marker.isRest());
}

// The order column is the sign expected for first against second. By number, just the key counts;
// by name, the octave comes first and then the spelling.
void TestMidiPlayList::noteCompare_data()
{
    QTest::addColumn<QString>("pair");
    QTest::addColumn<bool>("byNumber");
    QTest::addColumn<int>("order");

    QTest::newRow("lower number") << "C D" << true << -1;
    QTest::newRow("same number other name") << "C# D-" << true << 0;
    QTest::newRow("same number by name") << "C# D-" << false << -1;
    QTest::newRow("octave first") << "O6 C O5 B" << false << 1;
    // B sharp 5 and C 6 are both number 72. By name the lower octave wins, so the result is -1
    // although the keys are equal.
    QTest::newRow("B sharp against C") << "B# >C" << false << -1;
    QTest::newRow("note above rest") << "C R" << true << 1;
    QTest::newRow("rest below note") << "R C" << false << -1;
    QTest::newRow("two rests") << "L8R L2R" << true << 0;
    QTest::newRow("note above marker") << "C Z" << false << 1;
    // Rests and markers rank equal to each other and below any real note.
    QTest::newRow("marker and rest") << "Z R" << true << 0;
    // Lengths never take part.
    QTest::newRow("lengths ignored") << "L2C L8C" << true << 0;
}

// Each pair is compared in both directions, and the swapped result must be the exact negative.
// Sorting with compare() relies on that symmetry.
void TestMidiPlayList::noteCompare()
{
    QFETCH(QString, pair);
    QFETCH(bool, byNumber);
    QFETCH(int, order);

    const TMidiPlayList list = parsed(pair);
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).compare(list.at(1), byNumber), order);
    QCOMPARE(list.at(1).compare(list.at(0), byNumber), -order);
}

// The text yields a plain F sharp, then one with a courtesy accidental, and from index 2 on
// entries that differ in dots, velocity, channel or tuplet. Just the courtesy one may equal the
// first.
void TestMidiPlayList::noteEqualityIgnoresCourtesy()
{
    const TMidiPlayList list = parsed(QStringLiteral("F# F#~ F#. ^F# X2F# L12 F#"));
    QVERIFY(list.at(0) == list.at(1));
    for (int i = 2; i < list.size(); ++i)
        QVERIFY2(!(list.at(0) == list.at(i)), qPrintable(QString::number(i)));

    // The place within a tuplet is left out of equality as well, while a tie counts. Tests that
    // care about the position must therefore check it separately.
    TMidiPlayNote positioned = list.at(0);
    positioned.tupletPosition = TDuration::TupletLast;
    QVERIFY(positioned == list.at(0));
    TMidiPlayNote tied = list.at(0);
    tied.tied = true;
    QVERIFY(!(tied == list.at(0)));
}

// Pins down names and order of the gadget's properties. Renaming or moving one breaks this list,
// and with it any code that reaches the properties by name or index.
void TestMidiPlayList::noteProperties()
{
    const QMetaObject &meta = TMidiPlayNote::staticMetaObject;
    const QStringList expected = { "callBack", "channel", "noteNum", "noteName", "octave", "courtesy", "tied", "velocity",
                                   "duration", "dotted", "rest", "tupletBase", "tupletRight", "tupletLeft", "tupletPosition" };
    QStringList names;
    // Starting at propertyOffset() leaves out properties inherited from a base gadget, so the
    // duration fields in the expected list must be declared by the note type itself.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        names.append(QString::fromLatin1(meta.property(i).name()));
    QCOMPARE(names, expected);

    TMidiPlayNote note(TDuration(8, 1, true));
    QCOMPARE(note.channel, 1);
    QCOMPARE(note.octave, 5);
    QCOMPARE(note.velocity, 80);
    QCOMPARE(note.noteName, TNoteNameNS::nnNone);
    // Writes the position as an int through the meta-object, which works only if the enum property
    // accepts that conversion. The comparison on the next line shows that the value arrived.
    meta.property(meta.indexOfProperty("tupletPosition")).writeOnGadget(&note, int(TDuration::TupletInner));
    QCOMPARE(note.tupletPosition, TDuration::TupletInner);
    QCOMPARE(meta.property(meta.indexOfProperty("dotted")).readOnGadget(&note).toInt(), 1);
    QCOMPARE(QMetaType::fromName("TMidiPlayNote"), QMetaType::fromType<TMidiPlayNote>());
}

// Covers the three ways to append: by name, by number and by pitch. The numbers follow from octave
// * 12 plus the step: E flat 4 is 48 + 3 = 51 and A sharp 3 is 36 + 10 = 46. Number 0, the rest
// flag or an empty pitch each yield a rest.
void TestMidiPlayList::addEntries()
{
    TMidiPlayList list;
    list.addNote(TNoteNameNS::nnEfl, 4, 8, false, 1);
    list.addNote(TNoteNameNS::nnG, 4, 2, true);
    list.addNoteNum(66, 16, 0, false);
    list.addNoteNum(0, 4, 1, true);
    list.addPitch(TPitch(TNoteNameNS::nnAsh, 3, true), 1, 2);
    list.addPitch(TPitch(), 4);

    QCOMPARE(numbers(list), QList<int>({ 51, 0, 66, 0, 46, 0 }));
    QCOMPARE(codes(list), QList<int>({ 8, 2, 16, 4, 1, 4 }));
    QCOMPARE(list.at(0).dotted, 1);
    QVERIFY(list.at(1).isRest());
    // The last argument asked for flats, so 66 is spelled G flat instead of F sharp.
    QCOMPARE(list.at(2).noteName, TNoteNameNS::nnGfl);
    QVERIFY(list.at(3).isRest());
    QCOMPARE(list.at(3).noteName, TNoteNameNS::nnNone);
    QCOMPARE(list.at(3).dotted, 1);
    QVERIFY(list.at(4).courtesy);
    QCOMPARE(list.at(4).dotted, 2);
    QVERIFY(list.at(5).isRest());
}

// The span uses a finer unit than ticks(): a whole is 9600 here and a thirty-second 300. The rests
// are taken greedily from the longest value down, without dots, so 12000 is 9600 + 2400, a whole
// and a quarter. What is left below 300 is dropped, as in 450 = 300 + 150.
void TestMidiPlayList::addRestTicks_data()
{
    QTest::addColumn<int>("span");
    QTest::addColumn<QList<int>>("rests");

    QTest::newRow("whole and quarter") << 12000 << QList<int>({ 1, 4 });
    QTest::newRow("below a thirty-second") << 299 << QList<int>();
    QTest::newRow("one thirty-second") << 300 << QList<int>({ 32 });
    QTest::newRow("remainder dropped") << 450 << QList<int>({ 32 });
    QTest::newRow("two wholes and a bit") << 19500 << QList<int>({ 1, 1, 32 });
    QTest::newRow("dotted half as two") << 7200 << QList<int>({ 2, 4 });
    QTest::newRow("every value") << 9300 << QList<int>({ 2, 4, 8, 16, 32 });
    QTest::newRow("negative") << -9600 << QList<int>();
}

void TestMidiPlayList::addRestTicks()
{
    QFETCH(int, span);
    QFETCH(QList<int>, rests);

    // The list starts with one note to show that the rests are appended and don't replace it;
    // mid(1) then skips that note.
    TMidiPlayList list = parsed(QStringLiteral("C"));
    list.addRestTicks(span);
    QCOMPARE(codes(list.mid(1)), rests);
    for (qsizetype i = 1; i < list.size(); ++i)
        QVERIFY(list.at(i).isRest());
}

// Both setters throw away the old entries. setChord() gives the length to the last pitch and code
// 0 to those before it, so the members sound together; setPitches() gives the length to each one,
// so they follow each other.
void TestMidiPlayList::chordAndPitches()
{
    const TPitchList pitches({ TPitch(TNoteNameNS::nnC, 4), TPitch(TNoteNameNS::nnEfl, 4, true), TPitch(TNoteNameNS::nnG, 4) });
    TMidiPlayList list = parsed(QStringLiteral("A B"));
    list.setChord(pitches, 2);
    QCOMPARE(numbers(list), QList<int>({ 48, 51, 55 }));
    QCOMPARE(codes(list), QList<int>({ 0, 0, 2 }));
    QVERIFY(list.at(1).courtesy);
    QCOMPARE(list.pitches(), pitches);

    list.setPitches(pitches, 8);
    QCOMPARE(codes(list), QList<int>({ 8, 8, 8 }));
    QCOMPARE(list.pitches(), pitches);

    // An empty pitch list still replaces the content, so the previous chord is gone.
    list.setChord(TPitchList(), 2);
    QVERIFY(list.isEmpty());
}

// Mirroring appends the entries backwards without repeating the last one, so three become five and
// a single note stays as it is.
void TestMidiPlayList::reorder()
{
    TMidiPlayList list = parsed(QStringLiteral("C D E"));
    list.appendMirror();
    QCOMPARE(numbers(list), QList<int>({ 60, 62, 64, 62, 60 }));

    TMidiPlayList single = parsed(QStringLiteral("C"));
    single.appendMirror();
    QCOMPARE(single.size(), 1);

    // The mirrored list reads the same both ways, so reversing it changes nothing. The uneven list
    // below shows the real effect.
    list.reverse();
    QCOMPARE(numbers(list), QList<int>({ 60, 62, 64, 62, 60 }));
    TMidiPlayList up = parsed(QStringLiteral("C D E"));
    up.reverse();
    QCOMPARE(numbers(up), QList<int>({ 64, 62, 60 }));

    // The steps build on each other: 64 62 60 gets 65 67 in front and 69 behind, then 71 72 go in
    // before index 2, ahead of the 64.
    up.prependList(parsed(QStringLiteral("F G")));
    up.appendList(parsed(QStringLiteral("A")));
    up.insertList(2, parsed(QStringLiteral("B >C")));
    QCOMPARE(numbers(up), QList<int>({ 65, 67, 71, 72, 64, 62, 60, 69 }));
    // A position past the end appends instead of failing, so the D lands last.
    up.insertList(100, parsed(QStringLiteral("D")));
    QCOMPARE(up.constLast().noteNum, 62);
}

// Fixes the answers for a list without entries: -1 for an index not found, 0 for counts and spans,
// and true for the two shape questions, since no entry contradicts them. Callers need to check for
// emptiness themselves if true would mislead them.
void TestMidiPlayList::emptyList()
{
    TMidiPlayList list;
    QCOMPARE(list.firstNoteIndex(), -1);
    QCOMPARE(list.firstRestIndex(), -1);
    QCOMPARE(list.firstTupletIndex(), -1);
    QVERIFY(list.pitches().isEmpty());
    QVERIFY(list.distinctLengths().isEmpty());
    QVERIFY(list.groupLengths().isEmpty());
    QVERIFY(list.isAscending());
    QVERIFY(list.hasEqualDurations());
    QCOMPARE(list.countAbove(0), 0);
    QCOMPARE(list.pitchSpan(), 0);
    QCOMPARE(list.octaveSpan(), 0);
    QVERIFY(list.notesAbove(-1).isEmpty());
    QCOMPARE(list.toNoteString(false), QString());
    QCOMPARE(list.toRhythmString(), QString());
    list.appendMirror();
    QVERIFY(list.isEmpty());
}

// The marker at index 0 is passed over by all three searches, the rest at 1 is found, and the
// first triplet note stands at 2.
void TestMidiPlayList::firstIndexes()
{
    const TMidiPlayList list = parsed(QStringLiteral("Z R L12 C D E"));
    QCOMPARE(list.firstNoteIndex(), 2);
    QCOMPARE(list.firstRestIndex(), 1);
    QCOMPARE(list.firstTupletIndex(), 2);

    // A rest in a tuplet is a tuplet entry; a marker is neither a rest nor a note.
    const TMidiPlayList restFirst = parsed(QStringLiteral("C Z T8:3:2 R D E"));
    QCOMPARE(restFirst.firstRestIndex(), 2);
    QCOMPARE(restFirst.firstTupletIndex(), 2);
    QCOMPARE(parsed(QStringLiteral("Z Z")).firstRestIndex(), -1);
}

// The lengths come out in ticks, sorted and without repeats, dots and tuplets included: 384 is the
// dotted quarter and 85 the triplet eighth. The chord member contributes the 0.
void TestMidiPlayList::lengths()
{
    const TMidiPlayList list = parsed(QStringLiteral("L4C Z L8D R L12EFG L4C. L0E L4G"));
    QCOMPARE(list.distinctLengths(), QList<int>({ 0, 85, 128, 256, 384 }));
    QVERIFY(!list.hasEqualDurations());
}

// The expected values are running end positions, not single lengths. A tuplet group counts as one
// unit, so two quarters, a triplet and a half end at 256, 512, 768 and 1280. Summing the exact
// lengths matters: three times 85 would give 255 rather than 256.
void TestMidiPlayList::groupLengths_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("ends");

    QTest::newRow("quarters, triplet, half") << "C C L12 C C C L2 C" << QList<int>({ 256, 512, 768, 1280 });
    // A group that isn't full still counts with what it has: 256 + 85.33 ends at 341.
    QTest::newRow("lone tuplet note") << "C T8:3:2 C" << QList<int>({ 256, 341 });
    QTest::newRow("quintuplet is one unit") << "T16:5:4 CDEFG" << QList<int>({ 256 });
    QTest::newRow("markers add nothing") << "Z C Z D Z" << QList<int>({ 256, 512 });
    QTest::newRow("dotted values") << "C. L8 C" << QList<int>({ 384, 512 });
    // Members with length 0 add no end position of their own, so the whole chord gives a single
    // 512.
    QTest::newRow("chord members") << "L0 C E L2 G" << QList<int>({ 512 });
    QTest::newRow("only markers") << "Z Z" << QList<int>();
}

void TestMidiPlayList::groupLengths()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, ends);

    QCOMPARE(parsed(text).groupLengths(), ends);
}

// Ascending means strictly rising, so a repeated note fails. Rests take part with number 0:
// between two notes that is a drop, in front of them it isn't.
void TestMidiPlayList::shape_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<bool>("equalDurations");

    QTest::newRow("rising triad") << "C E G" << true << true;
    QTest::newRow("repeated note") << "C E E" << false << true;
    QTest::newRow("one note") << "L8. C" << true << true;
    QTest::newRow("rest counts by number") << "C R E" << false << true;
    QTest::newRow("rest first") << "R C E" << true << true;
    QTest::newRow("dotted note") << "C D. E" << true << false;
    QTest::newRow("triplet") << "L12 C D E" << true << true;
    // Both notes have length code 8, but the triplet one lasts 85 ticks and the plain one 128, so
    // the durations aren't equal.
    QTest::newRow("triplet and plain") << "L8 C L12 D" << true << false;
    QTest::newRow("falling") << "G E C" << false << true;
}

void TestMidiPlayList::shape()
{
    QFETCH(QString, text);
    QFETCH(bool, ascending);
    QFETCH(bool, equalDurations);

    const TMidiPlayList list = parsed(text);
    QCOMPARE(list.isAscending(), ascending);
    QCOMPARE(list.hasEqualDurations(), equalDurations);
}

// The first entry with an accidental decides, single or double, and later ones don't count.
// Without any accidental the default is returned unchanged.
void TestMidiPlayList::prefersSharps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("defaultSharps");
    QTest::addColumn<bool>("sharps");

    QTest::newRow("flat first") << "C D- F#" << true << false;
    QTest::newRow("sharp first") << "C F# D-" << false << true;
    QTest::newRow("double sharp") << "G*" << false << true;
    QTest::newRow("double flat") << "B=" << true << false;
    QTest::newRow("naturals keep the default") << "C D R Z" << true << true;
    QTest::newRow("naturals keep the default flat") << "C D" << false << false;
}

void TestMidiPlayList::prefersSharps()
{
    QFETCH(QString, text);
    QFETCH(bool, defaultSharps);
    QFETCH(bool, sharps);

    QCOMPARE(parsed(text).prefersSharps(defaultSharps), sharps);
}

// Octaves are the span divided by 12 and rounded up: 79 - 48 = 31 gives 3, and 13 gives 2 where 12
// gives 1. Rests and markers are left out, otherwise their 0 would stretch the span.
void TestMidiPlayList::span_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("above60");
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("octaves");

    QTest::newRow("wide") << "O4 C O5 E O6 G R" << 2 << 31 << 3;
    QTest::newRow("one octave") << "C >C" << 1 << 12 << 1;
    QTest::newRow("just over an octave") << "C >C#" << 1 << 13 << 2;
    QTest::newRow("unison") << "D D" << 2 << 0 << 0;
    QTest::newRow("rests only") << "R R Z" << 0 << 0 << 0;
    QTest::newRow("rests do not lower the span") << "R E G Z" << 2 << 3 << 1;
}

void TestMidiPlayList::span()
{
    QFETCH(QString, text);
    QFETCH(int, above60);
    QFETCH(int, span);
    QFETCH(int, octaves);

    const TMidiPlayList list = parsed(text);
    // The limit itself doesn't count as above: of 60 and 72 only the second one does.
    QCOMPARE(list.countAbove(60), above60);
    QCOMPARE(list.pitchSpan(), span);
    QCOMPARE(list.octaveSpan(), octaves);
}

// The two filters treat silent entries differently from the span. With number 0, rests and markers
// fall below the limit and stay in the lower list in their original order, so a caller splitting
// hands gets them there.
void TestMidiPlayList::notesAboveAndBelow()
{
    const TMidiPlayList list = parsed(QStringLiteral("C R E Z G"));
    QCOMPARE(numbers(list.notesAbove(62)), QList<int>({ 64, 67 }));
    QCOMPARE(numbers(list.notesBelow(62)), QList<int>({ 60, 0, 0 }));
    QVERIFY(list.notesBelow(62).at(2).callBack);
}

// Accidentals are written as b, bb and # for the reader, unlike the - and = of the note string,
// and the octave follows each name. Rests and markers leave no gap or stray comma.
void TestMidiPlayList::displayString()
{
    QCOMPARE(parsed(QStringLiteral("O4 C E- R Z G# >B=")).toDisplayString(), QStringLiteral("C4,Eb4,G#4,Bbb5"));
    QCOMPARE(parsed(QStringLiteral("R Z")).toDisplayString(), QString());
}

// The two methods differ in what they spare. replaceDurations() keeps chord members at 0 but
// changes the marker's code; setDuration() overwrites the chord members and leaves the marker's 2
// alone. Using setDuration() on a chord therefore makes its notes sound one after another.
void TestMidiPlayList::setDurations()
{
    TMidiPlayList list = parsed(QStringLiteral("L0 C E L2 G Z L8 R"));
    TMidiPlayList replaced = list;
    replaced.replaceDurations(16);
    QCOMPARE(codes(replaced), QList<int>({ 0, 0, 16, 16, 16 }));

    list.setDuration(1);
    QCOMPARE(codes(list), QList<int>({ 1, 1, 1, 2, 1 }));
}

// Just the sounding notes take the new number; rests and markers stay. The courtesy mark goes,
// since it belonged to the old spelling.
void TestMidiPlayList::setNoteNum()
{
    TMidiPlayList list = parsed(QStringLiteral("C~ R Z E"));
    list.setNoteNum(61, false);
    QCOMPARE(numbers(list), QList<int>({ 61, 0, 0, 61 }));
    QCOMPARE(list.at(0).noteName, TNoteNameNS::nnDfl);
    QVERIFY(!list.at(0).courtesy);
    QVERIFY(list.at(1).isRest());
    QVERIFY(list.at(2).callBack);

    // A negative number turns the remaining notes into rests, so no note is left to find
    // afterwards.
    list.setNoteNum(-5, true);
    QVERIFY(list.at(0).isRest());
    QCOMPARE(list.at(0).noteName, TNoteNameNS::nnNone);
    QCOMPARE(list.at(3).octave, 0);
    QCOMPARE(list.firstNoteIndex(), -1);
}

// Any negative volume stands for the default of 100, zero stays silent, and values above 120 are
// cut to 120.
void TestMidiPlayList::partVolume_data()
{
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("effective");

    QTest::newRow("default") << -1 << 100;
    QTest::newRow("any negative") << -30 << 100;
    QTest::newRow("silent") << 0 << 0;
    QTest::newRow("as set") << 90 << 90;
    QTest::newRow("loudest") << 120 << 120;
    QTest::newRow("capped") << 200 << 120;
}

void TestMidiPlayList::partVolume()
{
    QFETCH(int, volume);
    QFETCH(int, effective);

    TMidiPlayPart part(1, 1, 1);
    // A new part starts at -1, meaning not set. effectiveVolume() has to be used where an actual
    // level is needed.
    QCOMPARE(part.volume(), -1);
    part.setVolume(volume);
    QCOMPARE(part.effectiveVolume(), effective);
}

// Channel 10 is the percussion channel in General MIDI, where the note number picks the
// instrument. The same calls therefore act differently before and after the switch to it.
void TestMidiPlayList::partChannelsAndInstruments()
{
    TMidiPlayPart part(3, 41, 2);
    part.setNotes(parsed(QStringLiteral("C R D")));
    // Moves just the notes; the part keeps channel 3. setChannel() further down changes both.
    part.setNotesChannel(4);
    QCOMPARE(part.channel(), 3);
    QCOMPARE(part.notes().at(2).channel, 4);

    part.setInstrument(57);
    QCOMPARE(numbers(part.notes()), QList<int>({ 60, 0, 62 }));
    part.resetInstrument();
    QCOMPARE(part.instrument(), 1);

    part.setChannel(10);
    QCOMPARE(part.notes().at(0).channel, 10);
    // On channel 10 the instrument becomes the number of each sounding note, spelled with flats,
    // while the rest stays at 0. The original pitches are lost in the process.
    part.setInstrument(42);
    QCOMPARE(numbers(part.notes()), QList<int>({ 42, 0, 42 }));
    QCOMPARE(part.notes().at(0).noteName, TNoteNameNS::nnGfl);
    // Resetting gives 1 on a melodic channel but leaves 42 here, where it stands for a drum and
    // not for a program.
    part.resetInstrument();
    QCOMPARE(part.instrument(), 42);
}

void TestMidiPlayList::partLengths()
{
    TMidiPlayPart part;
    QCOMPARE(part.longestNoteLength(), 0);
    QCOMPARE(part.shortestTiedLength(), 0);
    QCOMPARE(part.shortestNoteLength(), 0);

    // Chains: C tied to C tied to C (256 + 128 + 64), D (256), the chord's half (its
    // members have no length), E (128) and a dotted eighth rest (192).
    part.setNotes(parsed(QStringLiteral("C_ L8 C_ L16 C Z L4 D L0 E G L2 B L8 E R.")));
    // The longest and shortest tied lengths work on whole chains, so the first three notes count
    // as 448. shortestNoteLength() looks at single notes and finds the sixteenth of 64 inside that
    // chain.
    QCOMPARE(part.longestNoteLength(), 512);
    QCOMPARE(part.shortestTiedLength(), 128);
    QCOMPARE(part.shortestNoteLength(), 64);

    // A chain still open at the end is not counted.
    part.setNotes(parsed(QStringLiteral("L2 C L8 D_")));
    QCOMPARE(part.longestNoteLength(), 512);
    QCOMPARE(part.shortestTiedLength(), 512);
    // The open D is missing from the chain results above but still counts as a single note, hence
    // 128.
    QCOMPARE(part.shortestNoteLength(), 128);
}

// Builds a collection step by step. One part with nothing but rests doesn't count as having notes;
// the later parts cover a melodic channel, the drum channel and a part whose channel is 0.
void TestMidiPlayList::parts()
{
    TMidiPlayParts parts;
    QVERIFY(!parts.hasNotes());
    QCOMPARE(parts.shortestPhraseLength(), 0);

    TMidiPlayPart rests(2, 33, 1);
    rests.setNotes(parsed(QStringLiteral("R R")));
    parts.append(rests);
    QVERIFY(!parts.hasNotes());

    TMidiPlayPart melody(3, 74, 2);
    melody.setNotes(parsed(QStringLiteral("C D L8 E_ E")));
    TMidiPlayPart drums(10, 38, 3);
    drums.setNotes(parsed(QStringLiteral("C D")));
    TMidiPlayPart unset(0, 5, 4);
    unset.setNotes(parsed(QStringLiteral("X7 C")));
    parts << melody << drums << unset;
    QVERIFY(parts.hasNotes());

    // Hands each part's channel down to its notes, and drum notes take the part's instrument as
    // number, so C and D both become 38. A part with channel 0 has none to give, and its note
    // keeps the 7 from the text.
    parts.applyChannels();
    QCOMPARE(parts.at(1).notes().at(0).channel, 3);
    QCOMPARE(numbers(parts.at(2).notes()), QList<int>({ 38, 38 }));
    QCOMPARE(parts.at(2).notes().at(1).channel, 10);
    QCOMPARE(parts.at(3).notes().at(0).channel, 7);

    // The rests' part has a chain of one quarter rest each; E tied to E makes 256 too.
    QCOMPARE(parts.shortestPhraseLength(), 256);

    // Resets the melodic parts to instrument 1, the one with channel 0 included. The drum part
    // keeps 38, since its notes depend on it.
    parts.setMelodicInstrumentsDefault();
    QCOMPARE(parts.at(1).instrument(), 1);
    QCOMPARE(parts.at(2).instrument(), 38);
    QCOMPARE(parts.at(3).instrument(), 1);
}

// Runs the tests with a core application and no GUI, so no display is needed. The moc output is
// included after it because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestMidiPlayList)
#include "tst_midi_play_list.moc"
