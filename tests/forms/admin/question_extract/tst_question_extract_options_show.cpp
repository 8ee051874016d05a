// The extract options dialog builds its controls by extract usage and question type: one
// row for each outcome the usage and question-type rules can give.

#include "support/extract_options_fixture.h"

#include "topics/drill/drill_question.h"
#include "widget/value/combo_box.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace {

using Q = TDrill::Question;
using U = TQuestionExtract;
using Options = TNotationContentOptions;
using namespace TNotationBarWidgetTypeNS;

// Expected in the two rows whose case sets no text of its own, "other usage" and "update of
// another question type". It is the text the instructions label still holds after the dialog is
// built, so a change of that label's starting text must be made here too.
const QString NoInstructions = QStringLiteral("Each editable part must have at least one item selected.");

// The legend keys shown, by the names of their texts.
QString legendShown(TQuestionExtractOptions &dialog)
{
    // The names are tried in a fixed order, so the joined result can be compared as one string,
    // such as "visibleText,editableText,rhythmOnlyText". isVisibleTo is used because these tests
    // never show the dialog: isVisible would be false for each label, while isVisibleTo tells
    // whether the label would appear if the dialog were shown. The result of findChild is used
    // unchecked, so a renamed label crashes the test instead of failing a comparison.
    QStringList shown;
    for (const char *name : {"playbackText", "visibleText", "assessText", "editableText", "highlightText", "rhythmOnlyText"}) {
        if (dialog.findChild<QLabel *>(QLatin1String(name))->isVisibleTo(&dialog))
            shown.append(QLatin1String(name));
    }
    return shown.join(QLatin1Char(','));
}

// The row strips the dialog made: "above" for the chord row above, "below" for the chord
// row below, "figured" and the label rows "labelAbove", "labelBelow".
QString rowStrips(TQuestionExtractOptions &dialog)
{
    // The order of the checks fixes the order of the words, whatever order the rows have in the
    // score. The expected strings in the data table must keep it: "below,figured" can match,
    // "figured,below" cannot. A row without a strip adds nothing, so a dialog without row strips
    // gives an empty string.
    QStringList made;
    if (dialogRowStrip(dialog, true, bwtChordSymbol))
        made.append(QStringLiteral("above"));
    if (dialogRowStrip(dialog, false, bwtChordSymbol))
        made.append(QStringLiteral("below"));
    if (dialogRowStrip(dialog, false, bwtLabelFiguredBass))
        made.append(QStringLiteral("figured"));
    if (dialogRowStrip(dialog, true, bwtLabel))
        made.append(QStringLiteral("labelAbove"));
    if (dialogRowStrip(dialog, false, bwtLabel))
        made.append(QStringLiteral("labelBelow"));
    return made.join(QLatin1Char(','));
}

// Tells whether a key symbol combo box has the entry for symbols that the student enters, found by
// its value Edit and not by its text, so a reworded entry does not disturb the test.
bool offersEnter(TQuestionExtractOptions &dialog, const char *comboName)
{
    return dialog.findChild<TComboBox *>(QLatin1String(comboName))->indexOfValue(TFiguredChordsSelectionTypeNS::Edit) >= 0;
}

// Builds an options text from default options with just the fields the caller changes, so a data
// row names what matters to it and leaves the rest at the defaults. The change runs before the
// function returns, which is why callers may capture their locals by reference.
QString optionsWith(const std::function<void(Options &)> &change)
{
    Options options;
    change(options);
    return options.toString();
}

} // namespace

// Both tests are data driven and open a new dialog for each data row, so no control state carries
// over from one row to the next. The score is built once and shared, while each case adds its own
// question to the fixture.
class tst_QuestionExtractOptionsShow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void controlsByUsageAndType_data();
    void controlsByUsageAndType();
    void textEntryModes_data();
    void textEntryModes();

private:
    // Declared before the extract, so it is destroyed after it: members are destroyed in reverse
    // order of declaration.
    TExtractOptionsFixture fixture;
    TContentExtractPtr extract;
};

