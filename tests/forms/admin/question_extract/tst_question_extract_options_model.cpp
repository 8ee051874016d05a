// What the extract options dialog writes back into the link and the question, the rules of
// its controls, a question that may only be viewed, and the check before it closes.

#include "support/extract_options_fixture.h"

#include "topics/drill/drill_question.h"
#include "widget/value/combo_box.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

namespace {

// The offset of the second quarter note of a bar.
constexpr int QuarterTicks = 2400;

using Q = TDrill::Question;
using U = TQuestionExtract;
using Options = TNotationContentOptions;
using Usage = Options::VoiceUsage;

// Fills one part entry from two voice usages. In a score these are voice indices 0 and 1, so
// voice1 here is the voice at index 0. Percussion is off unless asked for.
Options::PartEntry part(Usage voice1, Usage voice2, bool percussion = false)
{
    Options::PartEntry entry;
    entry.voice1 = voice1;
    entry.voice2 = voice2;
    entry.percussion = percussion;
    return entry;
}

// The entry is filled by position. All five arguments are plain ints, so swapping two of them, or
// reordering the members of SelectionEntry, would still compile and quietly change what the tests
// select.
Options::SelectionEntry range(int partIndex, int voice, int measure, int first, int last)
{
    return {partIndex, voice, measure, first, last};
}

} // namespace

// The tests share one pattern. Each adds its own question over a shared extract, opens a dialog on
// it, works the controls found by object name, calls SelectionModelGet to write the choices back,
// and reads the stored text again through parsedOptions. Because controls are looked up by name,
// renaming a widget in the dialog's form makes findChild return null and breaks the test that uses
// it.
class tst_QuestionExtractOptionsModel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the private slots by name: initTestCase once before the first test,
    // cleanupTestCase once after the last, and a slot ending in _data before the test it is named
    // after, to supply its rows.
    void initTestCase();
    void cleanupTestCase();
    void roundTrip_data();
    void roundTrip();
    void olderTextIsRewritten();
    void partOutsideScoreDropped();
    void selectionCombos();
    void notesWidth_data();
    void notesWidth();
    void allowedVoices_data();
    void allowedVoices();
    void selectionsFromQuestion();
    void barLinesQuestion();
    void onePartScore();
    void missingDefaults();
    void viewOnly();
    void textItems();
    void languageChange();
    void playKeepsChoices();
    void enteredKeySymbols_data();
    void enteredKeySymbols();
    void closeCheck_data();
    void closeCheck();

private:
    // The usage must be the one the question was added with, since the dialog is given the
    // question's link for that usage. The defaults flag asks for default options instead of stored
    // ones; missingDefaults is the test that sets it.
    TQuestionExtractOptions *openDialog(TQuestionExtractOptions &dialog, const TContentQuestionPtr &question,
                                        U::TExtractUsage usage, const TContentExtractPtr &source,
                                        bool defaults = false);

    // Declared before the extracts, so it is destroyed after them. It numbers questions from 701
    // upwards, so questions added by different tests or data rows do not collide.
    TExtractOptionsFixture fixture;
    // Two parts of two voices with every kind of row; one part alone; a treble and bass score
    // from MusicXML.
    TContentExtractPtr fullExtract;
    // The extracts are made once and used again by many tests. What a test chooses goes into its
    // own question's link, so tests do not depend on each other's choices.
    TContentExtractPtr onePartExtract;
    TContentExtractPtr pianoExtract;
};

// Opens the library and session first, because adding an extract needs the store. When a check
// here fails, Qt Test runs none of the tests, so they can use the fixture and the extracts without
// checking them again.
void tst_QuestionExtractOptionsModel::initTestCase()
{
    QString error;
    QVERIFY2(fixture.open(error), qPrintable(error));
    // Four bars by default, with two rows above the staff (chord symbols, labels) and three below
    // (figured bass, labels, chord symbols). The row options in the round trip, such as
    // textAboveShown and jazzChordsShown, then have rows in the score to act on.
    TExtractScoreSpec full;
    full.parts = 2;
    full.secondVoice = true;
    full.chordAbove = true;
    full.chordBelow = true;
    full.figuredBass = true;
    full.labelAbove = true;
    full.labelBelow = true;
    fullExtract = fixture.addNotation(extractNative(full));
    // The default spec gives one part of four bars with voice 1 alone and no rows. textItems
    // relies on the missing rows and on the bar count of 4.
    onePartExtract = fixture.addNotation(extractNative(TExtractScoreSpec()));
    TExtractScoreSpec piano;
    piano.parts = 2;
    // Takes effect only with two or more parts, so the part count above must stay at 2 for the
    // names, the brace and the bass clef to be written.
    piano.trebleBass = true;
    pianoExtract = fixture.addNotation(extractMusicXml(piano), QStringLiteral("piano.musicxml"));
    // addQuestion reads extractNum from the extract without a null check, so a failed import has
    // to stop the run here.
    QVERIFY(fullExtract && onePartExtract && pianoExtract);
}

void tst_QuestionExtractOptionsModel::cleanupTestCase()
{
    fixture.library.clear();
}

TQuestionExtractOptions *tst_QuestionExtractOptionsModel::openDialog(TQuestionExtractOptions &dialog,
                                                                     const TContentQuestionPtr &question,
                                                                     U::TExtractUsage usage,
                                                                     const TContentExtractPtr &source, bool defaults)
{
    // Hands over the link that addQuestion created for this usage. The dialog later writes into
    // that same link, which is why tests read the result from the question and not from the
    // dialog.
    dialog.showQuestionExtract(fixture.session.get(), question, question->questionExtract(usage), source, defaults,
                               false);
    return &dialog;
}

