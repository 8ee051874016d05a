/*
 * Checks the solfege ladder, a widget of clickable steps, by comparing its step list with the
 * expected layout, pitches and labels and by clicking at the centres of steps. ladderOptions()
 * builds the settings that setOptions() turns into steps; stepOf() and centreOf() then lead from a
 * pitch to an index and to a point. The steps run from the top of the ladder down, and
 * pressedSteps() holds indices into that list. Clicks are read back from solfegeEvent as note
 * name, octave and on or off.
 */
#include "instrument_shot.h"

#include "widget/sound/solfege_widget.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace TNoteNameNS;

namespace {

// updateNoteNames() comes last, once the syllables and the do are in place. The visible flag
// matters in screenshot(), where setOptions() has to open the window because show() is not called.
TSolfegeOptions ladderOptions(TNoteName doNote, int octaveCount, bool sticky = false)
{
    TSolfegeOptions options;
    TSolfegeOptions::syllableChoices(options.syllableTexts);
    options.doNoteName = doNote;
    options.octaveCount = octaveCount;
    options.sticky = sticky;
    options.visible = true;
    options.updateNoteNames();
    return options;
}

// Returns the index of the first step with this pitch, or -1 when the ladder has none.
int stepOf(const TSolfegeWidget &ladder, const TPitch &pitch)
{
    for (qsizetype i = 0; i < ladder.steps().size(); ++i)
        if (ladder.steps().at(i).pitch == pitch)
            return int(i);
    return -1;
}

// The pitch must be on the ladder, since stepOf()'s -1 is no valid index for at().
QPoint centreOf(const TSolfegeWidget &ladder, const TPitch &pitch)
{
    return ladder.steps().at(stepOf(ladder, pitch)).bounds.center();
}

} // namespace

class tst_SolfegeWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyStepClicks();
    void geometry_data();
    void geometry();
    void octavesAcrossC();
    void chromaticPairs();
    void clicks_data();
    void clicks();
    void presetAndRead();
    void hoverAndLeave();
    void screenshot();
};

// An octave has 7 main steps, 5 raised and 5 lowered ones, 17 together. From two octaves on a
// closing do is added on top: 2 * 17 + 1 = 35 steps in 2 * 7 + 1 = 15 rows. Raised and lowered
// steps sit between the rows and add none.
void tst_SolfegeWidget::geometry_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("rows");
    QTest::newRow("one octave: no top do") << 1 << 17 << 7;
    QTest::newRow("two octaves") << 2 << 35 << 15;
    QTest::newRow("three octaves") << 3 << 52 << 22;
}

void tst_SolfegeWidget::geometry()
{
    QFETCH(int, count);
    QFETCH(int, steps);
    QFETCH(int, rows);
    TSolfegeWidget ladder(nullptr, Qt::Widget);
    ladder.setOptions(ladderOptions(nnC, count));
    const int w = ladder.stepWidth();
    const int h = ladder.stepHalfHeight();
    QCOMPARE(h, qRound(0.4 * w));
    // For a step width of 26, 0.4 * 26 rounds to h = 10, so rows lie 2 + 2 * 11 = 24 apart and
    // seven of them make a height of 7 * 24 + 21 = 189.
    const int rowPitch = 2 + 2 * (h + 1);
    QCOMPARE(ladder.steps().size(), steps);
    QCOMPARE(ladder.size(), QSize(5 * w + 4 + 26, rows * rowPitch + 21));
    if (w == 26)
        QCOMPARE(ladder.size().height(), QList<int>({189, 381, 549}).at(count - 1));

    // The columns: lowered at x 10, natural at c + 10, raised at 2c + 10; each step 2w wide.
    const int c = 3 * (w + 2) / 2 + 2;
    int mains = 0;
    for (const TLadderStep &step : ladder.steps()) {
        // The bounding rectangle of an integer polygon counts both end pixels, hence the 1: 53 for
        // w = 26.
        QCOMPARE(step.shape.boundingRect().width(), 2 * w + 1);
        const int left = step.shape.boundingRect().left();
        // With w = 26, c is 44, which puts the lowered column at 10, the naturals at 54 and the
        // raised column at 98.
        QCOMPARE(left, step.column == 0 ? c + 10 : (step.column == 1 ? 2 * c + 10 : 10));
        mains += step.main ? 1 : 0;
    }
    QCOMPARE(mains, 7 * count + (count >= 2 ? 1 : 0));
    // The top row is the high do from two octaves on, else ti; the lowest do sits in the
    // octave base.
    const TLadderStep &top = ladder.steps().first();
    QCOMPARE(top.label, count >= 2 ? QStringLiteral("do") : QStringLiteral("ti"));
    QCOMPARE(top.bounds.center().y(), h + 11);
    QCOMPARE(ladder.steps().last().pitch, TPitch(nnC, 5));
    // The lowest row is rows - 1 pitches below the first: 21 + 6 * 24 = 165 for one octave at w =
    // 26.
    QCOMPARE(ladder.steps().last().bounds.center().y(), h + 11 + (rows - 1) * rowPitch);
}

