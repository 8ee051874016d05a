#include "notation/bar/notation_bar.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/symbols/notation_measure_label.h"
#include "notation/system/notation_system.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

// Every field a layout may leave on a column, set away from its initial value.
void columnSoil(TNotationDivision *column, TNotationSymbol *member, TNotationSymbol *widget)
{
    column->x = 17;
    column->y = 23;
    column->bounds = TNotationRect(-5, -6, 7, 8);
    column->color = Qt::red;
    column->normalColor = Qt::green;
    column->backgroundColor = Qt::blue;
    column->highlighted = true;
    column->stretch = 9;
    column->duration = 240;
    column->Append(member);
    column->widgets.Append(widget);
    column->widgets.x = 3;
    if (auto *events = dynamic_cast<TNotationEventDivision *>(column)) {
        static TNotationMeasureLabel label;
        events->labelsPlaced = true;
        events->labels[0] = &label;
        events->labels[1] = &label;
        events->barX = 11;
        events->leftExtra = 12;
        events->rightExtra = 13;
        events->previous = events;
        events->hasTie = true;
    }
}

// The column's state as text, so that a mismatch shows which field differs.
QStringList columnState(const TNotationDivision *column)
{
    const TNotationRect &b = column->bounds;
    QStringList state{QStringLiteral("kind %1 offset %2").arg(column->kind).arg(column->offset),
                      QStringLiteral("at %1,%2 bounds %3,%4,%5,%6").arg(column->x).arg(column->y).arg(b.x1).arg(b.y1).arg(b.x2).arg(b.y2),
                      QStringLiteral("colours %1 %2 %3 highlighted %4")
                          .arg(column->color.name(QColor::HexArgb), column->normalColor.name(QColor::HexArgb),
                               column->backgroundColor.name(QColor::HexArgb))
                          .arg(column->highlighted),
                      QStringLiteral("stretch %1 duration %2 members %3 widgets %4 at %5")
                          .arg(column->stretch)
                          .arg(column->duration)
                          .arg(column->Count())
                          .arg(column->widgets.Count())
                          .arg(column->widgets.x)};
    if (const auto *events = dynamic_cast<const TNotationEventDivision *>(column)) {
        state << QStringLiteral("labels %1 %2 %3 barX %4 extras %5 %6 previous %7 tie %8")
                     .arg(events->labelsPlaced)
                     .arg(events->labels[0] != nullptr)
                     .arg(events->labels[1] != nullptr)
                     .arg(events->barX)
                     .arg(events->leftExtra)
                     .arg(events->rightExtra)
                     .arg(events->previous != nullptr)
                     .arg(events->hasTie);
    }
    return state;
}

constexpr int Bars = 6;
constexpr int EditedBar = 3;
const QString Upper = QStringLiteral("L8 C D E F G A B > C");
const QString Lower = QStringLiteral("O4 L4 C G C G");
const QString Edited = QStringLiteral("L4 E L16 F G A B L2 C");

// Two parts of Bars bars in a window narrow enough for several lines; the top part's
// EditedBar holds edited instead of its eighths when given.
std::unique_ptr<TNotationScore> scoreMake(const QString &edited = QString())
{
    auto score = std::make_unique<TNotationScore>();
    score->scaleFactor = 1.0;
    score->zoom = 100;
    score->viewportWidth = 600;
    score->viewportHeight = 800;
    score->justified = TNotationJustifyNS::JustifyMulti;
    for (int j = 0; j < 2; ++j)
        score->PartAdd(-1)->partName = QStringLiteral("P%1").arg(j + 1);
    score->Part(1)->ClefSet(TClefTypeNS::ctBass);
    for (int i = 0; i < Bars; ++i)
        score->BarAdd(-1);
    score->PartsMeasuresEqualize();
    for (int i = 0; i < Bars; ++i) {
        const bool edit = !edited.isEmpty() && i == EditedBar;
        score->Part(0)->MeasureAt(i)->VoicePlayStringLoad(edit ? edited : Upper, 0, 0, 1);
        score->Part(1)->MeasureAt(i)->VoicePlayStringLoad(Lower, 0, 0, 1);
    }
    return score;
}

void layout(TNotationScore &score)
{
    int height = 0;
    int width = 0;
    score.Layout(height, width);
}

QString rectText(const TNotationRect &r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.x1).arg(r.y1).arg(r.x2).arg(r.y2);
}

