#include "content/reference/instrument_data.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "topics/level_editor/level_editor_instrument.h"
#include "topics/z_inskey/z_inskey_drill.h"
#include "topics/z_inskey/z_inskey_drill_form.h"
#include "topics/z_inskey/z_inskey_level.h"
#include "topics/z_inskey/z_inskey_level_editor.h"
#include "widget/value/list_widget.h"
#include "z_inskey_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace {

QList<int> visibleIds(const TZInsKeyDrillForm &form)
{
    QList<int> ids;
    for (int id = 0; id < TZInsKeyDrill::SlotCount; ++id) {
        if (form.answerButton(id)->isVisibleTo(&form))
            ids.append(id);
    }
    return ids;
}

} // namespace

class TstZInsKeyForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void buttonsFollowTheKeys_data();
    void buttonsFollowTheKeys();
    void submitWaitsForATick();
    void editorShowsAndSavesTheLevel_data();
    void editorShowsAndSavesTheLevel();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("inskeyforms")};
};

void TstZInsKeyForms::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TInstrumentData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZInsKeyForms::buttonsFollowTheKeys_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<bool>("others");
    QTest::addColumn<int>("shown");
    QTest::newRow("common key, seven") << QList<int>{-2, 3} << false << 7;
    QTest::newRow("other keys of two") << QList<int>{-2, 3} << true << 6;
    QTest::newRow("other keys of three") << QList<int>{-2, 3, 0} << true << 5;
}

// A button per key offered, in the grid's order (two columns); the others hidden, none
// ticked after a tick on the question before; the tick is written back as the slot.
void TstZInsKeyForms::buttonsFollowTheKeys()
{
    QFETCH(QList<int>, keys);
    QFETCH(bool, others);
    QFETCH(int, shown);
    TZInsKeyLevel level;
    level.instruments.instruments = {instrumentInKeys(9001, "Own", keys, 0),
                                     TInstrumentData::instance().instruments.findByNum(4)};
    level.questions = {!others, others};
    TZInsKeyDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    for (unsigned seed = 1; !drill.instrument || drill.instrument->number != 9001; ++seed) {
        QVERIFY(seed < 100);
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
    }
    TZInsKeyDrillForm form(&drill, nullptr);
    form.show();
    form.showDrill();
    form.answerButton(0)->setChecked(true);
    form.showDrill();
    QList<int> expected;
    for (int id = 0; id < shown; ++id)
        expected.append(id);
    QCOMPARE(visibleIds(form), expected);
    const auto *grid = qobject_cast<QGridLayout *>(form.findChild<QGroupBox *>(QStringLiteral("answerBox"))->layout());
    QVERIFY(grid);
    for (int id = 0; id < shown; ++id) {
        QAbstractButton *button = form.answerButton(id);
        QCOMPARE(button->text(), drill.answerSlots.at(size_t(id)).text);
        QVERIFY(!button->isChecked());
        int row = -1;
        int column = -1;
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(grid->indexOf(button), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(row, id / 2);
        QCOMPARE(column, id % 2);
    }
    QCOMPARE(form.questionLabel()->text(), drill.questionText);
    QAbstractButton *last = form.answerButton(shown - 1);
    QTest::mouseClick(last, Qt::LeftButton, Qt::NoModifier, QPoint(6, last->height() / 2));
    QCOMPARE(form.isAnswerComplete(), QString());
    form.scrapeDrill();
    QCOMPARE(drill.chosenIndex, shown - 1);
}

void TstZInsKeyForms::submitWaitsForATick()
{
    TZInsKeyDrill drill(nullptr, nullptr);
    drill.answerSlots[0] = {TNoteNameNS::nnC, QStringLiteral("C")};
    drill.answerSlots[1] = {TNoteNameNS::nnD, QStringLiteral("D")};
    drill.chosenIndex = 1;
    TZInsKeyDrillForm form(&drill, nullptr);
    form.showDrill();
    QCOMPARE(form.isAnswerComplete(), QStringLiteral("You have not selected an answer!"));
    form.scrapeDrill();
    QCOMPARE(drill.chosenIndex, -1);
}

void TstZInsKeyForms::editorShowsAndSavesTheLevel_data()
{
    QTest::addColumn<bool>("newLevel");
    QTest::addColumn<QList<int>>("instruments");
    QTest::newRow("new level") << true << QList<int>{};
    QTest::newRow("both types, two instruments") << false << QList<int>{5, 8};
}

// A new level opens with only the common key ticked; the boxes and instruments of a level
// are shown, and a box clicked and an instrument included are saved back.
void TstZInsKeyForms::editorShowsAndSavesTheLevel()
{
    QFETCH(bool, newLevel);
    QFETCH(QList<int>, instruments);
    TZInsKeyLevel level;
    if (!newLevel)
        level.questions = {true, true};
    TInstrumentData::instance().instrumentsByNumbers(instruments, level.instruments.instruments);
    TZInsKeyDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    TZInsKeyLevelEditor editor;
    editor.init(&drill);
    editor.showLevel();
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    TInstrumentList offered;
    TInstrumentData::instance().instruments.withKeyRanges(offered);
    QCOMPARE(editor.offeredInstruments().numbers(), offered.numbers());
    QVERIFY(editor.commonKeyBox()->isChecked());
    QCOMPARE(editor.otherKeysBox()->isChecked(), !newLevel);
    auto *included = editor.instrumentPage()->findChild<TListWidget *>(QStringLiteral("includedList"));
    auto *available = editor.instrumentPage()->findChild<TListWidget *>(QStringLiteral("availableList"));
    QVERIFY(included && available);
    QCOMPARE(included->count(), int(instruments.size()));

    QCheckBox *others = editor.otherKeysBox();
    QTest::mouseClick(others, Qt::LeftButton, Qt::NoModifier, QPoint(5, others->height() / 2));
    available->setCurrentRow(0);
    const int added = available->rowValue(0);
    QTest::mouseClick(editor.instrumentPage()->findChild<QToolButton *>(QStringLiteral("btnInclude")), Qt::LeftButton);
    level.childrenModified = false;
    editor.saveLevel();
    QCOMPARE(level.questions, (std::array<bool, 2>{true, newLevel}));
    QList<int> expected = instruments;
    expected.append(added);
    QList<int> saved = level.instruments.instruments.numbers();
    std::sort(expected.begin(), expected.end());
    std::sort(saved.begin(), saved.end());
    QCOMPARE(saved, expected);
    QVERIFY(level.childrenModified);
}

QTEST_MAIN(TstZInsKeyForms)
#include "tst_z_inskey_forms.moc"