// Each row holds options the dialog can reproduce exactly. A field it would normalise has to hold
// the normalised value already, or the text comparison in roundTrip fails. When adding a row,
// check which controls the usage offers.
void tst_QuestionExtractOptionsModel::roundTrip_data()
{
    QTest::addColumn<int>("usage");
    QTest::addColumn<int>("questionType");
    QTest::addColumn<int>("highlightType");
    QTest::addColumn<Options>("options");

    Options update;
    update.partsUsage = Options::PartsUsage::Edit;
    update.parts = {part(Usage::Editable, Usage::Active), part(Usage::Active, Usage::NotActive)};
    // The second range uses tick offsets: with QuarterTicks at 2400 it runs from 2400 to 4800, one
    // and two quarter notes into the bar. The first has -1 as its start, so both forms go through
    // the dialog.
    update.selections = {range(0, 0, 1, -1, 2), range(0, 0, 3, QuarterTicks, 2 * QuarterTicks)};
    update.selectionsAction = Options::SelectionsAsBlanks;
    update.checkBarLength = false;
    // Hidden: the three radio buttons store no thickness then.
    update.finalBarLineShown = false;
    update.finalBarLineThick = false;
    update.notesAlign = TNotationJustifyNS::JustifySingleLeft;
    // A stretch above zero is what lets the left alignment survive. With minimum width and a
    // stretch of 0 the dialog stores JustifySingleNone instead, as the first row of
    // notesWidth_data shows.
    update.minimumStretch = 20;
    update.figuredKeyStart = TFiguredChordsSelectionTypeNS::Show;
    update.figuredKeyMods = TFiguredChordsSelectionTypeNS::Edit;
    update.jazzChordsShown = false;
    update.textBelowShown = false;
    update.gradingHints = QStringLiteral("Listen to the bass");
    update.feedbackCorrect = QStringLiteral("Well done");
    QTest::newRow("updated notation: blanks, left aligned, key symbols entered")
        << int(U::NotationUpdate) << int(Q::UpdateNotation) << 0 << update;

    // Copied from the row above, so the parts, the ranges, the hidden rows and the unchecked bar
    // length also pass through with a locked display.
    Options locked = update;
    // In the dialog this value takes two combo boxes: comboSelections stands on its entry 100 and
    // comboLocked holds the rhythm choice. The text stores just the resulting action, so loading
    // has to split it again.
    locked.selectionsAction = Options::SelectionsRhythmStatic;
    locked.finalBarLineShown = true;
    locked.finalBarLineThick = false;
    // No alignment and no stretch belong together here. Keeping the left alignment with a stretch
    // of 0 would come back as JustifySingleNone and break the round trip.
    locked.notesAlign = TNotationJustifyNS::JustifySingleNone;
    locked.minimumStretch = 0;
    QTest::newRow("updated notation: rhythm locked, minimum width, thin-thin end")
        << int(U::NotationUpdate) << int(Q::UpdateNotation) << 0 << locked;

    Options shown;
    shown.partsUsage = Options::PartsUsage::View;
    shown.parts = {part(Usage::Active, Usage::Active), part(Usage::NotActive, Usage::Active)};
    shown.selections = {range(1, 1, 0, -1, 0)};
    // Highlighting is offered for a shown notation but not for an updated one, as selectionCombos
    // checks, so this action can only round trip in a row with a usage like NotationShow.
    shown.selectionsAction = Options::SelectionsHighlight;
    shown.clefsShown = false;
    shown.keySigShown = false;
    shown.timeSigShown = false;
    shown.staffLinesShown = false;
    shown.barRestsShown = false;
    shown.zoomShown = false;
    shown.partNamesShown = false;
    shown.barLinesShown = false;
    shown.accidentalsAsOneBar = false;
    shown.systemLineShown = false;
    shown.showFiguredBass = false;
    shown.textAboveShown = false;
    QTest::newRow("shown notation: highlighted voice, display elements hidden")
        << int(U::NotationShow) << int(Q::EnterText) << 0 << shown;

    Options played;
    played.partsUsage = Options::PartsUsage::Play;
    // The third argument marks part 0 as percussion, which is the rhythm-only part of the row
    // name. Part 1 leaves the flag off, so the row also catches a flag that spreads to the other
    // part.
    played.parts = {part(Usage::Active, Usage::NotActive, true), part(Usage::NotActive, Usage::Active)};
    // Where the selections combo is not offered, its first entry is what is stored.
    played.selectionsAction = Options::SelectionsAsRests;
    // A played notation has no row strips: a row is stored as shown when the score has it.
    played.showFiguredBass = true;
    QTest::newRow("played notation: a rhythm-only part") << int(U::NotationPlay) << int(Q::EnterText) << 0 << played;

    Options bars;
    bars.partsUsage = Options::PartsUsage::View;
    bars.parts = {part(Usage::Active, Usage::Active), part(Usage::Active, Usage::NotActive)};
    bars.selectionsAction = Options::SelectionsAsRests;
    // The voice is -1 in both entries, and the same measure and offsets are listed once for each
    // part, so the selection belongs to bars and not to a single voice.
    bars.selections = {range(0, -1, 1, -1, 2), range(1, -1, 1, -1, 2)};
    QTest::newRow("highlighted bars") << int(U::NotationUpdate) << int(Q::HighlightNotation)
                                      << int(TContentQuestion::HighlightBars) << bars;

    Options assessed;
    assessed.partsUsage = Options::PartsUsage::Edit;
    // The editable voice is the second one and part 1 has nothing active. A dialog that mixed up
    // the voices, or dropped a part without active voices, would fail here.
    assessed.parts = {part(Usage::Active, Usage::Editable), part(Usage::NotActive, Usage::NotActive)};
    assessed.selectionsAction = Options::SelectionsAsRests;
    QTest::newRow("correct notation: an assessed voice") << int(U::NotationCorrect) << int(Q::UpdateNotation) << 0
                                                          << assessed;
}

