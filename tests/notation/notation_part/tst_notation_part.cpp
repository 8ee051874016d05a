/*
 * Exercises TNotationPart together with the measures, voices and events it holds, and briefly the
 * part list. Most tests build a part with partWithMeasures, fill voices from short texts with
 * voiceFromText, call one method of the part and then compare fields of the part with those in its
 * measures. Much of what is checked is how a setting of the part spreads to its measures, and
 * which flags mark a measure as having a clef or key of its own. Times are in units where a half
 * note is 4800 and a 4/4 bar 9600. initTestCase loads metres, colours and fonts once before the
 * other tests run.
 */
#include "../notation_bar/bar_metres.h"
#include "../notation_voice/voice_text.h"

#include "content/music/time_sig.h"
#include "notation/bar/notation_bar.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_logging.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/part/notation_part_list.h"
#include "notation/voice/notation_voice.h"

#include <QtTest/QtTest>
#include <QtWidgets/QWidget>
#include "widget/skin/skinning.h"

#include <memory>

using namespace TNotationStemDirectionNS;
using namespace TNotationBeamStyleNS;

// Qt Test finds the tests through the private slots: a new test has to be declared there to run,
// and a slot with a _data partner runs once for each of its rows.
class tst_NotationPart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void newMeasuresTakeThePartDefaults();
    void measureAccessCreatesOnlyAtTheEnd();
    void clefSetDecidesLinesAndChannel_data();
    void clefSetDecidesLinesAndChannel();
    void clefSetAtMarksOnlyRealChanges();
    void keySigApplyMarksExplicitKeys();
    void measureRemoveHandsOnExplicitSigns();
    void joinAndSplitMoveEvents();
    void percussionKeepsOneVoice();
    void voiceRemoveShiftsVoiceTwo();
    void voiceSettersReachEveryMeasure();
    void cloneCopiesWhatIsAsked_data();
    void cloneCopiesWhatIsAsked();
    void cloneKeepsNotesWithManualTuplets();
    void beamManualJoinsAcrossBarLines();
    void beamManualClosesARunAtAMissingVoice();
    void beamGroupsText_data();
    void beamGroupsText();
    void countsAndNames();
    void fourPartVoiceLocations_data();
    void fourPartVoiceLocations();
    void partListLabels();
    void accidentalInForce_data();
    void accidentalInForce();
    void layoutCarriesAccidentalsOverAHiddenBarLine_data();
    void layoutCarriesAccidentalsOverAHiddenBarLine();
    void layoutKeepsHandMadeBeamsAcrossBarLines();
    void selection();
    void beamingExercise();
    void nameLabelBounds();
    void instrumentDefaults_data();
    void instrumentDefaults();
    void beamsOfOneVoice();
    void tupletManualSpansBarLines();

private:
    TBarMetres metres;
};

namespace {

// Note names are numbered five to a letter, F being letter 3 when C is 0, with the accidental
// added: 2 for natural and 3 for sharp. F sharp is 18 and F natural 17, and accidentalInForce_data
// expects the same 2 and 3 as results.
constexpr int FSharp = 3 * 5 + 3;
constexpr int FNatural = 3 * 5 + 2;

// Index -1 appends. A measure takes over the part's settings when it is added, so fields of the
// part assigned after this call do not reach these measures by themselves.
std::unique_ptr<TNotationPart> partWithMeasures(int count)
{
    auto part = std::make_unique<TNotationPart>();
    for (int i = 0; i < count; ++i)
        part->MeasureAdd(-1);
    return part;
}

// Two bars in 4/4: bar 0 ends on F sharp, bar 1 has an F (natural unless the sharp
// carries) and then an F sharp.
std::unique_ptr<TNotationPart> sharpThenPlainF()
{
    // The text form supplies plain notes, so the sharps are set afterwards by overwriting the note
    // name. Voice() supplies a voice where the measure has none yet, and VoiceAt() then looks it
    // up.
    auto part = partWithMeasures(2);
    voiceFromText(*part->MeasureAt(0)->Voice(0), QStringLiteral("2=C 2=F"));
    part->MeasureAt(0)->VoiceAt(0)->Event(1)->NoteAt(0)->noteName = FSharp;
    voiceFromText(*part->MeasureAt(1)->Voice(0), QStringLiteral("2=F 2=F"));
    part->MeasureAt(1)->VoiceAt(0)->Event(1)->NoteAt(0)->noteName = FSharp;
    return part;
}

} // namespace

// Qt Test runs this before the first test and skips all the others if it fails. load() returns an
// error text that is empty on success.
void tst_NotationPart::initTestCase()
{
    const QString error = metres.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    TSkinning::buildColorTable(2);
    notationFontsLoad();
}

// The part's fields are set before the first measure is added, since that is when the measure
// copies them.
void tst_NotationPart::newMeasuresTakeThePartDefaults()
{
    TNotationPart part;
    part.clefType = TClefTypeNS::ctBass;
    part.clefShift = -1;
    part.KeySigSet(TKeySignature(3, false));
    part.staffLines = 4;
    part.partGroup = 2;
    part.voiceOptions[0].eventColor = Qt::red;
    part.voiceOptions[1].eventColor = Qt::blue;
    part.voiceOptions[0].stemDir = StemUp;
    part.voiceOptions[1].stemDir = StemDown;

    TNotationMeasure *first = part.MeasureAdd(-1);
    QCOMPARE(first->clefType, int(TClefTypeNS::ctBass));
    QCOMPARE(first->clefShift, -1);
    QCOMPARE(first->KeySigGet(), TKeySignature(3, false));
    QCOMPARE(first->staffLines, 4);
    QCOMPARE(first->partGroup, 2);
    QCOMPARE(first->eventColors, (QList<QColor>{Qt::red, Qt::blue}));
    // The voices a measure makes follow the part's voice settings.
    QCOMPARE(first->Voice(0)->stemDirection, int(StemUp));
    QCOMPARE(first->Voice(1)->stemDirection, int(StemDown));
    QCOMPARE(first->VoiceAt(1)->eventColor, QColor(Qt::blue));

    // An index beyond the end appends, so 7 puts this measure behind the first one. Index 0 then
    // inserts in front, giving the order inserted, first, last.
    TNotationMeasure *last = part.MeasureAdd(7);
    TNotationMeasure *inserted = part.MeasureAdd(0);
    QCOMPARE(part.MeasureCount(), 3);
    QCOMPARE(part.MeasureAt(0), inserted);
    QCOMPARE(part.MeasureAt(1), first);
    QCOMPARE(part.MeasureAt(2), last);
}

// Measure() creates a measure when the index equals the count, here 2, and raises the count to 3.
// An index further out or a negative one gives null and adds nothing.
void tst_NotationPart::measureAccessCreatesOnlyAtTheEnd()
{
    auto part = partWithMeasures(2);
    TNotationMeasure *second = part->MeasureAt(1);
    QCOMPARE(part->Measure(1), second);
    QVERIFY(part->Measure(2) != nullptr);
    QCOMPARE(part->MeasureCount(), 3);
    QCOMPARE(part->Measure(5), nullptr);
    QCOMPARE(part->Measure(-1), nullptr);
    QCOMPARE(part->MeasureCount(), 3);
}

