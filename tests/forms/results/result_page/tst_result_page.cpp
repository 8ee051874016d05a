/*
 * Checks a drill program's result page: the verdict it writes, the sounds and notes it plays, its
 * preferred size, its custom widget pages and the dialog that hosts it. The page is one shared
 * object, so tests fetch it through page(), which resets it for mDrill, then set it up, often call
 * showResult and compare child widgets found by object name. Sound is observed without devices:
 * notes are read from the MIDI player's queue, and waves run on a clock that is stepped by hand.
 * Because the settings and the audio system are shared singletons too, init restores the defaults
 * before each test row and cleanup silences the players and runs pending deletions.
 */
#include "application/settings/program_settings.h"
#include "core/drill_settings.h"
#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "forms/result_desktop_form.h"
#include "forms/results/result_form.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/smf.h"
#include "sound/wave/wave_clock.h"
#include "sound/wave/wave_system_null.h"
#include "widget/forms/dpi_scale.h"
#include "widget/skin/skinning.h"

#include "../../../support/reference_picture.h"
#include "../../../topics/drill_form/test_drill_form.h"
#include "test_paths.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <functional>
#include <memory>

namespace {

// The pitches of the note-ons the MIDI player is playing, in order (stopping empties its
// queue).
QList<int> playedPitches()
{
    // A MIDI message is packed with the status in the low byte, then pitch, then velocity.
    // 0x643C90 has status 0x90 (note-on, channel 0), pitch 0x3C = 60 and velocity 0x64 = 100, so
    // 60 is appended.
    QList<int> pitches;
    for (const TSMF::Event &event : TAudioSystem::instance()->midiPlay()->queue().events()) {
        const quint32 message = event.message;
        // Masking with 0xF0 drops the channel. A note-on with velocity 0 means note-off in MIDI,
        // so it must not count as a played note.
        if ((message & 0xF0) == 0x90 && ((message >> 16) & 0x7F) > 0)
            pitches.append(int((message >> 8) & 0x7F));
    }
    return pitches;
}

// The strings in these tests come in two notations with different octave counts: "C4 D4" is
// expected as pitches 60 and 62, while "O4C D" is expected as 48 and 50 and "O6C D" as 72 and 74.
// Keep them apart when adding rows.
TMidiPlayList notesOf(const QString &text)
{
    TMidiPlayList list;
    list.setNoteString(text, true);
    return list;
}

// Finds a descendant by object name and type and aborts the whole run when there is none, so
// callers use the result without a null check. Renaming a widget of the page, or changing its
// class, therefore ends the run here instead of failing one test.
template <typename T>
T *child(QObject *page, const char *name)
{
    T *found = page->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

// The state a reset decides, as text, so that two states compare as a whole.
QStringList resetState(TResultPageMobile *page)
{
    // isHidden() is used because it reports the widget's own hide flag. isVisible() would be false
    // for all of these while the page itself is not on screen, whatever the reset did.
    QStringList state;
    for (const char *name : {"btnPlayUserAnswer", "btnPlayQuestion", "btnPlayCorrectAnswer", "scoreTwoTopCaption",
                             "scoreTwoBottomCaption", "scoreTwoTopIcon", "scoreTwoBottomIcon", "scoreTwoBottom",
                             "playMetronome", "scoreTwoMessageBottom", "scoreOneMessageBottom", "bottomWidget",
                             "btnReplayAnswer", "btnReplayQuestion", "btnReplaySinging"})
        state << QStringLiteral("%1 hidden %2").arg(QLatin1String(name)).arg(child<QWidget>(page, name)->isHidden());
    // The texts go in without a label, so resetTwiceLeavesTheSameState can look for an element
    // such as "Your answer" directly. The booleans are formatted as 0 or 1.
    state << child<QLabel>(page, "scoreTwoTopCaption")->text() << child<QLabel>(page, "scoreTwoBottomCaption")->text()
          << child<QLabel>(page, "messageText")->text()
          << QStringLiteral("metronome %1").arg(child<QCheckBox>(page, "playMetronome")->isChecked())
          << QStringLiteral("icons %1").arg(page->property("scoreTwoIconsVisible").toBool())
          << QStringLiteral("small %1").arg(page->property("scoreTwoCaptionsSmall").toBool())
          << QStringLiteral("space %1 sound %2 title %3").arg(page->ignoreSpaceKey()).arg(page->playAnswerSound()).arg(page->titleMinimumWidth())
          << QStringLiteral("preferred valid %1").arg(page->preferredSize().isValid())
          << QStringLiteral("pages %1").arg(child<QStackedWidget>(page, "pages")->count())
          << QStringLiteral("bottom items %1").arg(page->findChild<QWidget *>(QStringLiteral("bottomWidget"))->layout()->count())
          << QStringLiteral("minimum %1x%2").arg(page->minimumWidth()).arg(page->minimumHeight());
    return state;
}

// Deletions requested with deleteLater() wait for an event loop, and the test functions run
// outside one. Sending the events here makes the deletion happen at a known point, so a QPointer
// can be checked before and after it.
void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// The fixture owns the drill, the clock, the wave system and the MIDI recorder, while page and
// audio system work with pointers to them. Member order matters: mClock stands before mWaveSystem,
// which was built with its address, so the wave system is destroyed first.
class TstResultPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls initTestCase once, and init and cleanup around each data row. A slot ending in
    // _data fills the table for the slot of the same name, and QFETCH names must match the column
    // names there, or the row aborts at run time.
    void initTestCase();
    void init();
    void cleanup();
    void resetTwiceLeavesTheSameState();
    void sharedPageOutlivesItsFirstParent();
    void showResultWritesTheVerdict_data();
    void showResultWritesTheVerdict();
    void answerSoundFollowsTheSettings_data();
    void answerSoundFollowsTheSettings();
    void multiSystemViewsShowOneSystem();
    void preferredSizeOfTheTwoScorePage_data();
    void preferredSizeOfTheTwoScorePage();
    void preferredSizeSetByTheDrillStays_data();
    void preferredSizeSetByTheDrillStays();
    void clicksRouteByViewAndPart_data();
    void clicksRouteByViewAndPart();
    void sourcePlaysItsFirstPresentKind_data();
    void sourcePlaysItsFirstPresentKind();
    void viewPlaysItsRegisteredParts_data();
    void viewPlaysItsRegisteredParts();
    void nullListLeavesTheSourceAlone();
    void customWidgetPages_data();
    void customWidgetPages();
    void secondCustomWidgetDeletesTheFirst();
    void scoreTwoStretch_data();
    void scoreTwoStretch();
    void scoreTwoBottomMarks_data();
    void scoreTwoBottomMarks();
    void dialogEndings_data();
    void dialogEndings();
    void dialogCloseButtonOnlyWhenClosable();
    void drillInformationBehindThePassword_data();
    void drillInformationBehindThePassword();
    void twoScorePagePicture();

private:
    // The shared page, reset for the test's drill.
    TResultForm *page() { return TResultForm::getForDrill(&mDrill, nullptr); }
    void fillTwoScores(TResultForm *form);
    bool wavePlaying() const { return TAudioSystem::instance()->isWavePlaying(); }

    // The page refers to this very object, as drill() shows, so tests steer the verdict by
    // changing its fields.
    TTestDrill mDrill;
    // The wave plays only as the clock is stepped, so a sound that started is still on.
    TManualWaveClock mClock;
    std::unique_ptr<TWaveSystemNull> mWaveSystem;
    TMidiOutputRecorder mMidiOutput{QStringLiteral("recorder")};
};

void TstResultPage::initTestCase()
{
    TSkinning::buildColorTable(2);
    // QSignalSpy stores signal arguments as QVariant. The type has to be registered for the
    // extract carried by playVideo to be recorded and read back in sourcePlaysItsFirstPresentKind.
    qRegisterMetaType<QSharedPointer<TContentExtract>>();
    TProgramSettings::instance()->initApplication(2, QString());
    mWaveSystem = std::make_unique<TWaveSystemNull>(QStringList(), QStringList{QStringLiteral("Speakers")}, &mClock);
    // The audio system gets a bare pointer and the fixture keeps ownership, so mWaveSystem must
    // not be replaced while tests are running.
    TAudioSystem::instance()->setWaveSystem(mWaveSystem.get());
    TAudioSystem::instance()->midiPlay()->setOutput(&mMidiOutput);
}

void TstResultPage::init()
{
    // Rows overwrite these fields and the two sound options. Without the defaults here, a row such
    // as "right sound switched off" would leave its setting to the rows after it.
    mDrill.correct = false;
    mDrill.evaluateLater = false;
    mDrill.feedbackText.clear();
    TProgramSettings::instance()->setSoundOption(TProgramSettings::ssCorrect, true);
    TProgramSettings::instance()->setSoundOption(TProgramSettings::ssIncorrect, true);
}

void TstResultPage::cleanup()
{
    // cleanup also runs when a failed QCOMPARE has left the test early, so the DPI set by
    // preferredSizeOfTheTwoScorePage cannot reach later tests, whose expected sizes are written
    // without a scale factor.
    setSimulatedDpi(0);
    // The clock does not advance by itself, so a started wave would stay on into the next row and
    // break the check there that nothing is playing yet.
    TAudioSystem::instance()->stopAll();
    runDeferredDeletes();
}

// The first getForDrill runs the constructor's reset and the drill's; every later reset,
// whatever the drill changed in between, comes back to that state.
void TstResultPage::resetTwiceLeavesTheSameState()
{
    TResultForm *form = page();
    QCOMPARE(form->drill(), &mDrill);
    const QStringList first = resetState(form);
    QVERIFY(first.contains(QStringLiteral("space 0 sound 1 title 400")));
    QVERIFY(first.contains(QStringLiteral("Correct answer")));
    QVERIFY(first.contains(QStringLiteral("Your answer")));
    QVERIFY(first.contains(QStringLiteral("bottomWidget hidden 1")));
    // The fixed spacer at the end of the bottom row went with the first reset.
    QVERIFY(first.contains(QStringLiteral("bottom items 4")));

    // The changes are spread over flags, captions, visibility, the number of stacked pages and the
    // minimum size, so that many parts of the recorded state have something to be reset.
    form->setIgnoreSpaceKey(true);
    form->setPlayAnswerSound(false);
    form->setPreferredSize(300, 200);
    form->setScoreTwoIconsVisible(false);
    form->setScoreTwoCaptionsSmall(true);
    form->setScoreTwoCaptions(QStringLiteral("Top"), QString());
    form->setPlayMetronome(true);
    form->setReplayQuestionVisible(true);
    form->setScoreTwoBottomMarks(false, false);
    form->setCustomWidget(new QLabel(QStringLiteral("own")), QStringLiteral("Caption"));
    form->showMessagePage(QStringLiteral("Message"), Qt::AlignCenter);
    form->setMinimumSize(50, 50);
    // Guards the comparisons below: if the setters had changed nothing, equal states after the
    // reset would prove nothing.
    QVERIFY(resetState(form) != first);

    // The first reset undoes the changes, the second starts from an already clean page. The second
    // would reveal a step that is not repeatable, such as one that takes another item out of the
    // bottom row and leaves 3 instead of 4.
    QCOMPARE(resetState(page()), first);
    QCOMPARE(resetState(page()), first);
}

// The page is made without a parent, so the window of the first drill can go.
void TstResultPage::sharedPageOutlivesItsFirstParent()
{
    // Declared outside the block so that the pointer is still at hand once firstParent has been
    // destroyed.
    TResultForm *form = nullptr;
    {
        QWidget firstParent;
        form = TResultForm::getForDrill(&mDrill, &firstParent);
        QCOMPARE(form->parentWidget(), nullptr);
    }
    QPointer<TResultForm> guard = form;
    QWidget secondParent;
    // Another parent gets the same object back, and the guard shows that this call did not delete
    // the page in order to make a new one.
    QCOMPARE(TResultForm::getForDrill(&mDrill, &secondParent), form);
    QVERIFY(guard);
    QCOMPARE(TResultForm::shared(), form);
}

void TstResultPage::showResultWritesTheVerdict_data()
{
    // correct and later set up the drill, title and marks are passed to showResult, and the last
    // three columns are what the page must show. An empty title asks for the standard verdict,
    // empty marks hide the marks label.
    QTest::addColumn<bool>("correct");
    QTest::addColumn<bool>("later");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("marksShown");
    QTest::addColumn<bool>("correctProperty");

    QTest::newRow("correct, standard verdict") << true << false << QString() << QString() << "Correct!" << false << true;
    QTest::newRow("wrong, standard verdict") << false << false << QString() << QString() << "Incorrect Answer" << false
                                             << false;
    QTest::newRow("scoring band title and marks") << true << false << "Excellent" << "8/10" << "Excellent" << true << true;
    QTest::newRow("wrong with marks") << false << false << QString() << "2/10" << "Incorrect Answer" << true << false;
    // Deferred evaluation overrides everything else: the given title and marks are not shown, and
    // the page's correct property is true although the drill says false.
    QTest::newRow("to be evaluated later") << false << true << "Excellent" << "8/10" << "Submitted" << false << true;
}

void TstResultPage::showResultWritesTheVerdict()
{
    QFETCH(bool, correct);
    QFETCH(bool, later);
    QFETCH(QString, title);
    QFETCH(QString, marks);
    QFETCH(QString, shown);
    QFETCH(bool, marksShown);
    QFETCH(bool, correctProperty);
    mDrill.correct = correct;
    mDrill.evaluateLater = later;
    TResultForm *form = page();
    form->setPlayAnswerSound(false);
    form->showMessagePage(QStringLiteral("Done"), Qt::AlignLeft);
    // Created after the page has been set up, so the count of 1 below belongs to showResult alone.
    QSignalSpy active(form, &TResultPageMobile::active);

    form->showResult(title, marks);

    QCOMPARE(child<QLabel>(form, "correctText")->text(), shown);
    QCOMPARE(child<QLabel>(form, "scoreMarks")->isHidden(), !marksShown);
    // The text is compared only when the label is shown, since a hidden label may hold anything.
    if (marksShown)
        QCOMPARE(child<QLabel>(form, "scoreMarks")->text(), marks);
    QCOMPARE(form->property("correct"), QVariant(correctProperty));
    // The same 400 that the reset state reports as the title's minimum width. A custom widget page
    // lowers that value to 0.
    QCOMPARE(child<QLabel>(form, "correctText")->minimumWidth(), 400);
    QVERIFY(form->yesButton()->isDefault());
    QCOMPARE(active.count(), 1);
}

void TstResultPage::answerSoundFollowsTheSettings_data()
{
    // Three conditions must hold together for a sound: the page's own flag, the user's option for
    // this verdict, and a verdict that is given now. Each of the last four rows breaks one of
    // them.
    QTest::addColumn<bool>("correct");
    QTest::addColumn<bool>("later");
    QTest::addColumn<bool>("pageSound");
    QTest::addColumn<bool>("switchedOn");
    QTest::addColumn<bool>("played");

    QTest::newRow("right sound on") << true << false << true << true << true;
    QTest::newRow("wrong sound on") << false << false << true << true << true;
    QTest::newRow("right sound switched off") << true << false << true << false << false;
    QTest::newRow("wrong sound switched off") << false << false << true << false << false;
    QTest::newRow("runner turned the sound off") << true << false << false << true << false;
    QTest::newRow("evaluated later plays nothing") << false << true << true << true << false;
}

void TstResultPage::answerSoundFollowsTheSettings()
{
    QFETCH(bool, correct);
    QFETCH(bool, later);
    QFETCH(bool, pageSound);
    QFETCH(bool, switchedOn);
    QFETCH(bool, played);
    // Only the option that belongs to the verdict is changed, the other stays on from init. In
    // "right sound switched off", a page that asked for ssIncorrect by mistake would play and fail
    // the row.
    TProgramSettings::instance()->setSoundOption(correct ? TProgramSettings::ssCorrect : TProgramSettings::ssIncorrect,
                                                 switchedOn);
    mDrill.correct = correct;
    mDrill.evaluateLater = later;
    TResultForm *form = page();
    form->showMessagePage(QStringLiteral("Done"), Qt::AlignLeft);
    form->setPlayAnswerSound(pageSound);
    // Makes sure that a wave found playing after showResult was started by it.
    QVERIFY(!wavePlaying());

    form->showResult(QString(), QString());

    QCOMPARE(wavePlaying(), played);
    if (played) {
        const QByteArray sound = TAudioSystem::instance()->preparedExtract()->data;
        // "OggS" is the marker at the start of an Ogg stream, so this shows that real sound data
        // was loaded and not just an empty extract.
        QVERIFY(sound.startsWith("OggS"));
        // Continuing stops the sound.
        form->yesButton()->click();
        QVERIFY(!wavePlaying());
    }
}

void TstResultPage::multiSystemViewsShowOneSystem()
{
    TResultForm *form = page();
    form->setPlayAnswerSound(false);
    form->showScoreTwoPage();
    // All three views start as multi-system, so any view that ends as single-system was changed by
    // showResult.
    form->scoreTwoTop()->justified = TNotationJustifyNS::JustifyMulti;
    form->scoreTwoBottom()->justified = TNotationJustifyNS::JustifyMulti;
    // Hides the lower view but keeps its caption, so the lower view is on the current page and
    // still has to be skipped because it is hidden.
    form->setScoreTwoBottomMarks(false, true);
    form->scoreOne()->justified = TNotationJustifyNS::JustifyMulti;

    form->showResult(QString(), QString());

    QCOMPARE(form->scoreTwoTop()->justified, int(TNotationJustifyNS::JustifySingle));
    // Hidden views and views of other pages keep theirs.
    QCOMPARE(form->scoreTwoBottom()->justified, int(TNotationJustifyNS::JustifyMulti));
    QCOMPARE(form->scoreOne()->justified, int(TNotationJustifyNS::JustifyMulti));
}

// Shows the two-score page and writes four notes into each view, which differ in the last note (F4
// above, G4 below). The upper notes are pitches 60, 62, 64 and 65, which
// sourcePlaysItsFirstPresentKind_data expects as the view's own score, so change both together.
void TstResultPage::fillTwoScores(TResultForm *form)
{
    form->showScoreTwoPage();
    form->setScoreTwoNotes(notesOf(QStringLiteral("C4 D4 E4 F4")), notesOf(QStringLiteral("C4 D4 E4 G4")),
                           TKeySignature(), TClefTypeNS::ctTreble, 8);
}

void TstResultPage::preferredSizeOfTheTwoScorePage_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("96 DPI") << 96;
    QTest::newRow("144 DPI") << 144;
}

