/*
 * Checks what the drill form shows and permits for different kinds of question: texts, answer
 * page, video, buttons, tempo and size. initTestCase fills one library with numbered questions
 * that the test functions share. A typical test builds a TGenericDrillFormRun from those numbers,
 * calls next() to start a question and then reads the form's child widgets by object name. Some
 * tests change the engine or drill state after next() and call showDrill() to have the form drawn
 * again from that state. Tests that touch the shared MIDI player or the desktop URL handlers put
 * them back through a scope guard when later tests could be affected.
 */
#include "../support/generic_drill_form_fixture.h"
#include "link_recorder.h"

#include "content/course/course_enums.h"
#include "content/library/question_extract.h"
#include "forms/lesson_viewer_modal.h"
#include "topics/drill/drill_user_answer.h"
#include "notation/options/notation_content_options.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/midi_play_parts.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_video.h"
#include "widget/controls/stacked_widget.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"
#include "widget/lesson/lesson_widget.h"
#include "widget/lesson/text_browser.h"
#include "widget/video/web_video_player.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QDesktopServices>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

#include <cmath>

using Q = TDrill::Question;
using U = TQuestionExtract;

namespace {

const QStringList TwoBars{QStringLiteral("4=C 4=D 4=E 4=F"), QStringLiteral("4=G 4=A 4=B 4=C")};

// Numbers under which the questions are stored in the library; a run asks for its questions by
// them, so they must be unique. The two video numbers also end up in the video ids.
enum QuestionNum {
    TextChoices = 10,
    Titled = 11,
    Untitled = 12,
    BothTexts = 15,
    Show2AfterTexts = 20,
    Show2AboveAnswer = 21,
    SmallVideo = 30,
    LargeVideo = 31,
    Phonetic = 40,
    Update = 41,
    Presentation = 42,
    TapDuringPlay = 43,
    Extended = 45,
    Record = 46,
    ShownAndPlayed = 47,
    UnsafeLinks = 50,
};

// Rounds to the nearest whole pixel, halves away from zero, for sizes multiplied by the display
// scale: 240 at a scale of 1.25 gives 300.
int R(double x)
{
    return int(std::lround(x));
}

// The music of the two bars at the tempo and time signature.
QSharedPointer<TSMF> musicAt(int tempo, int timeSig)
{
    // The tempo is set on the score as well as on the parts, while the time signature goes on the
    // parts alone. Both are in place before SMFBuild runs, and the parts are handed to the TSMF
    // only after that.
    TNotationScore score;
    score.LoadData(TLibraryFixture::nativeNotation({TwoBars}));
    score.playTempo = tempo;
    TMidiPlayParts parts;
    parts.tempo = tempo;
    parts.timeSig = timeSig;
    score.SMFBuild(parts, -1, true);
    auto smf = QSharedPointer<TSMF>::create();
    smf->setParts(parts);
    return smf;
}

// Position of a named widget among the direct items of scrollLayout. A widget that sits in a
// nested layout, or in none, gives -1.
int indexInScroll(TGenericDrillFormProbe &form, const char *name)
{
    auto *scrollLayout = form.widget<QVBoxLayout>(QStringLiteral("scrollLayout"));
    return scrollLayout->indexOf(form.widget(QLatin1String(name)));
}

} // namespace

class TstGenericDrillFormShow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls these slots in the order declared, initTestCase first, and runs a test once
    // per row of the _data function that bears its name.
    void initTestCase();
    void withoutLibraryQuestion();
    void drillSetAfterTheFormShows();
    void windowTitle_data();
    void windowTitle();
    void instructionsAndHelp_data();
    void instructionsAndHelp();
    void helpShowsThePopupInstructions();
    void secondDisplayPosition_data();
    void secondDisplayPosition();
    void answerPageByType_data();
    void answerPageByType();
    void submitLabel();
    void videoMovesWithItsSizeClass();
    void gradingModeHidesInput();
    void playedQuestionWithoutMidiOutput_data();
    void playedQuestionWithoutMidiOutput();
    void unsafeContentInQuestionTexts();
    void tempoOfTheQuestion_data();
    void tempoOfTheQuestion();
    void sizeHintCoversThePreferredSize();
    void scrollByMovesTheScrollBars();

