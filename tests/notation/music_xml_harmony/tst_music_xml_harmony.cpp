/*
 * Checks how harmony elements turn into jazz chord symbols: two tests call the key functions of
 * the kind map directly, the others import a small document and look at the chords, rows and
 * warnings of the score. The snippet helpers root(), bass() and degree() feed harmony(), whose
 * result goes between the attributes and the notes of a bar. The imports depend on the chord
 * library that initTestCase() installs for the whole run; the one test that removes it must put it
 * back. Faulty input comes in two sorts: what the library or the key cannot express gives a
 * warning and the music is read, while malformed values end the import with an error.
 */
#include "music_xml_import_fixture.h"

#include "../test_chord_library.h"
#include "notation/model/notation_bar_widget_type.h"
#include "notation/music_xml/music_xml_kind_map.h"

#include <QtTest/QtTest>

#include <tuple>

using namespace MusicXmlFixture;

namespace {

// Chord numbers of the small chord library the tests import against.
using TTestChordLibrary::kAltered;
using TTestChordLibrary::kMajor;
// The rows reach this chord as a major seventh whose fifth is raised by a degree.
constexpr int kMajorSeventhSharpFive = TTestChordLibrary::kAugmentedMajorSeventh;
using TTestChordLibrary::kMinorSeventh;
// Reached in two ways: by a kind of its own and by a dominant with an added ninth.
constexpr int kNinth = TTestChordLibrary::kDominantNinth;

// A harmony element: root, kind, degrees (already written out) and an optional bass.
QString harmony(const QString &root, const QString &kind, const QString &degrees = QString(),
                const QString &bass = QString())
{
    // The parts are joined in the order root, kind, degrees, bass, and a null part adds nothing.
    // The offset tests use the place of the degrees to pass an offset element.
    return QStringLiteral("<harmony>%1<kind>%2</kind>%3%4</harmony>").arg(root, kind, degrees, bass);
}

// The alter is written even when it is 0, so a plain root arrives as an explicit zero.
QString root(const QString &step, int alter = 0)
{
    return QStringLiteral("<root><root-step>%1</root-step><root-alter>%2</root-alter></root>")
        .arg(step, QString::number(alter));
}

QString bass(const QString &step, int alter = 0)
{
    return QStringLiteral("<bass><bass-step>%1</bass-step><bass-alter>%2</bass-alter></bass>")
        .arg(step, QString::number(alter));
}

// The texts of the chord symbols above the staff, in bar order.
QStringList aboveChordTexts(const TNotationScore &score)
{
    // Gathers what a reader of the score would see, which lets one comparison cover count, order,
    // root, kind and bass.
    QStringList texts;
    for (const TNotationBarChord *chord : chords(score, true))
        texts.append(chord->Text());
    return texts;
}

// The value and the alter are not checked, so the tests of malformed input can pass numbers
// outside the allowed range.
QString degree(int value, int alter, const QString &type)
{
    return QStringLiteral("<degree><degree-value>%1</degree-value><degree-alter>%2</degree-alter>"
                          "<degree-type>%3</degree-type></degree>")
        .arg(QString::number(value), QString::number(alter), type);
}

} // namespace

// MusicXML "harmony" elements become jazz chord symbols above the staff: the kind and its
// degrees name a chord of the chord library, root and bass become degrees of the key.
class tst_MusicXmlHarmony : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void kindMapKeys();
    void figuredChordKeys_data();
    void figuredChordKeys();
    void harmonyBecomesJazzChord_data();
    void harmonyBecomesJazzChord();
    void harmonyPositions();
    void keyWithoutModeReadsSignatureAsMajor();
    void targetKeyMovesTheChords();
    void rootTheKeyCannotWriteIsTold();
    void rootsPastTheKeysReach_data();
    void rootsPastTheKeysReach();
    void emptyLibraryDropsChordSymbols();
    void unknownKindAddsNothing_data();
    void unknownKindAddsNothing();
    void offsetMovesTheChord_data();
    void offsetMovesTheChord();
    void offsetOutsideTheBarFails();
    void malformedHarmonyFails_data();
    void malformedHarmonyFails();
};

// Also called by emptyLibraryDropsChordSymbols() to bring the library back, so it must stay fit to
// run more than once.
void tst_MusicXmlHarmony::initTestCase()
{
    TTestChordLibrary::install();
}

