/*
 * Exercises the TSelectKeySigs check-box panel through its widgets, its list of signed numbers, a
 * TLevelKeySigs block and a TKeyList. A positive number stands for sharps, a negative one for
 * flats and 0 for no accidentals. A new panel is built and shown before each test function and
 * data row and destroyed after it, so ticks do not carry over. The helper checkedBoxes() reads
 * ticks from the widgets whatever their enabled state, while the panel's selectedKeySigs() leaves
 * disabled boxes out, and several tests rest on that difference.
 */
#include "content/music/key_list.h"
#include "topics/level_editor/select_key_sigs.h"
#include "topics/level_keys/level_key_sigs.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>

namespace {

// Box names of signed key signatures.
QString boxName(int signedCount)
{
    // Zero must be caught first: it is not greater than 0, so the sign test below would turn it
    // into "key_flat_0".
    if (signedCount == 0)
        return QStringLiteral("key_nothing");
    // 3 gives "key_sharp_3" and -2 gives "key_flat_2"; the sign moves into the word and the number
    // stays positive.
    return signedCount > 0 ? QStringLiteral("key_sharp_%1").arg(signedCount)
                           : QStringLiteral("key_flat_%1").arg(-signedCount);
}

} // namespace

class TSelectKeySigsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showAndScrapeTheLevelBlock_data();
    void showAndScrapeTheLevelBlock();
    void signedNumbers_data();
    void signedNumbers();
    void disabledPanel();
    void tonalityKeys_data();
    void tonalityKeys();
    void hidingTheShowBox();
    void onlyClicksAreReported();

private:
    // Looks the box up by object name, so the names built by boxName() must match those in the
    // panel. Callers use the result at once, so signedCount has to stay within -7 to 7.
    QCheckBox *box(int signedCount) const;
    QList<int> checkedBoxes() const;

    std::unique_ptr<TSelectKeySigs> mPanel;
};

void TSelectKeySigsTest::init()
{
    mPanel = std::make_unique<TSelectKeySigs>();
    mPanel->show();
    // The simulated mouse clicks need a window that is really on screen, so the test does not
    // start before it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(mPanel.get()));
}

void TSelectKeySigsTest::cleanup()
{
    mPanel.reset();
}

QCheckBox *TSelectKeySigsTest::box(int signedCount) const
{
    return mPanel->findChild<QCheckBox *>(boxName(signedCount));
}

// The signed numbers of every checked box, enabled or not, sharps first.
QList<int> TSelectKeySigsTest::checkedBoxes() const
{
    QList<int> result;
    // This is also the order expected from selectedKeySigs(), which lets signedNumbers() compare
    // both results with one list.
    for (int signedCount : {0, 1, 2, 3, 4, 5, 6, 7, -1, -2, -3, -4, -5, -6, -7}) {
        if (box(signedCount)->isChecked())
            result.append(signedCount);
    }
    return result;
}

void TSelectKeySigsTest::showAndScrapeTheLevelBlock_data()
{
    QTest::addColumn<bool>("sharp0");
    QTest::addColumn<bool>("flat0");
    QTest::addColumn<bool>("show");
    QTest::addColumn<QList<int>>("checked");
    QTest::addColumn<bool>("scraped0");

    // Only flats[0] is set at index 0, so the box for 0 stays unticked and scraping writes false
    // to both index-0 fields. The list must not be empty in either row, because the test disables
    // the box of its last entry.
    QTest::newRow("KEY_FLAT_0 alone is ignored") << false << true << true << QList<int>{3, -7} << false;
    // sharps[0] alone ticks the box for 0, and scraping then sets flats[0] as well, although it
    // was loaded as false.
    QTest::newRow("no accidentals writes both fields") << true << false << false << QList<int>{0, 7, -1} << true;
}

