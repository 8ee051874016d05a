/*
 * Checks how the answers to generic drill questions are completed, judged and explained, using
 * questions that are put into a content library once and then shared by the tests. Some tests let
 * a running drill engine judge an answer. Others fill an assessor by hand, or take the one the
 * engine produced, and pass it an answer directly. Where storage matters, the assessor first goes
 * through JSON and back, so the verdict has to come from what was stored. Tests find their
 * question by its number, so the setup must have run before them.
 */
#include "../support/library_level_drill.h"

#include "content/counterpoint/drill/drill.h"
#include "content/files/content_file.h"
#include "content/files/content_media_type.h"
#include "content/topics/generic_drill.h"
#include "content/topics/generic_drill_assessor.h"
#include "content/topics/generic_drill_choice.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_level.h"
#include "content/topics/generic_topic.h"
#include "content/topics/library_drill_records.h"
#include "core/json/json_value.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/drill/tapping_question.h"

#include <QtCore/QJsonObject>
#include <QtTest/QTest>

#include <memory>

using Q = TDrill::Question;
using NoteTextType = TNotationContentOptions::NoteTextType;

namespace {

// Two bars of four quarter notes each, used both as the question and as the right answer. Tests
// that need a wrong answer change or join these bars, so another note count here would also shift
// the expected tap times and bar lines.
const QStringList TwoBars{QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("4=G 4=A 4=B 4=C")};
// Marks a plain wrong answer in the verdict rows. The drill itself leaves its feedback text empty
// in that case, so verdictsWithoutComparison turns this value into an empty string before
// comparing.
const QString Incorrect = QStringLiteral("Incorrect.");
// Expected when the engine cannot judge at all, such as for a choice index outside the list or a
// question type without an assessment. It also counts as not correct.
const QString InternalError = QStringLiteral("Internal error occurred while assessing the answer.");
const QString ByInstructor = QStringLiteral("The answer will be assessed by your instructor.");

// Library numbers of the questions that initTestCase adds. Tests look questions up by these
// values, and the video questions build their id from them, so changing VideoWhole or VideoSpan
// also changes the ids expected in videoPrompt_data. The tests use 999 for a question that does
// not exist, so that number must stay free.
enum QuestionNum {
    TwoOfThree = 10, // A and B correct, C wrong; several answers
    SecondOfThree = 11, // one answer, the second choice correct
    OneChoice = 12,
    NoneCorrect = 13,
    Recorded = 20,
    Shown = 21,
    // Has no accepted answers in the library. A test that wants an automatic check sets the
    // accepted lines on the assessor itself, and without them the answer goes to the instructor.
    TextQuestion = 22,
    Tapped = 23,
    FourPart = 24,
    // Stands for a type that neither the completeness check, the engine nor the assessor handles.
    // The tests expect an error for it, not a verdict.
    Notes = 25,
    // Is added without a correct beaming to compare with, which lets the tests reach the errors
    // for that case.
    Beaming = 26,
    KeySig = 27,
    Extended = 28,
    TextAuto = 29, // "G major" or "G", checked automatically
    Update = 30, // played with piano
    UpdateOwnInstruments = 31,
    NotationChoices = 32, // the second of two notation choices correct; played with piano
    VideoWhole = 33, // prompted by the whole of a web video
    VideoSpan = 34, // prompted by 1.5 to 4 seconds of a web video
    BarLines = 35,
};

// A library drill on one level of the fixture's questions, in their order.
struct DrillRun : TLibraryLevelDrill
{
    explicit DrillRun(const QList<int> &questions)
        : TLibraryLevelDrill(questions, 1000003)
    {
        // Must come before the cast, because engine is taken from whatever drill.genericInfo holds
        // at that moment.
        drill.useLibraryQuestion();
        engine = dynamic_cast<TGenericDrillInfo *>(drill.genericInfo.data());
    }

    // Points into the object held by drill.genericInfo and does not own it, so it is valid only as
    // long as the run keeps that object. It is null if the info is of another type.
    TGenericDrillInfo *engine = nullptr;
};

// The assessor as a review reads it back: written to JSON and read into a new one.
std::unique_ptr<TGenericDrillAssessor> readBack(TGenericDrillAssessor &assessor)
{
    // The names from jsonExcludedNames are left out of the object. A test that assesses with the
    // restored copy therefore notices when a property the verdict depends on is not written.
    const QJsonObject object = qobjectToJson(&assessor, jsonExcludedNames()).toObject();
    auto restored = std::make_unique<TGenericDrillAssessor>();
    // A failed read gives a null pointer, so callers check the result before using it.
    if (!qobjectFromJson(object, restored.get()))
        return {};
    return restored;
}

// Turns notation bytes into a score of its own on each call. Two calls with the same bytes give
// separate objects, which matters because assessing an answer can change the answer's score.
QSharedPointer<TNotationScore> scoreFrom(const QByteArray &data)
{
    auto score = QSharedPointer<TNotationScore>::create();
    score->LoadData(data);
    return score;
}

// One bar of figured chord boxes: the chord numbers, and whether the first box has its key
// answered.
QSharedPointer<TNotationScore> figuredAnswer(const QList<int> &chords, bool keyAnswered)
{
    // A chord number of 0 leaves that box without an answer. For example {5, 0} gives a bar whose
    // first box is filled and whose second is open, while {5, 1} fills both.
    QSharedPointer<TNotationScore> score = scoreFrom(TLibraryFixture::figuredNotation(TwoBars, chords));
    const QList<TNotationBarChord *> boxes = score->BarChordList(false, -1);
    // Only the first box gets the key, since the starting key is asked for at the first chord. The
    // three flags are set together because firstChordComplete needs each of them.
    if (!boxes.isEmpty() && keyAnswered) {
        boxes.first()->figureKeySet = true;
        boxes.first()->figureKeyMinorAnswered = true;
        boxes.first()->figureKeySigAnswered = true;
    }
    return score;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name without the suffix, which then runs once per row. The names of the pairs
// must therefore match exactly, and so must the column names and types between addColumn and
// QFETCH.
class TstGenericDrillAnswers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test and cleanupTestCase once after the last. If a
    // check in here fails, the tests do not run.
    void initTestCase();
    void cleanupTestCase();

    void firstChordComplete_data();
    void firstChordComplete();
    void completeness_data();
    void completeness();
    void counterpointMissingNotes();
    void assessorCompleteness();

    void verdictsWithoutComparison_data();
    void verdictsWithoutComparison();
    void engineAndStoredAssessorAgree_data();
    void engineAndStoredAssessorAgree();

    void correctAnswer_data();
    void correctAnswer();
    void jazzChordEntry_data();
    void jazzChordEntry();

    void choiceAnswerErrors_data();
    void choiceAnswerErrors();
    void wrongSingleChoiceFeedback();
    void notationChoiceFeedback_data();
    void notationChoiceFeedback();
    void videoPrompt_data();
    void videoPrompt();
    void textAnswers_data();
    void textAnswers();
    void extendedFeedback();
    void assessmentFailures_data();
    void assessmentFailures();
    void barLines_data();
    void barLines();
    void keySignature_data();
    void keySignature();
    void updatedNotation_data();
    void updatedNotation();
    void tapping_data();
    void tapping();
    void tapMarksInTheirBars();

private:
    // Holds the library for the whole run. A test that changes a question it got from
    // TContentQuestionData must put the old state back, or later rows and tests see the change.
    TLibraryFixture mFixture;
};

void TstGenericDrillAnswers::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));

    TContentQuestionPtr several = mFixture.addQuestion(TwoOfThree, Q::MultipleChoice);
    // Makes this a question answered with check marks, read from choiceIndexes. Without it, the
    // answer would be read from the single choice index, as for SecondOfThree.
    several->choiceMustSelectAllCorrect = true;
    TLibraryFixture::addChoice(several, QStringLiteral("A"), true);
    TLibraryFixture::addChoice(several, QStringLiteral("B"), true);
    TLibraryFixture::addChoice(several, QStringLiteral("C"), false);
    TContentQuestionPtr single = mFixture.addQuestion(SecondOfThree, Q::MultipleChoice);
    TLibraryFixture::addChoice(single, QStringLiteral("First"), false);
    TLibraryFixture::addChoice(single, QStringLiteral("Second"), true);
    TLibraryFixture::addChoice(single, QStringLiteral("Third"), false);
    TContentQuestionPtr one = mFixture.addQuestion(OneChoice, Q::MultipleChoice);
    TLibraryFixture::addChoice(one, QStringLiteral("Only"), true);
    // Neither choice is correct. correctAnswer has to cope with that by reporting a filled answer
    // whose choice stays -1.
    TContentQuestionPtr none = mFixture.addQuestion(NoneCorrect, Q::MultipleChoice);
    TLibraryFixture::addChoice(none, QStringLiteral("A"), false);
    TLibraryFixture::addChoice(none, QStringLiteral("B"), false);
    mFixture.addQuestion(Recorded, Q::Record);
    mFixture.addQuestion(Shown, Q::Presentation);
    mFixture.addQuestion(TextQuestion, Q::EnterText);
    mFixture.addQuestion(Tapped, Q::Tap);
    mFixture.addQuestion(FourPart, Q::FourPartWriting);
    mFixture.addQuestion(Notes, Q::EnterNotation);
    mFixture.addQuestion(Beaming, Q::EnterBeaming);
    mFixture.addQuestion(KeySig, Q::EnterKeySig);
    // Asks for piano playback, while the next question of the same type does not. updatedNotation
    // compares the two through defaultInstruments on the result scores.
    mFixture.addQuestion(Update, Q::UpdateNotation)->playPianoInstead = true;
    mFixture.addQuestion(UpdateOwnInstruments, Q::UpdateNotation);
    mFixture.addQuestion(BarLines, Q::EnterBarLines);
    TContentQuestionPtr notationChoices = mFixture.addQuestion(NotationChoices, Q::MultipleChoice);
    // Together with the notation set on the drill choices, this makes the feedback show scores
    // where wrongSingleChoiceFeedback shows only captions.
    notationChoices->choiceExtractType = 3;
    notationChoices->playPianoInstead = true;
    TLibraryFixture::addChoice(notationChoices, QStringLiteral("First"), false);
    TLibraryFixture::addChoice(notationChoices, QStringLiteral("Second"), true);
    // Both questions get a file of their own, so each can have its own web address. They differ in
    // whether a span is set on the extract.
    for (int questionNum : {VideoWhole, VideoSpan}) {
        const int video = mFixture.addFile(cmtVideo, {}, QStringLiteral("video"), false);
        TContentQuestionPtr prompted =
            mFixture.addQuestion(questionNum, Q::Presentation, {{TQuestionExtract::DrillVideo, video}});
        // Adding the extract is not enough, as the question must also name it as its prompt for
        // the feedback to offer a video to play.
        prompted->promptPlayType = TQuestionExtract::DrillVideo;
        const QSharedPointer<TContentExtract> extract = prompted->extract(TQuestionExtract::DrillVideo);
        // The next line writes through both pointers, so a missing extract or file has to end the
        // setup here.
        QVERIFY(extract && extract->contentFile());
        // The question number becomes part of the id: question 33 gets youtube:abc33, and the
        // feedback is expected to give the source YouTube and the id abc33.
        extract->contentFile()->url = QStringLiteral("youtube:abc%1").arg(questionNum);
        if (questionNum == VideoSpan) {
            // The positions count in milliseconds and belong to an extract that is not the default
            // one. 1500 and 4000 come back in the feedback as 1.5 and 4.0 seconds, while the
            // default extract of VideoWhole gives no times at all.
            extract->isDefault = false;
            extract->startPos = 1500;
            extract->endPos = 4000;
        }
    }
    TContentQuestionPtr extended = mFixture.addQuestion(Extended, Q::ExtendedChoices);
    // The order of the choices matters to the tests, because answers give one index per cell. For
    // the cells Key and Metre, {0, 1} means C and 4/4, which are both right, and {0, 0} means C
    // and 3/4, with the metre wrong.
    TLibraryFixture::addExtendedCell(extended, 1, 1, 1, QStringLiteral("Key"),
                                     {{QStringLiteral("C"), true}, {QStringLiteral("G"), false}});
    TLibraryFixture::addExtendedCell(extended, 2, 1, 1, QStringLiteral("Metre"),
                                     {{QStringLiteral("3/4"), false}, {QStringLiteral("4/4"), true}});
    TContentQuestionPtr text =
        mFixture.addQuestion(TextAuto, Q::EnterText, {{TQuestionExtract::NotationBlank, 0}});
    TNotationContentOptions textOptions;
    textOptions.textSingleLine = true;
    // Each line is one accepted answer. The check ignores case, so the tests expect "g major" to
    // be accepted and "D" to be refused.
    textOptions.textSingleAssessList = QStringLiteral("G major\nG");
    // The options are kept as text on the extract, so they have to be serialized here and are
    // parsed again when the drill prepares the question.
    text->questionExtract(TQuestionExtract::NotationBlank)->optionsText = textOptions.toString();
}

