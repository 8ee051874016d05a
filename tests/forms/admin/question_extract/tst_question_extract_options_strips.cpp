// The part strips beside the staves and the strips beside the bar-widget rows of the
// extract options dialog: the selections, strips and rows read back into the options, the
// strips set from the options, the parts menu and the moving and hiding of rows.

#include "support/extract_options_fixture.h"

#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/voice/notation_voice.h"
#include "topics/drill/drill_question.h"

#include <QtTest/QtTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace {

using Q = TDrill::Question;
using U = TQuestionExtract;
using Options = TNotationContentOptions;
using Usage = Options::VoiceUsage;
using namespace TNotationBarWidgetTypeNS;

// Offsets of the quarter notes of voice 1 and the half notes of voice 2.
constexpr int Quarter = 2400;

// Events of one voice marked as the sticky selection marks them: part, voice, measure and
// the offsets of the first and last event.
struct Mark
{
    int part = 0;
    int voice = 0;
    int measure = 0;
    // Both ends are inclusive: with quarter notes at 0, 2400, 4800 and 7200, from 2400 to 4800
    // marks the second and third note. Equal values mark a single event.
    int from = 0;
    int to = 0;
};

// Sets the two voices and leaves the other fields, such as percussion, at their defaults. A
// comparison with a stored entry therefore checks those fields too.
Options::PartEntry part(Usage voice1, Usage voice2)
{
    Options::PartEntry entry;
    entry.voice1 = voice1;
    entry.voice2 = voice2;
    return entry;
}

// Looks a button up by object name. The digit in names such as "btnPartView0" counts voices from
// 0, so it belongs to voice 1 of the comments here. An unknown name gives null, which callers use
// without a check.
QToolButton *stripButton(TPartLabelButtons *strip, const char *name)
{
    return strip->findChild<QToolButton *>(QLatin1String(name));
}

// Finds the action by object name among the menu's children, so neither its text nor its place in
// the menu matters.
QAction *menuAction(TQuestionExtractOptions &dialog, const char *name)
{
    return dialog.findChild<QToolButton *>(QStringLiteral("btnMiscMenu"))->menu()->findChild<QAction *>(QLatin1String(name));
}

} // namespace

// Needed to carry the list through a test data column. It stands outside the unnamed namespace
// because the macro specialises a Qt template and must be used at global scope.
Q_DECLARE_METATYPE(QList<Mark>)

class tst_QuestionExtractOptionsStrips : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void noteSelections_data();
    void noteSelections();
    void tiedPairOnClosing();
    void measureSelections();
    void textWidgets_data();
    void textWidgets();
    void fewerPartEntries();
    void partsMenu_data();
    void partsMenu();
    void rowMoves();
    void rowView_data();
    void rowView();
    void voiceButtons();
    void editButtonDropsSelection();
    void rhythmOnly();

private:
    // The options text of an updated notation: both voices of part 0 and voice 1 of part 1
    // editable.
    static QString editedText();
    TContentQuestionPtr openUpdate(TQuestionExtractOptions &dialog);
    Options readBack(TQuestionExtractOptions &dialog, const TContentQuestionPtr &question, U::TExtractUsage usage);

    // Shared by the tests, each of which adds its own questions to it and opens its own dialog.
    TExtractOptionsFixture fixture;
    // Two parts of six bars with two voices, a tied pair, and every kind of row.
    TContentExtractPtr extract;
    // Three parts.
    TContentExtractPtr threeParts;
    // Chord-symbol rows above and below, for the library text widgets.
    TContentExtractPtr chordsOnly;
};

void tst_QuestionExtractOptionsStrips::initTestCase()
{
    QString error;
    QVERIFY2(fixture.open(error), qPrintable(error));
    TExtractScoreSpec spec;
    spec.parts = 2;
    // Six bars leave room for runs of whole bars with gaps between them. Bars are counted from 0
    // in the tests, so the last one is 5. The tied pair lies in bar 1 of the first voice, at
    // offsets 2400 and 4800.
    spec.bars = 6;
    spec.secondVoice = true;
    spec.tiedPair = true;
    spec.chordAbove = true;
    spec.labelAbove = true;
    spec.figuredBass = true;
    spec.labelBelow = true;
    // Gives the score two chord rows below, which rowMoves needs for the case of a chord row that
    // is second to last.
    spec.twoChordRowsBelow = true;
    extract = fixture.addNotation(extractNative(spec));
    TExtractScoreSpec three;
    three.parts = 3;
    threeParts = fixture.addNotation(extractMusicXml(three), QStringLiteral("three.musicxml"));
    TExtractScoreSpec chords;
    chords.chordAbove = true;
    chords.chordBelow = true;
    chordsOnly = fixture.addNotation(extractNative(chords));
    // A missing extract fails here, which makes Qt Test skip the test functions that would
    // otherwise use it.
    QVERIFY(extract && threeParts && chordsOnly);
}

