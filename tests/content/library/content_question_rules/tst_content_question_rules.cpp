/*
 * Pins down the rules of TContentQuestion, its choices and extract links, and the list queries of
 * TContentQuestionData, all in memory and without a database. Most tests are table-driven: a _data
 * method supplies rows, and the method of the same name builds a fresh question from each row and
 * compares one or more rule results. The rules are driven by plain integer fields such as
 * questionType, choiceExtractType and the prompt types, so a row usually changes one field and
 * leaves the others neutral. Shared state is limited to the library settings, which init resets,
 * and the content file singleton, which the summary test fills once.
 */
#include "content/files/content_file_data.h"
#include "content/library/content_question.h"
#include "content/library/content_question_data.h"
#include "content/library/question_library_settings.h"
#include "topics/drill/drill_question.h"

#include <QtCore/QStringMatcher>
#include <QtTest/QTest>

using Q = TDrill::Question;
using U = TQuestionExtract;
using Icon = TContentQuestion::IconType;

namespace {

// Builds a link between a question or choice and an extract. With the default choiceNum of 0 the
// link belongs to the question itself; links put on a choice pass that choice's number. The usage
// is taken as an int so that the data tables can hold it, and is cast back to the enum here.
TQuestionExtractPtr link(int usage, int extractNum = 7, int choiceNum = 0)
{
    const auto made = TQuestionExtractPtr::create();
    made->extractUsage = U::TExtractUsage(usage);
    made->extractNum = extractNum;
    made->choiceNum = choiceNum;
    return made;
}

// The choice number identifies a choice and stays with it, while the sequence number gives its
// position. They are separate arguments because moveChoices checks that only the second changes on
// a move, and because a sequence number of 0 marks a grid header in usedChoiceLinks.
TQuestionChoicePtr choice(int choiceNum, int seqNum = 1)
{
    const auto made = TQuestionChoicePtr::create();
    made->choiceNum = choiceNum;
    made->choiceSeqNum = seqNum;
    return made;
}

} // namespace

class TstContentQuestionRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void icons_data();
    void icons();
    void highlightSelection_data();
    void highlightSelection();
    void usedQuestionLinks_data();
    void usedQuestionLinks();
    void editedVoices_data();
    void editedVoices();
    void usedChoiceLinks_data();
    void usedChoiceLinks();
    void removeUnusedContent();
    void changedTypeDropsChoices();
    void editableAndDeletable_data();
    void editableAndDeletable();
    void teacherAssessment_data();
    void teacherAssessment();
    void playbackRequired_data();
    void playbackRequired();
    void typeRules_data();
    void typeRules();
    void setQuestionExtract();
    void countInSource_data();
    void countInSource();
    void moveChoices();
    void containsTextSkipsQuestionText();
    void storeListQueries();
    void summary_data();
    void summary();
};

// Qt Test calls this before each test function and each data row. editableAndDeletable writes to
// the shared settings, so without the reset a row that allows editing with results would carry
// that over into whatever runs next.
void TstContentQuestionRules::init()
{
    TQuestionLibrarySettings::current() = TQuestionLibrarySettings();
}

// Only EnterChordSymbols looks at the chord symbol type: 0 gives the figured icon, while 1 and 2
// both give the jazz icon. The other rows pass 2 as a filler. Types without an icon of their own,
// and numbers outside the enum such as 19, must give Unknown.
void TstContentQuestionRules::icons_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("chordSymbols");
    QTest::addColumn<Icon>("icon");

    QTest::newRow("multiple choice") << int(Q::MultipleChoice) << 2 << Icon::MultChoice;
    QTest::newRow("extended choices") << int(Q::ExtendedChoices) << 2 << Icon::MultChoice;
    QTest::newRow("text") << int(Q::EnterText) << 2 << Icon::Text;
    QTest::newRow("update notation") << int(Q::UpdateNotation) << 2 << Icon::Notation;
    QTest::newRow("note text") << int(Q::EnterNotationText) << 2 << Icon::Notation;
    QTest::newRow("counterpoint") << int(Q::Counterpoint) << 2 << Icon::Notation;
    QTest::newRow("highlight") << int(Q::HighlightNotation) << 2 << Icon::Highlight;
    QTest::newRow("figured chords") << int(Q::EnterChordSymbols) << 0 << Icon::FigureChords;
    QTest::newRow("jazz chords") << int(Q::EnterChordSymbols) << 1 << Icon::JazzChords;
    QTest::newRow("symbols not editable") << int(Q::EnterChordSymbols) << 2 << Icon::JazzChords;
    QTest::newRow("tap") << int(Q::Tap) << 2 << Icon::Tap;
    QTest::newRow("record") << int(Q::Record) << 2 << Icon::Record;
    QTest::newRow("presentation") << int(Q::Presentation) << 2 << Icon::Presentation;
    QTest::newRow("enter notation") << int(Q::EnterNotation) << 2 << Icon::Unknown;
    QTest::newRow("note names") << int(Q::EnterNotenames) << 2 << Icon::Unknown;
    QTest::newRow("outside the types") << 19 << 2 << Icon::Unknown;
}

