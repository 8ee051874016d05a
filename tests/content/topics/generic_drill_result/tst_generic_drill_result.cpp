/*
 * Checks the result page of a library drill by preparing the state that a finished question
 * leaves, building the page from it, and reading back which widgets, captions and sizes it has. A
 * run object fills the drill engine with notations, an answer and a verdict; a test may then
 * change single values, and these changes must come before the page is built, because the page is
 * made from the state of that moment. A second helper looks up the widgets of the built frame by
 * name, so the checks do not depend on its layout. The tests share one question library, filled
 * once at the start, and the data functions supply the expected values row by row.
 */
#include "../support/library_fixture.h"

#include "content/files/content_file.h"
#include "content/files/content_media_type.h"
#include "content/topics/generic_drill.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_drill_result.h"
#include "content/topics/generic_level.h"
#include "content/topics/generic_topic.h"
#include "forms/results/result_form.h"
#include "notation/model/notation_bar_widget_type.h"
#include "notation/model/notation_widget_row.h"
#include "notation/options/notation_content_options.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/part/notation_part_list.h"
#include "notation/widget/notation_widget.h"
#include "content/part_writing/feedback/counterpoint_rules_feedback_widget.h"
#include "content/part_writing/feedback/part_writing_rules_feedback_widget.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/drill/tapping_question.h"
#include "widget/drill_result/generic_topic_result_group.h"
#include "widget/forms/dpi_scale.h"
#include "widget/video/web_video_player.h"

#include <QtWidgets/QBoxLayout>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

#include <algorithm>
#include <cmath>

using Q = TDrill::Question;

namespace {

// Tests count on this shape: two bars of four quarters in one part. A second bar can be marked
// apart from the first, one button per bar and row gives four buttons, and a quarter is the
// shortest note for the tap spacing.
const QStringList TwoBars{QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("4=G 4=A 4=B 4=C")};

// The first library question number; each question type has the number First + type.
constexpr int First = 100;
// A note-entry question with a feedback video, and an updated notation whose prompt is a sound.
constexpr int WithVideo = 200;
// This number and the one above must lie beyond First plus the highest question type, or they
// would collide with the questions that initTestCase adds in its loop.
constexpr int PromptedBySound = 201;

// Loads a new score on each call, so the correct, feedback, update and answer notations of a run
// are separate objects and a test can mark one without touching the others. The bars are wrapped
// in one more list, which makes them the bars of a single part.
QSharedPointer<TNotationScore> scoreFrom(const QStringList &bars)
{
    auto score = QSharedPointer<TNotationScore>::create();
    score->LoadData(TLibraryFixture::nativeNotation({bars}));
    return score;
}

int R(double x)
{
    return int(std::lround(x));
}

// A library drill whose engine holds one question as its comparisons left it: every
// notation the result builders read, the answer and the drill's verdict.
struct ResultRun
{
    // The order matters: the level is filled before the drill gets it, and the drill takes its
    // library question before its engine is read. Everything set after that overwrites what the
    // drill prepared, so the page shows these values and no real comparison has to run.
    ResultRun(int questionNum, bool correct, bool withAnswerNotation = true)
        : topic(1000003)
        , drill(&topic, nullptr)
    {
        // The list holds only the question under test, so the drill has no other library question
        // to draw.
        level.contentQuestions = {questionNum};
        level.useContentPercentage = 100;
        level.randomQuestions = false;
        drill.setSingleLevel(&level, {});
        drill.useLibraryQuestion();
        // The cast gives null when the drill made another kind of engine. The constructor then
        // stops with the rest unset, and the tests check engine before they use the run.
        engine = dynamic_cast<TGenericDrillInfo *>(drill.genericInfo.data());
        if (!engine)
            return;
        // The engine gets the question object of the shared library, not one of its own, so what a
        // test changes in the stored question beforehand shows in the result.
        engine->state.question = TContentQuestionData::instance()->findQuestion(questionNum);
        drill.correct = correct;
        drill.feedbackText = correct ? QString() : QStringLiteral("Incorrect.");
        engine->state.textOptions.feedbackCorrect = QStringLiteral("Well done.");
        engine->state.textOptions.feedbackIncorrect = QStringLiteral("Not quite.");
        engine->correctNotation = scoreFrom(TwoBars);
        engine->feedbackNotation = scoreFrom(TwoBars);
        engine->updateNotation = scoreFrom(TwoBars);
        // Left out for the rows without an answer, where the student's notation and its group must
        // stay hidden.
        if (withAnswerNotation)
            engine->answerNotation = scoreFrom(TwoBars);
        engine->answerRecord = QSharedPointer<TDrill::UserAnswer>::create();
        engine->answerRecord->text = QStringLiteral("typed");
        // For beaming questions this is an index into the beaming lists below, so 0 picks their
        // first entry. Tests that resize those lists must set a choice that fits them.
        engine->answerRecord->choice = 0;
        engine->state.correctAnswers = {QStringLiteral("right")};
        engine->state.beamingCorrectParts = partsOf(TwoBars, 2);
        engine->state.beamingParts = partsOf(TwoBars, 1);
        engine->state.beamingGroupings = {{QStringLiteral("2+2"), QStringLiteral("2+2")}};
        engine->state.tapQuestion = QSharedPointer<Tapping::Question>::create();
        engine->state.tapQuestion->options.ticksPerBar = 1024;
    }