// A clef that is not percussion moves a part off channel 10 to channel 1 but leaves another
// channel alone. The percussion clef forces channel 10 whatever was set before.
void tst_NotationPart::clefSetDecidesLinesAndChannel_data()
{
    QTest::addColumn<int>("clef");
    QTest::addColumn<int>("channelBefore");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("channel");

    QTest::newRow("treble leaves percussion channel") << int(TClefTypeNS::ctTreble) << 10 << 5 << 1;
    QTest::newRow("tenor keeps other channel") << int(TClefTypeNS::ctTenor) << 3 << 5 << 3;
    QTest::newRow("none has no lines") << int(TClefTypeNS::ctNone) << 10 << 0 << 1;
    QTest::newRow("percussion one line channel 10") << int(TClefTypeNS::ctPercussion) << 2 << 1 << 10;
}

void tst_NotationPart::clefSetDecidesLinesAndChannel()
{
    QFETCH(int, clef);
    QFETCH(int, channelBefore);
    QFETCH(int, lines);
    QFETCH(int, channel);

    TNotationPart part;
    // Three lines is not the result of any row, so each row shows that ClefSet sets the number
    // itself.
    part.staffLines = 3;
    part.playChannel = channelBefore;
    part.ClefSet(clef);
    QCOMPARE(part.clefType, clef);
    QCOMPARE(part.staffLines, lines);
    QCOMPARE(part.playChannel, channel);
}

// The arguments are clef, octave shift and measure. clefCopyPrev is true while a measure just
// repeats the clef before it, and setting a clef that makes no difference leaves it true.
void tst_NotationPart::clefSetAtMarksOnlyRealChanges()
{
    auto part = partWithMeasures(3);
    for (int i = 0; i < 3; ++i)
        QVERIFY(part->MeasureAt(i)->clefCopyPrev);

    // The first measure's clef is always its own.
    part->ClefSetAt(TClefTypeNS::ctTreble, 0, 0);
    QVERIFY(!part->MeasureAt(0)->clefCopyPrev);

    // Measure 1 already has the treble clef of measure 0: no change to mark.
    part->ClefSetAt(TClefTypeNS::ctTreble, 0, 1);
    QVERIFY(part->MeasureAt(1)->clefCopyPrev);

    // An octave shift alone is a change; the measure takes the clef's staff lines.
    part->ClefSetAt(TClefTypeNS::ctTreble, 1, 1);
    QVERIFY(!part->MeasureAt(1)->clefCopyPrev);
    QCOMPARE(part->MeasureAt(1)->clefShift, 1);

    part->ClefSetAt(TClefTypeNS::ctNone, 0, 2);
    QVERIFY(!part->MeasureAt(2)->clefCopyPrev);
    QCOMPARE(part->MeasureAt(2)->staffLines, 0);
    // Setting the clef of one measure also makes it the part's clef, with its staff lines,
    // although the earlier measures keep theirs.
    QCOMPARE(part->clefType, int(TClefTypeNS::ctNone));
    QCOMPARE(part->staffLines, 0);
    // The other measures keep their own lines.
    QCOMPARE(part->MeasureAt(1)->staffLines, 5);
}

void tst_NotationPart::keySigApplyMarksExplicitKeys()
{
    auto part = partWithMeasures(4);
    // Clears the flag on a measure in the middle, so that applying one key to the whole part has
    // to put it back.
    part->MeasureAt(2)->keySigCopyPrev = false;
    // Index -1 means all measures. Just the first one is then marked as having its own key, as the
    // others repeat it.
    part->KeySigApply(TKeySignature(2, true), -1);
    QCOMPARE(part->KeySigGet(), TKeySignature(2, true));
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(part->MeasureAt(i)->KeySigGet(), TKeySignature(2, true));
        QCOMPARE(part->MeasureAt(i)->keySigCopyPrev, i > 0);
    }

    // Same key as the measure before: nothing to mark.
    part->KeySigApply(TKeySignature(2, true), 1);
    QVERIFY(part->MeasureAt(1)->keySigCopyPrev);

    // Same count on the other side is another key.
    part->KeySigApply(TKeySignature(2, false), 2);
    // Measure 3 still has the old key: applying a key to one measure does not carry it on to those
    // after it.
    QVERIFY(!part->MeasureAt(2)->keySigCopyPrev);
    QCOMPARE(part->MeasureAt(3)->KeySigGet(), TKeySignature(2, true));

    // With no accidentals the side does not matter.
    part->KeySigApply(TKeySignature(0, true), -1);
    // Measure 1 gets no accidentals with the other side flag, directly and without marking.
    // Applying the plain empty key to measure 2 must then count as no change.
    part->MeasureAt(1)->KeySigSet(TKeySignature(0, false));
    part->KeySigApply(TKeySignature(0, true), 2);
    QVERIFY(part->MeasureAt(2)->keySigCopyPrev);

    // A key beyond the measures still becomes the part's key.
    part->KeySigApply(TKeySignature(4, false), 9);
    QCOMPARE(part->KeySigGet(), TKeySignature(4, false));

    // A negative number gives count 3 and keySigFlats 1. For 0 the side is 2, and so it is for 9,
    // which is more than the seven accidentals a key can have.
    part->KeySigFromSigned(-3);
    QCOMPARE(part->keySigCount, 3);
    QCOMPARE(part->keySigFlats, 1);
    part->KeySigFromSigned(0);
    QCOMPARE(part->keySigFlats, 2);
    part->KeySigFromSigned(9);
    QCOMPARE(part->keySigFlats, 2);
}

void tst_NotationPart::measureRemoveHandsOnExplicitSigns()
{
    auto part = partWithMeasures(4);
    part->ClefSetAt(TClefTypeNS::ctBass, 0, 1);
    part->KeySigApply(TKeySignature(3, false), 1);
    // Makes the stored clef of measure 2 differ from the bass clef while it is still marked as a
    // repeat. After the removal it must have the bass clef, so the value is really handed on and
    // not just the flag.
    part->MeasureAt(2)->clefType = TClefTypeNS::ctTreble;
    TNotationMeasure *third = part->MeasureAt(2);

    part->MeasureRemove(1);
    QCOMPARE(part->MeasureCount(), 3);
    QCOMPARE(part->MeasureAt(1), third);
    QVERIFY(!third->clefCopyPrev);
    QCOMPARE(third->clefType, int(TClefTypeNS::ctBass));
    QVERIFY(!third->keySigCopyPrev);
    QCOMPARE(third->KeySigGet(), TKeySignature(3, false));

    // A following measure with a clef of its own keeps it.
    part->ClefSetAt(TClefTypeNS::ctAlto, 0, 2);
    part->MeasureRemove(1);
    QCOMPARE(part->MeasureAt(1)->clefType, int(TClefTypeNS::ctAlto));

    // An index beyond the end removes nothing.
    part->MeasureRemove(5);
    QCOMPARE(part->MeasureCount(), 2);
}

