#include "topics/drill/drill_tapping.h"

#include "content/reference/midi_drum.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_output.h"
#include "sound/midi/player/midi_play.h"
#include "topics/drill/tapping_question.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTime>

#include <algorithm>

Q_LOGGING_CATEGORY(lcDrillTapping, "kd.topics.drill_tapping")

namespace {

constexpr int DrumChannel = 10;
// After the first tap, tapping runs for the expected length and this much more.
constexpr int EndGraceMsecs = 500;

void registerDrillTapping()
{
    qRegisterMetaType<TDrillTapping>("TDrillTapping");
}

TMidiPlay *playerOrDefault(TMidiPlay *player)
{
    return player ? player : TAudioSystem::instance()->midiPlay();
}

// The playback position of the moment the student heard: the output's latency and the
// adjustment of the settings earlier. Without an output, or with one that plays nothing
// (it did not open), nothing is late: the student follows the beats shown.
int tapPositionTicks(TMidiPlay *player)
{
    int latencyMsecs = 0;
    if (const TMidiOutput *output = player->midiOutput(); output && !player->isSilent())
        latencyMsecs = output->latencyMsecs() + TAudioSystem::instance()->settings().midiOutputLatencyAdjustMsecs;
    return std::max(0, player->elapsedTicks(latencyMsecs));
}

// The first tap of a question in metronome mode fixes where tap times count from.
void alignFirstTap(TDrillTapping &state, const Tapping::Options &options, TMidiPlay *player)
{
    state.started = true;
    const int factor = options.firstTapTicksFactor;
    const int now = state.ticksLast;
    state.ticksFirstTap = now - (factor > 0 ? now % factor : 0) - options.firstTapTicksAdjust;
    qCDebug(lcDrillTapping) << "ticksFirstTap rounded down:" << state.ticksFirstTap;
    // A tap just before a beat or bar is an early hit of it.
    if (factor > 0 && (state.ticksLast - state.ticksFirstTap) % factor > factor - options.allowedErrorTicks) {
        state.ticksFirstTap += factor;
        qCDebug(lcDrillTapping) << "ticksFirstTap adjusted:" << state.ticksFirstTap;
    }
    if (options.anacrusisTicks > 0) {
        if (state.ticksLast - state.ticksFirstTap
            > options.ticksPerBar - options.anacrusisTicks - options.allowedErrorTicks)
            state.ticksFirstTap = state.ticksFirstTap - options.anacrusisTicks + options.ticksPerBar;
        else
            state.ticksFirstTap -= options.anacrusisTicks;
        qCDebug(lcDrillTapping) << "ticksFirstTap anacrusis:" << state.ticksFirstTap;
    }
    if (options.expectedTicks > 0) {
        state.ticksEndTime = state.ticksLast + player->msecsToTicks(EndGraceMsecs) + options.expectedTicks;
        qCDebug(lcDrillTapping) << "ticksEndTime:" << state.ticksEndTime;
    }
}

int barNumberOf(int time, int ticksPerBar)
{
    return ticksPerBar > 0 ? time / ticksPerBar : 0;
}

int barOffsetOf(int time, int ticksPerBar)
{
    return ticksPerBar > 0 ? time % ticksPerBar : time;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerDrillTapping)

QString TDrillTapping::updateTapWaves(const Tapping::Question &question)
{
    QString error;
    if (question.options.drumNumberLeft != drumLeft) {
        drumLeft = question.options.drumNumberLeft;
        error = loadTapWave(tapWaveLeft, drumLeft);
        if (!error.isEmpty())
            return error;
    }
    if (question.options.bothHands && question.options.drumNumberRight != drumRight) {
        drumRight = question.options.drumNumberRight;
        error = loadTapWave(tapWaveRight, drumRight);
    }
    return error;
}

QString TDrillTapping::loadTapWave(QByteArray &wave, int drumNumber)
{
    const TMidiDrumList &drums = TMidiDrumList::instance();
    const auto found = std::find_if(drums.cbegin(), drums.cend(), [drumNumber](const QSharedPointer<TMidiDrum> &drum) {
        return drum && drum->number == drumNumber;
    });
    if (found == drums.cend())
        return tr("Couldn't find drum number %1").arg(drumNumber);
    wave = (*found)->sound;
    if (wave.isEmpty())
        return tr("Tap wave is empty for drum %1").arg((*found)->name.text());
    return QString();
}

namespace Tapping::Recorder {

void reset(TDrillTapping &state, Question &question)
{
    question.recordedTaps.clear();
    question.recordedTapsRight.clear();
    state.started = false;
    state.ticksEndTime = 0;
    state.ticksFirstTap = 0;
    state.ticksLast = 0;
    state.ticksCountIn = 0;
}

void recordTap(TDrillTapping &state, Question &question, TapKey key, TMidiPlay *player)
{
    player = playerOrDefault(player);
    // Read first: what follows takes time.
    const int now = tapPositionTicks(player);
    const Options &options = question.options;
    TapItem item;
    item.key = key;
    if (options.usingMetronome && !state.started && now < state.ticksCountIn - options.allowedErrorTicks) {
        qCDebug(lcDrillTapping) << QTime::currentTime() << "Tap in the count-in at" << now << "not recorded";
        playTapSound(state, question, key, player);
        return;
    }
    if (options.usingMetronome) {
        state.ticksLast = now;
        if (!state.started)
            alignFirstTap(state, options, player);
        item.time = state.ticksLast - state.ticksFirstTap;
        const bool right = options.saveRightSeparate && (!options.bothHands || key == tkRight);
        (right ? question.recordedTapsRight : question.recordedTaps).append(item);
        const int inBar = item.time - options.anacrusisTicks;
        qCDebug(lcDrillTapping) << QTime::currentTime() << "ticksLast" << state.ticksLast << "Tap" << item.time
                                << (key == tkRight ? "Right" : "Left ") << "Bar"
                                << barNumberOf(inBar, options.ticksPerBar) + 1 << "Offset"
                                << barOffsetOf(inBar, options.ticksPerBar);
    } else {
        item.time = now - options.firstTapTicksAdjust;
        state.ticksLast = item.time;
        // A tap well before the start is heard but not kept.
        if (item.time >= -options.allowedErrorTicks)
            question.recordedTaps.append(item);
        qCDebug(lcDrillTapping) << QTime::currentTime() << "Tap" << item.time << "Bar"
                                << barNumberOf(item.time, options.ticksPerBar) << "Offset"
                                << barOffsetOf(item.time, options.ticksPerBar);
    }
    playTapSound(state, question, key, player);
}

bool hasEnded(const TDrillTapping &state, const Question &question, TMidiPlay *player)
{
    player = playerOrDefault(player);
    const int now = player->elapsedTicks(0);
    const int sinceLast = state.started ? now - state.ticksLast : -1;
    const bool ended = sinceLast > question.options.stopDelayTicks || (state.ticksEndTime > 0 && now >= state.ticksEndTime);
    qCDebug(lcDrillTapping) << QTime::currentTime() << "Timer" << now << "ticksLast" << state.ticksLast
                            << "ticksSinceLastTap" << sinceLast << "metronomeSlotDrillEnded" << ended;
    return ended;
}

void playTapSound(const TDrillTapping &state, const Question &question, TapKey key, TMidiPlay *player)
{
    const bool right = question.options.bothHands && key == tkRight;
    TAudioSystem *audio = TAudioSystem::instance();
    if (audio->settings().midiOutputForTapping) {
        player = playerOrDefault(player);
        const int drum = right ? question.options.drumNumberRight : question.options.drumNumberLeft;
        player->sendNoteOff(DrumChannel, drum);
        player->sendNoteOn(DrumChannel, drum);
        return;
    }
    const QByteArray &wave = right ? state.tapWaveRight : state.tapWaveLeft;
    if (wave.isEmpty())
        return;
    const QString error = audio->playBlob(wave, nullptr, false, 1.0f);
    if (!error.isEmpty())
        qCDebug(lcDrillTapping) << "playTapSound:" << error;
}

} // namespace Tapping::Recorder