    // n copies of the bars' part.
    static QSharedPointer<TNotationPartList> partsOf(const QStringList &bars, int n)
    {
        // The score lives only as long as this function, so the list gets clones instead of the
        // score's own part. With n = 3 the loop appends three separate parts with the same notes.
        const QSharedPointer<TNotationScore> score = scoreFrom(bars);
        auto list = QSharedPointer<TNotationPartList>::create();
        for (int i = 0; i < n; ++i)
            list->Append(score->Part(0)->Clone(true, true, false));
        return list;
    }

    // Builds the frame; null when the page holds none.
    TGenericDrillResult *build()
    {
        // The page is stored as well as the frame, because some tests measure the page or search
        // it for buttons outside the frame. The cast gives null for another kind of form, which
        // the next check catches before customPage is called.
        page = qobject_cast<TResultForm *>(engine->resultForm(nullptr));
        if (!page || !page->customPage())
            return nullptr;
        // The custom page can be the frame itself. findChild looks only at descendants, so this
        // case has to be tried before the search below.
        if (auto *frame = qobject_cast<TGenericDrillResult *>(page->customPage()))
            return frame;
        return page->customPage()->findChild<TGenericDrillResult *>();
    }

    // Declared before drill, whose constructor takes its address: members are built in this order
    // and destroyed in reverse, so the topic outlives the drill.
    TGenericTopic topic;
    TGenericDrill drill;
    TGenericLevel level;
    TGenericDrillInfo *engine = nullptr;
    // Null until build has run, so tests read it only afterwards.
    TResultForm *page = nullptr;
};


// The frame's form widgets, found by their names.
struct Form
{
    // Collects plain pointers and owns nothing, so a Form is valid only as long as its frame. A
    // temporary one is enough to reach a single widget, since the widget stays when the Form goes.
    explicit Form(const TGenericDrillResult *frame)
        : message(find<QLabel>(frame, "message"))
        , scrollArea(find<QScrollArea>(frame, "scrollArea"))
        , videoGroup(find<QWidget>(frame, "videoGroup"))
        , videoLayout(find<QVBoxLayout>(frame, "videoLayout"))
        , scrollLayout(find<QVBoxLayout>(frame, "scrollLayout"))
        , correctGroup(find<QWidget>(frame, "correctGroup"))
        , correctIcon(find<QWidget>(frame, "correctIcon"))
        , correctSection(find<QLabel>(frame, "correctSection"))
        , correctList(find<QWidget>(frame, "correctList"))
        , correct(find<TGenericTopicResultGroup>(frame, "correct"))
        , incorrectGroup(find<QWidget>(frame, "incorrectGroup"))
        , incorrect(find<TGenericTopicResultGroup>(frame, "incorrect"))
    {
    }

    // The search matches both the name and the type T, so a widget that was renamed or has become
    // another class is not found. qFatal then ends the whole test program with the missing name,
    // which is clearer than a crash on a null pointer in some later check. Layouts are found too,
    // because they are QObjects in the tree of their widget.
    template<class T>
    static T *find(const TGenericDrillResult *frame, const char *name)
    {
        T *child = frame->findChild<T *>(QString::fromLatin1(name));
        if (!child)
            qFatal("the result frame has no %s", name);
        return child;
    }

    QLabel *message;
    QScrollArea *scrollArea;
    QWidget *videoGroup;
    QVBoxLayout *videoLayout;
    QVBoxLayout *scrollLayout;
    QWidget *correctGroup;
    QWidget *correctIcon;
    QLabel *correctSection;
    QWidget *correctList;
    TGenericTopicResultGroup *correct;
    QWidget *incorrectGroup;
    TGenericTopicResultGroup *incorrect;
};

// Reads the hidden flags instead of isVisible, because most tests never show the page and
// isVisible would be false for all its widgets. The flag of a widget says nothing about its
// parent, so the group around the notation is asked as well.
bool notationShown(const TGenericTopicResultGroup *group)
{
    return !group->notationGroup()->isHidden() && !group->notation()->isHidden();
}

} // namespace

