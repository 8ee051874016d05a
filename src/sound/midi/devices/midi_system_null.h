#pragma once

#include "sound/midi/devices/midi_system.h"

#include <functional>

// Named ports that sound and listen nowhere: recording outputs and scripted inputs. The
// output named as the synthesizer says it is one; preparing the synthesizer does what the
// owner says (succeeds without).
class TMidiSystemNull : public TMidiSystem
{
    Q_OBJECT

public:
    TMidiSystemNull(const QStringList &inputNames, const QStringList &outputNames,
                    const QString &synthesizerName = QString(), QObject *parent = nullptr);

    void refreshInputs() override;
    void refreshOutputs() override;
    bool prepareSynthesizer(TTaskResult &result) override;

    // Runs on the thread that prepares the synthesizer.
    void setPrepare(std::function<bool(TTaskResult &result)> prepare) { mPrepare = std::move(prepare); }
    int refreshOutputsCount() const { return mRefreshOutputs; }

private:
    QStringList mInputNames;
    QStringList mOutputNames;
    QString mSynthesizerName;
    std::function<bool(TTaskResult &)> mPrepare;
    int mRefreshOutputs = 0;
};
