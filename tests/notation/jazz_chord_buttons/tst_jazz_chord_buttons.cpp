/*
 * Drives a TJazChoProButtons palette through its public calls and compares chord numbers,
 * captions, selections and emitted signals with fixed expectations. initTestCase() fills the
 * shared TChordData instance from the packaged database, and the tests then build their own
 * palettes on top of it. Chords are reached either through a button, whose group id is the chord
 * number, or through one of four combos numbered from 1. The last test alters the shared chord
 * list, so its palette lives only between the removal and the restoring assignment.
 */
#include "../../support/packaged_database/packaged_test_database.h"

#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/jazz_chord.h"
#include "core/task_result.h"
#include "notation/controls/jazz_chord_buttons.h"
#include "notation/controls/select_scale_degree.h"
#include "widget/chord/chord_button.h"
#include "widget/chord/chord_combo.h"
#include "widget/controls/button_group.h"
#include "widget/skin/skinning.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

// The jazz chord palette over the supplied chord library.

class tst_JazzChordButtons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyButtonFindsItsChord();
    void captions_data();
    void captions();
    void combosHoldTheOtherChords();
    void buttonAndComboExcludeEachOther();
    void selectChord_data();
    void selectChord();
    void showAndScrapeDetails();
    void buttonWithoutChordStaysOut();

private:
    TPackagedTestDatabase mDatabases;
};

