/*
 * Checks the content options and the token string that stores them. fromString splits a string at
 * semicolons, sets members token by token and returns the first token it refused, or an empty
 * string; toString writes the V2 token with the parts usage and then further tokens in a fixed
 * order. Most tests therefore read a string and compare either the members or the string written
 * back. A string without a V2 token marks the object as legacyFormat, and that flag later decides
 * how the editable voices are worked out. The remaining tests cover the lists, the shared creative
 * object and the lookups by note text type.
 */
#include "notation/options/notation_content_options.h"

#include "content/music/clef_type.h"

#include <QtTest/QtTest>

using Options = TNotationContentOptions;
using Usage = Options::VoiceUsage;
using PartsUsage = Options::PartsUsage;
using Type = Options::NoteTextType;
using Select = Options::NoteTextSelect;

namespace {

// The names of the content options' default palette (every note value, the rest, both
// dots, the accidentals, both voices, tie, tuplet and eraser), in the writing order.
const QString defaultPaletteNames = QStringLiteral(
    "note-5,note-1,note-2,note-4,note-8,note-16,note-32,rest,dot-1,dot-2,natural,sharp,double-sharp,flat,double-flat,"
    "voice-1,voice-2,tie,tuplet,eraser");

// One token of every step of the writer, in the writer's order.
const QString everyStep = QStringLiteral(
    "V2 E;"
    "Part 0,EW;Part 1,VFU;"
    "Palette note-4,note-8,rest,dot-1,voice-1,voice-2,tie;PaletteTuplet 5,4;"
    "GradingHints Q291bnQgdGhlIGJlYXRzIGZpcnN0Lg==;"
    "NotesAlign Multi;"
    "MinimumStretch 40;"
    "SelAction SelectionsAsBlanks;"
    "FiguredKeyStart Edit;FiguredKeyMods UseQuestion;"
    "FiguredMajorChords 1,4,5;FiguredMinorChords 2,6;"
    "FiguredSelectionType LevelSelected;"
    "FiguredDirectAllowed;FiguredPivotAllowed;"
    "FourPartSource FromBass;FourPartEnterRoman;"
    "CounterpointSpecies 2,3;"
    "KeySigClefType Bass;XKeySigPalette;KeySigValue -3;"
    "SpacingDisplayBelow 1.5;SpacingDisplay2Below 2;SpacingInstructBelow 0.25;SpacingInstruct2Below 0.1234567;"
    "NoteTextComboFirst;NoteTextEditHAlign Left;NoteTextEditMWidth 12;NoteTextHAlign Right;NoteTextVAlign Above;"
    "NoteTextLines SQpJVgpW;NoteTextOptional;NoteTextType Radio;NoteTextSelect Multiple;"
    "FeedbackCorrect V2VsbCBkb25lIQ==;FeedbackIncorrect TG9vayBhdCBiYXIgMiBhZ2Fpbi4=;"
    "TextSingleLine;TextSingleMWidth 8;TextSingleMask IyMtIyM=;TextSinglePre QW5zd2VyOiA=;TextSinglePost YnBt;"
    "TextSingleAssessList b25lCnR3bwp0aHJlZQ==;TextSingleCaseSen;TextSingleStripInt;TextPhonetic;"
    "PhoneticButtonsHidden a,e;"
    "TextMaxChars 80;TextMaxWords 10;TextHideCounts;"
    "PitchOnly;ScoreAllPitches;"
    "OctavesUseIntervals;"
    "BarLinesMax 2;BarLinesOverBeams;LegerLinesMax 3;MultipleChoiceMax 4;"
    "ShowFiguredBass;"
    "XCBL;XJaz;XFig;XTxA;XTxB;XBLF;XBFK;XBLN;XTA1;XBRS;XCLF;XKSG;XPNM;XSLN;XSYL;XTSG;XZOOM;"
    "BarWidget 0,1,0,2400,LibraryCombo,dHdv,0;BarWidget 1,0,2,0,LibraryCheckBox,,1;"
    "PaVo 0,1,2,5;PaVo 1,-1,0,480,-1;");

// Builds the part entry a test expects. For example, "Part 1,VFU" reads as entry(Active, Editable,
// true): V is an active voice 1, F an editable voice 2 and U percussion.
Options::PartEntry entry(Usage voice1, Usage voice2, bool percussion = false)
{
    Options::PartEntry result;
    result.voice1 = voice1;
    result.voice2 = voice2;
    result.percussion = percussion;
    return result;
}

// Every member the token string carries is equal in both.
void compareCarried(const Options &actual, const Options &expected)
{
// The macro puts the member's name into the failure message. By default a mismatch returns from
// this helper only, so the calling test is marked as failed but carries on. A new member that the
// string carries needs a line here, or its loss in a round trip goes unnoticed.
#define SAME(member) QCOMPARE(actual.member, expected.member)
    SAME(selectionsAction);
    SAME(figuredChordsShown);
    SAME(jazzChordsShown);
    SAME(finalBarLineShown);
    SAME(finalBarLineThick);
    SAME(barLinesShown);
    SAME(accidentalsAsOneBar);
    SAME(barRestsShown);
    SAME(clefsShown);
    SAME(keySigShown);
    SAME(partNamesShown);
    SAME(staffLinesShown);
    SAME(systemLineShown);
    SAME(timeSigShown);
    SAME(zoomShown);
    SAME(textAboveShown);
    SAME(textBelowShown);
    SAME(legacyFormat);
    SAME(checkBarLength);
    SAME(figuredKeyStart);
    SAME(figuredKeyMods);
    SAME(notesAlign);
    SAME(minimumStretch);
    SAME(partsUsage);
    SAME(parts);
    SAME(selections);
    // The sizes are compared first, so the loop cannot index past the end of the shorter list.
    SAME(barWidgets.size());
    for (qsizetype i = 0; i < expected.barWidgets.size(); ++i) {
        SAME(barWidgets.at(i).bar);
        SAME(barWidgets.at(i).above);
        SAME(barWidgets.at(i).row);
        SAME(barWidgets.at(i).barOffset);
        SAME(barWidgets.at(i).type);
        SAME(barWidgets.at(i).checked);
        SAME(barWidgets.at(i).text);
    }
    SAME(gradingHints);
    SAME(showFiguredBass);
    SAME(scoringMode);
    SAME(scoreAllPitches);
    SAME(octavesSameStructure);
    SAME(octavesUseIntervals);
    SAME(feedbackCorrect);
    SAME(feedbackIncorrect);
    // QCOMPARE allows floating-point values a tiny relative difference; the exact digits are
    // checked where whole strings are compared.
    SAME(spacingDisplayBelow);
    SAME(spacingDisplay2Below);
    SAME(spacingInstructBelow);
    SAME(spacingInstruct2Below);
    SAME(keySigClefType);
    SAME(keySigPalette);
    SAME(keySigValue);
    SAME(textSingleLine);
    SAME(textSingleMWidth);
    SAME(textSingleMask);
    SAME(textSinglePre);
    SAME(textSinglePost);
    SAME(textSingleAssessList);
    SAME(textSingleCaseInsensitive);
    SAME(textSingleStripInt);
    SAME(textPhonetic);
    SAME(textMaxChars);
    SAME(textMaxWords);
    SAME(textHideCounts);
    SAME(phoneticButtonsHidden);
    SAME(multipleChoiceMax);
    SAME(palette.mask);
    SAME(palette.tupletLeft);
    SAME(palette.tupletRight);
    SAME(legerLinesMax);
    SAME(noteTextComboFirst);
    SAME(noteTextEditHAlign);
    SAME(noteTextEditMWidth);
    SAME(noteTextLines);
    SAME(noteTextOptional);
    SAME(noteTextType);
    SAME(noteTextSelect);
    SAME(noteTextHAlign);
    SAME(noteTextVAlign);
    SAME(figuredSelectionType);
    SAME(figuredMajorChords);
    SAME(figuredMinorChords);
    SAME(figuredDirectAllowed);
    SAME(figuredPivotAllowed);
    SAME(fourPartSource);
    SAME(fourPartEnterRoman);
    SAME(counterpointSpecies);
    // Both must be null or both set before either is dereferenced. The objects are then compared
    // by value, since reading a string makes a new object rather than sharing the old one.
    SAME(creative.isNull());
    if (expected.creative)
        QVERIFY(*actual.creative == *expected.creative);
    SAME(barLinesMax);
    SAME(barLinesOverBeams);
#undef SAME
}

} // namespace

