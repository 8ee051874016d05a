/*
 * Generates a rhythm, derives its accepted beamings, fills the question for an assessor, judges
 * the drawn beams and builds the result page. generateQuestion leaves rhythmNotes, answerParts and
 * answerGroupings for the other methods; isAnswerCorrect also needs userPart filled, and leaves
 * matchedAnswer and userParts for resultForm. One index joins an accepted part, its groupings and
 * the regrouped copy of the student's part, as far as judging got.
 */
#include "topics/z_bea/z_bea_drill.h"

#include "application/settings/program_settings.h"
#include "content/music/time_sig_data.h"
#include "content/rhythm_gen/rhy_generator.h"
#include "core/random/random.h"
#include "forms/results/result_form.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/symbols/notation_event.h"
#include "notation/widget/notation_widget.h"
#include "topics/drill/drill_question.h"
#include "topics/z_bea/z_bea_assessor.h"
#include "topics/z_bea/z_bea_level.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcBeaDrill, "kd.topics.z_bea")

namespace {

constexpr int RhythmNote = 67;
constexpr int TrebleClef = 0;
constexpr int Attempts = 10;
const QString BeaDrillIncorrect = QStringLiteral("Incorrect.");

// A copy of the part whose beams stay as they are: it is not beamed again by the layout of
// the score it goes into, whose groupings may be another beaming's.
TNotationPart *fixedBeamsCopy(const TNotationPart &source)
{
    // The caller owns the new part until it gives it to a score; the callers here end with
    // PartAppend.
    auto *part = new TNotationPart;
    part->Assign(source, false, false, true);
    part->beamAuto = false;
    for (int m = 0; m < source.MeasureCount(); ++m)
        part->Append(source.MeasureAt(m)->Clone(true, true, false));
    return part;
}

} // namespace

TZBeaDrill::TZBeaDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
    reset();
}

TZBeaDrill::~TZBeaDrill() = default;

// Empties answerParts and answerGroupings together, since they are matched by index, and sets
// matchedAnswer to -1, which resultForm takes as no closest beaming.
void TZBeaDrill::reset()
{
    numBars = 0;
    clefKind = 4;
    keySig = TKeySignature();
    rhythmNotes.clear();
    staffLines = 5;
    tempo = 90;
    timeSigNum = 8;
    answerParts.Clear();
    answerGroupings.clear();
    questionSmf.reset();
    userPart.Assign(TNotationPart(), true, true, false);
    matchedAnswer = -1;
    userParts.Clear();
}

QString TZBeaDrill::generateQuestion()
{
    // Resetting first means that a failing return leaves no beamings of the previous question
    // behind.
    reset();
    auto *level = qobject_cast<TZBeaLevel *>(currentLevel());
    TRhy_Generator generator;
    // A level of another type and a rhythm block that offers no time signature both end as a null
    // block and give the same message.
    const TLevelRhythmTimeSig *block = level ? level->rhythm.chooseTimeSig() : nullptr;
    if (!block)
        return QStringLiteral("TZBeaDrill.generateQuestion: No time sigs to choose from.");
    timeSigNum = block->timeSig;
    tempo = block->chooseTempo();
    block->fillRhythmOptions(generator, false);
    numBars = generator.numBars;

    const QList<int> enabled = options.groupings.values(timeSigNum);
    // The shuffled order matters: of two groupings that beam alike, the earlier one supplies the
    // stored texts, and the first accepted one gives the question score its default groupings.
    const QList<int> groupings = TRandom::randomSequence(enabled, enabled.size());
    const TTimeSigItem &timeSig = TTimeSigData::timeSig(timeSigNum);
    // A new rhythm is drawn only while no beaming has been accepted. If the first rhythm gives
    // none and the second gives one, the loop stops after the second; with no grouping enabled all
    // ten attempts run and the message below is returned.
    for (int attempt = 0; attempt < Attempts && answerParts.Count() == 0; ++attempt) {
        if (!generator.generate())
            return QStringLiteral("TZBeaDrill.generateQuestion: Unable to generate rhythm. ") + generator.log;
        // The notes are appended to the list, so those of a failed attempt must go first.
        rhythmNotes.clear();
        generator.appendResultNotes(rhythmNotes, RhythmNote);
        for (const int groupingNum : groupings) {
            const TGroupingPair texts = timeSig.groupingTexts(groupingNum);
            auto *part = new TNotationPart;
            part->PlayNotesLoadRange(rhythmNotes, 0, int(rhythmNotes.size()) - 1, nullptr, timeSigNum, 0,
                                     TNotationStemDirectionNS::StemEither, true, texts.beam, texts.beat, false);
            part->Layout(false, false, nullptr);
            // Part and texts are stored together to keep the indexes in step. If groupings A and B
            // beam alike and C gives no beams, only A is stored when it comes before B; a part
            // that is turned away belongs to nobody else and is deleted here.
            if (part->VoiceHasBeams(0) && !answerParts.BeamCompareAny(part, 0)) {
                answerParts.Append(part);
                answerGroupings.append(texts);
            } else {
                delete part;
            }
        }
    }
    if (answerParts.Count() == 0)
        return QStringLiteral(
            "TZBeaDrill.generateQuestion: Unable to generate a rhythm with beams for the selected groupings.");
    clefKind = TrebleClef;
    keySig = TKeySignature();
    staffLines = 5;
    return QString();
}

