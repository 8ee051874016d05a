/*
 * Drives the note palette widget through clicks, keypad keys and direct calls, then checks its
 * button masks and the selection it reports. Masks of TNotePaletteFlags bits say which buttons are
 * shown, enabled and checked, three states that the tests set and read separately. Reports arrive
 * through the selectionChanged signal, caught by a QSignalSpy and unpacked into a Report that can
 * be compared as one value. Most tests attach the spy after the set-up, so that its count covers
 * only the step under test. The tuplet dialog's ratio rules and limits are checked as well,
 * without showing the dialog.
 */
#include "packaged_time_signatures.h"

#include "notation/controls/note_palette.h"
#include "notation/controls/note_palette_tuplet.h"

#include <QtGui/QKeyEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QToolButton>

using Bit = TNotePaletteFlags::Bit;

namespace {

// Every button bit, the two hairpins included.
constexpr quint64 AllButtons = 0x7FFFFF7FULL | Bit::Crescendo | Bit::Decrescendo;

// The eleven values of one selection report.
struct Report
{
    // The defaults describe voice 1 with nothing else chosen, so a test fills in only what it
    // expects to differ. The note starts at -1, which no test expects, so a missing report cannot
    // pass for a real one.
    int voice = 1;
    int note = -1;
    int dots = 0;
    bool rest = false;
    int accidental = 0;
    // A ratio of 0:0 means that no tuplet is switched on.
    int tupletLeft = 0;
    int tupletRight = 0;
    bool tie = false;
    int phrase = 0;
    bool eraser = false;
    bool text = false;
    bool operator==(const Report &other) const = default;
};

// QCOMPARE finds this overload through the argument's namespace and prints both reports when they
// differ. QtTest frees the text with delete[], which is why it comes from qstrdup.
char *toString(const Report &r)
{
    return qstrdup(QStringLiteral("voice %1 note %2 dots %3 rest %4 acc %5 tuplet %6:%7 tie %8 phrase %9 eraser %10 "
                                  "text %11")
                       .arg(r.voice)
                       .arg(r.note)
                       .arg(r.dots)
                       .arg(r.rest)
                       .arg(r.accidental)
                       .arg(r.tupletLeft)
                       .arg(r.tupletRight)
                       .arg(r.tie)
                       .arg(r.phrase)
                       .arg(r.eraser)
                       .arg(r.text)
                       .toLatin1()
                       .constData());
}

Report reportOf(const QList<QVariant> &args)
{
    // The values are matched by position alone, so the fields of Report must stay in the order of
    // the signal's parameters. A parameter added in the middle would shift all those after it.
    return {args.at(0).toInt(),  args.at(1).toInt(), args.at(2).toInt(), args.at(3).toBool(),
            args.at(4).toInt(),  args.at(5).toInt(), args.at(6).toInt(), args.at(7).toBool(),
            args.at(8).toInt(),  args.at(9).toBool(), args.at(10).toBool()};
}

// The last report a spy holds.
Report lastReport(const QSignalSpy &spy)
{
    // Calling last() on an empty list is not allowed, so an empty spy gives the default report,
    // and the comparison fails with a readable text.
    return spy.isEmpty() ? Report{} : reportOf(spy.last());
}

// Finds a button by its object name, which makes these names part of what the tests rely on. A
// wrong name aborts the whole run, so callers can use the result without a null check.
QToolButton *buttonNamed(TfrmNotePalette &palette, const QString &name)
{
    auto *button = palette.findChild<QToolButton *>(name);
    if (!button)
        qFatal("no button %s", qPrintable(name));
    return button;
}

// A palette with every button shown and enabled.
void allOffered(TfrmNotePalette &palette)
{
    // A new palette enables only voice 1, the accidentals and the whole note, and click() does
    // nothing on a disabled button. Both masks are therefore opened before a test clicks freely.
    palette.setButtons(TNotePaletteFlags(AllButtons));
    palette.setEnabledButtons(TNotePaletteFlags(AllButtons));
}

// A palette whose tuplet ratio question answers as told, and counts how often it is asked.
class TAnsweringPalette : public TfrmNotePalette
{
public:
    // Tests change these between clicks: accept decides whether the question is confirmed, and
    // left and right are the ratio then given.
    bool accept = true;
    int left = 5;
    int right = 4;
    int asked = 0;
    // The ratio the palette passed in with the latest question, which shows where the dialog would
    // start.
    int askedLeft = 0;
    int askedRight = 0;

protected:
    bool tupletRatioAsk(int &l, int &r) override
    {
        // The incoming ratio must be noted first, because an accepted answer overwrites l and r.
        ++asked;
        askedLeft = l;
        askedRight = r;
        if (!accept)
            return false;
        // Reached only when the question is accepted; a refusal leaves both references as the
        // palette passed them.
        l = left;
        r = right;
        return true;
    }
};

// Builds a key press marked as coming from the keypad. Without that modifier the palette does not
// take a digit as its own, as the row "digit off the keypad" shows.
QKeyEvent keypad(int key)
{
    return QKeyEvent(QEvent::KeyPress, key, Qt::KeypadModifier);
}

} // namespace

class tst_NotationNotePalette : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this slot once, before all the others.
    void initTestCase();
    void initialState();
    void clicks_data();
    void clicks();
    void setDuration_data();
    void setDuration();
    void quietOperations();
    void maskRoundTrip();
    void visibleButtons();
    void keys_data();
    void keys();
    void disabledKeyTarget();
    void tuplet();
    void tupletRatioProblem_data();
    void tupletRatioProblem();
    void tupletRatioClamped();
    void zoomKeys_data();
    void zoomKeys();
    void multiSelect();
    void multiSelectDisplayOnly();
    void setMeter_data();
    void setMeter();
    void resetSelection();
    void layouts();
    void enabledAndVoice();

