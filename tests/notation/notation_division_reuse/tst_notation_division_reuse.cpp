#include "../notation_layout_state.h"
#include "content/music/note_name.h"
#include "content/music/time_sig.h"
#include "notation/bar/notation_bar.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/symbols/notation_measure_label.h"
#include "notation/symbols/notation_note.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_entry_request.h"
#include "notation/voice/notation_voice.h"

#include <QtGui/QFont>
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

// The first note of an event of the top part.
TNotationNote *topNote(TNotationScore &score, int bar, int event)
{
    TNotationVoice *voice = score.Part(0)->MeasureAt(bar)->Voice(0);
    return voice->Event(event < 0 ? voice->Count() + event : event)->NoteAt(0);
}

// The last note of the top part's bar takes the pitch of the next bar's first note and
// is tied to it.
void tieToNextBar(TNotationScore &score, int bar)
{
    TNotationNote *last = topNote(score, bar, -1);
    const TNotationNote *next = topNote(score, bar + 1, 0);
    last->noteName = next->noteName;
    last->octave = next->octave;
    last->tieState = 1;
}

// The edits of relayoutReusesUnchanged, each made on a laid-out score. Several change
// fields directly, as readers, transposition and content options do.
void editApply(TNotationScore &score, const QString &edit)
{
    TNotationMeasure *measure = score.Part(0)->MeasureAt(EditedBar);
    TNotationVoice *voice = measure->Voice(0);
    if (edit == QLatin1String("entry") || edit == QLatin1String("entry and removal")) {
        TNotationEntryRequest request;
        request.chordMode = true;
        request.sameEvent = true;
        request.duration = voice->Event(0)->duration;
        request.noteName = TNoteNameNS::nnE;
        request.octave = 5;
        request.options = TNotationEditOptionNS::CheckBarLength | TNotationEditOptionNS::AllowTupletsMixed;
        QVERIFY(voice->EntryApply(request));
        if (edit == QLatin1String("entry and removal")) {
            int height = 0;
            int width = 0;
            score.Layout(height, width);
            QVERIFY(voice->EntryApply(request));
        }
    } else if (edit == QLatin1String("event deleted")) {
        voice->Delete(voice->Count() - 1);
    } else if (edit == QLatin1String("pitch")) {
        topNote(score, EditedBar, 2)->noteName = TNoteNameNS::nnG;
    } else if (edit == QLatin1String("accidental carried into the next bar")) {
        // Bar 0's bar line is hidden and the accidentals run on over it (scoreMake).
        topNote(score, 0, 3)->noteName = TNoteNameNS::nnFsh;
    } else if (edit == QLatin1String("tie over a bar line")) {
        tieToNextBar(score, EditedBar);
    } else if (edit == QLatin1String("tie over a system end")) {
        tieToNextBar(score, score.System(0)->BarCount() - 1);
    } else if (edit == QLatin1String("clef")) {
        score.Part(1)->ClefSetAt(TClefTypeNS::ctTreble, 0, EditedBar);
    } else if (edit == QLatin1String("key")) {
        measure->keySigCopyPrev = false;
        measure->keySigCount = 2;
        measure->keySigFlats = 0;
    } else if (edit == QLatin1String("meter")) {
        score.BarAt(EditedBar)->timeSigCopyPrev = false;
        score.BarAt(EditedBar)->meterCode = TTimeSigNS::ts34;
    } else if (edit == QLatin1String("zoom")) {
        score.zoom = 150;
    } else if (edit == QLatin1String("width")) {
        score.viewportWidth = 420;
    } else if (edit == QLatin1String("show all accidentals")) {
        score.showAllAccidentals = true;
    } else if (edit == QLatin1String("beams by hand")) {
        score.Part(0)->beamAuto = false;
    } else if (edit == QLatin1String("stems")) {
        score.Part(0)->StemDirSet(0, TNotationStemDirectionNS::StemDown);
    } else if (edit == QLatin1String("highlight")) {
        voice->Event(2)->HighlightSet(true, true, Qt::red, nullptr);
    } else if (edit == QLatin1String("minimum width")) {
        voice->Event(2)->minWidthRight = 60;
    } else if (edit == QLatin1String("label")) {
        measure->LabelAdd(QStringLiteral("Fine"), 0)->FontSet(QFont(QStringLiteral("Arial"), 10));
    } else if (edit == QLatin1String("events replaced by equal ones")) {
        measure->VoicesClear();
        measure->VoicePlayStringLoad(Upper, 0, 0, 1);
    } else {
        QFAIL(qPrintable(edit));
    }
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
    void relayoutReusesUnchanged_data();
    void relayoutReusesUnchanged();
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

void tst_NotationDivisionReuse::relayoutReusesUnchanged_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("changes");
    QTest::newRow("entry") << QStringLiteral("entry") << true;
    QTest::newRow("entry and removal") << QStringLiteral("entry and removal") << false;
    QTest::newRow("event deleted") << QStringLiteral("event deleted") << true;
    QTest::newRow("pitch") << QStringLiteral("pitch") << true;
    QTest::newRow("accidental carried") << QStringLiteral("accidental carried into the next bar") << true;
    QTest::newRow("tie over a bar line") << QStringLiteral("tie over a bar line") << true;
    QTest::newRow("tie over a system end") << QStringLiteral("tie over a system end") << true;
    QTest::newRow("clef") << QStringLiteral("clef") << true;
    QTest::newRow("key") << QStringLiteral("key") << true;
    QTest::newRow("meter") << QStringLiteral("meter") << true;
    QTest::newRow("zoom") << QStringLiteral("zoom") << true;
    QTest::newRow("width") << QStringLiteral("width") << true;
    QTest::newRow("show all accidentals") << QStringLiteral("show all accidentals") << true;
    // The beams placed automatically stay when the part turns to beams placed by hand.
    QTest::newRow("beams by hand") << QStringLiteral("beams by hand") << false;
    QTest::newRow("stems") << QStringLiteral("stems") << true;
    QTest::newRow("highlight") << QStringLiteral("highlight") << true;
    QTest::newRow("minimum width") << QStringLiteral("minimum width") << true;
    QTest::newRow("label") << QStringLiteral("label") << true;
    QTest::newRow("events replaced by equal ones") << QStringLiteral("events replaced by equal ones") << false;
}