private:
    // Opened and filled once in initTestCase, then used by the tests for the rest of the run. A
    // new question has to be added there before a test can name its number.
    TLibraryFixture mFixture;
    // Holds the local image for as long as the test object lives; the directory is removed with
    // it.
    QTemporaryDir mFiles;
    QString mLocalImage;
};

void TstGenericDrillFormShow::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    QVERIFY(mFiles.isValid());
    mLocalImage = mFiles.filePath(QStringLiteral("secret.png"));
    {
        // The block ends the life of the QFile, which closes it and flushes the bytes, so the
        // image is complete on disk before a question refers to it.
        QFile file(mLocalImage);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(TLibraryFixture::pngImage(10, 10));
    }

    const int notation =
        mFixture.addFile(cmtNotation, TLibraryFixture::nativeNotation({TwoBars}), QStringLiteral("one.kdml"));
    const int image = mFixture.addFile(cmtImage, TLibraryFixture::pngImage(40, 30), QStringLiteral("picture.png"));

    // Adds a two-choice question whose second choice is the correct one, and returns it so that
    // the caller can set what makes its case special.
    auto choices = [this](int num) {
        TContentQuestionPtr question = mFixture.addQuestion(num, Q::MultipleChoice);
        TLibraryFixture::addChoice(question, QStringLiteral("First"), false);
        TLibraryFixture::addChoice(question, QStringLiteral("Second"), true);
        return question;
    };
    choices(TextChoices);
    // The tag in double brackets must come out as words in the window title: windowTitle expects
    // "Count the quarter notes".
    choices(Titled)->drillTitle.setText(QStringLiteral("Count the [[duration=4 plural]]"));
    choices(Untitled)->drillTitle.setText(QString());
    // This text is what the Help button opens; helpShowsThePopupInstructions looks for the same
    // sentence in the viewer.
    choices(BothTexts)->questionText.setText(QStringLiteral("<p>Listen first.</p>"));

    // Two questions that differ in what the second block shows and where it goes. The differing
    // widgets, drillImage2 and notationShow2, let the position test tell which of the two is on
    // show.
    for (int num : {Show2AfterTexts, Show2AboveAnswer}) {
        TContentQuestionPtr question = choices(num);
        // The second block shows an image after the second texts, a notation above the answer.
        if (num == Show2AfterTexts)
            question->setQuestionExtract(U::DrillImage2, image, QString());
        else
            question->setQuestionExtract(U::NotationShow2, notation, QString());
        // The prompt type has to name the extract that was just set.
        question->promptShow2Type = num == Show2AfterTexts ? U::DrillImage2 : U::NotationShow2;
        question->instructions2.setText(QStringLiteral("Then this"));
        // Position 1 puts the second block just above the answer, 0 leaves it after the second
        // texts.
        question->promptShow2Position = num == Show2AboveAnswer ? 1 : 0;
    }

    for (int num : {SmallVideo, LargeVideo}) {
        const int video = mFixture.addFile(cmtVideo, {}, QStringLiteral("video"), false);
        TContentQuestionPtr question = mFixture.addQuestion(num, Q::Presentation, {{U::DrillVideo, video}});
        question->promptPlayType = U::DrillVideo;
        // The number makes the two ids distinct, abc30 and abc31, so the video test can tell that
        // the player really moved on to the second one.
        question->extract(U::DrillVideo)->contentFile()->url = QStringLiteral("youtube:abc%1").arg(num);
        // Size 0 is expected on screen as a player 240 wide beside the instructions, size 1 as one
        // 640 wide in the scroll area, both before display scaling.
        question->questionExtract(U::DrillVideo)->videoOptions.size =
            num == SmallVideo ? TDrill::Video::Size(0) : TDrill::Video::Size(1);
    }

    TContentQuestionPtr phonetic = mFixture.addQuestion(Phonetic, Q::EnterText, {{U::NotationBlank, 0}});
    TNotationContentOptions textOptions;
    textOptions.textSingleLine = true;
    textOptions.textPhonetic = true;
    textOptions.textSingleAssessList = QStringLiteral("C major");
    phonetic->questionExtract(U::NotationBlank)->optionsText = textOptions.toString();
    // The score to play is the sole prompt type set here, which makes this question serve two
    // tests: it has a notation page to answer on, and without a MIDI output it cannot be heard.
    TContentQuestionPtr update = mFixture.addQuestion(
        Update, Q::UpdateNotation, {{U::NotationUpdate, notation}, {U::NotationCorrect, notation}, {U::NotationPlay, notation}});
    update->promptPlayType = U::NotationPlay;
    // The student rewrites the first bar.
    TNotationContentOptions updateOptions;
    updateOptions.partsUsage = TNotationContentOptions::PartsUsage::Edit;
    updateOptions.partEntry(0).voice1 = TNotationContentOptions::VoiceUsage::Editable;
    updateOptions.selectionAdd(0, 0, 0, 0);
    update->questionExtract(U::NotationUpdate)->optionsText = updateOptions.toString();
    mFixture.addQuestion(Presentation, Q::Presentation);
    TContentQuestionPtr tap = mFixture.addQuestion(
        TapDuringPlay, Q::Tap, {{U::NotationShow, notation}, {U::NotationPlay, notation}, {U::NotationCorrect, notation}});
    // With type 1 the student taps while the music plays, and the form is expected to show no
    // answer page and to offer no replay.
    tap->tapDrillType = 1;
    tap->promptPlayType = U::NotationPlay;
    tap->assessType = TContentQuestion::AssessCompareNotation;
    TNotationContentOptions tapOptions;
    tapOptions.partsUsage = TNotationContentOptions::PartsUsage::Edit;
    tapOptions.partEntry(0).voice1 = TNotationContentOptions::VoiceUsage::Editable;
    tap->questionExtract(U::NotationCorrect)->optionsText = tapOptions.toString();
    TContentQuestionPtr extended = mFixture.addQuestion(Extended, Q::ExtendedChoices);
    TLibraryFixture::addExtendedCell(extended, 1, 1, 1, QStringLiteral("Key"),
                                     {{QStringLiteral("C"), true}, {QStringLiteral("G"), false}});
    mFixture.addQuestion(Record, Q::Record);
    // The counterpart of Update for the test without MIDI output: the same score is both shown and
    // played, so the question can still be answered by reading.
    TContentQuestionPtr shownAndPlayed =
        mFixture.addQuestion(ShownAndPlayed, Q::MultipleChoice, {{U::NotationShow, notation}, {U::NotationPlay, notation}});
    shownAndPlayed->promptShowType = U::NotationShow;
    shownAndPlayed->promptPlayType = U::NotationPlay;
    TLibraryFixture::addChoice(shownAndPlayed, QStringLiteral("C major"), true);
    TLibraryFixture::addChoice(shownAndPlayed, QStringLiteral("G major"), false);

    TContentQuestionPtr unsafe = choices(UnsafeLinks);
    // arg() fills both %1 marks, so the text names the same existing image once as a file URL and
    // once as a bare path. mLocalImage must be set before this.
    unsafe->instructions.setText(QStringLiteral("<a href=\"file:///etc/passwd\">local</a> "
                                                "<a href=\"javascript:alert(1)\">script</a> "
                                                "<a href=\"https://example.org/help\">help</a> "
                                                "<img src=\"file://%1\"> <img src=\"%1\">")
                                     .arg(mLocalImage));
}

