/*
 * Reduces a signal to a fixed number of points, each holding the highest and lowest sample of its
 * stretch, and stores them as XML or restores them. computeFromSource and readContent both fill
 * the peaks, the signal's length and rate, the frames per point and the overall extremes. The
 * conversions and range queries at the end rely on those values. A short signal is kept as one
 * value per frame, with equal upper and lower peaks, and is written in a plainer form.
 */
#include "sound/analysis/wave_envelope.h"

#include "core/task_result.h"
#include "sound/analysis/wave_envelope_logging_p.h"
#include "sound/media/pcm_source.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>

#include <cfloat>
#include <cmath>

Q_LOGGING_CATEGORY(lcWaveEnvelope, "kd.wave_envelope")

namespace {

const QString kElement = QStringLiteral("WaveEnvelope");
// Start values for the searches, chosen so that the first sample replaces them. A stretch without
// frames leaves the overall extremes unchanged.
constexpr float kNoMaximum = -1e10f;
constexpr float kNoMinimum = 1e10f;

QString tr(const char *text)
{
    return QCoreApplication::translate("TWaveEnvelope", text);
}

// The element's text or CDATA; the reader ends on the element's end.
QPair<QString, bool> readPeakText(QXmlStreamReader &reader)
{
    QString text;
    bool cdata = false;
    // The reader may deliver the text in several pieces, so they are joined; one CDATA piece marks
    // the whole as encoded.
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::Characters) {
            if (reader.isCDATA())
                cdata = true;
            text += reader.text();
        } else if (token == QXmlStreamReader::EndElement) {
            break;
        } else if (token == QXmlStreamReader::StartElement) {
            // Steps over a nested element as a whole, so that its end is not taken for the end of
            // this one.
            reader.skipCurrentElement();
        }
    }
    return {text, cdata};
}

} // namespace

TWaveEnvelope::TWaveEnvelope()
    : TWaveEnvelope(1000)
{
}

TWaveEnvelope::TWaveEnvelope(int points)
    : TDerivedDataItem(QStringLiteral("waveenv"))
    , mUpperPeaks(std::max(points, 0), 0.0f)
    , mLowerPeaks(std::max(points, 0), 0.0f)
    , mEnvelopeLength(std::max(points, 0))
{
}

void TWaveEnvelope::computeFromSource(TPcmSource &source, bool mixChannels)
{
    TTaskResult result;
    source.open(&result);
    source.seek(&result);
    mOriginalSignalLength = qint32(source.frameCount());
    mOriginalSamplingRate = source.sampleRate();
    // Frames per point: 441000 frames over 1000 points give 441. Without points the factor is 0,
    // which leads into the branch below.
    mSubSamplingFactor = mEnvelopeLength > 0 ? float(mOriginalSignalLength) / float(mEnvelopeLength) : 0.0f;
    mMinValue = kNoMinimum;
    mMaxValue = kNoMaximum;
    mSingleValued = false;

    // At two frames per point or fewer, an upper and a lower peak would take as many values as the
    // frames themselves. Each frame then becomes a point: 1500 frames for 1000 points give a
    // factor of 1.5 and so 1500 points.
    if (mSubSamplingFactor <= 2) {
        mEnvelopeLength = mOriginalSignalLength;
        mUpperPeaks.fill(0.0f, mEnvelopeLength);
        mLowerPeaks.fill(0.0f, mEnvelopeLength);
        mSubSamplingFactor = 1;
        mSingleValued = true;
        for (qint32 i = 0; i < mEnvelopeLength; ++i) {
            TTaskResult readResult;
            source.read(&readResult);
            const float s = source.frame().isEmpty() ? 0.0f : source.frame().first();
            mUpperPeaks[i] = s;
            mLowerPeaks[i] = s;
            mMinValue = std::min(mMinValue, s);
            mMaxValue = std::max(mMaxValue, s);
        }
        return;
    }

    bool ended = false;
    for (qint32 j = 0; j < mEnvelopeLength; ++j) {
        // Each end is computed from the index rather than added up, so rounding errors don't
        // accumulate. A factor of 2.5 gives ends at 3, 5 and 8, that is stretches of 3, 2 and 3
        // frames.
        const qint64 end = std::min<qint64>(qint64(std::floor(double((j + 1) * mSubSamplingFactor) + 0.5)),
                                            mOriginalSignalLength);
        float high = kNoMaximum;
        float low = kNoMinimum;
        while (!ended && qint64(source.position()) < end) {
            TTaskResult readResult;
            if (!source.read(&readResult)) {
                // Stops reading for the remaining points as well, when the source gives fewer
                // frames than it announced.
                ended = true;
                break;
            }
            const QList<float> &frame = source.frame();
            float v = frame.isEmpty() ? 0.0f : frame.first();
            // Mixing takes the mean of all channels; otherwise the first channel stands for the
            // frame.
            if (mixChannels && frame.size() > 1) {
                float sum = 0;
                for (const float sample : frame)
                    sum += sample;
                v = sum / float(frame.size());
            }
            high = std::max(high, v);
            low = std::min(low, v);
        }
        mUpperPeaks[j] = high;
        mLowerPeaks[j] = low;
        mMaxValue = std::max(mMaxValue, high);
        mMinValue = std::min(mMinValue, low);
    }
}