// A relayout after an edit, which keeps what unchanged measures placed last time,
// places everything where a layout that reuses nothing places it; a second edit (the
// tie, taken off again) is followed as well.
void tst_NotationDivisionReuse::relayoutReusesUnchanged()
{
    QFETCH(QString, edit);
    QFETCH(bool, changes);
    const auto prepared = [](TNotationScore &score) {
        // The accidentals of bar 0 run on into bar 1 over a hidden bar line; the beats
        // have columns of their own, also in the lower part's empty last bar.
        score.libraryAccidentalsAsOneBar = true;
        score.Part(0)->MeasureAt(0)->barLineColor = Qt::transparent;
        score.partLayoutFlag = true;
        score.Part(1)->MeasureAt(Bars - 1)->VoicesClear();
        // A sharp that a later note of the bar repeats shows only when all accidentals
        // are shown.
        for (int event : {1, 3}) {
            topNote(score, Bars - 2, event)->noteName = TNoteNameNS::nnFsh;
            topNote(score, Bars - 2, event)->octave = 5;
        }
        layout(score);
    };
    const auto reusingNothing = [](TNotationScore &score) {
        for (int j = 0; j < score.PartCount(); ++j)
            for (int i = 0; i < score.Part(j)->MeasureCount(); ++i)
                score.Part(j)->MeasureAt(i)->layoutKey = 0;
        layout(score);
    };

    auto reused = scoreMake();
    prepared(*reused);
    const QStringList before = layoutStateFull(*reused);
    editApply(*reused, edit);
    layout(*reused);

    auto fresh = scoreMake();
    prepared(*fresh);
    editApply(*fresh, edit);
    reusingNothing(*fresh);
    const QStringList expected = layoutStateFull(*fresh);
    QCOMPARE(expected != before, changes);
    QCOMPARE(layoutStateFull(*reused), expected);

    // Ties are undone by a second edit: the bar they left is laid out anew.
    if (edit.startsWith(QLatin1String("tie"))) {
        const int bar = edit.endsWith(QLatin1String("system end")) ? reused->System(0)->BarCount() - 1 : EditedBar;
        topNote(*reused, bar, -1)->tieState = 0;
        layout(*reused);
        topNote(*fresh, bar, -1)->tieState = 0;
        reusingNothing(*fresh);
        QCOMPARE(layoutStateFull(*reused), layoutStateFull(*fresh));
    }
}

QTEST_MAIN(tst_NotationDivisionReuse)
#include "tst_notation_division_reuse.moc"
