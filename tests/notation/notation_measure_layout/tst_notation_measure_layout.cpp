#include "../notation_voice/voice_text.h"

#include "content/music/note_name.h"
#include "content/solfege/solfege_options.h"
#include "notation/canvas/canvas_qt.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/fonts/notation_glyph_table.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/part/notation_part_list.h"
#include "notation/model/notation_key_sig.h"
#include "notation/symbols/notation_division.h"
#include "widget/skin/skinning.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

using namespace TNoteNameNS;
using namespace TNotationStemDirectionNS;

namespace {

constexpr int Scale = 2;

// Voice texts use naturals in octave 5; notes given as "F#5", "Bb4", "C5".
void pitchesSet(TNotationVoice &voice, const QStringList &pitches)
{
    for (int i = 0; i < pitches.size() && i < voice.Count(); ++i) {
        const QString &text = pitches.at(i);
        int name = TNoteNameNS::nnNone;
        QVERIFY(notationNoteNameParse(text.chopped(1), name));
        TNotationNote *note = voice.Event(i)->NoteAt(0);
        note->noteName = name;
        note->octave = text.right(1).toInt();
    }
}

// The whole layout of one measure as the part and bar run it.
void layOut(TNotationMeasure &measure, TNotationDivisionList *spacing, bool showBeats = false,
            bool showAll = false)
{
    TNotationAccidentalMemory memory;
    accidentalMemoryInit(memory, measure.keySigCount > 0 ? (measure.keySigFlats != 0 ? 1 : 0) : 2,
                         measure.keySigCount);
    measure.LayoutPrepare(showAll, true, true, memory);
    measure.AutoBeam(true);
    measure.VoicesLink(true);
    measure.LayoutFinish(showBeats, nullptr);
    measure.SymbolsCollect(spacing, measure.LengthTicks());
}

// The layout of a measure in C with solfege syllables below it.
void layOutWithSolfege(TNotationMeasure &measure, const TSolfegeOptions &solfege)
{
    TNotationAccidentalMemory memory;
    accidentalMemoryInit(memory, 2, 0);
    measure.LayoutPrepare(false, true, true, memory);
    measure.VoicesLink(true);
    measure.LayoutFinish(false, &solfege);
}

QList<int> divisionOffsets(const TNotationMeasure &measure)
{
    QList<int> offsets;
    for (int i = 0; i < measure.divisions.Count(); ++i)
        offsets << measure.divisions.EventDivision(i)->offset;
    return offsets;
}

bool isDark(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x * Scale, y * Scale)) < 128;
}

// Dark pixels in the score-unit box, counted on the device grid.
int darkIn(const QImage &image, int x1, int y1, int x2, int y2)
{
    int count = 0;
    for (int y = y1 * Scale; y < y2 * Scale; ++y)
        for (int x = x1 * Scale; x < x2 * Scale; ++x)
            count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return count;
}

// Dark pixels of image in the box that are not dark in base.
int darkExtra(const QImage &image, const QImage &base, int x1, int y1, int x2, int y2)
{
    int count = 0;
    for (int y = y1 * Scale; y < y2 * Scale; ++y)
        for (int x = x1 * Scale; x < x2 * Scale; ++x)
            count += qGray(image.pixel(x, y)) < 128 && qGray(base.pixel(x, y)) >= 128 ? 1 : 0;
    return count;
}

QImage render(TNotationMeasure &measure, int ox, int oy)
{
    QImage image(260 * Scale, 120 * Scale, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TCanvasQt canvas(&painter);
    canvas.Scale(Scale, Scale);
    measure.Draw(&canvas, ox, oy);
    painter.end();
    return image;
}

} // namespace

class tst_NotationMeasureLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void twoVoices();
    void accidentals_data();
    void accidentals();
    void symbolsCollect_data();
    void symbolsCollect();
    void beatColumns_data();
    void beatColumns();
    void boundsUpdate_data();
    void boundsUpdate();
    void betweenLabels();
    void solfegeLabels_data();
    void solfegeLabels();
    void solfegeLabelsFollowDo();
    void repeatDots();
    void drawing();
    void barRest_data();
    void barRest();
    void staffLines_data();
    void staffLines();
    void drawnThroughBar();
};

void tst_NotationMeasureLayout::initTestCase()
{
    TSkinning::buildColorTable(2);
    notationFontsLoad();
}

