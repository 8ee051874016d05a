/*
 * Checks the phrase generator's static steps with Qt Test: spelling a chord as scale degrees,
 * planning chord spans over the bars, and filling a pickup bar from a note set. Table rows supply
 * the input and the expected result, and each test compares the exact error text or the notes
 * found. Steps that draw at random run over a fixed range of seeds, with the shared generator
 * seeded before each run, so a failure can be repeated. Pickups are kept as flat integer lists of
 * degree and octave in turn, which the helpers walk two entries at a time.
 */
#include "content/melody/mel_note_set.h"
#include "content/melody/mel_params.h"
#include "content/melody/mel_phrase.h"
#include "core/random/random.h"

#include <QtTest/QTest>

namespace {

// (degree, octave) of three pickup notes.
using Pickup = QList<int>;

// The pickups of three notes in the generator's table; the last is drawn twice as often.
const QList<Pickup> threeNotePickups = {{1, 5, 2, 5, 1, 5}, {1, 5, 7, 4, 1, 5}, {2, 5, 1, 5, 2, 5},
                                        {2, 5, 3, 5, 2, 5}, {3, 5, 2, 5, 3, 5}, {3, 5, 4, 5, 3, 5},
                                        {5, 5, 4, 5, 5, 5}, {5, 5, 6, 5, 5, 5}, {7, 4, 6, 4, 7, 4}};

// Degree 7 against 6 in the same octave: the augmented second of the harmonic minor.
bool augmentedSecond(const Pickup &notes)
{
    // Starts at the second pair and looks back one, so an empty list or a single note gives false.
    // In 7 4 6 4 7 4 the first step sees degrees 7 and 6, both in octave 4, and returns true. It
    // is the only pattern in the table that does, as 1 5 7 4 1 5 has no degree 6.
    for (qsizetype i = 2; i < notes.size(); i += 2) {
        const int a = notes[i - 2];
        const int b = notes[i];
        if (notes[i - 1] == notes[i + 1] && ((a == 6 && b == 7) || (a == 7 && b == 6)))
            return true;
    }
    return false;
}

// A note set of the (degree, octave) pairs.
TMel_NoteSet noteSetOf(const QList<int> &pairs)
{
    TMel_NoteSet set;
    // The bound i + 1 keeps the octave read in range, so an odd last entry is dropped rather than
    // read past the end.
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
        set.appendDegree(TMel_ScaDeg(pairs[i], 0, pairs[i + 1]));
    return set;
}

// Degree and octave must both match: a set holding degree 7 in octave 5 only does not cover 7 4.
// The list must have even length, since the octave is read without a check.
bool inSet(const Pickup &notes, const TMel_NoteSet &set)
{
    for (qsizetype i = 0; i < notes.size(); i += 2) {
        if (!set.hasDegree(notes[i], notes[i + 1]))
            return false;
    }
    return true;
}

// The three pickup notes drawn for seed with the tonality and note set.
Pickup threeNotePickup(unsigned seed, int tonality, const TMel_NoteSet &set)
{
    // Seeding on every call makes the result depend on the arguments alone. Two calls with the
    // same seed start from the same random state, which lets the draw test compare them.
    TRandom::seed(seed);
    TMel_Params params;
    params.anacrusis = true;
    // Only the address is kept here, so the set must outlive the call below.
    params.noteSet = &set;
    // The rows use tonality 2 for minor and 1 for major. Minor gets a signature of 3, major one of
    // 0.
    params.workingKey = TKey(TTonality(tonality), TKeySignature(tonality == 2 ? 3 : 0, false));
    params.bars = {TMel_Bar::fromRhythm(QStringLiteral("CCC")), TMel_Bar::fromRhythm(QStringLiteral("C"))};
    const QString error = TMel_Phrase::generate_anacrusis(params);
    // The empty list stands for failure. It matches no entry of the pattern table, so the caller's
    // lookup there reports it.
    if (!error.isEmpty())
        return {};
    Pickup notes;
    for (const TMel_Note &note : std::as_const(params.bars.first()))
        notes << note.degree.scaleDegree << note.degree.octave;
    return notes;
}

} // namespace

// Qt Test runs each private slot as a test and pairs it by name with the slot ending in _data,
// which fills the rows first. The names of a pair must therefore change together.
class TstMelPhrase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chordNotes_data();
    void chordNotes();
    void chordPlan_data();
    void chordPlan();
    void pickupOfFourNotesIsRefused();
    void pickupWithoutNotesEnds_data();
    void pickupWithoutNotesEnds();
    void threeNotePickupKeepsItsDraw_data();
    void threeNotePickupKeepsItsDraw();
};

