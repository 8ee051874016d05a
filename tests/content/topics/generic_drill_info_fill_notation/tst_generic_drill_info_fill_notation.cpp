/*
 * Tests how the drill engine turns a generated library question into the record a student answers
 * and the assessor that marks it. The fixture writes small notations and questions into a library
 * once, and each test then generates one of those questions through a DrillRun, has the engine
 * fill the record, and compares the result with the engine's own state. Files go in before the
 * questions that link to them, and generation comes before filling, with room between the two for
 * a test to alter the engine. The library is shared by all tests, so a test that changes a
 * question in it has to put it back.
 */
#include "../support/library_level_drill.h"

#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"
#include "content/topics/generic_drill.h"
#include "content/topics/generic_drill_assessor.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_level.h"
#include "content/topics/generic_topic.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_bar_widget_type.h"
#include "notation/model/notation_enums.h"
#include "notation/options/notation_creative_options.h"
#include "notation/part/notation_part.h"
#include "notation/part/notation_part_list.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"
#include "topics/drill/drill_play_notation.h"
#include "topics/drill/drill_question.h"

#include <QtCore/QScopeGuard>

#include <functional>
#include <QtTest/QTest>

#include <memory>

using Q = TDrill::Question;
using U = TQuestionExtract;
using MM = TNotationMouseModeNS::TNotationMouseMode;
using BW = TNotationBarWidgetTypeNS::TNotationBarWidgetType;

namespace {

// Two bars of four events each. The second index used in the selections below, 1, is the last bar
// of this list, so a fixture with more bars needs its selections widened as well.
const QStringList TwoBars{QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("4=G 4=A 4=B 4=C")};

// Question numbers of the fixture.
enum QuestionNum {
    // The numbers are the keys under which questions are added to the library and found again, so
    // each has to be unique. Those from 30 on are mostly variants of the earlier questions that a
    // test breaks or that need a set-up of their own.
    UpdateJazz = 10,
    UpdateFigured = 11,
    Highlight = 12,
    ChordsFigured = 13,
    ChordsJazz = 14,
    NoteText = 15,
    Beaming = 16,
    BarLines = 17,
    KeySig = 18,
    Creative = 19,
    FourPart = 20,
    Counterpoint = 21,
    ChordsNoBoxes = 30,
    UpdateJazzNoBoxes = 31,
    BeamingMismatch = 32,
    KeySigTwoBars = 33,
    ChordsWithoutPart = 34,
    PlayAnswer = 35,
    HighlightNotes = 36
};

// Which of the engine's notations a value of the assessor is.
enum EngineScore { NoScore, CorrectScore, CompareScore };

// A library drill on one level of the fixture's questions.
struct DrillRun : TLibraryLevelDrill
{
    // The options are set before the engine is made, but the engine gets a pointer to the drill,
    // so a test may still change the drill up to the call of fill. The drill comes from the base
    // class and therefore outlives the engine member that points to it.
    explicit DrillRun(int questionNum, int topicNum = 1000001)
        : TLibraryLevelDrill({questionNum}, topicNum)
    {
        drill.options.parwriMaxChecks = 3;
        drill.options.coupoiMaxChecks = 4;
        drill.options.drumNumber = 42;
        // The beat groupings of 4/4 that beaming questions accept.
        for (const int grouping : {15, 16, 17})
            drill.options.groupings.insert(8, grouping);
        // The allowance scales the limits above: 3 part-writing checks give 4.5, which
        // fillsEveryType expects as 5, and 4 counterpoint checks give 6.
        drill.allowanceChecks = 1.5f;
        engine = std::make_unique<TGenericDrillInfo>(&drill);
    }

    // Generates the question and fills the record; false with the reason in error.
    bool fill(QString &error)
    {
        // A failure here returns with errorType still at etNoError, while a failure of getQuestion
        // below copies the type of its result. A test can tell from this which of the two steps
        // refused the question.
        error = engine->generateQuestion();
        if (!error.isEmpty())
            return false;
        // Generation has to be over by now, because the parts are cloned from the update notation
        // it loads.
        if (beamings > 0)
            setBeamings();
        if (chordsEdit)
            engine->state.entryOptions.chordsEdit = true;
        // The hook runs last, so what it changes is what getQuestion sees and neither beamings nor
        // chordsEdit can overwrite it.
        if (afterGenerate)
            afterGenerate(*engine);
        TTaskResult result;
        if (engine->getQuestion(question, assessor, result))
            return true;
        error = result.message();
        errorType = result.errorType();
        return false;
    }

    // Question generation leaves the accepted beamings to the setting checks; a beaming
    // question gets its accepted parts and groupings as those checks make them.
    void setBeamings()
    {
        // The number of parts and the number of groupings are set apart, so that a test can make
        // them disagree: beamingParts = 2 with beamings = 3 is the mismatch that failures expects
        // to be refused. The list of beams has three entries, so beamings must not exceed 3.
        auto parts = QSharedPointer<TNotationPartList>::create();
        const QStringList beams{QStringLiteral("2,2"), QStringLiteral("4"), QStringLiteral("1,3")};
        for (int i = 0; i < beamingParts; ++i) {
            // Each accepted beaming works on a clone, which leaves the part of the update notation
            // untouched when the clone is locked on the next line.
            TNotationPart *part = engine->updateNotation->parts.Part(0)->Clone(true, false, true);
            part->EditableSet(false);
            parts->Append(part);
        }
        engine->state.beamingCorrectParts = parts;
        engine->state.beamingGroupings.clear();
        // Groupings pair a beaming with the beat pattern by position: entry 0 is 2,2, entry 1 is 4
        // and entry 2 is 1,3, all over 1,1,1,1. beamingAcceptedScores relies on this order.
        for (int i = 0; i < beamings; ++i)
            engine->state.beamingGroupings.append({beams.at(i), QStringLiteral("1,1,1,1")});
    }