// Clef, key and time signature and two voices: every offset of either voice gets one
// column, shared where the voices meet, and each sign stands in its own spacing column.
void tst_NotationMeasureLayout::twoVoices()
{
    TNotationMeasure measure;
    measure.stemDirs = {StemUp, StemDown, StemEither, StemEither};
    measure.keySigCount = 2;
    measure.keySigFlats = 0;
    measure.showTimeSig = true;
    voiceFromText(*measure.Voice(0), QStringLiteral("4=C 4=F 2=F"));
    voiceFromText(*measure.Voice(1), QStringLiteral("2=A 4=B 4=A"));
    pitchesSet(*measure.Voice(1), {"A4", "B4", "A4"});
    TNotationBarDivisionList spacing;
    layOut(measure, &spacing);

    QCOMPARE(divisionOffsets(measure), (QList<int>{0, 2400, 4800, 7200}));
    QCOMPARE(measure.divisions.EventDivision(0)->Count(), 2);
    QCOMPARE(measure.divisions.EventDivision(2)->Count(), 2);
    QCOMPARE(measure.divisions.EventDivision(1)->Count(), 1);
    QVERIFY(!measure.barRestDraw);
    QVERIFY(!measure.tieOut);
    // Stems follow the measure's voice directions.
    QCOMPARE(measure.Voice(0)->Event(1)->stemDirection, int(StemUp));
    QCOMPARE(measure.Voice(1)->Event(1)->stemDirection, int(StemDown));

    // Leading signs, then the columns in offset order.
    QCOMPARE(measure.Count(), 3 + 4);
    QCOMPARE(measure.At(0), static_cast<TNotationSymbol *>(&measure.clef));
    QCOMPARE(measure.At(1), static_cast<TNotationSymbol *>(&measure.keySig));
    QCOMPARE(measure.At(2), static_cast<TNotationSymbol *>(&measure.timeSig));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(measure.At(3 + i), static_cast<TNotationSymbol *>(measure.divisions.EventDivision(i)));
    QCOMPARE(measure.keySig.Count(), 2);
    QCOMPARE(measure.timeSig.timeSigNum, 8);

    // Each of the measure's columns is a member of the bar's column at its offset.
    for (int i = 0; i < 4; ++i) {
        TNotationEventDivision *own = measure.divisions.EventDivision(i);
        TNotationDivision *column = spacing.DivisionFind(NotationDivisionEvents, own->offset);
        QVERIFY(column);
        QCOMPARE(column->IndexOf(own), 0);
    }
    // Every event has heads and a stem after layout.
    for (int v = 0; v < 2; ++v)
        for (int i = 0; i < 3; ++i)
            QVERIFY(measure.Voice(v)->Event(i)->bounds.IsValid());
}

void tst_NotationMeasureLayout::accidentals_data()
{
    QTest::addColumn<int>("keyCount");
    QTest::addColumn<int>("keyFlats");
    QTest::addColumn<bool>("showAll");
    QTest::addColumn<QStringList>("voice1");
    QTest::addColumn<QStringList>("voice2");
    // Display codes: 0 none, 1 double flat, 2 flat, 3 natural, 4 sharp.
    QTest::addColumn<QList<int>>("shown1");
    QTest::addColumn<QList<int>>("shown2");

    QTest::newRow("key of D: the key's C# silent, F natural shown, F# again shown")
        << 2 << 0 << false << QStringList{"C#5", "F5", "F#5", "C#5"} << QStringList() << QList<int>{0, 3, 4, 0}
        << QList<int>();
    QTest::newRow("a sharp holds to the end of the bar") << 0 << 2 << false << QStringList{"F#5", "G5", "F#5", "F5"}
                                                         << QStringList() << QList<int>{4, 0, 0, 3} << QList<int>();
    QTest::newRow("other octave shows its own") << 0 << 2 << false << QStringList{"F#5", "F#6", "F#5", "F#6"}
                                                << QStringList() << QList<int>{4, 4, 0, 0} << QList<int>();
    QTest::newRow("show all repeats the sharp, not the natural")
        << 0 << 2 << true << QStringList{"F#5", "F#5", "F5", "F5"} << QStringList() << QList<int>{4, 4, 3, 0}
        << QList<int>();
    QTest::newRow("key of F: B flat silent") << 1 << 1 << false << QStringList{"Bb5", "B5", "Bb5", "E5"}
                                             << QStringList() << QList<int>{0, 3, 2, 0} << QList<int>();
    // The second voice meets the sharp the first set in the same column: it shows its own.
    QTest::newRow("another voice shows its accidental")
        << 0 << 2 << false << QStringList{"F#5", "G5", "A5", "B5"} << QStringList{"F#5", "G5", "A5", "B5"}
        << QList<int>{4, 0, 0, 0} << QList<int>{4, 0, 0, 0};
}

