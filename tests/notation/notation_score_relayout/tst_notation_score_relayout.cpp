#include "../notation_layout_state.h"
#include "content/music/note_name.h"
#include "content/music/time_sig.h"
#include "notation/bar/notation_bar.h"
#include "notation/canvas/canvas_qt.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/model/notation_staff_position.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/symbols/notation_note.h"
#include "notation/symbols/notation_prompt.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_entry_request.h"
#include "notation/voice/notation_voice.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <memory>

namespace {

constexpr int Bars = 120;
constexpr int ViewWidth = 1280;
constexpr int ViewHeight = 900;

// Four parts of eighths, sixteenths, quarters and halves, the lower two in the bass clef,
// in lines of a 1280-pixel window: some twenty lines.
std::unique_ptr<TNotationScore> scoreMake()
{
    static const QString rhythms[4][2] = {
        {QStringLiteral("L8 C D E F G A B > C"), QStringLiteral("L4 E L16 A B > C D L8 E D L4 C")},
        {QStringLiteral("L2 E L4 G B-"), QStringLiteral("L4 E G L8 A B > C D")},
        {QStringLiteral("O4 L4 C G C G"), QStringLiteral("O4 L2 C L4 E G")},
        {QStringLiteral("O3 L2 C L4 E G"), QStringLiteral("O3 L4 C G L2 G")},
    };
    auto score = std::make_unique<TNotationScore>();
    score->scaleFactor = 1.0;
    score->zoom = 100;
    score->viewportWidth = ViewWidth;
    score->viewportHeight = ViewHeight;
    score->justified = TNotationJustifyNS::JustifyMulti;
    for (int j = 0; j < 4; ++j) {
        TNotationPart *part = score->PartAdd(-1);
        part->partName = QStringLiteral("Part %1").arg(j + 1);
        if (j >= 2)
            part->ClefSet(TClefTypeNS::ctBass);
    }
    for (int i = 0; i < Bars; ++i)
        score->BarAdd(-1);
    score->PartsMeasuresEqualize();
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < Bars; ++i)
            score->Part(j)->MeasureAt(i)->VoicePlayStringLoad(rhythms[j][(i / 3 + j) % 2], 0, 0, 1);
    return score;
}

void layout(TNotationScore &score)
{
    int height = 0;
    int width = 0;
    score.Layout(height, width);
}

TNotationNote *note(TNotationScore &score, int part, int bar, int event)
{
    TNotationVoice *voice = score.Part(part)->MeasureAt(bar)->Voice(0);
    return voice->Event(event < 0 ? voice->Count() + event : event)->NoteAt(0);
}

// The top part open to note entry by the mouse, an eighth in the prompt, a click on a note
// taking it away (the prompt then highlights the note under it); before the first layout,
// which then has the mouse mode among the settings it lays out for.
void clickEntryBegin(TNotationScore &score)
{
    score.Part(0)->editable = true;
    score.EditOptionSet(TNotationEditOptionNS::AllowDelete, true);
    score.MouseModeSet(TNotationMouseModeNS::EditingNotes, false);
    score.PromptDurationSet(8, 0, false);
}

// The pointer over the column at offset of bar in the top part, at the place of a note.
void hoverEntry(TNotationScore &score, int bar, int offset, int noteName, int octave)
{
    const TNotationBar *target = score.BarAt(bar);
    int index = 0;
    const TNotationDivision *column = target->EventDivisionAt(offset, index);
    QVERIFY(column);
    const TNotationSystem *system = target->System();
    QVERIFY(system);
    const int staffTop = system->y + target->y + target->Measure(0)->y;
    score.CursorUpdate(system->x + target->x + column->x,
                       staffTop + staffPosition(noteName, octave, false, TClefTypeNS::ctTreble, 0));
    QVERIFY(score.prompt->placed);
}

// A note entered by a click of the mouse over the first column of bar in the top part,
// as the note entry of the program enters it (it marks the measure it edits), with the
// relayout the click runs. With hoverFirst the pointer was over the next bar before, where
// the prompt highlighted an event, and left the score (which takes the highlight away).
void clickEntry(TNotationScore &score, int bar, bool hoverFirst = false)
{
    if (hoverFirst) {
        // Over the first eighth there, which the prompt (an eighth) highlights.
        const TNotationVoice *voice = score.Part(0)->MeasureAt(bar + 1)->VoiceAt(0);
        int e = 0;
        while (e < voice->Count() && voice->Event(e)->duration != score.prompt->duration)
            ++e;
        QVERIFY(e < voice->Count());
        const TNotationNote *hovered = voice->Event(e)->NoteAt(0);
        hoverEntry(score, bar + 1, voice->Event(e)->offset, hovered->noteName, hovered->octave);
        QVERIFY(score.prompt->currentEvent);
        // Laid out again meanwhile, as any other change lays it out.
        layout(score);
        score.MouseLeave();
    }
    hoverEntry(score, bar, 0, TNoteNameNS::nnG, 5);
    score.modified = false;
    QVERIFY(score.EntryRelease());
    QVERIFY(score.modified);
}

