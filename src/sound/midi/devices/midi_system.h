#pragma once

#include "sound/midi/devices/synthesizer_settings.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QStringList>

class TMidiInput;
class TMidiOutput;
class TTaskResult;

// The process-wide lists of MIDI inputs and outputs. Ports are chosen by the position of
// their name in the lists.
class TMidiSystem : public QObject
{
    Q_OBJECT

public:
    // Created on first use with the platform's ports; settings for the synthesizer are
    // taken from setSynthesizerSettings() at that moment.
    static TMidiSystem *instance();
    static void shutdown();
    // Puts a system of the caller's choosing (a null one in tests) in place of the present
    // one, which is deleted; the system is taken over.
    static void install(TMidiSystem *system);
    static void setSynthesizerSettings(const TSynthesizerSettings &settings);
    static TSynthesizerSettings synthesizerSettings();

    ~TMidiSystem() override;

    QStringList inputDeviceNames() const;
    QStringList outputDeviceNames() const;
    const QList<TMidiInput *> &inputs() const { return mInputs; }
    const QList<TMidiOutput *> &outputs() const { return mOutputs; }

    virtual void refreshInputs() = 0;
    virtual void refreshOutputs() = 0;
    // Readies the synthesizer's sound fonts; run off the GUI thread.
    virtual bool prepareSynthesizer(TTaskResult &result) = 0;

protected:
    explicit TMidiSystem(QObject *parent = nullptr);

    void clearInputs();
    // Deletes the outputs but the one kept.
    void clearOutputs(TMidiOutput *keep);

    QList<TMidiInput *> mInputs;
    QList<TMidiOutput *> mOutputs;
};