    // Made in the constructor and kept for the whole run, so a test can compare the filled record
    // with the state and notations it came from.
    std::unique_ptr<TGenericDrillInfo> engine;
    TDrill::Question question;
    TGenericDrillAssessor assessor;
    TErrorTypeNS::TErrorType errorType = TErrorTypeNS::etNoError;
    // Zero leaves the accepted beamings alone, and a beaming question needs both counts set before
    // fill is called.
    int beamings = 0;
    int beamingParts = 0;
    // Figured chord symbols are entered, as the question's options decide.
    bool chordsEdit = false;
    // What the test changes in the generated question before it is filled.
    std::function<void(TGenericDrillInfo &)> afterGenerate;
};

// Returns the shared pointer itself, not a copy of the score, so a comparison with the assessor
// checks that both hold the very same object. Any value without a case, NoScore among them, gives
// null, which matches an assessor that was handed no notation.
QSharedPointer<TNotationScore> engineScore(const TGenericDrillInfo &engine, int which)
{
    switch (which) {
    case CorrectScore:
        return engine.correctNotation;
    case CompareScore:
        return engine.compareCopyNotation;
    default:
        return nullptr;
    }
}

// One part of the bars with a row of jazz chord symbols above, one box on the first beat
// of each bar holding a chord of the chord library.
QByteArray jazzNotation(const QStringList &bars)
{
    // The bars have to exist before the row is inserted and the boxes are placed in it, one for
    // each entry of the list.
    TNotationScore score;
    scoreBarsFill(score, bars);
    score.RowInsert(true, 0, BW::bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
    for (int b = 0; b < bars.size(); ++b) {
        // The cast holds only because the widget asked for is a chord symbol; another widget type
        // here would need another class.
        auto *chord = static_cast<TNotationBarChord *>(widgetAdd(score, b, 0, true, 0, BW::bwtChordSymbol));
        // The number must not be 0, since 0 is how an empty box reads. With 1,
        // chordBoxesOpenForEntry can tell a cleared box from one that kept its chord.
        chord->chordNum = 1;
    }
    return score.SaveData(false);
}

// Bars of chord boxes below and no part to stand on.
QByteArray chordsWithoutParts(int bars)
{
    // The bars are added directly because there is no part whose measures could bring them along.
    // The row goes below, where the figured boxes are looked up, unlike the row of jazzNotation.
    TNotationScore score;
    for (int b = 0; b < bars; ++b)
        score.BarAdd(-1);
    score.RowInsert(false, 0, BW::bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
    for (int b = 0; b < bars; ++b) {
        auto *chord = static_cast<TNotationBarChord *>(widgetAdd(score, b, 0, false, 0, BW::bwtChordSymbol));
        chord->chordNum = 1;
    }
    return score.SaveData(false);
}

// Reduces the boxes to their flags in bar order, so that one comparison with an expected list
// checks both the number of boxes and the state of each.
QList<bool> editableStates(const QList<TNotationBarChord *> &boxes)
{
    QList<bool> states;
    for (const TNotationBarChord *box : boxes)
        states.append(box->editable);
    return states;
}

} // namespace

// Qt Test calls each private slot as a test and runs the slot of the same name ending in _data
// first to get its rows. The slots without such a partner run once.
class TstGenericDrillInfoFillNotation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void fillsEveryType_data();
    void fillsEveryType();
    void failures_data();
    void failures();
    void chordBoxesOpenForEntry_data();
    void chordBoxesOpenForEntry();
    void chordSymbolsWithoutPartGetAStaff();
    void figuredPaletteFollowsTheKey_data();
    void figuredPaletteFollowsTheKey();
    void beamingAcceptedScores();
    void typeSettings_data();
    void typeSettings();
    void playAnswer_data();
    void playAnswer();

private:
    // Adds a question on a stored notation file with the options its type needs. The returned
    // question is the one in the library, so the caller can go on to set fields such as
    // enterChordSymbolType on it.
    TContentQuestionPtr addNotationQuestion(int num, int type, int update, const TNotationContentOptions *options = nullptr,
                                            bool compare = false);

    // Opened once in initTestCase and cleared in cleanupTestCase, with each test building its own
    // DrillRun on top of it.
    TLibraryFixture mFixture;
};

// Builds the whole library: reference data first, then notation files, then questions that refer
// to the files by the numbers addFile returned. If a check fails here, Qt Test skips the test
// functions, so none of them runs on half a library.
void TstGenericDrillInfoFillNotation::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    TTaskResult result;
    // Keys and time signatures are read from the fixture's database, so this has to follow a
    // successful open.
    QVERIFY2(TTonalityData::instance().readDB(result, mFixture.database()), qPrintable(result.fullMessage()));
    QVERIFY2(TTimeSigData::readDB(result, mFixture.database()), qPrintable(result.fullMessage()));

    const int onePart = mFixture.addFile(cmtNotation, TLibraryFixture::nativeNotation({TwoBars}), QStringLiteral("one.kdml"));
    const int jazz = mFixture.addFile(cmtNotation, jazzNotation(TwoBars), QStringLiteral("jazz.kdml"));
    // The two chords, 1 and 5, match the two bars, which gives chordBoxesOpenForEntry two boxes to
    // expect below the staff.
    const int figured =
        mFixture.addFile(cmtNotation, TLibraryFixture::figuredNotation(TwoBars, {1, 5}), QStringLiteral("figured.kdml"));
    // Four voices over Roman numerals.
    TNotationScore choraleScore;
    // Two parts with two voices each make the four voices. The row of boxes is added to the loaded
    // score, since it has to sit under bars that already exist.
    choraleScore.LoadData(TLibraryFixture::nativeNotation({TwoBars, TwoBars}, {TwoBars, TwoBars}));
    choraleScore.RowInsert(false, 0, BW::bwtChordSymbol, 0, 20, TNotationAlignNS::AlignCenter);
    // Bar 0 gets chord 1 and bar 1 gets chord 5, both other than 0, so neither box counts as
    // empty.
    for (int b = 0; b < 2; ++b)
        static_cast<TNotationBarChord *>(widgetAdd(choraleScore, b, 0, false, 0, BW::bwtChordSymbol))->chordNum = b == 0 ? 1 : 5;
    const int choraleChords = mFixture.addFile(cmtNotation, choraleScore.SaveData(false), QStringLiteral("chorale.kdml"));
    const int noParts = mFixture.addFile(cmtNotation, chordsWithoutParts(2), QStringLiteral("chords.kdml"));
    const QStringList eighths{QStringLiteral("8 8 8 8 8 8 8 8"), QStringLiteral("8 8 8 8 8 8 8 8")};
    const int beamed = mFixture.addFile(cmtNotation, TLibraryFixture::nativeNotation({eighths}), QStringLiteral("eighths.kdml"));
    // The second part has one event in each bar against four in the first. It is the part that the
    // counterpoint question shows but does not open for writing.
    const int cantus = mFixture.addFile(cmtNotation,
                                        TLibraryFixture::nativeNotation({TwoBars, {QStringLiteral("1=C"), QStringLiteral("1=D")}}),
                                        QStringLiteral("cantus.kdml"));

