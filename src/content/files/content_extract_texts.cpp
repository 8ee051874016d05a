/*
 * Turns an extract's stored numbers into readable texts and takes over the facts of a media source
 * on import. What startPos and endPos mean depends on the owning file's media type: milliseconds
 * for audio, MIDI and video, width and height for images, bars for notation. The file is reached
 * through the weak link, and a neutral answer is given once it is gone. The length of the whole
 * comes from the file's durationMs, which is the endPos of the default extract, so changing that
 * extract also alters the texts of its siblings.
 */
#include "content/files/content_extract.h"

#include "content/files/content_file.h"
#include "content/music/key.h"
#include "content/music/note_desc.h"
#include "content/music/note_name.h"
#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"
#include "sound/media/media_source.h"

namespace {

bool isNote(int noteName)
{
    // Negative numbers count as no note; updateFromMediaSource stores -1 for atonal music.
    return noteName >= 0 && noteName != TNoteNameNS::nnNone;
}

} // namespace

QString TContentExtract::timeText(int milliseconds)
{
    // Minutes do not roll over into hours, so 3600000 gives "60:00". 83450 gives 1 minute, 23
    // seconds and a remainder of 450, hence "1:23.450".
    QString text = QStringLiteral("%1:%2").arg(milliseconds / 60000).arg((milliseconds % 60000) / 1000, 2, 10,
                                                                          QLatin1Char('0'));
    if (milliseconds % 1000 > 0)
        text += QStringLiteral(".%1").arg(milliseconds % 1000, 3, 10, QLatin1Char('0'));
    return text;
}

QString TContentExtract::rangeText(int mediaType, int wholeLength, bool isDefault, int startPos, int endPos,
                                   int startBeat, int endAfterBeat)
{
    switch (mediaType) {
    case cmtAudio:
    case cmtMidi:
    case cmtVideo: {
        const QString whole = wholeLength == 0 ? tr("all, length unknown") : tr("all %1").arg(timeText(wholeLength));
        if (isDefault)
            return whole;
        // With an unknown length of 0 no end position lies below it, so the range reads as running
        // to the end. With a length of 180000, the positions 0 and 60000 give "from beginning to
        // 1:00".
        if (startPos != 0) {
            if (endPos < wholeLength)
                return tr("from %1 to %2").arg(timeText(startPos), timeText(endPos));
            return tr("from %1 to end").arg(timeText(startPos));
        }
        if (endPos < wholeLength)
            return tr("from beginning to %1").arg(timeText(endPos));
        return whole;
    }
    case cmtImage:
        if (startPos < 1 || endPos < 1)
            return tr("size unknown");
        return tr("width %1, height %2").arg(startPos).arg(endPos);
    case cmtNotation: {
        QString whole;
        if (wholeLength == 0)
            whole = tr("all, length unknown");
        else if (wholeLength == 1)
            whole = tr("all, %1 bar").arg(wholeLength);
        else
            whole = tr("all, %1 bars").arg(wholeLength);
        if (isDefault)
            return whole;
        // A startPos of 0 means from the beginning, anacrusis included. When endPos is 0 as well,
        // endAfterBeat decides: above 0 it is the anacrusis alone.
        if (startPos == 0) {
            if (endPos == 0 && startBeat == 0 && endAfterBeat == 0)
                return whole;
            if (endPos == 0 && endAfterBeat > 0)
                return tr("only the anacrusis bar");
            if (endAfterBeat != 0)
                return tr("from beginning to end of bar %1, beat %2").arg(endPos).arg(endAfterBeat);
            return tr("from beginning to end of bar %1").arg(endPos);
        }
        // Here an endPos and endAfterBeat of 0 mean an open end. Beat 1 is the start of the bar,
        // so a start beat is named only when it is above 1.
        if (endPos == 0 && endAfterBeat == 0) {
            if (startBeat > 1)
                return tr("from bar %1, beat %2 to the end").arg(startPos).arg(startBeat);
            return tr("from bar %1 to the end").arg(startPos);
        }
        if (startBeat > 1 && endAfterBeat != 0)
            return tr("from bar %1, beat %2 to end of bar %3, beat %4")
                .arg(startPos)
                .arg(startBeat)
                .arg(endPos)
                .arg(endAfterBeat);
        if (startBeat > 1)
            return tr("from bar %1, beat %2 to end of bar %3").arg(startPos).arg(startBeat).arg(endPos);
        if (endAfterBeat != 0)
            return tr("from bar %1 to end of bar %2, beat %3").arg(startPos).arg(endPos).arg(endAfterBeat);
        return tr("from bar %1 to end of bar %2").arg(startPos).arg(endPos);
    }
    default:
        return {};
    }
}

int TContentExtract::wholeLength() const
{
    const auto owner = contentFile();
    return owner ? owner->durationMs() : 0;
}

