#include "content/music/interval.h"
#include "content/music/interval_name.h"
#include "core/random/random.h"
#include "forms/result_desktop_form.h"
#include "forms/results/result_form.h"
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
#include "core/drill_settings.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/hub/midi_hub.h"
#include "topics/drill/desktop_screen_devices.h"
#include "topics/z_int/z_int_drill.h"
#include "topics/z_int/z_int_drill_form.h"
#include "widget/forms/dpi_scale.h"
#include "widget/skin/skinning.h"
#include "z_int_drill_fixture.h"

#include <QtCore/QDir>
#include <QtCore/QLoggingCategory>
#include <QtGui/QImage>
#include <QtTest/QtTest>

#include <memory>

// Interval chords as the student sees them: the question on the interval drill form's staff
// (or the second note clicked into it), and on the result page the question's interval in
// the upper score and the student's notes in the lower. The note heads and their
// accidentals are checked where the layout puts them, in score units, and in the picture
// drawn. On an X server, where one is available, the form and the page are saved beside the
// test program; screenshots/ keeps a set.

using namespace TIntervalNameNS;

namespace {

TDrillSettings testSettings()
{
    TDrillSettings values;
    values.appNum = 1;
    return values;
}

const TNotationEvent *eventOf(const TNotation &view, int event)
{
    return view.BarAt(0)->Measure(0)->VoiceAt(0)->Event(event);
}

// The origin of an event of the view's first bar, in score units.
QPoint eventOrigin(const TNotation &view, int event)
{
    const TNotationBar *bar = view.BarAt(0);
    const TNotationMeasure *measure = bar->Measure(0);
    const TNotationEvent *e = eventOf(view, event);
    return QPoint(bar->System()->x + bar->x + measure->x + e->division->x + e->x,
                  bar->System()->y + bar->y + measure->y + e->division->y + e->y);
}

QRect unitsRect(const TNotationRect &r, const QPoint &origin)
{
    return QRect(QPoint(origin.x() + r.x1, origin.y() + r.y1), QPoint(origin.x() + r.x2, origin.y() + r.y2));
}

// A rectangle in a view's score units as pixels of the page's picture.
QRect onPage(const TNotation &view, QWidget *page, const QRect &units, qreal ratio)
{
    const QPoint inner = view.InnerWidget()->mapTo(page, QPoint(0, 0));
    const QRect pixels(QPoint(view.UnitsToPixels(units.left()), view.UnitsToPixels(units.top())),
                       QPoint(view.UnitsToPixels(units.right()), view.UnitsToPixels(units.bottom())));
    return QRectF(QRectF(pixels.translated(inner)).topLeft() * ratio, QRectF(pixels).size() * ratio).toRect();
}

int darkIn(const QImage &image, const QRect &area)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
    return n;
}

QString tagName()
{
    return QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(','));
}

QImage shot(QWidget *page, const QString &name)
{
    const QImage image = page->grab().toImage();
    const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
    if (!suffix.isEmpty())
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(name + suffix + QStringLiteral(".png")));
    return image;
}

// The chords of a view's first bar, each of two notes, as laid out and drawn in the picture
// of the window that holds the view.
void checkChords(const TNotation &view, QWidget *window, const QImage &image, const QList<QList<TPitch>> &chords,
                 int clef)
{
    const qreal ratio = image.devicePixelRatio();
    QVERIFY(view.isVisible());
    QCOMPARE(view.Part(0)->clefType, clef);
    const TNotationMeasure *measure = view.BarAt(0)->Measure(0);
    QCOMPARE(measure->VoiceAt(0)->Count(), chords.size());
    const int middleLine = view.BarAt(0)->System()->y + view.BarAt(0)->y + measure->y;
    int previousRight = INT_MIN;
    for (int e = 0; e < chords.size(); ++e) {
        const TNotationEvent *event = eventOf(view, e);
        QCOMPARE(event->NoteCount(), 2);
        QStringList shown;
        QStringList expected;
        for (int n = 0; n < 2; ++n) {
            shown << event->NoteAt(n)->Pitch().toString();
            expected << chords.at(e).at(n).toString();
        }
        shown.sort();
        expected.sort();
        QCOMPARE(shown, expected);
        const QPoint origin = eventOrigin(view, e);
        QList<QRect> heads;
        for (int n = 0; n < 2; ++n) {
            const TNotationNote *note = event->NoteAt(n);
            heads.append(unitsRect(note->HeadRect(), origin));
            // On the staff place of its pitch: five units a step from the middle line.
            const int expectedY = middleLine + staffPosition(note->noteName, note->octave, false, TClefType(clef), 0);
            QVERIFY2(qAbs(heads.at(n).center().y() - expectedY) <= 1,
                     qPrintable(QStringLiteral("head %1 of chord %2 at y %3, its place %4")
                                    .arg(n).arg(e).arg(heads.at(n).center().y()).arg(expectedY)));
            // An accidental the key does not give is written just left of the head.
            if (note->accidentalType != 0 && note->glyph.rect.x1 < note->glyph.rect.x2) {
                const QRect accidental = unitsRect(note->glyph.rect, origin);
                QVERIFY2(accidental.right() <= heads.at(n).left() + 1,
                         qPrintable(QStringLiteral("accidental ends at %1, head starts at %2")
                                        .arg(accidental.right()).arg(heads.at(n).left())));
                QVERIFY(qAbs(accidental.center().y() - expectedY) <= 10);
                QVERIFY(darkIn(image, onPage(view, window, accidental.adjusted(1, 1, -1, -1), ratio)) > 2);
            }
            // The picture is dark where the head is (a whole note's open head included).
            const QRect inPicture = onPage(view, window, heads.at(n), ratio);
            QVERIFY2(darkIn(image, inPicture) * 6 > inPicture.width() * inPicture.height(),
                     qPrintable(QStringLiteral("head %1 of chord %2").arg(n).arg(e)));
        }
        // A chord: the heads share one column, side by side when a step apart, else one
        // above the other; chords follow each other from left to right.
        const int steps = qAbs(event->NoteAt(0)->DiatonicStep() - event->NoteAt(1)->DiatonicStep());
        if (steps == 1)
            QVERIFY2(qAbs(heads.at(0).center().x() - heads.at(1).center().x()) >= heads.at(0).width() - 2,
                     qPrintable(QStringLiteral("%1 and %2").arg(heads.at(0).center().x()).arg(heads.at(1).center().x())));
        else
            QCOMPARE(heads.at(0).center().x(), heads.at(1).center().x());
        QCOMPARE(qAbs(heads.at(0).center().y() - heads.at(1).center().y()), 5 * steps);
        QVERIFY(qMin(heads.at(0).left(), heads.at(1).left()) > previousRight);
        previousRight = qMax(heads.at(0).right(), heads.at(1).right());
    }
}

} // namespace

class TstZIntScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void formChords_data();
    void formChords();
    void resultChords_data();
    void resultChords();

private:
    TZIntLevel mLevel;
    std::unique_ptr<TZIntDrill> mDrill;
};

void TstZIntScreens::initTestCase()
{
    // The drill's debug lines about every question would drown the test's own output.
    QLoggingCategory::setFilterRules(QStringLiteral("kd.topic.z_int_dd.debug=false"));
    setSimulatedDpi(96);
    TSkinning::buildColorTable(2);
    TDrillSettings::setReader(&testSettings);
    TAudioSystem::instance()->setMidiHub(new TMidiHub);
}

void TstZIntScreens::cleanupTestCase()
{
    TDrillSettings::setReader(nullptr);
    setSimulatedDpi(0);
}

void TstZIntScreens::init()
{
    mLevel.identifyHideNotation = false;
    mLevel.showKeySignature = true;
    mDrill = std::make_unique<TZIntDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(&mLevel, {});
}

void TstZIntScreens::formChords_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("group"); // 4 from a random note, 6 from the tonic of a major key
    QTest::addColumn<QString>("clef");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("seed");

    QTest::newRow("identify a minor 3rd, treble") << "100" << int(intMin3) << 4 << "T" << "" << 3;
    QTest::newRow("identify a major 2nd in D major, bass") << "100" << int(intMaj2) << 6 << "B" << "M+2" << 4;
    QTest::newRow("identify a compound 3rd, tenor") << "100" << int(intMaj10) << 4 << "N" << "" << 5;
    // The given tonic and the natural note the student clicks in above it.
    QTest::newRow("notate a major 6th by clicking the staff") << "010" << int(intMaj6) << 6 << "T" << "M+0" << 6;
}

void TstZIntScreens::formChords()
{
    QFETCH(QString, types);
    QFETCH(int, interval);
    QFETCH(int, group);
    QFETCH(QString, clef);
    QFETCH(QString, keys);
    QFETCH(int, seed);

    setUpLevel(mLevel, types, QStringLiteral("%1:%2").arg(group).arg(interval), clef, keys);
    TRandom::seed(seed);
    QCOMPARE(mDrill->generateQuestion(), QString());
    QWidget host;
    TZIntDrillForm form(mDrill.get());
    TDesktopScreenDevices devices(nullptr, &host);
    devices.setParentWidget(&form);
    form.setScreenDevices(&devices);
    form.setMidiHubConnected(true);
    const auto disconnect = qScopeGuard([&form] { form.setMidiHubConnected(false); });
    devices.setControllerSource(mDrill.get());
    form.resize(form.sizeHint().expandedTo(QSize(760, 560)));
    form.show();
    form.showDrill();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *notation = form.findChild<TNotation *>(QStringLiteral("notation"));
    QVERIFY(notation);
    QCOMPARE(notation->Part(0)->KeySigGet().accidentals, keys.isEmpty() ? 0 : mDrill->key.keySignature.accidentals);

    QList<TPitch> chord = mDrill->questionNotes.pitches();
    if (mDrill->questionType == TZIntDrill::NotateQuestion) {
        // The second note clicked in on the column of the given one.
        const TPitch second = spelledPitchAtInterval(mDrill->startPitch, mDrill->spelledInterval, 0);
        chord = {mDrill->startPitch, second};
        const TNotationBar *bar = notation->BarAt(0);
        int index = 0;
        const TNotationDivision *column = bar->EventDivisionAt(0, index);
        TNotationNote placed;
        placed.PitchSet(second);
        const QPoint units(bar->System()->x + bar->x + (column ? column->x : 0),
                           bar->System()->y + bar->y + bar->Measure(0)->y
                               + staffPosition(placed.noteName, placed.octave, false, TClefType(mDrill->clef), 0));
        const QPoint pixels(notation->UnitsToPixels(units.x()), notation->UnitsToPixels(units.y()));
        QTest::mouseMove(notation->InnerWidget(), pixels + QPoint(1, 1));
        QTest::mouseMove(notation->InnerWidget(), pixels);
        QTest::mouseClick(notation->InnerWidget(), Qt::LeftButton, Qt::NoModifier, pixels);
        QCOMPARE(form.isAnswerComplete(), QString());
    }
    const QImage image = shot(&form, QStringLiteral("z_int_form_") + tagName());
    checkChords(*notation, &form, image, {chord}, mDrill->clef);
    if (mDrill->questionType == TZIntDrill::NotateQuestion) {
        form.scrapeDrill();
        QCOMPARE(mDrill->isAnswerCorrect(), QString());
    }
}