    // With compare set, the same file is linked a second time as the correct notation, so the
    // question is assessed by comparison with what it was made from.
    TContentQuestionPtr updateJazz = addNotationQuestion(UpdateJazz, Q::UpdateNotation, jazz, nullptr, true);
    updateJazz->enterChordSymbolType = TContentQuestion::EnterChordJazz;
    updateJazz->displayFirstNote = true;
    addNotationQuestion(UpdateFigured, Q::UpdateNotation, figured, nullptr, true)->enterChordSymbolType =
        TContentQuestion::EnterChordFigured;
    addNotationQuestion(Highlight, Q::HighlightNotation, onePart)->enterHighlightType = TContentQuestion::HighlightMeasures;
    addNotationQuestion(ChordsFigured, Q::EnterChordSymbols, figured, nullptr, true)->enterChordSymbolType =
        TContentQuestion::EnterChordFigured;
    addNotationQuestion(ChordsJazz, Q::EnterChordSymbols, jazz, nullptr, true)->enterChordSymbolType =
        TContentQuestion::EnterChordJazz;

    // These options are passed in whole, so addNotationQuestion stores them without working out
    // defaults from the score. typeSettings later finds the type, the optional flag and the
    // placement above in the assessor.
    TNotationContentOptions text;
    text.noteTextType = TNotationContentOptions::NoteTextType::Radio;
    text.noteTextSelect = TNotationContentOptions::NoteTextSelect::Single;
    text.noteTextOptional = true;
    text.noteTextVAlign = TNotationTextPlacementNS::TextAbove;
    // One button a bar, the first one ticked in the answer.
    for (int bar = 0; bar < 2; ++bar) {
        TNotationBarWidgetEntry button;
        button.bar = bar;
        button.above = true;
        button.type = BW::bwtLibraryRadio;
        button.checked = bar == 0;
        text.barWidgets.append(button);
    }
    addNotationQuestion(NoteText, Q::EnterNotationText, onePart, &text);

    addNotationQuestion(Beaming, Q::EnterBeaming, beamed);
    addNotationQuestion(BeamingMismatch, Q::EnterBeaming, beamed);
    addNotationQuestion(BarLines, Q::EnterBarLines, onePart);

    // Key signature questions link to no stored file, so they skip addNotationQuestion and write
    // their options straight to the blank extract. The value 3 is the key typeSettings expects in
    // the correct notation.
    TNotationContentOptions keyOptions;
    keyOptions.keySigValue = 3;
    keyOptions.keySigPalette = true;
    TContentQuestionPtr key = mFixture.addQuestion(KeySig, Q::EnterKeySig, {{U::NotationBlank, 0}});
    key->questionExtract(U::NotationBlank)->optionsText = keyOptions.toString();
    // Set up exactly like the question before it; the second bar is added only after generation,
    // by the hook in failures.
    TContentQuestionPtr keyOnTwoBars = mFixture.addQuestion(KeySigTwoBars, Q::EnterKeySig, {{U::NotationBlank, 0}});
    keyOnTwoBars->questionExtract(U::NotationBlank)->optionsText = keyOptions.toString();

    TNotationContentOptions creative;
    creative.creative = QSharedPointer<TNotationCreativeOptions>::create();
    // The order here is notes, chords, jazz chords, whereas fillsEveryType expects chords, notes,
    // jazz chords. The test reads the modes in the order of the filled container, not in the order
    // they were selected.
    creative.creative->selectedEntryModes = {MM::EditingNotes, MM::EditingChords, MM::EditingJazzChords};
    addNotationQuestion(Creative, Q::Creative, jazz, &creative);

    // Four voices shown, the soprano rewritten.
    TNotationContentOptions fourPart;
    // Editing the starting key is what makes the assessor ask for a key, which typeSettings
    // checks. The key changes inside the piece are left at their default, and the same test
    // expects those not to be asked for.
    fourPart.figuredKeyStart = TFiguredChordsSelectionTypeNS::Edit;
    fourPart.partsUsage = TNotationContentOptions::PartsUsage::Edit;
    fourPart.partEntry(0).voice1 = TNotationContentOptions::VoiceUsage::Editable;
    fourPart.partEntry(0).voice2 = TNotationContentOptions::VoiceUsage::Active;
    fourPart.partEntry(1).voice1 = TNotationContentOptions::VoiceUsage::Active;
    fourPart.partEntry(1).voice2 = TNotationContentOptions::VoiceUsage::Active;
    addNotationQuestion(FourPart, Q::FourPartWriting, choraleChords, &fourPart, true);
    // The upper part is written over the selected cantus firmus.
    TNotationContentOptions counterpoint;
    // Only the upper part is editable. The lower one is active, so it is shown and takes part
    // without being open to the student.
    counterpoint.partsUsage = TNotationContentOptions::PartsUsage::Edit;
    counterpoint.partEntry(0).voice1 = TNotationContentOptions::VoiceUsage::Editable;
    counterpoint.partEntry(1).voice1 = TNotationContentOptions::VoiceUsage::Active;
    counterpoint.selectionAdd(1, 0, 0, 1);
    counterpoint.selectionAdd(0, 0, 0, 1);
    addNotationQuestion(Counterpoint, Q::Counterpoint, cantus, &counterpoint, true);

