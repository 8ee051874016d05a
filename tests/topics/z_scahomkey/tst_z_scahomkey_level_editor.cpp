/*
 * Drives the level editor as a teacher would, by clicking its buttons and check boxes, and
 * compares what it shows and saves with the level behind it. showEditor puts a level on a small
 * drill, hands the drill to a new editor and shows it; moveItem then moves modes between the two
 * lists. Changes are looked for in the level after saveLevel, and roundTrip also sends them
 * through the database. The tests share the process-wide home-key data, which cleanup reads again
 * after each of them.
 */
#include "topics/z_scahomkey/z_scahomkey_level_editor.h"

#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "topics/drill/drill.h"
#include "topics/level_editor/select_available.h"
#include "topics/z_scahomkey/z_scahomkey_level.h"
#include "widget/value/list_widget.h"
#include "z_scahomkey_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

constexpr int TopicNum = 117;
const QString LevelTable = QStringLiteral("Z_SCAHOMKEY");

// Carries a level to the editor without a working topic behind it. It is built without the two
// objects that the base constructor can take.
class TLevelOnlyDrill : public TDrill
{
public:
    TLevelOnlyDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    // Reports success and leaves the question untouched, as these tests ask none.
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
};

// Keeps the row order of the list, which roundTrip compares; offersEveryMode sorts the result
// itself.
QStringList texts(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text());
    return items;
}

} // namespace

class TstZScaHomKeyLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void offersEveryMode();
    void roundTrip_data();
    void roundTrip();
    void newLevelShowsNothingTicked();
    void withoutHomeKeyData();

private:
    // The editor on the level, shown.
    std::unique_ptr<TZScaHomKeyLevelEditor> showEditor(TZScaHomKeyLevel &level);
    void moveItem(TSelectAvailable *select, const QString &name, bool including);

    TPackagedTestDatabase mDatabases{QStringLiteral("scahomkey-editor")};
    // A member, not a local of showEditor, because the editor returned from there has been given
    // its address and goes on using it.
    TLevelOnlyDrill mDrill;
};

void TstZScaHomKeyLevelEditor::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    QVERIFY(readScaleHomeKeys(mDatabases.open()));
}

// Qt Test calls this after each test function and each data row. It restores what
// withoutHomeKeyData clears, so the tests do not depend on the order they run in.
void TstZScaHomKeyLevelEditor::cleanup()
{
    QVERIFY(readScaleHomeKeys(mDatabases.open()));
}

// The level is set before init passes the drill on, and showLevel comes after both. The drill gets
// the address of the caller's level, so callers declare the level before the editor and it is
// destroyed after it.
std::unique_ptr<TZScaHomKeyLevelEditor> TstZScaHomKeyLevelEditor::showEditor(TZScaHomKeyLevel &level)
{
    mDrill.setSingleLevel(&level, {});
    auto editor = std::make_unique<TZScaHomKeyLevelEditor>();
    editor->init(&mDrill);
    editor->showLevel();
    editor->show();
    return editor;
}

void TstZScaHomKeyLevelEditor::moveItem(TSelectAvailable *select, const QString &name, bool including)
{
    // The item is looked up in the list it has to leave: the available one when including, the
    // included one when excluding.
    QListWidget *list = including ? select->availableList() : select->includedList();
    // An exact match is needed because names share beginnings: "Altered" must not also find
    // "Altered diminished".
    const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    list->setCurrentItem(found.first());
    auto *button =
        select->findChild<QToolButton *>(including ? QStringLiteral("btnInclude") : QStringLiteral("btnExclude"));
    // A click on a disabled button would do nothing, so its state is checked before the click.
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Every mode of the home-key data is offered once by its scale's name, never a source
// scale that is no mode.
void TstZScaHomKeyLevelEditor::offersEveryMode()
{
    TZScaHomKeyLevel level;
    auto editor = showEditor(level);
    auto *select = editor->findChild<TSelectAvailable *>(QStringLiteral("selectAvailable"));
    // A mode may stand in either list, so both are joined. Sorting both sides then ignores the
    // order, while a mode offered twice or left out still shows.
    QStringList offered = texts(select->availableList()) + texts(select->includedList());
    QStringList expected;
    for (const auto &homeKey : *TScaleHomeKeyData::instance())
        expected.append(homeKey->scale->displayName());
    offered.sort();
    expected.sort();
    QCOMPARE(offered, expected);
    // The expected names come from the same data as the editor's, so the fixed count is what
    // notices home keys missing from both.
    QCOMPARE(offered.size(), 18);
    QVERIFY(!offered.contains(QStringLiteral("Harmonic minor")));
    QVERIFY(offered.contains(QStringLiteral("Major")));
}

void TstZScaHomKeyLevelEditor::roundTrip_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("included"); // as the editor shows them
    QTest::addColumn<QStringList>("clicks"); // "+name" includes a mode, "-name" excludes it
    // A click toggles the box, so a row may set this just for a level whose second type starts
    // off, as in 117001.
    QTest::addColumn<bool>("tick2");
    QTest::addColumn<QString>("saved");

    QTest::newRow("unchanged") << 117001 << "Dorian,Mixolydian" << QStringList{} << false << "5,8";
    // Dorian is 5, Lydian 7 and Mixolydian 8, so taking 5 out and 7 in leaves 7,8.
    QTest::newRow("Lydian in, Dorian out, degree questions on")
        << 117001 << "Dorian,Mixolydian" << QStringList{"+Lydian", "-Dorian"} << true << "7,8";
    // The included list is ordered by name and is saved in that order. The database holds this
    // level as 24,25,26,23,27; with Altered, 22, added at the top it is saved as
    // 22,27,26,25,24,23.
    QTest::newRow("a harmonic minor mode added")
        << 117004 << "Altered diminished,Dorian sharp four,Ionian augmented,Locrian natural six,Phrygian dominant"
        << QStringList{"+Altered"} << false << "22,27,26,25,24,23";
}

