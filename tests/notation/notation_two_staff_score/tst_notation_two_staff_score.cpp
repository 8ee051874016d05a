#include "../notation_bar/bar_metres.h"
#include "../notation_xml_text.h"
#include "../notation_voice/voice_text.h"

#include "notation/bar/notation_bar.h"
#include "notation/canvas/canvas_qt.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/system/notation_staff.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <memory>

// A small piano score put together the way drills build theirs: bars first, then each
// staff filled from a play string, with the things that make layout and documents hard
// (an anacrusis, a chord, a triplet, ties over bar lines, repeats, a part group, a label).
class tst_NotationTwoStaffScore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void playStringsFillTheBars();
    void laysOutAndDraws();
    void documentRoundTripIsStable();

private:
    TBarMetres metres;
};

namespace {

constexpr int Quarter = 2400;

std::unique_ptr<TNotationScore> pianoScore()
{
    auto score = std::make_unique<TNotationScore>();
    score->scaleFactor = 1.0;
    score->zoom = 100;
    score->viewportWidth = 1400;
    score->viewportHeight = 800;
    for (int i = 0; i < 4; ++i)
        score->BarAdd(-1)->meterCode = TTimeSigNS::ts44;
    score->BarAt(0)->irregularBarLength = Quarter;
    score->BarAt(1)->repeatLeft = true;
    score->BarAt(2)->repeatRight = true;

    TNotationPart *right = score->PartAdd(-1);
    TNotationPart *left = score->PartAdd(-1);
    right->partName = QStringLiteral("Piano");
    right->hasBrace = true;
    right->partGroup = 1;
    left->partGroup = 1;
    left->ClefSet(TClefTypeNS::ctBass);
    right->PlayStringLoad(QStringLiteral("L4G L0CE L4G L12CDE L4F L4E_ L4E D C D L1C"), score.get(), 0,
                          TNotationStemDirectionNS::StemEither, true);
    left->PlayStringLoad(QStringLiteral("O4 L4R L2C L2G_ L2G C L1C"), score.get(), 0,
                         TNotationStemDirectionNS::StemEither, true);
    score->PartsMeasuresEqualize();
    right->MeasureAt(1)->LabelAdd(QStringLiteral("dolce"), 0);
    return score;
}

void layout(TNotationScore &score)
{
    int height = 0;
    int width = 0;
    score.Layout(height, width);
}

QString measureText(const TNotationScore &score, int part, int bar)
{
    const TNotationMeasure *measure = score.Part(part)->MeasureAt(bar);
    return measure->VoiceCount() ? voiceToText(*measure->VoiceAt(0)) : QStringLiteral("-");
}

// Every part, then every bar, as the elements a document holds them.
QByteArray writeScore(const TNotationScore &score)
{
    return xmlElementWritten(
        "<score",
        [&](TNotationXmlWriter &writer) {
            writer.ElementStart(QStringLiteral("score"));
            for (int p = 0; p < score.PartCount(); ++p) {
                writer.partIndex = p;
                score.Part(p)->Write(writer, &score);
            }
            for (int b = 0; b < score.BarCount(); ++b)
                score.BarAt(b)->Write(writer, b, score.barLineTypesAuto, b == score.BarCount() - 1);
            writer.ElementEnd();
        },
        true);
}

QString readScore(TNotationScore &score, const QByteArray &data)
{
    const QString error = xmlElementRead(data, QStringLiteral("score"), [&](TNotationXmlReader &reader) {
        QString name;
        QString childError;
        while (childError.isEmpty() && reader.NextStartElement(name)) {
            if (name == QLatin1String("part"))
                childError = score.PartAdd(-1)->Read(reader, &score);
            else if (name == QLatin1String("bar"))
                childError = score.BarAdd(-1)->Read(reader);
            else
                childError = QStringLiteral("unexpected %1").arg(name);
        }
        return childError;
    });
    if (error.isEmpty())
        score.LoadFinish();
    return error;
}

} // namespace

