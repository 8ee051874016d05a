/*
 * Builds one-part MusicXML documents from text snippets, imports each into a fresh score and
 * checks the figured chords below the staff or the play tempo that result. The words tests look
 * their chords up in the THarData singleton, which initTestCase() fills once and cleanupTestCase()
 * empties, so they depend on its exact contents and order. The data functions hand over finished
 * direction snippets made by words() and metronome(), and the test bodies put them into a bar
 * after the attributes. Failing imports are checked by the first line of their error text and by
 * what the score still holds.
 */
#include "../music_xml_harmony/music_xml_import_fixture.h"
#include "../notation_bar/bar_metres.h"

#include "content/harmony/har_data.h"
#include "../test_chord_library.h"
#include "notation/model/notation_bar_widget_type.h"

#include <QtTest/QtTest>

using namespace MusicXmlFixture;

namespace {

// Harmony chords of the fixture, with their stored major and minor symbols.
constexpr int kTonic = 1;
// The numbers differ from each other and from 0, which the rows further down use for "no chord
// expected", so a wrong lookup cannot pass for the right one.
constexpr int kDominantSixFour = 15;
constexpr int kSecondaryFourThree = 22;
constexpr int kNeapolitan = 40;
constexpr int kSubdominant = 41;
constexpr int kSubdominantLater = 42;

// Appends to the list of the shared singleton, so the order of the calls is the order in the
// harmony data. That order decides which of two chords with the same symbol is found.
void harmonyChordAdd(int number, const QString &major, const QString &minor)
{
    auto *chord = new THar_DBChord;
    chord->chordNum = number;
    // Symbols are given in the stored spelling, with a bar between stacked figures, and not in the
    // spelling that the chord font needs.
    chord->csSym1Maj = major;
    chord->csSym1Min = minor;
    THarData::instance().chords.append(chord);
}

// The text goes into the XML unescaped, so it must hold no markup characters. The direction asks
// for a place below the staff.
QString words(const QString &text, const QString &font = QStringLiteral("Opus Roman Chords Std"))
{
    // A null font leaves the attribute out altogether; an empty string that is not null would
    // still write the attribute, with no name in it.
    const QString fontAttribute = font.isNull() ? QString() : QStringLiteral(" font-family=\"%1\"").arg(font);
    return QStringLiteral("<direction placement=\"below\"><direction-type><words%1>%2</words></direction-type>"
                          "<staff>1</staff></direction>")
        .arg(fontAttribute, text);
}

// A metronome mark: beat unit with its dots, and per-minute unless empty.
QString metronome(const QString &beatUnit, int dots, const QString &perMinute)
{
    // The dots come straight after their beat unit and before the rate: "quarter", 1, "100" gives
    // the unit, one beat-unit-dot and a per-minute of 100.
    QString content = QStringLiteral("<beat-unit>%1</beat-unit>").arg(beatUnit);
    for (int i = 0; i < dots; ++i)
        content += QStringLiteral("<beat-unit-dot/>");
    // Without a rate the element is missing, not empty, which makes a mark that must leave the
    // tempo alone.
    if (!perMinute.isEmpty())
        content += QStringLiteral("<per-minute>%1</per-minute>").arg(perMinute);
    // Every mark carries a sound tempo of 1 as a decoy. A reader that took it could not reach the
    // expected values, such as 90 for quarters at 90 in 4/4.
    return QStringLiteral("<direction><direction-type><metronome>%1</metronome></direction-type>"
                          "<sound tempo=\"1\"/></direction>")
        .arg(content);
}

} // namespace

// MusicXML directions: Roman-numeral words in the chord font become figured chords below
// the staff; metronome marks set the play tempo in beats of the first bar's metre.
class tst_MusicXmlDirection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void romanWordsBecomeFiguredChords_data();
    void romanWordsBecomeFiguredChords();
    void figuredAndJazzRowsAreSeparate();
    void metronomeSetsTempo_data();
    void metronomeSetsTempo();
    void badRateFails_data();
    void badRateFails();

private:
    // A member, not a local of initTestCase(), so it lives as long as the test object.
    TBarMetres metres;
};