void tst_NotationPart::joinAndSplitMoveEvents()
{
    auto part = partWithMeasures(2);
    voiceFromText(*part->MeasureAt(0)->Voice(0), QStringLiteral("2=C 2=D"));
    voiceFromText(*part->MeasureAt(1)->Voice(0), QStringLiteral("2=E 2=F"));
    part->MeasureAt(1)->barLineColor = Qt::transparent;

    // The index names the later measure, which is joined to the one before it. Its bar line ends
    // the joined measure, so its transparent colour is taken over.
    part->MeasuresJoin(1);
    QCOMPARE(part->MeasureCount(), 1);
    QCOMPARE(part->MeasureAt(0)->VoiceAt(0)->Count(), 4);
    QCOMPARE(part->MeasureAt(0)->barLineColor.alpha(), 0);
    // Measure 0 has none before it to join, so nothing happens.
    part->MeasuresJoin(0);
    QCOMPARE(part->MeasureCount(), 1);

    // The joined measure holds four halves at 0, 4800, 9600 and 14400. Splitting at 9600 keeps C
    // and D and moves E and F to the new measure.
    part->MeasureSplit(0, 9600);
    QCOMPARE(part->MeasureCount(), 2);
    QCOMPARE(part->MeasureAt(0)->VoiceAt(0)->Count(), 2);
    const TNotationVoice *second = part->MeasureAt(1)->VoiceAt(0);
    QCOMPARE(second->Count(), 2);
    QCOMPARE(second->Event(0)->NoteAt(0)->noteName, int(TNoteNameNS::nnE));
}

// PercussionSet takes the index of the voice to keep. That voice moves to index 0 in every measure
// together with its colour and editable flag, the other is dropped, and the part turns into a
// one-line staff on channel 10 without key accidentals.
void tst_NotationPart::percussionKeepsOneVoice()
{
    auto part = partWithMeasures(2);
    part->KeySigApply(TKeySignature(2, false), -1);
    part->voiceOptions[0].stemDir = StemUp;
    part->voiceOptions[1].eventColor = Qt::green;
    part->voiceOptions[1].editable = true;
    part->voiceOptions[1].stemDir = StemDown;
    for (int i = 0; i < 2; ++i) {
        voiceFromText(*part->MeasureAt(i)->Voice(0), QStringLiteral("1=C"));
        voiceFromText(*part->MeasureAt(i)->Voice(1), QStringLiteral("2=E 2=G"));
    }

    part->PercussionSet(1);
    QCOMPARE(part->clefType, int(TClefTypeNS::ctPercussion));
    QCOMPARE(part->staffLines, 1);
    QCOMPARE(part->playChannel, 10);
    QCOMPARE(part->playInstrument, 38);
    QCOMPARE(part->KeySigGet(), TKeySignature(0, true));
    QCOMPARE(part->voiceOptions[0].eventColor, QColor(Qt::green));
    QVERIFY(part->voiceOptions[0].editable);
    // The stem direction is not carried over: voice 2 had its stems down, yet the kept voice may
    // turn them either way.
    QCOMPARE(part->voiceOptions[0].stemDir, int(StemEither));
    // The freed second slot goes back to defaults but stays active, unlike after VoiceRemove,
    // which switches it off.
    QVERIFY(!part->voiceOptions[1].editable);
    QCOMPARE(part->voiceOptions[1].eventColor, QColor(Qt::black));
    QVERIFY(part->voiceOptions[1].active);
    for (int i = 0; i < 2; ++i) {
        const TNotationMeasure *measure = part->MeasureAt(i);
        QCOMPARE(measure->clefType, int(TClefTypeNS::ctPercussion));
        QCOMPARE(measure->staffLines, 1);
        QCOMPARE(measure->KeySigGet(), TKeySignature(0, true));
        // Clef and key are marked as explicit on the first measure and as repeated on the second.
        QCOMPARE(measure->clefCopyPrev, i > 0);
        QCOMPARE(measure->keySigCopyPrev, i > 0);
        QCOMPARE(measure->VoiceCount(), 1);
        const TNotationVoice *voice = measure->VoiceAt(0);
        // The kept voice is the old voice 2.
        QCOMPARE(voice->Count(), 2);
        QVERIFY(voice->percussive);
        QCOMPARE(voice->voiceIndex, 0);
        QCOMPARE(voice->stemDirection, int(StemEither));
    }
}

void tst_NotationPart::voiceRemoveShiftsVoiceTwo()
{
    auto part = partWithMeasures(2);
    part->voiceOptions[0].eventColor = Qt::red;
    part->voiceOptions[1].eventColor = Qt::blue;
    part->voiceOptions[1].stemDir = StemDown;
    part->voiceOptions[1].editable = true;
    voiceFromText(*part->MeasureAt(0)->Voice(0), QStringLiteral("1=C"));
    voiceFromText(*part->MeasureAt(0)->Voice(1), QStringLiteral("2=E 2=G"));
    // This measure has no second voice, so removing the first leaves it with none, while in
    // measure 0 the second voice moves down.
    voiceFromText(*part->MeasureAt(1)->Voice(0), QStringLiteral("1=D"));

    // Colour, stem direction and editable flag of slot 1 move down to slot 0 along with the voice,
    // and slot 1 is reset and made inactive.
    part->VoiceRemove(0);
    QCOMPARE(part->voiceOptions[0].eventColor, QColor(Qt::blue));
    QCOMPARE(part->voiceOptions[0].stemDir, int(StemDown));
    QVERIFY(part->voiceOptions[0].editable);
    QCOMPARE(part->voiceOptions[1].eventColor, QColor(Qt::black));
    QVERIFY(!part->voiceOptions[1].editable);
    QVERIFY(!part->voiceOptions[1].active);
    QCOMPARE(part->MeasureAt(0)->VoiceCount(), 1);
    QCOMPARE(voiceToText(*part->MeasureAt(0)->VoiceAt(0)), QStringLiteral("2@0 2@4800"));
    QCOMPARE(part->MeasureAt(0)->VoiceAt(0)->voiceIndex, 0);
    QCOMPARE(part->MeasureAt(1)->VoiceCount(), 0);

    // Removing voice 2 leaves voice 1's settings alone.
    auto other = partWithMeasures(1);
    other->voiceOptions[0].eventColor = Qt::red;
    other->voiceOptions[1].eventColor = Qt::blue;
    voiceFromText(*other->MeasureAt(0)->Voice(1), QStringLiteral("1=C"));
    other->VoiceRemove(1);
    QCOMPARE(other->voiceOptions[0].eventColor, QColor(Qt::red));
    QCOMPARE(other->voiceOptions[1].eventColor, QColor(Qt::black));
    // Asking an empty measure for voice 1 gave it voice 0 as well, and that one is left.
    QCOMPARE(other->MeasureAt(0)->VoiceCount(), 1);
}