void tst_QuestionExtractOptionsStrips::cleanupTestCase()
{
    fixture.library.clear();
}

QString tst_QuestionExtractOptionsStrips::editedText()
{
    // The second voice of part 1 is deliberately off. noteSelections relies on this to show that
    // marks in such a voice are ignored, and voiceButtons to switch the voice on.
    Options options;
    options.partsUsage = Options::PartsUsage::Edit;
    options.parts = {part(Usage::Editable, Usage::Editable), part(Usage::Editable, Usage::NotActive)};
    options.selectionsAction = Options::SelectionsAsRests;
    return options.toString();
}

TContentQuestionPtr tst_QuestionExtractOptionsStrips::openUpdate(TQuestionExtractOptions &dialog)
{
    // Each call adds a new question, so one test cannot see what another stored. The question is
    // returned because the dialog writes its options text back into the question's link, where
    // readBack finds it.
    const TContentQuestionPtr question = fixture.addQuestion(Q::UpdateNotation, U::NotationUpdate, extract, editedText());
    dialog.showQuestionExtract(fixture.session.get(), question, question->questionExtract(U::NotationUpdate), extract,
                               false, false);
    return question;
}

Options tst_QuestionExtractOptionsStrips::readBack(TQuestionExtractOptions &dialog, const TContentQuestionPtr &question,
                                                  U::TExtractUsage usage)
{
    // This call writes the state of the dialog into the link's options text. Without it the parse
    // below would return the options the question was opened with. The number of parts comes from
    // the score on display, since the parser needs it along with the text.
    dialog.SelectionModelGet();
    return parsedOptions(question->questionExtract(usage)->optionsText, dialogNotation(dialog)->PartCount());
}

