/*
 * Puts a level into a drill, shows it in the editor, clicks boxes and picker buttons with
 * simulated mouse events and then checks the level after saveLevel. The editor reaches the level
 * only through the drill, so setSingleLevel has to come before init and showLevel. Each test gets
 * a new editor at a simulated 96 DPI, while the drill and the loaded ornament list are shared by
 * all tests.
 */
#include "content/reference/ornament.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "topics/drill/drill.h"
#include "topics/level_editor/select_available.h"
#include "topics/z_orn/z_orn_level.h"
#include "topics/z_orn/z_orn_level_editor.h"
#include "widget/controls/check_box_wrap.h"
#include "widget/forms/dpi_scale.h"
#include "widget/value/list_widget.h"
#include "z_orn_fixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QToolButton>

#include <memory>

// The ornaments level editor offscreen: every ornament offered, a level shown, its boxes
// and ornaments changed with the mouse and saved back into the level.

namespace {

// A minimal concrete drill that serves only to carry the level to the editor; fillQuestion reports
// success without filling anything, as no question is asked.
class TLevelOnlyDrill : public TDrill
{
public:
    TLevelOnlyDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
};

// Digit order is examples, names, accidentals, turns, the same order in which roundTrip reads its
// flags column.
QString flagDigits(const TZOrnLevel &level)
{
    return QStringLiteral("%1%2%3%4")
        .arg(int(level.examplesOn))
        .arg(int(level.namesOn))
        .arg(int(level.accidentals))
        .arg(int(level.trillTurns));
}

} // namespace

class TstZOrnLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void everyOrnamentIsOffered();
    void roundTrip_data();
    void roundTrip();
    void minimumSizeFollowsTheDpi();

private:
    // Moves one ornament between the picker's two lists by mouse: into the included list when
    // include is true, out of it otherwise.
    void move(int number, bool include);

    TPackagedTestDatabase mDatabases{QStringLiteral("orneditor")};
    // Declared before the editor, which is given its address, so it is destroyed after it.
    TLevelOnlyDrill mDrill;
    std::unique_ptr<TZOrnLevelEditor> mEditor;
};

void TstZOrnLevelEditor::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TOrnamentData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZOrnLevelEditor::init()
{
    // Set before the editor is built, so that its sizes do not depend on the screen of the machine
    // running the test.
    setSimulatedDpi(96);
    mEditor = std::make_unique<TZOrnLevelEditor>();
}

void TstZOrnLevelEditor::cleanup()
{
    mEditor.reset();
    // The level given in roundTrip is a local variable that no longer exists at this point, so the
    // shared drill must let go of its address.
    mDrill.setSingleLevel(nullptr, {});
    setSimulatedDpi(0);
}

void TstZOrnLevelEditor::move(int number, bool include)
{
    TSelectAvailable *picker = mEditor->ornamentSelector();
    TListWidget *from = include ? picker->availableList() : picker->includedList();
    // A negative row means the number is not in the list the move starts from; the failure message
    // then names the number.
    const int row = from->rowOfValue(number);
    QVERIFY2(row >= 0, qPrintable(QString::number(number)));
    QListWidgetItem *item = from->item(row);
    // The click below uses viewport coordinates, so an item scrolled out of view would be missed.
    from->scrollToItem(item);
    QTest::mouseClick(from->viewport(), Qt::LeftButton, Qt::NoModifier, from->visualItemRect(item).center());
    auto *button = picker->findChild<QToolButton *>(include ? QStringLiteral("btnInclude") : QStringLiteral("btnExclude"));
    // A click on a disabled button does nothing, so this also confirms that the click before it
    // selected the item.
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Before any level, every ornament is available under the name of its kind, each told
// apart from the others, none included, and the first kind is ticked as the form has it.
void TstZOrnLevelEditor::everyOrnamentIsOffered()
{
    TSelectAvailable *picker = mEditor->ornamentSelector();
    QCOMPARE(picker->availableList()->count(), TOrnamentData::instance().count());
    QCOMPARE(picker->includedList()->count(), 0);
    const QStringList typeNames = TOrnamentData::ornamentTypeNames();
    QSet<QString> shown;
    for (const auto &ornament : TOrnamentData::instance()) {
        const int row = picker->availableList()->rowOfValue(ornament->number);
        QVERIFY(row >= 0);
        QCOMPARE(picker->availableList()->item(row)->text(), typeNames.at(ornament->type));
        shown.insert(picker->availableList()->item(row)->text());
    }
    // A set drops equal texts, so matching counts prove that no two ornaments share a name in the
    // picker.
    QCOMPARE(shown.size(), TOrnamentData::instance().count());
    const int trill = picker->availableList()->rowOfValue(1);
    QCOMPARE(picker->availableList()->item(trill)->text(), QStringLiteral("Trill"));
    // The new editor starts with this box ticked, which is why the first row of roundTrip_data
    // uses a level with examples off.
    QVERIFY(mEditor->examplesBox()->isChecked());
    QCOMPARE(mEditor->tabText(0), QStringLiteral("Custom Level"));
}

void TstZOrnLevelEditor::roundTrip_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("shown");
    // One letter for each box: examples, names, accidentals, turns. A box not named keeps the
    // state the level gave it.
    QTest::addColumn<QString>("clicked"); // boxes clicked: e, n, a, t
    QTest::addColumn<QString>("included");
    QTest::addColumn<QString>("excluded");
    QTest::addColumn<QString>("savedFlags");
    QTest::addColumn<QString>("saved");

    QTest::newRow("names only shows the first kind unticked") << "0100" << "1,6" << "" << "" << "" << "0100" << "1,6";
    // Clicking all four boxes inverts each flag, so 1000 is saved as 0111.
    QTest::newRow("kinds swapped, options on") << "1000" << "2,3" << "enat" << "" << "" << "0111" << "2,3";
    // Ornaments 4 and 1 are moved in that order to join 7, and the saved result is 1,4,7, not the
    // order of the clicks.
    QTest::newRow("ornaments added, saved in list order") << "1100" << "7" << "" << "4,1" << "" << "1100" << "1,4,7";
    QTest::newRow("one taken out") << "1010" << "1,2,3" << "a" << "" << "2" << "1000" << "1,3";
}

