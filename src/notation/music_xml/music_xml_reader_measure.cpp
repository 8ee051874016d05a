// The MusicXML import of "measure": bars and measures for every staff of the part, the
// voices of a measure, and the moves in time by "backup" and "forward".

#include "notation/music_xml/music_xml_reader.h"

#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/model/notation_ticks.h"
#include "notation/music_xml/music_xml_types.h"
#include "notation/part/notation_part.h"
#include "notation/voice/notation_voice.h"

#include <algorithm>

bool TMusicXmlReader::hasAttribute(const QString &name) const
{
    return stream.attributes().hasAttribute(name);
}

void TMusicXmlReader::warn(const QString &message)
{
    const QString line = QStringLiteral("Line %1: %2").arg(stream.lineNumber()).arg(message);
    qCDebug(lcNotationMusicXml).noquote() << line;
    warningList.append(line);
}

int TMusicXmlReader::eventDivisions(const TNotationEvent *event) const
{
    const int length = durationToTicks(event->duration, event->dotCount, divisionsPerWhole);
    if (event->IsTuplet())
        return length * event->tupletRight / event->tupletLeft;
    return length;
}

bool TMusicXmlReader::partialBackupPad(TNotationVoice *voice, int voiceNumber)
{
    const TNotationVoice *previous = voiceMap.value(lastVoice);
    if (!previous) {
        fail(QStringLiteral("Backup partial with no previous voices."));
        return false;
    }
    // The running total already stands where the new voice starts.
    int remaining = totalDivisions;
    for (int i = 0; i < previous->Count() && remaining >= 1; ++i) {
        const TNotationEvent *event = previous->Event(i);
        const int length = eventDivisions(event);
        if (length == 0) {
            fail(QStringLiteral("Backup partial previous voice has event with duration=0."));
            return false;
        }
        if (length > remaining) {
            // The new voice starts while this event sounds: plain spacers fill the time up
            // to its start, when note values can make up that time.
            if (spacersAppend(voice, voiceNumber, remaining) > 0) {
                fail(QStringLiteral("Backup partial goes to middle of previous voice event, backup=%1, "
                                    "totalDivisions=%2, remainder=%3, eventDuration=%4.")
                         .arg(partialBackup)
                         .arg(totalDivisions + partialBackup)
                         .arg(remaining)
                         .arg(length));
                return false;
            }
            remaining = 0;
            break;
        }
        TNotationEvent *spacer = event->Clone(false);
        spacer->notes.Clear();
        spacer->rest = false;
        spacer->voiceIndex = voice->voiceIndex;
        voice->Append(spacer);
        voiceTicks[voiceNumber] += eventTicks(spacer);
        remaining -= length;
    }
    if (remaining >= 1) {
        fail(QStringLiteral("Backup partial previous voice, not enough events, backup=%1, totalDivisions=%2, "
                            "remaining=%3.")
                 .arg(partialBackup)
                 .arg(totalDivisions + partialBackup)
                 .arg(remaining));
        return false;
    }
    partialBackup = 0;
    return true;
}

int TMusicXmlReader::spacersAppend(TNotationVoice *voice, int voiceNumber, int divisions)
{
    // Longest first: a breve, then whole to 32nd notes, each as often as it fits.
    static constexpr int values[] = {5, 1, 2, 4, 8, 16, 32};
    for (const int value : values) {
        const qint64 length = value == 5 ? 2 * qint64(divisionsPerWhole)
                              : divisionsPerWhole % value == 0 ? divisionsPerWhole / value
                                                               : 0;
        while (length > 0 && divisions >= length) {
            auto *spacer = new TNotationEvent;
            spacer->duration = value;
            spacer->voiceIndex = voice->voiceIndex;
            voice->Append(spacer);
            voiceTicks[voiceNumber] += notationTicks(value);
            divisions -= int(length);
        }
    }
    return divisions;
}

int TMusicXmlReader::eventTicks(const TNotationEvent *event)
{
    const int length = notationTicks(event->duration, event->dotCount);
    if (event->IsTuplet())
        return int(qint64(length) * event->tupletRight / event->tupletLeft);
    return length;
}

int TMusicXmlReader::measureTicks() const
{
    return timeSig.beatType > 0 ? NotationWholeTicks * timeSig.beatCount / timeSig.beatType : NotationWholeTicks;
}

bool TMusicXmlReader::voiceFits(int voiceNumber, int duration, int ticks, const QString &what)
{
    // A voice whose notes run past the measure could not be written back: the export keeps
    // every voice, and the backups between them, within the measure's length. The check
    // is the same in one voice and in several, and it weighs the notes both as the file
    // times them and as the score holds them (a type may round its duration).
    const int voiceEnd = voiceTicks.value(voiceNumber);
    if (qint64(totalDivisions) + duration <= measureLength && qint64(voiceEnd) + ticks <= measureTicks())
        return true;
    const int position = std::max(totalDivisions, int(qint64(voiceEnd) * divisionsPerWhole / NotationWholeTicks));
    fail(QStringLiteral("%1 goes past the end of the measure, voice=%2, position=%3, duration=%4, measureLength=%5.")
             .arg(what)
             .arg(voiceNumber)
             .arg(position)
             .arg(duration)
             .arg(measureLength)
         + timeSigMissingNote());
    return false;
}