// What the layout placed: lines, bar columns, measure columns and their events.
QStringList layoutState(const TNotationScore &score)
{
    QStringList state;
    for (int s = 0; s < score.SystemCount(); ++s)
        state << QStringLiteral("system %1: %2 bars").arg(s).arg(score.System(s)->BarCount());
    for (int i = 0; i < score.BarCount(); ++i) {
        const TNotationBar *bar = score.BarAt(i);
        state << QStringLiteral("bar %1: events from %2, end %3").arg(i).arg(bar->eventsStartX).arg(bar->barEndX);
        for (int n = 0; n < bar->DivisionCount(); ++n) {
            const TNotationDivision *column = bar->Division(n);
            state << QStringLiteral("  column %1@%2 x %3 stretch %4 bounds %5")
                         .arg(column->kind)
                         .arg(column->offset)
                         .arg(column->x)
                         .arg(column->stretch)
                         .arg(rectText(column->bounds));
        }
        for (int m = 0; m < bar->MeasureCount(); ++m) {
            const TNotationMeasure *measure = bar->Measure(m);
            state << QStringLiteral("  measure %1 width %2 bounds %3").arg(m).arg(measure->width).arg(rectText(measure->bounds));
            for (int d = 0; d < measure->divisions.Count(); ++d) {
                const TNotationEventDivision *column = measure->divisions.EventDivision(d);
                state << QStringLiteral("    column @%1 x %2 bounds %3").arg(column->offset).arg(column->x).arg(rectText(column->bounds));
                for (int e = 0; e < column->Count(); ++e) {
                    const TNotationEvent *event = column->Event(e);
                    state << QStringLiteral("      event %1,%2 bounds %3").arg(event->x).arg(event->y).arg(rectText(event->bounds));
                }
            }
        }
    }
    return state;
}

} // namespace

class tst_NotationDivisionReuse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void recycledColumnIsNew_data();
    void recycledColumnIsNew();
    void relayoutAfterEdit();
};

void tst_NotationDivisionReuse::initTestCase()
{
    notationFontsLoad();
}

void tst_NotationDivisionReuse::recycledColumnIsNew_data()
{
    QTest::addColumn<bool>("barList");
    QTest::addColumn<int>("kind");
    QTest::newRow("measure event column") << false << NotationDivisionEvents;
    QTest::newRow("bar event column") << true << NotationDivisionEvents;
    QTest::newRow("bar clef column") << true << 5;
    QTest::newRow("bar end column") << true << NotationDivisionBarEnd;
}

// A column taken back after Recycle is the same object, in the state of a new column of
// the same class.
void tst_NotationDivisionReuse::recycledColumnIsNew()
{
    QFETCH(bool, barList);
    QFETCH(int, kind);
    std::unique_ptr<TNotationDivisionList> used;
    std::unique_ptr<TNotationDivisionList> fresh;
    if (barList) {
        used = std::make_unique<TNotationBarDivisionList>();
        fresh = std::make_unique<TNotationBarDivisionList>();
    } else {
        used = std::make_unique<TNotationEventDivisionList>();
        fresh = std::make_unique<TNotationEventDivisionList>();
    }
    TNotationSymbol member;
    TNotationSymbol widget;
    TNotationDivision *column = used->DivisionGet(kind, 480);
    columnSoil(column, &member, &widget);
    // A column of the other class waits in the list too and must not be handed out.
    used->DivisionGet(kind == NotationDivisionEvents ? 5 : NotationDivisionEvents, 0);
    used->Recycle();
    QCOMPARE(used->Count(), 0);

    TNotationDivision *again = used->DivisionGet(kind, 960);
    QCOMPARE(again, column);
    QCOMPARE(used->Count(), 1);
    const TNotationDivision *expected = fresh->DivisionGet(kind, 960);
    QCOMPARE(typeid(*again).name(), typeid(*expected).name());
    QCOMPARE(columnState(again), columnState(expected));
}

// Laying out a score, changing a measure's rhythm and laying it out again places
// everything where one layout of a score built with that rhythm places it, and laying
// out again without a change moves nothing.
void tst_NotationDivisionReuse::relayoutAfterEdit()
{
    auto edited = scoreMake();
    layout(*edited);
    const QStringList before = layoutState(*edited);
    TNotationMeasure *measure = edited->Part(0)->MeasureAt(EditedBar);
    measure->VoicesClear();
    measure->VoicePlayStringLoad(Edited, 0, 0, 1);
    layout(*edited);

    auto built = scoreMake(Edited);
    layout(*built);
    const QStringList expected = layoutState(*built);
    QVERIFY(expected != before);
    QCOMPARE(layoutState(*edited), expected);

    layout(*edited);
    QCOMPARE(layoutState(*edited), expected);
}

QTEST_MAIN(tst_NotationDivisionReuse)
#include "tst_notation_division_reuse.moc"