void TstContentQuestionRules::icons()
{
    QFETCH(int, type);
    QFETCH(int, chordSymbols);
    QFETCH(Icon, icon);
    TContentQuestion question;
    question.questionType = type;
    question.enterChordSymbolType = chordSymbols;
    QCOMPARE(question.iconType(), icon);
}

// Highlight types 0 to 3 each have their own message, play modes and select mode. Type 7 covers
// the fallback, where the three getters still return a usable value (a generic message, 32 and 0)
// after logging a warning.
void TstContentQuestionRules::highlightSelection_data()
{
    QTest::addColumn<int>("highlightType");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("playModes");
    QTest::addColumn<int>("selectMode");

    QTest::newRow("notes") << 0 << "You must highlight at least one note." << 40 << 0;
    QTest::newRow("measures") << 1 << "You must highlight at least one measure." << 8 << 1;
    QTest::newRow("bars") << 2 << "You must highlight at least one bar." << 4 << 2;
    QTest::newRow("parts") << 3 << "You must highlight at least one part." << 2 << 3;
    QTest::newRow("unhandled") << 7 << "Unhandled highlight type in validation." << 32 << 0;
}

void TstContentQuestionRules::highlightSelection()
{
    QFETCH(int, highlightType);
    QFETCH(QString, message);
    QFETCH(int, playModes);
    QFETCH(int, selectMode);
    TContentQuestion question;
    question.questionType = Q::HighlightNotation;
    question.enterHighlightType = highlightType;
    // Each of the three getters logs its own warning for an unhandled type. An ignoreMessage call
    // covers a single message and fails the test if that message never arrives, so there is one
    // call for each getter, made before the getters run.
    if (highlightType > 3) {
        for (const char *operation : {"getHighlightNoSelectionMessage", "getHighlightPlayModes", "getHighlightSelectMode"})
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^%1: Unhandled highlight type").arg(operation)));
    }
    QCOMPARE(question.getHighlightNoSelectionMessage(), message);
    QCOMPARE(question.getHighlightPlayModes(), playModes);
    QCOMPARE(question.getHighlightSelectMode(), selectMode);
}

// Each row sets one field of a multiple choice question and asks whether a link of the given usage
// is then needed. Prompt fields hold a usage number themselves, so a link counts only if its usage
// equals the field that can present it: NotationShow in promptShowType is used, but the same
// number in promptPlayType is not.
void TstContentQuestionRules::usedQuestionLinks_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("usage");
    QTest::addColumn<bool>("used");

    QTest::newRow("played prompt") << "promptPlayType" << int(U::DrillAudio) << int(U::DrillAudio) << true;
    QTest::newRow("other played prompt") << "promptPlayType" << int(U::DrillMidi) << int(U::DrillAudio) << false;
    QTest::newRow("video prompt") << "promptPlayType" << int(U::DrillVideo) << int(U::DrillVideo) << true;
    QTest::newRow("shown prompt") << "promptShowType" << int(U::NotationShow) << int(U::NotationShow) << true;
    QTest::newRow("shown prompt is not played") << "promptPlayType" << int(U::NotationShow) << int(U::NotationShow) << false;
    QTest::newRow("second shown prompt") << "promptShow2Type" << int(U::DrillImage2) << int(U::DrillImage2) << true;
    QTest::newRow("answer score of notation entry") << "questionType" << int(Q::EnterNotation) << int(U::NotationUpdate) << true;
    QTest::newRow("answer score of counterpoint") << "questionType" << int(Q::Counterpoint) << int(U::NotationUpdate) << true;
    QTest::newRow("no answer score for tapping") << "questionType" << int(Q::Tap) << int(U::NotationUpdate) << false;
    QTest::newRow("no answer score for multiple choice") << "questionType" << int(Q::MultipleChoice) << int(U::NotationUpdate) << false;
    // Tapping needs no answer score, as the row two above shows, yet a blank notation still counts
    // as used for it.
    QTest::newRow("blank notation always") << "questionType" << int(Q::Tap) << int(U::NotationBlank) << true;
    // assessType and startingType hold small codes and not usages. Here 2 for assessType brings in
    // the correct notation and 1 does not; for startingType, 1 selects notation, 2 audio and 6
    // MIDI.
    QTest::newRow("correct notation compared") << "assessType" << 2 << int(U::NotationCorrect) << true;
    QTest::newRow("correct notation unused") << "assessType" << 1 << int(U::NotationCorrect) << false;
    QTest::newRow("starting notation") << "startingType" << 1 << int(U::NotationStarting) << true;
    QTest::newRow("starting audio") << "startingType" << 2 << int(U::AudioStarting) << true;
    QTest::newRow("starting midi") << "startingType" << 6 << int(U::MidiStarting) << true;
    QTest::newRow("starting midi unused") << "startingType" << 2 << int(U::MidiStarting) << false;
    // Usages that belong to choices are not used at question level; choiceUsesExtractUsage answers
    // for those.
    QTest::newRow("a choice usage") << "promptPlayType" << 1 << int(U::ChoiceDrillAudio) << false;
}