void tst_MusicXmlHarmony::cleanupTestCase()
{
    TTestChordLibrary::clear();
}

// Works on a list of its own and needs no installed library. The local "chords" hides the
// fixture's function of the same name.
void tst_MusicXmlHarmony::kindMapKeys()
{
    TChordList chords;
    // The semicolon separates the keys of a chord and the comma belongs to a key: chord 1 has the
    // two keys "major" and "major,add9".
    for (const auto &[number, kinds] : {std::pair{1, "major;major,add9"}, std::pair{2, ""},
                                        // An empty piece is a key too; a key met again goes to the later chord.
                                        std::pair{3, "minor;;major,add9"}}) {
        chords.append(QSharedPointer<TChord>::create());
        chords.last()->chordNum = number;
        chords.last()->musicXmlChordKind = QString::fromLatin1(kinds);
    }
    const TMusicXmlChordKeyMap map = musicXmlKindMap(chords);
    // Chord 3 is last in the list, so it takes "major,add9" over from chord 1, which keeps
    // "major". Chord 2 does not appear in the map.
    const TMusicXmlChordKeyMap expected{{QStringLiteral("major"), 1},
                                        {QStringLiteral("major,add9"), 3},
                                        {QStringLiteral("minor"), 3},
                                        {QString(), 3}};
    QCOMPARE(map, expected);
}

// Each row gives a stored symbol and the spellings in the chord font under which it can be found,
// in the order the function returns them.
void tst_MusicXmlHarmony::figuredChordKeys_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("numeral alone") << "IV" << QStringList{"IV"};
    // The bar between the numeral and its first figure disappears.
    QTest::newRow("one figure") << "I|6" << QStringList{"I6"};
    // A stacked pair with a sign of its own is replaced as a whole: "6|4" becomes "6$" and "6|5"
    // becomes "6%".
    QTest::newRow("six-four stacked") << "V|6|4" << QStringList{"V6$"};
    QTest::newRow("six-five stacked") << "V|6|5" << QStringList{"V6%"};
    // Two keys for one chord, so that documents with either spelling find it.
    QTest::newRow("four-two with its other spelling") << "V|4|2" << QStringList{"V4@", "V4\""};
    QTest::newRow("four-three of the dominant") << "V|4|3/V" << QStringList{"V4#/V", "V4£/V"};
    QTest::newRow("secondary after the figures") << "V|6|5/V" << QStringList{"V6%/V"};
    // The bar goes and the "o" moves up to the numeral, then the rest is treated as any six-four:
    // "vii" + "o" + "6$".
    QTest::newRow("diminished sign joins the numeral") << "vii|o6|4" << QStringList{"viio6$"};
    QTest::newRow("half-diminished sign joins the numeral") << "vii|ø7" << QStringList{"viiø7"};
    // A stack without a sign of its own loses just the first bar; the others stay in the key.
    QTest::newRow("other stacks stay") << "V|7|5|3" << QStringList{"V7|5|3"};
    QTest::newRow("blanks removed") << " V | 7 " << QStringList{"V7"};
    // The flat in front of the numeral has its own character in the font, while the single figure
    // 6 is kept.
    QTest::newRow("Neapolitan") << "bII|6" << QStringList{"¼II6"};
    // The three augmented sixths are named by word in the harmony data, so each maps as a whole
    // and not figure by figure.
    QTest::newRow("Italian sixth") << "Aug6It" << QStringList{"Iw6"};
    QTest::newRow("French sixth") << "Aug6Fr" << QStringList{"Fl6"};
    QTest::newRow("German sixth") << "Aug6Ger" << QStringList{"Gel6"};
    // The result is an empty list and not a list with an empty key, which words without text could
    // match.
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("blanks only") << "   " << QStringList{};
}

void tst_MusicXmlHarmony::figuredChordKeys()
{
    QFETCH(QString, symbol);
    QFETCH(QStringList, keys);
    QCOMPARE(musicXmlFiguredChordKeys(symbol), keys);
}

