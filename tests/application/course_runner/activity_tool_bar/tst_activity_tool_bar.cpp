/*
 * Qt Test cases that drive the activity toolbar from both ends and check what comes out of it.
 * Statuses built from short strings go in through setStatus(), and the tests read back visibility,
 * texts, check marks and enabled states from child widgets found by object name. In the other
 * direction, clicks and emitted signals must come out as toolbar signals and, once
 * setQuestionRunner() has connected a runner, reach its form and screen devices. Each test or data
 * row gets a new runner and toolbar from init(), and cleanup() destroys the toolbar before
 * finishing the runner. The toolbar is never shown, so visibility is asked relative to it.
 */
#include "application/course_runner/activity_tool_bar.h"
#include "../question_runner/question_runner_test_base.h"

#include "application/settings/program_settings.h"
#include "core/task_result.h"
#include "notation/widgets/tool_bar_tempo.h"
#include "topics/drill/desktop_screen_devices.h"
#include "widget/forms/dpi_scale.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

// The boxes, separators and buttons whose visibility a status decides.
const QStringList statusWidgets{
    QStringLiteral("levelBox"), QStringLiteral("levelUpDownBox"), QStringLiteral("textBox1Line"),
    QStringLiteral("textBox1"), QStringLiteral("timersLine"), QStringLiteral("timers"),
    QStringLiteral("textBox2Line"), QStringLiteral("textBox2"), QStringLiteral("tempoBoxLine"),
    QStringLiteral("tempoBox"), QStringLiteral("metronomeButton"), QStringLiteral("controllersBoxLine"),
    QStringLiteral("controllersBox"), QStringLiteral("speakersLine"), QStringLiteral("speakerButton"),
    QStringLiteral("midiMixerButton")};
// The order matters: visibleOf() and checkedOf() return names in the order of the list they are
// given, and the tests compare whole lists. Expected lists of controllers must follow this order
// too.
const QStringList controllerButtonNames{QStringLiteral("show_piano"), QStringLiteral("show_guitar"),
                                    QStringLiteral("show_solfege"), QStringLiteral("show_piano_roll")};
// The metronome and mixer come before the controllers, so an expected list of checked buttons can
// be extended with a controller name at its end.
const QStringList checkableButtons = QStringList{QStringLiteral("metronomeButton"), QStringLiteral("midiMixerButton")}
                                     + controllerButtonNames;

// A status from "field=text" and "flag" entries.
TActivityStatus statusOf(const QStringList &fields)
{
    // Pointers to members let one loop below fill any field by name. A lookup of a name that is
    // not in the table yields a null member pointer, which must not be dereferenced, so a field
    // has to be listed here before a test can name it.
    const QHash<QString, QString TActivityStatus::*> texts{
        {QStringLiteral("title"), &TActivityStatus::title},
        {QStringLiteral("subtitle"), &TActivityStatus::subtitle},
        {QStringLiteral("subtitleToolTip"), &TActivityStatus::subtitleToolTip},
        {QStringLiteral("countText"), &TActivityStatus::countText},
        {QStringLiteral("scoreText"), &TActivityStatus::scoreText},
        {QStringLiteral("requiredText"), &TActivityStatus::requiredText}};
    // Flags can only be switched on by an entry. A flag that is not named keeps the value of a
    // default constructed status, so tests express "off" by leaving the name out.
    const QHash<QString, bool TActivityStatus::*> flags{
        {QStringLiteral("showLevelButtons"), &TActivityStatus::showLevelButtons},
        {QStringLiteral("nextLevelEnabled"), &TActivityStatus::nextLevelEnabled},
        {QStringLiteral("previousLevelEnabled"), &TActivityStatus::previousLevelEnabled},
        {QStringLiteral("showTimers"), &TActivityStatus::showTimers},
        {QStringLiteral("showTempo"), &TActivityStatus::showTempo},
        {QStringLiteral("tempoEnabled"), &TActivityStatus::tempoEnabled},
        {QStringLiteral("showMetronome"), &TActivityStatus::showMetronome},
        {QStringLiteral("metronomeOn"), &TActivityStatus::metronomeOn},
        {QStringLiteral("showSpeaker"), &TActivityStatus::showSpeaker},
        {QStringLiteral("showMixer"), &TActivityStatus::showMixer},
        {QStringLiteral("restoreMixer"), &TActivityStatus::restoreMixer},
        {QStringLiteral("hideControllers"), &TActivityStatus::hideControllers}};
    TActivityStatus status;
    for (const QString &field : fields) {
        // Only the first '=' separates name from text, so later ones stay in the value:
        // "scoreText=Score: 0 / 0 = 0%" gives the field scoreText and the text "Score: 0 / 0 =
        // 0%".
        const int equals = field.indexOf(QLatin1Char('='));
        if (equals > 0)
            status.*texts.value(field.left(equals)) = field.mid(equals + 1);
        else
            status.*flags.value(field) = true;
    }
    return status;
}

// Finds a descendant by object name and type, at any depth. A wrong name or type ends the whole
// test program through qFatal(), so callers can use the result without a null check; this is also
// why it can be used in helpers, where QVERIFY could not stop the calling test.
template<typename T = QWidget>
T *child(const QWidget &bar, const QString &name)
{
    T *found = bar.findChild<T *>(name);
    if (!found)
        qFatal("the toolbar has no %s", qPrintable(name));
    return found;
}