    // Their chord boxes go once the question is generated.
    addNotationQuestion(ChordsNoBoxes, Q::EnterChordSymbols, figured)->enterChordSymbolType =
        TContentQuestion::EnterChordFigured;
    addNotationQuestion(UpdateJazzNoBoxes, Q::UpdateNotation, jazz)->enterChordSymbolType =
        TContentQuestion::EnterChordJazz;
    // The only question here whose file has no part. It needs one added while it is filled, which
    // chordSymbolsWithoutPartGetAStaff checks.
    addNotationQuestion(ChordsWithoutPart, Q::EnterChordSymbols, noParts)->enterChordSymbolType =
        TContentQuestion::EnterChordFigured;
    // The one question with showPlayAnswer set. The other highlight questions leave it alone, so
    // they serve as the case without playback.
    addNotationQuestion(PlayAnswer, Q::HighlightNotation, onePart)->showPlayAnswer = true;
    addNotationQuestion(HighlightNotes, Q::HighlightNotation, onePart)->enterHighlightType = TContentQuestion::HighlightNotes;
}

void TstGenericDrillInfoFillNotation::cleanupTestCase()
{
    mFixture.clear();
}

// Works in three steps: link the file, store the entry options on the update extract, and for
// rule-checked types store matching options on the correct extract. Given options are taken as
// they are; without them, a type that needs an editable voice gets defaults read from the score,
// and any other type keeps the options text that addQuestion left.
TContentQuestionPtr TstGenericDrillInfoFillNotation::addNotationQuestion(int num, int type, int update,
                                                                         const TNotationContentOptions *options,
                                                                         bool compare)
{
    QList<TLibraryFixture::Link> links{{U::NotationUpdate, update}};
    if (compare)
        links.append({U::NotationCorrect, update});
    TContentQuestionPtr question = mFixture.addQuestion(num, type, links);
    if (compare)
        question->assessType = TContentQuestion::AssessCompareNotation;
    // What the setting checks of generation ask: a notated, highlighted or beamed voice is
    // editable (voice 1 of the first part, over the usage's defaults), and the items to
    // rewrite or highlight are selected (both bars).
    const bool notated = type == Q::UpdateNotation || type == Q::FourPartWriting || type == Q::Counterpoint;
    // Beaming needs an editable voice but no selection, which is why it counts as marked here and
    // is left out again where the selection is added.
    const bool marked = notated || type == Q::HighlightNotation || type == Q::EnterBeaming;
    TNotationContentOptions entry;
    if (options) {
        entry = *options;
    } else if (marked) {
        TNotationScore score;
        TTaskResult result;
        // The score is loaded from the file just linked, because the defaults depend on the parts
        // and voices it has. The two assignments after them have to come last, or the defaults
        // would overwrite the editable voice.
        TGenericDrillInfo::loadExtractNotation(result, TContentFileData::instance()->findExtract(update), score);
        TGenericDrillInfo::extractOptionDefaults(*question, U::NotationUpdate, score, entry);
        entry.partsUsage = TNotationContentOptions::PartsUsage::Edit;
        entry.partEntry(0).voice1 = TNotationContentOptions::VoiceUsage::Editable;
    }
    // Added to given options too, so a caller of the notated types need not select the bars of the
    // first part itself.
    if (marked && type != Q::EnterBeaming)
        entry.selectionAdd(0, 0, 0, 1);
    // Options take effect only as text on the extract, so later changes to the local object would
    // be lost. Nothing is written for a type that has neither given options nor a need for marks.
    if (options || marked)
        question->questionExtract(U::NotationUpdate)->optionsText = entry.toString();
    // The rule-checked answers are compared in the voices the student writes.
    if (compare && (type == Q::FourPartWriting || type == Q::Counterpoint)) {
        // Only the usage of the parts is copied, not the whole entry, so the correct notation is
        // read in the same voices without taking over the selection or other entry settings.
        TNotationContentOptions correct;
        correct.partsUsage = TNotationContentOptions::PartsUsage::Edit;
        correct.parts = entry.parts;
        question->questionExtract(U::NotationCorrect)->optionsText = correct.toString();
    }
    return question;
}

// What every notation-entry question gets: its own copy of the update notation in the entry
// mode of the type, the chord-entry modes, and the assessor's notations.
void TstGenericDrillInfoFillNotation::fillsEveryType_data()
{
    // Qt Test requires the type of each value to match its column exactly, so the enumerators in
    // the rows are cast to int. Leaving out a cast compiles but stops the test when the row is
    // built.
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<int>("mouseMode"); // -1: the update notation's
    QTest::addColumn<QList<int>>("entryModes"); // -1: the update notation's mode
    QTest::addColumn<bool>("figured");
    QTest::addColumn<bool>("jazzSymbols");
    QTest::addColumn<int>("assessorScore");
    QTest::addColumn<int>("compareScore");

    // Stored as int so they fit both the mouseMode column and the lists of modes without a cast in
    // every row.
    const int figured = MM::DrillFiguredChords;
    const int jazz = MM::DrillJazzChords;
    QTest::newRow("update, jazz symbols") << int(UpdateJazz) << -1 << QList<int>{-1, jazz} << false << true
                                          << int(CompareScore) << int(CompareScore);
    QTest::newRow("update, figured symbols") << int(UpdateFigured) << -1 << QList<int>{-1, figured} << true << false
                                             << int(CompareScore) << int(CompareScore);
    QTest::newRow("highlight bars") << int(Highlight) << int(MM::HighlightEventBG) << QList<int>{} << false << false
                                    << int(CorrectScore) << int(NoScore);
    QTest::newRow("highlight notes") << int(HighlightNotes) << int(MM::HighlightEventFG) << QList<int>{} << false
                                     << false << int(CorrectScore) << int(NoScore);
    // The same mode is expected twice, since the filled question holds two entries with equal
    // values and the comparison does not fold them together. A list with a single entry would
    // fail.
    QTest::newRow("chord symbols, figured") << int(ChordsFigured) << figured << QList<int>{figured, figured} << true
                                            << false << int(CompareScore) << int(NoScore);
    QTest::newRow("chord symbols, jazz") << int(ChordsJazz) << jazz << QList<int>{jazz, jazz} << false << true
                                         << int(CompareScore) << int(NoScore);
    QTest::newRow("note texts") << int(NoteText) << -1 << QList<int>{} << false << false << int(CorrectScore)
                                << int(NoScore);
    QTest::newRow("beaming") << int(Beaming) << int(MM::EditingBeamingHard) << QList<int>{} << false << false
                             << int(CorrectScore) << int(NoScore);
    QTest::newRow("bar lines") << int(BarLines) << int(MM::EditingBarLines) << QList<int>{} << false << false
                               << int(CorrectScore) << int(NoScore);
    QTest::newRow("key signature") << int(KeySig) << int(MM::EditingKeySig) << QList<int>{} << false << false
                                   << int(CorrectScore) << int(NoScore);
    QTest::newRow("creative") << int(Creative) << -1 << QList<int>{MM::EditingChords, MM::EditingNotes, MM::EditingJazzChords}
                              << false << true << int(CorrectScore) << int(NoScore);
    QTest::newRow("four-part writing") << int(FourPart) << -1 << QList<int>{-1, figured} << true << false
                                       << int(CompareScore) << int(CompareScore);
    // Assessed by comparison like four-part writing, but without chord boxes in its file, so no
    // chord-entry mode and no figured settings are expected.
    QTest::newRow("counterpoint") << int(Counterpoint) << -1 << QList<int>{} << false << false << int(CompareScore)
                                  << int(CompareScore);
}