// The tests share the library that initTestCase fills, so a test that changes a stored question or
// the simulated DPI must put it back, even when a check fails and returns early. Scope guards do
// this.
class TstGenericDrillResult : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void widgetsByQuestionType_data();
    void widgetsByQuestionType();
    void messageOnly_data();
    void messageOnly();
    void preferredSize();
    void textCaptions_data();
    void textCaptions();
    void noteTextRows_data();
    void noteTextRows();
    void tapSpacing_data();
    void tapSpacing();
    void highlightedMeasures_data();
    void highlightedMeasures();
    void beamingGroups_data();
    void beamingGroups();
    void beamingChoiceOutsideTheLists();
    void ruleNotationWidth_data();
    void ruleNotationWidth();
    void replaySetUp_data();
    void replaySetUp();
    void feedbackVideo_data();
    void feedbackVideo();
    void hidingStopsTheVideo();

private:
    TLibraryFixture mFixture;
};

void TstGenericDrillResult::initTestCase()
{
    QString error;
    // A failure here makes Qt Test skip the test functions, so none of them runs against an empty
    // library.
    QVERIFY2(mFixture.open(error), qPrintable(error));
    // Relies on the enum values running without a gap from MultipleChoice to Presentation, as
    // tests compute a question's number as First + type and expect to find it.
    for (int type = Q::MultipleChoice; type <= Q::Presentation; ++type)
        mFixture.addQuestion(First + type, type);
    // The default for the tests that go through all types; highlightedMeasures swaps it for a
    // while and restores it.
    TContentQuestionData::instance()->findQuestion(First + Q::HighlightNotation)->enterHighlightType =
        TContentQuestion::HighlightMeasures;

    // The video file carries no bytes. What the player should open comes from the url that is set
    // below.
    const int video = mFixture.addFile(cmtVideo, {}, QStringLiteral("video"), false);
    mFixture.addQuestion(WithVideo, Q::EnterNotation, {{TQuestionExtract::DrillVideo, video}});
    const QSharedPointer<TContentExtract> extract =
        TContentQuestionData::instance()->findQuestion(WithVideo)->extract(TQuestionExtract::DrillVideo);
    QVERIFY(extract && extract->contentFile());
    // The part after the colon, feedback1, is the id that feedbackVideo expects in the player.
    extract->contentFile()->url = QStringLiteral("youtube:feedback1");

    const int sound = mFixture.addFile(cmtAudio, TLibraryFixture::waveSound(), QStringLiteral("prompt.wav"));
    TContentQuestionPtr prompted =
        mFixture.addQuestion(PromptedBySound, Q::UpdateNotation, {{TQuestionExtract::DrillAudio, sound}});
    // Apart from its number, this is what sets the question apart from the plain update question,
    // so replaySetUp can show that the sound prompt is what brings up the replay button.
    prompted->promptPlayType = TQuestionExtract::DrillAudio;
}

void TstGenericDrillResult::cleanupTestCase()
{
    setSimulatedDpi(0);
    mFixture.clear();
}

// What each question type shows: the tick and its heading, the cross's group, and the
// notations of the correct and the student's answer; -1 heights are not fixed by the type.
void TstGenericDrillResult::widgetsByQuestionType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<bool>("withAnswerNotation");
    QTest::addColumn<bool>("tickShown");
    QTest::addColumn<bool>("correctGroupShown");
    QTest::addColumn<bool>("incorrectGroupShown");
    QTest::addColumn<bool>("correctNotationShown");
    QTest::addColumn<bool>("incorrectNotationShown");
    QTest::addColumn<int>("contentHeight");

    // Without a height the row passes -1, and the test then checks only a lower limit, since the
    // size of a notation depends on its drawing.
    const auto row = [](const char *name, int type, bool correct, bool answer, bool tick, bool correctGroup,
                        bool incorrectGroup, bool correctNotation, bool incorrectNotation, int height = -1) {
        QTest::newRow(name) << type << correct << answer << tick << correctGroup << incorrectGroup << correctNotation
                            << incorrectNotation << height;
    };
    // A group without a notation counts 60: a right text answer shows one group and gives 60, a
    // wrong one shows both and gives 120.
    row("text right", Q::EnterText, true, true, true, true, false, false, false, 60);
    row("text wrong", Q::EnterText, false, true, true, true, true, false, false, 120);
    // These types have no notation to show, so both groups stay, each with its 60. The type number
    // goes into the row name to keep the names distinct, and newRow copies the name, so the local
    // array may end with the loop body.
    for (int type : {Q::EnterNotation, Q::EnterNotenames, Q::EnterRhythmCounting, Q::Creative, Q::Record}) {
        const QByteArray name = "no builder " + QByteArray::number(type);
        row(name.constData(), type, false, true, true, true, true, false, false, 120);
    }
    row("update right", Q::UpdateNotation, true, true, true, true, true, true, true);
    row("update wrong", Q::UpdateNotation, false, true, true, true, true, true, true);
    // Without an answer notation the tick depends on the verdict: it is hidden after a wrong
    // answer and stays after a right one.
    row("update wrong without answer", Q::UpdateNotation, false, false, false, true, false, true, false);
    row("update right without answer", Q::UpdateNotation, true, false, true, true, false, true, false);
    // This and the next three rows show a single notation in the correct group, with neither tick
    // nor cross, whatever the verdict. Four-part writing and counterpoint below do the same.
    row("highlight", Q::HighlightNotation, false, true, false, true, false, true, false);
    row("chord symbols", Q::EnterChordSymbols, false, true, false, true, false, true, false);
    row("notation text", Q::EnterNotationText, true, true, false, true, false, true, false);
    row("tap", Q::Tap, true, true, false, true, false, true, false);
    row("beaming right", Q::EnterBeaming, true, true, true, true, false, true, false);
    row("beaming wrong", Q::EnterBeaming, false, true, true, true, true, true, true);
    row("bar lines right", Q::EnterBarLines, true, true, true, true, false, true, false);
    // The only row with a hidden correct group. The tick's own flag is still not hidden, and the
    // test reads these flags one by one, so tickShown is true here.
    row("bar lines wrong", Q::EnterBarLines, false, true, true, false, true, false, true);
    row("key signature right", Q::EnterKeySig, true, true, true, true, false, true, false);
    row("key signature wrong", Q::EnterKeySig, false, true, true, true, true, true, true);
    row("four-part writing", Q::FourPartWriting, false, true, false, true, false, true, false);
    row("counterpoint", Q::Counterpoint, false, true, false, true, false, true, false);
}

