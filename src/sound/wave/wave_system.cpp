/*
 * Holds the device lists and turns a hardware change into signals and rebuilt lists. The change
 * signal is queued to the system's own thread, where the names a subclass finds present are
 * compared with those of the device objects held. Each direction whose count differs is announced
 * with an empty name, rebuilt through the subclass's refresh, then announced with the device's
 * name.
 */
#include "sound/wave/wave_system.h"

#include "sound/media/audio_logging_p.h"
#include "sound/wave/wave_input.h"
#include "sound/wave/wave_output.h"
#include "sound/wave/wave_system_alsa.h"

namespace {

TWaveSystem *gWaveSystem = nullptr;

// The first name of the longer list that the shorter one lacks (exact comparison).
QString firstMissing(const QStringList &from, const QStringList &in)
{
    for (const QString &name : from) {
        if (!in.contains(name))
            return name;
    }
    // A null name tells the caller that nothing is missing, so no change is reported.
    return {};
}

} // namespace

// After shutdown() the pointer is null again, so a later call builds a new system.
TWaveSystem *TWaveSystem::instance()
{
    if (!gWaveSystem)
        gWaveSystem = new TWaveSystemAlsa;
    return gWaveSystem;
}

void TWaveSystem::shutdown()
{
    delete gWaveSystem;
    gWaveSystem = nullptr;
}

TWaveSystem::TWaveSystem(QObject *parent)
    : QObject(parent)
{
    registerWaveMetaTypes();
    // Queued, so an emitter such as the poll finishes its own work before the handler deletes and
    // rebuilds the device objects.
    mChangeConnection = connect(this, &TWaveSystem::signalAudioHardwareChanged, this, &TWaveSystem::AudioHardwareChanged,
                                Qt::QueuedConnection);
}

TWaveSystem::~TWaveSystem()
{
    // The handler calls pure virtual functions, and the subclass part that implements them is
    // already gone here.
    disconnect(mChangeConnection);
    clearInputs();
    clearOutputs();
    // A system constructed directly, not through instance(), must leave the shared pointer alone.
    if (gWaveSystem == this)
        gWaveSystem = nullptr;
}

// Deletes the objects, so pointers taken from inputs() dangle afterwards. The default index stays
// -1 until a refresh sets it.
void TWaveSystem::clearInputs()
{
    qDeleteAll(mInputs);
    mInputs.clear();
    mDefaultInputIndex = -1;
}

void TWaveSystem::clearOutputs()
{
    qDeleteAll(mOutputs);
    mOutputs.clear();
    mDefaultOutputIndex = -1;
}

QStringList TWaveSystem::inputDeviceNames() const
{
    QStringList names;
    for (const TWaveInput *input : mInputs)
        names.append(input->name());
    return names;
}

QStringList TWaveSystem::outputDeviceNames() const
{
    QStringList names;
    for (const TWaveOutput *output : mOutputs)
        names.append(output->name());
    return names;
}

void TWaveSystem::AudioHardwareChanged()
{
    qCDebug(lcWave) << "TWaveSystem::AudioHardwareChanged() entered ****************";
    const QStringList inputNames = inputDeviceNames();
    const QStringList outputNames = outputDeviceNames();
    const QStringList presentInputs = enumerateInputNames();
    const QStringList presentOutputs = enumerateOutputNames();

    const auto report = [this](const QStringList &objects, const QStringList &present, auto signal, auto refresh,
                               const char *addedLog, const char *removedLog) {
        QString name;
        bool added = false;
        // With objects {A, B} and present {A, B, C}, 3 > 2 picks C as added; with present {A}, 1 <
        // 2 picks B as removed.
        if (present.size() > objects.size()) {
            name = firstMissing(present, objects);
            added = true;
        } else if (present.size() < objects.size()) {
            name = firstMissing(objects, present);
        }
        if (name.isEmpty())
            return;
        // Must precede the refresh, which deletes the objects; only directly connected slots have
        // run by then.
        Q_EMIT(this->*signal)(QString(), added);
        (this->*refresh)();
        qCDebug(lcWave) << (added ? addedLog : removedLog) << name;
        Q_EMIT(this->*signal)(name, added);
    };
    report(outputNames, presentOutputs, &TWaveSystem::waveOutDeviceChanged, &TWaveSystem::refreshOutputs,
           "emitting waveOutDeviceChanged (added)", "emitting waveOutDeviceChanged (removed)");
    report(inputNames, presentInputs, &TWaveSystem::waveInDeviceChanged, &TWaveSystem::refreshInputs,
           "emitting waveInDeviceChanged (added)", "emitting waveInDeviceChanged (removed)");
    qCDebug(lcWave) << "TWaveSystem::AudioHardwareChanged() leaving ***********";
}