void tst_NotationMeasureLayout::accidentals()
{
    QFETCH(int, keyCount);
    QFETCH(int, keyFlats);
    QFETCH(bool, showAll);
    QFETCH(QStringList, voice1);
    QFETCH(QStringList, voice2);
    QFETCH(QList<int>, shown1);
    QFETCH(QList<int>, shown2);

    TNotationMeasure measure;
    measure.keySigCount = keyCount;
    measure.keySigFlats = keyFlats;
    voiceFromText(*measure.Voice(0), QStringLiteral("4=C 4=C 4=C 4=C"));
    pitchesSet(*measure.Voice(0), voice1);
    if (!voice2.isEmpty()) {
        voiceFromText(*measure.Voice(1), QStringLiteral("4=C 4=C 4=C 4=C"));
        pitchesSet(*measure.Voice(1), voice2);
    }
    layOut(measure, nullptr, false, showAll);
    QList<int> got1;
    for (int i = 0; i < measure.VoiceAt(0)->Count(); ++i)
        got1 << measure.VoiceAt(0)->Event(i)->NoteAt(0)->accidentalType;
    QCOMPARE(got1, shown1);
    QList<int> got2;
    for (int i = 0; measure.VoiceCount() > 1 && i < measure.VoiceAt(1)->Count(); ++i)
        got2 << measure.VoiceAt(1)->Event(i)->NoteAt(0)->accidentalType;
    QCOMPARE(got2, shown2);
}

void tst_NotationMeasureLayout::symbolsCollect_data()
{
    QTest::addColumn<bool>("showClef");
    QTest::addColumn<int>("clefType");
    QTest::addColumn<bool>("showKey");
    QTest::addColumn<int>("keyCount");
    QTest::addColumn<bool>("showTime");
    QTest::addColumn<int>("meterCode");
    QTest::addColumn<bool>("repeatLeft");
    QTest::addColumn<bool>("repeatRight");
    // The kinds of the bar's spacing columns other than event columns, in list order.
    QTest::addColumn<QList<int>>("kinds");

    QTest::newRow("everything") << true << 1 << true << 3 << true << 8 << true << true << QList<int>{4, 5, 6, 7, 10};
    QTest::newRow("nothing shown") << false << 0 << false << 3 << false << 8 << false << false << QList<int>();
    QTest::newRow("clef none is not shown") << true << 4 << true << 0 << false << 8 << false << false << QList<int>();
    QTest::newRow("no key signature without accidentals")
        << true << 0 << true << 0 << true << 8 << false << false << QList<int>{5, 7};
    QTest::newRow("meter none has no time signature")
        << false << 0 << false << 0 << true << 42 << false << true << QList<int>{10};
}

void tst_NotationMeasureLayout::symbolsCollect()
{
    QFETCH(bool, showClef);
    QFETCH(int, clefType);
    QFETCH(bool, showKey);
    QFETCH(int, keyCount);
    QFETCH(bool, showTime);
    QFETCH(int, meterCode);
    QFETCH(bool, repeatLeft);
    QFETCH(bool, repeatRight);
    QFETCH(QList<int>, kinds);

    TNotationMeasure measure;
    measure.showClef = showClef;
    measure.clefType = clefType;
    measure.showKeySig = showKey;
    measure.keySigCount = keyCount;
    measure.showTimeSig = showTime;
    measure.meterCode = meterCode;
    measure.repeatLeft = repeatLeft;
    measure.repeatRight = repeatRight;
    voiceFromText(*measure.Voice(0), QStringLiteral("2=C 2=D"));
    TNotationBarDivisionList spacing;
    layOut(measure, &spacing);

    QList<int> got;
    int events = 0;
    for (int i = 0; i < spacing.Count(); ++i) {
        const TNotationDivision *column = spacing.Division(i);
        if (column->kind == NotationDivisionEvents) {
            ++events;
            continue;
        }
        got << column->kind;
        QCOMPARE(column->Count(), 1);
        // The end repeat stands at the bar's length, the leading signs at 0.
        QCOMPARE(column->offset, column->kind == 10 ? 9600 : 0);
    }
    QCOMPARE(got, kinds);
    QCOMPARE(events, 2);
    // Everything registered is also drawn by the measure.
    QCOMPARE(measure.Count(), kinds.size() + 2);
    if (kinds.contains(6))
        QCOMPARE(measure.keySig.Count(), keyCount);
    if (kinds.contains(5))
        QCOMPARE(measure.clef.clefType, clefType);
}

void tst_NotationMeasureLayout::beatColumns_data()
{
    QTest::addColumn<QString>("voice");
    QTest::addColumn<int>("irregular");
    QTest::addColumn<bool>("showBeats");
    QTest::addColumn<QList<int>>("offsets");
    QTest::addColumn<bool>("barRest");

    QTest::newRow("beats fill a half note's bar") << "2=C 2=D" << 0 << true << QList<int>{0, 2400, 4800, 7200}
                                                  << false;
    QTest::newRow("without beats only events") << "2=C 2=D" << 0 << false << QList<int>{0, 4800} << false;
    QTest::newRow("irregular bar counts its own beats") << "2.=C" << 7200 << true << QList<int>{0, 2400, 4800}
                                                        << false;
    // An empty bar keeps its rest even when beat columns are made afterwards.
    QTest::newRow("empty bar") << "" << 0 << true << QList<int>{0, 2400, 4800, 7200} << true;
    QTest::newRow("empty bar without beats") << "" << 0 << false << QList<int>() << true;
}

