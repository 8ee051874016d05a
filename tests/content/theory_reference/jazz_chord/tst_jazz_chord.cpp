/*
 * Checks how TJazzChord writes its quality and symbol text, scores an answer against an expected
 * chord, and finds the degree of a note in a key. The chords are built by two small helpers, so no
 * database is read. Table rows from the _data slots drive the test slot of the same name. The
 * extension names live in the TChordData singleton, which is filled before the first test and
 * emptied after the last, and the quality and symbol texts depend on them.
 */
#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/jazz_chord.h"

#include <QtTest/QTest>

namespace {

// Sets only the number, tonality and extension; the other TChord fields keep their defaults, so a
// test that needs notes or names must fill them itself.
QSharedPointer<TChord> chordOf(int chordNum, int jazzTonality, int jazzExtension)
{
    auto chord = QSharedPointer<TChord>::create();
    chord->chordNum = chordNum;
    chord->jazzTonality = jazzTonality;
    chord->jazzExtension = jazzExtension;
    return chord;
}

// A default bass means no slash chord. The chord pointer may be null, which the symbol and compare
// tests use for an answer without a chord.
TJazzChord jazzChord(const QSharedPointer<TChord> &chord, TScaDeg root, TScaDeg bass = TScaDeg(), int duration = 1)
{
    TJazzChord made;
    made.chord = chord;
    made.root = root;
    made.bass = bass;
    made.duration = duration;
    return made;
}

} // namespace

// Qt Test runs initTestCase once before the tests and cleanupTestCase once after them. It pairs a
// test with its rows purely by the _data suffix, so both slots must be renamed together.
class TstJazzChord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void qualityText_data();
    void qualityText();
    void symbolText_data();
    void symbolText();
    void compare_data();
    void compare();
    void degreeOfNote_data();
    void degreeOfNote();
};

void TstJazzChord::initTestCase()
{
    // Number 33 must stay out of this map, because one quality row relies on an extension that has
    // no name.
    TChordData::instance()->setJazzExtensionNames({{1, QStringLiteral("7")},
                                                   {2, QStringLiteral("9")},
                                                   {5, QStringLiteral("Maj7")},
                                                   {6, QStringLiteral("Maj9")},
                                                   {14, QStringLiteral("7alt")},
                                                   {21, QStringLiteral("sus2")}});
}

void TstJazzChord::cleanupTestCase()
{
    // The singleton outlives this object, so the names are removed again.
    TChordData::instance()->setJazzExtensionNames({});
}

void TstJazzChord::qualityText_data()
{
    QTest::addColumn<int>("chordNum");
    QTest::addColumn<int>("tonality");
    QTest::addColumn<int>("extension");
    QTest::addColumn<QString>("override");
    QTest::addColumn<QString>("quality");
    // With tonality 0 the result is "()" although extension 2 has a name: the tonality decides
    // first.
    QTest::newRow("no family") << 1 << 0 << 2 << "" << "()";
    QTest::newRow("major triad of another number") << 1 << 1 << 0 << "" << "Maj";
    // The same name is written differently by tonality: "Maj7" becomes "Maj!7" with tonality 1 but
    // "min!(Maj7)" with tonality 2.
    QTest::newRow("major seventh") << 1 << 1 << 5 << "" << "Maj!7";
    QTest::newRow("altered") << 1 << 1 << 14 << "" << "!7!alt";
    QTest::newRow("ninth") << 1 << 1 << 2 << "" << "!9";
    QTest::newRow("extension without a name") << 1 << 1 << 33 << "" << "!";
    QTest::newRow("minor major seventh") << 1 << 2 << 5 << "" << "min!(Maj7)";
    QTest::newRow("minor major ninth") << 1 << 2 << 6 << "" << "min!(Maj9)";
    QTest::newRow("minor triad") << 1 << 2 << 0 << "" << "min!";
    QTest::newRow("minor seventh") << 1 << 2 << 1 << "" << "min!7";
    QTest::newRow("diminished seventh") << 1 << 3 << 1 << "" << "dim!7";
    QTest::newRow("augmented triad") << 1 << 4 << 0 << "" << "aug!";
    QTest::newRow("suspended fourth") << 1 << 5 << 0 << "" << "sus4";
    QTest::newRow("seventh suspended") << 1 << 5 << 1 << "" << "!7sus";
    QTest::newRow("other family") << 1 << 6 << 21 << "" << "sus2";
    // Tonality 1 and extension 0 gave "Maj" for chord 1 above; here the chord number alone makes
    // the text empty.
    QTest::newRow("chord 17 is empty") << 17 << 1 << 0 << "" << "";
    QTest::newRow("override wins") << 17 << 1 << 0 << "M" << "M";
    QTest::newRow("override on any chord") << 1 << 2 << 1 << "-7" << "-7";
    // The chord library's symbols are written on C: what follows the root is the rest.
    QTest::newRow("library symbol of the major triad") << 17 << 1 << 0 << "C" << "";
    // Only the leading C goes: "CM" leaves "M", while the earlier override "M" has no C and stays
    // whole.
    QTest::newRow("library symbol with a letter after C") << 17 << 1 << 0 << "CM" << "M";
    QTest::newRow("library dominant seventh") << 29 << 1 << 1 << "C7" << "7";
    QTest::newRow("library added ninth") << 27 << 1 << 0 << "Cadd9" << "add9";
    QTest::newRow("library minor major seventh") << 33 << 2 << 5 << "Cm(maj7)" << "m(maj7)";
}