// Fills one question of each kind and checks the record field by field. The rows hold what differs
// between types; what follows from the type alone, such as the palette or the check button, is
// worked out in the body.
void TstGenericDrillInfoFillNotation::fillsEveryType()
{
    QFETCH(int, questionNum);
    QFETCH(int, mouseMode);
    QFETCH(QList<int>, entryModes);
    QFETCH(bool, figured);
    QFETCH(bool, jazzSymbols);
    QFETCH(int, assessorScore);
    QFETCH(int, compareScore);

    DrillRun run(questionNum);
    // Without this the beaming question would reach filling with no accepted beamings, as
    // generation does not set them.
    if (questionNum == Beaming)
        run.beamings = run.beamingParts = 2;
    QString error;
    QVERIFY2(run.fill(error), qPrintable(error));
    const TGenericDrillInfo &engine = *run.engine;
    const Q &question = run.question;
    QVERIFY(question.submitEnabled);
    QCOMPARE(int(question.questionType), engine.state.question->questionType);

    // The student's score is a copy: editing it leaves the update notation as loaded.
    QVERIFY(question.notation);
    QVERIFY(engine.updateNotation);
    QVERIFY(question.notation != engine.updateNotation);
    // The counts show that the copy is complete, while the check before it shows that it is a
    // separate object. Either alone would let an empty score or a shared one through.
    QCOMPARE(question.notation->PartCount(), engine.updateNotation->PartCount());
    QCOMPARE(question.notation->BarCount(), engine.updateNotation->BarCount());
    QCOMPARE(question.notation->mouseMode, mouseMode < 0 ? engine.updateNotation->mouseMode : mouseMode);
    QCOMPARE(question.notation->jazzSymbolMap, engine.state.jazzChordSymbols);
    QCOMPARE(question.notation->defaultInstruments, engine.state.question->playPianoInstead);
    const int type = engine.state.question->questionType;
    // Only these five types take over the palette flags of the engine. For the others the mask has
    // to be 0, even when the engine holds flags.
    const bool enginePalette = type == Q::UpdateNotation || type == Q::Creative || type == Q::FourPartWriting
        || type == Q::Counterpoint || type == Q::EnterKeySig;
    QCOMPARE(question.notation->libraryPalette.mask, enginePalette ? engine.paletteFlags.mask : quint64(0));

    QList<int> expectedModes;
    // The placeholder can be replaced only now, because the mode of the update notation is known
    // once the question is generated. For the row with -1 and jazz this gives the score's own mode
    // followed by the jazz mode. The const view keeps the loop from detaching the list.
    for (int mode : std::as_const(entryModes))
        expectedModes.append(mode < 0 ? engine.updateNotation->mouseMode : mode);
    QCOMPARE(question.creativeEditModes.values(), expectedModes);
    // Options and modes go together: a question with no entry modes must carry no creative
    // options, and one with modes must have them, even if its type is not creative.
    QCOMPARE(bool(question.creativeOptions), !expectedModes.isEmpty());
    QCOMPARE(question.figuredParams.has_value(), figured);
    QCOMPARE(question.jazzChordSymbols.isEmpty(), !jazzSymbols);
    if (jazzSymbols)
        QCOMPARE(question.jazzChordSymbols, engine.state.jazzChordSymbols);

    const bool checks = type == Q::FourPartWriting || type == Q::Counterpoint;
    QCOMPARE(question.checkAnswerLabel, checks ? QStringLiteral("Check My Answer") : QString());
    // Three part-writing checks and four counterpoint checks, at an allowance of 1.5.
    QCOMPARE(question.checkAnswerRemaining, type == Q::FourPartWriting ? 5 : type == Q::Counterpoint ? 6 : 0);

    // These compare pointers, so an equal copy of the right score would fail. The assessor has to
    // hold the notation the engine keeps.
    QCOMPARE(run.assessor.notation(), engineScore(engine, assessorScore));
    QCOMPARE(run.assessor.notationCompare(), engineScore(engine, compareScore));
}

// A question that reaches filling in a state its set-up should not have left: the part
// that broke it is named in the fixture's row.
enum Breakage { Intact, CreativeOptionsLost, CorrectNotationLost, SecondBar, ChordBoxesLost };

