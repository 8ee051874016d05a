/*
 * Drives a TChoProCombos inside a bare host widget and checks its combos, its button page and its
 * modulation frame against the signals it sends. initTestCase has to fill the shared harmony data
 * first, because the key tables are built from it. The tests then make their own Palette, choose
 * items or click as a user would, and read the outcome from QSignalSpy records and from chordNum.
 * Choices set through setCurrent send no chordClicked, so what the spies record comes from the
 * simulated user.
 */
#include "../../content/harmony/supplied_harmony.h"

#include "notation/controls/chopro_combos.h"
#include "widget/chord/chord_combo.h"
#include "widget/controls/button_group.h"
#include "widget/controls/group_box.h"
#include "widget/skin/skinning.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

// The figured palette over key tables of the supplied harmony data.

namespace {

// I, I6, I64, IV, V and V7 with the cadential six-fours of the V64 system.
const QList<int> smallList{1, 2, 3, 10, 13, 30};

// A palette ready for use on a visible host. The host owns the palette as its Qt child, so the
// plain pointer needs no delete and is valid as long as the fixture lives.
struct Palette
{
    // The width matters only together with buttons: the palette compares the room in its parent
    // with the width its button page needs. The default of 300 with buttons off keeps the tests on
    // the combo page.
    explicit Palette(const QList<int> &allowed = smallList, bool buttons = false, int width = 300)
    {
        host.resize(width, 400);
        palette = new TChoProCombos(&host);
        palette->setAllowButtons(buttons);
        TChordLabelOptions options;
        options.figuredSystem = FiguredSystemNS::FiguredSystem::V64;
        palette->setOptions(PrepareFiguredParams());
        // Two tables are built from the same chord numbers, one for major and one for minor, so
        // that setCurrent can later move between them by the key details alone. setTonality(false)
        // then starts on the major one.
        palette->buildKeyTable(allowed, options, false, true);
        palette->buildKeyTable(allowed, options, true, true);
        palette->setTonality(false);
        host.show();
        // The show and layout events have to be handled before a test asks isVisible or clicks a
        // button by its position.
        QApplication::processEvents();
    }

    QStringList items(const QComboBox *combo) const
    {
        // Qt marks a combo separator through its accessible description, not through its text, so
        // it is turned into "--" here. That lets a test compare the grouping along with the texts.
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << (combo->itemData(i, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator")
                          ? QStringLiteral("--")
                          : combo->itemText(i));
        return texts;
    }

    QWidget host;
    TChoProCombos *palette = nullptr;
};

// setCurrentIndex alone does not send activated, which Qt keeps for a user's choice, so the signal
// is sent by hand after the index is in place. An unknown text fails the test and leaves this
// helper before anything is selected.
void pick(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
}

} // namespace

class tst_ChoProCombos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void combosFilledFromTheTable();
    void chordsChosenThroughTheCombos();
    void cadentialFigures_data();
    void cadentialFigures();
    void clearButton();
    void pageFollowsTheParentWidth();
    void keyOnlyMode();
    void modulationFrame();
    void setCurrentSwitchesTablesSilently();

private:
    TPackagedTestDatabase mDatabases;
};