private:
    // Filled once by initTestCase and kept as a member, so it stays alive through all later tests,
    // up to the setMeter rows that name a metre only by its number.
    TPackagedTimeSignatures mMetres;
};

void tst_NotationNotePalette::initTestCase()
{
    // An empty text means success. A failure in this slot makes QtTest skip the remaining tests,
    // so none of them runs without the metres.
    const QString error = mMetres.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_NotationNotePalette::initialState()
{
    TfrmNotePalette palette;
    // A new palette offers voice 1, the accidentals and the whole note, which is chosen.
    QCOMPARE(palette.enabledButtons().mask, quint64(Bit::Voice1 | Bit::Natural | Bit::Sharp | Bit::Flat
                                                    | Bit::DoubleSharp | Bit::DoubleFlat | Bit::Note1));
    QCOMPARE(palette.checkedButtons().mask, quint64(Bit::Voice1 | Bit::Note1));
    // The ratio starts at 3:2 even though no tuplet is checked; the report below still gives 0:0.
    QCOMPARE(palette.enabledButtons().tupletLeft, 3);
    QCOMPARE(palette.enabledButtons().tupletRight, 2);
    QSignalSpy spy(&palette, &TfrmNotePalette::selectionChanged);
    // Construction came before the spy, so the first report has to be asked for.
    palette.emitSelectionChanged();
    QCOMPARE(spy.size(), 1);
    Report expected;
    // Id 1 is the whole note. The other fields keep their defaults, so the comparison also proves
    // that nothing else is switched on.
    expected.note = 1;
    QCOMPARE(lastReport(spy), expected);
}

void tst_NotationNotePalette::clicks_data()
{
    // The hidden bits are left out of the shown buttons only; the test still enables them. The
    // remaining columns give the buttons to click, in order, and the report expected after the
    // last click.
    QTest::addColumn<quint64>("hidden");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("note");
    QTest::addColumn<int>("dots");
    QTest::addColumn<bool>("rest");
    QTest::addColumn<int>("accidental");
    QTest::addColumn<bool>("tie");
    QTest::addColumn<int>("phrase");
    QTest::addColumn<int>("voice");

    const QStringList quarterDotted = {"btnDur4", "btnDot1"};
    QTest::newRow("dotted quarter") << quint64(0) << quarterDotted << 4 << 1 << false << 0 << false << 0 << 1;
    // A value button stays checked when clicked again, so the note is still 4, but the click takes
    // the dot away.
    QTest::newRow("a value again drops the dot")
        << quint64(0) << (quarterDotted + QStringList{"btnDur4"}) << 4 << 0 << false << 0 << false << 0 << 1;
    // The dot buttons exclude each other: after one dot and then two, the report says 2 and not 3.
    QTest::newRow("second dot replaces the first")
        << quint64(0) << (quarterDotted + QStringList{"btnDot2"}) << 4 << 2 << false << 0 << false << 0 << 1;
    // A rest value reports the same id as its note, here 8, and differs only in the rest flag.
    QTest::newRow("a rest value") << quint64(0) << QStringList{"btnRest8"} << 8 << 0 << true << 0 << false << 0 << 1;
    // A dotted 32nd would need a 64th for its second part, and the palette has no such value, so
    // the dot does not stay on.
    QTest::newRow("32nd takes no dot")
        << quint64(0) << QStringList{"btnDur32", "btnDot1"} << 32 << 0 << false << 0 << false << 0 << 1;
    // Two dots on a 16th stand for a 32nd plus a 64th, so the double dot is refused. One dot needs
    // only the 32nd.
    QTest::newRow("16th takes one dot")
        << quint64(0) << QStringList{"btnDur16", "btnDot2"} << 16 << 0 << false << 0 << false << 0 << 1;
    // A dotted 16th needs a 32nd. With the 32nds hidden the dot is dropped, although both buttons
    // are still enabled: what is shown counts here.
    QTest::newRow("16th without 32nds takes no dot")
        << quint64(Bit::Note32 | Bit::Rest32) << QStringList{"btnDur16", "btnDot1"} << 16 << 0 << false << 0 << false
        << 0 << 1;
    // One dot on an eighth adds a 16th, which is still shown, so hiding the 32nds does not matter.
    QTest::newRow("8th without 32nds keeps one dot")
        << quint64(Bit::Note32 | Bit::Rest32) << QStringList{"btnDur8", "btnDot1"} << 8 << 1 << false << 0 << false
        << 0 << 1;
    // Two dots on an eighth add a 16th and a 32nd, and the second of these is hidden.
    QTest::newRow("8th without 32nds drops the double dot")
        << quint64(Bit::Note32 | Bit::Rest32) << QStringList{"btnDur8", "btnDot2"} << 8 << 0 << false << 0 << false
        << 0 << 1;
    // Accidentals are reported by id. The double flat, id 1, replaces the sharp, id 4.
    QTest::newRow("one accidental at a time")
        << quint64(0) << QStringList{"btnDur4", "btnSharp", "btnDblFlat"} << 4 << 0 << false << 1 << false << 0 << 1;
    // A second click takes the accidental off again, whereas a value button would stay on.
    QTest::newRow("accidental off again")
        << quint64(0) << QStringList{"btnDur4", "btnSharp", "btnSharp"} << 4 << 0 << false << 0 << false << 0 << 1;
    QTest::newRow("tie") << quint64(0) << QStringList{"btnDur2", "btnTie"} << 2 << 0 << false << 0 << true << 0 << 1;
    // The plain rest button keeps the quarter's length but turns it into a rest, which can carry
    // neither accidental nor tie.
    QTest::newRow("rest drops accidental and tie")
        << quint64(0) << QStringList{"btnDur4", "btnFlat", "btnTie", "btnRest"} << 4 << 0 << true << 0 << false << 0
        << 1;
    // The natural goes on with the initial whole note; choosing a half rest then replaces the
    // value and clears the accidental in one click.
    QTest::newRow("rest value drops accidental")
        << quint64(0) << QStringList{"btnNatural", "btnRest2"} << 2 << 0 << true << 0 << false << 0 << 1;
    // Slurs and hairpins share one choice. The crescendo, id 3, replaces the slur, and the whole
    // note from the start stays chosen.
    QTest::newRow("one phrase mark at a time")
        << quint64(0) << QStringList{"btnSlurAbove", "btnPinCres"} << 1 << 0 << false << 0 << false << 3 << 1;
    QTest::newRow("slur below") << quint64(0) << QStringList{"btnSlurBelow"} << 1 << 0 << false << 0 << false << 2
                                << 1;
    QTest::newRow("voice 2") << quint64(0) << QStringList{"btnVoice2"} << 1 << 0 << false << 0 << false << 0 << 2;
}

void tst_NotationNotePalette::clicks()
{
    QFETCH(quint64, hidden);
    QFETCH(QStringList, buttons);
    TfrmNotePalette palette;
    palette.setButtons(TNotePaletteFlags(AllButtons & ~hidden));
    // All buttons are enabled, even the hidden ones, so a dropped dot can only be due to what is
    // shown.
    palette.setEnabledButtons(TNotePaletteFlags(AllButtons));
    QSignalSpy spy(&palette, &TfrmNotePalette::selectionChanged);
    // A click that ends up changing nothing, such as a dot on a 32nd, must still send its report,
    // since the count is compared with the number of clicks.
    for (const QString &name : buttons)
        buttonNamed(palette, name)->click();
    // Every click reports the whole selection once.
    QCOMPARE(spy.size(), buttons.size());
    Report expected;
    QFETCH(int, note);
    QFETCH(int, dots);
    QFETCH(bool, rest);
    QFETCH(int, accidental);
    QFETCH(bool, tie);
    QFETCH(int, phrase);
    QFETCH(int, voice);
    expected.note = note;
    expected.dots = dots;
    expected.rest = rest;
    expected.accidental = accidental;
    expected.tie = tie;
    expected.phrase = phrase;
    expected.voice = voice;
    // Compares all eleven values, so the tuplet, eraser and text fields must also have kept their
    // defaults.
    QCOMPARE(lastReport(spy), expected);
}

void tst_NotationNotePalette::setDuration_data()
{
    // The expected columns start from a new palette, whose whole note stays chosen whenever the
    // requested value is refused.
    QTest::addColumn<quint64>("enabled");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("dots");
    QTest::addColumn<int>("note");
    QTest::addColumn<bool>("rest");
    QTest::addColumn<int>("reportedDots");

    QTest::newRow("enabled value") << AllButtons << 8 << 0 << 8 << false << 0;
    QTest::newRow("with a dot") << AllButtons << 4 << 1 << 4 << false << 1;
    QTest::newRow("with two dots") << AllButtons << 2 << 2 << 2 << false << 2;
    // Rest values have ids raised by 100: 104 selects the quarter rest and is reported as note 4
    // with the rest flag set.
    QTest::newRow("a rest value") << AllButtons << 104 << 0 << 4 << true << 0;
    QTest::newRow("disabled value stays") << quint64(AllButtons & ~Bit::Note8) << 8 << 0 << 1 << false << 0;
    // Value and dot are judged separately: the quarter is taken although its dot is not available.
    QTest::newRow("disabled dot stays") << quint64(AllButtons & ~Bit::Dot1) << 4 << 1 << 4 << false << 0;
    // No button has id 3, so the whole note stays; the call still sends its one report.
    QTest::newRow("unknown id") << AllButtons << 3 << 0 << 1 << false << 0;
}

void tst_NotationNotePalette::setDuration()
{
    QFETCH(quint64, enabled);
    QFETCH(int, id);
    QFETCH(int, dots);
    TfrmNotePalette palette;
    palette.setEnabledButtons(TNotePaletteFlags(enabled));
    QSignalSpy spy(&palette, &TfrmNotePalette::selectionChanged);
    palette.setDuration(id, dots);
    // Exactly one report goes out, whether the value and the dot both change or neither does.
    QCOMPARE(spy.size(), 1);
    QFETCH(int, note);
    QFETCH(bool, rest);
    QFETCH(int, reportedDots);
    const Report report = lastReport(spy);
    QCOMPARE(report.note, note);
    QCOMPARE(report.rest, rest);
    QCOMPARE(report.dots, reportedDots);
}

void tst_NotationNotePalette::quietOperations()
{
    TfrmNotePalette palette;
    allOffered(palette);
    for (const char *name : {"btnDur4", "btnSharp", "btnTie", "btnTuplet", "btnSlurAbove"}) {
        auto *button = buttonNamed(palette, QString::fromLatin1(name));
        // setChecked does not emit clicked. A real click on btnTuplet would raise the ratio
        // question, which this plain palette has no prepared answer for.
        button->setChecked(true);
    }
    QSignalSpy spy(&palette, &TfrmNotePalette::selectionChanged);

    // Clears the accidental, the tie and the tuplet. The note value stays, and so does the phrase
    // mark, which clearPhrase takes off separately.
    palette.clearModifiers();
    TNotePaletteFlags checked = palette.checkedButtons();
    QVERIFY(!checked.test(Bit::Sharp | Bit::Tie | Bit::Tuplet));
    QVERIFY(checked.test(Bit::Note4));
    QVERIFY(checked.test(Bit::SlurAbove));

    palette.clearPhrase();
    QVERIFY(!palette.checkedButtons().test(Bit::SlurAbove));

    // The two flags say which voices are available and the number says which one is selected. The
    // second call withdraws voice 2 while it is selected, so the selection must move to voice 1.
    palette.setVoices(true, true, 2);
    QVERIFY(palette.enabledButtons().test(Bit::Voice2));
    QVERIFY(palette.checkedButtons().voice2Selected());
    palette.setVoices(true, false, 1);
    QVERIFY(!palette.enabledButtons().test(Bit::Voice2));
    QVERIFY(palette.checkedButtons().hasVoice(1));
    QVERIFY(!palette.checkedButtons().hasVoice(2));

    // These calls let a caller adjust the palette without getting its own change back as a report.
    QCOMPARE(spy.size(), 0);
}

void tst_NotationNotePalette::maskRoundTrip()
{
    TfrmNotePalette palette;
    allOffered(palette);
    TNotePaletteFlags visible;
    TNotePaletteFlags enabled;
    TNotePaletteFlags checked;
    // Mixes bits of several button groups, with one hairpin among them, so that each group has to
    // carry its part of the mask.
    TNotePaletteFlags checkedWanted(Bit::Note8 | Bit::Dot1 | Bit::Voice2 | Bit::Crescendo | Bit::Eraser);
    checkedWanted.tupletLeft = 5;
    checkedWanted.tupletRight = 4;
    palette.setCheckedButtons(checkedWanted);
    // Dot1, Voice2 and Crescendo are checked but not enabled here, and the next call hides Dot1
    // and Voice2 too. Neither step may clear a check, which the comparison of the checked mask
    // below proves.
    palette.setEnabledButtons(TNotePaletteFlags(Bit::Eraser | Bit::Decrescendo | Bit::Note8));
    palette.setButtons(TNotePaletteFlags(Bit::Note8 | Bit::Eraser));
    // Fills all three arguments; they have to be handed back together to stateRestore.
    palette.stateSave(visible, enabled, checked);
    QCOMPARE(enabled.mask, quint64(Bit::Eraser | Bit::Decrescendo | Bit::Note8));
    // Setting the enabled buttons took the palette's ratio from those flags: 3:2.
    QCOMPARE(checked.mask, checkedWanted.mask);
    QCOMPARE(checked.tupletLeft, 3);

    // A tool takes the palette over and gives it back.
    palette.setButtons(TNotePaletteFlags(AllButtons));
    // Together with the lines around it this changes all three masks, so a state that was not
    // restored could not pass unnoticed.
    palette.setEnabledButtons(TNotePaletteFlags(Bit::Text));
    palette.setCheckedButtons(TNotePaletteFlags(Bit::Text | Bit::Note1));
    QSignalSpy spy(&palette, &TfrmNotePalette::selectionChanged);
    palette.stateRestore(visible, enabled, checked);
    // Restoring is silent, so taking the palette back does not look like a choice by the user.
    QCOMPARE(spy.size(), 0);
    QCOMPARE(palette.visibleButtons(), visible);
    QCOMPARE(palette.enabledButtons(), enabled);
    QCOMPARE(palette.checkedButtons(), checked);
}

void tst_NotationNotePalette::visibleButtons()
{
    TfrmNotePalette palette;
    // Voice 1 alone shows neither voice button; the hairpins are not shown by their bits.
    palette.setButtons(TNotePaletteFlags(Bit::Voice1 | Bit::Note4 | Bit::Crescendo | Bit::SlurAbove));
    QCOMPARE(palette.visibleButtons().mask, quint64(Bit::Note4 | Bit::SlurAbove));
    // The palette itself is never shown, so isVisible would be false for every group. isHidden
    // tells whether a group was hidden on purpose.
    QVERIFY(!palette.findChild<QWidget *>("groupAccs")->isHidden());
    QVERIFY(palette.findChild<QWidget *>("groupDotTie")->isHidden());
    QVERIFY(palette.findChild<QWidget *>("groupRestVoices")->isHidden());
    QVERIFY(!palette.findChild<QWidget *>("groupDur")->isHidden());
    QVERIFY(!palette.findChild<QWidget *>("groupCreative")->isHidden());

    palette.setButtons(TNotePaletteFlags(Bit::Voice1 | Bit::Voice2 | Bit::Rest));
    // With both voices offered there is a choice to make, so now the two voice buttons count as
    // visible.
    QCOMPARE(palette.visibleButtons().mask, quint64(Bit::Voice1 | Bit::Voice2 | Bit::Rest));
    QVERIFY(palette.findChild<QWidget *>("groupDur")->isHidden());
    QVERIFY(!palette.findChild<QWidget *>("groupRestVoices")->isHidden());
    QCOMPARE(palette.button(Bit::Rest), buttonNamed(palette, "btnRest"));
    // A mask without a button gives a null pointer, so a caller must check before using the
    // result.
    QCOMPARE(palette.button(Bit::Empty), nullptr);
}

void tst_NotationNotePalette::keys_data()
{
    // The test starts each row on a quarter note, so rows that only set an accidental, a dot or a
    // rest expect note 4.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<int>("note");
    QTest::addColumn<int>("accidental");
    QTest::addColumn<int>("dots");
    QTest::addColumn<bool>("rest");

    const int keypad = Qt::KeypadModifier;
    QTest::newRow("1: 32nd") << int(Qt::Key_1) << keypad << true << 32 << 0 << 0 << false;
    // With Num Lock off the keypad sends navigation keys in place of digits: End for 1, Page Down
    // for 3, Clear for 5. Each must do the same as its digit.
    QTest::newRow("End: 32nd") << int(Qt::Key_End) << keypad << true << 32 << 0 << 0 << false;
    QTest::newRow("2: 16th") << int(Qt::Key_2) << keypad << true << 16 << 0 << 0 << false;
    QTest::newRow("Page Down: 8th") << int(Qt::Key_PageDown) << keypad << true << 8 << 0 << 0 << false;
    QTest::newRow("4: quarter") << int(Qt::Key_4) << keypad << true << 4 << 0 << 0 << false;
    QTest::newRow("Clear: half") << int(Qt::Key_Clear) << keypad << true << 2 << 0 << 0 << false;
    QTest::newRow("6: whole") << int(Qt::Key_6) << keypad << true << 1 << 0 << 0 << false;
    // From here the rows fix the accidental ids: double flat 1, flat 2, natural 3, sharp 4 and
    // double sharp 5.
    QTest::newRow("7: natural") << int(Qt::Key_7) << keypad << true << 4 << 3 << 0 << false;
    QTest::newRow("Up: sharp") << int(Qt::Key_Up) << keypad << true << 4 << 4 << 0 << false;
    QTest::newRow("9: flat") << int(Qt::Key_9) << keypad << true << 4 << 2 << 0 << false;
    QTest::newRow("/: double sharp") << int(Qt::Key_Slash) << keypad << true << 4 << 5 << 0 << false;
    QTest::newRow("*: double flat") << int(Qt::Key_Asterisk) << keypad << true << 4 << 1 << 0 << false;
    QTest::newRow(".: dot") << int(Qt::Key_Period) << keypad << true << 4 << 0 << 1 << false;
    QTest::newRow("Insert: rest") << int(Qt::Key_Insert) << keypad << true << 4 << 0 << 0 << true;
    // The same key without the keypad modifier must be turned down, so that it is left for other
    // uses.
    QTest::newRow("digit off the keypad") << int(Qt::Key_4) << 0 << false << 4 << 0 << 0 << false;
    QTest::newRow("a letter") << int(Qt::Key_A) << keypad << false << 4 << 0 << 0 << false;
}

void tst_NotationNotePalette::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TfrmNotePalette palette;
    allOffered(palette);
    // Clicked before the spy is attached, so this report is not counted below.
    buttonNamed(palette, "btnDur4")->click();
    QSignalSpy spy(&palette, &TfrmNotePalette::selectionChanged);
    QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QFETCH(bool, handled);
    QCOMPARE(palette.handleKey(&event), handled);
    // A key the palette takes gives one report, and a key it turns down gives none.
    QCOMPARE(spy.size(), handled ? 1 : 0);
    // Rows with an unhandled key have no report yet, and lastReport would give the default note
    // -1. The extra report shows that the quarter is still chosen.
    palette.emitSelectionChanged();
    QFETCH(int, note);
    QFETCH(int, accidental);
    QFETCH(int, dots);
    QFETCH(bool, rest);
    const Report report = lastReport(spy);
    QCOMPARE(report.note, note);
    QCOMPARE(report.accidental, accidental);
    QCOMPARE(report.dots, dots);
    QCOMPARE(report.rest, rest);
}