void TstContentQuestionRules::usedQuestionLinks()
{
    QFETCH(QString, field);
    QFETCH(int, value);
    QFETCH(int, usage);
    QFETCH(bool, used);
    TContentQuestion question;
    // Set before the row's field is written, because a row may name questionType itself and must
    // then win over this default.
    question.questionType = Q::MultipleChoice;
    // Maps the column text to the member to write, so that one test body serves six fields. A
    // field name absent from this map would yield a null pointer, which is dereferenced below, so
    // a row for another field needs an entry here first.
    const QHash<QString, int *> fields{{QStringLiteral("promptPlayType"), &question.promptPlayType},
                                       {QStringLiteral("promptShowType"), &question.promptShowType},
                                       {QStringLiteral("promptShow2Type"), &question.promptShow2Type},
                                       {QStringLiteral("questionType"), &question.questionType},
                                       {QStringLiteral("assessType"), &question.assessType},
                                       {QStringLiteral("startingType"), &question.startingType}};
    *fields.value(field) = value;
    QCOMPARE(question.usesExtractUsage(usage), used);
}

// Voices are restricted only where both parts fit: the link is the answer score (NotationUpdate)
// and the question type has the student change notes in it. The last row keeps the type but asks
// about the correct notation, and the answer turns to false.
void TstContentQuestionRules::editedVoices_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("usage");
    QTest::addColumn<bool>("restricted");

    QTest::newRow("updated notation") << int(Q::UpdateNotation) << int(U::NotationUpdate) << true;
    QTest::newRow("creative") << int(Q::Creative) << int(U::NotationUpdate) << true;
    QTest::newRow("four-part writing") << int(Q::FourPartWriting) << int(U::NotationUpdate) << true;
    QTest::newRow("counterpoint") << int(Q::Counterpoint) << int(U::NotationUpdate) << true;
    QTest::newRow("highlighting edits no voices") << int(Q::HighlightNotation) << int(U::NotationUpdate) << false;
    QTest::newRow("chord symbols edit no voices") << int(Q::EnterChordSymbols) << int(U::NotationUpdate) << false;
    QTest::newRow("the correct notation") << int(Q::UpdateNotation) << int(U::NotationCorrect) << false;
}

void TstContentQuestionRules::editedVoices()
{
    QFETCH(int, type);
    QFETCH(int, usage);
    QFETCH(bool, restricted);
    TContentQuestion question;
    question.questionType = type;
    QCOMPARE(question.editsSelectedVoices(usage), restricted);
}

// For a choice, choiceExtractType says what the choice itself is made of: 0 text, 1 audio, 2
// image, 3 notation. The result columns name what is presented afterwards and hold usage numbers,
// just as removeUnusedContent assigns ChoiceResultImage to resultShowType.
void TstContentQuestionRules::usedChoiceLinks_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("choiceExtractType");
    QTest::addColumn<int>("seqNum");
    QTest::addColumn<int>("resultPlay");
    QTest::addColumn<int>("resultShow");
    QTest::addColumn<int>("resultShow2");
    QTest::addColumn<int>("usage");
    QTest::addColumn<bool>("used");

    const int mc = Q::MultipleChoice;
    const int ext = Q::ExtendedChoices;
    QTest::newRow("audio choices") << mc << 1 << 1 << 0 << 0 << 0 << int(U::ChoiceDrillAudio) << true;
    QTest::newRow("audio link of text choices") << mc << 0 << 1 << 0 << 0 << 0 << int(U::ChoiceDrillAudio) << false;
    QTest::newRow("result audio") << mc << 0 << 1 << 10 << 0 << 0 << int(U::ChoiceResultAudio) << true;
    // Same result audio as the row above, but the choices are audio themselves, so the separately
    // played result is no longer used. Notation choices drop their played result in the same way
    // three rows further down.
    QTest::newRow("result audio of audio choices") << mc << 1 << 1 << 10 << 0 << 0 << int(U::ChoiceResultAudio) << false;
    QTest::newRow("result image") << mc << 0 << 1 << 0 << 11 << 0 << int(U::ChoiceResultImage) << true;
    QTest::newRow("result notation shown") << mc << 2 << 1 << 0 << 12 << 0 << int(U::ChoiceResultNotationShow) << true;
    QTest::newRow("result notation of notation choices") << mc << 3 << 1 << 13 << 12 << 0 << int(U::ChoiceResultNotationPlay) << false;
    QTest::newRow("result midi") << mc << 0 << 1 << 14 << 0 << 0 << int(U::ChoiceResultMidi) << true;
    QTest::newRow("second result image") << mc << 2 << 1 << 0 << 0 << 15 << int(U::ChoiceResultImage2) << true;
    // The result is set to 16 while the link has the usage that 15 selects in the row above. A
    // second result counts only if the numbers match exactly.
    QTest::newRow("second result not chosen") << mc << 2 << 1 << 0 << 0 << 16 << int(U::ChoiceResultImage2) << false;
    QTest::newRow("grid choice") << ext << 0 << 1 << 10 << 0 << 0 << int(U::ChoiceResultAudio) << true;
    // In an extended question a choice with sequence number 0 is a header. It has no result, so
    // its result audio is unused even though resultPlay is 10, but the next row shows that an
    // extract on the header itself still counts.
    QTest::newRow("grid header") << ext << 0 << 0 << 10 << 0 << 0 << int(U::ChoiceResultAudio) << false;
    QTest::newRow("grid header's choice extract") << ext << 2 << 0 << 0 << 0 << 0 << int(U::ChoiceDrillImage) << true;
    QTest::newRow("other question type") << int(Q::EnterText) << 1 << 1 << 0 << 0 << 0 << int(U::ChoiceDrillAudio) << false;
}