void tst_QuestionExtractOptionsStrips::noteSelections_data()
{
    // A range holds part, voice, first bar, first offset and an end. With a first offset of -1 it
    // covers whole bars and the end is the last bar; otherwise the end is the last offset within
    // the bar, where -1 stands for the last event.
    QTest::addColumn<QList<Mark>>("marks");
    QTest::addColumn<QList<Options::SelectionEntry>>("ranges");
    QTest::addColumn<bool>("tiedPair");

    const int q = Quarter;
    // Three marks of 0 to 7200 fill bars 3, 4 and 5 completely, so they join into one entry: first
    // bar 3, offset -1, last bar 5.
    QTest::newRow("bars 3 to 5 of a voice: one range")
        << QList<Mark>{{0, 0, 3, 0, 3 * q}, {0, 0, 4, 0, 3 * q}, {0, 0, 5, 0, 3 * q}}
        << QList<Options::SelectionEntry>{{0, 0, 3, -1, 5}} << false;
    QTest::newRow("inner run of a bar") << QList<Mark>{{0, 0, 2, q, 2 * q}}
                                        << QList<Options::SelectionEntry>{{0, 0, 2, q, 2 * q}} << false;
    // The mark ends at 7200, the last quarter note of the bar, so the end is stored as -1 and not
    // as the offset. In the row above, the run ends at 4800 with a note still to come, and the
    // offset itself is stored.
    QTest::newRow("run to the last event") << QList<Mark>{{0, 0, 2, 2 * q, 3 * q}}
                                           << QList<Options::SelectionEntry>{{0, 0, 2, 2 * q, -1}} << false;
    // The note at 2400 between the two marks is not selected, so they stay two ranges of one note
    // each.
    QTest::newRow("two runs in one bar") << QList<Mark>{{0, 0, 2, 0, 0}, {0, 0, 2, 2 * q, 2 * q}}
                                         << QList<Options::SelectionEntry>{{0, 0, 2, 0, 0}, {0, 0, 2, 2 * q, 2 * q}}
                                         << false;
    // Bar 3 is selected up to 2400 only, so it cannot join a run of whole bars. Bars 2 and 4
    // become runs of one bar each on either side of it, and the entries stay in bar order.
    QTest::newRow("a whole bar breaks at a partial one")
        << QList<Mark>{{0, 0, 2, 0, 3 * q}, {0, 0, 3, 0, q}, {0, 0, 4, 0, 3 * q}}
        << QList<Options::SelectionEntry>{{0, 0, 2, -1, 2}, {0, 0, 3, 0, q}, {0, 0, 4, -1, 4}} << false;
    // The marks are set with voice 2 first, but the result follows the order of the voices. Voice
    // 2 has half notes at 0 and 4800, so a mark from 0 to 4800 is already its whole bar and is
    // stored with offset -1.
    QTest::newRow("voice 1 before voice 2") << QList<Mark>{{0, 1, 0, 0, 2 * q}, {0, 0, 0, 0, 0}}
                                            << QList<Options::SelectionEntry>{{0, 0, 0, 0, 0}, {0, 1, 0, -1, 0}}
                                            << false;
    QTest::newRow("the last bars of the second part") << QList<Mark>{{1, 0, 4, 0, 3 * q}, {1, 0, 5, 0, 3 * q}}
                                                      << QList<Options::SelectionEntry>{{1, 0, 4, -1, 5}} << false;
    // editedText leaves the second voice of part 1 switched off, so the marks exist in the score
    // but give no range.
    QTest::newRow("a voice that is not shown is not read") << QList<Mark>{{1, 1, 0, 0, 2 * q}}
                                                           << QList<Options::SelectionEntry>{} << false;
    // The range is stored as marked even though the flag is raised: the flag reports the split
    // pair and does not alter the selection.
    QTest::newRow("second note of a tied pair alone") << QList<Mark>{{0, 0, 1, 2 * q, 2 * q}}
                                                      << QList<Options::SelectionEntry>{{0, 0, 1, 2 * q, 2 * q}} << true;
    QTest::newRow("both notes of the tied pair") << QList<Mark>{{0, 0, 1, q, 2 * q}}
                                                 << QList<Options::SelectionEntry>{{0, 0, 1, q, 2 * q}} << false;
    QTest::newRow("first note of the tied pair alone") << QList<Mark>{{0, 0, 1, q, q}}
                                                       << QList<Options::SelectionEntry>{{0, 0, 1, q, q}} << false;
}

// Notes selected in the score are read back as ranges: whole bars in runs, the rest run by
// run; a run that starts on the second note of a tied pair is flagged.
void tst_QuestionExtractOptionsStrips::noteSelections()
{
    QFETCH(QList<Mark>, marks);
    TQuestionExtractOptions dialog(nullptr);
    const TContentQuestionPtr question = openUpdate(dialog);
    TNotation *notation = dialogNotation(dialog);
    // The marks are set directly on the voices, in the order of the data row, so the test does not
    // depend on mouse positions or the layout of the score.
    for (const Mark &mark : marks)
        notation->Part(mark.part)->MeasureAt(mark.measure)->VoiceAt(mark.voice)->HighlightRangeSet(mark.from, mark.to, true);
    const Options back = readBack(dialog, question, U::NotationUpdate);
    QTEST(back.selections, "ranges");
    // The flag is checked after readBack, because reading the selections is what brings it up to
    // date.
    QTEST(dialog.contentOptions().selectionsFlag, "tiedPair");
}