void tst_NotationPart::voiceSettersReachEveryMeasure()
{
    auto part = partWithMeasures(3);
    for (int i = 0; i < 3; ++i)
        voiceFromText(*part->MeasureAt(i)->Voice(0), QStringLiteral("2=C 2=D"));

    // The second voice does not exist in these measures. The direction is kept in each measure's
    // stemDirs, ready for the voice when it is made.
    part->StemDirSet(1, StemUp);
    part->EventColorSet(0, Qt::magenta);
    part->StaffLinesSet(3);
    part->PartGroupSet(4);
    // Sets the beat and the beam grouping and also clears timeSigCopyBar, so each measure uses its
    // own groupings.
    part->GroupingsSet(QStringLiteral("2+2"), QStringLiteral("1+1+1+1"));
    // With false the colour goes to every measure except the last; with true, further down, to the
    // last alone. That is why measure 1 is still red after the blue call.
    part->BarLineColorSet(Qt::red, false);
    for (int i = 0; i < 3; ++i) {
        const TNotationMeasure *measure = part->MeasureAt(i);
        QCOMPARE(measure->stemDirs[1], int(StemUp));
        QCOMPARE(measure->VoiceAt(0)->eventColor, QColor(Qt::magenta));
        QCOMPARE(measure->staffLines, 3);
        QCOMPARE(measure->partGroup, 4);
        QCOMPARE(measure->beatGrouping, QStringLiteral("2+2"));
        QCOMPARE(measure->beamGrouping, QStringLiteral("1+1+1+1"));
        QVERIFY(!measure->timeSigCopyBar);
        // Every bar line but the last one.
        QCOMPARE(measure->barLineColor, i < 2 ? QColor(Qt::red) : QColor(Qt::black));
    }
    QCOMPARE(part->voiceOptions[1].stemDir, int(StemUp));
    QCOMPARE(part->EventColorGet(0), QColor(Qt::magenta));
    // There are two voices; an index beyond them gives black instead of failing.
    QCOMPARE(part->EventColorGet(2), QColor(Qt::black));
    part->BarLineColorSet(Qt::blue, true);
    QCOMPARE(part->MeasureAt(2)->barLineColor, QColor(Qt::blue));
    QCOMPARE(part->MeasureAt(1)->barLineColor, QColor(Qt::red));

    // The optional second argument limits the change to one measure.
    part->StaffLinesSet(2, 1);
    QCOMPARE(part->MeasureAt(0)->staffLines, 3);
    QCOMPARE(part->MeasureAt(1)->staffLines, 2);

    part->EditableSet(false);
    QCOMPARE(part->MeasureAt(2)->VoiceAt(0)->EditableCount(), 0);
    // With the last argument true, a single event becomes editable in measure 0 and none in
    // measure 1. With false, both events of measure 2 are editable as well.
    part->EditableFlagsSet(0, true, true);
    QCOMPARE(part->MeasureAt(0)->VoiceAt(0)->EditableCount(), 1);
    QCOMPARE(part->MeasureAt(1)->VoiceAt(0)->EditableCount(), 0);
    part->EditableFlagsSet(0, true, false);
    QCOMPARE(part->MeasureAt(2)->VoiceAt(0)->EditableCount(), 2);

    // An inactive voice cannot be edited even with its editable flag on. Edit mode 2 lets the same
    // voice through although it is still inactive.
    part->voiceOptions[1].active = false;
    part->voiceOptions[1].editable = true;
    QVERIFY(!part->VoiceEditable(1));
    part->voiceEditMode = 2;
    QVERIFY(part->VoiceEditable(1));
    QVERIFY(!part->VoiceEditable(3)); // voice 1's editable flag
}

void tst_NotationPart::cloneCopiesWhatIsAsked_data()
{
    QTest::addColumn<bool>("withMeasures");
    QTest::addColumn<bool>("copyEditable");
    QTest::addColumn<bool>("keepEditState");

    QTest::newRow("settings only") << false << false << false;
    QTest::newRow("empty measures, as imports do") << true << false << false;
    QTest::newRow("measures with contents") << true << false << true;
    QTest::newRow("editable kept") << true << true << true;
}

// Names, clef and channel are copied in every row. The editable flag follows copyEditable, while
// the marks, the voice limit and the contents of the measures follow keepEditState.
void tst_NotationPart::cloneCopiesWhatIsAsked()
{
    QFETCH(bool, withMeasures);
    QFETCH(bool, copyEditable);
    QFETCH(bool, keepEditState);

    auto source = partWithMeasures(2);
    source->partName = QStringLiteral("Flute");
    source->editable = true;
    source->clefType = TClefTypeNS::ctAlto;
    source->playChannel = 5;
    source->maxVoicesToEdit = 2;
    source->voiceOptions[1].marked = true;
    source->voiceEditMode = 2;
    source->records = QSharedPointer<Tapping::TapList>::create(1);
    voiceFromText(*source->MeasureAt(1)->Voice(0), QStringLiteral("2=E 2=G"));
    // Differs from the part's alto clef, so a copy that merely added new measures with the part's
    // defaults would be noticed.
    source->MeasureAt(1)->clefType = TClefTypeNS::ctBass;

    // The caller owns the part that Clone returns.
    std::unique_ptr<TNotationPart> copy(source->Clone(withMeasures, copyEditable, keepEditState));
    QCOMPARE(copy->partName, QStringLiteral("Flute"));
    QCOMPARE(copy->clefType, int(TClefTypeNS::ctAlto));
    QCOMPARE(copy->playChannel, 5);
    QCOMPARE(copy->editable, copyEditable);
    QCOMPARE(copy->maxVoicesToEdit, keepEditState ? 2 : 0);
    QCOMPARE(copy->voiceOptions[1].marked, keepEditState);
    // The source is in mode 2, but the copy is in mode 1 whichever flags are passed.
    QCOMPARE(copy->voiceEditMode, 1);
    // The recorded list is shared, not copied.
    QCOMPARE(copy->records.data(), source->records.data());
    QCOMPARE(copy->MeasureCount(), withMeasures ? 2 : 0);
    if (withMeasures) {
        QVERIFY(copy->MeasureAt(1) != source->MeasureAt(1));
        QCOMPARE(copy->MeasureAt(1)->clefType, int(TClefTypeNS::ctBass));
        // Without the edit state the measures are copied with their settings but without voices.
        QCOMPARE(copy->MeasureAt(1)->VoiceCount(), keepEditState ? 1 : 0);
        if (keepEditState)
            QCOMPARE(voiceToText(*copy->MeasureAt(1)->VoiceAt(0)), QStringLiteral("2@0 2@4800"));
    }
}

