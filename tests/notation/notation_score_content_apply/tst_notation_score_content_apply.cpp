/*
 * Applies content options to small scores and checks which parts, voices, rows and events remain,
 * what can be edited, and which display settings change. Every test is a pair of slots: the _data
 * slot fills a table, and its namesake fetches a row, builds a new score, sets score state such as
 * keepEditingState or mouseMode, fills the options and a context, and calls ContentOptionsApply
 * once. Entries go in as short text through entriesFromText, and results come back as text through
 * eventsText and partFlags, so a table row can hold a whole expected outcome. Score state must be
 * set before the call, because the call reads it.
 */
#include "content_fixture.h"

#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/symbols/notation_colors.h"

#include <QtTest/QtTest>

using namespace TNotationBarWidgetTypeNS;
using namespace TNotationMouseModeNS;
using namespace TNotationStemDirectionNS;
using Options = TNotationContentOptions;

// Qt Test carries column values by meta type, so addColumn and QFETCH need this for the enum. It
// has to stand at global scope, ahead of the first use. PartsUsage from the fixture names the same
// type, so one declaration serves both spellings.
Q_DECLARE_METATYPE(Options::PartsUsage)

namespace {

// Part entries written as two letters a part, separated by ",": "-" not active, "A"
// active, "E" editable, for voice 1 then voice 2.
QList<Options::PartEntry> entriesFromText(const QString &text)
{
    // Letters other than E and A read as not active, so a mistyped letter in a table is not
    // reported but turns the voice off.
    auto usage = [](QChar c) {
        return c == QLatin1Char('E') ? Usage::Editable : c == QLatin1Char('A') ? Usage::Active : Usage::NotActive;
    };
    // "A-,AA" gives two entries: voice 1 active with voice 2 off, then both voices active. The
    // percussion flag keeps partEntry's default of false; percussionEntry sets it afterwards.
    QList<Options::PartEntry> entries;
    // Skipping empty parts makes "" an empty list. Without it the split would yield one empty
    // piece, and at(0) on that would be out of range. A piece needs both its letters for the same
    // reason.
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        entries.append(partEntry(usage(part.at(0)), usage(part.at(1))));
    return entries;
}

// The reverse of entriesFromText, so an entry with voice 1 editable and voice 2 active reads "EA".
// The percussion flag is not written, so a comparison of these texts says nothing about it.
QString entriesToText(const QList<Options::PartEntry> &entries)
{
    auto letter = [](Usage usage) {
        return usage == Usage::Editable ? QLatin1Char('E') : usage == Usage::Active ? QLatin1Char('A') : QLatin1Char('-');
    };
    QStringList parts;
    // The first letter is made a QString so that + has a string to append the second letter to.
    for (const Options::PartEntry &entry : entries)
        parts << QString(letter(entry.voice1)) + letter(entry.voice2);
    return parts.join(QLatin1Char(','));
}

// One text per part, in part order. As the result is a list, comparing it also checks the number
// of parts: a part that should have been removed makes the list too long.
QStringList partsFlags(const TNotationScore &score)
{
    QStringList flags;
    for (int p = 0; p < score.PartCount(); ++p)
        flags << partFlags(score.Part(p));
    return flags;
}

// Both voices of measure 0 of the part, "|" between them.
QString measureVoices(const TNotationPart *part)
{
    // A "-" after the bar means the measure has no second voice, while an empty text means the
    // voice is there without events. "n@0 n@4800|-" is thus a measure with two halves in its only
    // voice.
    return eventsText(part->MeasureAt(0), 0) + QLatin1Char('|') + eventsText(part->MeasureAt(0), 1);
}

// Keeps what the parts step hands over.
class TReceiver : public IContentOptionsReceiver
{
public:
    // Called from inside ContentOptionsApply through the context's optionsReceiver pointer.
    void ContentOptionsReceive(const TNotationContentOptions &options) override
    {
        // Kept as a copy, so the entries can still be read and compared once the call that passed
        // the reference is over.
        received = options;
        ++calls;
    }

    TNotationContentOptions received;
    // Lets a test tell one hand-over from none or several; the stored options alone would show
    // only the last.
    int calls = 0;
};

// The four quarter notes of the fixture's first bar, none of them editable. A 4/4 bar spans 9600
// units, so a quarter is 2400 and the notes start at 0, 2400, 4800 and 7200.
const QString Quarters = QStringLiteral("n@0 n@2400 n@4800 n@7200");

// Two parts of two bars in B flat major (the first measures carry the key), a jazz chord
// above, a chord and a label below.
const char *const LoadedScore = R"(<notation version="2" key-sig-count="2" key-sig-sharps="no">
    <rows>
        <row above="yes" row="0" widget-type="ChordSymbol" height="24"/>
        <row row="0" widget-type="ChordSymbol" height="28"/>
        <row row="1" widget-type="Label" height="22"/>
    </rows>
    <bars>
        <bar><chord is-jazz="yes" chord-num="5"/><chord chord-num="1"/><barLabel row="1">Intro</barLabel></bar>
        <bar/>
    </bars>
    <parts>
        <part part-name="Upper">
            <measure key-sig-count="2" key-sig-copy-prev="no"><voice>
                <event duration="4"><note note-name="D" octave="5"/></event>
                <event duration="4"><note note-name="F" octave="5"/></event>
                <event duration="4"><note note-name="G" octave="5"/></event>
                <event duration="4"><note note-name="A" octave="5"/></event>
            </voice></measure>
            <measure><voice>
                <event duration="2"><note note-name="B" octave="5"/></event>
                <event duration="2"><note note-name="D" octave="6"/></event>
            </voice></measure>
        </part>
        <part part-name="Lower">
            <measure key-sig-count="2" key-sig-copy-prev="no">
                <voice><event duration="1"><note note-name="D" octave="4"/></event></voice>
                <voice>
                    <event duration="2"><note note-name="F" octave="3"/></event>
                    <event duration="2"><note note-name="G" octave="3"/></event>
                </voice>
            </measure>
            <measure>
                <voice><event duration="1"><note note-name="B" octave="4"/></event></voice>
                <voice><event duration="1"><note note-name="D" octave="3"/></event></voice>
            </measure>
        </part>
    </parts>
</notation>)";

// Both voices of every measure of a part: "voice 1|voice 2", measures joined by " / ".
QString partVoices(const TNotationPart *part)
{
    // The upper part of LoadedScore, viewed whole, reads "n@0 n@2400 n@4800 n@7200|- / n@0
    // n@4800|-": four quarters, then two halves, with no second voice in either measure.
    QStringList measures;
    for (int m = 0; m < part->MeasureCount(); ++m)
        measures << eventsText(part->MeasureAt(m), 0) + QLatin1Char('|') + eventsText(part->MeasureAt(m), 1);
    return measures.join(QStringLiteral(" / "));
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself but is
// called first to fill the table for the slot with the same name, so the two names must change
// together.
class tst_NotationScoreContentApply : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void partsUsage_data();
    void partsUsage();
    void legacyVoiceRule_data();
    void legacyVoiceRule();
    void percussionEntry_data();
    void percussionEntry();
    void selections_data();
    void selections();
    void blanksInTuplet_data();
    void blanksInTuplet();
    void selectionsInShownParts_data();
    void selectionsInShownParts();
    void drillChordModes_data();
    void drillChordModes();
    void badSelectionChangesNothing_data();
    void badSelectionChangesNothing();
    void displaySettings_data();
    void displaySettings();
    void barLines_data();
    void barLines();
    void keySignatureHidden_data();
    void keySignatureHidden();
    void minimumEventSpacing_data();
    void minimumEventSpacing();
    void editOptions_data();
    void editOptions();
    void rowsRemoved_data();
    void rowsRemoved();
    void libraryWidgets_data();
    void libraryWidgets();
    void tokenStringsOnLoadedScore_data();
    void tokenStringsOnLoadedScore();
};