void tst_NotationNotePalette::disabledKeyTarget()
{
    // A palette key whose button is disabled is still the palette's, and changes nothing.
    TfrmNotePalette palette;
    QSignalSpy spy(&palette, &TfrmNotePalette::selectionChanged);
    // A new palette has only the whole note enabled among the values, and no dot, so both keys
    // below meet a disabled button.
    QKeyEvent quarter = keypad(Qt::Key_4);
    QVERIFY(palette.handleKey(&quarter));
    QKeyEvent dot = keypad(Qt::Key_Period);
    QVERIFY(palette.handleKey(&dot));
    QCOMPARE(spy.size(), 0);
    QCOMPARE(palette.checkedButtons().mask, quint64(Bit::Voice1 | Bit::Note1));
}

void tst_NotationNotePalette::tuplet()
{
    TAnsweringPalette palette;
    allOffered(palette);
    QSignalSpy spy(&palette, &TfrmNotePalette::selectionChanged);
    QToolButton *tuplet = buttonNamed(palette, "btnTuplet");

    tuplet->click();
    QCOMPARE(palette.asked, 1);
    // The question starts from the ratio the palette offers, 3:2.
    QCOMPARE(palette.askedLeft, 3);
    QCOMPARE(palette.askedRight, 2);
    // The accepted answer replaces 3:2, and the report sent for the click already carries the new
    // ratio.
    QCOMPARE(lastReport(spy).tupletLeft, 5);
    QCOMPARE(lastReport(spy).tupletRight, 4);

    // Switching off asks nothing and reports no ratio.
    tuplet->click();
    QCOMPARE(palette.asked, 1);
    QCOMPARE(lastReport(spy).tupletLeft, 0);
    QCOMPARE(lastReport(spy).tupletRight, 0);

    // A refused question keeps the last ratio.
    palette.accept = false;
    tuplet->click();
    QCOMPARE(palette.asked, 2);
    // The earlier 5:4 outlived the switching off and is the starting point of the next question.
    // Refusing still leaves the tuplet on, with that ratio.
    QCOMPARE(palette.askedLeft, 5);
    QCOMPARE(lastReport(spy).tupletLeft, 5);
    QCOMPARE(lastReport(spy).tupletRight, 4);

    // The keypad's minus and Ctrl+3 ask again while the button is checked.
    QKeyEvent minus = keypad(Qt::Key_Minus);
    QVERIFY(palette.handleKey(&minus));
    QKeyEvent ctrl3(QEvent::KeyPress, Qt::Key_3, Qt::ControlModifier);
    QVERIFY(palette.handleKey(&ctrl3));
    // Four questions so far: the first and third clicks, the minus key and Ctrl+3. The click that
    // switched the tuplet off asked nothing.
    QCOMPARE(palette.asked, 4);

    // A disabled tuplet button is never asked about.
    palette.setEnabledButtons(TNotePaletteFlags(AllButtons & ~Bit::Tuplet));
    // The key still counts as handled, so it does not pass on to anything else, but the number of
    // questions stays at 4.
    QVERIFY(palette.handleKey(&minus));
    QCOMPARE(palette.asked, 4);
}

