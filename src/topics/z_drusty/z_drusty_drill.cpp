/*
 * Turns a random drum file into a tapping question and supplies the data for the form, the stored
 * question and the result page. generateQuestion must run first: it keeps the whole groove in
 * loadedSMF, derives questionSMF without the tapped part, and sets up the expected taps. The other
 * methods read these members, and the staff settings chosen there are shared by all the scores
 * drawn. An error is reported as returned text.
 */
#include "topics/z_drusty/z_drusty_drill.h"

#include "application/settings/program_settings.h"
#include "content/drill_metronome.h"
#include "core/random/random.h"
#include "forms/results/result_form.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "topics/drill/drill_question.h"
#include "topics/z_drusty/z_drusty_assessor.h"
#include "topics/z_drusty/z_drusty_level.h"

namespace {

// All shown notes get this one pitch, so the part lies on a single line whatever drum it is for.
constexpr int ShownNote = 60;
constexpr int ShownBars = 4;
constexpr int WideTimeSigA = 22;
constexpr int WideTimeSigB = 23;

} // namespace

TZDruStyDrill::TZDruStyDrill(TTopic *topic, QObject *parent)
    : TTappingDrill(topic, parent)
{
    resetQuestion();
}

TZDruStyDrill::~TZDruStyDrill() = default;

TZDruStyLevel *TZDruStyDrill::level() const
{
    return qobject_cast<TZDruStyLevel *>(currentLevel());
}

// Returns the question members to their defaults, so a generation that fails early leaves no file
// or notes from the last question. loadedSMF is not touched here; the next load replaces it.
void TZDruStyDrill::resetQuestion()
{
    file.reset();
    clef = 4;
    keySignature = TKeySignature();
    staffLines = 5;
    partNotes.clear();
    instructions.clear();
    questionSMF = TSMF();
    tempo = 90;
    timeSig = 8;
    beamGrouping.clear();
    beatGrouping.clear();
    clearTapping(false);
}

QString TZDruStyDrill::generateQuestion()
{
    resetQuestion();
    const TZDruStyLevel *current = level();
    const TDrumStyleData &data = TDrumStyleData::instance();
    QList<int> candidates;
    // A missing level gives no candidates and ends in the error below, so current is not null in
    // the rest of the method.
    for (int style = 0; current && style < TDrumFile::styleCount; ++style) {
        // Styles without files are left out before the draw, so a chosen style has at least one to
        // pick from.
        if (current->styles[style] && data.styleFileCount(style) > 0)
            candidates.append(style);
    }
    if (candidates.isEmpty())
        return QStringLiteral("TZDruStyDrill.generateQuestion: No drumming styles with files to choose from.");
    const int style = candidates.at(qsizetype(TRandom::randomInt64(candidates.size())));
    file = data.randomFile(style);
    if (!file)
        return QStringLiteral("TZDruStyDrill.generateQuestion: Internal error - Style does not have any files.  Style #")
            + QString::number(style);
    const QString loadError = loadedSMF.loadFromBlob(file->MIDIFILE_BLOB, -1);
    if (!loadError.isEmpty())
        return QStringLiteral("TZDruStyDrill.generateQuestion: Internal error - Unable to load midi file ") + file->MIDIFILE
            + QLatin1Char('\n') + loadError;
    // The copy is taken before the part is removed; loadedSMF keeps the complete groove for the
    // assessor and the result page.
    questionSMF = loadedSMF;

    // The notes are read bar by bar from the part's own track, so this has to come before
    // removeTrack.
    QStringList bars;
    for (int bar = 1; bar <= ShownBars; ++bar)
        bars.append(questionSMF.trackToNoteString(false, {file->PART}, false, bar));
    partNotes.setNoteString(bars.join(QLatin1Char(' ')), false);
    for (TMidiPlayNote &note : partNotes) {
        note.channel = 1;
        if (!note.isRest())
            note.setNoteNum(ShownNote, true);
    }
    clef = 5;
    keySignature = TKeySignature();
    staffLines = 1;

    // The expected taps also come from that track and must be collected before it is removed;
    // unlike the shown notes, they are not limited to four bars.
    tapping->loadExpectedFromSMF(questionSMF, file->PART, Tapping::tkLeft);
    questionSMF.removeTrack(file->PART);
    const TProgramSettings *settings = TProgramSettings::instance();
    questionSMF.addMetronome(0, 1, metronomeOptionsOf(options), QString(), TSMF::NoTimeSig, 0,
                             settings ? settings->emphasisMetronome() : 0);
    instructions = tr("Tap back the %1 part (shown) from the %2 rhythm that will be played.")
                       .arg(file->partName(), file->styleName());
    // A file whose tempo is zero or negative is played and marked at 90.
    tempo = questionSMF.tempo() > 0 ? questionSMF.tempo() : 90;
    timeSig = questionSMF.timeSig();
    const TGroupingPair grouping = options.chooseGrouping(timeSig);
    beamGrouping = grouping.beam;
    beatGrouping = grouping.beat;

    tapping->options.tempo = tempo;
    const QString error =
        tapping->prepare(timeSig, false, current->accuracy, shortestTiedLength(partNotes), longestNoteLength(partNotes) + 512, 0,
                         TDrumStyleData::partDrumNote(*file), false, 0, 0);
    // The offset is one full bar, the length of the count-in ahead of the groove: with 1920 ticks
    // per bar it is 1920.
    tapping->options.firstTapTicksAdjust = tapping->options.ticksPerBar;
    tapping->options.usingMetronome = false;
    return error;
}

