/*
 * Turns the bytes of a notation document into something playable and something storable. open
 * tells the format from the first bytes or the root element, loads a score, cuts it to the
 * requested range and derives from it the bar count, the native bytes and the MIDI data with its
 * length. encode then only writes the native bytes that open kept, so open has to succeed first.
 */
#include "notation/io/notation_source.h"

#include "core/task_result.h"
#include "notation/model/notation_score.h"
#include "sound/midi/midi_play_parts.h"

#include <QtCore/QBuffer>
#include <QtCore/QXmlStreamReader>

namespace {

const QByteArray NativeMagic("KDML");
const QByteArray ZipMagic("PK\x03\x04", 4);

// The name of the first element of XML text; empty for anything else.
QString rootElement(const QByteArray &bytes)
{
    QXmlStreamReader xml(bytes);
    // atEnd also turns true on a parse error, so binary data ends the loop. A document cut off
    // after its root tag still gives the name, which lets recognises work on just the head of a
    // file.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return xml.name().toString();
    }
    return QString();
}

} // namespace

bool TNotationSource::recognises(const QByteArray &head)
{
    if (head.startsWith(NativeMagic) || head.startsWith(ZipMagic))
        return true;
    const QString root = rootElement(head);
    return root == QLatin1String("notation") || root == QLatin1String("score-partwise");
}

bool TNotationSource::open(TTaskResult *result)
{
    // A device that is already open is read from its current position; otherwise it is opened
    // here.
    if (!mDevice || (!mDevice->isOpen() && !mDevice->open(QIODevice::ReadOnly))) {
        result->setError(tr("Unable to open notation source for reading."), TErrorTypeNS::etGeneralError);
        return false;
    }
    const QByteArray bytes = mDevice->readAll();
    TNotationScore score;
    QString error;
    // A key without tonality: the score plays in its own key, whatever its mode.
    TKey ownKey;
    ownKey.keyTonality = TTonalityNS::tonNone;
    if (bytes.startsWith(ZipMagic)) {
        QBuffer buffer;
        buffer.setData(bytes);
        error = score.MusicXmlMxlLoad(&buffer, ownKey);
    } else if (!bytes.startsWith(NativeMagic) && rootElement(bytes) == QLatin1String("score-partwise")) {
        error = score.MusicXmlLoadData(bytes, ownKey);
    } else {
        // Everything not taken above comes here, unrecognised data included.
        error = score.LoadData(bytes);
    }
    // Taken before the error test, so the warnings are kept for a failed import too.
    mWarnings = score.importWarnings;
    if (!error.isEmpty()) {
        result->setError(error, TErrorTypeNS::etGeneralError);
        return false;
    }
    // The cut comes before the bars are counted and the MIDI parts are built, so both cover only
    // the requested range.
    score.ExtractApply(mStartPos, mEndPos, mStartBeat, mEndAfterBeat, false);
    mBarCount = score.BarCountFull();
    // Data already in the native form is written back as it came.
    mNative = bytes.startsWith(NativeMagic) ? bytes : score.SaveData(true);

    TMidiPlayParts parts;
    score.SMFBuild(parts, -1, false);
    mSmf.reset();
    mSmf.setParts(parts);
    mStartIndex = 0;
    mLengthMs = mSmf.durationMsecs();
    return true;
}

bool TNotationSource::encode(QIODevice *output, TTaskResult *result)
{
    // A short write counts as a failure, just like an error return of -1.
    if (output->write(mNative) != mNative.size()) {
        result->setError(tr("Unable to write the notation."), TErrorTypeNS::etGeneralError, output->errorString());
        return false;
    }
    result->clear();
    return true;
}
