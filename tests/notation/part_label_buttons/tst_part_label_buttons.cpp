/*
 * Checks the TPartLabelButtons strip from outside: a test sets partIndex or widgetType and calls
 * setPart, clicks buttons by object name or uses the setters, then compares button states, state()
 * and the signals sent. TSignalLog turns a signal into a line of text, so one list comparison
 * covers which signals came, their arguments and their order. It is connected after the set-up,
 * which keeps earlier signals out of the list. Voices are numbered 0 and 1, with -1 for both. Mode
 * 0 offers play buttons, mode 1 view buttons, and mode 2 view and edit buttons.
 */
#include "notation/controls/part_label_buttons.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QToolButton>

namespace {

// A wrong name ends the whole run through qFatal, so callers use the result without a null check.
QToolButton *buttonNamed(TPartLabelButtons &strip, const char *name)
{
    auto *button = strip.findChild<QToolButton *>(QLatin1String(name));
    if (!button)
        qFatal("no button %s", name);
    return button;
}

QStringList visibleButtons(TPartLabelButtons &strip)
{
    QStringList names;
    // isHidden reports the button's own hidden flag and so works on a strip that was not shown,
    // where isVisible would be false throughout. The names come out in this fixed order, which the
    // expected lists have to follow.
    for (const char *name : {"btnPartPlay0", "btnPartView0", "btnPartEdit0", "btnPartPlay1", "btnPartView1",
                             "btnPartEdit1", "btnPartPercussion", "btnPartUp", "btnPartDown"})
        if (!buttonNamed(strip, name)->isHidden())
            names.append(QLatin1String(name));
    return names;
}

// Every part signal a strip sends, as text, in order.
class TSignalLog : public QObject
{
public:
    explicit TSignalLog(TPartLabelButtons &strip)
    {
        // Builds the handler for one part signal. The name pointer is copied into it and stays
        // valid because it points at a string literal. Booleans print as 0 or 1, so "play 2 1 0"
        // reads as part 2, voice 1, unchecked.
        const auto part = [this](const char *name) {
            return [this, name](int part, int voice, bool checked) {
                entries.append(QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(name)).arg(part).arg(voice).arg(checked));
            };
        };
        connect(&strip, &TPartLabelButtons::editToggled, this, part("edit"));
        connect(&strip, &TPartLabelButtons::percussionToggled, this, part("rhythm"));
        connect(&strip, &TPartLabelButtons::playToggled, this, part("play"));
        connect(&strip, &TPartLabelButtons::viewToggled, this, part("view"));
        // Row signals carry above and the widget type in place of part and voice: "row 1 4 1" is
        // above, type 4, checked.
        connect(&strip, &TPartLabelButtons::viewToggledWidget, this, [this](bool above, int type, bool checked) {
            entries.append(QStringLiteral("row %1 %2 %3").arg(above).arg(type).arg(checked));
        });
        connect(&strip, &TPartLabelButtons::moveUp, this,
                [this](bool above, int type) { entries.append(QStringLiteral("up %1 %2").arg(above).arg(type)); });
        connect(&strip, &TPartLabelButtons::moveDown, this,
                [this](bool above, int type) { entries.append(QStringLiteral("down %1 %2").arg(above).arg(type)); });
    }

    QStringList entries;
};

} // namespace

class TstPartLabelButtons : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void visibility_data();
    void visibility();
    void playButtonsEnableRhythm();
    void setPlayCheckedWithoutChange();
    void showingMakesEditable();
    void setState_data();
    void setState();
    void extraRow();
    void rhythmOnlyVoice();
    void notInteractive();
    void editVariantsAndMoves();
};