void TstContentQuestionRules::usedChoiceLinks()
{
    QFETCH(int, type);
    QFETCH(int, choiceExtractType);
    QFETCH(int, seqNum);
    QFETCH(int, resultPlay);
    QFETCH(int, resultShow);
    QFETCH(int, resultShow2);
    QFETCH(int, usage);
    QFETCH(bool, used);
    TContentQuestion question;
    question.questionType = type;
    question.choiceExtractType = choiceExtractType;
    TQuestionChoice offered;
    offered.choiceSeqNum = seqNum;
    offered.resultPlayType = resultPlay;
    offered.resultShowType = resultShow;
    offered.resultShow2Type = resultShow2;
    QCOMPARE(question.choiceUsesExtractUsage(offered, usage), used);
}

// Unused links are flagged as deleted and stay in their container, so a later save can still find
// them. The audio prompt and the result image survive because promptPlayType and resultShowType
// name them. The shown notation goes because no prompt asks for it, and the choice audio goes
// because choiceExtractType 0 means text choices.
void TstContentQuestionRules::removeUnusedContent()
{
    TContentQuestion question;
    question.questionType = Q::MultipleChoice;
    question.choiceExtractType = 0;
    question.promptPlayType = U::DrillAudio;
    question.extracts.insert(U::DrillAudio, link(U::DrillAudio));
    question.extracts.insert(U::NotationShow, link(U::NotationShow));
    const TQuestionChoicePtr first = choice(1);
    first->extracts.insert(U::ChoiceDrillAudio, link(U::ChoiceDrillAudio, 7, 1));
    first->resultShowType = U::ChoiceResultImage;
    first->extracts.insert(U::ChoiceResultImage, link(U::ChoiceResultImage, 8, 1));
    question.choices.append(first);

    QVERIFY(question.removeUnusedContent());
    QVERIFY(!question.extracts.value(U::DrillAudio)->deletedFlag());
    QVERIFY(question.extracts.value(U::NotationShow)->deletedFlag());
    QVERIFY(first->extracts.value(U::ChoiceDrillAudio)->deletedFlag());
    QVERIFY(!first->extracts.value(U::ChoiceResultImage)->deletedFlag());
    QVERIFY(!first->deletedFlag());
    // Nothing left to drop.
    QVERIFY(!question.removeUnusedContent());
}

// When the type no longer offers choices, the choices themselves are flagged along with their
// extract links. The second call still returns true although everything was flagged by the first,
// unlike in removeUnusedContent, so a true result does not mean that this very call changed
// something.
void TstContentQuestionRules::changedTypeDropsChoices()
{
    TContentQuestion question;
    question.questionType = Q::EnterText;
    const TQuestionChoicePtr first = choice(1);
    first->extracts.insert(U::ChoiceResultAudio, link(U::ChoiceResultAudio, 7, 1));
    question.choices = {first, choice(2, 2)};
    QVERIFY(question.removeUnusedContent());
    for (const TQuestionChoicePtr &each : std::as_const(question.choices))
        QVERIFY(each->deletedFlag());
    QVERIFY(first->extracts.first()->deletedFlag());
    QVERIFY(question.removeUnusedContent());
}

// A question is editable if its column allows it and it has no results, or results are allowed by
// the setting. It is deletable if it is editable and neither a course nor a level uses it. The
// setting cannot lift the column: the supplied row allows results and still gives false twice.
void TstContentQuestionRules::editableAndDeletable_data()
{
    QTest::addColumn<bool>("editableColumn");
    QTest::addColumn<bool>("hasResults");
    QTest::addColumn<bool>("allowWithResults");
    QTest::addColumn<bool>("usedByCourses");
    QTest::addColumn<bool>("usedByLevels");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("deletable");

    QTest::newRow("custom, unused") << true << false << false << false << false << true << true;
    QTest::newRow("supplied") << false << false << true << false << false << false << false;
    QTest::newRow("with results") << true << true << false << false << false << false << false;
    QTest::newRow("with results, allowed") << true << true << true << false << false << true << true;
    QTest::newRow("used by a course") << true << false << false << true << false << true << false;
    QTest::newRow("used only by a level") << true << false << false << false << true << true << false;
}

void TstContentQuestionRules::editableAndDeletable()
{
    QFETCH(bool, editableColumn);
    QFETCH(bool, hasResults);
    QFETCH(bool, allowWithResults);
    QFETCH(bool, usedByCourses);
    QFETCH(bool, usedByLevels);
    QFETCH(bool, editable);
    QFETCH(bool, deletable);
    TQuestionLibrarySettings::current().allowEditingQuestionsWithResults = allowWithResults;
    TContentQuestion question;
    question.editable = editableColumn;
    question.hasResults = hasResults;
    question.usedByCourses = usedByCourses;
    question.usedByLevels = usedByLevels;
    QCOMPARE(question.isEditable(), editable);
    QCOMPARE(question.isDeletable(), deletable);
}