// With both captions shown and the lower view visible: 150 s, both views' heights and
// 50 s per caption; the width at least 400 s and 100 more.
void TstResultPage::preferredSizeOfTheTwoScorePage()
{
    QFETCH(int, dpi);
    // Set before page(), so that the reset, the notes and the size calculation all run at the same
    // DPI.
    setSimulatedDpi(dpi);
    // The factor is 1.0 at 96 DPI and 1.5 at 144 DPI.
    const double s = dpi / 96.0;
    TResultForm *form = page();
    form->setPlayAnswerSound(false);
    fillTwoScores(form);
    const int topHeight = form->scoreTwoTop()->PreferredHeight(false);
    const int bottomHeight = form->scoreTwoBottom()->PreferredHeight(false);
    // Views without a height would make the sum below pass without showing that the scores are
    // counted.
    QVERIFY(topHeight > 0);

    form->showResult(QString(), QString());

    const QSize preferred = form->preferredSize();
    // At 96 DPI the fixed part is 150 + 100 = 250, at 144 DPI it is 225 + 150 = 375; the heights
    // of the two views come on top. Those heights are not multiplied by s, because they were
    // measured at the simulated DPI already.
    QCOMPARE(preferred.height(), int(150 * s + topHeight + bottomHeight + 100 * s));
    // Only a lower bound, as wide notation may need more. The extra 100 is not scaled: the bound
    // is 500 at 96 DPI and 600 + 100 = 700 at 144 DPI.
    QVERIFY2(preferred.width() >= int(400 * s) + 100, qPrintable(QString::number(preferred.width())));
    QCOMPARE(form->scoreTwoTop()->minimumHeight(), topHeight);
    QCOMPARE(form->scoreTwoBottom()->minimumHeight(), bottomHeight);

    // Without the lower view and its caption only the upper half counts.
    form = page();
    // page() has reset the shared page, so the sound flag and both scores have to be set again.
    form->setPlayAnswerSound(false);
    fillTwoScores(form);
    form->setScoreTwoBottomMarks(false, false);
    form->showResult(QString(), QString());
    // One caption is left, so the fixed part shrinks to 150 + 50 = 200 at 96 DPI and to 225 + 75 =
    // 300 at 144 DPI.
    QCOMPARE(form->preferredSize().height(), int(150 * s + form->scoreTwoTop()->PreferredHeight(false) + 50 * s));
}