void TstGenericDrillFormShow::withoutLibraryQuestion()
{
    TGenericTopic topic(1000005);
    TGenericDrill drill(&topic, nullptr);
    TGenericDrillFormProbe form(&drill);
    // isVisible() is false for every child of a form that is not shown. Without this call the
    // checks for hidden widgets below would pass whatever the form did.
    form.show();
    form.showDrill();
    auto *instructions = form.widget<QLabel>(QStringLiteral("instructions"));
    QCOMPARE(instructions->text(), QStringLiteral("Non library question cannot be displayed."));
    QVERIFY(instructions->isVisible());
    for (const char *name : {"instructions2", "drillImage", "notationShow", "notationShow2", "btnHelp", "input",
                             "chordPalettes", "bottomButtons", "drillPlayControls", "drillWarningLabel"})
        QVERIFY2(!form.widget(QLatin1String(name))->isVisible(), name);
}

// A grading editor builds its forms before it has a drill; they may show without one.
void TstGenericDrillFormShow::drillSetAfterTheFormShows()
{
    // The form starts with a null drill, so showing it and waiting for its window exercise the
    // paths that run before setDrill().
    TGenericDrillFormProbe form(nullptr);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *help = form.widget(QStringLiteral("btnHelp"));
    QCOMPARE(help->toolTip(), QStringLiteral("Help"));

    TGenericTopic topic(1000005);
    TGenericDrill drill(&topic, nullptr);
    // Setting the drill is followed by an explicit showDrill(), after which the message for a
    // drill without a library question must appear.
    form.setDrill(&drill);
    form.showDrill();
    QCOMPARE(form.widget<QLabel>(QStringLiteral("instructions"))->text(),
             QStringLiteral("Non library question cannot be displayed."));
}

