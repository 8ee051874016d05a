/*
 * Exercises TGenericDrillInfo, which picks a library question, builds its notations, choices and
 * sounds, and fills a TDrill::Question and an assessor from them. initTestCase stores one shared
 * library of files and questions, and most tests then wrap a list of question numbers in a
 * DrillRun and run its engine. A run goes through generateQuestion, which leaves its results in
 * the engine's members, and then getQuestion, which copies them out. Some tests call
 * resetQuestion, loadQuestionExtracts and buildChoices themselves to look at one step. Library
 * questions are shared objects, so a change made in one test is seen by the tests after it unless
 * it is undone.
 */
#include "../support/library_fixture.h"

#include "content/library/extended_choices.h"
#include "content/topics/generic_drill.h"
#include "content/topics/generic_drill_assessor.h"
#include "content/topics/generic_drill_choice.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_level.h"
#include "content/topics/generic_topic.h"
#include "content/topics/library_drill_records.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choice_sets.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_image.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_text_entry_params.h"
#include "topics/drill/drill_user_answer.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QTest>

#include <memory>
#include <tuple>

using Q = TDrill::Question;
using U = TQuestionExtract;

namespace {

// Each string is one bar. Both lists hold two bars, so they can stand side by side as parts or
// voices of one score.
const QStringList TwoBars{QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("4=G 4=A 4=B 4=C")};
const QStringList LowBars{QStringLiteral("2=C 2=E"), QStringLiteral("1=G")};

// Question numbers of the fixture.
enum QuestionNum {
    // These numbers are also part of the expected error texts, such as "(question id 71)" for
    // BrokenImage, so renumbering a question means changing the matching strings in the data
    // tables.
    TextChoices = 10,
    ImageChoices = 11,
    NotationChoices = 12,
    AudioChoices = 13,
    MidiChoices = 14,
    OneChoice = 15,
    NoneCorrect = 16,
    ImageMissing = 17,
    TextEntry = 20,
    TextEntryNoCompare = 21,
    Extended = 30,
    Presentation = 40,
    FourVoices = 41,
    Percussion = 42,
    NoteNames = 50,
    Update = 60,
    BarLinesTwoParts = 61,
    UnstoredShow = 70,
    BrokenImage = 71,
    TapDuringPlay = 80,
    KeySigPalette = 90,
    KeySigFlats = 91,
    KeySigSharps = 92,
    CreativeNoModes = 93,
    EmptyPalette = 94,
    StartThenNotation = 100,
    StartThenAudio = 101,
    ChordSymbols = 110,
    // No question is added under this number, which is what lets the "unknown number" row of
    // loadErrors reach the not-found message.
    Missing = 999
};

// A library drill on one level of the fixture's questions.
struct DrillRun
{
    // Sets up a drill whose single level holds the given library questions. The engine is created
    // last and works on the drill by address, so a test can still change options, counters or the
    // level afterwards: loadErrors clears the jazz symbols after construction and the engine
    // notices.
    explicit DrillRun(const QList<int> &questions, int topicNum = 1000001, bool random = false)
        : topic(topicNum)
        , drill(&topic, nullptr)
    {
        topic.libraryMidiMixer = true;
        level.contentQuestions = questions;
        level.useContentPercentage = 100;
        level.randomQuestions = random;
        drill.setSingleLevel(&level, {});
        // Without jazz symbols generateQuestion stops with "Internal error: jazz options not set"
        // before it looks for a question.
        drill.options.jazzSymbols = TLibraryFixture::allJazzSymbols();
        engine = std::make_unique<TGenericDrillInfo>(&drill);
    }

    // The declaration order matters. The drill takes the topic's address in its initialiser, so
    // the topic must come first, and destruction runs backwards, so the engine goes before the
    // level, drill and topic. Because these objects point at one another, a DrillRun must stay
    // where it was built and not be moved.
    TGenericTopic topic;
    TGenericDrill drill;
    TGenericLevel level;
    std::unique_ptr<TGenericDrillInfo> engine;
};

} // namespace

// Qt Test runs the private slots in declaration order, with initTestCase before and
// cleanupTestCase after them. A slot ending in _data fills the table for the test of the same
// name, which then runs once for each row. If initTestCase fails, the tests are skipped.
class TstGenericDrillInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void loadNotation_data();
    void loadNotation();
    void defaultOptionsAreWrittenBack();
    void figuredOptionsWord_data();
    void figuredOptionsWord();
    void highlightMouseModes_data();
    void highlightMouseModes();
    void loadChoiceNotation_data();
    void loadChoiceNotation();

    void questionOrder_data();
    void questionOrder();
    void loadErrors_data();
    void loadErrors();
    void choiceCache();

    void buildChoicesFailures_data();
    void buildChoicesFailures();
    void randomPositionsKeepTheCorrectChoice();
    void restoreAssessorKeepsItsOrder();
    void restoreAssessorCountMustMatch();
    void extendedChoices();

    void keySignatureQuestions_data();
    void keySignatureQuestions();
    void notationEntrySetUp_data();
    void notationEntrySetUp();
    void emptyChordBoxesAreRemoved();
    void mergeCompareOptions_data();
    void mergeCompareOptions();
    void mergeCompareTranslatesVoices();
    void generationErrors_data();
    void generationErrors();
    void playNotationMixer_data();
    void playNotationMixer();

    void fillMultipleChoice_data();
    void fillMultipleChoice();
    void fillTextEntry();
    void prePlayMaterial_data();
    void prePlayMaterial();
    void fillExtendedAndPresentation();
    void drillRunsLibraryQuestion();
    void answerAccessors();

private:
    TContentQuestionPtr multipleChoice(int num, int extractType, const QList<TLibraryFixture::Link> &choiceLinks);

    TLibraryFixture mFixture;
    // Extract numbers handed out by addFile in initTestCase. The _data slots may use them because
    // they run after initTestCase; anything evaluated earlier, such as a static table, would see
    // 0.
    int mOnePart = 0;
    int mTwoParts = 0;
    int mFourVoices = 0;
    int mDrums = 0;
    int mMusicXml = 0;
    int mPng = 0;
    int mSvg = 0;
    int mWave = 0;
    int mOgg = 0;
    int mMidi = 0;
    int mBroken = 0;
    int mUnstored = 0;
};

