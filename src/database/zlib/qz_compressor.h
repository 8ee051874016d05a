#pragma once

#include "database/zlib/qz_stream.h"

// Write-only device that deflates everything written to it into the device,
// as one zlib-wrapped stream completed when the compressor is closed.
class QZCompressor : public QZStream
{
    Q_OBJECT

public:
    explicit QZCompressor(QObject *parent = nullptr);
    ~QZCompressor() override;

    qint64 bytesAvailable() const override;
    qint64 bytesToWrite() const override;
    bool canReadLine() const override;
    void close() override;
    bool isSequential() const override;
    bool open(OpenMode mode) override;
    qint64 size() const override;

protected:
    virtual bool checkOpenMode(OpenMode mode);
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    void resetOutput();
    bool writeBuffer(qint64 count);

    int m_level = Z_DEFAULT_COMPRESSION;
};