void TstPartLabelButtons::construction()
{
    TPartLabelButtons strip;
    QCOMPARE(strip.objectName(), QStringLiteral("TPartLabelButtons"));
    QCOMPARE(strip.mode(), 1);
    // With both numbers at -1 the strip belongs to neither a part nor a row, and a click on a view
    // button then sends nothing, as extraRow shows.
    QCOMPARE(strip.partIndex, -1);
    QCOMPARE(strip.widgetType, -1);
    for (QToolButton *button : strip.findChildren<QToolButton *>()) {
        QVERIFY(!button->isChecked());
        QCOMPARE(button->property("style").toString(), QStringLiteral("btnTool"));
    }
    // Editing needs a shown voice and rhythm needs an active one. A new strip has neither, so
    // these three buttons start disabled.
    QVERIFY(!buttonNamed(strip, "btnPartEdit0")->isEnabled());
    QVERIFY(!buttonNamed(strip, "btnPartEdit1")->isEnabled());
    QVERIFY(!buttonNamed(strip, "btnPartPercussion")->isEnabled());
    QCOMPARE(buttonNamed(strip, "btnPartPercussion")->toolTip(), QStringLiteral("Rhythm only"));
    QCOMPARE(buttonNamed(strip, "btnPartView1")->toolTip(), QStringLiteral("Show"));
}

void TstPartLabelButtons::visibility_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("rhythmOnly");
    QTest::addColumn<bool>("twoVoices");
    QTest::addColumn<QStringList>("visible");
    // The mode picks the kinds of button, twoVoices adds the second button of each kind, and
    // rhythmOnly adds btnPartPercussion. btnPartUp and btnPartDown are looked at too but appear in
    // no expected list, so they must stay hidden in all these rows.
    QTest::newRow("play one voice") << 0 << false << false << QStringList{"btnPartPlay0"};
    QTest::newRow("play two voices with rhythm")
        << 0 << true << true << QStringList{"btnPartPlay0", "btnPartPlay1", "btnPartPercussion"};
    QTest::newRow("show") << 1 << false << true << QStringList{"btnPartView0", "btnPartView1"};
    QTest::newRow("show and edit") << 2 << false << true
                                   << QStringList{"btnPartView0", "btnPartEdit0", "btnPartView1", "btnPartEdit1"};
    QTest::newRow("show and edit one voice") << 2 << true << false
                                             << QStringList{"btnPartView0", "btnPartEdit0", "btnPartPercussion"};
}

void TstPartLabelButtons::visibility()
{
    QFETCH(int, mode);
    QFETCH(bool, rhythmOnly);
    QFETCH(bool, twoVoices);
    QFETCH(QStringList, visible);
    TPartLabelButtons strip;
    // The third argument makes the strip interactive; notInteractive covers the other value.
    strip.setPart(mode, rhythmOnly, true, twoVoices);
    QCOMPARE(strip.mode(), mode);
    QCOMPARE(visibleButtons(strip), visible);
}

void TstPartLabelButtons::playButtonsEnableRhythm()
{
    TPartLabelButtons strip;
    strip.partIndex = 2;
    strip.setPart(0, true, true, true);
    TSignalLog log(strip);
    QToolButton *rhythm = buttonNamed(strip, "btnPartPercussion");
    QVERIFY(!rhythm->isEnabled());
    // The rhythm button is enabled as long as at least one voice plays. Voice 1 turns it on, voice
    // 0 keeps it on when voice 1 stops, and it goes off with the last voice.
    buttonNamed(strip, "btnPartPlay1")->click();
    QVERIFY(rhythm->isEnabled());
    buttonNamed(strip, "btnPartPlay0")->click();
    buttonNamed(strip, "btnPartPlay1")->click();
    QVERIFY(rhythm->isEnabled());
    buttonNamed(strip, "btnPartPlay0")->click();
    QVERIFY(!rhythm->isEnabled());
    // Four clicks give four entries: enabling and disabling the rhythm button sends no signal of
    // its own.
    QCOMPARE(log.entries, (QStringList{"play 2 1 1", "play 2 0 1", "play 2 1 0", "play 2 0 0"}));
}

