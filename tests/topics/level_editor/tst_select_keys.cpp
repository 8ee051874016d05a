/*
 * Drives TSelectKeys, which joins a list of tonalities with a key signature panel, and checks what
 * it shows, which keys it returns and what it reports. Keys are written as short texts, turned
 * into a TKeyList on the way in and back into sorted texts on the way out. Each test gets its own
 * widget and finds the inner controls by object name. The table-driven editing() test loads keys,
 * plays a list of named steps through run() and then compares the panel with the keys returned.
 */
#include "content/music/key_list.h"
#include "topics/level_editor/select_key_sigs.h"
#include "topics/level_editor/select_keys.h"
#include "topics/level_editor/select_tonalities.h"
#include "topics/level_keys/level_key_sigs.h"
#include "widget/controls/check_box_list.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>

namespace {

// "1:3#" is tonality 1 with three sharps, "2:0b" tonality 2 without accidentals, flats.
QString keyText(const TKey &key)
{
    return QStringLiteral("%1:%2%3")
        .arg(int(key.keyTonality))
        .arg(key.keySignature.accidentals)
        .arg(key.keySignature.sharps ? QLatin1Char('#') : QLatin1Char('b'));
}

TKeyList keyList(const QStringList &texts)
{
    TKeyList keys;
    // "2:5b" splits into tonality 2 and "5b"; chopping the last character leaves 5, and the
    // missing '#' makes it a flat key. Nothing is validated, so the texts must be well formed.
    for (const QString &text : texts)
        keys.appendKey(static_cast<TTonality>(text.section(QLatin1Char(':'), 0, 0).toInt()),
                       text.section(QLatin1Char(':'), 1).chopped(1).toInt(), text.endsWith(QLatin1Char('#')));
    return keys;
}

QStringList sortedTexts(const TKeyList &keys)
{
    QStringList texts;
    for (const TKey &key : keys)
        texts.append(keyText(key));
    // Sorting makes the comparison independent of the order in which keys are held. Duplicates
    // stay in, so a key stored twice would show. Expected lists must be written in text order,
    // where "1:1#" comes before "1:2b".
    texts.sort();
    return texts;
}

} // namespace

class TSelectKeysTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void afterConstruction();
    void editing_data();
    void editing();
    void reportsTheTonalityOnShow();
    void propertiesReachTheKeySignatures();

private:
    void click(int row);
    void run(const QString &step);
    QList<int> shownKeySigs() const;

    std::unique_ptr<TSelectKeys> mKeys;
    // These three pointers do not own anything: the controls belong to mKeys and are valid only
    // from init() to cleanup().
    TSelectTonalities *mTonalities = nullptr;
    TCheckBoxList *mList = nullptr;
    TSelectKeySigs *mKeySigs = nullptr;
};

void TSelectKeysTest::init()
{
    mKeys = std::make_unique<TSelectKeys>();
    mKeys->show();
    QVERIFY(QTest::qWaitForWindowExposed(mKeys.get()));
    mTonalities = mKeys->findChild<TSelectTonalities *>(QStringLiteral("tonalities"));
    mKeySigs = mKeys->findChild<TSelectKeySigs *>(QStringLiteral("key_sigs"));
    QVERIFY(mTonalities && mKeySigs);
    // The list has the same object name as the TSelectTonalities around it; the type given to
    // findChild() tells them apart. The outer pointer must be verified first because the search
    // starts from it.
    mList = mTonalities->findChild<TCheckBoxList *>(QStringLiteral("tonalities"));
    QVERIFY(mList);
}

void TSelectKeysTest::cleanup()
{
    mKeys.reset();
}

void TSelectKeysTest::click(int row)
{
    // visualItemRect() is in viewport coordinates, so the click has to go to the viewport and not
    // to the list itself.
    const QRect rect = mList->visualItemRect(mList->item(row));
    QTest::mouseClick(mList->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.right() - 10, rect.center().y()));
}

