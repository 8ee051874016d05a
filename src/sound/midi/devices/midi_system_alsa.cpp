/*
 * Offers the ALSA sequencer's ports as MIDI inputs and outputs, beside the built-in synthesizer.
 * The system object opens one duplex client, which its ALSA outputs share for sending, while an
 * input opens a client of its own and reads it on its own thread. Opening a device makes a port of
 * the program's own and connects it to the chosen one. Outputs encode packed messages into
 * sequencer events, and inputs decode events back into the same packing, with the status in the
 * low byte.
 */
#include "sound/midi/devices/midi_system_alsa_p.h"

#include "core/task_result.h"
#include "sound/midi/devices/midi_output_fluidsynth.h"
#include "sound/midi/midi_logging_p.h"

#include <QtCore/QCoreApplication>

#include <alsa/asoundlib.h>

#include <poll.h>

namespace {

constexpr int InputPollMsecs = 100;

QString alsaError(const char *call, int code)
{
    return QStringLiteral("%1 returned %2, %3").arg(QLatin1String(call)).arg(code).arg(QString::fromLocal8Bit(snd_strerror(code)));
}

// The name is what the user chooses by; client and port together are the sequencer address that
// open() connects to.
struct PortEntry
{
    QString name;
    int client;
    int port;
};

// Other clients' ports that offer every capability asked, in the sequencer's order.
QList<PortEntry> listPorts(snd_seq_t *handle, int ownClient, unsigned int capabilities)
{
    QList<PortEntry> ports;
    snd_seq_client_info_t *clientInfo;
    snd_seq_port_info_t *portInfo;
    // These two live on the stack until the function returns, so they need no freeing and must not
    // be allocated inside the loops.
    snd_seq_client_info_alloca(&clientInfo);
    snd_seq_port_info_alloca(&portInfo);
    // Starting from -1 makes the query return the first client; each call then moves the info on
    // to the next. The ports below work in the same way.
    snd_seq_client_info_set_client(clientInfo, -1);
    while (snd_seq_query_next_client(handle, clientInfo) >= 0) {
        const int client = snd_seq_client_info_get_client(clientInfo);
        if (client == ownClient || client == SND_SEQ_CLIENT_SYSTEM)
            continue;
        snd_seq_port_info_set_client(portInfo, client);
        snd_seq_port_info_set_port(portInfo, -1);
        while (snd_seq_query_next_port(handle, portInfo) >= 0) {
            const unsigned int caps = snd_seq_port_info_get_capability(portInfo);
            // Each bit asked for must be there: a port that can be read but not subscribed to is
            // passed over. Ports marked NO_EXPORT do not want to be connected by others.
            if ((caps & capabilities) != capabilities || (caps & SND_SEQ_PORT_CAP_NO_EXPORT))
                continue;
            ports.append({ QString::fromUtf8(snd_seq_client_info_get_name(clientInfo)) + QLatin1Char(':')
                               + QString::fromUtf8(snd_seq_port_info_get_name(portInfo)),
                           client, snd_seq_port_info_get_port(portInfo) });
        }
    }
    return ports;
}

} // namespace

// Takes over the handle, which the destructor closes.
TAlsaSequencer::TAlsaSequencer(snd_seq_t *handle)
    : mHandle(handle)
    , mClient(snd_seq_client_id(handle))
{
    snd_seq_set_client_name(handle, clientName().toUtf8().constData());
}

TAlsaSequencer::~TAlsaSequencer()
{
    snd_seq_close(mHandle);
}

// Gives null where no sequencer can be opened; otherwise the caller owns the result.
TAlsaSequencer *TAlsaSequencer::open(int streams)
{
    snd_seq_t *handle = nullptr;
    const int error = snd_seq_open(&handle, "default", streams, 0);
    if (error < 0) {
        qCInfo(lcMidiDevices) << "No MIDI sequencer:" << alsaError("snd_seq_open", error);
        return nullptr;
    }
    return new TAlsaSequencer(handle);
}

QString TAlsaSequencer::clientName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Zentoria") : name;
}