// Each row names a question, the damage done to it after generation and the exact message
// expected. The same message is expected for both questions that lose their boxes, although their
// types differ.
void TstGenericDrillInfoFillNotation::failures_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<int>("breakage");
    QTest::addColumn<QString>("error");

    const QString empty = QStringLiteral("Enter chord symbols - chord list is empty.");
    QTest::newRow("chord symbols without boxes") << int(ChordsNoBoxes) << int(ChordBoxesLost) << empty;
    QTest::newRow("update with jazz entry, no boxes") << int(UpdateJazzNoBoxes) << int(ChordBoxesLost) << empty;
    // Nothing is broken by the hook here. The fault lies in the counts set by the test, three
    // groupings for two parts, and the message quotes both numbers.
    QTest::newRow("three groupings for two beamings")
        << int(BeamingMismatch) << int(Intact) << QStringLiteral("EnterBeaming correct groupings count 3 != partCount 2.");
    QTest::newRow("key signature over two bars")
        << int(KeySigTwoBars) << int(SecondBar) << QStringLiteral("EnterKeySig expects single part and measure.");
    // Uses the question that fills without error in fillsEveryType, so the missing answer is the
    // only difference between passing and failing.
    QTest::newRow("key signature without its answer")
        << int(KeySig) << int(CorrectNotationLost) << QStringLiteral("EnterKeySig has not been setup correctly.");
    QTest::newRow("creative without its options")
        << int(Creative) << int(CreativeOptionsLost) << QStringLiteral("Creative options missing.");
}

void TstGenericDrillInfoFillNotation::failures()
{
    QFETCH(int, questionNum);
    QFETCH(int, breakage);
    QFETCH(QString, error);

    DrillRun run(questionNum);
    if (questionNum == BeamingMismatch) {
        run.beamings = 3;
        run.beamingParts = 2;
    }
    // The hook is stored and runs later inside fill, so it captures breakage by value. It changes
    // only the engine of this run, which leaves the library question whole for the tests after it.
    run.afterGenerate = [breakage](TGenericDrillInfo &engine) {
        switch (breakage) {
        case SecondBar:
            // The measures are brought into line after the bar is added, so the score that reaches
            // filling has two bars throughout and is refused for that reason.
            engine.updateNotation->BarAdd(-1);
            engine.updateNotation->PartsMeasuresEqualize();
            break;
        case CorrectNotationLost:
            engine.correctNotation.reset();
            break;
        case CreativeOptionsLost:
            engine.state.entryOptions.creative.reset();
            break;
        case ChordBoxesLost:
            // Jazz boxes lie above and figured ones below, so clearing both sides lets one
            // breakage serve either question.
            for (const bool above : {false, true})
                engine.updateNotation->RowsOfTypeDelete(above, BW::bwtChordSymbol);
            break;
        default:
            break;
        }
    };
    QString text;
    QVERIFY(!run.fill(text));
    QCOMPARE(text, error);
    // This also shows that generation succeeded and filling refused the question, since a failed
    // generation leaves the type at etNoError.
    QCOMPARE(run.errorType, TErrorTypeNS::etGeneralError);
}

// Which chord boxes the student fills in: with the first chord given it stays shut, and the
// given chord is not cleared.
void TstGenericDrillInfoFillNotation::chordBoxesOpenForEntry_data()
{
    // The above column says on which side the boxes are looked for: true for jazz files, false for
    // figured ones. The editable list has one flag for each of the two bars.
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<bool>("above");
    QTest::addColumn<bool>("displayFirst");
    QTest::addColumn<bool>("chordsEdit");
    QTest::addColumn<QList<bool>>("editable");

    QTest::newRow("jazz, first chord given") << int(UpdateJazz) << true << true << false << QList<bool>{false, true};
    QTest::newRow("jazz, all entered") << int(ChordsJazz) << true << false << false << QList<bool>{true, true};
    QTest::newRow("figured, first chord given") << int(ChordsFigured) << false << true << true << QList<bool>{false, true};
    QTest::newRow("figured, all entered") << int(UpdateFigured) << false << false << true << QList<bool>{true, true};
    // The same question as two rows before, now with chordsEdit off: both boxes stay shut, and by
    // the rule in the test body they keep their chords.
    QTest::newRow("figured, chords not entered") << int(ChordsFigured) << false << false << false
                                                 << QList<bool>{false, false};
    QTest::newRow("creative, jazz mode") << int(Creative) << true << false << false << QList<bool>{true, true};
}

void TstGenericDrillInfoFillNotation::chordBoxesOpenForEntry()
{
    QFETCH(int, questionNum);
    QFETCH(bool, above);
    QFETCH(bool, displayFirst);
    QFETCH(bool, chordsEdit);
    QFETCH(QList<bool>, editable);

    // This is the shared library question, so the flag is changed before the run is made and
    // restored by the guard. The guard matters because a failed check returns from the function
    // early and would otherwise leave the flag set for later tests.
    TContentQuestionPtr library = TContentQuestionData::instance()->findQuestion(questionNum);
    const bool displayFirstBefore = library->displayFirstNote;
    library->displayFirstNote = displayFirst;
    const auto restore = qScopeGuard([&] { library->displayFirstNote = displayFirstBefore; });
    DrillRun run(questionNum);
    run.chordsEdit = chordsEdit;
    QString error;
    QVERIFY2(run.fill(error), qPrintable(error));
    TNotationScore &score = *run.question.notation;
    const int row = score.RowIndexOf(above, BW::bwtChordSymbol);
    QVERIFY(row >= 0);
    const QList<TNotationBarChord *> boxes = score.BarChordList(above, row);
    // Has to come before the loop, because it also proves that both lists have the same length and
    // the index into editable stays in range.
    QCOMPARE(editableStates(boxes), editable);
    // A box is expected to be empty exactly when the student fills it in, except in the creative
    // question, whose boxes are open but keep their chords. With the flags false, true of the
    // first row, box 0 still holds chord 1 and box 1 reads 0.
    for (qsizetype i = 0; i < boxes.size(); ++i)
        QCOMPARE(boxes.at(i)->ChordNum() == 0, editable.at(i) && questionNum != Creative);
    // The update notation keeps its chords for the next presentation.
    const int updateRow = run.engine->updateNotation->RowIndexOf(above, BW::bwtChordSymbol);
    // Clearing is done on the student's copy. If it reached the update notation, the same question
    // shown again would have no first chord to give.
    for (const TNotationBarChord *box : run.engine->updateNotation->BarChordList(above, updateRow))
        QVERIFY(box->ChordNum() != 0);
}

