/*
 * Makes chord progression questions and grades the answers. generateQuestion clears the old state,
 * draws a progression and derives from it the MIDI file, the mixer channels, the action of each
 * row and the instructions. fillQuestion hands these out and has buildNotations write the question
 * and expected scores, so it needs a successful generateQuestion before it. isAnswerCorrect grades
 * clones of the stored scores through choProCompareNotation. The generator's progression and
 * voiceActions are the state these steps share.
 */
#include "topics/chopro/chopro_drill.h"

#include "application/settings/program_settings.h"
#include "content/harmony/har_data.h"
#include "content/music/tonality_data.h"
#include "content/progression/har_chord_slot.h"
#include "content/topics/topic.h"
#include "core/random/random.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_prompt.h"
#include "notation/voice/notation_voice.h"
#include "sound/midi/smf.h"
#include "topics/chopro/append_unique_ints.h"
#include "topics/chopro/chopro_assessor.h"
#include "topics/chopro/chopro_compare.h"
#include "topics/chopro/chopro_level.h"
#include "topics/chopro/chopro_logging.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_question.h"
#include "widget/skin/skinning.h"

#include <algorithm>

namespace {

constexpr int MaxLogLines = 10;
constexpr int EnteredVoice1ColourRole = 50;
constexpr int EnteredVoice2ColourRole = 51;
// The note palette of a question with voices to enter: the five accidentals, then the
// buttons of the entered voice slots.
constexpr quint64 AccidentalButtons = TNotePaletteFlags::Natural | TNotePaletteFlags::Sharp | TNotePaletteFlags::Flat
    | TNotePaletteFlags::DoubleSharp | TNotePaletteFlags::DoubleFlat;
constexpr int QuarterNoteValue = 4;
// The space above and below the percussion line that carries the rhythm alone.
constexpr int RhythmLineSpacing = 20;
// Below the upper staff when two staves of given voices remain and nothing is entered.
constexpr int TwoStaffMeasureMarginBottom = 4;
// The rows from the top staff down, the order the scores are filled in.
constexpr std::array<int, 4> RowsTopDown{vrSoprano, vrAlto, vrTenor, vrBass};

// Locks the given first note of a voice. A missing part, measure, voice or event is passed over
// without an error.
void markFirstEventFixed(TNotationPart *part, int voice)
{
    TNotationMeasure *measure = part && part->MeasureCount() > 0 ? part->MeasureAt(0) : nullptr;
    TNotationVoice *slot = measure ? measure->VoiceAt(voice) : nullptr;
    if (slot && slot->Count() > 0)
        slot->Event(0)->editable = false;
}

// Locks each event of one voice in all measures. The part is tested in the loop condition, so a
// null part does nothing.
void markAllEventsFixed(TNotationPart *part, int voice)
{
    for (int m = 0; part && m < part->MeasureCount(); ++m) {
        TNotationVoice *slot = part->MeasureAt(m)->VoiceAt(voice);
        for (int e = 0; slot && e < slot->Count(); ++e)
            slot->Event(e)->editable = false;
    }
}

// Adds bars until the score has as many as its longest part has measures; surplus bars stay. Parts
// of 4 and 3 measures with 1 bar present gain 3 bars. Chord symbols are inserted into bars, so
// this must run before they are placed.
void syncBars(TNotationScore &score)
{
    int measures = 0;
    for (int p = 0; p < score.PartCount(); ++p)
        measures = std::max(measures, score.Part(p)->MeasureCount());
    while (score.BarCount() < measures)
        score.BarAdd(-1);
}

} // namespace

TChoProDrill::TChoProDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
    , generator(THarData::instance())
{
    // The reset also creates the scores and the MIDI file, so these pointers are set before the
    // first question is generated.
    resetQuestionState();
}

TChoProDrill::~TChoProDrill() = default;

// The topic's own number wins over the level's. The fallback 0 matches none of the numbers tested
// in resetQuestionState, which leaves the drill neither advanced, aural nor dictation.
int TChoProDrill::topicNumber() const
{
    if (topic && topic->topicNum > 0)
        return topic->topicNum;
    return mLevel ? mLevel->topicNum : 0;
}

