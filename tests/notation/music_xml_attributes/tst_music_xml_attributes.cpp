/*
 * Builds small MusicXML documents as strings, reads each into a TNotationScore and checks what the
 * attributes of a measure become there, or which error the import returns. The fixture helpers
 * wrap hand-written attribute elements into measures and parts, and musicXmlRead returns an error
 * text that is empty on success. Table-driven tests come in pairs: the method ending in _data
 * fills rows, and its partner runs once for each row. Octaves in the score are numbered one higher
 * than in MusicXML, so a written C4 is expected as C5. Bar lengths are in ticks, 2400 to a quarter
 * note. initTestCase loads the metres before any test runs.
 */
#include "../music_xml_note/music_xml_import_fixture.h"
#include "../notation_bar/bar_metres.h"

#include "content/music/pitch.h"
#include "content/music/note_name.h"
#include "content/music/time_sig.h"
#include "notation/bar/notation_bar.h"

#include <QtTest/QtTest>

using namespace TNoteNameNS;

// MusicXML attributes: clefs, staff lines, key and time signatures, staves, transposing
// instruments, and the transposition of a whole import into a target key.
class tst_MusicXmlAttributes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds these slots by name: initTestCase runs first, and a slot ending in _data is
    // not a test itself but supplies the rows for the slot of the same name without the ending.
    // Renaming one of a pair without the other separates the test from its rows.
    void initTestCase();
    void clefs_data();
    void clefs();
    void clefChangeShowsInItsMeasure();
    void attributeErrors_data();
    void attributeErrors();
    void keySignatures();
    void timeSignatures_data();
    void timeSignatures();
    void timeChangeShowsInItsBar();
    void stavesAndStaffLines();
    void keyTransposition_data();
    void keyTransposition();
    void keyTranspositionNeedsTheTargetTonality();
    void courtesyAccidentalsOfTheWrittenKey();
    void transposingInstrument();
    void transposingInstrumentOctaves_data();
    void transposingInstrumentOctaves();
    void keyOfOneStaff();
    void changesInsideABarAreTold_data();
    void changesInsideABarAreTold();
    void transposedNoteOutOfRange();

private:
    // Filled once in initTestCase and not touched by the tests directly. As a member it lives as
    // long as the test object, so what it loaded stays available through the whole run.
    TBarMetres metres;
};

namespace {

// Four divisions for a whole note means one division to a quarter, the scale that the other
// durations here follow. A whole C fills a 4/4 bar, so it serves wherever the notes themselves do
// not matter.
const QByteArray wholeC = musicXmlNote("C", 4, 4, "whole");

// Negative fifths count flats and positive ones sharps, so key(-3, "minor") is C minor. The mode
// is written as given, without a check, which lets the error table pass one that the import
// refuses.
QByteArray key(int fifths, const char *mode)
{
    return "<key><fifths>" + QByteArray::number(fifths) + "</fifths><mode>" + mode + "</mode></key>";
}

// The first note of the first voice of part p, measure m.
const TNotationNote *firstNote(const TNotationScore &score, int p, int m)
{
    const TNotationVoice *voice = musicXmlVoice(score, p, m, 0);
    // Gives null when the voice is missing, has no events, or starts with an event without notes.
    // The order of the tests matters, as each one guards the access after it. Callers can
    // therefore check the result with QVERIFY to get a plain failure in place of a crash.
    return voice && voice->Count() > 0 && voice->Event(0)->NoteCount() > 0 ? voice->Event(0)->NoteAt(0) : nullptr;
}

} // namespace

