/*
 * Checks the helpers that split text, read captures by a format, and turn scale degrees, pitches,
 * intervals and accidentals into text. A slot ending in _data fills a table, and Qt Test runs the
 * slot of the same name once per row; the remaining slots hold their few cases themselves. The
 * slots share no state, so their order does not matter. Octaves written in text are one lower than
 * those in TPitch: "C4" stands for TPitch(nnC, 5).
 */
#include "content/music/sca_deg.h"
#include "content/part_writing/model/text_helpers.h"

#include <QtTest/QtTest>

using namespace TPartWriting;
using namespace TNoteNameNS;

// Qt Test finds the private slots by name and pairs a test with its table through the _data
// suffix, so the two have to be renamed together.
class tst_PartWritingTextHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitCommaList_data();
    void splitCommaList();
    void splitLines_data();
    void splitLines();
    void captures_data();
    void captures();
    void degreeTexts_data();
    void degreeTexts();
    void pitchFromText_data();
    void pitchFromText();
    void pitchOptionTextReadsBack();
    void enharmonicPitchText_data();
    void enharmonicPitchText();
    void chromaticPitchesAround_data();
    void chromaticPitchesAround();
    void names();
};

void tst_PartWritingTextHelpers::splitCommaList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("parts");

    // The separator takes in the blanks after a comma, so both of them vanish here.
    QTest::newRow("blanks after the comma") << "a,  b" << QStringList{"a", "b"};
    QTest::newRow("blanks before stay") << "a ,b" << QStringList{"a ", "b"};
    // A comma at the end opens one more part: two commas give three entries, the last one empty.
    QTest::newRow("trailing comma") << "a, b," << QStringList{"a", "b", ""};
    // Empty text gives a list of one empty string, not an empty list.
    QTest::newRow("empty") << "" << QStringList{""};
}

void tst_PartWritingTextHelpers::splitCommaList()
{
    QFETCH(QString, text);
    QFETCH(QStringList, parts);
    // The slot of the same name hides the helper inside this class, so the namespace has to be
    // written out despite the using directive.
    QCOMPARE(TPartWriting::splitCommaList(text), parts);
}

void tst_PartWritingTextHelpers::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("parts");

    // A break swallows the blanks in front of it but leaves the indentation of the next line.
    QTest::newRow("blanks before the break go") << "a  \n  b" << QStringList{"a", "  b"};
    QTest::newRow("several breaks are one") << "a\n\n\nb" << QStringList{"a", "b"};
    // A run of breaks collapses, yet a final one still divides: "a\nb\n" has three parts.
    QTest::newRow("final break") << "a\nb\n" << QStringList{"a", "b", ""};
    QTest::newRow("one line") << "a" << QStringList{"a"};
}

void tst_PartWritingTextHelpers::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, parts);
    QCOMPARE(TPartWriting::splitLines(text), parts);
}

void tst_PartWritingTextHelpers::captures_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    QTest::newRow("range") << "C4-G5" << "C4" << "G5";
    // Text that does not match gives two empty captures.
    QTest::newRow("no hyphen") << "C4" << "" << "";
    // The first group is greedy: the last hyphen divides.
    QTest::newRow("two hyphens") << "C4-D4-G5" << "C4-D4" << "G5";
}

void tst_PartWritingTextHelpers::captures()
{
    QFETCH(QString, text);
    QFETCH(QString, first);
    QFETCH(QString, second);
    // Each numbered place in the format becomes a greedy group. The pattern is checked before it
    // is used, so a wrong conversion shows up apart from a wrong capture.
    const QString pattern = formatToPattern(QStringLiteral("%1-%2"));
    QCOMPARE(pattern, QStringLiteral("(.+)-(.+)"));
    const auto [a, b] = regexCaptures(text, pattern);
    QCOMPARE(a, first);
    QCOMPARE(b, second);
}

void tst_PartWritingTextHelpers::degreeTexts_data()
{
    QTest::addColumn<int>("degree");
    QTest::addColumn<int>("accidental");
    QTest::addColumn<QString>("text");

    // The accidental follows the degree with its sign, and zero adds nothing: 7 with -1 reads
    // "7-1".
    QTest::newRow("plain") << 5 << 0 << "5";
    QTest::newRow("flat") << 7 << -1 << "7-1";
    QTest::newRow("sharp") << 4 << 1 << "4+1";
    QTest::newRow("double flat") << 6 << -2 << "6-2";
}

void tst_PartWritingTextHelpers::degreeTexts()
{
    QFETCH(int, degree);
    QFETCH(int, accidental);
    QFETCH(QString, text);
    QCOMPARE(scaDegToString(TScaDeg(degree, accidental)), text);
    // The second, plain degree brings in the separator; the flat row expects "[7-1, 1]".
    QCOMPARE(scaDegListText({TScaDeg(degree, accidental), TScaDeg(1, 0)}), QStringLiteral("[%1, 1]").arg(text));
    QCOMPARE(scaDegListText({}), QStringLiteral("[]"));
}

