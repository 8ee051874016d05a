#pragma once

#include <QtWidgets/QWidget>

class QSpinBox;
class TNotationDuration;

// A tempo stored with a question or a setting, shown as the beat note of a time
// signature, "=" and the beats per minute.
class TTempoInput : public QWidget
{
    Q_OBJECT

public:
    explicit TTempoInput(QWidget *parent = nullptr);

    void setTempo(int timeSigNum, int tempo);
    int value() const;
    TNotationDuration *beatNote() const { return mBeatNote; }

Q_SIGNALS:
    void tempoChanged(int value);

private:
    QSpinBox *mTempo;
    TNotationDuration *mBeatNote;
};