void tst_NotationMeasureLayout::beatColumns()
{
    QFETCH(QString, voice);
    QFETCH(int, irregular);
    QFETCH(bool, showBeats);
    QFETCH(QList<int>, offsets);
    QFETCH(bool, barRest);

    TNotationMeasure measure;
    measure.irregularBarLength = irregular;
    if (!voice.isEmpty())
        voiceFromText(*measure.Voice(0), voice);
    layOut(measure, nullptr, showBeats);
    QCOMPARE(divisionOffsets(measure), offsets);
    QCOMPARE(measure.barRestDraw, barRest);
}

void tst_NotationMeasureLayout::boundsUpdate_data()
{
    QTest::addColumn<int>("staffLines");
    QTest::addColumn<int>("minimumAbove");
    QTest::addColumn<int>("minimumBelow");
    QTest::addColumn<int>("contentAbove");
    QTest::addColumn<int>("contentBelow");
    QTest::addColumn<bool>("extraSpace");
    QTest::addColumn<bool>("labelsBelow");
    QTest::addColumn<int>("fixedTop");
    QTest::addColumn<int>("fixedBottom");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");

    // Extra spaces are 15 above and 7 below in every row.
    QTest::newRow("five lines, no extras") << 5 << 0 << 0 << 0 << 0 << false << false << 0 << 0 << -20 << 21;
    QTest::newRow("five lines with extras") << 5 << 0 << 0 << 0 << 0 << true << false << 0 << 0 << -35 << 28;
    QTest::newRow("labels below add 20") << 5 << 0 << 0 << 0 << 0 << true << true << 0 << 0 << -35 << 48;
    QTest::newRow("labels below need the extras") << 5 << 0 << 0 << 0 << 0 << false << true << 0 << 0 << -20
                                                   << 21;
    QTest::newRow("minimum above the staff") << 5 << 30 << 0 << 0 << 0 << false << false << 0 << 0 << -30 << 21;
    QTest::newRow("phrase marks outweigh the minimum") << 5 << 0 << 10 << 0 << 40 << false << false << 0 << 0
                                                       << -20 << 41;
    QTest::newRow("one line has no floor of 20") << 1 << 0 << 0 << 0 << 0 << false << false << 0 << 0 << 0 << 1;
    QTest::newRow("one line with minimums") << 1 << 12 << 8 << 0 << 0 << false << false << 0 << 0 << -12 << 9;
    QTest::newRow("fixed extent wins") << 5 << 30 << 30 << 0 << 0 << true << true << 0 << 30 << 0 << 30;
    QTest::newRow("fixed staff extent") << 5 << 0 << 0 << 0 << 0 << true << false << -44 << 52 << -44 << 52;
}

void tst_NotationMeasureLayout::boundsUpdate()
{
    QFETCH(int, staffLines);
    QFETCH(int, minimumAbove);
    QFETCH(int, minimumBelow);
    QFETCH(int, contentAbove);
    QFETCH(int, contentBelow);
    QFETCH(bool, extraSpace);
    QFETCH(bool, labelsBelow);
    QFETCH(int, fixedTop);
    QFETCH(int, fixedBottom);
    QFETCH(int, top);
    QFETCH(int, bottom);

    TNotationMeasure measure;
    measure.showClef = false;
    measure.staffLines = staffLines;
    measure.minimumAbove = minimumAbove;
    measure.minimumBelow = minimumBelow;
    measure.spaceAboveExtra = 15;
    measure.spaceBelowExtra = 7;
    measure.labelsBelowSpace = labelsBelow;
    TNotationAccidentalMemory memory;
    accidentalMemoryInit(memory, 2, 0);
    // Layout preparation clears the extra spaces and the content room; placing the
    // columns turns the extras on again.
    measure.contentAbove = 99;
    measure.LayoutPrepare(false, true, true, memory);
    QCOMPARE(measure.contentAbove, 0);
    QVERIFY(!measure.ExtraSpace);
    measure.LayoutFinish(false, nullptr);
    measure.SymbolsCollect(nullptr, 9600);
    if (extraSpace)
        measure.DivisionsPlace(40, -40, 90);
    QCOMPARE(measure.ExtraSpace, extraSpace);
    measure.contentAbove = contentAbove;
    measure.contentBelow = contentBelow;
    // The bar sets the width after collecting.
    measure.width = 90;
    measure.FixedExtentSet(fixedBottom, fixedTop);
    QCOMPARE(measure.bounds.y1, top);
    QCOMPARE(measure.bounds.y2, bottom);
    // The measure reaches from its start to its width.
    QCOMPARE(measure.bounds.x1, 0);
    QCOMPARE(measure.bounds.x2, 90);
}