void TstGenericDrillResult::widgetsByQuestionType()
{
    QFETCH(int, type);
    QFETCH(bool, correct);
    QFETCH(bool, withAnswerNotation);
    QFETCH(bool, tickShown);
    QFETCH(bool, correctGroupShown);
    QFETCH(bool, incorrectGroupShown);
    QFETCH(bool, correctNotationShown);
    QFETCH(bool, incorrectNotationShown);
    QFETCH(int, contentHeight);

    ResultRun run(First + type, correct, withAnswerNotation);
    QVERIFY(run.engine);
    TGenericDrillResult *frame = run.build();
    QVERIFY(frame);
    // The cast in build would also accept a derived class, so the exact class name is compared.
    QCOMPARE(frame->metaObject()->className(), "TGenericDrillResult");
    const Form form(frame);

    QVERIFY(form.message->isHidden());
    QVERIFY(!form.scrollArea->isHidden());
    QVERIFY(form.videoGroup->isHidden());
    QCOMPARE(!form.correctIcon->isHidden(), tickShown);
    QCOMPARE(!form.correctSection->isHidden(), tickShown);
    QCOMPARE(!form.correctGroup->isHidden(), correctGroupShown);
    QCOMPARE(!form.incorrectGroup->isHidden(), incorrectGroupShown);
    QCOMPARE(notationShown(form.correct), correctNotationShown);
    QCOMPARE(notationShown(form.incorrect), incorrectNotationShown);
    // A right answer has no indent. For a wrong one the product is cut to an integer, not rounded:
    // a scale of 1.25 gives 62.5 and so 62.
    QCOMPARE(frame->indent, correct ? 0 : int(50 * dpiScaleForDevice(run.page)));
    // Rows without a fixed height must exceed the 60 per group that bare groups give, which shows
    // that a notation was counted in.
    if (contentHeight >= 0)
        QCOMPARE(frame->contentHeight, contentHeight);
    else
        QVERIFY(frame->contentHeight > (incorrectGroupShown ? 120 : 60));
    // A perfect (or unanalysed) rule answer shows no summary.
    QVERIFY(form.correct->parwriRuleResults()->isHidden());
    QVERIFY(form.correct->counterpointRuleResults()->isHidden());
}

void TstGenericDrillResult::messageOnly_data()
{
    QTest::addColumn<bool>("later");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("extraHeight");

    QTest::newRow("assessed by the instructor")
        << true << QStringLiteral("The answer will be assessed by your instructor.") << 0;
    // The cross's group is not hidden, so the frame counts it.
    QTest::newRow("presentation") << false << QStringLiteral("No feedback for this question type.") << 120;
}

