/*
 * Checks the musical value classes through their texts: scale degrees, note names, keys and
 * pitches. A degree becomes a note name or a new key only in combination with a key, so the rows
 * pair the two and state the result as text. Invalid degrees have to pass through without failing,
 * giving "invalid", "nn" or C major depending on the class. The two helper functions build the
 * keys from signed signatures.
 */
#include "content/music/sca_deg.h"
#include "content/part_writing/model/key_value.h"
#include "content/part_writing/model/note_name_value.h"
#include "content/part_writing/model/scale_degree.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_MusicalValues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scaleDegreeTexts_data();
    void scaleDegreeTexts();
    void degreesOfARecord();
    void noteNames_data();
    void noteNames();
    void keyTexts_data();
    void keyTexts();
    void keyOnDegree_data();
    void keyOnDegree();
    void pitchTexts_data();
    void pitchTexts();
};

namespace {

// Positive numbers are sharps and negative ones flats: 2 is D major, -3 is E flat major.
TKey major(int signed_)
{
    return TKey::fromSignedAccidentals(signed_, TTonalityNS::tonMajor);
}

// The minor keys are harmonic minor, so degree 7 is already raised: with signature 0 it is G
// sharp, without any accidental on the degree.
TKey minor(int signed_)
{
    return TKey::fromSignedAccidentals(signed_, TTonalityNS::tonHarmonicMinor);
}

} // namespace

void tst_MusicalValues::scaleDegreeTexts_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("accidental");
    // Selects the constructor, since the two treat values that are no degree function differently.
    QTest::addColumn<bool>("oneArgument");
    QTest::addColumn<QString>("text");

    QTest::newRow("dominant") << int(S::Dominant) << 0 << false << "Dominant";
    QTest::newRow("raised dominant") << int(S::Dominant) << 1 << false << "Dominant acc:1";
    // The accidental is written as a signed number after the name and is left out when it is 0.
    QTest::newRow("lowered sub mediant") << int(S::SubMediant) << -1 << false << "Sub Mediant acc:-1";
    QTest::newRow("leading note") << int(S::LeadingTone) << 0 << true << "Leading Note";
    QTest::newRow("invalid") << int(S::Invalid) << 0 << true << "invalid";
    // One argument keeps only the degree functions.
    QTest::newRow("true by number") << int(S::True) << 0 << true << "invalid";
    QTest::newRow("undefined by number") << int(S::Undefined) << 0 << true << "invalid";
    // Two arguments keep what they are given: no degree name, the accidental still shown.
    QTest::newRow("false kept") << int(S::False) << 0 << false << "";
    // The name is empty but the space before the accidental remains, hence the leading blank.
    QTest::newRow("undefined kept") << int(S::Undefined) << -1 << false << " acc:-1";
}

void tst_MusicalValues::scaleDegreeTexts()
{
    QFETCH(int, value);
    QFETCH(int, accidental);
    QFETCH(bool, oneArgument);
    QFETCH(QString, text);
    // The columns hold plain integers, so the two-argument form converts back to the enumeration
    // first, while the one-argument form takes the number itself.
    const ScaleDegree degree = oneArgument ? ScaleDegree(value) : ScaleDegree(S(S::Value(value)), accidental);
    QCOMPARE(degree.toString(), text);
}

void tst_MusicalValues::degreesOfARecord()
{
    // Degree 0 (an empty slot) and numbers outside 1..7 have no function; an accidental
    // moves the key's own note (the raised leading note of A minor is G double sharp).
    const ScaleDegrees degrees(QList<TScaDeg>{TScaDeg(5, 0), TScaDeg(7, 1), TScaDeg(0, 0), TScaDeg(9, 0)});
    QCOMPARE(degrees.toString(), QStringLiteral("[Dominant, Leading Note acc:1, invalid, invalid]"));
    // Each degree keeps its place in the list, with "nn" where there is no note.
    QCOMPARE(NoteNameList(degrees, minor(0)).toString(), QStringLiteral("[E, G##, nn, nn]"));
}

void tst_MusicalValues::noteNames_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("accidental");
    QTest::addColumn<TKey>("key");
    QTest::addColumn<QString>("name");

    QTest::newRow("tonic of C") << int(S::Tonic) << 0 << major(0) << "C";
    QTest::newRow("leading note of A minor") << int(S::LeadingTone) << 0 << minor(0) << "G#";
    // The sixth degree of C major is A, and the accidental lowers it to A flat.
    QTest::newRow("lowered sixth of C") << int(S::SubMediant) << -1 << major(0) << "Ab";
    QTest::newRow("mediant of Eb") << int(S::Mediant) << 0 << major(-3) << "G";
    QTest::newRow("invalid") << int(S::Invalid) << 0 << major(0) << "nn";
    QTest::newRow("no number") << int(S::True) << 0 << major(0) << "nn";
}