void TstGenericDrillAnswers::cleanupTestCase()
{
    mFixture.clear();
}

// Completeness

void TstGenericDrillAnswers::firstChordComplete_data()
{
    QTest::addColumn<QList<int>>("firstKey"); // set, minor answered, key signature answered
    QTest::addColumn<bool>("secondAtSameSpot");
    QTest::addColumn<QList<int>>("secondKey");
    QTest::addColumn<bool>("complete");

    QTest::newRow("first answered") << QList<int>{1, 1, 1} << false << QList<int>{0, 0, 0} << true;
    // The second box has a full key but stands at another spot, so it cannot make up for the
    // missing tonality in the first.
    QTest::newRow("tonality missing") << QList<int>{1, 0, 1} << false << QList<int>{1, 1, 1} << false;
    QTest::newRow("key signature missing") << QList<int>{1, 1, 0} << false << QList<int>{0, 0, 0} << false;
    // Both parts of the key count as answered here, but no key is set on the box, so there is no
    // starting key yet.
    QTest::newRow("no key change") << QList<int>{0, 1, 1} << false << QList<int>{0, 0, 0} << false;
    // Two boxes can share one spot. It is then enough that either of them holds the full key, here
    // the second.
    QTest::newRow("second box of the spot answered") << QList<int>{0, 0, 0} << true << QList<int>{1, 1, 1} << true;
    QTest::newRow("second box elsewhere answered") << QList<int>{0, 0, 0} << false << QList<int>{1, 1, 1} << false;
    // One box has to carry the whole answer. A second box at the right spot does not help when its
    // own key signature or tonality is still open.
    QTest::newRow("second box of the spot half answered") << QList<int>{0, 0, 0} << true << QList<int>{1, 0, 1}
                                                          << false;
}

void TstGenericDrillAnswers::firstChordComplete()
{
    QFETCH(QList<int>, firstKey);
    QFETCH(bool, secondAtSameSpot);
    QFETCH(QList<int>, secondKey);
    QFETCH(bool, complete);

    TNotationBarChord first;
    TNotationBarChord second;
    const auto setKey = [](TNotationBarChord &box, const QList<int> &key) {
        box.figureKeySet = key.at(0);
        box.figureKeyMinorAnswered = key.at(1);
        box.figureKeySigAnswered = key.at(2);
    };
    setKey(first, firstKey);
    setKey(second, secondKey);
    // Both boxes stay in the same bar, so only the offset decides whether they share a spot: 256
    // and 256 do, 256 and 512 do not.
    first.barIndex = second.barIndex = 0;
    first.offset = 256;
    second.offset = secondAtSameSpot ? 256 : 512;
    QCOMPARE(TGenericDrillInfo::firstChordComplete({&first, &second}), complete);
    // With no chord boxes there is no starting key to ask for, so an empty list counts as
    // complete.
    QVERIFY(TGenericDrillInfo::firstChordComplete({}));
}