// For text and four-part writing, assessType 1 asks for the teacher; for highlighting and multiple
// choice the same value has no such effect. Recordings need the teacher even with assessType 0.
void TstContentQuestionRules::teacherAssessment_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("assessType");
    QTest::addColumn<QString>("answerOptions");
    QTest::addColumn<bool>("teacher");

    QTest::newRow("text, teacher") << int(Q::EnterText) << 1 << QString() << true;
    QTest::newRow("text, auto") << int(Q::EnterText) << 0 << QString() << false;
    QTest::newRow("four part writing, teacher") << int(Q::FourPartWriting) << 1 << QString() << true;
    QTest::newRow("highlight, teacher") << int(Q::HighlightNotation) << 1 << QString() << false;
    // Notation text is decided by the options of its answer score and not by assessType. If they
    // contain "NoteTextPalette", or "NoteTextType" followed by a blank, the answer can be marked
    // automatically; anything else counts as free text for the teacher. Thus "NoteTextType 2"
    // gives false while "NoteTextTypeX" gives true.
    QTest::newRow("note text typed freely") << int(Q::EnterNotationText) << 0 << "Clef 1" << true;
    QTest::newRow("note text from a palette") << int(Q::EnterNotationText) << 0 << "NoteTextPalette 3" << false;
    QTest::newRow("note text of a type") << int(Q::EnterNotationText) << 0 << "NoteTextType 2" << false;
    QTest::newRow("type token needs its blank") << int(Q::EnterNotationText) << 0 << "NoteTextTypeX" << true;
    QTest::newRow("tokens are case-sensitive") << int(Q::EnterNotationText) << 0 << "notetextpalette" << true;
    QTest::newRow("note text without answer score") << int(Q::EnterNotationText) << 0 << "<none>" << false;
    QTest::newRow("record") << int(Q::Record) << 0 << QString() << true;
    QTest::newRow("multiple choice") << int(Q::MultipleChoice) << 1 << QString() << false;
}

void TstContentQuestionRules::teacherAssessment()
{
    QFETCH(int, type);
    QFETCH(int, assessType);
    QFETCH(QString, answerOptions);
    QFETCH(bool, teacher);
    TContentQuestion question;
    question.questionType = type;
    question.assessType = assessType;
    if (answerOptions != QLatin1String("<none>")) {
        const TQuestionExtractPtr answer = link(U::NotationUpdate);
        answer->optionsText = answerOptions;
        question.extracts.insert(U::NotationUpdate, answer);
    }
    QCOMPARE(question.needsTeacherAssessment(), teacher);
}

// The rule depends on the app first. App 0 needs no playback here, app 1 needs it unless the
// question type or its choices rule it out, and app 2 needs it for tapping with a play mode. The
// highlight question shows the difference: true for app 1, false for 2 and 0.
void TstContentQuestionRules::playbackRequired_data()
{
    QTest::addColumn<int>("app");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("choiceExtractType");
    QTest::addColumn<int>("tapDrill");
    QTest::addColumn<int>("recordDrill");
    QTest::addColumn<int>("choiceNotation");
    QTest::addColumn<bool>("required");

    QTest::newRow("sibling, text choices") << 1 << int(Q::MultipleChoice) << 0 << 0 << 0 << 0 << true;
    QTest::newRow("sibling, image choices") << 1 << int(Q::MultipleChoice) << 2 << 0 << 0 << 0 << true;
    QTest::newRow("sibling, audio choices") << 1 << int(Q::MultipleChoice) << 1 << 0 << 0 << 0 << false;
    // For notation choices the last column decides: 1 means the notation is only shown, so the
    // prompt must be playable, while 0 means the choices are played and the requirement falls
    // away.
    QTest::newRow("sibling, notation shown only") << 1 << int(Q::MultipleChoice) << 3 << 0 << 0 << 1 << true;
    QTest::newRow("sibling, notation played") << 1 << int(Q::MultipleChoice) << 3 << 0 << 0 << 0 << false;
    QTest::newRow("sibling, plain recording") << 1 << int(Q::Record) << 0 << 0 << 0 << 0 << false;
    QTest::newRow("sibling, recording variant") << 1 << int(Q::Record) << 0 << 0 << 1 << 0 << true;
    QTest::newRow("sibling, presentation") << 1 << int(Q::Presentation) << 0 << 0 << 0 << 0 << false;
    QTest::newRow("sibling, highlight") << 1 << int(Q::HighlightNotation) << 0 << 0 << 0 << 0 << true;
    QTest::newRow("tapping during play") << 2 << int(Q::Tap) << 0 << 1 << 0 << 0 << true;
    QTest::newRow("tapping after play") << 2 << int(Q::Tap) << 0 << 2 << 0 << 0 << true;
    QTest::newRow("tapping without play") << 2 << int(Q::Tap) << 0 << 0 << 0 << 0 << false;
    QTest::newRow("highlight") << 2 << int(Q::HighlightNotation) << 0 << 0 << 0 << 0 << false;
    QTest::newRow("administration") << 0 << int(Q::HighlightNotation) << 0 << 0 << 0 << 0 << false;
}