// Degrees count from 1 in the key of the signature, accidentals are relative to the key's own
// note, and a slash degree of 0 means that there is no bass.
void tst_MusicXmlHarmony::harmonyBecomesJazzChord_data()
{
    QTest::addColumn<int>("fifths");
    QTest::addColumn<QString>("harmonyXml");
    QTest::addColumn<int>("chordNum");
    QTest::addColumn<int>("rootDegree");
    QTest::addColumn<int>("rootAcc");
    QTest::addColumn<int>("slashDegree");
    QTest::addColumn<int>("slashAcc");
    QTest::addColumn<QString>("text");
    // The kind and its degree together name the chord that the next row reaches through
    // "dominant-ninth".
    QTest::newRow("dominant with added ninth in C")
        << 0 << harmony(root("C"), "dominant", degree(9, 0, "add")) << kNinth << 1 << 0 << 0 << 0 << "C9";
    QTest::newRow("kind value of its own") << 0 << harmony(root("G"), "dominant-ninth") << kNinth << 5 << 0 << 0 << 0
                                           << "G9";
    QTest::newRow("raised degree") << 0 << harmony(root("C"), "major-seventh", degree(5, 1, "alter"))
                                   << kMajorSeventhSharpFive << 1 << 0 << 0 << 0 << "CMaj7#5";
    // The raised fifth is written before the flat ninth, and the key is put together in that
    // order. E is the third degree of C.
    QTest::newRow("degrees in document order")
        << 0 << harmony(root("E"), "dominant", degree(5, 1, "alter") + degree(9, -1, "add")) << kAltered << 3 << 0
        << 0 << 0 << "E7alt";
    // F sharp belongs to D major, so the root is degree 3 with accidental 0, although the document
    // writes an alter of 1.
    QTest::newRow("root in D major") << 2 << harmony(root("F", 1), "minor-seventh") << kMinorSeventh << 3 << 0 << 0
                                     << 0 << "F#min7";
    // C major has B natural as its seventh degree, so B flat is degree 7 lowered by one.
    QTest::newRow("lowered root") << 0 << harmony(root("B", -1), "major") << kMajor << 7 << -1 << 0 << 0 << "Bb";
    QTest::newRow("bass over the third") << 0 << harmony(root("C"), "major", QString(), bass("E")) << kMajor << 1 << 0
                                         << 3 << 0 << "C/E";
    // The kind "other" names nothing itself, so its text attribute "7alt" is what finds the chord.
    QTest::newRow("other kind named by the library's text")
        << 0 << QStringLiteral("<harmony>%1<kind text=\"7alt\">other</kind></harmony>").arg(root("E")) << kAltered << 3
        << 0 << 0 << 0 << "E7alt";
    // The signature of F major flattens B but not E, so E flat is degree 7 with accidental -1.
    QTest::newRow("lowered bass in F") << -1 << harmony(root("F"), "major", QString(), bass("E", -1)) << kMajor << 1
                                       << 0 << 7 << -1 << "F/Eb";
}

void tst_MusicXmlHarmony::harmonyBecomesJazzChord()
{
    QFETCH(int, fifths);
    QFETCH(QString, harmonyXml);
    QFETCH(int, chordNum);
    QFETCH(int, rootDegree);
    QFETCH(int, rootAcc);
    QFETCH(int, slashDegree);
    QFETCH(int, slashAcc);
    QFETCH(QString, text);
    TNotationScore score;
    const QString bar = attributes(fifths, QStringLiteral("major")) + harmonyXml + note(4, "whole");
    const QString error = import(score, document(measure(1, bar)));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QList<const TNotationBarChord *> above = chords(score, true);
    // Has to hold before first() is used. It also shows that one harmony gives one symbol.
    QCOMPARE(above.size(), 1);
    const TNotationBarChord *chord = above.first();
    QCOMPARE(chord->chordNum, chordNum);
    QVERIFY(chord->IsJazz());
    QCOMPARE(chord->jazzRootDegree, rootDegree);
    QCOMPARE(chord->jazzRootAcc, rootAcc);
    QCOMPARE(chord->jazzSlashDegree, slashDegree);
    QCOMPARE(chord->jazzSlashAcc, slashAcc);
    QCOMPARE(chord->barIndex, 0);
    QCOMPARE(chord->offset, 0);
    // The chord has refreshed its text from the score's key.
    QCOMPARE(chord->Text(), text);
    // A jazz chord must not appear on the side of the figured chords as well.
    QVERIFY(chords(score, false).isEmpty());
}