// The file has two bars of boxes and no part, so the staff checked here can only come from
// filling: one line, a percussion clef and no key signature, with a measure for each bar. The two
// boxes must survive the addition.
void TstGenericDrillInfoFillNotation::chordSymbolsWithoutPartGetAStaff()
{
    DrillRun run(ChordsWithoutPart);
    QString error;
    QVERIFY2(run.fill(error), qPrintable(error));
    TNotationScore &score = *run.question.notation;
    QCOMPARE(score.PartCount(), 1);
    const TNotationPart *part = score.parts.Part(0);
    QVERIFY(!part->keySigDraw);
    QCOMPARE(part->clefType, int(TClefTypeNS::ctPercussion));
    QCOMPARE(part->staffLines, 1);
    QCOMPARE(part->MeasureCount(), score.BarCount());
    QCOMPARE(score.BarChordList(false, score.RowIndexOf(false, BW::bwtChordSymbol)).size(), 2);
}

// Two rows are enough, as the test sets both chord lists each time and changes only the key they
// are chosen by.
void TstGenericDrillInfoFillNotation::figuredPaletteFollowsTheKey_data()
{
    QTest::addColumn<int>("tonality");
    QTest::addColumn<bool>("minor");

    QTest::newRow("major key") << int(TTonalityNS::tonMajor) << false;
    QTest::newRow("minor key") << int(TTonalityNS::tonHarmonicMinor) << true;
}

// Calls generateQuestion and getQuestion itself instead of fill, setting the engine's state
// between them. The key is changed on the update notation, which exists only after generation.
void TstGenericDrillInfoFillNotation::figuredPaletteFollowsTheKey()
{
    QFETCH(int, tonality);
    QFETCH(bool, minor);

    DrillRun run(ChordsFigured);
    QCOMPARE(run.engine->generateQuestion(), QString());
    // The lists share no chord, so the palette shows clearly which one was picked: 1, 4, 5 for the
    // major key and 2, 6 for the minor one.
    run.engine->state.figuredMajorChords = {1, 4, 5};
    run.engine->state.figuredMinorChords = {2, 6};
    run.engine->state.figuredModsAction = TFiguredChordsSelectionTypeNS::Edit;
    run.engine->state.entryOptions.allowPivot = true;
    run.engine->updateNotation->keyTonality = tonality;
    run.drill.assessInversions = false;
    TTaskResult result;
    QVERIFY2(run.engine->getQuestion(run.question, run.assessor, result), qPrintable(result.fullMessage()));
    QVERIFY(run.question.figuredParams);
    const PrepareFiguredParams &params = *run.question.figuredParams;
    QCOMPARE(params.majorChords, (QList<int>{1, 4, 5}));
    QCOMPARE(params.minorChords, (QList<int>{2, 6}));
    // Both lists are passed on in the parameters whatever the key; only the palette offered to the
    // student depends on it.
    QCOMPARE(run.question.figuredChordsPalette, minor ? params.minorChords : params.majorChords);
    QCOMPARE(params.modsAction, TFiguredChordsSelectionTypeNS::Edit);
    QVERIFY(params.allowPivot);
    // Not set by this test, unlike allowPivot, so the pair shows that the two settings are carried
    // separately.
    QVERIFY(!params.allowDirect);
    QVERIFY(!params.assessInversions);
    QVERIFY(run.assessor.figuredModsEnter());
}

// Checks that the parts prepared by setBeamings end up as separate one-part scores in the
// assessor, each with its own beaming, in the order in which they were listed.
void TstGenericDrillInfoFillNotation::beamingAcceptedScores()
{
    DrillRun run(Beaming);
    run.beamings = run.beamingParts = 2;
    QString error;
    QVERIFY2(run.fill(error), qPrintable(error));
    // The student's score is spaced at 2 and the accepted ones further down at 1, so the setting
    // must not be copied from one to the other.
    QCOMPARE(run.question.notation->minimumEventSpacing, 2);
    // The number comes from options.drumNumber, set in the constructor of DrillRun.
    QCOMPARE(run.assessor.beamingDrum(), 42);
    const QList<QSharedPointer<TNotationScore>> accepted = run.assessor.beamingCorrect();
    QCOMPARE(accepted.size(), 2);
    // The first two entries of the list in setBeamings. Changing the order there means changing it
    // here.
    const QStringList beams{QStringLiteral("2,2"), QStringLiteral("4")};
    for (qsizetype i = 0; i < accepted.size(); ++i) {
        const TNotationScore &score = *accepted.at(i);
        QCOMPARE(score.defaultBeamGrouping, beams.at(i));
        QCOMPARE(score.defaultBeatGrouping, QStringLiteral("1,1,1,1"));
        QCOMPARE(score.minimumEventSpacing, 1);
        QCOMPARE(score.PartCount(), 1);
        QCOMPARE(score.BarCount(), run.engine->updateNotation->BarCount());
        const TNotationPart *part = score.parts.Part(0);
        for (int m = 0; m < part->MeasureCount(); ++m) {
            const TNotationVoice *voice = part->MeasureAt(m)->VoiceAt(0);
            // An empty voice would let the loop over events pass without checking anything.
            QVERIFY(voice->Count() > 0);
            // setBeamings locks its parts, so events that are editable here show that filling
            // opened them again in the accepted scores.
            for (int e = 0; e < voice->Count(); ++e)
                QVERIFY(voice->Event(e)->editable);
        }
        // Each accepted beaming is a part of its own, not the one the engine keeps.
        QVERIFY(score.parts.Part(0) != run.engine->state.beamingCorrectParts->Part(int(i)));
    }
}