void TstPartLabelButtons::setPlayCheckedWithoutChange()
{
    TPartLabelButtons strip;
    strip.partIndex = 0;
    strip.setPart(0, true, true, true);
    // Checks both voices before the log is connected, so that the second call has nothing left to
    // change.
    strip.setPlayChecked(-1, true);
    TSignalLog log(strip);
    // Already checked: the handlers run all the same.
    strip.setPlayChecked(-1, true);
    QCOMPARE(log.entries, (QStringList{"play 0 0 1", "play 0 1 1"}));
    // The fields are rhythm only, voice 0 and voice 1. A playing voice reads as 1.
    QCOMPARE(strip.state(), (TPartLabelButtons::State{false, 1, 1}));
}

void TstPartLabelButtons::showingMakesEditable()
{
    TPartLabelButtons strip;
    strip.partIndex = 1;
    strip.setPart(2, false, true, true);
    TSignalLog log(strip);
    QToolButton *edit = buttonNamed(strip, "btnPartEdit0");
    // One click takes the voice from 0, hidden, straight to 2, shown and editable, because showing
    // also enables and checks the edit button. The value 1 means shown but read-only.
    buttonNamed(strip, "btnPartView0")->click();
    QVERIFY(edit->isEnabled());
    QVERIFY(edit->isChecked());
    QCOMPARE(strip.state().voice0, 2);
    // A click on the edit button makes the voice read-only.
    edit->click();
    QCOMPARE(strip.state().voice0, 1);
    buttonNamed(strip, "btnPartView0")->click();
    QVERIFY(!edit->isEnabled());
    QVERIFY(!edit->isChecked());
    QCOMPARE(strip.state().voice0, 0);
    // The edit button changes along with the view button, but such a change sends no edit signal.
    // The one edit entry comes from the click on the edit button itself.
    QCOMPARE(log.entries, (QStringList{"view 1 0 1", "edit 1 0 0", "view 1 0 0"}));
    // Outside an update each addressed voice gives one editToggled, changed or not.
    log.entries.clear();
    strip.setEditChecked(-1, false);
    QCOMPARE(log.entries, (QStringList{"edit 1 0 0", "edit 1 1 0"}));
}

void TstPartLabelButtons::setState_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("voice0");
    QTest::addColumn<int>("voice1");
    QTest::addColumn<bool>("rhythmOnly");
    QTest::addColumn<int>("read0");
    QTest::addColumn<int>("read1");
    QTest::addColumn<bool>("readRhythm");
    QTest::newRow("play") << 0 << 1 << 0 << true << 1 << 0 << true;
    // With no voice playing the rhythm button is disabled, and the flag reads back false although
    // true was set.
    QTest::newRow("play nothing, rhythm disabled") << 0 << 0 << 0 << true << 0 << 0 << false;
    // Shown voices are editable when there are no edit buttons.
    QTest::newRow("show") << 1 << 1 << 0 << false << 2 << 0 << false;
    // With edit buttons present 1 and 2 stay apart: voice 0 comes back read-only and voice 1
    // editable.
    QTest::newRow("show and edit") << 2 << 1 << 2 << true << 1 << 2 << true;
    QTest::newRow("edit without showing is not kept") << 2 << 0 << 2 << false << 0 << 2 << false;
}

void TstPartLabelButtons::setState()
{
    QFETCH(int, mode);
    QFETCH(int, voice0);
    QFETCH(int, voice1);
    QFETCH(bool, rhythmOnly);
    QFETCH(int, read0);
    QFETCH(int, read1);
    QFETCH(bool, readRhythm);
    TPartLabelButtons strip;
    strip.partIndex = 0;
    strip.setPart(mode, true, true, true);
    // Connected before setState so that the empty list proves the call silent, unlike
    // setPlayChecked and setEditChecked, which do send signals.
    TSignalLog log(strip);
    strip.setState({rhythmOnly, voice0, voice1});
    QCOMPARE(log.entries, QStringList());
    QCOMPARE(strip.state(), (TPartLabelButtons::State{readRhythm, read0, read1}));
    // This row reads voice 0 back as 2 although 1 was set, so the view button is checked
    // separately.
    if (mode == 1 && voice0 == 1)
        QVERIFY(buttonNamed(strip, "btnPartView0")->isChecked());
}