void TstGenericDrillFormShow::windowTitle_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<QString>("title");
    // In the American terms of the fixture's drill.
    QTest::newRow("duration tags expanded") << int(Titled) << QStringLiteral("Count the quarter notes");
    QTest::newRow("empty title is one blank") << int(Untitled) << QStringLiteral(" ");
}

void TstGenericDrillFormShow::windowTitle()
{
    QFETCH(int, questionNum);
    QFETCH(QString, title);
    // The form is not shown here; the title has to be set by starting the question alone.
    TGenericDrillFormRun run({questionNum});
    QString error;
    QVERIFY2(run.next(error), qPrintable(error));
    QCOMPARE(run.form->windowTitle(), title);
}

void TstGenericDrillFormShow::instructionsAndHelp_data()
{
    QTest::addColumn<bool>("instructions");
    QTest::addColumn<bool>("help");
    QTest::newRow("instructions only") << true << false;
    QTest::newRow("popup only") << false << true;
    QTest::newRow("neither") << false << false;
    QTest::newRow("both") << true << true;
}

void TstGenericDrillFormShow::instructionsAndHelp()
{
    QFETCH(bool, instructions);
    QFETCH(bool, help);
    TGenericDrillFormRun run({BothTexts});
    run.form->show();
    QString error;
    QVERIFY2(run.next(error), qPrintable(error));
    // The question check asks for instructions; what the form shows is the engine's state.
    if (!instructions)
        run.engine()->state.instructions.clear();
    if (!help)
        run.engine()->state.instructionsPopup.clear();
    run.form->showDrill();
    auto *label = run.form->widget<QLabel>(QStringLiteral("instructions"));
    QCOMPARE(label->isVisible(), instructions);
    // A hidden label must also be empty, so that no text of an earlier question stays behind in
    // it.
    QCOMPARE(label->text().isEmpty(), !instructions);
    QCOMPARE(run.form->widget(QStringLiteral("btnHelp"))->isVisible(), help);
}

void TstGenericDrillFormShow::helpShowsThePopupInstructions()
{
    TGenericDrillFormRun run({BothTexts});
    run.form->show();
    QString error;
    QVERIFY2(run.next(error), qPrintable(error));
    QString shownTitle;
    QString shownHtml;
    // The viewer is modal, so the click handler below does not return until it closes. The timer
    // is therefore set first; it fires inside the viewer's event loop, copies the title and text,
    // and rejects the viewer to let the test go on.
    QTimer::singleShot(0, this, [&] {
        auto *viewer = qobject_cast<TLessonViewerModal *>(QApplication::activeModalWidget());
        // If some other window or none is modal, both strings stay empty and the title comparison
        // after the click fails.
        if (!viewer)
            return;
        shownTitle = viewer->windowTitle();
        shownHtml = viewer->lessonWidget()->browser()->toHtml();
        viewer->reject();
    });
    run.form->on_btnHelp_clicked();
    QCOMPARE(shownTitle, QStringLiteral("Instructions"));
    QVERIFY2(shownHtml.contains(QStringLiteral("Listen first.")), qPrintable(shownHtml));
}

void TstGenericDrillFormShow::secondDisplayPosition_data()
{
    QTest::addColumn<QList<int>>("questions");
    QTest::addColumn<bool>("aboveAnswer");
    QTest::newRow("after the second texts") << QList<int>{Show2AfterTexts} << false;
    QTest::newRow("just above the answer") << QList<int>{Show2AboveAnswer} << true;
    // Starting with the question that moves the block shows that the next one moves it back, not
    // merely that the default layout is right.
    QTest::newRow("back after the texts") << QList<int>{Show2AboveAnswer, Show2AfterTexts} << false;
}