// The flags column has one partFlags text for each part that should remain, so its length is the
// expected part count. lastPartVoices describes measure 0 of the last remaining part, which is
// part 0 when part 1 has been removed.
void tst_NotationScoreContentApply::partsUsage_data()
{
    QTest::addColumn<PartsUsage>("usage");
    QTest::addColumn<QString>("entries");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<QString>("lastPartVoices");

    // Part 0 has one voice, part 1 two. Without selections nothing is left editable; a
    // voice removed from a part leaves a reset block that is not shown.
    QTest::newRow("play") << PartsUsage::Play << "A-,AA" << false
                          << QStringList{"P- SP- -P-", "P- SP- SP-"} << Quarters + "|n@0 n@4800";
    // With no entries both parts go. The expected list is empty, and the voices are not compared
    // because there is no last part to read.
    QTest::newRow("play without entries removes every part")
        << PartsUsage::Play << "" << false << QStringList{} << QString();
    // One entry for two parts removes part 1. The entry activates both voices, so both are flagged
    // as shown, but part 0 was written with a single voice and its measure still has no second
    // one.
    QTest::newRow("view part 0 only") << PartsUsage::View << "AA" << false << QStringList{"-- S-- S--"}
                                      << Quarters + "|-";
    // Voice 1 of part 1 is dropped and voice 2, the halves C and D, moves into its place. The
    // flags move along: the first block is shown, and the second is the reset one with only play
    // set.
    QTest::newRow("view voice 2 only becomes voice 1")
        << PartsUsage::View << "A-,-A" << false << QStringList{"-- S-- -P-", "-- S-- -P-"} << "n@0 n@4800|-";
    // E marks the voice and its part as editable, while the A voice beside it is only shown. The
    // notes still read "n", since there are no selections to open them.
    QTest::newRow("edit") << PartsUsage::Edit << "E-,AE" << false << QStringList{"-E S-E -P-", "-E S-- S-E"}
                          << Quarters + "|n@0 n@4800";
    // With keepEditingState set the empty entry list removes nothing, and the events stay editable
    // as the fixture made them. Only the usage is recorded in the parts.
    QTest::newRow("view keeps everything while editing")
        << PartsUsage::View << "" << true << QStringList{"-E --E --E", "-E --E --E"}
        << "e@0 e@2400 e@4800 e@7200|e@0 e@4800";
}

void tst_NotationScoreContentApply::partsUsage()
{
    QFETCH(PartsUsage, usage);
    QFETCH(QString, entries);
    QFETCH(bool, keep);
    QFETCH(QStringList, flags);
    QFETCH(QString, lastPartVoices);

    TNotationScore score;
    twoPartScore(score);
    score.keepEditingState = keep;
    Options options;
    options.partsUsage = usage;
    options.parts = entriesFromText(entries);
    QVERIFY(score.ContentOptionsApply(options, ContentApplyContext()));

    QCOMPARE(partsFlags(score), flags);
    // Checked in every row, so also while editing, where the flags and the events are left alone.
    for (int p = 0; p < score.PartCount(); ++p)
        QCOMPARE(score.Part(p)->voiceEditMode, int(usage));
    // Rows that remove every part would otherwise ask for part -1.
    if (score.PartCount() > 0)
        QCOMPARE(measureVoices(score.Part(score.PartCount() - 1)), lastPartVoices);
    // The automatic system line is expected for exactly one part; with two parts, and also with
    // none, it is off.
    QCOMPARE(score.systemLineAuto, score.PartCount() == 1);
}

// The entry is always "EE" and the rule then cuts it down. The received column shows the entry
// after that: "EA" means voice 2 fell from editable to active, so it is still shown ("S--") but
// cannot be edited. The stem columns hold the direction expected for voice 1 and voice 2.
void tst_NotationScoreContentApply::legacyVoiceRule_data()
{
    QTest::addColumn<int>("allowed");
    QTest::addColumn<bool>("bothVoices");
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<bool>("setStems");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<int>("stem1");
    QTest::addColumn<int>("stem2");
    QTest::addColumn<QString>("received");

    // One part whose two voices are both marked editable.
    QTest::newRow("voice 1 either") << int(Options::AllowVoice1Either) << false << true << true << "-E S-E S--"
                                    << int(StemEither) << int(StemEither) << "EA";
    QTest::newRow("voice 1 should be either") << int(Options::AllowVoice1ShouldBeEither) << false << true << true
                                              << "-E S-E S--" << int(StemEither) << int(StemEither) << "EA";
    // The rule takes editing from voice 1 and leaves it to voice 2, whose stems are turned down.
    // Voice 1 stays visible with its stems on either side.
    QTest::newRow("voice 2 down") << int(Options::AllowVoice2Down) << false << true << true << "-E S-- S-E"
                                  << int(StemEither) << int(StemDown) << "AE";
    // Both voices stay editable, and the stems part them: up for voice 1 and down for voice 2.
    QTest::newRow("voices 1 and 2") << int(Options::AllowVoice1And2) << false << true << true << "-E S-E S-E"
                                    << int(StemUp) << int(StemDown) << "EE";
    QTest::newRow("voice 1 up") << int(Options::AllowVoice1Up) << false << true << true << "-E S-E S--"
                                << int(StemUp) << int(StemEither) << "EA";
    // The same rule as the row before, but setStemDirections is off: the voices are restricted
    // just the same while the stems stay as they were.
    QTest::newRow("voice 1 up, stems as they are") << int(Options::AllowVoice1Up) << false << true << false
                                                   << "-E S-E S--" << int(StemEither) << int(StemEither) << "EA";
    // Neither voice may be edited, so the part loses its own editable flag too and both entries
    // are handed over as active.
    QTest::newRow("stems as loaded") << int(Options::StemsAsLoaded) << false << true << true << "-- S-- S--"
                                     << int(StemEither) << int(StemEither) << "AA";
    QTest::newRow("stems as loaded ignores both voices") << int(Options::StemsAsLoaded) << true << true << true
                                                         << "-- S-- S--" << int(StemEither) << int(StemEither) << "AA";
    // The context's bothVoices flag gives editing back to voice 2, yet the stems still follow the
    // rule itself: voice 1 up and voice 2 on either side, not down as under AllowVoice1And2.
    QTest::newRow("both voices widen voice 1 up") << int(Options::AllowVoice1Up) << true << true << true
                                                  << "-E S-E S-E" << int(StemUp) << int(StemEither) << "EE";
    // A value that matches no rule takes editing from both voices instead of leaving the entry as
    // it was.
    QTest::newRow("unknown rule allows nothing") << 17 << false << true << true << "-- S-- S--" << int(StemEither)
                                                 << int(StemEither) << "AA";
    // When legacyFormat is off the letters count as written and both voices stay editable. The
    // rule still decides the stems, so voice 1 points up.
    QTest::newRow("per-part letters ignore the rule") << int(Options::AllowVoice1Up) << false << false << true
                                                      << "-E S-E S-E" << int(StemUp) << int(StemEither) << "EE";
}