// Each row of a _data slot runs its test with newly built options, so no row sees what another has
// read.
class tst_NotationContentOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void scoreSwitchesDefaultOn_data();
    void scoreSwitchesDefaultOn();
    void copySharesCreative();
    void writtenStrings_data();
    void writtenStrings();
    void readAs_data();
    void readAs();
    void everyTokenSetsItsMember();
    void everyMemberRoundTrips();
    void partUsageRoundTrips_data();
    void partUsageRoundTrips();
    void creativeToken();
    void lists();
    void editableVoices_data();
    void editableVoices();
    void keepsVoiceButtons_data();
    void keepsVoiceButtons();
    void libraryTypes_data();
    void libraryTypes();
};

void tst_NotationContentOptions::defaults()
{
    const Options options;
    QCOMPARE(options.selectionsAction, Options::SelectionsUseQuestion);
    QCOMPARE(options.partsUsage, PartsUsage::View);
    QCOMPARE(options.notesAlign, int(TNotationJustifyNS::JustifySingle));
    QCOMPARE(options.palette.mask, quint64(0x4FFF7F));
    QCOMPARE(options.palette.tupletLeft, 3);
    QCOMPARE(options.palette.tupletRight, 2);
    QCOMPARE(options.textMaxWords, 200);
    // This default is negative, so a limit of 0 or of -4 differs from it and has to be written.
    QCOMPARE(options.legerLinesMax, -1);
    QCOMPARE(options.noteTextEditMWidth, 6);
    QCOMPARE(options.noteTextHAlign, int(TNotationAlignNS::AlignCenter));
    QCOMPARE(options.noteTextVAlign, int(TNotationTextPlacementNS::TextBelow));
    QCOMPARE(options.figuredKeyStart, TFiguredChordsSelectionTypeNS::Hide);
    // This switch starts on, so the string needs a token for turning it off, TextSingleCaseSen.
    // The key signature palette below works the same way with XKeySigPalette.
    QVERIFY(options.textSingleCaseInsensitive);
    QVERIFY(options.keySigPalette);
    QVERIFY(options.reservedFlag);
    QVERIFY(!options.legacyFormat);
    QVERIFY(!options.creative);
    // The default writes only the parts usage.
    QCOMPARE(options.toString(), QStringLiteral("V2 V;"));
}

// Every score switch is on by default, and a default value writes none of the hide tokens.
void tst_NotationContentOptions::scoreSwitchesDefaultOn_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("hideToken");

    // The order must follow the switches array in the test, because the row index is the only link
    // between a token and its member: index 2 is XBLF here and finalBarLineShown there.
    const QStringList tokens{"XFig", "XJaz", "XBLF", "XBFK", "XBLN", "XTA1", "XBRS", "XCLF", "XKSG",
                             "XPNM", "XSLN", "XSYL", "XTSG", "XZOOM", "XTxA", "XTxB", "XCBL"};
    for (int i = 0; i < tokens.size(); ++i)
        QTest::newRow(qPrintable(tokens.at(i))) << i << tokens.at(i);
}

void tst_NotationContentOptions::scoreSwitchesDefaultOn()
{
    QFETCH(int, index);
    QFETCH(QString, hideToken);

    // Pointers to members let one loop reach the switches by index. An entry added here needs its
    // token at the same position in the data.
    static constexpr bool Options::*switches[] = {
        &Options::figuredChordsShown, &Options::jazzChordsShown,  &Options::finalBarLineShown,
        &Options::finalBarLineThick,  &Options::barLinesShown,    &Options::accidentalsAsOneBar,
        &Options::barRestsShown,      &Options::clefsShown,       &Options::keySigShown,
        &Options::partNamesShown,     &Options::staffLinesShown,  &Options::systemLineShown,
        &Options::timeSigShown,       &Options::zoomShown,        &Options::textAboveShown,
        &Options::textBelowShown,     &Options::checkBarLength};
    const Options defaults;
    QVERIFY(defaults.*switches[index]);
    // The static defaults() has to agree with a default-constructed object. The class name is
    // spelled out because the local variable hides the function.
    QVERIFY(TNotationContentOptions::defaults().*switches[index]);

    // The hide token turns exactly this switch off and is written back alone.
    Options hidden;
    QCOMPARE(hidden.fromString(hideToken), QString());
    // The parentheses are needed: without them the ! would apply to the object rather than to the
    // selected member.
    QVERIFY(!(hidden.*switches[index]));
    // Checking the other switches as well catches a token that turns off more than its own.
    for (int other = 0; other < int(std::size(switches)); ++other) {
        if (other != index)
            QVERIFY(hidden.*switches[other]);
    }
    // The token was read without a V2 token, but writing adds one: XFig comes back as "V2
    // V;XFig;".
    QCOMPARE(hidden.toString(), QStringLiteral("V2 V;") + hideToken + QLatin1Char(';'));
}