// Keeps the names whose widgets would be visible if the toolbar were shown. isVisibleTo() also
// takes hidden parents below the toolbar into account, so a button inside a hidden box is left out
// even if it was not hidden itself.
QStringList visibleOf(const QWidget &bar, const QStringList &names)
{
    QStringList shown;
    for (const QString &name : names)
        if (child(bar, name)->isVisibleTo(&bar))
            shown.append(name);
    return shown;
}

// Looks at the check state alone, so a hidden button that is checked is still reported. Several
// tests depend on this to see states that the user cannot.
QStringList checkedOf(const QWidget &bar, const QStringList &names)
{
    QStringList checked;
    for (const QString &name : names)
        if (child<QToolButton>(bar, name)->isChecked())
            checked.append(name);
    return checked;
}

// Returns the text as it was set, with any markup still in it.
QString text(const QWidget &bar, const char *name)
{
    return child<QLabel>(bar, QLatin1String(name))->text();
}

// Written by recordSoundSettings() and reset in init(). They are globals because the opener is a
// plain function and has no test object to store its result in.
QWidget *soundSettingsParent = nullptr;
bool soundSettingsOpened = false;

// Takes the place of the real sound settings opener and only notes the call and its parent. The
// separate flag tells a call with a null parent from no call at all.
void recordSoundSettings(QWidget *parent)
{
    soundSettingsOpened = true;
    soundSettingsParent = parent;
}

} // namespace

// Qt Test runs the private slots as tests and pairs each name with the slot of the same name
// ending in _data, so both must be renamed together. initTestCase() runs once, while init() and
// cleanup() surround every data row, which keeps one row's clicks and statuses from reaching the
// next.
class TstActivityToolBar : public TQuestionRunnerTestBase
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void statusFields_data();
    void statusFields();
    void typedNamesDrawnAsTyped();
    void levelStatesKeptWithoutLevelButtons();
    void numbersKeepTheirRoom_data();
    void numbersKeepTheirRoom();
    void restoredMixer_data();
    void restoredMixer();
    void controllerButtons_data();
    void controllerButtons();
    void timers_data();
    void timers();
    void productIcons_data();
    void productIcons();
    void widgetSignals_data();
    void widgetSignals();
    void relaysReachTheForm_data();
    void relaysReachTheForm();
    void runnerConnectionsMove();

private:
    // The runner on mHost with a drill of the topic whose questions are all generated, a
    // first question started and the toolbar connected to it.
    bool startConnected(TTaskResult &result);

    // Replaced in init() for every row. It starts without a runner; tests that need one call
    // startConnected() or setQuestionRunner() themselves.
    std::unique_ptr<TActivityToolBar> mBar;
};

void TstActivityToolBar::initTestCase()
{
    QString error;
    QVERIFY2(openFixture(error), qPrintable(error));
}

// Runs before each data row. The recorded sound settings call is cleared here, so a call seen in a
// test was made by that test.
void TstActivityToolBar::init()
{
    startRunner();
    mBar = std::make_unique<TActivityToolBar>();
    soundSettingsOpened = false;
    soundSettingsParent = nullptr;
}