void tst_PartWritingTextHelpers::pitchFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("noteName");
    QTest::addColumn<int>("octave");

    // The octave column is one above the digit in the text: "C#4" expects 5 and "F##0" expects 1.
    QTest::newRow("C#4") << "C#4" << int(nnCsh) << 5;
    QTest::newRow("Bb2") << "Bb2" << int(nnBfl) << 3;
    QTest::newRow("double sharp") << "F##0" << int(nnFshsh) << 1;
    // Only the last digit is the octave: "C1" is no note name.
    QTest::newRow("octave 10") << "C10" << int(nnNone) << 0;
    // The last digit is split off first, which leaves "C-", and that is no note name. The octave
    // then falls back to 0 instead of becoming 2.
    QTest::newRow("negative octave") << "C-1" << int(nnNone) << 0;
    QTest::newRow("lower case") << "c4" << int(nnNone) << 0;
    QTest::newRow("no octave") << "C" << int(nnNone) << 0;
    QTest::newRow("empty") << "" << int(nnNone) << 0;
}

void tst_PartWritingTextHelpers::pitchFromText()
{
    QFETCH(QString, text);
    QFETCH(int, noteName);
    QFETCH(int, octave);
    // The table carries the note name as an int, hence the cast back. A text that can't be read is
    // expected as nnNone with octave 0, whatever digit it ended in.
    QCOMPARE(TPartWriting::pitchFromText(text), TPitch(TNoteName(noteName), octave, false));
}

void tst_PartWritingTextHelpers::pitchOptionTextReadsBack()
{
    // The octaves reach both ends of what one digit can write: 1 becomes "0" and 10 becomes "9".
    for (const TPitch &pitch : {TPitch(nnC, 5), TPitch(nnEfl, 1), TPitch(nnGsh, 10)})
        QCOMPARE(TPartWriting::pitchFromText(pitchOptionText(pitch)), pitch);
    QCOMPARE(pitchOptionText(TPitch(nnC, 5)), QStringLiteral("C4"));
    // A default pitch holds no note and has a text of its own.
    QCOMPARE(pitchOptionText(TPitch()), QStringLiteral("None"));
}

void tst_PartWritingTextHelpers::enharmonicPitchText_data()
{
    QTest::addColumn<TPitch>("pitch");
    QTest::addColumn<QString>("text");

    // Either spelling of a key gives the same text with the sharp name first, so this row and the
    // next expect equal results.
    QTest::newRow("sharp first") << TPitch(nnCsh, 5) << "C#4/Db4";
    QTest::newRow("flat second") << TPitch(nnDfl, 5) << "C#4/Db4";
    // The two spellings across B and C lie in neighbouring octaves.
    QTest::newRow("C flat") << TPitch(nnCfl, 5) << "B3/Cb4";
    // B sharp in octave 4 sounds as C in octave 5; with one taken off each, the text is "B#3/C4".
    QTest::newRow("B sharp") << TPitch(nnBsh, 4) << "B#3/C4";
    QTest::newRow("E sharp") << TPitch(nnEsh, 5) << "E#4/F4";
    QTest::newRow("F flat") << TPitch(nnFfl, 5) << "E4/Fb4";
    QTest::newRow("natural") << TPitch(nnE, 4) << "E3";
    // A double sharp is given alone, with no second spelling.
    QTest::newRow("double sharp") << TPitch(nnFshsh, 4) << "F##3";
}

void tst_PartWritingTextHelpers::enharmonicPitchText()
{
    QFETCH(TPitch, pitch);
    QFETCH(QString, text);
    QCOMPARE(TPartWriting::enharmonicPitchText(pitch), text);
}

void tst_PartWritingTextHelpers::chromaticPitchesAround_data()
{
    QTest::addColumn<TPitch>("pitch");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("midiNotes");

    // Steps are semitones around middle C, MIDI note 60, listed from low to high. A count of 2
    // gives 2 + 1 + 2 = 5 pitches, 58 to 62.
    QTest::newRow("two each side") << TPitch(nnC, 5) << 2 << QList<int>{58, 59, 60, 61, 62};
    QTest::newRow("none") << TPitch(nnC, 5) << 0 << QList<int>{60};
    // A negative count acts like 0 and leaves just the pitch itself.
    QTest::newRow("negative count") << TPitch(nnC, 5) << -3 << QList<int>{60};
    // Without a note there is no centre to count from, so the list is empty even though the count
    // is 2.
    QTest::newRow("no note") << TPitch() << 2 << QList<int>{};
}

void tst_PartWritingTextHelpers::chromaticPitchesAround()
{
    QFETCH(TPitch, pitch);
    QFETCH(int, count);
    QFETCH(QList<int>, midiNotes);
    QList<int> found;
    // Comparing MIDI numbers leaves open how the black keys are spelled.
    for (const TPitch &around : TPartWriting::chromaticPitchesAround(pitch, count))
        found.append(around.midiNote());
    QCOMPARE(found, midiNotes);
}

void tst_PartWritingTextHelpers::names()
{
    QCOMPARE(pitchName(nnNone), QStringLiteral("None"));
    QCOMPARE(pitchName(nnBfl), QStringLiteral("Bb"));
    QCOMPARE(intervalNameKey(TIntervalNameNS::intNone), QStringLiteral("None"));
    QCOMPARE(intervalNameKey(TIntervalNameNS::intMaj3), QStringLiteral("Maj3"));
    // Zero gives empty text; other values carry their sign, plus included.
    QCOMPARE(accidentalText(0), QString());
    QCOMPARE(accidentalText(1), QStringLiteral("+1"));
    QCOMPARE(accidentalText(-2), QStringLiteral("-2"));
}

// The class is declared in a .cpp file, so its generated meta-object code has to be included below
// for the slots to be found.
QTEST_MAIN(tst_PartWritingTextHelpers)
#include "tst_part_writing_text_helpers.moc"