void tst_JazzChordButtons::initTestCase()
{
    TSkinning::buildColorTable(2);
    TTaskResult result;
    // Qt Test runs no test function after a failure here, so no palette is compared against a
    // chord list that did not load.
    QVERIFY2(TChordData::instance()->readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

// The supplied library holds a chord for each of the 39 buttons, each a different one.
void tst_JazzChordButtons::everyButtonFindsItsChord()
{
    // setupChords() is not called: the ids must already be in the group once the palette is
    // constructed.
    TJazChoProButtons palette;
    const QList<QAbstractButton *> buttons = palette.buttonGroup()->buttons();
    QCOMPARE(buttons.size(), 39);
    // A set drops duplicates, so two buttons sharing one chord number would leave 38 entries.
    QSet<int> ids;
    for (QAbstractButton *button : buttons)
        ids.insert(palette.buttonGroup()->id(button));
    QCOMPARE(ids.size(), 39);
}

void tst_JazzChordButtons::captions_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("chordNum");
    QTest::addColumn<QString>("caption");
    // The captions are compared as raw text, so the exclamation mark in Maj!7 belongs to the
    // expected string.
    QTest::newRow("raised as a whole") << "seven_7alt" << 47 << "7alt";
    QTest::newRow("raised extension") << "maj_maj7" << 28 << "Maj!7";
    // The major triad has no quality text: the form's caption stays.
    QTest::newRow("major triad") << "maj_maj" << 17 << "Maj";
    QTest::newRow("minor seventh") << "min_min7" << 30 << "min!7";
    QTest::newRow("added chord") << "seven_13flat9" << 55 << "13b9";
}

void tst_JazzChordButtons::captions()
{
    QFETCH(QString, button);
    QFETCH(int, chordNum);
    QFETCH(QString, caption);
    TJazChoProButtons palette;
    palette.setupChords({});
    TChordButton *chordButton = palette.button(button);
    // Stops the test at an unknown button name before the pointer is used.
    QVERIFY(chordButton);
    QCOMPARE(palette.buttonGroup()->id(chordButton), chordNum);
    QCOMPARE(chordButton->chord(), caption);
}

void tst_JazzChordButtons::combosHoldTheOtherChords()
{
    TJazChoProButtons palette;
    palette.setupChords({});
    // Entry 0 is only padding, because the combos are numbered from 1. The order inside a list
    // counts too, since whole lists are compared.
    const QList<int> expected[] = {{}, {50, 53}, {54}, {41, 44, 46, 49}, {22, 23}};
    for (int index = 1; index <= 4; ++index) {
        TChordCombo *combo = palette.combo(index);
        QList<int> values;
        for (int i = 0; i < combo->count(); ++i)
            values << combo->valueAt(i);
        QCOMPARE(values, expected[index]);
        // Filling a combo must not select its first entry.
        QCOMPARE(combo->currentIndex(), -1);
        QVERIFY(combo->isEnabled());
    }
    QVERIFY(palette.combo(1)->isJazz());
    QVERIFY(!palette.combo(2)->isJazz());
}

void tst_JazzChordButtons::buttonAndComboExcludeEachOther()
{
    TJazChoProButtons palette;
    palette.setupChords({});
    palette.show();
    // The count runs on through the test: every choice adds exactly one, although it also clears
    // the control that held the previous choice.
    QSignalSpy changed(&palette, &TJazChoProButtons::detailsChanged);
    palette.combo(2)->setCurrentIndex(0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(palette.chordNum(), 54);

    QTest::mouseClick(palette.button(QStringLiteral("maj_maj7")), Qt::LeftButton);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(palette.chordNum(), 28);
    QCOMPARE(palette.combo(2)->currentIndex(), -1);

    // Combo 3 holds 41, 44, 46, 49, so index 1 selects chord 44. The checked button has to give
    // way, which leaves the group without a checked id (-1).
    palette.combo(3)->setCurrentIndex(1);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(palette.buttonGroup()->checkedId(), -1);
    QCOMPARE(palette.chordNum(), 44);

    // Resetting clears the choice silently: the count stays at 3.
    palette.resetDetails();
    QCOMPARE(changed.count(), 3);
    QVERIFY(palette.chordNum() <= 0);
}

void tst_JazzChordButtons::selectChord_data()
{
    QTest::addColumn<int>("chordNum");
    QTest::addColumn<int>("checked");
    QTest::addColumn<int>("comboIndex");
    // A comboIndex of 0 matches none of the combos 1 to 4, and a checked value of -1 means no
    // button.
    QTest::newRow("on a button") << 30 << 30 << 0;
    QTest::newRow("in a combo") << 49 << -1 << 3;
    QTest::newRow("nowhere") << 999 << -1 << 0;
}

void tst_JazzChordButtons::selectChord()
{
    QFETCH(int, chordNum);
    QFETCH(int, checked);
    QFETCH(int, comboIndex);
    TJazChoProButtons palette;
    palette.setupChords({});
    // Gives combo 4 a choice of its own (chord 22) beforehand, so each row also proves that
    // selectChord() clears an earlier choice, even for the unknown number 999.
    palette.combo(4)->setCurrentIndex(0);
    palette.selectChord(chordNum);
    QCOMPARE(palette.buttonGroup()->checkedId(), checked);
    for (int index = 1; index <= 4; ++index) {
        const int expected = index == comboIndex ? chordNum : 0;
        // A combo with nothing selected has to return the 0 passed in.
        QCOMPARE(palette.combo(index)->currentValue(0), expected);
    }
}

void tst_JazzChordButtons::showAndScrapeDetails()
{
    TJazChoProButtons palette;
    palette.setupChords({});
    QSignalSpy changed(&palette, &TJazChoProButtons::detailsChanged);
    const TKey key = TKey::fromSignedAccidentals(-3, TTonalityNS::tonMajor); // E flat major
    TJazzChord shown;
    // Chord 53 is in the first combo, not on a button, so the round trip passes through a combo.
    shown.chord = TChordData::instance()->chords.findChord(53);
    shown.root = TScaDeg(4, 0);
    shown.bass = TScaDeg(6, -1);
    palette.showDetails(&shown, key);
    // Showing a chord from code must not be reported as a change.
    QCOMPARE(changed.count(), 0);
    TJazzChord read;
    palette.scrapeDetails(read, key);
    QCOMPARE(read.chord, shown.chord);
    QCOMPARE(read.root, shown.root);
    QCOMPARE(read.bass, shown.bass);

    // Nothing chosen: no chord, but root and bass as they stand.
    palette.showDetails(nullptr, key);
    palette.tonic()->setScaDeg(key, TScaDeg(2, 0));
    palette.scrapeDetails(read, key);
    // The same object is scraped into again and still holds chord 53 from before, so
    // scrapeDetails() has to clear the chord itself.
    QVERIFY(!read.chord);
    QCOMPARE(read.root, TScaDeg(2, 0));
    QCOMPARE(read.bass.scaleDegree, 0);
}

void tst_JazzChordButtons::buttonWithoutChordStaysOut()
{
    const QSharedPointer<TChordData> data = TChordData::instance();
    // The instance is shared by all tests here, so the full list is copied before a chord is taken
    // out.
    const TChordList saved = data->chords;
    data->chords.removeIf([](const QSharedPointer<TChord> &chord) { return chord->chordNum == 64; });
    {
        // The palette is built after the removal, because the ids are assigned during
        // construction, and the block destroys it before the list is put back.
        TJazChoProButtons palette;
        palette.setupChords({});
        palette.show();
        TChordButton *button = palette.button(QStringLiteral("seven_13sus4"));
        // A button group returns -1 for a button it does not contain. The caption below is present
        // even so, which means it does not depend on the chord being found.
        QCOMPARE(palette.buttonGroup()->id(button), -1);
        QCOMPARE(button->chord(), QStringLiteral("13(sus4)"));
        QSignalSpy changed(&palette, &TJazChoProButtons::detailsChanged);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(changed.count(), 0);
    }
    data->chords = saved;
}

QTEST_MAIN(tst_JazzChordButtons)
#include "tst_jazz_chord_buttons.moc"