// The sequencer is shared and not owned; it has to outlive this output, whose close() still uses
// the handle.
TMidiOutputAlsa::TMidiOutputAlsa(const QString &name, TAlsaSequencer *sequencer, int client, int port, QObject *parent)
    : TMidiOutput(name, parent)
    , mSequencer(sequencer)
    , mClient(client)
    , mPort(port)
{
}

TMidiOutputAlsa::~TMidiOutputAlsa()
{
    reset();
    close();
}

QString TMidiOutputAlsa::open()
{
    if (isOpen())
        return QString();
    clearSounding();
    snd_seq_t *handle = mSequencer->handle();
    // Capabilities are seen from the other side: the program sends, so others read from this port.
    mOwnPort = snd_seq_create_simple_port(handle, QStringLiteral("%1 out").arg(TAlsaSequencer::clientName()).toUtf8().constData(),
                                          SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
                                          SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    if (mOwnPort < 0)
        return alsaError("snd_seq_create_simple_port", mOwnPort);
    if (const int error = snd_seq_connect_to(handle, mOwnPort, mClient, mPort); error < 0) {
        snd_seq_delete_simple_port(handle, mOwnPort);
        // With -1 here and no coder, a later close() finds nothing to release.
        mOwnPort = -1;
        return alsaError("snd_seq_connect_to", error);
    }
    if (const int error = snd_midi_event_new(256, &mCoder); error < 0) {
        // The output is not open yet, but close() tests the port and the coder one by one, so it
        // also clears up a half-finished open.
        close();
        return alsaError("snd_midi_event_new", error);
    }
    snd_midi_event_no_status(mCoder, 1);
    setOpened(true);
    return QString();
}

void TMidiOutputAlsa::close()
{
    // Notes are ended while messages still pass, and before the lock below, which sendBytes()
    // takes itself.
    if (isOpen())
        allNotesOff();
    setOpened(false);
    std::lock_guard lock(mSending);
    if (mOwnPort >= 0) {
        snd_seq_disconnect_to(mSequencer->handle(), mOwnPort, mClient, mPort);
        snd_seq_delete_simple_port(mSequencer->handle(), mOwnPort);
        mOwnPort = -1;
    }
    if (mCoder) {
        snd_midi_event_free(mCoder);
        mCoder = nullptr;
    }
}

void TMidiOutputAlsa::reset()
{
    if (!isOpen())
        return;
    allNotesOff();
    for (int channel = 0; channel < 16; ++channel)
        sendShortMessage(quint32(0xB0 | channel) | 123u << 8); // All Notes Off, as a port reset does
}

void TMidiOutputAlsa::sendShortMessage(quint32 message)
{
    if (!isOpen())
        return;
    trackNote(message);
    const int status = int(message & 0xFF);
    QByteArray bytes(1, char(status));
    // Program change (0xC0) and channel pressure (0xD0) carry one data byte, as do 0xF1 and 0xF3,
    // and from 0xF4 up there is none. So 0x05C1 is sent as C1 05, and 0x643C90 as 90 3C 64. The
    // 0x7F masks keep a data byte from looking like a status.
    const bool oneByte = (status >= 0xC0 && status <= 0xDF) || status == 0xF1 || status == 0xF3;
    const bool statusOnly = status >= 0xF4;
    if (!statusOnly) {
        bytes.append(char((message >> 8) & 0x7F));
        if (!oneByte)
            bytes.append(char((message >> 16) & 0x7F));
    }
    sendBytes(bytes);
}

void TMidiOutputAlsa::sendLongMessage(const QByteArray &bytes)
{
    if (isOpen() && !bytes.isEmpty())
        sendBytes(bytes);
}

void TMidiOutputAlsa::sendBytes(const QByteArray &bytes)
{
    // The encoder keeps state between bytes, so only one message at a time may go through it.
    std::lock_guard lock(mSending);
    // Tested again under the lock, because close() may have freed the coder since the caller
    // looked at isOpen().
    if (!mCoder || mOwnPort < 0)
        return;
    snd_seq_event_t event;
    snd_seq_ev_clear(&event);
    // Drops what an unfinished message may have left in the encoder, so that it cannot run into
    // this one.
    snd_midi_event_reset_encode(mCoder);
    if (quint8(bytes.at(0)) == 0xF0) {
        // The event only points at the bytes. That is enough because it is sent before this
        // function returns, and it frees system exclusive messages from the encoder's 256-byte
        // buffer.
        snd_seq_ev_set_sysex(&event, bytes.size(), const_cast<char *>(bytes.constData()));
    } else if (snd_midi_event_encode(mCoder, reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size(), &event) <= 0
               || event.type == SND_SEQ_EVENT_NONE) {
        // The bytes did not make a complete event, as with a lone 0x90.
        return;
    }
    snd_seq_ev_set_source(&event, mOwnPort);
    // Addressed to the subscribers of the own port, which open() connected to the chosen port, and
    // delivered at once instead of through a queue.
    snd_seq_ev_set_subs(&event);
    snd_seq_ev_set_direct(&event);
    if (const int error = snd_seq_event_output_direct(mSequencer->handle(), &event); error < 0)
        qCWarning(lcMidiDevices) << alsaError("snd_seq_event_output_direct", error);
}

TMidiInputAlsa::TMidiInputAlsa(const QString &name, int client, int port, QObject *parent)
    : TMidiInput(name, parent)
    , mClient(client)
    , mPort(port)
{
}

TMidiInputAlsa::~TMidiInputAlsa()
{
    close();
}

QString TMidiInputAlsa::open()
{
    if (isOpen())
        return QString();
    // A client for each input keeps the events of one from arriving at the thread of another.
    mSequencer = TAlsaSequencer::open(SND_SEQ_OPEN_INPUT);
    if (!mSequencer)
        return tr("The MIDI sequencer is not available.");
    snd_seq_t *handle = mSequencer->handle();
    mOwnPort = snd_seq_create_simple_port(handle, QStringLiteral("%1 in").arg(TAlsaSequencer::clientName()).toUtf8().constData(),
                                          SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
                                          SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    // A negative port number is itself the error code, so one check below covers both calls.
    int error = mOwnPort;
    if (error >= 0)
        error = snd_seq_connect_from(handle, mOwnPort, mClient, mPort);
    if (error < 0) {
        // Closing the client also removes the port if it was made, so it is not deleted
        // separately.
        delete mSequencer;
        mSequencer = nullptr;
        mOwnPort = -1;
        return alsaError("snd_seq_connect_from", error);
    }
    setOpened(true);
    return QString();
}

void TMidiInputAlsa::close()
{
    if (!isOpen())
        return;
    // The thread reads from the sequencer's handle, so it must have ended before the sequencer is
    // deleted.
    stopRecording();
    delete mSequencer; // closing the client drops its port and connection
    mSequencer = nullptr;
    mOwnPort = -1;
    setOpened(false);
}

QString TMidiInputAlsa::startRecording()
{
    if (isRecording())
        return QString();
    if (!isOpen())
        return tr("The MIDI input is not open.");
    // The flag and the timer are set before the thread starts, since run() reads both.
    mStop = false;
    mSinceStarted.start();
    setRecording(true);
    mThread = std::thread([this] { run(); });
    return QString();
}

void TMidiInputAlsa::stopRecording()
{
    if (!isRecording())
        return;
    setRecording(false);
    mStop = true;
    // Waits for run() to return. It must not be called on the input's own thread, which cannot
    // join itself.
    if (mThread.joinable())
        mThread.join();
}

void TMidiInputAlsa::run()
{
    snd_seq_t *handle = mSequencer->handle();
    snd_midi_event_t *decoder = nullptr;
    if (snd_midi_event_new(TMidiInput::LongMessagePiece, &decoder) < 0)
        return;
    // Makes the decoder write the status byte for each event, even if it repeats the last one; the
    // packing below takes the first byte as the status.
    snd_midi_event_no_status(decoder, 1);
    const int count = snd_seq_poll_descriptors_count(handle, POLLIN);
    QList<pollfd> descriptors(count);
    snd_seq_poll_descriptors(handle, descriptors.data(), count, POLLIN);
    while (!mStop) {
        // A timeout or an interrupted wait goes back to the test of mStop.
        if (poll(descriptors.data(), nfds_t(count), InputPollMsecs) <= 0)
            continue;
        snd_seq_event_t *event = nullptr;
        while (!mStop && snd_seq_event_input(handle, &event) >= 0 && event) {
            // The own port accepts writes, so other clients can send to it too.
            if (event->source.client != mClient || event->source.port != mPort)
                continue; // only the connected port is heard
            const int msecs = int(mSinceStarted.elapsed());
            if (event->type == SND_SEQ_EVENT_SYSEX) {
                // The data belongs to the sequencer's input buffer, so it is copied before the
                // next event is read.
                deliverLong(QByteArray(static_cast<const char *>(event->data.ext.ptr), int(event->data.ext.len)), msecs);
                continue;
            }
            unsigned char bytes[16];
            const long length = snd_midi_event_decode(decoder, bytes, sizeof bytes, event);
            // Some events, such as notices of a connection, have no MIDI bytes.
            if (length <= 0)
                continue;
            quint32 message = 0;
            // The first byte goes lowest: 90 3C 64 becomes 0x643C90, the form sendShortMessage()
            // takes.
            for (long i = 0; i < std::min<long>(length, 3); ++i)
                message |= quint32(bytes[i]) << (8 * i);
            deliverShort(message, msecs);
        }
    }
    snd_midi_event_free(decoder);
}

TMidiSystemAlsa::TMidiSystemAlsa(const TSynthesizerSettings &settings, QObject *parent)
    : TMidiSystem(parent)
    , mSequencer(TAlsaSequencer::open(SND_SEQ_OPEN_DUPLEX))
{
    // Being set is enough, whatever the value, even an empty one.
    if (qEnvironmentVariableIsSet("DISABLE_FLUIDSYNTH"))
        return;
    // Fonts named in the settings are not looked up here; a missing one is reported by
    // loadSoundFonts(). With neither named nor built-in fonts, no synthesizer is listed.
    if (!settings.soundFonts.isEmpty() || TMidiOutputFluidsynth::builtInSoundFontsExist())
        mSynthesizer = new TMidiOutputFluidsynth(tr("Built-in synthesizer"), settings);
}

TMidiSystemAlsa::~TMidiSystemAlsa()
{
    // The devices go before the sequencer, because closing an ALSA output still uses its handle.
    // The base destructor then finds both lists empty.
    clearInputs();
    clearOutputs(nullptr); // the synthesizer too
    mSynthesizer = nullptr;
    delete mSequencer;
}

void TMidiSystemAlsa::refreshInputs()
{
    // The old input objects are deleted, so pointers to them end with each refresh.
    clearInputs();
    if (!mSequencer)
        return;
    // An input for the program is a port that others may read from and subscribe to.
    for (const PortEntry &port : listPorts(mSequencer->handle(), mSequencer->client(), SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ))
        mInputs.append(new TMidiInputAlsa(port.name, port.client, port.port));
}

void TMidiSystemAlsa::refreshOutputs()
{
    // The synthesizer survives the refresh with its loaded fonts and stays first, ahead of the
    // ports found below.
    clearOutputs(mSynthesizer);
    if (mSynthesizer)
        mSynthesizer->restartAudioDriver(false);
    if (!mSequencer)
        return;
    for (const PortEntry &port : listPorts(mSequencer->handle(), mSequencer->client(), SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE))
        mOutputs.append(new TMidiOutputAlsa(port.name, mSequencer, port.client, port.port));
}

bool TMidiSystemAlsa::prepareSynthesizer(TTaskResult &result)
{
    // Having no synthesizer counts as success, and the result is then left untouched.
    return !mSynthesizer || mSynthesizer->loadSoundFonts(result);
}