// Two voices share a staff: slot 0 with stems up, slot 1 with stems down. The alto, for example,
// is staff 0, slot 1. The default takes the bass but would also take the chord row, so pass voice
// rows only.
TChoProDrill::StaffPosition TChoProDrill::voiceStaffPosition(int row)
{
    switch (row) {
    case vrSoprano: return {0, 0, TNotationStemDirectionNS::StemUp};
    case vrAlto: return {0, 1, TNotationStemDirectionNS::StemDown};
    case vrTenor: return {1, 0, TNotationStemDirectionNS::StemUp};
    default: return {1, 1, TNotationStemDirectionNS::StemDown};
    }
}

// Puts each further name in front, because the names arrive from the bass upwards. Bass, Tenor and
// Alto become "Bass", then "Tenor and Bass", then "Alto, Tenor and Bass". An empty list gives an
// empty text.
QString TChoProDrill::joinVoiceNames(const QStringList &names)
{
    QString list;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i == 0)
            list = names.at(i);
        else if (i == 1)
            list = tr("%1 and %2").arg(names.at(i), list);
        else
            list = tr("%1, %2").arg(names.at(i), list);
    }
    return list;
}

// Scores and the MIDI file are replaced by new objects instead of being emptied, so whoever still
// holds the old pointers keeps the old content.
void TChoProDrill::resetQuestionState()
{
    const int number = topicNumber();
    // The flags overlap: 158 is advanced only, 219 is advanced and aural, 248 is all three, and
    // 249 is aural and dictation.
    advanced = number == 158 || number == 219 || number == 248;
    aural = number == 213 || number == 219 || number == 248 || number == 249;
    dictation = number == 248 || number == 249;
    mixerParams = MidiMixer::Params();
    mixerShown = false;
    chordCount = 0;
    chordsEnter = false;
    displayFirstChord = false;
    displayFirstNote = false;
    instructions.clear();
    key = TKey();
    showKeySignature = false;
    playParts = TMidiPlayParts();
    playParts.tempo = 90;
    playParts.timeSig = TTimeSigNS::ts44;
    answerPlayback = false;
    questionSMF = QSharedPointer<TSMF>::create();
    voiceActions.fill(vaHide);
    voicesEnter = 0;
    labelOptions = TChordLabelOptions();
    generator.reset();
    tonalityBlock = nullptr;
    expectedScore = QSharedPointer<TNotationScore>::create();
    answerScore = QSharedPointer<TNotationScore>::create();
    feedbackScore.reset();
    putBackScore.reset();
    answerSMF.reset();
}