void TstGenericDrillAnswers::completeness_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("withAnswer");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QList<int>>("choiceIndexes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qlonglong>("recording");
    QTest::addColumn<QByteArray>("notation");
    QTest::addColumn<bool>("allCorrect");
    QTest::addColumn<bool>("noteTextOptional");
    QTest::addColumn<bool>("chordsEdit");
    QTest::addColumn<bool>("keyEdit");
    // Holds the message shown to the student, and an empty string means the answer is complete.
    QTest::addColumn<QString>("expected");

    const QByteArray none;
    // The outer list holds the parts and each inner list holds the bars of a part, so this is one
    // part with two bars. The same shape is used wherever native notation is built.
    const QByteArray plain = TLibraryFixture::nativeNotation({TwoBars});
    const QString selectOne = QStringLiteral("You must select one of the options.");
    const QString everySpot = QStringLiteral("You must select a chord symbol at every spot.");
    const QString startingKey = QStringLiteral("Please select the first chord and enter the starting key.");
    // The scores are saved to bytes because the table stores values, and the test loads a fresh
    // score from them for each row. This one has the key but no chord in its second box.
    const QByteArray chordsMissing = figuredAnswer({5, 0}, true)->SaveData(false);
    // Has both chords but no starting key, so it fails only where the key is asked for.
    const QByteArray chordsNoKey = figuredAnswer({5, 1}, false)->SaveData(false);
    const QByteArray chordsWithKey = figuredAnswer({5, 1}, true)->SaveData(false);

    // The streamed values must have exactly the types given in addColumn, which is why enum values
    // are cast to int and the recording length is written as 0LL.
    QTest::newRow("no answer") << int(Q::MultipleChoice) << false << -1 << QList<int>{} << QString() << 0LL << none
                               << false << false << false << false << QStringLiteral("Answer is missing.");
    // A presentation asks nothing of the student, so even a null answer is complete. For the other
    // types a null answer is reported before anything else is looked at.
    QTest::newRow("presentation without answer") << int(Q::Presentation) << false << -1 << QList<int>{} << QString()
                                                 << 0LL << none << false << false << false << false << QString();
    QTest::newRow("no choice") << int(Q::MultipleChoice) << true << -1 << QList<int>{} << QString() << 0LL << none
                               << false << false << false << false << selectOne;
    // The test gives the question three choices, so 3 is the first index past the end and 2, in
    // the next row, is the last valid one.
    QTest::newRow("choice past the last") << int(Q::MultipleChoice) << true << 3 << QList<int>{} << QString() << 0LL
                                          << none << false << false << false << false << selectOne;
    QTest::newRow("last choice") << int(Q::MultipleChoice) << true << 2 << QList<int>{} << QString() << 0LL << none
                                 << false << false << false << false << QString();
    // The single choice is set to 1 but must not count, because a question that wants each correct
    // choice is answered through the check marks, and that list is empty.
    QTest::newRow("no check mark") << int(Q::MultipleChoice) << true << 1 << QList<int>{} << QString() << 0LL << none
                                   << true << false << false << false
                                   << QStringLiteral("You must select one or more of the options.");
    // Blanks alone are no text, while the next row shows that blanks around a word do no harm.
    QTest::newRow("three blanks") << int(Q::EnterText) << true << -1 << QList<int>{} << QStringLiteral("   ") << 0LL
                                  << none << false << false << false << false
                                  << QStringLiteral("You must enter some text.");
    QTest::newRow("a word") << int(Q::EnterText) << true << -1 << QList<int>{} << QStringLiteral(" la ") << 0LL
                            << none << false << false << false << false << QString();
    // The number in the message is the value of the question type. Types without a completeness
    // rule are refused, not accepted silently.
    QTest::newRow("note entry") << int(Q::EnterNotation) << true << -1 << QList<int>{} << QString() << 0LL << none
                                << false << false << false << false
                                << QStringLiteral("Unhandled completion for question type 2");
    QTest::newRow("silent recording") << int(Q::Record) << true << -1 << QList<int>{} << QString() << 0LL << none
                                      << false << false << false << false
                                      << QStringLiteral("You must record some sound.");
    QTest::newRow("recording") << int(Q::Record) << true << -1 << QList<int>{} << QString() << 1500LL << none
                               << false << false << false << false << QString();
    // An empty selection list passes the check, while a list that holds -1 for a spot, as in the
    // next row, does not.
    QTest::newRow("no spot answered") << int(Q::ExtendedChoices) << true << -1 << QList<int>{} << QString() << 0LL
                                      << none << false << false << false << false << QString();
    QTest::newRow("one spot open") << int(Q::ExtendedChoices) << true << -1 << QList<int>{0, -1} << QString() << 0LL
                                   << none << false << false << false << false
                                   << QStringLiteral("You must make a selection at every spot.");
    // An answer without taps is complete. It is turned down later, when it is assessed, as the
    // tapping test shows.
    QTest::newRow("no taps") << int(Q::Tap) << true << -1 << QList<int>{} << QString() << 0LL << none << false << false
                             << false << false << QString();
    // The answer has no notation at all, which is how untouched notation arrives here. The message
    // differs by question type.
    QTest::newRow("note text untouched") << int(Q::EnterNotationText) << true << -1 << QList<int>{} << QString() << 0LL
                                         << none << false << false << false << false
                                         << QStringLiteral("Notation text answer was not modified.");
    // Optional note text is given with notation that has no text added, and that is enough.
    QTest::newRow("optional note text") << int(Q::EnterNotationText) << true << -1 << QList<int>{} << QString() << 0LL
                                        << plain << false << true << false << false << QString();
    QTest::newRow("highlight untouched") << int(Q::HighlightNotation) << true << -1 << QList<int>{} << QString() << 0LL
                                         << none << false << false << false << false
                                         << QStringLiteral("Notation answer was not modified.");
    QTest::newRow("bar lines") << int(Q::EnterBarLines) << true << -1 << QList<int>{} << QString() << 0LL << plain
                               << false << false << false << false << QString();
    QTest::newRow("chord symbols untouched") << int(Q::EnterChordSymbols) << true << -1 << QList<int>{} << QString()
                                             << 0LL << none << false << false << true << false
                                             << QStringLiteral("Notation chord symbols answer was not modified.");
    // The message comes from the second box, whose chord number is 0. The key is present in this
    // notation and is not asked for in this row.
    QTest::newRow("chord missing") << int(Q::EnterChordSymbols) << true << -1 << QList<int>{} << QString() << 0LL
                                   << chordsMissing << false << false << true << false << everySpot;
    // Both chords are there, so the check gets past the spots and stops at the starting key.
    QTest::newRow("starting key missing") << int(Q::EnterChordSymbols) << true << -1 << QList<int>{} << QString() << 0LL
                                          << chordsNoKey << false << false << true << true << startingKey;
    QTest::newRow("chords and key") << int(Q::EnterChordSymbols) << true << -1 << QList<int>{} << QString() << 0LL
                                    << chordsWithKey << false << false << true << true << QString();
    // When only the key is to be entered, open chord boxes are not the student's task. The same
    // notation that fails as "chord missing" is therefore complete here.
    QTest::newRow("key only, chords given") << int(Q::EnterChordSymbols) << true << -1 << QList<int>{} << QString()
                                            << 0LL << chordsMissing << false << false << false << true << QString();
    QTest::newRow("key only, not given") << int(Q::EnterChordSymbols) << true << -1 << QList<int>{} << QString() << 0LL
                                         << chordsNoKey << false << false << false << true << startingKey;
    // The chord check depends on the chord editing flag as well as on the question type, so an
    // update question with chord symbols to enter goes through it too.
    QTest::newRow("update with chord symbols") << int(Q::UpdateNotation) << true << -1 << QList<int>{} << QString()
                                               << 0LL << chordsMissing << false << false << true << false << everySpot;
}

void TstGenericDrillAnswers::completeness()
{
    QFETCH(int, type);
    QFETCH(bool, withAnswer);
    QFETCH(int, choice);
    QFETCH(QList<int>, choiceIndexes);
    QFETCH(QString, text);
    QFETCH(qlonglong, recording);
    QFETCH(QByteArray, notation);
    QFETCH(bool, allCorrect);
    QFETCH(bool, noteTextOptional);
    QFETCH(bool, chordsEdit);
    QFETCH(bool, keyEdit);
    QFETCH(QString, expected);

    auto question = TContentQuestionPtr::create();
    question->questionType = type;
    question->choiceMustSelectAllCorrect = allCorrect;
    // The notations in the rows hold figured chord boxes, so the question has to ask for that kind
    // of chord symbol.
    question->enterChordSymbolType = TContentQuestion::EnterChordFigured;
    // The choices are added whatever the type is. Only the multiple choice rows depend on them,
    // and there the valid indexes are 0 to 2.
    for (const char *label : {"A", "B", "C"})
        TLibraryFixture::addChoice(question, QString::fromLatin1(label), true);
    TDrill::UserAnswer answer;
    answer.choice = choice;
    answer.choiceIndexes = choiceIndexes;
    answer.text = text;
    answer.recordingDuration = recording;
    // With no bytes in the row the answer keeps a null notation, which is different from an empty
    // score and leads to the "not modified" messages.
    if (!notation.isEmpty())
        answer.notation = scoreFrom(notation);
    QCOMPARE(TGenericDrillInfo::checkCompleteness(question, noteTextOptional, NoteTextType::Edit, nullptr, nullptr,
                                                  chordsEdit, keyEdit, nullptr, withAnswer ? &answer : nullptr),
             expected);
}

void TstGenericDrillAnswers::counterpointMissingNotes()
{
    auto question = TContentQuestionPtr::create();
    question->questionType = Q::Counterpoint;
    TDrill::UserAnswer answer;
    // The first part is full in both bars. The second has a whole note in its first bar and
    // nothing in its second, and that gap is what the check should find.
    answer.notation = scoreFrom(TLibraryFixture::nativeNotation(
        {TwoBars, {QStringLiteral("1=C"), QString()}}));
    // The part the student writes has to be marked as editable, since the gap is meant to be found
    // in the student's own part.
    answer.notation->parts.Part(1)->editable = true;
    auto rules = QSharedPointer<TCounterpoint::Drill>::create();
    QCOMPARE(TGenericDrillInfo::checkCompleteness(question, false, NoteTextType::Edit, rules, nullptr, false, false,
                                                  nullptr, &answer),
             QStringLiteral("One or more notes are missing."));
    // Without a counterpoint engine nothing is analysed.
    QCOMPARE(TGenericDrillInfo::checkCompleteness(question, false, NoteTextType::Edit, nullptr, nullptr, false, false,
                                                  nullptr, &answer),
             QString());
}