QString TContentExtract::rangeText(int mediaType) const
{
    return rangeText(mediaType, wholeLength(), isDefault, startPos, endPos, startBeat, endAfterBeat);
}

int TContentExtract::barCount() const
{
    const auto owner = contentFile();
    if (!owner || owner->mediaType != cmtNotation)
        return 0;
    const int whole = owner->durationMs();
    if (isDefault || (startPos == 0 && startBeat == 0 && endPos == 0 && endAfterBeat == 0))
        return whole;
    if (startPos == 0) {
        if (endPos != 0)
            return endPos;
        return endAfterBeat > 0 ? 1 : whole;
    }
    // An open end takes the last bar of the whole. Both end bars count, hence the added 1: bars 5
    // to 8 make 4, and bar 5 to the open end of a 20-bar piece makes 16.
    const int endBar = (endPos == 0 && endAfterBeat == 0) ? whole : endPos;
    return endBar - startPos + 1;
}

QString TContentExtract::check() const
{
    const auto owner = contentFile();
    return owner ? owner->title() : tr("Extract with no file.");
}

QSize TContentExtract::imageSize() const
{
    const auto owner = contentFile();
    if (owner && owner->mediaType == cmtImage)
        return QSize(startPos, endPos);
    return QSize();
}

QString TContentExtract::imageSizeText() const
{
    const auto owner = contentFile();
    if (owner && owner->mediaType == cmtImage)
        return QLatin1String("  ") + QString::number(startPos) + QLatin1Char('x') + QString::number(endPos) +
               QLatin1String("px  ");
    return QLatin1String("  ") + summaryText() + QLatin1String("  ");
}

QString TContentExtract::keyPart(bool blankForModes) const
{
    if (startTonality == 0)
        return tr("Atonal");
    QString tonality = TTonalityData::instance().item(startTonality).displayName();
    // summaryText asks for these two codes to be left unnamed; without a tonic note the result is
    // then empty and summaryText drops the key.
    if (blankForModes && (startTonality == 11 || startTonality == 12))
        tonality.clear();
    if (isNote(startTonicNote))
        return TNoteDesc::name(startTonicNote) + QLatin1Char(' ') + tonality;
    return tonality;
}

QString TContentExtract::keyText() const
{
    return keyPart(false);
}

QString TContentExtract::lengthText() const
{
    const auto owner = contentFile();
    if (!owner)
        return tr("N/A");
    switch (owner->mediaType) {
    case cmtAudio:
    case cmtMidi:
    case cmtVideo: {
        int length = owner->durationMs();
        // The end is cut to the file's length before subtracting: in a file of 180000 ms, an
        // extract from 60000 to 200000 lasts 120000 ms.
        if (!isDefault)
            length = std::min(endPos, length) - startPos;
        return minutesSecondsText(length);
    }
    case cmtNotation: {
        const int bars = barCount();
        return QString::number(bars) + TContentFile::lengthUnitText(bars == 1);
    }
    default:
        return tr("N/A");
    }
}

QString TContentExtract::summaryText() const
{
    QString text = lengthText() + QStringLiteral(", ") + TTimeSigData::timeSigName(startTimeSig);
    const QString key = keyPart(true);
    if (!key.isEmpty())
        text += QStringLiteral(", ") + key;
    return text;
}

void TContentExtract::updateFromMediaSource(TMediaSource &source)
{
    // Marks the record only on a real change, so values that already match leave it unmodified.
    auto change = [this](int &field, int value) {
        if (field != value) {
            field = value;
            setModified();
        }
    };
    change(endPos, source.durationMsecs());
    int value = 0;
    if (source.metadataInt(TMediaSource::MetaKeyTonality, &value))
        change(startTonality, value);
    if (source.metadataInt(TMediaSource::MetaKeySignature, &value))
        change(startKeySig, value);
    // The tonic is derived from the tonality and key signature just taken over, so this must
    // follow both. Tonalities other than 0, 1 and 2 keep the tonic they had.
    if (startTonality == 1 || startTonality == 2)
        change(startTonicNote,
               TKey::fromSignedAccidentals(startKeySig, TTonalityNS::TTonality(startTonality)).tonicNoteName());
    else if (startTonality == 0)
        change(startTonicNote, -1);
    change(startTempo, source.metadataInt(TMediaSource::MetaTempo, &value) ? value : 0);
    change(startTimeSig, source.metadataInt(TMediaSource::MetaTimeSig, &value) ? value : 8);
    const auto owner = contentFile();
    if (!owner)
        return;
    QString text;
    if (source.metadataText(6, &text))
        owner->setTitle(text);
    if (source.metadataText(8, &text) && owner->copyright.text() != text) {
        owner->copyright.setText(text);
        owner->setModified();
    }
}