void tst_NotationNotePalette::tupletRatioProblem_data()
{
    // The problem column is empty for an accepted ratio. Otherwise it holds the exact sentence
    // that ratioProblem returns.
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("problem");

    const QString higher = QStringLiteral("Left cannot be higher than twice right.");
    const QString lower = QStringLiteral("Left cannot be lower than half right.");
    const QString same = QStringLiteral("Left cannot be the same as right.");
    QTest::newRow("3:2") << 3 << 2 << QString();
    QTest::newRow("2:3") << 2 << 3 << QString();
    // The limit itself is allowed: 4 is exactly twice 2, whereas 5 in the next row is above it.
    QTest::newRow("4:2, twice") << 4 << 2 << QString();
    QTest::newRow("5:2") << 5 << 2 << higher;
    QTest::newRow("2:4, half") << 2 << 4 << QString();
    // Half of 5 is 2.5, and 2 lies below that. Dividing as integers would give 2 and let this
    // ratio through.
    QTest::newRow("2:5") << 2 << 5 << lower;
    QTest::newRow("16:8") << 16 << 8 << QString();
    // Twice 7 is 14, which 16 exceeds; in the row above, twice 8 is exactly 16.
    QTest::newRow("16:7") << 16 << 7 << higher;
    QTest::newRow("2:2") << 2 << 2 << same;
    QTest::newRow("16:16") << 16 << 16 << same;
}