void TstGenericDrillResult::messageOnly()
{
    QFETCH(bool, later);
    QFETCH(QString, text);
    QFETCH(int, extraHeight);

    // The row to be assessed later uses a type that normally shows notations, so the test proves
    // that evaluateLater suppresses them.
    ResultRun run(later ? First + Q::UpdateNotation : First + Q::Presentation, false);
    QVERIFY(run.engine);
    // Both rows get the instructor's text as feedback, but only the first may show it; the
    // presentation question must put its own message in its place.
    run.drill.evaluateLater = later;
    run.drill.feedbackText = QStringLiteral("The answer will be assessed by your instructor.");
    TGenericDrillResult *frame = run.build();
    QVERIFY(frame);
    const Form form(frame);
    QVERIFY(!form.message->isHidden());
    QCOMPARE(form.message->text(), text);
    QVERIFY(form.scrollArea->isHidden());
    QVERIFY(!notationShown(form.correct));
    // Only the message and, for the presentation row, the two groups of 60 count. The page then
    // adds its scaled 136 to this or to the layout's hint, whichever is higher.
    QCOMPARE(frame->contentHeight, form.message->sizeHint().height() + extraHeight);
    QCOMPARE(run.page->preferredSize().height(),
             int(136 * dpiScaleForDevice(run.page)) + std::max(frame->contentHeight, form.scrollLayout->sizeHint().height()));
}

// The page is as wide as the widest thing shown plus 100, and as high as its image plus the
// frame's content.
void TstGenericDrillResult::preferredSize()
{
    // A wrong answer, so that the student's notation is shown and the indent enters the width.
    ResultRun run(First + Q::UpdateNotation, false);
    QVERIFY(run.engine);
    TGenericDrillResult *frame = run.build();
    QVERIFY(frame);
    const QSize hint = Form(frame).scrollLayout->sizeHint();
    // At scale 1 the indent is 50, so the content is 130 wider than the notation. The page adds
    // another 100 and so is 230 wider than the notation, unless the layout's hint is the wider
    // one.
    const int notationWidth = Form(frame).incorrect->notation()->PreferredWidth(true) + frame->indent + 80;
    QCOMPARE(frame->contentWidth, notationWidth);
    QCOMPARE(run.page->preferredSize(),
             QSize(std::max(notationWidth, hint.width()) + 100,
                   int(136 * dpiScaleForDevice(run.page)) + std::max(frame->contentHeight, hint.height())));
}

void TstGenericDrillResult::textCaptions_data()
{
    QTest::addColumn<QStringList>("accepted");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("correctCaption");
    QTest::addColumn<QString>("heading");

    // The last two answers are joined by "or" and the earlier ones by commas, and the heading
    // turns plural with more than one answer.
    QTest::newRow("three answers") << QStringList{"x", "y", "z"} << QStringLiteral("w")
                                   << QStringLiteral("x, y or z") << QStringLiteral("Correct answers");
    QTest::newRow("one answer") << QStringList{"x"} << QStringLiteral("w") << QStringLiteral("x")
                                << QStringLiteral("Correct answer");
    // Neither the student's text nor the accepted answers are markup.
    QTest::newRow("markup") << QStringList{"<b>x</b> & y"} << QStringLiteral("<b>x</b> & y")
                            << QStringLiteral("<b>x</b> & y") << QStringLiteral("Correct answer");
}

void TstGenericDrillResult::textCaptions()
{
    QFETCH(QStringList, accepted);
    QFETCH(QString, typed);
    QFETCH(QString, correctCaption);
    QFETCH(QString, heading);

    ResultRun run(First + Q::EnterText, false);
    QVERIFY(run.engine);
    // Replaces the constructor's answers before the build, which reads them once.
    run.engine->state.correctAnswers = accepted;
    run.engine->answerRecord->text = typed;
    TGenericDrillResult *frame = run.build();
    QVERIFY(frame);
    const Form form(frame);
    QCOMPARE(form.correctSection->text(), heading);
    for (const auto &[label, text] : {std::pair{form.correct->label(), correctCaption},
                                      std::pair{form.incorrect->label(), typed}}) {
        QCOMPARE(label->text(), text);
        // Comparing the text alone is not enough: a label that detects the format itself returns
        // the same string but draws the tags as bold type.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(!label->isHidden());
    }
}

// Radio and check-box answers in a notation: the result cannot change them, and after a
// wrong answer the rows below the staff are labelled, the outermost as the student's.
void TstGenericDrillResult::noteTextRows_data()
{
    QTest::addColumn<bool>("correct");
    QTest::addColumn<int>("noteText");

    QTest::newRow("radio, wrong") << false << int(TNotationContentOptions::NoteTextType::Radio);
    QTest::newRow("check box, wrong") << false << int(TNotationContentOptions::NoteTextType::CheckBox);
    QTest::newRow("radio, right") << true << int(TNotationContentOptions::NoteTextType::Radio);
}