void tst_NotationPart::cloneKeepsNotesWithManualTuplets()
{
    auto source = partWithMeasures(1);
    // With automatic tuplets off, the part relies on the marks in the events. S, M and E in the
    // text are the start, middle and end of the triplet.
    source->tupletAuto = false;
    voiceFromText(*source->MeasureAt(0)->Voice(0), QStringLiteral("8/3:2S=C 8/3:2M=D 8/3:2E=E 4.=F"));
    std::unique_ptr<TNotationPart> copy(source->Clone(true, false, true));
    const TNotationVoice *voice = copy->MeasureAt(0)->VoiceAt(0);
    QCOMPARE(voice->Count(), 4);
    // Each copied event must still have its note, those inside the triplet included.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(voice->Event(i)->NoteCount(), 1);
    QCOMPARE(voice->Event(2)->NoteAt(0)->noteName, int(TNoteNameNS::nnE));
}

// Beams are indexed by side, 0 for left and 1 for right, and then by level. The test sets styles
// alone, and BeamManual has to find the partner of each beam, here through one run of four
// eighths, two on each side of the bar line.
void tst_NotationPart::beamManualJoinsAcrossBarLines()
{
    auto part = partWithMeasures(2);
    part->beamAuto = false;
    TNotationVoice *first = part->MeasureAt(0)->Voice(0);
    TNotationVoice *second = part->MeasureAt(1)->Voice(0);
    voiceFromText(*first, QStringLiteral("2=C 4=C 8=D 8=E"));
    voiceFromText(*second, QStringLiteral("8=F 8=G 2.=A"));
    // A joint needs both sides: the right beam of one event and the left beam of the next. The two
    // inner events therefore carry both, the outer ones just the side facing the run.
    first->Event(2)->beams[1][0].style = BeamFull;
    first->Event(3)->beams[0][0].style = BeamFull;
    first->Event(3)->beams[1][0].style = BeamFull;
    second->Event(0)->beams[0][0].style = BeamFull;
    second->Event(0)->beams[1][0].style = BeamFull;
    second->Event(1)->beams[0][0].style = BeamFull;

    part->BeamManual();
    QCOMPARE(first->Event(2)->beams[1][0].partner, first->Event(3));
    QCOMPARE(first->Event(3)->beams[1][0].partner, second->Event(0));
    QCOMPARE(second->Event(0)->beams[0][0].partner, first->Event(3));
    QCOMPARE(second->Event(1)->beams[0][0].partner, second->Event(0));
    // One stem direction for the whole run.
    QCOMPARE(first->Event(2)->stemDirection, second->Event(1)->stemDirection);
}

void tst_NotationPart::beamManualClosesARunAtAMissingVoice()
{
    // Measure 1 gets no voice, so the run from measure 0 meets a gap before the voice of measure
    // 2.
    auto part = partWithMeasures(3);
    TNotationVoice *first = part->MeasureAt(0)->Voice(0);
    voiceFromText(*first, QStringLiteral("2.=C 8=D 8=E"));
    first->Event(1)->beams[1][0].style = BeamFull;
    first->Event(2)->beams[0][0].style = BeamFull;
    // Points to the right from the last event of the measure, which leaves the run open at the bar
    // line.
    first->Event(2)->beams[1][0].style = BeamFull;
    voiceFromText(*part->MeasureAt(2)->Voice(0), QStringLiteral("8=F 8=G"));
    TNotationEvent *later = part->MeasureAt(2)->VoiceAt(0)->Event(0);
    later->beams[0][0].style = BeamFull;

    // The expected message is at debug level, and while the category is off it is not logged, so
    // the registered message would count as missing. The previous setting is saved here and put
    // back after the call, so that other tests are not affected.
    const bool debugShown = lcNotationPart().isDebugEnabled();
    // The accessor returns a const reference, while setEnabled changes the category.
    auto &category = const_cast<QLoggingCategory &>(lcNotationPart());
    category.setEnabled(QtDebugMsg, true);
    QTest::ignoreMessage(QtDebugMsg, "BeamManual: Full beam into empty voice");
    part->BeamManual();
    category.setEnabled(QtDebugMsg, debugShown);
    // The pair within measure 0 is joined as usual; the gap cuts off just what lies beyond it.
    QCOMPARE(first->Event(1)->beams[1][0].partner, first->Event(2));
    // The run stopped in the empty measure: nothing reaches the later measure.
    QCOMPARE(first->Event(2)->beams[1][0].partner, nullptr);
    QCOMPARE(later->beams[0][0].partner, nullptr);
}

// The middle column lists the events that get a full beam on their right side. An event without a
// beam counts as a group of one.
void tst_NotationPart::beamGroupsText_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<QList<int>>("fullRight");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no events") << QString() << QList<int>() << QString();
    QTest::newRow("unbeamed") << QStringLiteral("4=C 4=D") << QList<int>() << QStringLiteral("1,1");
    // Events 0 and 1, 2 and 3, and 4 to 7 are linked, as 4, 5 and 6 each point to the next, which
    // gives "2,2,4".
    QTest::newRow("pairs and a four")
        << QStringLiteral("8=C 8=D 8=E 8=F 16=C 16=D 16=E 16=F") << QList<int>{0, 2, 4, 5, 6} << QStringLiteral("2,2,4");
    // Event 2 is the last one and still points to the right. The group ends with the voice and
    // counts two events.
    QTest::newRow("beam open at the end") << QStringLiteral("4=C 8=D 8=E") << QList<int>{1, 2} << QStringLiteral("1,2");
}

void tst_NotationPart::beamGroupsText()
{
    QFETCH(QString, events);
    QFETCH(QList<int>, fullRight);
    QFETCH(QString, expected);

    auto part = partWithMeasures(1);
    // For the empty row no voice is made at all, so the method also meets a measure without one.
    if (!events.isEmpty()) {
        TNotationVoice *voice = part->MeasureAt(0)->Voice(0);
        voiceFromText(*voice, events);
        for (int i : fullRight)
            voice->Event(i)->beams[1][0].style = BeamFull;
    }
    QCOMPARE(part->BeamGroupsText(), expected);
}

void tst_NotationPart::countsAndNames()
{
    auto part = partWithMeasures(2);
    voiceFromText(*part->MeasureAt(0)->Voice(0), QStringLiteral("2=C 2r"));
    voiceFromText(*part->MeasureAt(1)->Voice(1), QStringLiteral("2=C 4r 4=D"));
    // Turns the half note into a chord of two. Notes are counted one by one: one in measure 0 and
    // two plus one in measure 1 make 4, and with the two rests the total is 6.
    part->MeasureAt(1)->VoiceAt(1)->Event(0)->notes.NoteAdd(TNoteNameNS::nnE, 5, false, false);
    QCOMPARE(part->NoteCountTotal(true, false), 4);
    QCOMPARE(part->NoteCountTotal(false, true), 2);
    QCOMPARE(part->NoteCountTotal(true, true), 6);
    QCOMPARE(part->VoiceCountMax(), 2);
    QVERIFY(part->HasEvents(1));
    // Index -1 asks about all voices together.
    QVERIFY(part->HasEvents(-1));
    QVERIFY(!part->HasEvents(2));

    // Without a name the part shows its number counted from 1, so index 2 gives "3".
    QCOMPARE(part->DisplayName(2), QStringLiteral("3"));
    part->partName = QStringLiteral("Oboe");
    QCOMPARE(part->DisplayName(2), QStringLiteral("Oboe"));

    // Measure indexes outside the part give -1.
    QCOMPARE(part->FirstColumnOffset(5), -1);
    QCOMPARE(part->LastColumnOffset(-1), -1);
    // Columns come from layout: a measure that was never laid out has none.
    QCOMPARE(part->FirstColumnOffset(0), -1);
}