// Texts between columns widen the columns on both sides by halves of their width; after
// the last column the room goes to its right, with 6 to spare.
void tst_NotationMeasureLayout::betweenLabels()
{
    TNotationMeasure measure;
    voiceFromText(*measure.Voice(0), QStringLiteral("2=C 4=D 4=E"));
    measure.labels[0].between = true;
    measure.LabelAdd(QStringLiteral("rit."), 0);
    measure.LabelAdd(QString(), 0);
    measure.LabelAdd(QStringLiteral("a tempo"), 0);
    measure.LabelAdd(QStringLiteral("beyond"), 0);
    measure.LabelAdd(QStringLiteral("under"), 1);
    layOut(measure, nullptr);

    TNotationMeasureLabel sample;
    sample.position = 0;
    sample.text = QStringLiteral("rit.");
    const int first = sample.Layout();
    sample.text = QStringLiteral("a tempo");
    const int last = sample.Layout();
    QVERIFY(first > 0);
    QVERIFY(last > 0);

    TNotationEventDivision *d0 = measure.divisions.EventDivision(0);
    TNotationEventDivision *d1 = measure.divisions.EventDivision(1);
    TNotationEventDivision *d2 = measure.divisions.EventDivision(2);
    QCOMPARE(d0->rightExtra, first / 2);
    QCOMPARE(d1->leftExtra, first - first / 2);
    // The empty label widens nothing.
    QCOMPARE(d1->rightExtra, 0);
    QCOMPARE(d2->leftExtra, 0);
    QCOMPARE(d2->rightExtra, last + 6);
    QCOMPARE(d0->labels[0], measure.labels[0].labels.at(0));
    QCOMPARE(d2->labels[0], measure.labels[0].labels.at(2));
    QVERIFY(!d1->labels[0]);
    // A label below under the first column is not between and widens nothing.
    QCOMPARE(d0->labels[1], measure.labels[1].labels.at(0));
    QCOMPARE(d0->leftExtra, 0);
    // Each label took its group's side and between flag.
    QVERIFY(measure.labels[0].labels.at(3)->between);
    QCOMPARE(measure.labels[1].labels.at(0)->position, 1);
    QVERIFY(!measure.labels[1].labels.at(0)->between);
}

void tst_NotationMeasureLayout::solfegeLabels_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<bool>("fixedDo");
    QTest::addColumn<QString>("chord");

    QTest::newRow("horizontal, ascending") << true << true << false << "do - mi - sol";
    QTest::newRow("horizontal, from the top") << true << false << false << "sol - mi - do";
    QTest::newRow("stacked, top first") << false << true << false << "sol\nmi\ndo";
    QTest::newRow("fixed do block") << false << false << true << "SOL\nMI\nDO";
}

// Syllables of voice 1 below the staff, one label per event; a chord's syllables run
// upwards or downwards as asked.
void tst_NotationMeasureLayout::solfegeLabels()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, ascending);
    QFETCH(bool, fixedDo);
    QFETCH(QString, chord);

    TSolfegeOptions solfege;
    solfege.visible = true;
    solfege.chordLabelsHorizontal = horizontal;
    solfege.ascending = ascending;
    solfege.doStyle = fixedDo ? TSolfegeEnumNS::fixedDo : TSolfegeEnumNS::movableDo;
    // Slots run degree by degree, natural, sharp, flat; C major's do, mi and sol.
    solfege.degreeTable[0] = nnC;
    solfege.degreeTable[6] = nnE;
    solfege.degreeTable[12] = nnG;
    const QStringList names = {"DO", "MI", "SOL"};
    for (int k = 0; k < 3; ++k) {
        solfege.syllableTexts[6 * k] = names.at(k);
        solfege.syllableTexts[TSolfegeOptions::DegreeSlotCount + 6 * k] = names.at(k).toLower();
    }

    TNotationMeasure measure;
    voiceFromText(*measure.Voice(0), QStringLiteral("4=C 4r 2=E"));
    measure.VoiceAt(0)->Event(0)->notes.NoteAdd(nnE, 5, false, false);
    measure.VoiceAt(0)->Event(0)->notes.NoteAdd(nnG, 5, false, false);
    // A label beyond the voice's events keeps its text.
    for (int i = 0; i < 4; ++i)
        measure.LabelAdd(QStringLiteral("old %1").arg(i), 1);

    layOutWithSolfege(measure, solfege);

    const QList<TNotationMeasureLabel *> &below = measure.labels[1].labels;
    QCOMPARE(below.size(), 4);
    QCOMPARE(below.at(0)->text, chord);
    QCOMPARE(below.at(1)->text, QString());
    QCOMPARE(below.at(2)->text, fixedDo ? QStringLiteral("MI") : QStringLiteral("mi"));
    QCOMPARE(below.at(3)->text, QStringLiteral("old 3"));
    QCOMPARE(below.at(0)->fontFamily, QStringLiteral("Arial"));
    QCOMPARE(below.at(0)->size, 10);
    QVERIFY(!below.at(0)->bold);
    QCOMPARE(int(below.at(0)->align), 36);
    // The labels stand under the columns of their events.
    QCOMPARE(measure.divisions.EventDivision(0)->labels[1], below.at(0));
    QCOMPARE(measure.divisions.EventDivision(2)->labels[1], below.at(2));

    // Without visible syllables the labels are left as they are.
    below.at(0)->text = QStringLiteral("kept");
    solfege.visible = false;
    measure.LayoutFinish(false, &solfege);
    QCOMPARE(below.at(0)->text, QStringLiteral("kept"));
}