void tst_NotationNotePalette::tupletRatioProblem()
{
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(QString, problem);
    QCOMPARE(TfrmInputTuplet::ratioProblem(left, right), problem);
}

void tst_NotationNotePalette::tupletRatioClamped()
{
    TfrmInputTuplet dialog(nullptr);
    int left = 0;
    int right = 0;
    dialog.ratio(left, right);
    QCOMPARE(left, 3);
    QCOMPARE(right, 2);
    // Each number is brought into the range 2 to 16 by itself: 1 becomes 2 and 20 becomes 16. The
    // result 2:16 would fail ratioProblem, since 2 is less than 8, so clamping does not replace
    // that check.
    dialog.setRatio(1, 20);
    dialog.ratio(left, right);
    QCOMPARE(left, 2);
    QCOMPARE(right, 16);
}

void tst_NotationNotePalette::zoomKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("zoomIn");
    QTest::addColumn<int>("zoomOut");
    QTest::newRow("keypad +") << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << 1 << 0;
    // Keypad minus already belongs to the tuplet question, so zooming out on the keypad is done
    // with Enter.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 0 << 1;
    QTest::newRow("Ctrl +") << int(Qt::Key_Plus) << int(Qt::ControlModifier) << 1 << 0;
    // On many keyboards plus is the shifted equals key, so Ctrl with the unshifted key has to zoom
    // in as well.
    QTest::newRow("Ctrl =") << int(Qt::Key_Equal) << int(Qt::ControlModifier) << 1 << 0;
    QTest::newRow("Ctrl -") << int(Qt::Key_Minus) << int(Qt::ControlModifier) << 0 << 1;
}

