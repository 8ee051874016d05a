/*
 * Tests a panel of 25 interval check boxes, one for each distance from 0 to 24 semitones, which
 * are looked up by object name. One test compares the label and layout cell of sample boxes; the
 * other presses the two buttons and checks which ticks change.
 */
#include "topics/level_editor/select_intervals_comp.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>

class TSelectIntervalsCompTest : public QObject
{
    Q_OBJECT

private slots:
    void boxesByColumnsOfSix_data();
    void boxesByColumnsOfSix();
    void selectAndClearSpareDisabledBoxes();

private:
    static QCheckBox *box(const QWidget &panel, int semitones);
};

// Returns null when the panel has no box for that number, as findChild() does.
QCheckBox *TSelectIntervalsCompTest::box(const QWidget &panel, int semitones)
{
    return panel.findChild<QCheckBox *>(QStringLiteral("checkBox%1").arg(semitones));
}

void TSelectIntervalsCompTest::boxesByColumnsOfSix_data()
{
    QTest::addColumn<int>("semitones");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");

    // Unison sits alone in row 0. Any other interval n goes to row (n - 1) % 6 + 1 and column (n -
    // 1) / 6, so 18 semitones land in row 6, column 2.
    QTest::newRow("unison") << 0 << "Unison" << 0 << 0;
    QTest::newRow("minor 2nd") << 1 << "minor 2nd" << 1 << 0;
    QTest::newRow("tritone") << 6 << "Tritone" << 6 << 0;
    QTest::newRow("perfect 5th") << 7 << "Perfect 5th" << 1 << 1;
    QTest::newRow("compound tritone") << 18 << "Comp. Tritone" << 6 << 2;
    QTest::newRow("double octave") << 24 << "Perfect 15ve" << 6 << 3;
}

void TSelectIntervalsCompTest::boxesByColumnsOfSix()
{
    QFETCH(int, semitones);
    QFETCH(QString, text);
    QFETCH(int, row);
    QFETCH(int, column);

    TSelectIntervalsComp panel;
    QCheckBox *found = box(panel, semitones);
    QVERIFY(found);
    QCOMPARE(found->text(), text);
    auto *grid = panel.findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    // The -1 values survive if the box is not in the layout, so the comparisons below then fail.
    int foundRow = -1, foundColumn = -1, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(found), &foundRow, &foundColumn, &rowSpan, &columnSpan);
    QCOMPARE(foundRow, row);
    QCOMPARE(foundColumn, column);
}

void TSelectIntervalsCompTest::selectAndClearSpareDisabledBoxes()
{
    TSelectIntervalsComp panel;
    // setProperty() returns true only for a declared property, so a misspelt name fails here.
    QVERIFY(panel.setProperty("showUnison", false));
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(box(panel, 0)->isHidden());
    QVERIFY(!panel.property("showUnison").toBool());
    // Box 5 is disabled unticked and box 12 ticked, so each button meets a disabled box whose
    // state it must leave alone.
    box(panel, 5)->setEnabled(false);
    box(panel, 12)->setChecked(true);
    box(panel, 12)->setEnabled(false);

    QTest::mouseClick(panel.findChild<QPushButton *>(QStringLiteral("btnIntervalsSelect")), Qt::LeftButton);
    // The loop starts at 0 because the hidden unison box is ticked too; hidden does not count as
    // disabled.
    for (int semitones = 0; semitones <= 24; ++semitones)
        QCOMPARE(box(panel, semitones)->isChecked(), semitones != 5);

    QTest::mouseClick(panel.findChild<QPushButton *>(QStringLiteral("btnIntervalsClear")), Qt::LeftButton);
    for (int semitones = 0; semitones <= 24; ++semitones)
        QCOMPARE(box(panel, semitones)->isChecked(), semitones == 12);
}

QTEST_MAIN(TSelectIntervalsCompTest)
#include "tst_select_intervals_comp.moc"
