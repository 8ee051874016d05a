// The harmony chords panel as a lesson page shows it: the chosen chord's notes on the treble
// staff, every note head where the layout places it, on the staff place of its pitch and dark
// in the picture drawn. On an X server the panel is saved beside the test program for review.

#include "content/harmony/har_data.h"
#include "content/music/time_sig_data.h"
#include "core/task_result.h"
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
#include "packaged_test_database.h"
#include "topics/chopro/y_chopro_info_widget.h"
#include "widget/forms/dpi_scale.h"
#include "widget/value/list_widget.h"

#include <QtCore/QDir>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>

#include <climits>

namespace {

// Moves a rectangle measured from an event's own origin into the notation's layout units. Both
// corners go in as points, so the far corner counts as inside, as QRect has it: x1 = -3 and x2 = 4
// at origin 100 give left 97, right 104 and width 8.
QRect unitsRect(const TNotationRect &r, const QPoint &origin)
{
    return QRect(QPoint(origin.x() + r.x1, origin.y() + r.y1), QPoint(origin.x() + r.x2, origin.y() + r.y2));
}

// Takes layout units through three scales: the view's zoom, the place of its inner widget on the
// page, and the picture's pixel ratio. With the inner widget at (5, 30) and ratio 2, a pixel
// rectangle at (10, 20) of 8 by 6 lands at (30, 100), 16 by 12. The page must be an ancestor of
// the inner widget, or mapTo has no path to follow.
QRect onPage(const TNotation &view, QWidget *page, const QRect &units, qreal ratio)
{
    const QPoint inner = view.InnerWidget()->mapTo(page, QPoint(0, 0));
    const QRect pixels(QPoint(view.UnitsToPixels(units.left()), view.UnitsToPixels(units.top())),
                       QPoint(view.UnitsToPixels(units.right()), view.UnitsToPixels(units.bottom())));
    return QRectF(QRectF(pixels.translated(inner)).topLeft() * ratio, QRectF(pixels).size() * ratio).toRect();
}

// Counts the pixels with a grey value below 96. Clipping to the picture keeps pixel() within its
// bounds; an area wholly outside leaves an empty rectangle and a count of 0.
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

class TstYChoProInfoWidgetScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void shownChord_data();
    void shownChord();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("chopro-info-screens")};
};

void TstYChoProInfoWidgetScreens::initTestCase()
{
    // Set before the first panel is built, so that its layout is made at a known scale.
    setSimulatedDpi(96);
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, database), qPrintable(result.fullMessage()));
    QStringList errors;
    THarData::instance().loadHarmonyData(database, errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void TstYChoProInfoWidgetScreens::cleanupTestCase()
{
    setSimulatedDpi(0);
}

// The chords have four and three notes, so a note missing from the event shows up in the count
// before its head is looked for.
void TstYChoProInfoWidgetScreens::shownChord_data()
{
    QTest::addColumn<bool>("minor");
    QTest::addColumn<int>("chordNum");
    QTest::addColumn<int>("noteCount");

    QTest::newRow("applied dominant seventh in major") << false << 618 << 4;
    QTest::newRow("Neapolitan sixth in minor") << true << 58 << 3;
}

void TstYChoProInfoWidgetScreens::shownChord()
{
    QFETCH(bool, minor);
    QFETCH(int, chordNum);
    QFETCH(int, noteCount);

    TYChoProInfoWidget panel{TKey()};
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // The tonality comes before the row, because each tonality has its own list and rowOfValue
    // must search the one now shown.
    panel.findChild<QRadioButton *>(QLatin1String(minor ? "showMinor" : "showMajor"))->click();
    auto *list = panel.findChild<TListWidget *>(QStringLiteral("chordList"));
    list->setCurrentRow(list->rowOfValue(chordNum));
    QCOMPARE(list->currentValue(-1), chordNum);
    // Lets pending layout and paint events run before any position is read or the picture is
    // taken.
    QCoreApplication::processEvents();

    auto *view = panel.findChild<TNotation *>(QStringLiteral("notationChord"));
    QVERIFY(view && view->isVisible());
    QVERIFY(panel.findChild<QLabel *>(QStringLiteral("chordNumber"))->isVisible());
    const QImage image = panel.grab().toImage();
    // Without the variable nothing is written. With the suffix "_a", the second row is saved as
    // Neapolitan_sixth_in_minor_a.png.
    if (const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX"); !suffix.isEmpty()) {
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(name + suffix + QStringLiteral(".png")));
    }
    const qreal ratio = image.devicePixelRatio();

    QCOMPARE(view->PartCount(), 1);
    QCOMPARE(view->Part(0)->clefType, int(TClefTypeNS::ctTreble));
    const TNotationBar *bar = view->BarAt(0);
    QVERIFY(bar);
    const TNotationMeasure *measure = bar->Measure(0);
    // Each layout object is placed relative to its container, so the offsets add up from the
    // system down. The sum serves as the zero from which staffPosition counts.
    const int middleLine = bar->System()->y + bar->y + measure->y;
    const TNotationEvent *event = measure->VoiceAt(0)->Event(0);
    QCOMPARE(event->NoteCount(), noteCount);
    // Head rectangles are measured from the event, so its division's and its own offset come on
    // top of the measure's.
    const QPoint origin(bar->System()->x + bar->x + measure->x + event->division->x + event->x,
                        bar->System()->y + bar->y + measure->y + event->division->y + event->y);
    int previousY = INT_MAX;
    for (int n = 0; n < event->NoteCount(); ++n) {
        const TNotationNote *note = event->NoteAt(n);
        const QRect head = unitsRect(note->HeadRect(), origin);
        // QRect::center() works in whole units, a rectangle from 10 to 15 having its centre at 12,
        // hence the tolerance of one unit.
        const int expectedY = middleLine + staffPosition(note->noteName, note->octave, false, TClefTypeNS::ctTreble, 0);
        QVERIFY2(qAbs(head.center().y() - expectedY) <= 1,
                 qPrintable(QStringLiteral("head %1 at y %2, its place %3").arg(n).arg(head.center().y()).arg(expectedY)));
        // Neighbouring notes of these chords stand on different staff places, so two equal heights
        // in a row would mean stacked heads. INT_MAX lets the first head pass.
        QVERIFY(head.center().y() != previousY);
        previousY = head.center().y();
        const QRect inPicture = onPage(*view, &panel, head, ratio);
        QVERIFY2(panel.rect().contains(QRectF(inPicture).center().toPoint() / ratio),
                 qPrintable(QStringLiteral("head %1 outside the panel").arg(n)));
        // More than a sixth of the rectangle must be dark: of 12 by 10 pixels, 21 are enough and
        // 20 are not. An empty rectangle fails too, as 0 is not greater than 0.
        QVERIFY2(darkIn(image, inPicture) * 6 > inPicture.width() * inPicture.height(),
                 qPrintable(QStringLiteral("head %1").arg(n)));
    }
}

QTEST_MAIN(TstYChoProInfoWidgetScreens)
#include "tst_y_chopro_info_widget_screens.moc"
