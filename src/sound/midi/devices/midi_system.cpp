/*
 * Holds the one TMidiSystem of the process behind systemMutex and manages the device lists its
 * subclasses fill. The first instance() creates and fills it; shutdown() and install() delete it,
 * after which pointers to it or its devices are invalid.
 */
#include "sound/midi/devices/midi_system.h"

#include "sound/midi/devices/midi_input.h"
#include "sound/midi/devices/midi_output.h"
#include "sound/midi/devices/midi_system_alsa_p.h"

#include <QtCore/QMutex>

namespace {

QMutex systemMutex;
TMidiSystem *theSystem = nullptr;
TSynthesizerSettings theSynthesizerSettings;

} // namespace

TMidiSystem *TMidiSystem::instance()
{
    QMutexLocker lock(&systemMutex);
    if (!theSystem) {
        theSystem = new TMidiSystemAlsa(theSynthesizerSettings);
        // Filling the lists under the lock keeps a second thread from getting a system with empty
        // ones.
        theSystem->refreshInputs();
        theSystem->refreshOutputs();
    }
    return theSystem;
}

void TMidiSystem::shutdown()
{
    QMutexLocker lock(&systemMutex);
    delete theSystem;
    theSystem = nullptr;
}

void TMidiSystem::install(TMidiSystem *system)
{
    QMutexLocker lock(&systemMutex);
    // Installing the present system again must not delete it.
    if (system == theSystem)
        return;
    delete theSystem;
    theSystem = system;
}

void TMidiSystem::setSynthesizerSettings(const TSynthesizerSettings &settings)
{
    QMutexLocker lock(&systemMutex);
    // A system that exists keeps its settings; new ones count when instance() next creates one.
    theSynthesizerSettings = settings;
}

TSynthesizerSettings TMidiSystem::synthesizerSettings()
{
    QMutexLocker lock(&systemMutex);
    return theSynthesizerSettings;
}

TMidiSystem::TMidiSystem(QObject *parent)
    : QObject(parent)
{
}

TMidiSystem::~TMidiSystem()
{
    clearInputs();
    clearOutputs(nullptr);
}

QStringList TMidiSystem::inputDeviceNames() const
{
    QStringList names;
    for (const TMidiInput *input : mInputs)
        names.append(input->name());
    return names;
}

QStringList TMidiSystem::outputDeviceNames() const
{
    QStringList names;
    for (const TMidiOutput *output : mOutputs)
        names.append(output->name());
    return names;
}

void TMidiSystem::clearInputs()
{
    qDeleteAll(mInputs);
    mInputs.clear();
}

void TMidiSystem::clearOutputs(TMidiOutput *keep)
{
    for (TMidiOutput *output : std::as_const(mOutputs)) {
        if (output != keep)
            delete output;
    }
    // The kept output is put back even if it was not listed before, and always comes first.
    mOutputs.clear();
    if (keep)
        mOutputs.append(keep);
}
