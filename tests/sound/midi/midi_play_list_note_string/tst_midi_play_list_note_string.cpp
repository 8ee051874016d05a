/*
 * Tests how note strings and rhythm strings are read into a play list and written back. describe()
 * spells out the fields of each entry as text, so a row can state the expected result in full,
 * including the courtesy mark and tuplet position that equality leaves out. The reading rows come
 * first and establish the grammar; the writing and round trip tests then use the reader to build
 * their input and to read the output again. The rhythm tests rest on the same reader, comparing a
 * rhythm with a note string that must give equal entries.
 */
#include "sound/midi/midi_play_list.h"

#include <QtTest/QtTest>

namespace {

// Entries written out field by field: "C#5:61/8." is C sharp 5, MIDI 61, an eighth with a
// dot; "~" courtesy, "_" tied, "t8:3:2p2" tuplet base, counts and position, "x10" a
// channel other than 1, "v91" a velocity other than 80; "R/4" a rest, "Z" a marker.
QString describe(const TMidiPlayList &list)
{
    // Indexed by the value of the note name, so the order has to match that enumeration: seven
    // letters with five spellings each, from double flat to double sharp, 35 in all.
    static const char *const Names[] = { "C=", "C-", "C", "C#", "C*", "D=", "D-", "D", "D#", "D*",
                                         "E=", "E-", "E", "E#", "E*", "F=", "F-", "F", "F#", "F*",
                                         "G=", "G-", "G", "G#", "G*", "A=", "A-", "A", "A#", "A*",
                                         "B=", "B-", "B", "B#", "B*" };
    QStringList entries;
    for (const TMidiPlayNote &note : list) {
        QString text;
        // A marker shows nothing but channel and velocity. Its length code and other fields don't
        // appear, so a difference there has to be checked in another way.
        if (note.callBack) {
            text = QStringLiteral("Z");
        } else {
            // The range check keeps an entry without a usable name from reading outside the table;
            // it shows as "?" with its number.
            if (note.rest)
                text = QStringLiteral("R");
            else if (note.noteName >= 0 && note.noteName < 35)
                text = QStringLiteral("%1%2:%3").arg(QLatin1String(Names[note.noteName])).arg(note.octave).arg(note.noteNum);
            else
                text = QStringLiteral("?:%1").arg(note.noteNum);
            text += QStringLiteral("/%1").arg(note.duration) + QString(note.dotted, QLatin1Char('.'));
            if (note.courtesy)
                text += QLatin1Char('~');
            if (note.tied)
                text += QLatin1Char('_');
            // Base -1 means no tuplet. Position 1 is a lone entry, 2 the first, 3 an inner one and
            // 4 the last.
            if (note.tupletBase != -1)
                text += QStringLiteral(" t%1:%2:%3p%4").arg(note.tupletBase).arg(note.tupletLeft).arg(note.tupletRight).arg(int(note.tupletPosition));
        }
        if (note.channel != 1)
            text += QStringLiteral(" x%1").arg(note.channel);
        if (note.velocity != 80)
            text += QStringLiteral(" v%1").arg(note.velocity);
        entries.append(text);
    }
    return entries.join(QStringLiteral(" | "));
}

// The preference affects entries given by number, such as N42, which becomes F sharp or G flat.
// Notes written by letter keep the spelling they have.
TMidiPlayList parsed(const QString &text, bool preferSharps = true)
{
    TMidiPlayList list;
    list.setNoteString(text, preferSharps);
    return list;
}

} // namespace

// Slots with a _data partner run once per row. The order is of no importance, as each test builds
// its own lists.
class TestMidiPlayListNoteString : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void caseDoesNotMatter();
    void parseInsertsAtPosition();
    void appendClosesGroupLeftOpen();
    void write_data();
    void write();
    void writeSkipsWhatCannotBeNamed();
    void roundTrip_data();
    void roundTrip();
    void rhythm_data();
    void rhythm();
    void writeRhythm_data();
    void writeRhythm();
};