// A text in the current form comes back as it was: the same options, the same text, and the
// link and the question are not marked modified.
void tst_QuestionExtractOptionsModel::roundTrip()
{
    QFETCH(int, usage);
    QFETCH(int, questionType);
    QFETCH(int, highlightType);
    QFETCH(Options, options);

    // This text is the reference for the whole test: it seeds the link, and after the dialog has
    // read and rewritten it, the link must hold exactly the same characters.
    const QString text = options.toString();
    const TContentQuestionPtr question = fixture.addQuestion(questionType, U::TExtractUsage(usage), fullExtract, text);
    question->enterHighlightType = highlightType;
    // SelectionModelGet also writes to the question, for example the selections action into
    // editModeDurations. These fields are set beforehand to what the dialog will write, so that
    // the modified flag can stay clear at the end.
    question->editModeDurations = options.selectionsAction;
    question->editAllowedVoices = Options::AllowVoice1And2;
    question->editModePitches = Options::PitchesSingle;
    // Comes after the assignments above and before the dialog opens, so a flag found at the end
    // can only come from the dialog.
    question->setModified(false);
    TQuestionExtractOptions dialog(nullptr);
    openDialog(dialog, question, U::TExtractUsage(usage), fullExtract);
    dialog.SelectionModelGet();

    const TQuestionExtractPtr link = question->questionExtract(U::TExtractUsage(usage));
    const Options back = parsedOptions(link->optionsText, 2);
    // Parsed from the text and not taken from the options object, so both sides go through the
    // same parser. Something lost between toString and fromString is then not blamed on the
    // dialog.
    const Options expected = parsedOptions(text, 2);
    QCOMPARE(back.selectionsAction, expected.selectionsAction);
    QCOMPARE(back.partsUsage, expected.partsUsage);
    QCOMPARE(back.parts, expected.parts);
    // Written as QVERIFY2 so that a failure prints the stored text, which shows which range went
    // wrong.
    QVERIFY2(back.selections == expected.selections, qPrintable(link->optionsText));
    QCOMPARE(back.finalBarLineShown, expected.finalBarLineShown);
    QCOMPARE(back.finalBarLineThick, expected.finalBarLineThick);
    QCOMPARE(back.barLinesShown, expected.barLinesShown);
    QCOMPARE(back.accidentalsAsOneBar, expected.accidentalsAsOneBar);
    QCOMPARE(back.clefsShown, expected.clefsShown);
    QCOMPARE(back.keySigShown, expected.keySigShown);
    QCOMPARE(back.timeSigShown, expected.timeSigShown);
    QCOMPARE(back.staffLinesShown, expected.staffLinesShown);
    QCOMPARE(back.barRestsShown, expected.barRestsShown);
    QCOMPARE(back.zoomShown, expected.zoomShown);
    QCOMPARE(back.partNamesShown, expected.partNamesShown);
    QCOMPARE(back.systemLineShown, expected.systemLineShown);
    QCOMPARE(back.checkBarLength, expected.checkBarLength);
    QCOMPARE(back.notesAlign, expected.notesAlign);
    QCOMPARE(back.minimumStretch, expected.minimumStretch);
    QCOMPARE(back.figuredKeyStart, expected.figuredKeyStart);
    QCOMPARE(back.figuredKeyMods, expected.figuredKeyMods);
    QCOMPARE(back.jazzChordsShown, expected.jazzChordsShown);
    QCOMPARE(back.figuredChordsShown, expected.figuredChordsShown);
    QCOMPARE(back.showFiguredBass, expected.showFiguredBass);
    QCOMPARE(back.textAboveShown, expected.textAboveShown);
    QCOMPARE(back.textBelowShown, expected.textBelowShown);
    // What the dialog does not show is carried as it was.
    QCOMPARE(back.gradingHints, expected.gradingHints);
    QCOMPARE(back.feedbackCorrect, expected.feedbackCorrect);
    // The strictest check comes after the single fields. If a field differs, the failure above
    // names it; if just the text differs, the order or the form of the tokens has changed.
    QCOMPARE(link->optionsText, text);
    QVERIFY(!link->modifiedFlag());
    QVERIFY(!question->modifiedFlag());
}

// A text in an older form reads as the same options; the dialog writes the current form
// and marks the link, so that the next save stores it.
void tst_QuestionExtractOptionsModel::olderTextIsRewritten()
{
    Options options;
    options.partsUsage = Options::PartsUsage::View;
    options.parts = {part(Usage::Active, Usage::NotActive), part(Usage::Active, Usage::Active)};
    options.selectionsAction = Options::SelectionsHighlight;
    options.clefsShown = false;
    const QString current = options.toString();
    // The edits below assume the current form, which starts with this marker and ends with a
    // separator. If the written form changes, the test stops here instead of building a
    // meaningless older text.
    QVERIFY(current.startsWith(QStringLiteral("V2 ")));
    // Empty items between the tokens and no closing separator, as older writers left them.
    QString older = current;
    // The last separator has to go before the others are doubled. For example, "a;b;" becomes
    // "a;b" and then "a;;b"; in the reverse order, "a;;b;;" would lose one character and still end
    // in a separator.
    older.chop(1);
    older.replace(QLatin1Char(';'), QStringLiteral(";;"));
    QVERIFY(older != current);
    // Shows that the parser already reads the older form, so a later failure points to the
    // dialog's writing and not to its reading.
    QCOMPARE(parsedOptions(older, 2).parts, options.parts);

    const TContentQuestionPtr question = fixture.addQuestion(Q::EnterText, U::NotationShow, fullExtract, older);
    TQuestionExtractOptions dialog(nullptr);
    openDialog(dialog, question, U::NotationShow, fullExtract);
    dialog.SelectionModelGet();
    const TQuestionExtractPtr link = question->questionExtract(U::NotationShow);
    QCOMPARE(link->optionsText, current);
    // The opposite of roundTrip: the options mean the same, but the text differs, and that
    // difference alone must mark the link.
    QVERIFY(link->modifiedFlag());
    const Options back = parsedOptions(link->optionsText, 2);
    QCOMPARE(back.parts, options.parts);
    QCOMPARE(back.clefsShown, false);
}

