// The instrument recognition level editor offscreen: only instruments with recordings
// offered, family by family; a level's instruments shown, one included with the mouse and
// the level saved with its instruments marked changed.

#include "topics/z_insrec/z_insrec_level_editor.h"

#include "topics/level_editor/level_editor_instrument.h"
#include "topics/z_insrec/z_insrec_drill.h"
#include "topics/z_insrec/z_insrec_level.h"
#include "widget/value/list_widget.h"

#include "packaged_test_database.h"
#include "z_insrec_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QToolButton>

// Both tests take the same path: the level goes into a drill, the editor is initialised with the
// drill, and showLevel fills the widgets. The level is declared before the drill and the drill
// before the editor, so each outlives what was set up with it.
class TstZInsRecLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void onlyInstrumentsWithRecordingsOffered();
    void levelShownAndSaved();

private:
    // Finds a list by its object name inside the instrument selector. The result is null if no
    // list widget there has that name, so renaming one breaks these tests.
    TListWidget *list(TZInsRecLevelEditor &editor, const char *name) const
    {
        return editor.instrumentSelector()->findChild<TListWidget *>(QLatin1String(name));
    }

    TPackagedTestDatabase mDatabases{QStringLiteral("insrec-editor")};
};

void TstZInsRecLevelEditor::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TInstrumentData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZInsRecLevelEditor::onlyInstrumentsWithRecordingsOffered()
{
    TZInsRecLevel level;
    TZInsRecDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TZInsRecLevelEditor editor;
    editor.init(&drill);
    editor.showLevel();
    TInstrumentList withSounds;
    TInstrumentData::instance().instruments.withSounds(withSounds);
    QCOMPARE(numbersText(editor.offeredInstruments()), numbersText(withSounds));
    // Shows that the catalogue really has instruments to leave out; otherwise the comparison above
    // would hold without any filtering.
    QVERIFY(editor.offeredInstruments().size() < TInstrumentData::instance().instruments.size());

    // Every family's available list holds instruments with recordings only, and together
    // they hold every such instrument.
    TListWidget *groups = list(editor, "groupList");
    TListWidget *available = list(editor, "availableList");
    QVERIFY(groups && available);
    QSet<int> seen;
    for (int row = 0; row < groups->count(); ++row) {
        // Selecting a family refills the available list at once, which is why its count is read
        // afresh for each family.
        groups->setCurrentRow(row);
        for (int item = 0; item < available->count(); ++item) {
            const auto instrument = TInstrumentData::instance().instruments.findByNum(available->rowValue(item));
            QVERIFY(instrument);
            QVERIFY2(instrument->numberWaveFiles > 0, qPrintable(instrument->name.text()));
            // A set counts an instrument once even if several families list it. As each one seen
            // has recordings, equal sizes mean that none is missing.
            seen.insert(instrument->number);
        }
    }
    QCOMPARE(seen.size(), withSounds.size());
}

void TstZInsRecLevelEditor::levelShownAndSaved()
{
    TZInsRecLevel level;
    level.instruments.instruments = instrumentsNumbered({4, 1});
    TZInsRecDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TZInsRecLevelEditor editor;
    editor.init(&drill);
    editor.showLevel();
    editor.show();
    // The mouse clicks below need a window that is laid out and on show.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    TListWidget *included = list(editor, "includedList");
    QVERIFY(included);
    QCOMPARE(included->count(), 2);

    // The oboe included from its family's list.
    TListWidget *groups = list(editor, "groupList");
    TListWidget *available = list(editor, "availableList");
    // The family is chosen by its value, not its position, and before the search for instrument 6,
    // because the available list depends on it.
    groups->setCurrentRow(groups->rowOfValue(2));
    const int row = available->rowOfValue(6);
    // A row of -1 would make item() return null, which is used just below.
    QVERIFY(row >= 0);
    QListWidgetItem *item = available->item(row);
    // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
    // list itself.
    QTest::mouseClick(available->viewport(), Qt::LeftButton, Qt::NoModifier, available->visualItemRect(item).center());
    QTest::mouseClick(editor.instrumentSelector()->findChild<QToolButton *>(QStringLiteral("btnInclude")),
                      Qt::LeftButton);
    QCOMPARE(included->count(), 3);

    // Cleared just before saving, so that a true value afterwards can only come from saveLevel.
    level.childrenModified = false;
    editor.saveLevel();
    // Instruments 4 and 1 are the flute and the violin, and 6 is the oboe. Sorting by name keeps
    // the order of inclusion out of the comparison.
    QCOMPARE(namesText(level.instruments.instruments.sorted()), QStringLiteral("Flute,Oboe,Violin"));
    QVERIFY(level.childrenModified);
    QCOMPARE(level.check(), QString());
}

QTEST_MAIN(TstZInsRecLevelEditor)
#include "tst_z_insrec_level_editor.moc"