void TstJazzChord::qualityText()
{
    // QFETCH finds a column by the variable's name and type, so both must match the addColumn
    // call.
    QFETCH(int, chordNum);
    QFETCH(int, tonality);
    QFETCH(int, extension);
    QFETCH(QString, override);
    QFETCH(QString, quality);
    QMap<int, QString> overrides;
    // An empty column stands for a chord with no override at all, not for an override with empty
    // text.
    if (!override.isEmpty())
        overrides.insert(chordNum, override);
    // An entry for a different chord must not leak into the result; it also keeps the map filled
    // in rows without an override.
    overrides.insert(999, QStringLiteral("other chord"));
    QCOMPARE(jazzChord(chordOf(chordNum, tonality, extension), TScaDeg(1)).qualityText(overrides), quality);
}

// The parts column separates root, quality and slash bass with bars. The bar after the root stays
// when the quality is empty ("G|"), but the second bar appears only with a bass ("C|Maj|/E").
void TstJazzChord::symbolText_data()
{
    QTest::addColumn<int>("chordNum");
    QTest::addColumn<int>("tonality");
    QTest::addColumn<int>("extension");
    QTest::addColumn<TScaDeg>("root");
    QTest::addColumn<TScaDeg>("bass");
    QTest::addColumn<int>("keyAccidentals"); // signed
    QTest::addColumn<int>("keyTonality");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("parts");
    QTest::newRow("major over the third") << 1 << 1 << 0 << TScaDeg(1) << TScaDeg(3) << 0 << 1 << "CMaj/E"
                                          << "C|Maj|/E";
    QTest::newRow("chord 17 alone") << 17 << 1 << 0 << TScaDeg(5) << TScaDeg() << 0 << 1 << "G" << "G|";
    QTest::newRow("minor seventh in Bb major") << 30 << 2 << 1 << TScaDeg(2) << TScaDeg() << -2 << 1 << "Cmin!7"
                                               << "C|min!7";
    // Degree 2 of A minor is B, and the alteration -1 lowers it to Bb.
    QTest::newRow("lowered root in A minor") << 29 << 1 << 1 << TScaDeg(2, -1) << TScaDeg() << 0 << 2 << "Bb!7"
                                             << "Bb|!7";
    // Without a root nothing is written, even though a bass is given. Degree 8 below is treated
    // alike, since degrees run from 1 to 7.
    QTest::newRow("no root") << 30 << 2 << 1 << TScaDeg(0) << TScaDeg(3) << 0 << 1 << "" << "";
    QTest::newRow("degree 8") << 30 << 2 << 1 << TScaDeg(8) << TScaDeg() << 0 << 1 << "" << "";
}

void TstJazzChord::symbolText()
{
    QFETCH(int, chordNum);
    QFETCH(int, tonality);
    QFETCH(int, extension);
    QFETCH(TScaDeg, root);
    QFETCH(TScaDeg, bass);
    QFETCH(int, keyAccidentals);
    QFETCH(int, keyTonality);
    QFETCH(QString, plain);
    QFETCH(QString, parts);
    const TKey key = TKey::fromSignedAccidentals(keyAccidentals, TTonality(keyTonality));
    const TJazzChord chord = jazzChord(chordOf(chordNum, tonality, extension), root, bass);
    QCOMPARE(chord.symbolText(key, {}, true), plain);
    QCOMPARE(chord.symbolText(key, {}, false), parts);
    // A null chord gives empty text whatever the root, so this holds for all rows.
    QCOMPARE(jazzChord(nullptr, root).symbolText(key, {}, true), QString());
}