// Copies share one creative-options object: a change through one is seen by the other.
void tst_NotationContentOptions::copySharesCreative()
{
    Options original;
    // The object has to exist before the copies are made. Created afterwards, it would belong to
    // the original alone, and the copies would still hold null.
    original.creative = QSharedPointer<TNotationCreativeOptions>::create();
    Options copied(original);
    Options assigned;
    assigned = original;
    copied.creative->barsMax = 12;
    QCOMPARE(original.creative->barsMax, 12);
    QCOMPARE(assigned.creative->barsMax, 12);
    QCOMPARE(original.creative.get(), assigned.creative.get());
}

// Strings in the writer's own form read without a complaint and are written back unchanged.
void tst_NotationContentOptions::writtenStrings_data()
{
    // Plain string literals may be streamed into a QString column; Qt Test converts them.
    QTest::addColumn<QString>("text");
    QTest::newRow("default") << "V2 V;";
    QTest::newRow("one token of every step") << everyStep;
    // With usage P the active voices are written as P and Q, while the other usages write V and W.
    QTest::newRow("played parts") << "V2 P;Part 0,PQ;Part 2,QU;";
    // Usage V only views the parts, yet the letters E and F must come back, so the writer cannot
    // reduce a part to what its usage permits.
    QTest::newRow("viewed parts keep their editable voices") << "V2 V;Part 0,EF;Part 1,VW;";
    QTest::newRow("played parts keep their editable voices") << "V2 P;Part 0,EQ;Part 1,PF;";
    QTest::newRow("palette without buttons") << "V2 V;Palette ;";
    // The marker survives as its own word and is not reduced to the bare "Palette ;" of the row
    // above.
    QTest::newRow("palette of the empty marker") << "V2 V;Palette empty;";
    // Changing the ratio alone brings out the full list of names too, although the buttons are the
    // default ones.
    QTest::newRow("palette ratio only") << "V2 V;Palette " + defaultPaletteNames + ";PaletteTuplet 7,4;";
    QTest::newRow("middle alignment") << "V2 V;NTCN;";
    QTest::newRow("pitch bars") << "V2 V;PitchBars;";
    QTest::newRow("same structure alone") << "V2 V;OctavesSameStructure;";
    QTest::newRow("text outside Latin-1") << "V2 V;GradingHints R3LDtsOfZSDima8=;";
    // Negative limits are kept as they are, so the writer cannot take a value below zero to mean
    // unset.
    QTest::newRow("limits below their defaults") << "V2 V;BarLinesMax -1;LegerLinesMax -4;MultipleChoiceMax -2;";
    QTest::newRow("single line with the default word limit") << "V2 V;TextSingleLine;";
    // This number has eleven significant digits. Formatting with the usual six would write 12345.7
    // and lose the rest.
    QTest::newRow("spacing of many digits") << "V2 V;SpacingDisplayBelow 12345.678901;";
    // An offset of -1 marks whole measures and gives the form with four numbers. The -2 here needs
    // all five, so a test for any negative offset would drop it.
    QTest::newRow("selection offset other than whole measures") << "V2 V;PaVo 0,0,3,-2,7;";
}

void tst_NotationContentOptions::writtenStrings()
{
    QFETCH(QString, text);
    Options options;
    // An empty result means that no token was refused, so a misspelt token in a row fails here
    // before the strings are compared.
    QCOMPARE(options.fromString(text), QString());
    QVERIFY(!options.legacyFormat);
    QCOMPARE(options.toString(), text);
}