void tst_NotationScoreContentApply::legacyVoiceRule()
{
    QFETCH(int, allowed);
    QFETCH(bool, bothVoices);
    QFETCH(bool, legacy);
    QFETCH(bool, setStems);
    QFETCH(QString, flags);
    QFETCH(int, stem1);
    QFETCH(int, stem2);
    QFETCH(QString, received);

    TNotationScore score;
    contentPartAdd(score, {QStringLiteral("4=C 4=D 4=E 4=F")}, {QStringLiteral("2=C 2=D")});
    Options options;
    options.legacyFormat = legacy;
    options.partsUsage = PartsUsage::Edit;
    options.parts = entriesFromText(QStringLiteral("EE"));
    // The context holds only a pointer to the receiver, so the receiver has to live until the
    // apply has returned.
    TReceiver receiver;
    ContentApplyContext context;
    context.allowedVoices = allowed;
    context.bothVoices = bothVoices;
    context.setStemDirections = setStems;
    context.optionsReceiver = &receiver;
    QVERIFY(score.ContentOptionsApply(options, context));

    QCOMPARE(partFlags(score.Part(0)), flags);
    // The direction is kept in two places, the part's voice options and the voice of the measure.
    // Both are checked, since one could be set without the other.
    QCOMPARE(score.Part(0)->voiceOptions[0].stemDir, stem1);
    QCOMPARE(score.Part(0)->voiceOptions[1].stemDir, stem2);
    QCOMPARE(score.Part(0)->MeasureAt(0)->VoiceAt(0)->stemDirection, stem1);
    QCOMPARE(receiver.calls, 1);
    // The receiver sees the entries after the rule has cut them, while the options passed in keep
    // "EE". An apply that worked on the caller's object would pass this check and fail the next
    // one.
    QCOMPARE(entriesToText(receiver.received.parts), received);
    // The caller's options stay as they were.
    QCOMPARE(entriesToText(options.parts), QStringLiteral("EE"));
}

// The voices column shows which voice survives in measure 0. Voice 1 has four quarters and voice 2
// two halves, so the offsets alone tell them apart after a voice has moved.
void tst_NotationScoreContentApply::percussionEntry_data()
{
    QTest::addColumn<PartsUsage>("usage");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("percussion");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("voices");

    // A percussion staff keeps one voice; voice 2's block, reset, is shown and played.
    QTest::newRow("view, voice 2 only") << PartsUsage::View << "-A" << true << "-- S-- SP-" << "n@0 n@4800|-";
    // The second block reads "SP-" here, whereas a voice dropped from an ordinary staff leaves
    // "-P-", as in the partsUsage rows.
    QTest::newRow("play, voice 1") << PartsUsage::Play << "A-" << true << "P- SP- SP-" << Quarters + "|-";
    // Voice 2 is active in the entry, yet it is removed, because voice 1 is active as well and the
    // staff has room for one.
    QTest::newRow("edit, voice 1 editable") << PartsUsage::Edit << "EA" << true << "-E S-E SP-" << Quarters + "|-";
    // Voice 2 moves up into voice 1's place and takes its editable flag along, so the first block
    // reads "S-E" over the two halves.
    QTest::newRow("edit, voice 2 editable follows into voice 1")
        << PartsUsage::Edit << "-E" << true << "-E S-E SP-" << "n@0 n@4800|-";
    QTest::newRow("not a percussion entry") << PartsUsage::View << "AA" << false << "-- S-- S--"
                                            << Quarters + "|n@0 n@4800";
}

void tst_NotationScoreContentApply::percussionEntry()
{
    QFETCH(PartsUsage, usage);
    QFETCH(QString, entry);
    QFETCH(bool, percussion);
    QFETCH(QString, flags);
    QFETCH(QString, voices);

    TNotationScore score;
    contentPartAdd(score, {QStringLiteral("4=C 4=D 4=E 4=F")}, {QStringLiteral("2=C 2=D")});
    Options options;
    options.partsUsage = usage;
    options.parts = entriesFromText(entry);
    // The entry text has no letter for percussion, so the flag is set here. The index is valid
    // because every row of the table writes exactly one entry.
    options.parts[0].percussion = percussion;
    QVERIFY(score.ContentOptionsApply(options, ContentApplyContext()));

    const TNotationPart *part = score.Part(0);
    // The percussion clef and the single staff line go together. The ordinary row checks that the
    // other entry keeps five lines and gets no such clef.
    QCOMPARE(part->clefType == TClefTypeNS::ctPercussion, percussion);
    QCOMPARE(part->staffLines, percussion ? 1 : 5);
    QCOMPARE(partFlags(part), flags);
    QCOMPARE(measureVoices(part), voices);
}

// firstOffset decides how last is read. With -1 the selection takes whole measures and last is the
// index of the last one. From 0 up it is a range inside one measure, and last is the offset of its
// last event, with -1 for the end of the measure.
void tst_NotationScoreContentApply::selections_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("showMode");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("firstOffset");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QString>("measure0");
    QTest::addColumn<QString>("measure1");
    QTest::addColumn<bool>("highlighted");
    QTest::addColumn<bool>("blank");

    // Held as int because the columns are int; selections() assigns them to the score and casts
    // the action back to its enum.
    const int notes = TNotationSelectModeNS::SelectModeHighlightNotes;
    const int measures = TNotationSelectModeNS::SelectModeHighlightMeasures;
    const QString halves = QStringLiteral("n@0 n@4800");
    // Measure 0 of voice 1 ("4 4 4 4") is selected whole (first offset -1, last measure 0)
    // or from one offset to another; measure 1 ("2 2") never is.
    QTest::newRow("rests, whole measure") << int(Nothing) << notes << int(Options::SelectionsAsRests) << -1 << 0
                                          << false << "" << halves << false << false;
    // Expects the same outcome as plain rests: the selected measure ends without events but is not
    // flagged blank.
    QTest::newRow("the question's choice is rests") << int(Nothing) << notes << int(Options::SelectionsUseQuestion)
                                                    << -1 << 0 << false << "" << halves << false << false;
    QTest::newRow("editable") << int(Nothing) << notes << int(Options::SelectionsEditable) << -1 << 0 << false
                              << "e@0 e@2400 e@4800 e@7200" << halves << false << false;
    // Gives the same text as the editable row, since eventsText reads only the editable and
    // highlighted flags. A difference between the two actions in other fields would not show here.
    QTest::newRow("rhythm static") << int(Nothing) << notes << int(Options::SelectionsRhythmStatic) << -1 << 0
                                   << false << "e@0 e@2400 e@4800 e@7200" << halves << false << false;
    // The event is editable while its note is not, which eventsText writes as "l".
    QTest::newRow("notes static") << int(Nothing) << notes << int(Options::SelectionsNotesStatic) << -1 << 0 << false
                                  << "l@0 l@2400 l@4800 l@7200" << halves << false << false;
    // The events vanish as with rests, but the measure is also flagged blank and its bar line
    // turns transparent.
    QTest::newRow("blanks") << int(Nothing) << notes << int(Options::SelectionsAsBlanks) << -1 << 0 << false << ""
                            << halves << false << true;
    QTest::newRow("highlight") << int(Nothing) << notes << int(Options::SelectionsHighlight) << -1 << 0 << false
                               << "h@0 h@2400 h@4800 h@7200" << halves << false << false;
    // Both ends belong to the range: the quarters at 2400 and 4800 become rests, written as one
    // run "r@2400", and the notes at 0 and 7200 stay.
    QTest::newRow("rests, range") << int(Nothing) << notes << int(Options::SelectionsAsRests) << 2400 << 4800
                                  << false << "n@0 r@2400 n@7200" << halves << false << false;
    QTest::newRow("editable, range to the end") << int(Nothing) << notes << int(Options::SelectionsEditable) << 2400
                                                << -1 << false << "n@0 e@2400 e@4800 e@7200" << halves << false
                                                << false;
    QTest::newRow("notes static, range") << int(Nothing) << notes << int(Options::SelectionsNotesStatic) << 2400
                                         << 4800 << false << "n@0 l@2400 l@4800 n@7200" << halves << false << false;
    // Here the two events are removed outright instead of turning into rests. The last note keeps
    // its offset of 7200, and the measure is not flagged blank because only part of it was
    // selected.
    QTest::newRow("blanks, range") << int(Nothing) << notes << int(Options::SelectionsAsBlanks) << 2400 << 4800
                                   << false << "n@0 n@7200" << halves << false << false;
    QTest::newRow("highlight, range to the end") << int(Nothing) << notes << int(Options::SelectionsHighlight) << 4800
                                                 << -1 << false << "n@0 n@2400 h@4800 h@7200" << halves << false
                                                 << false;
    // The mouse mode overrides the action: the action asks for editable notes, but they come out
    // highlighted.
    QTest::newRow("highlight mode selects notes") << int(HighlightEventFG) << notes
                                                  << int(Options::SelectionsEditable) << -1 << 0 << false
                                                  << "h@0 h@2400 h@4800 h@7200" << halves << false << false;
    // With measures as the show mode, a wholly selected measure is highlighted itself and its
    // notes stay plain. In the next row a range covers only part of a measure, so there the events
    // are highlighted instead.
    QTest::newRow("sticky mode highlights measures") << int(SelectSticky) << measures
                                                     << int(Options::SelectionsEditable) << -1 << 0 << false
                                                     << Quarters << halves << true << false;
    QTest::newRow("sticky mode, range") << int(SelectSticky) << measures << int(Options::SelectionsEditable) << 2400
                                        << 4800 << false << "n@0 h@2400 h@4800 n@7200" << halves << false << false;
    // In this mode the action is carried out only for a highlighted range. The whole measure here
    // and the editable range after it leave the notes plain.
    QTest::newRow("background highlight mode, whole measure")
        << int(HighlightEventBG) << notes << int(Options::SelectionsAsRests) << -1 << 0 << false << Quarters << halves
        << false << false;
    QTest::newRow("background highlight mode, range")
        << int(HighlightEventBG) << notes << int(Options::SelectionsEditable) << 2400 << 4800 << false << Quarters
        << halves << false << false;
    QTest::newRow("background highlight mode, highlighted range")
        << int(HighlightEventBG) << notes << int(Options::SelectionsHighlight) << 2400 << 4800 << false
        << "n@0 h@2400 h@4800 n@7200" << halves << false << false;
    // A library mode does not use the action on the notes, so the selected measure keeps all four.
    QTest::newRow("library mode") << int(EditingLibraryCombos) << notes << int(Options::SelectionsAsRests) << -1 << 0
                                  << false << Quarters << halves << false << false;
    // While editing, the action is not carried out. Both measures keep the editable events they
    // were built with, which is why measure 1 reads "e" here and "n" in the other rows.
    QTest::newRow("rests while editing") << int(Nothing) << notes << int(Options::SelectionsAsRests) << -1 << 0
                                         << true << "e@0 e@2400 e@4800 e@7200" << "e@0 e@4800" << false << false;
}