void TstActivityToolBar::cleanup()
{
    // The opener is set through a static function and would outlast the test that installed it, so
    // it is removed here even for tests that never set one.
    TDrillForm::setSoundSettingsOpener(nullptr);
    // The toolbar goes while the runner it may be connected to still exists; finishRunner() then
    // reports anything left wrong as text, and an empty string means success.
    mBar.reset();
    const QString problems = finishRunner();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

// Connects the toolbar only after the question has started. On failure it returns false with the
// toolbar unconnected, and the caller reports the reason from result.
bool TstActivityToolBar::startConnected(TTaskResult &result)
{
    if (!startGenerated(result))
        return false;
    mBar->setQuestionRunner(mRunner.get());
    return true;
}

// Each row names the fields of one status and everything that must follow from it. The visible
// lists are written in the order of statusWidgets, which is why the controllers stand before the
// speaker and mixer entries but after all others.
void TstActivityToolBar::statusFields_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QStringList>("enabled"); // of btnNextLevel, btnPreviousLevel, tempo

    const QString level = QStringLiteral("levelBox");
    const QStringList controllers{QStringLiteral("controllersBoxLine"), QStringLiteral("controllersBox")};
    const QStringList levelButtons{QStringLiteral("btnNextLevel"), QStringLiteral("btnPreviousLevel")};
    // Even an empty status leaves the level box and the controllers showing. Both level buttons
    // count as enabled although no flag says so, because their states are applied only together
    // with showLevelButtons; the tempo control is disabled because tempoEnabled is off.
    QTest::newRow("empty") << QStringList() << (QStringList{level} + controllers) << QStringList() << levelButtons;
    QTest::newRow("every text")
        << QStringList{"title=Intervals", "subtitle=Entry 2 - Thirds", "subtitleToolTip=Major and minor thirds",
                       "countText=Question: 3 / 10", "scoreText=Score: 2", "requiredText=Required: 75%"}
        << (QStringList{level, "textBox1Line", "textBox1", "textBox2Line", "textBox2"} + controllers) << QStringList()
        << levelButtons;
    // One of the two texts is enough to show the first text box with its separator, and a score of
    // 0 is a text like any other.
    QTest::newRow("score alone") << QStringList{"scoreText=Score: 0"}
                                 << (QStringList{level, "textBox1Line", "textBox1"} + controllers) << QStringList()
                                 << levelButtons;
    // With the level buttons shown the flags do count: nextLevelEnabled is missing, so only the
    // previous button stays enabled.
    QTest::newRow("level buttons") << QStringList{"showLevelButtons", "previousLevelEnabled"}
                                   << (QStringList{level, "levelUpDownBox"} + controllers) << QStringList()
                                   << QStringList{"btnPreviousLevel"};
    QTest::newRow("timers") << QStringList{"showTimers"} << (QStringList{level, "timersLine", "timers"} + controllers)
                            << QStringList() << levelButtons;
    QTest::newRow("tempo and metronome")
        << QStringList{"showTempo", "tempoEnabled", "showMetronome", "metronomeOn"}
        << (QStringList{level, "tempoBoxLine", "tempoBox", "metronomeButton"} + controllers)
        << QStringList{"metronomeButton"} << (levelButtons + QStringList{"tempo"});
    // The metronome button is checked from metronomeOn even while it is hidden, so the check state
    // is right when a later status shows it.
    QTest::newRow("tempo disabled, no metronome") << QStringList{"showTempo", "metronomeOn"}
                                                  << (QStringList{level, "tempoBoxLine", "tempoBox"} + controllers)
                                                  << QStringList{"metronomeButton"} << levelButtons;
    // The metronome belongs to the tempo box: asking for it without showTempo shows neither the
    // box nor the button.
    QTest::newRow("metronome without tempo") << QStringList{"showMetronome"} << (QStringList{level} + controllers)
                                             << QStringList() << levelButtons;
    // The separator before the sound buttons appears when either of them is shown, as this row and
    // the next prove one at a time.
    QTest::newRow("speaker") << QStringList{"showSpeaker"}
                             << (QStringList{level} + controllers + QStringList{"speakersLine", "speakerButton"})
                             << QStringList() << levelButtons;
    QTest::newRow("mixer") << QStringList{"showMixer"}
                           << (QStringList{level} + controllers + QStringList{"speakersLine", "midiMixerButton"})
                           << QStringList() << levelButtons;
    QTest::newRow("controllers hidden") << QStringList{"hideControllers"} << QStringList{level} << QStringList()
                                        << levelButtons;
}

void TstActivityToolBar::statusFields()
{
    QFETCH(QStringList, fields);
    QFETCH(QStringList, visible);
    QFETCH(QStringList, checked);
    QFETCH(QStringList, enabled);
    // Earlier choices the status must undo: a checked controller and mixer button.
    child<QToolButton>(*mBar, QStringLiteral("show_guitar"))->setChecked(true);
    const TActivityStatus status = statusOf(fields);
    // Created after the preparation above and before setStatus(), so it counts only what the
    // status itself causes.
    QSignalSpy mixer(mBar.get(), &TActivityToolBar::mixerButtonClicked);

    mBar->setStatus(status);

    QCOMPARE(visibleOf(*mBar, statusWidgets), visible);
    QCOMPARE(text(*mBar, "activityLine1"), status.title);
    QCOMPARE(text(*mBar, "activityLine2"), status.subtitle);
    QCOMPARE(child(*mBar, QStringLiteral("activityLine2"))->toolTip(), status.subtitleToolTip);
    // Tool tips of an inactive window are normally suppressed. The attribute that lifts this must
    // be on exactly when there is a subtitle tool tip to show.
    QCOMPARE(mBar->testAttribute(Qt::WA_AlwaysShowToolTips), !status.subtitleToolTip.isEmpty());
    QCOMPARE(text(*mBar, "textBox1Line1"), status.countText);
    QCOMPARE(text(*mBar, "textBox1Line2"), status.scoreText);
    QCOMPARE(text(*mBar, "textBox2Line1"), QString());
    QCOMPARE(text(*mBar, "textBox2Line2"), status.requiredText);

    const QStringList controllersShown = status.hideControllers ? QStringList() : controllerButtonNames;
    QCOMPARE(visibleOf(*mBar, controllerButtonNames), controllersShown);
    // The guitar button checked at the start keeps its check mark unless the status hides the
    // controllers, which clears it. Appending keeps the list in the order of checkableButtons: the
    // metronome row then expects metronomeButton, show_guitar.
    if (!status.hideControllers)
        checked.append(QStringLiteral("show_guitar"));
    QCOMPARE(checkedOf(*mBar, checkableButtons), checked);
    // Collected in the order next, previous, tempo, which the enabled column must follow.
    // isEnabledTo() ignores the state of the toolbar itself.
    QStringList enabledNow;
    for (const QString &name : {QStringLiteral("btnNextLevel"), QStringLiteral("btnPreviousLevel"), QStringLiteral("tempo")})
        if (child(*mBar, name)->isEnabledTo(mBar.get()))
            enabledNow.append(name);
    QCOMPARE(enabledNow, enabled);
    // No row here asks for restoreMixer, and without it a status must not send the mixer signal;
    // otherwise every new question could open or close the mixer.
    QCOMPARE(mixer.size(), 0);

    // Whatever it shows, the toolbar is as tall as with every box shown: the level buttons'
    // two rows are kept when a status hides them.
    TActivityToolBar everything;
    // The reference has every optional box on, controllers included since hideControllers is not
    // named. Equal height hints mean that nothing below the toolbar moves when a status shows or
    // hides boxes.
    everything.setStatus(statusOf({"title=Intervals", "subtitle=Thirds", "countText=Question: 3 / 10",
                                   "scoreText=Score: 2", "requiredText=Required: 75%", "showLevelButtons",
                                   "showTimers", "showTempo", "showMetronome", "showSpeaker", "showMixer"}));
    QCOMPARE(mBar->sizeHint().height(), everything.sizeHint().height());
}