void TstPartLabelButtons::extraRow()
{
    TPartLabelButtons strip;
    strip.setPart(2, false, true, false);
    TSignalLog log(strip);
    // partIndex and widgetType are both still -1, so the button toggles but nothing is reported.
    buttonNamed(strip, "btnPartView0")->click();
    QCOMPARE(log.entries, QStringList());
    // Unchecks the button again, so that the click after the row is set up turns it on and logs a
    // final 1.
    buttonNamed(strip, "btnPartView0")->click();
    strip.above = true;
    strip.widgetType = 4;
    buttonNamed(strip, "btnPartView0")->click();
    // The row's edit button follows quietly.
    QCOMPARE(log.entries, (QStringList{"row 1 4 1"}));
    QVERIFY(buttonNamed(strip, "btnPartEdit0")->isEnabled());
    QVERIFY(buttonNamed(strip, "btnPartEdit0")->isChecked());
}

void TstPartLabelButtons::rhythmOnlyVoice()
{
    TPartLabelButtons strip;
    strip.partIndex = 3;
    strip.setPart(0, true, true, true);
    buttonNamed(strip, "btnPartPlay1")->click();
    TSignalLog log(strip);
    // percussionToggled names a single voice. With voice 1 playing alone it names 1; once voice 0
    // plays too it names 0, so the same button gives "rhythm 3 1 1" and later "rhythm 3 0 0".
    buttonNamed(strip, "btnPartPercussion")->click();
    buttonNamed(strip, "btnPartPlay0")->click();
    buttonNamed(strip, "btnPartPercussion")->click();
    QCOMPARE(log.entries, (QStringList{"rhythm 3 1 1", "play 3 0 1", "rhythm 3 0 0"}));
}

void TstPartLabelButtons::notInteractive()
{
    TPartLabelButtons strip;
    strip.partIndex = 0;
    strip.setPart(1, true, false, true);
    // windowHandle is null until the strip has a native window, so it has to be shown before the
    // click.
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    TSignalLog log(strip);
    QToolButton *view = buttonNamed(strip, "btnPartView0");
    // Sent to the window at the position of the button, so the click takes the route of a real one
    // instead of being handed to the button directly.
    QTest::mouseClick(strip.windowHandle(), Qt::LeftButton, {}, view->geometry().center());
    QVERIFY(!view->isChecked());
    QCOMPARE(log.entries, QStringList());
    // Set through the operations the state still shows.
    strip.setViewChecked(0, true);
    QVERIFY(view->isChecked());
    QCOMPARE(log.entries, (QStringList{"view 0 0 1"}));
    // The rhythm-only button reports only in an interactive strip.
    buttonNamed(strip, "btnPartPercussion")->click();
    // The one entry is still the view signal from before; this click has added nothing.
    QCOMPARE(log.entries.size(), 1);
}

void TstPartLabelButtons::editVariantsAndMoves()
{
    TPartLabelButtons strip;
    strip.setEditButtonsAssess();
    QCOMPARE(buttonNamed(strip, "btnPartEdit1")->toolTip(), QStringLiteral("Assess"));
    // Replaces the tool tips of the Assess variant without a reset in between.
    strip.setEditButtonsHighlight();
    QCOMPARE(buttonNamed(strip, "btnPartEdit0")->toolTip(), QStringLiteral("Highlight"));
    strip.setPart(1, false, true, false);
    QVERIFY(buttonNamed(strip, "btnPartUp")->isHidden());
    strip.widgetType = 7;
    TSignalLog log(strip);
    // click() also works on a hidden button, so the moves can be tested although setPart leaves
    // both buttons out of sight. The 0 in the entries is above, which this test leaves at its
    // initial value.
    buttonNamed(strip, "btnPartUp")->click();
    buttonNamed(strip, "btnPartDown")->click();
    QCOMPARE(log.entries, (QStringList{"up 0 7", "down 0 7"}));
}

QTEST_MAIN(TstPartLabelButtons)
#include "tst_part_label_buttons.moc"