// Runs once before the first test. A failed check in it makes Qt Test skip the tests, so none runs
// without its metres.
void tst_MusicXmlDirection::initTestCase()
{
    // Time signatures beyond 4/4 and the minor tonalities come from the supplied tables.
    const QString error = metres.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Starts from an empty list, since the rows that expect no chord hold only if no other chord
    // has a matching symbol.
    THarData::instance().clear();
    harmonyChordAdd(kTonic, QStringLiteral("I"), QStringLiteral("i"));
    harmonyChordAdd(kDominantSixFour, QStringLiteral("V|6|4"), QStringLiteral("V|6|4"));
    // No minor symbol is given; the rows that use this chord are in major.
    harmonyChordAdd(kSecondaryFourThree, QStringLiteral("V|4|3/V"), QString());
    harmonyChordAdd(kNeapolitan, QStringLiteral("bII|6"), QStringLiteral("bII|6"));
    // Two chords with one symbol: the later one in the harmony data is the one found.
    harmonyChordAdd(kSubdominant, QStringLiteral("IV"), QStringLiteral("iv"));
    // Must stay after the call for kSubdominant: the row "symbol of two chords" expects 42, and
    // swapping the two calls would give 41.
    harmonyChordAdd(kSubdominantLater, QStringLiteral("IV"), QStringLiteral("iv"));
}

// The singleton outlives the test object, so the chords are taken out explicitly.
void tst_MusicXmlDirection::cleanupTestCase()
{
    THarData::instance().clear();
}

void tst_MusicXmlDirection::romanWordsBecomeFiguredChords_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("directions");
    // 0: no chord expected.
    QTest::addColumn<int>("chordNum");
    // In the chord font "$" is the stacked six-four, so "V6$" has to find the chord stored as
    // "V|6|4".
    QTest::newRow("six-four in major") << "major" << words("V6$") << kDominantSixFour;
    QTest::newRow("four-three of the dominant") << "major" << words("V4#/V") << kSecondaryFourThree;
    QTest::newRow("four-three, other spelling") << "major" << words("V4£/V") << kSecondaryFourThree;
    QTest::newRow("Neapolitan sixth") << "major" << words("¼II6") << kNeapolitan;
    QTest::newRow("tonic in minor") << "minor" << words("i") << kTonic;
    QTest::newRow("symbol of two chords") << "major" << words("IV") << kSubdominantLater;
    // The key's mode picks the symbol to compare with: the tonic is stored as "i" for minor, no
    // other chord has "I" there, and the case of the letters counts.
    QTest::newRow("major symbol in a minor key") << "minor" << words("I") << 0;
    QTest::newRow("minor symbol in a major key") << "major" << words("i") << 0;
    // Blanks are removed from stored symbols when their keys are made, but not from the words of
    // the document.
    QTest::newRow("blanks count") << "major" << words("V 6$") << 0;
    QTest::newRow("stored spelling is not the font's") << "major" << words("V|6|4") << 0;
    QTest::newRow("other font") << "major" << words("V6$", QStringLiteral("Times New Roman")) << 0;
    QTest::newRow("no font") << "major" << words("V6$", QString()) << 0;
    // Both numerals stand in one direction, so the later one replaces the earlier. The "Allegro"
    // between them has no chord font and does not disturb this.
    QTest::newRow("last words of a direction win")
        << "major"
        << QStringLiteral("<direction><direction-type><words font-family=\"Opus Roman Chords Std\">I</words>"
                          "</direction-type><direction-type><words>Allegro</words><words "
                          "font-family=\"Opus Roman Chords Std\">V6$</words></direction-type></direction>")
        << kDominantSixFour;
    // The opposite outcome of the row above: in two separate directions at the same place the
    // first chord is kept and the second adds nothing.
    QTest::newRow("first chord at a place stays") << "major" << words("V6$") + words("I") << kDominantSixFour;
}