// What a string reads as, shown by what the object writes; older and irregular forms.
void tst_NotationContentOptions::readAs_data()
{
    QTest::addColumn<QString>("text");
    // -1 gives no score size. A part number is then checked only against a fixed bound, which
    // already refuses 256.
    QTest::addColumn<int>("partCount");
    QTest::addColumn<QString>("unhandled");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("legacy");

    // Even an empty string counts as the older format, because only a V2 token clears the flag; a
    // newly built object, by contrast, is not legacy.
    QTest::newRow("empty") << "" << -1 << "" << "V2 V;" << true;
    QTest::newRow("separators only") << ";;;" << -1 << "" << "V2 V;" << true;
    // The older Play token lists parts only, and both voices of each listed part become active.
    QTest::newRow("older played parts") << "Play 0,1" << -1 << "" << "V2 P;Part 0,PQ;Part 1,PQ;" << true;
    // A View token makes the voices active and an Edit token makes them editable. The next row
    // swaps the tokens and expects the same result, so a later View must not lower the usage from
    // E.
    QTest::newRow("view then edit") << "View 0;Edit 1" << -1 << "" << "V2 E;Part 0,VW;Part 1,EF;" << true;
    QTest::newRow("edit then view") << "Edit 1;View 0" << -1 << "" << "V2 E;Part 0,VW;Part 1,EF;" << true;
    // Percussion is a mark of its own: the part is written with U alone, as neither voice is
    // active.
    QTest::newRow("percussion") << "V2 V;Percussion 1" << -1 << "" << "V2 V;Part 1,U;" << false;
    // Q is the letter for an active voice 2 in played strings. It is understood under any usage
    // read here, but is written as W because the usage is V.
    QTest::newRow("part letters") << "V2 V;Part 2,EQ" << -1 << "" << "V2 V;Part 2,EW;" << false;
    // The unknown Z is skipped and not reported, and the V before it still counts.
    QTest::newRow("unknown part letter") << "V2 V;Part 0,VZ" << -1 << "" << "V2 V;Part 0,V;" << false;
    // No number, a word in place of the number, and a number without letters each leave the parts
    // untouched. These are dropped silently, unlike the numbers out of range below.
    QTest::newRow("part without index") << "V2 V;Part ,E;Part x,E;Part 1" << -1 << "" << "V2 V;" << false;
    QTest::newRow("unknown usage letter") << "V2 X" << -1 << "" << "V2 V;" << false;
    // Usage letters are taken one after another, so the last one wins.
    QTest::newRow("last usage letter") << "V2 PE" << -1 << "" << "V2 E;" << false;

    // Part numbers outside the score are refused, whole token, and reported.
    QTest::newRow("negative part") << "V2 E;Part -1,E" << -1 << "Part -1,E" << "V2 E;" << false;
    // Part numbers count from 0: in a score of three parts 2 is the last one, and 3 is refused.
    QTest::newRow("part above the score") << "V2 E;Part 3,E" << 3 << "Part 3,E" << "V2 E;" << false;
    QTest::newRow("last part of the score") << "V2 E;Part 2,E" << 3 << "" << "V2 E;Part 2,E;" << false;
    // partEntry fills the list up to the index it is asked for, so without a bound this number
    // would call for two thousand million entries.
    QTest::newRow("huge part") << "V2 E;Part 2000000000,E" << -1 << "Part 2000000000,E" << "V2 E;" << false;
    QTest::newRow("part at the bound") << "V2 E;Part 256,E" << -1 << "Part 256,E" << "V2 E;" << false;
    // The good part 0 is refused along with the -2, and the usage stays V, so the numbers have to
    // be checked before any of them is applied.
    QTest::newRow("played list with a negative part") << "Play 0,-2" << -1 << "Play 0,-2" << "V2 V;" << true;
    QTest::newRow("viewed part above the bound") << "View 300" << -1 << "View 300" << "V2 V;" << true;
    QTest::newRow("edited part above the score") << "Edit 0,4" << 2 << "Edit 0,4" << "V2 V;" << true;
    QTest::newRow("percussion above the score") << "Percussion 2" << 2 << "Percussion 2" << "V2 V;" << true;

    QTest::newRow("middle alignment by name") << "NotesAlign SingleMiddle" << -1 << "" << "V2 V;NTCN;" << true;
    // An unknown name here also discards the Multi read before it. The selections action and the
    // four-part source below do the opposite and keep their earlier value.
    QTest::newRow("alignment outside its table") << "NotesAlign Multi;NotesAlign Diagonal" << -1 << "" << "V2 V;"
                                                 << true;
    QTest::newRow("unknown selections action")
        << "SelAction SelectionsHighlight;SelAction Sideways" << -1 << "" << "V2 V;SelAction SelectionsHighlight;"
        << true;
    QTest::newRow("unknown four-part source") << "FourPartSource FromBass;FourPartSource Sideways" << -1 << ""
                                              << "V2 V;FourPartSource FromBass;" << true;
    // Text that is no number does not leave the 7 in place; the member goes back to a value the
    // writer leaves out.
    QTest::newRow("number that is none") << "MinimumStretch 7;MinimumStretch x" << -1 << "" << "V2 V;" << true;
    QTest::newRow("word limit that is none") << "TextMaxWords 10;TextMaxWords many" << -1 << "" << "V2 V;" << true;
    QTest::newRow("spacing that is none") << "SpacingDisplayBelow 2;SpacingDisplayBelow abc" << -1 << "" << "V2 V;"
                                          << true;
    QTest::newRow("clef outside its table") << "KeySigClefType Bass;KeySigClefType Soprano" << -1 << "" << "V2 V;"
                                            << true;

    // The four numbers after PaVo are part, voice, first measure and last measure, so the voice
    // stands second.
    QTest::newRow("selection of whole measures") << "V2 V;PaVo 0,1,2,5" << -1 << "" << "V2 V;PaVo 0,1,2,5;" << false;
    // Three bare numbers are a part and two measures with no voice given, so one entry is added
    // for voice 0 and one for voice 1.
    QTest::newRow("bare numbers of whole measures") << "0,2,5" << -1 << "" << "V2 V;PaVo 0,0,2,5;PaVo 0,1,2,5;"
                                                    << true;
    // Four bare numbers are not the four of PaVo: here they are part 1, measure 0 and the offsets
    // 480 to 960, again entered for both voices. The spaces after the commas are accepted.
    QTest::newRow("bare numbers of an event range")
        << "1, 0, 480, 960" << -1 << "" << "V2 V;PaVo 1,0,0,480,960;PaVo 1,1,0,480,960;" << true;
    QTest::newRow("selection of two numbers") << "PaVo 1,2" << -1 << "PaVo 1,2" << "V2 V;" << true;
    QTest::newRow("two bare numbers") << "1,2" << -1 << "1,2" << "V2 V;" << true;
    // Reading goes on after a refused token, so XCBL still takes effect. Only the first refusal is
    // returned, and World is not mentioned.
    QTest::newRow("first unknown word") << "V2 V;Hello;XCBL;World" << -1 << "Hello" << "V2 V;XCBL;" << false;

    // The type is the fifth field, so a bar widget with four fields is refused.
    QTest::newRow("bar widget of four fields") << "BarWidget 1,0,0,0" << -1 << "BarWidget 1,0,0,0" << "V2 V;" << true;
    // Bar, side, row and offset together make up a place. The first widget keeps it, and the
    // second is reported rather than replacing it. Text and check state may be left out and are
    // written as an empty field and 0.
    QTest::newRow("bar widget at a taken place")
        << "BarWidget 1,1,0,480,LibraryEdit;BarWidget 1,1,0,480,LibraryRadio,,1" << -1
        << "BarWidget 1,1,0,480,LibraryRadio,,1" << "V2 V;BarWidget 1,1,0,480,LibraryEdit,,0;" << true;
    QTest::newRow("bar widget on another row") << "BarWidget 1,1,0,480,LibraryEdit;BarWidget 1,1,1,480,LibraryEdit"
                                               << -1 << ""
                                               << "V2 V;BarWidget 1,1,0,480,LibraryEdit,,0;BarWidget "
                                                  "1,1,1,480,LibraryEdit,,0;"
                                               << true;
    // Fields that do not convert are not refused: the bar becomes 0, the side becomes below, and
    // the type becomes Unknown, which is written back under that name.
    QTest::newRow("bar widget fields that do not convert") << "BarWidget x,yes,0,480,Slider" << -1 << ""
                                                           << "V2 V;BarWidget 0,0,0,480,Unknown,,0;" << true;

    QTest::newRow("last of conflicting flags") << "KeySigPalette;XKeySigPalette" << -1 << "" << "V2 V;XKeySigPalette;"
                                               << true;
    QTest::newRow("last of conflicting flags, reversed") << "XKeySigPalette;KeySigPalette" << -1 << "" << "V2 V;"
                                                         << true;
    // The second token restores the default, so nothing remains to be written.
    QTest::newRow("letter case flags") << "TextSingleCaseSen;TextSingleCaseIns" << -1 << "" << "V2 V;" << true;
    // These tokens are accepted without a report, but only two settings are left to write.
    // ShowFiguredBass is a current token as well; it is missing from the result because a token
    // after it turns the switch off again.
    QTest::newRow("older flag spellings")
        << "NoteTextPalette;FiguredModsAllowed;ShowFiguredBass;XFBs;FiguredChordsNoEdit;BeamingAdvanced;BeamingExisting"
        << -1 << "" << "V2 V;FiguredDirectAllowed;NoteTextType Combo;" << true;
    // The trailing text does not matter: the flag is recognised by how it begins and written back
    // in its plain form.
    QTest::newRow("flag with trailing text") << "XCBL-old" << -1 << "" << "V2 V;XCBL;" << true;
    // The second list replaces the first instead of extending it. Its spaces are trimmed and the x
    // is skipped, which leaves 4 and 5.
    QTest::newRow("figured list replaced") << "FiguredMajorChords 1,2;FiguredMajorChords 4, x ,5" << -1 << ""
                                           << "V2 V;FiguredMajorChords 4,5;" << true;

    // An empty list of names clears the palette, which is not the same as having no Palette token
    // and keeping the default buttons.
    QTest::newRow("palette without names") << "Palette " << -1 << "" << "V2 V;Palette ;" << true;
    QTest::newRow("palette with unknown and empty names") << "Palette note-4,,bogus" << -1 << ""
                                                          << "V2 V;Palette note-4;" << true;
    // The Palette token puts the ratio back to 3:2, so 5,4 is lost. The writer must therefore put
    // Palette before PaletteTuplet, as the strings above do.
    QTest::newRow("palette resets the ratio") << "PaletteTuplet 5,4;Palette note-4" << -1 << ""
                                              << "V2 V;Palette note-4;" << true;
    // Judging octaves by intervals overrides the same-structure rule: of both switches only
    // the first is written, in either order of reading.
    QTest::newRow("both octave switches") << "V2 V;OctavesUseIntervals;OctavesSameStructure" << -1 << ""
                                          << "V2 V;OctavesUseIntervals;" << false;
    QTest::newRow("both octave switches, same structure first")
        << "V2 V;OctavesSameStructure;OctavesUseIntervals" << -1 << "" << "V2 V;OctavesUseIntervals;" << false;

    // Every pitch is scored only in pitch-only scoring: in another mode the flag is not
    // written, so it reads back cleared.
    QTest::newRow("all pitches beside rhythm scoring") << "V2 V;RhythmOnly;ScoreAllPitches" << -1 << ""
                                                       << "V2 V;RhythmOnly;" << false;
    QTest::newRow("all pitches beside pitch bars") << "V2 V;ScoreAllPitches;PitchBars" << -1 << ""
                                                   << "V2 V;PitchBars;" << false;
    // With no scoring token the mode is neither of the pitch modes, and the flag is dropped here
    // as well.
    QTest::newRow("all pitches beside both scored") << "V2 V;ScoreAllPitches" << -1 << "" << "V2 V;" << false;
    // The flag comes before the mode it depends on and still counts, so the two can only be
    // weighed against each other once the whole string has been read.
    QTest::newRow("all pitches after pitch only") << "V2 V;ScoreAllPitches;PitchOnly" << -1 << ""
                                                  << "V2 V;PitchOnly;ScoreAllPitches;" << false;

    // A refused ratio leaves the old one in place: the written string has no PaletteTuplet token.
    QTest::newRow("tuplet ratio of no notes") << "PaletteTuplet 0,2" << -1 << "PaletteTuplet 0,2" << "V2 V;" << true;
    QTest::newRow("tuplet ratio of one number") << "PaletteTuplet 3" << -1 << "PaletteTuplet 3" << "V2 V;" << true;
}