// "row0"/"row1" click a tonality, "down"/"up"/"space" are keys on the list, "sig<n>"
// clicks the box of a signed key signature, "uncheck2" unticks Minor from code.
void TSelectKeysTest::run(const QString &step)
{
    if (step.startsWith(QLatin1String("row"))) {
        click(step.mid(3).toInt());
    } else if (step == QLatin1String("down")) {
        QTest::keyClick(mList, Qt::Key_Down);
    } else if (step == QLatin1String("up")) {
        QTest::keyClick(mList, Qt::Key_Up);
    } else if (step == QLatin1String("space")) {
        QTest::keyClick(mList, Qt::Key_Space);
    } else if (step.startsWith(QLatin1String("sig"))) {
        // The text after "sig" is the number with its sign, so "sig-2" gives -2 and the box
        // "key_flat_2".
        const int signedCount = step.mid(3).toInt();
        const QString name = signedCount == 0 ? QStringLiteral("key_nothing")
                             : signedCount > 0 ? QStringLiteral("key_sharp_%1").arg(signedCount)
                                               : QStringLiteral("key_flat_%1").arg(-signedCount);
        auto *box = mKeySigs->findChild<QCheckBox *>(name);
        // A disabled box would swallow the click and the step would silently do nothing, so that
        // counts as a failure.
        QVERIFY(box && box->isEnabled());
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
    } else if (step == QLatin1String("uncheck2")) {
        // Works on row "2" by tonality number and does not make it current, unlike a click on the
        // row.
        mTonalities->setTonalityChecked(2, false);
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

// The ticked signatures whatever the panel's enabled state.
QList<int> TSelectKeysTest::shownKeySigs() const
{
    TLevelKeySigs block;
    // Scraping is used because selectedKeySigs() returns an empty list while the panel is
    // disabled, and some rows expect ticks on a disabled panel.
    mKeySigs->scrapeKeySigs(block);
    QList<int> result;
    // Reading sharps[0] is enough, since scraping writes the same value to flats[0].
    if (block.sharps[0])
        result.append(0);
    for (int n = 1; n <= TLevelKeySigs::MaxAccidentals; ++n) {
        if (block.sharps[n])
            result.append(n);
    }
    for (int n = 1; n <= TLevelKeySigs::MaxAccidentals; ++n) {
        if (block.flats[n])
            result.append(-n);
    }
    return result;
}

void TSelectKeysTest::afterConstruction()
{
    // Major is current from the start but not ticked, and the panel is enabled only when the
    // current tonality is ticked.
    QCOMPARE(mTonalities->currentTonality(), 1);
    QVERIFY(!mTonalities->isTonalityChecked(1));
    QVERIFY(!mTonalities->isTonalityChecked(2));
    QVERIFY(!mKeySigs->isEnabled());
    QCOMPARE(shownKeySigs(), QList<int>{});
    QVERIFY(mKeys->selectedKeys().isEmpty());
}

void TSelectKeysTest::editing_data()
{
    QTest::addColumn<QStringList>("loaded");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("selected");

    // The last "row0" finds Major already ticked and only makes it current again, so its ticks 1
    // and -2 return and the panel stays enabled.
    QTest::newRow("each tonality keeps its ticks")
        << QStringList{} << QStringList{"row0", "sig1", "sig-2", "row1", "sig3", "row0"} << QList<int>{1, -2} << true
        << QStringList{"1:1#", "1:2b", "2:3#"};
    // Minor is unticked while Major is current. Moving down then shows its loaded signature 2 on a
    // disabled panel, but "2:2#" is missing from the result.
    QTest::newRow("unticked tonality shows its keys disabled and stores none")
        << QStringList{"1:1#", "2:2#"} << QStringList{"uncheck2", "down"} << QList<int>{2} << false
        << QStringList{"1:1#"};
    // Unlike the row before, the tonality unticked here is the one on show, so its ticks 1 and -3
    // vanish from the panel immediately.
    QTest::newRow("unticking the current tonality clears it at once")
        << QStringList{"1:1#", "1:3b", "2:4#"} << QStringList{"space"} << QList<int>{} << false
        << QStringList{"2:4#"};
    QTest::newRow("ticking it again brings nothing back")
        << QStringList{"1:1#", "1:3b"} << QStringList{"space", "space"} << QList<int>{} << true << QStringList{};
    // "down" shows Minor with -5, "sig0" adds 0, and "up" stores both as "2:0#" and "2:5b". Major
    // then has to be ticked by "row0" before "sig-1" can be clicked.
    QTest::newRow("moving away stores the ticks")
        << QStringList{"2:5b"} << QStringList{"down", "sig0", "up", "row0", "sig-1"} << QList<int>{-1} << true
        << QStringList{"1:1b", "2:0#", "2:5b"};
    // Minor edits the natural-minor keys too but stores as tonality 2, so a ticked
    // natural-minor signature is then held under both minor tonalities.
    QTest::newRow("natural minor key held twice")
        << QStringList{"3:2b", "3:4#"} << QStringList{"down", "sig4"} << QList<int>{-2} << true
        << QStringList{"2:2b", "3:2b", "3:4#"};
    // Tonality 5 is not shown by either row, so the panel stays empty and disabled while the key
    // passes through.
    QTest::newRow("other tonalities come back unchanged")
        << QStringList{"5:3#"} << QStringList{} << QList<int>{} << false << QStringList{"5:3#"};
    // One box stands for zero accidentals, so the side is lost on loading and written back as
    // sharps.
    QTest::newRow("flat side without accidentals comes back with sharps")
        << QStringList{"1:0b"} << QStringList{} << QList<int>{0} << true << QStringList{"1:0#"};
}

void TSelectKeysTest::editing()
{
    QFETCH(QStringList, loaded);
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, shown);
    QFETCH(bool, enabled);
    QFETCH(QStringList, selected);

    mKeys->setSelectedKeys(keyList(loaded));
    for (const QString &step : std::as_const(steps)) {
        run(step);
        // A failed check inside run() leaves only run(), so the remaining steps must be stopped
        // here.
        if (QTest::currentTestFailed())
            return;
    }

    QCOMPARE(shownKeySigs(), shown);
    QCOMPARE(mKeySigs->isEnabled(), enabled);
    QCOMPARE(sortedTexts(mKeys->selectedKeys()), selected);
    // Reading stores the ticks on show and nothing else.
    QCOMPARE(sortedTexts(mKeys->selectedKeys()), selected);
}

void TSelectKeysTest::reportsTheTonalityOnShow()
{
    mKeys->setSelectedKeys(keyList({"1:2#"}));
    // Attached after loading, so that only reports caused by the clicks and keys below are
    // counted.
    QSignalSpy changed(mKeys.get(), &TSelectKeys::tonalityChanged);

    click(1); // Minor becomes current, then gets ticked
    // Major was ticked by loading "1:2#", so moving up reports {1, true}; the space key then
    // unticks it and reports {1, false}.
    QTest::keyClick(mList, Qt::Key_Up);
    QTest::keyClick(mList, Qt::Key_Space);

    QList<std::pair<int, bool>> reports;
    for (const QList<QVariant> &arguments : std::as_const(changed))
        reports.append({arguments.at(0).toInt(), arguments.at(1).toBool()});
    const QList<std::pair<int, bool>> expected{{2, false}, {2, true}, {1, true}, {1, false}};
    QCOMPARE(reports, expected);
}

void TSelectKeysTest::propertiesReachTheKeySignatures()
{
    // Returns true only if TSelectKeys itself declares the property; the next line checks that the
    // value reached the inner panel.
    QVERIFY(mKeys->setProperty("displayShowKeySig", false));
    QVERIFY(!mKeySigs->displayShowKeySig());
    QVERIFY(mKeys->setProperty("showKeySig", false));
    QVERIFY(!mKeySigs->showKeySig());
    QCOMPARE(mKeys->property("showKeySig").toBool(), false);
}

QTEST_MAIN(TSelectKeysTest)
#include "tst_select_keys.moc"