void tst_NotationNotePalette::zoomKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, zoomIn);
    QFETCH(int, zoomOut);
    TfrmNotePalette palette;
    QSignalSpy in(&palette, &TfrmNotePalette::zoomIn);
    QSignalSpy out(&palette, &TfrmNotePalette::zoomOut);
    QSignalSpy selection(&palette, &TfrmNotePalette::selectionChanged);
    // Through the widget's own key handling.
    QTest::keyClick(&palette, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(in.size(), zoomIn);
    QCOMPARE(out.size(), zoomOut);
    // Zoom keys leave the note selection alone, so they must not send a report.
    QCOMPARE(selection.size(), 0);
    // A palette that only marks allowed elements never zooms.
    palette.setMultiSelect(TNotePaletteFlags(AllButtons), TNotePaletteFlags(), true);
    QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    // The key is still taken, only without effect. The sum below stays at the single zoom signal
    // from the first key press.
    QVERIFY(palette.handleKey(&event));
    QCOMPARE(in.size() + out.size(), 1);
}

void tst_NotationNotePalette::multiSelect()
{
    TfrmNotePalette palette;
    const quint64 allowed = AllButtons & ~Bit::Voice2;
    // The first mask is what may be chosen and the second what starts checked. The last argument
    // lets the user change the marks; multiSelectDisplayOnly passes false.
    palette.setMultiSelect(TNotePaletteFlags(allowed), TNotePaletteFlags(Bit::Note4 | Bit::Note8 | Bit::Rest4), true);
    QVERIFY(palette.isMultiSelect());
    QSignalSpy spy(&palette, &TfrmNotePalette::selectionChanged);
    // Any number of buttons of a group, none of them reported.
    buttonNamed(palette, "btnDur2")->click();
    buttonNamed(palette, "btnSharp")->click();
    buttonNamed(palette, "btnFlat")->click();
    buttonNamed(palette, "btnDot1")->click();
    buttonNamed(palette, "btnDot2")->click();
    buttonNamed(palette, "btnTie")->click();
    QCOMPARE(spy.size(), 0);
    const quint64 checked = palette.checkedButtons().mask;
    // The three buttons checked at the start plus the six clicked. In the normal mode the values,
    // the accidentals and the dots would each have kept only one.
    const quint64 expected = Bit::Note2 | Bit::Note4 | Bit::Note8 | Bit::Rest4 | Bit::Sharp | Bit::Flat | Bit::Dot1
        | Bit::Dot2 | Bit::Tie;
    // Voice 1 is masked out, so the comparison does not depend on whether its button is checked.
    QCOMPARE(checked & ~quint64(Bit::Voice1), expected);
    // A plain rest excludes the rest values, and gives them back when unchecked.
    QToolButton *rest = buttonNamed(palette, "btnRest");
    rest->click();
    // The mask picks out the bits of the rest values. They have to be both unchecked and disabled
    // while the plain rest is on.
    QCOMPARE(palette.checkedButtons().mask & 0x7F000000ULL, 0ULL);
    QCOMPARE(palette.enabledButtons().mask & 0x7F000000ULL, 0ULL);
    rest->click();
    QCOMPARE(palette.enabledButtons().mask & 0x7F000000ULL, 0x7F000000ULL);
    QCOMPARE(spy.size(), 0);
    // The text button alone still reports.
    buttonNamed(palette, "btnPalText")->click();
    QCOMPARE(spy.size(), 1);
    QVERIFY(lastReport(spy).text);
    // The mode stays: restoring masks keeps the groups open.
    palette.setCheckedButtons(TNotePaletteFlags(Bit::Note1 | Bit::Note2));
    // Outside this mode the two note values would exclude each other and only one of them could
    // stay checked.
    QCOMPARE(palette.checkedButtons().mask & TNotePaletteFlags::NoteValues, quint64(Bit::Note1 | Bit::Note2));
}

