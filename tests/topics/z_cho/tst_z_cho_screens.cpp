// Chords as the student sees them on the chord drill form: a voiced chord on a grand staff
// (the upper notes in the treble staff with the brace, the lower in the bass staff below
// it) and a stacked chord on one staff. Every note head is checked where the layout puts
// it, on the staff place of its pitch, and in the picture drawn. On an X server the form is
// saved beside the test program for review.

#include "core/drill_settings.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_staff_position.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/symbols/notation_note.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/hub/midi_hub.h"
#include "topics/z_cho/z_cho_drill.h"
#include "topics/z_cho/z_cho_drill_form.h"
#include "widget/forms/dpi_scale.h"
#include "widget/skin/skinning.h"

#include <QtCore/QDir>
#include <QtCore/QLoggingCategory>
#include <QtTest/QTest>

using namespace TNoteNameNS;

namespace {

// Installed as the settings reader in initTestCase, so the form gets these fixed values on every
// run.
TDrillSettings testSettings()
{
    TDrillSettings values;
    values.appNum = 1;
    return values;
}

TMidiPlayList chordOf(const TPitchList &pitches)
{
    TMidiPlayList notes;
    notes.setChord(pitches, 1);
    return notes;
}

// Moves a rectangle by the origin and stays in notation units. A QRect made from two corners
// includes both, so x from 0 to 10 is 11 wide.
QRect unitsRect(const TNotationRect &r, const QPoint &origin)
{
    return QRect(QPoint(origin.x() + r.x1, origin.y() + r.y1), QPoint(origin.x() + r.x2, origin.y() + r.y2));
}

// Goes from notation units to pixels of the inner widget, then to the page, then to the pixels of
// the grabbed image. At a ratio of 2, a 10 by 8 area at (100, 50) on the page becomes 20 by 16 at
// (200, 100). The size can come from the unmoved rectangle, since moving does not change it.
QRect onPage(const TNotation &view, QWidget *page, const QRect &units, qreal ratio)
{
    const QPoint inner = view.InnerWidget()->mapTo(page, QPoint(0, 0));
    const QRect pixels(QPoint(view.UnitsToPixels(units.left()), view.UnitsToPixels(units.top())),
                       QPoint(view.UnitsToPixels(units.right()), view.UnitsToPixels(units.bottom())));
    return QRectF(QRectF(pixels.translated(inner)).topLeft() * ratio, QRectF(pixels).size() * ratio).toRect();
}

// Counts pixels with a grey value below 96 on the scale from 0 to 255. The area is clipped to the
// image first, so pixel() gets valid positions only, and an area wholly outside gives 0.
int darkIn(const QImage &image, const QRect &area)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
    return n;
}

} // namespace

class TstZChoScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void formChord_data();
    void formChord();
};

void TstZChoScreens::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kd.topic.z_cho.debug=false"));
    // Layout and drawing depend on the resolution, so it is fixed here and the result does not
    // vary with the screen.
    setSimulatedDpi(96);
    TSkinning::buildColorTable(2);
    TDrillSettings::setReader(&testSettings);
    TAudioSystem::instance()->setMidiHub(new TMidiHub);
}

void TstZChoScreens::cleanupTestCase()
{
    // The reader and the simulated resolution hold for the whole program, so both are taken back
    // at the end.
    TDrillSettings::setReader(nullptr);
    setSimulatedDpi(0);
}

void TstZChoScreens::formChord_data()
{
    QTest::addColumn<bool>("voiced");
    QTest::addColumn<TPitchList>("upper");
    QTest::addColumn<TPitchList>("lower");

    // A dominant seventh on C voiced as bass C and E, B flat, D above middle C.
    QTest::newRow("voiced grand staff") << true << TPitchList({TPitch(nnE, 5), TPitch(nnBfl, 5), TPitch(nnD, 6)})
                                        << TPitchList({TPitch(nnC, 4)});
    // Octave 5 begins at middle C here, so all four notes go on the treble staff. The empty lower
    // list stands for a chord without a bass staff.
    QTest::newRow("stacked seventh") << false
                                     << TPitchList({TPitch(nnC, 5), TPitch(nnE, 5), TPitch(nnG, 5), TPitch(nnB, 5)})
                                     << TPitchList();
}