// A test or entry named with markup is drawn as typed in the header: its tags take their
// room on the line, as rich text they would take none.
void TstActivityToolBar::typedNamesDrawnAsTyped()
{
    mBar->setStatus(statusOf({"title=Term 1 Test & <b>7B</b>", "subtitle=Entry 1 / 2 - <i>Seconds</i>"}));
    for (const QString &name : {QStringLiteral("activityLine1"), QStringLiteral("activityLine2")}) {
        auto *label = mBar->findChild<QLabel *>(name);
        QVERIFY(label);
        // The label's margin lies on both sides of the text, so it is taken off twice to leave the
        // width of the text alone.
        const int drawn = label->sizeHint().width() - 2 * label->margin();
        // horizontalAdvance() measures the string with its tags as plain characters. A label that
        // read them as markup would ask for less than that and fail.
        QVERIFY2(drawn >= label->fontMetrics().horizontalAdvance(label->text()),
                 qPrintable(QStringLiteral("%1 for \"%2\"").arg(drawn).arg(label->text())));
    }
}

// The second status carries the opposite of the first in both flags but does not show the level
// buttons. If its flags were applied anyway, both buttons would flip, so each of the last two
// checks would notice it.
void TstActivityToolBar::levelStatesKeptWithoutLevelButtons()
{
    mBar->setStatus(statusOf({"showLevelButtons", "nextLevelEnabled"}));
    mBar->setStatus(statusOf({"previousLevelEnabled"}));

    QVERIFY(!child(*mBar, QStringLiteral("levelUpDownBox"))->isVisibleTo(mBar.get()));
    QVERIFY(child(*mBar, QStringLiteral("btnNextLevel"))->isEnabledTo(mBar.get()));
    QVERIFY(!child(*mBar, QStringLiteral("btnPreviousLevel"))->isEnabledTo(mBar.get()));
}

// The rows cover growth and shrinking: 0% to 100% adds two digits, question 9 to 10 adds one, and
// 100% to 99% loses one. Each list must end with the scoreText entry, because the test reads the
// expected score from the last one.
void TstActivityToolBar::numbersKeepTheirRoom_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("first answer") << QStringList{"countText=Questions: 0", "scoreText=Score: 0 / 0 = 0%"}
                                  << QStringList{"countText=Questions: 1", "scoreText=Score: 1 / 1 = 100%"};
    QTest::newRow("tenth question") << QStringList{"countText=Question: 9 / 10", "scoreText=Score: 8"}
                                    << QStringList{"countText=Question: 10 / 10", "scoreText=Score: 9"};
    QTest::newRow("score falls") << QStringList{"countText=Questions: 100", "scoreText=Score: 100 / 100 = 100%"}
                                 << QStringList{"countText=Questions: 101", "scoreText=Score: 100 / 101 = 99%"};
}

// The count and score box keeps its width while the numbers in it change, so that the tempo
// control and the buttons after it stay under the pointer from one question to the next.
void TstActivityToolBar::numbersKeepTheirRoom()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    // Both statuses share these fields, so a change in width can come only from the count and
    // score texts.
    const QStringList shown{"title=Chords", "subtitle=Custom Level", "showTempo", "showSpeaker"};
    mBar->setStatus(statusOf(shown + before));
    QWidget *box = child(*mBar, QStringLiteral("textBox1"));
    // The size hint is used because the toolbar is never shown and its boxes have no laid out
    // width to compare.
    const int width = box->sizeHint().width();
    // The texts fit in the room kept for them.
    for (const char *name : {"textBox1Line1", "textBox1Line2"}) {
        const auto *label = child<QLabel>(*mBar, QLatin1String(name));
        QVERIFY(label->minimumWidth() >= label->sizeHint().width());
    }

    mBar->setStatus(statusOf(shown + after));
    // Cuts the value after the first '=', as statusOf() does, and checks that the new text has
    // really arrived. Without this, a status that was ignored would also keep the width and pass.
    QCOMPARE(text(*mBar, "textBox1Line2"), after.constLast().mid(after.constLast().indexOf(QLatin1Char('=')) + 1));
    QCOMPARE(box->sizeHint().width(), width);
}

// The button is checked before each status, so "restored off" must actively uncheck it and send
// false, while "not restored" must leave it checked and send nothing even though mixerOn is false.
void TstActivityToolBar::restoredMixer_data()
{
    QTest::addColumn<bool>("mixerOn");
    QTest::addColumn<bool>("restore");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QVariantList>("emitted");

    QTest::newRow("restored on") << true << true << true << QVariantList{true};
    QTest::newRow("restored off") << false << true << false << QVariantList{false};
    QTest::newRow("not restored") << false << false << true << QVariantList();
}