void TstContentQuestionRules::playbackRequired()
{
    QFETCH(int, app);
    QFETCH(int, type);
    QFETCH(int, choiceExtractType);
    QFETCH(int, tapDrill);
    QFETCH(int, recordDrill);
    QFETCH(int, choiceNotation);
    QFETCH(bool, required);
    // A static function fed with plain numbers, so the rule can be asked without building a
    // question object.
    QCOMPARE(TContentQuestion::playbackRequired(app, type, choiceExtractType, tapDrill, recordDrill, choiceNotation),
             required);
}

// Four rules that follow from the question type are checked together. Updating notation and
// entering chord symbols need figured chords only with chord symbol type 0, whereas creative and
// counterpoint questions need them even with 2. Types without an answer score, such as text,
// report NotationBlank as their answer usage.
void TstContentQuestionRules::typeRules_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("chordSymbols");
    QTest::addColumn<bool>("feedback");
    QTest::addColumn<bool>("figured");
    QTest::addColumn<bool>("workingScore");
    QTest::addColumn<int>("answerUsage");

    QTest::newRow("text") << int(Q::EnterText) << 2 << false << false << false << int(U::NotationBlank);
    QTest::newRow("update, figured") << int(Q::UpdateNotation) << 0 << true << true << true << int(U::NotationUpdate);
    QTest::newRow("update, jazz") << int(Q::UpdateNotation) << 1 << true << false << true << int(U::NotationUpdate);
    QTest::newRow("chords, figured") << int(Q::EnterChordSymbols) << 0 << true << true << false << int(U::NotationUpdate);
    QTest::newRow("chords, jazz") << int(Q::EnterChordSymbols) << 1 << true << false << false << int(U::NotationUpdate);
    QTest::newRow("creative") << int(Q::Creative) << 2 << false << true << true << int(U::NotationUpdate);
    QTest::newRow("bar lines") << int(Q::EnterBarLines) << 2 << true << false << false << int(U::NotationUpdate);
    QTest::newRow("key signature") << int(Q::EnterKeySig) << 2 << false << false << false << int(U::NotationUpdate);
    QTest::newRow("counterpoint") << int(Q::Counterpoint) << 2 << false << true << true << int(U::NotationUpdate);
}

void TstContentQuestionRules::typeRules()
{
    QFETCH(int, type);
    QFETCH(int, chordSymbols);
    QFETCH(bool, feedback);
    QFETCH(bool, figured);
    QFETCH(bool, workingScore);
    QFETCH(int, answerUsage);
    TContentQuestion question;
    question.questionType = type;
    question.enterChordSymbolType = chordSymbols;
    QCOMPARE(question.hasQuestionFeedback(), feedback);
    QCOMPARE(question.requiresFiguredChords(), figured);
    QCOMPARE(question.isWorkingScoreUsage(U::NotationUpdate), workingScore);
    // A shown prompt is not a working score for any row, whatever the answer score gives.
    QVERIFY(!question.isWorkingScoreUsage(U::NotationShow));
    QCOMPARE(int(question.answerNotationUsage()), answerUsage);
}

// Follows one link through its whole life: created, saved, changed, deleted and revived. The steps
// build on each other, because "shown" keeps pointing to the same object and each call starts from
// the flags left by the one before.
void TstContentQuestionRules::setQuestionExtract()
{
    TContentQuestion question;
    question.questionNum = 1000004;
    // Extract number 0 means no extract, so without an existing link nothing is created.
    question.setQuestionExtract(U::NotationShow, 0, QString());
    QVERIFY(question.extracts.isEmpty());

    question.setQuestionExtract(U::NotationShow, 12, QStringLiteral("Show 1"));
    const TQuestionExtractPtr shown = question.questionExtract(U::NotationShow);
    QVERIFY(shown && shown->insertedFlag());
    QCOMPARE(shown->questionNum, 1000004);
    QCOMPARE(shown->optionsText, QStringLiteral("Show 1"));

    // Clears the inserted flag as if the link had been saved, so that the following calls can be
    // judged by the modified flag.
    shown->setInserted(false);
    // The same number with a null options string is no change: the old options "Show 1" stay and
    // the link is not marked as modified.
    question.setQuestionExtract(U::NotationShow, 12, QString());
    QVERIFY(!shown->modified());
    QCOMPARE(shown->optionsText, QStringLiteral("Show 1"));
    question.setQuestionExtract(U::NotationShow, 13, QStringLiteral("Show 2"));
    QVERIFY(shown->modifiedFlag());
    QCOMPARE(shown->extractNum, 13);

    // Number 0 on an existing link flags it as deleted and keeps the object, which lets the next
    // call with 13 revive it by clearing the flag.
    question.setQuestionExtract(U::NotationShow, 0, QString());
    QVERIFY(shown->deletedFlag());
    question.setQuestionExtract(U::NotationShow, 13, QString());
    QVERIFY(!shown->deletedFlag());

    // A blank notation keeps or makes its link without an extract.
    question.setQuestionExtract(U::NotationBlank, 0, QString());
    QVERIFY(question.questionExtract(U::NotationBlank));
    QCOMPARE(question.questionExtract(U::NotationBlank)->extractNum, 0);
    QVERIFY(!question.questionExtract(U::NotationBlank)->deletedFlag());
}