// A part token for a part the score does not have is dropped and reported; the other part
// entries and settings are kept.
void tst_QuestionExtractOptionsModel::partOutsideScoreDropped()
{
    Options options;
    options.partsUsage = Options::PartsUsage::View;
    // Three entries for a score of two parts. The third is the one to be dropped; the first two
    // differ from each other, so a shift or a swap would show.
    options.parts = {part(Usage::Active, Usage::NotActive), part(Usage::NotActive, Usage::Active),
                     part(Usage::Active, Usage::Active)};
    options.keySigShown = false;
    options.zoomShown = false;
    const TContentQuestionPtr question = fixture.addQuestion(Q::EnterText, U::NotationShow, fullExtract, options.toString());
    // Must exist before the dialog opens, because the message appears while the extract is being
    // loaded. Its zero timer answers the box from the event loop; without it the box would wait
    // for a user and the test would hang.
    TQuestionBoxAnswer boxes(QStringLiteral("OK"));
    TQuestionExtractOptions dialog(nullptr);
    openDialog(dialog, question, U::NotationShow, fullExtract);
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.constFirst().contains(QStringLiteral("There was an issue loading an extract")),
             qPrintable(boxes.texts.constFirst()));

    dialog.SelectionModelGet();
    // Parsed with a part count of 3, although the score has 2. A third entry left in the text
    // would then not be lost to a smaller count given to the parser, but would show up in the
    // comparison below.
    const Options back = parsedOptions(question->questionExtract(U::NotationShow)->optionsText, 3);
    QCOMPARE(back.parts, options.parts.mid(0, 2));
    QCOMPARE(back.keySigShown, false);
    QCOMPARE(back.zoomShown, false);
}

// Follows the combo boxes that depend on each other: comboSelections decides whether comboLocked
// and the bar length box can be used, and the locked choice renames an entry of comboNotate. The
// steps build on one another, so their order matters.
void tst_QuestionExtractOptionsModel::selectionCombos()
{
    const TContentQuestionPtr question = fixture.addQuestion(Q::UpdateNotation, U::NotationUpdate, fullExtract);
    TQuestionExtractOptions dialog(nullptr);
    openDialog(dialog, question, U::NotationUpdate, fullExtract);
    auto *selections = dialog.findChild<TComboBox *>(QStringLiteral("comboSelections"));
    auto *locked = dialog.findChild<TComboBox *>(QStringLiteral("comboLocked"));
    auto *notate = dialog.findChild<TComboBox *>(QStringLiteral("comboNotate"));
    auto *barLength = dialog.findChild<QCheckBox *>(QStringLiteral("checkBarLength"));

    // The value 100 is the dialog's own entry for a locked display. It is not what gets stored:
    // once it is chosen, comboLocked opens and supplies the action that is written.
    selections->setCurrentIndex(selections->indexOfValue(100));
    QVERIFY(locked->isEnabled());
    locked->setCurrentIndex(locked->indexOfValue(Options::SelectionsNotesStatic));
    QCOMPARE(notate->itemText(1), QStringLiteral("Add single notes only"));
    locked->setCurrentIndex(locked->indexOfValue(Options::SelectionsRhythmStatic));
    // With the rhythm locked the entry at index 1 speaks of replacing notes instead of adding
    // them. Its text changes while its position stays.
    QCOMPARE(notate->itemText(1), QStringLiteral("Replace existing note(s)"));
    dialog.SelectionModelGet();
    QCOMPARE(parsedOptions(question->questionExtract(U::NotationUpdate)->optionsText, 2).selectionsAction,
             Options::SelectionsRhythmStatic);
    // The action is written twice, into the link's options text and into the question's edit mode,
    // and the two have to agree.
    QCOMPARE(question->editModeDurations, int(Options::SelectionsRhythmStatic));

    selections->setCurrentIndex(selections->indexOfValue(Options::SelectionsAsBlanks));
    QVERIFY(!locked->isEnabled());
    // Leaving the locked display resets the second combo as well as disabling it, so the earlier
    // rhythm lock cannot linger behind a greyed-out control.
    QCOMPARE(locked->currentValue(), int(Options::SelectionsEditable));
    QVERIFY(barLength->isEnabled());
    QCOMPARE(notate->itemText(1), QStringLiteral("Add single notes only"));

    // Unchecked while it is still enabled, so that the check a few lines below proves that
    // choosing rests turns it on again and does not merely find it on.
    barLength->setChecked(false);
    selections->setCurrentIndex(selections->indexOfValue(Options::SelectionsAsRests));
    QVERIFY(!barLength->isEnabled());
    QVERIFY(barLength->isChecked());
    // An updated notation offers no highlighting; a shown one no locked display.
    QCOMPARE(selections->indexOfValue(Options::SelectionsHighlight), -1);
    const TContentQuestionPtr shownQuestion = fixture.addQuestion(Q::EnterText, U::NotationShow, fullExtract);
    TQuestionExtractOptions shownDialog(nullptr);
    openDialog(shownDialog, shownQuestion, U::NotationShow, fullExtract);
    auto *shownSelections = shownDialog.findChild<TComboBox *>(QStringLiteral("comboSelections"));
    QCOMPARE(shownSelections->indexOfValue(100), -1);
    QVERIFY(shownSelections->indexOfValue(Options::SelectionsHighlight) >= 0);
    QCOMPARE(shownDialog.findChild<QGroupBox *>(QStringLiteral("groupEditable"))->title(), QStringLiteral("Visible Parts"));
}

// Width 1 is the minimum and 0 the maximum. A stretch is stored with the minimum alone: left, 1,
// 30 comes back as left and 30, while middle, 0, 30 comes back as middle and 0. Minimum width with
// no stretch drops the alignment too, so left, 1, 0 is stored as JustifySingleNone and 0.
void tst_QuestionExtractOptionsModel::notesWidth_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("stretch");
    QTest::addColumn<int>("storedAlign");
    QTest::addColumn<int>("storedStretch");
    const int left = TNotationJustifyNS::JustifySingleLeft;
    const int middle = TNotationJustifyNS::JustifySingleMiddle;
    QTest::newRow("minimum without stretch") << left << 1 << 0 << int(TNotationJustifyNS::JustifySingleNone) << 0;
    QTest::newRow("minimum with stretch") << left << 1 << 30 << left << 30;
    QTest::newRow("maximum") << middle << 0 << 30 << middle << 0;
}

