/*
 * Draws small pieces of notation into an image and compares the result with a stored picture of
 * the same name. The data table supplies that name, which selects both the drawing branch and the
 * reference file. Most branches fill a Measure, lay it out and then pass a drawing callback to
 * render, which supplies the staff. Layout has to come before drawing, because the callbacks draw
 * the symbols as they stand. With the write switch set, the image replaces the reference and the
 * comparison is skipped.
 */
#include "content/music/note_name.h"
#include "notation/canvas/canvas_qt.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/symbols/notation_clef.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/symbols/notation_key_sig.h"
#include "notation/symbols/notation_measure_label.h"
#include "notation/symbols/notation_prompt.h"
#include "test_paths.h"
#include "widget/skin/skinning.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

// One-measure pictures compared with reference images that were checked by eye. Set
// KD_GALLERY_WRITE=1 to write new references after a deliberate change, then look at
// every picture before committing it.

using namespace TNoteNameNS;
using namespace TClefTypeNS;
using namespace TNotationStemDirectionNS;
using namespace TNotationAccidentalTypeNS;

namespace {

// Sizes are in canvas units; Scale turns them into pixels, so a picture is 720 by 260 pixels. A
// change to any of these four values alters the drawings and calls for new references.
constexpr int Width = 360;
constexpr int Height = 130;
constexpr int StaffY = 65;
constexpr int Scale = 2;

// Members are in the order the brace lists below rely on: {nnB, 5, accFlat} is name, octave,
// accidental.
struct Pitch
{
    int name;
    int octave;
    int accidental;
};

// A measure's worth of symbols, drawn on a five-line staff.
class Measure
{
public:
    // The measure owns the events and labels in its two lists. Labels are created outside the
    // class, so a test must append each one to labels to have it freed.
    ~Measure()
    {
        qDeleteAll(events);
        qDeleteAll(labels);
    }

    // Adds one chord, or a rest when the pitch list is empty, and files it in the column for its
    // time offset. Offsets run at 2400 to a quarter note, so code 32 takes 300 and a half note
    // 4800. The caller picks x by hand; it isn't worked out from the offset. The returned event
    // stays owned by the measure and may be changed further before layout.
    TNotationEvent *add(int offset, int x, const QList<Pitch> &pitches, int code, int stem, int dots = 0)
    {
        auto *event = new TNotationEvent;
        event->duration = code;
        event->dotCount = dots;
        event->stemDirectionWanted = stem;
        event->offset = offset;
        for (const Pitch &p : pitches)
            event->notes.NoteAdd(p.name, p.octave, false, false)->accidentalType = p.accidental;
        if (pitches.isEmpty())
            event->rest = true;
        events.append(event);
        TNotationEventDivision *column = columns.DivisionGet(offset);
        column->x = x;
        DivisionEventAdd(column, event);
        return event;
    }

    // Lays out the single events first and the columns after them, since the columns arrange
    // events that are already laid out. Call it once all events are added and before anything is
    // drawn.
    void layout(bool resetTuplets = true)
    {
        for (TNotationEvent *event : std::as_const(events)) {
            event->LayoutPrepare(false, true, resetTuplets, false);
            event->Layout();
        }
        columns.Layout(false);
    }