void TstMelPhrase::chordNotes_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QList<int>>("notes");
    QTest::addColumn<QString>("error");
    QTest::newRow("I") << "I" << QList<int>{1, 3, 5} << QString();
    QTest::newRow("II") << "II" << QList<int>{2, 4, 6} << QString();
    // Degrees are stacked in thirds and wrap after 7: IV is 4, 6 and then 8, which becomes 1.
    QTest::newRow("IV wraps") << "IV" << QList<int>{4, 6, 1} << QString();
    QTest::newRow("V wraps") << "V" << QList<int>{5, 7, 2} << QString();
    QTest::newRow("VI") << "VI" << QList<int>{6, 1, 3} << QString();
    QTest::newRow("VII") << "VII" << QList<int>{7, 2, 4} << QString();
    QTest::newRow("blanks around") << "  III " << QList<int>{3, 5, 7} << QString();
    // The message quotes the label without its blanks, so " v" is reported as 'v'. Lower case is
    // refused, not converted.
    QTest::newRow("lower case") << " v" << QList<int>{} << "melody.chordNotes: Invalid chord 'v'";
    QTest::newRow("VIII") << "VIII" << QList<int>{} << "melody.chordNotes: Invalid chord 'VIII'";
    QTest::newRow("empty") << "" << QList<int>{} << "melody.chordNotes: Invalid chord ''";
}

void TstMelPhrase::chordNotes()
{
    QFETCH(QString, label);
    QFETCH(QList<int>, notes);
    QFETCH(QString, error);
    QList<int> found;
    // The error is compared first. For refused labels the list must also still be empty.
    QCOMPARE(TMel_Phrase::chordNotes(label, found), error);
    QCOMPARE(found, notes);
}

void TstMelPhrase::chordPlan_data()
{
    QTest::addColumn<int>("numBars");
    QTest::addColumn<bool>("anacrusis");
    QTest::addColumn<bool>("singleTonicChord");
    QTest::addColumn<QList<int>>("notesPerBar");
    // Start bar, start note, end bar, end note of each span.
    QTest::addColumn<QList<int>>("positions");
    // The chords each span may take, start and end chord joined: "I-V".
    QTest::addColumn<QList<QStringList>>("chords");
    // Shared by both inner spans of the eight-bar plans.
    const QStringList middle = {"I-I", "I-V", "V-I", "V-V", "II-V", "IV-V", "V-VI"};
    QTest::newRow("one bar") << 1 << false << false << QList<int>{3} << QList<int>{1, 1, 1, 3}
                             << QList<QStringList>{{"I-I"}};
    QTest::newRow("two bars: no end chord")
        << 2 << false << false << QList<int>{4, 2} << QList<int>{1, 1, 2, 2} << QList<QStringList>{{"I-"}};
    // numBars leaves out the pickup, so two bars come with three entries in notesPerBar. The span
    // starts in the pickup, bar 1, and ends on the last note of bar 3.
    QTest::newRow("two bars after a pickup")
        << 2 << true << false << QList<int>{1, 4, 3} << QList<int>{1, 1, 3, 3} << QList<QStringList>{{"I-"}};
    QTest::newRow("four bars") << 4 << false << false << QList<int>{4, 3, 4, 1} << QList<int>{1, 1, 2, 3, 3, 1, 4, 1}
                               << QList<QStringList>{{"I-I", "I-V"}, {"V-I", "I-I"}};
    QTest::newRow("four bars after a pickup")
        << 4 << true << false << QList<int>{2, 4, 3, 4, 2} << QList<int>{1, 1, 3, 3, 4, 1, 5, 2}
        << QList<QStringList>{{"I-I", "I-V"}, {"V-I", "I-I"}};
    QTest::newRow("eight bars") << 8 << false << false << QList<int>{2, 2, 2, 2, 2, 2, 2, 1}
                                << QList<int>{1, 1, 2, 2, 3, 1, 4, 2, 5, 1, 6, 2, 7, 1, 8, 1}
                                << QList<QStringList>{{"I-I", "I-V"}, middle, middle, {"V-I", "I-I"}};
    QTest::newRow("eight bars after a pickup")
        << 8 << true << false << QList<int>{1, 2, 2, 2, 2, 2, 2, 2, 3}
        << QList<int>{1, 1, 3, 2, 4, 1, 5, 2, 6, 1, 7, 2, 8, 1, 9, 3}
        << QList<QStringList>{{"I-I", "I-V"}, middle, middle, {"V-I", "I-I"}};
    QTest::newRow("one tonic chord") << 4 << false << true << QList<int>{4, 3, 4, 1} << QList<int>{1, 1, 4, 1}
                                     << QList<QStringList>{{"I-I"}};
    QTest::newRow("three bars: no plan") << 3 << false << false << QList<int>{4, 4, 4} << QList<int>{}
                                         << QList<QStringList>{};
}