void tst_QuestionExtractOptionsShow::initTestCase()
{
    QString error;
    QVERIFY2(fixture.open(error), qPrintable(error));
    TExtractScoreSpec spec;
    // The score has two parts, a second voice and a row of every kind that rowStrips looks for. A
    // strip missing from the result is therefore due to the usage and question-type rules and not
    // to a row the score lacks.
    spec.parts = 2;
    spec.secondVoice = true;
    spec.chordAbove = true;
    spec.chordBelow = true;
    spec.figuredBass = true;
    spec.labelAbove = true;
    spec.labelBelow = true;
    extract = fixture.addNotation(extractNative(spec));
    // A failed check in initTestCase makes Qt Test skip the test functions, so they can use the
    // extract without checking it again.
    QVERIFY(extract);
}

void tst_QuestionExtractOptionsShow::cleanupTestCase()
{
    fixture.library.clear();
}

void tst_QuestionExtractOptionsShow::controlsByUsageAndType_data()
{
    // The first five columns are the input of a case and the others are what the dialog must show.
    // Values are streamed by position, so a new column needs a value at the same place in every
    // row, and its type must match the one used to fetch it.
    QTest::addColumn<int>("usage");
    QTest::addColumn<int>("questionType");
    QTest::addColumn<int>("chordSymbolType");
    QTest::addColumn<int>("highlightType");
    // Empty unless the case depends on a stored option. The test also passes its emptiness as the
    // last argument of showQuestionExtract, so filling it in changes two inputs at once.
    QTest::addColumn<QString>("optionsText");
    QTest::addColumn<QString>("instructions");
    // The expected mode of the first part's strip: 0 in the two playing rows, 2 where the legend
    // has an assess, editable or highlight key, and 1 in the remaining rows. A new row should keep
    // strip mode and legend in step.
    QTest::addColumn<int>("stripMode");
    // Goes together with the legend: where the rhythm-only button is expected to be hidden,
    // "rhythmOnlyText" is absent from the legend column as well.
    QTest::addColumn<bool>("rhythmOnly");
    QTest::addColumn<QString>("rows");
    // Compared with the notation's stickySelectScope as a plain int, whatever the column name
    // suggests. The next column is compared with selectShowMode, which differs from 0 just in the
    // rows that highlight bars or measures.
    QTest::addColumn<int>("playModes");
    QTest::addColumn<int>("selectMode");
    // One value checks two group boxes, groupAllParts and groupNotesAlign, so the dialog must show
    // or hide them together. It is false in the two playing rows.
    QTest::addColumn<bool>("displayGroups");
    QTest::addColumn<bool>("editGroup");
    QTest::addColumn<QString>("legend");
    QTest::addColumn<QString>("firstMenuText");
    // Whether comboKeySymbolStart offers the entry for entered symbols; the next column asks the
    // same of comboKeySymbolMods. They are separate because the two can differ: four-part writing
    // from Roman numerals expects the entry in the first and not in the second.
    QTest::addColumn<bool>("startEnter");
    QTest::addColumn<bool>("modsEnter");
    QTest::addColumn<bool>("partLabelsEnabled");

    // The words stand in the order in which rowStrips adds them, because the two strings are
    // compared as a whole.
    const QString allRows = QStringLiteral("above,below,figured,labelAbove,labelBelow");
    const QString shown = QStringLiteral("Select one or more parts or voices to be shown.");
    const QString visibleMenu = QStringLiteral("First part visible");
    const QString edit = QStringLiteral("visibleText,editableText,rhythmOnlyText");
    // The neutral values for rows that are not about chord entry or highlighting. A row that does
    // test one of these settings replaces that value alone, so its effect can be seen by comparing
    // it with a neighbouring row.
    const int none = TContentQuestion::SymbolsNotEditable;
    const int notes = TContentQuestion::HighlightNotes;

    // The last value makes this the one row where the part labels check box must be disabled. The
    // next row expects the same controls for a plain shown notation, with the box enabled.
    QTest::newRow("choice notation: shown, part labels left to the choices")
        << int(U::ChoiceDrillNotation) << int(Q::MultipleChoice) << none << notes << QString() << shown << 1 << true
        << allRows << 47 << 0 << true << true << QStringLiteral("visibleText,rhythmOnlyText") << visibleMenu << false
        << false << false;
    QTest::newRow("shown notation") << int(U::NotationShow) << int(Q::EnterText) << none << notes << QString() << shown
                                    << 1 << true << allRows << 47 << 0 << true << true
                                    << QStringLiteral("visibleText,rhythmOnlyText") << visibleMenu << false << false << true;
    // The extract has rows of every kind, yet no strip is expected: a notation that is played
    // offers nothing to show or hide beside its rows.
    QTest::newRow("choice result played: no rows, no display groups, no rhythm only")
        << int(U::ChoiceResultNotationPlay) << int(Q::MultipleChoice) << none << notes << QString()
        << QStringLiteral("Select one or more parts or voices to be played.") << 0 << false << QString() << 0 << 0
        << false << false << QStringLiteral("playbackText") << QStringLiteral("First part playable") << false << false << true;
    // Differs from the expected controls of the row above just in the rhythm-only button and its
    // legend key.
    QTest::newRow("question played: rhythm only offered")
        << int(U::NotationPlay) << int(Q::EnterText) << none << notes << QString()
        << QStringLiteral("Select one or more parts or voices to be played.") << 0 << true << QString() << 0 << 0
        << false << false << QStringLiteral("playbackText,rhythmOnlyText") << QStringLiteral("First part playable")
        << false << false << true;
    // The three rows for NotationCorrect show that the question type decides whether a voice is
    // assessed. Tapping and updating expect strip mode 2 and "assessText", while entered chord
    // symbols expect mode 1 and no assess key.
    QTest::newRow("correct notation of tapping")
        << int(U::NotationCorrect) << int(Q::Tap) << none << notes << QString()
        << QStringLiteral("Select one or more voices to be shown in the results.  Select only one of the voices to "
                          "assess for tapping.")
        << 2 << true << allRows << 0 << 0 << true << false << QStringLiteral("visibleText,assessText,rhythmOnlyText")
        << visibleMenu << false << false << true;
    QTest::newRow("correct notation of chord symbols")
        << int(U::NotationCorrect) << int(Q::EnterChordSymbols) << none << notes << QString()
        << QStringLiteral("Select one or more parts or voices to be shown in the results.") << 1 << true << allRows << 0
        << 0 << true << false << QStringLiteral("visibleText,rhythmOnlyText") << visibleMenu << false << false << true;
    QTest::newRow("correct notation of other questions")
        << int(U::NotationCorrect) << int(Q::UpdateNotation) << none << notes << QString()
        << QStringLiteral("Select one or more voices to be shown in the results.  Select a voice to assess for each "
                          "editable voice in the question.")
        << 2 << true << allRows << 0 << 0 << true << false << QStringLiteral("visibleText,assessText,rhythmOnlyText")
        << visibleMenu << false << false << true;
    QTest::newRow("other usage: instructions left as they are")
        << int(U::NotationBlank) << int(Q::UpdateNotation) << none << notes << QString() << NoInstructions << 1 << true
        << allRows << 0 << 0 << true << false << QStringLiteral("visibleText,rhythmOnlyText") << visibleMenu << false
        << false << true;

    const QString update = QStringLiteral("Select one or more voices to be shown or edited.  You must highlight at least one note.");
    // This row and the next two differ in their input by the chord symbol type alone, and in their
    // result by the strips alone. Jazz symbols that the student enters take away the strip above,
    // figured ones take away the chord strip below, and symbols that are not entered leave both.
    QTest::newRow("update, jazz symbols entered: no strip above")
        << int(U::NotationUpdate) << int(Q::UpdateNotation) << int(TContentQuestion::EnterChordJazz) << notes
        << QString() << update << 2 << true << QStringLiteral("below,figured,labelAbove,labelBelow") << 47 << 0 << true
        << true << edit << visibleMenu << true << true << true;
    QTest::newRow("update, figured symbols entered: no chord strip below")
        << int(U::NotationUpdate) << int(Q::UpdateNotation) << int(TContentQuestion::EnterChordFigured) << notes
        << QString() << update << 2 << true << QStringLiteral("above,figured,labelAbove,labelBelow") << 47 << 0 << true
        << true << edit << visibleMenu << true << true << true;
    QTest::newRow("update, symbols not entered: both chord strips")
        << int(U::NotationUpdate) << int(Q::UpdateNotation) << none << notes << QString() << update << 2 << true
        << allRows << 47 << 0 << true << true << edit << visibleMenu << true << true << true;
    // Highlighting bars expects strip mode 1 and no highlight key, unlike the two highlight rows
    // that follow, which expect mode 2 and "highlightText". The three rows also differ in
    // selection scope, and notes, measures and bars each have their own select mode: 0, 1 and 2.
    QTest::newRow("highlight bars") << int(U::NotationUpdate) << int(Q::HighlightNotation) << none
                                    << int(TContentQuestion::HighlightBars) << QString()
                                    << QStringLiteral("Select one or more bars to be highlighted.") << 1 << true
                                    << allRows << 4 << 2 << true << false
                                    << QStringLiteral("visibleText,rhythmOnlyText") << visibleMenu << false << false << true;
    QTest::newRow("highlight notes") << int(U::NotationUpdate) << int(Q::HighlightNotation) << none << notes
                                     << QString()
                                     << QStringLiteral("Select one or more parts or voices to be shown or highlighted.  "
                                                       "You must highlight at least one note.")
                                     << 2 << true << allRows << 40 << 0 << true << false
                                     << QStringLiteral("visibleText,highlightText,rhythmOnlyText") << visibleMenu
                                     << false << false << true;
    QTest::newRow("highlight measures") << int(U::NotationUpdate) << int(Q::HighlightNotation) << none
                                        << int(TContentQuestion::HighlightMeasures) << QString()
                                        << QStringLiteral("Select one or more parts or voices to be shown or "
                                                          "highlighted.  You must highlight at least one measure.")
                                        << 2 << true << allRows << 8 << 1 << true << false
                                        << QStringLiteral("visibleText,highlightText,rhythmOnlyText") << visibleMenu
                                        << false << false << true;
    // The strips follow the same rule as for an updated notation with jazz symbols entered, but
    // nothing in the notes can be edited here: strip mode 1, no editable group and no
    // "editableText".
    QTest::newRow("chord symbols, jazz entered: the strip below only")
        << int(U::NotationUpdate) << int(Q::EnterChordSymbols) << int(TContentQuestion::EnterChordJazz) << notes
        << QString() << shown << 1 << true << QStringLiteral("below,figured,labelAbove,labelBelow") << 0 << 0 << true
        << false << QStringLiteral("visibleText,rhythmOnlyText") << visibleMenu << true << true << true;
    QTest::newRow("chord symbols, figured entered: the strip above only")
        << int(U::NotationUpdate) << int(Q::EnterChordSymbols) << int(TContentQuestion::EnterChordFigured) << notes
        << QString() << shown << 1 << true << QStringLiteral("above,figured,labelAbove,labelBelow") << 0 << 0 << true
        << false << QStringLiteral("visibleText,rhythmOnlyText") << visibleMenu << true << true << true;
    QTest::newRow("text items") << int(U::NotationUpdate) << int(Q::EnterNotationText) << none << notes << QString()
                                << QStringLiteral("Click in the location of one or more text items.") << 1 << true
                                << allRows << 0 << 0 << true << false << QStringLiteral("visibleText,rhythmOnlyText")
                                << visibleMenu << false << false << true;
    // Uses the editing strips and legend without the selection scope of an update: the voice to
    // beam is chosen on the strip, so the scope is 0 and the editable group stays hidden.
    QTest::newRow("beaming") << int(U::NotationUpdate) << int(Q::EnterBeaming) << none << notes << QString()
                             << QStringLiteral("Select one or more voices to be shown.  Select only one of the voices "
                                               "to be beamed.")
                             << 2 << true << allRows << 0 << 0 << true << false << edit << visibleMenu << false << false << true;
    QTest::newRow("bar lines") << int(U::NotationUpdate) << int(Q::EnterBarLines) << none << notes << QString()
                               << QStringLiteral("Select only one voice to be shown.") << 1 << true << allRows << 0 << 0
                               << true << false << QStringLiteral("visibleText,rhythmOnlyText") << visibleMenu << false
                               << false << true;
    QTest::newRow("creative") << int(U::NotationUpdate) << int(Q::Creative) << none << notes << QString()
                              << QStringLiteral("Select one or more parts or voices to be shown or edited.") << 2
                              << true << allRows << 47 << 0 << true << true << edit << visibleMenu << true << true << true;
    const QString fourPart = QStringLiteral("Select two parts with two voices in each to be shown or edited.  You must "
                                            "highlight at least one note.");
    const QString editNoRhythm = QStringLiteral("visibleText,editableText");
    // The options text is filled in for the three four-part rows, because the source of the chords
    // decides which strips remain. From Roman numerals, the chord strip below is missing and the
    // figured-bass strip stays.
    QTest::newRow("four-part writing from Roman numerals")
        << int(U::NotationUpdate) << int(Q::FourPartWriting) << none << notes
        << optionsWith([](Options &o) { o.fourPartSource = TFiguredChordsSelectionTypeNS::FromRoman; }) << fourPart << 2
        << false << QStringLiteral("above,figured,labelAbove,labelBelow") << 47 << 0 << true << true << editNoRhythm
        << visibleMenu << true << false << true;
    // From the bass it is the other way round: the figured-bass strip is missing and the chord
    // strip below stays. The second key symbol combo box now offers entry too.
    QTest::newRow("four-part writing from the bass")
        << int(U::NotationUpdate) << int(Q::FourPartWriting) << none << notes
        << optionsWith([](Options &o) { o.fourPartSource = TFiguredChordsSelectionTypeNS::FromBass; }) << fourPart << 2
        << false << QStringLiteral("above,below,labelAbove,labelBelow") << 47 << 0 << true << true << editNoRhythm
        << visibleMenu << true << true << true;
    // Entering Roman numerals on top of the bass source removes the chord strip below as well, so
    // of the chord and figured-bass strips just the one above remains.
    QTest::newRow("four-part writing from the bass with Roman numerals entered")
        << int(U::NotationUpdate) << int(Q::FourPartWriting) << none << notes << optionsWith([](Options &o) {
               o.fourPartSource = TFiguredChordsSelectionTypeNS::FromBass;
               o.fourPartEnterRoman = true;
           })
        << fourPart << 2 << false << QStringLiteral("above,labelAbove,labelBelow") << 47 << 0 << true << true
        << editNoRhythm << visibleMenu << true << true << true;
    // Expects the same controls as four-part writing from Roman numerals, apart from the
    // instructions, though its options text is empty.
    QTest::newRow("counterpoint") << int(U::NotationUpdate) << int(Q::Counterpoint) << none << notes << QString()
                                  << QStringLiteral("Select two parts with one voice in each.  One voice should be "
                                                    "shown and the other edited.  You must highlight at least one note.")
                                  << 2 << false << QStringLiteral("above,figured,labelAbove,labelBelow") << 47 << 0
                                  << true << true << editNoRhythm << visibleMenu << true << false << true;
    // The fallback inside NotationUpdate, for a question type without a case of its own. It keeps
    // the selection scope 47 of an update but has no editable group, and the instructions stay as
    // they were.
    QTest::newRow("update of another question type") << int(U::NotationUpdate) << int(Q::EnterText) << none << notes
                                                     << QString() << NoInstructions << 1 << true << allRows << 47 << 0
                                                     << true << false << QStringLiteral("visibleText,rhythmOnlyText")
                                                     << visibleMenu << false << false << true;
}

