/*
 * Maps the capture range of an ALSA mixer element to a level from 0.0 to 1.0 and back. create()
 * opens and loads the card's mixer and hands it to the new object, which closes it at its end.
 * Changes made here or elsewhere pass through handleEvents(), which signals only a level that
 * differs from the last one.
 */
#include "sound/wave/volume_control_alsa.h"

#include "sound/media/audio_logging_p.h"

#include <QtCore/QSocketNotifier>

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>

namespace {

// The capture element the level belongs to: "Capture" where there is one, else the first
// element with a capture volume.
snd_mixer_elem_t *captureElement(snd_mixer_t *mixer)
{
    snd_mixer_elem_t *first = nullptr;
    for (snd_mixer_elem_t *element = snd_mixer_first_elem(mixer); element; element = snd_mixer_elem_next(element)) {
        if (!snd_mixer_selem_is_active(element) || !snd_mixer_selem_has_capture_volume(element))
            continue;
        // The name wins wherever it stands in the list, so the search goes on after the first
        // candidate.
        if (qstrcmp(snd_mixer_selem_get_name(element), "Capture") == 0)
            return element;
        if (!first)
            first = element;
    }
    return first;
}

} // namespace

QString TVolumeControlAlsaMixer::mixerNameOf(const QString &pcmName)
{
    const qsizetype colon = pcmName.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return pcmName;
    // "plughw:CARD=PCH,DEV=0" gives "hw:CARD=PCH": a mixer belongs to the card, not to one of its
    // devices.
    const QString card = pcmName.mid(colon + 1).section(QLatin1Char(','), 0, 0);
    return QStringLiteral("hw:") + card;
}

TVolumeControlAlsaMixer *TVolumeControlAlsaMixer::create(const QString &pcmName)
{
    snd_mixer_t *mixer = nullptr;
    if (snd_mixer_open(&mixer, 0) < 0)
        return nullptr;
    const QByteArray device = mixerNameOf(pcmName).toLocal8Bit();
    snd_mixer_elem_t *element = nullptr;
    if (snd_mixer_attach(mixer, device.constData()) >= 0 && snd_mixer_selem_register(mixer, nullptr, nullptr) >= 0
        && snd_mixer_load(mixer) >= 0)
        element = captureElement(mixer);
    // Reached after a failed attach, register or load too; no object has taken the mixer over yet,
    // so it is closed here.
    if (!element) {
        qCDebug(lcWaveAlsa) << "no capture level for" << pcmName << "in the mixer" << device;
        snd_mixer_close(mixer);
        return nullptr;
    }
    return new TVolumeControlAlsaMixer(mixer, element);
}

TVolumeControlAlsaMixer::TVolumeControlAlsaMixer(snd_mixer_t *mixer, snd_mixer_elem_t *element)
    : mMixer(mixer)
    , mElement(element)
{
    mLastLevel = volume();
    const int count = snd_mixer_poll_descriptors_count(mMixer);
    QList<pollfd> descriptors(std::max(count, 0));
    if (count > 0 && snd_mixer_poll_descriptors(mMixer, descriptors.data(), unsigned(count)) > 0) {
        for (const pollfd &descriptor : descriptors) {
            auto *notifier = new QSocketNotifier(descriptor.fd, QSocketNotifier::Read, this);
            connect(notifier, &QSocketNotifier::activated, this, &TVolumeControlAlsaMixer::handleEvents);
            mNotifiers.append(notifier);
        }
    }
}

TVolumeControlAlsaMixer::~TVolumeControlAlsaMixer()
{
    // The notifiers go first, since closing the mixer closes the descriptors they watch.
    qDeleteAll(mNotifiers);
    snd_mixer_close(mMixer);
}

void TVolumeControlAlsaMixer::handleEvents()
{
    // Takes in the pending events, which refreshes the values volume() reads and keeps the
    // notifiers from firing again for them.
    snd_mixer_handle_events(mMixer);
    const float level = volume();
    if (level != mLastLevel) {
        mLastLevel = level;
        Q_EMIT volumeLevelChanged(level);
    }
}

float TVolumeControlAlsaMixer::volume()
{
    long minimum = 0;
    long maximum = 0;
    long value = 0;
    snd_mixer_selem_get_capture_volume_range(mElement, &minimum, &maximum);
    // An empty range would divide by zero; it reads as full level, as does a failed read.
    if (maximum <= minimum || snd_mixer_selem_get_capture_volume(mElement, SND_MIXER_SCHN_FRONT_LEFT, &value) < 0)
        return 1.0f;
    return float(value - minimum) / float(maximum - minimum);
}

void TVolumeControlAlsaMixer::setVolume(float level)
{
    long minimum = 0;
    long maximum = 0;
    snd_mixer_selem_get_capture_volume_range(mElement, &minimum, &maximum);
    // In a range of 0 to 63, 0.5 becomes step 32, which reads back as about 0.508.
    const long value = minimum + std::lround(double(std::clamp(level, 0.0f, 1.0f)) * double(maximum - minimum));
    snd_mixer_selem_set_capture_volume_all(mElement, value);
    handleEvents();
}