void TstGenericDrillFormShow::secondDisplayPosition()
{
    QFETCH(QList<int>, questions);
    QFETCH(bool, aboveAnswer);
    TGenericDrillFormRun run(questions);
    run.form->show();
    QString error;
    // One next() per question in the list; the checks after the loop see the last one.
    for (qsizetype i = 0; i < questions.size(); ++i)
        QVERIFY2(run.next(error), qPrintable(error));
    TGenericDrillFormProbe &form = *run.form;
    QCOMPARE(form.widget(QStringLiteral("drillImage2"))->isVisible(), !aboveAnswer);
    QCOMPARE(form.widget(QStringLiteral("notationShow2"))->isVisible(), aboveAnswer);
    QVERIFY(form.widget(QStringLiteral("instructions2"))->isVisible());
    const int texts = indexInScroll(form, "instructions2");
    if (aboveAnswer) {
        // Above the answer, the order in the scroll layout is notation, second texts, input. The
        // texts must touch the input, while the notation need only come somewhere before them.
        QCOMPARE(texts + 1, indexInScroll(form, "input"));
        QVERIFY(indexInScroll(form, "notationShow2") < texts);
    } else {
        QCOMPARE(texts + 1, indexInScroll(form, "drillImage2"));
    }
}

void TstGenericDrillFormShow::answerPageByType_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("replay");
    QTest::newRow("choices") << int(TextChoices) << QStringLiteral("pageChoices") << false;
    QTest::newRow("extended choices") << int(Extended) << QStringLiteral("pageChoices") << false;
    QTest::newRow("notation") << int(Update) << QStringLiteral("pageNotationEnter") << true;
    QTest::newRow("record") << int(Record) << QStringLiteral("pageRecord") << false;
    // Hidden input: no page is asked for.
    QTest::newRow("presentation") << int(Presentation) << QString() << false;
    // The tapping music plays while the student taps: nothing to replay.
    QTest::newRow("tap during play") << int(TapDuringPlay) << QString() << false;
}

void TstGenericDrillFormShow::answerPageByType()
{
    QFETCH(int, questionNum);
    QFETCH(QString, page);
    QFETCH(bool, replay);
    TGenericDrillFormRun run({questionNum});
    run.form->show();
    QString error;
    QVERIFY2(run.next(error), qPrintable(error));
    auto *input = run.form->widget<TStackedWidget>(QStringLiteral("input"));
    // An empty page name in the table stands for a hidden answer area, and then there is no
    // current page to check.
    QCOMPARE(input->isVisible(), !page.isEmpty());
    if (!page.isEmpty()) {
        QCOMPARE(input->currentWidget()->objectName(), page);
        // Pages that are not current must have the Ignored policy, so that the height of a tall
        // hidden page does not stretch the stack around a short visible one.
        for (int i = 0; i < input->count(); ++i) {
            const QSizePolicy::Policy expected =
                input->widget(i) == input->currentWidget() ? QSizePolicy::MinimumExpanding : QSizePolicy::Ignored;
            QCOMPARE(input->widget(i)->sizePolicy().verticalPolicy(), expected);
        }
    }
    QCOMPARE(run.form->replayPermitted, replay);
    // Only the negative is checked: when a replay is permitted, whether the button shows at this
    // moment is left open.
    if (!replay)
        QVERIFY(!run.form->widget(QStringLiteral("btnDrillReplay"))->isVisible());
}

void TstGenericDrillFormShow::submitLabel()
{
    TGenericDrillFormRun run({TextChoices, TextChoices});
    QString error;
    QVERIFY2(run.next(error), qPrintable(error));
    auto *buttons = run.form->widget<TDrillButtonBox>(QStringLiteral("drillButtons"));
    QCOMPARE(buttons->button(TDrillButtonBox::Submit)->text(), QStringLiteral("Submit"));
    QVERIFY(buttons->button(TDrillButtonBox::Submit)->isEnabled());

    // A stored question of an earlier attempt is continued, not submitted.
    run.drill.reviewQuestionNum = TextChoices;
    run.form->showDrill();
    QCOMPARE(buttons->button(TDrillButtonBox::Submit)->text(), QStringLiteral("Continue"));
}