// Octave numbers change at C and not at do. On a ladder of G, do to mi are G5 to B5, and from fa
// upwards the steps belong to octave 6.
void tst_SolfegeWidget::octavesAcrossC()
{
    TSolfegeWidget ladder(nullptr, Qt::Widget);
    ladder.setOptions(ladderOptions(nnG, 1));
    QVERIFY(stepOf(ladder, TPitch(nnFsh, 6)) >= 0); // ti at the top
    QVERIFY(stepOf(ladder, TPitch(nnC, 6)) >= 0);   // fa keeps the octave of the G above
    QVERIFY(stepOf(ladder, TPitch(nnB, 5)) >= 0);   // mi one octave less
    QVERIFY(stepOf(ladder, TPitch(nnG, 5)) >= 0);   // do at the bottom
    QCOMPARE(ladder.steps().at(stepOf(ladder, TPitch(nnC, 6))).label, QStringLiteral("fa"));
}

void tst_SolfegeWidget::chromaticPairs()
{
    TSolfegeWidget ladder(nullptr, Qt::Widget);
    ladder.setOptions(ladderOptions(nnC, 1));
    QList<int> lowered;
    QList<int> raised;
    for (const TLadderStep &step : ladder.steps()) {
        // Naturals are in column 0, match neither branch and are left out of both lists.
        if (step.column == 2)
            lowered << step.degree;
        else if (step.column == 1)
            raised << step.degree;
    }
    // Between whole tones only: none between mi and fa, none between ti and do.
    QCOMPARE(lowered, QList<int>({7, 6, 5, 3, 2}));
    // Both lists run from the top down, and entries at the same index share a place: raised 6 and
    // lowered 7 both lie between la and ti.
    QCOMPARE(raised, QList<int>({6, 5, 4, 2, 1}));
    QCOMPARE(ladder.steps().at(stepOf(ladder, TPitch(nnCsh, 5))).label, QStringLiteral("di"));
    QCOMPARE(ladder.steps().at(stepOf(ladder, TPitch(nnBfl, 5))).label, QStringLiteral("te"));
    // A pair sits halfway between its two rows.
    const int between = centreOf(ladder, TPitch(nnAsh, 5)).y();
    QCOMPARE(centreOf(ladder, TPitch(nnBfl, 5)).y(), between);
    // y grows downwards, so the higher B has the smaller y.
    QVERIFY(between < centreOf(ladder, TPitch(nnA, 5)).y());
    QVERIFY(between > centreOf(ladder, TPitch(nnB, 5)).y());
}

void tst_SolfegeWidget::clicks_data()
{
    QTest::addColumn<bool>("sticky");
    QTest::addColumn<bool>("presetEditable");
    QTest::addColumn<QList<bool>>("events");
    QTest::addColumn<bool>("heldAfter");
    // The step starts out held, so the first click sends off and the second on. Mouse releases
    // send nothing in sticky mode.
    QTest::newRow("sticky editable: release, then press") << true << true << QList<bool>{false, true} << true;
    QTest::newRow("sticky preset: nothing") << true << false << QList<bool>{} << true;
    // The first press sends on although the step is already held, and the release then drops it.
    QTest::newRow("plain: on and off") << false << false << QList<bool>{true, false, true, false} << false;
}

void tst_SolfegeWidget::clicks()
{
    QFETCH(bool, sticky);
    QFETCH(bool, presetEditable);
    QFETCH(QList<bool>, events);
    QFETCH(bool, heldAfter);
    TSolfegeWidget ladder(nullptr, Qt::Widget);
    ladder.setOptions(ladderOptions(nnC, 3, sticky));
    ladder.setPressedNotes(TPitchList({TPitch(nnE, 6)}), presetEditable);
    // Created after the preset, so the preset itself cannot add to the events compared below.
    QSignalSpy spy(&ladder, &TSolfegeWidget::solfegeEvent);
    const QPoint onMi = centreOf(ladder, TPitch(nnE, 6));
    for (int i = 0; i < 2; ++i) {
        QTest::mousePress(&ladder, Qt::LeftButton, {}, onMi);
        QTest::mouseRelease(&ladder, Qt::LeftButton, {}, onMi);
    }
    QList<bool> got;
    for (const QList<QVariant> &args : spy) {
        QCOMPARE(args.at(0).value<TNoteName>(), nnE);
        QCOMPARE(args.at(1).toInt(), 6);
        got << args.at(2).toBool();
    }
    QCOMPARE(got, events);
    QCOMPARE(ladder.pressedSteps().size(), heldAfter ? 1 : 0);
}