void tst_QuestionExtractOptionsModel::notesWidth()
{
    QFETCH(int, align);
    QFETCH(int, width);
    QFETCH(int, stretch);
    const TContentQuestionPtr question = fixture.addQuestion(Q::EnterText, U::NotationShow, fullExtract);
    TQuestionExtractOptions dialog(nullptr);
    openDialog(dialog, question, U::NotationShow, fullExtract);
    auto *alignCombo = dialog.findChild<TComboBox *>(QStringLiteral("notesAlign"));
    auto *widthCombo = dialog.findChild<TComboBox *>(QStringLiteral("notesWidth"));
    auto *stretchBox = dialog.findChild<QSpinBox *>(QStringLiteral("minimumStretch"));
    alignCombo->setCurrentIndex(alignCombo->indexOfValue(align));
    // The minimum is chosen first so that the stretch is entered while its box applies. In the
    // maximum row the width then moves to 0 with 30 still entered, and the stored stretch must
    // nevertheless be 0.
    widthCombo->setCurrentIndex(widthCombo->indexOfValue(1));
    stretchBox->setValue(stretch);
    widthCombo->setCurrentIndex(widthCombo->indexOfValue(width));
    QCOMPARE(stretchBox->isEnabled(), width == 1);
    dialog.SelectionModelGet();
    const Options back = parsedOptions(question->questionExtract(U::NotationShow)->optionsText, 2);
    // QTEST compares with the data column named by its second argument, here the values expected
    // after the dialog's normalising and not the ones entered.
    QTEST(back.notesAlign, "storedAlign");
    QTEST(back.minimumStretch, "storedStretch");
}

void tst_QuestionExtractOptionsModel::allowedVoices_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("written");
    QTest::addColumn<bool>("modified");
    const int auto1 = Options::AllowVoice1Either;
    // Two stored values share one entry of the combo. Choosing AllowVoice1Either over a stored
    // AllowVoice1ShouldBeEither must leave the stored value alone and the question unmarked, or
    // opening and closing the dialog would lose the distinction.
    QTest::newRow("voice 1 auto keeps 'should be either'") << int(Options::AllowVoice1ShouldBeEither) << auto1
                                                           << int(Options::AllowVoice1ShouldBeEither) << false;
    // The same choice over a value that is not part of that pair is a real change, so it is
    // written and marks the question.
    QTest::newRow("voice 1 auto replaces another value") << int(Options::AllowVoice1And2) << auto1 << auto1 << true;
    QTest::newRow("voice 2 down") << int(Options::StemsAsLoaded) << int(Options::AllowVoice2Down)
                                  << int(Options::AllowVoice2Down) << true;
    QTest::newRow("unchanged") << int(Options::AllowVoice1Up) << int(Options::AllowVoice1Up)
                               << int(Options::AllowVoice1Up) << false;
}

// The stems choice writes the question's allowed voices; a field that stays is not marked.
void tst_QuestionExtractOptionsModel::allowedVoices()
{
    QFETCH(int, stored);
    QFETCH(int, chosen);
    Options options;
    options.partsUsage = Options::PartsUsage::Edit;
    options.parts = {part(Usage::Editable, Usage::NotActive)};
    options.selectionsAction = Options::SelectionsAsRests;
    const TContentQuestionPtr question =
        fixture.addQuestion(Q::UpdateNotation, U::NotationUpdate, fullExtract, options.toString());
    question->editAllowedVoices = stored;
    // Equal to the action in the options text, so writing the edit mode changes nothing and the
    // modified flag depends on the voices alone.
    question->editModeDurations = Options::SelectionsAsRests;
    question->setModified(false);
    TQuestionExtractOptions dialog(nullptr);
    openDialog(dialog, question, U::NotationUpdate, fullExtract);
    auto *voices = dialog.findChild<TComboBox *>(QStringLiteral("comboVoices"));
    voices->setCurrentIndex(voices->indexOfValue(chosen));
    dialog.SelectionModelGet();
    QTEST(question->editAllowedVoices, "written");
    QTEST(question->modifiedFlag(), "modified");
}

// Options that leave the selections to the question take the question's edit mode.
void tst_QuestionExtractOptionsModel::selectionsFromQuestion()
{
    Options options;
    options.selectionsAction = Options::SelectionsUseQuestion;
    const TContentQuestionPtr question =
        fixture.addQuestion(Q::UpdateNotation, U::NotationUpdate, fullExtract, options.toString());
    // Set before the dialog opens, because the combo box is filled from the question at that
    // point. The options text holds SelectionsUseQuestion, which names no action of its own.
    question->editModeDurations = Options::SelectionsAsBlanks;
    TQuestionExtractOptions dialog(nullptr);
    openDialog(dialog, question, U::NotationUpdate, fullExtract);
    QCOMPARE(dialog.findChild<TComboBox *>(QStringLiteral("comboSelections"))->currentValue(),
             int(Options::SelectionsAsBlanks));
}

// A bar-line question shows its bar lines off and fixed, and stores them as shown.
void tst_QuestionExtractOptionsModel::barLinesQuestion()
{
    const TContentQuestionPtr question = fixture.addQuestion(Q::EnterBarLines, U::NotationUpdate, fullExtract);
    TQuestionExtractOptions dialog(nullptr);
    openDialog(dialog, question, U::NotationUpdate, fullExtract);
    auto *barLines = dialog.findChild<QCheckBox *>(QStringLiteral("displayBarlines"));
    QVERIFY(!barLines->isChecked());
    QVERIFY(!barLines->isEnabled());
    dialog.SelectionModelGet();
    // The box is unchecked, yet the stored value is true. The display is forced by the question
    // type and must not be written as a choice, or the hidden bar lines would stay with the link.
    QVERIFY(parsedOptions(question->questionExtract(U::NotationUpdate)->optionsText, 2).barLinesShown);
}

// One staff has no initial barline to choose: the box is off and fixed, and the option is
// stored as shown whatever the text said.
void tst_QuestionExtractOptionsModel::onePartScore()
{
    Options options;
    // The opposite of what is expected in the end, so the stored value has to come from the dialog
    // and cannot simply be left over from the text.
    options.systemLineShown = false;
    options.parts = {part(Usage::Active, Usage::NotActive)};
    const TContentQuestionPtr question = fixture.addQuestion(Q::EnterText, U::NotationShow, onePartExtract, options.toString());
    TQuestionExtractOptions dialog(nullptr);
    openDialog(dialog, question, U::NotationShow, onePartExtract);
    auto *systemLine = dialog.findChild<QCheckBox *>(QStringLiteral("displaySystemLine"));
    QVERIFY(!systemLine->isChecked());
    QVERIFY(!systemLine->isEnabled());
    dialog.SelectionModelGet();
    QVERIFY(parsedOptions(question->questionExtract(U::NotationShow)->optionsText, 1).systemLineShown);

    // The treble and bass score has two staves: the box follows the options.
    const TContentQuestionPtr piano = fixture.addQuestion(Q::EnterText, U::NotationShow, pianoExtract, options.toString());
    TQuestionExtractOptions pianoDialog(nullptr);
    openDialog(pianoDialog, piano, U::NotationShow, pianoExtract);
    // Confirms that the MusicXML score loads as two parts. The system line box depends on that,
    // and the same options text that was overruled for one part is now followed.
    QCOMPARE(dialogNotation(pianoDialog)->PartCount(), 2);
    auto *pianoLine = pianoDialog.findChild<QCheckBox *>(QStringLiteral("displaySystemLine"));
    QVERIFY(pianoLine->isEnabled());
    QVERIFY(!pianoLine->isChecked());
}