void TstResultPage::preferredSizeSetByTheDrillStays_data()
{
    QTest::addColumn<int>("pageKind"); // 0 message, 1 one score, 2 two scores
    // An invalid QSize() means that the drill sets no size. computed then tells whether showResult
    // must work one out, as for one score, or leave the size invalid, as for the message page.
    QTest::addColumn<QSize>("set");
    QTest::addColumn<bool>("computed");

    QTest::newRow("two scores keep the drill's size") << 2 << QSize(700, 333) << false;
    QTest::newRow("one score keeps the drill's size") << 1 << QSize(650, 320) << false;
    QTest::newRow("one score without a size gets one") << 1 << QSize() << true;
    QTest::newRow("message page sizes itself") << 0 << QSize() << false;
}

void TstResultPage::preferredSizeSetByTheDrillStays()
{
    QFETCH(int, pageKind);
    QFETCH(QSize, set);
    QFETCH(bool, computed);
    TResultForm *form = page();
    form->setPlayAnswerSound(false);
    if (pageKind == 2) {
        fillTwoScores(form);
    } else if (pageKind == 1) {
        form->showScoreOnePage(8, 0, QString(), QString());
        form->setScoreOneScore(QStringLiteral("Rhythm"), notesOf(QStringLiteral("C4 D4")), TClefTypeNS::ctTreble,
                               TKeySignature(), 5);
    } else {
        form->showMessagePage(QStringLiteral("Well done"), Qt::AlignLeft);
    }
    // Comes before showResult, which has to respect a size that is already there.
    if (set.isValid())
        form->setPreferredSize(set.width(), set.height());

    form->showResult(QString(), QString());

    // For one score the width is the view's preferred width, at least 400, plus 100, and the
    // height is 150 plus the view's. A view preferring 320 by 80 would give 500 by 230. The
    // numbers carry no DPI factor, so they hold for an unscaled display.
    if (set.isValid())
        QCOMPARE(form->preferredSize(), set);
    else if (computed)
        QCOMPARE(form->preferredSize(), QSize(std::max(form->scoreOne()->PreferredWidth(false), 400) + 100,
                                              150 + form->scoreOne()->PreferredHeight(false)));
    else
        QVERIFY(!form->preferredSize().isValid());
}