void TstGenericDrillAnswers::assessorCompleteness()
{
    TGenericDrillAssessor assessor;
    // No question has this number, so the lookup fails and the message names it. The answer itself
    // is not judged in that case.
    assessor.setQuestionValue(999);
    TDrill::UserAnswer answer;
    QCOMPARE(assessor.isAnswerComplete(answer), QStringLiteral("Question number 999 missing."));

    assessor.setQuestionValue(Recorded);
    assessor.setQuestionType(Q::Record);
    QCOMPARE(assessor.isAnswerComplete(answer), QStringLiteral("You must record some sound."));
    // The length of the recording is what makes it complete, and already a value of 10 is enough.
    answer.recordingDuration = 10;
    QCOMPARE(assessor.isAnswerComplete(answer), QString());
}

// Verdicts of the engine

void TstGenericDrillAnswers::verdictsWithoutComparison_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<int>("choice");
    // An empty verdict means correct. The other texts mean not correct, including the one for the
    // instructor, where the later column tells it apart from a wrong answer.
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<bool>("later");
    QTest::addColumn<bool>("presentation");

    QTest::newRow("recording") << int(Recorded) << -1 << ByInstructor << true << false;
    QTest::newRow("presentation") << int(Shown) << -1 << QString() << false << true;
    // A missing choice is an internal error for the engine, not a wrong answer, because the
    // completeness check should have stopped it earlier.
    QTest::newRow("no choice") << int(SecondOfThree) << -1 << InternalError << false << false;
    QTest::newRow("choice past the last") << int(SecondOfThree) << 3 << InternalError << false << false;
    QTest::newRow("wrong choice") << int(SecondOfThree) << 0 << Incorrect << false << false;
    QTest::newRow("right choice") << int(SecondOfThree) << 1 << QString() << false << false;
    // An empty tap list gives a wrong answer without any error, in contrast to an empty choice.
    QTest::newRow("no taps") << int(Tapped) << -1 << Incorrect << false << false;
    QTest::newRow("note entry") << int(Notes) << -1 << InternalError << false << false;
}

void TstGenericDrillAnswers::verdictsWithoutComparison()
{
    QFETCH(int, questionNum);
    QFETCH(int, choice);
    QFETCH(QString, verdict);
    QFETCH(bool, later);
    QFETCH(bool, presentation);

    DrillRun run({questionNum});
    QVERIFY(run.engine);
    // The question is put into the engine's state directly, without generateQuestion, so the test
    // itself has to prepare whatever the verdict needs.
    run.engine->state.question = TContentQuestionData::instance()->findQuestion(questionNum);
    // The single choice is compared with the choice list that buildChoices makes, so that list has
    // to exist before checkAnswer runs.
    if (questionNum == SecondOfThree)
        QCOMPARE(run.engine->buildChoices(), QString());
    run.engine->answerRecord->choice = choice;
    run.drill.checkAnswer();
    QCOMPARE(run.drill.correct, verdict.isEmpty());
    // A wrong answer brings no text of its own, so Incorrect is compared as an empty string. The
    // instructor and internal error texts are compared as they stand.
    QCOMPARE(run.drill.feedbackText, verdict == Incorrect ? QString() : verdict);
    QCOMPARE(run.drill.evaluateLater, later);
    QCOMPARE(run.drill.presentation, presentation);
}

void TstGenericDrillAnswers::engineAndStoredAssessorAgree_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QList<int>>("counts"); // assessed, wrong, right

    // The assessed count covers the correct choices together with those the student checked. With
    // A alone, A is right and the missed B is wrong: 2 assessed, 1 wrong, 1 right.
    QTest::newRow("A only") << int(TwoOfThree) << -1 << QList<int>{0} << QString() << false << QList<int>{2, 1, 1};
    // The extra check mark on C joins the count as wrong, which gives 3 assessed with A and B
    // right.
    QTest::newRow("A, B and C") << int(TwoOfThree) << -1 << QList<int>{0, 1, 2} << QString() << false
                                << QList<int>{3, 1, 2};
    // The indexes are given in reverse to show that the order of the check marks does not matter.
    QTest::newRow("A and B") << int(TwoOfThree) << -1 << QList<int>{1, 0} << QString() << true << QList<int>{2, 0, 2};
    // C is wrongly checked and both A and B are missed, so three are assessed and none is right.
    QTest::newRow("C only") << int(TwoOfThree) << -1 << QList<int>{2} << QString() << false << QList<int>{3, 3, 0};
    // A question with one answer has no partial result, so the three counts stay at 0 whether the
    // choice is right or wrong.
    QTest::newRow("right single") << int(SecondOfThree) << 1 << QList<int>{} << QString() << true
                                  << QList<int>{0, 0, 0};
    QTest::newRow("wrong single") << int(SecondOfThree) << 2 << QList<int>{} << QString() << false
                                  << QList<int>{0, 0, 0};
    QTest::newRow("every spot right") << int(Extended) << -1 << QList<int>{0, 1} << QString() << true
                                      << QList<int>{2, 0, 2};
    // Index 1 is G for the key, which is wrong, and 4/4 for the metre, which is right. Each cell
    // counts once.
    QTest::newRow("one spot wrong") << int(Extended) << -1 << QList<int>{1, 1} << QString() << false
                                    << QList<int>{2, 1, 1};
    QTest::newRow("accepted text") << int(TextAuto) << -1 << QList<int>{} << QStringLiteral("g major") << true
                                   << QList<int>{1, 0, 1};
    QTest::newRow("other text") << int(TextAuto) << -1 << QList<int>{} << QStringLiteral("D") << false
                                << QList<int>{1, 1, 0};
}

void TstGenericDrillAnswers::engineAndStoredAssessorAgree()
{
    QFETCH(int, questionNum);
    QFETCH(int, choice);
    QFETCH(QList<int>, selected);
    QFETCH(QString, text);
    QFETCH(bool, correct);
    QFETCH(QList<int>, counts);

    DrillRun run({questionNum});
    // Must come first, because getQuestion describes the question that was generated here and
    // fills the assessor from it.
    QCOMPARE(run.engine->generateQuestion(), QString());
    TDrill::Question question;
    TGenericDrillAssessor assessor;
    TTaskResult result;
    QVERIFY2(run.engine->getQuestion(question, assessor, result), qPrintable(result.fullMessage()));
    // The answer is entered only after the assessor was filled, so the assessor cannot hold
    // anything about it. The same record is then given to both the engine and the stored assessor.
    run.engine->answerRecord->choice = choice;
    run.engine->answerRecord->choiceIndexes = selected;
    run.engine->answerRecord->text = text;
    QCOMPARE(run.drill.checkAnswerComplete(), QString());
    run.drill.checkAnswer();
    QCOMPARE(run.drill.correct, correct);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    QCOMPARE((QList<int>{run.drill.complexExpected, run.drill.complexIncorrect, run.drill.complexCorrect}), counts);

    // From here on only the restored assessor is used. Verdict and counts must equal those of the
    // engine, so a change to the counting on one side has to be made on the other as well.
    const std::unique_ptr<TGenericDrillAssessor> stored = readBack(assessor);
    QVERIFY(stored);
    QCOMPARE(stored->isAnswerComplete(*run.engine->answerRecord), QString());
    TDrill::Feedback feedback;
    QVERIFY2(stored->assessAnswer(*run.engine->answerRecord, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.correct, correct);
    QCOMPARE((QList<int>{feedback.complexExpected, feedback.complexIncorrect, feedback.complexCorrect}), counts);
}

// Correct answers

void TstGenericDrillAnswers::correctAnswer_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("assessType");
    // Null and empty differ here. Null leaves the assessor without a text check, so the instructor
    // decides, while an empty or blank list would be a check with nothing to accept.
    QTest::addColumn<QString>("allowed"); // null: no automatic text check
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QList<int>>("choiceIndexes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");

    using A = TDrillAssessor;
    const int automatic = TContentQuestion::AssessAuto;
    const int teacher = TContentQuestion::AssessTeacher;
    QTest::newRow("single answer") << int(SecondOfThree) << int(Q::MultipleChoice) << automatic << QString()
                                   << int(A::CorrectAnswerFilled) << 1 << QList<int>{} << QString() << QString();
    QTest::newRow("several answers") << int(TwoOfThree) << int(Q::MultipleChoice) << automatic << QString()
                                     << int(A::CorrectAnswerFilled) << -1 << QList<int>{0, 1} << QString() << QString();
    // The answer is reported as filled although no choice could be set, so a caller cannot take
    // that outcome as proof of a valid index.
    QTest::newRow("no correct choice") << int(NoneCorrect) << int(Q::MultipleChoice) << automatic << QString()
                                       << int(A::CorrectAnswerFilled) << -1 << QList<int>{} << QString() << QString();
    // The lines are an empty one, a blank, "fa" and "so". Blank lines are skipped and the first
    // real one becomes the answer, so "fa" is expected.
    QTest::newRow("first non-empty line") << int(TextQuestion) << int(Q::EnterText) << automatic
                                          << QStringLiteral("\n \nfa\nso") << int(A::CorrectAnswerFilled) << -1
                                          << QList<int>{} << QStringLiteral("fa") << QString();
    QTest::newRow("only line breaks") << int(TextQuestion) << int(Q::EnterText) << automatic << QStringLiteral("\n\n")
                                      << int(A::CorrectAnswerError) << -1 << QList<int>{} << QString()
                                      << QStringLiteral("correctAnswer: Unable to process textSingle.");
    QTest::newRow("text for the instructor") << int(TextQuestion) << int(Q::EnterText) << automatic << QString()
                                             << int(A::CorrectAnswerByInstructor) << -1 << QList<int>{} << QString()
                                             << QString();
    QTest::newRow("recording") << int(Recorded) << int(Q::Record) << automatic << QString()
                               << int(A::CorrectAnswerByInstructor) << -1 << QList<int>{} << QString() << QString();
    // Many solutions can satisfy the rules, so there is no single correct answer to show. The next
    // row has the same question left to the teacher, which changes the outcome.
    QTest::newRow("four-part by rules") << int(FourPart) << int(Q::FourPartWriting) << automatic << QString()
                                        << int(A::CorrectAnswerNotSingle) << -1 << QList<int>{} << QString() << QString();
    QTest::newRow("four-part by instructor") << int(FourPart) << int(Q::FourPartWriting) << teacher << QString()
                                             << int(A::CorrectAnswerByInstructor) << -1 << QList<int>{} << QString()
                                             << QString();
    QTest::newRow("presentation") << int(Shown) << int(Q::Presentation) << automatic << QString()
                                  << int(A::CorrectAnswerNotSingle) << -1 << QList<int>{} << QString() << QString();
    QTest::newRow("note entry") << int(Notes) << int(Q::EnterNotation) << automatic << QString()
                                << int(A::CorrectAnswerError) << -1 << QList<int>{} << QString()
                                << QStringLiteral("assessAnswer: Unhandled question type 2");
    QTest::newRow("beaming without model") << int(Beaming) << int(Q::EnterBeaming) << automatic << QString()
                                           << int(A::CorrectAnswerError) << -1 << QList<int>{} << QString()
                                           << QStringLiteral("correctAnswer: No correct beaming.");
    // The lookup of the question comes first, so this fails even though the type is one that can
    // be answered.
    QTest::newRow("question gone") << 999 << int(Q::MultipleChoice) << automatic << QString()
                                   << int(A::CorrectAnswerError) << -1 << QList<int>{} << QString()
                                   << QStringLiteral("correctAnswer: Unable to find question.");
}

