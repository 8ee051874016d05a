#pragma once

#include "sound/analysis/derived_data_item.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>

class TPcmSource;

// The drawing summary of a sound: the highest and lowest sample value at each of a fixed
// number of points across it, computed from a PCM source in one pass and cached on disk
// as derived data of type "waveenv".
class TWaveEnvelope : public TDerivedDataItem
{
public:
    static constexpr int kVersion = 4;

    TWaveEnvelope();
    explicit TWaveEnvelope(int points);
    TWaveEnvelope(const TWaveEnvelope &) = default;
    TWaveEnvelope &operator=(const TWaveEnvelope &) = default;

    void computeFromSource(TPcmSource &source, bool mixChannels);

    bool writeContent(QXmlStreamWriter &writer, TTaskResult &result) const override;
    bool readContent(QXmlStreamReader &reader, TTaskResult &result) override;

    int pointToMsecs(int point) const;
    int pointToSample(int point) const;
    int msecsToSample(int msecs) const;
    int sampleToPoint(int frame) const;
    int sampleToMsecs(int frame) const;

    float upperAt(int point) const;
    float lowerAt(int point) const;
    float upperMaximum(int from, int to) const;
    float lowerMinimum(int from, int to) const;

    const QList<float> &upperPeaks() const { return mUpperPeaks; }
    const QList<float> &lowerPeaks() const { return mLowerPeaks; }
    float minValue() const { return mMinValue; }
    float maxValue() const { return mMaxValue; }
    float subSamplingFactor() const { return mSubSamplingFactor; }
    quint32 originalSamplingRate() const { return mOriginalSamplingRate; }
    qint32 originalSignalLength() const { return mOriginalSignalLength; }
    qint32 envelopeLength() const { return mEnvelopeLength; }
    bool isSingleValued() const { return mSingleValued; }

    // One logarithmic code byte per value (sign +1 for upper peaks, -1 for lower).
    static QByteArray encodePeakBytes(const QList<float> &values, int sign);
    // The codes compressed (qCompress, level 9) as Base64 text.
    static QString encodePeaks(const QList<float> &values, int sign);
    // Empty when the text does not decode or claims more than the size cap.
    static QList<float> decodePeaks(const QString &text, int sign);
    static QPair<QList<float>, QList<float>> decodeCombinedPeaks(const QString &text);
    // Comma-terminated values times 1000, as the single-valued form writes them.
    static QList<float> stringToArray(const QString &text);
    static float codeToMagnitude(int code);
    static int magnitudeToCode(float magnitude);

private:
    QList<float> mUpperPeaks;
    QList<float> mLowerPeaks;
    float mMinValue = 0;
    float mMaxValue = 0;
    float mSubSamplingFactor = 0;
    quint32 mOriginalSamplingRate = 0;
    qint32 mOriginalSignalLength = 0;
    qint32 mEnvelopeLength = 0;
    bool mSingleValued = false;
};