// Defaults are asked for a usage that has none: the dialog says so once, naming the usage.
void tst_QuestionExtractOptionsModel::missingDefaults()
{
    const TContentQuestionPtr question = fixture.addQuestion(Q::UpdateNotation, U::NotationBlank, fullExtract);
    TQuestionBoxAnswer boxes(QStringLiteral("OK"));
    TQuestionExtractOptions dialog(nullptr);
    // The last argument asks for default options. The usage has none, so the message appears
    // inside this call and the answerer above has to be running already.
    openDialog(dialog, question, U::NotationBlank, fullExtract, true);
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.constFirst().contains(QStringLiteral("There was an issue loading an extract")),
             qPrintable(boxes.texts.constFirst()));
    const QString reason = QStringLiteral("Unrecognised notation option item 'unhandled extract_usage 25 for default options.'");
    // The answerer joins the informative and the detailed text of the box, so the check holds
    // whichever of the two carries the reason.
    QVERIFY2(boxes.details.constFirst().contains(reason), qPrintable(boxes.details.constFirst()));
}

// A question that may only be viewed: nothing is written, nothing is asked on closing.
void tst_QuestionExtractOptionsModel::viewOnly()
{
    const TContentQuestionPtr question = fixture.addQuestion(Q::EnterText, U::NotationShow, fullExtract, QStringLiteral("V2 V;"));
    // Set before the dialog opens, because the caption, the disabled groups and the mouse mode are
    // checked as soon as it has loaded.
    question->editable = false;
    TQuestionExtractOptions dialog(nullptr);
    openDialog(dialog, question, U::NotationShow, fullExtract);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("windowCaption"))->text(), QStringLiteral("View Selections"));
    QVERIFY(!dialog.findChild<QWidget *>(QStringLiteral("groupParts"))->isEnabled());
    // The dialog has not been shown yet, so isVisible would be false for any child. isVisibleTo
    // asks whether the label would appear together with the dialog, which tells a hidden label
    // from one merely waiting.
    QVERIFY(!dialog.findChild<QLabel *>(QStringLiteral("instructions"))->isVisibleTo(&dialog));
    QCOMPARE(int(dialogNotation(dialog)->mouseMode), int(TNotationMouseModeNS::Nothing));
    for (QAction *action : dialog.findChild<QToolButton *>(QStringLiteral("btnMiscMenu"))->menu()->actions())
        QVERIFY(!action->isEnabled());
    // The strips show the parts but take no clicks.
    QVERIFY(dialogPartStrip(dialog, 0)->findChild<QToolButton *>(QStringLiteral("btnPartView0"))
                ->testAttribute(Qt::WA_TransparentForMouseEvents));
    // setChecked works from code whatever the user may click. It creates a difference that could
    // be written, so the unchanged text and the clear flag below mean something.
    dialog.findChild<QCheckBox *>(QStringLiteral("displayClef"))->setChecked(false);
    dialog.SelectionModelGet();
    QCOMPARE(question->questionExtract(U::NotationShow)->optionsText, QStringLiteral("V2 V;"));
    QVERIFY(!question->questionExtract(U::NotationShow)->modifiedFlag());

    // Here the answerer is a detector. If closing did ask, the box would be answered with a return
    // to the selections, the dialog would stay open, and both checks below would fail.
    TQuestionBoxAnswer boxes(QStringLiteral("Return to selections"));
    dialog.show();
    dialog.close();
    QVERIFY(!dialog.isVisible());
    QVERIFY(boxes.texts.isEmpty());
}

// A text-item question adds text boxes in bulk to the current row, and deletes them all
// after asking.
void tst_QuestionExtractOptionsModel::textItems()
{
    Options options;
    options.noteTextType = Options::NoteTextType::Edit;
    const TContentQuestionPtr question =
        fixture.addQuestion(Q::EnterNotationText, U::NotationUpdate, onePartExtract, options.toString());
    TQuestionExtractOptions dialog(nullptr);
    openDialog(dialog, question, U::NotationUpdate, onePartExtract);
    TNotation *notation = dialogNotation(dialog);
    // Checked before CurrentRow is read. The extract has no rows of its own, so the current row
    // must come from the dialog, with the widget type that matches the Edit text type set above.
    QVERIFY(notation->currentRow >= 0);
    QCOMPARE(int(notation->CurrentRow().widgetType), int(TNotationBarWidgetTypeNS::bwtLibraryEdit));
    auto *add = dialog.findChild<QPushButton *>(QStringLiteral("btnTextAdd"));
    auto *deleteAll = dialog.findChild<QPushButton *>(QStringLiteral("btnTextDeleteAll"));
    QVERIFY(add->isEnabled());
    QVERIFY(!deleteAll->isEnabled());

    const QList<QAction *> placements = add->menu()->actions();
    QCOMPARE(placements.size(), 6);
    QCOMPARE(placements.at(5)->text(), QStringLiteral("Start of each bar"));
    // Placement 5 puts one box at the start of each bar, so the row holds as many widgets as there
    // are bars: 4 for this extract.
    placements.at(5)->trigger();
    QCOMPARE(notation->CurrentRowWidgets().size(), notation->BarCount());
    dialog.SelectionModelGet();
    QCOMPARE(parsedOptions(question->questionExtract(U::NotationUpdate)->optionsText, 1).barWidgets.size(),
             notation->BarCount());

    // Uses click and not setChecked, so the button sends its clicked signal as it would for a
    // user. Delete mode swaps the two buttons: adding is off and deleting all is on.
    dialog.findChild<QRadioButton *>(QStringLiteral("textModeDelete"))->click();
    QVERIFY(!add->isEnabled());
    QVERIFY(deleteAll->isEnabled());
    QVERIFY(notation->deleteMode);
    {
        // The block ends this answerer before the next one is made. With both alive, two timers
        // would watch for the same box, and the one answering No could get to it first. The
        // ampersand is part of the button text and has to match.
        TQuestionBoxAnswer no(QStringLiteral("&No"));
        deleteAll->click();
        QCOMPARE(no.titles, QStringList{QStringLiteral("Delete all text items")});
    }
    // The refusal must leave all the boxes in place. The second click needs them too, since the
    // row has to be full for the deletion to be seen.
    QCOMPARE(notation->CurrentRowWidgets().size(), notation->BarCount());
    TQuestionBoxAnswer yes(QStringLiteral("&Yes"));
    deleteAll->click();
    QCOMPARE(yes.texts, QStringList{QStringLiteral("Are you sure that really want to remove all of the text items?")});
    QVERIFY(notation->CurrentRowWidgets().isEmpty());
    dialog.findChild<QRadioButton *>(QStringLiteral("textModeEdit"))->click();
    QVERIFY(!notation->deleteMode);
}