void TMusicXmlReader::readBackup()
{
    int duration = 0;
    while (readNextStartElement()) {
        if (stream.name() == QLatin1StringView("duration"))
            duration = durationRead();
        else
            skipCurrentElement();
    }
    if (stream.hasError())
        return;
    if (duration > totalDivisions) {
        fail(QStringLiteral("Backup goes too far, backup=%1, totalDivisions=%2.").arg(duration).arg(totalDivisions));
        return;
    }
    // The position moves back by the backup; a voice that starts short of the measure's
    // start is padded when its first note comes.
    totalDivisions -= duration;
    partialBackup = totalDivisions > 0 ? duration : 0;
}

void TMusicXmlReader::readForward()
{
    int duration = 0;
    int voiceNumber = 0;
    int staff = 1;
    while (readNextStartElement()) {
        const auto name = stream.name();
        if (name == QLatin1StringView("duration"))
            duration = durationRead();
        else if (name == QLatin1StringView("voice"))
            voiceNumber = elementInt(1, 10);
        else if (name == QLatin1StringView("staff"))
            staff = elementInt(1, partStaffCount);
        else
            skipCurrentElement();
    }
    if (stream.hasError())
        return;
    if (duration < 1) {
        fail(QStringLiteral("Missing duration."));
        return;
    }
    int value = 0;
    if (duration == 2 * divisionsPerWhole)
        value = 5;
    else if (divisionsPerWhole % duration == 0)
        value = divisionsPerWhole / duration;
    // Only plain note values can be expressed: no dots, no thirds of a whole.
    if (!musicXmlTypeNames().contains(value)) {
        fail(QStringLiteral("Unexpected duration %1.").arg(duration));
        return;
    }
    TNotationVoice *voice = voiceFind(voiceNumber, staff);
    if (!voiceFits(voiceNumber, duration, notationTicks(value), QStringLiteral("Forward")))
        return;
    auto *spacer = new TNotationEvent;
    spacer->duration = value;
    spacer->voiceIndex = voice->voiceIndex;
    voice->Append(spacer);
    totalDivisions += duration;
    voiceTicks[voiceNumber] += notationTicks(value);
    lastStaff = staff;
    lastVoice = voiceNumber;
}

void TMusicXmlReader::readMeasure()
{
    // The "number" attribute is a label only: the measures of a part fill the bars in
    // their order, and the parts agree by their measure counts (checked at the part's end).
    ++measureIndex;
    while (score->BarCount() <= measureIndex)
        score->BarAdd(-1);
    const TNotationBar *bar = score->BarAt(measureIndex);
    for (int s = 1; s <= partStaffCount; ++s) {
        TNotationPart *part = staffPart(s);
        while (part->MeasureCount() <= measureIndex)
            part->MeasureAdd(-1);
        part->MeasureAt(measureIndex)->MeterFromBar(*bar);
    }
    // The first part read gives the bars their time signatures; the measures of every later
    // part are as long as their bar.
    if (firstPartMeasures >= 0) {
        timeSig = barTimeSig(*bar);
        measureLengthUpdate();
    }
    totalDivisions = 0;
    voiceMap.clear();
    voiceStaff.clear();
    voiceTicks.clear();
    lastStaff = 0;
    lastVoice = 0;
    partialBackup = 0;
    lastEvent = nullptr;

    while (readNextStartElement()) {
        const auto name = stream.name();
        if (name == QLatin1StringView("note"))
            readNote();
        else if (name == QLatin1StringView("attributes"))
            readAttributes();
        else if (name == QLatin1StringView("backup"))
            readBackup();
        else if (name == QLatin1StringView("forward"))
            readForward();
        else if (name == QLatin1StringView("harmony"))
            readHarmony();
        else if (name == QLatin1StringView("direction"))
            readDirection();
        else if (name == QLatin1StringView("barline"))
            readBarline();
        else if (name == QLatin1StringView("figured-bass")) {
            dropped(Dropped::FiguredBass);
            skipCurrentElement();
        } else
            skipCurrentElement();
    }
}

TNotationVoice *TMusicXmlReader::voiceFind(int voiceNumber, int staff)
{
    if (TNotationVoice *voice = voiceMap.value(voiceNumber))
        return voice;
    TNotationMeasure *measure = staffPart(staff)->MeasureAt(measureIndex);
    // Several voices share the staff: the first stems up, then down, up, down.
    if (measure->VoiceCount() == 1)
        measure->VoiceAt(0)->stemDirection = TNotationStemDirectionNS::StemUp;
    TNotationVoice *voice = measure->Voice(measure->VoiceCount());
    if (measure->VoiceCount() > 1)
        voice->stemDirection = measure->VoiceCount() % 2 == 1 ? TNotationStemDirectionNS::StemUp
                                                               : TNotationStemDirectionNS::StemDown;
    voiceMap.insert(voiceNumber, voice);
    voiceStaff.insert(voiceNumber, staff);
    return voice;
}