// Every measure laid out anew and the lines broken from the start.
void fullLayout(TNotationScore &score)
{
    const auto keysDrop = [&score] {
        for (int j = 0; j < score.PartCount(); ++j)
            for (int i = 0; i < score.Part(j)->MeasureCount(); ++i)
                score.Part(j)->MeasureAt(i)->layoutKey = 0;
    };
    // Another width is another breaking: the next layout breaks every line again.
    keysDrop();
    score.viewportWidth += 1;
    layout(score);
    keysDrop();
    score.viewportWidth -= 1;
    layout(score);
}

// The edits a user makes, at bar of the top part (bar insert: before it). With marked, the
// edit marks what it changed, as the edit paths that mark do: the relayout then reads only
// the marked measures.
void editApply(TNotationScore &score, const QString &edit, int bar, bool marked = false)
{
    if (edit.startsWith(QLatin1String("note entry by click"))) {
        clickEntry(score, bar, edit.endsWith(QLatin1String("after a hover")));
        return;
    }
    if (marked) {
        if (edit == QLatin1String("key signature") || edit == QLatin1String("time signature"))
            score.EditMark(score.BarAt(bar));
        else if (edit != QLatin1String("bar insert") && edit != QLatin1String("bar delete"))
            score.EditMark(score.Part(0)->MeasureAt(bar));
    }
    TNotationMeasure *measure = score.Part(0)->MeasureAt(bar);
    TNotationVoice *voice = measure->Voice(0);
    if (edit == QLatin1String("note entry")) {
        TNotationEntryRequest request;
        request.chordMode = true;
        request.sameEvent = true;
        request.duration = voice->Event(0)->duration;
        request.noteName = TNoteNameNS::nnA;
        request.octave = 5;
        request.options = TNotationEditOptionNS::CheckBarLength | TNotationEditOptionNS::AllowTupletsMixed;
        QVERIFY(voice->EntryApply(request));
    } else if (edit == QLatin1String("delete")) {
        voice->Delete(voice->Count() - 1);
    } else if (edit == QLatin1String("tie")) {
        TNotationNote *last = note(score, 0, bar, -1);
        const TNotationNote *next = note(score, 0, bar + 1, 0);
        last->noteName = next->noteName;
        last->octave = next->octave;
        last->tieState = 1;
    } else if (edit == QLatin1String("accidental")) {
        note(score, 0, bar, 1)->noteName = TNoteNameNS::nnFsh;
    } else if (edit == QLatin1String("hidden bar line")) {
        // The sharp then holds on into the next bar, whose F needs a natural.
        score.Part(0)->MeasureAt(bar)->barLineColor = Qt::transparent;
        note(score, 0, bar, 3)->noteName = TNoteNameNS::nnFsh;
    } else if (edit == QLatin1String("key signature")) {
        for (int j = 0; j < score.PartCount(); ++j) {
            TNotationMeasure *m = score.Part(j)->MeasureAt(bar);
            m->keySigCopyPrev = false;
            m->keySigCount = 4;
            m->keySigFlats = 0;
        }
    } else if (edit == QLatin1String("time signature")) {
        score.BarAt(bar)->timeSigCopyPrev = false;
        score.BarAt(bar)->meterCode = TTimeSigNS::ts128;
    } else if (edit == QLatin1String("bar insert")) {
        score.BarAdd(bar);
        score.PartsMeasuresEqualize();
        for (int j = 0; j < score.PartCount(); ++j)
            score.Part(j)->MeasureAt(bar)->VoicePlayStringLoad(QStringLiteral("L2 C C"), 0, 0, 1);
        if (marked)
            score.EditMark(score.BarAt(bar));
    } else if (edit == QLatin1String("bar delete")) {
        score.BarDelete(bar);
        // The bars that now meet there.
        if (marked) {
            score.EditMark(score.BarAt(bar - 1));
            score.EditMark(score.BarAt(bar));
        }
    } else if (edit == QLatin1String("measure replaced")) {
        // The bar keeps its place and count of measures, but holds another measure (made
        // before the old one goes, so that it cannot take the old one's address).
        TNotationPart *part = score.Part(0);
        part->MeasureAdd(bar)->VoicePlayStringLoad(QStringLiteral("L2 C C"), 0, 0, 1);
        part->MeasureRemove(bar + 1);
        if (marked)
            score.EditMark(part->MeasureAt(bar));
    } else {
        QFAIL(qPrintable(edit));
    }
}