// A new language renames the controls in place: what was chosen and what the usage left
// out stay, and the usage's own texts come back.
void tst_QuestionExtractOptionsModel::languageChange()
{
    const TContentQuestionPtr question = fixture.addQuestion(Q::EnterText, U::NotationShow, fullExtract);
    TQuestionExtractOptions dialog(nullptr);
    openDialog(dialog, question, U::NotationShow, fullExtract);
    auto *selections = dialog.findChild<TComboBox *>(QStringLiteral("comboSelections"));
    selections->setCurrentIndex(selections->indexOfValue(Options::SelectionsHighlight));
    dialog.findChild<QCheckBox *>(QStringLiteral("displayClef"))->setChecked(false);
    // sendEvent delivers the event at once, so the controls have been renamed when the next line
    // runs. The two choices above are made first, so that a rebuild of the controls which lost
    // them would be noticed.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&dialog, &change);
    QCOMPARE(selections->currentValue(), int(Options::SelectionsHighlight));
    QCOMPARE(selections->indexOfValue(100), -1);
    // Three entries remain because the locked display, value 100, is left out for a shown
    // notation. Filling the list again with new texts must not bring that entry back.
    QCOMPARE(selections->count(), 3);
    QVERIFY(!dialog.findChild<QCheckBox *>(QStringLiteral("displayClef"))->isChecked());
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("instructions"))->text(),
             QStringLiteral("Select one or more parts or voices to be shown."));
    QCOMPARE(dialog.findChild<QGroupBox *>(QStringLiteral("groupEditable"))->title(), QStringLiteral("Visible Parts"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("windowCaption"))->text(), QStringLiteral("Modify Selections"));
}

// Before the play bar plays, what was chosen is written to the link, which the played
// notation is loaded from.
void tst_QuestionExtractOptionsModel::playKeepsChoices()
{
    const TContentQuestionPtr question = fixture.addQuestion(Q::EnterText, U::NotationPlay, fullExtract);
    TQuestionExtractOptions dialog(nullptr);
    openDialog(dialog, question, U::NotationPlay, fullExtract);
    TPartLabelButtons *strip = dialogPartStrip(dialog, 1);
    // A default state means that nothing is chosen yet for part 1, so the voice found after the
    // click comes from the click.
    QCOMPARE(strip->state(), TPartLabelButtons::State());
    strip->findChild<QToolButton *>(QStringLiteral("btnPartPlay1"))->click();
    // The strip counts voices from 0, the options from 1. The button btnPartPlay1 sets voice1 of
    // the strip's state, which is stored as voice2 of the part entry, as the comparison below
    // expects.
    QCOMPARE(strip->state().voice1, 1);
    // Called by name through the meta-object, and the result is checked, so renaming the slot
    // fails here instead of silently skipping the step. SelectionModelGet is not called in this
    // test: the slot itself has to write the link.
    QVERIFY(QMetaObject::invokeMethod(&dialog, "aboutToPlay"));
    const Options back = parsedOptions(question->questionExtract(U::NotationPlay)->optionsText, 2);
    QCOMPARE(back.partsUsage, Options::PartsUsage::Play);
    // value returns a default entry when the list is too short, so a missing part shows up as a
    // failed comparison and not as an access out of range.
    QCOMPARE(back.parts.value(1), part(Usage::NotActive, Usage::Active));
    QVERIFY(question->questionExtract(U::NotationPlay)->modifiedFlag());
}

// The modulations go in three of the five rows: counterpoint, and four-part writing from either
// source when Roman numerals are not entered. The two four-part rows from the bass differ only in
// enterRoman, which shows that this flag decides and not the source.
void tst_QuestionExtractOptionsModel::enteredKeySymbols_data()
{
    QTest::addColumn<int>("questionType");
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("enterRoman");
    QTest::addColumn<bool>("modulationsKept");
    using namespace TFiguredChordsSelectionTypeNS;
    QTest::newRow("counterpoint") << int(Q::Counterpoint) << int(FromRoman) << false << false;
    QTest::newRow("four-part writing from Roman numerals") << int(Q::FourPartWriting) << int(FromRoman) << false << false;
    QTest::newRow("four-part writing from the bass") << int(Q::FourPartWriting) << int(FromBass) << false << false;
    QTest::newRow("four-part writing with Roman numerals entered") << int(Q::FourPartWriting) << int(FromBass) << true
                                                                   << true;
    QTest::newRow("creative") << int(Q::Creative) << int(FromRoman) << false << true;
}