// Files are stored before questions because a question refers to a file by the extract number that
// addFile returns. The pointer from addQuestion is the object the library holds, so options set on
// it after the call still reach the tests through findQuestion.
void TstGenericDrillInfo::initTestCase()
{
    QString error;
    // A failed check returns from this slot, so nothing is added to a library that could not be
    // opened, and the error text is reported.
    QVERIFY2(mFixture.open(error), qPrintable(error));
    QVERIFY(!TLibraryFixture::allJazzSymbols().isEmpty());
    mOnePart = mFixture.addFile(cmtNotation, TLibraryFixture::nativeNotation({TwoBars}), QStringLiteral("one.kdml"));
    mTwoParts =
        mFixture.addFile(cmtNotation, TLibraryFixture::nativeNotation({TwoBars, LowBars}), QStringLiteral("two.kdml"));
    // The second list gives the parts their second voices. Two parts with two voices yield the
    // four mixer channels that playNotationMixer expects, from "Part 1 Voice 1" to "Part 2 Voice
    // 2".
    mFourVoices = mFixture.addFile(cmtNotation, TLibraryFixture::nativeNotation({TwoBars, LowBars}, {LowBars, TwoBars}),
                                   QStringLiteral("chorale.kdml"));
    // The 10 sets this part apart from the others: playNotationMixer expects it to be playable and
    // yet to add no mixer channel.
    mDrums = mFixture.addFile(cmtNotation, TLibraryFixture::nativeNotation({TwoBars}, {}, 10), QStringLiteral("drums.kdml"));
    mMusicXml = mFixture.addFile(cmtNotation, TLibraryFixture::musicXmlNotation(TwoBars), QStringLiteral("two.xml"));
    mPng = mFixture.addFile(cmtImage, TLibraryFixture::pngImage(40, 30), QStringLiteral("picture.png"));
    mSvg = mFixture.addFile(cmtImage, TLibraryFixture::svgImage(20, 10), QStringLiteral("drawing.svg"));
    mWave = mFixture.addFile(cmtAudio, TLibraryFixture::waveSound(), QStringLiteral("tone.wav"));
    const QByteArray ogg = TLibraryFixture::oggSound();
    // Checks the test data itself. An Ogg stream begins with these four bytes, so a bad sound
    // shows up here and not later as a puzzling failure in the audio choices.
    QVERIFY(ogg.startsWith("OggS"));
    mOgg = mFixture.addFile(cmtAudio, ogg, QStringLiteral("tone.ogg"));
    mMidi = mFixture.addFile(cmtMidi, TLibraryFixture::midiFile(TwoBars), QStringLiteral("tune.mid"));
    // The file is stored normally but its bytes are no image, so loading finds the content and
    // fails at recognising it. That differs from mUnstored, whose content cannot be loaded at all.
    mBroken = mFixture.addFile(cmtImage, QByteArray("no picture here"), QStringLiteral("broken.png"));
    // The last argument keeps the content out of the store while the library entry remains. The
    // extract is therefore found by number, and its name can appear in the error, but reading it
    // fails.
    mUnstored = mFixture.addFile(cmtNotation, QByteArray(), QStringLiteral("gone.kdml"), false);

    // The second argument becomes choiceExtractType: 0 for plain text, 1 for audio, 2 for images,
    // 3 for notation and 4 for MIDI, the same numbers that the switch in fillMultipleChoice goes
    // by. The links must have the usage that belongs to the type.
    multipleChoice(TextChoices, 0, {});
    multipleChoice(ImageChoices, 2, {{U::ChoiceDrillImage, mPng}, {U::ChoiceDrillImage, mSvg}, {U::ChoiceDrillImage, mPng}});
    multipleChoice(NotationChoices, 3,
                   {{U::ChoiceDrillNotation, mOnePart}, {U::ChoiceDrillNotation, mMusicXml}, {U::ChoiceDrillNotation, mTwoParts}});
    // This question also shows an image and a second notation above its choices, so that one run
    // of fillMultipleChoice covers both prompts. The show type names the usage to display and
    // setQuestionExtract supplies the file for that usage.
    TContentQuestionPtr audio = multipleChoice(AudioChoices, 1, {{U::ChoiceDrillAudio, mWave}, {U::ChoiceDrillAudio, mOgg}, {U::ChoiceDrillAudio, mWave}});
    audio->promptShowType = U::DrillImage;
    audio->setQuestionExtract(U::DrillImage, mPng, QString());
    audio->promptShow2Type = U::NotationShow2;
    audio->setQuestionExtract(U::NotationShow2, mOnePart, QString());
    multipleChoice(MidiChoices, 4, {{U::ChoiceDrillMidi, mMidi}, {U::ChoiceDrillMidi, mMidi}, {U::ChoiceDrillMidi, mMidi}});

    // The single choice is marked correct, so the count is what buildChoices objects to. The next
    // question has two choices, passes the count and is stopped because none is correct.
    TContentQuestionPtr one = mFixture.addQuestion(OneChoice, Q::MultipleChoice);
    TLibraryFixture::addChoice(one, QStringLiteral("Only"), true);
    TContentQuestionPtr none = mFixture.addQuestion(NoneCorrect, Q::MultipleChoice);
    TLibraryFixture::addChoice(none, QStringLiteral("A"), false);
    TLibraryFixture::addChoice(none, QStringLiteral("B"), false);
    TContentQuestionPtr missing = mFixture.addQuestion(ImageMissing, Q::MultipleChoice);
    missing->choiceExtractType = 2;
    // The correct choice has its image and the wrong one lacks it. The error therefore comes from
    // the picture and not from the missing correct answer, and it names "choice 2", counting from
    // one.
    TLibraryFixture::addChoice(missing, QStringLiteral("A"), true, {{U::ChoiceDrillImage, mPng}});
    TLibraryFixture::addChoice(missing, QStringLiteral("B"), false);

    // Extract number 0 means that no file is linked. The link is there to carry the options text,
    // which is where a text entry question keeps its settings.
    TContentQuestionPtr text = mFixture.addQuestion(TextEntry, Q::EnterText, {{U::NotationBlank, 0}});
    TNotationContentOptions textOptions;
    textOptions.textSingleLine = true;
    textOptions.textPhonetic = true;
    textOptions.phoneticButtonsHidden = QStringLiteral("btnStress,x4142");
    textOptions.spacingInstructBelow = 4;
    // The copy is taken before textSingleAssessList is set, so the two questions differ in nothing
    // but the text to compare with. Moving this line below the next one would give both a text,
    // and the error expected for TextEntryNoCompare would not occur.
    TNotationContentOptions noCompareOptions = textOptions;
    textOptions.textSingleAssessList = QStringLiteral("C major");
    text->questionExtract(U::NotationBlank)->optionsText = textOptions.toString();
    TContentQuestionPtr noCompare = mFixture.addQuestion(TextEntryNoCompare, Q::EnterText, {{U::NotationBlank, 0}});
    noCompare->questionExtract(U::NotationBlank)->optionsText = noCompareOptions.toString();

    TContentQuestionPtr extended = mFixture.addQuestion(Extended, Q::ExtendedChoices);
    // The three numbers are the row, the cell within the row and the score. Rows 1 and 2 hold two
    // cells and one cell, which gives the two questions and three answers that extendedChoices
    // counts. The second cell has no label, as the row is labelled by its first cell.
    TLibraryFixture::addExtendedCell(extended, 1, 1, 2, QStringLiteral("Key of the first bar"),
                                     {{QStringLiteral("C"), true}, {QStringLiteral("G"), false}});
    TLibraryFixture::addExtendedCell(extended, 1, 2, 1, QString(),
                                     {{QStringLiteral("major"), true}, {QStringLiteral("minor"), false}});
    TLibraryFixture::addExtendedCell(extended, 2, 1, 1, QStringLiteral("Metre"),
                                     {{QStringLiteral("3/4"), false}, {QStringLiteral("4/4"), true}});

    // Presentation and FourVoices play the same file on purpose. They differ in the topic number
    // under which playNotationMixer runs them, so a difference in channel names can be put down to
    // the topic.
    for (const auto &[num, extract] : {std::pair{int(Presentation), mFourVoices}, std::pair{int(FourVoices), mFourVoices},
                                       std::pair{int(Percussion), mDrums}}) {
        TContentQuestionPtr played = mFixture.addQuestion(num, Q::Presentation, {{U::NotationPlay, extract}});
        played->promptPlayType = U::NotationPlay;
    }

    mFixture.addQuestion(NoteNames, Q::EnterNotenames);
    // The student rewrites the first bar of the one part.
    TNotationContentOptions firstBar;
    // Parts, voices and bars are counted from zero in the selection, so four zeros choose the
    // first bar of voice 1 in the first part. The voice is made editable as well, since the
    // selection names a place and partEntry says what may be done there.
    firstBar.partsUsage = TNotationContentOptions::PartsUsage::Edit;
    firstBar.partEntry(0).voice1 = TNotationContentOptions::VoiceUsage::Editable;
    firstBar.selectionAdd(0, 0, 0, 0);
    TContentQuestionPtr update = mFixture.addQuestion(Update, Q::UpdateNotation, {{U::NotationUpdate, mOnePart}});
    update->questionExtract(U::NotationUpdate)->optionsText = firstBar.toString();
    // Entering bar lines accepts a notation of one part. The two-part file is linked to reach the
    // message "expects only 1 part, got 2".
    mFixture.addQuestion(BarLinesTwoParts, Q::EnterBarLines, {{U::NotationUpdate, mTwoParts}});
    TContentQuestionPtr unstored = mFixture.addQuestion(UnstoredShow, Q::Presentation, {{U::NotationShow, mUnstored}});
    unstored->promptShowType = U::NotationShow;
    TContentQuestionPtr broken = mFixture.addQuestion(BrokenImage, Q::Presentation, {{U::DrillImage, mBroken}});
    broken->promptShowType = U::DrillImage;
    // The sign of the value gives the kind of key signature: 2 and 4 become two and four sharps,
    // -3 becomes three flats. The flag decides whether the palette offers both kinds or just the
    // one that the answer needs.
    for (const auto &[num, value, palette] : {std::tuple{int(KeySigPalette), 2, true}, std::tuple{int(KeySigFlats), -3, false},
                                              std::tuple{int(KeySigSharps), 4, false}}) {
        TNotationContentOptions keyOptions;
        keyOptions.keySigValue = value;
        keyOptions.keySigPalette = palette;
        TContentQuestionPtr key = mFixture.addQuestion(num, Q::EnterKeySig, {{U::NotationBlank, 0}});
        key->questionExtract(U::NotationBlank)->optionsText = keyOptions.toString();
    }
    // No options text is set here, so the question names no entry modes and the engine has to fall
    // back on the mode of the notation itself.
    mFixture.addQuestion(CreativeNoModes, Q::Creative, {{U::NotationUpdate, mOnePart}});
    TNotationContentOptions noPalette;
    noPalette.partsUsage = TNotationContentOptions::PartsUsage::Edit;
    noPalette.partEntry(0).voice1 = TNotationContentOptions::VoiceUsage::Editable;
    // The note palette is emptied while the voice stays editable and a bar is selected. The
    // question is otherwise valid, so notationEntrySetUp tests the palette alone.
    noPalette.palette = TNotePaletteFlags(0);
    noPalette.selectionAdd(0, 0, 0, 0);
    TContentQuestionPtr empty = mFixture.addQuestion(EmptyPalette, Q::UpdateNotation, {{U::NotationUpdate, mOnePart}});
    empty->questionExtract(U::NotationUpdate)->optionsText = noPalette.toString();
    // Linking a file as NotationStarting is one half of the set-up; startingType below says that
    // it is to be used. The two questions share the starting notation and differ in what follows
    // it, a notation here and a sound in the next one.
    TContentQuestionPtr startNotation = mFixture.addQuestion(
        StartThenNotation, Q::Presentation, {{U::NotationStarting, mOnePart}, {U::NotationPlay, mTwoParts}});
    startNotation->promptPlayType = U::NotationPlay;
    startNotation->startingType = TContentQuestion::StartingNotation;
    TContentQuestionPtr startAudio = mFixture.addQuestion(
        StartThenAudio, Q::Presentation, {{U::NotationStarting, mOnePart}, {U::DrillAudio, mWave}});
    startAudio->promptPlayType = U::DrillAudio;
    startAudio->startingType = TContentQuestion::StartingNotation;
    const QStringList threeBars{QStringLiteral("1=C"), QStringLiteral("1=F"), QStringLiteral("1=G")};
    // One chord number per bar, where 0 leaves the box of the second bar empty.
    // emptyChordBoxesAreRemoved expects {1, 5} to remain of {1, 0, 5}. The same file serves as
    // update and correct notation, so both start with the empty box.
    const int figured = mFixture.addFile(cmtNotation, TLibraryFixture::figuredNotation(threeBars, {1, 0, 5}),
                                         QStringLiteral("figured.kdml"));
    TContentQuestionPtr chords = mFixture.addQuestion(ChordSymbols, Q::EnterChordSymbols,
                                                      {{U::NotationUpdate, figured}, {U::NotationCorrect, figured}});
    // Assessment by comparison is what makes the engine prepare compareCopyNotation, the third
    // score whose chord boxes are checked.
    chords->assessType = TContentQuestion::AssessCompareNotation;
    chords->enterChordSymbolType = TContentQuestion::EnterChordFigured;
    // No notation is linked, so generateQuestion refuses this question with "You must select a
    // notation piece to be shown in the drill". Loading its extracts still works, and
    // answerAccessors relies on that.
    TContentQuestionPtr tap = mFixture.addQuestion(TapDuringPlay, Q::Tap);
    tap->tapDrillType = 1;
}