void tst_QuestionExtractOptionsShow::controlsByUsageAndType()
{
    QFETCH(int, usage);
    QFETCH(int, questionType);
    QFETCH(int, chordSymbolType);
    QFETCH(int, highlightType);
    QFETCH(QString, optionsText);

    // The usage travels through the table as an int and is cast back here. The same value is used
    // again to find the question's link to the extract, so both must name the same usage.
    const TContentQuestionPtr question = fixture.addQuestion(questionType, U::TExtractUsage(usage), extract, optionsText);
    // Both types are set before showQuestionExtract, which builds the controls from them. Set
    // afterwards, they would come too late for the strips and the select mode checked below.
    question->enterChordSymbolType = chordSymbolType;
    question->enterHighlightType = highlightType;
    const TQuestionExtractPtr link = question->questionExtract(U::TExtractUsage(usage));
    TQuestionExtractOptions dialog(nullptr);
    dialog.showQuestionExtract(fixture.session.get(), question, link, extract, false, optionsText.isEmpty());

    QTEST(dialog.findChild<QLabel *>(QStringLiteral("instructions"))->text(), "instructions");
    // The strips of both parts must exist, but the details are checked on the first one. Since
    // QVERIFY leaves the function on failure, the pointer can be used freely afterwards.
    TPartLabelButtons *strip = dialogPartStrip(dialog, 0);
    QVERIFY(strip && dialogPartStrip(dialog, 1));
    QTEST(strip->mode(), "stripMode");
    // isHidden asks whether the button itself was hidden, so it gives a useful answer although the
    // dialog is never shown. isVisible would be false in every row.
    QTEST(!strip->findChild<QToolButton *>(QStringLiteral("btnPartPercussion"))->isHidden(), "rhythmOnly");
    QTEST(rowStrips(dialog), "rows");
    TNotation *notation = dialogNotation(dialog);
    QTEST(int(notation->stickySelectScope), "playModes");
    QTEST(int(notation->selectShowMode), "selectMode");
    QTEST(dialog.findChild<QGroupBox *>(QStringLiteral("groupAllParts"))->isVisibleTo(&dialog), "displayGroups");
    QTEST(dialog.findChild<QGroupBox *>(QStringLiteral("groupNotesAlign"))->isVisibleTo(&dialog), "displayGroups");
    QTEST(dialog.findChild<QGroupBox *>(QStringLiteral("groupEditable"))->isVisibleTo(&dialog), "editGroup");
    QTEST(legendShown(dialog), "legend");
    // Takes the first entry of the menu, so the wording "visible" or "playable" is checked
    // together with its position. constFirst needs a menu that is not empty.
    QTEST(dialog.findChild<QToolButton *>(QStringLiteral("btnMiscMenu"))->menu()->actions().constFirst()->text(),
          "firstMenuText");
    QTEST(offersEnter(dialog, "comboKeySymbolStart"), "startEnter");
    QTEST(offersEnter(dialog, "comboKeySymbolMods"), "modsEnter");
    QTEST(dialog.findChild<QCheckBox *>(QStringLiteral("displayPartLabels"))->isEnabled(), "partLabelsEnabled");
    // Text items are placed with the mouse, so their question leaves the sticky selection mode
    // that the other types use. The row for text items has empty options and expects the same mode
    // as "free text" in the test below.
    const int expectedMouseMode = questionType == Q::EnterNotationText ? int(TNotationMouseModeNS::EditingLibraryEdits)
                                                                       : int(TNotationMouseModeNS::SelectSticky);
    QCOMPARE(int(notation->mouseMode), expectedMouseMode);
}