void TstZIntScreens::resultChords_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("group"); // 4 from a random note, 6 from the tonic of a major key
    QTest::addColumn<QString>("clef");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("chosen"); // -1: a notated answer, one step too high
    QTest::addColumn<int>("seed");

    QTest::newRow("major 3rd, treble") << "100" << int(intMaj3) << 4 << "T" << "" << int(intMin3) << 3;
    // Heads a step apart sit on either side of the stem.
    QTest::newRow("major 2nd, heads side by side") << "100" << int(intMaj2) << 4 << "T" << "" << int(intMin2) << 4;
    // A sharp that the key does not give.
    QTest::newRow("augmented 4th above a tonic, bass") << "100" << int(intAug4) << 6 << "B" << "M+0" << int(intPer4)
                                                       << 5;
    QTest::newRow("compound 6th in a flat key, alto") << "100" << int(intMaj13) << 6 << "A" << "M-3" << int(intMaj6)
                                                      << 6;
    QTest::newRow("inverse of a minor 10th") << "001" << int(intMin10) << 4 << "T" << "" << int(intMin3) << 7;
    QTest::newRow("notated 5th, the answer below") << "010" << int(intPer5) << 4 << "T" << "" << -1 << 8;
}

void TstZIntScreens::resultChords()
{
    QFETCH(QString, types);
    QFETCH(int, interval);
    QFETCH(int, group);
    QFETCH(QString, clef);
    QFETCH(QString, keys);
    QFETCH(int, chosen);
    QFETCH(int, seed);

    setUpLevel(mLevel, types, QStringLiteral("%1:%2").arg(group).arg(interval), clef, keys);
    TRandom::seed(seed);
    QCOMPARE(mDrill->generateQuestion(), QString());
    if (chosen >= 0) {
        mDrill->answerInterval = chosen;
    } else {
        const TPitch start = mDrill->startPitch;
        mDrill->answerNotes = chordOf({start, spelledPitchAtInterval(start, mDrill->spelledInterval + 1, 0)});
    }
    mDrill->correct = mDrill->isAnswerCorrect().isEmpty();
    QVERIFY(!mDrill->correct);

    auto *page = qobject_cast<TResultForm *>(mDrill->resultForm(nullptr));
    QVERIFY(page);
    page->setPlayAnswerSound(false);
    page->showResult(QString(), QString());
    // Hosted as the runner hosts it, in the result window lent the page for one showing.
    TResultDesktopForm window(QStringLiteral("Result"), page, false, nullptr);
    if (page->preferredSize().isValid())
        window.resize(page->preferredSize());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::sendPostedEvents();

    // The chords each score shows: the question's interval (and its inverse), the answer.
    QList<QList<TPitch>> topChords{mDrill->questionNotes.pitches()};
    if (mDrill->questionType == TZIntDrill::InverseQuestion)
        topChords.append(mDrill->correctNotes.pitches());
    const QList<QList<TPitch>> bottomChords{mDrill->answerNotes.pitches()};
    const int clefType = mDrill->clef;

    const QImage image = shot(page, QStringLiteral("z_int_result_") + tagName());
    // Both scores take the page's width, whatever the page showed before.
    for (const TNotation *view : {page->scoreTwoTop(), page->scoreTwoBottom()})
        QVERIFY2(view->width() * 10 > page->width() * 9,
                 qPrintable(QStringLiteral("a score %1 wide on a page %2 wide").arg(view->width()).arg(page->width())));
    checkChords(*page->scoreTwoTop(), page, image, topChords, clefType);
    checkChords(*page->scoreTwoBottom(), page, image, bottomChords, clefType);
}

QTEST_MAIN(TstZIntScreens)
#include "tst_z_int_screens.moc"
