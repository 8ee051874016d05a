/*
 * Shows a level in the editor, changes the ticks with mouse clicks and saves them back. The editor
 * gets its level through a drill, so showInEditor() puts the level into mDrill, runs the editor's
 * init() and only then showLevel(). After that a test may click cells, and saveLevel() writes the
 * ticks to the same level object, which is compared as sorted words.
 */
#include "topics/z_rhysub/z_rhysub_level_editor.h"

#include "topics/drill/drill.h"
#include "topics/level_editor/select_durations.h"
#include "topics/z_rhysub/z_rhysub_level.h"
#include "../duration_words.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

#include <memory>

namespace {

// Carries a level to the editor and nothing more. Its fillQuestion() reports success without
// filling anything in, as no test here asks for a question.
class TLevelOnlyDrill : public TDrill
{
public:
    TLevelOnlyDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
};

} // namespace

// The rhythm subdivision level editor offscreen: a level's values ticked in the grid,
// cells clicked, and the ticked values saved back into the level.
class TstZRhySubLevelEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void page();
    void showAndSave_data();
    void showAndSave();
    void clicksChangeTheLevel_data();
    void clicksChangeTheLevel();

private:
    void showInEditor(TZRhySubLevel &level);
    void click(const TDuration &value);
    TSelectDurations *selector() const
    {
        return mEditor->findChild<TSelectDurations *>(QStringLiteral("selectDurations"));
    }

    // Declared before the editor, which is given its address, so that it is destroyed after it.
    TLevelOnlyDrill mDrill;
    std::unique_ptr<TZRhySubLevelEditor> mEditor;
};

void TstZRhySubLevelEditor::init()
{
    mEditor = std::make_unique<TZRhySubLevelEditor>();
}

void TstZRhySubLevelEditor::cleanup()
{
    mEditor.reset();
    // The levels are locals of the tests and gone by now, so the drill must not keep its pointer
    // into the next test.
    mDrill.setSingleLevel(nullptr, {});
}

void TstZRhySubLevelEditor::showInEditor(TZRhySubLevel &level)
{
    mDrill.setSingleLevel(&level, {});
    mEditor->init(&mDrill);
    QCOMPARE(mEditor->level(), &level);
    mEditor->showLevel();
    mEditor->show();
    QVERIFY(QTest::qWaitForWindowExposed(mEditor.get()));
}

void TstZRhySubLevelEditor::click(const TDuration &value)
{
    int row = -1;
    int column = -1;
    // The value is looked up in the grid, so the tests don't depend on where its cell lies.
    QVERIFY2(selector()->cellOf(value, row, column), qPrintable(durationWord(value)));
    auto *grid = selector()->findChild<QTableWidget *>(QStringLiteral("Durations"));
    QTableWidgetItem *item = grid->item(row, column);
    QVERIFY(item);
    // The rectangle below is in viewport coordinates, so a cell scrolled out of view would put the
    // click outside the visible grid.
    grid->scrollToItem(item);
    const QRect rect = grid->visualItemRect(item);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
}

void TstZRhySubLevelEditor::page()
{
    // The editor is itself the tab widget, not a page that holds one.
    auto *tabs = qobject_cast<QTabWidget *>(mEditor.get());
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Custom Level"));
    QCOMPARE(mEditor->findChild<QLabel *>(QStringLiteral("LMDSimpleLabel1"))->text(),
             QStringLiteral("Select the values that you would like to practise from the options below."));
    QVERIFY(selector()->minimumWidth() >= 550);
}

void TstZRhySubLevelEditor::showAndSave_data()
{
    QTest::addColumn<QString>("durations");
    QTest::newRow("simple values and rests") << "4 4r 8 8r";
    QTest::newRow("dotted values") << "16 4. 8 8.";
    QTest::newRow("compound values") << "16 2. 4. 8";
    QTest::newRow("whole, dotted half and thirty-second") << "1 2. 32";
    // An empty list has to come back empty, even though the level holds a half rest at the time of
    // saving.
    QTest::newRow("none") << "";
}

// What the editor shows it saves unchanged, and the level is marked changed.
void TstZRhySubLevelEditor::showAndSave()
{
    QFETCH(QString, durations);
    TZRhySubLevel level;
    level.durations.durations = durationsOf(durations);
    showInEditor(level);
    // Changed behind the editor's back after it was shown. No data row contains 2r, so the
    // comparison passes only if saveLevel() replaces the list with the ticks.
    level.durations.durations = durationsOf(QStringLiteral("2r"));
    mEditor->saveLevel();
    QCOMPARE(sortedWords(level.durations.durations), sortedWords(durationsOf(durations)));
    // The flag is set by saving as such: the ticks haven't been touched.
    QVERIFY(level.valuesModified);
}

void TstZRhySubLevelEditor::clicksChangeTheLevel_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("clicks");
    // In text order, because it is compared with sortedWords() as it stands.
    QTest::addColumn<QString>("after");
    QTest::newRow("a half note added") << "4 8" << "2" << "2 4 8";
    // A click on a ticked cell takes the tick away: 8 leaves "4 8 16", and 16 and 4 remain.
    QTest::newRow("the eighth taken away") << "4 8 16" << "8" << "16 4";
    QTest::newRow("a rest and a dotted half added") << "4" << "4r 2." << "2. 4 4r";
}

void TstZRhySubLevelEditor::clicksChangeTheLevel()
{
    QFETCH(QString, before);
    QFETCH(QString, clicks);
    QFETCH(QString, after);
    TZRhySubLevel level;
    level.durations.durations = durationsOf(before);
    showInEditor(level);
    // Each click flips one cell, so naming a value twice in a row's clicks would undo it.
    for (const TDuration &value : durationsOf(clicks))
        click(value);
    mEditor->saveLevel();
    QCOMPARE(sortedWords(level.durations.durations), after);
}

QTEST_MAIN(TstZRhySubLevelEditor)
#include "tst_z_rhysub_level_editor.moc"