// The layout works the degree table out from the options' do, whatever table they carry.
void tst_NotationMeasureLayout::solfegeLabelsFollowDo()
{
    TSolfegeOptions solfege;
    TSolfegeOptions::syllableChoices(solfege.syllableTexts);
    solfege.visible = true;
    solfege.doNoteName = nnG;
    solfege.degreeTable.fill(nnC);

    TNotationMeasure measure;
    voiceFromText(*measure.Voice(0), QStringLiteral("4=G 4=B 4=F 4=C"));
    measure.VoiceAt(0)->Event(2)->NoteAt(0)->noteName = nnFsh;
    layOutWithSolfege(measure, solfege);

    const QList<TNotationMeasureLabel *> &below = measure.labels[1].labels;
    QCOMPARE(below.size(), 4);
    QCOMPARE(below.at(0)->text, QStringLiteral("do"));
    QCOMPARE(below.at(1)->text, QStringLiteral("mi"));
    QCOMPARE(below.at(2)->text, QStringLiteral("ti"));
    QCOMPARE(below.at(3)->text, QStringLiteral("fa"));
    // The options handed in keep their own table.
    QCOMPARE(solfege.degreeTable[0], nnC);
}

void tst_NotationMeasureLayout::repeatDots()
{
    TNotationRepeat repeat;
    repeat.BoundsUpdate(true);
    const TNotationRect dot = glyphBoundingRect(31);
    QVERIFY(dot.IsValid());
    TNotationRect expected = dot.Translated(0, -5);
    expected.Unite(dot.Translated(0, 5));
    QCOMPARE(repeat.bounds, expected);
    QCOMPARE(repeat.dots[0].y, -5);
    QCOMPARE(repeat.dots[1].y, 5);

    // Drawn in the current colour in the two middle spaces, 4 units up from the glyphs.
    repeat.ColorSet(Qt::red);
    repeat.x = 30;
    QImage image(80 * Scale, 80 * Scale, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TCanvasQt canvas(&painter);
        canvas.Scale(Scale, Scale);
        repeat.Draw(&canvas, 0, 40);
    }
    int red = 0;
    int outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 100) {
                ++red;
                if (y / Scale < 40 - 20 || y / Scale > 40 + 20 || x / Scale < 30 - 10 || x / Scale > 30 + 20)
                    ++outside;
            }
        }
    }
    QVERIFY(red > 0);
    QCOMPARE(outside, 0);
}