QString TChoProDrill::generateQuestion()
{
    // The level must be set before the reset, because the reset derives its flags from
    // topicNumber, which may fall back on the level.
    mLevel = qobject_cast<TChoProLevel *>(currentLevel());
    resetQuestionState();
    if (!mLevel)
        return QStringLiteral("TChoProDrill.generateQuestion: No level.");

    // The generator has just been reset, so the level's options have to be filled in again before
    // the attempts start. The advanced and dictation flags come from the same reset.
    mLevel->harmony.fillProgressionOptions(generator, true, advanced, dictation);
    THar_ProgressionLog log;
    log.enabled = true;
    log.keepLines = true;
    if (!generator.generateAttempts(log)) {
        // Keeps the end of the log, where the last failures are: of 25 lines it takes those from
        // index 15 on, and of 4 lines all, since the start is held at 0.
        const QStringList last = log.lines.mid(std::max<qsizetype>(0, log.lines.size() - MaxLogLines));
        return QStringLiteral("TChoProDrill.generateQuestion: Unable to generate progression\n") +
               last.join(QLatin1Char('\n'));
    }
    QList<THar_ChordSlot *> chords;
    generator.chordSlots(chords);
    chordCount = int(chords.size());
    if (chordCount == 0)
        return QStringLiteral("TChoProDrill.generateQuestion: No chords generated in progression");

    // A progression with the tested chord pattern switches inversion grading on whatever the
    // setting says; otherwise the setting decides. The result also shapes the list from
    // paletteChords and is passed to the assessor.
    assessInversions = THar_Progression::hasChord3Then13Or30(chords) || assessInversionsSetting;
    labelOptions = mLevel->harmony.labelOptions;
    labelOptions.figuredSystem = FiguredSystemNS::FiguredSystem(options.figuredChordsSystem());
    displayFirstChord = mLevel->displayFirstChord;
    displayFirstNote = mLevel->displayFirstNote;
    showKeySignature = mLevel->harmony.keySigs.showKeySignature;
    key = generator.key();

    const int blockIndex = mLevel->harmony.tonalityIndex(int(key.keyTonality));
    if (blockIndex < 0)
        return QStringLiteral("TChoProDrill.generateQuestion: Unknown tonality");
    // This is a plain pointer into the level, which keeps ownership. It is usable only while the
    // level keeps its tonality blocks, and the next reset clears it.
    tonalityBlock = mLevel->harmony.tonalities().at(size_t(blockIndex)).get();

    const TProgramSettings *settings = TProgramSettings::instance();
    // The voices, tempo, key and meter must all be in playParts before setParts receives it. The
    // tempo and meter set by the reset are only placeholders up to here. Without program settings
    // the chord emphasis is 0.
    generator.outputVoices(playParts, settings ? settings->emphasisChord() : 0);
    playParts.tempo = mLevel->harmony.tempo;
    playParts.key = key;
    playParts.timeSig = mLevel->harmony.timeSignature;
    questionSMF->setParts(playParts);
    TMidiPlayList keyNotes;
    keyNotes.setKeyCadence(key, mLevel->harmony.startingPitch, true, 2);
    // The last tick is read after setParts, so it reflects the progression just stored and not an
    // empty file.
    questionSMF->addPlayList(keyNotes, questionSMF->lastEventTick());

    mixerParams.mode = MidiMixer::Params::Mode(options.mixerAvailable);
    mixerParams.minVolume = options.mixerMinVolume;
    for (const TMidiPlayPart &part : playParts) {
        MidiMixer::Channel channel;
        channel.channelNum = part.channel();
        channel.name = part.name();
        // The mixer's minimum is a floor: with a minimum of 40, a part at 25 starts at 40 and a
        // part at 80 stays at 80.
        channel.volume = std::max(mixerParams.minVolume, part.effectiveVolume());
        mixerParams.channels.append(channel);
    }
    mixerShown = aural && isMixerAvailable() && !playParts.isEmpty();

    QStringList names;
    for (int row = 0; row < TChoProLevel::RowCount; ++row) {
        const TChoProVoiceOptions &o = mLevel->voiceOptions[size_t(row)];
        voiceActions[size_t(row)] = voiceRowMode(o.enter, o.show, o.hide);
        if (voiceActions[size_t(row)] != vaEnter)
            continue;
        // The chord row sets a flag and is left out of voicesEnter and the names, so both of those
        // speak of sung or played voices alone.
        if (row == vrChords) {
            chordsEnter = true;
        } else {
            ++voicesEnter;
            names.append(THar_Progression::voiceName(row));
        }
    }
    // With nothing to enter there would be nothing to grade, so such a set of row actions is
    // refused as an error.
    if (voicesEnter == 0 && !chordsEnter)
        return QStringLiteral("TChoProDrill.generateQuestion: No voices or chords to enter");
    answerPlayback = voicesEnter > 0 && mLevel->answerPlayback;

    const QString nameList = joinVoiceNames(names);
    if (voicesEnter >= 2)
        instructions = tr("Enter the notes for the %1 parts.").arg(nameList) + QStringLiteral("\n\n");
    else if (voicesEnter == 1)
        instructions = tr("Enter the notes for the %1 part.").arg(nameList) + QStringLiteral("\n\n");
    // The chord sentence has two wordings: one that stands alone and one that follows the sentence
    // about the voices.
    if (chordsEnter)
        instructions += instructions.isEmpty() ? tr("Enter the chord symbols.") : tr("You also need to enter the chord symbols.");
    qCDebug(lcChoProDrill) << "TChoProDrill.generateQuestion:" << key.name() << "chords" << chordCount << "actions"
                           << QList<int>(voiceActions.begin(), voiceActions.end());
    return QString();
}

QString TChoProDrill::drillInfo()
{
    // The same label options are given to both scores, so chord names read here as they do in the
    // notation.
    return generator.chordNamesText(labelOptions, true);
}