void tst_MusicXmlHarmony::harmonyPositions()
{
    // Bar 1: two chords at the start (the first stays), one after a quarter; bar 2 at
    // divisions 4: one after an eighth (2 divisions), then a fourth one at the start of bar 3.
    const QString bar1 = attributes(0, QStringLiteral("major")) + harmony(root("C"), "major")
        + harmony(root("D"), "minor-seventh") + note() + harmony(root("G"), "dominant-ninth") + note()
        + note(2, "half");
    // Two of four divisions are half a quarter, so the chord stands at 2400 / 2 = 1200. The bar
    // adds up to 2 + 2 + 4 + 8 = 16 divisions.
    const QString bar2 = QStringLiteral("<attributes><divisions>4</divisions></attributes>") + note(2, "eighth")
        + harmony(root("A"), "minor-seventh") + note(2, "eighth") + note(4) + note(8, "half");
    // No attributes are repeated, so the 4 divisions of bar 2 still apply and the whole note lasts
    // 16.
    const QString bar3 = harmony(root("F"), "major") + note(16, "whole");
    TNotationScore score;
    const QString error = import(score, document(measure(1, bar1) + measure(2, bar2) + measure(3, bar3)));
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // Four chords in three bars share a single row, as no two of them are kept at one place.
    QCOMPARE(score.RowCount(true), 1);
    QCOMPARE(score.Row(true, 0).widgetType, TNotationBarWidgetTypeNS::bwtChordSymbol);
    QCOMPARE(score.Row(true, 0).height, 24);
    QCOMPARE(score.RowCount(false), 0);

    // The second chord at the start of bar 1 is left out, and the import says so.
    QCOMPARE(score.importWarnings.size(), 1);
    // The warning has to name both chords, the one left out and the one that holds the place.
    QVERIFY2(score.importWarnings.first().contains(QLatin1String("'Dmin7'"))
                 && score.importWarnings.first().contains(QLatin1String("'C' stands there")),
             qPrintable(score.importWarnings.first()));
    const QList<const TNotationBarChord *> above = chords(score, true);
    QCOMPARE(above.size(), 4);
    // Chord number, bar, offset and root degree. In C major the roots C, G, A and F are degrees 1,
    // 5, 6 and 4.
    const QList<std::tuple<int, int, int, int>> expected{
        {kMajor, 0, 0, 1}, {kNinth, 0, 2400, 5}, {kMinorSeventh, 1, 1200, 6}, {kMajor, 2, 0, 4}};
    for (int i = 0; i < above.size(); ++i) {
        const auto [chordNum, barIndex, offset, rootDegree] = expected.at(i);
        QCOMPARE(above.at(i)->chordNum, chordNum);
        QCOMPARE(above.at(i)->barIndex, barIndex);
        QCOMPARE(above.at(i)->offset, offset);
        QCOMPARE(above.at(i)->jazzRootDegree, rootDegree);
        QCOMPARE(above.at(i)->row, 0);
    }
}

void tst_MusicXmlHarmony::keyWithoutModeReadsSignatureAsMajor()
{
    // A key without mode: root and bass become degrees of the signature read as major
    // (E and A over two sharps are the second and fifth degrees).
    TNotationScore score;
    // The case tells the two readings apart: in B minor, which has the same two sharps, E and A
    // would be the fourth and seventh degrees.
    const QByteArray xml = document(measure(1, attributes(2, QString()) + harmony(root("E"), "minor-seventh", QString(),
                                                                               bass("A")) + note(4, "whole")));
    const QString error = import(score, xml);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QList<const TNotationBarChord *> above = chords(score, true);
    QCOMPARE(above.size(), 1);
    QCOMPARE(above.first()->jazzRootDegree, 2);
    QCOMPARE(above.first()->jazzRootAcc, 0);
    QCOMPARE(above.first()->jazzSlashDegree, 5);
    QCOMPARE(above.first()->jazzSlashAcc, 0);
    QCOMPARE(above.first()->Text(), QStringLiteral("Emin7/A"));
}