// Each row gives a text, the sharps preference and the entries in the notation of describe().
// Codes for length, octave and channel stay in force until changed, whereas an accent is used up
// by the next entry of whatever kind.
void TestMidiPlayListNoteString::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("sharps");
    QTest::addColumn<QString>("entries");

    // Without codes the reader starts in octave 5 with quarters on channel 1 and velocity 80.
    QTest::newRow("quarters by default") << "C D E" << true << "C5:60/4 | D5:62/4 | E5:64/4";
    QTest::newRow("length and octave codes") << "l8 o4 g a b > c" << true << "G4:55/8 | A4:57/8 | B4:59/8 | C5:60/8";
    QTest::newRow("octave down") << "C < C < C" << true << "C5:60/4 | C4:48/4 | C3:36/4";
    QTest::newRow("chord") << "L0CEL2G" << true << "C5:60/0 | E5:64/0 | G5:67/2";
    QTest::newRow("courtesy and dot") << "F#~ B-." << true << "F#5:66/4~ | B-5:70/4.";
    QTest::newRow("every accidental") << "C= D- E F# G*" << true << "C=5:58/4 | D-5:61/4 | E5:64/4 | F#5:66/4 | G*5:69/4";
    // The octave belongs to the letter and not to the key: C flat 5 is 5 * 12 - 1 = 59, although
    // that key lies in octave 4. B sharp in the next row goes over the line the other way, to 72.
    QTest::newRow("C flat below the octave") << "C-" << true << "C-5:59/4";
    QTest::newRow("B sharp above the octave") << "B#" << true << "B#5:72/4";
    QTest::newRow("tie") << "L4C._L8C" << true << "C5:60/4._ | C5:60/8";
    QTest::newRow("one tie only") << "C__D" << true << "C5:60/4_ | D5:62/4";
    QTest::newRow("double dot") << "L2E.." << true << "E5:64/2..";
    // A digit counts only after a code letter, so the 4 behind a note name sets neither octave nor
    // length.
    QTest::newRow("stray digit ignored") << "C4" << true << "C5:60/4";
    QTest::newRow("two notes") << "CC" << true << "C5:60/4 | C5:60/4";
    QTest::newRow("accent for one note") << "^C D" << true << "C5:60/4 v91 | D5:62/4";
    QTest::newRow("accent used by a rest") << "^R C" << true << "R/4 v91 | C5:60/4";
    QTest::newRow("accent used by a marker") << "^Z C" << true << "Z v91 | C5:60/4";
    QTest::newRow("marker") << "CZD" << true << "C5:60/4 | Z | D5:62/4";
    QTest::newRow("rests with dots") << "L8R. L2R" << true << "R/8. | R/2";
    QTest::newRow("by number with sharps") << "X10 N38 N42" << true << "D3:38/4 x10 | F#3:42/4 x10";
    QTest::newRow("by number with flats") << "X10 N38 N42" << false << "D3:38/4 x10 | G-3:42/4 x10";
    // A number moves the reader's octave along: 72 / 12 = 6 replaces the 3, and the C that follows
    // is read in octave 6.
    QTest::newRow("number sets the octave") << "O3 N72 C" << true << "C6:72/4 | C6:72/4";
    QTest::newRow("number 0 is a rest") << "N0" << true << "R/4";
    // A code without digits reads as 0. Length 0 makes chord members, octave 0 puts D at number 2,
    // and X sets channel 0.
    QTest::newRow("codes without digits") << "L C E O D X G" << true << "C5:60/0 | E5:64/0 | D0:2/0 | G0:7/0 x0";
    QTest::newRow("odd length code kept") << "L7C" << true << "C5:60/7";
    QTest::newRow("breve") << "L5C" << true << "C5:60/5";
    QTest::newRow("separators and other letters") << "C, H; D!" << true << "C5:60/4 | D5:62/4";
    // T8:3:2 sets the length to an eighth and opens a group that is full after three units. The
    // position of each entry is worked out from that.
    QTest::newRow("triplet") << "T8:3:2CDE" << true << "C5:60/8 t8:3:2p2 | D5:62/8 t8:3:2p3 | E5:64/8 t8:3:2p4";
    // L12, L6 and L3 are short forms for triplets of eighths, quarters and halves, and give the
    // same entries as the T code with base 8, 4 or 2.
    QTest::newRow("triplet shorthand") << "L12CDE" << true << "C5:60/8 t8:3:2p2 | D5:62/8 t8:3:2p3 | E5:64/8 t8:3:2p4";
    // Once the group is full its tuplet is over, and the next note is a plain eighth: the base
    // stays behind as the length.
    QTest::newRow("after the group plain values") << "L12CDEF" << true << "C5:60/8 t8:3:2p2 | D5:62/8 t8:3:2p3 | E5:64/8 t8:3:2p4 | F5:65/8";
    QTest::newRow("quarter triplet") << "L6CDE" << true << "C5:60/4 t4:3:2p2 | D5:62/4 t4:3:2p3 | E5:64/4 t4:3:2p4";
    QTest::newRow("half triplet") << "L3CDE" << true << "C5:60/2 t2:3:2p2 | D5:62/2 t2:3:2p3 | E5:64/2 t2:3:2p4";
    // The first note keeps its quarter-triplet length and counts two eighth-triplet units.
    QTest::newRow("group re-based") << "L6CL12DE" << true << "C5:60/4 t8:3:2p2 | D5:62/8 t8:3:2p4 | E5:64/8";
    // Lengths are counted in units of the base. The eighth is one unit and the L6 quarter two, so
    // the group is full after two entries.
    QTest::newRow("longer value inside a group") << "T8:3:2 C L6 D" << true << "C5:60/8 t8:3:2p2 | D5:62/4 t8:3:2p4";
    QTest::newRow("rests in a group") << "T8:3:2 RCR" << true << "R/8 t8:3:2p2 | C5:60/8 t8:3:2p3 | R/8 t8:3:2p4";
    QTest::newRow("quintuplet") << "T16:5:4 CDEFG A" << true
                                << "C5:60/16 t16:5:4p2 | D5:62/16 t16:5:4p3 | E5:64/16 t16:5:4p3 | F5:65/16 t16:5:4p3 | G5:67/16 t16:5:4p4 | A5:69/16";
    // A marker takes no time and no place in the group, so three notes are still needed to fill
    // it.
    QTest::newRow("marker outside the sum") << "T8:3:2CZDE" << true
                                            << "C5:60/8 t8:3:2p2 | Z | D5:62/8 t8:3:2p3 | E5:64/8 t8:3:2p4";
    // The end of the text closes an open group by marking its latest entry as last. With just one
    // entry, as in the next row, it becomes a lone one with position 1.
    QTest::newRow("unfinished group") << "T8:3:2CD" << true << "C5:60/8 t8:3:2p2 | D5:62/8 t8:3:2p4";
    QTest::newRow("lone tuplet note") << "T8:3:2C" << true << "C5:60/8 t8:3:2p1";
    // The marker comes after the open group, so the closing mark has to go back to the D and not
    // to the final entry of the list.
    QTest::newRow("unfinished before a marker") << "L12CDZ" << true << "C5:60/8 t8:3:2p2 | D5:62/8 t8:3:2p4 | Z";
    QTest::newRow("new group closes the old") << "T8:3:2CD T4:3:2E" << true
                                              << "C5:60/8 t8:3:2p2 | D5:62/8 t8:3:2p4 | E5:64/4 t4:3:2p1";
    // With base 0 the units have no length and can't fill the group, so it runs until the text
    // ends.
    QTest::newRow("tuplet of base 0") << "T0:3:2CD" << true << "C5:60/0 t0:3:2p2 | D5:62/0 t0:3:2p4";
    QTest::newRow("tuplet without right count") << "T8:3:CD" << true << "C5:60/8 t8:3:0p2 | D5:62/8 t8:3:0p4";
    // The reader's octave stays among the octaves of the MIDI notes, 0 to 10, so that no
    // note number leaves the range of int.
    QTest::newRow("octave code beyond the MIDI notes") << "O2147483647 B" << true << "B10:131/4";
    QTest::newRow("octave step above the highest") << "O10 > C" << true << "C10:120/4";
    QTest::newRow("octave step below the lowest") << "O0 < C" << true << "C0:0/4";
    // The entry itself keeps its number, with octave 2147483647 / 12 = 178956970 and remainder 7,
    // a G. Just the octave carried on to the next note is limited to 10.
    QTest::newRow("number beyond the MIDI notes sets no octave above them") << "N2147483647 B" << true
                                                                            << "G178956970:2147483647/4 | B10:131/4";
}