// Writes one voice into the staff and slot of its row. The staves must have been added first,
// since a row without its staff is skipped. An editable voice needs the flag on both the part and
// the slot, because the scores turn on useVoiceEditable; the other voice on that staff keeps its
// own slot setting.
void TChoProDrill::loadVoice(TNotationScore &score, int row, const TMidiPlayList &notes, bool editable) const
{
    const StaffPosition place = voiceStaffPosition(row);
    TNotationPart *part = score.Part(place.staff);
    if (!part)
        return;
    part->PlayNotesLoadMeter(notes, playParts.timeSig, place.voice, place.stemDir, false);
    part->StemDirSet(place.voice, place.stemDir);
    if (editable) {
        part->editable = true;
        part->VoiceOptions(place.voice).editable = true;
        // The lock needs the events that PlayNotesLoadMeter has just made, so it cannot come
        // earlier.
        if (displayFirstNote)
            markFirstEventFixed(part, place.voice);
    }
}

// Fills both scores anew from the current progression. The expected score comes first, since the
// chord symbols of both take their offsets from its soprano voice. The parameter expectedScore
// hides the member of the same name, which is not touched here.
void TChoProDrill::buildNotations(TNotationScore &questionScore, TNotationScore &expectedScore) const
{
    const int timeSig = generator.parameters().timeSignature;
    const int keyTonality = tonalityBlock ? tonalityBlock->tonality : int(key.keyTonality);
    for (TNotationScore *score : {&questionScore, &expectedScore}) {
        score->Reset();
        score->chordLabelOptions = labelOptions;
        score->justified = TNotationJustifyNS::JustifySingle;
        score->systemsVAlign = TNotationVAlignNS::VAlignMiddle;
        score->defaultMeter = timeSig;
        score->keyTonality = keyTonality;
        score->useVoiceEditable = true;
    }

    // The expected score: every voice with its notes. A staff draws the signature it holds
    // itself, so each gets the key's before its notes are spelt against it.
    if (showKeySignature)
        expectedScore.KeySet(key);
    // The order matters: treble becomes part 0 and bass part 1, the staff numbers that
    // voiceStaffPosition returns.
    for (const int clef : {TClefTypeNS::ctTreble, TClefTypeNS::ctBass}) {
        TNotationPart *part = expectedScore.PartAdd(-1);
        part->ClefSet(clef);
        if (showKeySignature)
            part->KeySigSet(key.keySignature);
    }
    for (const int row : RowsTopDown) {
        TMidiPlayList notes;
        generator.appendVoiceNotes(notes, row);
        // Only entered voices are made editable in the expected score. The comparison runs with
        // editableOnly set, so shown and hidden voices stay out of the grading.
        loadVoice(expectedScore, row, notes, voiceActions[size_t(row)] == vaEnter);
    }
    syncBars(expectedScore);

    // The question score: the shown voices, the entered ones without pitches.
    bool anyVoiceOnStaff = false;
    for (const int row : RowsTopDown)
        anyVoiceOnStaff = anyVoiceOnStaff || voiceActions[size_t(row)] != vaHide;
    questionScore.libraryPalette = TNotePaletteFlags();
    questionScore.promptFollowsDurations = true;
    // The prompt stays off unless there are voices to enter; the branch for that case switches it
    // on again.
    questionScore.prompt->active = false;
    if (anyVoiceOnStaff) {
        if (showKeySignature)
            questionScore.KeySet(key);
        for (const int clef : {TClefTypeNS::ctTreble, TClefTypeNS::ctBass}) {
            TNotationPart *part = questionScore.PartAdd(-1);
            part->ClefSet(clef);
            if (showKeySignature)
                part->KeySigSet(key.keySignature);
            part->StemDirSet(0, TNotationStemDirectionNS::StemUp);
            part->StemDirSet(1, TNotationStemDirectionNS::StemDown);
        }
        // This replaces the whole palette, so it must come before the loop, where voiceSet adds
        // the voice buttons.
        if (voicesEnter > 0)
            questionScore.libraryPalette = TNotePaletteFlags(AccidentalButtons);
        std::array<bool, 2> staffUsed{false, false};
        for (const int row : RowsTopDown) {
            const int action = voiceActions[size_t(row)];
            if (action == vaHide)
                continue;
            const StaffPosition place = voiceStaffPosition(row);
            staffUsed[size_t(place.staff)] = true;
            TMidiPlayList notes;
            generator.appendVoiceNotes(notes, row);
            TNotationPart *part = questionScore.Part(place.staff);
            if (action == vaEnter) {
                TMidiPlayList rhythm = notes;
                // The copy keeps the durations but loses the pitches, so the student sees the
                // rhythm to fill in. With the first note given, item 0 keeps its pitch: of four
                // notes, three are blanked.
                for (qsizetype i = 0; i < rhythm.size(); ++i) {
                    if (rhythm.at(i).isNote() && !(displayFirstNote && i == 0))
                        rhythm[i].setNoteNum(0, true);
                }
                // The colour follows the slot and not the row, so soprano and tenor share one
                // colour, alto and bass the other. The comparison sets both back to black.
                part->EventColorSet(place.voice, TSkinning::color(place.voice == 0 ? EnteredVoice1ColourRole
                                                                                   : EnteredVoice2ColourRole));
                loadVoice(questionScore, row, rhythm, true);
                // Palette voices count from 1 and slots from 0, so an entered alto in slot 1 turns
                // on voice 2. Soprano and tenor turn on the same button.
                questionScore.libraryPalette.voiceSet(place.voice + 1, true);
            } else {
                loadVoice(questionScore, row, notes, false);
                // An entered voice on the same staff makes the whole part editable, so a shown
                // voice has its events locked one by one.
                markAllEventsFixed(part, place.voice);
            }
        }
        // Unused staves go only after loading, because loadVoice addresses them by fixed number,
        // and from the bottom up, because deleting staff 0 first would move staff 1 into its
        // place. With only tenor and bass in use, the bass staff ends as part 0.
        for (int staff = 1; staff >= 0; --staff) {
            if (!staffUsed[size_t(staff)])
                questionScore.PartDelete(staff);
        }
        if (voicesEnter == 0) {
            questionScore.measureMarginBottom = 0;
            questionScore.measureMarginTop = 0;
            questionScore.systemMarginBottom = 0;
            questionScore.systemMarginTop = 0;
            if (questionScore.PartCount() == 2)
                questionScore.measureMarginBottom = TwoStaffMeasureMarginBottom;
        } else {
            // The prompt starts in the one voice slot the palette offers, else in the upper one.
            const TNotePaletteFlags &palette = questionScore.libraryPalette;
            const bool lowerOnly = palette.test(TNotePaletteFlags::Voice2) && !palette.test(TNotePaletteFlags::Voice1);
            TNotationPrompt &prompt = *questionScore.prompt;
            // An entered alto alone gives slot 1 with the stem down; alto and tenor together offer
            // both slots, so the prompt starts in slot 0 with the stem up.
            prompt.voiceIndex = lowerOnly ? 1 : 0;
            prompt.stemDirection = lowerOnly ? TNotationStemDirectionNS::StemDown : TNotationStemDirectionNS::StemUp;
            prompt.stemDirectionWanted = prompt.stemDirection;
            prompt.duration = QuarterNoteValue;
            prompt.dotCount = 0;
            prompt.active = true;
            questionScore.MouseModeSet(TNotationMouseModeNS::EditingNotes, true);
        }
    } else {
        TNotationPart *part = questionScore.PartAdd(-1);
        part->ClefSet(TClefTypeNS::ctPercussion);
        part->StaffLinesSet(1);
        TMidiPlayList rhythm;
        // With all four voices hidden, the bass supplies the durations, and its notes are set to
        // one common number so that no pitch is given away.
        generator.appendVoiceNotes(rhythm, vrBass);
        for (TMidiPlayNote &note : rhythm) {
            if (note.isNote())
                note.setNoteNum(60, true);
        }
        part->PlayNotesLoadMeter(rhythm, timeSig, 0, TNotationStemDirectionNS::StemEither, false);
        questionScore.minimumAboveDefault = RhythmLineSpacing;
        questionScore.minimumBelowDefault = RhythmLineSpacing;
    }
    // The chord boxes below go into bars, so the question score needs its bars by now.
    syncBars(questionScore);

    // The chord symbols, one under each soprano event.
    const bool chordsOnQuestion = voiceActions[vrChords] != vaHide;
    const int expectedRow = expectedScore.ChordRowSelect(false);
    // A chord row is made on the question only when symbols are shown or entered. The 0 used
    // otherwise is not read, as the loop moves on before it makes a box.
    const int questionRow = chordsOnQuestion ? questionScore.ChordRowSelect(false) : 0;
    QList<THar_ChordSlot *> chords;
    generator.chordSlots(chords);
    int index = 0;
    const TNotationPart *treble = expectedScore.Part(0);
    for (int bar = 0; treble && bar < treble->MeasureCount() && bar < expectedScore.BarCount(); ++bar) {
        const TNotationVoice *soprano = treble->MeasureAt(bar)->VoiceAt(0);
        // index runs on across bars while e restarts in each, pairing chords with soprano events
        // in order. With 4 events in bar 0, the first event of bar 1 takes chord 4. The loops stop
        // when chords, measures or bars run out.
        for (int e = 0; soprano && e < soprano->Count() && index < chords.size(); ++e, ++index) {
            // A slot without a chord still takes its place in the row, with number 0, so later
            // chords keep their events.
            const int chordNum = chords.at(index)->chord ? chords.at(index)->chord->chordNum : 0;
            const int offset = soprano->Event(e)->offset;
            auto *symbol = new TNotationBarChord;
            symbol->row = expectedRow;
            symbol->barIndex = bar;
            symbol->offset = offset;
            symbol->chordNum = chordNum;
            expectedScore.Bar(bar)->WidgetInsert(symbol);
            if (!chordsOnQuestion || bar >= questionScore.BarCount())
                continue;
            // A given first chord is filled in and locked, even when the rest of the row is for
            // the student to enter.
            const bool fixedFirst = index == 0 && displayFirstChord;
            auto *box = new TNotationBarChord;
            box->row = questionRow;
            box->barIndex = bar;
            box->offset = offset;
            box->editable = !fixedFirst;
            box->SelectableSet(!fixedFirst);
            // Boxes that get no number here are the ones the student has to fill.
            if (voiceActions[vrChords] == vaShow || fixedFirst)
                box->chordNum = chordNum;
            questionScore.Bar(bar)->WidgetInsert(box);
        }
    }
    // These updates work on the finished content, so they follow the insertion of the symbols, and
    // the layout comes last.
    for (TNotationScore *score : {&questionScore, &expectedScore}) {
        score->ChordKeysUpdate(false);
        score->EditorsUpdate();
        score->Relayout();
    }
}