void tst_NotationContentOptions::readAs()
{
    QFETCH(QString, text);
    QFETCH(int, partCount);
    QFETCH(QString, unhandled);
    QFETCH(QString, written);
    QFETCH(bool, legacy);
    Options options;
    QCOMPARE(options.fromString(text, partCount), unhandled);
    QCOMPARE(options.legacyFormat, legacy);
    QCOMPARE(options.toString(), written);
}

// Each token sets the member the writer takes it from, with the value it names.
void tst_NotationContentOptions::everyTokenSetsItsMember()
{
    Options o;
    QCOMPARE(o.fromString(everyStep), QString());
    QCOMPARE(o.partsUsage, PartsUsage::Edit);
    // The outer parentheses keep the preprocessor from splitting the braced list at its commas.
    // The other expected lists in this file need them for the same reason.
    QCOMPARE(o.parts, (QList<Options::PartEntry>{entry(Usage::Editable, Usage::Active),
                                                 entry(Usage::Active, Usage::Editable, true)}));
    // The names replace the default buttons rather than adding to them. The tuplet button is not
    // among them although a ratio is given: PaletteTuplet sets the numbers and does not switch the
    // button on.
    QCOMPARE(o.palette.mask, quint64(TNotePaletteFlags::Note4 | TNotePaletteFlags::Note8 | TNotePaletteFlags::Rest
                                     | TNotePaletteFlags::Dot1 | TNotePaletteFlags::Voice1 | TNotePaletteFlags::Voice2
                                     | TNotePaletteFlags::Tie));
    QCOMPARE(o.palette.tupletLeft, 5);
    QCOMPARE(o.palette.tupletRight, 4);
    QCOMPARE(o.gradingHints, QStringLiteral("Count the beats first."));
    QCOMPARE(o.notesAlign, int(TNotationJustifyNS::JustifyMulti));
    QCOMPARE(o.minimumStretch, 40);
    QCOMPARE(o.selectionsAction, Options::SelectionsAsBlanks);
    QCOMPARE(o.figuredKeyStart, TFiguredChordsSelectionTypeNS::Edit);
    QCOMPARE(o.figuredKeyMods, TFiguredChordsSelectionTypeNS::UseQuestion);
    QCOMPARE(o.figuredMajorChords, (QList<int>{1, 4, 5}));
    QCOMPARE(o.figuredMinorChords, (QList<int>{2, 6}));
    QCOMPARE(o.figuredSelectionType, TFiguredChordsSelectionTypeNS::TFiguredChordsSelectionType::LevelSelected);
    QVERIFY(o.figuredDirectAllowed);
    QVERIFY(o.figuredPivotAllowed);
    QCOMPARE(o.fourPartSource, TFiguredChordsSelectionTypeNS::FromBass);
    QVERIFY(o.fourPartEnterRoman);
    // Unlike the figured chord lists, the species stay a string with its comma.
    QCOMPARE(o.counterpointSpecies, QStringLiteral("2,3"));
    QCOMPARE(o.keySigClefType, int(TClefTypeNS::ctBass));
    QVERIFY(!o.keySigPalette);
    QCOMPARE(o.keySigValue, -3);
    QCOMPARE(o.spacingDisplayBelow, 1.5);
    QCOMPARE(o.spacingDisplay2Below, 2.0);
    QCOMPARE(o.spacingInstructBelow, 0.25);
    QCOMPARE(o.spacingInstruct2Below, 0.1234567);
    QVERIFY(o.noteTextComboFirst);
    QCOMPARE(o.noteTextEditHAlign, int(TNotationAlignNS::AlignLeft));
    QCOMPARE(o.noteTextEditMWidth, 12);
    QCOMPARE(o.noteTextHAlign, int(TNotationAlignNS::AlignRight));
    QCOMPARE(o.noteTextVAlign, int(TNotationTextPlacementNS::TextAbove));
    QCOMPARE(o.noteTextLines, QStringLiteral("I\nIV\nV"));
    QVERIFY(o.noteTextOptional);
    QCOMPARE(o.noteTextType, Type::Radio);
    QCOMPARE(o.noteTextSelect, Select::Multiple);
    QCOMPARE(o.feedbackCorrect, QStringLiteral("Well done!"));
    QCOMPARE(o.feedbackIncorrect, QStringLiteral("Look at bar 2 again."));
    QVERIFY(o.textSingleLine);
    QCOMPARE(o.textSingleMWidth, 8);
    QCOMPARE(o.textSingleMask, QStringLiteral("##-##"));
    QCOMPARE(o.textSinglePre, QStringLiteral("Answer: "));
    QCOMPARE(o.textSinglePost, QStringLiteral("bpm"));
    QCOMPARE(o.textSingleAssessList, QStringLiteral("one\ntwo\nthree"));
    QVERIFY(!o.textSingleCaseInsensitive);
    QVERIFY(o.textSingleStripInt);
    QVERIFY(o.textPhonetic);
    QCOMPARE(o.phoneticButtonsHidden, QStringLiteral("a,e"));
    QCOMPARE(o.textMaxChars, 80);
    QCOMPARE(o.textMaxWords, 10);
    QVERIFY(o.textHideCounts);
    QCOMPARE(o.scoringMode, Options::ScoringPitchOnly);
    QVERIFY(o.scoreAllPitches);
    QVERIFY(o.octavesUseIntervals);
    // octavesAssess combines the two octave switches into a single answer, and intervals are
    // chosen when their switch is on.
    QCOMPARE(o.octavesAssess(), Options::OctavesAssess::UseIntervals);
    QCOMPARE(o.barLinesMax, 2);
    QVERIFY(o.barLinesOverBeams);
    QCOMPARE(o.legerLinesMax, 3);
    QCOMPARE(o.multipleChoiceMax, 4);
    QVERIFY(o.showFiguredBass);
    // These are the seventeen switches of scoreSwitchesDefaultOn, turned off here by the X tokens
    // of a single string.
    for (bool shown : {o.checkBarLength, o.jazzChordsShown, o.figuredChordsShown, o.textAboveShown, o.textBelowShown,
                       o.finalBarLineShown, o.finalBarLineThick, o.barLinesShown, o.accidentalsAsOneBar,
                       o.barRestsShown, o.clefsShown, o.keySigShown, o.partNamesShown, o.staffLinesShown,
                       o.systemLineShown, o.timeSigShown, o.zoomShown})
        QVERIFY(!shown);
    // The fields are bar, above (1) or below (0), row, offset, type, encoded text and checked.
    // "BarWidget 1,0,2,0,LibraryCheckBox,,1" is thus a checked box in row 2 below bar 1, with no
    // text.
    QCOMPARE(o.barWidgets.size(), 2);
    const TNotationBarWidgetEntry &combo = o.barWidgets.at(0);
    QCOMPARE(combo.bar, 0);
    QVERIFY(combo.above);
    QCOMPARE(combo.row, 0);
    QCOMPARE(combo.barOffset, 2400);
    QCOMPARE(combo.type, TNotationBarWidgetTypeNS::bwtLibraryCombo);
    QCOMPARE(combo.text, QStringLiteral("two"));
    QVERIFY(!combo.checked);
    const TNotationBarWidgetEntry &check = o.barWidgets.at(1);
    QCOMPARE(check.bar, 1);
    QVERIFY(!check.above);
    QCOMPARE(check.row, 2);
    QCOMPARE(check.type, TNotationBarWidgetTypeNS::bwtLibraryCheckBox);
    QVERIFY(check.text.isEmpty());
    QVERIFY(check.checked);
    // The first entry came from four numbers, so its offset is -1 and the 5 is the last measure.
    // The second was written with five and keeps its 480; its voice of -1 is stored as given.
    QCOMPARE(o.selections, (QList<Options::SelectionEntry>{{0, 1, 2, -1, 5}, {1, -1, 0, 480, -1}}));
}