// A laid-out measure with signs and events paints its staff, its signs and its notes
// where they were placed, and nothing beyond its width.
void tst_NotationMeasureLayout::drawing()
{
    TNotationMeasure measure;
    measure.keySigCount = 2;
    measure.keySigFlats = 0;
    measure.showTimeSig = true;
    measure.repeatRight = true;
    voiceFromText(*measure.Voice(0), QStringLiteral("4=C 4=E 4=G 4=C"));
    layOut(measure, nullptr);
    // Placed by hand as a bar would: signs, then columns 30 apart, the end repeat last.
    const int columnX[] = {105, 135, 165, 195};
    measure.clef.x = 5;
    measure.keySig.x = 28;
    measure.timeSig.x = 62;
    for (int i = 0; i < 4; ++i)
        measure.divisions.EventDivision(i)->x = columnX[i];
    measure.repeatEnd.x = 220;
    measure.width = 227;
    measure.BoundsUpdate(true);

    const int ox = 20;
    const int oy = 60;
    const QImage image = render(measure, ox, oy);
    // The same staff with nothing on it, to tell the symbols from the lines.
    TNotationMeasure empty;
    empty.showClef = false;
    layOut(empty, nullptr);
    empty.width = measure.width;
    const QImage staff = render(empty, ox, oy);

    // Staff lines run across the width; between the lines there is paper where no
    // symbol stands (just right of the last column).
    for (int line = -20; line <= 20; line += 10) {
        QVERIFY2(isDark(image, ox + 210, oy + line), qPrintable(QString::number(line)));
        QVERIFY(isDark(image, ox + 2, oy + line));
    }
    QVERIFY(!isDark(image, ox + 211, oy - 15));
    // Nothing beyond the measure's width.
    QCOMPARE(darkIn(image, ox + measure.width + 2, 0, 260, 120), 0);
    // The clef, key and time signatures are drawn at their places, and nothing stands
    // between the time signature and the first note.
    QVERIFY(darkExtra(image, staff, ox + 5, oy - 35, ox + 25, oy + 35) > 100);
    QVERIFY(darkExtra(image, staff, ox + 27, oy - 30, ox + 48, oy) > 10);
    QVERIFY(darkExtra(image, staff, ox + 62, oy - 20, ox + 76, oy) > 20);
    QVERIFY(darkExtra(image, staff, ox + 62, oy, ox + 76, oy + 20) > 20);
    // The first note, C5, needs a natural against the key; it stands left of the head.
    const TNotationNote *first = measure.VoiceAt(0)->Event(0)->NoteAt(0);
    QCOMPARE(first->accidentalType, 3);
    const int signLeft = columnX[0] + measure.VoiceAt(0)->Event(0)->x + first->glyph.rect.x1;
    QVERIFY(signLeft > 77);
    QVERIFY(darkExtra(image, staff, ox + signLeft, oy + 20, ox + columnX[0] + first->head.rect.x1, oy + 40) > 10);
    QCOMPARE(darkExtra(image, staff, ox + 77, oy - 25, ox + signLeft - 1, oy + 25), 0);
    // Each note head sits on its column at its staff place: C5 on the ledger line below
    // (30), E5 on the bottom line (20), G5 on the second line (10).
    const int heads[] = {30, 20, 10, 30};
    for (int i = 0; i < 4; ++i) {
        const TNotationEvent *event = measure.VoiceAt(0)->Event(i);
        const int hx = ox + columnX[i] + event->x + event->NoteAt(0)->head.rect.x1 + 3;
        QVERIFY2(darkIn(image, hx - 1, oy + heads[i] - 2, hx + 2, oy + heads[i] + 2) > 4,
                 qPrintable(QString::number(i)));
        // The space a step above the head is empty paper.
        QCOMPARE(darkExtra(image, staff, hx - 1, oy + heads[i] - 9, hx + 1, oy + heads[i] - 7), 0);
    }
    // The end repeat's dots in the two middle spaces.
    QVERIFY(darkExtra(image, staff, ox + 218, oy - 9, ox + 227, oy - 1) > 4);
    QVERIFY(darkExtra(image, staff, ox + 218, oy + 1, ox + 227, oy + 9) > 4);

    // The note area lies between the time signature and the end repeat.
    const int left = measure.timeSig.x + measure.timeSig.bounds.x2;
    const int right = measure.repeatEnd.x + measure.repeatEnd.bounds.x1;
    QCOMPARE(measure.NoteAreaCentre(), left + (right - left) / 2);
}

void tst_NotationMeasureLayout::barRest_data()
{
    QTest::addColumn<int>("staffLines");
    QTest::addColumn<bool>("highlight");
    QTest::addColumn<int>("top");

    QTest::newRow("hangs from the second line") << 5 << false << -10;
    QTest::newRow("highlighted") << 5 << true << -10;
    QTest::newRow("sits on a single line") << 1 << false << 1;
}

void tst_NotationMeasureLayout::barRest()
{
    QFETCH(int, staffLines);
    QFETCH(bool, highlight);
    QFETCH(int, top);

    TNotationMeasure measure;
    measure.staffLines = staffLines;
    measure.showClef = false;
    measure.barRestHighlight = highlight;
    measure.barRestHighlightColor = Qt::blue;
    layOut(measure, nullptr);
    QVERIFY(measure.barRestDraw);
    measure.width = 100;

    // Without its centre from the bar no rest is drawn.
    const int ox = 20;
    const int oy = 60;
    QCOMPARE(darkIn(render(measure, ox, oy), ox + 40, oy + top + 1, ox + 60, oy + top + 4), 0);

    measure.barRestX = 50;
    const QImage image = render(measure, ox, oy);
    const QColor inside = image.pixelColor((ox + 50) * Scale, (top + oy + 2) * Scale);
    QCOMPARE(inside, highlight ? QColor(Qt::blue) : QColor(Qt::black));
    // Eleven units wide, centred on the bar-rest x.
    QVERIFY(image.pixelColor((ox + 45) * Scale + 1, (top + oy + 2) * Scale) == inside);
    QVERIFY(image.pixelColor((ox + 55) * Scale + 1, (top + oy + 2) * Scale) == inside);
    QVERIFY(image.pixelColor((ox + 43) * Scale, (top + oy + 2) * Scale) != inside);
    QVERIFY(image.pixelColor((ox + 58) * Scale, (top + oy + 2) * Scale) != inside);
}