// For a notation to update, half a tied pair keeps the dialog open with its message; the
// pair mended, the message goes.
void tst_QuestionExtractOptionsStrips::tiedPairOnClosing()
{
    TQuestionExtractOptions dialog(nullptr);
    openUpdate(dialog);
    TNotationVoice *voice = dialogNotation(dialog)->Part(0)->MeasureAt(1)->VoiceAt(0);
    // Marks the second note of the tied pair in bar 1 and leaves the first one out. This is done
    // before the dialog is closed, since closing is what reads the selection here.
    voice->HighlightRangeSet(2 * Quarter, 2 * Quarter, true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    {
        // The answer is set up before close, because the message box appears while close is
        // running. The block ends its life before the second close, which needs a different
        // answer.
        TQuestionBoxAnswer boxes(QStringLiteral("Return to selections"));
        dialog.close();
        QVERIFY(dialog.isVisible());
        // Comparing the whole list also proves that exactly one box appeared: the tie message must
        // come alone, with no further check after it.
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("For tied notes, both notes must be selected or unselected.  "
                                                         "You have selected only one note of a tied pair.")});
    }
    // Adds the first note to the one already marked, so the selection runs from 2400 to 4800 and
    // the pair is whole. Passing true marks the given range and leaves earlier marks in place.
    voice->HighlightRangeSet(Quarter, Quarter, true);
    dialog.SelectionModelGet();
    QVERIFY(!dialog.contentOptions().selectionsFlag);
    // Closing may still ask about other matters, and this answer lets the dialog go. The test is
    // then about the dialog closing and not about the wording of that question.
    TQuestionBoxAnswer exit(QStringLiteral("Exit anyway"));
    dialog.close();
    QVERIFY(!dialog.isVisible());
}

// With measures selected (a question that highlights measures) each run of measures of a
// part is one range for both voices.
void tst_QuestionExtractOptionsStrips::measureSelections()
{
    const TContentQuestionPtr question = fixture.addQuestion(Q::HighlightNotation, U::NotationUpdate, extract);
    // Set before the dialog is shown, because it decides the select mode checked below. With the
    // mode for notes, the marks on whole measures would not be what is read back.
    question->enterHighlightType = TContentQuestion::HighlightMeasures;
    TQuestionExtractOptions dialog(nullptr);
    dialog.showQuestionExtract(fixture.session.get(), question, question->questionExtract(U::NotationUpdate), extract,
                               false, true);
    TNotation *notation = dialogNotation(dialog);
    QCOMPARE(int(notation->selectShowMode), int(TNotationSelectModeNS::SelectModeHighlightMeasures));
    // Part 0 has measures 1, 2 and 4 marked and part 1 has measure 5. Measures 1 and 2 join, the
    // unmarked measure 3 keeps 4 apart, and a run does not continue into another part, so three
    // ranges result. Their voice is -1, which stands for both voices.
    for (const auto &[p, m] : QList<std::pair<int, int>>{{0, 1}, {0, 2}, {0, 4}, {1, 5}})
        notation->Part(p)->MeasureAt(m)->HighlightDefaultSet(true);
    const Options back = readBack(dialog, question, U::NotationUpdate);
    QCOMPARE(back.selections,
             (QList<Options::SelectionEntry>{{0, -1, 1, -1, 2}, {0, -1, 4, -1, 4}, {1, -1, 5, -1, 5}}));
}

void tst_QuestionExtractOptionsStrips::textWidgets_data()
{
    QTest::addColumn<int>("textType");
    QTest::addColumn<int>("widgetType");
    // Says whether this kind of widget stores a text, and the next column whether it stores a
    // check. Where a column is false, the test expects an empty text or an unchecked state after
    // reading back.
    QTest::addColumn<bool>("texts");
    QTest::addColumn<bool>("checks");
    QTest::newRow("text lists keep their chosen text") << int(Options::NoteTextType::Combo) << int(bwtLibraryCombo)
                                                       << true << false;
    QTest::newRow("check marks keep their state") << int(Options::NoteTextType::CheckBox) << int(bwtLibraryCheckBox)
                                                  << false << true;
    QTest::newRow("free text boxes keep their place") << int(Options::NoteTextType::Edit) << int(bwtLibraryEdit)
                                                      << false << false;
}