// A value with every carried member away from its default reads back equal, the members
// the writer compares with something other than the default included.
void tst_NotationContentOptions::everyMemberRoundTrips()
{
    Options o;
    QCOMPARE(o.fromString(everyStep), QString());
    // everyStep has no Creative token, so the object is made by hand, and the string written below
    // gains that token.
    o.creative = QSharedPointer<TNotationCreativeOptions>::create();
    o.creative->barsMax = 8;
    o.creative->keyChangesAllowed = TNotationCreativeOptions::AllowAnyValue;
    o.creative->selectedKeyValues = {1, -2};
    o.creative->hideIfNotRequired = false;

    // The carried-along members never travel.
    o.reserved = 7;
    o.reservedFlag = false;
    o.selectionsFlag = true;

    Options back;
    QCOMPARE(back.fromString(o.toString()), QString());
    compareCarried(back, o);
    // The string does not carry these three, so the new object must still have its own defaults
    // rather than the 7, false and true set above.
    QCOMPARE(back.reserved, 0);
    QVERIFY(back.reservedFlag);
    QVERIFY(!back.selectionsFlag);

    // Values a writer could easily leave out: a word limit of 10 on single-line text, the
    // same-structure octave flag, spacing beyond six digits, and a tuplet ratio with an
    // empty palette.
    Options edge;
    edge.textSingleLine = true;
    edge.textMaxWords = 10;
    // Of the three scoring modes this is the one everyStep does not use. octavesUseIntervals stays
    // off, as it would keep the same-structure flag from being written.
    edge.scoringMode = Options::ScoringPitchBars;
    edge.octavesSameStructure = true;
    edge.spacingInstructBelow = 0.1234567;
    // Assigning a palette replaces its ratio too, so the two numbers have to be set afterwards.
    edge.palette = TNotePaletteFlags(0);
    edge.palette.tupletLeft = 7;
    edge.palette.tupletRight = 8;
    Options edgeBack;
    QCOMPARE(edgeBack.fromString(edge.toString()), QString());
    compareCarried(edgeBack, edge);
}