void TstResultPage::clicksRouteByViewAndPart_data()
{
    // Views: 0 scoreOne, 1 scoreTwoTop, 2 scoreTwoBottom; -1 not registered.
    QTest::addColumn<int>("userView");
    // A part of -1 registers the view for all its parts; 0 and above name a single part.
    QTest::addColumn<int>("userPart");
    QTest::addColumn<int>("questionView");
    QTest::addColumn<int>("questionPart");
    QTest::addColumn<int>("correctView");
    QTest::addColumn<int>("correctPart");
    QTest::addColumn<int>("clickedView");
    QTest::addColumn<int>("clickedPart");
    QTest::addColumn<int>("played"); // first pitch: 60 user, 62 question, 64 correct; 0 nothing

    // The rows fix the order of the search. A source registered for exactly the clicked part is
    // taken first, even when another source has the whole view; among equal matches the question
    // comes before the correct answer. If only another part of the view is registered, nothing
    // plays.
    QTest::newRow("all parts of the user view") << 2 << -1 << 1 << -1 << 1 << -1 << 2 << 1 << 60;
    QTest::newRow("question before correct on one view") << -1 << -1 << 1 << -1 << 1 << -1 << 1 << 0 << 62;
    QTest::newRow("part match wins over a view of all parts") << -1 << -1 << 0 << -1 << 0 << 1 << 0 << 1 << 64;
    QTest::newRow("other part falls back to the view of all parts") << -1 << -1 << 0 << -1 << 0 << 1 << 0 << 0 << 62;
    QTest::newRow("registered part 2 plays only for part 2") << 0 << 2 << -1 << -1 << -1 << -1 << 0 << 2 << 60;
    QTest::newRow("registered part 2, part 1 clicked") << 0 << 2 << -1 << -1 << -1 << -1 << 0 << 1 << 0;
    QTest::newRow("unregistered view") << 1 << -1 << -1 << -1 << -1 << -1 << 2 << 0 << 0;
}