void TstGenericDrillInfo::cleanupTestCase()
{
    mFixture.clear();
}

// Three choices, the second correct, each with its link of choiceLinks.
TContentQuestionPtr TstGenericDrillInfo::multipleChoice(int num, int extractType,
                                                        const QList<TLibraryFixture::Link> &choiceLinks)
{
    TContentQuestionPtr question = mFixture.addQuestion(num, Q::MultipleChoice);
    question->choiceExtractType = extractType;
    const QStringList texts{QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")};
    for (int i = 0; i < texts.size(); ++i) {
        QList<TLibraryFixture::Link> links;
        // A list shorter than the three texts leaves the remaining choices without a link, and an
        // empty list makes a plain text question. The correct choice has index 1 in either case,
        // which is the position the tests expect when the order is not shuffled.
        if (i < choiceLinks.size())
            links.append(choiceLinks.at(i));
        TLibraryFixture::addChoice(question, texts.at(i), i == 1, links);
    }
    return question;
}

// Loading notation

void TstGenericDrillInfo::loadNotation_data()
{
    QTest::addColumn<int>("usage");
    QTest::addColumn<int>("extract");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("error");

    QTest::newRow("show, defaults") << int(U::NotationShow) << mOnePart << QString() << QString();
    QTest::newRow("MusicXML play") << int(U::NotationPlay) << mMusicXml << QString() << QString();
    // Parts are counted from zero in the options text, so "View 1;" means the second part. The
    // two-part file has it; with the one-part file the same text is reported as an unrecognised
    // option item.
    QTest::newRow("view of a part it has") << int(U::NotationShow) << mTwoParts << QStringLiteral("View 1;") << QString();
    QTest::newRow("view of a part it lacks") << int(U::NotationShow) << mOnePart << QStringLiteral("View 1;")
                                             << QStringLiteral("Unrecognised notation option item 'View 1'");
    QTest::newRow("unknown token") << int(U::NotationShow) << mOnePart << QStringLiteral("Sideways;")
                                   << QStringLiteral("Unrecognised notation option item 'Sideways'");
    QTest::newRow("blank usage") << int(U::NotationBlank) << mOnePart << QString()
                                 << QStringLiteral("loadNotation: unexpected NotationBlank extract type.");
    // The 20 in the message is the numeric value of the DrillAudio usage. A usage needs default
    // options here because the link has none of its own.
    QTest::newRow("no default for audio") << int(U::DrillAudio) << mOnePart << QString()
                                          << QStringLiteral("loadNotation: unhandled extract_usage 20 for default options.");
    // A star as the expected error stands for some error text whose wording is not compared, since
    // it depends on how reading the content failed.
    QTest::newRow("nothing stored") << int(U::NotationShow) << mUnstored << QString() << QString("*");
}

void TstGenericDrillInfo::loadNotation()
{
    QFETCH(int, usage);
    QFETCH(int, extract);
    QFETCH(QString, options);
    QFETCH(QString, error);

    // The question comes from the library because loadNotation refuses to work without one. The
    // link is made fresh: loading can write default options into it, and a library link changed in
    // that way would alter later tests.
    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(Update);
    auto link = TQuestionExtractPtr::create();
    link->extractUsage = U::TExtractUsage(usage);
    link->extractNum = extract;
    link->optionsText = options;
    TNotationScore score;
    // loadNotation is called here without a drill, so no drill options supply the chord symbols.
    // One entry stands in for them.
    score.jazzSymbolMap = {{1, QStringLiteral("maj7")}};
    const QString text = TGenericDrillInfo::loadNotation(TContentFileData::instance()->findExtract(extract), score, link,
                                                         question, 0, false);
    if (error == QLatin1String("*"))
        QVERIFY(!text.isEmpty());
    else
        QCOMPARE(text, error);
    if (error.isEmpty())
        QVERIFY(score.PartCount() > 0);
}

// A link without options gets the defaults for its usage. loadNotation writes them into the link
// as text, marks the link as modified and hands the same options back through its last argument.
// For a NotationShow link to a file of two parts, the result is a view of both parts.
void TstGenericDrillInfo::defaultOptionsAreWrittenBack()
{
    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(Update);
    auto link = TQuestionExtractPtr::create();
    link->extractUsage = U::NotationShow;
    link->extractNum = mTwoParts;
    TNotationScore score;
    score.jazzSymbolMap = {{1, QStringLiteral("maj7")}};
    TNotationContentOptions used;
    QCOMPARE(TGenericDrillInfo::loadNotation(TContentFileData::instance()->findExtract(mTwoParts), score, link, question,
                                             0, false, &used),
             QString());
    QVERIFY(link->modified());
    QVERIFY(!link->optionsText.isEmpty());
    TNotationContentOptions reread;
    // Parsing the text again proves that what was written can be read. The 2 is the number of
    // parts in the file, against which part numbers in the text are checked.
    QCOMPARE(reread.fromString(link->optionsText, 2), QString());
    QCOMPARE(reread.partsUsage, TNotationContentOptions::PartsUsage::View);
    QCOMPARE(reread.parts.size(), 2);
    QCOMPARE(used.partsUsage, TNotationContentOptions::PartsUsage::View);

    // Without a link or a question nothing is loaded.
    QCOMPARE(TGenericDrillInfo::loadNotation({}, score, {}, question, 0, false),
             QStringLiteral("loadNotation: question extract is null."));
    // The extract is null in both calls, yet the messages speak of the link and then of the
    // question. The two checks thus come in that order and before the extract is touched.
    QCOMPARE(TGenericDrillInfo::loadNotation({}, score, link, {}, 0, false),
             QStringLiteral("loadNotation: question is null."));
}

void TstGenericDrillInfo::figuredOptionsWord_data()
{
    using FKA = TFiguredChordsSelectionTypeNS::FiguredKeyAction;
    // The word is a set of flags passed to loadNotation that can override the figured chord
    // options stored in the link. With 0x000F the stored FiguredPivotAllowed survives; with
    // 0x10000 the same stored option ends up false. The last row does the same for the direct
    // option with 0x1000.
    QTest::addColumn<int>("word");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("keyAction");
    QTest::addColumn<int>("modsAction");
    QTest::addColumn<bool>("direct");
    QTest::addColumn<bool>("pivot");

    QTest::newRow("nothing changes") << 0x000F << QStringLiteral("FiguredPivotAllowed;") << int(FKA::Hide)
                                     << int(FKA::Hide) << false << true;
    QTest::newRow("edit key, show mods, direct") << 0x2230 << QString() << int(FKA::Edit) << int(FKA::Show) << true
                                                 << false;
    QTest::newRow("pivot forbidden") << 0x10000 << QStringLiteral("FiguredPivotAllowed;") << int(FKA::Hide)
                                     << int(FKA::Hide) << false << false;
    QTest::newRow("direct forbidden") << 0x1000 << QStringLiteral("FiguredDirectAllowed;") << int(FKA::Hide)
                                      << int(FKA::Hide) << false << false;
}

void TstGenericDrillInfo::figuredOptionsWord()
{
    QFETCH(int, word);
    QFETCH(QString, stored);
    QFETCH(int, keyAction);
    QFETCH(int, modsAction);
    QFETCH(bool, direct);
    QFETCH(bool, pivot);

    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(Update);
    auto link = TQuestionExtractPtr::create();
    link->extractUsage = U::NotationShow;
    link->extractNum = mOnePart;
    // "View 0;" keeps the options text from being empty in the row that stores nothing. An empty
    // text would bring in the default options, and the result would no longer depend on the word
    // alone.
    link->optionsText = QStringLiteral("View 0;") + stored;
    TNotationScore score;
    score.jazzSymbolMap = {{1, QStringLiteral("maj7")}};
    TNotationContentOptions used;
    QCOMPARE(TGenericDrillInfo::loadNotation(TContentFileData::instance()->findExtract(mOnePart), score, link, question,
                                             word, false, &used),
             QString());
    QCOMPARE(int(used.figuredKeyStart), keyAction);
    QCOMPARE(int(used.figuredKeyMods), modsAction);
    QCOMPARE(used.figuredDirectAllowed, direct);
    QCOMPARE(used.figuredPivotAllowed, pivot);
}

void TstGenericDrillInfo::highlightMouseModes_data()
{
    QTest::addColumn<bool>("asCorrect");
    QTest::addColumn<int>("mouseMode");

    QTest::newRow("the correct notation") << true << int(TNotationMouseModeNS::HighlightEventFG);
    QTest::newRow("the student's notation") << false << int(TNotationMouseModeNS::HighlightEventBG);
}

void TstGenericDrillInfo::highlightMouseModes()
{
    QFETCH(bool, asCorrect);
    QFETCH(int, mouseMode);

    // A local question is used so that the highlight type can be set without touching the library.
    // The last argument of loadNotation then decides the mouse mode: true loads the notation as
    // the correct answer, false as the one the student marks.
    auto question = TContentQuestionPtr::create();
    question->questionType = Q::HighlightNotation;
    question->enterHighlightType = TContentQuestion::HighlightMeasures;
    auto link = TQuestionExtractPtr::create();
    link->extractUsage = U::NotationUpdate;
    link->extractNum = mOnePart;
    TNotationScore score;
    score.jazzSymbolMap = {{1, QStringLiteral("maj7")}};
    QCOMPARE(TGenericDrillInfo::loadNotation(TContentFileData::instance()->findExtract(mOnePart), score, link, question,
                                             0, asCorrect),
             QString());
    QCOMPARE(score.mouseMode, mouseMode);
    // The question's highlight type is passed on as the score's selectShowMode, so the score knows
    // that whole measures are selected.
    QCOMPARE(score.selectShowMode, int(TContentQuestion::HighlightMeasures));
    QVERIFY(score.useVoiceEditable);
}

void TstGenericDrillInfo::loadChoiceNotation_data()
{
    QTest::addColumn<int>("usage");
    QTest::addColumn<int>("linkedExtract");
    QTest::addColumn<QString>("error");

    QTest::newRow("loads") << int(U::ChoiceDrillNotation) << mOnePart << QString();
    // The two result usages are optional for a choice, so a missing link is reported as "not
    // required". ChoiceDrillNotation is what the choice consists of, and its absence is "not
    // found". Callers can tell the cases apart by the text alone, which makes the wording matter.
    QTest::newRow("second result not required") << int(U::ChoiceResultNotationShow2) << 0
                                                << QStringLiteral("loadChoiceNotation: usage 16 not required");
    QTest::newRow("result not required") << int(U::ChoiceResultNotationShow) << 0
                                         << QStringLiteral("loadChoiceNotation: usage 12 not required");
    QTest::newRow("drill notation not found") << int(U::ChoiceDrillNotation) << 0
                                              << QStringLiteral("loadChoiceNotation: usage 3 not found");
    // The link exists but 777 is no extract number of the library, which gives a different message
    // from having no link.
    QTest::newRow("extract not found") << int(U::ChoiceDrillNotation) << 777
                                       << QStringLiteral("loadChoiceNotation: usage 3 extract not found");
}

void TstGenericDrillInfo::loadChoiceNotation()
{
    QFETCH(int, usage);
    QFETCH(int, linkedExtract);
    QFETCH(QString, error);

    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(TextChoices);
    auto library = TQuestionChoicePtr::create();
    // A linked extract of 0 means that the choice gets no link at all, not a link with number 0.
    if (linkedExtract != 0) {
        auto link = TQuestionExtractPtr::create();
        link->extractUsage = U::TExtractUsage(usage);
        link->extractNum = linkedExtract;
        library->extracts.insert(link->extractUsage, link);
    }
    TGenericDrillChoice choice;
    choice.libraryChoice = library;
    TNotationScore score;
    score.jazzSymbolMap = {{1, QStringLiteral("maj7")}};
    QCOMPARE(TGenericDrillInfo::loadChoiceNotation(score, U::TExtractUsage(usage), choice, question), error);
}

// Choosing the question

void TstGenericDrillInfo::questionOrder_data()
{
    QTest::addColumn<QList<int>>("ordered");
    QTest::addColumn<QList<int>>("library");
    QTest::addColumn<bool>("random");
    QTest::addColumn<QList<int>>("counters");
    QTest::addColumn<QList<int>>("asked");

    // The question counter is taken modulo the length of the list: with three entries, counter 3
    // comes back to entry 0 and asks TextChoices again. Counter 1 is left out because it falls on
    // the 0 in the list, which is no question number.
    QTest::newRow("ordered list") << QList<int>{TextChoices, 0, Extended} << QList<int>{} << false
                                  << QList<int>{0, 2, 3} << QList<int>{TextChoices, Extended, TextChoices};
    QTest::newRow("in turn") << QList<int>{} << QList<int>{TextChoices, Extended, TextEntry} << false
                             << QList<int>{0, 1, 2, 3, 4}
                             << QList<int>{TextChoices, Extended, TextEntry, TextChoices, Extended};
    // With a single question the random draw has one possible result, so the expected list can be
    // written down.
    QTest::newRow("random from one") << QList<int>{} << QList<int>{Extended} << true << QList<int>{0, 1, 2}
                                     << QList<int>{Extended, Extended, Extended};
}

void TstGenericDrillInfo::questionOrder()
{
    QFETCH(QList<int>, ordered);
    QFETCH(QList<int>, library);
    QFETCH(bool, random);
    QFETCH(QList<int>, counters);
    QFETCH(QList<int>, asked);

    DrillRun run(library, 1000001, random);
    // A sequence on the level is followed by itself: in the "ordered list" row the library list is
    // empty and the questions are still found.
    run.level.questionSequence = ordered;
    QList<int> numbers;
    for (int counter : std::as_const(counters)) {
        run.drill.counters.que = counter;
        // generateQuestion is bypassed here, so the state of the previous question has to be
        // cleared by hand before the next one is loaded.
        run.engine->resetQuestion();
        QCOMPARE(run.engine->loadQuestionExtracts(run.level, false), QString());
        numbers.append(run.engine->state.question->questionNum);
    }
    QCOMPARE(numbers, asked);
    // Loading a question also records its number on the level, including questions that were asked
    // twice.
    for (int num : std::as_const(asked))
        QVERIFY(run.level.askedQuestions.contains(num));
}

void TstGenericDrillInfo::loadErrors_data()
{
    QTest::addColumn<QList<int>>("library");
    QTest::addColumn<bool>("jazz");
    QTest::addColumn<QString>("error");

    QTest::newRow("no jazz options") << QList<int>{TextChoices} << false
                                     << QStringLiteral("Internal error: jazz options not set");
    QTest::newRow("empty list") << QList<int>{} << true << QStringLiteral("No library questions to select from!");
    QTest::newRow("unknown number") << QList<int>{int(Missing)} << true
                                    << QStringLiteral("Question with internal id 999, not found!");
    // A trailing star means that the text is compared up to that point. The reason for the failed
    // read follows there and is left open.
    QTest::newRow("unstored notation")
        << QList<int>{int(UnstoredShow)} << true
        << QStringLiteral("Unable to load display notation gone.kdml.  *");
    QTest::newRow("broken image") << QList<int>{int(BrokenImage)} << true
                                  << QStringLiteral("Unrecognised image in broken.png. (question id 71)");
}

void TstGenericDrillInfo::loadErrors()
{
    QFETCH(QList<int>, library);
    QFETCH(bool, jazz);
    QFETCH(QString, error);

    DrillRun run(library);
    if (!jazz)
        run.drill.options.jazzSymbols.clear();
    // The errors before a question is found carry no question number.
    const QString text = run.engine->generateQuestion();
    // chopped(1) removes the star, leaving the fixed beginning of the message. The question number
    // is checked at the other end, as generateQuestion appends it after the reason.
    if (error.endsWith(QLatin1Char('*'))) {
        QVERIFY2(text.startsWith(error.chopped(1)), qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral(" (question id 70)")), qPrintable(text));
    } else {
        QCOMPARE(text, error);
    }
}