void tst_MusicXmlHarmony::targetKeyMovesTheChords()
{
    // Imported into D major, music in C major and its chord symbols move up a tone; after
    // a change to F major, down a minor third into D major as well.
    const QByteArray xml =
        document(measure(1, attributes(0, QStringLiteral("major")) + harmony(root("C"), "major", QString(), bass("E"))
                                + note(2, "half") + harmony(root("G"), "dominant-ninth") + note(2, "half"))
                 + measure(2, QStringLiteral("<attributes><key><fifths>-1</fifths><mode>major</mode></key></attributes>")
                                  + harmony(root("B", -1), "major") + note(4, "whole")));
    TNotationScore score;
    // Loads through the score itself, because the target key has to be passed along; the fixture's
    // import() has no place for it. The key is major with two sharps.
    const QString error = score.MusicXmlLoadData(xml, TKey(TTonalityNS::tonMajor, 2, true));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList texts;
    for (const TNotationBarChord *chord : chords(score, true)) {
        // Brings the text up to date with the score's key before it is read. The cast is needed
        // since chords() gives pointers to const; the score itself is not const.
        const_cast<TNotationBarChord *>(chord)->EditorUpdate(&score);
        texts.append(chord->Text());
    }
    // C over E becomes D over F sharp and G becomes A, both a tone up. B flat in F major is a
    // minor third above G in D major.
    QCOMPARE(texts, (QStringList{"D/F#", "A9", "G"}));
}

// A root that cannot be written costs the whole symbol, a bass just the part after the slash. E
// sharp is the key's own third degree and needs no accidental.
void tst_MusicXmlHarmony::rootTheKeyCannotWriteIsTold()
{
    // Seven sharps hold D sharp, three semitones from D double flat: the degrees cannot
    // write that root, nor the bass C double flat; the chord symbol on E sharp stays, without
    // its bass, and the other one is left out.
    const QByteArray xml = document(measure(
        1, attributes(7, QStringLiteral("major")) + harmony(root("D", -2), "major") + note(2, "half")
               + harmony(root("E", 1), "minor-seventh", QString(), bass("C", -2)) + note(2, "half")));
    TNotationScore score;
    const QString error = import(score, xml);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QStringList texts = aboveChordTexts(score);
    QCOMPARE(texts, (QStringList{"E#min7"}));
    // One warning for each loss, in the order of the bar: the root first, then the bass.
    QCOMPARE(score.importWarnings.size(), 2);
    QVERIFY2(score.importWarnings.at(0).contains(QStringLiteral("root Dbb cannot be written in the score's key; the "
                                                                "chord symbol was left out")),
             qPrintable(score.importWarnings.at(0)));
    QVERIFY2(score.importWarnings.at(1).contains(QStringLiteral("bass Cbb cannot be written in the score's key; the "
                                                                "chord symbol shows no bass")),
             qPrintable(score.importWarnings.at(1)));
}

// The distance is measured from the note that the key has on the same letter, so one double
// accidental can be in reach in one key and out of reach in another.
void tst_MusicXmlHarmony::rootsPastTheKeysReach_data()
{
    QTest::addColumn<int>("fifths");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("alter");
    QTest::addColumn<bool>("kept");

    // Three semitones or more from the key's own note of the letter: no degree writes it.
    QTest::newRow("A major, C double flat") << 3 << "major" << "C" << -2 << false;
    QTest::newRow("G major, F double flat") << 1 << "major" << "F" << -2 << false;
    // F major has B flat, and B double sharp lies three semitones above it. A semitone less would
    // still be within reach of a double sharp.
    QTest::newRow("F major, B double sharp") << -1 << "major" << "B" << 2 << false;
    QTest::newRow("A flat major, E double sharp") << -4 << "major" << "E" << 2 << false;
    QTest::newRow("C minor, E double sharp") << -3 << "minor" << "E" << 2 << false;
    QTest::newRow("F sharp minor, G double flat") << 3 << "minor" << "G" << -2 << false;
    // Within a double sharp or flat of it the chord symbol stays.
    QTest::newRow("A major, C double sharp") << 3 << "major" << "C" << 2 << true;
    // From the key's B flat to B double flat is a single semitone, so the root is written as its
    // degree lowered by one.
    QTest::newRow("F major, B double flat") << -1 << "major" << "B" << -2 << true;
    QTest::newRow("C minor, E double flat") << -3 << "minor" << "E" << -2 << true;
}