void tst_MusicXmlDirection::romanWordsBecomeFiguredChords()
{
    QFETCH(QString, mode);
    QFETCH(QString, directions);
    QFETCH(int, chordNum);
    TNotationScore score;
    // With one division to the quarter, a whole note of 4 fills the 4/4 bar after the directions.
    const QString error = import(score, document(measure(1, attributes(0, mode) + directions + note(4, "whole"))));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(chords(score, true).isEmpty());
    const QList<const TNotationBarChord *> below = chords(score, false);
    // Words that name no chord must not leave an empty row behind either.
    if (chordNum == 0) {
        QVERIFY(below.isEmpty());
        QCOMPARE(score.RowCount(false), 0);
        return;
    }
    // Checked before first() is called, which needs a list that is not empty.
    QCOMPARE(below.size(), 1);
    const TNotationBarChord *chord = below.first();
    QCOMPARE(chord->chordNum, chordNum);
    QVERIFY(!chord->IsJazz());
    QCOMPARE(chord->figureKeyMinor, mode == QLatin1String("minor"));
    QCOMPARE(chord->barIndex, 0);
    QCOMPARE(chord->offset, 0);
    QCOMPARE(chord->row, 0);
    QCOMPARE(score.RowCount(false), 1);
    QCOMPARE(score.Row(false, 0).widgetType, TNotationBarWidgetTypeNS::bwtChordSymbol);
    // Figured chords get a taller row than the 24 that the harmony tests expect for jazz chord
    // symbols.
    QCOMPARE(score.Row(false, 0).height, 28);
}

void tst_MusicXmlDirection::figuredAndJazzRowsAreSeparate()
{
    // A chord symbol and a figured chord at one place both stay, each on its own side;
    // the second figured chord, after a half note, reuses the row below.
    TTestChordLibrary::install();
    const QString harmony =
        QStringLiteral("<harmony><root><root-step>G</root-step></root><kind>major</kind></harmony>");
    TNotationScore score;
    const QString error = import(score, document(measure(1, attributes(0, QStringLiteral("major")) + harmony
                                                                 + words("V6$") + note(2, "half") + words("I")
                                                                 + note(2, "half"))));
    // Cleared before the first check, because a failing check returns at once and would leave the
    // jazz library installed for the tests that follow.
    TTestChordLibrary::clear();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(score.RowCount(true), 1);
    QCOMPARE(score.RowCount(false), 1);
    const QList<const TNotationBarChord *> above = chords(score, true);
    const QList<const TNotationBarChord *> below = chords(score, false);
    QCOMPARE(above.size(), 1);
    QCOMPARE(above.first()->offset, 0);
    QCOMPARE(below.size(), 2);
    QCOMPARE(below.at(0)->chordNum, kDominantSixFour);
    QCOMPARE(below.at(0)->offset, 0);
    QCOMPARE(below.at(1)->chordNum, kTonic);
    // A quarter is 2400 units of offset, so the half note before the second chord puts it at 4800.
    QCOMPARE(below.at(1)->offset, 4800);
    QCOMPARE(below.at(1)->row, 0);
}