// The first two entries name the same question, so going from counter 0 to 1 must keep the choices
// that were built, while counter 2 brings another question and forces new ones. choicesQuestionNum
// records which question the stored choices belong to.
void TstGenericDrillInfo::choiceCache()
{
    DrillRun run({TextChoices, TextChoices, AudioChoices});
    QCOMPARE(run.engine->generateQuestion(), QString());
    // The copy does more than remember the pointers: it keeps the first choices alive. If they
    // were freed, a new choice could be placed at the same address and the last comparison would
    // fail for no good reason.
    const QList<QSharedPointer<TGenericDrillChoice>> first = run.engine->choices;
    QCOMPARE(first.size(), 3);
    run.drill.counters.que = 1;
    QCOMPARE(run.engine->generateQuestion(), QString());
    // Shared pointers compare by address, so equality means the very same choice objects and not
    // merely equal contents.
    QCOMPARE(run.engine->choices, first);
    run.drill.counters.que = 2;
    QCOMPARE(run.engine->generateQuestion(), QString());
    QCOMPARE(run.engine->choicesQuestionNum, int(AudioChoices));
    QVERIFY(run.engine->choices.first() != first.first());
}

// Builders

void TstGenericDrillInfo::buildChoicesFailures_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<QString>("error");

    QTest::newRow("one choice") << int(OneChoice) << QStringLiteral("Less than 2 choices available.");
    QTest::newRow("none correct")
        << int(NoneCorrect)
        << QStringLiteral("No choice is marked as correct, or the correct answer's extract cannot be loaded.");
    QTest::newRow("second image missing") << int(ImageMissing)
                                          << QStringLiteral("Unable to get extract for image in choice 2.");
    QTest::newRow("text choices build") << int(TextChoices) << QString();
    QTest::newRow("image choices build") << int(ImageChoices) << QString();
    QTest::newRow("notation choices build") << int(NotationChoices) << QString();
}

