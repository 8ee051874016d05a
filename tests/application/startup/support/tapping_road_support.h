#pragma once

// What the main window's tapping practice tests share: the student who also keeps the tap
// counts of each result page, the move of the MIDI player to the test's stepped clock, the
// taps posted as key presses at their ticks on that clock, the wait for the result page on
// it, and the marks of a question tapped in full or only its first half, which stand under
// their notes.

#include "practice_road_support.h"
#include "recorded_playback.h"

#include "forms/result_desktop_form.h"
#include "forms/results/result_page_mobile.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_division.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_colors.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/player/midi_play.h"
#include "topics/drill/drill_form.h"
#include "widget/drill/tap_item.h"
#include "widget/drill/tapping_names.h"

#include <QtTest/QtTest>

namespace TTappingRoad {

// On a result's score, in pixels, how far the right edge of the rightmost mark of a tap in
// time stands from the last note of the parts that carry taps: a mark stands under its
// note, so a question tapped in full ends near 0. No note or no such mark gives INT_MAX.
inline int lastMarkGap(TNotation &notation)
{
    int noteUnits = -1;
    for (int p = 0; p < notation.PartCount(); ++p) {
        const TNotationPart *part = notation.Part(p);
        if (!part->records || part->records->isEmpty())
            continue;
        for (int b = 0; b < notation.BarCount(); ++b) {
            const TNotationBar *bar = notation.BarAt(b);
            if (p >= bar->MeasureCount() || !bar->System())
                continue;
            const TNotationMeasure *measure = bar->Measure(p);
            for (int v = 0; v < measure->VoiceCount(); ++v) {
                const TNotationVoice *voice = measure->VoiceAt(v);
                for (int e = 0; e < voice->Count(); ++e) {
                    const TNotationEvent *event = voice->Event(e);
                    if (!event->IsRest() && event->division)
                        noteUnits = std::max(noteUnits, bar->System()->x + bar->x + measure->x
                                                            + event->division->x + event->x);
                }
            }
        }
    }
    const QImage image = notation.InnerWidget()->grab().toImage();
    const QRgb inTime = notationTapResultColor(Tapping::Tap_OnTime).rgb();
    int markRight = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = image.width() - 1; x > markRight; --x) {
            if ((image.pixel(x, y) & RGB_MASK) == (inTime & RGB_MASK)) {
                markRight = x;
                break;
            }
        }
    }
    if (noteUnits < 0 || markRight < 0)
        return INT_MAX;
    return std::abs(markRight - notation.UnitsToPixels(noteUnits));
}

// The student, who also keeps the tap counts each result page shows, and where its marks
// end (lastMarkGap).
class TTappingStudent : public TPracticeRoad::TPractisingStudent
{
public:
    using TPractisingStudent::TPractisingStudent;

    bool answerOwn(QWidget *window) override
    {
        if (auto *result = qobject_cast<TResultDesktopForm *>(window); result && !window->property("answered").toBool()) {
            if (TResultPageMobile *page = result->page(); page && page->isPageOneScore()) {
                counts.append(page->scoreOne()->tapCounts);
                markGaps.append(lastMarkGap(*page->scoreOne()));
            }
        }
        return false;
    }

    QList<Tapping::TapCounts> counts;
    QList<int> markGaps;
};

// The program's start-up opens its own MIDI devices, some of them in the background: the
// player moves to the test's devices at the first question (attached still false), once the
// sound font is loaded. The form of a running metronome, when given, then starts it again on
// the stepped clock, as it does when a question is tried again.
inline void attachAtFirstQuestion(TRecordedPlayback &playback, bool &attached, TDrillForm *running)
{
    if (attached)
        return;
    TAudioSystem::instance()->waitForSoundFont(nullptr);
    QCOMPARE(playback.attach(), QString());
    attached = true;
    if (running)
        running->retry();
}

// The same on an output that does not open, as on a machine without a sound device: the
// player keeps its time there unheard.
inline void attachSilentAtFirstQuestion(TRecordedPlayback &playback, bool &attached, TDrillForm *running)
{
    if (attached)
        return;
    TAudioSystem::instance()->waitForSoundFont(nullptr);
    playback.output.setOpenError(QStringLiteral("Could not open the audio device"));
    QCOMPARE(playback.attach(), QStringLiteral("Could not open the audio device"));
    attached = true;
    if (running)
        running->retry();
}

// A press and release of the key on the widget.
inline void pressKey(QWidget *widget, Qt::Key key)
{
    QTest::keyPress(widget, key);
    QTest::keyRelease(widget, key);
}

// A press and release of the key through the window system on the window: it reaches the
// widget that has the keyboard focus there, as a student's key does.
inline void pressKey(QWindow *window, Qt::Key key)
{
    QTest::keyPress(window, key);
    QTest::keyRelease(window, key);
}

// The taps, or only the first half of them.
inline Tapping::TapList tapsToPost(const Tapping::TapList &taps, bool firstHalfOnly)
{
    return firstHalfOnly ? taps.mid(0, taps.size() / 2) : taps;
}

// Posts each tap as a press of its key, keyOf(tap), on target (a widget, or a window whose
// focus widget takes it) at the tap's tick from origin: the stepped clock moves on a
// millisecond at a time, events served, until the player is there. Fails with stopped where
// the player does not get there.
template <typename Target, typename KeyOf>
void postTaps(TRecordedPlayback &playback, int origin, const Tapping::TapList &taps, const char *stopped,
              Target *target, KeyOf keyOf)
{
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    for (const Tapping::TapItem &tap : taps) {
        for (int i = 0; i < 60000 && player->elapsedTicks(0) < origin + tap.time; ++i) {
            playback.clock.advanceMsecs(1);
            QCoreApplication::processEvents();
        }
        QVERIFY2(player->elapsedTicks(0) >= origin + tap.time, stopped);
        pressKey(target, keyOf(tap));
    }
}

// Moves the stepped clock on five milliseconds at a time, events served, until the student
// has seen one result page more than the before pages, which must come.
inline void stepToResult(TRecordedPlayback &playback, const TTappingStudent &student, qsizetype before)
{
    for (int i = 0; i < 20000 && student.results.size() == before; ++i) {
        playback.clock.advanceMsecs(5);
        QCoreApplication::processEvents();
    }
    QCOMPARE(student.results.size(), before + 1);
}

// The last result page of a question of taps taps tapped in full, or only the first half of
// them: right only in full, the tapped half on time and the rest missed, and no other error.
inline void checkMarks(const TTappingStudent &student, bool firstHalfOnly, int taps)
{
    const auto &seen = student.results.constLast();
    QCOMPARE(seen.correct, !firstHalfOnly);
    QCOMPARE(student.counts.size(), student.results.size());
    const Tapping::TapCounts &counts = student.counts.constLast();
    QCOMPARE(counts.count(Tapping::Tap_OnTime), firstHalfOnly ? taps / 2 : taps);
    QCOMPARE(counts.count(Tapping::Tap_Missed), firstHalfOnly ? taps - taps / 2 : 0);
    QCOMPARE(counts.errorCount(), firstHalfOnly ? taps - taps / 2 : 0);
    // Tapped in full, the last tap's mark stands under the last note.
    QCOMPARE(student.markGaps.size(), student.results.size());
    if (!firstHalfOnly)
        QVERIFY2(student.markGaps.constLast() <= 12,
                 qPrintable(QStringLiteral("the last mark is %1 pixels from the last note")
                                .arg(student.markGaps.constLast())));
}

} // namespace TTappingRoad
