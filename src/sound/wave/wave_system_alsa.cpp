/*
 * Builds the device lists from ALSA's name hints and watches them with a timer. One scan,
 * endpoints(), serves the refreshes, the name lists and the poll. The poll compares PCM names,
 * marks the objects of vanished devices as removed and emits the change signal; the base class's
 * queued handler then compares shown names and rebuilds the lists.
 */
#include "sound/wave/wave_system_alsa.h"

#include "sound/media/audio_logging_p.h"
#include "sound/wave/alsa_error_p.h"
#include "sound/wave/wave_input_alsa.h"
#include "sound/wave/wave_output_alsa.h"

#include <alsa/asoundlib.h>

namespace {

constexpr int kPollIntervalMs = 2000;

// ALSA returns a string that the caller must free, or null when the hint lacks this id. Null
// becomes an empty text, which endpoints() relies on for its fallbacks.
QString hintText(void *hint, const char *id)
{
    char *text = snd_device_name_get_hint(hint, id);
    const QString value = text ? QString::fromLocal8Bit(text) : QString();
    free(text);
    return value;
}

QStringList pcmNames(const QList<TWaveSystemAlsa::Endpoint> &endpoints)
{
    QStringList names;
    for (const auto &endpoint : endpoints)
        names.append(endpoint.pcmName);
    return names;
}

QStringList shownNames(const QList<TWaveSystemAlsa::Endpoint> &endpoints)
{
    QStringList names;
    for (const auto &endpoint : endpoints)
        names.append(endpoint.name);
    return names;
}

} // namespace

TWaveSystemAlsa::TWaveSystemAlsa(QObject *parent)
    : TWaveSystem(parent)
{
    routeAlsaMessagesToLog();
    refreshInputs();
    refreshOutputs();
    // Taken before the timer starts, so the first poll reports only what changed since this scan.
    mLastInputIds = pcmNames(endpoints(true));
    mLastOutputIds = pcmNames(endpoints(false));
    mPoll.setInterval(kPollIntervalMs);
    connect(&mPoll, &QTimer::timeout, this, &TWaveSystemAlsa::pollDevices);
    mPoll.start();
}

QList<TWaveSystemAlsa::Endpoint> TWaveSystemAlsa::endpoints(bool input)
{
    QList<Endpoint> found;
    void **hints = nullptr;
    // Card -1 asks for the devices of all cards. An error gives an empty list, the same result as
    // having no devices.
    if (snd_device_name_hint(-1, "pcm", &hints) < 0)
        return found;
    const QString wanted = input ? QStringLiteral("Input") : QStringLiteral("Output");
    // The hint array ends with a null pointer.
    for (void **hint = hints; *hint; ++hint) {
        const QString pcmName = hintText(*hint, "NAME");
        const QString direction = hintText(*hint, "IOID");
        if (pcmName != QLatin1String("default") && !pcmName.startsWith(QLatin1String("plughw:")))
            continue;
        // ALSA leaves IOID out for a device that works both ways, so an empty direction is
        // accepted for inputs and outputs alike.
        if (!direction.isEmpty() && direction != wanted)
            continue;
        // The description can span several lines; the first serves as the shown name, with the PCM
        // name standing in when it is empty.
        QString name = hintText(*hint, "DESC").section(QLatin1Char('\n'), 0, 0).trimmed();
        if (name.isEmpty())
            name = pcmName;
        const Endpoint endpoint{name, pcmName};
        // Keeps "default" at index 0, the index that the refreshes set as preferred.
        if (pcmName == QLatin1String("default"))
            found.prepend(endpoint);
        else
            found.append(endpoint);
    }
    snd_device_name_free_hint(hints);
    // Shown names are made unique: "Name", "Name (2)", …
    QStringList taken;
    // Three devices called "USB" become "USB", "USB (2)" and "USB (3)": the third finds both
    // earlier names taken and counts on to 3. The suffixes depend on scan order, so the poll goes
    // by PCM names instead.
    for (Endpoint &endpoint : found) {
        QString unique = endpoint.name;
        for (int n = 2; taken.contains(unique); ++n)
            unique = QStringLiteral("%1 (%2)").arg(endpoint.name).arg(n);
        endpoint.name = unique;
        taken.append(unique);
    }
    return found;
}

void TWaveSystemAlsa::refreshInputs()
{
    qCDebug(lcWave) << "*** WAVESYS REFRESH INPUTS CALLED - all devices refreshed";
    clearInputs();
    for (const Endpoint &endpoint : endpoints(true))
        mInputs.append(new TWaveInputAlsa(endpoint.name, endpoint.pcmName));
    mDefaultInputIndex = mInputs.isEmpty() ? -1 : 0;
}

void TWaveSystemAlsa::refreshOutputs()
{
    qCDebug(lcWave) << "*** WAVESYS REFRESH OUTPUTS CALLED - all devices refreshed";
    clearOutputs();
    for (const Endpoint &endpoint : endpoints(false))
        mOutputs.append(new TWaveOutputAlsa(endpoint.name, endpoint.pcmName));
    mDefaultOutputIndex = mOutputs.isEmpty() ? -1 : 0;
}

QStringList TWaveSystemAlsa::enumerateInputNames()
{
    return shownNames(endpoints(true));
}

QStringList TWaveSystemAlsa::enumerateOutputNames()
{
    return shownNames(endpoints(false));
}

void TWaveSystemAlsa::pollDevices()
{
    const QStringList inputIds = pcmNames(endpoints(true));
    const QStringList outputIds = pcmNames(endpoints(false));
    if (inputIds == mLastInputIds && outputIds == mLastOutputIds)
        return;
    // Marked before the signal goes out, because the objects stay in the lists until the queued
    // handler rebuilds them.
    for (TWaveInput *input : std::as_const(mInputs)) {
        if (!inputIds.contains(input->endpointId())) {
            qCDebug(lcWaveAlsa) << "INPUT DEVICE UNPLUGGED  = (" << input->name() << ")";
            input->deviceRemoved();
        }
    }
    for (TWaveOutput *output : std::as_const(mOutputs)) {
        if (!outputIds.contains(output->endpointId())) {
            qCDebug(lcWaveAlsa) << "OUTPUT DEVICE UNPLUGGED = (" << output->name() << ")";
            output->deviceRemoved();
        }
    }
    // Stored before emitting, so the next poll does not signal the same change again.
    mLastInputIds = inputIds;
    mLastOutputIds = outputIds;
    qCDebug(lcWaveAlsa) << "** Now emit signalAudioHardwareChanged";
    Q_EMIT signalAudioHardwareChanged();
}
