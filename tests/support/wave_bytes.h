#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QIODevice>

// A WAV file of 16-bit mono samples (little-endian PCM) at the rate.
inline QByteArray monoWaveBytes(const QByteArray &samples, quint32 rate)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << rate << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples.size());
    out.writeRawData(samples.constData(), int(samples.size()));
    return bytes;
}

// One second of silence at 8 kHz.
inline QByteArray silentWaveBytes()
{
    const quint32 rate = 8000;
    return monoWaveBytes(QByteArray(int(rate * 2), '\0'), rate);
}