void TstGenericDrillAnswers::correctAnswer()
{
    QFETCH(int, questionNum);
    QFETCH(int, type);
    QFETCH(int, assessType);
    QFETCH(QString, allowed);
    QFETCH(int, outcome);
    QFETCH(int, choice);
    QFETCH(QList<int>, choiceIndexes);
    QFETCH(QString, text);
    QFETCH(QString, error);

    const TContentQuestionPtr library = TContentQuestionData::instance()->findQuestion(questionNum);
    // Changes the shared library question, which is why the guard below has to undo it.
    if (library)
        library->assessType = assessType;
    // QCOMPARE returns from the function when it fails, so the value is put back by a guard that
    // also runs then. It is declared after library and so is destroyed before it, which keeps the
    // captured reference valid.
    const auto restore = qScopeGuard([&library] {
        if (library)
            library->assessType = TContentQuestion::AssessAuto;
    });
    TGenericDrillAssessor assessor;
    assessor.setQuestionValue(questionNum);
    assessor.setQuestionType(type);
    TGenericDrillChoiceList choices;
    // Gives the assessor one drill choice per library choice in the library's order, so an index
    // in the answer means the same in both lists. For question 999 library is null and the list
    // stays empty.
    for (int i = 0; library && i < library->choices.size(); ++i) {
        auto drillChoice = TGenericDrillChoicePtr::create();
        drillChoice->questionChoiceIndex = i;
        choices.append(drillChoice);
    }
    assessor.setDrillChoices(choices);
    // Leaving the setter out is what "no automatic check" means for the assessor, so a null value
    // must not be passed on as an empty list.
    if (!allowed.isNull())
        assessor.setTextSingle(LibraryDrill::AssessorTextSingle{allowed, true, false});

    TDrill::UserAnswer answer;
    TTaskResult result;
    QCOMPARE(assessor.correctAnswer(answer, result), outcome);
    QCOMPARE(answer.choice, choice);
    QCOMPARE(answer.choiceIndexes, choiceIndexes);
    QCOMPARE(answer.text, text);
    QCOMPARE(result.message(), error);
    // The errors in this table are general ones, as no student answer is involved that could be
    // invalid.
    if (!error.isEmpty())
        QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
}

void TstGenericDrillAnswers::jazzChordEntry_data()
{
    QTest::addColumn<bool>("displayFirst");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<QList<bool>>("editable");
    QTest::addColumn<QList<int>>("chords");

    QTest::newRow("first given") << true << false << QList<bool>{false, true, true} << QList<int>{1, 2, 3};
    QTest::newRow("all open") << false << false << QList<bool>{true, true, true} << QList<int>{1, 2, 3};
    // Clearing empties only the boxes the student has to fill. The first chord is displayed as
    // given, so it keeps its number 1 and stays locked.
    QTest::newRow("first given, cleared") << true << true << QList<bool>{false, true, true} << QList<int>{1, 0, 0};
}

void TstGenericDrillAnswers::jazzChordEntry()
{
    QFETCH(bool, displayFirst);
    QFETCH(bool, clear);
    QFETCH(QList<bool>, editable);
    QFETCH(QList<int>, chords);

    TNotationScore score;
    scoreBarsFill(score, TwoBars);
    // Without chord boxes in the score there is nothing to prepare, and the call reports that with
    // false. It runs before the boxes are added so that the same score serves both cases.
    QVERIFY(!TGenericDrillAssessor::prepareChordSymbolEntry(score, true, false, true, true, displayFirst, clear));
    const int row = score.ChordRowSelect(true);
    for (int i = 0; i < 3; ++i) {
        // Puts the boxes at offsets 0 and 512 of the first bar and at 0 of the second: i / 2 gives
        // the bars 0, 0 and 1, and (i % 2) * 512 the offsets 0, 512 and 0.
        auto *box = static_cast<TNotationBarChord *>(
            widgetAdd(score, i / 2, (i % 2) * 512, true, row, TNotationBarWidgetTypeNS::bwtChordSymbol));
        // The numbers start at 1 because 0 means an empty box, and the cleared row relies on
        // telling the two apart.
        box->chordNum = i + 1;
    }
    QVERIFY(TGenericDrillAssessor::prepareChordSymbolEntry(score, true, false, true, true, displayFirst, clear));
    // The boxes are read back in score order, which matches the order in which they were added, so
    // the index can be used for both expected lists.
    const QList<TNotationBarChord *> boxes = score.BarChordList(true, row);
    QCOMPARE(boxes.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(boxes.at(i)->editable, editable.at(i));
        QCOMPARE(boxes.at(i)->chordNum, chords.at(i));
    }
}

// Assessing stored answers

void TstGenericDrillAnswers::choiceAnswerErrors_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("storedIndex"); // of the last drill choice; -1 keeps it
    QTest::addColumn<int>("storedCorrect");
    QTest::addColumn<QString>("error"); // empty: assessed
    QTest::addColumn<int>("errorType");

    // Two kinds of error are kept apart: an answer that does not fit the question is an invalid
    // user answer, while stored drill data that does not fit is a general error.
    const int invalid = TErrorTypeNS::etInvalidUserAnswer;
    const int general = TErrorTypeNS::etGeneralError;
    const QString noAnswer = QStringLiteral("assessAnswer: No answer selected, or invalid index.");
    QTest::newRow("the one choice") << int(OneChoice) << 0 << QList<int>{} << -1 << 0 << QString() << 0;
    QTest::newRow("no choice") << int(SecondOfThree) << -1 << QList<int>{} << -1 << 1 << noAnswer << invalid;
    QTest::newRow("choice past the last") << int(SecondOfThree) << 3 << QList<int>{} << -1 << 1 << noAnswer << invalid;
    QTest::newRow("no check mark") << int(TwoOfThree) << -1 << QList<int>{} << -1 << 0
                                   << QStringLiteral("assessAnswer: No multi answer selected.") << invalid;
    // Index 0 is valid and 3 is not. A single bad index rejects the whole answer, and no partial
    // verdict is given.
    QTest::newRow("check mark past the last") << int(TwoOfThree) << -1 << QList<int>{0, 3} << -1 << 0
                                              << QStringLiteral("assessAnswer: Multi answer index invalid.") << invalid;
    // The student picked choice 1, whose stored entry is intact. The call still fails, so the
    // stored choices are checked as a whole and not just the selected one.
    QTest::newRow("stored choice not in the question")
        << int(SecondOfThree) << 1 << QList<int>{} << 7 << 1
        << QStringLiteral("assessAnswer: Stored choice 7 does not fit the question.") << general;
    QTest::newRow("stored correct choice out of range")
        << int(SecondOfThree) << 0 << QList<int>{} << -1 << 5
        << QStringLiteral("assessAnswer: Stored correct choice 5 does not fit the question.") << general;
}

