/*
 * Drives the level editor the way a user would: a level is built from short texts, shown, changed
 * by mouse clicks, saved, and read as text again. The drill is only the carrier that hands the
 * level over, so showInEditor() sets the level on it before calling the editor's init() and
 * showLevel(). Every test row gets a fresh editor, while the drill and the supplied melody data
 * last for the whole run. A failed check inside a helper returns from that helper alone, so run()
 * and roundTrip() ask currentTestFailed() before they go on.
 */
#include "topics/z_cletra/z_cletra_level_editor.h"

#include "topics/drill/drill.h"
#include "topics/level_editor/select_key_sigs.h"
#include "topics/z_cletra/z_cletra_level.h"
#include "widget/value/combo_box.h"
#include "z_cletra_drill_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>

#include <memory>

namespace {

// Carries a level to the editor and nothing more; fillQuestion() reports success without touching
// either argument.
class TLevelOnlyDrill : public TDrill
{
public:
    TLevelOnlyDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
};

// Clicks near the left edge, at half height, because a check box stretched by its layout does not
// react to clicks on the empty space beyond its label. The checks come first so that a missing,
// hidden or disabled box fails here instead of the click silently doing nothing.
void clickBox(QCheckBox *box)
{
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QVERIFY(box->isEnabled());
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
}

} // namespace

class TstZCleTraLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void octaveBoxesFollowTheirPairs_data();
    void octaveBoxesFollowTheirPairs();
    void texts();

private:
    // Takes the level by reference because saveLevel() writes into the caller's own object.
    void showInEditor(TZCleTraLevel &level);
    // "q1", "q2" a question box, "tra<n>" a pair, "oct<n>" its octave box, "bars<n>" the
    // bar count, "sig<n>" a signed key signature.
    void run(const QStringList &steps);
    QCheckBox *box(const QString &name) const { return mEditor->findChild<QCheckBox *>(name); }

    TLevelOnlyDrill mDrill;
    std::unique_ptr<TZCleTraLevelEditor> mEditor;
    TPackagedTimeSignatures mSupplied;
};