void tst_QuestionExtractOptionsShow::textEntryModes_data()
{
    QTest::addColumn<int>("textType");
    QTest::addColumn<int>("select");
    QTest::addColumn<int>("mouseMode");
    QTest::addColumn<QString>("title");
    // True where one choice excludes the others: radio buttons, and check marks of which a single
    // one may be chosen.
    QTest::addColumn<bool>("exclusiveGroup");
    using T = Options::NoteTextType;
    using S = Options::NoteTextSelect;
    QTest::newRow("free text") << int(T::Edit) << int(S::Single) << int(TNotationMouseModeNS::EditingLibraryEdits)
                               << QStringLiteral("Free Text Setup") << false;
    QTest::newRow("text list") << int(T::Combo) << int(S::Single) << int(TNotationMouseModeNS::EditingLibraryCombos)
                               << QStringLiteral("Text List Setup") << false;
    QTest::newRow("radio buttons") << int(T::Radio) << int(S::Single) << int(TNotationMouseModeNS::EditingLibraryRadios)
                                   << QStringLiteral("Radio Setup") << true;
    // The two check mark rows share mouse mode and title. They differ in the selection setting
    // alone, so just the button group can tell them apart.
    QTest::newRow("check marks, one") << int(T::CheckBox) << int(S::Single)
                                      << int(TNotationMouseModeNS::EditingLibraryCheckboxes)
                                      << QStringLiteral("Check mark Setup") << true;
    QTest::newRow("check marks, several") << int(T::CheckBox) << int(S::Multiple)
                                          << int(TNotationMouseModeNS::EditingLibraryCheckboxes)
                                          << QStringLiteral("Check mark Setup") << false;
}