void tst_NotationNotePalette::multiSelectDisplayOnly()
{
    TfrmNotePalette palette;
    palette.setMultiSelect(TNotePaletteFlags(AllButtons), TNotePaletteFlags(Bit::Rest | Bit::Note4), false);
    // A checked plain rest starts with the rest values off.
    QCOMPARE(palette.enabledButtons().mask & 0x7F000000ULL, 0ULL);
    const QList<QToolButton *> buttons = palette.findChildren<QToolButton *>();
    // Without this check an empty list would let the loop below pass without testing a single
    // button.
    QVERIFY(!buttons.isEmpty());
    // Such a button lets mouse events pass to the widget behind it, so it can show its state
    // without reacting to clicks.
    for (const QToolButton *button : buttons)
        QVERIFY2(button->testAttribute(Qt::WA_TransparentForMouseEvents), qPrintable(button->objectName()));
}

void tst_NotationNotePalette::setMeter_data()
{
    QTest::addColumn<int>("timeSigNum");
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<QString>("before");
    QTest::addColumn<quint64>("enabledValues");
    QTest::addColumn<int>("note");
    // A value stays enabled if it fits the bar and, where a grouping applies, equals a run of
    // neighbouring groups. With 3,3,2 quavers the runs are 2, 3, 5, 6 and 8: a quarter (2) and a
    // whole (8) match, but a half (4) does not.
    const quint64 all = TNotePaletteFlags::NoteValues;
    // 3/8: up to a dotted quarter's bar, so no half, whole or breve.
    QTest::newRow("3/8 keeps a quarter") << 17 << "" << "btnDur4" << quint64(all & ~(Bit::Note2 | Bit::Note1 | Bit::Note5))
                                         << 4;
    // A 3/8 bar lasts three quavers and a half note four. The chosen half is therefore dropped,
    // and the longest value still enabled, the quarter, takes its place.
    QTest::newRow("3/8 forgets a half") << 17 << "" << "btnDur2"
                                        << quint64(all & ~(Bit::Note2 | Bit::Note1 | Bit::Note5)) << 4;
    QTest::newRow("3/8 forgets a half rest") << 17 << "" << "btnRest2"
                                             << quint64(all & ~(Bit::Note2 | Bit::Note1 | Bit::Note5)) << 4;
    // A breve lasts two whole notes, twice the length of this bar.
    QTest::newRow("4/4 all but the breve") << 8 << "" << "btnDur1" << quint64(all & ~Bit::Note5) << 1;
    // Grouped 3+3+2 quavers: no run of groups makes a half, the whole bar does.
    QTest::newRow("4/4 grouped 3,3,2") << 8 << "3,3,2" << "btnDur2" << quint64(all & ~(Bit::Note2 | Bit::Note5)) << 1;
    // A grouping that does not fill the bar is not used.
    QTest::newRow("4/4 grouping short of the bar") << 8 << "3,3" << "btnDur2" << quint64(all & ~Bit::Note5) << 2;
    // A compound metre also takes the dotted length: a half dotted spans the two groups.
    QTest::newRow("6/8 grouped 3,3") << 20 << "3,3" << "btnDur1"
                                     << quint64(Bit::Note32 | Bit::Note16 | Bit::Note8 | Bit::Note4 | Bit::Note2) << 2;
    // In semiquaver units: a quarter is the first two groups.
    QTest::newRow("7/16 grouped 2,2,3") << 28 << "2,2,3" << "btnDur2"
                                        << quint64(Bit::Note32 | Bit::Note16 | Bit::Note8 | Bit::Note4) << 4;
    // Here the quarter, four semiquavers, is made by the last two groups, 2 + 2. A run may start
    // at any group, not just at the first.
    QTest::newRow("7/16 grouped 3,2,2") << 28 << "3,2,2" << "btnDur4"
                                        << quint64(Bit::Note32 | Bit::Note16 | Bit::Note8 | Bit::Note4) << 4;
}

