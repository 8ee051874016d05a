/*
 * Runs the concepts level editor with a drill that holds a single level, as the names and the
 * selection depend on both. The names test changes the program's settings and the drill's options
 * separately and looks at the list of available concepts. The round trip goes from init and
 * showLevel through mouse clicks in the picker to saveLevel, and then inspects the level object
 * itself.
 */
#include "content/reference/concept.h"
#include "core/drill_settings.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "topics/level_editor/select_available.h"
#include "topics/z_con/z_con_drill.h"
#include "topics/z_con/z_con_level.h"
#include "topics/z_con/z_con_level_editor.h"
#include "widget/value/list_widget.h"

#include <QtTest/QtTest>
#include <QtWidgets/QToolButton>

#include <algorithm>

// The concepts level editor offscreen: every concept offered, sorted, in the note-value
// names of the program or of the edited drill's options, and a level shown, changed with
// the picker's buttons and saved back.
class TstZConLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void conceptNames_data();
    void conceptNames();
    void roundTrip();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("coneditor")};
};

void TstZConLevelEditor::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TConceptData::instance()->readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZConLevelEditor::cleanup()
{
    TDrillSettings::setReader(nullptr);
}

void TstZConLevelEditor::conceptNames_data()
{
    // The program column is the terminology in the settings, 0 for British and 1 for American. The
    // drillOptions column uses the same values, with -1 for an editor that is given no drill.
    QTest::addColumn<int>("program");
    QTest::addColumn<int>("drillOptions");
    QTest::addColumn<QString>("name");
    const QString british = QStringLiteral("How long is a minim in 4/4 time?");
    const QString american = QStringLiteral("How long is a half note in 4/4 time?");
    QTest::newRow("British program, no drill") << 0 << -1 << british;
    QTest::newRow("American program, no drill") << 1 << -1 << american;
    // When a drill is being edited, its options win over the program's setting.
    QTest::newRow("British program, American drill") << 0 << 1 << american;
    QTest::newRow("American program, British drill") << 1 << 0 << british;
}

void TstZConLevelEditor::conceptNames()
{
    QFETCH(int, program);
    QFETCH(int, drillOptions);
    QFETCH(QString, name);
    // A static local can be used in the lambda without a capture, and it still exists if the
    // reader is called after this function has returned.
    static int terminology = 0;
    terminology = program;
    TDrillSettings::setReader([] {
        TDrillSettings settings;
        settings.rhythmTerminology = terminology;
        return settings;
    });
    TZConLevelEditor editor;
    TZConDrill drill(nullptr, nullptr);
    TZConLevel level;
    if (drillOptions >= 0) {
        // The two options are separate flags, so both are set and exactly one of them is true.
        drill.options.rhythmUS = drillOptions == 1;
        drill.options.rhythmUK = drillOptions == 0;
        // The drill gets the address of the local level, which stays empty here, so no concept has
        // left the available list when it is counted.
        drill.setSingleLevel(&level, {});
        editor.init(&drill);
        editor.showLevel();
    }
    const TListWidget *available = editor.conceptSelector()->availableList();
    QCOMPARE(available->count(), TConceptData::instance()->count());
    QCOMPARE(available->item(available->rowOfValue(9))->text(), name);
    QStringList texts;
    for (int row = 0; row < available->count(); ++row)
        texts.append(available->item(row)->text());
    QStringList sortedTexts = texts;
    // The order has to match what the reader sees, so the expected list is sorted by locale and
    // not by character code. It is built from the displayed texts, since a concept's place can
    // change with its name.
    std::sort(sortedTexts.begin(), sortedTexts.end(), [](const QString &a, const QString &b) { return a.localeAwareCompare(b) < 0; });
    QCOMPARE(texts, sortedTexts);
    QCOMPARE(editor.tabText(0), QStringLiteral("Custom Level"));
}

void TstZConLevelEditor::roundTrip()
{
    TZConLevelEditor editor;
    // The clicks below need a shown window, whose lists have been laid out.
    editor.show();
    TZConDrill drill(nullptr, nullptr);
    TZConLevel level;
    TConceptData::instance()->conceptsByNumbers(level.concepts, {1, 2});
    // Drawing from the bag first gives saveLevel something to clear; otherwise the last check
    // would hold for an untouched bag.
    level.bag.take(level.concepts);
    drill.setSingleLevel(&level, {});
    editor.init(&drill);
    editor.showLevel();
    TSelectAvailable *picker = editor.conceptSelector();
    QList<int> shown = picker->selectedValues();
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, (QList<int>{1, 2}));
    TListWidget *available = picker->availableList();
    QListWidgetItem *item = available->item(available->rowOfValue(9));
    QVERIFY(item);
    // The item may lie outside the visible part of the list, where a click at its rectangle would
    // miss the viewport.
    available->scrollToItem(item);
    QTest::mouseClick(available->viewport(), Qt::LeftButton, Qt::NoModifier, available->visualItemRect(item).center());
    // The first click only selects the concept in the available list; this button moves it into
    // the level's selection.
    QTest::mouseClick(picker->findChild<QToolButton *>(QStringLiteral("btnInclude")), Qt::LeftButton);
    editor.saveLevel();
    QList<int> saved = level.conceptNumbers();
    std::sort(saved.begin(), saved.end());
    QCOMPARE(saved, (QList<int>{1, 2, 9}));
    // Saving has to mark the level's concept rows as changed and drop the earlier draws, which
    // were made from the old selection.
    QVERIFY(level.childrenModified);
    QVERIFY(level.bag.isEmpty());
}

QTEST_MAIN(TstZConLevelEditor)
#include "tst_z_con_level_editor.moc"