void tst_NotationContentOptions::partUsageRoundTrips_data()
{
    // The usage decides which letters stand for an active voice, P and Q or V and W, so the voices
    // are tried under each of the three usages.
    QTest::addColumn<PartsUsage>("usage");
    QTest::addColumn<Usage>("voice1");
    QTest::addColumn<Usage>("voice2");
    QTest::newRow("played, editable voice 1") << PartsUsage::Play << Usage::Editable << Usage::Active;
    QTest::newRow("played, editable voice 2") << PartsUsage::Play << Usage::NotActive << Usage::Editable;
    QTest::newRow("viewed, editable voices") << PartsUsage::View << Usage::Editable << Usage::Editable;
    QTest::newRow("viewed, active voice 2") << PartsUsage::View << Usage::NotActive << Usage::Active;
    QTest::newRow("edited, active and editable") << PartsUsage::Edit << Usage::Active << Usage::Editable;
}

// What a part entry says survives the string whatever the parts usage.
void tst_NotationContentOptions::partUsageRoundTrips()
{
    QFETCH(PartsUsage, usage);
    QFETCH(Usage, voice1);
    QFETCH(Usage, voice2);
    Options o;
    o.partsUsage = usage;
    o.partEntry(1) = entry(voice1, voice2, true);
    Options back;
    QCOMPARE(back.fromString(o.toString()), QString());
    QCOMPARE(back.partsUsage, usage);
    // Asking for part 1 also created a plain part 0, so reading has to bring back two entries and
    // leave the first at its defaults.
    QCOMPARE(back.parts, (QList<Options::PartEntry>{{}, entry(voice1, voice2, true)}));
}

void tst_NotationContentOptions::creativeToken()
{
    // {"barsMax":8,"keyChangesAllowed":"AllowAnyValue","selectedKeyValues":[1,-2]}
    Options o;
    QCOMPARE(o.fromString(QStringLiteral("Creative eyJiYXJzTWF4Ijo4LCJrZXlDaGFuZ2VzQWxsb3dlZCI6IkFsbG93QW55VmFsdWUiLCJzZW"
                                         "xlY3RlZEtleVZhbHVlcyI6WzEsLTJdfQ==")),
             QString());
    QVERIFY(o.creative);
    QCOMPARE(o.creative->barsMax, 8);
    QCOMPARE(o.creative->keyChangesAllowed, TNotationCreativeOptions::AllowAnyValue);
    QCOMPARE(o.creative->selectedKeyValues, (QList<int>{1, -2}));
    // Members the object does not name keep their defaults.
    QVERIFY(o.creative->hideIfNotRequired);
    QCOMPARE(o.creative->barsMin, 0);

    // A value that is no JSON object, or a member of the wrong kind: reported, and the
    // options hold a default creative object.
    for (const QString &bad : {QStringLiteral("Creative bm90IGpzb24="), QStringLiteral("Creative WzEsMl0="),
                               QStringLiteral("Creative eyJiYXJzTWF4IjoiZWlnaHQifQ==")}) {
        Options failed;
        // The refused token is returned whole, keyword included, so it equals the input.
        QCOMPARE(failed.fromString(bad), bad);
        QVERIFY(failed.creative);
        // Zero is the default, so no part of the refused value has been kept.
        QCOMPARE(failed.creative->barsMax, 0);
    }
}

void tst_NotationContentOptions::lists()
{
    Options o;
    // The list starts empty, so asking for part 2 appends parts 0, 1 and 2. The entry comes back
    // by reference, and the assignment changes the list itself.
    o.partEntry(2).voice1 = Usage::Editable;
    QCOMPARE(o.parts.size(), 3);
    QCOMPARE(o.parts.at(0), Options::PartEntry());
    QCOMPARE(o.parts.at(1), Options::PartEntry());
    // An existing entry is returned, not appended.
    o.partEntry(0).percussion = true;
    QCOMPARE(o.parts.size(), 3);
    QVERIFY(o.parts.at(0).percussion);

    o.selectionAdd(1, 0, 3, 960, 1920);
    // The form with four arguments takes part, voice, first and last measure, and stores -1 as the
    // offset. The repeated call shows that equal selections are both kept, unlike bar widgets,
    // which may not share a place.
    o.selectionAdd(1, -1, 2, 4);
    o.selectionAdd(1, -1, 2, 4);
    QCOMPARE(o.selections,
             (QList<Options::SelectionEntry>{{1, 0, 3, 960, 1920}, {1, -1, 2, -1, 4}, {1, -1, 2, -1, 4}}));

    // Parsing appends to what is there.
    QCOMPARE(o.fromString(QStringLiteral("BarWidget 0,0,0,0,LibraryEdit;PaVo 0,0,0,1")), QString());
    // Three selections were there and one was read. Reading into an object that is used again
    // therefore adds to its lists unless listsClear is called first.
    QCOMPARE(o.selections.size(), 4);
    QCOMPARE(o.barWidgets.size(), 1);

    o.listsClear();
    QVERIFY(o.parts.isEmpty());
    QVERIFY(o.selections.isEmpty());
    QVERIFY(o.barWidgets.isEmpty());
}