// A failed check here makes Qt Test skip all the test methods, so a metre table that cannot be
// loaded shows up as one failure and not as a series of misleading ones.
void tst_MusicXmlAttributes::initTestCase()
{
    const QString error = metres.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// Each row gives the inside of a clef element and what it must become: clef type, octave shift,
// number of staff lines and playback channel.
void tst_MusicXmlAttributes::clefs_data()
{
    // The values streamed into a row must follow the order of these columns and have exactly their
    // types. That is why the clef enumerators are cast to int and the XML literals are wrapped in
    // QByteArray.
    QTest::addColumn<QByteArray>("clef");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("channel");

    QTest::newRow("treble") << QByteArray("<sign>G</sign><line>2</line>") << int(TClefTypeNS::ctTreble) << 0 << 5 << 1;
    QTest::newRow("treble an octave down")
        << QByteArray("<sign>G</sign><line>2</line><clef-octave-change>-1</clef-octave-change>")
        << int(TClefTypeNS::ctTreble) << -1 << 5 << 1;
    // The widest shifts MusicXML writes ("22" clefs) are kept, and saved and opened alike.
    QTest::newRow("treble three octaves up")
        << QByteArray("<sign>G</sign><line>2</line><clef-octave-change>3</clef-octave-change>")
        << int(TClefTypeNS::ctTreble) << 3 << 5 << 1;
    QTest::newRow("bass") << QByteArray("<sign>F</sign><line>4</line>") << int(TClefTypeNS::ctBass) << 0 << 5 << 1;
    QTest::newRow("bass three octaves down")
        << QByteArray("<sign>F</sign><line>4</line><clef-octave-change>-3</clef-octave-change>")
        << int(TClefTypeNS::ctBass) << -3 << 5 << 1;
    QTest::newRow("alto") << QByteArray("<sign>C</sign><line>3</line>") << int(TClefTypeNS::ctAlto) << 0 << 5 << 1;
    QTest::newRow("tenor") << QByteArray("<sign>C</sign><line>4</line>") << int(TClefTypeNS::ctTenor) << 0 << 5 << 1;
    // A percussion clef takes one line and the drum channel, and never shifts.
    QTest::newRow("percussion")
        << QByteArray("<sign>percussion</sign><line>2</line><clef-octave-change>1</clef-octave-change>")
        << int(TClefTypeNS::ctPercussion) << 0 << 1 << 10;
    // The line is optional: each sign then stands on its usual line.
    QTest::newRow("G without a line") << QByteArray("<sign>G</sign>") << int(TClefTypeNS::ctTreble) << 0 << 5 << 1;
    QTest::newRow("F without a line") << QByteArray("<sign>F</sign>") << int(TClefTypeNS::ctBass) << 0 << 5 << 1;
    QTest::newRow("C without a line") << QByteArray("<sign>C</sign>") << int(TClefTypeNS::ctAlto) << 0 << 5 << 1;
    // With no line given, the percussion clef still gets one staff line and channel 10, so both
    // follow from the sign and not from the line element.
    QTest::newRow("percussion without a line")
        << QByteArray("<sign>percussion</sign>") << int(TClefTypeNS::ctPercussion) << 0 << 1 << 10;
}

// Reads one measure with the row's clef, checks it on both the part and the measure, then sends
// the score through the native format and checks the shift again.
void tst_MusicXmlAttributes::clefs()
{
    QFETCH(QByteArray, clef);
    TNotationScore score;
    const QString error =
        musicXmlRead(score, musicXmlOnePart(musicXmlMeasure(wholeC, 1, "<clef>" + clef + "</clef>")));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const TNotationPart *part = score.Part(0);
    const TNotationMeasure *measure = part->MeasureAt(0);
    // QTEST compares with the current row's value in the named column. The part must show the same
    // clef type as its first measure, since it takes its own from there.
    QTEST(int(part->clefType), "type");
    QTEST(int(measure->clefType), "type");
    QTEST(int(measure->clefShift), "shift");
    QTEST(int(measure->staffLines), "lines");
    QTEST(int(part->playChannel), "channel");
    // A clef stated in the measure is its own and not a copy of the one before, which is what
    // makes it show.
    QVERIFY(!measure->clefCopyPrev);

    // Whatever the import keeps, the native document holds.
    TNotationScore reopened;
    // LoadData returns an error text, so comparing with an empty string asserts success. The shift
    // is then checked on part and measure, because a range narrower than the import's -3 to 3 in
    // the native format would lose or refuse the wide clefs.
    QCOMPARE(reopened.LoadData(score.SaveData(true)), QString());
    QTEST(int(reopened.Part(0)->clefShift), "shift");
    QTEST(int(reopened.Part(0)->MeasureAt(0)->clefShift), "shift");
}

void tst_MusicXmlAttributes::clefChangeShowsInItsMeasure()
{
    // Measures two and three are written out by hand so that the third has no attributes element
    // at all. Its bass clef can then come only from being carried over.
    const QByteArray document = musicXmlOnePart(
        musicXmlMeasure(wholeC) + "<measure number=\"2\"><attributes><clef><sign>F</sign><line>4</line></clef>"
        + "</attributes>" + wholeC + "</measure><measure number=\"3\">" + wholeC + "</measure>");
    TNotationScore score;
    const QString error = musicXmlRead(score, document);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const TNotationPart *part = score.Part(0);
    QCOMPARE(part->MeasureAt(0)->clefType, int(TClefTypeNS::ctTreble));
    QCOMPARE(part->MeasureAt(1)->clefType, int(TClefTypeNS::ctBass));
    QVERIFY(!part->MeasureAt(1)->clefCopyPrev);
    // The next measure keeps the bass clef without showing it again.
    QCOMPARE(part->MeasureAt(2)->clefType, int(TClefTypeNS::ctBass));
    // Type and flag are needed together: the type alone would also match a bar that repeats the
    // bass clef visibly.
    QVERIFY(part->MeasureAt(2)->clefCopyPrev);
}

// Each row is a piece of attributes content that the import must refuse, with the exact message.
// The message names the offending value, so a change of wording in the importer has to be made
// here too.
void tst_MusicXmlAttributes::attributeErrors_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<QString>("message");

    // A plain string literal becomes a QString when streamed into a row, which suits the message
    // column. The XML column holds QByteArray and needs the explicit wrapper.
    QTest::newRow("French violin clef") << QByteArray("<clef><sign>G</sign><line>1</line></clef>")
                                        << "Unexpected sign 'G' and line 1 combination.";
    // G, F and C clefs have a usual line to fall back on when none is given. TAB has none, so the
    // absent line is reported as 0.
    QTest::newRow("tablature clef without line") << QByteArray("<clef><sign>TAB</sign></clef>")
                                                 << "Unexpected sign 'TAB' and line 0 combination.";
    // Without a staves element the part has a single staff, which leaves 1 to 1 as the allowed
    // range and puts staff number 2 outside it.
    QTest::newRow("clef of a missing staff")
        << QByteArray("<clef number=\"2\"><sign>F</sign><line>4</line></clef>")
        << "Attribute staff number value 2 is outside the allowed range 1 to 1.";
    // One step beyond the widest accepted shift. The clef table holds the accepted ends, 3 and -3.
    QTest::newRow("clef four octaves up")
        << QByteArray("<clef><sign>G</sign><line>2</line><clef-octave-change>4</clef-octave-change></clef>")
        << "Element clef-octave-change value 4 is outside the allowed range -3 to 3.";
    QTest::newRow("three staff lines")
        << QByteArray("<staff-details><staff-lines>3</staff-lines></staff-details>") << "Unexpected staff-lines 3.";
    // Both numbers are valid by themselves. It is the pair that has no time signature code, so the
    // message names the two together.
    QTest::newRow("metre not in the table") << QByteArray("<time><beats>7</beats><beat-type>2</beat-type></time>")
                                            << "Unexpected beats '7' and beat-type 2 combination.";
    // Beats of several denominators in one bar: the last pair alone would not hold the notes.
    QTest::newRow("composite time signature")
        << QByteArray("<time><beats>3</beats><beat-type>8</beat-type><beats>2</beats><beat-type>8</beat-type>"
                      "<beats>3</beats><beat-type>4</beat-type></time>")
        << "Composite time signature 3/8+2/8+3/4 is not supported.";
    // The other way to write a composite metre: the sum stands inside a single beats element. It
    // must be recognised as composite before the text is read as a number, or it would give the
    // invalid number message of the next row.
    QTest::newRow("beats added up")
        << QByteArray("<time><beats>3+2</beats><beat-type>8</beat-type></time>")
        << "Composite time signature 3+2/8 is not supported.";
    QTest::newRow("beats not a number")
        << QByteArray("<time><beats>three</beats><beat-type>4</beat-type></time>")
        << "Invalid number 'three' in element beats.";
    QTest::newRow("time symbol")
        << QByteArray("<time symbol=\"single-number\"><beats>3</beats><beat-type>4</beat-type></time>")
        << "Unexpected time-symbol 'single-number'.";
    QTest::newRow("mode none") << key(0, "none") << "Unexpected mode value 'none'.";
    QTest::newRow("fifths") << QByteArray("<key><fifths>8</fifths></key>")
                            << "Element fifths value 8 is outside the allowed range -7 to 7.";
    // One diatonic step is a second while nine semitones make a major sixth, so the two do not
    // describe one interval and give no spelling for the transposed notes. The saxophone row
    // further down uses -5 with -9, which agree.
    QTest::newRow("transpose")
        << QByteArray("<transpose><diatonic>1</diatonic><chromatic>9</chromatic></transpose>")
        << "Unexpected transpose diatonic 1 and chromatic 9 combination.";
    QTest::newRow("staves") << QByteArray("<staves>11</staves>")
                            << "Element staves value 11 is outside the allowed range 1 to 10.";
}