void TestMidiPlayListNoteString::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, sharps);
    QFETCH(QString, entries);

    QCOMPARE(describe(parsed(text, sharps)), entries);
}

// Packs many of the codes into one text. The last check is needed because two empty lists would
// also be equal, and a reader that ignored everything would pass.
void TestMidiPlayListNoteString::caseDoesNotMatter()
{
    const QString text = QStringLiteral("x3 l12 o4 c#~ d-. e_ f r z n61 t16:5:4 g a b > c d");
    QCOMPARE(parsed(text), parsed(text.toUpper()));
    QVERIFY(!parsed(text).isEmpty());
}

// The position is the index in front of which the new entries go, and they keep their own order
// there.
void TestMidiPlayListNoteString::parseInsertsAtPosition()
{
    TMidiPlayList list = parsed(QStringLiteral("C D"));
    list.parseNoteString(QStringLiteral("L8 E F"), true, 1);
    QCOMPARE(describe(list), QStringLiteral("C5:60/4 | E5:64/8 | F5:65/8 | D5:62/4"));

    // Each read starts from the defaults: octave 5, quarters, channel 1.
    list.appendNoteString(QStringLiteral("G"), true);
    TMidiPlayList last;
    last.append(list.constLast());
    QCOMPARE(list.size(), 5);
    QCOMPARE(describe(last), QStringLiteral("G5:67/4"));
}