void TstGenericDrillAnswers::choiceAnswerErrors()
{
    QFETCH(int, questionNum);
    QFETCH(int, choice);
    QFETCH(QList<int>, selected);
    QFETCH(int, storedIndex);
    QFETCH(int, storedCorrect);
    QFETCH(QString, error);
    QFETCH(int, errorType);

    TGenericDrillAssessor assessor;
    assessor.setQuestionValue(questionNum);
    assessor.setQuestionType(Q::MultipleChoice);
    assessor.setChoice(storedCorrect);
    TGenericDrillChoiceList choices;
    const int count = int(TContentQuestionData::instance()->findQuestion(questionNum)->choices.size());
    for (int i = 0; i < count; ++i) {
        auto drillChoice = TGenericDrillChoicePtr::create();
        // Only the third entry can be replaced, so a row with a stored index needs a question with
        // at least three choices. The value 7 then points outside the library question's three
        // choices.
        drillChoice->questionChoiceIndex = i == 2 && storedIndex >= 0 ? storedIndex : i;
        choices.append(drillChoice);
    }
    assessor.setDrillChoices(choices);
    TDrill::UserAnswer answer;
    answer.choice = choice;
    answer.choiceIndexes = selected;
    TDrill::Feedback feedback;
    TTaskResult result;
    // The return value says whether the answer could be assessed, not whether it was right. The
    // verdict is in the feedback.
    QCOMPARE(assessor.assessAnswer(answer, feedback, result), error.isEmpty());
    QCOMPARE(result.message(), error);
    if (error.isEmpty())
        QVERIFY(feedback.correct);
    else
        QCOMPARE(int(result.errorType()), errorType);
}

void TstGenericDrillAnswers::wrongSingleChoiceFeedback()
{
    TGenericDrillAssessor assessor;
    assessor.setQuestionValue(SecondOfThree);
    assessor.setQuestionType(Q::MultipleChoice);
    assessor.setChoice(1);
    TGenericDrillChoiceList choices;
    for (int i = 0; i < 3; ++i) {
        auto drillChoice = TGenericDrillChoicePtr::create();
        drillChoice->questionChoiceIndex = i;
        // Labels the choices A, B and C. The feedback uses these labels as captions, so the
        // correct choice 1 appears as B and the student's choice 2 as C.
        drillChoice->drillLabel = QString(QChar(u'A' + i));
        choices.append(drillChoice);
    }
    assessor.setDrillChoices(choices);
    TDrill::UserAnswer answer;
    answer.choice = 2;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QVERIFY(!feedback.correct);
    QVERIFY(feedback.useSectionGroups);
    // Correct, missed (empty here) and the student's own choice.
    QCOMPARE(feedback.sectionGroups.size(), 3);
    QCOMPARE(feedback.sectionGroups.at(0).kind, int(TDrill::FeedbackSectionGroup::CorrectAnswer));
    QCOMPARE(feedback.sectionGroups.at(0).sections.size(), 1);
    QCOMPARE(feedback.sectionGroups.at(0).sections.at(0)->caption, QStringLiteral("B"));
    QCOMPARE(feedback.sectionGroups.at(2).kind, int(TDrill::FeedbackSectionGroup::YourAnswer));
    QCOMPARE(feedback.sectionGroups.at(2).sections.at(0)->caption, QStringLiteral("C"));
}

void TstGenericDrillAnswers::notationChoiceFeedback_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("groups");

    // A right answer needs no group for the student's own choice, so there is one group fewer than
    // for a wrong one.
    QTest::newRow("correct") << 1 << 2;
    QTest::newRow("wrong") << 0 << 3;
}

void TstGenericDrillAnswers::notationChoiceFeedback()
{
    QFETCH(int, choice);
    QFETCH(int, groups);

    TGenericDrillAssessor assessor;
    assessor.setQuestionValue(NotationChoices);
    assessor.setQuestionType(Q::MultipleChoice);
    assessor.setChoice(1);
    TGenericDrillChoiceList choices;
    for (int i = 0; i < 2; ++i) {
        auto drillChoice = TGenericDrillChoicePtr::create();
        drillChoice->questionChoiceIndex = i;
        // Each choice gets one of the two bars as a score with a single part and a single bar.
        drillChoice->drillNotation = scoreFrom(TLibraryFixture::nativeNotation({{TwoBars.at(i)}}));
        choices.append(drillChoice);
    }
    assessor.setDrillChoices(choices);
    TDrill::UserAnswer answer;
    answer.choice = choice;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.sectionGroups.size(), groups);
    // The choices' scores play what is clicked, down to the measure, with piano.
    int scores = 0;
    for (const TDrill::FeedbackSectionGroup &group : std::as_const(feedback.sectionGroups)) {
        for (const QSharedPointer<TDrill::FeedbackSection> &section : group.sections) {
            QVERIFY(section->notation);
            QCOMPARE(section->notation->playMode, 15);
            // Follows from playPianoInstead on the library question, which initTestCase sets for
            // this one.
            QVERIFY(section->notation->defaultInstruments);
            ++scores;
        }
    }
    // One of the groups holds no score. A right answer has 2 groups and 1 score, and a wrong one
    // has 3 groups with 2 scores, the correct one and the student's.
    QCOMPARE(scores, groups - 1);
}

void TstGenericDrillAnswers::videoPrompt_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<QString>("id");
    QTest::addColumn<std::optional<float>>("startTime");
    QTest::addColumn<std::optional<float>>("endTime");

    QTest::newRow("whole video") << int(VideoWhole) << QStringLiteral("abc33") << std::optional<float>()
                                 << std::optional<float>();
    // Both times can be represented exactly as float, so the plain comparison in the test needs no
    // tolerance.
    QTest::newRow("span") << int(VideoSpan) << QStringLiteral("abc34") << std::optional<float>(1.5f)
                          << std::optional<float>(4.0f);
}

void TstGenericDrillAnswers::videoPrompt()
{
    QFETCH(int, questionNum);
    QFETCH(QString, id);
    QFETCH(std::optional<float>, startTime);
    QFETCH(std::optional<float>, endTime);

    TGenericDrillAssessor assessor;
    assessor.setQuestionValue(questionNum);
    assessor.setQuestionType(Q::Presentation);
    TDrill::UserAnswer answer;
    TDrill::Feedback feedback;
    TTaskResult result;
    // The answer is left empty, as a presentation needs none. The feedback still has to offer the
    // prompt for playing.
    QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.questionPlayCaption, QStringLiteral("Play question"));
    QVERIFY(feedback.questionPlayVideo);
    QCOMPARE(feedback.questionPlayVideo->id.source, TWebVideo::Source::YouTube);
    QCOMPARE(feedback.questionPlayVideo->id.id, id);
    // For the whole video both optionals must be empty. A start time of 0 would be a different
    // result.
    QCOMPARE(feedback.questionPlayVideo->startTime, startTime);
    QCOMPARE(feedback.questionPlayVideo->endTime, endTime);
}

void TstGenericDrillAnswers::textAnswers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("allowed"); // null: assessed by the instructor
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("questionCaption");
    QTest::addColumn<QString>("answerCaption");

    // Text made only of punctuation counts as no text when assessed. The assessment succeeds all
    // the same, with a message and a verdict of not correct.
    QTest::newRow("only punctuation") << QStringLiteral("?!") << QStringLiteral("do") << false
                                      << QStringLiteral("You must enter some text.") << QString() << QString();
    QTest::newRow("for the instructor") << QStringLiteral("la") << QString() << false << ByInstructor << QString()
                                        << QString();
    // Case is ignored, so "Do" matches "do". Two accepted lines make the caption plural and join
    // them with "or".
    QTest::newRow("accepted") << QStringLiteral("Do") << QStringLiteral("do\nut") << true << QString()
                              << QStringLiteral("Correct answers <i>do or ut</i>.") << QString();
    // Markup typed by the student, or kept in an accepted answer, shows as typed.
    QTest::newRow("markup in the answer") << QStringLiteral("<b>x</b> & y") << QStringLiteral("do") << false << QString()
                                          << QStringLiteral("Correct answer <i>do</i>.")
                                          << QStringLiteral("You entered <i>&lt;b&gt;x&lt;/b&gt; &amp; y</i>.");
    // The comparison uses the text as typed and only the caption is escaped. Escaping one side
    // before comparing would turn this match into a wrong answer.
    QTest::newRow("markup accepted") << QStringLiteral("<b>x</b> & y") << QStringLiteral("<b>x</b> & y") << true
                                     << QString() << QStringLiteral("Correct answer <i>&lt;b&gt;x&lt;/b&gt; &amp; y</i>.")
                                     << QString();
}

