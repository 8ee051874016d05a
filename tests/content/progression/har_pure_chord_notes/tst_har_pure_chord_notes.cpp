/*
 * Checks how THarPureChordNotes turns a chord's scale degrees into a list of notes, once with
 * seven given note names and once with a key. Data rows pair degrees with expected pitches; each
 * row's degrees are loaded into a THar_DBChord, converted, then reduced to name and octave pairs
 * for comparison. A last test looks at the fields this reduction drops: duration, dots, rest flag
 * and MIDI number.
 */
#include "content/progression/har_pure_chord_notes.h"

#include <QtTest/QTest>

namespace {

using Degrees = QList<QPair<int, int>>; // degree, accidental
using Pitches = QList<QPair<int, int>>; // note name, octave

// Position matters: entry 0 is the name for degree 1, so degree 5 reads entry 4, which is G.
const std::array<TNoteName, 7> cMajorNames{TNoteNameNS::nnC, TNoteNameNS::nnD, TNoteNameNS::nnE,
                                           TNoteNameNS::nnF, TNoteNameNS::nnG, TNoteNameNS::nnA,
                                           TNoteNameNS::nnB};

void setConstruction(THar_DBChord &chord, const Degrees &degrees)
{
    // All four slots are written, so a triad leaves the fourth as a default TScaDeg. Entries past
    // the fourth would be ignored.
    for (int i = 0; i < 4; ++i) {
        chord.pureConstruction.notes[i] = i < degrees.size() ? TScaDeg(degrees[i].first, degrees[i].second)
                                                             : TScaDeg();
    }
}

Pitches pitchesOf(const TMidiPlayList &list)
{
    Pitches pitches;
    for (const TMidiPlayNote &note : list)
        pitches.append({int(note.noteName), note.octave});
    return pitches;
}

} // namespace

class TestHarPureChordNotes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fromDegreeNames_data();
    void fromDegreeNames();
    void inKey_data();
    void inKey();
    void notesAreWholeNotesWithTheirMidiNumbers();
};

void TestHarPureChordNotes::fromDegreeNames_data()
{
    QTest::addColumn<Degrees>("degrees");
    QTest::addColumn<Pitches>("expected");

    using namespace TNoteNameNS;
    QTest::newRow("root position triad") << Degrees{{1, 0}, {3, 0}, {5, 0}}
                                         << Pitches{{nnC, 5}, {nnE, 5}, {nnG, 5}};
    // Notes start in octave 5 and rise: C comes after G but lies lower within an octave, so it
    // moves to octave 6, and E stays there with it.
    QTest::newRow("second inversion climbs into octave 6") << Degrees{{5, 0}, {1, 0}, {3, 0}}
                                                           << Pitches{{nnG, 5}, {nnC, 6}, {nnE, 6}};
    QTest::newRow("empty slot skipped") << Degrees{{2, 0}, {0, 0}, {4, 0}, {6, 0}}
                                        << Pitches{{nnD, 5}, {nnF, 5}, {nnA, 5}};
    QTest::newRow("Neapolitan sixth adds its flats") << Degrees{{4, 0}, {6, -1}, {2, -1}}
                                                     << Pitches{{nnF, 5}, {nnAfl, 5}, {nnDfl, 6}};
    QTest::newRow("dominant seventh") << Degrees{{5, 0}, {7, 0}, {2, 0}, {4, 0}}
                                      << Pitches{{nnG, 5}, {nnB, 5}, {nnD, 6}, {nnF, 6}};
    // The raised third isn't dropped like an empty slot: it still yields an entry, named nnNone.
    QTest::newRow("an accidental past the letter gives no note")
        << Degrees{{1, 0}, {3, 3}} << Pitches{{nnC, 5}, {nnNone, 6}};
}

void TestHarPureChordNotes::fromDegreeNames()
{
    QFETCH(Degrees, degrees);
    QFETCH(Pitches, expected);

    THar_DBChord chord;
    setConstruction(chord, degrees);
    TMidiPlayList list;
    // If this note survived the call, the list would hold an extra pair and the comparison would
    // fail.
    list.addNote(TNoteNameNS::nnA, 3, 4); // the out list is emptied first
    THarPureChordNotes::pureChordNotes(chord, cMajorNames, list);
    QCOMPARE(pitchesOf(list), expected);
}

void TestHarPureChordNotes::inKey_data()
{
    QTest::addColumn<int>("tonic");
    QTest::addColumn<int>("tonality");
    QTest::addColumn<Degrees>("degrees");
    QTest::addColumn<Pitches>("expected");

    using namespace TNoteNameNS;
    using namespace TTonalityNS;
    // Enum values are cast to int because a row's values must match the declared column types;
    // inKey() casts the tonality back.
    QTest::newRow("dominant in G major") << int(nnG) << int(tonMajor) << Degrees{{5, 0}, {7, 0}, {2, 0}}
                                         << Pitches{{nnD, 5}, {nnFsh, 5}, {nnA, 5}};
    QTest::newRow("minor dominant has the leading note") << int(nnA) << int(tonHarmonicMinor)
                                                         << Degrees{{5, 0}, {7, 0}, {2, 0}}
                                                         << Pitches{{nnE, 5}, {nnGsh, 5}, {nnB, 5}};
    // Degrees are altered relative to the harmonic scale: in A minor, degree 7 is already G sharp,
    // so -1 gives G natural.
    QTest::newRow("lowered seventh in minor") << int(nnA) << int(tonHarmonicMinor)
                                              << Degrees{{3, 0}, {5, 0}, {7, -1}}
                                              << Pitches{{nnC, 5}, {nnE, 5}, {nnG, 5}};
    QTest::newRow("tonic in E flat major") << int(nnEfl) << int(tonMajor) << Degrees{{1, 0}, {3, 0}, {5, 0}}
                                           << Pitches{{nnEfl, 5}, {nnG, 5}, {nnBfl, 5}};
}

void TestHarPureChordNotes::inKey()
{
    QFETCH(int, tonic);
    QFETCH(int, tonality);
    QFETCH(Degrees, degrees);
    QFETCH(Pitches, expected);

    THar_DBChord chord;
    setConstruction(chord, degrees);
    TMidiPlayList list;
    THarPureChordNotes::pureChordNotes(chord, TKey::fromTonic(TTonality(tonality), tonic), list);
    QCOMPARE(pitchesOf(list), expected);
}

void TestHarPureChordNotes::notesAreWholeNotesWithTheirMidiNumbers()
{
    THar_DBChord chord;
    setConstruction(chord, {{5, 0}, {1, 0}, {3, 0}});
    TMidiPlayList list;
    THarPureChordNotes::pureChordNotes(chord, cMajorNames, list);
    // QCOMPARE leaves the function on failure, so a longer list never reaches midi[i] out of
    // range.
    QCOMPARE(list.size(), 3);
    // Octave 5 starts at 60: G is 60 + 7 = 67, then C and E of octave 6 are 72 and 76.
    const QList<int> midi{67, 72, 76};
    for (int i = 0; i < list.size(); ++i) {
        QCOMPARE(list[i].duration, 1);
        QCOMPARE(list[i].dotted, 0);
        QVERIFY(!list[i].rest);
        QCOMPARE(list[i].noteNum, midi[i]);
    }
}

// Runs without a GUI application. The moc include below is needed because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_GUILESS_MAIN(TestHarPureChordNotes)
#include "tst_har_pure_chord_notes.moc"