void TstResultPage::clicksRouteByViewAndPart()
{
    QFETCH(int, userView);
    QFETCH(int, userPart);
    QFETCH(int, questionView);
    QFETCH(int, questionPart);
    QFETCH(int, correctView);
    QFETCH(int, correctPart);
    QFETCH(int, clickedView);
    QFETCH(int, clickedPart);
    QFETCH(int, played);
    TResultForm *form = page();
    const QList<TNotation *> views{form->scoreOne(), form->scoreTwoTop(), form->scoreTwoBottom()};
    // Each view gets three parts, because the rows click parts 0 to 2 and Part() has to find them
    // in whichever view is used.
    for (TNotation *view : views) {
        view->Clear();
        for (int i = 0; i < 3; ++i)
            view->PartAdd(-1);
    }
    // Turns -1 into a null view, so every row can make the same three registration calls and a
    // null one leaves that source without a view.
    const auto viewAt = [&](int index) { return index < 0 ? nullptr : views.at(index); };
    form->setUserAnswerPlayback(viewAt(userView), userPart);
    form->setQuestionPlayback(viewAt(questionView), questionPart);
    form->setCorrectAnswerPlayback(viewAt(correctView), correctPart);
    // One distinct note per source, so the first pitch in the queue tells which source was chosen.
    const TMidiPlayList user = notesOf(QStringLiteral("C4"));
    const TMidiPlayList question = notesOf(QStringLiteral("D4"));
    const TMidiPlayList correct = notesOf(QStringLiteral("E4"));
    form->setPlayNotes(&user, &question, &correct);

    TNotation *clicked = views.at(clickedView);
    // Stands in for a mouse click: Clicked carries no argument, so the page learns the part from
    // the view's cursor, which must be set before the signal is sent.
    clicked->cursor.part = clicked->Part(clickedPart);
    Q_EMIT clicked->Clicked();

    // value(0) returns 0 for an empty list, which is how the rows with played = 0 express that
    // nothing was queued.
    QCOMPARE(playedPitches().value(0), played);
}

void TstResultPage::sourcePlaysItsFirstPresentKind_data()
{
    QTest::addColumn<int>("source"); // 0 user, 1 question, 2 correct
    QTest::addColumn<bool>("withSmf");
    QTest::addColumn<bool>("withList");
    QTest::addColumn<bool>("withExtract");
    QTest::addColumn<QList<int>>("pitches");
    QTest::addColumn<bool>("video");

    // The pitches tell the kinds apart: the file is an octave above the list, and the view's score
    // has two more notes than the list.
    const QList<int> smf{72, 74};
    const QList<int> list{60, 62};
    const QList<int> view{60, 62, 64, 65};
    // For the user's answer the order is MIDI file, note list, then the view's score. The question
    // and the correct answer try the extract first, and the row "extract is not the user's" checks
    // that the user's answer ignores one that is set.
    QTest::newRow("user: MIDI file before list") << 0 << true << true << false << smf << false;
    QTest::newRow("user: list before view") << 0 << false << true << false << list << false;
    QTest::newRow("user: view's score") << 0 << false << false << false << view << false;
    QTest::newRow("user: extract is not the user's") << 0 << false << true << true << list << false;
    QTest::newRow("correct: extract before MIDI file") << 2 << true << true << true << QList<int>() << true;
    QTest::newRow("correct: MIDI file") << 2 << true << true << false << smf << false;
    QTest::newRow("question: extract first") << 1 << true << false << true << QList<int>() << true;
    QTest::newRow("question: view's score") << 1 << false << false << false << view << false;
}

void TstResultPage::sourcePlaysItsFirstPresentKind()
{
    QFETCH(int, source);
    QFETCH(bool, withSmf);
    QFETCH(bool, withList);
    QFETCH(bool, withExtract);
    QFETCH(QList<int>, pitches);
    QFETCH(bool, video);
    TResultForm *form = page();
    fillTwoScores(form);
    TNotation *view = form->scoreTwoTop();
    TSMF smf;
    smf.addPlayList(notesOf(QStringLiteral("O6C D")), 0, 1, 0);
    smf.sortEvents();
    const TMidiPlayList list = notesOf(QStringLiteral("C4 D4"));
    // A null pointer stands for a kind that is absent in this row, so the page has to move on to
    // the next one.
    TSMF *file = withSmf ? &smf : nullptr;
    const TMidiPlayList *notes = withList ? &list : nullptr;
    // Just the source under test gets a view, a list and a file, so the expected pitches cannot
    // come from one of the other two.
    if (source == 0) {
        form->setUserAnswerPlayback(view, -1);
        form->setPlayNotes(notes, nullptr, nullptr);
        form->setPlaySources(file, nullptr, nullptr, false);
    } else if (source == 1) {
        form->setQuestionPlayback(view, -1);
        form->setPlayNotes(nullptr, notes, nullptr);
        form->setPlaySources(nullptr, file, nullptr, false);
    } else {
        form->setCorrectAnswerPlayback(view, -1);
        form->setPlayNotes(nullptr, nullptr, notes);
        form->setPlaySources(nullptr, nullptr, file, false);
    }
    auto contentFile = QSharedPointer<TContentFile>::create();
    // Video is not played by the audio system here: the page has to announce it with playVideo,
    // which the spy counts.
    contentFile->mediaType = cmtVideo;
    auto extract = QSharedPointer<TContentExtract>::create();
    extract->file = contentFile;
    if (withExtract)
        form->setQuestionExtract(extract);
    QSignalSpy videos(form, &TResultPageMobile::playVideo);
    // Something is already sounding when the button is pressed. Its pitch is in none of the
    // expected lists, so a player that was not stopped first shows up in either branch below.
    TAudioSystem::instance()->midiPlay()->playList(notesOf(QStringLiteral("A2")));

    // click() works on hidden buttons too, as long as they are enabled, so the test need not make
    // the replay buttons visible.
    if (source == 0)
        child<QPushButton>(form, "btnReplayAnswer")->click();
    else if (source == 1)
        child<QPushButton>(form, "btnReplayQuestion")->click();
    else
        child<QPushButton>(form, "btnPlayCorrectAnswer")->click();

    QCOMPARE(videos.count(), video ? 1 : 0);
    if (video) {
        // The signal must carry the extract that was set, compared by pointer, not just some
        // extract.
        QCOMPARE(videos.at(0).at(0).value<QSharedPointer<TContentExtract>>(), extract);
        // What played before was stopped and nothing new was queued.
        QVERIFY(!TAudioSystem::instance()->midiPlay()->isPlaying());
        QCOMPARE(playedPitches(), QList<int>());
        return;
    }
    QCOMPARE(playedPitches(), pitches);
}