    QList<TNotationEvent *> events;
    QList<TNotationMeasureLabel *> labels;
    TNotationEventDivisionList columns;
};

// Runs the callback on a white image that already has the staff and its closing barline. The
// callback works in canvas units and is called before render returns, so it may capture the
// caller's locals by reference.
QImage render(const std::function<void(TCanvas *)> &draw)
{
    QImage image(Width * Scale, Height * Scale, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    TCanvasQt canvas(&painter);
    canvas.Scale(Scale, Scale);
    for (int line = -20; line <= 20; line += 10)
        canvas.LineDrawSolid(5, StaffY + line, Width - 5, StaffY + line, 1, Qt::black);
    canvas.LineDrawSolid(Width - 5, StaffY - 20, Width - 5, StaffY + 20, 1, Qt::black);
    draw(&canvas);
    // The painter has to let go of the image before it is handed back.
    painter.end();
    return image;
}

// Ledger lines go down first, so that the notes are painted over them.
void drawColumns(TCanvas *canvas, TNotationEventDivisionList &columns)
{
    columns.LedgerLinesDraw(canvas, 0, StaffY);
    columns.Draw(canvas, 0, StaffY);
}

// The horizontal place is held in the symbol itself, and Draw adds the staff's position. Bounds
// are refreshed after the clef type and shift are set, because they depend on both.
void drawClef(TCanvas *canvas, int clef, int shift, int x)
{
    TNotationClef symbol;
    symbol.clefType = clef;
    symbol.octaveShift = shift;
    symbol.x = x;
    symbol.BoundsUpdate(true);
    symbol.Draw(canvas, 0, StaffY);
}

// Pixels whose colour differs clearly from the reference.
double differingShare(const QImage &a, const QImage &b)
{
    // A different size counts as wholly different, which also keeps the loop below from reading
    // outside the smaller image.
    if (a.size() != b.size())
        return 1.0;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // The largest gap among the three colour channels decides, so small shifts in edge
            // smoothing are ignored. White against a grey of 159 gives 96 and passes; against 158
            // it gives 97 and counts.
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            differing += d > 96 ? 1 : 0;
        }
    }
    // The cast comes before the division, which would otherwise be done in whole numbers and give
    // 0 for nearly every picture.
    return double(differing) / (a.width() * a.height());
}

} // namespace

class tst_NotationGallery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void gallery_data();
    void gallery();
};

void tst_NotationGallery::initTestCase()
{
    // Runs once ahead of the rows: colours and music fonts must be in place before a symbol is
    // laid out or drawn.
    TSkinning::buildColorTable(2);
    notationFontsLoad();
}

void tst_NotationGallery::gallery_data()
{
    QTest::addColumn<QString>("name");
    // The second string is both the branch key in gallery() and the reference's file name, so a
    // new row needs a branch and a picture under the same spelling.
    QTest::newRow("chord with a second") << QStringLiteral("chord_second");
    QTest::newRow("thirty-second, stem down") << QStringLiteral("thirty_second_down");
    QTest::newRow("tuplet bracket") << QStringLiteral("tuplet_bracket");
    QTest::newRow("octave clefs") << QStringLiteral("octave_clefs");
    QTest::newRow("key signatures") << QStringLiteral("key_signatures");
    QTest::newRow("labels") << QStringLiteral("labels");
    QTest::newRow("prompt shapes") << QStringLiteral("prompt_shapes");
}