void tst_NotationScoreContentApply::selections()
{
    QFETCH(int, mode);
    QFETCH(int, showMode);
    QFETCH(int, action);
    QFETCH(int, firstOffset);
    QFETCH(int, last);
    QFETCH(bool, keep);
    QFETCH(QString, measure0);
    QFETCH(QString, measure1);
    QFETCH(bool, highlighted);
    QFETCH(bool, blank);

    THostedScore score;
    contentPartAdd(score, {QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("2=G 2=A")});
    score.mouseMode = mode;
    score.selectShowMode = showMode;
    score.keepEditingState = keep;
    Options options;
    options.partsUsage = PartsUsage::Edit;
    options.parts = entriesFromText(QStringLiteral("E-"));
    options.selectionsAction = Options::SelectionsAction(action);
    // The arguments are part, voice, measure, first offset and last, so the table only varies the
    // extent of one selection in voice 1 of measure 0.
    options.selectionAdd(0, 0, 0, firstOffset, last);
    QVERIFY(score.ContentOptionsApply(options, ContentApplyContext()));

    const TNotationPart *part = score.Part(0);
    QCOMPARE(eventsText(part->MeasureAt(0), 0), measure0);
    QCOMPARE(eventsText(part->MeasureAt(1), 0), measure1);
    QCOMPARE(part->MeasureAt(0)->highlighted, highlighted);
    QCOMPARE(part->MeasureAt(0)->blank, blank);
    // The bar line colour follows the blank flag: it is transparent for a measure blanked whole
    // and black in all other rows.
    QCOMPARE(part->MeasureAt(0)->barLineColor, blank ? QColor(Qt::transparent) : QColor(Qt::black));
    QCOMPARE(part->MeasureAt(1)->blank, false);
    // The voice is marked in every row, even while editing or in a library mode where no event
    // changes. The mark depends on the selection being there, not on what was done with it.
    QVERIFY(part->voiceOptions[0].marked);
    QVERIFY(!part->voiceOptions[1].marked);
}

void tst_NotationScoreContentApply::blanksInTuplet_data()
{
    QTest::addColumn<bool>("setStems");

    QTest::newRow("rests") << true;
    QTest::newRow("empty events") << false;
}

// Each triplet eighth lasts 800 units (2400 / 3), so the events start at 0, 800, 1600, 2400 and
// 4800. The selection from 800 to 800 picks only the second.
void tst_NotationScoreContentApply::blanksInTuplet()
{
    QFETCH(bool, setStems);

    TNotationScore score;
    contentPartAdd(score, {QStringLiteral("8/3:2S=C 8/3:2M=D 8/3:2E=E 4=F 2=G")});
    Options options;
    options.partsUsage = PartsUsage::Edit;
    options.parts = entriesFromText(QStringLiteral("E-"));
    options.selectionsAction = Options::SelectionsAsBlanks;
    // The middle of the triplet only: the group keeps its rhythm.
    options.selectionAdd(0, 0, 0, 800, 800);
    ContentApplyContext context;
    context.setStemDirections = setStems;
    QVERIFY(score.ContentOptionsApply(options, context));

    const TNotationVoice *voice = score.Part(0)->MeasureAt(0)->VoiceAt(0);
    // Outside a tuplet a blanked range loses its events. Here all five must remain, as the other
    // two triplet notes need the full group to keep their timing.
    QCOMPARE(voice->Count(), 5);
    QCOMPARE(voice->Event(1)->NoteCount(), 0);
    // The rest flag is read directly because eventsText writes "r" both for a rest and for an
    // event without notes, and so could not tell the two rows apart.
    QCOMPARE(voice->Event(1)->rest, setStems);
    QCOMPARE(voice->Event(0)->NoteCount(), 1);
    QCOMPARE(voice->Event(2)->NoteCount(), 1);
    QVERIFY(!score.Part(0)->MeasureAt(0)->blank);
}

// With selectedPartsOnly set, a selection acts only in parts that are editable. View leaves both
// parts without that flag, so the same selections that open notes in the first row do nothing in
// the second.
void tst_NotationScoreContentApply::selectionsInShownParts_data()
{
    QTest::addColumn<bool>("selectedPartsOnly");
    QTest::addColumn<QString>("selected");

    // Under View no part is editable: only the shown voices decide.
    QTest::newRow("every part") << false << "e@0 e@2400 e@4800 e@7200";
    QTest::newRow("editable parts only") << true << Quarters;
}

void tst_NotationScoreContentApply::selectionsInShownParts()
{
    QFETCH(bool, selectedPartsOnly);
    QFETCH(QString, selected);

    TNotationScore score;
    twoPartScore(score);
    Options options;
    options.partsUsage = PartsUsage::View;
    options.parts = entriesFromText(QStringLiteral("AA,AA"));
    options.selectionsAction = Options::SelectionsEditable;
    // Voice and measure count from 0, so this is the second voice in the second bar of part 1,
    // taken as a whole measure.
    options.selectionAdd(1, 1, 1, 1);
    // A voice of -1 stands for both voices. Part 0 has only one voice with notes, but both of its
    // voice blocks are expected to be marked below.
    options.selectionAdd(0, -1, 0, 0);
    ContentApplyContext context;
    context.selectedPartsOnly = selectedPartsOnly;
    QVERIFY(score.ContentOptionsApply(options, context));

    QCOMPARE(eventsText(score.Part(0)->MeasureAt(0), 0), selected);
    QCOMPARE(eventsText(score.Part(1)->MeasureAt(1), 1), selectedPartsOnly ? "n@0 n@4800" : "e@0 e@4800");
    // Voice 1 of the same measure was not selected, so its whole note stays closed in both rows.
    QCOMPARE(eventsText(score.Part(1)->MeasureAt(1), 0), QStringLiteral("n@0"));
    // The entries mark their voices either way.
    QVERIFY(score.Part(0)->voiceOptions[0].marked);
    QVERIFY(score.Part(0)->voiceOptions[1].marked);
    QVERIFY(!score.Part(1)->voiceOptions[0].marked);
    QVERIFY(score.Part(1)->voiceOptions[1].marked);
}