TTappingStaff TZDruStyDrill::staff(std::optional<int> justified) const
{
    return TTappingStaff{ clef, keySignature, staffLines, timeSig, beatGrouping, beamGrouping,
                          justified, std::nullopt, std::nullopt };
}

QString TZDruStyDrill::drillInfo()
{
    return file ? QStringLiteral("Midi file is: ") + file->MIDIFILE : QString();
}

bool TZDruStyDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    question.instructions = instructions;
    question.instructions2 =
        QStringLiteral("%1 %2").arg(tr("Tap once to start and a count-in will play for one measure."), tapHint());
    question.submitLabel = tr("Start");
    question.submitEnabled = true;
    question.tapping = tapping->options;
    // The student hears the groove without the part, while the assessor below receives the
    // complete one. Playback waits for the student's first tap.
    question.playSMF = QSharedPointer<TSMF>::create(questionSMF);
    question.playAutomatically = false;

    auto score = QSharedPointer<TNotationScore>::create();
    staff(TNotationJustifyNS::JustifySingle).load(*score, partNotes);
    score->playTempo = tempo;
    score->tempoFromScore = true;
    score->Relayout();
    question.notation = score;

    // An assessor of another type is left unfilled, and the question still counts as filled.
    if (auto *tapAssessor = qobject_cast<TZDruStyAssessor *>(assessor)) {
        fillAssessor(*tapAssessor, score, loadedSMF);
    }
    return true;
}

QWidget *TZDruStyDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    // These two time signatures get a page a quarter wider: 800 pixels become 1000. Multiplying
    // before dividing keeps the integer arithmetic from losing the quarter.
    if (timeSig == WideTimeSigA || timeSig == WideTimeSigB)
        page->resize(page->width() * 125 / 100, page->height());
    page->showScoreOnePage(timeSig, 0, beatGrouping, beamGrouping);
    TNotation *view = page->scoreOne();
    view->TapScaleSet(tapping->options.shortestNoteTicks, tapping->options.ticksPerBar);
    page->setScoreOneScore(QString(), partNotes, clef, keySignature, staffLines);
    page->setScoreOneNotes(tapping->results, tapping->counts);
    view->Relayout();
    // The result page plays the groove with the tapped part included, not the version heard during
    // the question.
    page->setPlaySources(nullptr, &loadedSMF, nullptr, true);
    page->setQuestionPlayback(view, -1);
    return page;
}