// The rows fix the weights: root 2, quality 2, extension 1, and bass 2 when the expected chord has
// one. That makes a maximum of 5, or 7 with a bass.
void TstJazzChord::compare_data()
{
    QTest::addColumn<TJazzChord>("answer");
    QTest::addColumn<TJazzChord>("expected");
    QTest::addColumn<bool>("bySound");
    QTest::addColumn<bool>("same");
    QTest::addColumn<int>("maxPoints");
    QTest::addColumn<int>("lostPoints");
    // The ninth differs from the seventh in extension but not in tonality; the minor seventh
    // differs in tonality but not in extension. This lets rows charge one part at a time.
    const auto seventh = chordOf(29, 1, 1);
    const auto ninth = chordOf(38, 1, 2);
    const auto minorSeventh = chordOf(30, 2, 1);
    QTest::newRow("equal with bass") << jazzChord(seventh, TScaDeg(5), TScaDeg(7))
                                     << jazzChord(seventh, TScaDeg(5), TScaDeg(7)) << true << true << 7 << 0;
    QTest::newRow("extension only") << jazzChord(ninth, TScaDeg(5)) << jazzChord(seventh, TScaDeg(5)) << true << false
                                    << 5 << 1;
    // Quality and root are wrong but the extension agrees, so 2 + 2 = 4 of 5 points are lost.
    QTest::newRow("quality and root") << jazzChord(minorSeventh, TScaDeg(2)) << jazzChord(seventh, TScaDeg(5)) << true
                                      << false << 5 << 4;
    QTest::newRow("missing bass") << jazzChord(seventh, TScaDeg(5)) << jazzChord(seventh, TScaDeg(5), TScaDeg(7))
                                  << true << false << 7 << 2;
    // Degree 1 raised and degree 2 lowered are the same pitch (C sharp and D flat in C). By sound
    // they match; by spelling the next row loses the 2 root points.
    QTest::newRow("enharmonic root by sound") << jazzChord(seventh, TScaDeg(1, 1)) << jazzChord(seventh, TScaDeg(2, -1))
                                              << true << true << 5 << 0;
    QTest::newRow("enharmonic root by spelling") << jazzChord(seventh, TScaDeg(1, 1))
                                                 << jazzChord(seventh, TScaDeg(2, -1)) << false << false << 5 << 2;
    // The root still matches, so only quality and extension are lost: 2 + 1 = 3.
    QTest::newRow("no chord") << jazzChord(nullptr, TScaDeg(5)) << jazzChord(seventh, TScaDeg(5)) << true << false << 5
                              << 3;
    // A different duration makes the chords differ but costs no point.
    QTest::newRow("other duration") << jazzChord(seventh, TScaDeg(5), TScaDeg(), 2) << jazzChord(seventh, TScaDeg(5))
                                    << true << false << 5 << 0;
}

void TstJazzChord::compare()
{
    QFETCH(TJazzChord, answer);
    QFETCH(TJazzChord, expected);
    QFETCH(bool, bySound);
    QFETCH(bool, same);
    QFETCH(int, maxPoints);
    QFETCH(int, lostPoints);
    TJazzChordScore score;
    // Must be set before compare, which reads this mode and fills the points in the same object.
    score.bySound = bySound;
    QCOMPARE(answer.compare(expected, score), same);
    QCOMPARE(score.maxPoints(), maxPoints);
    QCOMPARE(score.lostPoints(), lostPoints);
}

void TstJazzChord::degreeOfNote_data()
{
    QTest::addColumn<int>("keyAccidentals"); // signed
    QTest::addColumn<int>("keyTonality");
    QTest::addColumn<int>("note");
    QTest::addColumn<TScaDeg>("degree");
    using namespace TNoteNameNS;
    QTest::newRow("fifth of C") << 0 << 1 << int(nnG) << TScaDeg(5);
    QTest::newRow("raised fourth of E flat") << -3 << 1 << int(nnFsh) << TScaDeg(2, 1);
    // The letter picks the degree and the accidental becomes the alteration: degree 7 of D major
    // is C sharp, so C is degree 7 lowered by one.
    QTest::newRow("lowered seventh of D") << 2 << 1 << int(nnC) << TScaDeg(7, -1);
    QTest::newRow("flat sixth of D") << 2 << 1 << int(nnBfl) << TScaDeg(6, -1);
    // Tonality 2 has the raised seventh in its scale, so G sharp needs no alteration and plain G
    // counts as lowered.
    QTest::newRow("leading note of A minor") << 0 << 2 << int(nnGsh) << TScaDeg(7);
    QTest::newRow("lowered leading note of A minor") << 0 << 2 << int(nnG) << TScaDeg(7, -1);
    QTest::newRow("double flat in C") << 0 << 1 << int(nnBflfl) << TScaDeg(7, -2);
    QTest::newRow("no key: the signature as major") << 2 << 0 << int(nnE) << TScaDeg(2);
    QTest::newRow("no note") << 0 << 1 << int(nnNone) << TScaDeg();
}

// The degree that the symbol text spells as the note again.
void TstJazzChord::degreeOfNote()
{
    QFETCH(int, keyAccidentals);
    QFETCH(int, keyTonality);
    QFETCH(int, note);
    QFETCH(TScaDeg, degree);
    // The constructor wants a count and a sharps flag instead of a signed number: -3 becomes 3 and
    // false. Zero passes as sharps.
    const TKey key(TTonality(keyTonality), std::abs(keyAccidentals), keyAccidentals >= 0);
    const TScaDeg found = TJazzChord::degreeOfNote(key, note);
    QCOMPARE(found, degree);
    // Spelling the degree back must return the same note name, not just the same pitch; a result
    // without a degree has nothing to spell.
    if (degree.scaleDegree > 0)
        QCOMPARE(int(key.noteNameOf(found)), note);
}

// No GUI is needed, so a QCoreApplication suffices. The moc include must follow because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstJazzChord)
#include "tst_jazz_chord.moc"
