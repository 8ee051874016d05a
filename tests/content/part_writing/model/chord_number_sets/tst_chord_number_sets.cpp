/*
 * Pins the lists of chord numbers by which part-writing rules recognise chord families, so that an
 * edit to one list shows up as a failing row. One test compares each list in full, two more probe
 * membership through chordIn(), from inside and from outside, and the last covers the lookups that
 * also depend on the key. The tests keep no state and can run in any order.
 */
#include "content/part_writing/model/chord_number_sets.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

// The rules recognise chord families by these numbers; the members and the overlaps that
// the rules rely on are pinned, list by list.
class tst_ChordNumberSets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void members_data();
    void members();
    void overlaps_data();
    void overlaps();
    void outsiders_data();
    void outsiders();
    void keyVariants();
};

void tst_ChordNumberSets::members_data()
{
    QTest::addColumn<QList<int>>("list");
    QTest::addColumn<QList<int>>("members");

    QTest::newRow("italian sixth") << italianSixthChords << QList<int>{63, 66};
    QTest::newRow("french sixth") << frenchSixthChords << QList<int>{64, 67};
    QTest::newRow("german sixth") << germanSixthChords << QList<int>{65, 68};
    QTest::newRow("neapolitan") << neapolitanChords << QList<int>{57, 58, 59, 60, 61, 62};
    QTest::newRow("neapolitan sixth") << neapolitanSixthChords << QList<int>{58, 61};
    QTest::newRow("dominant triad") << dominantTriadChords << QList<int>{13, 14, 15};
    QTest::newRow("leading-note triad") << leadingNoteTriadChords << QList<int>{19, 20, 21};
    QTest::newRow("diminished seventh 4/3") << diminishedSeventhSecondInversionChords << QList<int>{98, 102};
    // Takes in the dominant triads 13 to 15, the mixture triads 85 to 87 and both 4/3 chords, 98
    // and 102; overlaps() relies on these. The triads 19 to 21 stay out, as outsiders() checks for
    // 19.
    QTest::newRow("dominant function")
        << dominantFunctionChords
        << QList<int>{13, 14, 15, 30, 31, 32, 33, 85, 86, 87, 96, 97, 98, 99, 100, 101, 102, 103};
    QTest::newRow("neapolitan final targets") << neapolitanFinalTargetChords << QList<int>{624, 774};
    QTest::newRow("mixture supertonic") << mixtureSupertonicChords << QList<int>{76, 77, 78};
    QTest::newRow("major-key mixture")
        << majorKeyMixtureChords
        << QList<int>{73, 74, 75, 76, 77, 78, 149, 150, 151, 79, 80, 81, 41, 42, 43, 82, 83, 84, 85, 86, 87};
    QTest::newRow("minor-key mixture") << minorKeyMixtureChords << QList<int>{38, 39, 40, 50, 51, 52, 47, 48, 49, 130};
}

void tst_ChordNumberSets::members()
{
    QFETCH(QList<int>, list);
    QFETCH(QList<int>, members);
    // The comparison covers length and order as well as content: 149 to 151 stand between 78 and
    // 79 in the major-key mixture list, and sorting that list would fail here.
    QCOMPARE(list, members);
}

void tst_ChordNumberSets::overlaps_data()
{
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<QList<int>>("first");
    QTest::addColumn<QList<int>>("second");

    QTest::newRow("neapolitan sixths") << QList<int>{58, 61} << neapolitanChords << neapolitanSixthChords;
    QTest::newRow("mixture leading-note triad") << QList<int>{85, 86, 87} << dominantFunctionChords
                                                << majorKeyMixtureChords;
    QTest::newRow("mixture supertonic") << QList<int>{76, 77, 78} << mixtureSupertonicChords << majorKeyMixtureChords;
    QTest::newRow("diminished seventh 4/3") << QList<int>{98, 102} << dominantFunctionChords
                                            << diminishedSeventhSecondInversionChords;
    QTest::newRow("dominant triad") << QList<int>{13, 14, 15} << dominantTriadChords << dominantFunctionChords;
}

void tst_ChordNumberSets::overlaps()
{
    QFETCH(QList<int>, chords);
    QFETCH(QList<int>, first);
    QFETCH(QList<int>, second);
    // Only the chords named in the row are looked up, for example 85 in both the dominant-function
    // and the major-key mixture list. Other shared members do not make the test fail.
    for (int chord : chords) {
        // The chord number is the failure message, since the row name alone would not tell which
        // chord of the loop was missing.
        QVERIFY2(chordIn(chord, first), qPrintable(QString::number(chord)));
        QVERIFY2(chordIn(chord, second), qPrintable(QString::number(chord)));
    }
}

void tst_ChordNumberSets::outsiders_data()
{
    QTest::addColumn<int>("chord");
    QTest::newRow("no number") << 0;
    QTest::newRow("tonic") << 1;
    // 19 is a member of leadingNoteTriadChords, which is why that list is absent from the loop in
    // outsiders(). Adding it there would make this row fail.
    QTest::newRow("the common leading-note triad") << 19;
    QTest::newRow("an applied dominant") << 501;
    QTest::newRow("negative") << -1;
}

void tst_ChordNumberSets::outsiders()
{
    QFETCH(int, chord);
    // The common page's leading-note triad is no dominant-function chord: that list's triads
    // are the dominant and the mixture leading-note triad.
    for (const QList<int> *list : {&italianSixthChords, &frenchSixthChords, &germanSixthChords, &neapolitanChords,
                                   &neapolitanSixthChords, &dominantTriadChords, &diminishedSeventhSecondInversionChords,
                                   &dominantFunctionChords, &neapolitanFinalTargetChords, &mixtureSupertonicChords,
                                   &majorKeyMixtureChords, &minorKeyMixtureChords})
        QVERIFY(!chordIn(chord, *list));
}

void tst_ChordNumberSets::keyVariants()
{
    // Mixture chords of a major key count only in a major key (tonality 1), those of a minor
    // key only in a key that is not major.
    QVERIFY(chordInMajorKey(1, 79, majorKeyMixtureChords));
    // 79 is in the list, so the refusal comes from tonality 2 alone. The pair for chord 130 below
    // shows the reverse with tonality 1.
    QVERIFY(!chordInMajorKey(2, 79, majorKeyMixtureChords));
    QVERIFY(chordInNonMajorKey(2, 130, minorKeyMixtureChords));
    QVERIFY(!chordInNonMajorKey(1, 130, minorKeyMixtureChords));
    // Addresses are compared, not contents: both names have to refer to one list. A separate copy
    // with equal numbers would fail, and could later drift apart from the first.
    QCOMPARE(&leadingToneTriadChords, &leadingNoteTriadChords);
    QCOMPARE(&supertonicDiminishedChords, &mixtureSupertonicChords);
}

// These tests only read lists and call plain functions, so no application object is created.
QTEST_APPLESS_MAIN(tst_ChordNumberSets)
#include "tst_chord_number_sets.moc"