void TstActivityToolBar::restoredMixer()
{
    QFETCH(bool, mixerOn);
    QFETCH(bool, restore);
    QFETCH(bool, checked);
    QFETCH(QVariantList, emitted);
    auto *button = child<QToolButton>(*mBar, QStringLiteral("midiMixerButton"));
    // Sets a state that may differ from mixerOn, which is the remembered choice a restoring status
    // goes by. The spy is created afterwards and does not see this preparation.
    button->setChecked(true);
    mBar->mixerOn = mixerOn;
    QSignalSpy mixer(mBar.get(), &TActivityToolBar::mixerButtonClicked);

    mBar->setStatus(statusOf(restore ? QStringList{"showMixer", "restoreMixer"} : QStringList{"showMixer"}));

    QCOMPARE(button->isChecked(), checked);
    // Gathers the argument of every emission, so one comparison checks both the value and how
    // often the signal was sent: one entry when restoring, an empty list otherwise.
    QVariantList sent;
    for (const QList<QVariant> &arguments : mixer)
        sent.append(arguments.at(0));
    QCOMPARE(sent, emitted);

    // Restoring without showing the mixer does nothing.
    mixer.clear();
    mBar->setStatus(statusOf({"restoreMixer"}));
    QCOMPARE(mixer.size(), 0);
}

// The current column holds 0 for piano, 1 for guitar, 2 for solfege and 4 for piano roll. The
// value 3 is a device without a button and -1 is no device, so in both cases no button may be
// checked.
void TstActivityToolBar::controllerButtons_data()
{
    QTest::addColumn<QList<bool>>("flags"); // piano, guitar, solfege, piano roll
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<QStringList>("checked");

    QTest::newRow("piano and guitar, guitar current")
        << QList<bool>{true, true, false, false} << 1 << QStringList{"show_piano", "show_guitar"}
        << QStringList{"show_guitar"};
    QTest::newRow("piano roll current") << QList<bool>{false, false, true, true} << 4
                                        << QStringList{"show_solfege", "show_piano_roll"}
                                        << QStringList{"show_piano_roll"};
    // Checking and showing are independent: current is 2 while only the piano is offered, so the
    // solfege button is checked although it is hidden.
    QTest::newRow("current one hidden") << QList<bool>{true, false, false, false} << 2 << QStringList{"show_piano"}
                                        << QStringList{"show_solfege"};
    QTest::newRow("MIDI device current") << QList<bool>{true, true, true, true} << 3 << controllerButtonNames
                                         << QStringList();
    QTest::newRow("none") << QList<bool>{false, false, false, false} << -1 << QStringList() << QStringList();
}

void TstActivityToolBar::controllerButtons()
{
    QFETCH(QList<bool>, flags);
    QFETCH(int, current);
    QFETCH(QStringList, visible);
    QFETCH(QStringList, checked);
    // Starts from a hidden box, so a row that offers a button proves that the call shows the box
    // again. The piano is then checked to prove that an old check mark is cleared when another
    // device, or none, is current.
    mBar->setStatus(statusOf({"hideControllers"}));
    child<QToolButton>(*mBar, QStringLiteral("show_piano"))->setChecked(true);

    mBar->setControllerButtons(flags.at(0), flags.at(1), flags.at(2), flags.at(3), current);

    QCOMPARE(visibleOf(*mBar, controllerButtonNames), visible);
    QCOMPARE(checkedOf(*mBar, controllerButtonNames), checked);
    // The box and its separator follow the four flags together: one true flag is enough to show
    // both, and the current device has no say in it.
    const bool boxShown = flags.contains(true);
    QCOMPARE(child(*mBar, QStringLiteral("controllersBox"))->isVisibleTo(mBar.get()), boxShown);
    QCOMPARE(child(*mBar, QStringLiteral("controllersBoxLine"))->isVisibleTo(mBar.get()), boxShown);
}

// The entry column chooses which of the two timers is changed. An empty html means the setter is
// called without an argument.
void TstActivityToolBar::timers_data()
{
    QTest::addColumn<bool>("entry");
    QTest::addColumn<QString>("html");

    QTest::newRow("whole, plain") << false << QStringLiteral("12:05");
    QTest::newRow("whole, rich") << false << QStringLiteral("<b style=\"color:red\">0:59</b>");
    QTest::newRow("whole, cleared") << false << QString();
    QTest::newRow("entry, plain") << true << QStringLiteral("1:30");
    QTest::newRow("entry, cleared") << true << QString();
}