void TestMidiPlayListNoteString::appendClosesGroupLeftOpen()
{
    // A list that ends inside a group, as another builder may leave it.
    TMidiPlayList list = parsed(QStringLiteral("L12 C D E"));
    // Taking away the last entry leaves D without a closing mark. Setting it to an inner position
    // makes the group look unfinished, and the append must then turn it into the last.
    list.removeLast();
    list.last().tupletPosition = TDuration::TupletInner;
    list.appendNoteString(QStringLiteral("F"), true);
    QCOMPARE(describe(list), QStringLiteral("C5:60/8 t8:3:2p2 | D5:62/8 t8:3:2p4 | F5:65/4"));

    // An inserting read leaves the entries around it alone.
    TMidiPlayList inner = parsed(QStringLiteral("L12 C D E"));
    inner.parseNoteString(QStringLiteral("F"), true, 1);
    QCOMPARE(inner.at(0).tupletPosition, TDuration::TupletFirst);
}

// Three forms are expected for each text. The note string starts with the channel and repeats a
// length, octave or channel code only when it changes; the pitch string leaves out channels and
// lengths; the numbered form uses N and needs no octaves.
void TestMidiPlayListNoteString::write_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("noteString");
    QTest::addColumn<QString>("pitchString");
    QTest::addColumn<QString>("byNumber");

    QTest::newRow("two quarters") << "C D" << "X1L4O5CD" << "O5CD" << "X1L4N60N62";
    QTest::newRow("octave changes") << "O4 B > C C" << "X1L4O4BO5CC" << "O4BO5CC" << "X1L4N59N60N60";
    QTest::newRow("chord") << "L0CEL2G" << "X1L0O5CEL2G" << "O5CEG" << "X1L0N60N64L2N67";
    QTest::newRow("accidentals") << "C= D- F#~ G*" << "X1L4O5C=D-F#~G*" << "O5C=D-F#~G*" << "X1L4N58N61N66N69";
    // The form by number has no tie mark, and in the row above it drops the courtesy sign and the
    // spelling as well. It therefore can't bring back such a list unchanged.
    QTest::newRow("dots ties rests") << "L8C._R.D" << "X1L8O5C._R.D" << "O5C._R.D" << "X1L8N60.R.N62";
    QTest::newRow("channels") << "C X2 D X2 E X1 F" << "X1L4O5CX2DEX1F" << "O5CDEF" << "X1L4N60X2N62N64X1N65";
    QTest::newRow("marker on its channel") << "C X2 Z" << "X1L4O5CX2Z" << "O5CZ" << "X1L4N60X2Z";
    // The T code already sets the eighth, so no L8 follows it. The quarter after the group needs
    // its L4 again.
    QTest::newRow("triplet") << "L12CDE L4F" << "X1T8:3:2O5CDEL4F" << "T8:3:2O5CDEF" << "X1T8:3:2N60N62N64L4N65";
    // The first note is longer than the base, so L4 follows the T code and L8 returns to the base.
    // E stands outside the full group, but its length is the one already in force and needs no
    // code.
    QTest::newRow("re-based group") << "L6CL12DE" << "X1T8:3:2L4O5CL8DE" << "T8:3:2O5CDE" << "X1T8:3:2L4N60L8N62N64";
    // A rest has no octave, so the O code waits for the first named note.
    QTest::newRow("rest first") << "R C" << "X1L4RO5C" << "RO5C" << "X1L4RN60";
}