// The level's flags tick the boxes and its ornaments come up included; what the mouse
// changes is saved back, the ornaments in the list's order.
void TstZOrnLevelEditor::roundTrip()
{
    QFETCH(QString, flags);
    QFETCH(QString, shown);
    QFETCH(QString, clicked);
    QFETCH(QString, included);
    QFETCH(QString, excluded);
    QFETCH(QString, savedFlags);
    QFETCH(QString, saved);

    TZOrnLevel level;
    level.examplesOn = flags.at(0) == u'1';
    level.namesOn = flags.at(1) == u'1';
    level.accidentals = flags.at(2) == u'1';
    level.trillTurns = flags.at(3) == u'1';
    level.ornaments = ornamentsNumbered(numbersOf(shown));
    mDrill.setSingleLevel(&level, {});
    mEditor->init(&mDrill);
    mEditor->showLevel();
    mEditor->show();
    QVERIFY(QTest::qWaitForWindowExposed(mEditor.get()));
    QCOMPARE(mEditor->examplesBox()->isChecked(), level.examplesOn);
    QCOMPARE(mEditor->namesBox()->isChecked(), level.namesOn);
    QCOMPARE(mEditor->accidentalsBox()->isChecked(), level.accidentals);
    QCOMPARE(mEditor->trillTurnsBox()->isChecked(), level.trillTurns);
    // Both lists are sorted before comparing, so this step checks which ornaments are included and
    // not their order.
    QList<int> shownSorted = numbersOf(shown);
    std::sort(shownSorted.begin(), shownSorted.end());
    QList<int> selected = mEditor->ornamentSelector()->selectedValues();
    std::sort(selected.begin(), selected.end());
    QCOMPARE(selected, shownSorted);

    // The examples box is a wrapper around a real check box, and the click has to reach the inner
    // one.
    QCheckBox *examples = mEditor->examplesBox()->findChild<QCheckBox *>();
    QVERIFY(examples);
    for (const auto &[letter, box] : {std::pair{u'e', examples}, std::pair{u'n', mEditor->namesBox()},
                                      std::pair{u'a', mEditor->accidentalsBox()},
                                      std::pair{u't', mEditor->trillTurnsBox()}}) {
        // Half the height from the left edge lands on the tick mark; the middle of a box stretched
        // wider than its text could miss the area that reacts.
        if (clicked.contains(letter))
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->height() / 2, box->height() / 2));
    }
    for (const int number : numbersOf(included))
        move(number, true);
    for (const int number : numbersOf(excluded))
        move(number, false);
    // A failed check inside move returns only from move, so the test has to stop here itself
    // before saving a half-changed selection.
    if (QTest::currentTestFailed())
        return;
    mEditor->saveLevel();
    QCOMPARE(flagDigits(level), savedFlags);
    QCOMPARE(numbersText(level.ornaments), saved);
    // The flag must be set only when the ornaments changed: 1,6 saved as 1,6 leaves it off, 7
    // saved as 1,4,7 sets it. The texts are compared, so the shown column has to be written in
    // list order.
    QCOMPARE(level.childrenModified, saved != shown);
}

void TstZOrnLevelEditor::minimumSizeFollowsTheDpi()
{
    // The editor made in init was built at 96 DPI, so it is dropped and a new one is built after
    // the change.
    mEditor.reset();
    setSimulatedDpi(144);
    TZOrnLevelEditor editor;
    // 144 is 1.5 times 96, so 750 by 300 corresponds to 500 by 200 at 96 DPI.
    QCOMPARE(editor.ornamentSelector()->minimumSize(), QSize(750, 300));
}

QTEST_MAIN(TstZOrnLevelEditor)
#include "tst_z_orn_level_editor.moc"
