/*
 * Tests the cadence level editor through its real controls: what it shows for a level, how the
 * controls act on each other and what is saved. init() makes a level and a drill on it, each test
 * fills the level, and open() builds the editor, which gets its level through the drill. showLevel
 * puts the level into the controls and saveLevel writes the controls back to it. A test therefore
 * has to fill the level before it calls open().
 */
#include "z_cad_fixture.h"

#include "packaged_test_database.h"
#include "topics/z_cad/z_cad_drill.h"
#include "topics/z_cad/z_cad_level_editor.h"
#include "widget/controls/check_box_list.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

#include <memory>

namespace {

// A click on the button's indicator, which a click in the middle of a wide button misses.
void clickButton(QAbstractButton *button)
{
    // The point lies 6 pixels in from the left edge at half height, where the indicator sits in a
    // left-to-right layout.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

} // namespace

class TstZCadLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void roundTrip_data();
    void roundTrip();
    void terminologyRefillsNames();
    void minorOnlyNumber();
    void invalidTerminology();

private:
    void open();
    // Finds a control by object name and type, and gives null if either does not fit. The editor
    // exists only after open(), so this must not be called earlier.
    template <typename T>
    T *child(const char *name) const
    {
        return mEditor->findChild<T *>(QLatin1String(name));
    }

    TPackagedTestDatabase mDatabases{QStringLiteral("cad-editor")};
    std::unique_ptr<TZCadLevel> mLevel;
    std::unique_ptr<TZCadDrill> mDrill;
    std::unique_ptr<TZCadLevelEditor> mEditor;
};

void TstZCadLevelEditor::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QString error = loadCadences(mDatabases.open());
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// Leaves the editor unmade, because each test first sets the level that open() is to show.
void TstZCadLevelEditor::init()
{
    mLevel = std::make_unique<TZCadLevel>();
    mLevel->topicNum = CadenceTopicNum;
    mDrill = std::make_unique<TZCadDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(mLevel.get(), {});
}

// Takes the objects down from the editor to the level, so each goes before the one it was given a
// pointer to.
void TstZCadLevelEditor::cleanup()
{
    mEditor.reset();
    mDrill.reset();
    mLevel.reset();
}

void TstZCadLevelEditor::open()
{
    mEditor = std::make_unique<TZCadLevelEditor>();
    mEditor->init(mDrill.get());
    // The editor has to work on this very object, since the tests look for the saved result in
    // mLevel.
    QCOMPARE(mEditor->level(), mLevel.get());
    mEditor->showLevel();
    mEditor->show();
    // The tests click on controls and list items next, which need a window that is on screen and
    // laid out.
    QVERIFY(QTest::qWaitForWindowExposed(mEditor.get()));
}

void TstZCadLevelEditor::roundTrip_data()
{
    QTest::addColumn<QList<int>>("names");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<int>("terminology");

    QTest::newRow("UK names") << QList<int>{0, 3} << QList<int>() << 0;
    QTest::newRow("US names and numbers") << QList<int>{1, 4} << QList<int>{2, 7} << 1;
    QTest::newRow("numbers only") << QList<int>() << QList<int>{0, 1, 6} << 2;
}

// A level shown and saved back is unchanged; the one page and its texts.
void TstZCadLevelEditor::roundTrip()
{
    QFETCH(QList<int>, names);
    QFETCH(QList<int>, numbers);
    QFETCH(int, terminology);
    // Minor keys are on whenever numbers are used, because the second row has chord number 7,
    // which is for minor keys only.
    setLevel(*mLevel, true, !numbers.isEmpty(), names, numbers, terminology, {true, false, true});
    const QString before = levelText(*mLevel);
    open();
    QCOMPARE(mEditor->count(), 1);
    QCOMPARE(mEditor->tabText(0), QStringLiteral("Custom Level"));
    QCOMPARE(child<QCheckBox>("play_two_melody")->text(),
             QStringLiteral("Two cadences, 1 within a melody and 1 at the end"));
    QCOMPARE(child<TCheckBoxList>("cadenceNumList")->isEnabled(), !numbers.isEmpty());
    QCOMPARE(child<QWidget>("terminologyBox")->isEnabled(), !names.isEmpty());
    // Wipes the level once it has been shown, so the text can match again only if saveLevel writes
    // the values from the controls.
    setLevel(*mLevel, false, false, {}, {}, 0, {false, false, false});
    mEditor->saveLevel();
    // Without names the terminology saved is the selected one.
    QCOMPARE(levelText(*mLevel), before);
}