// A chord symbol whose root the score's key cannot write is left out and told; one it can
// write stays. Either way its export reads back as the same score.
void tst_MusicXmlHarmony::rootsPastTheKeysReach()
{
    QFETCH(int, fifths);
    QFETCH(QString, mode);
    QFETCH(QString, step);
    QFETCH(int, alter);
    QFETCH(bool, kept);

    // The chord on C comes first and can be written in each of these keys, so there is a first
    // text to compare even when the second chord is left out.
    const QByteArray xml = document(measure(1, attributes(fifths, mode) + harmony(root("C"), "major") + note(2, "half")
                                                   + harmony(root(step, alter), "major") + note(2, "half")));
    TNotationScore score;
    const QString error = import(score, xml);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QStringList texts = aboveChordTexts(score);
    QCOMPARE(texts.size(), kept ? 2 : 1);
    QCOMPARE(texts.first(), QStringLiteral("C"));
    QCOMPARE(score.importWarnings.size(), kept ? 0 : 1);
    if (!kept)
        QVERIFY2(score.importWarnings.first().contains(QStringLiteral("the chord symbol was left out")),
                 qPrintable(score.importWarnings.first()));

    // Both scores are laid out before their export, so that the two texts are made under the same
    // conditions.
    score.Relayout();
    const QByteArray exported = score.MusicXmlData();
    // The count in the exported text shows that a chord left out at import does not come back
    // there.
    QCOMPARE(exported.count("<harmony>"), texts.size());
    TNotationScore again;
    QCOMPARE(import(again, exported), QString());
    // What was kept must be writable in the same key again, so the second import has nothing to
    // report.
    QVERIFY(again.importWarnings.isEmpty());
    QCOMPARE(aboveChordTexts(again), texts);
    again.Relayout();
    // The second export must equal the first in full, not just in its chords. The conversion to
    // QString makes a difference readable in the test's output.
    QCOMPARE(QString::fromUtf8(again.MusicXmlData()), QString::fromUtf8(exported));
}

void tst_MusicXmlHarmony::emptyLibraryDropsChordSymbols()
{
    // Without a chord library no kind is known: the harmonies are dropped as unknown kinds
    // are, and the notes still import.
    TTestChordLibrary::clear();
    TNotationScore score;
    const QString error = import(score, document(measure(1, attributes(0, QStringLiteral("major"))
                                                                 + harmony(root("D"), "minor-seventh") + note(2, "half")
                                                                 + harmony(root("G"), "dominant") + note(2, "half"))));
    const QList<const TNotationBarChord *> above = chords(score, true);
    // The library is back before the first check. A failing check returns at once and would
    // otherwise leave the later tests without it.
    initTestCase();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(above.isEmpty());
}

void tst_MusicXmlHarmony::unknownKindAddsNothing_data()
{
    QTest::addColumn<QString>("harmonyXml");
    QTest::newRow("kind not in the library") << harmony(root("C"), "pedal");
    // A dominant with an added ninth is known, one with an added eleventh is not: the kind is
    // looked up together with its degrees.
    QTest::newRow("degree the library does not list") << harmony(root("C"), "dominant", degree(11, 0, "add"));
    QTest::newRow("no kind") << QStringLiteral("<harmony>%1</harmony>").arg(root("C"));
}

void tst_MusicXmlHarmony::unknownKindAddsNothing()
{
    QFETCH(QString, harmonyXml);
    TNotationScore score;
    const QString error =
        import(score, document(measure(1, attributes(0, QStringLiteral("major")) + harmonyXml + note(4, "whole"))));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(chords(score, true).isEmpty());
    // No chord, no row for it.
    QCOMPARE(score.RowCount(true), 0);
    // The loss is told once, and the import itself succeeds.
    QCOMPARE(score.importWarnings.size(), 1);
    QVERIFY2(score.importWarnings.first().contains(QLatin1String("left out")), qPrintable(score.importWarnings.first()));
}

void tst_MusicXmlHarmony::offsetMovesTheChord_data()
{
    QTest::addColumn<QString>("content");
    // The expected place is in the score's units, where a quarter is 2400: an offset of 2
    // divisions from the start of the bar gives 4800.
    QTest::addColumn<int>("offset");
    // Offsets count divisions (a quarter each here) from where the harmony stands.
    QTest::newRow("later in the bar") << harmony(root("C"), "major", QStringLiteral("<offset>2</offset>"))
                                          + note(4, "whole")
                                      << 4800;
    // The harmony stands after one quarter, and -1 takes it back by that quarter: 2400 - 2400 = 0.
    QTest::newRow("back from after a note") << note() + harmony(root("C"), "major", QStringLiteral("<offset>-1</offset>"))
                                                   + note() + note(2, "half")
                                            << 0;
    QTest::newRow("no offset") << note() + harmony(root("C"), "major") + note() + note(2, "half") << 2400;
}