void TstGenericDrillFormShow::videoMovesWithItsSizeClass()
{
    // Small, large and small again, so the player has to move from the instructions row to the
    // scroll area and back.
    TGenericDrillFormRun run({SmallVideo, LargeVideo, SmallVideo});
    run.form->show();
    TGenericDrillFormProbe &form = *run.form;
    const double s = dpiScaleForWidget(&form);
    auto *instructionsLayout = form.widget<QHBoxLayout>(QStringLiteral("instructionsLayout"));
    auto *scrollLayout = form.widget<QVBoxLayout>(QStringLiteral("scrollLayout"));
    QString error;

    QVERIFY2(run.next(error), qPrintable(error));
    // A QPointer turns null when its object is destroyed, so the later comparison proves that the
    // same player is kept and moved, not replaced by a new one.
    QPointer<TWebVideoPlayer> player = form.videoPlayer;
    QVERIFY(player);
    QCOMPARE(player->objectName(), QStringLiteral("genericTopicVideo"));
    QCOMPARE(instructionsLayout->indexOf(player), instructionsLayout->indexOf(form.widget(QStringLiteral("instructions"))) + 1);
    // The height is 9/16 of the width, rounded, plus 20 pixels that are not scaled. At a scale of
    // 1 a small player is 240 x 155 and a large one 640 x 380.
    const int smallWidth = R(240 * s);
    QCOMPARE(player->size(), QSize(smallWidth, R(smallWidth * 0.5625) + 20));

    QVERIFY2(run.next(error), qPrintable(error));
    QCOMPARE(form.videoPlayer, player);
    // An index of -1 shows that the player has left the instructions row; being found in the new
    // layout would not tell that by itself.
    QCOMPARE(instructionsLayout->indexOf(player), -1);
    QCOMPARE(scrollLayout->indexOf(player), indexInScroll(form, "notationShow") + 1);
    const int largeWidth = R(640 * s);
    QCOMPARE(player->size(), QSize(largeWidth, R(largeWidth * 0.5625) + 20));
    QVERIFY(player->isVisible());
    QCOMPARE(player->currentVideo()->id.id, QStringLiteral("abc31"));

    QVERIFY2(run.next(error), qPrintable(error));
    QCOMPARE(scrollLayout->indexOf(player), -1);
    QVERIFY(instructionsLayout->indexOf(player) > 0);
}

void TstGenericDrillFormShow::gradingModeHidesInput()
{
    TGenericDrillFormRun run({Phonetic});
    run.form->show();
    // Grading mode is set before the question starts. The same widgets are checked again after
    // next(), because starting a question must not bring them back, even one with phonetic text
    // entry.
    run.form->setGradingMode(1);
    QVERIFY(!run.form->widget(QStringLiteral("chordPalettes"))->isVisible());
    QVERIFY(!run.form->widget(QStringLiteral("bottomButtons"))->isVisible());
    QString error;
    QVERIFY2(run.next(error), qPrintable(error));
    QVERIFY(!run.form->widget(QStringLiteral("bottomButtons"))->isVisible());
    QVERIFY(!run.form->widget(QStringLiteral("phoneticPalette"))->isVisible());
    QVERIFY(!run.form->widget(QStringLiteral("chordPalettes"))->isVisible());
}

void TstGenericDrillFormShow::playedQuestionWithoutMidiOutput_data()
{
    QTest::addColumn<int>("questionNum");
    QTest::addColumn<bool>("practice"); // the drill passes such questions
    QTest::addColumn<bool>("unheard");
    // unheard is the expected result: true when the question can only be heard. The practice rows
    // repeat the first two cases, since practice changes the buttons but not whether the question
    // counts as unheard.
    QTest::newRow("a played score to write down") << int(Update) << false << true;
    QTest::newRow("a played score that is shown too") << int(ShownAndPlayed) << false << false;
    QTest::newRow("choices that play nothing") << int(TextChoices) << false << false;
    QTest::newRow("a played score to write down, in practice") << int(Update) << true << true;
    QTest::newRow("a played score that is shown too, in practice") << int(ShownAndPlayed) << true << false;
}