// The score drawn in a window whose top is the top of the system of bar.
QImage drawnAround(TNotationScore &score, int bar)
{
    const TNotationSystem *system = score.BarAt(bar)->System();
    const int top = system ? system->y + system->bounds.y1 : 0;
    QImage image(ViewWidth, ViewHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(0, -top);
    TCanvasQt canvas(&painter);
    score.Draw(&canvas, top, top + ViewHeight, 0, ViewWidth);
    return image;
}

} // namespace

class tst_NotationScoreRelayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void relayoutEqualsFullLayout_data();
    void relayoutEqualsFullLayout();
};

void tst_NotationScoreRelayout::initTestCase()
{
    notationFontsLoad();
}

void tst_NotationScoreRelayout::relayoutEqualsFullLayout_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("bar");
    QTest::addColumn<bool>("marked");
    const QStringList edits{QStringLiteral("note entry"),    QStringLiteral("delete"),
                            QStringLiteral("tie"),           QStringLiteral("accidental"),
                            QStringLiteral("hidden bar line"),
                            QStringLiteral("key signature"), QStringLiteral("time signature"),
                            QStringLiteral("bar insert"),    QStringLiteral("bar delete"),
                            QStringLiteral("measure replaced")};
    const QList<QPair<const char *, int>> places{{"start", 1}, {"middle", Bars / 2}, {"end", Bars - 2}};
    for (const auto &place : places) {
        for (const QString &edit : edits) {
            QTest::addRow("%s at the %s", qPrintable(edit), place.first) << edit << place.second << false;
            QTest::addRow("%s at the %s, marked", qPrintable(edit), place.first) << edit << place.second << true;
        }
        for (const QString &click : {QStringLiteral("note entry by click"),
                                     QStringLiteral("note entry by click after a hover")})
            QTest::addRow("%s at the %s", qPrintable(click), place.first) << click << place.second << true;
    }
}

// A relayout after an edit, which lays out only what the edit changed (found by comparing
// every measure with its last layout, or, for a marked edit, read from the marks and from
// what the marked measures pass on to later ones), places and draws everything as a first
// layout of the same edited score does; so does a second edit of the same kind a few bars
// on, and a relayout without a change.
void tst_NotationScoreRelayout::relayoutEqualsFullLayout()
{
    QFETCH(QString, edit);
    QFETCH(int, bar);
    QFETCH(bool, marked);
    const int secondBar = bar + 1 < Bars - 1 ? bar + 1 : bar - 3;
    // A click is made on a laid-out score and runs its own relayout.
    const bool click = edit.startsWith(QLatin1String("note entry by click"));
    const auto editAndRelayout = [&](TNotationScore &score, int at) {
        editApply(score, edit, at, marked);
        if (!click)
            layout(score);
    };

    const auto made = [click] {
        auto score = scoreMake();
        if (click)
            clickEntryBegin(*score);
        return score;
    };

    auto relaid = made();
    layout(*relaid);
    const QStringList before = layoutStateFull(*relaid);
    editAndRelayout(*relaid, bar);

    auto fresh = made();
    if (click) {
        layout(*fresh);
        editApply(*fresh, edit, bar);
        fullLayout(*fresh);
    } else {
        editApply(*fresh, edit, bar);
        layout(*fresh);
    }
    const QStringList expected = layoutStateFull(*fresh);
    QVERIFY(expected != before);
    QCOMPARE(layoutStateFull(*relaid), expected);
    QCOMPARE(layoutModelState(*relaid), layoutModelState(*fresh));
    QCOMPARE(drawnAround(*relaid, bar), drawnAround(*fresh, bar));
    QCOMPARE(drawnAround(*relaid, relaid->BarCount() - 1), drawnAround(*fresh, fresh->BarCount() - 1));

    editAndRelayout(*relaid, secondBar);
    auto freshTwice = made();
    if (click) {
        layout(*freshTwice);
        editApply(*freshTwice, edit, bar);
        editApply(*freshTwice, edit, secondBar);
        fullLayout(*freshTwice);
    } else {
        editApply(*freshTwice, edit, bar);
        editApply(*freshTwice, edit, secondBar);
        layout(*freshTwice);
    }
    const QStringList expectedTwice = layoutStateFull(*freshTwice);
    QCOMPARE(layoutStateFull(*relaid), expectedTwice);
    QCOMPARE(drawnAround(*relaid, secondBar), drawnAround(*freshTwice, secondBar));
    layout(*relaid);
    QCOMPARE(layoutStateFull(*relaid), expectedTwice);
}

QTEST_MAIN(tst_NotationScoreRelayout)
#include "tst_notation_score_relayout.moc"
