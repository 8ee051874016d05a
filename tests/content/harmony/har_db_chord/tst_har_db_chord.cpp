/*
 * Compares the texts a THar_DBChord gives for its symbol, label and inversion, and those for
 * cadential figures, chord numbers and chord lists, with fixed expected strings. The chords are
 * filled by hand, so no database is needed. Most tests come as a pair: a _data slot lists rows,
 * and the slot of the same name runs once per row. The program language takes another path:
 * initTestCase registers programSettings as the reader, and inversionName steers it through the
 * shared flag germanProgram.
 */
#include "content/harmony/har_data.h"
#include "core/text/note_text_settings.h"

#include <QtTest/QTest>

namespace {

// Shared state behind programSettings. inversionName sets it before its call and clears it
// afterwards, so the other tests see a program that isn't German.
bool germanProgram = false;

// Registered as a plain function pointer, so it can't carry state of its own and reads the flag
// instead. Each call builds new settings, which lets a changed flag show without registering
// again.
TNoteTextSettings programSettings()
{
    TNoteTextSettings settings;
    settings.germanLanguage = germanProgram;
    return settings;
}

} // namespace

class TstHarDbChord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void symbolText_data();
    void symbolText();
    void labelHtml_data();
    void labelHtml();
    void inversionName_data();
    void inversionName();
    void cadentialFigureText_data();
    void cadentialFigureText();
    void chordLabelOfUnknownChords();
    void chordListTextEndsEachChordWithABlank();
};

void TstHarDbChord::initTestCase()
{
    // QtTest runs initTestCase once before the test slots, so the reader is in place for the first
    // chord text.
    TNoteTextSettings::setReader(&programSettings);
}

void TstHarDbChord::symbolText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("inversion");
    QTest::addColumn<bool>("seventh");
    QTest::addColumn<int>("terminology");
    QTest::addColumn<bool>("figuredBass");
    QTest::addColumn<bool>("minorKey");
    QTest::addColumn<bool>("keepFigureBars");
    QTest::addColumn<QString>("expected");

    // Without kept bars, the bar before the first figure vanishes and the next one becomes a
    // slash: V|6|5 gives V6/5.
    QTest::newRow("figures of a seventh chord") << "V|6|5" << 1 << true << 0 << true << false << false << "V6/5";
    QTest::newRow("figure bars kept") << "V|6|5" << 1 << true << 0 << true << false << true << "V|6|5";
    // The same stored I|b differs by terminology: the text form (1) turns the bar into a slash,
    // the symbol form (0) drops it.
    QTest::newRow("letter text of an inverted triad") << "I|b" << 1 << false << 1 << false << false << false << "I/b";
    QTest::newRow("letter symbol of an inverted triad") << "I|b" << 1 << false << 0 << false << false << false << "Ib";
    QTest::newRow("no bar") << "IV" << 0 << false << 0 << true << false << false << "IV";
    // Terminology 1 raises the numeral to upper case but leaves what follows the bar alone, so
    // vii|o becomes VII|o.
    QTest::newRow("upper case") << "vii|o" << 0 << false << 1 << true << false << true << "VII|o";
    // With terminology 2 the key decides the case, whatever the stored text has: Vmin becomes vmin
    // in minor, and vmin becomes Vmin in major.
    QTest::newRow("lower case in minor") << "Vmin" << 0 << false << 2 << true << true << true << "vmin";
    QTest::newRow("upper case in major") << "vmin" << 0 << false << 2 << true << false << true << "Vmin";
    // Only the numeral may change case. The letters of dim stay as stored, although i is also a
    // numeral letter, and the next row shows the same for Dim.
    QTest::newRow("quality word kept") << "viidim" << 0 << false << 1 << true << false << true << "VIIdim";
    QTest::newRow("capital quality word kept") << "viiDim" << 0 << false << 1 << true << false << true << "VIIDim";
    // A chord without text falls back to its number in brackets; the 7 is the chordNum set in
    // symbolText.
    QTest::newRow("empty text") << "" << 0 << false << 1 << true << false << false << "[7]";
}