void tst_NotationTwoStaffScore::initTestCase()
{
    const QString error = metres.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_NotationTwoStaffScore::playStringsFillTheBars()
{
    auto score = pianoScore();
    QCOMPARE(score->BarCount(), 4);
    for (int p = 0; p < 2; ++p)
        QCOMPARE(score->Part(p)->MeasureCount(), 4);

    // The anacrusis takes one quarter; then a chord, a triplet, a quarter and a quarter
    // tied into the next bar; the tie's continuation starts bar 2.
    QCOMPARE(measureText(*score, 0, 0), QStringLiteral("4@0"));
    QCOMPARE(measureText(*score, 0, 1),
             QStringLiteral("4@0 8/S@2400 8/M@3200 8/E@4000 4@4800 4@7200"));
    QCOMPARE(measureText(*score, 0, 2), QStringLiteral("4@0 4@2400 4@4800 4@7200"));
    QCOMPARE(measureText(*score, 0, 3), QStringLiteral("1@0"));
    QCOMPARE(score->Part(0)->MeasureAt(1)->VoiceAt(0)->Event(0)->notes.Count(), 3);
    QCOMPARE(measureText(*score, 1, 0), QStringLiteral("4r@0"));
    QCOMPARE(measureText(*score, 1, 2), QStringLiteral("2@0 2@4800"));
    // Every bar is exactly full in both staves.
    for (int b = 0; b < 4; ++b)
        for (int p = 0; p < 2; ++p)
            QCOMPARE(score->Part(p)->MeasureAt(b)->FilledLength(), score->BarAt(b)->Length());
}

void tst_NotationTwoStaffScore::laysOutAndDraws()
{
    auto score = pianoScore();
    layout(*score);
    QCOMPARE(score->SystemCount(), 1);
    const TNotationSystem *system = score->System(0);
    QCOMPARE(system->BarCount(), 4);
    QCOMPARE(system->StaffCount(), 2);

    // The anacrusis is narrower than the full bars after it.
    QVERIFY(score->BarAt(0)->barEndX - score->BarAt(0)->eventsStartX
            < score->BarAt(2)->barEndX - score->BarAt(2)->eventsStartX);
    // Repeats reach the measures of both staves.
    for (int p = 0; p < 2; ++p) {
        QVERIFY(score->Part(p)->MeasureAt(1)->repeatLeft);
        QVERIFY(score->Part(p)->MeasureAt(2)->repeatRight);
    }
    // Ties over the bar lines join the notes of neighbouring bars in both staves.
    const TNotationEvent *rightTied = score->Part(0)->MeasureAt(1)->VoiceAt(0)->Event(5);
    QCOMPARE(rightTied->tiePartner, score->Part(0)->MeasureAt(2)->VoiceAt(0)->Event(0));
    const TNotationEvent *leftTied = score->Part(1)->MeasureAt(1)->VoiceAt(0)->Event(1);
    QCOMPARE(leftTied->tiePartner, score->Part(1)->MeasureAt(2)->VoiceAt(0)->Event(0));
    QVERIFY(score->BarAt(1)->tiesIntoNext);
    // The triplet shows its number.
    const TNotationEvent *tripletStart = score->Part(0)->MeasureAt(1)->VoiceAt(0)->Event(1);
    QVERIFY(tripletStart->tupletDisplay != 0);

    QImage image(score->PreferredWidth(), score->PreferredHeight(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.translate(score->pageMargin, score->pageMargin);
        TCanvasQt canvas(&painter);
        score->System(0)->DrawVisible(&canvas, 0, 0, 0, image.width());
    }
    QVERIFY(image.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("two_staff_score.png"))));

    auto dark = [&image](int x, int y) { return image.valid(x, y) && qGray(image.pixel(x, y)) < 128; };
    auto inkIn = [&](int x1, int y1, int x2, int y2) {
        int count = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                count += dark(x, y) ? 1 : 0;
        return count;
    };
    const int m = score->pageMargin;
    const int systemY = m + system->y;
    for (int p = 0; p < 2; ++p) {
        // The middle staff line runs under every bar of the staff.
        const int middle = systemY + system->Staff(p)->MeasureAt(0)->y;
        const int from = m + system->BarAt(0)->x;
        const int to = m + system->LastBar()->x + system->LastBar()->Measure(p)->width;
        int best = 0;
        for (int dy = -1; dy <= 1; ++dy)
            best = std::max(best, inkIn(from, middle + dy, to, middle + dy + 1));
        QVERIFY2(best > (to - from) * 3 / 4, qPrintable(QStringLiteral("staff %1").arg(p)));
    }
    // The label stands above the right hand's staff in bar 1, where no note reaches:
    // the band above the top staff line holds ink only in that bar.
    const TNotationBar *labelled = system->BarAt(1);
    const int staffTop = systemY + system->Staff(0)->MeasureAt(0)->y - 20;
    const int bandTop = staffTop - 40;
    QVERIFY(inkIn(m + labelled->x, bandTop, m + labelled->x + labelled->barEndX, staffTop - 12) > 20);
    const TNotationBar *plain = system->BarAt(3);
    QCOMPARE(inkIn(m + plain->x, bandTop, m + plain->x + plain->barEndX, staffTop - 12), 0);
}

void tst_NotationTwoStaffScore::documentRoundTripIsStable()
{
    auto score = pianoScore();
    layout(*score);
    const QByteArray first = writeScore(*score);

    TNotationScore read;
    QCOMPARE(readScore(read, first), QString());
    QCOMPARE(read.PartCount(), 2);
    QCOMPARE(read.BarCount(), 4);
    QCOMPARE(read.BarAt(0)->irregularBarLength, Quarter);
    QVERIFY(read.BarAt(1)->repeatLeft);
    QVERIFY(read.BarAt(2)->repeatRight);
    QCOMPARE(read.Part(1)->partGroup, 1);
    for (int p = 0; p < 2; ++p)
        for (int b = 0; b < 4; ++b)
            QCOMPARE(measureText(read, p, b), measureText(*score, p, b));
    QCOMPARE(read.Part(0)->MeasureAt(1)->labels[0].labels.size(), 1);

    // As after loading a document, the score is laid out before it is shown or saved.
    layout(read);
    for (int p = 0; p < 2; ++p) {
        QVERIFY(read.Part(p)->MeasureAt(1)->repeatLeft);
        QVERIFY(read.Part(p)->MeasureAt(2)->repeatRight);
    }
    const QByteArray second = writeScore(read);
    QCOMPARE(second, first);
}

QTEST_MAIN(tst_NotationTwoStaffScore)
#include "tst_notation_two_staff_score.moc"
