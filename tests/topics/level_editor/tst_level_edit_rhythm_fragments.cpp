/*
 * Opens the rhythm fragment dialog on prepared generators and checks its rows, its tuplet filter,
 * its toggling and the rules for closing it. initTestCase loads the time signatures, the rhythm
 * fragments and the notation fonts once, and the tests share them. A test builds its own
 * generator, hands it to a dialog, drives the table named "fragments" and, where the choice
 * matters, reads selectedFragments and result() after close(). Where a particular fragment is
 * meant, its row is looked up by the number kept in column 0 under Qt::UserRole, so its place in
 * the table does not matter.
 */
#include "../../forms/level_edit/recorded_boxes.h"

#include "content/music/duration_list.h"
#include "content/music/time_sig.h"
#include "content/music/time_sig_data.h"
#include "content/rhythm_gen/rhy_generator.h"
#include "core/task_result.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "packaged_test_database.h"
#include "topics/level_editor/level_edit_rhythm_fragments.h"

#include <QtCore/QDir>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableWidget>

namespace {

using namespace TTimeSigNS;

// Gives two entries for each code, with 0 and then 1 as second argument, in the order of the
// codes: {4, 8} becomes (4,0), (4,1), (8,0), (8,1).
TDurationList durationsOf(const QList<int> &codes)
{
    TDurationList list;
    for (const int code : codes) {
        list.append(TDuration(code, 0));
        list.append(TDuration(code, 1));
    }
    return list;
}

// Collects the fragment numbers from top to bottom, so a comparison of two results checks the
// order as well as the content. With visibleOnly the rows hidden by the filter are left out.
QList<int> rowNumbers(const QTableWidget *table, bool visibleOnly)
{
    QList<int> numbers;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (!visibleOnly || !table->isRowHidden(row))
            numbers.append(table->item(row, 0)->data(Qt::UserRole).toInt());
    }
    return numbers;
}

// Returns -1 when the table does not list the fragment. QTableWidget::item() gives null for that
// row, so a caller that dereferences the item relies on the generator offering the fragment.
int rowOf(const QTableWidget *table, int fragmentNum)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->data(Qt::UserRole).toInt() == fragmentNum)
            return row;
    }
    return -1;
}

} // namespace

class TstLevelEditRhythmFragments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void tupletRowsShowTheCandidates();
    void tupletFilter_data();
    void tupletFilter();
    void pressesAndHeaderToggleRows();
    void rhythmChoiceMustGenerate();
    void choiceThatCanNeverGenerateCloses();
    void rowsDrawTheirRhythms();

private:
    // A generator as the rhythm page prepares it for the dialog.
    TRhy_Generator generator(int timeSig, const QList<int> &durationCodes, bool tuplets) const;
    static QTableWidget *table(QWidget *dialog) { return dialog->findChild<QTableWidget *>("fragments"); }
    // Item views take their mouse events on the viewport, and visualItemRect() is in viewport
    // coordinates, so the press must go there and not to the table itself. It sends no release:
    // the row has to react to the press alone.
    static void press(QTableWidget *fragments, int row, Qt::MouseButton button)
    {
        QTest::mousePress(fragments->viewport(), button, {}, fragments->visualItemRect(fragments->item(row, 0)).center());
    }

    // Held by the test object, so the database opened in initTestCase outlives the single tests.
    TPackagedTestDatabase mDatabases{QStringLiteral("dev_ln_fragments")};
};

void TstLevelEditRhythmFragments::initTestCase()
{
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // One result serves both reads. QVERIFY2 returns from the function on failure, so the message
    // shown belongs to the read that failed first.
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TRhy_DBFragmentList::instance().loadRhythmData(result, database), qPrintable(result.fullMessage()));
    notationFontsLoad();
}

// Sets the inputs first and builds the fragment list from them last; a change to timeSigNum or
// durations after that would leave the list as it was. Tuplets go through buildFragmentTable(),
// plain rhythms through prepare(false). The tests set the selected fragments on the returned
// object themselves.
TRhy_Generator TstLevelEditRhythmFragments::generator(int timeSig, const QList<int> &durationCodes, bool tuplets) const
{
    TRhy_Generator prepared;
    prepared.timeSigNum = timeSig;
    prepared.numBars = 2;
    prepared.durations = durationsOf(durationCodes);
    if (tuplets)
        prepared.buildFragmentTable();
    else
        prepared.prepare(false);
    return prepared;
}