void tst_MusicXmlAttributes::attributeErrors()
{
    QFETCH(QByteArray, attributes);
    QFETCH(QString, message);
    TNotationScore score;
    const QString error = musicXmlRead(score, musicXmlOnePart(musicXmlMeasure(wholeC, 1, attributes)));
    // The returned error holds more than the message, so musicXmlMessage takes out the bare text
    // for the exact comparison. The full text is searched below for the element path, which tells
    // the user where in the document the bad value stands.
    QCOMPARE(musicXmlMessage(error), message);
    QVERIFY2(error.contains(QLatin1String("measure / attributes")), qPrintable(error));
}

// Follows a key through three bars: stated in the first, changed in the second and carried over in
// the third. It also checks how the mode is divided between the score and the later bars.
void tst_MusicXmlAttributes::keySignatures()
{
    // C minor, then A major from the second bar; the third bar keeps it.
    const QByteArray document = musicXmlOnePart(
        musicXmlMeasure(wholeC, 1, key(-3, "minor"))
        + "<measure number=\"2\"><attributes>" + key(3, "major") + "</attributes>" + wholeC + "</measure>"
        + "<measure number=\"3\">" + wholeC + "</measure>");
    TNotationScore score;
    const QString error = musicXmlRead(score, document);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const TNotationPart *part = score.Part(0);
    // The native signature is a count and a sharps flag in place of signed fifths: -3 becomes (3,
    // false) and 3 becomes (3, true). The third bar has no key element and must copy the second,
    // signature and mode alike.
    QCOMPARE(part->MeasureAt(0)->KeySigGet(), TKeySignature(3, false));
    QVERIFY(!part->MeasureAt(0)->keySigCopyPrev);
    QCOMPARE(part->MeasureAt(1)->KeySigGet(), TKeySignature(3, true));
    QVERIFY(!part->MeasureAt(1)->keySigCopyPrev);
    QCOMPARE(part->MeasureAt(2)->KeySigGet(), TKeySignature(3, true));
    QVERIFY(part->MeasureAt(2)->keySigCopyPrev);
    // The score takes its key from the first bar, in that key's mode; the later key keeps
    // its own.
    QCOMPARE(score.KeySigGet(), TKeySignature(3, false));
    QCOMPARE(score.keyTonality, int(TTonalityNS::tonMinor));
    // The first bar reports 0 although its key is minor, because that mode is held by
    // score.keyTonality. Bars two and three differ from the score and report major themselves, the
    // third by carrying on from the second.
    QCOMPARE(part->KeyTonalityAt(0), 0);
    QCOMPARE(part->KeyTonalityAt(1), int(TTonalityNS::tonMajor));
    QCOMPARE(part->KeyTonalityAt(2), int(TTonalityNS::tonMajor));

    // Reads into the score that is already filled, this time with a single bar, so the import has
    // to work on a used score as well as on a new one.
    const QString minor = musicXmlRead(score, musicXmlOnePart(musicXmlMeasure(wholeC, 1, key(-3, "minor"))));
    QVERIFY2(minor.isEmpty(), qPrintable(minor));
    QCOMPARE(score.keyTonality, int(TTonalityNS::tonMinor));
}