// The side of the staff decides which chords a drill clears: figured chords lie below and jazz
// chords above. The third mode shows that clearing comes from the mode and not from the selection
// alone.
void tst_NotationScoreContentApply::drillChordModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("aboveCleared");
    QTest::addColumn<bool>("belowCleared");

    QTest::newRow("figured chords drill") << int(DrillFiguredChords) << false << true;
    QTest::newRow("jazz chords drill") << int(DrillJazzChords) << true << false;
    QTest::newRow("other modes leave the chords") << int(Nothing) << false << false;
}

void tst_NotationScoreContentApply::drillChordModes()
{
    QFETCH(int, mode);
    QFETCH(bool, aboveCleared);
    QFETCH(bool, belowCleared);

    TNotationScore score;
    contentPartAdd(score, {QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("2=G 2=A")});
    // Both rows have to exist before chordAt puts widgets into row 0 above and below.
    score.RowInsert(true, 0, bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
    score.RowInsert(false, 0, bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
    // The cast holds because the widget is created with the chord symbol type. Number 5 is a value
    // other than 0, so a cleared chord can be told from one that was left alone.
    auto chordAt = [&score](int bar, bool above) {
        auto *chord = static_cast<TNotationBarChord *>(widgetAdd(score, bar, 0, above, 0, bwtChordSymbol));
        chord->chordNum = 5;
        return chord;
    };
    // These pointers are read after the apply, so the options used here must leave both chord rows
    // in place; a removed row takes its widgets along.
    TNotationBarChord *above0 = chordAt(0, true);
    TNotationBarChord *below0 = chordAt(0, false);
    TNotationBarChord *below1 = chordAt(1, false);
    score.mouseMode = mode;
    Options options;
    options.partsUsage = PartsUsage::Edit;
    options.parts = entriesFromText(QStringLiteral("E-"));
    options.selectionsAction = Options::SelectionsEditable;
    options.selectionAdd(0, 0, 0, 0);
    QVERIFY(score.ContentOptionsApply(options, ContentApplyContext()));

    QCOMPARE(above0->chordNum, aboveCleared ? 0 : 5);
    QCOMPARE(below0->chordNum, belowCleared ? 0 : 5);
    // Only the selected bar.
    QCOMPARE(below1->chordNum, 5);
    // A drill mode takes the place of the action.
    QCOMPARE(eventsText(score.Part(0)->MeasureAt(0), 0),
             mode == Nothing ? QStringLiteral("e@0 e@2400 e@4800 e@7200") : Quarters);
}

// One bad selection makes the whole call fail, and a failed call must leave the score as it was.
// The columns part to last are the arguments of the second selection.
void tst_NotationScoreContentApply::badSelectionChangesNothing_data()
{
    QTest::addColumn<PartsUsage>("usage");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("measure");
    QTest::addColumn<int>("firstOffset");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("result");

    // Two parts of two measures; a good entry comes first.
    QTest::newRow("part below 0") << PartsUsage::Edit << -1 << 0 << -1 << 0 << false;
    QTest::newRow("part after the last") << PartsUsage::Edit << 2 << 0 << -1 << 0 << false;
    QTest::newRow("measure below 0") << PartsUsage::Edit << 0 << -1 << 0 << -1 << false;
    QTest::newRow("measure after the last") << PartsUsage::Edit << 1 << 2 << 0 << -1 << false;
    // With first offset -1 the last value is a measure, so this run goes from measure 1 back to
    // measure 0.
    QTest::newRow("run ends before it starts") << PartsUsage::Edit << 0 << 1 << -1 << 0 << false;
    // The score has measures 0 and 1, so a run from 0 to 2 goes one past the end.
    QTest::newRow("run ends after the last measure") << PartsUsage::Edit << 0 << 0 << -1 << 2 << false;
    // The -1 at the end means the end of the measure here, because a first offset is given. As a
    // measure index it would be refused.
    QTest::newRow("range in the last measure") << PartsUsage::Edit << 1 << 1 << 0 << -1 << true;
    // With a first offset of 2400 the 9600 is an offset too. If it were checked against the two
    // measures, this selection would fail.
    QTest::newRow("range's last offset is no measure") << PartsUsage::Edit << 0 << 1 << 2400 << 9600 << true;
    // Part 5 does not exist, but under Play the selections are not looked at, so the call
    // succeeds.
    QTest::newRow("played parts take no selections") << PartsUsage::Play << 5 << 0 << -1 << 0 << true;
}

void tst_NotationScoreContentApply::badSelectionChangesNothing()
{
    QFETCH(PartsUsage, usage);
    QFETCH(int, part);
    QFETCH(int, measure);
    QFETCH(int, firstOffset);
    QFETCH(int, last);
    QFETCH(bool, result);

    TNotationScore score;
    twoPartScore(score);
    // Has to be taken before the apply; it is the reference for the comparison after a refused
    // call.
    const QByteArray before = score.SaveData(false);
    Options options;
    options.partsUsage = usage;
    options.parts = entriesFromText(QStringLiteral("E-,AA"));
    // Clefs and key signature are switched off so that a successful call shows in clefDraw and
    // jazzKeyUse. In a refused call both must keep their starting values.
    options.clefsShown = false;
    options.keySigShown = false;
    // A good selection comes ahead of the bad one. Code that applied selections while still
    // checking them would have changed part 0 before it reached the bad entry.
    options.selectionAdd(0, 0, 0, 0);
    options.selectionAdd(part, 0, measure, firstOffset, last);
    QCOMPARE(score.ContentOptionsApply(options, ContentApplyContext()), result);

    QCOMPARE(score.clefDraw, !result);
    QCOMPARE(score.jazzKeyUse, result);
    if (!result) {
        // The answer stays hidden: not one event was made editable or removed.
        QCOMPARE(score.SaveData(false), before);
        // Both parts are still there and their events still open, read from the score itself and
        // not from its saved form.
        QCOMPARE(score.PartCount(), 2);
        QCOMPARE(eventsText(score.Part(0)->MeasureAt(0), 0), QStringLiteral("e@0 e@2400 e@4800 e@7200"));
    }
}

void tst_NotationScoreContentApply::displaySettings_data()
{
    QTest::addColumn<bool>("hidden");

    QTest::newRow("shown") << false;
    QTest::newRow("hidden") << true;
}

void tst_NotationScoreContentApply::displaySettings()
{
    // One flag turns every option at once, so the two rows together check that each setting can be
    // switched on as well as off.
    QFETCH(bool, hidden);

    TNotationScore score;
    twoPartScore(score);
    // What each option changes starts the other way round.
    score.barRestsDraw = hidden;
    score.clefDraw = hidden;
    score.partNamesDraw = hidden;
    score.timeSigDraw = hidden;
    score.libraryShowZoom = hidden;
    score.systemLineDraw = hidden;
    Options options;
    options.parts = entriesFromText(QStringLiteral("AA,AA"));
    options.barRestsShown = !hidden;
    options.clefsShown = !hidden;
    options.partNamesShown = !hidden;
    options.timeSigShown = !hidden;
    options.zoomShown = !hidden;
    options.staffLinesShown = !hidden;
    options.systemLineShown = !hidden;
    options.notesAlign = hidden ? TNotationJustifyNS::JustifyMulti : TNotationJustifyNS::JustifySingleMiddle;
    options.minimumStretch = hidden ? 30 : 0;
    QVERIFY(score.ContentOptionsApply(options, ContentApplyContext()));

    QCOMPARE(score.barRestsDraw, !hidden);
    QCOMPARE(score.clefDraw, !hidden);
    QCOMPARE(score.partNamesDraw, !hidden);
    QCOMPARE(score.timeSigDraw, !hidden);
    QCOMPARE(score.libraryShowZoom, !hidden);
    QCOMPARE(score.systemLineDraw, !hidden);
    // With two parts the automatic choice is off, so systemLineDraw alone carries the option.
    QVERIFY(!score.systemLineAuto);
    QCOMPARE(score.justified, int(hidden ? TNotationJustifyNS::JustifyMulti : TNotationJustifyNS::JustifySingleMiddle));
    QCOMPARE(score.minimumStretch, hidden ? 30 : 0);
    for (int p = 0; p < score.PartCount(); ++p) {
        // The number of lines is stored in the part and again in its measures. The second measure
        // is read to show that the setting goes beyond the first.
        QCOMPARE(score.Part(p)->staffLines, hidden ? 0 : 5);
        QCOMPARE(score.Part(p)->MeasureAt(1)->staffLines, hidden ? 0 : 5);
    }
}

// The first column is the colour after bar 0 and the final column the one after bar 1, the last.
// finalType is the bar line type of that last bar.
void tst_NotationScoreContentApply::barLines_data()
{
    QTest::addColumn<bool>("barLines");
    QTest::addColumn<bool>("finalShown");
    QTest::addColumn<bool>("finalThick");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<bool>("editorColours");
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("final");
    QTest::addColumn<int>("finalType");

    const QColor black(Qt::black);
    const QColor none(Qt::transparent);
    const int single = TBarLineTypeNS::blSingle;
    QTest::newRow("shown") << true << true << true << false << false << black << black << single;
    // Hiding bar lines leaves the final one alone, which has an option of its own.
    QTest::newRow("bar lines hidden") << false << true << true << false << false << none << black << single;
    QTest::newRow("editor colours need the editing state")
        << false << true << true << false << true << none << black << single;
    // The disabled colour needs both the editing state and the editor colours. The rows before and
    // after this one have just one of the two, and there the line becomes transparent.
    QTest::newRow("bar lines hidden while editing") << false << true << true << true << true
                                                    << notationDisabledColor() << black << single;
    QTest::newRow("hidden while editing, no editor colours")
        << false << true << true << true << false << none << black << single;
    QTest::newRow("final bar line hidden") << true << false << true << false << false << black << none << single;
    // A final bar line that is not thick is stored as blDouble, while a thick one keeps the type
    // blSingle.
    QTest::newRow("final bar line thin") << true << true << false << false << false << black << black
                                         << int(TBarLineTypeNS::blDouble);
    // The thin form is only set on a final bar line that is shown; when hidden the type stays
    // blSingle.
    QTest::newRow("hidden final bar line stays single")
        << true << false << false << false << false << black << none << single;
}

void tst_NotationScoreContentApply::barLines()
{
    QFETCH(bool, barLines);
    QFETCH(bool, finalShown);
    QFETCH(bool, finalThick);
    QFETCH(bool, keep);
    QFETCH(bool, editorColours);
    QFETCH(QColor, first);
    QFETCH(QColor, final);
    QFETCH(int, finalType);

    TNotationScore score;
    twoPartScore(score);
    score.keepEditingState = keep;
    Options options;
    options.parts = entriesFromText(QStringLiteral("AA,AA"));
    options.barLinesShown = barLines;
    options.finalBarLineShown = finalShown;
    options.finalBarLineThick = finalThick;
    ContentApplyContext context;
    context.editorColours = editorColours;
    QVERIFY(score.ContentOptionsApply(options, context));

    // The colour belongs to the measures of each part, so both parts are checked, whereas the type
    // read below belongs to the bar.
    for (int p = 0; p < 2; ++p) {
        QCOMPARE(score.Part(p)->MeasureAt(0)->barLineColor, first);
        QCOMPARE(score.Part(p)->MeasureAt(1)->barLineColor, final);
    }
    QCOMPARE(score.BarAt(0)->barLineType, int(TBarLineTypeNS::blSingle));
    QCOMPARE(score.BarAt(1)->barLineType, finalType);
    // Accidentals run on over hidden bar lines.
    QCOMPARE(score.libraryAccidentalsAsOneBar, !barLines);
}

// Showing all accidentals is expected only when key signature and bar lines are both hidden;
// either one alone leaves it off.
void tst_NotationScoreContentApply::keySignatureHidden_data()
{
    QTest::addColumn<bool>("keySig");
    QTest::addColumn<bool>("barLines");
    QTest::addColumn<bool>("allAccidentals");

    QTest::newRow("shown") << true << true << false;
    QTest::newRow("key signature hidden") << false << true << false;
    QTest::newRow("key signature and bar lines hidden") << false << false << true;
    QTest::newRow("bar lines hidden") << true << false << false;
}

void tst_NotationScoreContentApply::keySignatureHidden()
{
    QFETCH(bool, keySig);
    QFETCH(bool, barLines);
    QFETCH(bool, allAccidentals);

    TNotationScore score;
    twoPartScore(score);
    // E flat major everywhere.
    const TKeySignature flats3(3, false);
    // The key is held by the score and by the parts with their measures, so it is set in both
    // places and read back from all three below.
    score.KeySigSet(flats3);
    for (int p = 0; p < 2; ++p) {
        score.Part(p)->KeySigApply(flats3, -1);
    }
    Options options;
    options.parts = entriesFromText(QStringLiteral("AA,AA"));
    options.keySigShown = keySig;
    options.barLinesShown = barLines;
    QVERIFY(score.ContentOptionsApply(options, ContentApplyContext()));

    const TKeySignature expected = keySig ? flats3 : TKeySignature();
    // Hiding the key signature clears it from the staves but keeps the key for the jazz chords.
    // Flats count as negative, so the three flats become -3, and the value stays 0 when the
    // signature is shown.
    QCOMPARE(score.jazzKeyUse, !keySig);
    QCOMPARE(score.jazzKeyValue, keySig ? 0 : -3);
    QCOMPARE(score.KeySigGet(), expected);
    for (int p = 0; p < 2; ++p) {
        QCOMPARE(score.Part(p)->KeySigGet(), expected);
        QCOMPARE(score.Part(p)->MeasureAt(0)->KeySigGet(), expected);
        QCOMPARE(score.Part(p)->MeasureAt(1)->KeySigGet(), expected);
    }
    QCOMPARE(score.showAllAccidentals, allAccidentals);
}

// The spacing is raised from 1 to 3 only when every condition holds: left alignment, bar length
// not checked, blanks as the action, whole notes as the only note value, and a spacing still at 1.
// Every further row breaks one of them.
void tst_NotationScoreContentApply::minimumEventSpacing_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("checkBarLength");
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("wholeOnly");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("expected");

    const int left = TNotationJustifyNS::JustifySingleLeft;
    const int blanks = Options::SelectionsAsBlanks;
    QTest::newRow("whole-note blanks on the left") << left << false << blanks << true << 1 << 3;
    QTest::newRow("another alignment") << int(TNotationJustifyNS::JustifySingle) << false << blanks << true << 1 << 1;
    QTest::newRow("bar length checked") << left << true << blanks << true << 1 << 1;
    // Every other action leaves the spacing.
    const QMetaEnum actions = QMetaEnum::fromType<Options::SelectionsAction>();
    // Walking the enum gives one row per action under its own name, so an action added later is
    // tested here without a change to the table.
    for (int i = 0; i < actions.keyCount(); ++i) {
        if (actions.value(i) != blanks)
            QTest::newRow(actions.key(i)) << left << false << actions.value(i) << true << 1 << 1;
    }
    QTest::newRow("more note values") << left << false << blanks << false << 1 << 1;
    // A spacing of 2 was set on purpose and is not replaced, even though the other conditions
    // hold.
    QTest::newRow("spacing set already") << left << false << blanks << true << 2 << 2;
}

void tst_NotationScoreContentApply::minimumEventSpacing()
{
    QFETCH(int, align);
    QFETCH(bool, checkBarLength);
    QFETCH(int, action);
    QFETCH(bool, wholeOnly);
    QFETCH(int, spacing);
    QFETCH(int, expected);

    TNotationScore score;
    twoPartScore(score);
    score.minimumEventSpacing = spacing;
    Options options;
    options.parts = entriesFromText(QStringLiteral("AA,AA"));
    options.notesAlign = align;
    options.checkBarLength = checkBarLength;
    options.selectionsAction = Options::SelectionsAction(action);
    // The rest flag next to the whole note does not count as another note value. Without this mask
    // the palette stays as the options create it, which is the "more note values" case.
    if (wholeOnly)
        options.palette.mask = TNotePaletteFlags::Note1 | TNotePaletteFlags::Rest;
    QVERIFY(score.ContentOptionsApply(options, ContentApplyContext()));
    QCOMPARE(score.minimumEventSpacing, expected);
}

void tst_NotationScoreContentApply::editOptions_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("checkBarLength");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("spaceLastEvent");

    using namespace TNotationEditOptionNS;
    // The score starts with its default options (check bar length, fill empty voices with
    // rests, mixed tuplets) and with space last event on.
    const int defaults = CheckBarLength | FillEmptyWithRests | AllowTupletsMixed;
    // Every action but blanks fills empty voices with rests and allows neither deleting nor
    // inserting.
    const QMetaEnum actions = QMetaEnum::fromType<Options::SelectionsAction>();
    // Blanks are left out because they expect other flags and have a row of their own below.
    for (int i = 0; i < actions.keyCount(); ++i) {
        if (actions.value(i) != Options::SelectionsAsBlanks)
            QTest::newRow(actions.key(i)) << actions.value(i) << true << false << defaults << false;
    }
    QTest::newRow("rests, bar length free") << int(Options::SelectionsAsRests) << false << false
                                            << (FillEmptyWithRests | AllowTupletsMixed) << false;
    // Blanks exchange FillEmptyWithRests for AllowDelete and AllowInsert; the other two defaults
    // stay.
    QTest::newRow("blanks") << int(Options::SelectionsAsBlanks) << true << false
                            << (CheckBarLength | AllowTupletsMixed | AllowDelete | AllowInsert) << false;
    // With the editing state kept, the action changes neither the edit options nor spaceLastEvent,
    // so this is the one row that expects true.
    QTest::newRow("kept while editing") << int(Options::SelectionsAsBlanks) << false << true << defaults << true;
}