void tst_NotationContentOptions::editableVoices_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Options::AllowedVoicesV1>("allowed");
    QTest::addColumn<bool>("bothVoices");
    QTest::addColumn<QList<qint64>>("voices");
    QTest::addColumn<bool>("voice2");

    // A voice is packed into one number, with the part in the low 32 bits and the voice above
    // them. Voice 2 of part 1 is 1 + 2^32 = 4294967297, and voice 1 of a part is just the part
    // number.
    const qint64 second = qint64(1) << 32;
    // Parts 0 and 2 edit both voices, part 1 only voice 2.
    const QString current = QStringLiteral("V2 E;Part 0,EF;Part 1,VF;Part 2,EF");
    // In the current format the letters of the parts decide, so the StemsAsLoaded rule takes
    // nothing away. The list runs by part, with voice 1 before voice 2.
    QTest::newRow("current format") << current << Options::StemsAsLoaded << false
                                    << QList<qint64>{0, second, 1 + second, 2, 2 + second} << true;
    // The W in part 1 makes voice 2 active but not editable, so AllowVoice1And2 does not add it.
    QTest::newRow("current format, voice 1 only") << QStringLiteral("V2 E;Part 0,E;Part 1,EW") << Options::AllowVoice1And2
                                                  << false << QList<qint64>{0, 1} << false;
    // The letters E and F do not count while the usage is View.
    QTest::newRow("current format, viewed") << QStringLiteral("V2 V;Part 0,EF") << Options::AllowVoice1And2 << true
                                            << QList<qint64>{} << false;

    // Older strings follow the level's voice rule.
    const QString legacy = QStringLiteral("Edit 0,1");
    QTest::newRow("voice 1 either") << legacy << Options::AllowVoice1Either << false << QList<qint64>{0, 1} << false;
    QTest::newRow("voice 1 up") << legacy << Options::AllowVoice1Up << false << QList<qint64>{0, 1} << false;
    QTest::newRow("voice 1 should be either") << legacy << Options::AllowVoice1ShouldBeEither << false
                                              << QList<qint64>{0, 1} << false;
    // With bothVoices set, a rule for voice 1 gives voice 2 as well.
    QTest::newRow("voice 1 either, both voices") << legacy << Options::AllowVoice1Either << true
                                                 << QList<qint64>{0, second, 1, 1 + second} << true;
    QTest::newRow("voice 2 down") << legacy << Options::AllowVoice2Down << false << QList<qint64>{second, 1 + second}
                                  << true;
    QTest::newRow("voices 1 and 2") << legacy << Options::AllowVoice1And2 << false
                                    << QList<qint64>{0, second, 1, 1 + second} << true;
    // This rule gives no editable voice in the older format, and bothVoices does not change that.
    QTest::newRow("stems as loaded, both voices") << legacy << Options::StemsAsLoaded << true << QList<qint64>{}
                                                  << false;
    QTest::newRow("legacy viewed") << QStringLiteral("View 0,1") << Options::AllowVoice1And2 << true << QList<qint64>{}
                                   << false;
}

void tst_NotationContentOptions::editableVoices()
{
    QFETCH(QString, text);
    QFETCH(Options::AllowedVoicesV1, allowed);
    QFETCH(bool, bothVoices);
    QFETCH(QList<qint64>, voices);
    QFETCH(bool, voice2);
    Options o;
    QCOMPARE(o.fromString(text), QString());
    QCOMPARE(o.editableVoices(allowed, bothVoices), voices);
    // This must agree with the list above: it is true exactly in the rows whose list holds a
    // number with the voice bit set.
    QCOMPARE(o.voice2Editable(allowed, bothVoices), voice2);
}

void tst_NotationContentOptions::keepsVoiceButtons_data()
{
    QTest::addColumn<QString>("text");
    // The rule is passed as an int here, which makes a number outside the enumeration possible.
    QTest::addColumn<int>("allowed");
    QTest::addColumn<bool>("highlight");
    QTest::addColumn<bool>("keeps");

    QTest::newRow("voice 2 edited") << QStringLiteral("V2 E;Part 0,EF") << int(Options::StemsAsLoaded) << false << true;
    // No part lets voice 2 be edited, and in the current format neither the rule nor the highlight
    // flag makes up for that.
    QTest::newRow("voice 1 only") << QStringLiteral("V2 E;Part 0,E;Part 1,EW") << int(Options::AllowVoice1And2)
                                  << true << false;
    const QString legacy = QStringLiteral("Edit 0,1");
    // The highlight flag acts like bothVoices above: a rule for voice 1 alone then keeps the
    // buttons, while the next row, without the flag, loses them.
    QTest::newRow("legacy, highlight question") << legacy << int(Options::AllowVoice1Either) << true << true;
    QTest::newRow("legacy, voice 1 either") << legacy << int(Options::AllowVoice1Either) << false << false;
    QTest::newRow("legacy, voice 2 down") << legacy << int(Options::AllowVoice2Down) << false << true;
    // A stored rule outside the enumeration keeps the stems as loaded.
    QTest::newRow("legacy, unknown rule") << legacy << 99 << true << false;
}

void tst_NotationContentOptions::keepsVoiceButtons()
{
    QFETCH(QString, text);
    QFETCH(int, allowed);
    QFETCH(bool, highlight);
    QFETCH(bool, keeps);
    Options o;
    QCOMPARE(o.fromString(text), QString());
    QCOMPARE(o.keepsVoiceButtons(allowed, highlight), keeps);
}

void tst_NotationContentOptions::libraryTypes_data()
{
    using namespace TNotationBarWidgetTypeNS;
    using namespace TNotationMouseModeNS;
    QTest::addColumn<Type>("type");
    // Select::Single does not by itself make a single choice: text boxes and combo boxes have it
    // here and expect false. For check boxes it decides the answer.
    QTest::addColumn<Select>("select");
    QTest::addColumn<int>("barWidgetType");
    QTest::addColumn<int>("mouseMode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("singleChoice");
    QTest::newRow("text boxes") << Type::Edit << Select::Single << int(bwtLibraryEdit) << int(EditingLibraryEdits)
                                << "Free Text Setup" << false;
    QTest::newRow("combo boxes") << Type::Combo << Select::Single << int(bwtLibraryCombo) << int(EditingLibraryCombos)
                                 << "Text List Setup" << false;
    QTest::newRow("radio buttons") << Type::Radio << Select::Single << int(bwtLibraryRadio)
                                   << int(EditingLibraryRadios) << "Radio Setup" << true;
    QTest::newRow("check boxes, several") << Type::CheckBox << Select::Multiple << int(bwtLibraryCheckBox)
                                          << int(EditingLibraryCheckboxes) << "Check mark Setup" << false;
    QTest::newRow("check boxes, one") << Type::CheckBox << Select::Single << int(bwtLibraryCheckBox)
                                      << int(EditingLibraryCheckboxes) << "Check mark Setup" << true;
    // A value outside the enumeration must still give an answer: the unknown widget type, the
    // Nothing mouse mode and an empty title.
    QTest::newRow("no kind") << Type(9) << Select::Single << int(bwtUnknown) << int(Nothing) << "" << false;
}

void tst_NotationContentOptions::libraryTypes()
{
    QFETCH(Type, type);
    QFETCH(Select, select);
    QFETCH(int, barWidgetType);
    QFETCH(int, mouseMode);
    QFETCH(QString, title);
    QFETCH(bool, singleChoice);
    QCOMPARE(int(libraryTypeBarWidgetType(type)), barWidgetType);
    QCOMPARE(int(libraryTypeMouseMode(type)), mouseMode);
    QCOMPARE(Options::libraryTypeTitle(type), title);
    QCOMPARE(librarySingleChoice(type, select), singleChoice);
}

// The generated .moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(tst_NotationContentOptions)
#include "tst_notation_content_options.moc"