void TstHarDbChord::symbolText()
{
    QFETCH(QString, text);
    QFETCH(int, inversion);
    QFETCH(bool, seventh);
    QFETCH(int, terminology);
    QFETCH(bool, figuredBass);
    QFETCH(bool, minorKey);
    QFETCH(bool, keepFigureBars);
    QFETCH(QString, expected);

    THar_DBChord chord;
    chord.chordNum = 7;
    chord.inversion = inversion;
    chord.seventh = seventh;
    // Only the text the options choose holds the text; the others would show otherwise.
    const bool symbols = terminology == 0;
    // A reference, so that the assignment below writes into the chord's own field and not into a
    // copy. Example: minorKey true, terminology 2 and figuredBass true pick csTxt1Min.
    // Terminologies 1 and 2 share the text fields and differ only in how the case is treated.
    QString &chosen = minorKey ? (symbols ? (figuredBass ? chord.csSym1Min : chord.csSym2Min)
                                          : (figuredBass ? chord.csTxt1Min : chord.csTxt2Min))
                               : (symbols ? (figuredBass ? chord.csSym1Maj : chord.csSym2Maj)
                                          : (figuredBass ? chord.csTxt1Maj : chord.csTxt2Maj));
    chosen = text;
    TChordLabelOptions options;
    options.terminology = terminology;
    options.figuredBass = figuredBass;
    QCOMPARE(chord.symbolText(keepFigureBars, options, minorKey), expected);
}

void TstHarDbChord::labelHtml_data()
{
    QTest::addColumn<int>("labelKind");
    QTest::addColumn<int>("terminology");
    QTest::addColumn<bool>("figuredBass");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<bool>("withFontSize");
    QTest::addColumn<bool>("withoutChordWord");
    QTest::addColumn<QString>("expected");

    QTest::newRow("name and inversion") << 0 << 0 << true << "I|6" << false << false << "Tonic, 1st Inversion";
    QTest::newRow("scale degree") << 1 << 0 << true << "I|6" << false << false
                                  << "Chord based on scale degree 1, 1st Inversion";
    // With letters for inversions, only the numeral stands in the span; the b follows outside it,
    // and then the word chord.
    QTest::newRow("letter beside the numeral")
        << 2 << 0 << false << "I|b" << false << false << "<span style=\"font-family:'ZenAnalysis';\">I</span>b chord";
    // Figures, unlike the letter, belong inside the span. The two flags add the font size to the
    // style and drop the word chord.
    QTest::newRow("figures in the analysis font")
        << 2 << 0 << true << "I|6" << true << true
        << "<span style=\"font-family:'ZenAnalysis';font-size:12.0pt;\">I6</span>";
    // The text form has no span at all, even though the stored text is the same as in the row
    // above.
    QTest::newRow("text form") << 2 << 1 << true << "I|6" << false << false << "I6 chord";
    // A label kind beyond 2 gives an empty label and no fallback text.
    QTest::newRow("unknown kind") << 3 << 0 << true << "I|6" << false << false << "";
}

void TstHarDbChord::labelHtml()
{
    QFETCH(int, labelKind);
    QFETCH(int, terminology);
    QFETCH(bool, figuredBass);
    QFETCH(QString, symbol);
    QFETCH(bool, withFontSize);
    QFETCH(bool, withoutChordWord);
    QFETCH(QString, expected);

    THar_DBChord chord;
    chord.chordNum = 2;
    chord.inversion = 1;
    chord.root = TScaDeg(1, 0);
    chord.chordNameBase.setSource(QStringLiteral("Tonic"), false);
    // All four major texts get the same symbol, so these rows don't depend on which field is
    // picked; symbolText checks that choice.
    chord.csSym1Maj = chord.csSym2Maj = chord.csTxt1Maj = chord.csTxt2Maj = symbol;
    TChordLabelOptions options;
    options.labelKind = labelKind;
    options.terminology = terminology;
    options.figuredBass = figuredBass;
    QCOMPARE(chord.labelHtml(options, 1, withFontSize, withoutChordWord), expected);
}