// The text items of the question's kind are read back with their places; chord symbols and
// widgets of other kinds are not.
void tst_QuestionExtractOptionsStrips::textWidgets()
{
    QFETCH(int, textType);
    QFETCH(int, widgetType);
    QFETCH(bool, texts);
    QFETCH(bool, checks);
    Options options;
    options.noteTextType = Options::NoteTextType(textType);
    options.noteTextSelect = Options::NoteTextSelect::Multiple;
    options.noteTextLines = QStringLiteral("first\nsecond");
    options.parts = {part(Usage::Active, Usage::NotActive)};
    // Bar 1 is left out and the widget in bar 2 starts at the second quarter note, so bars that
    // are shifted or offsets that are lost would show up when the entries are read back.
    for (int bar : {0, 2, 3}) {
        TNotationBarWidgetEntry entry;
        entry.bar = bar;
        entry.barOffset = bar == 2 ? Quarter : 0;
        entry.type = TNotationBarWidgetType(widgetType);
        entry.checked = checks && bar == 2;
        entry.text = texts ? QStringLiteral("first") : QString();
        options.barWidgets.append(entry);
    }
    const TContentQuestionPtr question =
        fixture.addQuestion(Q::EnterNotationText, U::NotationUpdate, chordsOnly, options.toString());
    TQuestionExtractOptions dialog(nullptr);
    dialog.showQuestionExtract(fixture.session.get(), question, question->questionExtract(U::NotationUpdate),
                               chordsOnly, false, false);
    TNotation *notation = dialogNotation(dialog);
    // The row is found by widget type because the score also has a chord row below, so its index
    // cannot be taken for granted. The same index is expected in each stored entry.
    const int row = notation->RowIndexOf(false, widgetType);
    QVERIFY(row >= 0);
    QList<TNotationBarWidget *> widgets = notation->RowWidgets(false, row);
    QCOMPARE(widgets.size(), 3);
    // Changes the widget in bar 2 after opening, so the result must be "first", "second", "first".
    // Had the dialog merely returned the stored options, the middle text would still be "first".
    if (texts)
        widgets.at(1)->TextSet(QStringLiteral("second"));
    // The widget in bar 2 was checked by the options and the one in bar 3 is checked here. The
    // expected states are therefore off, on, on, which the loop below writes as i >= 1.
    if (checks)
        widgets.at(2)->CheckedSet(true);

    const Options back = readBack(dialog, question, U::NotationUpdate);
    // Exactly the three text items come back; the chord symbols of the score must not be among
    // them.
    QCOMPARE(back.barWidgets.size(), 3);
    const QList<int> bars = {0, 2, 3};
    for (int i = 0; i < 3; ++i) {
        const TNotationBarWidgetEntry &entry = back.barWidgets.at(i);
        QCOMPARE(entry.bar, bars.at(i));
        QCOMPARE(entry.barOffset, bars.at(i) == 2 ? Quarter : 0);
        QCOMPARE(int(entry.type), widgetType);
        QCOMPARE(entry.above, false);
        QCOMPARE(entry.row, row);
        QCOMPARE(entry.text, texts ? (i == 1 ? QStringLiteral("second") : QStringLiteral("first")) : QString());
        QCOMPARE(entry.checked, checks && i >= 1);
    }
}

// Options with fewer part entries than the score has parts leave the other strips off.
void tst_QuestionExtractOptionsStrips::fewerPartEntries()
{
    Options options;
    options.partsUsage = Options::PartsUsage::Edit;
    // One entry for a score of three parts. Parts 1 and 2 have no entry to read, so their strips
    // must keep the default state.
    options.parts = {part(Usage::Editable, Usage::Active)};
    const TContentQuestionPtr question = fixture.addQuestion(Q::UpdateNotation, U::NotationUpdate, threeParts,
                                                             options.toString());
    TQuestionExtractOptions dialog(nullptr);
    dialog.showQuestionExtract(fixture.session.get(), question, question->questionExtract(U::NotationUpdate),
                               threeParts, false, false);
    QCOMPARE(dialogNotation(dialog)->PartCount(), 3);
    // In the strip's state an editable voice is 2 and one that is merely active is 1.
    QCOMPARE(dialogPartStrip(dialog, 0)->state(), (TPartLabelButtons::State{false, 2, 1}));
    QCOMPARE(dialogPartStrip(dialog, 1)->state(), TPartLabelButtons::State());
    QCOMPARE(dialogPartStrip(dialog, 2)->state(), TPartLabelButtons::State());
    // A part without any voice is marked inactive.
    QVERIFY(!dialogNotation(dialog)->Part(0)->highlighted);
    // A part is highlighted when neither of its voices is on, so here the flag marks a part that
    // is out of use and not one that is selected.
    QVERIFY(dialogNotation(dialog)->Part(1)->highlighted);
}