void tst_NotationPart::fourPartVoiceLocations_data()
{
    QTest::addColumn<int>("voice");
    QTest::addColumn<int>("partIndex");
    QTest::addColumn<int>("voiceIndex");
    QTest::addColumn<int>("stemDir");

    QTest::newRow("bass") << 0 << 1 << 1 << int(StemDown);
    QTest::newRow("tenor") << 1 << 1 << 0 << int(StemUp);
    QTest::newRow("alto") << 2 << 0 << 1 << int(StemDown);
    QTest::newRow("soprano") << 3 << 0 << 0 << int(StemUp);
    // Voice 4 is not one of the four, and the function leaves its output arguments as they were.
    QTest::newRow("other") << 4 << -7 << -7 << -7;
}

void tst_NotationPart::fourPartVoiceLocations()
{
    QFETCH(int, voice);
    QFETCH(int, partIndex);
    QFETCH(int, voiceIndex);
    QFETCH(int, stemDir);

    // The value -7 is no real index or direction, so an argument that was not written can be
    // recognised.
    int part = -7;
    int index = -7;
    int stem = -7;
    fourPartVoiceLocation(voice, part, index, stem);
    QCOMPARE(part, partIndex);
    QCOMPARE(index, voiceIndex);
    QCOMPARE(stem, stemDir);
}

void tst_NotationPart::partListLabels()
{
    TNotationPartList list;
    auto *upper = new TNotationPart;
    auto *lower = new TNotationPart;
    auto *third = new TNotationPart;
    list.Append(upper);
    list.Append(lower);
    list.Append(third);
    // A bare part needs no label. A name that is drawn or a background that is not transparent
    // calls for one.
    QVERIFY(!list.LabelsNeeded());
    QVERIFY(!list.AnyBraced());
    QCOMPARE(list.LabelButtonsWidth(2.0), 0);

    third->backgroundColor = Qt::yellow;
    QVERIFY(list.LabelsNeeded());
    third->backgroundColor = Qt::transparent;

    // The brace is set on the upper part and takes in the part below it, and both have the same
    // name.
    upper->hasBrace = true;
    upper->partName = QStringLiteral("Piano");
    lower->partName = QStringLiteral("Piano");
    QVERIFY(list.AnyBraced());
    QVERIFY(list.LabelsNeeded());
    // A braced pair shows one name.
    QVERIFY(upper->partNameDraw);
    QVERIFY(!lower->partNameDraw);
    QVERIFY(third->partNameDraw);

    // The lower name is already off and the third part has no name, so no label is left to draw.
    // The draw flag of the third part is still on, but without a text it does not count.
    upper->partNameDraw = false;
    QVERIFY(!list.LabelsNeeded());

    QWidget wide;
    wide.resize(101, 10);
    QWidget narrow;
    narrow.resize(40, 10);
    lower->labelButton = &narrow;
    third->labelButton = &wide;
    // The widest button counts, divided by the scale and cut to a whole number: 101 / 2.0 is 50.5
    // and gives 50, while the narrow one would give 20.
    QCOMPARE(list.LabelButtonsWidth(2.0), 50);
    // The buttons are locals declared after the list and are destroyed before it, so the parts
    // give up their pointers first.
    lower->labelButton = nullptr;
    third->labelButton = nullptr;
}

// The result is 2 for natural and 3 for sharp. The sharp of bar 0 reaches bar 1 when the setting
// is on, the bar line is hidden and bar 1 has no key of its own; the rows take these conditions
// away one at a time. eventLimit is how many events of bar 1 are taken into account.
void tst_NotationPart::accidentalInForce_data()
{
    QTest::addColumn<bool>("withScore");
    QTest::addColumn<bool>("asOneBar");
    QTest::addColumn<bool>("hiddenByType");
    QTest::addColumn<bool>("hiddenByColour");
    QTest::addColumn<bool>("ownKey");
    QTest::addColumn<int>("eventLimit");
    QTest::addColumn<int>("accidental");

    QTest::newRow("bar line drawn") << true << true << false << false << false << 0 << 2;
    QTest::newRow("bar line type none") << true << true << true << false << false << 0 << 3;
    QTest::newRow("bar line transparent") << true << true << false << true << false << 0 << 3;
    QTest::newRow("setting off") << true << false << true << false << false << 0 << 2;
    QTest::newRow("key of its own") << true << true << true << false << true << 0 << 2;
    QTest::newRow("no score") << false << true << true << true << false << 0 << 2;
    // The F of bar 1 is written without an accidental: it makes the letter natural.
    QTest::newRow("after the plain F") << true << true << true << false << false << 1 << 2;
    // The second F of bar 1 is itself sharp, so the answer is 3 although the drawn bar line stops
    // the sharp of bar 0.
    QTest::newRow("after the sharp again") << true << true << false << false << false << 2 << 3;
}

void tst_NotationPart::accidentalInForce()
{
    QFETCH(bool, withScore);
    QFETCH(bool, asOneBar);
    QFETCH(bool, hiddenByType);
    QFETCH(bool, hiddenByColour);
    QFETCH(bool, ownKey);
    QFETCH(int, eventLimit);
    QFETCH(int, accidental);

    TNotationScore score;
    score.libraryAccidentalsAsOneBar = asOneBar;
    score.Bar(0)->barLineType = hiddenByType ? TBarLineTypeNS::blNone : TBarLineTypeNS::blSingle;
    // Called for its effect: the score needs a bar 1 to go with the part's second measure.
    score.Bar(1);
    auto part = sharpThenPlainF();
    // The bar line can be hidden in two places, by its type in the score's bar or by a transparent
    // colour in the part's measure, and both have to count.
    if (hiddenByColour)
        part->MeasureAt(0)->barLineColor = Qt::transparent;
    part->MeasureAt(1)->keySigCopyPrev = !ownKey;
    // Without a score there is neither the setting nor a bar line type to look at, and the sharp
    // is not carried over.
    const TNotationScore *context = withScore ? &score : nullptr;
    QCOMPARE(part->AccidentalInForce(1, eventLimit, 0, FNatural, 5, context), accidental);
    // Another octave is not touched by the sharp.
    QCOMPARE(part->AccidentalInForce(1, eventLimit, 0, FNatural, 4, context), 2);
}