void TSelectKeySigsTest::showAndScrapeTheLevelBlock()
{
    QFETCH(bool, sharp0);
    QFETCH(bool, flat0);
    QFETCH(bool, show);
    QFETCH(QList<int>, checked);
    QFETCH(bool, scraped0);

    TLevelKeySigs block;
    block.sharps.fill(false);
    block.flats.fill(false);
    block.sharps[0] = sharp0;
    block.flats[0] = flat0;
    // A 0 in the list matches neither branch, since index 0 is filled from sharp0 and flat0 above.
    for (int signedCount : checked) {
        if (signedCount > 0)
            block.sharps[signedCount] = true;
        else if (signedCount < 0)
            block.flats[-signedCount] = true;
    }
    block.showKeySignature = show;
    mPanel->showKeySigs(block);
    QCOMPARE(checkedBoxes(), checked);
    QCOMPARE(mPanel->showKeySig(), show);

    // Disabled boxes and a disabled panel are scraped like any others.
    box(checked.last())->setEnabled(false);
    mPanel->setEnabled(false);
    TLevelKeySigs scraped;
    // The target starts full of true, with the show flag reversed, so a field that scraping failed
    // to write would be noticed below.
    scraped.sharps.fill(true);
    scraped.flats.fill(true);
    scraped.showKeySignature = !show;
    mPanel->scrapeKeySigs(scraped);
    QCOMPARE(scraped.sharps[0], scraped0);
    QCOMPARE(scraped.flats[0], scraped0);
    // For the list {3, -7} only sharps[3] and flats[7] may be true; the other entries must have
    // been written back to false.
    for (int n = 1; n <= TLevelKeySigs::MaxAccidentals; ++n) {
        QCOMPARE(scraped.sharps[n], checked.contains(n));
        QCOMPARE(scraped.flats[n], checked.contains(-n));
    }
    QCOMPARE(scraped.showKeySignature, show);
}

void TSelectKeySigsTest::signedNumbers_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<QList<int>>("set");
    QTest::addColumn<QList<int>>("read");

    // The order given does not matter: -2, 3, 0 is read back as 0, 3, -2.
    QTest::newRow("sharps first, then flats") << false << QList<int>{-2, 3, 0} << QList<int>{0, 3, -2};
    QTest::newRow("extremes") << false << QList<int>{-7, 7, -1, 1} << QList<int>{1, 7, -1, -7};
    // With single selection a new tick replaces the one before it, so 1, -4, 5 ends with 5 alone.
    QTest::newRow("single selection keeps the last") << true << QList<int>{1, -4, 5} << QList<int>{5};
    // The boxes end at 7 on both sides, so 8, -8 and 15 are skipped without an error and without
    // being clamped to 7.
    QTest::newRow("out of range ticks nothing") << false << QList<int>{8, -8, 15} << QList<int>{};
}

void TSelectKeySigsTest::signedNumbers()
{
    QFETCH(bool, single);
    QFETCH(QList<int>, set);
    QFETCH(QList<int>, read);

    // setProperty() returns true only for a property declared in the class, so this also checks
    // that "selectSingle" is one.
    QVERIFY(mPanel->setProperty("selectSingle", single));
    mPanel->setSelectedKeySigs(set);
    QCOMPARE(checkedBoxes(), read);
    QCOMPARE(mPanel->selectedKeySigs(), read);
}

void TSelectKeySigsTest::disabledPanel()
{
    mPanel->setSelectedKeySigs({0, 4, -3});
    box(4)->setEnabled(false);
    // The box for 4 is still ticked but disabled, so it drops out of the list.
    QCOMPARE(mPanel->selectedKeySigs(), (QList<int>{0, -3}));

    mPanel->setEnabled(false);
    QCOMPARE(mPanel->selectedKeySigs(), QList<int>{});
    TLevelKeySigs scraped;
    mPanel->scrapeKeySigs(scraped);
    // Scraping ignores the enabled state, so 0, 4 and -3 all arrive, although selectedKeySigs()
    // was empty just before.
    QVERIFY(scraped.sharps[0] && scraped.sharps[4] && scraped.flats[3]);
}

void TSelectKeySigsTest::tonalityKeys_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("stored");

    // Other tonalities stay in front; the stored ones follow in box order.
    QTest::newRow("enabled") << true << QStringList{"2:3#", "1:1#", "1:6b"};
    // Storing from a disabled panel still removes the old major keys; only the minor key is left.
    QTest::newRow("disabled stores none") << false << QStringList{"2:3#"};
}