void TstGenericDrillAnswers::textAnswers()
{
    QFETCH(QString, text);
    QFETCH(QString, allowed);
    QFETCH(bool, correct);
    QFETCH(QString, message);
    QFETCH(QString, questionCaption);
    QFETCH(QString, answerCaption);

    TGenericDrillAssessor assessor;
    assessor.setQuestionValue(TextQuestion);
    assessor.setQuestionType(Q::EnterText);
    if (!allowed.isNull())
        assessor.setTextSingle(LibraryDrill::AssessorTextSingle{allowed.replace(QStringLiteral("\\n"), QStringLiteral("\n")), true, false});
    TDrill::UserAnswer answer;
    answer.text = text;
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.correct, correct);
    QCOMPARE(feedback.message, message);
    QCOMPARE(feedback.questionCaption, questionCaption);
    QCOMPARE(feedback.answerCaption, answerCaption);
    // Only an assessor without accepted answers leaves the text to the instructor.
    QCOMPARE(feedback.evaluatedLater, allowed.isNull());
}

void TstGenericDrillAnswers::extendedFeedback()
{
    DrillRun run({Extended});
    QCOMPARE(run.engine->generateQuestion(), QString());
    TDrill::Question question;
    TGenericDrillAssessor assessor;
    TTaskResult result;
    QVERIFY2(run.engine->getQuestion(question, assessor, result), qPrintable(result.fullMessage()));
    TDrill::UserAnswer answer;
    answer.choiceIndexes = {0, 0}; // the key right, the metre wrong
    // The feedback is built from the restored assessor, so headings and captions must be available
    // from what was stored and from the library.
    const std::unique_ptr<TGenericDrillAssessor> stored = readBack(assessor);
    QVERIFY(stored);
    TDrill::Feedback feedback;
    QVERIFY2(stored->assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QVERIFY(feedback.useSectionGroups);
    // One group per question, headed by its text.
    QCOMPARE(feedback.sectionGroups.size(), 2);
    QCOMPARE(feedback.sectionGroups.at(0).icon(), QStringLiteral("correct"));
    QCOMPARE(feedback.sectionGroups.at(0).heading(), QStringLiteral("Key"));
    QCOMPARE(feedback.sectionGroups.at(0).sections.size(), 1);
    QCOMPARE(feedback.sectionGroups.at(0).sections.at(0)->caption, QStringLiteral("Correct answer: C"));
    QCOMPARE(feedback.sectionGroups.at(1).icon(), QStringLiteral("incorrect"));
    QCOMPARE(feedback.sectionGroups.at(1).heading(), QStringLiteral("Metre"));
    // A wrong spot shows the correct answer first and the student's own second. A right spot has
    // just the first of these.
    QCOMPARE(feedback.sectionGroups.at(1).sections.size(), 2);
    QCOMPARE(feedback.sectionGroups.at(1).sections.at(1)->caption, QStringLiteral("Your answer: 3/4"));
}

void TstGenericDrillAnswers::assessmentFailures_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<QString>("error"); // empty: assessed
    QTest::addColumn<int>("errorType");

    // The existence of the question is checked before the type or the answer is looked at.
    QTest::newRow("question gone") << 999 << int(Q::MultipleChoice) << false
                                   << QStringLiteral("assessAnswer: Unable to find question.")
                                   << int(TErrorTypeNS::etGeneralError);
    QTest::newRow("note entry") << int(Notes) << int(Q::EnterNotation) << false
                                << QStringLiteral("assessAnswer: Unhandled question type 2")
                                << int(TErrorTypeNS::etGeneralError);
    QTest::newRow("note names") << int(Notes) << int(Q::EnterNotenames) << false
                                << QStringLiteral("assessAnswer: Unhandled question type 5")
                                << int(TErrorTypeNS::etGeneralError);
    QTest::newRow("no recording") << int(Recorded) << int(Q::Record) << false
                                  << QStringLiteral("Invalid recording answer") << int(TErrorTypeNS::etInvalidUserAnswer);
    QTest::newRow("recording") << int(Recorded) << int(Q::Record) << true << QString() << 0;
    QTest::newRow("presentation") << int(Shown) << int(Q::Presentation) << false << QString() << 0;
    // A null notation is reported as an invalid answer, although this question also has no model.
    // The next row supplies notation and gets as far as the error about the model.
    QTest::newRow("beaming without answer") << int(Beaming) << int(Q::EnterBeaming) << false
                                            << QStringLiteral("Invalid user answer notation beaming")
                                            << int(TErrorTypeNS::etInvalidUserAnswer);
    QTest::newRow("beaming without model") << int(Beaming) << int(Q::EnterBeaming) << true
                                           << QStringLiteral("assessAnswer: No correct beaming to compare with.")
                                           << int(TErrorTypeNS::etGeneralError);
    QTest::newRow("key signature without answer") << int(KeySig) << int(Q::EnterKeySig) << false
                                                  << QStringLiteral("Invalid user answer notation keysig")
                                                  << int(TErrorTypeNS::etInvalidUserAnswer);
}

void TstGenericDrillAnswers::assessmentFailures()
{
    QFETCH(int, questionNum);
    QFETCH(int, type);
    QFETCH(bool, recorded);
    QFETCH(QString, error);
    QFETCH(int, errorType);

    TGenericDrillAssessor assessor;
    assessor.setQuestionValue(questionNum);
    assessor.setQuestionType(type);
    TDrill::UserAnswer answer;
    // Sets everything a recorded or written answer can bring, so one flag serves both the
    // recording row and the beaming row with its notation.
    if (recorded) {
        answer.recordingDuration = 2000;
        answer.attachmentLocation = QStringLiteral("answers/take-1.mp3");
        answer.notation = scoreFrom(TLibraryFixture::nativeNotation({TwoBars}));
    }
    TDrill::Feedback feedback;
    TTaskResult result;
    QCOMPARE(assessor.assessAnswer(answer, feedback, result), error.isEmpty());
    QCOMPARE(result.message(), error);
    if (!error.isEmpty()) {
        QCOMPARE(int(result.errorType()), errorType);
        // Feedback is checked only after a successful assessment, so the function ends here for a
        // failed one.
        return;
    }
    QCOMPARE(feedback.evaluatedLater, type == Q::Record);
    QCOMPARE(feedback.message, type == Q::Record ? ByInstructor : QString());
    QVERIFY(feedback.sectionGroups.isEmpty());
}

void TstGenericDrillAnswers::barLines_data()
{
    QTest::addColumn<QStringList>("answerBars");
    QTest::addColumn<bool>("correct");

    QTest::newRow("as asked") << TwoBars << true;
    // Joins the two bars into one with eight quarter notes. The notes are the same as asked and
    // only the bar line between them is gone.
    QTest::newRow("middle bar line missing") << QStringList{TwoBars.join(u' ')} << false;
}

void TstGenericDrillAnswers::barLines()
{
    QFETCH(QStringList, answerBars);
    QFETCH(bool, correct);

    TGenericDrillAssessor assessor;
    assessor.setQuestionValue(BarLines);
    assessor.setQuestionType(Q::EnterBarLines);
    // The question's notation is also what the answer is compared with, so no separate correct
    // score is set.
    assessor.setNotation(scoreFrom(TLibraryFixture::nativeNotation({TwoBars})));
    TDrill::UserAnswer answer;
    answer.notation = scoreFrom(TLibraryFixture::nativeNotation({answerBars}));
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.correct, correct);
    // There is one group whether the answer is right or wrong, and the flag on its score tells the
    // two cases apart.
    QCOMPARE(feedback.sectionGroups.size(), 1);
    const QSharedPointer<TNotationScore> shown = feedback.sectionGroups.at(0).sections.at(0)->notation;
    QVERIFY(shown);
    QCOMPARE(shown->wrongAnswer, !correct);
}

void TstGenericDrillAnswers::keySignature_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QList<int>>("counts");

    // The answers give no accidentals.
    QTest::newRow("two sharps asked") << 2 << false << QList<int>{2, 2, 0};
    // With no accidentals asked and none given, one item is still assessed and right. The expected
    // count therefore does not drop to 0.
    QTest::newRow("none asked") << 0 << true << QList<int>{1, 0, 1};
}