// A text-item question edits its text items in the mode of their kind.
void tst_QuestionExtractOptionsShow::textEntryModes()
{
    QFETCH(int, textType);
    QFETCH(int, select);
    // The table holds plain ints, which are cast back to the option enums here. The lambda is
    // called inside optionsWith, so the captured locals are still alive.
    const QString text = optionsWith([&](Options &o) {
        o.noteTextType = Options::NoteTextType(textType);
        o.noteTextSelect = Options::NoteTextSelect(select);
    });
    const TContentQuestionPtr question = fixture.addQuestion(Q::EnterNotationText, U::NotationUpdate, extract, text);
    TQuestionExtractOptions dialog(nullptr);
    dialog.showQuestionExtract(fixture.session.get(), question, question->questionExtract(U::NotationUpdate), extract,
                               false, false);
    TNotation *notation = dialogNotation(dialog);
    QTEST(int(notation->mouseMode), "mouseMode");
    auto *group = dialog.findChild<QGroupBox *>(QStringLiteral("groupTextMode"));
    QVERIFY(group->isVisibleTo(&dialog));
    QTEST(group->title(), "title");
    // The notation has a button group exactly when the items exclude one another; for free text,
    // lists and multiple check marks the pointer must be null.
    QTEST(notation->LibraryButtonGroup() != nullptr, "exclusiveGroup");

    // A question of another type hides the text mode.
    const TContentQuestionPtr other = fixture.addQuestion(Q::UpdateNotation, U::NotationUpdate, extract, text);
    // The second question has the same options text, including the text type, so the question type
    // alone must be what hides the group. A separate dialog keeps the first one's state out of the
    // check.
    TQuestionExtractOptions otherDialog(nullptr);
    otherDialog.showQuestionExtract(fixture.session.get(), other, other->questionExtract(U::NotationUpdate), extract,
                                    false, false);
    QVERIFY(!otherDialog.findChild<QGroupBox *>(QStringLiteral("groupTextMode"))->isVisibleTo(&otherDialog));
}

// Supplies main with an application object for the widgets. The moc include after it is needed
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_QuestionExtractOptionsShow)
#include "tst_question_extract_options_show.moc"