void TestMidiPlayListNoteString::write()
{
    QFETCH(QString, text);
    QFETCH(QString, noteString);
    QFETCH(QString, pitchString);
    QFETCH(QString, byNumber);

    const TMidiPlayList list = parsed(text);
    QCOMPARE(list.toNoteString(false), noteString);
    QCOMPARE(list.toPitchString(false), pitchString);
    QCOMPARE(list.toNoteString(true), byNumber);
}

// Builds entries the reader wouldn't produce from plain text, by setting fields directly, and
// checks that the writer leaves out what it can't express.
void TestMidiPlayListNoteString::writeSkipsWhatCannotBeNamed()
{
    TMidiPlayList list;
    list.addNote(TNoteNameNS::nnNone, 5, 8, false, 1);
    list.last().tied = true;
    list.addNote(TNoteNameNS::nnD, 5, 8);
    // The nameless entry keeps its codes but writes no name, dots or tie.
    QCOMPARE(list.toNoteString(false), QStringLiteral("X1L8O5D"));

    // Ties are written only after a note written by name.
    TMidiPlayList tiedRest = parsed(QStringLiteral("R C"));
    tiedRest[0].tied = true;
    tiedRest[1].tied = true;
    QCOMPARE(tiedRest.toNoteString(false), QStringLiteral("X1L4RO5C_"));
    QCOMPARE(tiedRest.toNoteString(true), QStringLiteral("X1L4RN60"));
}

// The rows hold just what the chosen form can carry. The one by number therefore has no ties,
// courtesy marks or flats, since reading N90 back with sharps gives F sharp again.
void TestMidiPlayListNoteString::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("byNumber");

    QTest::newRow("melody") << "O4 L8 G A B > C. L16 D_ L4 D R E" << false;
    QTest::newRow("chords") << "L0 C E G L2 >C L0 <D F A L2 >D" << false;
    QTest::newRow("tuplets") << "L4 C L12 D E F L6 G A B T16:5:4 CDEFG L2 C" << false;
    QTest::newRow("re-based tuplet") << "L6CL12DE F" << false;
    QTest::newRow("channels and markers") << "X2 C Z X10 N38 N42 X2 D Z" << false;
    QTest::newRow("spellings") << "C= D- E F#~ G* A B#" << false;
    QTest::newRow("by number") << "X3 L8 N40 N41. L2 N90 R L0 N60 N64 L1 N67" << true;
}

// The descriptions are compared as well as the lists, because equality ignores the courtesy mark
// and the tuplet position. A mismatch in text also shows which entry went wrong.
void TestMidiPlayListNoteString::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(bool, byNumber);

    const TMidiPlayList list = parsed(text);
    const QString written = list.toNoteString(byNumber);
    QCOMPARE(describe(parsed(written)), describe(list));
    QCOMPARE(parsed(written), list);
}