void tst_NotationGallery::gallery()
{
    QFETCH(QString, name);

    QImage image;
    if (name == QLatin1String("chord_second")) {
        Measure m;
        // C, D and E are neighbouring steps whose heads would overlap in a single column. The next
        // chord has such a pair on a downward stem, and the last one adds an accidental and a dot.
        m.add(0, 50, {{nnC, 5, 0}, {nnD, 5, 0}, {nnE, 5, 0}, {nnG, 5, 0}}, 4, StemUp);
        m.add(2400, 100, {{nnA, 5, 0}, {nnB, 5, accFlat}, {nnD, 6, 0}}, 2, StemDown);
        m.add(7200, 170, {{nnF, 5, accSharp}, {nnG, 5, 0}, {nnA, 5, 0}}, 4, StemUp, 1);
        m.layout();
        image = render([&](TCanvas *canvas) {
            drawClef(canvas, ctTreble, 0, 20);
            drawColumns(canvas, m.columns);
        });
    } else if (name == QLatin1String("thirty_second_down")) {
        Measure m;
        m.add(0, 50, {{nnD, 6, accSharp}}, 32, StemDown);
        m.add(300, 85, {{nnA, 6, 0}}, 32, StemDown);
        m.add(600, 120, {{nnE, 5, 0}}, 32, StemUp);
        // An empty pitch list makes this a rest, so the stem direction has no note to apply to.
        m.add(900, 155, {}, 32, StemEither);
        m.add(1200, 190, {{nnC, 5, accNatural}}, 16, StemUp, 1);
        m.layout();
        image = render([&](TCanvas *canvas) {
            drawClef(canvas, ctTreble, 0, 20);
            drawColumns(canvas, m.columns);
        });
    } else if (name == QLatin1String("tuplet_bracket")) {
        Measure m;
        QList<TNotationEvent *> triplet;
        const QList<Pitch> pitches = {{nnG, 5, 0}, {nnE, 5, 0}, {nnC, 5, 0}};
        // Three quarter notes in the time of two: 2 * 2400 / 3 gives the step of 1600, and the
        // half note after the group starts at 4800.
        for (int i = 0; i < 3; ++i) {
            TNotationEvent *event = m.add(1600 * i, 50 + 45 * i, {pitches.at(i)}, 4, StemUp);
            event->tupletBase = 4;
            event->TupletSet(3, 2);
            event->tupletPosition = i == 0 ? TNotationTupletPositionNS::TupletStart
                                           : (i == 2 ? TNotationTupletPositionNS::TupletEnd
                                                     : TNotationTupletPositionNS::TupletMiddle);
            triplet.append(event);
        }
        m.add(4800, 190, {{nnB, 5, 0}}, 2, StemDown);
        m.layout();
        // The group's end and its number are set after layout, which passes resetTuplets as true
        // to the events. The first event carries both for the whole group. The height of -35 is 15
        // units above the top staff line, which lies at -20.
        triplet.first()->tupletEnd = triplet.last();
        triplet.first()->TupletTextPlace(-35, TNotationFontRoleNS::FontTupletAbove);
        image = render([&](TCanvas *canvas) {
            drawClef(canvas, ctTreble, 0, 20);
            drawColumns(canvas, m.columns);
        });
    } else if (name == QLatin1String("octave_clefs")) {
        image = render([](TCanvas *canvas) {
            drawClef(canvas, ctTreble, -1, 25);
            drawClef(canvas, ctTreble, 2, 85);
            drawClef(canvas, ctBass, -1, 145);
            drawClef(canvas, ctTreble, 1, 200);
        });
    } else if (name == QLatin1String("key_signatures")) {
        // Each entry's x is the left edge of a clef and signature pair: the clef goes 5 units in
        // and the signature 28, so the third pair lands at 195 and 218.
        const struct
        {
            int clef, kind, count, x;
        } signatures[] = {{ctTreble, 0, 4, 10}, {ctBass, 1, 3, 105}, {ctAlto, 0, 2, 190}, {ctTenor, 1, 3, 265}};
        image = render([&](TCanvas *canvas) {
            for (const auto &s : signatures) {
                drawClef(canvas, s.clef, 0, s.x + 5);
                TNotationKeySig keySig;
                keySig.clef = s.clef;
                keySig.kind = s.kind;
                keySig.count = s.count;
                keySig.gap = 1;
                keySig.x = s.x + 28;
                // Rebuild follows the setting of clef, kind and count, and Layout follows Rebuild;
                // drawing comes last.
                keySig.Rebuild();
                keySig.Layout();
                keySig.Draw(canvas, 0, StaffY);
            }
        });
    } else if (name == QLatin1String("labels")) {
        Measure m;
        const QList<Pitch> melody = {{nnC, 5, 0}, {nnE, 5, 0}, {nnG, 5, 0}, {nnC, 6, 0}};
        for (int i = 0; i < 4; ++i)
            m.add(2400 * i, 50 + 45 * i, {melody.at(i)}, 4, StemEither);
        m.layout();
        const QStringList syllables = {"do", "mi", "sol", "do"};
        // Columns are fetched by index here, which matches the notes because they were added at
        // rising offsets. Each label gets its text and style before its own Layout, and is then
        // attached to a column.
        for (int i = 0; i < 4; ++i) {
            auto *below = new TNotationMeasureLabel;
            below->text = syllables.at(i);
            below->italic = true;
            below->Layout();
            m.labels.append(below);
            m.columns.EventDivision(i)->LabelSet(below);
        }
        auto *above = new TNotationMeasureLabel;
        above->position = 0;
        above->html = true;
        above->text = QStringLiteral("<b>I</b>");
        above->Layout();
        m.labels.append(above);
        m.columns.EventDivision(0)->LabelSet(above);
        auto *between = new TNotationMeasureLabel;
        between->position = 0;
        between->between = true;
        between->bold = true;
        between->colour = Qt::darkBlue;
        between->text = QStringLiteral("V");
        between->Layout();
        m.labels.append(between);
        m.columns.EventDivision(2)->LabelSet(between);
        for (int i = 0; i < 4; ++i) {
            TNotationEventDivision *column = m.columns.EventDivision(i);
            // Labels are placed in a second pass, once all of them are attached. The heights 40
            // and -40 are measured from the staff's middle, 20 units beyond the outer lines. A
            // column also gets its right-hand neighbour; the last has none and gets null, with the
            // barline's x of 355 as the right limit.
            column->LabelsPlace(40, -40, i < 3 ? m.columns.EventDivision(i + 1) : nullptr, Width - 5);
        }
        image = render([&](TCanvas *canvas) {
            drawClef(canvas, ctTreble, 0, 20);
            drawColumns(canvas, m.columns);
        });
    } else {
        // This last branch serves "prompt_shapes" but also catches any name without a branch of
        // its own. Negative durations select the special shapes, while 8 and 4 further down are
        // ordinary note codes.
        TNotationPrompt crosshair;
        crosshair.duration = -1;
        crosshair.Place(40, 0);
        TNotationPrompt sharp;
        sharp.duration = -4;
        sharp.Place(75, -5);
        TNotationPrompt flat;
        flat.duration = -2;
        flat.Place(100, 10);
        TNotationPrompt line;
        line.duration = -5;
        line.lineTop = -30;
        line.lineBottom = 30;
        line.Place(125, 0);
        TNotationPrompt ghost;
        ghost.duration = 8;
        ghost.tie = true;
        ghost.shown = true;
        ghost.notes.NoteAdd(nnA, 5, false, false);
        ghost.Place(165, 0);
        TNotationPrompt outside;
        outside.duration = 4;
        outside.shown = true;
        // The allowed range is C to G in octave 5, so the C in octave 7 added below lies well
        // above it.
        outside.rangeHigh = TPitch(nnG, 5);
        outside.rangeLow = TPitch(nnC, 5);
        outside.notes.NoteAdd(nnC, 7, false, false);
        outside.Place(205, 0);
        image = render([&](TCanvas *canvas) {
            for (TNotationPrompt *prompt : {&crosshair, &sharp, &flat, &line})
                prompt->Draw(canvas, 0, StaffY);
            // ColumnDraw takes no position, so the canvas itself is moved to the staff. This must
            // follow the loop above, whose prompts already add StaffY and would otherwise be
            // shifted by 65 twice.
            canvas->Translate(0, StaffY);
            ghost.ColumnDraw(canvas);
            outside.ColumnDraw(canvas);
        });
    }

    const QString path = kdTestPath(KD_GALLERY_DIR "/%1.png").arg(name);
    // A run that writes references reports each row as skipped, so it can't be mistaken for a
    // passed comparison.
    if (qEnvironmentVariableIntValue("KD_GALLERY_WRITE") == 1) {
        QVERIFY(image.save(path));
        QSKIP("reference written");
    }
    const QImage reference(path);
    QVERIFY2(!reference.isNull(), qPrintable(path));
    // A picture read from disk may have another pixel format than the drawn one, so both are
    // brought to the same format first.
    const double share = differingShare(image.convertToFormat(QImage::Format_ARGB32),
                                        reference.convertToFormat(QImage::Format_ARGB32));
    // At 720 by 260 pixels the limit of 0.002 allows 374 differing pixels out of 187200. Above it
    // the drawn picture is kept in the temporary folder, for example as labels_actual.png, and it
    // is saved before the check because a failed check leaves the function.
    if (share > 0.002)
        image.save(QDir::temp().filePath(name + QStringLiteral("_actual.png")));
    QVERIFY2(share <= 0.002, qPrintable(QStringLiteral("%1 differs in %2 % of pixels").arg(name).arg(share * 100)));
}

QTEST_MAIN(tst_NotationGallery)
#include "tst_notation_gallery.moc"