void tst_MusicalValues::noteNames()
{
    QFETCH(int, value);
    QFETCH(int, accidental);
    QFETCH(TKey, key);
    QFETCH(QString, name);
    const NoteName noteName(ScaleDegree(S(S::Value(value)), accidental), key);
    QCOMPARE(noteName.toString(), name);
    // A default-constructed name is the missing note, not C.
    QCOMPARE(NoteName().toShortString(), QStringLiteral("nn"));
}

void tst_MusicalValues::keyTexts_data()
{
    QTest::addColumn<TKey>("key");
    QTest::addColumn<QString>("text");

    QTest::newRow("C major") << major(0) << "tonMajor C";
    QTest::newRow("A minor") << minor(0) << "tonHarmonicMinor A";
    // Three sharps give F sharp here and not A, because the tonality decides which note of the
    // signature is the tonic.
    QTest::newRow("F# minor") << minor(3) << "tonHarmonicMinor F#";
    QTest::newRow("Bb major") << major(-2) << "tonMajor Bb";
}

void tst_MusicalValues::keyTexts()
{
    QFETCH(TKey, key);
    QFETCH(QString, text);
    QCOMPARE(Key(key).toString(), text);
}

void tst_MusicalValues::keyOnDegree_data()
{
    QTest::addColumn<TKey>("key");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("accidental");
    QTest::addColumn<QString>("text");

    QTest::newRow("dominant of C") << major(0) << int(S::Dominant) << 0 << "tonMajor G";
    QTest::newRow("dominant of A minor") << minor(0) << int(S::Dominant) << 0 << "tonHarmonicMinor E";
    QTest::newRow("flat sixth of C") << major(0) << int(S::SubMediant) << -1 << "tonMajor Ab";
    // The new key keeps the mode of the old one: E major, although the triad on the second degree
    // of D major is minor.
    QTest::newRow("supertonic of D") << major(2) << int(S::Supertonic) << 0 << "tonMajor E";
    // A tonic without a key signature in the key's own mode takes the other mode's key.
    QTest::newRow("sub mediant of F minor") << minor(-4) << int(S::SubMediant) << 0 << "tonMajor Db";
    // G sharp major would need eight sharps; G sharp minor has five.
    QTest::newRow("sub mediant of B major") << major(5) << int(S::SubMediant) << 0 << "tonHarmonicMinor G#";
    QTest::newRow("mediant of E major") << major(4) << int(S::Mediant) << 0 << "tonHarmonicMinor G#";
    // E flat minor has a signature of six flats, so the minor mode is kept and no switch happens.
    QTest::newRow("sub mediant of G minor") << minor(-2) << int(S::SubMediant) << 0 << "tonHarmonicMinor Eb";
    // Misses give C major.
    QTest::newRow("tonic") << major(2) << int(S::Tonic) << 0 << "tonMajor C";
    QTest::newRow("invalid degree") << major(2) << int(S::Invalid) << 0 << "tonMajor C";
    // The raised fifth of D major is A sharp, and no key is given for it, whereas the lowered
    // sixth of C major above does find one.
    QTest::newRow("raised degree") << major(2) << int(S::Dominant) << 1 << "tonMajor C";
    // The starting key must be major or harmonic minor in these rows to find a key; Dorian gives
    // the fallback even for a plain dominant.
    QTest::newRow("other tonality") << TKey(TTonalityNS::tonDorian, 0, true) << int(S::Dominant) << 0 << "tonMajor C";
}

void tst_MusicalValues::keyOnDegree()
{
    QFETCH(TKey, key);
    QFETCH(int, value);
    QFETCH(int, accidental);
    QFETCH(QString, text);
    QCOMPARE(Key(key).keyOnDegree(ScaleDegree(S(S::Value(value)), accidental)).toString(), text);
}

void tst_MusicalValues::pitchTexts_data()
{
    QTest::addColumn<int>("noteName");
    QTest::addColumn<int>("octave");
    QTest::addColumn<QString>("text");

    // The stored octave is one higher than the written one: 5 becomes C4, middle C.
    QTest::newRow("middle C") << int(TNoteNameNS::nnC) << 5 << "C4";
    QTest::newRow("F sharp") << int(TNoteNameNS::nnFsh) << 4 << "F#3";
    // A missing note still gets an octave number, lowered by one like the others.
    QTest::newRow("no note") << int(TNoteNameNS::nnNone) << 4 << "nn3";
}

void tst_MusicalValues::pitchTexts()
{
    QFETCH(int, noteName);
    QFETCH(int, octave);
    QFETCH(QString, text);
    QCOMPARE(pitchText(noteName, octave), text);
}

QTEST_MAIN(tst_MusicalValues)
#include "tst_musical_values.moc"