// Each row pairs a time element with the signature code and the bar length in ticks. At 2400 ticks
// to a quarter, 3/4 gives 3 x 2400 = 7200, and 6/8 gives the same with six eighths of 1200.
void tst_MusicXmlAttributes::timeSignatures_data()
{
    QTest::addColumn<QByteArray>("time");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("barTicks");

    QTest::newRow("3/4") << QByteArray("<time><beats>3</beats><beat-type>4</beat-type></time>") << int(TTimeSigNS::ts34)
                         << 7200;
    QTest::newRow("6/8") << QByteArray("<time><beats>6</beats><beat-type>8</beat-type></time>") << int(TTimeSigNS::ts68)
                         << 7200;
    QTest::newRow("common") << QByteArray("<time symbol=\"common\"><beats>4</beats><beat-type>4</beat-type></time>")
                            << int(TTimeSigNS::tsC) << 9600;
    QTest::newRow("cut") << QByteArray("<time symbol=\"cut\"><beats>2</beats><beat-type>2</beat-type></time>")
                         << int(TTimeSigNS::tsCC) << 9600;
    // The program's earlier exports name the symbol in a child element.
    QTest::newRow("common as a child element")
        << QByteArray("<time><beats>4</beats><beat-type>4</beat-type><time-symbol>common</time-symbol></time>")
        << int(TTimeSigNS::tsC) << 9600;
    // The symbol only says how the signature is drawn: the beats make the bar.
    QTest::newRow("common over six beats")
        << QByteArray("<time symbol=\"common\"><beats>6</beats><beat-type>4</beat-type></time>")
        << int(TTimeSigNS::ts64) << 14400;
    // Cut time over two halves would be 9600 ticks. Here three quarters make 7200, so the symbol
    // is dropped and the plain 3/4 code expected.
    QTest::newRow("cut over three beats")
        << QByteArray("<time symbol=\"cut\"><beats>3</beats><beat-type>4</beat-type></time>")
        << int(TTimeSigNS::ts34) << 7200;
}