void TstGenericDrillInfo::buildChoicesFailures()
{
    QFETCH(int, questionNum);
    QFETCH(QString, error);

    DrillRun run({questionNum});
    run.engine->resetQuestion();
    QCOMPARE(run.engine->loadQuestionExtracts(run.level, false), QString());
    // Calling buildChoices directly gives the plain message. Through generateQuestion the same
    // error would end with the question number.
    QCOMPARE(run.engine->buildChoices(), error);
    if (error.isEmpty())
        QCOMPARE(run.engine->state.correctChoicePosition, 1);
}

// Shuffling leaves the choices in place and permutes choiceOrder, a list of indexes into them.
// correctChoicePosition is a position in that list. With the order {2, 0, 1} and position 2, the
// lookup gives index 1, the choice marked correct.
void TstGenericDrillInfo::randomPositionsKeepTheCorrectChoice()
{
    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(TextChoices);
    question->choicePositionRandom = true;
    // The question is shared by the whole test class, so the flag has to be reset. The guard does
    // it even when a failed check returns early, where a line at the end would be skipped.
    const auto restore = qScopeGuard([&question] { question->choicePositionRandom = false; });
    DrillRun run({TextChoices});
    QSet<QList<int>> orders;
    // Three choices have six orders. If they are equally likely, 40 runs with the same order are
    // practically impossible, so the check for more than one order does not fail by chance.
    for (int i = 0; i < 40; ++i) {
        QCOMPARE(run.engine->generateQuestion(), QString());
        const TGenericDrillInfo::QuestionState &state = run.engine->state;
        orders.insert(state.choiceOrder);
        const int correct = state.choiceOrder.at(state.correctChoicePosition);
        QVERIFY(run.engine->choices.at(correct)->libraryChoice->isCorrectAnswer);
    }
    QVERIFY(orders.size() > 1);
}

// An assessor brought back from an earlier answer must show the choices as the student saw them.
// The stored indexes 2, 0, 1 put the library choices in the order Third, First, Second. Since the
// choices themselves are rearranged, choiceOrder is simply {0, 1, 2}. Random positions are
// switched on to show that they are ignored here, and the repeated runs would reveal a shuffle.
void TstGenericDrillInfo::restoreAssessorKeepsItsOrder()
{
    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(TextChoices);
    question->choicePositionRandom = true;
    const auto restore = qScopeGuard([&question] { question->choicePositionRandom = false; });
    DrillRun run({TextChoices});
    auto assessor = QSharedPointer<TGenericDrillAssessor>::create();
    QList<QSharedPointer<TGenericDrillChoice>> stored;
    for (int index : {2, 0, 1}) {
        auto choice = QSharedPointer<TGenericDrillChoice>::create();
        choice->questionChoiceIndex = index;
        stored.append(choice);
    }
    assessor->setDrillChoices(stored);
    run.drill.reviewAssessor = assessor;
    run.drill.reviewQuestion = QSharedPointer<TDrill::Question>::create();
    run.drill.reviewQuestionNum = TextChoices;
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(run.engine->generateQuestion(), QString());
        QCOMPARE(run.engine->state.choiceOrder, (QList<int>{0, 1, 2}));
        QCOMPARE(run.engine->choices.at(0)->libraryChoice->choiceText.text(), QStringLiteral("Third"));
        // The second library choice is correct and stands third.
        QCOMPARE(run.engine->state.correctChoicePosition, 2);
    }
}

// Two stored choices cannot be matched to the three of the question, so generation stops with both
// counts in the message and does not map just some of them.
void TstGenericDrillInfo::restoreAssessorCountMustMatch()
{
    DrillRun run({TextChoices});
    auto assessor = QSharedPointer<TGenericDrillAssessor>::create();
    assessor->setDrillChoices({QSharedPointer<TGenericDrillChoice>::create(), QSharedPointer<TGenericDrillChoice>::create()});
    run.drill.reviewAssessor = assessor;
    QCOMPARE(run.engine->generateQuestion(),
             QStringLiteral("buildChoices: drillChoice count 2 != choices count 3. (question id 10)"));
}

void TstGenericDrillInfo::extendedChoices()
{
    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(Extended);
    question->choicePositionRandom = true;
    const auto restore = qScopeGuard([&question] { question->choicePositionRandom = false; });
    DrillRun run({Extended});
    QSet<QList<int>> orders;
    // Thirty runs make it practically certain that both orders of the two offered choices turn up,
    // if they are equally likely. The final check wants exactly 2 orders, as two choices allow no
    // more.
    for (int i = 0; i < 30; ++i) {
        QCOMPARE(run.engine->generateQuestion(), QString());
        QVERIFY(run.engine->extendedQuestions);
        const LibraryDrill::AssessorExtendedQuestions &record = *run.engine->extendedQuestions;
        QCOMPARE(record.answerCount, 3);
        QCOMPARE(record.questions.size(), 2);
        QCOMPARE(record.questions.at(0).text, QStringLiteral("Key of the first bar"));
        const LibraryDrill::AssessorExtendedAnswer &first = record.questions.at(0).answers.at(0);
        QCOMPARE(first.score, 2);
        // Answers are numbered through the whole question and not per row: the first row has
        // indexes 0 and 1, and the single answer of the second row has index 2. The student's
        // answers are matched by this index, so a cell added to the first row moves those after
        // it.
        QCOMPARE(record.questions.at(0).answers.at(1).answerIndex, 1);
        QCOMPARE(record.questions.at(1).answers.at(0).answerIndex, 2);
        // The correct numbers keep their order; the offered ones are shuffled.
        QCOMPARE(first.correctNums.size(), 1);
        // The set drops duplicates, so a size of 2 shows that shuffling neither lost nor repeated
        // a choice.
        QCOMPARE(QSet<int>(first.choiceNums.cbegin(), first.choiceNums.cend()).size(), 2);
        QVERIFY(first.choiceNums.contains(first.correctNums.first()));
        orders.insert(first.choiceNums);

        const QSharedPointer<TDrill::ChoiceSets> sets = run.engine->choiceSets;
        QVERIFY(sets);
        QCOMPARE(sets->answerCount, 3);
        QCOMPARE(sets->rows.size(), 2);
        QCOMPARE(sets->rows.at(0).choices.size(), 2);
        QCOMPARE(sets->rows.at(1).rowLabel, QStringLiteral("Metre"));
        const QSharedPointer<TContentQuestion> library = run.engine->state.question;
        // The record for assessment and the sets for display must have the same shuffled order.
        // The first text on offer is therefore looked up through the first number of the record;
        // if the two were shuffled separately, this would fail in some of the runs.
        QCOMPARE(sets->rows.at(0).choices.at(0).list.at(0).text,
                 library->choices.findChoice(first.choiceNums.at(0))->choiceText.text());
    }
    QCOMPARE(orders.size(), 2);
}