void tst_SolfegeWidget::presetAndRead()
{
    TSolfegeWidget ladder(nullptr, Qt::Widget);
    ladder.setOptions(ladderOptions(nnC, 3));
    // D flat is spelled otherwise on this ladder of C (ra is D flat, di is C sharp: both
    // exist) but F flat and octave 9 do not.
    ladder.setPressedNotes(TPitchList({TPitch(nnG, 6), TPitch(nnFfl, 6), TPitch(nnC, 9), TPitch(nnDfl, 6)}), false);
    // F flat has no step because no pair lies between mi and fa, and C9 is above the top do, C8.
    // Both are dropped and the other two notes are still taken.
    QCOMPARE(ladder.pressedSteps().size(), 2);
    QVERIFY(!ladder.steps().at(ladder.pressedSteps().first()).editable);
    TPitchList pitches({TPitch(nnA, 3)});
    ladder.getPressedNotes(pitches);
    // The list is replaced: the A it came with is gone, and the notes follow in the order they
    // were pressed.
    QCOMPARE(pitches, TPitchList({TPitch(nnG, 6), TPitch(nnDfl, 6)}));
    ladder.releaseNote(TPitch(nnG, 6));
    QCOMPARE(ladder.pressedSteps().size(), 1);
    ladder.clearPressedSteps();
    QVERIFY(ladder.pressedSteps().isEmpty());
}

void tst_SolfegeWidget::hoverAndLeave()
{
    TSolfegeWidget ladder(nullptr, Qt::Widget);
    ladder.setOptions(ladderOptions(nnC, 1));
    ladder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ladder));
    const int index = stepOf(ladder, TPitch(nnD, 5));
    QTest::mouseMove(&ladder, ladder.steps().at(index).bounds.center());
    // The move may arrive through the event loop, so the check is repeated until it holds or times
    // out. The leave event below is sent directly and has been handled when sendEvent() returns.
    QTRY_COMPARE(ladder.hoverStep(), index);
    QCOMPARE(ladder.steps().at(index).state, int(TLadderStep::Hover));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&ladder, &leave);
    QCOMPARE(ladder.hoverStep(), -1);
    QCOMPARE(ladder.steps().at(index).state, int(TLadderStep::Normal));
    // A point between the steps is no step.
    QCOMPARE(ladder.stepAt(QPointF(2, 2)), -1);
}

void tst_SolfegeWidget::screenshot()
{
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // A stack object with a parent has to be declared after that parent: it is then destroyed
    // first and leaves the owner's child list before the owner deletes its children.
    TSolfegeWidget ladder(&owner, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    ladder.setOptions(ladderOptions(nnC, 2));
    QVERIFY(QTest::qWaitForWindowExposed(&ladder));
    ladder.setPressedNotes(TPitchList({TPitch(nnE, 5), TPitch(nnFsh, 5)}), true);
    const QImage image = instrumentShot(&ladder, QStringLiteral("solfege_ladder"));
    for (const TLadderStep &step : ladder.steps()) {
        // Just inside the left corner the step's fill, just outside it the white page.
        const QPoint corner = step.shape.at(0);
        const QColor inside(image.pixel(int((corner.x() + 4) * image.devicePixelRatio()),
                                        int(corner.y() * image.devicePixelRatio())));
        const QColor fill = step.state == TLadderStep::Pressed ? QColor(0x73, 0xc0, 0x5b)
                                                                : (step.main ? QColor(0xa2, 0xa8, 0xaf) : QColor(Qt::white));
        // Red alone tells the three fills apart: 115, 162 and 255 are at least 47 from each other,
        // so a tolerance of 20 cannot take one for another.
        QVERIFY2(qAbs(inside.red() - fill.red()) < 20 && qAbs(inside.green() - fill.green()) < 20,
                 qPrintable(step.pitch.toString()));
        QCOMPARE(lightnessAt(image, corner.x() - 2, corner.y()), 255);
    }
}

// Clicks each step of a ladder on D, where octave numbers change in the middle of the scale, and
// expects the event to carry the pitch in the step list. The options are not sticky, so a click
// gives two events.
void tst_SolfegeWidget::everyStepClicks()
{
    TSolfegeWidget ladder(nullptr, Qt::Widget);
    ladder.setOptions(ladderOptions(nnD, 3));
    QSignalSpy spy(&ladder, &TSolfegeWidget::solfegeEvent);
    for (const TLadderStep &step : ladder.steps()) {
        spy.clear();
        QTest::mousePress(&ladder, Qt::LeftButton, {}, step.bounds.center());
        QTest::mouseRelease(&ladder, Qt::LeftButton, {}, step.bounds.center());
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).value<TNoteName>(), step.pitch.noteName);
        QCOMPARE(spy.at(0).at(1).toInt(), step.pitch.octave);
        QVERIFY(step.pitch.noteName != nnNone);
    }
}

QTEST_MAIN(tst_SolfegeWidget)
#include "tst_solfege_widget.moc"