void tst_MusicXmlHarmony::offsetMovesTheChord()
{
    QFETCH(QString, content);
    QFETCH(int, offset);
    TNotationScore score;
    const QString error =
        import(score, document(measure(1, attributes(0, QStringLiteral("major")) + content)));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QList<const TNotationBarChord *> above = chords(score, true);
    QCOMPARE(above.size(), 1);
    QCOMPARE(above.first()->offset, offset);
}

// The allowed range follows from where the harmony stands. After 1 of the bar's 4 divisions it may
// move back by 1 and forward by 3, so -2 would land before the bar.
void tst_MusicXmlHarmony::offsetOutsideTheBarFails()
{
    TNotationScore score;
    const QString error = import(score, document(measure(1, attributes(0, QStringLiteral("major")) + note()
                                                                 + harmony(root("C"), "major",
                                                                           QStringLiteral("<offset>-2</offset>"))
                                                                 + note() + note(2, "half"))));
    QCOMPARE(MusicXmlFixture::message(error), QStringLiteral("Element offset value -2 is outside the allowed range -1 to 3."));
    // An offset out of range is an error and is not pulled to the nearest edge of the bar.
    QVERIFY(chords(score, true).isEmpty());
}

// A step that is no note name is reported with the prefix of its element, so root and bass can be
// told apart.
void tst_MusicXmlHarmony::malformedHarmonyFails_data()
{
    QTest::addColumn<QString>("harmonyXml");
    QTest::addColumn<QString>("message");
    QTest::newRow("step outside A..G") << harmony(root("H"), "major")
                                       << "Unexpected step 'H' and alter 0 with prefix root.";
    QTest::newRow("bass step in lower case") << harmony(root("C"), "major", QString(), bass("e", 1))
                                             << "Unexpected step 'e' and alter 1 with prefix bass.";
    // A missing step is read as an empty one and fails the same check, while the alter is still
    // reported.
    QTest::newRow("root without step")
        << harmony(QStringLiteral("<root><root-alter>-1</root-alter></root>"), "major")
        << "Unexpected step '' and alter -1 with prefix root.";
    QTest::newRow("root alter beyond double") << harmony(root("C", 3), "major")
                                              << "Element root-alter value 3 is outside the allowed range -2 to 2.";
    // Half a semitone is refused, not rounded; the message differs from the one for a whole number
    // outside the range.
    QTest::newRow("microtonal bass alter")
        << harmony(root("C"), "major", QString(),
                   QStringLiteral("<bass><bass-step>E</bass-step><bass-alter>-0.5</bass-alter></bass>"))
        << "Microtonal alteration -0.5 in element bass-alter: the score holds only alterations of whole semitones.";
    QTest::newRow("degree value above 15") << harmony(root("C"), "dominant", degree(16, 0, "add"))
                                           << "Element degree-value value 16 is outside the allowed range 1 to 15.";
    // A degree may be altered by one semitone at most, while roots reach to two.
    QTest::newRow("degree alter beyond one") << harmony(root("C"), "dominant", degree(9, 2, "add"))
                                             << "Element degree-alter value 2 is outside the allowed range -1 to 1.";
}

void tst_MusicXmlHarmony::malformedHarmonyFails()
{
    QFETCH(QString, harmonyXml);
    QFETCH(QString, message);
    TNotationScore score;
    const QString error =
        import(score, document(measure(1, attributes(0, QStringLiteral("major")) + harmonyXml + note(4, "whole"))));
    QCOMPARE(MusicXmlFixture::message(error), message);
    // The first line does not name the harmony element in each case, so the whole error text is
    // searched for it.
    QVERIFY(error.contains(QLatin1String("harmony")));
    QVERIFY(chords(score, true).isEmpty());
}

QTEST_MAIN(tst_MusicXmlHarmony)
#include "tst_music_xml_harmony.moc"