void TstResultPage::viewPlaysItsRegisteredParts_data()
{
    // part is what gets registered, firstPart and lastPart the range the view must play. With two
    // parts, -1 becomes 0 to 1, while registering part 1 gives 1 to 1.
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("firstPart");
    QTest::addColumn<int>("lastPart");
    QTest::addColumn<QList<int>>("pitches");

    QTest::newRow("all parts") << -1 << 0 << 1 << QList<int>{60, 48, 62, 50};
    QTest::newRow("the bass part") << 1 << 1 << 1 << QList<int>{48, 50};
}

void TstResultPage::viewPlaysItsRegisteredParts()
{
    QFETCH(int, part);
    QFETCH(int, firstPart);
    QFETCH(int, lastPart);
    QFETCH(QList<int>, pitches);
    TResultForm *form = page();
    form->showScoreTwoPage();
    // The lists alternate between the higher and the bass notes, and both views get the same pair:
    // 60 and 62 in the first part, 48 and 50 in the second.
    form->setScoreTwoVoices(notesOf(QStringLiteral("C4 D4")), notesOf(QStringLiteral("O4C D")),
                            notesOf(QStringLiteral("C4 D4")), notesOf(QStringLiteral("O4C D")), TKeySignature(), 8);
    TNotation *view = form->scoreTwoBottom();
    form->setUserAnswerPlayback(view, part);
    // Registration alone already switches the view to selecting for playback and picks its play
    // mode; no click is needed for that.
    QCOMPARE(view->mouseMode, int(TNotationMouseModeNS::SelectToPlay));
    QCOMPARE(view->playMode, part < 0 ? int(TNotationPlayModeNS::PlayAll) : int(TNotationPlayModeNS::PlayPart));

    // Part 1 is clicked in both rows. It matches the registration for all parts as well as the one
    // for part 1, so the played range depends on the registration and not on the click.
    view->cursor.part = view->Part(1);
    Q_EMIT view->Clicked();

    QCOMPARE(view->playPositionFirstPart, firstPart);
    QCOMPARE(view->playPositionLastPart, lastPart);
    QList<int> played = playedPitches();
    // Notes of the two parts start together and their order in the queue is not what is tested, so
    // both lists are sorted: 60, 48, 62, 50 becomes 48, 50, 60, 62.
    std::sort(played.begin(), played.end());
    std::sort(pitches.begin(), pitches.end());
    QCOMPARE(played, pitches);

    // A view deleted after it was registered counts as absent.
    form->setCorrectAnswerPlayback(nullptr, -1);
    {
        TNotation gone;
        form->setCorrectAnswerPlayback(&gone, -1);
    }
    // The correct answer has no list, file or extract in this test either, so with its view gone
    // there is nothing to play. The press must then still stop the A2.
    TAudioSystem::instance()->midiPlay()->playList(notesOf(QStringLiteral("A2")));
    form->playCorrectAnswer_clicked();
    QVERIFY(!TAudioSystem::instance()->midiPlay()->isPlaying());
}

void TstResultPage::nullListLeavesTheSourceAlone()
{
    TResultForm *form = page();
    const TMidiPlayList first = notesOf(QStringLiteral("G4"));
    form->setPlayNotes(&first, nullptr, nullptr);
    // A null list means "leave as it is" and not "clear": the G4 set one line above must survive
    // and play as pitch 67.
    form->setPlayNotes(nullptr, nullptr, nullptr);
    form->playUserAnswer_clicked();
    QCOMPARE(playedPitches(), QList<int>{67});

    // After a reset the list is empty: the press only stops what sounds.
    form = page();
    form->setPlayNotes(nullptr, nullptr, nullptr);
    TAudioSystem::instance()->midiPlay()->playList(notesOf(QStringLiteral("A2")));
    form->playUserAnswer_clicked();
    QVERIFY(!TAudioSystem::instance()->midiPlay()->isPlaying());
}

void TstResultPage::customWidgetPages_data()
{
    // Which caption appears depends on the verdict. A given caption is used as it is; without one,
    // a wrong answer's message becomes the caption, unless it is empty or the generic
    // "Incorrect.". A correct answer's message is not used.
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("fixedHeight");
    QTest::addColumn<QString>("shownCaption"); // empty: the widget is the page
    QTest::addColumn<int>("stretch");
    QTest::addColumn<int>("alignment");

    const int topLeft = int(Qt::AlignLeft | Qt::AlignTop);
    QTest::newRow("correct without caption") << true << "Explained" << QString() << false << QString() << 0 << 0;
    QTest::newRow("wrong with the generic message") << false << "Incorrect." << QString() << false << QString() << 0 << 0;
    QTest::newRow("wrong without message") << false << QString() << QString() << false << QString() << 0 << 0;
    QTest::newRow("wrong with a message") << false << "Two notes were wrong." << QString() << false
                                          << "Two notes were wrong." << 0 << 0;
    QTest::newRow("caption given") << true << QString() << "Your chords" << false << "Your chords" << 0 << 0;
    // A widget with a fixed height gets the spare space in its layout cell (stretch 1) and sits at
    // the cell's top left, so it is not centred in the empty area.
    QTest::newRow("fixed height at the top left") << true << QString() << "Your chords" << true << "Your chords" << 1
                                                  << topLeft;
}