void tst_NotationScoreContentApply::editOptions()
{
    QFETCH(int, action);
    QFETCH(bool, checkBarLength);
    QFETCH(bool, keep);
    QFETCH(int, expected);
    QFETCH(bool, spaceLastEvent);

    TNotationScore score;
    twoPartScore(score);
    score.keepEditingState = keep;
    // Starts switched on, so that a row expecting false proves the apply switched it off.
    score.spaceLastEvent = true;
    Options options;
    options.parts = entriesFromText(QStringLiteral("AA,AA"));
    options.selectionsAction = Options::SelectionsAction(action);
    options.checkBarLength = checkBarLength;
    QVERIFY(score.ContentOptionsApply(options, ContentApplyContext()));
    QCOMPARE(score.editOptions, expected);
    QCOMPARE(score.spaceLastEvent, spaceLastEvent);
}

// The hide column names what is hidden, separated by commas. The above and below columns hold the
// row types left on each side in row order, so they check both which rows went and how the others
// closed up.
void tst_NotationScoreContentApply::rowsRemoved_data()
{
    QTest::addColumn<QString>("hide");
    QTest::addColumn<bool>("figuredBass");
    QTest::addColumn<bool>("keyShown");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QList<int>>("above");
    QTest::addColumn<QList<int>>("below");

    // Rows above: chord symbols, labels; below: figured bass, chord symbols, labels.
    const QList<int> allAbove{bwtChordSymbol, bwtLabel};
    const QList<int> allBelow{bwtLabelFiguredBass, bwtChordSymbol, bwtLabel};
    const QList<int> noFiguredBass{bwtChordSymbol, bwtLabel};
    // The figured bass row depends on showFiguredBass alone. It goes here although nothing is
    // hidden, and it stays in the "figured" rows below.
    QTest::newRow("figured bass not asked for") << "" << false << false << false << allAbove << noFiguredBass;
    QTest::newRow("everything shown") << "" << true << false << false << allAbove << allBelow;
    QTest::newRow("jazz chords hidden") << "jazz" << true << false << false << QList<int>{bwtLabel} << allBelow;
    QTest::newRow("figured chords hidden") << "figured" << true << false << false << allAbove
                                           << QList<int>{bwtLabelFiguredBass, bwtLabel};
    // Showing the start key keeps the chord row below the staff, even though the figured chords
    // themselves are hidden.
    QTest::newRow("figured chords hidden, start key shown")
        << "figured" << true << true << false << allAbove << allBelow;
    QTest::newRow("texts hidden") << "texts" << true << false << false << QList<int>{bwtChordSymbol}
                                  << QList<int>{bwtLabelFiguredBass, bwtChordSymbol};
    QTest::newRow("nothing removed while editing") << "jazz,figured,texts" << false << false << true << allAbove
                                                   << allBelow;
}