void tst_NotationPart::layoutCarriesAccidentalsOverAHiddenBarLine_data()
{
    QTest::addColumn<bool>("hidden");
    // The accidental shown on the first and second F of bar 1 (0 none, 3 natural, 4 sharp).
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");

    // Behind a drawn bar line the plain F needs no sign, and the F after it shows its sharp.
    QTest::newRow("bar line drawn") << false << 0 << 4;
    // The sharp is still in force for the plain F, which therefore shows a natural sign. That
    // natural makes the next F show its sharp again.
    QTest::newRow("bar line hidden") << true << 3 << 4;
}

void tst_NotationPart::layoutCarriesAccidentalsOverAHiddenBarLine()
{
    QFETCH(bool, hidden);
    QFETCH(int, first);
    QFETCH(int, second);

    // libraryAccidentalsAsOneBar is left at its default here, under which a hidden bar line lets
    // accidentals through.
    TNotationScore score;
    score.Bar(0)->barLineType = hidden ? TBarLineTypeNS::blNone : TBarLineTypeNS::blSingle;
    score.Bar(1);
    auto part = sharpThenPlainF();
    part->Layout(false, false, &score);
    const TNotationVoice *voice = part->MeasureAt(1)->VoiceAt(0);
    QCOMPARE(voice->Event(0)->NoteAt(0)->accidentalType, first);
    QCOMPARE(voice->Event(1)->NoteAt(0)->accidentalType, second);
    // The first sharp is shown in both rows, since nothing before it makes F sharp.
    QCOMPARE(part->MeasureAt(0)->VoiceAt(0)->Event(1)->NoteAt(0)->accidentalType, 4);
}

void tst_NotationPart::layoutKeepsHandMadeBeamsAcrossBarLines()
{
    auto part = partWithMeasures(2);
    part->beamAuto = false;
    TNotationVoice *first = part->MeasureAt(0)->Voice(0);
    TNotationVoice *second = part->MeasureAt(1)->Voice(0);
    voiceFromText(*first, QStringLiteral("2.=C 8=D 8=E"));
    voiceFromText(*second, QStringLiteral("8=F 8=G 2.=A"));
    // The beam is set on the two sides that face each other over the bar line. With beamAuto off,
    // Layout has to keep the styles and fill in the partners.
    first->Event(2)->beams[1][0].style = BeamFull;
    second->Event(0)->beams[0][0].style = BeamFull;
    part->Layout(false, false, nullptr);
    QCOMPARE(first->Event(2)->beams[1][0].partner, second->Event(0));
    QCOMPARE(second->Event(0)->beams[0][0].partner, first->Event(2));

    // Beamed automatically, no beam crosses the bar line.
    part->beamAuto = true;
    part->Layout(false, false, nullptr);
    // Automatic beaming works the beams out anew and overwrites the style set by hand.
    QVERIFY(first->Event(2)->beams[1][0].style != BeamFull);
}

// The last argument of AllSelected chooses what is asked: false looks at the highlighted events of
// the voice, true at the highlighting of the measures. Selecting in one mode does not count as
// selected in the other.
void tst_NotationPart::selection()
{
    auto part = partWithMeasures(2);
    for (int i = 0; i < 2; ++i)
        voiceFromText(*part->MeasureAt(i)->Voice(0), QStringLiteral("2=C 2=D"));
    QVERIFY(!part->AllSelected(0, false));

    part->SelectedSet(0, true, TNotationSelectModeNS::SelectModeHighlightNotes);
    QVERIFY(part->MeasureAt(1)->VoiceAt(0)->Event(1)->highlighted);
    QVERIFY(part->AllSelected(0, false));
    QVERIFY(!part->AllSelected(0, true));
    part->SelectedSet(0, false, TNotationSelectModeNS::SelectModeHighlightNotes);
    QVERIFY(!part->MeasureAt(0)->VoiceAt(0)->Event(0)->highlighted);
    QVERIFY(!part->AllSelected(0, false));

    part->SelectedSet(0, true, TNotationSelectModeNS::SelectModeHighlightMeasures);
    QVERIFY(part->AllSelected(0, true));
    QVERIFY(!part->MeasureAt(0)->VoiceAt(0)->Event(0)->highlighted);
    // One measure without highlighting is enough to make the answer false.
    part->MeasureAt(1)->HighlightDefaultSet(false);
    QVERIFY(!part->AllSelected(0, true));

    // A part without measures can still be selected as a whole, so the answer does not rest on its
    // measures alone.
    TNotationPart empty;
    empty.SelectedSet(0, true, TNotationSelectModeNS::SelectModeHighlightParts);
    QVERIFY(empty.AllSelected(0, true));
}

void tst_NotationPart::beamingExercise()
{
    TNotationPart part;
    part.MeasureAdd(-1);
    // Fills the measure with eighths 1200 apart; in 4/4 eight of them make up the 9600 of the bar.
    // The part becomes editable on a one-line staff, with automatic beaming off so that a later
    // layout keeps what the user changes.
    part.BeamingExerciseBuild(TTimeSigNS::ts44, QString());
    QVERIFY(!part.beamAuto);
    QVERIFY(part.editable);
    QCOMPARE(part.staffLines, 1);
    QCOMPARE(part.MeasureCount(), 1);
    const TNotationVoice *voice = part.MeasureAt(0)->VoiceAt(0);
    QCOMPARE(voiceToText(*voice), QStringLiteral("8@0 8@1200 8@2400 8@3600 8@4800 8@6000 8@7200 8@8400"));
    QCOMPARE(voice->stemDirection, int(StemDown));
    // Beamed once automatically, for the user to change.
    QVERIFY(voice->HasBeams());

    // Building again on the same part replaces the earlier notes: 3/16 gives three sixteenths and
    // not eight eighths followed by three more.
    part.BeamingExerciseBuild(TTimeSigNS::ts316, QString());
    const TNotationVoice *sixteenths = part.MeasureAt(0)->VoiceAt(0);
    QCOMPARE(sixteenths->Count(), 3);
    QCOMPARE(sixteenths->Event(1)->duration, 16);
}

void tst_NotationPart::nameLabelBounds()
{
    TNotationPart part;
    // With no name and no measures there is nothing to enclose, so the bounds stay invalid.
    part.BoundsUpdate(false);
    QVERIFY(!part.bounds.IsValid());

    part.partName = QStringLiteral("Viola");
    part.partNameFont = TNotationFontRoleNS::FontPartLabel;
    part.BoundsUpdate(false);
    QCOMPARE(part.nameLabel.text, QStringLiteral("Viola"));
    QCOMPARE(part.nameLabel.font, int(TNotationFontRoleNS::FontPartLabel));
    QCOMPARE(part.nameLabel.x, -6);
    QVERIFY(part.bounds.IsValid());
    // The name is the only thing in this part, so the bounds are exactly its rectangle.
    QCOMPARE(part.bounds, part.nameLabel.rect);

    // A name that is not drawn takes no room.
    part.partNameDraw = false;
    // The second update has to clear the label text left by the first one, not just ignore it.
    part.BoundsUpdate(false);
    QVERIFY(!part.bounds.IsValid());
    QVERIFY(part.nameLabel.text.isEmpty());
}