// The second column is a note string that must give the same entries. A capital letter is a
// stroke, written as N38 on channel 10, and a small one is a rest of the same length. Three equal
// letters T, K or L make a triplet, and a pair of H or G makes a duplet.
void TestMidiPlayListNoteString::rhythm_data()
{
    QTest::addColumn<QString>("rhythm");
    QTest::addColumn<QString>("noteString");

    QTest::newRow("strokes, triplet rests") << "C C QQ ttt" << "X10 O5L4N38N38L8N38N38T8:3:2 RRR ";
    // The duplet is two notes in the time of three, so the counts are 2:3 and each eighth lasts
    // 128 * 3 / 2 = 192 ticks.
    QTest::newRow("duplet") << "QQ HH" << "X10 O5L8N38N38T8:2:3 N38N38 ";
    QTest::newRow("every letter") << "W M C Q S D B" << "X10 O5L1N38L2N38L4N38L8N38L16N38L32N38L5N38";
    QTest::newRow("rests and dots") << "c. q s" << "X10 O5L4R.L8RL16R";
    QTest::newRow("groups in either case") << "Kkk lLL gG" << "X10 O5T4:3:2 N38N38N38 T2:3:2 RRR T16:2:3 RR ";
    QTest::newRow("length after a group") << "Q TTT Q" << "X10 O5L8N38T8:3:2 N38N38N38 L8N38";
    QTest::newRow("general tuplet") << "T16:5:4 SSSSS" << "X10 O5T16:5:4N38N38N38N38N38";
    // Letters that stand for groups need their full number. A single K or H, two L or one G give
    // nothing, and the Q between them is still read.
    QTest::newRow("incomplete groups skipped") << "K Q H LL G" << "X10 O5L8N38";
    QTest::newRow("unknown letters skipped") << "C x C" << "X10 O5L4N38N38";
}

void TestMidiPlayListNoteString::rhythm()
{
    QFETCH(QString, rhythm);
    QFETCH(QString, noteString);

    // The list starts with two notes, and the expected entries don't contain them, so reading a
    // rhythm replaces what was there.
    TMidiPlayList list = parsed(QStringLiteral("E F"));
    list.parseRhythmString(rhythm);
    QCOMPARE(describe(list), describe(parsed(noteString, false)));

    // Starts from the same E and F and must end up equal to the list above. appendRhythmString()
    // therefore also drops the existing entries, despite its name.
    TMidiPlayList appended = parsed(QStringLiteral("E F"));
    appended.appendRhythmString(rhythm);
    QCOMPARE(appended, list);
}

// The written form has no spaces between plain letters, and it replaces the short group letters by
// a general tuplet code: TTT comes out as T8:3:2 with three Q, and kkk as T4:3:2 with three small
// c.
void TestMidiPlayListNoteString::writeRhythm_data()
{
    QTest::addColumn<QString>("rhythm");
    QTest::addColumn<QString>("written");

    QTest::newRow("strokes and rests") << "C c Q. s W B D" << "CcQ.sWBD";
    QTest::newRow("groups") << "C TTT kkk" << "CT8:3:2 QQQT4:3:2 ccc";
    QTest::newRow("general tuplet") << "T16:5:4 SSSSS M" << "T16:5:4 SSSSSM";
}

void TestMidiPlayListNoteString::writeRhythm()
{
    QFETCH(QString, rhythm);
    QFETCH(QString, written);

    TMidiPlayList list;
    list.parseRhythmString(rhythm);
    QCOMPARE(list.toRhythmString(), written);

    // The text may differ from the one first read, but reading it again must give an equal list,
    // so nothing that equality covers is lost in the rewriting.
    TMidiPlayList again;
    again.parseRhythmString(written);
    QCOMPARE(again, list);
}

// Provides main() with a core application, enough for string and list work. The moc include has to
// stay in this source file, as the test class is declared here and in no header.
QTEST_GUILESS_MAIN(TestMidiPlayListNoteString)
#include "tst_midi_play_list_note_string.moc"