// Without a MIDI output, a question whose only prompt is a score played through the MIDI
// player says so and takes no answer; in practice its play bar is disabled and Submit offers
// the next question, which ends this one unmarked, and a question after it is submitted as
// ever. One that also shows what it plays is asked as ever.
void TstGenericDrillFormShow::playedQuestionWithoutMidiOutput()
{
    QFETCH(int, questionNum);
    QFETCH(bool, practice);
    QFETCH(bool, unheard);
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    // The player belongs to the shared audio system, so its output is remembered and the guard
    // puts it back. It does so even when a failed check returns early; otherwise later tests would
    // run without the output.
    TMidiOutput *output = player->midiOutput();
    player->setOutput(nullptr);
    const auto restore = qScopeGuard([player, output] { player->setOutput(output); });
    TGenericDrillFormRun run({questionNum, TextChoices});
    run.drill.passUnheard = practice;
    run.form->show();
    QString error;
    QVERIFY2(run.next(error), qPrintable(error));
    const QString notice = QStringLiteral("No sound output: this question is only heard, and it cannot be played "
                                          "here, so it takes no answer and is not marked.");
    auto *warning = run.form->widget<QLabel>(QStringLiteral("drillWarningLabel"));
    QCOMPARE(warning->isVisible(), unheard);
    if (unheard)
        QCOMPARE(warning->text(), notice);
    QCOMPARE(run.form->widget(QStringLiteral("input"))->isEnabled(), !unheard);
    auto *buttons = run.form->widget<TDrillButtonBox>(QStringLiteral("drillButtons"));
    QPushButton *submit = buttons->button(TDrillButtonBox::Submit);
    // Submit is blocked in just one case, an unheard question outside practice. In practice it is
    // enabled, but reads "Next Question".
    QCOMPARE(submit->isEnabled(), !unheard || practice);
    QCOMPARE(submit->text(), unheard && practice ? QStringLiteral("Next Question") : QStringLiteral("Submit"));
    // isAnswerComplete() returns a text. It must be this notice for an unheard question and
    // anything else otherwise.
    QCOMPARE(run.form->isAnswerComplete() == notice, unheard);
    // The rest applies only to an unheard question in practice; the other rows end here.
    if (!(unheard && practice))
        return;
    // Nothing of it can be played.
    QVERIFY(!run.form->widget(QStringLiteral("drillPlayControls"))->isEnabled());
    // The button box may have no replay button, which is fine; one that exists must be disabled.
    if (QPushButton *replay = buttons->button(TDrillButtonBox::Replay))
        QVERIFY(!replay->isEnabled());
    // The spy must exist before the click, because the signal is expected during it: the count is
    // read straight afterwards, with no waiting.
    QSignalSpy ended(run.form.get(), &TDrillForm::questionEnded);
    QTest::mouseClick(submit, Qt::LeftButton);
    QCOMPARE(ended.size(), 1);
    QCOMPARE(ended.constFirst().constFirst().toInt(), int(TCourseEnumsNS::cdaNotAttempted));
    // The next question, which shows its choices, is answered and submitted as ever.
    QVERIFY2(run.next(error), qPrintable(error));
    // The same warning label and Submit button are looked at again, so this shows that the state
    // of the unheard question is undone for the next one.
    QVERIFY(!warning->isVisible());
    QCOMPARE(submit->text(), QStringLiteral("Submit"));
    QVERIFY(submit->isEnabled());
    QVERIFY(run.form->widget(QStringLiteral("input"))->isEnabled());
}