QString TZBeaDrill::drillInfo()
{
    return rhythmNotes.toNoteString(false);
}

// Builds the editable score for the student and, for a TZBeaAssessor, one further score per
// accepted beaming. With another kind of assessor, or none, the question is still filled and the
// answer is true.
bool TZBeaDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    question.instructions = tr("Enter the beams.");
    question.submitEnabled = true;
    question.clearLabel = tr("Clear beams");

    auto score = QSharedPointer<TNotationScore>::create();
    score->justified = TNotationJustifyNS::JustifySingle;
    score->defaultClefValue = clefKind;
    score->KeySigSet(keySig);
    score->defaultMeter = timeSigNum;
    if (!answerGroupings.isEmpty()) {
        score->defaultBeamGrouping = answerGroupings.constFirst().beam;
        score->defaultBeatGrouping = answerGroupings.constFirst().beat;
    }
    score->minimumEventSpacing = 2;
    score->useVoiceEditable = true;
    TNotationPart *part = score->PartAdd(-1);
    // Automatic beaming is switched off before the notes are loaded: the score carries groupings,
    // yet the student has to begin with unbeamed notes.
    part->beamAuto = false;
    part->editable = true;
    part->VoiceOptions(0).editable = true;
    part->StaffLinesSet(staffLines);
    part->PlayNotesLoad(rhythmNotes, score.get(), 0, TNotationStemDirectionNS::StemEither, true);
    score->MouseModeSet(TNotationMouseModeNS::EditingBeamingHard, false);
    score->Relayout();
    question.notation = score;

    if (auto *beaming = qobject_cast<TZBeaAssessor *>(assessor)) {
        // The assessor shares this score with the question; it is not a copy.
        beaming->setNotation(score);
        beaming->setBeamingDrum(options.drumNumber);
        QList<QSharedPointer<TNotationScore>> accepted;
        for (int i = 0; i < answerParts.Count(); ++i) {
            auto correct = QSharedPointer<TNotationScore>::create();
            // Starts from the question score's settings, then replaces what differs for an
            // accepted beaming: the groupings, the event spacing, the mouse mode, which allows no
            // editing, and the part.
            correct->Assign(*score, false, false, false);
            correct->defaultBeamGrouping = answerGroupings.at(i).beam;
            correct->defaultBeatGrouping = answerGroupings.at(i).beat;
            correct->minimumEventSpacing = 1;
            correct->MouseModeSet(TNotationMouseModeNS::Nothing, false);
            // A copy goes into the score, so answerParts keeps its own part for judging and for
            // the result page. The assessor looks for the beamed part as Part(0).
            TNotationPart *clone = fixedBeamsCopy(*answerParts.Part(i));
            clone->editable = true;
            clone->VoiceOptions(0).editable = true;
            correct->PartAppend(clone);
            correct->Relayout();
            accepted.append(correct);
        }
        beaming->setBeamingCorrect(accepted);
    }
    return true;
}

