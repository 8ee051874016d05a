/*
 * Turns peak values into one-byte codes on a logarithmic scale and back, and packs the codes as
 * compressed Base64 text. Both decoders go through unpack, which gives no bytes for text it
 * refuses, so they then return empty lists. The comma-separated form is read on its own path.
 */
#include "sound/analysis/wave_envelope.h"

#include "sound/analysis/wave_envelope_logging_p.h"

#include <QtCore/QStringList>

#include <cmath>

namespace {

// No envelope holds more than 40000 points (two bytes each when combined), nor a single-
// valued one more than twice that: anything claiming more is not ours.
constexpr quint32 kMaxPackedBytes = 1u << 20;

QByteArray unpack(const QString &text)
{
    const QByteArray packed = QByteArray::fromBase64(text.trimmed().toLatin1());
    if (packed.size() < 4)
        return QByteArray();
    // qCompress puts the unpacked size in front as four big-endian bytes, so an oversized claim
    // can be refused before qUncompress allocates for it.
    const quint32 claimed = (quint32(quint8(packed[0])) << 24) | (quint32(quint8(packed[1])) << 16)
                            | (quint32(quint8(packed[2])) << 8) | quint32(quint8(packed[3]));
    if (claimed > kMaxPackedBytes)
        return QByteArray();
    return qUncompress(packed);
}

} // namespace

int TWaveEnvelope::magnitudeToCode(float magnitude)
{
    // The negated test sends NaN to 0 too, along with zero and negative magnitudes.
    if (!(magnitude > 0))
        return 0;
    // Magnitude 0.1 gives 255 * ln 2 / ln 11 = 73.7, cut to 73, which codeToMagnitude turns back
    // into about 0.0987.
    const double code = 255.0 * std::log(10.0 * magnitude + 1.0) / std::log(11.0);
    return code >= 255 ? 255 : int(code);
}

float TWaveEnvelope::codeToMagnitude(int code)
{
    return float(0.1 * (std::pow(11.0, code / 255.0) - 1.0));
}

QByteArray TWaveEnvelope::encodePeakBytes(const QList<float> &values, int sign)
{
    QByteArray bytes(values.size(), Qt::Uninitialized);
    // The sign makes lower peaks positive before coding; a value on the other side of zero becomes
    // code 0.
    for (qsizetype i = 0; i < values.size(); ++i)
        bytes[i] = char(magnitudeToCode(float(sign) * values.at(i)));
    return bytes;
}

QString TWaveEnvelope::encodePeaks(const QList<float> &values, int sign)
{
    return QString::fromLatin1(qCompress(encodePeakBytes(values, sign), 9).toBase64());
}

QList<float> TWaveEnvelope::decodePeaks(const QString &text, int sign)
{
    const QByteArray bytes = unpack(text);
    QList<float> values(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        values[i] = float(sign) * codeToMagnitude(quint8(bytes.at(i)));
    return values;
}

QPair<QList<float>, QList<float>> TWaveEnvelope::decodeCombinedPeaks(const QString &text)
{
    const QByteArray bytes = unpack(text);
    // Upper and lower codes alternate; an odd last byte has no partner and is dropped.
    const qsizetype points = bytes.size() / 2;
    QList<float> upper(points);
    QList<float> lower(points);
    for (qsizetype i = 0; i < points; ++i) {
        upper[i] = codeToMagnitude(quint8(bytes.at(2 * i)));
        lower[i] = -codeToMagnitude(quint8(bytes.at(2 * i + 1)));
    }
    return {upper, lower};
}

QList<float> TWaveEnvelope::stringToArray(const QString &text)
{
    // Commas are counted, not parts: "500,250," splits into three parts but yields the two values
    // 0.5 and 0.25.
    qsizetype count = text.count(QLatin1Char(','));
    const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    qCDebug(lcWaveEnvelope) << "stringToArray, numElems " << count << "strings " << parts.size();
    if (parts.size() < count) {
        qCWarning(lcWaveEnvelope) << "** error in numElems";
        count = parts.size();
    }
    QList<float> values(count);
    for (qsizetype i = 0; i < count; ++i)
        values[i] = parts.at(i).trimmed().toFloat() / 1000.0f;
    return values;
}