void tst_MusicXmlAttributes::timeSignatures()
{
    QFETCH(QByteArray, time);
    // Fetched into a variable, unlike the code column, because the length also chooses the note
    // below. 7200 ticks are three quarters, hence a dotted half; 14400 are six, hence a dotted
    // whole; other lengths get the plain whole note of 9600. A row with a new bar length needs its
    // own case here.
    QFETCH(int, barTicks);
    // A note as long as the bar: a duration above the measure length would fail.
    const QByteArray note = barTicks == 7200    ? musicXmlNote("C", 4, 3, "half", "<dot/>")
                            : barTicks == 14400 ? musicXmlNote("C", 4, 6, "whole", "<dot/>")
                                                : wholeC;
    TNotationScore score;
    const QString error = musicXmlRead(score, musicXmlOnePart(musicXmlMeasure(note, 1, time)));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The metre is kept twice, on the bar and on the measure of the part, and the two codes must
    // agree. timeSigCopyBar marks that the measure takes its signature from the bar.
    QTEST(int(score.BarAt(0)->meterCode), "code");
    QTEST(int(score.Part(0)->MeasureAt(0)->meterCode), "code");
    QVERIFY(score.Part(0)->MeasureAt(0)->timeSigCopyBar);
    // The note fills the bar exactly, so the nominal length has to equal the expected ticks and no
    // irregular length may be recorded.
    QCOMPARE(score.BarAt(0)->NominalLength(), barTicks);
    QCOMPARE(score.BarAt(0)->irregularBarLength, 0);
}

// Changes from 4/4 to 3/4 in the second bar of two parts and checks that the shared bars and the
// measures of both parts follow.
void tst_MusicXmlAttributes::timeChangeShowsInItsBar()
{
    const QByteArray threeFour = "<time><beats>3</beats><beat-type>4</beat-type></time>";
    const QByteArray dottedHalf = musicXmlNote("C", 4, 3, "half", "<dot/>");
    // Each part states its metres, as MusicXML parts do.
    const QByteArray part = musicXmlMeasure(wholeC, 1, "<time><beats>4</beats><beat-type>4</beat-type></time>")
                            + "<measure number=\"2\"><attributes>" + threeFour + "</attributes>" + dottedHalf
                            + "</measure><measure number=\"3\">" + dottedHalf + "</measure>";
    const QByteArray document = musicXmlTwoParts(part, part);
    TNotationScore score;
    const QString error = musicXmlRead(score, document);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(score.BarAt(0)->meterCode, int(TTimeSigNS::ts44));
    QCOMPARE(score.BarAt(1)->meterCode, int(TTimeSigNS::ts34));
    // The change is stated in this bar, so it must not be marked as a copy of the bar before. The
    // third bar, which has no attributes, is the opposite case.
    QVERIFY(!score.BarAt(1)->timeSigCopyPrev);
    // The third bar continues the metre without showing it again.
    QCOMPARE(score.BarAt(2)->meterCode, int(TTimeSigNS::ts34));
    QVERIFY(score.BarAt(2)->timeSigCopyPrev);
    for (int p = 0; p < 2; ++p) {
        QCOMPARE(score.Part(p)->MeasureAt(1)->meterCode, int(TTimeSigNS::ts34));
        QVERIFY(score.Part(p)->MeasureAt(1)->timeSigCopyBar);
    }
}

// One MusicXML part can hold several staves, and each staff becomes a part of its own in the
// score. The second part of the document is there to show where the extra staff is placed.
void tst_MusicXmlAttributes::stavesAndStaffLines()
{
    // The staff-details element carries number 2, so the single line applies to the second staff
    // alone and the first keeps its five.
    const QByteArray attributes =
        "<staves>2</staves><staff-details number=\"2\"><staff-lines>1</staff-lines></staff-details>";
    TNotationScore score;
    const QString error = musicXmlRead(
        score, musicXmlTwoParts(musicXmlMeasure(wholeC, 1, attributes), musicXmlMeasure(wholeC)));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The second staff comes right after the first, before the next MusicXML part.
    QCOMPARE(score.PartCount(), 3);
    QCOMPARE(score.Part(0)->staffLines, 5);
    QCOMPARE(score.Part(1)->staffLines, 1);
    QCOMPARE(score.Part(1)->MeasureAt(0)->staffLines, 1);
    QCOMPARE(score.Part(2)->staffLines, 5);
    // The first part's note lands on its upper staff and the second part's note at index 2, not 1.
    // Code that turns a MusicXML part number into a score index must count the staves in between.
    QVERIFY(firstNote(score, 0, 0));
    QVERIFY(firstNote(score, 2, 0));
}

