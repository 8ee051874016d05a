#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QStringList>

class TWaveInput;
class TWaveOutput;

// The process-wide lists of wave inputs and outputs, with the device the system prefers
// of each kind. Devices that come and go are reported twice: first with an empty name
// (holders let go of the device objects, which the rebuild deletes), then with the name.
class TWaveSystem : public QObject
{
    Q_OBJECT

public:
    // Created on first use over ALSA.
    static TWaveSystem *instance();
    // Ends the device notifications and destroys the system with every device object.
    static void shutdown();

    ~TWaveSystem() override;

    virtual void refreshInputs() = 0;
    virtual void refreshOutputs() = 0;
    // The names of the devices present now; the lists are not touched.
    virtual QStringList enumerateInputNames() = 0;
    virtual QStringList enumerateOutputNames() = 0;

    QStringList inputDeviceNames() const;
    QStringList outputDeviceNames() const;
    const QList<TWaveInput *> &inputs() const { return mInputs; }
    const QList<TWaveOutput *> &outputs() const { return mOutputs; }
    int defaultInputIndex() const { return mDefaultInputIndex; }
    int defaultOutputIndex() const { return mDefaultOutputIndex; }

Q_SIGNALS:
    void waveOutDeviceChanged(QString name, bool isAdded);
    void waveInDeviceChanged(QString name, bool isAdded);
    void audioHardwareNameChanged(bool isInput, QString oldName, QString newName);
    // May be emitted from any thread; the lists are compared in the system's thread.
    void signalAudioHardwareChanged();

protected:
    explicit TWaveSystem(QObject *parent = nullptr);

    void clearInputs();
    void clearOutputs();

    QList<TWaveInput *> mInputs;
    QList<TWaveOutput *> mOutputs;
    int mDefaultInputIndex = -1;
    int mDefaultOutputIndex = -1;

private Q_SLOTS:
    void AudioHardwareChanged();

private:
    QMetaObject::Connection mChangeConnection;
};
