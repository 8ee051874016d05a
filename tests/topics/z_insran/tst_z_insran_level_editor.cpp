#include "core/task_result.h"
#include "packaged_test_database.h"
#include "topics/drill/drill.h"
#include "topics/level_editor/level_editor_instrument.h"
#include "topics/z_insran/z_insran_drill.h"
#include "topics/z_insran/z_insran_level.h"
#include "topics/z_insran/z_insran_level_editor.h"
#include "widget/value/list_widget.h"
#include "z_insran_fixture.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QToolButton>

// The instrument ranges level editor offscreen: only instruments with a complete key range
// offered, a level shown, its boxes and instruments changed with the mouse and saved back.
class TstZInsRanLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void onlyInstrumentsWithRangesOffered();
    void levelShownAndSaved_data();
    void levelShownAndSaved();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("insraneditor")};
};

void TstZInsRanLevelEditor::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TInstrumentData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

// The pool holds every catalogue instrument with a key range of four range texts and no
// other: the drum kit's empty range and the instruments without ranges stay out.
void TstZInsRanLevelEditor::onlyInstrumentsWithRangesOffered()
{
    TZInsRanLevelEditor editor;
    QStringList expected;
    for (const auto &instrument : std::as_const(TInstrumentData::instance().instruments)) {
        for (const auto &range : std::as_const(instrument->keyRanges)) {
            if (!range->rangeProStart.isEmpty() && !range->rangeProFinish.isEmpty() && !range->rangeRegStart.isEmpty()
                && !range->rangeRegFinish.isEmpty()) {
                expected.append(QString::number(instrument->number));
                break;
            }
        }
    }
    QCOMPARE(insRanNumbersText(editor.instrumentPool()), expected.join(u','));
    QVERIFY(editor.instrumentPool().indexOfNum(7) >= 0);  // the bassoon
    QVERIFY(editor.instrumentPool().indexOfNum(19) < 0);  // the drum kit
    QVERIFY(editor.instrumentPool().indexOfNum(23) < 0);  // the snare drum
    QCOMPARE(editor.tabText(0), QStringLiteral("Custom Level"));
    QCOMPARE(editor.findChild<QGroupBox *>(QStringLiteral("rangeBox"))->title(), QStringLiteral("Range options"));
}

void TstZInsRanLevelEditor::levelShownAndSaved_data()
{
    QTest::addColumn<bool>("comfortable");
    QTest::addColumn<bool>("professional");

    QTest::newRow("comfortable") << true << false;
    QTest::newRow("professional") << false << true;
}

// The level's flags and instruments show in the editor; a box clicked and an instrument
// included with the mouse come back into the level when it is saved.
void TstZInsRanLevelEditor::levelShownAndSaved()
{
    QFETCH(bool, comfortable);
    QFETCH(bool, professional);
    TZInsRanLevel level;
    level.rangeTypes = {comfortable, professional};
    level.instruments.instruments = insRanInstruments({1, 4});
    TZInsRanDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TZInsRanLevelEditor editor;
    editor.init(&drill);
    editor.showLevel();
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QCOMPARE(editor.comfortableBox()->isChecked(), comfortable);
    QCOMPARE(editor.professionalBox()->isChecked(), professional);
    auto *included = editor.instrumentSelector()->findChild<TListWidget *>(QStringLiteral("includedList"));
    QVERIFY(included);
    QCOMPARE(included->count(), 2);

    QCheckBox *other = comfortable ? editor.professionalBox() : editor.comfortableBox();
    QTest::mouseClick(other, Qt::LeftButton, Qt::NoModifier, QPoint(5, other->height() / 2));
    auto *available = editor.instrumentSelector()->findChild<TListWidget *>(QStringLiteral("availableList"));
    QVERIFY(available && available->count() > 0);
    const int added = available->rowValue(0);
    QListWidgetItem *item = available->item(0);
    QTest::mouseClick(available->viewport(), Qt::LeftButton, Qt::NoModifier, available->visualItemRect(item).center());
    QTest::mouseClick(editor.instrumentSelector()->findChild<QToolButton *>(QStringLiteral("btnInclude")),
                      Qt::LeftButton);
    QCOMPARE(included->count(), 3);

    level.childrenModified = false;
    editor.saveLevel();
    QVERIFY(level.rangeTypes[0] && level.rangeTypes[1]);
    QCOMPARE(level.instruments.instruments.size(), 3);
    QVERIFY(level.instruments.instruments.indexOfNum(added) >= 0);
    QVERIFY(level.instruments.instruments.indexOfNum(1) >= 0 && level.instruments.instruments.indexOfNum(4) >= 0);
    QVERIFY(level.childrenModified);
    QCOMPARE(level.check(), QString());
}

QTEST_MAIN(TstZInsRanLevelEditor)
#include "tst_z_insran_level_editor.moc"