void tst_MusicXmlDirection::metronomeSetsTempo_data()
{
    QTest::addColumn<int>("beats");
    QTest::addColumn<int>("beatType");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<int>("tempo");
    // The tempo counts beats of the first bar: quarters x denominator / 4, a third of that
    // (the dotted beat) in a compound metre.
    QTest::newRow("quarters in 4/4") << 4 << 4 << metronome("quarter", 0, "90") << 90;
    // A dot adds half the unit: 1.5 quarters x 100 = 150 quarters a minute, and in 4/4 the quarter
    // is the beat.
    QTest::newRow("dotted quarters in 4/4") << 4 << 4 << metronome("quarter", 1, "100") << 150;
    QTest::newRow("halves in 4/4") << 4 << 4 << metronome("half", 0, "60") << 120;
    // Two dots make 2 + 1 + 0.5 = 3.5 quarters, and 3.5 x 40 = 140.
    QTest::newRow("double-dotted halves in 4/4") << 4 << 4 << metronome("half", 2, "40") << 140;
    QTest::newRow("halves in 2/2") << 2 << 2 << metronome("half", 0, "60") << 60;
    QTest::newRow("quarters in 2/2") << 2 << 2 << metronome("quarter", 0, "120") << 60;
    // 3/8 is not compound: 60 quarters x 8 / 4 = 120 eighth beats, with no division by three.
    QTest::newRow("eighths in 3/8") << 3 << 8 << metronome("eighth", 0, "120") << 120;
    QTest::newRow("dotted quarters in 6/8") << 6 << 8 << metronome("quarter", 1, "60") << 60;
    // 90 quarters x 8 / 4 = 180 eighths, and a third of that is 60 dotted beats.
    QTest::newRow("quarters in 6/8") << 6 << 8 << metronome("quarter", 0, "90") << 60;
    QTest::newRow("quarters in 6/4") << 6 << 4 << metronome("quarter", 0, "90") << 30;
    // The fraction has to survive until the end: 91.5 x 2 / 3 = 61, while a rate cut to 91 would
    // give 60.67.
    QTest::newRow("decimal rate in 6/8") << 6 << 8 << metronome("quarter", 0, "91.5") << 61;
    // The upper limit applies to the converted tempo and not to the rate in the document: 400
    // quarters are 200 halves.
    QTest::newRow("rate above 300 in 2/2") << 2 << 2 << metronome("quarter", 0, "400") << 200;
    // 1.5 x 77 = 115.5, which becomes 116.
    QTest::newRow("half a beat rounds up") << 4 << 4 << metronome("quarter", 1, "77") << 116;
    // A long is 16 quarters, so the mark asks for 1600 beats a minute.
    QTest::newRow("too fast is held at 360") << 4 << 4 << metronome("long", 0, "100") << 360;
    // A 32nd is an eighth of a quarter: 20 / 8 = 2.5 beats, far below the lower limit.
    QTest::newRow("too slow is held at 20") << 4 << 4 << metronome("32nd", 0, "20") << 20;
    QTest::newRow("the last mark wins") << 4 << 4 << metronome("quarter", 0, "72") + metronome("quarter", 0, "132")
                                        << 132;
    // A mark without a rate (a note equal to another note) or with a beat unit that is no
    // note type keeps the tempo: the score's own 90 after the reset, or the last rate read.
    QTest::newRow("note equals note alone") << 4 << 4 << metronome("quarter", 1, QString()) << 90;
    QTest::newRow("note equals note after a rate")
        << 4 << 4
        << metronome("quarter", 0, "100")
               + QStringLiteral("<direction><direction-type><metronome><beat-unit>quarter</beat-unit>"
                                "<beat-unit-dot/><beat-unit>half</beat-unit></metronome></direction-type></direction>")
        << 100;
    QTest::newRow("unknown beat unit") << 4 << 4 << metronome("quarter", 0, "100") + metronome("crotchet", 0, "50")
                                       << 100;
}

void tst_MusicXmlDirection::metronomeSetsTempo()
{
    QFETCH(int, beats);
    QFETCH(int, beatType);
    QFETCH(QString, marks);
    QFETCH(int, tempo);
    // A new score for each row, so no tempo carries over from the row before.
    TNotationScore score;
    // The marks alone: an empty bar keeps the metre.
    const QString error =
        import(score, document(measure(1, attributes(0, QStringLiteral("major"), beats, beatType) + marks)));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(score.playTempo, tempo);
}

// The range is checked on the rate as written, before any conversion, so 0 is an error and is not
// raised to the slowest tempo.
void tst_MusicXmlDirection::badRateFails_data()
{
    QTest::addColumn<QString>("perMinute");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a number") << "ca. 90" << "Invalid number 'ca. 90' in element per-minute.";
    QTest::newRow("zero") << "0" << "Element per-minute value 0 is outside the allowed range 1 to 10000.";
    QTest::newRow("negative") << "-60" << "Element per-minute value -60 is outside the allowed range 1 to 10000.";
    QTest::newRow("not finite") << "inf" << "Invalid number 'inf' in element per-minute.";
}

void tst_MusicXmlDirection::badRateFails()
{
    QFETCH(QString, perMinute);
    QFETCH(QString, message);
    TNotationScore score;
    const QString bar =
        attributes(0, QStringLiteral("major")) + metronome("quarter", 0, perMinute) + note(4, "whole");
    const QString error = import(score, document(measure(1, bar)));
    // The namespace is spelled out because the fetched variable "message" hides the function of
    // that name.
    QCOMPARE(MusicXmlFixture::message(error), message);
    // A rejected rate leaves the score's starting tempo in place.
    QCOMPARE(score.playTempo, 90);
}

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included after it.
QTEST_MAIN(tst_MusicXmlDirection)
#include "tst_music_xml_direction.moc"