void tst_MusicXmlAttributes::keyTransposition_data()
{
    // The rows give the written key, the target as signed fifths with its tonality, and the name
    // and octave expected for a written C4. They also fix the direction: to A the music goes down
    // a minor third, from C5 to A4, not up a sixth, while to G it goes up a fifth and not down a
    // fourth.
    QTest::addColumn<int>("fifths");
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<int>("targetFifths");
    QTest::addColumn<int>("tonality");
    QTest::addColumn<int>("noteName");
    QTest::addColumn<int>("octave");

    // C4 (C5 here) in C major.
    QTest::newRow("C to D: up a major second") << 0 << QByteArray("major") << 2 << int(TTonalityNS::tonMajor)
                                               << int(nnD) << 5;
    QTest::newRow("C to A: down a minor third") << 0 << QByteArray("major") << 3 << int(TTonalityNS::tonMajor)
                                                << int(nnA) << 4;
    QTest::newRow("C to B flat: down a major second")
        << 0 << QByteArray("major") << -2 << int(TTonalityNS::tonMajor) << int(nnBfl) << 4;
    QTest::newRow("C to G: up a fifth") << 0 << QByteArray("major") << 1 << int(TTonalityNS::tonMajor) << int(nnG)
                                        << 5;
    QTest::newRow("C to C: unchanged") << 0 << QByteArray("major") << 0 << int(TTonalityNS::tonMajor) << int(nnC)
                                       << 5;
    // A minor to E minor: the tonics decide, up a fifth.
    QTest::newRow("A minor to E minor") << 0 << QByteArray("minor") << 1 << int(TTonalityNS::tonMinor) << int(nnG)
                                        << 5;
}

// Passes a target key to the import as the third argument of musicXmlRead, then checks the note
// and the signature. Name and octave are checked separately, since a move in the wrong direction
// would change only the octave.
void tst_MusicXmlAttributes::keyTransposition()
{
    QFETCH(int, fifths);
    QFETCH(QByteArray, mode);
    QFETCH(int, targetFifths);
    QFETCH(int, tonality);
    const TKey target = TKey::fromSignedAccidentals(targetFifths, TTonality(tonality));
    TNotationScore score;
    const QString error = musicXmlRead(
        score, musicXmlOnePart(musicXmlMeasure(wholeC, 1, key(fifths, mode.constData()))), target);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const TNotationNote *note = firstNote(score, 0, 0);
    QVERIFY(note);
    QTEST(int(note->noteName), "noteName");
    QTEST(int(note->octave), "octave");
    // Measure and score must both show the target key. Had only the notes moved, they would be
    // drawn against the old signature.
    QCOMPARE(score.Part(0)->MeasureAt(0)->KeySigGet(), target.keySignature);
    QCOMPARE(score.KeySigGet(), target.keySignature);
}

void tst_MusicXmlAttributes::keyTranspositionNeedsTheTargetTonality()
{
    TNotationScore score;
    // The document is in C major and the target is a minor key with one flat. A transposition
    // keeps the mode, so the import refuses the pair and does not fall back to a related key.
    const QString error = musicXmlRead(score, musicXmlOnePart(musicXmlMeasure(wholeC, 1, key(0, "major"))),
                                       TKey(TTonalityNS::tonMinor, 1, false));
    QCOMPARE(musicXmlMessage(error), QStringLiteral("Mismatching transposition tonality expected Minor, got major."));
}

void tst_MusicXmlAttributes::courtesyAccidentalsOfTheWrittenKey()
{
    // In G major a written natural on C repeats the key; the music goes up a fifth to D
    // major, whose C sharp must not turn the reminder into a real accidental.
    const QByteArray notes = musicXmlNote("C", 4, 2, "half", "<accidental>natural</accidental>")
                             + musicXmlNote("F", 4, 2, "half", "<accidental>natural</accidental>");
    TNotationScore score;
    const QString error = musicXmlRead(score, musicXmlOnePart(musicXmlMeasure(notes, 1, key(1, "major"))),
                                       TKey(TTonalityNS::tonMajor, 2, true));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const TNotationVoice *voice = musicXmlVoice(score, 0, 0, 0);
    QVERIFY(voice);
    // C goes up a fifth to G, which is natural in D major just as C was in G major, so the sign
    // remains a reminder. The decision has to be made against the written key, before the notes
    // move.
    QCOMPARE(voice->Event(0)->NoteAt(0)->noteName, int(nnG));
    QVERIFY(voice->Event(0)->NoteAt(0)->courtesy);
    // F natural against the written F sharp is a real accidental (C natural in D).
    QCOMPARE(voice->Event(1)->NoteAt(0)->noteName, int(nnC));
    QVERIFY(!voice->Event(1)->NoteAt(0)->courtesy);
}