void tst_NotationMeasureLayout::staffLines_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QList<int>>("drawn");

    QTest::newRow("five") << 5 << QList<int>{-20, -10, 0, 10, 20};
    QTest::newRow("one") << 1 << QList<int>{0};
    QTest::newRow("three draw none") << 3 << QList<int>();
    QTest::newRow("none") << 0 << QList<int>();
}

void tst_NotationMeasureLayout::staffLines()
{
    QFETCH(int, lines);
    QFETCH(QList<int>, drawn);

    TNotationMeasure measure;
    measure.staffLines = lines;
    measure.showClef = false;
    layOut(measure, nullptr);
    measure.width = 100;
    const int ox = 20;
    const int oy = 60;
    const QImage image = render(measure, ox, oy);
    for (int line = -20; line <= 20; line += 10) {
        // From x - 1 to x + width - 1.
        QCOMPARE(isDark(image, ox + 50, oy + line), drawn.contains(line));
        QCOMPARE(isDark(image, ox - 1, oy + line), drawn.contains(line));
        QVERIFY(!isDark(image, ox + 101, oy + line));
    }
    // A zero width draws no staff.
    measure.width = 0;
    QCOMPARE(darkIn(render(measure, ox, oy), 0, 0, 240, 120), 0);
}

// Two staves of one bar placed by the bar's own layout and drawn through the bar: each
// measure's signs and notes stand where the bar's columns put them, on its own staff.
void tst_NotationMeasureLayout::drawnThroughBar()
{
    TNotationPartList parts;
    TNotationBar bar;
    const QStringList voices = {"4=C 4=E 2=G", "2=C 2=G"};
    for (int i = 0; i < 2; ++i) {
        auto *part = new TNotationPart;
        parts.Append(part);
        TNotationMeasure *measure = part->Measure(0);
        measure->clefType = i;
        measure->keySigCount = 1;
        measure->keySigFlats = 0;
        voiceFromText(*measure->Voice(0), voices.at(i));
        if (i == 1)
            pitchesSet(*measure->VoiceAt(0), {"C4", "G3"});
        layOut(*measure, nullptr);
        bar.Append(measure);
    }
    bar.clefShown = true;
    bar.keyShown = true;
    bar.timeShown = true;
    bar.repeatRight = true;
    bar.Layout(nullptr, parts, false, false, 0, 0, 0);
    bar.MeasureWidthsApply(false);
    TNotationMeasure *upper = bar.Measure(0);
    TNotationMeasure *lower = bar.Measure(1);
    lower->y = 90;
    QVERIFY(upper->width > 0);
    QCOMPARE(lower->width, upper->width);
    // Signs first, then the columns, then the end repeat, in both measures alike.
    for (TNotationMeasure *measure : {upper, lower}) {
        QVERIFY(measure->keySig.x > measure->clef.x);
        QVERIFY(measure->timeSig.x > measure->keySig.x);
        QVERIFY(measure->divisions.EventDivision(0)->x > measure->timeSig.x);
        QVERIFY(measure->repeatEnd.x > measure->divisions.EventDivision(measure->divisions.Count() - 1)->x);
    }
    // The columns the staves share stand at one x.
    QCOMPARE(upper->divisions.EventDivision(0)->x, lower->divisions.EventDivision(0)->x);
    QCOMPARE(upper->divisions.EventDivision(2)->x, lower->divisions.EventDivision(1)->x);

    const int ox = 10;
    const int oy = 30;
    QImage image(240 * Scale, 180 * Scale, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TCanvasQt canvas(&painter);
        canvas.Scale(Scale, Scale);
        bar.Draw(&canvas, ox, oy);
    }
    QVERIFY(ox + upper->width < 240);
    for (TNotationMeasure *measure : {upper, lower}) {
        const int y = oy + measure->y;
        for (int line = -20; line <= 20; line += 10)
            QVERIFY(isDark(image, ox + measure->width - 3, y + line));
        const TNotationVoice *voice = measure->VoiceAt(0);
        for (int i = 0; i < voice->Count(); ++i) {
            const TNotationEvent *event = voice->Event(i);
            const TNotationNote *note = event->NoteAt(0);
            const int hx = ox + event->division->x + event->x + (note->head.rect.x1 + note->head.rect.x2) / 2;
            QVERIFY2(darkIn(image, hx - 1, y + note->staffPosition - 1, hx + 2, y + note->staffPosition + 2) > 4,
                     qPrintable(QStringLiteral("measure %1 event %2").arg(measure == upper ? 0 : 1).arg(i)));
        }
    }
    // Nothing right of the bar, nothing between the staves but paper.
    QCOMPARE(darkIn(image, ox + upper->width + 2, 0, 240, 180), 0);
    QCOMPARE(darkIn(image, ox + upper->width / 2, oy + 36, ox + upper->width - 2, oy + 90 - 36), 0);
}

QTEST_MAIN(tst_NotationMeasureLayout)
#include "tst_notation_measure_layout.moc"