void tst_NotationNotePalette::setMeter()
{
    QFETCH(int, timeSigNum);
    QFETCH(QString, grouping);
    QFETCH(QString, before);
    QFETCH(quint64, enabledValues);
    QFETCH(int, note);
    TfrmNotePalette palette;
    allOffered(palette);
    // Chooses the value the metre may have to give up. It comes before the spy, so only the report
    // from setMeter is counted.
    buttonNamed(palette, before)->click();
    QSignalSpy spy(&palette, &TfrmNotePalette::selectionChanged);
    palette.setMeter(timeSigNum, grouping);
    const TNotePaletteFlags enabled = palette.enabledButtons();
    // The mask leaves out rests, dots and the other buttons, so the row needs to list note values
    // only.
    QCOMPARE(enabled.mask & TNotePaletteFlags::NoteValues, enabledValues);
    // The rest of each value follows its note.
    for (const auto &[noteBit, restBit] : {std::pair{Bit::Note1, Bit::Rest1}, std::pair{Bit::Note2, Bit::Rest2},
                                           std::pair{Bit::Note5, Bit::Rest5}, std::pair{Bit::Note32, Bit::Rest32}})
        QCOMPARE(enabled.test(restBit), enabled.test(noteBit));
    // There is one report in every row, also where the chosen value could stay.
    QCOMPARE(spy.size(), 1);
    QCOMPARE(lastReport(spy).note, note);
}

void tst_NotationNotePalette::resetSelection()
{
    TfrmNotePalette palette;
    allOffered(palette);
    // Switches on something in nearly every group, so that the reset has a value, a dot, an
    // accidental, a tie, a phrase mark, the eraser and the text button to clear.
    for (const char *name : {"btnDur8", "btnDot1", "btnSharp", "btnTie", "btnSlurAbove", "btnEraser", "btnPalText"})
        buttonNamed(palette, QLatin1String(name))->click();
    QSignalSpy spy(&palette, &TfrmNotePalette::selectionChanged);
    palette.resetSelection(16);
    QCOMPARE(spy.size(), 1);
    Report expected;
    // The argument is the id of the value to choose, here the 16th; everything else must be back
    // at its default.
    expected.note = 16;
    QCOMPARE(lastReport(spy), expected);
    // An id whose button is not available falls back to the first available value.
    palette.setEnabledButtons(TNotePaletteFlags(AllButtons & ~(Bit::Note1 | Bit::Note2 | Bit::Note16)));
    // With the whole, the half and the 16th disabled, the search goes from long to short and stops
    // at the quarter.
    palette.resetSelection(16);
    QCOMPARE(lastReport(spy).note, 4);
}

void tst_NotationNotePalette::layouts()
{
    TfrmNotePalette palette;
    QCOMPARE(palette.property("buttonLayout").toInt(), int(TfrmNotePalette::V5Horizontal));
    // The layout is also reachable as a Qt property under this name, holding the enum value as an
    // int. Changing it there must have the same effect as a direct call.
    palette.setProperty("buttonLayout", int(TfrmNotePalette::V5AccsNoNatural));
    QCOMPARE(palette.buttonLayout(), TfrmNotePalette::V5AccsNoNatural);
    // All five accidentals are shown in this layout, the natural among them, and nothing else.
    QCOMPARE(palette.visibleButtons().mask,
             quint64(Bit::Natural | Bit::Sharp | Bit::Flat | Bit::DoubleSharp | Bit::DoubleFlat));

    TfrmNotePalette voices;
    voices.setMode(TfrmNotePalette::V61ContentSelections);
    QCOMPARE(voices.visibleButtons().mask, quint64(TNotePaletteFlags::VoiceBits));
    auto *grid = voices.findChild<QGridLayout *>(QStringLiteral("gridLayout_3"));
    QVERIFY(grid);
    // getItemPosition leaves its arguments untouched for an index that does not exist. If the
    // button were not in this grid, the comparison would fail with -1 and -1.
    int row = -1;
    int column = -1;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(grid->indexOf(buttonNamed(voices, "btnVoice2")), &row, &column, &rowSpan, &columnSpan);
    // Voice 2 has to sit in the first row, second column, as both numbers count from zero.
    QCOMPARE(qMakePair(row, column), qMakePair(0, 1));
}

void tst_NotationNotePalette::enabledAndVoice()
{
    TfrmNotePalette palette;
    QVERIFY(!palette.isTextAvailable());
    // The ratio travels inside the flags, so the enabled mask and the tuplet numbers arrive in the
    // same call.
    TNotePaletteFlags flags(Bit::Voice2 | Bit::Note4 | Bit::Note8 | Bit::Text);
    flags.tupletLeft = 5;
    flags.tupletRight = 4;
    palette.setEnabledAndVoice(flags);
    QVERIFY(palette.isTextAvailable());
    // The first available value in the palette's order, and voice 2 alone selects voice 2.
    QCOMPARE(palette.checkedButtons().mask, quint64(Bit::Note4 | Bit::Voice2));
    QCOMPARE(palette.enabledButtons().tupletLeft, 5);
    // Text is still enabled at this point but no longer shown. It counts as available only when
    // both hold.
    palette.setButtons(TNotePaletteFlags(AllButtons & ~Bit::Text));
    QVERIFY(!palette.isTextAvailable());
}

// The tests create widgets, so the generated main has to set up a QApplication before any palette
// is built.
QTEST_MAIN(tst_NotationNotePalette)
#include "tst_notation_note_palette.moc"