void TstActivityToolBar::timers()
{
    QFETCH(bool, entry);
    QFETCH(QString, html);
    mBar->setStatus(statusOf({"showTimers"}));
    // Both timers get different texts first. Clearing then has something to remove, and a setter
    // that wrote to the wrong label would be noticed in the other one.
    mBar->setWholeTimer(QStringLiteral("9:99"));
    mBar->setEntryTimer(QStringLiteral("8:88"));

    // The call without an argument is made on purpose for empty rows, so the default argument is
    // tested as the way to clear a timer.
    if (entry)
        html.isEmpty() ? mBar->setEntryTimer() : mBar->setEntryTimer(html);
    else
        html.isEmpty() ? mBar->setWholeTimer() : mBar->setWholeTimer(html);

    auto *changed = child<QLabel>(*mBar, QLatin1String(entry ? "entryTimer" : "wholeTimer"));
    auto *other = child<QLabel>(*mBar, QLatin1String(entry ? "wholeTimer" : "entryTimer"));
    QCOMPARE(changed->text(), html);
    QCOMPARE(other->text(), QLatin1String(entry ? "9:99" : "8:88"));
    // A timer's image is shown only while it has a text. The other timer keeps both its text and
    // image, and the surrounding box stays visible even when one timer is cleared.
    QCOMPARE(child(*mBar, QLatin1String(entry ? "entryTimerImage" : "wholeTimerImage"))->isVisibleTo(mBar.get()),
             !html.isEmpty());
    QVERIFY(child(*mBar, QLatin1String(entry ? "wholeTimerImage" : "entryTimerImage"))->isVisibleTo(mBar.get()));
    QVERIFY(child(*mBar, QStringLiteral("timers"))->isVisibleTo(mBar.get()));
}

// Of the numbers tried, only 1 selects the "yar" images; 0, 2 and 5 lead to "zen". The product
// string is the suffix of the image file names in the test.
void TstActivityToolBar::productIcons_data()
{
    QTest::addColumn<int>("appNum");
    QTest::addColumn<QString>("product");

    QTest::newRow("administration") << 0 << QStringLiteral("zen");
    QTest::newRow("sibling product") << 1 << QStringLiteral("yar");
    QTest::newRow("tutor") << 2 << QStringLiteral("zen");
    QTest::newRow("last number") << 5 << QStringLiteral("zen");
}

void TstActivityToolBar::productIcons()
{
    QFETCH(int, appNum);
    QFETCH(QString, product);
    // The settings are shared by the whole program. A copy is kept and put back right after the
    // toolbar is built, before the first check, because a failing check returns at once and would
    // leave the changed application number to later tests.
    const TProgramSettings saved = *TProgramSettings::instance();
    TProgramSettings::instance()->initApplication(appNum, TProgramSettings::appNameFor(appNum));
    // A toolbar of its own is needed: mBar was built in init() under the saved settings, and the
    // images compared here must be picked during construction, while appNum is in force.
    TActivityToolBar bar;
    TProgramSettings::setInstance(saved);

    // Draws the expected file through QIcon at the same size as the button's icon, so both images
    // are rendered the same way and can be compared pixel by pixel.
    const auto image = [](const QString &file) {
        return QIcon(QStringLiteral(":/images/activity_toolbar/") + file).pixmap(24, 24).toImage();
    };
    const QImage clock = child<QLabel>(bar, QStringLiteral("wholeTimerImage"))->pixmap().toImage();
    QVERIFY(!clock.isNull());
    // QImage treats images of different formats as unequal even when they look the same, so both
    // sides are brought to one format first.
    QCOMPARE(clock.convertToFormat(QImage::Format_ARGB32),
             QPixmap(QStringLiteral(":/images/activity_toolbar/clock_%1.svg").arg(product))
                 .toImage()
                 .convertToFormat(QImage::Format_ARGB32));

    // Each of the four modes comes from its own file; "on" images carry the product's colour.
    auto *metronome = child<QToolButton>(bar, QStringLiteral("metronomeButton"));
    const QIcon icon = metronome->icon();
    // The icon size follows the screen scale: 24 at a scale of 1, 36 at 1.5. The images below are
    // still compared at 24 because pixmap() is asked for that size.
    QCOMPARE(metronome->iconSize(), QSize(qRound(24 * dpiScaleForWidget(&bar)), qRound(24 * dpiScaleForWidget(&bar))));
    QCOMPARE(icon.pixmap(24, 24, QIcon::Normal, QIcon::Off).toImage(), image(QStringLiteral("btn_metronome_off.svg")));
    QCOMPARE(icon.pixmap(24, 24, QIcon::Normal, QIcon::On).toImage(),
             image(QStringLiteral("btn_metronome_on_%1.svg").arg(product)));
    QCOMPARE(icon.pixmap(24, 24, QIcon::Active, QIcon::Off).toImage(),
             image(QStringLiteral("btn_metronome_over_%1.svg").arg(product)));
    QCOMPARE(icon.pixmap(24, 24, QIcon::Disabled, QIcon::Off).toImage(),
             image(QStringLiteral("btn_metronome_disabled.svg")));
    QCOMPARE(child<QToolButton>(bar, QStringLiteral("speakerButton"))
                 ->icon()
                 .pixmap(24, 24, QIcon::Normal, QIcon::Off)
                 .toImage(),
             image(QStringLiteral("btn_speaker_%1.svg").arg(product)));
}

