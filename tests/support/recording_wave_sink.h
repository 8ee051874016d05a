#pragma once

// A stage of the sample-block chain that keeps what reaches it, with the thread each call
// ran in. The test links the sound area.

#include "sound/wave/wave_buffer_signalling.h"

#include <QtCore/QThread>

class TRecordingSink : public TWaveBufferSignalling
{
public:
    QList<int> started;
    QList<TWaveMono> blocks;
    QList<int64_t> indices;
    int finished = 0;
    QList<QThread *> threads;

protected:
    void bufferingStartedIn(int rate, int size, int stepping) override
    {
        started = {rate, size, stepping};
        threads.append(QThread::currentThread());
    }
    void bufferingFinishedIn() override
    {
        ++finished;
        threads.append(QThread::currentThread());
    }
    void bufferIn(const TWaveMono &buffer, int64_t index) override
    {
        blocks.append(buffer);
        indices.append(index);
        threads.append(QThread::currentThread());
    }
};