// The melody page offers the supplied note sets.
void TstZCleTraLevelEditor::initTestCase()
{
    // An error here fails initTestCase(), and Qt Test then runs none of the test functions.
    const QString error = loadMelodyMaterial(mSupplied);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstZCleTraLevelEditor::init()
{
    mEditor = std::make_unique<TZCleTraLevelEditor>();
}

void TstZCleTraLevelEditor::cleanup()
{
    // The editor goes first because it was initialised with the drill. The drill then drops the
    // level's address, since that level was a local of the test function that has just returned.
    mEditor.reset();
    mDrill.setSingleLevel(nullptr, {});
}

void TstZCleTraLevelEditor::showInEditor(TZCleTraLevel &level)
{
    mDrill.setSingleLevel(&level, {});
    mEditor->init(&mDrill);
    // Compares addresses: the editor has to work on this very object, or the later checks on the
    // level would see none of its changes.
    QCOMPARE(mEditor->level(), &level);
    mEditor->showLevel();
    mEditor->show();
    // The clicks need this wait, as clickBox() insists on visible boxes.
    QVERIFY(QTest::qWaitForWindowExposed(mEditor.get()));
}

// Carries out the steps in order, each chosen by its prefix: "q2" clicks cbQuestion2, "tra9"
// clicks cbTra9 and "oct4" clicks cbTra4_Oct. A click toggles, so the same step given twice undoes
// itself. An unknown prefix fails the test rather than being skipped.
void TstZCleTraLevelEditor::run(const QStringList &steps)
{
    for (const QString &step : steps) {
        if (step.startsWith(u'q')) {
            clickBox(box(QStringLiteral("cbQuestion") + step.mid(1)));
        } else if (step.startsWith(QLatin1String("tra"))) {
            clickBox(box(QStringLiteral("cbTra") + step.mid(3)));
        } else if (step.startsWith(QLatin1String("oct"))) {
            clickBox(box(QStringLiteral("cbTra%1_Oct").arg(step.mid(3))));
        } else if (step.startsWith(QLatin1String("bars"))) {
            auto *bars = mEditor->findChild<TComboBox *>(QStringLiteral("number_bar"));
            QVERIFY(bars);
            // Looks the bar count up by value, not by position: "bars8" selects the entry whose
            // value is 8, which is the fourth one. A value that is not offered has to stop here,
            // because index -1 would clear the selection.
            const int index = bars->indexOfValue(step.mid(4).toInt());
            QVERIFY(index >= 0);
            bars->setCurrentIndex(index);
        } else if (step.startsWith(QLatin1String("sig"))) {
            // The sign picks the box: "sig0" gives key_nothing, "sig3" gives key_sharp_3 and
            // "sig-2" gives key_flat_2.
            const int signedCount = step.mid(3).toInt();
            const QString name = signedCount == 0 ? QStringLiteral("key_nothing")
                                 : signedCount > 0 ? QStringLiteral("key_sharp_%1").arg(signedCount)
                                                   : QStringLiteral("key_flat_%1").arg(-signedCount);
            auto *keySigs = mEditor->findChild<TSelectKeySigs *>(QStringLiteral("keysigs"));
            QVERIFY(keySigs);
            clickBox(keySigs->findChild<QCheckBox *>(name));
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
        // Without this test the loop would carry on clicking after a failed check in clickBox(),
        // and the first failure would be buried under later ones.
        if (QTest::currentTestFailed())
            return;
    }
}

// The columns before "steps" describe the level as shown, those after it the level expected once
// the steps are done and the editor has saved.
void TstZCleTraLevelEditor::roundTrip_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<int>("bars");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("savedQuestions");
    QTest::addColumn<QString>("savedPairs");
    QTest::addColumn<int>("savedBars");
    QTest::addColumn<QString>("savedKeys");

    QTest::newRow("unchanged level comes back as it was")
        << "12" << "0o 3 7o 11o" << 4 << "0 1# 2b shown" << QStringList() << "12" << "0o 3 7o 11o" << 4
        << "0 1# 2b shown";
    // "tra4" must come before "oct4", since an octave box is enabled only while its pair is
    // ticked. "sig-2" adds to the key signature already ticked, so both 0 and 2b are saved.
    QTest::newRow("a new level set up")
        << "" << "" << 1 << "0 shown" << QStringList{"q2", "tra4", "oct4", "tra9", "bars8", "sig-2"} << "2"
        << "4o 9" << 8 << "0 2b shown";
    // Unticking a pair leaves its octave box ticked but disabled, which saves false.
    QTest::newRow("a pair unticked") << "1" << "5o 6o" << 2 << "0 shown" << QStringList{"tra5"} << "1" << "6o" << 2
                                     << "0 shown";
    // Treble-bass and bass-treble are never octave-correct.
    QTest::newRow("stored octave flags of treble-bass and bass-treble")
        << "1" << "2o 9o" << 2 << "0 shown" << QStringList() << "1" << "2 9" << 2 << "0 shown";
    // The combo box holds 1, 2, 4 and 8, so a stored 3 has no entry and the level is saved with 1.
    QTest::newRow("a bar count the editor does not offer") << "2" << "1" << 3 << "0 shown" << QStringList() << "2"
                                                           << "1" << 1 << "0 shown";
    // Both clicks are needed: the two question boxes are independent, so "q1" unticks the first
    // and "q2" ticks the second.
    QTest::newRow("question types swapped") << "1" << "8" << 2 << "0 shown" << QStringList{"q1", "q2"} << "2" << "8"
                                            << 2 << "0 shown";
}

// A level shown, changed by clicks and saved back into the level, whose row and child
// rows are then to be written; the melody page gives back the melody as it was shown.
void TstZCleTraLevelEditor::roundTrip()
{
    QFETCH(QString, questions);
    QFETCH(QString, pairs);
    QFETCH(int, bars);
    QFETCH(QString, keys);
    QFETCH(QStringList, steps);
    QFETCH(QString, savedQuestions);
    QFETCH(QString, savedPairs);
    QFETCH(int, savedBars);
    QFETCH(QString, savedKeys);
    TZCleTraLevel level;
    setQuestions(level, questions);
    setPairs(level, pairs);
    level.numberBar = bars;
    setKeySigs(level.keySigs, keys);
    setMelody(level, QStringLiteral("1:4:7 2:14:5"));
    // Taken before the editor sees the level, so the comparison after saving shows whether the
    // melody page altered it.
    const QString melody = melodyText(level);
    showInEditor(level);
    run(steps);
    if (QTest::currentTestFailed())
        return;
    mEditor->saveLevel();
    QCOMPARE(questionDigits(level), savedQuestions);
    QCOMPARE(pairsText(level), savedPairs);
    QCOMPARE(level.numberBar, savedBars);
    QCOMPARE(keySigsText(level.keySigs), savedKeys);
    QCOMPARE(melodyText(level), melody);
    // Both flags are expected in every row, even in those without steps: saving marks the level as
    // modified whether or not a value changed.
    QVERIFY(level.valuesModified);
    QVERIFY(level.childrenModified);

    // Shown again, the saved level shows no octave flag it does not hold.
    mEditor->showLevel();
    // In the row "a pair unticked", box 5 is still ticked when the level is saved although the
    // level then holds false; showing the level again has to untick it.
    for (int n = 0; n < CleTraTranspositionCount; ++n)
        QCOMPARE(box(QStringLiteral("cbTra%1_Oct").arg(n))->isChecked(), level.octaveCorrect[std::size_t(n)]);
}

// One row for each transposition. Numbers 2 and 9 are the pairs treble-bass and bass-treble, whose
// octave box must stay disabled.
void TstZCleTraLevelEditor::octaveBoxesFollowTheirPairs_data()
{
    QTest::addColumn<int>("pair");
    QTest::addColumn<bool>("offered");
    for (int n = 0; n < CleTraTranspositionCount; ++n)
        QTest::addRow("pair %d", n) << n << (n != 2 && n != 9);
}

// A pair's octave box can be ticked only while the pair is, and never for treble-bass or
// bass-treble; unticking the pair keeps the octave box's tick.
void TstZCleTraLevelEditor::octaveBoxesFollowTheirPairs()
{
    QFETCH(int, pair);
    QFETCH(bool, offered);
    TZCleTraLevel level;
    showInEditor(level);
    QCheckBox *octave = box(QStringLiteral("cbTra%1_Oct").arg(pair));
    QVERIFY(octave);
    // The new level has no pair switched on, so the octave box has to start disabled.
    QVERIFY(!octave->isEnabled());
    clickBox(box(QStringLiteral("cbTra%1").arg(pair)));
    QCOMPARE(octave->isEnabled(), offered);
    // Nothing is left to test for these two pairs, and clickBox() would fail on the disabled
    // octave box.
    if (!offered)
        return;
    clickBox(octave);
    QVERIFY(octave->isChecked());
    // The second click on the same pair unticks it.
    clickBox(box(QStringLiteral("cbTra%1").arg(pair)));
    QVERIFY(!octave->isEnabled());
    QVERIFY(octave->isChecked());
    // Only this pair's octave box moved.
    for (int n = 0; n < CleTraTranspositionCount; ++n) {
        // The pair under test is skipped because its octave box has just been checked.
        if (n != pair)
            QVERIFY(!box(QStringLiteral("cbTra%1_Oct").arg(n))->isEnabled());
    }
}

// The pairs' labels and the tab texts.
void TstZCleTraLevelEditor::texts()
{
    // The position in this list is the transposition number. Labels are compared character by
    // character with both the editor and the cleTraTranspositions table, so a change of spelling
    // has to be made in all three places.
    const QStringList labels{"Treble - Alto", "Treble - Tenor", "Treble - Bass", "Alto - Treble",
                             "Alto- Tenor",   "Alto - Bass",    "Tenor - Treble", "Tenor - Alto",
                             "Tenor - Bass",  "Bass - Treble",  "Bass - Alto",   "Bass - Tenor"};
    for (int n = 0; n < CleTraTranspositionCount; ++n) {
        QCOMPARE(box(QStringLiteral("cbTra%1").arg(n))->text(), labels.at(n));
        QCOMPARE(QString::fromLatin1(cleTraTranspositions[std::size_t(n)].label), labels.at(n));
        QCOMPARE(box(QStringLiteral("cbTra%1_Oct").arg(n))->text(), QStringLiteral("Octave correct"));
    }
    QCOMPARE(mEditor->count(), 2);
    QCOMPARE(mEditor->tabText(0), QStringLiteral("Custom - General"));
    QCOMPARE(mEditor->tabText(1), QStringLiteral("Custom - Notes"));
    QCOMPARE(mEditor->currentIndex(), 0);
    auto *bars = mEditor->findChild<TComboBox *>(QStringLiteral("number_bar"));
    // Joins each entry's text with its value, so that one comparison covers the order, the
    // captions and the numbers behind them.
    QStringList items;
    for (int i = 0; i < bars->count(); ++i)
        items.append(QStringLiteral("%1=%2").arg(bars->itemText(i)).arg(bars->valueAt(i)));
    // The extra parentheses keep the macro from taking the commas inside the braces as argument
    // separators.
    QCOMPARE(items, (QStringList{"1=1", "2=2", "4=4", "8=8"}));
}

QTEST_MAIN(TstZCleTraLevelEditor)
#include "tst_z_cletra_level_editor.moc"