// SIGNAL() turns each signature into a string, so the signal can be a column of the table. The
// controller numbers are the same as in controllerButtons_data(), with piano roll as 4. The
// metronome and mixer rows expect true because a first click turns an unchecked button on.
void TstActivityToolBar::widgetSignals_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QVariantList>("arguments");

    QTest::newRow("metronome") << QStringLiteral("metronomeButton") << QByteArray(SIGNAL(metronomeToggled(bool)))
                               << QVariantList{true};
    QTest::newRow("tempo") << QStringLiteral("tempo") << QByteArray(SIGNAL(userSetTempo(int))) << QVariantList{132};
    QTest::newRow("next level") << QStringLiteral("btnNextLevel") << QByteArray(SIGNAL(nextLevel()))
                                << QVariantList();
    QTest::newRow("previous level") << QStringLiteral("btnPreviousLevel") << QByteArray(SIGNAL(previousLevel()))
                                    << QVariantList();
    QTest::newRow("piano") << QStringLiteral("show_piano") << QByteArray(SIGNAL(controllerButtonSelected(int)))
                           << QVariantList{0};
    QTest::newRow("guitar") << QStringLiteral("show_guitar") << QByteArray(SIGNAL(controllerButtonSelected(int)))
                            << QVariantList{1};
    QTest::newRow("solfege") << QStringLiteral("show_solfege") << QByteArray(SIGNAL(controllerButtonSelected(int)))
                             << QVariantList{2};
    QTest::newRow("piano roll") << QStringLiteral("show_piano_roll")
                                << QByteArray(SIGNAL(controllerButtonSelected(int))) << QVariantList{4};
    QTest::newRow("speaker") << QStringLiteral("speakerButton") << QByteArray(SIGNAL(speakerButtonClicked()))
                             << QVariantList();
    QTest::newRow("mixer") << QStringLiteral("midiMixerButton") << QByteArray(SIGNAL(mixerButtonClicked(bool)))
                           << QVariantList{true};
}

void TstActivityToolBar::widgetSignals()
{
    QFETCH(QString, widget);
    QFETCH(QByteArray, signal);
    QFETCH(QVariantList, arguments);
    // The spy looks the signal up by its text when it is created, so a signature changed in the
    // toolbar shows up here at run time and not when compiling.
    QSignalSpy spy(mBar.get(), signal.constData());
    QSignalSpy mixer(mBar.get(), &TActivityToolBar::mixerButtonClicked);

    // The tempo control is no button, so its own signal is emitted in place of a click. For any
    // other widget the cast gives null. click() does nothing on a disabled button, so those rows
    // also need their buttons to be enabled before any status is set.
    if (auto *tempo = qobject_cast<TToolBarTempo *>(child(*mBar, widget)))
        emit tempo->userSetTempo(arguments.at(0).toInt());
    else
        child<QToolButton>(*mBar, widget)->click();

    QCOMPARE(spy.size(), 1);
    QCOMPARE(QVariantList(spy.at(0).cbegin(), spy.at(0).cend()), arguments);
    const bool mixerButton = widget == QLatin1String("midiMixerButton");
    // Only the mixer button may change the remembered choice, which is false in a new toolbar. The
    // other rows prove that their clicks neither alter it nor send the mixer signal.
    QCOMPARE(mBar->mixerOn, mixerButton);
    QCOMPARE(mixer.size(), mixerButton ? 1 : 0);
}

// The relay value selects a branch in the test by exact comparison, so a new row needs a branch of
// the same name.
void TstActivityToolBar::relaysReachTheForm_data()
{
    QTest::addColumn<QString>("relay");

    QTest::newRow("tempo") << QStringLiteral("tempo");
    QTest::newRow("metronome") << QStringLiteral("metronome");
    QTest::newRow("sound settings") << QStringLiteral("speaker");
    QTest::newRow("mixer, then hidden by the runner") << QStringLiteral("mixer");
    QTest::newRow("controller") << QStringLiteral("controller");
}