bool TWaveEnvelope::writeContent(QXmlStreamWriter &writer, TTaskResult &result) const
{
    writer.writeStartElement(kElement);
    writer.writeAttribute(QStringLiteral("version"), QString::number(kVersion));
    writer.writeTextElement(QStringLiteral("OriginalSamplingRate"), QString::number(mOriginalSamplingRate));
    writer.writeTextElement(QStringLiteral("OriginalSignalLength"), QString::number(mOriginalSignalLength));
    writer.writeTextElement(QStringLiteral("EnvelopeLength"), QString::number(mEnvelopeLength));
    writer.writeStartElement(QStringLiteral("WavePeaksUpper"));
    // No lower peaks are written here, and readContent takes their absence as the sign of a
    // single-valued envelope. Values are stored in thousandths with two decimals, so 0.5 becomes
    // "500.00,".
    if (mSingleValued) {
        QString text;
        text.reserve(mUpperPeaks.size() * 8);
        for (const float value : mUpperPeaks)
            text += QString::number(double(value) * 1000.0, 'f', 2) + QLatin1Char(',');
        writer.writeCharacters(text);
        writer.writeEndElement();
    } else {
        // CDATA tells the reader that the peaks are encoded and not plain numbers. The 1 or -1
        // given here must match the one given to decodePeaks.
        writer.writeCDATA(encodePeaks(mUpperPeaks, 1));
        writer.writeEndElement();
        writer.writeStartElement(QStringLiteral("WavePeaksLower"));
        writer.writeCDATA(encodePeaks(mLowerPeaks, -1));
        writer.writeEndElement();
    }
    writer.writeEndElement();
    // The result is touched only on failure, so an error it already carried still makes the method
    // return false.
    if (writer.hasError())
        result.setError(QStringLiteral("XML error on write"), TErrorTypeNS::etGeneralError);
    return result.isOk();
}

bool TWaveEnvelope::readContent(QXmlStreamReader &reader, TTaskResult &result)
{
    // The length this object has now is the one the entry must match. It is kept aside because the
    // EnvelopeLength element overwrites the member.
    const qint32 requested = mEnvelopeLength;
    if (!reader.readNextStartElement() || reader.name() != kElement) {
        // Keeps the parser's own error if there is one. Failed checks are raised on the reader
        // too, so a single hasError test stops the loop below and yields the message.
        if (!reader.hasError())
            reader.raiseError(tr("Missing content element ") + kElement);
    } else {
        const int version = reader.attributes().value(QStringLiteral("version")).toInt();
        qCDebug(lcWaveEnvelope) << reader.name() << "version" << version;
        if (version != kVersion)
            reader.raiseError(tr("cached wave envelope data is incompatible version."));
    }

    // A copy of the whole object, taken before anything is changed, to restore it if the read
    // fails.
    const TWaveEnvelope saved = *this;
    // Only what the entry holds counts: peaks it lacks must not be taken from before.
    mUpperPeaks.clear();
    mLowerPeaks.clear();
    // Holds until an element with lower or combined peaks turns up.
    mSingleValued = true;
    while (!reader.hasError() && reader.readNextStartElement()) {
        const QStringView name = reader.name();
        qCDebug(lcWaveEnvelope) << name;
        if (name == QLatin1String("SubSamplingFactor")) {
            // Read only to move past it; the factor is derived from the two lengths below.
            reader.readElementText();
        } else if (name == QLatin1String("OriginalSamplingRate")) {
            mOriginalSamplingRate = reader.readElementText().toUInt();
        } else if (name == QLatin1String("OriginalSignalLength")) {
            // Text that is not a number gives 0, and the cap keeps the signed value from turning
            // negative.
            mOriginalSignalLength = qint32(std::min<uint>(reader.readElementText().toUInt(), INT32_MAX));
        } else if (name == QLatin1String("EnvelopeLength")) {
            mEnvelopeLength = qint32(std::min<uint>(reader.readElementText().toUInt(), INT32_MAX));
            if (requested >= 1 && mEnvelopeLength != requested)
                reader.raiseError(tr("cached wave envelope data not of required length"));
        } else if (name == QLatin1String("WavePeaksUpper")) {
            const auto [text, cdata] = readPeakText(reader);
            mUpperPeaks = cdata ? decodePeaks(text, 1) : stringToArray(text);
        } else if (name == QLatin1String("WavePeaksLower")) {
            mSingleValued = false;
            const auto [text, cdata] = readPeakText(reader);
            mLowerPeaks = cdata ? decodePeaks(text, -1) : stringToArray(text);
        } else if (name == QLatin1String("WavePeaksCombined")) {
            mSingleValued = false;
            const auto [text, cdata] = readPeakText(reader);
            // One element supplies both arrays, so no separate lower peaks are needed.
            std::tie(mUpperPeaks, mLowerPeaks) = decodeCombinedPeaks(text);
        } else {
            reader.skipCurrentElement();
        }
    }

    result = TTaskResult();
    if (reader.hasError()) {
        // The number of peaks actually decoded must match, not just the stated length. A required
        // length above 0 also keeps the division below from dividing by zero.
        result.setError(reader.errorString(), TErrorTypeNS::etGeneralError);
    } else if (requested > 0 && mUpperPeaks.size() == requested
               && (mSingleValued || mLowerPeaks.size() == requested)) {
        mEnvelopeLength = qint32(mUpperPeaks.size());
        mSubSamplingFactor = float(mOriginalSignalLength) / float(mEnvelopeLength);
        qCDebug(lcWaveEnvelope) << "TWaveEnvelope::readContent : siglen " << mOriginalSignalLength << " samprate "
                                << mOriginalSamplingRate << " envlen " << mEnvelopeLength << " subsampmult "
                                << mSubSamplingFactor;
        mMaxValue = FLT_MIN;
        for (const float value : std::as_const(mUpperPeaks))
            mMaxValue = std::max(mMaxValue, value);
        // Gives lowerAt and lowerMinimum valid data for an envelope that has only one array.
        if (mSingleValued)
            mLowerPeaks = mUpperPeaks;
        mMinValue = FLT_MAX;
        for (const float value : std::as_const(mLowerPeaks))
            mMinValue = std::min(mMinValue, value);
    } else {
        result.setError(tr("No Wave Envelope Data of required length %1 found").arg(requested),
                        TErrorTypeNS::etGeneralError);
    }
    if (!result.isOk()) {
        qCDebug(lcWaveEnvelope) << "TWaveEnvelope::readContent - error on read, ";
        *this = saved;
    }
    // Must come after the restore, which brings back the old valid flag too. After a failed read
    // the old data are there, but the item counts as invalid.
    setValid(result.isOk());
    return isValid();
}