void TstZChoScreens::formChord()
{
    QFETCH(bool, voiced);
    QFETCH(TPitchList, upper);
    QFETCH(TPitchList, lower);

    // The drill is filled by hand, with no level or database behind it. What the form shows then
    // depends only on the data row.
    TZChoDrill drill(nullptr, nullptr);
    auto chord = QSharedPointer<TChord>::create();
    chord->chordNum = 29;
    chord->setName(0, QStringLiteral("Dominant seventh"));
    drill.questionType = TZChoDrill::IdentifyQuestion;
    drill.instruction = QStringLiteral("What chord is this?");
    drill.choices = {chord};
    // Index into choices, which holds just the one chord.
    drill.correctIndex = 0;
    drill.questionChord = chord;
    drill.voiced = voiced;
    // Starting with the lower notes keeps the whole chord in rising order: C, E, B flat, D in the
    // voiced row.
    TPitchList all = lower;
    all.append(upper);
    drill.correctNotes = chordOf(all);
    drill.correctUpper = chordOf(upper);
    drill.correctLower = lower.isEmpty() ? TMidiPlayList() : chordOf(lower);
    TZChoDrillForm form(&drill);
    form.resize(700, 560);
    form.show();
    form.showDrill();
    // The form must be on screen before its picture is taken and the positions of the notes are
    // read.
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    auto *view = form.findChild<TNotation *>(QStringLiteral("notation"));
    QVERIFY(view && view->isVisible());
    const QImage image = form.grab().toImage();
    // A picture is saved only when this variable is set. With the suffix "_a" the first row is
    // saved as "voiced_grand_staff_a.png".
    if (const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX"); !suffix.isEmpty()) {
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(name + suffix + QStringLiteral(".png")));
    }
    const qreal ratio = image.devicePixelRatio();

    // The order matters: part 0 is the treble staff with the upper notes, part 1 the bass staff.
    const QList<TPitchList> parts = voiced ? QList<TPitchList>{upper, lower} : QList<TPitchList>{upper};
    QCOMPARE(view->PartCount(), int(parts.size()));
    const TNotationBar *bar = view->BarAt(0);
    // Lower than any real position, so the first staff always passes the comparison.
    int previousMiddle = INT_MIN;
    for (int p = 0; p < parts.size(); ++p) {
        const int clef = view->Part(p)->clefType;
        QCOMPARE(clef, int(p == 0 ? TClefTypeNS::ctTreble : TClefTypeNS::ctBass));
        const TNotationMeasure *measure = bar->Measure(p);
        // System, bar and measure each store y relative to what contains them, so the sum gives a
        // position in the view. y grows downwards, which is why a lower staff has the larger
        // value.
        const int middleLine = bar->System()->y + bar->y + measure->y;
        // The bass staff lies below the treble staff.
        QVERIFY(middleLine > previousMiddle);
        previousMiddle = middleLine;
        const TNotationEvent *event = measure->VoiceAt(0)->Event(0);
        // The whole chord must be a single event: three notes above and one below when voiced,
        // four when stacked.
        QCOMPARE(event->NoteCount(), int(parts.at(p).size()));
        // Adds the offsets of division and event as well, because HeadRect is relative to the
        // event.
        const QPoint origin(bar->System()->x + bar->x + measure->x + event->division->x + event->x,
                            bar->System()->y + bar->y + measure->y + event->division->y + event->y);
        for (int n = 0; n < event->NoteCount(); ++n) {
            const TNotationNote *note = event->NoteAt(n);
            QVERIFY(parts.at(p).contains(note->Pitch()));
            const QRect head = unitsRect(note->HeadRect(), origin);
            // staffPosition counts from the middle line of the staff and takes the clef into
            // account, so the same pitch has different places on the two staves.
            const int expectedY = middleLine + staffPosition(note->noteName, note->octave, false, TClefType(clef), 0);
            // One unit of difference is allowed, because the centre of a QRect is rounded to whole
            // numbers.
            QVERIFY2(qAbs(head.center().y() - expectedY) <= 1,
                     qPrintable(QStringLiteral("head %1 of part %2 at y %3, its place %4")
                                    .arg(n).arg(p).arg(head.center().y()).arg(expectedY)));
            const QRect inPicture = onPage(*view, &form, head, ratio);
            // More than a sixth of the head's area must be dark. For 12 by 10 pixels that means at
            // least 21 of 120; multiplying by 6 avoids the rounding of a whole-number division.
            QVERIFY2(darkIn(image, inPicture) * 6 > inPicture.width() * inPicture.height(),
                     qPrintable(QStringLiteral("head %1 of part %2").arg(n).arg(p)));
        }
    }
    // The brace joins the two staves, so a stacked chord on its single staff must not have one.
    QCOMPARE(view->Part(0)->hasBrace, voiced);
}

QTEST_MAIN(TstZChoScreens)
#include "tst_z_cho_screens.moc"