void TstLevelEditRhythmFragments::tupletRowsShowTheCandidates()
{
    TRhy_Generator prepared = generator(ts24, {4, 8, 16}, true);
    // 999 is no candidate and goes.
    prepared.selectedTupletFragments = {39, 999};
    TLevelEditRhythmFragments dialog(prepared, true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The window title is a single space; the visible heading is the label windowCaption, which
    // depends on the tuplet mode.
    QCOMPARE(dialog.windowTitle(), QStringLiteral(" "));
    QCOMPARE(dialog.findChild<QLabel *>("windowCaption")->text(), QStringLiteral("Select tuplet fragments"));
    QVERIFY(dialog.findChild<QWidget *>("tupletGroup")->isVisible());
    QVERIFY(!dialog.findChild<QRadioButton *>("dupletsOnly")->isEnabled());
    QTableWidget *fragments = table(&dialog);
    // One row for each candidate of the generator. The number 999 from the selection must not add
    // one.
    QCOMPARE(fragments->rowCount(), prepared.fragmentCount());
    QVERIFY(fragments->rowCount() > 1);
    for (int row = 0; row < fragments->rowCount(); ++row) {
        // Each row draws its fragment in a real notation view of its own.
        auto *view = qobject_cast<TNotation *>(fragments->cellWidget(row, 0));
        QVERIFY(view);
        // The view's name carries its row index, so row 0 holds "Notation0" and row 3 "Notation3".
        QCOMPARE(view->objectName(), QStringLiteral("Notation%1").arg(row));
        QVERIFY(view->minimumHeight() >= 36);
        // The row takes its height from the view, which keeps a tall rhythm from being cut off.
        QCOMPARE(fragments->rowHeight(row), view->minimumHeight());
        QVERIFY(view->parts.Part(0)->MeasureAt(0)->Voice(0)->Count() > 0);
    }
    QCOMPARE(fragments->item(rowOf(fragments, 39), 0)->checkState(), Qt::Checked);
    // A tuplet choice needs no validation: everything off is no tuplets at all.
    fragments->item(rowOf(fragments, 39), 0)->setCheckState(Qt::Unchecked);
    // close() returns whether the widget accepted the close. The choice is read back on the way,
    // so selectedFragments is compared only after this call.
    QVERIFY(dialog.close());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedFragments, QList<int>{});
}

// The kind is the test's own code for what it expects: 1 for rhythms with ":3:2", 2 for ":2:3" and
// 3 for neither.
void TstLevelEditRhythmFragments::tupletFilter_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<int>("kind");

    QTest::newRow("triplets") << "tripletsOnly" << 1;
    QTest::newRow("duplets") << "dupletsOnly" << 2;
    QTest::newRow("others") << "others" << 3;
}