// A starting key entered by the student allows no modulations in counterpoint and in
// four-part writing without Roman numerals entered.
void tst_QuestionExtractOptionsModel::enteredKeySymbols()
{
    QFETCH(int, questionType);
    QFETCH(int, source);
    QFETCH(bool, enterRoman);
    Options options;
    options.partsUsage = Options::PartsUsage::Edit;
    options.parts = {part(Usage::Editable, Usage::NotActive)};
    options.fourPartSource = TFiguredChordsSelectionTypeNS::FourPartSource(source);
    options.fourPartEnterRoman = enterRoman;
    // Both modulation options start as allowed, so finding them false afterwards is the dialog's
    // doing.
    options.figuredDirectAllowed = true;
    options.figuredPivotAllowed = true;
    const TContentQuestionPtr question = fixture.addQuestion(questionType, U::NotationUpdate, fullExtract, options.toString());
    TQuestionExtractOptions dialog(nullptr);
    openDialog(dialog, question, U::NotationUpdate, fullExtract);
    auto *start = dialog.findChild<TComboBox *>(QStringLiteral("comboKeySymbolStart"));
    start->setCurrentIndex(start->indexOfValue(TFiguredChordsSelectionTypeNS::Edit));
    // indexOfValue gives -1 for a value that is not in the list. This check catches a question
    // type for which the Edit entry is not offered, before the stored options are judged.
    QCOMPARE(start->currentValue(), int(TFiguredChordsSelectionTypeNS::Edit));
    dialog.SelectionModelGet();
    const Options back = parsedOptions(question->questionExtract(U::NotationUpdate)->optionsText, 2);
    QCOMPARE(back.figuredKeyStart, TFiguredChordsSelectionTypeNS::Edit);
    // The direct and the pivot modulation share one expected column, since they are kept or
    // cleared together.
    QTEST(back.figuredDirectAllowed, "modulationsKept");
    QTEST(back.figuredPivotAllowed, "modulationsKept");
}

// An empty message means that no box may appear; the answer given in such a row is then unused.
// The last column says whether the dialog is still open after the first close.
void tst_QuestionExtractOptionsModel::closeCheck_data()
{
    QTest::addColumn<int>("usage");
    QTest::addColumn<QString>("optionsText");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("open");

    Options nothing;
    nothing.partsUsage = Options::PartsUsage::View;
    nothing.parts = {part(Usage::NotActive, Usage::NotActive), part(Usage::NotActive, Usage::NotActive)};
    Options onePart = nothing;
    // One active voice in the second part is enough to pass. A check that looked just at the first
    // part, or at the first voice, would ask here by mistake.
    onePart.parts[1].voice2 = Usage::Active;
    Options nothingPlayed = nothing;
    nothingPlayed.partsUsage = Options::PartsUsage::Play;
    const QString visible = QStringLiteral("You must choose at least one part or voice to be visible.");
    const QString played = QStringLiteral("You must choose at least one part or voice to be played.");
    QTest::newRow("nothing shown, back to the selections")
        << int(U::NotationShow) << nothing.toString() << QStringLiteral("Return to selections") << visible << true;
    QTest::newRow("nothing shown, exit anyway")
        << int(U::NotationShow) << nothing.toString() << QStringLiteral("Exit anyway") << visible << false;
    QTest::newRow("nothing played") << int(U::NotationPlay) << nothingPlayed.toString()
                                    << QStringLiteral("Return to selections") << played << true;
    QTest::newRow("a voice shown") << int(U::NotationShow) << onePart.toString() << QStringLiteral("Return to selections")
                                   << QString() << false;
    // The text is the same empty selection that makes NotationShow ask, so the usage alone
    // accounts for the silence.
    QTest::newRow("another usage is not checked") << int(U::NotationBlank) << nothing.toString()
                                                  << QStringLiteral("Return to selections") << QString() << false;
}

// Closing checks the selections; an incomplete one asks, "Return to selections" being the
// default, and only "Exit anyway" closes.
void tst_QuestionExtractOptionsModel::closeCheck()
{
    QFETCH(int, usage);
    QFETCH(QString, optionsText);
    QFETCH(QString, answer);
    QFETCH(QString, message);
    const TContentQuestionPtr question = fixture.addQuestion(Q::EnterText, U::TExtractUsage(usage), fullExtract, optionsText);
    TQuestionExtractOptions dialog(nullptr);
    openDialog(dialog, question, U::TExtractUsage(usage), fullExtract);
    dialog.show();
    // The dialog has to be on screen before it is closed, otherwise isVisible would be false in
    // any case and would say nothing about the close decision.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Held by pointer so that it can be destroyed before the second answerer is made. It must be
    // alive before close, which opens the box and returns once it has been answered.
    auto boxes = std::make_unique<TQuestionBoxAnswer>(answer);
    dialog.close();
    QTEST(dialog.isVisible(), "open");
    if (message.isEmpty()) {
        QVERIFY(boxes->texts.isEmpty());
        return;
    }
    // Comparing whole lists also checks the count: one box with this text and no second one after
    // it.
    QCOMPARE(boxes->texts, QStringList{message});
    QCOMPARE(boxes->titles, QStringList{QStringLiteral("Validate selections")});
    QCOMPARE(boxes->buttons.constFirst(), (QStringList{QStringLiteral("Exit anyway"), QStringLiteral("Return to selections")}));
    QCOMPARE(boxes->defaults, QStringList{QStringLiteral("Return to selections")});
    QCOMPARE(boxes->icons.constFirst(), QMessageBox::Question);
    // Ends the first answerer. It would otherwise keep polling and could answer the next box with
    // Return to selections, leaving the dialog open.
    boxes.reset();
    if (dialog.isVisible()) {
        // Nothing chosen was lost by staying.
        QCOMPARE(parsedOptions(question->questionExtract(U::TExtractUsage(usage))->optionsText, 2).parts,
                 parsedOptions(optionsText, 2).parts);
        // Runs for the rows that stayed open. The same incomplete selection must be asked about
        // again, and this answer closes the dialog, so staying once does not block a later exit.
        TQuestionBoxAnswer exitBoxes(QStringLiteral("Exit anyway"));
        dialog.close();
        QVERIFY(!dialog.isVisible());
    }
}

// Supplies main and runs the test slots. The moc output is included below because the Q_OBJECT
// class is defined in this source file and not in a header; without it the class's meta-object
// code would be missing at link time.
QTEST_MAIN(tst_QuestionExtractOptionsModel)
#include "tst_question_extract_options_model.moc"