void TstGenericDrillInfo::keySignatureQuestions_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<int>("keySigCount");
    QTest::addColumn<int>("keySigKind");
    QTest::addColumn<quint64>("palette");

    // The masks add up: 512 is expected for sharps, 1024 for flats, and 1536 is their sum when
    // both are offered. A value of -3 turns into count 3 with kind 1, and a value of 4 into count
    // 4 with kind 0.
    QTest::newRow("sharps and flats offered") << int(KeySigPalette) << 2 << 0 << quint64(1536);
    QTest::newRow("flats only") << int(KeySigFlats) << 3 << 1 << quint64(1024);
    QTest::newRow("sharps only") << int(KeySigSharps) << 4 << 0 << quint64(512);
}

void TstGenericDrillInfo::keySignatureQuestions()
{
    QFETCH(int, questionNum);
    QFETCH(int, keySigCount);
    QFETCH(int, keySigKind);
    QFETCH(quint64, palette);

    DrillRun run({questionNum});
    QCOMPARE(run.engine->generateQuestion(), QString());
    const QSharedPointer<TNotationScore> update = run.engine->updateNotation;
    const QSharedPointer<TNotationScore> correct = run.engine->correctNotation;
    QVERIFY(update && correct);
    // The link has no file, so the engine makes the score itself, one part with one bar.
    QCOMPARE(update->PartCount(), 1);
    QCOMPARE(update->BarCount(), 1);
    QCOMPARE(correct->keySigCount, keySigCount);
    QCOMPARE(correct->keySigKind, keySigKind);
    QCOMPARE(update->mouseMode, int(TNotationMouseModeNS::EditingKeySig));
    QCOMPARE(run.engine->paletteFlags.mask, palette);
    // The student's score has to start without a key signature. The answer stands in the correct
    // notation, and having it here as well would give it away.
    QCOMPARE(update->parts.Part(0)->Measure(0)->keySig.Count(), 0);
}

void TstGenericDrillInfo::notationEntrySetUp_data()
{
    QTest::addColumn<int>("questionNum");

    QTest::newRow("creative without entry modes") << int(CreativeNoModes);
    QTest::newRow("nothing left in the palette") << int(EmptyPalette);
}

void TstGenericDrillInfo::notationEntrySetUp()
{
    QFETCH(int, questionNum);

    DrillRun run({questionNum});
    QCOMPARE(run.engine->generateQuestion(), QString());
    const QSharedPointer<TNotationScore> update = run.engine->updateNotation;
    QVERIFY(update);
    // A creative question without entry modes still needs one, so the set of modes is filled with
    // the current mouse mode of the notation.
    if (questionNum == CreativeNoModes) {
        // Only the notation's current entry mode stays.
        QCOMPARE(run.engine->creativeEditModes.values(), QList<int>{update->mouseMode});
        QVERIFY(run.engine->state.entryOptions.creative);
        QVERIFY(run.engine->state.entryOptions.creative->includeV7TimeSigs);
    } else {
        QCOMPARE(run.engine->paletteFlags.mask, quint64(TNotePaletteFlags::Empty));
    }
}

void TstGenericDrillInfo::emptyChordBoxesAreRemoved()
{
    // Boxes without a chord have to go from the update, the correct and the comparison score
    // alike. If one score kept its empty box, it would have three boxes against two and the chords
    // could not be matched one to one.
    DrillRun run({ChordSymbols});
    QCOMPARE(run.engine->generateQuestion(), QString());
    // The chord boxes lie in a row of their own, which is looked up by its widget type. The lambda
    // returns the chord numbers from left to right, so a box that was left behind would appear as
    // an extra entry.
    const auto chordNumbers = [](const QSharedPointer<TNotationScore> &score) {
        QList<int> numbers;
        const int row = score->RowIndexOf(false, TNotationBarWidgetTypeNS::bwtChordSymbol);
        for (const TNotationBarChord *box : score->BarChordList(false, row))
            numbers.append(box->ChordNum());
        return numbers;
    };
    // The loop dereferences the three scores, so the one that depends on the kind of assessment is
    // checked first.
    QVERIFY(run.engine->compareCopyNotation);
    for (const QSharedPointer<TNotationScore> &score :
         {run.engine->updateNotation, run.engine->correctNotation, run.engine->compareCopyNotation})
        QCOMPARE(chordNumbers(score), (QList<int>{1, 5}));
}

void TstGenericDrillInfo::mergeCompareOptions_data()
{
    QTest::addColumn<int>("compareParts");
    QTest::addColumn<int>("compareAction");
    QTest::addColumn<bool>("merged");
    QTest::addColumn<int>("mergedAction");

    // Only editable voices count in deciding whether the two options have the same voices. The
    // update options have one editable and one merely active part, which matches a compare
    // notation with one editable part. In the last row the compare notation has two, so its parts,
    // selections and action stay as they were.
    QTest::newRow("same voices, rests become editable")
        << 1 << int(TNotationContentOptions::SelectionsAsRests) << true << int(TNotationContentOptions::SelectionsEditable);
    QTest::newRow("same voices, blanks become editable")
        << 1 << int(TNotationContentOptions::SelectionsAsBlanks) << true << int(TNotationContentOptions::SelectionsEditable);
    QTest::newRow("same voices, static stays") << 1 << int(TNotationContentOptions::SelectionsRhythmStatic) << true
                                               << int(TNotationContentOptions::SelectionsRhythmStatic);
    QTest::newRow("more voices, left alone") << 2 << int(TNotationContentOptions::SelectionsAsRests) << false
                                             << int(TNotationContentOptions::SelectionsAsRests);
}

void TstGenericDrillInfo::mergeCompareOptions()
{
    using VU = TNotationContentOptions::VoiceUsage;
    QFETCH(int, compareParts);
    QFETCH(int, compareAction);
    QFETCH(bool, merged);
    QFETCH(int, mergedAction);

    DrillRun run({Update});
    // mergeCompareOptions needs an engine with a question in it. The options it works on are local
    // and have nothing to do with the options of that question.
    QCOMPARE(run.engine->generateQuestion(), QString());
    TNotationContentOptions update;
    update.partsUsage = TNotationContentOptions::PartsUsage::Edit;
    update.partEntry(0).voice1 = VU::Editable;
    update.partEntry(1).voice1 = VU::Active;
    update.figuredKeyStart = TFiguredChordsSelectionTypeNS::Edit;
    update.selectionAdd(0, 0, 1, 1);
    TNotationContentOptions compare;
    compare.partsUsage = TNotationContentOptions::PartsUsage::Edit;
    for (int p = 0; p < compareParts; ++p)
        compare.partEntry(p).voice1 = VU::Editable;
    compare.selectionsAction = TNotationContentOptions::SelectionsAction(compareAction);
    run.engine->mergeCompareOptions(update, compare);
    // The action for the figured key is taken over in every row, including the one where parts and
    // selections are left alone.
    QCOMPARE(compare.figuredKeyStart, TFiguredChordsSelectionTypeNS::Edit);
    QCOMPARE(int(compare.selectionsAction), mergedAction);
    // Comparing the equality with the flag checks both directions: the parts must be equal after a
    // merge and must differ when none took place.
    QCOMPARE(compare.parts == update.parts, merged);
    QCOMPARE(compare.selections == update.selections, merged);
}

void TstGenericDrillInfo::mergeCompareTranslatesVoices()
{
    using VU = TNotationContentOptions::VoiceUsage;
    DrillRun run({Update});
    QCOMPARE(run.engine->generateQuestion(), QString());
    // The student edits voice 1 of the first part; the compare notation has it in the second.
    TNotationContentOptions update;
    update.partsUsage = TNotationContentOptions::PartsUsage::Edit;
    update.partEntry(0).voice1 = VU::Editable;
    update.selectionAdd(0, 0, 1, 1);
    TNotationContentOptions compare;
    compare.partsUsage = TNotationContentOptions::PartsUsage::Edit;
    compare.partEntry(0).voice1 = VU::Active;
    compare.partEntry(1).voice1 = VU::Editable;
    run.engine->mergeCompareOptions(update, compare);
    QCOMPARE(compare.selections.size(), 1);
    QCOMPARE(compare.selections.at(0).part, 1);
    QCOMPARE(compare.selections.at(0).voice, 0);
    QCOMPARE(compare.selections.at(0).measure, 1);
}