// Follows a command all the way from the widget, through the toolbar's signal and the connected
// runner, to where it takes effect: the form, the drill, the sound settings opener, the mixer
// window or the screen devices.
void TstActivityToolBar::relaysReachTheForm()
{
    QFETCH(QString, relay);
    TTaskResult result;
    QVERIFY2(startConnected(result), qPrintable(result.fullMessage()));
    TDrillForm *form = mRunner->currentForm();
    QVERIFY(form);

    if (relay == QLatin1String("tempo")) {
        emit child<TToolBarTempo>(*mBar, QStringLiteral("tempo"))->userSetTempo(84);
        QCOMPARE(form->questionTempo, 84);
    } else if (relay == QLatin1String("metronome")) {
        auto *button = child<QToolButton>(*mBar, QStringLiteral("metronomeButton"));
        button->click();
        QVERIFY(mDrill->useMetronome);
        // A second click must switch it off again, which proves that the button's state is passed
        // on and not just that it was pressed.
        button->click();
        QVERIFY(!mDrill->useMetronome);
    } else if (relay == QLatin1String("speaker")) {
        TDrillForm::setSoundSettingsOpener(recordSoundSettings);
        child<QToolButton>(*mBar, QStringLiteral("speakerButton"))->click();
        QVERIFY(soundSettingsOpened);
        // The settings must open over the runner's host widget, not over the toolbar whose button
        // was clicked.
        QCOMPARE(soundSettingsParent, mHost.get());
    } else if (relay == QLatin1String("mixer")) {
        QWidget mixerWindow;
        form->setMixerWidget(&mixerWindow);
        auto *button = child<QToolButton>(*mBar, QStringLiteral("midiMixerButton"));
        button->click();
        QVERIFY(mixerWindow.isVisible());
        // The runner puts the mixer away between questions; the button follows and the
        // user's choice stays for the next status that restores it.
        mRunner->hideControllers();
        QVERIFY(!mixerWindow.isVisible());
        // The button and the remembered choice now differ on purpose: the button shows that the
        // window is hidden, while mixerOn still says the user wants it.
        QVERIFY(!button->isChecked());
        QVERIFY(mBar->mixerOn);
        // Restoring goes by mixerOn, so the button is checked again and the mixer signal brings
        // the window back without a click.
        mBar->setStatus(statusOf({"showMixer", "restoreMixer"}));
        QVERIFY(button->isChecked());
        QVERIFY(mixerWindow.isVisible());
        // The form is given a pointer to a local widget, so it has to let go of it before the
        // widget is destroyed at the end of this branch.
        form->setMixerWidget(nullptr);
    } else if (relay == QLatin1String("controller")) {
        auto *devices = qobject_cast<TDesktopScreenDevices *>(mRunner->controllerOwner());
        QVERIFY(devices);
        child<QToolButton>(*mBar, QStringLiteral("show_solfege"))->click();
        QCOMPARE(devices->current(), int(TScreenDevices::SolfegeLadder));
        // The devices answer with the buttons they offer and the current one.
        QVERIFY(child<QToolButton>(*mBar, QStringLiteral("show_solfege"))->isChecked());
        // Emitted by hand to stand for an offer of one device. The toolbar must take over both
        // parts of it: the other three buttons disappear and the check mark moves from solfege to
        // piano.
        emit devices->setControllerButtons(true, false, false, false, TScreenDevices::Piano);
        QCOMPARE(visibleOf(*mBar, controllerButtonNames), QStringList{"show_piano"});
        QCOMPARE(checkedOf(*mBar, controllerButtonNames), QStringList{"show_piano"});
    } else {
        // Catches a row whose relay name matches no branch, which would otherwise pass without
        // testing anything.
        QFAIL("unknown relay");
    }
}

void TstActivityToolBar::runnerConnectionsMove()
{
    // A second runner on the same session and host, so the two differ only in which of them the
    // toolbar is connected to.
    TQuestionRunner other(mSession.get(), mHost.get(), mHost.get(), nullptr);
    QSignalSpy mixer(mBar.get(), &TActivityToolBar::mixerButtonClicked);
    const auto buttonsOffered = [this] { return visibleOf(*mBar, controllerButtonNames); };

    // Set twice, connected once.
    mBar->setQuestionRunner(mRunner.get());
    mBar->setQuestionRunner(mRunner.get());
    // The runner's request to hide the mixer comes out as one mixer signal of the toolbar. Had the
    // second call connected it again, the count would be 2.
    emit mRunner->hideMidiMixer();
    QCOMPARE(mixer.size(), 1);

    // Another runner takes every connection, its devices' too.
    mBar->setQuestionRunner(&other);
    mixer.clear();
    emit mRunner->hideMidiMixer();
    // The former runner's devices offer only the guitar. All four buttons staying visible shows
    // that the offer was not heard.
    emit mRunner->controllerOwner()->setControllerButtons(false, true, false, false, 1);
    QCOMPARE(mixer.size(), 0);
    QCOMPARE(buttonsOffered(), controllerButtonNames);
    emit other.hideMidiMixer();
    emit other.controllerOwner()->setControllerButtons(false, false, true, false, 2);
    QCOMPARE(mixer.size(), 1);
    QCOMPARE(buttonsOffered(), QStringList{"show_solfege"});

    // The toolbar's commands reach only the current runner's devices.
    auto *oldDevices = qobject_cast<TDesktopScreenDevices *>(mRunner->controllerOwner());
    auto *newDevices = qobject_cast<TDesktopScreenDevices *>(other.controllerOwner());
    QVERIFY(oldDevices && newDevices);
    // Remembered so that the old devices can be checked for no change, whatever device they were
    // on.
    const int oldCurrent = oldDevices->current();
    emit mBar->controllerButtonSelected(TScreenDevices::Guitar);
    QCOMPARE(oldDevices->current(), oldCurrent);
    QCOMPARE(newDevices->current(), int(TScreenDevices::Guitar));

    // A destroyed runner leaves the toolbar free for the next; null drops the connections.
    mBar->setQuestionRunner(mRunner.get());
    // Destroys the runner while the toolbar is still connected to it. The next setQuestionRunner()
    // must cope with a previous runner that no longer exists, and the single mixer signal
    // afterwards shows that the new one is connected exactly once.
    mRunner.reset();
    mBar->setQuestionRunner(&other);
    mixer.clear();
    emit other.hideMidiMixer();
    QCOMPARE(mixer.size(), 1);
    // Passing null is the way to disconnect without a successor. After it the runner still exists
    // and emits, but nothing arrives.
    mBar->setQuestionRunner(nullptr);
    mixer.clear();
    emit other.hideMidiMixer();
    QCOMPARE(mixer.size(), 0);
}

// With Qt Widgets in use, this main function creates the QApplication that widgets need before any
// test runs. The moc output is included below because a class with Q_OBJECT is declared in this
// source file and not in a header.
QTEST_MAIN(TstActivityToolBar)

#include "tst_activity_tool_bar.moc"