void TstGenericDrillResult::noteTextRows()
{
    QFETCH(bool, correct);
    QFETCH(int, noteText);

    const auto type = TNotationContentOptions::NoteTextType(noteText);
    // The widgets put into the score must be of the kind that the entry options name.
    const int widgetType = type == TNotationContentOptions::NoteTextType::Radio
        ? TNotationBarWidgetTypeNS::bwtLibraryRadio
        : TNotationBarWidgetTypeNS::bwtLibraryCheckBox;
    ResultRun run(First + Q::EnterNotationText, correct);
    QVERIFY(run.engine);
    run.engine->state.entryOptions.noteTextType = type;
    run.engine->state.entryOptions.textBelow = true;
    TNotationScore &feedback = *run.engine->feedbackNotation;
    // Two rows with one widget in each of two bars give the four buttons counted below. The false
    // argument picks the rows below the staff, in line with textBelow and with the later calls of
    // Row.
    for (int row = 0; row < 2; ++row) {
        feedback.RowInsert(false, row, widgetType, 0, 20, TNotationAlignNS::AlignCenter);
        for (int bar = 0; bar < 2; ++bar)
            widgetAdd(feedback, bar, 0, false, row, widgetType);
    }
    TGenericDrillResult *frame = run.build();
    QVERIFY(frame);
    TNotation *notation = Form(frame).correct->notation();
    const QList<QAbstractButton *> buttons = notation->findChildren<QAbstractButton *>();
    QCOMPARE(buttons.size(), 4);
    for (QAbstractButton *button : buttons) {
        const bool checked = button->isChecked();
        // A live check box, or a radio button not yet chosen, would change its state on this
        // click, so an equal state before and after shows that the answer is locked.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(button->isChecked(), checked);
    }
    // A row without a label gives an empty string, which is just what a right answer must have, so
    // the missing label needs no check of its own.
    const auto rowLabel = [notation](int row) {
        auto *label = qobject_cast<QLabel *>(notation->Row(false, row).rowEditor.data());
        return label ? label->text() : QString();
    };
    QCOMPARE(rowLabel(0), correct ? QString() : QStringLiteral("Correct:"));
    QCOMPARE(rowLabel(1), correct ? QString() : QStringLiteral("Your answer:"));
}

void TstGenericDrillResult::tapSpacing_data()
{
    QTest::addColumn<bool>("sounding");
    QTest::addColumn<int>("spacing");

    // Quarters in a bar of four quarters: 4 × 6 × 4.
    QTest::newRow("quarters") << true << 96;
    // Without a sounding note the score keeps its own spacing.
    QTest::newRow("no note") << false << 33;
}

void TstGenericDrillResult::tapSpacing()
{
    QFETCH(bool, sounding);
    QFETCH(int, spacing);

    ResultRun run(First + Q::Tap, false);
    QVERIFY(run.engine);
    run.engine->correctNotation = sounding ? scoreFrom(TwoBars) : QSharedPointer<TNotationScore>::create();
    // Set after the score is chosen, because the value belongs to that score. It is unlike the
    // computed 96, so the row without a note can tell that the spacing was left alone.
    run.engine->correctNotation->barSpacing = 33;
    TMidiPlayParts parts;
    // Takes the length of a quarter in ticks from the same bars instead of fixing it here. Four of
    // them make the bar, so the expected spacing does not rest on the tick resolution. The check
    // that follows rules out a length of 0 and with it a bar without ticks.
    scoreFrom(TwoBars)->SMFBuild(parts, -1, true);
    QVERIFY(parts.shortestPhraseLength() > 0);
    run.engine->state.tapQuestion->options.ticksPerBar = 4 * parts.shortestPhraseLength();
    TGenericDrillResult *frame = run.build();
    QVERIFY(frame);
    QCOMPARE(Form(frame).correct->notation()->barSpacing, spacing);
    // No taps were recorded.
    QCOMPARE(Form(frame).correct->feedbackText()->text(), Tapping::noTapsText());
}

void TstGenericDrillResult::highlightedMeasures_data()
{
    QTest::addColumn<int>("highlightType");

    QTest::newRow("measures") << int(TContentQuestion::HighlightMeasures);
    QTest::newRow("bars") << int(TContentQuestion::HighlightBars);
}