// Checks that an import gives sounding pitch: the written notes and the key are both moved by the
// transpose element.
void tst_MusicXmlAttributes::transposingInstrument()
{
    // A B flat instrument written in D major sounds a major second lower, in C major.
    const QByteArray attributes =
        key(2, "major") + "<transpose><diatonic>-1</diatonic><chromatic>-2</chromatic></transpose>";
    const QByteArray notes = musicXmlNote("D", 4, 2, "half") + musicXmlNote("E", 4, 2, "half");
    TNotationScore score;
    const QString error = musicXmlRead(score, musicXmlOnePart(musicXmlMeasure(notes, 1, attributes)));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const TNotationVoice *voice = musicXmlVoice(score, 0, 0, 0);
    QVERIFY(voice);
    // Written D4 is D5 in the score and sounds a major second lower as C5, and E becomes D. The
    // key moves with them, from two sharps to none.
    QCOMPARE(voice->Event(0)->NoteAt(0)->noteName, int(nnC));
    QCOMPARE(voice->Event(0)->NoteAt(0)->octave, 5);
    QCOMPARE(voice->Event(1)->NoteAt(0)->noteName, int(nnD));
    QCOMPARE(score.Part(0)->MeasureAt(0)->KeySigGet().accidentals, 0);

    // A one-line staff is not transposed.
    const QString drums = musicXmlRead(
        score, musicXmlOnePart(musicXmlMeasure(notes, 1,
                                               attributes + "<clef><sign>percussion</sign><line>2</line></clef>")));
    QVERIFY2(drums.isEmpty(), qPrintable(drums));
    // The clef comes after the transpose element in this document, so the import can settle
    // whether to transpose only once it has read both. The written D stays D.
    QCOMPARE(firstNote(score, 0, 0)->noteName, int(nnD));
}

// Adds octave-change to the interval. The octave column uses the score's numbering, one above the
// written one: the saxophone's C5 starts as C6, goes down a major sixth to E flat 5 and then an
// octave to E flat 4.
void tst_MusicXmlAttributes::transposingInstrumentOctaves_data()
{
    QTest::addColumn<QByteArray>("transpose");
    QTest::addColumn<QByteArray>("note");
    QTest::addColumn<int>("name");
    QTest::addColumn<int>("octave");

    // Written E4 on a guitar sounds E3 (octave 4 of the score).
    QTest::newRow("guitar") << QByteArray("<transpose><diatonic>0</diatonic><chromatic>0</chromatic>"
                                          "<octave-change>-1</octave-change></transpose>")
                            << musicXmlNote("E", 4, 4, "whole") << int(nnE) << 4;
    // Written C5 on a baritone saxophone sounds an octave and a major sixth lower: E flat 3.
    QTest::newRow("baritone saxophone") << QByteArray("<transpose><diatonic>-5</diatonic><chromatic>-9</chromatic>"
                                                      "<octave-change>-1</octave-change></transpose>")
                                        << musicXmlNote("C", 5, 4, "whole") << int(nnEfl) << 4;
    // A piccolo sounds an octave above the written note.
    QTest::newRow("piccolo") << QByteArray("<transpose><diatonic>0</diatonic><chromatic>0</chromatic>"
                                           "<octave-change>1</octave-change></transpose>")
                             << musicXmlNote("D", 5, 4, "whole") << int(nnD) << 7;
}

void tst_MusicXmlAttributes::transposingInstrumentOctaves()
{
    QFETCH(QByteArray, transpose);
    QFETCH(QByteArray, note);
    TNotationScore score;
    const QString error = musicXmlRead(score, musicXmlOnePart(musicXmlMeasure(note, 1, transpose)));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Stops the test here if no note was imported, so the two lines below can use the pointer.
    QVERIFY(firstNote(score, 0, 0));
    QTEST(int(firstNote(score, 0, 0)->noteName), "name");
    QTEST(int(firstNote(score, 0, 0)->octave), "octave");

    // Beyond the highest octave the note is refused, as a transposed note is.
    const QString high = musicXmlRead(
        score, musicXmlOnePart(musicXmlMeasure(musicXmlNote("C", 9, 4, "whole"), 1,
                                               "<transpose><diatonic>0</diatonic><chromatic>0</chromatic>"
                                               "<octave-change>1</octave-change></transpose>")));
    QCOMPARE(musicXmlMessage(high), QStringLiteral("Unable to staff transpose note C10."));
}

// A key element with a number belongs to one staff, and one without a number to all staves of the
// part. Both forms are checked, the second as a change in the next bar.
void tst_MusicXmlAttributes::keyOfOneStaff()
{
    // Two staves: no sharps above, two below; a later key without a number is both staves'.
    const QByteArray attributes = "<staves>2</staves><key number=\"1\"><fifths>0</fifths></key>"
                                  "<key number=\"2\"><fifths>2</fifths></key>"
                                  "<clef number=\"1\"><sign>G</sign><line>2</line></clef>"
                                  "<clef number=\"2\"><sign>F</sign><line>4</line></clef>";
    // The backup of four divisions returns to the start of the bar, so that the lower staff's
    // whole note sounds together with the upper one. Without it the second note would begin where
    // the 4/4 bar ends.
    const QByteArray notes = wholeC + "<backup><duration>4</duration></backup>"
                             + musicXmlNote("D", 3, 4, "whole", "<voice>2</voice><staff>2</staff>");
    const QByteArray document = musicXmlOnePart(
        musicXmlMeasure(notes, 1, attributes) + "<measure number=\"2\"><attributes><key><fifths>-1</fifths></key>"
        + "</attributes>" + notes + "</measure>");
    TNotationScore score;
    const QString error = musicXmlRead(score, document);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(score.PartCount(), 2);
    QCOMPARE(score.Part(0)->MeasureAt(0)->KeySigGet(), TKeySignature(0, true));
    QCOMPARE(score.Part(1)->MeasureAt(0)->KeySigGet(), TKeySignature(2, true));
    // The staves disagree here, and the score takes its key from the first one: no accidentals,
    // not the two sharps of the second.
    QCOMPARE(score.KeySigGet(), TKeySignature(0, true));
    QCOMPARE(score.Part(0)->MeasureAt(1)->KeySigGet(), TKeySignature(1, false));
    QCOMPARE(score.Part(1)->MeasureAt(1)->KeySigGet(), TKeySignature(1, false));
}