void tst_QuestionExtractOptionsStrips::partsMenu_data()
{
    QTest::addColumn<int>("usage");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QList<Options::PartEntry>>("parts");
    // One value is expected for both chord rows, above and below. For a played notation it stays
    // true even when no part is playable.
    QTest::addColumn<bool>("chordRows");
    const Options::PartEntry on = part(Usage::Active, Usage::Active);
    // Parts with no voice on are not stored at the end of the list, so hiding all of them gives an
    // empty list and not two entries that are off.
    QTest::newRow("all parts hidden") << int(U::NotationShow) << QStringLiteral("actionAllPartsHidden")
                                      << QList<Options::PartEntry>{} << false;
    // For the same reason just one entry remains here, although the score has two parts. The chord
    // rows go as well, which sets this action apart from making all parts visible.
    QTest::newRow("first part visible") << int(U::NotationShow) << QStringLiteral("actionFirstPartVisible")
                                        << QList<Options::PartEntry>{on} << false;
    QTest::newRow("all parts visible") << int(U::NotationShow) << QStringLiteral("actionAllPartsVisible")
                                       << QList<Options::PartEntry>{on, on} << true;
    QTest::newRow("all parts playable") << int(U::NotationPlay) << QStringLiteral("actionAllPartsVisible")
                                        << QList<Options::PartEntry>{on, on} << true;
    QTest::newRow("no parts playable") << int(U::NotationPlay) << QStringLiteral("actionAllPartsHidden")
                                       << QList<Options::PartEntry>{} << true;
}

// The parts menu sets every strip at once; hiding the parts in a shown notation hides both
// chord rows too.
void tst_QuestionExtractOptionsStrips::partsMenu()
{
    QFETCH(int, usage);
    QFETCH(QString, action);
    Options options;
    options.partsUsage = usage == U::NotationPlay ? Options::PartsUsage::Play : Options::PartsUsage::View;
    // The starting state has one voice on in each part, a pattern that none of the menu actions
    // produces. Each action must therefore change the strips to pass.
    options.parts = {part(Usage::NotActive, Usage::Active), part(Usage::Active, Usage::NotActive)};
    const TContentQuestionPtr question =
        fixture.addQuestion(Q::EnterText, U::TExtractUsage(usage), extract, options.toString());
    TQuestionExtractOptions dialog(nullptr);
    dialog.showQuestionExtract(fixture.session.get(), question, question->questionExtract(U::TExtractUsage(usage)),
                               extract, false, false);
    // The temporary byte array lives until the end of the full expression, so the pointer stays
    // valid while the action is looked up and triggered.
    menuAction(dialog, action.toLatin1().constData())->trigger();
    const Options back = readBack(dialog, question, U::TExtractUsage(usage));
    QTEST(back.parts, "parts");
    QTEST(back.jazzChordsShown, "chordRows");
    QTEST(back.figuredChordsShown, "chordRows");
}

// A row strip moves its row one place; the move buttons follow where the row can go. A
// chord row below that is second to last moves with the last one, so not further out.
void tst_QuestionExtractOptionsStrips::rowMoves()
{
    TQuestionExtractOptions dialog(nullptr);
    openUpdate(dialog);
    TNotation *notation = dialogNotation(dialog);
    // Rows are numbered from the staff outwards, so below the staff index 0 is the topmost row.
    // The first chord row is at index 2 of 0 to 3, which makes it second to last.
    QCOMPARE(rowTypes(*notation, false),
             (QList<int>{bwtLabelFiguredBass, bwtLabel, bwtChordSymbol, bwtChordSymbol}));
    TPartLabelButtons *below = dialogRowStrip(dialog, false, bwtChordSymbol);
    QVERIFY(below);
    QVERIFY(!stripButton(below, "btnPartDown")->isEnabled());
    QVERIFY(stripButton(below, "btnPartUp")->isEnabled());
    // Below the staff, moving up means a smaller index: the chord row goes from 2 to 1 and trades
    // places with the label row.
    stripButton(below, "btnPartUp")->click();
    QCOMPARE(notation->RowIndexOf(false, bwtChordSymbol), 1);
    // The strip must travel with its row. If it stayed at index 2, its buttons would act on the
    // label row from now on.
    QCOMPARE(notation->Row(false, 1).rowEditor.data(), below);
    QVERIFY(stripButton(below, "btnPartDown")->isEnabled());
    QVERIFY(stripButton(below, "btnPartUp")->isEnabled());

    // Above the staff the index grows upwards, so the same button has the opposite effect on it:
    // the chord row at index 0 cannot go down, and moving up takes it to index 1.
    QCOMPARE(rowTypes(*notation, true), (QList<int>{bwtChordSymbol, bwtLabel}));
    TPartLabelButtons *above = dialogRowStrip(dialog, true, bwtChordSymbol);
    QVERIFY(!stripButton(above, "btnPartDown")->isEnabled());
    QVERIFY(stripButton(above, "btnPartUp")->isEnabled());
    stripButton(above, "btnPartUp")->click();
    QCOMPARE(rowTypes(*notation, true), (QList<int>{bwtLabel, bwtChordSymbol}));
    // With two rows above, index 1 is the outermost place, so now down is the open direction. Both
    // buttons must be updated after the move, not just the one that was clicked.
    QVERIFY(stripButton(above, "btnPartDown")->isEnabled());
    QVERIFY(!stripButton(above, "btnPartUp")->isEnabled());
    stripButton(above, "btnPartDown")->click();
    QCOMPARE(rowTypes(*notation, true), (QList<int>{bwtChordSymbol, bwtLabel}));
}