// Compares the student's part with the accepted beamings in turn and stops at the first equal one.
// Empty text means right; otherwise matchedAnswer holds the beaming with the most matches.
QString TZBeaDrill::isAnswerCorrect()
{
    // With no accepted beaming nothing can be right.
    QString result = answerParts.Count() == 0 ? BeaDrillIncorrect : QString();
    matchedAnswer = -1;
    userParts.Clear();
    int bestMatched = 0;
    for (int i = 0; i < answerParts.Count(); ++i) {
        auto *copy = new TNotationPart;
        // Regrouping is done on a copy, so userPart stays as drawn for the next comparison.
        copy->Assign(userPart, true, true, true);
        copy->GroupingsSet(answerGroupings.at(i).beat, answerGroupings.at(i).beam);
        BeamTally tally;
        const bool equal = copy->BeamCompare(answerParts.Part(i), 0, tally);
        // Stored before the test below can skip the rest, so userParts stays in step with
        // answerParts for beamings that are not the closest.
        userParts.Append(copy);
        // Beaming 0 is taken whatever its count, so a closest one exists even when nothing
        // matches. With matches of 2, 4 and 4 and none equal, beaming 1 replaces 0, and beaming 2
        // is skipped because a tie keeps the earlier one.
        if (!equal && i != 0 && tally.matched <= bestMatched)
            continue;
        matchedAnswer = i;
        bestMatched = tally.matched;
        // With 3 matched, 1 unexpected and 1 mismatched the values are 5, 2 and 3. A closer
        // beaming sets them again, so the last call belongs to matchedAnswer.
        setComplexResult(tally.matched + tally.unexpected + tally.mismatched, tally.unexpected + tally.mismatched,
                         tally.matched);
        if (equal)
            return QString();
        result = BeaDrillIncorrect;
    }
    return result;
}

QWidget *TZBeaDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    page->showScoreTwoPage();
    TNotation *upper = page->scoreTwoTop();
    TNotation *lower = page->scoreTwoBottom();
    const bool wrong = !correct;
    // Guards the later uses of matchedAnswer as an index. Without a match the upper score gets no
    // parts and the accents get an empty beat grouping.
    const bool matched = matchedAnswer >= 0 && matchedAnswer < answerParts.Count();

    upper->defaultMeter = timeSigNum;
    upper->playTempo = tempo;
    upper->justified = TNotationJustifyNS::JustifyMulti;
    upper->partNamesDraw = true;
    auto addNamed = [](TNotationScore &score, const TNotationPart *source, const QString &name) {
        TNotationPart *part = fixedBeamsCopy(*source);
        part->partName = name;
        part->partNameDraw = true;
        part->partNameFont = TNotationFontRoleNS::FontPartLabel;
        score.PartAppend(part);
    };
    if (matched) {
        addNamed(*upper, answerParts.Part(matchedAnswer), tr("Correct answer"));
        if (wrong && matchedAnswer < userParts.Count())
            addNamed(*upper, userParts.Part(matchedAnswer), tr("Your answer"));
    }
    upper->Relayout();

    // The percussion note goes into a copy, because rhythmNotes still serves drillInfo and the
    // staff.
    TMidiPlayList played = rhythmNotes;
    for (TMidiPlayNote &note : played) {
        if (note.isNote())
            note.setNoteNum(options.drumNumber, true);
    }
    questionSmf.reset();
    questionSmf.setTimeSig(timeSigNum);
    questionSmf.setTempo(tempo);
    questionSmf.setPlayList(played, 0);
    const TProgramSettings *settings = TProgramSettings::instance();
    const QString beatGrouping = matched ? answerGroupings.at(matchedAnswer).beat : QString();
    questionSmf.addBeatAccents(1, settings ? settings->emphasisRhythm() : 0, timeSigNum, beatGrouping);
    // The source is a member and not a local, so the pointer stays valid after this method
    // returns, for as long as the drill lives.
    page->setPlaySources(nullptr, &questionSmf, nullptr, true);
    page->setQuestionPlayback(upper, 0);

    // Alternatives appear only after a wrong answer and when there is a beaming besides the
    // closest; otherwise the lower score's marks and captions are switched off.
    if (answerParts.Count() >= 2 && wrong) {
        page->setScoreTwoBottomMarks(true, true);
        page->setScoreTwoIconsVisible(false);
        page->setScoreTwoCaptionsVisible(true);
        page->setScoreTwoCaptions(tr("Question and answer"), tr("Alternative answers"));
        lower->defaultMeter = timeSigNum;
        lower->justified = TNotationJustifyNS::JustifyMulti;
        lower->partNamesDraw = true;
        for (int i = 0; i < answerParts.Count(); ++i) {
            if (i == matchedAnswer)
                continue;
            // The count is taken before the part is added, so the first alternative is "Answer 2"
            // and the next "Answer 3"; the closest beaming above counts as the first.
            addNamed(*lower, answerParts.Part(i), tr("Answer %1").arg(lower->PartCount() + 2));
        }
        lower->Relayout();
    } else {
        page->setScoreTwoBottomMarks(false, false);
        page->setScoreTwoCaptionsVisible(false);
        page->setScoreTwoIconsVisible(false);
    }
    return page;
}