// Generation

void TstGenericDrillInfo::generationErrors_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<QString>("error");

    QTest::newRow("text to compare missing")
        << int(TextEntryNoCompare)
        << QStringLiteral("You have selected single line of text entry with automatic assesssment, but have not "
                          "entered the text to compare to. (question id 21)");
    // This question type has no branch in generateQuestion, which reports the type by its number.
    QTest::newRow("note names") << int(NoteNames)
                                << QStringLiteral("generateQuestion: Unhandled question_type 5. (question id 50)");
    QTest::newRow("bar lines over two parts")
        << int(BarLinesTwoParts)
        << QStringLiteral("buildNotation: Enter bar lines expects only 1 part, got 2. (question id 61)");
    QTest::newRow("tapping without a shown notation")
        << int(TapDuringPlay)
        << QStringLiteral("You must select a notation piece to be shown in the drill. (question id 80)");
    QTest::newRow("update notation") << int(Update) << QString();
}

void TstGenericDrillInfo::generationErrors()
{
    QFETCH(int, questionNum);
    QFETCH(QString, error);

    const TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(questionNum);
    DrillRun run({questionNum});
    const QString text = run.engine->generateQuestion();
    if (error == QLatin1String("*"))
        QVERIFY2(text.endsWith(QStringLiteral(" (question id %1)").arg(questionNum)), qPrintable(text));
    else
        QCOMPARE(text, error);
    // The successful row also has to leave a usable entry: a notation to edit, an offer to clear
    // it and a palette with something in it.
    if (questionNum == Update) {
        QVERIFY(run.engine->updateNotation);
        QVERIFY(run.engine->state.offerClear);
        QVERIFY(!run.engine->paletteFlags.isEmpty());
    }
}

void TstGenericDrillInfo::playNotationMixer_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("labels of the parts")
        << int(Presentation) << 1000001
        << QStringList{QStringLiteral("Part 1 Voice 1"), QStringLiteral("Part 1 Voice 2"), QStringLiteral("Part 2 Voice 1"),
                       QStringLiteral("Part 2 Voice 2")};
    // Under topic 213 a score with two voices in each of two parts is named after the four singing
    // voices. Part 1 becomes Soprano and Alto, part 2 Tenor and Bass, in the same order as the
    // general labels of the row above.
    QTest::newRow("four-part topic, two parts")
        << int(FourVoices) << 213
        << QStringList{QStringLiteral("Soprano"), QStringLiteral("Alto"), QStringLiteral("Tenor"), QStringLiteral("Bass")};
    QTest::newRow("percussion has no channel") << int(Percussion) << 1000001 << QStringList{};
}

void TstGenericDrillInfo::playNotationMixer()
{
    QFETCH(int, questionNum);
    QFETCH(int, topicNum);
    QFETCH(QStringList, names);

    DrillRun run({questionNum}, topicNum);
    // The option permits a mixer but does not force one. With the percussion file no channel is
    // left, and state.mixerAvailable and mixerShown are expected to be false in spite of the
    // option.
    run.drill.options.mixerAvailable = 1;
    QCOMPARE(run.engine->generateQuestion(), QString());
    const TGenericDrillInfo::QuestionState &state = run.engine->state;
    // Playback does not depend on the mixer: the percussion row also needs a sound, a replay
    // button and a tempo.
    QVERIFY(run.engine->playSMF);
    QVERIFY(state.replayEnabled);
    QVERIFY(state.hasTempo);
    QVERIFY(run.drill.presentation);
    QStringList channelNames;
    for (const MidiMixer::Channel &channel : state.mixerParams.channels) {
        QVERIFY(channel.channelNum != 10);
        QVERIFY(channel.volume >= state.mixerParams.minVolume);
        channelNames.append(channel.name);
    }
    QCOMPARE(channelNames, names);
    QCOMPARE(state.mixerAvailable, !names.isEmpty());
    QCOMPARE(run.drill.mixerShown, !names.isEmpty());
}

// Filling the question

void TstGenericDrillInfo::fillMultipleChoice_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("labels");
    QTest::addColumn<int>("fixed");

    // The number of columns is limited by the number of choices: 5 columns for three choices
    // become 3, while 1, 2 and 3 are kept and 0 stays 0.
    QTest::newRow("texts") << int(TextChoices) << 5 << int(Q::ShowLabelLeft) << 3;
    QTest::newRow("images, no labels") << int(ImageChoices) << 0 << int(Q::ShowLabelNone) << 0;
    QTest::newRow("notations") << int(NotationChoices) << 2 << int(Q::ShowLabelAbove) << 2;
    QTest::newRow("sounds") << int(AudioChoices) << 1 << int(Q::ShowLabelLeft) << 1;
    QTest::newRow("MIDI") << int(MidiChoices) << 3 << int(Q::ShowLabelBelow) << 3;
}

void TstGenericDrillInfo::fillMultipleChoice()
{
    QFETCH(int, questionNum);
    QFETCH(int, columns);
    QFETCH(int, labels);
    QFETCH(int, fixed);

    const TContentQuestionPtr library = TContentQuestionData::instance()->findQuestion(questionNum);
    // The columns and labels are set on the shared library question and remain there. A later test
    // that depends on them has to set its own values.
    library->choiceColumns = columns;
    library->drillShowLabels = labels;
    DrillRun run({questionNum});
    QCOMPARE(run.engine->generateQuestion(), QString());
    TDrill::Question question;
    TGenericDrillAssessor assessor;
    TTaskResult result;
    QVERIFY2(run.engine->getQuestion(question, assessor, result), qPrintable(result.fullMessage()));
    QCOMPARE(int(question.questionType), int(Q::MultipleChoice));
    QCOMPARE(assessor.questionValue(), questionNum);
    QVERIFY(question.submitEnabled);
    QVERIFY(question.choices);
    QCOMPARE(question.choices->fixed, fixed);
    QCOMPARE(int(question.choices->labelOption), labels);
    QCOMPARE(question.choices->list.size(), 3);
    QCOMPARE(assessor.drillChoices().size(), 3);
    // The assessor receives the position of the correct choice. Without shuffling this is 1, the
    // second choice.
    QCOMPARE(assessor.choice(), 1);
    QVERIFY(!assessor.jazzChordSymbols().isEmpty());
    for (int i = 0; i < 3; ++i) {
        const TDrill::Choice &choice = question.choices->list.at(i);
        const QSharedPointer<TGenericDrillChoice> &drillChoice = assessor.drillChoices().at(i);
        // With labels switched off the question carries empty texts, although the engine's choice
        // may still have a label.
        QCOMPARE(choice.text, labels == Q::ShowLabelNone ? QString() : drillChoice->drillLabel);
        switch (library->choiceExtractType) {
        case 1:
            QCOMPARE(choice.audioExtractNum, drillChoice->playExtractNum);
            QVERIFY(choice.audioExtractNum == mWave || choice.audioExtractNum == mOgg);
            break;
        case 2:
            QVERIFY(choice.image);
            QCOMPARE(choice.image->extractNum, drillChoice->imageExtractNum);
            QVERIFY(choice.image->width > 0);
            break;
        case 3:
            QVERIFY(choice.notation);
            // The question gets its own score and not the engine's. Its mouse mode is set to
            // Nothing, as a choice is for looking at, and the score that the engine keeps is not
            // affected by what the display does.
            QVERIFY(choice.notation != drillChoice->drillNotation);
            QCOMPARE(choice.notation->mouseMode, int(TNotationMouseModeNS::Nothing));
            QVERIFY(choice.smf);
            break;
        case 4:
            QCOMPARE(choice.midiExtractNum, mMidi);
            break;
        default:
            // Plain text choices have type 0 and must carry no notation, image or sound.
            QVERIFY(!choice.notation && !choice.image && choice.audioExtractNum == 0);
        }
    }
    // The audio question is the one that was given an image and a second notation. The width of 40
    // is that of the PNG built in initTestCase, so the size was read from the file.
    if (questionNum == AudioChoices) {
        QVERIFY(question.image);
        QCOMPARE(question.image->extractNum, mPng);
        QCOMPARE(question.image->width, 40);
        QVERIFY(question.notationShow2);
        QVERIFY(question.show2Position);
    }
}