void tst_QuestionExtractOptionsStrips::rowView_data()
{
    QTest::addColumn<bool>("displayFirstNote");
    QTest::newRow("every chord symbol off") << false;
    QTest::newRow("the first chord symbol stays") << true;
}

// Hiding the chord row above disables its chord symbols (the first one stays for a question
// that shows the first note) and stores the row as hidden.
void tst_QuestionExtractOptionsStrips::rowView()
{
    QFETCH(bool, displayFirstNote);
    TQuestionExtractOptions dialog(nullptr);
    const TContentQuestionPtr question = fixture.addQuestion(Q::UpdateNotation, U::NotationUpdate, extract, editedText());
    // Has to be set before the dialog is shown, which is why this test does not use openUpdate:
    // that helper adds the question and shows it in one step.
    question->displayFirstNote = displayFirstNote;
    dialog.showQuestionExtract(fixture.session.get(), question, question->questionExtract(U::NotationUpdate), extract,
                               false, false);
    TNotation *notation = dialogNotation(dialog);
    TPartLabelButtons *above = dialogRowStrip(dialog, true, bwtChordSymbol);
    // The chord row starts out shown, so the click that follows switches it off. Without this
    // check, a row that was already hidden would be turned on and the test would mislead.
    QCOMPARE(above->state().voice0, 1);
    stripButton(above, "btnPartView0")->click();
    const QList<TNotationBarWidget *> chords = notation->RowWidgets(true, notation->RowIndexOf(true, bwtChordSymbol));
    // One chord symbol for each of the six bars. The count also guards the access to the first two
    // below.
    QCOMPARE(chords.size(), 6);
    QCOMPARE(chords.at(0)->IsEnabled(), displayFirstNote);
    QVERIFY(!chords.at(1)->IsEnabled());
    const Options back = readBack(dialog, question, U::NotationUpdate);
    QVERIFY(!back.jazzChordsShown);
    // The label row above must stay shown: the strip acts on its own row and not on everything
    // above the staff.
    QVERIFY(back.textAboveShown);
}

