/*
 * Picks a cadence example at random, loads its MusicXML into a score in the wanted key and derives
 * the MIDI file from that score. prepareCadence chooses and loads, then hands the score to
 * buildCadenceSMF, which tidies it, builds the MIDI and merges voices for display last. Both are
 * static and write into objects of the caller, so question and answer examples take the same path.
 */
#include "topics/z_cad/drill_cadence.h"

#include "application/settings/program_settings.h"
#include "content/reference/cadence_midi.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_parts.h"
#include "sound/midi/smf.h"
#include "topics/z_cad/z_cad_logging.h"

namespace {

constexpr int ChordTrack = 3;

} // namespace

TDrillCadence::TDrillCadence(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
}

TDrillCadence::~TDrillCadence() = default;

void TDrillCadence::resetCadence()
{
    filter = TCadenceFilter();
    // 42 lies just past the time-signature numbers 0 to 41 that groupingNums covers, so it matches
    // none of its entries.
    questionTimeSig = 42;
    questionGrouping = TGroupingPair();
    answerTimeSig = 42;
    answerGrouping = TGroupingPair();
    groupingNums.clear();
}

QString TDrillCadence::prepareCadence(const TCadenceFilter &filter, TSMF &smf, TNotationScore &score,
                                      QString &fileName, const TKey &key)
{
    const QSharedPointer<TCadenceMidiFile> file = TCadenceMidiData::instance().randomFile(filter);
    if (!file)
        return tr("Unable to choose a cadence to prepare.");
    qCDebug(lcDrillCadence) << "cadence: xml file" << file->fileName;
    // Set before the load, so the caller has the file's name even when reading the XML fails.
    fileName = file->fileName;
    const QString error = score.MusicXmlLoadData(file->xml, key);
    if (!error.isEmpty()) {
        qCDebug(lcDrillCadence) << "cadence: error reading xml" << error;
        return error + tr(" in file ") + file->fileName;
    }
    buildCadenceSMF(smf, score, file->isPiano);
    return QString();
}

void TDrillCadence::buildCadenceSMF(TSMF &smf, TNotationScore &score, bool isPiano)
{
    for (int i = 0; i < score.PartCount(); ++i)
        score.Part(i)->partName.clear();
    const bool twoParts = score.PartCount() == 2;
    if (twoParts) {
        TNotationPart *lower = score.Part(1);
        lower->StemDirSet(0, TNotationStemDirectionNS::StemUp);
        lower->StemDirSet(1, TNotationStemDirectionNS::StemDown);
        for (int m = 0; m < lower->MeasureCount(); ++m) {
            TNotationMeasure *measure = lower->MeasureAt(m);
            if (measure && measure->FilledLength() > 0)
                measure->RestsMerge();
        }
    }
    score.Relayout();

    TMidiPlayParts parts;
    score.SMFBuild(parts, -1, true);
    // Part numbers count from 1: the part at index 0 gets 1, the one at index 2 gets 3.
    for (int i = 0; i < parts.size(); ++i)
        parts[i].setPartNumber(i + 1);
    smf.reset();
    smf.setParts(parts);
    if (const TProgramSettings *settings = TProgramSettings::instance())
        smf.adjustTrackVelocity(ChordTrack, settings->emphasisChord());

    // This has to follow SMFBuild: the MIDI is built from the separate voices, while the staff
    // shows them merged. The changed stems and voices then need a second Relayout.
    if (twoParts && isPiano) {
        TNotationPart *lower = score.Part(1);
        lower->StemDirSet(0, TNotationStemDirectionNS::StemEither);
        for (int m = 0; m < lower->MeasureCount(); ++m) {
            TNotationMeasure *measure = lower->MeasureAt(m);
            if (measure && measure->VoiceCount() == 2)
                measure->VoiceMerge(0, 1, true);
        }
        score.Relayout();
    }
}