// Changing the terminology lists its names, none ticked.
void TstZCadLevelEditor::terminologyRefillsNames()
{
    setLevel(*mLevel, true, false, {0, 1}, {}, 0, {true, false, false});
    open();
    auto *names = child<TCheckBoxList>("cadenceNameList");
    QCOMPARE(names->checkedValues(), (QList<int>{0, 1}));
    clickButton(child<QRadioButton>("term_us_perf_auth"));
    // Terminology 1 has five names and terminology 0 four, and an index changes its meaning
    // between them: 1 is Plagal in one and Imperfect Authentic in the other. A tick carried over
    // would select a different cadence.
    QCOMPARE(names->count(), 5);
    QCOMPARE(names->item(4)->text(), QStringLiteral("Deceptive"));
    QVERIFY(names->checkedValues().isEmpty());
    // The box is ticked because the level uses names, so this click turns them off.
    clickButton(child<QCheckBox>("identifyNames"));
    QCOMPARE(names->count(), 0);
    QVERIFY(!child<QWidget>("terminologyBox")->isEnabled());
}

// Ticking the minor-only chord numbers ticks minor keys; unticking minor keys unticks it.
void TstZCadLevelEditor::minorOnlyNumber()
{
    setLevel(*mLevel, true, false, {}, {0, 1}, 0, {true, false, false});
    open();
    auto *numbers = child<TCheckBoxList>("cadenceNumList");
    QCOMPARE(numbers->count(), 8);
    QCOMPARE(numbers->item(7)->text(), QStringLiteral("IV6 - V (iv6 - V)"));
    QVERIFY(!child<QCheckBox>("keyMinor")->isChecked());
    // Row 7 is the last one and may be out of sight. visualItemRect gives viewport coordinates, so
    // the item is scrolled into view first and the click goes to the viewport.
    numbers->scrollToItem(numbers->item(7));
    QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {}, numbers->visualItemRect(numbers->item(7)).center());
    QVERIFY(numbers->rowChecked(7));
    QVERIFY(child<QCheckBox>("keyMinor")->isChecked());
    clickButton(child<QCheckBox>("keyMinor"));
    QVERIFY(!child<QCheckBox>("keyMinor")->isChecked());
    QVERIFY(!numbers->rowChecked(7));
    mEditor->saveLevel();
    // Number 7 is gone from the saved level while the two numbers ticked from the start remain.
    QCOMPARE(mLevel->numberIndexes, (QList<int>{0, 1}));
    QVERIFY(!mLevel->minor);
}

// A stored terminology outside the three selects none and saves as the third.
void TstZCadLevelEditor::invalidTerminology()
{
    setLevel(*mLevel, true, false, {0, 1}, {}, 5, {true, false, false});
    // Has to come before open(), because the warning is given while the level is being shown. Qt
    // Test also fails the test if the announced message never arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^ZCadLevelEditor.showLevel: Invalid terminology value 5$")));
    open();
    for (const char *name : {"term_uk", "term_us_perf_auth", "term_us_auth"})
        QVERIFY(!child<QRadioButton>(name)->isChecked());
    mEditor->saveLevel();
    QCOMPARE(mLevel->terminology, 2);
}

QTEST_MAIN(TstZCadLevelEditor)
#include "tst_z_cad_level_editor.moc"