// Starts from the chords of the level's tonality block and, for advanced topics, adds a vocabulary
// chosen by major or minor. When inversions do not count, the list is reduced to root chords.
// Without a tonality block the result is empty.
QList<int> TChoProDrill::paletteChords() const
{
    QList<int> list = tonalityBlock ? tonalityBlock->chords : QList<int>();
    const THarData &data = THarData::instance();
    if (advanced && tonalityBlock) {
        const THar_DBVocab *vocab = data.vocab(tonalityBlock->tonality == 1 ? 10038 : 20038);
        QList<int> tonic;
        for (const THar_DBChord *chord : vocab ? vocab->chords : THar_DBChordList())
            tonic.append(chord->chordNum);
        appendUniqueInts(list, tonic);
    }
    if (assessInversions)
        return list;
    // Each listed chord is replaced by its root chord, once. If chords 5 and 6 both have root 4,
    // only 4 is kept, even when 4 itself was not in the list.
    QList<int> roots;
    for (const THar_DBChord *chord : data.chords) {
        if (list.contains(chord->chordNum) && !roots.contains(chord->rootChordNum))
            roots.append(chord->rootChordNum);
    }
    // A second pass over the data puts the roots in the order of the chord data instead of the
    // order in which they were found.
    QList<int> ordered;
    for (const THar_DBChord *chord : data.chords) {
        if (roots.contains(chord->chordNum) && !ordered.contains(chord->chordNum))
            ordered.append(chord->chordNum);
    }
    return ordered;
}