void TstResultPage::customWidgetPages()
{
    QFETCH(bool, correct);
    QFETCH(QString, message);
    QFETCH(QString, caption);
    QFETCH(bool, fixedHeight);
    QFETCH(QString, shownCaption);
    QFETCH(int, stretch);
    QFETCH(int, alignment);
    mDrill.correct = correct;
    mDrill.feedbackText = message;
    TResultForm *form = page();
    auto *widget = new QWidget;
    if (fixedHeight)
        widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Made as a child before the widget is handed over, so the view is already inside it when the
    // page takes it.
    auto *inner = new TNotation(widget);
    form->setCustomWidget(widget, caption);

    auto *pages = child<QStackedWidget>(form, "pages");
    QCOMPARE(pages->currentWidget(), form->customPage());
    // A custom page gives up the 400 minimum for the title and hides the notation zoom button.
    QCOMPARE(form->titleMinimumWidth(), 0);
    QVERIFY(child<QWidget>(form, "btnZoomInNotation")->isHidden());
    // Without a caption the drill's widget itself goes into the stack. With one, a wrapper page
    // holds the label at index 0 and the widget at index 1, so customPage() is then not the
    // widget.
    if (shownCaption.isEmpty()) {
        QCOMPARE(form->customPage(), widget);
    } else {
        QWidget *customPage = form->customPage();
        QCOMPARE(widget->parentWidget(), customPage);
        auto *label = customPage->findChild<QLabel *>(QStringLiteral("customWidgetCaption"));
        QVERIFY(label);
        QCOMPARE(label->text(), shownCaption);
        auto *layout = qobject_cast<QBoxLayout *>(customPage->layout());
        const int index = layout->indexOf(widget);
        QCOMPARE(index, 1);
        QCOMPARE(layout->stretch(index), stretch);
        QCOMPARE(int(layout->itemAt(index)->alignment()), alignment);
    }
    // Clicks in a view inside the widget reach the page.
    const TMidiPlayList notes = notesOf(QStringLiteral("B4"));
    form->setUserAnswerPlayback(inner, -1);
    form->setPlayNotes(&notes, nullptr, nullptr);
    Q_EMIT inner->Clicked();
    QCOMPARE(playedPitches(), QList<int>{71});
}

// Each call hands over a new widget: the page that held the last one goes, also when it
// was the drill's own widget.
void TstResultPage::secondCustomWidgetDeletesTheFirst()
{
    mDrill.correct = true;
    TResultForm *form = page();
    // The page takes over the widget, and the QPointer turns null on deletion, which makes the
    // moment of deletion visible.
    QPointer<QWidget> first = new QLabel(QStringLiteral("first"));
    form->setCustomWidget(first, QString());
    QCOMPARE(form->customPage(), first.data());
    auto *pages = child<QStackedWidget>(form, "pages");
    const int count = pages->count();

    QPointer<QWidget> second = new QLabel(QStringLiteral("second"));
    form->setCustomWidget(second, QStringLiteral("With a caption"));
    // The replaced widget is taken out at once, hidden and without a parent, but is deleted later.
    // Code still running inside it, such as its own signal handler, would find it alive until the
    // event loop gets to the deletion.
    QVERIFY(first);
    QVERIFY(first->isHidden());
    QCOMPARE(first->parent(), nullptr);
    // One page went out and one came in, so replaced pages do not pile up in the stack.
    QCOMPARE(pages->count(), count);
    runDeferredDeletes();
    QVERIFY(!first);
    QVERIFY(second);

    // This time the page is a wrapper with the widget inside. A reset alone, without a new widget,
    // must remove the wrapper, and the widget goes with it as its child.
    QPointer<QWidget> secondPage = form->customPage();
    page();
    runDeferredDeletes();
    QVERIFY(!secondPage);
    QVERIFY(!second);
    QCOMPARE(form->customPage(), nullptr);
}

void TstResultPage::scoreTwoStretch_data()
{
    QTest::addColumn<int>("layoutType");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::newRow("upper twice the lower") << 1 << 2 << 1;
    QTest::newRow("lower twice the upper") << 2 << 1 << 2;
    QTest::newRow("none") << 0 << 0 << 0;
    QTest::newRow("unknown type") << 7 << 0 << 0;
}

void TstResultPage::scoreTwoStretch()
{
    QFETCH(int, layoutType);
    QFETCH(int, top);
    QFETCH(int, bottom);
    TResultForm *form = page();
    // Starts from a different type so that the second call has work to do. For type 0 the views
    // first get 2 to 1, and the zeros expected afterwards show that the old stretch was cleared.
    form->setScoreTwoStretch(layoutType == 0 ? 1 : 0);
    form->setScoreTwoStretch(layoutType);
    auto *layout = qobject_cast<QBoxLayout *>(child<QWidget>(form, "scoreTwoScrolledFrame")->layout());
    QCOMPARE(layout->stretch(layout->indexOf(form->scoreTwoTop())), top);
    QCOMPARE(layout->stretch(layout->indexOf(form->scoreTwoBottom())), bottom);
}

void TstResultPage::scoreTwoBottomMarks_data()
{
    QTest::addColumn<bool>("showView");
    QTest::addColumn<bool>("showCaption");
    QTest::addColumn<bool>("viewShown");
    QTest::addColumn<bool>("marksShown");
    // The view follows showView alone, while the caption and icon appear if either flag is set.
    // This is why the first row expects marks although showCaption is false.
    QTest::newRow("view and marks") << true << false << true << true;
    QTest::newRow("marks without the view") << false << true << false << true;
    QTest::newRow("nothing below") << false << false << false << false;
}

void TstResultPage::scoreTwoBottomMarks()
{
    QFETCH(bool, showView);
    QFETCH(bool, showCaption);
    QFETCH(bool, viewShown);
    QFETCH(bool, marksShown);
    TResultForm *form = page();
    form->setScoreTwoBottomMarks(showView, showCaption);
    QCOMPARE(form->scoreTwoBottom()->isHidden(), !viewShown);
    QCOMPARE(child<QWidget>(form, "scoreTwoBottomCaption")->isHidden(), !marksShown);
    QCOMPARE(child<QWidget>(form, "scoreTwoBottomIcon")->isHidden(), !marksShown);
}

void TstResultPage::dialogEndings_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("ignoreSpace");
    // continued is the expected result of the dialog. Ignoring the space key affects Space only;
    // Return and Y still continue. Escape does not end the dialog at all, so that row, like the
    // ignored Space, needs the closing call in the timer.
    QTest::addColumn<bool>("continued");

    QTest::newRow("continue button") << "click" << false << true;
    QTest::newRow("Enter") << "enter" << false << true;
    QTest::newRow("Return while space is ignored") << "return" << true << true;
    QTest::newRow("Y") << "y" << false << true;
    QTest::newRow("Y while space is ignored") << "y" << true << true;
    QTest::newRow("Space") << "space" << false << true;
    QTest::newRow("Space while ignored, then close") << "space" << true << false;
    QTest::newRow("Escape, then close") << "escape" << false << false;
    QTest::newRow("close button") << "close" << false << false;
}