void TstGenericDrillResult::highlightedMeasures()
{
    QFETCH(int, highlightType);

    TContentQuestionPtr question = TContentQuestionData::instance()->findQuestion(First + Q::HighlightNotation);
    const int stored = question->enterHighlightType;
    // Runs when the function is left by any return, including the one inside a failed check, so
    // later tests find the stored type unchanged.
    const auto restore = qScopeGuard([&] { question->enterHighlightType = stored; });
    question->enterHighlightType = highlightType;
    ResultRun run(First + Q::HighlightNotation, false);
    QVERIFY(run.engine);
    // Only the second bar of the answer is marked. The shown notation must have the mark there,
    // not in the first bar, and keep its colour, so the test sees both the position and the colour
    // carried over.
    TNotationMeasure *marked = run.engine->answerNotation->Part(0)->MeasureAt(1);
    marked->barRestHighlight = true;
    marked->barRestHighlightColor = Qt::magenta;
    TGenericDrillResult *frame = run.build();
    QVERIFY(frame);
    const TNotation *shown = Form(frame).correct->notation();
    QVERIFY(!shown->Part(0)->MeasureAt(0)->barRestHighlight);
    QVERIFY(shown->Part(0)->MeasureAt(1)->barRestHighlight);
    QCOMPARE(shown->Part(0)->MeasureAt(1)->barRestHighlightColor, QColor(Qt::magenta));
    // The caption label shows the counts of the comparison.
    QVERIFY(!Form(frame).correct->label()->isHidden());
}

// Every accepted beaming is listed after a wrong answer, the one closest to the answer
// first; the closest one is played with its grouping's accents.
void TstGenericDrillResult::beamingGroups_data()
{
    QTest::addColumn<bool>("correct");
    QTest::addColumn<int>("accepted");
    QTest::addColumn<int>("groups");
    QTest::addColumn<QString>("heading");

    // Two beamings are accepted, but a right answer needs no list of alternatives, so one group is
    // expected.
    QTest::newRow("right") << true << 2 << 1 << QStringLiteral("Correct answer");
    QTest::newRow("wrong, one accepted") << false << 1 << 1 << QStringLiteral("Correct answer");
    QTest::newRow("wrong, three accepted") << false << 3 << 3 << QStringLiteral("Correct answers");
}

void TstGenericDrillResult::beamingGroups()
{
    QFETCH(bool, correct);
    QFETCH(int, accepted);
    QFETCH(int, groups);
    QFETCH(QString, heading);

    ResultRun run(First + Q::EnterBeaming, correct);
    QVERIFY(run.engine);
    run.engine->state.beamingCorrectParts = ResultRun::partsOf(TwoBars, accepted);
    // The last index of the lists, which all get the same length here: with three accepted
    // beamings the choice is 2, so the closest one is not simply the first stored.
    run.engine->answerRecord->choice = accepted - 1;
    run.engine->state.beamingParts = ResultRun::partsOf(TwoBars, accepted);
    // The constructor repeats one pair accepted times, so the choice is a valid index here too.
    run.engine->state.beamingGroupings = QList<QPair<QString, QString>>(accepted, {QStringLiteral("1+1+1+1"), {}});
    TGenericDrillResult *frame = run.build();
    QVERIFY(frame);
    const Form form(frame);
    const QList<TGenericTopicResultGroup *> shown = form.correctList->findChildren<TGenericTopicResultGroup *>();
    QCOMPARE(shown.size(), groups);
    for (const TGenericTopicResultGroup *group : shown) {
        QVERIFY(notationShown(group));
        // A group shows one beaming and not the whole list of parts, and without a part name in
        // front of the staff.
        QCOMPARE(group->notation()->PartCount(), 1);
        QVERIFY(group->notation()->Part(0)->partName.isEmpty());
    }
    QCOMPARE(form.correctSection->text(), heading);
    QCOMPARE(notationShown(form.incorrect), !correct);
    // The accents are played from this sequence, so it must exist and hold events after a right
    // answer as well as a wrong one.
    QVERIFY(run.engine->tapSMF);
    QVERIFY(run.engine->tapSMF->eventCount() > 0);
}

// A stored choice that the assessment refused has no beaming to show.
void TstGenericDrillResult::beamingChoiceOutsideTheLists()
{
    // The constructor leaves two accepted beamings and one entry in the other lists, so 2 is the
    // first index past the longest list and -1 lies before them all. The build must survive both
    // and leave the one group without a notation.
    for (int choice : {-1, 2}) {
        ResultRun run(First + Q::EnterBeaming, false);
        QVERIFY(run.engine);
        run.engine->answerRecord->choice = choice;
        TGenericDrillResult *frame = run.build();
        QVERIFY(frame);
        QVERIFY(!notationShown(Form(frame).correct));
        QVERIFY(!notationShown(Form(frame).incorrect));
        QCOMPARE(Form(frame).correctList->findChildren<TGenericTopicResultGroup *>().size(), 1);
    }
}

void TstGenericDrillResult::ruleNotationWidth_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("extra");

    // The three values fit 80 plus 320 times the scale: 320 + 80 = 400, 400 + 80 = 480 and 480 +
    // 80 = 560. The 80 does not grow with the scale.
    QTest::newRow("four-part at 1") << int(Q::FourPartWriting) << 96 << 400;
    QTest::newRow("four-part at 1.25") << int(Q::FourPartWriting) << 120 << 480;
    QTest::newRow("counterpoint at 1.5") << int(Q::Counterpoint) << 144 << 560;
}