void tst_ChoProCombos::initTestCase()
{
    // The data is loaded into a singleton that outlives the single tests. If this slot fails, Qt
    // Test runs none of the others, so they can rely on a filled THarData.
    TSkinning::buildColorTable(2);
    const QStringList errors = loadSuppliedHarmony(mDatabases, THarData::instance());
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_ChoProCombos::combosFilledFromTheTable()
{
    Palette fixture;
    TChoProCombos *palette = fixture.palette;
    // Six numbers give five rows: 1, 2 and 3 share the entry "I", 13 and 30 share "V", and the
    // cadential six-four is an entry of its own that no number in smallList stands for.
    QCOMPARE(fixture.items(palette->comboDiatonic),
             (QStringList{QStringLiteral("I"), QStringLiteral("--"), QStringLiteral("IV"), QStringLiteral("V"),
                          QStringLiteral("V|6-|4-")}));
    // No chromatic chords: their combo goes and the first is just "Chord".
    QVERIFY(palette->comboChromatic->isHidden());
    QVERIFY(palette->labelChromatic->isHidden());
    QCOMPARE(palette->labelDiatonic->text(), QStringLiteral("Chord"));
    QVERIFY(palette->comboApplied->isHidden());
}

void tst_ChoProCombos::chordsChosenThroughTheCombos()
{
    Palette fixture;
    TChoProCombos *palette = fixture.palette;
    QSignalSpy clicked(palette, &TChoProCombos::chordClicked);
    // A chord with several figures is reported at once in its first figure, here number 1, with
    // false as the second argument. The pick in the figure combo then reports the number with
    // true.
    pick(palette->comboDiatonic, QStringLiteral("I"));
    QCOMPARE(fixture.items(palette->comboFigure),
             (QStringList{QStringLiteral("|(5|3)"), QStringLiteral("|6"), QStringLiteral("|6|4")}));
    QCOMPARE(palette->comboFigure->currentIndex(), 0);
    QCOMPARE(clicked.last(), (QList<QVariant>{1, false}));
    pick(palette->comboFigure, QStringLiteral("|6"));
    QCOMPARE(clicked.last(), (QList<QVariant>{2, true}));

    pick(palette->comboDiatonic, QStringLiteral("V"));
    QCOMPARE(fixture.items(palette->comboFigure),
             (QStringList{QStringLiteral("|(5|3)"), QStringLiteral("--"), QStringLiteral("|7")}));
    pick(palette->comboFigure, QStringLiteral("|7"));
    QCOMPARE(clicked.last(), (QList<QVariant>{30, true}));

    // A single choice leaves nothing to choose.
    pick(palette->comboDiatonic, QStringLiteral("IV"));
    QVERIFY(!palette->comboFigure->isEnabled());
    QCOMPARE(clicked.last(), (QList<QVariant>{10, true}));
}

void tst_ChoProCombos::cadentialFigures_data()
{
    // The figures offered depend on the chord before: 2048 is followed by 2050 alone and 2049 by
    // 2051 alone, while 0, no cadence open, offers the two openings.
    QTest::addColumn<int>("previous");
    QTest::addColumn<QList<int>>("figures");
    QTest::newRow("no cadence before") << 0 << QList<int>{2048, 2049};
    QTest::newRow("after the six-four") << 2048 << QList<int>{2050};
    QTest::newRow("after the eight-six-four") << 2049 << QList<int>{2051};
}

void tst_ChoProCombos::cadentialFigures()
{
    QFETCH(int, previous);
    QFETCH(QList<int>, figures);
    Palette fixture;
    TChoProCombos *palette = fixture.palette;
    // The previous chord has to be known before the pick, as the pick is what fills the figure
    // combo.
    palette->setCurrent(0, previous, TFiguredChordKeyDetails(), true);
    pick(palette->comboDiatonic, QStringLiteral("V|6-|4-"));
    QList<int> values;
    // Rows without a positive value, such as a separator read with the fallback -1, are not chords
    // and are left out.
    for (int i = 0; i < palette->comboFigure->count(); ++i) {
        if (palette->comboFigure->valueAt(i, -1) > 0)
            values << palette->comboFigure->valueAt(i);
    }
    QCOMPARE(values, figures);
}

void tst_ChoProCombos::clearButton()
{
    Palette fixture;
    TChoProCombos *palette = fixture.palette;
    PrepareFiguredParams params;
    params.allowDirect = true;
    palette->setOptions(params);
    TFiguredChordKeyDetails details;
    details.editable = true;
    details.isSet = true;
    palette->setCurrent(13, 0, details, true);
    QVERIFY(palette->btnModulation->isChecked());
    QCOMPARE(palette->chordNum(), 13);
    // The spy starts after setCurrent, so the count of 1 is the clear button alone: dropping the
    // chord and the modulation together reports the chord once.
    QSignalSpy clicked(palette, &TChoProCombos::chordClicked);
    QTest::mouseClick(palette->btnClear, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.last(), (QList<QVariant>{0, false}));
    QCOMPARE(palette->chordNum(), 0);
    QVERIFY(!palette->btnModulation->isChecked());
    QVERIFY(!palette->comboTonality->isEnabled());
}

void tst_ChoProCombos::pageFollowsTheParentWidth()
{
    // Buttons are allowed here, but 200 is less than they need, so the palette falls back to the
    // combos. Widening the host past buttonsWidth brings the buttons without any call to the
    // palette, once the resize event is handled.
    Palette fixture(smallList, true, 200);
    TChoProCombos *palette = fixture.palette;
    QVERIFY(palette->buttonsWidth() > 200);
    QVERIFY(palette->pageCombos->isVisible());
    QVERIFY(!palette->pageButtons->isVisible());

    fixture.host.resize(palette->buttonsWidth() + 40, 400);
    QApplication::processEvents();
    QVERIFY(palette->pageButtons->isVisible());
    QVERIFY(!palette->pageCombos->isVisible());
    // Nothing checked is no chord.
    QCOMPARE(palette->chordNum(), 0);
    QSignalSpy clicked(palette, &TChoProCombos::chordClicked);
    QTest::mouseClick(palette->buttonGroup()->button(30), Qt::LeftButton);
    QCOMPARE(clicked.last(), (QList<QVariant>{30, true}));
    QCOMPARE(palette->chordNum(), 30);
    // The cadential group: 2048 and 2049 open rows, their resolutions stand beside them.
    QCOMPARE(palette->groupCad64->isVisible(), true);
    QCOMPARE(palette->minimumSizeHint().height() >= 2 * palette->buttonGroup()->button(30)->sizeHint().height(), true);
}

void tst_ChoProCombos::keyOnlyMode()
{
    Palette fixture;
    TChoProCombos *palette = fixture.palette;
    PrepareFiguredParams params;
    // Without symbol editing both chord pages go and the modulation frame stays, without its
    // heading and with its button reworded to name the one thing left to do.
    params.symbolsEdit = false;
    params.startKeyAction = TFiguredChordsSelectionTypeNS::Edit;
    palette->setOptions(params);
    TFiguredChordKeyDetails details;
    details.editable = true;
    palette->setCurrent(1, 0, details, false);
    QVERIFY(!palette->pageCombos->isVisible());
    QVERIFY(!palette->pageButtons->isVisible());
    QVERIFY(palette->groupModulation->isVisible());
    QVERIFY(palette->groupModulationHeading->isHidden());
    QCOMPARE(palette->btnModulation->text(), QStringLiteral("Set key"));
}

void tst_ChoProCombos::modulationFrame()
{
    Palette fixture;
    TChoProCombos *palette = fixture.palette;
    PrepareFiguredParams params;
    params.allowDirect = true;
    params.allowPivot = true;
    params.modsAction = TFiguredChordsSelectionTypeNS::Edit;
    palette->setOptions(params);
    QSignalSpy changed(palette, &TChoProCombos::modulationChanged);

    TFiguredChordKeyDetails locked;
    palette->setCurrent(1, 0, locked, true);
    QVERIFY(!palette->btnModulation->isEnabled());
    // Sent by hand because a disabled button ignores the mouse. The handler itself must also
    // refuse details that are not editable.
    Q_EMIT palette->btnModulation->clicked();
    QCOMPARE(changed.count(), 0);

    TFiguredChordKeyDetails open;
    open.editable = true;
    palette->setCurrent(1, 0, open, true);
    QTest::mouseClick(palette->btnModulation, Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    auto mod = changed.last().at(0).value<TFiguredChordKeyDetails>();
    QVERIFY(mod.isSet);
    // Pressing the button sets a modulation but leaves its mode open. Only a choice in
    // comboTonality marks it as answered, here value 2 for minor.
    QVERIFY(!mod.tonMinorAnswered);

    open.isSet = true;
    palette->setCurrent(1, 0, open, true);
    QVERIFY(palette->comboTonality->isEnabled());
    QVERIFY(palette->checkPivot->isEnabled());
    palette->comboTonality->setCurrentValue(2);
    Q_EMIT palette->comboTonality->activated(palette->comboTonality->currentIndex());
    mod = changed.last().at(0).value<TFiguredChordKeyDetails>();
    QVERIFY(mod.tonMinorAnswered);
    QVERIFY(mod.tonMinor);
    QTest::mouseClick(palette->checkPivot, Qt::LeftButton);
    mod = changed.last().at(0).value<TFiguredChordKeyDetails>();
    QCOMPARE(mod.pivotChords, 1);
}

void tst_ChoProCombos::setCurrentSwitchesTablesSilently()
{
    Palette fixture;
    TChoProCombos *palette = fixture.palette;
    QSignalSpy clicked(palette, &TChoProCombos::chordClicked);
    TFiguredChordKeyDetails minor;
    minor.tonMinor = true;
    palette->setCurrent(13, 0, minor, true);
    QVERIFY(palette->currentTable().minorKey);
    QCOMPARE(palette->chordNum(), 13);
    QCOMPARE(clicked.count(), 0);
    // A number the table does not hold clears the choice.
    palette->setCurrent(4, 0, minor, true);
    QCOMPARE(palette->chordNum(), 0);
    QCOMPARE(palette->comboDiatonic->currentIndex(), -1);
}

QTEST_MAIN(tst_ChoProCombos)
#include "tst_chopro_combos.moc"