// The assessor may be null or of another type. The progression settings are then left out, though
// any assessor given still receives the expected score.
bool TChoProDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    auto *progressionAssessor = qobject_cast<TChoProAssessor *>(assessor);
    if (progressionAssessor) {
        progressionAssessor->setQuestionChordsEnter(chordsEnter);
        progressionAssessor->setQuestionDisplayFirstChord(displayFirstChord);
        progressionAssessor->setQuestionDisplayFirstNote(displayFirstNote);
        progressionAssessor->setQuestionVoiceActions(QList<int>(voiceActions.begin(), voiceActions.end()));
        progressionAssessor->setQuestionVoiceEnter(voicesEnter);
        progressionAssessor->setChoproAssessInversions(assessInversions);
        // The assessor gets a copy, as the player does below, so neither shares the file this
        // drill holds.
        progressionAssessor->setQuestionSMF(QSharedPointer<TSMF>::create(*questionSMF));
    }
    question.instructions = QStringLiteral("<b>%1</b> %2").arg(tonalityText(), instructions);
    question.submitEnabled = true;
    question.replayEnabled = aural;
    question.allowPlayPause = aural;
    question.clearLabel = tr("Clear my answer");

    question.notation = QSharedPointer<TNotationScore>::create();
    auto expected = QSharedPointer<TNotationScore>::create();
    buildNotations(*question.notation, *expected);
    if (assessor)
        assessor->setNotation(expected);
    // The count is taken after buildNotations has removed unused staves: 2 when both staves carry
    // a voice, 1 for a single staff or the rhythm line.
    if (progressionAssessor)
        progressionAssessor->setAnswerExpectedPartCount(question.notation->PartCount());
    question.notation->MouseModeSet(voicesEnter > 0 ? TNotationMouseModeNS::EditingNotes
                                                    : TNotationMouseModeNS::DrillFiguredChords,
                                    true);
    if (chordsEnter)
        question.figuredChordsPalette = paletteChords();
    // Two edit modes are offered only when both notes and chord symbols are entered; otherwise the
    // one mode set above is enough.
    if (chordsEnter && voicesEnter > 0) {
        question.creativeEditModes = {{TNotationMouseModeNS::EditingNotes, tr("Notate")},
                                      {TNotationMouseModeNS::DrillFiguredChords, tr("Chord symbols")}};
        question.creativeOptions = QSharedPointer<TNotationCreativeOptions>::create();
    }
    if (aural) {
        question.playSMF = QSharedPointer<TSMF>::create(*questionSMF);
        // Playing the answer needs an aural topic as well as the flag, which generateQuestion sets
        // only when voices are entered.
        if (answerPlayback)
            question.playAnswer = TDrill::PlayNotationParams();
        if (mixerShown)
            question.mixerParams = mixerParams;
    }
    return true;
}