void TSelectKeySigsTest::tonalityKeys()
{
    QFETCH(bool, enabled);
    QFETCH(QStringList, stored);

    TKeyList keys;
    keys.appendKey(TTonalityNS::tonMajor, 2, false);
    // The minor key stands between major ones, which shows that keys are picked by tonality and
    // not by position.
    keys.appendKey(TTonalityNS::tonMinor, 3, true);
    keys.appendKey(TTonalityNS::tonMajor, 0, false);
    keys.appendKey(TTonalityNS::tonMajor, 5, true);

    // The flat-side key without accidentals ticks "No sharps or flats".
    mPanel->showTonalityKeys(keys, {TTonalityNS::tonMajor});
    QCOMPARE(checkedBoxes(), (QList<int>{0, 5, -2}));
    // Several tonalities can be shown together. The earlier major ticks are gone, and melodic
    // minor, which has no key in the list, adds nothing.
    mPanel->showTonalityKeys(keys, {TTonalityNS::tonMinor, TTonalityNS::tonMelodicMinor});
    QCOMPARE(checkedBoxes(), QList<int>{3});

    mPanel->setSelectedKeySigs({-6, 1});
    mPanel->setEnabled(enabled);
    // Changes the list in place: the three old major keys go out and the ticked ones are appended,
    // 1 before -6 despite the order in which they were set.
    mPanel->storeTonalityKeys(keys, TTonalityNS::tonMajor);
    QStringList texts;
    for (const TKey &key : std::as_const(keys))
        texts.append(QStringLiteral("%1:%2%3")
                         .arg(int(key.keyTonality))
                         .arg(key.keySignature.accidentals)
                         .arg(key.keySignature.sharps ? QLatin1Char('#') : QLatin1Char('b')));
    QCOMPARE(texts, stored);
}

void TSelectKeySigsTest::hidingTheShowBox()
{
    auto *showBox = mPanel->findChild<QCheckBox *>(QStringLiteral("show_key_signature"));
    auto *line = mPanel->findChild<QWidget *>(QStringLiteral("line_show"));
    QVERIFY(showBox && line);

    QVERIFY(mPanel->setProperty("displayShowKeySig", false));
    // isHidden() tells whether the widget itself was hidden, independent of its parents' state.
    QVERIFY(showBox->isHidden());
    QVERIFY(line->isHidden());
    QVERIFY(!mPanel->property("displayShowKeySig").toBool());
    // Hiding the box leaves its value alone, and the setter below still works while it is hidden.
    QVERIFY(mPanel->showKeySig());
    mPanel->setShowKeySig(false);
    QVERIFY(!showBox->isChecked());
    QVERIFY(!mPanel->property("showKeySig").toBool());

    mPanel->setDisplayShowKeySig(true);
    QVERIFY(!showBox->isHidden() && !line->isHidden());
}

void TSelectKeySigsTest::onlyClicksAreReported()
{
    // Both spies are attached before the setters run, so a signal caused by code would be counted.
    QSignalSpy selected(mPanel.get(), &TSelectKeySigs::keySigSelected);
    QSignalSpy showChanged(mPanel.get(), &TSelectKeySigs::showKeySigChanged);

    mPanel->setSelectedKeySigs({2, -2});
    mPanel->clearAll();
    mPanel->setShowKeySig(false);
    QCOMPARE(selected.size(), 0);
    QCOMPARE(showChanged.size(), 0);

    // A check box reacts only over its indicator and label, so the click goes 5 pixels from the
    // left edge instead of into the middle, which may be blank.
    QTest::mouseClick(box(-4), Qt::LeftButton, Qt::NoModifier, QPoint(5, box(-4)->height() / 2));
    QCOMPARE(selected.size(), 1);
    // Only -4 is left because clearAll() removed 2 and -2 earlier.
    QCOMPARE(mPanel->selectedKeySigs(), QList<int>{-4});
    auto *showBox = mPanel->findChild<QCheckBox *>(QStringLiteral("show_key_signature"));
    QTest::mouseClick(showBox, Qt::LeftButton, Qt::NoModifier, QPoint(5, showBox->height() / 2));
    QCOMPARE(showChanged.size(), 1);
    // The box was unticked from code above, so one click ticks it again.
    QVERIFY(mPanel->showKeySig());
}

QTEST_MAIN(TSelectKeySigsTest)
#include "tst_select_key_sigs.moc"