// The first five columns are the settings before the call and the last four those after it. A 0
// stands for a setting not made yet, and the call fills in what it can work out from the others.
void tst_NotationPart::instrumentDefaults_data()
{
    QTest::addColumn<int>("staffLines");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("program");
    QTest::addColumn<int>("instrumentNum");
    QTest::addColumn<int>("keyRangeNum");
    QTest::addColumn<int>("channelAfter");
    QTest::addColumn<int>("programAfter");
    QTest::addColumn<int>("instrumentAfter");
    QTest::addColumn<int>("keyRangeAfter");

    // Program 1 is given without an instrument: the unset channel becomes 1, and instrument and
    // key range are filled in as 33 and 35.
    QTest::newRow("program 1: the piano") << 5 << 0 << 1 << 0 << 0 << 1 << 1 << 33 << 35;
    QTest::newRow("percussion staff: channel 10") << 1 << 0 << 0 << 0 << 0 << 10 << 0 << 0 << 0;
    // Other programs through the catalogue; on channel 10 the program is a drum note.
    QTest::newRow("violin program") << 5 << 3 << 41 << 0 << 0 << 3 << 41 << 1 << 1;
    // The one-line staff puts the part on channel 10, where 38 is looked up as a drum note and
    // finds instrument 23 without a key range.
    QTest::newRow("snare drum note") << 1 << 0 << 38 << 0 << 0 << 10 << 38 << 23 << 0;
    // An instrument without a program takes the instrument's.
    QTest::newRow("clarinet without program") << 5 << 2 << 0 << 5 << 7 << 2 << 72 << 5 << 7;
    // Program 120 is kept although no instrument matches it, and the instrument numbers stay 0.
    QTest::newRow("no instrument has the program") << 5 << 4 << 120 << 0 << 0 << 4 << 120 << 0 << 0;
}

void tst_NotationPart::instrumentDefaults()
{
    QFETCH(int, staffLines);
    QFETCH(int, channel);
    QFETCH(int, program);
    QFETCH(int, instrumentNum);
    QFETCH(int, keyRangeNum);
    TNotationPart part;
    // The number of staff lines matters to the result: one line is treated as a percussion staff
    // and gets channel 10.
    part.StaffLinesSet(staffLines);
    part.playChannel = channel;
    part.playInstrument = program;
    part.instrumentNum = instrumentNum;
    part.instrumentKeyRangeNum = keyRangeNum;
    part.InstrumentDefaultsApply();
    QTEST(int(part.playChannel), "channelAfter");
    QTEST(int(part.playInstrument), "programAfter");
    QTEST(int(part.instrumentNum), "instrumentAfter");
    QTEST(int(part.instrumentKeyRangeNum), "keyRangeAfter");
}

void tst_NotationPart::beamsOfOneVoice()
{
    auto part = partWithMeasures(2);
    TNotationMeasure *second = part->MeasureAt(1);
    voiceFromText(*second->Voice(0), QStringLiteral("8=C 8=D 2.=E"));
    voiceFromText(*second->Voice(1), QStringLiteral("8=C 8=D 2.=E"));
    // Both voices get the same highlighted beam between their two eighths, so that a call for one
    // voice can be checked against the other.
    for (int v = 0; v < 2; ++v) {
        second->VoiceAt(v)->Event(0)->BeamSet(1, 0, BeamFull, TNotationBeamColorNS::BeamHighlight, nullptr);
        second->VoiceAt(v)->Event(1)->BeamSet(0, 0, BeamFull, TNotationBeamColorNS::BeamHighlight, nullptr);
    }

    // The search covers all measures of the part, not just the first, and it is not a pure query:
    // it adds the voice to measures on its way.
    QVERIFY(part->VoiceHasBeams(1));
    // The first measure lacked the voice and has it now.
    QCOMPARE(part->MeasureAt(0)->VoiceCount(), 2);

    // Resets the colour in voice 0 alone; the beam itself stays, as the check of its style shows.
    part->BeamColorsReset(0);
    QCOMPARE(second->VoiceAt(0)->Event(0)->beams[1][0].color, int(TNotationBeamColorNS::BeamNormal));
    QCOMPARE(second->VoiceAt(1)->Event(0)->beams[1][0].color, int(TNotationBeamColorNS::BeamHighlight));
    QCOMPARE(second->VoiceAt(0)->Event(0)->beams[1][0].style, int(BeamFull));

    part->BeamsClear(1);
    QVERIFY(!part->VoiceHasBeams(1));
    QVERIFY(part->VoiceHasBeams(0));
    // A voice index that does not exist clears nothing.
    part->BeamsClear(5);
    QVERIFY(part->VoiceHasBeams(0));
}

void tst_NotationPart::tupletManualSpansBarLines()
{
    auto part = partWithMeasures(4);
    TNotationVoice *first = part->MeasureAt(0)->Voice(0);
    TNotationVoice *second = part->MeasureAt(1)->Voice(0);
    // The triplet starts on the last event of measure 0, and its middle and end are the first two
    // events of measure 1.
    voiceFromText(*first, QStringLiteral("2.=C 8/3:2S=D"));
    voiceFromText(*second, QStringLiteral("8/3:2M=E 8/3:2E=F 8/3:2S=C 4=D 8/3:2E=E"));
    // A run open at the end of measure 1 meets a measure without the voice.
    voiceFromText(*part->MeasureAt(3)->Voice(0), QStringLiteral("8/3:2M=E 8/3:2E=F"));
    // Turns the last event of measure 1 from an end into a start, which leaves a run open at the
    // bar line in front of measure 2, where the voice is missing.
    part->MeasureAt(1)->VoiceAt(0)->Event(4)->tupletPosition = TNotationTupletPositionNS::TupletStart;

    part->TupletManual();
    // The first event of a finished run points to its last one, here over the bar line.
    QCOMPARE(first->Event(1)->tupletEnd, second->Event(1));
    QVERIFY(first->Event(1)->tupletDisplay != 0);
    // Broken by an event outside the tuplet: no mark.
    QCOMPARE(second->Event(2)->tupletEnd, nullptr);
    // The measure without the voice dropped the open run; the next run starts after it.
    QCOMPARE(second->Event(4)->tupletEnd, nullptr);
    const TNotationVoice *fourth = part->MeasureAt(3)->VoiceAt(0);
    // This run begins on an event marked as a middle. With no run open at that point, it is taken
    // as the first event of a new one.
    QCOMPARE(fourth->Event(0)->tupletEnd, fourth->Event(1));
}

// The tests need a full application object, not just a QCoreApplication, because partListLabels
// creates widgets.
QTEST_MAIN(tst_NotationPart)
#include "tst_notation_part.moc"
