/*
 * Clicks the panel's select and clear buttons while one unticked and one ticked box are disabled,
 * and checks that the buttons change the enabled boxes and leave those two alone.
 */
#include "topics/level_editor/select_notes.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

class TSelectNotesTest : public QObject
{
    Q_OBJECT

private slots:
    void allAndNoneSpareDisabledBoxes();
};

void TSelectNotesTest::allAndNoneSpareDisabledBoxes()
{
    TSelectNotes panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QList<QCheckBox *> boxes;
    // The object names count from 1 and the list from 0, so pitch class 1 is checkBox2.
    for (int number = 1; number <= 12; ++number)
        boxes.append(panel.findChild<QCheckBox *>(QStringLiteral("checkBox%1").arg(number)));
    QVERIFY(!boxes.contains(nullptr));
    QCOMPARE(boxes.at(1)->text(), QStringLiteral("C#/Db"));
    QCOMPARE(boxes.at(11)->text(), QStringLiteral("B/Cb"));
    // Box 4 is disabled unticked and box 9 ticked, so each button meets a disabled box it would
    // otherwise change.
    boxes.at(4)->setEnabled(false);
    boxes.at(9)->setChecked(true);
    boxes.at(9)->setEnabled(false);

    QTest::mouseClick(panel.findChild<QPushButton *>(QStringLiteral("btnNotesSelect")), Qt::LeftButton);
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        QCOMPARE(boxes.at(pitchClass)->isChecked(), pitchClass != 4);
    QTest::mouseClick(panel.findChild<QPushButton *>(QStringLiteral("btnNotesClear")), Qt::LeftButton);
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        QCOMPARE(boxes.at(pitchClass)->isChecked(), pitchClass == 9);
}

QTEST_MAIN(TSelectNotesTest)
#include "tst_select_notes.moc"