// A supplied level read from the database shows its question types and modes; what the
// teacher ticks and moves is saved, written and read back.
void TstZScaHomKeyLevelEditor::roundTrip()
{
    QFETCH(int, levelNum);
    QFETCH(QString, included);
    QFETCH(QStringList, clicks);
    QFETCH(bool, tick2);
    QFETCH(QString, saved);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TZScaHomKeyLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, TopicNum, LevelTable, result), qPrintable(result.fullMessage()));
    // Kept from before the edits, because saveLevel writes the state of the box into the level.
    const bool type2 = level.questionTypes[1];
    auto editor = showEditor(level);
    QCOMPARE(editor->findChild<QCheckBox *>(QStringLiteral("question1"))->isChecked(), level.questionTypes[0]);
    auto *question2 = editor->findChild<QCheckBox *>(QStringLiteral("question2"));
    QCOMPARE(question2->isChecked(), type2);
    auto *select = editor->findChild<TSelectAvailable *>(QStringLiteral("selectAvailable"));
    QCOMPARE(texts(select->includedList()).join(u','), included);

    // The first character gives the direction and the rest the name: "-Dorian" excludes Dorian.
    for (const QString &click : clicks)
        moveItem(select, click.mid(1), click.startsWith(u'+'));
    // Clicks near the left edge, where the box itself is drawn, since the middle of a wide check
    // box can lie beyond its label and miss.
    if (tick2)
        QTest::mouseClick(question2, Qt::LeftButton, Qt::NoModifier, QPoint(4, question2->height() / 2));
    editor->saveLevel();
    QCOMPARE(level.questionTypes[1], type2 || tick2);
    QCOMPARE(numbersText(level.modeScaleNums()), saved);
    QCOMPARE(level.check(), QString());

    QVERIFY2(writeTestLevel(database, level, levelNum, LevelTable, result), qPrintable(result.fullMessage()));
    // A fresh level, so the values compared below can come from the database alone.
    TZScaHomKeyLevel read;
    QVERIFY2(readTestLevel(database, read, levelNum, TopicNum, LevelTable, result), qPrintable(result.fullMessage()));
    QCOMPARE(read.questionTypes, level.questionTypes);
    QCOMPARE(numbersText(read.modeScaleNums()), saved);
}

// The form ticks the first question type, but a new level shows both unticked and saves a
// level that its check refuses.
void TstZScaHomKeyLevelEditor::newLevelShowsNothingTicked()
{
    TZScaHomKeyLevel level;
    auto editor = showEditor(level);
    QVERIFY(!editor->findChild<QCheckBox *>(QStringLiteral("question1"))->isChecked());
    QVERIFY(!editor->findChild<QCheckBox *>(QStringLiteral("question2"))->isChecked());
    editor->saveLevel();
    QCOMPARE(level.check(), QStringLiteral("You must select a question type!"));
}

// With no home keys nothing is offered, and a mode the level still holds is neither shown
// nor saved.
void TstZScaHomKeyLevelEditor::withoutHomeKeyData()
{
    TZScaHomKeyLevel level;
    level.questionTypes = {true, false};
    // Has to come before the data is cleared, because numbers without a home key do not become
    // modes.
    level.setModeScaleNums({5, 8});
    TScaleHomeKeyData::instance()->clear();
    auto editor = showEditor(level);
    auto *select = editor->findChild<TSelectAvailable *>(QStringLiteral("selectAvailable"));
    QCOMPARE(select->availableList()->count() + select->includedList()->count(), 0);
    editor->saveLevel();
    // Saving replaces the level's modes with the included list, which is empty here.
    QVERIFY(level.modes.isEmpty());
    // The first type is still on after saving, so the check gets past the question types and stops
    // at the number of scales.
    QCOMPARE(level.check(), QStringLiteral("You must select at least two scales!"));
}

// Widgets need a full application object, which this macro creates.
QTEST_MAIN(TstZScaHomKeyLevelEditor)
#include "tst_z_scahomkey_level_editor.moc"