// The sources are tried in order. A copyFrom other than 0 wins, so the first row gives 3 although
// its starting notation would give 2. Otherwise starting type 1 gives 2, then a played notation
// prompt gives 1, and with neither of them the result is 3.
void TstContentQuestionRules::countInSource_data()
{
    QTest::addColumn<int>("copyFrom");
    QTest::addColumn<int>("startingType");
    QTest::addColumn<int>("promptPlay");
    QTest::addColumn<int>("source");

    QTest::newRow("explicit") << 3 << 1 << int(U::NotationPlay) << 3;
    QTest::newRow("starting notation") << 0 << 1 << int(U::NotationPlay) << 2;
    QTest::newRow("played notation") << 0 << 2 << int(U::NotationPlay) << 1;
    QTest::newRow("own settings") << 0 << 0 << int(U::DrillAudio) << 3;
}

void TstContentQuestionRules::countInSource()
{
    QFETCH(int, copyFrom);
    QFETCH(int, startingType);
    QFETCH(int, promptPlay);
    QFETCH(int, source);
    TContentQuestion question;
    question.countinCopyFrom = copyFrom;
    question.startingType = startingType;
    question.promptPlayType = promptPlay;
    QCOMPARE(question.countInSource(), source);
}

// Moving index 1 down swaps it with index 2. The choice numbers then read 1, 3, 2, while the
// sequence numbers are exchanged so that they still read 1, 2, 3 by position. Only the two swapped
// choices are marked as modified, so the untouched first one need not be written.
void TstContentQuestionRules::moveChoices()
{
    TQuestionChoiceList choices{choice(1, 1), choice(2, 2), choice(3, 3)};
    choices.moveDown(1);
    QCOMPARE(choices.at(1)->choiceNum, 3);
    QCOMPARE(choices.at(2)->choiceNum, 2);
    QCOMPARE(choices.at(1)->choiceSeqNum, 2);
    QCOMPARE(choices.at(2)->choiceSeqNum, 3);
    QVERIFY(choices.at(1)->modifiedFlag() && choices.at(2)->modifiedFlag());
    QVERIFY(!choices.at(0)->modifiedFlag());
    QCOMPARE(choices.nextSeqNum(), 4);
    // The lookup goes by choice number, not by position or sequence number: choice 3 is now found
    // at index 1. An unknown number gives a null pointer.
    QCOMPARE(choices.findChoice(3), choices.at(1));
    QVERIFY(!choices.findChoice(9));
}

// The search word matches the question text when case is ignored, yet the first check must fail
// because that text is left out of the search. The same word in the second instructions is found,
// which shows that the matcher itself works.
void TstContentQuestionRules::containsTextSkipsQuestionText()
{
    TContentQuestion question;
    question.questionText.setSource(QStringLiteral("cadence"), false);
    const QStringMatcher matcher(QStringLiteral("CADENCE"), Qt::CaseInsensitive);
    QVERIFY(!question.containsText(matcher));
    question.instructions2.setSource(QStringLiteral("Which cadence is it?"), false);
    QVERIFY(question.containsText(matcher));
}

// Runs the store's queries that take a list of question numbers. Numbers the store does not hold,
// such as 99, are passed over: they add no marks, are no recording and do not appear among the
// values.
void TstContentQuestionRules::storeListQueries()
{
    TContentQuestionData store;
    const auto add = [&store](int number, int type, int appNum, const QString &name) {
        const auto question = TContentQuestionPtr::create();
        question->questionNum = number;
        question->questionType = type;
        question->appNum = appNum;
        question->name.setSource(name, false);
        store.addQuestion(question, TContentQuestionUserOverridePtr::create());
    };
    add(1, Q::MultipleChoice, 2, QStringLiteral("Intervals"));
    add(2, Q::HighlightNotation, 2, QStringLiteral("Cadences"));
    add(3, Q::Presentation, 1, QStringLiteral("Welcome"));
    add(4, Q::Record, 1, QStringLiteral("Sing"));

    QCOMPARE(store.suggestedMarksPerQuestion({1, 2}), 5);
    // A presentation has nothing to mark, so a list with just that question suggests 0, the same
    // as a list of unknown numbers.
    QCOMPARE(store.suggestedMarksPerQuestion({3}), 0);
    QCOMPARE(store.suggestedMarksPerQuestion({99}), 0);
    QVERIFY(store.anyRecordQuestion({1, 4}));
    QVERIFY(!store.anyRecordQuestion({1, 2, 99}));
    QVERIFY(store.anyOfQuestionTypes({2}, {Q::HighlightNotation}));

    // The second argument filters by app: 2 drops questions 4 and 3, which belong to app 1. An app
    // of 0, used below, switches the filter off.
    const TIntTextList values = store.values({4, 99, 2, 1, 3}, 2, false);
    QCOMPARE(values.values(), (QList<int>{2, 1}));
    QCOMPARE(values.texts(), (QStringList{QStringLiteral("Cadences"), QStringLiteral("Intervals")}));
    QCOMPARE(store.values({4, 3}, 0, false).values(), (QList<int>{4, 3}));

    // A question added later is found too.
    add(5, Q::MultipleChoice, 2, QStringLiteral("Later"));
    // With true as the last argument the texts are formatted as HTML. Empty parts keep their
    // italic tags, so the layout stays at three lines.
    QCOMPARE(store.values({5}, 2, true).texts(), (QStringList{QStringLiteral("<b>Later</b><br><i></i><br><i></i>")}));
}