void tst_NotationScoreContentApply::rowsRemoved()
{
    QFETCH(QString, hide);
    QFETCH(bool, figuredBass);
    QFETCH(bool, keyShown);
    QFETCH(bool, keep);
    QFETCH(QList<int>, above);
    QFETCH(QList<int>, below);

    TNotationScore score;
    contentPartAdd(score, {QStringLiteral("4=C 4=D 4=E 4=F")});
    score.RowInsert(true, 0, bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
    score.RowInsert(true, 1, bwtLabel, 0, 20, TNotationAlignNS::AlignCenter);
    score.RowInsert(false, 0, bwtLabelFiguredBass, 0, 20, TNotationAlignNS::AlignCenter);
    score.RowInsert(false, 1, bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
    score.RowInsert(false, 2, bwtLabel, 0, 20, TNotationAlignNS::AlignCenter);
    // One label above and one below, so that the number of labels left tells whether each label
    // row took its widget along.
    widgetAdd(score, 0, 0, true, 1, bwtLabel);
    widgetAdd(score, 0, 0, false, 2, bwtLabel);
    score.keepEditingState = keep;
    Options options;
    options.parts = entriesFromText(QStringLiteral("A-"));
    // The names are searched for as parts of the text, so "jazz,figured,texts" switches off all
    // three groups.
    options.jazzChordsShown = !hide.contains(QLatin1String("jazz"));
    options.figuredChordsShown = !hide.contains(QLatin1String("figured"));
    options.textAboveShown = !hide.contains(QLatin1String("texts"));
    options.textBelowShown = options.textAboveShown;
    options.showFiguredBass = figuredBass;
    if (keyShown)
        options.figuredKeyStart = TFiguredChordsSelectionTypeNS::Show;
    QVERIFY(score.ContentOptionsApply(options, ContentApplyContext()));

    QCOMPARE(rowTypes(score, true), above);
    QCOMPARE(rowTypes(score, false), below);
    // A removed row takes its widgets along; the others move in with their rows.
    int labels = 0;
    // With the jazz chords hidden, the label row above moves from 1 to 0, and its widget has to
    // move as well. A widget left at row 1 would lie past the row count and fail here.
    for (const WidgetPlace &place : widgetPlaces(score)) {
        QVERIFY(place.row < score.RowCount(place.above));
        labels += score.Row(place.above, place.row).widgetType == bwtLabel ? 1 : 0;
    }
    // Each side adds 1 when its label row is expected to stay: 2 with both rows, 0 with the texts
    // hidden.
    QCOMPARE(labels, int(above.contains(bwtLabel)) + int(below.contains(bwtLabel)));
}

void tst_NotationScoreContentApply::libraryWidgets_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("type");

    QTest::newRow("text boxes") << int(EditingLibraryEdits) << int(bwtLibraryEdit);
    QTest::newRow("combo boxes") << int(EditingLibraryCombos) << int(bwtLibraryCombo);
    QTest::newRow("check boxes") << int(EditingLibraryCheckboxes) << int(bwtLibraryCheckBox);
    QTest::newRow("radio buttons") << int(EditingLibraryRadios) << int(bwtLibraryRadio);
    // This mode concerns library radio buttons too, but it is a drill and not an editing mode, so
    // no row is made.
    QTest::newRow("other modes make none") << int(DrillLibraryRadios) << int(bwtUnknown);
}

void tst_NotationScoreContentApply::libraryWidgets()
{
    QFETCH(int, mode);
    QFETCH(int, type);

    THostedScore score;
    contentPartAdd(score, {QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("2=G 2=A")});
    score.mouseMode = mode;
    Options options;
    options.parts = entriesFromText(QStringLiteral("A-"));
    options.noteTextVAlign = 0;
    // Two lines of text, the second of which matches the text in the entries, so the combo box has
    // an entry to show.
    options.noteTextLines = QStringLiteral("one\ntwo");
    // One checked entry of each kind, in bar 1 above the staff.
    const QList<int> types{bwtLibraryEdit, bwtLibraryCombo, bwtLibraryCheckBox, bwtLibraryRadio};
    // The entries lie a quarter apart, at 0, 2400, 4800 and 7200, so the offset of a widget tells
    // which entry it came from.
    for (int i = 0; i < types.size(); ++i) {
        TNotationBarWidgetEntry entry;
        entry.bar = 1;
        entry.above = true;
        entry.barOffset = 2400 * i;
        entry.type = TNotationBarWidgetType(types.at(i));
        entry.checked = true;
        entry.text = QStringLiteral("two");
        options.barWidgets.append(entry);
    }
    QVERIFY(score.ContentOptionsApply(options, ContentApplyContext()));

    QCOMPARE(score.RowCount(false), 0);
    // Without a row there is no widget to look at, so the checks below would index an empty list.
    if (type == bwtUnknown) {
        QCOMPARE(score.RowCount(true), 0);
        return;
    }
    // Of the four entries only the one of the mode's own type becomes a widget, in a single row
    // above the staff.
    QCOMPARE(rowTypes(score, true), QList<int>{type});
    const QList<TNotationBarWidget *> widgets = score.RowWidgets(true, 0);
    QCOMPARE(widgets.size(), 1);
    QCOMPARE(widgets.at(0)->barIndex, 1);
    // The position in the types list gives the offset back: the combo box has index 1 and so is
    // expected at 2400.
    QCOMPARE(widgets.at(0)->offset, 2400 * types.indexOf(type));
    // Buttons start as their entries say; combo boxes show their entry's text.
    if (type == bwtLibraryCheckBox || type == bwtLibraryRadio)
        QVERIFY(widgets.at(0)->Checked());
    if (type == bwtLibraryCombo)
        QCOMPARE(widgets.at(0)->Text(), QStringLiteral("two"));
}

// The names and voices columns describe the parts that remain, in order. A jazzKey of 0 stands for
// a jazz key that is not in use; other values are the signed count of accidentals.
void tst_NotationScoreContentApply::tokenStringsOnLoadedScore_data()
{
    QTest::addColumn<QString>("tokens");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<QList<int>>("above");
    QTest::addColumn<QList<int>>("below");
    QTest::addColumn<int>("jazzKey");

    const QList<int> chordAndLabel{bwtChordSymbol, bwtLabel};
    // The selection empties measure 1 of the upper part, whose voices then read "|-", while
    // measure 0 keeps its quarters. The hidden key signature of two flats lives on as jazz key -2.
    QTest::newRow("blanks in the upper part, key and jazz chords hidden")
        << "V2 E;Part 0,E;Part 1,VW;SelAction SelectionsAsBlanks;XJaz;XKSG;PaVo 0,0,1,1;"
        << QStringList{"Upper", "Lower"}
        << QStringList{Quarters + "|- / |-", "n@0|n@0 n@4800 / n@0|n@0"}
        << QStringList{"-E S-E -P-", "-- S-- S--"} << QList<int>{} << chordAndLabel << -2;
    // Without "V2 " the level's rule (voice 1 only) holds; bare numbers select both voices.
    QTest::newRow("older string: lower part edited as rests")
        << "Edit 1;1,0,0;" << QStringList{"Lower"} << QStringList{"|n@0 n@4800 / n@0|n@0"}
        << QStringList{"-E S-E S--"} << QList<int>{bwtChordSymbol} << chordAndLabel << 0;
    // The string names only the upper part, so the lower one is removed. Below the staff the label
    // row goes and the chord row stays.
    QTest::newRow("upper part viewed, text below hidden")
        << "V2 V;Part 0,V;XTxB;" << QStringList{"Upper"} << QStringList{Quarters + "|- / n@0 n@4800|-"}
        << QStringList{"-- S-- -P-"} << QList<int>{bwtChordSymbol} << QList<int>{bwtChordSymbol} << 0;
}

void tst_NotationScoreContentApply::tokenStringsOnLoadedScore()
{
    QFETCH(QString, tokens);
    QFETCH(QStringList, names);
    QFETCH(QStringList, voices);
    QFETCH(QStringList, flags);
    QFETCH(QList<int>, above);
    QFETCH(QList<int>, below);
    QFETCH(int, jazzKey);

    TNotationScore score;
    QCOMPARE(score.LoadData(QByteArray(LoadedScore)), QString());
    // Lays the score out first, so the options are applied to a score that already has a layout.
    laidOut(score);
    Options options;
    // The number of parts is handed to the parser, so the score has to be loaded before the string
    // is read.
    QCOMPARE(options.fromString(tokens, score.PartCount()), QString());
    QVERIFY(score.ContentOptionsApply(options, ContentApplyContext()));
    // The layout is renewed after parts and rows have gone; the system count at the end shows that
    // it still produces something.
    score.Relayout();

    QStringList actualNames;
    QStringList actualVoices;
    for (int p = 0; p < score.PartCount(); ++p) {
        actualNames << score.Part(p)->partName;
        actualVoices << partVoices(score.Part(p));
    }
    QCOMPARE(actualNames, names);
    QCOMPARE(actualVoices, voices);
    QCOMPARE(partsFlags(score), flags);
    QCOMPARE(rowTypes(score, true), above);
    QCOMPARE(rowTypes(score, false), below);
    QCOMPARE(score.jazzKeyUse, jazzKey != 0);
    // With no jazz key in use the score's own B flat major, -2, is returned. The first row also
    // gives -2, so only jazzKeyUse above tells a kept key from the score's own.
    QCOMPARE(score.JazzKeyGet().signedAccidentals(), jazzKey == 0 ? -2 : jazzKey);
    // Blanked measures and removed parts leave the number of bars as it was.
    QCOMPARE(score.BarCount(), 2);
    QVERIFY(score.SystemCount() > 0);
}

// Supplies main and runs the slots. The .moc include after it is needed because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(tst_NotationScoreContentApply)
#include "tst_notation_score_content_apply.moc"