// A voice switched off on its strip leaves the selection and, with the part's other voice
// off too, marks the part inactive; an index outside the parts changes nothing.
void tst_QuestionExtractOptionsStrips::voiceButtons()
{
    TQuestionExtractOptions dialog(nullptr);
    const TContentQuestionPtr question = openUpdate(dialog);
    TNotation *notation = dialogNotation(dialog);
    TPartLabelButtons *strip = dialogPartStrip(dialog, 1);
    // Part 1 starts with its first voice editable and its second off, so one click on the first
    // voice is enough to leave the part without any voice.
    QVERIFY(!notation->Part(1)->highlighted);
    stripButton(strip, "btnPartView0")->click();
    QVERIFY(!notation->Part(1)->VoiceOptions(0).active);
    // Switching a voice off takes editing from it as well, so a hidden voice cannot remain
    // editable.
    QVERIFY(!notation->Part(1)->VoiceOptions(0).editable);
    QVERIFY(notation->Part(1)->highlighted);
    stripButton(strip, "btnPartView1")->click();
    QVERIFY(notation->Part(1)->VoiceOptions(1).active);
    QVERIFY(!notation->Part(1)->highlighted);

    // The comma operator runs the read first and then yields the stored text, so the text is taken
    // after the clicks above have been written to it.
    const QString before = (dialog.SelectionModelGet(), question->questionExtract(U::NotationUpdate)->optionsText);
    // The slots are called by name, with one index above the parts and one below zero, as neither
    // can be reached with a button. invokeMethod returns false if no slot has that name and these
    // argument types, so a renamed slot fails the test.
    QVERIFY(QMetaObject::invokeMethod(&dialog, "VoiceActiveButtonToggled", Q_ARG(int, 7), Q_ARG(int, 0), Q_ARG(bool, false)));
    QVERIFY(QMetaObject::invokeMethod(&dialog, "VoiceEditButtonToggled", Q_ARG(int, -1), Q_ARG(int, 0), Q_ARG(bool, false)));
    dialog.SelectionModelGet();
    QCOMPARE(question->questionExtract(U::NotationUpdate)->optionsText, before);
    const Options back = parsedOptions(before, 2);
    // The second voice was off in the options, and a single click on its view button made it
    // editable and not just active.
    QCOMPARE(back.parts.at(1), part(Usage::NotActive, Usage::Editable));
}

// Taking editing from a voice drops its selected notes.
void tst_QuestionExtractOptionsStrips::editButtonDropsSelection()
{
    TQuestionExtractOptions dialog(nullptr);
    const TContentQuestionPtr question = openUpdate(dialog);
    TNotation *notation = dialogNotation(dialog);
    // One selection in each voice of the part, so the test can tell dropping one voice's notes
    // from clearing the whole part.
    notation->Part(0)->MeasureAt(2)->VoiceAt(0)->HighlightRangeSet(0, Quarter, true);
    // An end of -1 marks up to the last event, so this fills bar 3 of the second voice. It comes
    // back as a whole bar: offset -1 and last bar 3.
    notation->Part(0)->MeasureAt(3)->VoiceAt(1)->HighlightRangeSet(0, -1, true);
    stripButton(dialogPartStrip(dialog, 0), "btnPartEdit0")->click();
    QVERIFY(!notation->Part(0)->VoiceOptions(0).editable);
    // The part stays editable as long as one of its voices is, and the second voice still is.
    QVERIFY(notation->Part(0)->editable);
    const Options back = readBack(dialog, question, U::NotationUpdate);
    QCOMPARE(back.selections, (QList<Options::SelectionEntry>{{0, 1, 3, -1, 3}}));
    // Taking editing away leaves the voice on: it goes from editable to active and is still shown.
    QCOMPARE(back.parts.at(0), part(Usage::Active, Usage::Editable));
}

// The rhythm-only button makes a one-line staff of the part and is stored with the part.
void tst_QuestionExtractOptionsStrips::rhythmOnly()
{
    Options options;
    options.partsUsage = Options::PartsUsage::View;
    // Both parts have a voice on and percussion off, so the two staves start alike and the
    // difference after the click comes from the button.
    options.parts = {part(Usage::Active, Usage::NotActive), part(Usage::Active, Usage::Active)};
    const TContentQuestionPtr question = fixture.addQuestion(Q::EnterText, U::NotationShow, extract, options.toString());
    TQuestionExtractOptions dialog(nullptr);
    dialog.showQuestionExtract(fixture.session.get(), question, question->questionExtract(U::NotationShow), extract,
                               false, false);
    TNotation *notation = dialogNotation(dialog);
    stripButton(dialogPartStrip(dialog, 0), "btnPartPercussion")->click();
    QCOMPARE(notation->Part(0)->staffLines, 1);
    // The other part must keep its five lines, since the button belongs to one part.
    QCOMPARE(notation->Part(1)->staffLines, 5);
    const Options back = readBack(dialog, question, U::NotationShow);
    QVERIFY(back.parts.at(0).percussion);
    QVERIFY(!back.parts.at(1).percussion);
}

// Creates the application object and runs the private slots as tests. The generated moc code is
// included below it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_QuestionExtractOptionsStrips)
#include "tst_question_extract_options_strips.moc"