// Every way out stops what sounds; only continuing returns true, and the page leaves the
// dialog without a parent.
void TstResultPage::dialogEndings()
{
    QFETCH(QString, action);
    QFETCH(bool, ignoreSpace);
    QFETCH(bool, continued);
    TResultForm *form = page();
    form->setPlayAnswerSound(false);
    form->setIgnoreSpaceKey(ignoreSpace);
    form->showMessagePage(QStringLiteral("Done"), Qt::AlignLeft);
    form->showResult(QString(), QString());
    bool stillOpen = false;
    // Must be queued before showPage, which blocks until the dialog ends; the timer then fires
    // inside the dialog's own loop. Capturing the locals by reference works because this function
    // is still waiting in showPage at that time.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<TResultDesktopForm *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Qt delivers shortcuts such as Y only in the active window, and a window opened by a test
        // is not sure to be activated by the desktop.
        QApplication::setActiveWindow(dialog);
        TAudioSystem::instance()->midiPlay()->playList(notesOf(QStringLiteral("A2 B2 C3")));
        QPushButton *yes = form->yesButton();
        if (action == QLatin1String("click"))
            yes->click();
        else if (action == QLatin1String("enter"))
            QTest::keyClick(yes, Qt::Key_Enter);
        else if (action == QLatin1String("return"))
            QTest::keyClick(yes, Qt::Key_Return);
        else if (action == QLatin1String("y"))
            QTest::keyClick(yes, Qt::Key_Y);
        else if (action == QLatin1String("space"))
            QTest::keyClick(yes, Qt::Key_Space);
        else if (action == QLatin1String("escape"))
            QTest::keyClick(yes, Qt::Key_Escape);
        // A shortcut presses the button as an animated click, which the dialog's own loop
        // completes; a shortcut that missed leaves the dialog open until the guard closes it.
        if (action == QLatin1String("y") && yes->isDown()) {
            // With the dialog as context the timer is dropped when the dialog goes. If the guard
            // has to close it, showPage returns false and the first comparison fails. stillOpen
            // stays false on this path, which fits the Y rows, as both expect to continue.
            QTimer::singleShot(10000, dialog, &QWidget::close);
            return;
        }
        // Tells whether the action itself ended the dialog. The "close" action matches no branch
        // above, so the dialog is still open here and close() is the way out under test.
        stillOpen = dialog->isVisible();
        if (stillOpen)
            dialog->close();
    });


    const bool result = TResultDesktopForm::showPage(QStringLiteral(" "), form, true, nullptr);

    QCOMPARE(result, continued);
    // Without this, a dialog that Escape had closed would also return false and look right.
    QCOMPARE(stillOpen, !continued);
    // The notes started in the dialog would still sound had the way out not stopped them.
    QVERIFY(!TAudioSystem::instance()->midiPlay()->isPlaying());
    // A page still parented to the dialog would have been destroyed with it, and the shared page
    // is needed by the next test.
    QCOMPARE(form->parentWidget(), nullptr);
    QVERIFY(form->isHidden());
}

void TstResultPage::dialogCloseButtonOnlyWhenClosable()
{
    TResultForm *form = page();
    {
        // The dialog takes the page as its child while it lives and gives it back on destruction,
        // so the block's end is part of the test.
        TResultDesktopForm closable(QStringLiteral("Result"), form, true, nullptr);
        QVERIFY(closable.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(closable.windowTitle(), QStringLiteral("Result"));
        QCOMPARE(form->parentWidget(), &closable);
    }
    QCOMPARE(form->parentWidget(), nullptr);
    TResultDesktopForm fixed(QStringLiteral(" "), form, false, nullptr);
    QVERIFY(!fixed.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // testFlags needs all three flags to be set. CustomizeWindowHint switches off the default
    // title bar buttons, so the close button is absent unless its own hint is added.
    QVERIFY(fixed.windowFlags().testFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint));
}

void TstResultPage::drillInformationBehindThePassword_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("shown");
    QTest::newRow("password accepted") << true << 1;
    QTest::newRow("password refused") << false << 0;
}

void TstResultPage::drillInformationBehindThePassword()
{
    QFETCH(bool, accepted);
    QFETCH(int, shown);
    // The unary plus converts each lambda to a plain function pointer, which gives both branches
    // of the conditional the same type.
    TDrillSettings::setPasswordPrompt(accepted ? +[](QWidget *) { return true; } : +[](QWidget *) { return false; });
    mDrill.informationShown = 0;
    TResultForm *form = page();
    // Two key combinations are sent but the accepted row expects a count of 1, so just one of them
    // may open the information. With a refused password neither may.
    QTest::keyClick(form, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(form, Qt::Key_F12, Qt::ControlModifier);
    // Taken back before the comparison, because a failing QCOMPARE returns at once and would leave
    // the test's prompt in place for later tests.
    TDrillSettings::setPasswordPrompt(nullptr);
    QCOMPARE(mDrill.informationShown, shown);
}

void TstResultPage::twoScorePagePicture()
{
    mDrill.correct = false;
    TResultForm *form = page();
    form->setPlayAnswerSound(false);
    fillTwoScores(form);
    form->setScoreTwoMessageBottom(QStringLiteral("The last note should be F."));
    form->showResult(QString(), QStringLiteral("3/4"));
    form->show();
    // A host's layout never gives the page less than its minimum size hint; shown on its own, the
    // page would keep whatever minimum size an earlier host left, so the picture takes the hint itself.
    form->resize(form->preferredSize().expandedTo(form->minimumSizeHint()));
    // Lets the pending layout and resize events run, so the picture is not taken of a
    // half-arranged page.
    QCoreApplication::processEvents();
    // Checked before the pictures are compared, so a wrong size is reported as such and not as a
    // difference in the picture.
    QCOMPARE(form->size(), form->preferredSize().expandedTo(form->minimumSizeHint()));
    const QImage shot = form->grab().toImage();
    // The page is shared and would otherwise stay on screen after this test.
    form->hide();
    const QString problem = TReferencePicture::compare(shot, kdTestPath(KD_RESULT_REFERENCE_DIR),
                                                       QStringLiteral("two_score_page"));
    // The comparison returns a description of the mismatch, empty when the pictures agree, and the
    // description becomes the failure message.
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// Creates the application object that widgets need, then runs the slots. The .moc include below is
// required because the Q_OBJECT class is defined in a .cpp file and not in a header.
QTEST_MAIN(TstResultPage)
#include "tst_result_page.moc"