// The expected list has four fixed places: question name, extract title, extract description and
// correct answer. A place with nothing to show holds an empty string, so callers can rely on the
// index.
void TstContentQuestionRules::summary_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("promptPlay");
    QTest::addColumn<int>("usage");
    QTest::addColumn<int>("extractNum");
    QTest::addColumn<QStringList>("expected");

    // Extract 901 is the whole of an audio file "Minuet", 902 its part "Trio"; 903 a picture.
    QTest::newRow("played extract with its own name")
        << int(Q::UpdateNotation) << int(U::DrillAudio) << int(U::DrillAudio) << 902
        << QStringList{"Minuet quiz", "Minuet (Trio)", "Second section", ""};
    // The extract name is added in brackets only if it differs from the file title: 902 gives
    // "Minuet (Trio)", while 901 carries the file's own name and gives plain "Minuet".
    QTest::newRow("extract named as its file")
        << int(Q::UpdateNotation) << int(U::DrillAudio) << int(U::DrillAudio) << 901
        << QStringList{"Minuet quiz", "Minuet", "Whole piece", ""};
    QTest::newRow("picture shown") << int(Q::EnterText) << 0 << int(U::DrillImage) << 903
                                   << QStringList{"Minuet quiz", "Portrait", "", ""};
    // With extract number 0 no link is made, as setQuestionExtract checks, so the two extract
    // places stay empty and only the answer is filled.
    QTest::newRow("answer of a choice question")
        << int(Q::MultipleChoice) << 0 << int(U::NotationShow) << 0
        << QStringList{"Minuet quiz", "", "", "Perfect cadence"};
    // The link exists, but no file in the content data holds extract 999. The summary then leaves
    // the extract places empty.
    QTest::newRow("link of an extract not held") << int(Q::UpdateNotation) << 0 << int(U::NotationUpdate) << 999
                                                 << QStringList{"Minuet quiz", "", "", ""};
}

void TstContentQuestionRules::summary()
{
    QFETCH(int, type);
    QFETCH(int, promptPlay);
    QFETCH(int, usage);
    QFETCH(int, extractNum);
    QFETCH(QStringList, expected);

    // The file data is a singleton that outlives a row and is not reset by init. A static
    // initialiser runs on the first row only, so the files are not added again for each of the
    // others.
    static const bool filesAdded = [] {
        const auto addFile = [](int fileNum, int mediaType, const QString &title,
                                const QList<QPair<int, QString>> &extracts) {
            const auto file = TContentFilePtr::create();
            file->fileNum = fileNum;
            file->mediaType = mediaType;
            file->titleText.setSource(title, false);
            for (const auto &[number, description] : extracts) {
                const auto extract = TContentExtractPtr::create();
                extract->extractNum = number;
                extract->fileNum = fileNum;
                // The extract has to know its file, because the summary takes the title from
                // there.
                extract->file = file;
                extract->name.setSource(number == 902 ? QStringLiteral("Trio") : title, false);
                extract->description.setSource(description, false);
                file->extracts.append(extract);
            }
            TContentFileData::instance()->addFile(file);
        };
        addFile(90, cmtAudio, QStringLiteral("Minuet"),
                {{901, QStringLiteral("Whole piece")}, {902, QStringLiteral("Second section")}});
        addFile(91, cmtImage, QStringLiteral("Portrait"), {{903, QString()}});
        return true;
    }();
    QVERIFY(filesAdded);

    TContentQuestion question;
    question.questionType = type;
    question.promptPlayType = promptPlay;
    question.name.setSource(QStringLiteral("Minuet quiz"), false);
    question.setQuestionExtract(U::TExtractUsage(usage), extractNum, QString());
    // Every row gets both choices, whatever its type. The answer therefore has to be left out by
    // the question type, and for multiple choice it has to be picked by isCorrectAnswer and not by
    // position. Its markup is stripped, so the text reads "Perfect cadence".
    const TQuestionChoicePtr wrong = choice(1, 1);
    wrong->choiceText.setSource(QStringLiteral("Plagal"), false);
    const TQuestionChoicePtr right = choice(2, 2);
    right->isCorrectAnswer = true;
    right->choiceText.setSource(QStringLiteral("<p>Perfect <b>cadence</b></p>"), false);
    question.choices = {wrong, right};
    QCOMPARE(question.summary(), expected);
    // The HTML form uses the first three parts and leaves out the answer. Of these, the extract
    // title is the one that is escaped.
    QCOMPARE(question.summaryHtml(), QStringLiteral("<b>%1</b><br><i>%2</i><br><i>%3</i>")
                                         .arg(expected.at(0), expected.at(1).toHtmlEscaped(), expected.at(2)));
}

// The Q_OBJECT class is defined in this source file and not in a header, so its generated moc code
// has to be included below, after the class.
QTEST_MAIN(TstContentQuestionRules)
#include "tst_content_question_rules.moc"