// The settings one type hands on, as the assessor stores them and the score carries them.
void TstGenericDrillInfoFillNotation::typeSettings_data()
{
    QTest::addColumn<int>("questionNum");

    QTest::newRow("highlight") << int(Highlight);
    QTest::newRow("note texts") << int(NoteText);
    QTest::newRow("bar lines") << int(BarLines);
    QTest::newRow("key signature") << int(KeySig);
    QTest::newRow("creative") << int(Creative);
    QTest::newRow("four-part writing") << int(FourPart);
}

// One body serves all rows and branches on the question, so each case reads only the settings its
// own type hands on.
void TstGenericDrillInfoFillNotation::typeSettings()
{
    QFETCH(int, questionNum);

    DrillRun run(questionNum);
    // Set before fill, since the rules are passed to the assessor while the record is filled. It
    // is set for every row, but only the four-part case reads it back.
    run.drill.partWritingRules = QByteArrayLiteral("{\"rules\":[]}");
    QString error;
    QVERIFY2(run.fill(error), qPrintable(error));
    const TGenericDrillInfo &engine = *run.engine;
    const TGenericDrillAssessor &assessor = run.assessor;
    TNotationScore &score = *run.question.notation;
    switch (questionNum) {
    case Highlight: {
        const int mode = engine.state.question->getHighlightSelectMode();
        QCOMPARE(score.selectShowMode, mode);
        // The question highlights measures, so the mode for notes would be wrong even if score and
        // question agreed on it. The loop after it makes sure that no measure starts out
        // highlighted, which would give the answer away.
        QVERIFY(mode != TNotationSelectModeNS::SelectModeHighlightNotes);
        for (int m = 0; m < score.parts.Part(0)->MeasureCount(); ++m)
            QVERIFY(!score.parts.Part(0)->MeasureAt(m)->highlighted);
        break;
    }
    case NoteText:
        QCOMPARE(assessor.noteTextType(), TNotationContentOptions::NoteTextType::Radio);
        QVERIFY(assessor.noteTextOptional());
        QVERIFY(assessor.noteTextAbove());
        QVERIFY(score.libraryTextOptional);
        // The options ask for a single choice, and this is the form in which the score carries it.
        QVERIFY(score.selectModeExclusive);
        break;
    case BarLines:
        QVERIFY(score.sizeBarsToEvents);
        break;
    case KeySig:
        // The student changes the signature of the first measure in place, so that measure has to
        // be editable, while the expected value 3 stays in the correct notation.
        QCOMPARE(score.parts.Part(0)->MeasureAt(0)->keySig.editMode, int(TNotationKeySigEditModeNS::KeySigEditEditable));
        QCOMPARE(engine.correctNotation->KeySigSigned(), 3);
        break;
    case Creative:
        // The creative options are the question's own, shared with the engine.
        QCOMPARE(run.question.creativeOptions, engine.state.entryOptions.creative);
        // Compared with the engine's own container, not with a fixed list; fillsEveryType checks
        // the actual modes.
        QCOMPARE(run.question.creativeEditModes, engine.creativeEditModes);
        break;
    case FourPart:
        QCOMPARE(assessor.parwriRuleset(), run.drill.partWritingRules);
        // The pair follows from the options of the question, where only the starting key is set to
        // Edit. figuredPaletteFollowsTheKey covers the opposite case, with the key changes set to
        // Edit.
        QVERIFY(assessor.figuredKeyEnter());
        QVERIFY(!assessor.figuredModsEnter());
        QCOMPARE(run.question.figuredParams->startKeyAction, TFiguredChordsSelectionTypeNS::Edit);
        QCOMPARE(assessor.scoringMode(), engine.state.scoringMode);
        break;
    default:
        // Reached when a row is added without a case, which would otherwise pass without checking
        // a single setting.
        QFAIL("no row for the question");
    }
}

// The metronome depends on a setting of the drill and the mixer on the topic, so each row turns on
// at most one of them.
void TstGenericDrillInfoFillNotation::playAnswer_data()
{
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<bool>("metronome");
    QTest::addColumn<bool>("mixer");

    QTest::newRow("plain topic") << 1000001 << false << false;
    QTest::newRow("with the metronome on") << 1000001 << true << false;
    QTest::newRow("four-part topic") << 213 << false << true;
}

void TstGenericDrillInfoFillNotation::playAnswer()
{
    QFETCH(int, topicNum);
    QFETCH(bool, metronome);
    QFETCH(bool, mixer);

    DrillRun run(PlayAnswer, topicNum);
    run.drill.useMetronome = metronome;
    // The beat and the mixer options are set in every row, including those that expect neither. A
    // missing metronome or mixer is then due to the flag or the topic, not to options left unset.
    run.drill.options.metronomeBeat = 33;
    run.drill.options.mixerAvailable = 2;
    run.drill.options.mixerMinVolume = 60;
    QString error;
    QVERIFY2(run.fill(error), qPrintable(error));
    // Has to hold before the reference on the next line is taken, as playAnswer may be empty.
    QVERIFY(run.question.playAnswer);
    const TDrill::PlayNotationParams &play = *run.question.playAnswer;
    QCOMPARE(play.metronome.has_value(), metronome);
    if (metronome)
        QCOMPARE(play.metronome->beat, 33);
    QCOMPARE(play.mixer.has_value(), mixer);
    if (mixer) {
        QCOMPARE(play.mixer->mode, MidiMixer::Params::Mode::SingleMute);
        QCOMPARE(play.mixer->minVolume, 60);
        // The mode and the volume are settled while filling, but no channels are listed at this
        // stage.
        QVERIFY(play.mixer->channels.isEmpty());
    }

    // Without the setting there is nothing to play the answer with.
    DrillRun plain(Highlight, topicNum);
    // Runs the same kind of question on the same topic, so the missing playback can only come from
    // showPlayAnswer being off. For topic 213 this also shows that the mixer alone does not bring
    // it about.
    QVERIFY2(plain.fill(error), qPrintable(error));
    QVERIFY(!plain.question.playAnswer);
}

// Supplies main, which creates the application object and runs the slots of the class. The class
// is declared in a source file, so the generated meta-object code has to be included after it.
QTEST_MAIN(TstGenericDrillInfoFillNotation)
#include "tst_generic_drill_info_fill_notation.moc"