int TWaveEnvelope::pointToMsecs(int point) const
{
    if (mOriginalSamplingRate == 0)
        return 0;
    // With 441 frames per point at 44100 Hz, point 100 lies at 100 * 441 / 44100 * 1000 = 1000 ms.
    const float msecs = float(point) * mSubSamplingFactor / float(mOriginalSamplingRate) * 1000.0f;
    return int(std::floor(double(msecs) + 0.5));
}

int TWaveEnvelope::pointToSample(int point) const
{
    const float frames = float(point) * mSubSamplingFactor;
    // Rounds as computeFromSource does, so at a factor of 2.5 point 3 gives frame 8, where the
    // stretch of point 2 ended. The cap is applied before the conversion to int, which therefore
    // cannot overflow upwards.
    return int(std::min<double>(std::floor(double(frames) + 0.5), mOriginalSignalLength));
}

int TWaveEnvelope::msecsToSample(int msecs) const
{
    // Rounds to the nearest frame, 500 ms at 44100 Hz being 22050, and stops at the end of the
    // signal.
    return std::min(int(float(mOriginalSamplingRate) * float(msecs) / 1000.0f + 0.5f), int(mOriginalSignalLength));
}

int TWaveEnvelope::sampleToPoint(int frame) const
{
    // Truncates to the point whose stretch holds the frame: frame 7 at a factor of 2.5 gives 2.
    // The result can equal mEnvelopeLength, one past the last point, where upperAt and lowerAt
    // return 0.
    return std::min(mSubSamplingFactor > 0 ? int(float(frame) / mSubSamplingFactor) : 0, int(mEnvelopeLength));
}

int TWaveEnvelope::sampleToMsecs(int frame) const
{
    if (mOriginalSamplingRate == 0)
        return 0;
    return int(float(frame) * 1000.0f / float(mOriginalSamplingRate) + 0.5f);
}

float TWaveEnvelope::upperAt(int point) const
{
    return point >= 0 && point < mUpperPeaks.size() ? mUpperPeaks.at(point) : 0.0f;
}

float TWaveEnvelope::lowerAt(int point) const
{
    return point >= 0 && point < mLowerPeaks.size() ? mLowerPeaks.at(point) : 0.0f;
}

float TWaveEnvelope::upperMaximum(int from, int to) const
{
    // Covers the points from up to but not including to, clipped to the array. An empty range
    // returns the lowest value of the whole signal.
    float result = mMinValue;
    const int end = std::min<qsizetype>(to, mUpperPeaks.size());
    for (int i = std::max(from, 0); i < end; ++i)
        result = std::max(result, mUpperPeaks.at(i));
    return result;
}

float TWaveEnvelope::lowerMinimum(int from, int to) const
{
    // Mirrors upperMaximum: the search starts from the signal's highest value, which is also the
    // answer for an empty range.
    float result = mMaxValue;
    const int end = std::min<qsizetype>(to, mLowerPeaks.size());
    for (int i = std::max(from, 0); i < end; ++i)
        result = std::min(result, mLowerPeaks.at(i));
    return result;
}
