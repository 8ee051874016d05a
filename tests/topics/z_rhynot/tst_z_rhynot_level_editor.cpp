#include "topics/level_editor/select_durations.h"
#include "topics/z_rhynot/z_rhynot_level.h"
#include "topics/z_rhynot/z_rhynot_level_editor.h"
#include "widget/forms/dpi_scale.h"
#include "../duration_words.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableWidget>

#include <memory>

// The note value level editor offscreen: the values it offers, a level shown in the
// duration grid, cells clicked, and the ticked values saved back into the level.

namespace {

class TNoteValueLevelOnlyDrill : public TDrill
{
public:
    TNoteValueLevelOnlyDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
};

} // namespace

class TstZRhyNotLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void offeredValues();
    void roundTrip_data();
    void roundTrip();

private:
    TNoteValueLevelOnlyDrill mDrill;
    std::unique_ptr<TZRhyNotLevelEditor> mEditor;
};

void TstZRhyNotLevelEditor::init()
{
    setSimulatedDpi(96);
    mEditor = std::make_unique<TZRhyNotLevelEditor>();
}

void TstZRhyNotLevelEditor::cleanup()
{
    mEditor.reset();
    mDrill.setSingleLevel(nullptr, {});
    setSimulatedDpi(0);
}

// Plain whole to thirty-second notes and dotted half to sixteenth, each also as a rest;
// the page's texts and the selector's minimum size.
void TstZRhyNotLevelEditor::offeredValues()
{
    TDurationList offered = mEditor->offered();
    offered.sort();
    QCOMPARE(durationsText(offered),
             QStringLiteral("32 32r 16 16r 16. 16.r 8 8r 8. 8.r 4 4r 4. 4.r 2 2r 2. 2.r 1 1r"));
    QCOMPARE(mEditor->tabText(0), QStringLiteral("Custom Level"));
    QCOMPARE(mEditor->findChild<QLabel *>(QStringLiteral("selectLabel"))->text(),
             QStringLiteral("Select the values that you would like to practise from the options below."));
    QCOMPARE(mEditor->findChild<TSelectDurations *>(QStringLiteral("selectDurations"))->minimumSize(), QSize(550, 170));
}

void TstZRhyNotLevelEditor::roundTrip_data()
{
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("clicked"); // values whose cells are clicked
    QTest::addColumn<QString>("expected");
    QTest::newRow("kept") << QStringLiteral("4 2 1") << QString() << QStringLiteral("4 2 1");
    QTest::newRow("a rest and a dotted note added")
        << QStringLiteral("8 4") << QStringLiteral("8r 4.") << QStringLiteral("8 8r 4 4.");
    QTest::newRow("one taken off") << QStringLiteral("16 16r 2.") << QStringLiteral("16r")
                                   << QStringLiteral("16 2.");
    QTest::newRow("all taken off") << QStringLiteral("32") << QStringLiteral("32") << QString();
}

// A level shown in the grid ticks its values; clicking cells ticks or unticks them, and
// saving makes the ticked values the level's.
void TstZRhyNotLevelEditor::roundTrip()
{
    QFETCH(QString, values);
    QFETCH(QString, clicked);
    QFETCH(QString, expected);
    TZRhyNotLevel level;
    level.duration.durations = durationsOf(values);
    mDrill.setSingleLevel(&level, {});
    mEditor->init(&mDrill);
    QCOMPARE(mEditor->level(), &level);
    mEditor->showLevel();
    mEditor->show();
    QVERIFY(QTest::qWaitForWindowExposed(mEditor.get()));

    auto *selector = mEditor->findChild<TSelectDurations *>(QStringLiteral("selectDurations"));
    auto *grid = selector->findChild<QTableWidget *>(QStringLiteral("Durations"));
    QVERIFY(grid);
    for (const TDuration &value : durationsOf(clicked)) {
        int row = 0;
        int column = 0;
        QVERIFY(selector->cellOf(value, row, column));
        const QRect rect = grid->visualItemRect(grid->item(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    }
    mEditor->saveLevel();
    TDurationList saved;
    saved.append(level.duration.durations);
    saved.sort();
    TDurationList wanted = durationsOf(expected);
    wanted.sort();
    QCOMPARE(durationsText(saved), durationsText(wanted));
    QVERIFY(level.childrenModified);
}

QTEST_MAIN(TstZRhyNotLevelEditor)
#include "tst_z_rhynot_level_editor.moc"