// Each row puts something in the middle of a bar that the score can hold only for the whole bar or
// the whole voice. It lists the warning to expect and the pitches in score numbering, joined by
// spaces.
void tst_MusicXmlAttributes::changesInsideABarAreTold_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("pitches");

    const QByteArray half = musicXmlNote("F", 4, 2, "half");
    const QByteArray sharpHalf = "<note><pitch><step>F</step><alter>1</alter><octave>4</octave></pitch>"
                                 "<duration>2</duration><type>half</type></note>";
    // The cast to QByteArray gives the joined text the exact type of the column, whatever type the
    // concatenation yields. Read under the new bass clef the second note would lie elsewhere on
    // the staff, but its pitch stays F5.
    QTest::newRow("clef") << QByteArray(half + "<attributes><clef><sign>F</sign><line>4</line></clef></attributes>" + half)
                          << "1 clef change inside a bar moved to the start of the bar" << "F5 F5";
    // The notes keep the pitches the file spells, whatever key stands at the bar's start.
    QTest::newRow("key") << QByteArray(half + "<attributes>" + key(1, "major") + "</attributes>" + sharpHalf)
                         << "1 key change inside a bar moved to the start of the bar" << "F5 F#5";
    QTest::newRow("note on another staff")
        << QByteArray("<attributes><staves>2</staves></attributes>" + half
                      + musicXmlNote("C", 3, 2, "half", "<staff>2</staff>"))
        << "1 note of a voice on another staff put on the voice's staff" << "F5 C4";
}

// What the score cannot hold inside a bar is told; the notes keep their pitches.
void tst_MusicXmlAttributes::changesInsideABarAreTold()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, warning);
    QFETCH(QString, pitches);
    TNotationScore score;
    const QString error = musicXmlRead(score, musicXmlOnePart(musicXmlMeasure(content)));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The count is compared first because first() must not be called on an empty list. It also
    // proves that one change gives one warning and no others.
    QCOMPARE(score.importWarnings.size(), 1);
    QCOMPARE(score.importWarnings.first(), warning + QStringLiteral(" (first at line 2)"));
    const TNotationVoice *voice = musicXmlVoice(score, 0, 0, 0);
    QVERIFY(voice);
    QStringList found;
    // Collects the first note of each event in the voice as text, so one comparison covers pitch,
    // order and number of notes. In the last row this includes the note written for staff 2, which
    // stays in this voice as C4.
    for (int e = 0; e < voice->Count(); ++e)
        found << TPitch(TNoteName(voice->Event(e)->NoteAt(0)->noteName), voice->Event(e)->NoteAt(0)->octave).toString();
    QCOMPARE(found.join(QLatin1Char(' ')), pitches);
}

// Covers both ways of transposing at the ends of the range. Each has its own message, so the text
// also shows which of the two steps refused the note.
void tst_MusicXmlAttributes::transposedNoteOutOfRange()
{
    const QByteArray attributes = "<transpose><diatonic>-1</diatonic><chromatic>-2</chromatic></transpose>";
    TNotationScore score;
    // Written C0 is C1 in the score, and a major second lower would be B flat 0, below the range.
    QString error = musicXmlRead(
        score, musicXmlOnePart(musicXmlMeasure(musicXmlNote("C", 0, 4, "whole"), 1, attributes)));
    QCOMPARE(musicXmlMessage(error), QStringLiteral("Unable to staff transpose note C1."));
    // The upper end, through the target key: written B8 is B9 in the score, and going from C major
    // to D major would raise it to C sharp 10. The octave number changes between B and C, so a
    // single step is enough to leave the range.
    error = musicXmlRead(score, musicXmlOnePart(musicXmlMeasure(musicXmlNote("B", 8, 4, "whole"), 1, key(0, "major"))),
                         TKey(TTonalityNS::tonMajor, 2, true));
    QCOMPARE(musicXmlMessage(error), QStringLiteral("Unable to key transpose note B9."));
}

// Supplies the main function that creates the application and runs the slots. The moc file has to
// be included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(tst_MusicXmlAttributes)
#include "tst_music_xml_attributes.moc"