void TstGenericDrillFormShow::unsafeContentInQuestionTexts()
{
    TLinkRecorder links;
    // With a handler for each of the three schemes, whatever the form opens lands in the recorder
    // and no outside program is started.
    for (const char *scheme : {"file", "javascript", "https"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &links, "open");
    // The guard is declared after the recorder and so runs before the recorder is destroyed; no
    // handler is left pointing to a dead object.
    const auto unset = qScopeGuard([] {
        for (const char *scheme : {"file", "javascript", "https"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    });

    TGenericDrillFormRun run({UnsafeLinks});
    run.form->show();
    QString error;
    QVERIFY2(run.next(error), qPrintable(error));
    auto *label = run.form->widget<QLabel>(QStringLiteral("instructions"));
    // If the label opened links by itself, they would bypass the form's own handling of
    // linkActivated.
    QVERIFY(!label->openExternalLinks());
    // No image of the question text reads a local file.
    QVERIFY2(!label->text().contains(mLocalImage), qPrintable(label->text()));

    // Emitting the signal stands in for a click on the link. The file and javascript addresses
    // must open nothing, while the https one must arrive exactly once.
    Q_EMIT label->linkActivated(QStringLiteral("file:///etc/passwd"));
    Q_EMIT label->linkActivated(QStringLiteral("javascript:alert(1)"));
    QVERIFY(links.opened.isEmpty());
    Q_EMIT label->linkActivated(QStringLiteral("https://example.org/help"));
    QCOMPARE(links.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/help"))});
}

void TstGenericDrillFormShow::tempoOfTheQuestion_data()
{
    QTest::addColumn<bool>("hasTempo");
    QTest::addColumn<int>("playTempo");
    QTest::addColumn<int>("prePlayTempo");
    QTest::addColumn<int>("tempo");
    QTest::addColumn<int>("timeSig");
    // The question's count-in tempo is 100 in 3/4 (time signature 4); 0 is no such music.
    QTest::newRow("the question's music") << true << 120 << 70 << 120 << 8;
    QTest::newRow("the start media") << true << 0 << 70 << 70 << 8;
    QTest::newRow("the count-in setting") << true << 0 << 0 << 100 << 4;
    QTest::newRow("no music with a tempo") << false << 120 << 70 << 55 << 0;
}

void TstGenericDrillFormShow::tempoOfTheQuestion()
{
    QFETCH(bool, hasTempo);
    QFETCH(int, playTempo);
    QFETCH(int, prePlayTempo);
    QFETCH(int, tempo);
    QFETCH(int, timeSig);
    TGenericDrillFormRun run({TextChoices});
    QString error;
    QVERIFY2(run.next(error), qPrintable(error));
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    // The player starts from 55 and time signature 0, values no other source in the table
    // supplies, so an untouched player can be told from one that was set.
    player->setTempoTimeSig(55, 0);
    TGenericDrillInfo *engine = run.engine();
    engine->state.hasTempo = hasTempo;
    // A tempo of 0 in the table becomes a null pointer. The empty pointer is written out with its
    // type because both sides of the conditional must agree.
    engine->playSMF = playTempo ? musicAt(playTempo, 8) : QSharedPointer<TSMF>();
    engine->prePlaySMF = prePlayTempo ? musicAt(prePlayTempo, 8) : QSharedPointer<TSMF>();
    engine->state.question->countinTempo = 100;
    engine->state.question->countinTimeSig = 4;
    run.form->showDrill();
    QCOMPARE(player->tempo(), tempo);
    QCOMPARE(player->timeSig(), timeSig);
}

void TstGenericDrillFormShow::sizeHintCoversThePreferredSize()
{
    TGenericDrillFormRun run({Update});
    QString error;
    QVERIFY2(run.next(error), qPrintable(error));
    TGenericDrillFormProbe &form = *run.form;
    const double s = dpiScaleForWidget(&form);
    const QMargins margins = form.layout()->contentsMargins();
    const QSize hint = form.sizeHint();
    QVERIFY(form.preferredWidth >= R(400 * s));
    // The margins count twice over, plus 40. With margins of 9 and a preferred width of 400, for
    // example, the hint must be at least 36 + 400 + 40 = 476 wide.
    QVERIFY(hint.width() >= 2 * (margins.left() + margins.right()) + form.preferredWidth + 40);
    QVERIFY(hint.height() >= 2 * (margins.top() + margins.bottom()) + form.preferredHeight + 40);
    QVERIFY(hint.width() >= R(400 * s) && hint.height() >= R(300 * s));
    // The notation page adds its height to the preferred height, over the instructions.
    QVERIFY(form.preferredHeight > R(52 * s) + form.widget<QLabel>(QStringLiteral("instructions"))->sizeHint().height());
    // The stored hint must equal the one just computed, as callers may resize the form by the
    // stored value.
    QCOMPARE(form.storedSizeHint(), hint);
}

void TstGenericDrillFormShow::scrollByMovesTheScrollBars()
{
    TGenericDrillFormRun run({Show2AfterTexts});
    QString error;
    QVERIFY2(run.next(error), qPrintable(error));
    // The window is made far smaller than the question needs, so that there is something to
    // scroll. It must be shown and exposed before the scroll bars have their real ranges.
    run.form->resize(300, 200);
    run.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(run.form.get()));
    auto *area = run.form->widget<QScrollArea>(QStringLiteral("scrollArea"));
    // With a maximum of 0 the comparisons below would hold even if nothing moved.
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
    // The first argument true picks the vertical bar, so the horizontal one must stay at 0.
    run.form->scrollBy(true, QAbstractSlider::SliderToMaximum);
    QCOMPARE(area->verticalScrollBar()->value(), area->verticalScrollBar()->maximum());
    QCOMPARE(area->horizontalScrollBar()->value(), 0);
    run.form->scrollBy(true, QAbstractSlider::SliderToMinimum);
    QCOMPARE(area->verticalScrollBar()->value(), 0);
}

QTEST_MAIN(TstGenericDrillFormShow)
#include "tst_generic_drill_form_show.moc"