void TstMelPhrase::chordPlan()
{
    QFETCH(int, numBars);
    QFETCH(bool, anacrusis);
    QFETCH(bool, singleTonicChord);
    QFETCH(QList<int>, notesPerBar);
    QFETCH(QList<int>, positions);
    QFETCH(QList<QStringList>, chords);
    // Holds span index and chord pair together, so I-V in span 1 and I-V in span 2 count as two.
    QSet<QString> seen;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        TRandom::seed(seed);
        TMel_Params params;
        params.numBars = numBars;
        params.anacrusis = anacrusis;
        params.singleTonicChord = singleTonicChord;
        for (int notes : notesPerBar)
            params.bars.append(TMel_Bar::fromRhythm(QString(notes, QLatin1Char('Q'))));
        TMel_Phrase::buildChordPlan(params);
        // A failed comparison leaves the test function, so the size check must precede the loop,
        // which indexes the expected lists by span.
        QCOMPARE(params.chords.size() * 4, positions.size());
        for (qsizetype i = 0; i < params.chords.size(); ++i) {
            const TMel_ChordSpan &span = params.chords.at(i);
            // The extra parentheses keep the commas of the braced list from splitting the macro's
            // arguments.
            QCOMPARE((QList<int>{span.startBar, span.startNote, span.endBar, span.endNote}), positions.mid(i * 4, 4));
            const QString pair = span.startChord + QLatin1Char('-') + span.endChord;
            QVERIFY2(chords.at(i).contains(pair), qPrintable(pair));
            seen.insert(QString::number(i) + pair);
        }
    }
    // Over the seeds every allowed chord pair turns up.
    qsizetype allowed = 0;
    for (const QStringList &pairs : std::as_const(chords))
        allowed += pairs.size();
    // For eight bars this is 2 + 7 + 7 + 2 = 18 pairs to be met within 60 seeds. Without a plan
    // both sides are 0.
    QCOMPARE(seen.size(), allowed);
}

void TstMelPhrase::pickupOfFourNotesIsRefused()
{
    TMel_Params params;
    params.anacrusis = true;
    params.bars = {TMel_Bar::fromRhythm(QStringLiteral("SSSS")), TMel_Bar::fromRhythm(QStringLiteral("M.C"))};
    // The text is matched exactly, including the two blanks after the colon.
    QCOMPARE(TMel_Phrase::generate_anacrusis(params),
             QStringLiteral("melody.generate_anacrusis:  Note 1 has invalid scale degree -1."));
}

void TstMelPhrase::pickupWithoutNotesEnds_data()
{
    QTest::addColumn<QString>("pickup");
    QTest::addColumn<QList<int>>("noteSet"); // (degree, octave) pairs
    QTest::addColumn<QString>("error");
    QTest::newRow("one note, none offered")
        << "C" << QList<int>{4, 5, 6, 5}
        << "melody.generate_anacrusis: The note set has no note for a one-note anacrusis.";
    QTest::newRow("one note, no downbeat after it")
        << "C" << QList<int>{2, 5, 4, 5} << "melody.generate_anacrusis: The note set has no downbeat after degree 2.";
    QTest::newRow("two notes, no pattern")
        << "QQ" << QList<int>{1, 5, 3, 5, 5, 5}
        << "melody.generate_anacrusis: The note set has no notes for a two-note anacrusis.";
    QTest::newRow("two notes, one pattern") << "QQ" << QList<int>{1, 5, 2, 5} << QString();
}

void TstMelPhrase::pickupWithoutNotesEnds()
{
    QFETCH(QString, pickup);
    QFETCH(QList<int>, noteSet);
    QFETCH(QString, error);
    const TMel_NoteSet set = noteSetOf(noteSet);
    // The outcome must be the same for every seed, whatever is drawn first. A generator that kept
    // redrawing from a set with nothing to offer would hang here.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        TRandom::seed(seed);
        TMel_Params params;
        params.anacrusis = true;
        params.noteSet = &set;
        params.bars = {TMel_Bar::fromRhythm(pickup), TMel_Bar::fromRhythm(QStringLiteral("MM"))};
        QCOMPARE(TMel_Phrase::generate_anacrusis(params), error);
        if (error.isEmpty()) {
            // Only 1 2 (1) fits the set.
            QCOMPARE(params.bars.at(0).at(0).degree.scaleDegree, 1);
            QCOMPARE(params.bars.at(0).at(1).degree.scaleDegree, 2);
            QCOMPARE(params.bars.at(1).at(0).degree.scaleDegree, 1);
            QCOMPARE(params.anacrusisTicks, 256);
        }
    }
}