void TstGenericDrillResult::ruleNotationWidth()
{
    QFETCH(int, type);
    QFETCH(int, dpi);
    QFETCH(int, extra);

    // Must come before the build, since the frame works out its width there.
    setSimulatedDpi(dpi);
    const auto reset = qScopeGuard([] { setSimulatedDpi(0); });
    ResultRun run(First + type, false);
    QVERIFY(run.engine);
    TGenericDrillResult *frame = run.build();
    QVERIFY(frame);
    QCOMPARE(frame->contentWidth, Form(frame).correct->notation()->PreferredWidth(true) + extra);
}

void TstGenericDrillResult::replaySetUp_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<bool>("replayShown");

    // The first two rows have the same question type and differ in the prompt, which decides about
    // the button.
    QTest::newRow("update played from its score") << First + Q::UpdateNotation << false;
    QTest::newRow("update prompted by a sound") << PromptedBySound << true;
    QTest::newRow("bar lines") << First + Q::EnterBarLines << true;
}

void TstGenericDrillResult::replaySetUp()
{
    QFETCH(int, questionNum);
    QFETCH(bool, replayShown);

    ResultRun run(questionNum, false);
    QVERIFY(run.engine);
    QVERIFY(run.build());
    // The button is searched from the page, as it belongs to the form around the frame.
    auto *replay = run.page->findChild<QPushButton *>(QStringLiteral("btnReplayQuestion"));
    QVERIFY(replay);
    QCOMPARE(!replay->isHidden(), replayShown);
    // For bar lines the shown button needs something to play, so the sequence must be there with
    // events in it.
    if (questionNum == First + Q::EnterBarLines) {
        QVERIFY(run.engine->tapSMF);
        QVERIFY(run.engine->tapSMF->eventCount() > 0);
    }
}

void TstGenericDrillResult::feedbackVideo_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QSize>("size");

    // The heights fit a 16:9 picture plus an unscaled 20: 240 × 9 / 16 = 135 gives 155, and 360 ×
    // 9 / 16 = 202.5 becomes 203 and gives 223.
    QTest::newRow("scale 1") << 96 << QSize(240, 155);
    // 202.5 rounds away from zero.
    QTest::newRow("scale 1.5") << 144 << QSize(360, 223);
}

void TstGenericDrillResult::feedbackVideo()
{
    QFETCH(int, dpi);
    QFETCH(QSize, size);

    setSimulatedDpi(dpi);
    const auto reset = qScopeGuard([] { setSimulatedDpi(0); });
    ResultRun run(WithVideo, false);
    QVERIFY(run.engine);
    TGenericDrillResult *frame = run.build();
    QVERIFY(frame);
    QVERIFY(frame->videoPlayer);
    QCOMPARE(frame->videoPlayer->objectName(), QStringLiteral("feedbackVideo"));
    QVERIFY(frame->isAncestorOf(frame->videoPlayer));
    QCOMPARE(Form(frame).videoLayout->indexOf(frame->videoPlayer), 0);
    QVERIFY(!Form(frame).videoGroup->isHidden());
    QCOMPARE(frame->videoPlayer->size(), size);
    // Checked first, because the next line reads the id through this pointer.
    QVERIFY(frame->videoPlayer->currentVideo());
    QCOMPARE(frame->videoPlayer->currentVideo()->id.id, QStringLiteral("feedback1"));
    // A question without a builder keeps both groups under the video.
    QVERIFY(!Form(frame).correctIcon->isHidden());
    QVERIFY(!Form(frame).incorrectGroup->isHidden());
}

void TstGenericDrillResult::hidingStopsTheVideo()
{
    ResultRun run(WithVideo, false);
    QVERIFY(run.engine);
    TGenericDrillResult *frame = run.build();
    QVERIFY(frame);
    // A QPointer turns null when its object is destroyed, so it can tell a deleted player from one
    // that the frame has merely let go.
    QPointer<TWebVideoPlayer> player = frame->videoPlayer;
    QVERIFY(player);
    // A widget must have been visible for hiding it to have an effect on the player, and the frame
    // is visible only when the page around it is shown.
    run.page->show();
    QVERIFY(frame->isVisible());
    frame->hide();
    // The frame drops its pointer at once, while the object itself goes only with the deferred
    // deletion below.
    QVERIFY(!frame->videoPlayer);
    // No event loop runs inside the test, so the pending deletion has to be delivered by hand
    // before the player can be expected to be gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!player);
    run.page->hide();
}

// Creates the QApplication that widgets need before the first one is built. The moc file is
// included after it because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TstGenericDrillResult)
#include "tst_generic_drill_result.moc"