void TstGenericDrillAnswers::keySignature()
{
    QFETCH(int, asked);
    QFETCH(bool, correct);
    QFETCH(QList<int>, counts);

    TGenericDrillAssessor assessor;
    assessor.setQuestionValue(KeySig);
    assessor.setQuestionType(Q::EnterKeySig);
    QSharedPointer<TNotationScore> question = scoreFrom(TLibraryFixture::nativeNotation({TwoBars}));
    // A positive number sets sharps and 0 sets no accidentals. This changes only the question,
    // while the answer below keeps the key signature it is loaded with.
    QVERIFY(question->KeySigSetSigned(asked));
    assessor.setNotation(question);

    TDrill::UserAnswer answer;
    answer.notation = scoreFrom(TLibraryFixture::nativeNotation({TwoBars}));
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.correct, correct);
    QCOMPARE((QList<int>{feedback.complexExpected, feedback.complexIncorrect, feedback.complexCorrect}), counts);
    // A separate answer score is given only when the answer is wrong.
    QCOMPARE(bool(feedback.answerNotation), !correct);
    if (feedback.answerNotation) {
        // The feedback must carry another score object than the answer, so that changes made for
        // display do not reach the student's score.
        QVERIFY(feedback.answerNotation != answer.notation);
        QCOMPARE(feedback.answerNotation->questionKeySigMissing, asked == 0);
    }
    // Assessing also writes to the score that was passed in: it sets this flag and marks the score
    // as modified. Callers that need the score unchanged have to keep a copy.
    QCOMPARE(answer.notation->questionKeySigMissing, asked == 0);
    // The question's score is shared with the assessor and not copied, so a change to one is seen
    // by the other.
    QCOMPARE(feedback.questionNotation, question);
    QVERIFY(answer.notation->modified);
}

void TstGenericDrillAnswers::updatedNotation_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<QString>("secondBar");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<int>("groups");

    QTest::newRow("as asked") << int(Update) << TwoBars.at(1) << true << 1;
    QTest::newRow("last note wrong") << int(Update) << QStringLiteral("4=G 4=A 4=B 4=D") << false << 2;
    QTest::newRow("last note wrong, own instruments")
        << int(UpdateOwnInstruments) << QStringLiteral("4=G 4=A 4=B 4=D") << false << 2;
}

void TstGenericDrillAnswers::updatedNotation()
{
    QFETCH(int, questionNum);
    QFETCH(QString, secondBar);
    QFETCH(bool, correct);
    QFETCH(int, groups);

    // Marks the part as one the student may edit, in one voice. The same marking is used for the
    // question, the score to compare with and the answer, so the three differ only in their notes.
    const auto editable = [](const QStringList &bars) {
        QSharedPointer<TNotationScore> score = scoreFrom(TLibraryFixture::nativeNotation({bars}));
        score->parts.Part(0)->editable = true;
        score->parts.Part(0)->maxVoicesToEdit = 1;
        return score;
    };
    TGenericDrillAssessor assessor;
    assessor.setQuestionValue(questionNum);
    assessor.setQuestionType(Q::UpdateNotation);
    assessor.setNotation(editable(TwoBars));
    // The correct notation is held apart from the one the question starts with. Here both are the
    // same bars, so the answer as asked changes nothing.
    assessor.setNotationCompare(editable(TwoBars));
    TDrill::UserAnswer answer;
    answer.notation = editable({TwoBars.at(0), secondBar});
    // Both scores have to survive the way through JSON, because the restored assessor compares the
    // answer with them.
    const std::unique_ptr<TGenericDrillAssessor> stored = readBack(assessor);
    QVERIFY(stored);
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(stored->assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.correct, correct);
    // The exact number of compared items is left open. The test only requires that there are some,
    // that right and wrong add up to them, and that a correct answer has none wrong.
    QVERIFY(feedback.complexExpected > 0);
    QCOMPARE(feedback.complexCorrect + feedback.complexIncorrect, feedback.complexExpected);
    QCOMPARE(feedback.complexIncorrect == 0, correct);
    QCOMPARE(feedback.sectionGroups.size(), groups);
    QVERIFY(feedback.sectionGroups.at(0).sections.at(0)->notation);
    if (!correct) {
        // The correct notation first, then the student's own.
        QCOMPARE(feedback.sectionGroups.at(0).kind, int(TDrill::FeedbackSectionGroup::CorrectAnswer));
        QCOMPARE(feedback.sectionGroups.at(1).kind, int(TDrill::FeedbackSectionGroup::YourAnswer));
        QVERIFY(feedback.sectionGroups.at(1).sections.at(0)->playSMF);
    }
    // Every result score plays what is clicked, down to the event, and with piano only
    // when the question asks for it.
    for (const TDrill::FeedbackSectionGroup &group : std::as_const(feedback.sectionGroups)) {
        const QSharedPointer<TNotationScore> &score = group.sections.at(0)->notation;
        QCOMPARE(score->playMode, 47);
        // Only the question Update has playPianoInstead set, so this must be false for the one
        // that keeps its own instruments.
        QCOMPARE(score->defaultInstruments, questionNum == Update);
    }
}

void TstGenericDrillAnswers::tapping_data()
{
    QTest::addColumn<QList<int>>("taps");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("onTime");

    QTest::newRow("in time") << QList<int>{0, 256, 512, 768} << true << QString() << 4;
    // The tap at 512 is left out, so 3 of the 4 beats are on time and the answer is wrong. Unlike
    // an answer without any taps, it brings no message.
    QTest::newRow("one missed") << QList<int>{0, 256, 768} << false << QString() << 3;
    QTest::newRow("no taps") << QList<int>{} << false << Tapping::noTapsText() << 0;
}

void TstGenericDrillAnswers::tapping()
{
    QFETCH(QList<int>, taps);
    QFETCH(bool, correct);
    QFETCH(QString, message);
    QFETCH(int, onTime);

    TGenericDrillAssessor assessor;
    assessor.setQuestionValue(Tapped);
    assessor.setQuestionType(Q::Tap);
    assessor.setNotation(scoreFrom(TLibraryFixture::nativeNotation({{TwoBars.at(0)}})));
    Tapping::Options options;
    // A tap may be off by up to a quarter of a beat, as the beats are 256 ticks apart. The
    // tolerance stays below half a beat, so a tap can match only one expected time.
    options.allowedErrorTicks = 64;
    assessor.setOptions(options);
    Tapping::TapList expected;
    // One expected tap per quarter note of the bar: 4 times 256 ticks make 1024.
    for (int time : {0, 256, 512, 768}) {
        Tapping::TapItem tap;
        tap.time = time;
        // Marks the item as an expected tap. Taps made by the student leave this flag unset.
        tap.question = true;
        expected.append(tap);
    }
    assessor.setCorrectTimes(expected);
    TDrill::UserAnswer answer;
    for (int time : std::as_const(taps)) {
        Tapping::TapItem tap;
        tap.time = time;
        answer.tapping.append(tap);
    }
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QCOMPARE(feedback.correct, correct);
    QCOMPARE(feedback.message, message);
    // The number of expected taps does not depend on how many were made, so it is 4 even for an
    // empty answer.
    QCOMPARE(feedback.complexExpected, 4);
    QCOMPARE(feedback.complexCorrect, onTime);
    QVERIFY(feedback.tappingOptions);
    QCOMPARE(feedback.sectionGroups.size(), 1);
    if (!taps.isEmpty())
        QVERIFY(!feedback.tappingResults.isEmpty());
}

// The score counts its bars in its own ticks and the taps in 256 to the quarter note: each
// tap is marked in the bar it falls in, at its place there.
void TstGenericDrillAnswers::tapMarksInTheirBars()
{
    TGenericDrillAssessor assessor;
    assessor.setQuestionValue(Tapped);
    assessor.setQuestionType(Q::Tap);
    assessor.setNotation(scoreFrom(TLibraryFixture::nativeNotation({TwoBars})));
    Tapping::Options options;
    options.allowedErrorTicks = 64;
    assessor.setOptions(options);
    Tapping::TapList expected;
    TDrill::UserAnswer answer;
    // Two taps fall into each bar of 1024 ticks: 0 and 512 in the first, and 1024 and 1792 at the
    // offsets 0 and 768 of the second.
    for (int time : {0, 512, 1024, 1792}) {
        Tapping::TapItem tap;
        tap.time = time;
        tap.question = true;
        expected.append(tap);
        // The same item is reused for the student's tap, which is possible because append stored a
        // copy. The 20 ticks of delay are within the 64 allowed, so the answer stays correct but
        // its marks have places of their own.
        tap.question = false;
        tap.time = time + 20;
        answer.tapping.append(tap);
    }
    assessor.setCorrectTimes(expected);
    TDrill::Feedback feedback;
    TTaskResult result;
    QVERIFY2(assessor.assessAnswer(answer, feedback, result), qPrintable(result.fullMessage()));
    QVERIFY(feedback.correct);
    // The results hold the 4 expected taps as well as the 4 made by the student.
    QCOMPARE(feedback.tappingResults.size(), 8);
    for (const Tapping::TapItem &item : std::as_const(feedback.tappingResults)) {
        // Dividing by the 1024 ticks of a bar gives the bar, and the remainder gives the place in
        // it. The last student tap at 1812 belongs in bar 1 at offset 788.
        QCOMPARE(item.drawBarIndex, item.time / 1024);
        QCOMPARE(item.drawBarOffset, item.time % 1024);
    }
}

// Provides main, which runs the tests of this class. The class with Q_OBJECT is declared in a
// source file, so the moc output has to be included after it for its meta-object code to be
// compiled.
QTEST_MAIN(TstGenericDrillAnswers)
#include "tst_generic_drill_answers.moc"