QString TChoProDrill::tonalityText() const
{
    // When the key signature is shown, the tonic is left for the student to read from it and only
    // the mode is named. Otherwise the text names both, as in "Tonality: D Major" for a tonic of
    // D.
    const bool major = int(key.keyTonality) == 1;
    if (showKeySignature)
        return major ? tr("Tonality: Major") : tr("Tonality: Minor");
    return (major ? tr("Tonality: %1 Major") : tr("Tonality: %1 Minor")).arg(key.tonicText());
}

// Grades clones, because the comparison writes its marks into the scores it is given. The stored
// scores stay unmarked and can be graded again. The result is empty when correct, "Incorrect." for
// wrong notes or chords, or else the error text.
QString TChoProDrill::isAnswerCorrect()
{
    feedbackScore = QSharedPointer<TNotationScore>(expectedScore->Clone(true, false, true));
    putBackScore.reset();
    answerSMF.reset();
    TChoProComparison comparison;
    comparison.chordsEnter = chordsEnter;
    comparison.displayFirstChord = displayFirstChord;
    comparison.displayFirstNote = displayFirstNote;
    comparison.voiceActions = QList<int>(voiceActions.begin(), voiceActions.end());
    comparison.voicesEnter = voicesEnter;
    comparison.assessInversions = assessInversions;
    comparison.expected = feedbackScore;
    // Without an answer score an empty one is graded, since the comparison treats a null score as
    // an error.
    comparison.student = answerScore ? QSharedPointer<TNotationScore>(answerScore->Clone(true, false, true))
                                     : QSharedPointer<TNotationScore>::create();
    const QString error = choProCompareNotation(comparison);
    // The counts are passed on before the error is looked at, so after an error they hold what had
    // been counted up to then.
    setComplexResult(comparison.expectedCount, comparison.incorrectCount, comparison.correctCount);
    correct = error.isEmpty() && comparison.correct;
    // When the voices were right or none were entered, this is null and the chord marks are in
    // feedbackScore instead.
    putBackScore = comparison.answer;
    answerSMF = comparison.answerSMF;
    if (!error.isEmpty())
        return error;
    return correct ? QString() : QStringLiteral("Incorrect.");
}