void TstLevelEditRhythmFragments::tupletFilter()
{
    QFETCH(QString, radio);
    QFETCH(int, kind);

    // 6/8 offers the duplet (42) beside triplets of other values.
    TRhy_Generator prepared = generator(ts68, {4, 8, 16}, true);
    prepared.selectedTupletFragments = {42};
    TLevelEditRhythmFragments dialog(prepared, true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTableWidget *fragments = table(&dialog);
    QVERIFY(rowOf(fragments, 42) >= 0);
    // The expected list is worked out from the rhythm texts, in the generator's order. The three
    // kinds exclude each other, and a text with both ratios counts as a triplet: ":3:2" is looked
    // for first and duplet requires that it was not found.
    QList<int> expected;
    for (int index = 0; index < prepared.fragmentCount(); ++index) {
        const TRhy_DBFragment &fragment = *prepared.fragment(index).fragment;
        const bool triplet = fragment.rhythm.indexOf(QLatin1String(":3:2")) > 0;
        const bool duplet = !triplet && fragment.rhythm.indexOf(QLatin1String(":2:3")) > 0;
        if ((kind == 1 && triplet) || (kind == 2 && duplet) || (kind == 3 && !triplet && !duplet))
            expected.append(fragment.rhythmNum);
    }
    // The filter box comes before the radio button because click() does nothing on a disabled
    // button.
    dialog.findChild<QCheckBox *>("tupletFilter")->click();
    dialog.findChild<QRadioButton *>(radio)->click();
    QVERIFY(dialog.findChild<QRadioButton *>(radio)->isEnabled());
    QCOMPARE(rowNumbers(fragments, true), expected);
    // The ticked duplet counts even when the filter hides it.
    QVERIFY(dialog.close());
    QCOMPARE(dialog.selectedFragments, QList<int>{42});
    // Without the filter every row shows again.
    dialog.findChild<QCheckBox *>("tupletFilter")->click();
    // close() only hides a dialog that lives on the stack, so its table can still be driven
    // afterwards. The full list is compared with the visible one, which proves that no row stayed
    // hidden.
    QCOMPARE(rowNumbers(fragments, true), rowNumbers(fragments, false));
}

void TstLevelEditRhythmFragments::pressesAndHeaderToggleRows()
{
    TLevelEditRhythmFragments dialog(generator(ts24, {4, 8}, false), false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTableWidget *fragments = table(&dialog);
    QVERIFY(fragments->rowCount() > 2);
    // Row 1 is pressed and not row 0, because the header's double click takes its direction from
    // row 0. After the left and the right press row 1 is unticked again.
    press(fragments, 1, Qt::LeftButton);
    QCOMPARE(fragments->item(1, 0)->checkState(), Qt::Checked);
    QCOMPARE(fragments->currentRow(), 1);
    press(fragments, 1, Qt::RightButton);
    QCOMPARE(fragments->item(1, 0)->checkState(), Qt::Unchecked);
    // The first row decides: unticked, so every row gets ticked; then every row untied.
    dialog.onColDoubleClicked(0);
    QCOMPARE(fragments->item(fragments->rowCount() - 1, 0)->checkState(), Qt::Checked);
    // Row 0 is ticked by now, so the same call goes the other way and clears the table.
    dialog.onColDoubleClicked(0);
    for (int row = 0; row < fragments->rowCount(); ++row)
        QCOMPARE(fragments->item(row, 0)->checkState(), Qt::Unchecked);
}

// Walks one dialog through three attempts to close: nothing ticked, a choice that cannot fill a
// bar, and one that can. The first two must show a message and leave the dialog open.
void TstLevelEditRhythmFragments::rhythmChoiceMustGenerate()
{
    // 3/4 with crotchets and minims: a minim alone cannot fill a bar.
    TRhy_Generator prepared = generator(ts34, {2, 4}, false);
    prepared.selectedFragments = {};
    TLevelEditRhythmFragments dialog(prepared, false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTableWidget *fragments = table(&dialog);
    QVERIFY(rowOf(fragments, 9) >= 0 && rowOf(fragments, 1) >= 0);
    // Records the message boxes from here on. The list grows over the whole test, so the sizes
    // checked below are totals: 1, 2, and still 2 after the close that succeeds.
    TRecordedBoxes boxes;
    QVERIFY(!dialog.close());
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("You must select at least one fragment!"));
    QVERIFY(dialog.isVisible());

    // Fragment 9 alone is not enough for 3/4: one minim leaves a crotchet over, and two minims
    // make four crotchets in a bar of three.
    fragments->item(rowOf(fragments, 9), 0)->setCheckState(Qt::Checked);
    QVERIFY(!dialog.close());
    QCOMPARE(boxes.boxes.size(), 2);
    QCOMPARE(boxes.boxes.at(1).text, QStringLiteral("Cannot generate a rhythm with these selections!"));
    QVERIFY(dialog.isVisible());

    // With fragment 1 added a bar can be completed as 2 + 1 = 3 crotchets, so the close succeeds
    // without another message.
    fragments->item(rowOf(fragments, 1), 0)->setCheckState(Qt::Checked);
    QVERIFY(dialog.close());
    QCOMPARE(boxes.boxes.size(), 2);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The choice is returned in row order, not in the order of ticking. 9 was ticked first, yet 1
    // leads if its row stands higher.
    QCOMPARE(dialog.selectedFragments, (QList<int>{rowOf(fragments, 1) < rowOf(fragments, 9) ? 1 : 9,
                                                   rowOf(fragments, 1) < rowOf(fragments, 9) ? 9 : 1}));
}

// Only minims in 3/4: no choice can fill a bar, so the dialog must not hold the teacher.
void TstLevelEditRhythmFragments::choiceThatCanNeverGenerateCloses()
{
    TRhy_Generator prepared = generator(ts34, {2}, false);
    // The list must not be empty, or item(0, 0) below would be null.
    QVERIFY(prepared.fragmentCount() > 0);
    TLevelEditRhythmFragments dialog(prepared, false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    TRecordedBoxes boxes;
    table(&dialog)->item(0, 0)->setCheckState(Qt::Checked);
    // Unlike the refused close in rhythmChoiceMustGenerate, this one goes through after its
    // message. The result is Rejected, which tells the caller that the choice was not taken.
    QVERIFY(dialog.close());
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("Cannot generate a rhythm with these selections!"));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

// The dialog's picture (kept under Xvfb); every row's view puts ink on its cell.
void TstLevelEditRhythmFragments::rowsDrawTheirRhythms()
{
    TRhy_Generator prepared = generator(ts24, {4, 8, 16}, true);
    prepared.selectedTupletFragments = {38, 41};
    TLevelEditRhythmFragments dialog(prepared, true);
    dialog.resize(418, 707);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTableWidget *fragments = table(&dialog);
    const QImage image = dialog.grab().toImage();
    // Without this variable no file is written. A value of "_a" saves rhythm_fragments_a.png
    // beside the test program.
    const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
    if (!suffix.isEmpty())
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("rhythm_fragments%1.png").arg(suffix)));
    // The grabbed image counts device pixels and the widgets count logical ones. At a ratio of 2 a
    // view at (10, 50) starts at pixel (20, 100).
    const qreal ratio = image.devicePixelRatio();
    for (int row = 0; row < fragments->rowCount(); ++row) {
        QWidget *view = fragments->cellWidget(row, 0);
        const QRect cell(view->mapTo(&dialog, QPoint(0, 0)) * ratio, view->size() * ratio);
        // A row that lies partly or wholly outside the picture has no complete cell to count, so
        // it is skipped and not failed.
        if (!image.rect().contains(cell))
            continue;
        // Counts pixels with a grey value below 96 on the scale from 0 to 255. An empty light cell
        // gives none; more than 20 are asked for, so a few stray dark pixels do not pass as a
        // rhythm.
        int ink = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                ink += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
        QVERIFY2(ink > 20, qPrintable(QStringLiteral("row %1").arg(row)));
    }
}

// The class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included after
// it for the program to link.
QTEST_MAIN(TstLevelEditRhythmFragments)
#include "tst_level_edit_rhythm_fragments.moc"