void TstMelPhrase::threeNotePickupKeepsItsDraw_data()
{
    QTest::addColumn<int>("tonality");
    QTest::addColumn<QList<int>>("noteSet"); // (degree, octave) pairs
    QTest::addColumn<bool>("redrawn");       // some seed's pickup is not the one drawn first
    const QList<int> all = {5, 4, 6, 4, 7, 4, 1, 5, 2, 5, 3, 5, 4, 5, 5, 5, 6, 5, 7, 5, 1, 6};
    const QList<int> lowFive = {1, 5, 2, 5, 3, 5, 4, 5, 5, 5};
    // Each pattern in the table has a degree 2, 4, 6 or 7, so this set covers none of them.
    const QList<int> noPattern = {1, 5, 3, 5, 5, 5};
    QTest::newRow("minor, every pattern in the set") << 2 << all << true;
    QTest::newRow("major, degrees 1 to 5") << 1 << lowFive << true;
    QTest::newRow("minor, degrees 1 to 5") << 2 << lowFive << true;
    QTest::newRow("minor, degrees 1 to 3") << 2 << QList<int>{1, 5, 2, 5, 3, 5} << true;
    // With no pattern to offer, the set no longer limits the draw, and major forbids nothing, so
    // each first draw stands. In minor 7 6 7 must still be replaced, hence true in the next row.
    QTest::newRow("major, no pattern in the set") << 1 << noPattern << false;
    QTest::newRow("minor, no pattern in the set") << 2 << noPattern << true;
}

void TstMelPhrase::threeNotePickupKeepsItsDraw()
{
    QFETCH(int, tonality);
    QFETCH(QList<int>, noteSet);
    QFETCH(bool, redrawn);
    const TMel_NoteSet set = noteSetOf(noteSet);
    // The draw as it comes in a major key with every pattern in the set.
    TMel_NoteSet everyNote;
    // Patterns share notes, so each is looked up before it is added; the nine patterns give eight
    // different notes.
    for (const Pickup &pickup : threeNotePickups) {
        for (qsizetype i = 0; i < pickup.size(); i += 2) {
            if (!everyNote.hasDegree(pickup[i], pickup[i + 1]))
                everyNote.appendDegree(TMel_ScaDeg(pickup[i], 0, pickup[i + 1]));
        }
    }
    const auto allowed = [tonality](const Pickup &notes) { return tonality != 2 || !augmentedSecond(notes); };
    // Decides which rule holds below. When no allowed pattern fits the set, only the ban on the
    // augmented second is still required.
    const bool setOffersOne = std::any_of(threeNotePickups.cbegin(), threeNotePickups.cend(),
                                          [&](const Pickup &notes) { return allowed(notes) && inSet(notes, set); });
    QSet<Pickup> seen;
    bool anyRedrawn = false;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        // The reference draw: same seed, but no pattern is ruled out by key or set, so a
        // difference from the next call comes from those two.
        const Pickup first = threeNotePickup(seed, 1, everyNote);
        const Pickup pickup = threeNotePickup(seed, tonality, set);
        QStringList notes;
        for (qsizetype i = 0; i + 1 < pickup.size(); i += 2)
            notes << QStringLiteral("%1/%2").arg(pickup[i]).arg(pickup[i + 1]);
        const QString where = QStringLiteral("seed %1: %2").arg(seed).arg(notes.join(QLatin1Char(' ')));
        // Also catches a failed generation, whose empty list is not in the table.
        QVERIFY2(threeNotePickups.contains(pickup), qPrintable(where));
        QVERIFY2(allowed(pickup), qPrintable(where));
        if (setOffersOne)
            QVERIFY2(inSet(pickup, set), qPrintable(where));
        // A first draw that keeps the rules and the set stands.
        if (allowed(first) && (!setOffersOne || inSet(first, set)))
            QCOMPARE(pickup, first);
        anyRedrawn = anyRedrawn || pickup != first;
        seen.insert(pickup);
    }
    // Guards against a test that proves nothing: where true is expected, at least one seed must
    // have had its first draw replaced.
    QCOMPARE(anyRedrawn, redrawn);
    // Every pattern that fits is drawn now and then.
    for (const Pickup &notes : threeNotePickups) {
        // With degrees 1 to 5, six of the nine patterns must turn up within the 300 seeds; in
        // minor with no fitting pattern, all but 7 6 7.
        if (allowed(notes) && (!setOffersOne || inSet(notes, set)))
            QVERIFY(seen.contains(notes));
    }
}

// Runs on a core application without a GUI. The moc output is included below because the Q_OBJECT
// class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TstMelPhrase)
#include "tst_mel_phrase.moc"
