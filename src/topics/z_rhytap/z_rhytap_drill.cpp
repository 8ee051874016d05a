/*
 * Generates a rhythm to tap, either on a melody or on a single drum line, and presents it for
 * practice, stored questions and results. generateQuestion chooses a time signature record,
 * generates the rhythm, builds the notes and the playable SMF, and loads the expected taps into
 * the inherited tapping object. fillQuestion and resultForm then read that state, so they need a
 * successful generateQuestion first. The order inside generateQuestion matters, because the notes
 * and the SMF are changed step by step.
 */
#include "topics/z_rhytap/z_rhytap_drill.h"

#include "application/settings/program_settings.h"
#include "content/drill_metronome.h"
#include "content/melody/mel_bar.h"
#include "content/melody/mel_generator.h"
#include "content/melody/mel_params.h"
#include "content/rhythm_gen/rhy_generator.h"
#include "forms/results/result_form.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "topics/drill/drill_question.h"
#include "topics/z_rhytap/z_rhytap_assessor.h"
#include "topics/z_rhytap/z_rhytap_level.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcRhyTapDrill, "kd.topics.z_rhytap")

namespace {

constexpr int PercussionClef = 5;
constexpr int WideTimeSigA = 22;
constexpr int WideTimeSigB = 23;
// Sounding notes of a drum rhythm are written on the one line at this pitch.
constexpr int ShownDrumNote = 60;

} // namespace

TZRhyTapDrill::TZRhyTapDrill(TTopic *topic, QObject *parent)
    : TTappingDrill(topic, parent)
{
    clearQuestion();
}

TZRhyTapDrill::~TZRhyTapDrill() = default;

// Also called by the constructor, so the members have defined values before the first question.
// Clearing before each generation keeps notes and groupings of the last one from leaking into the
// next.
void TZRhyTapDrill::clearQuestion()
{
    barCount = 0;
    clef = 4;
    keySig = TKey();
    melodic = false;
    notes.clear();
    questionSMF.clear();
    staffLines = 5;
    tempo = 90;
    timeSig = 8;
    beamGrouping.clear();
    beatGrouping.clear();
    clearTapping(true);
}

QString TZRhyTapDrill::generateQuestion()
{
    auto *level = qobject_cast<TZRhyTapLevel *>(currentLevel());
    clearQuestion();
    TLevelRhythmTimeSig *record = level ? level->rhythm.chooseTimeSig() : nullptr;
    // Covers both a level of another type and a level that yields no time signature.
    if (!record)
        return QStringLiteral("TZRhyTapTopic.generateQuestion: No time sigs to choose from.");
    // Decided before the rhythm is generated, since the options of the generator depend on it.
    melodic = record->chooseMelodic();

    TRhy_Generator generator;
    record->fillRhythmOptions(generator, melodic);
    if (!generator.generate())
        return QStringLiteral("TZRhyTapTopic.generateQuestion: Unable to generate rhythm. ") + generator.log;
    barCount = generator.numBars;
    timeSig = generator.timeSigNum;
    const TGroupingPair grouping = options.chooseGrouping(timeSig);
    beamGrouping = grouping.beam;
    beatGrouping = grouping.beat;
    tempo = record->chooseTempo();

    if (melodic) {
        TMel_Params melody;
        QList<TMel_Bar> bars;
        for (const TMidiPlayList &bar : std::as_const(generator.result))
            bars.append(TMel_Bar::fromPlayList(bar, 0));
        // The melody is fitted to the finished rhythm, bar by bar. Its error text ends the
        // question, so clef and key are taken from a completed melody only.
        const QString error = TMel_Generator::generateMelodyForRhythm(melody, timeSig, barCount, bars);
        if (!error.isEmpty())
            return error;
        TMel_Generator::appendMelodyNotes(melody, notes, 0);
        clef = melody.clef;
        keySig = melody.key;
        staffLines = 5;
    } else {
        // The notes carry the drum number from the options at this point, not yet the pitch they
        // are written at.
        generator.appendResultNotes(notes, options.drumNumberTap);
        clef = PercussionClef;
        keySig = TKey();
        staffLines = 1;
    }

    questionSMF.setTempo(tempo);
    questionSMF.setTimeSig(timeSig);
    questionSMF.setPlayList(notes, generator.anacrusisTicks);
    // Has to follow setPlayList: the SMF is given the drum number for sound, and only then are the
    // notes moved to the pitch of the single line. Rests are skipped, and a melody keeps its
    // pitches.
    if (!melodic) {
        for (int i = 0; i < notes.size(); ++i) {
            if (notes.at(i).isNote())
                notes[i].setNoteNum(ShownDrumNote, true);
        }
    }

    // The expected taps are read while the SMF holds the rhythm alone. Accents and metronome
    // clicks are added afterwards, so they cannot be taken for notes to tap.
    tapping->loadExpectedFromSMF(questionSMF, 0, Tapping::tkLeft);
    const TProgramSettings *settings = TProgramSettings::instance();
    questionSMF.addBeatAccents(1, settings ? settings->emphasisRhythm() : 0, record->timeSig, beatGrouping);
    questionSMF.addMetronome(barCount, 1, metronomeOptionsOf(options), beatGrouping, TSMF::NoTimeSig, 0,
                             settings ? settings->emphasisMetronome() : 0);
    instructions = tr("Tap the rhythm");

    // Called last because it needs the final note lengths and the last event of the SMF with
    // accents and clicks in it. Its error text becomes the result of the method.
    const QString error = tapping->prepare(timeSig, true, record->accuracy, shortestTiedLength(notes), longestNoteLength(notes) + 512,
                                           questionSMF.lastEventTick(), options.drumNumberTap, false, 0, 0);
    tapping->options.tempo = tempo;
    return error;
}