void TstHarDbChord::inversionName_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<bool>("germanNames");
    QTest::addColumn<bool>("seventh");
    QTest::addColumn<int>("inversion");
    QTest::addColumn<QString>("expected");

    QTest::newRow("root position") << false << false << false << 0 << "Root Position";
    QTest::newRow("first inversion") << false << false << true << 1 << "1st Inversion";
    QTest::newRow("third inversion") << false << false << true << 3 << "3rd Inversion";
    // Inversions outside 0 to 3 give an empty name, as the row with -1 shows for the lower end.
    QTest::newRow("no fourth inversion") << false << false << true << 4 << "";
    QTest::newRow("negative") << false << false << false << -1 << "";
    // German names need both the German program and the option. This row and the next set just one
    // of them and still expect the English name.
    QTest::newRow("German names not asked for") << true << false << false << 1 << "1st Inversion";
    QTest::newRow("German names in another language") << false << true << false << 1 << "1st Inversion";
    // Root position keeps its English name even when both conditions hold.
    QTest::newRow("German root position") << true << true << true << 0 << "Root Position";
    QTest::newRow("German triad, first") << true << true << false << 1 << "Sextakkord";
    QTest::newRow("German triad, second") << true << true << false << 2 << "Quartsextakkord";
    // A triad has three notes and so no third inversion: the German name is empty here, while a
    // seventh chord gets Sekundakkord for the same number.
    QTest::newRow("German triad, third") << true << true << false << 3 << "";
    QTest::newRow("German seventh, first") << true << true << true << 1 << "Quintsextakkord";
    QTest::newRow("German seventh, second") << true << true << true << 2 << "Terzquartakkord";
    QTest::newRow("German seventh, third") << true << true << true << 3 << "Sekundakkord";
}

void TstHarDbChord::inversionName()
{
    QFETCH(bool, german);
    QFETCH(bool, germanNames);
    QFETCH(bool, seventh);
    QFETCH(int, inversion);
    QFETCH(QString, expected);

    // Must come before the call below, because the reader looks at the flag only when it is asked.
    germanProgram = german;
    THar_DBChord chord;
    chord.seventh = seventh;
    chord.inversion = inversion;
    TChordLabelOptions options;
    options.germanInversionNames = germanNames;
    QCOMPARE(chord.inversionName(options), expected);
    germanProgram = false;
}

void TstHarDbChord::cadentialFigureText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");

    QTest::newRow("2048") << 2048 << "V|6|4";
    QTest::newRow("2049") << 2049 << "V|8|6|4";
    // Codes 2050 and 2051 start with a bar and have no numeral: they are the figures of the
    // resolution, which follow the V of 2048 or 2049.
    QTest::newRow("2050") << 2050 << "|5|3";
    QTest::newRow("2051") << 2051 << "|7|5|3";
    QTest::newRow("4096") << 4096 << "Cad|6|4";
    QTest::newRow("2052") << 2052 << "";
    QTest::newRow("0") << 0 << "";
}

void TstHarDbChord::cadentialFigureText()
{
    QFETCH(int, code);
    QFETCH(QString, expected);
    // The leading colons are needed: inside this class the plain name finds the test slot, which
    // hides the free function.
    QCOMPARE(::cadentialFigureText(code), expected);
}

void TstHarDbChord::chordLabelOfUnknownChords()
{
    // Nothing is loaded, so no number is known. Zero and negative numbers give an empty label,
    // while a positive one such as 999 shows up in brackets.
    THarData data;
    const TChordLabelOptions options;
    QCOMPARE(data.chordLabel(0, false, options, false), QString());
    QCOMPARE(data.chordLabel(-3, false, options, false), QString());
    QCOMPARE(data.chordLabel(999, false, options, false), QStringLiteral("[999]"));
}

void TstHarDbChord::chordListTextEndsEachChordWithABlank()
{
    THar_DBChord tonic;
    tonic.csSym1Maj = QStringLiteral("I");
    THar_DBChord dominant;
    dominant.csSym1Maj = QStringLiteral("V|7");
    dominant.seventh = true;
    THar_DBChordList chords;
    // The list holds pointers to the two local chords. They are declared before it and so outlive
    // it.
    chords << &tonic << &dominant;
    // The blank after V7 is part of the result: it ends each chord and doesn't merely separate
    // two. An empty list therefore gives no blank either.
    QCOMPARE(chords.chordListText(TChordLabelOptions(), 1), QStringLiteral("I V7 "));
    QCOMPARE(THar_DBChordList().chordListText(TChordLabelOptions(), 1), QString());
}

// Runs on a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TstHarDbChord)
#include "tst_har_db_chord.moc"
