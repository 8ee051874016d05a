/*
 * Checks the grid of note boxes through its layout, its note lists and its two buttons. Boxes are
 * found by row and column in the layout, while notes go in with showNotes and come back with
 * scrapeNotes. Each test builds its own grid, so no ticks carry over from one to the next.
 */
#include "content/music/note_desc.h"
#include "topics/level_editor/select_notes_grid.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QPushButton>

class TSelectNotesGridTest : public QObject
{
    Q_OBJECT

private slots:
    void boxesByLetterAndAccidental();
    void showAndScrape_data();
    void showAndScrape();
    void allAndNoneSpareDisabledBoxes();

private:
    static QCheckBox *boxAt(const TSelectNotesGrid &grid, int row, int column);
};

// Returns null for a missing layout, an empty cell or a cell whose widget is not a check box.
QCheckBox *TSelectNotesGridTest::boxAt(const TSelectNotesGrid &grid, int row, int column)
{
    auto *notes = grid.findChild<QGridLayout *>(QStringLiteral("notesGrid"));
    QLayoutItem *item = notes ? notes->itemAtPosition(row, column) : nullptr;
    return item ? qobject_cast<QCheckBox *>(item->widget()) : nullptr;
}

void TSelectNotesGridTest::boxesByLetterAndAccidental()
{
    TSelectNotesGrid grid;
    // C sharp, D natural and B double sharp.
    for (const auto &[row, column, noteName] : {std::tuple{0, 3, 3}, std::tuple{1, 2, 7}, std::tuple{6, 4, 34}}) {
        QCheckBox *box = boxAt(grid, row, column);
        QVERIFY(box);
        // The samples fit row * 5 + column: row 6, column 4 gives 34.
        QCOMPARE(TSelectNotesGrid::noteAt(row, column), noteName);
        QCOMPARE(box->text(), TNoteDesc::name(noteName));
        QVERIFY(!box->text().isEmpty());
    }
    QCOMPARE(grid.findChildren<QCheckBox *>().size(), 35);
}

void TSelectNotesGridTest::showAndScrape_data()
{
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QList<int>>("scraped");

    QTest::newRow("in order") << QList<int>{3, 7, 34} << QList<int>{3, 7, 34};
    QTest::newRow("sorted") << QList<int>{34, 3} << QList<int>{3, 34};
    QTest::newRow("twice gives once") << QList<int>{12, 12, 0} << QList<int>{0, 12};
    // 35 and -1 lie just outside the notes 0 to 34, so 20 alone is left.
    QTest::newRow("no note is ignored") << QList<int>{35, -1, 20} << QList<int>{20};
    QTest::newRow("empty") << QList<int>{} << QList<int>{};
}

void TSelectNotesGridTest::showAndScrape()
{
    QFETCH(QList<int>, shown);
    QFETCH(QList<int>, scraped);

    TSelectNotesGrid grid;
    // These ticks must go when the next list is shown; 1, 2 and 33 are in none of the expected
    // results.
    grid.showNotes({1, 2, 33});
    grid.showNotes(shown);
    // The 99 would remain if scrapeNotes added to the list instead of replacing its content.
    QList<int> result{99};
    grid.scrapeNotes(result);
    QCOMPARE(result, scraped);
}

void TSelectNotesGridTest::allAndNoneSpareDisabledBoxes()
{
    TSelectNotesGrid grid;
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.showNotes({10});
    boxAt(grid, 2, 0)->setEnabled(false); // E double flat, note 10, ticked
    boxAt(grid, 0, 0)->setEnabled(false); // C double flat, note 0, unticked

    QTest::mouseClick(grid.findChild<QPushButton *>(QStringLiteral("btnNotesClear")), Qt::LeftButton);
    QList<int> notes;
    grid.scrapeNotes(notes);
    QCOMPARE(notes, QList<int>{10});

    QTest::mouseClick(grid.findChild<QPushButton *>(QStringLiteral("btnNotesSelect")), Qt::LeftButton);
    grid.scrapeNotes(notes);
    // The 35 boxes less note 0, whose box is disabled and unticked.
    QCOMPARE(notes.size(), 34);
    QVERIFY(!notes.contains(0));
}

QTEST_MAIN(TSelectNotesGridTest)
#include "tst_select_notes_grid.moc"