// Gathers the clef, key, lines and groupings of the current question in one place; the caller
// supplies just the justification.
TTappingStaff TZRhyTapDrill::staff(int justification) const
{
    return TTappingStaff{ clef, keySig.keySignature, staffLines, timeSig, beatGrouping, beamGrouping,
                          justification, std::nullopt, std::nullopt };
}

QSharedPointer<TNotationScore> TZRhyTapDrill::questionScore(int justification) const
{
    auto score = QSharedPointer<TNotationScore>::create();
    staff(justification).load(*score, notes);
    // Gives the score the tempo of the question, so that playing it matches the SMF.
    score->playTempo = tempo;
    score->Relayout();
    return score;
}

bool TZRhyTapDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    question.instructions = instructions;
    question.instructions2 = tapHint();
    question.submitLabel = tr("Tap");
    question.submitEnabled = true;
    question.tapping = tapping->options;
    const QSharedPointer<TNotationScore> score = questionScore(TNotationJustifyNS::JustifySingle);
    question.notation = score;
    question.metronomeSMF = metronomeBar(timeSig, tempo, metronomeOptionsOf(options), beatGrouping);

    // An assessor of another type, or none, is passed over; the question itself is complete
    // without it.
    if (auto *tapAssessor = qobject_cast<TZRhyTapAssessor *>(assessor)) {
        fillAssessor(*tapAssessor, score, questionSMF);
    }
    return true;
}

QWidget *TZRhyTapDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    if (timeSig == WideTimeSigA || timeSig == WideTimeSigB)
        page->resize(page->width() * 125 / 100, page->height());
    page->setPlayMetronome(true);
    page->showScoreOnePage(timeSig, 0, beatGrouping, beamGrouping);
    TNotation *view = page->scoreOne();
    view->justified = TNotationJustifyNS::JustifySingle;
    // The scale comes from the tapping options that prepare was called on, and is set before the
    // score and the taps are loaded and laid out.
    view->TapScaleSet(tapping->options.shortestNoteTicks, tapping->options.ticksPerBar);
    page->setScoreOneScore(QString(), notes, clef, keySig.keySignature, staffLines);
    // Adds the marked taps to the score loaded just above; Relayout follows once both are in
    // place.
    page->setScoreOneNotes(tapping->results, tapping->counts);
    view->Relayout();
    page->setPlaySources(nullptr, &questionSMF, nullptr, true);
    page->setQuestionPlayback(view, -1);
    return page;
}