void TstGenericDrillInfo::fillTextEntry()
{
    DrillRun run({TextEntry});
    QCOMPARE(run.engine->generateQuestion(), QString());
    TDrill::Question question;
    TGenericDrillAssessor assessor;
    TTaskResult result;
    QVERIFY2(run.engine->getQuestion(question, assessor, result), qPrintable(result.fullMessage()));
    QVERIFY(question.textEntry);
    QVERIFY(question.textEntry->singleLine);
    QVERIFY(question.textEntry->phonetic);
    // An entry that starts with x is read as hexadecimal character codes: x4142 is 41 and 42,
    // which are A and B. A plain entry such as btnStress is passed on as it is.
    QCOMPARE(question.textEntry->phoneticHidden, QStringLiteral("btnStress,AB"));
    QCOMPARE(question.clearLabel, QStringLiteral("Clear my answer"));
    QVERIFY(question.spacing);
    // The 4 comes from spacingInstructBelow. One value that is set is enough to create the spacing
    // object, and the values that were not set are then 0.
    QCOMPARE(question.spacing->instructionsBelow, 4.0);
    QCOMPARE(question.spacing->displayBelow, 0.0);
    QVERIFY(assessor.textSingle());
    QCOMPARE(assessor.textSingle()->allowed, QStringLiteral("C major"));
    // The fixture sets neither the case option nor a word limit, so this check and the limit of
    // 200 below fix the defaults.
    QVERIFY(assessor.textSingle()->caseInsensitive);
    QCOMPARE(assessor.textMaxWords(), 200);
}

void TstGenericDrillInfo::prePlayMaterial_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<int>("playOptions");

    QTest::newRow("starting notation, then the notation") << int(StartThenNotation) << 0;
    QTest::newRow("starting notation, then the audio") << int(StartThenAudio) << 0;
    QTest::newRow("no starting material") << int(StartThenNotation) << 0x10;
}

void TstGenericDrillInfo::prePlayMaterial()
{
    QFETCH(int, questionNum);
    QFETCH(int, playOptions);

    DrillRun run({questionNum});
    // The play options have to be set before generateQuestion, which decides there whether the
    // starting material is built. In the last row 0x10 leaves it out, although the question has a
    // starting notation.
    run.drill.entryPlayOptions = playOptions;
    QCOMPARE(run.engine->generateQuestion(), QString());
    TDrill::Question question;
    TGenericDrillAssessor assessor;
    TTaskResult result;
    QVERIFY2(run.engine->getQuestion(question, assessor, result), qPrintable(result.fullMessage()));
    const QSharedPointer<TSMF> prePlay = run.engine->prePlaySMF;
    const QSharedPointer<TSMF> play = run.engine->playSMF;
    if (playOptions != 0) {
        QVERIFY(!prePlay);
        QVERIFY(!run.engine->startingNotation);
        QCOMPARE(question.playSMF, play);
        return;
    }
    QVERIFY(prePlay);
    // A recorded sound cannot be joined with MIDI events. The starting notation therefore stays a
    // separate sound to be played first, and the audio is passed on by its extract number.
    if (questionNum == StartThenAudio) {
        QCOMPARE(question.prePlaySMF, prePlay);
        QCOMPARE(question.playAudioExtractNum, mWave);
        return;
    }
    // The played notation follows the starting notation's last event.
    QVERIFY(question.playSMF);
    // Joining makes a third sound. Had the events been appended to one of the engine's own sounds,
    // calling getQuestion twice would append them twice.
    QVERIFY(question.playSMF != play && question.playSMF != prePlay);
    // The played notation is moved by the last tick of the starting one. If that were tick 960, a
    // note at tick 0 would move to 960 and one at 480 to 1440.
    const int offset = prePlay->lastEventTick();
    QVERIFY(offset > 0);
    const auto noteOns = [](const TSMF &smf) {
        QList<int> ticks;
        for (const TSMF::Event &event : smf.events()) {
            // Metronome clicks are note events too, so their track is left out and only notes of
            // the music are counted.
            if (event.type == TSMF::NoteOn && event.track != TSMF::MetronomeTrack)
                ticks.append(event.tick);
        }
        return ticks;
    };
    const QList<int> merged = noteOns(*question.playSMF);
    // The sum shows that no note was dropped or doubled in joining; the two checks after it show
    // that the notes of the second part were moved by the offset.
    QCOMPARE(merged.size(), noteOns(*prePlay).size() + noteOns(*play).size());
    QCOMPARE(merged.last(), offset + noteOns(*play).last());
    QVERIFY(merged.contains(offset + noteOns(*play).first()));
}

void TstGenericDrillInfo::fillExtendedAndPresentation()
{
    {
        // Each half has its own block, so that the second starts with a fresh drill, question and
        // assessor.
        DrillRun run({Extended});
        QCOMPARE(run.engine->generateQuestion(), QString());
        TDrill::Question question;
        TGenericDrillAssessor assessor;
        TTaskResult result;
        QVERIFY(run.engine->getQuestion(question, assessor, result));
        QVERIFY(question.choiceSets);
        QCOMPARE(question.choiceSets, run.engine->choiceSets);
        QVERIFY(assessor.extended());
        QCOMPARE(assessor.extended()->answerCount, 3);
        // Nothing set, nothing shown.
        QVERIFY(!question.spacing);
        QVERIFY(!question.image);
    }
    {
        DrillRun run({Presentation});
        QCOMPARE(run.engine->generateQuestion(), QString());
        TDrill::Question question;
        TGenericDrillAssessor assessor;
        // Feedback is switched on beforehand so that the later check means something: a
        // presentation has no answer to assess, and getQuestion must switch it off.
        assessor.setGiveFeedback(true);
        TTaskResult result;
        QVERIFY(run.engine->getQuestion(question, assessor, result));
        QVERIFY(question.submitEnabled);
        QVERIFY(!assessor.giveFeedback());
        QVERIFY(question.replayEnabled);
        // With no starting notation there is nothing to join, so the question shares the engine's
        // sound object.
        QCOMPARE(question.playSMF, run.engine->playSMF);
        QCOMPARE(question.prePlayDelayMSecs, TDrill::defaultPlayDelay());
    }
}

// Takes the way of a running program: the drill decides on a library question, makes its own
// engine, and passes newQuestion and getQuestion on to it. The other tests build the engine
// themselves and leave out this connection.
void TstGenericDrillInfo::drillRunsLibraryQuestion()
{
    TGenericTopic topic(1000002);
    TGenericDrill drill(&topic, nullptr);
    TGenericLevel level;
    level.contentQuestions = {AudioChoices};
    level.useContentPercentage = 100;
    drill.setSingleLevel(&level, {});
    drill.options.jazzSymbols = TLibraryFixture::allJazzSymbols();
    QVERIFY(drill.useLibraryQuestion());
    QVERIFY(drill.genericInfo);
    TTaskResult result;
    QVERIFY2(drill.newQuestion(result), qPrintable(result.fullMessage()));
    TDrill::Question question;
    TGenericDrillAssessor assessor;
    QVERIFY2(drill.getQuestion(question, assessor, result, 1, 0, true, 0, QUuid()), qPrintable(result.fullMessage()));
    QCOMPARE(question.choices->list.size(), 3);
    QCOMPARE(assessor.questionValue(), int(AudioChoices));
    QCOMPARE(assessor.topicNum(), -1);

    // The drill hands out the engine's answer once it holds one.
    QVERIFY(!drill.currentAnswerRecord());
    // The drill holds its engine by a more general type, so a cast is needed to reach
    // answerRecord. A null result would mean that the drill had made another kind of engine.
    auto *engine = dynamic_cast<TGenericDrillInfo *>(drill.genericInfo.data());
    QVERIFY(engine);
    // 0 is the first choice and thus a real answer. An unanswered record must hold a different
    // value, or the check before this could not have found it empty.
    engine->answerRecord->choice = 0;
    QCOMPARE(drill.currentAnswerRecord(), engine->answerRecord);
}

void TstGenericDrillInfo::answerAccessors()
{
    DrillRun run({TextChoices, TapDuringPlay});
    QCOMPARE(run.engine->generateQuestion(), QString());
    QVERIFY(!run.engine->userAnswer());
    QVERIFY(!run.engine->chosenChoice());
    // The answer is a position on the screen. chosenChoice translates it through choiceOrder into
    // an index of choices, in the same way as for the correct position.
    run.engine->answerRecord->choice = 2;
    QVERIFY(run.engine->userAnswer());
    QCOMPARE(run.engine->chosenChoice(), run.engine->choices.at(run.engine->state.choiceOrder.at(2)));
    // The three choices have positions 0 to 2. Position 3 lies just past the end and must give
    // null instead of reading beyond the list.
    run.engine->answerRecord->choice = 3;
    QVERIFY(!run.engine->chosenChoice());

    // A tapping question during playback always has an answer record.
    run.drill.counters.que = 1;
    // The tapping question cannot be generated in full, as it has no notation to show, so it is
    // loaded in steps. No answer is set after the reset, and the record is expected to be there
    // from the moment the question is loaded.
    run.engine->resetQuestion();
    QCOMPARE(run.engine->loadQuestionExtracts(run.level, false), QString());
    QVERIFY(run.engine->userAnswer());
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output
// must be included here, below the class. Without it the meta-object is undefined and the test
// does not link.
QTEST_MAIN(TstGenericDrillInfo)
#include "tst_generic_drill_info.moc"
