/*
 * Runs the part-writing rules over a score and serves the outcome to the feedback panel.
 * applyRules replaces the analysis and fills the feedback rows; markScore, feedbackSummary,
 * isPerfect and voicesComplete then read the kept analysis, and each has its own answer when there
 * is none. The analysis points into the map of mScoreAnalysis and into mSettings, so it has to be
 * released before either of them.
 */
#include "content/part_writing/drill/part_writing_drill.h"

#include "content/part_writing/analysis/four_part_analysis.h"
#include "content/part_writing/model/score_analysis.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/part_writing_rule_feedback_table_model.h"
#include "content/part_writing/rules/blob.h"
#include "core/task_result.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/model/notation_score.h"
#include "widget/skin/skinning.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <algorithm>
#include <cmath>

namespace TPartWriting {

namespace {

// Skin colours of the tips.
constexpr int kTipHeadingColourRole = 59;
constexpr int kSpellingTipColourRole = 54;

// Half away from zero.
int roundedMarks(double marks)
{
    return int(std::lround(marks));
}

bool hasChordSymbol(const ScoreMap &map)
{
    // One chord with a symbol numbered above zero is enough; a map without chords gives false.
    return std::any_of(map.chords.begin(), map.chords.end(), [](const Chord &chord) {
        return chord.chordSymbol && chord.chordSymbol->ChordNum() > 0;
    });
}

} // namespace

Drill::Drill(QObject *parent)
    : QObject(parent), mFeedbackModel(new RuleFeedbackTableModel(this)), mSettings(std::make_unique<Blob>())
{
}

Drill::~Drill()
{
    // The analysis borrows the map and the settings.
    mAnalysis.reset();
    mScoreAnalysis.reset();
    mSettings.reset();
}

void Drill::setRulesJson(const QByteArray &json)
{
    // The settings object is reloaded in place, so a kept analysis still points at it, but its
    // results stay those of the old rules until applyRules runs again.
    mRulesJson = json;
    mSettings->load(QJsonDocument::fromJson(json).object());
}

void Drill::clearAnalysis()
{
    mFeedbackModel->clear();
    // The analysis goes before the score analysis whose map it borrows.
    mAnalysis.reset();
    mScoreAnalysis.reset();
}

bool Drill::applyRules(TTaskResult &result, TNotationScore *score)
{
    clearAnalysis();
    if (score) {
        // Old marks are removed before the chord symbol check, so they are gone even when the call
        // then fails.
        score->FeedbackItemsSet({});
        score->Relayout();
    }
    mScoreAnalysis = std::make_unique<ScoreAnalysis>(score);
    mScoreAnalysis->buildMap();
    const ScoreMap *map = mScoreAnalysis->scoreMap.get();
    // On failure mScoreAnalysis stays set while mAnalysis is null, so the readers below take their
    // path without an analysis.
    if (!map || !hasChordSymbol(*map)) {
        result.setError(tr("Unable to apply part writing rules - no Roman chord symbols found."),
                        TErrorTypeNS::etGeneralError);
        return false;
    }
    mAnalysis = std::make_unique<FourPartAnalysis>();
    mAnalysis->runRules(map, mSettings.get(), 1);
    mAnalysis->computeMarks(mSettings->marking.params);
    mAnalysis->fillFeedbackModel(mFeedbackModel);
    return true;
}

void Drill::markScore(TNotationScore *score, const QSet<int> &failureIds) const
{
    if (!score)
        return;
    TNotationFeedbackItemList marks;
    if (mAnalysis && !failureIds.isEmpty()) {
        // Marks of failures outside the selection come back dimmed: they are left off.
        const QList<TNotationFeedbackItem> items = mAnalysis->feedbackItems(failureIds);
        for (const TNotationFeedbackItem &item : items) {
            if (!item.drawFirst)
                marks.append(item);
        }
    }
    // Also reached with an empty list, which is how deselecting the last failure wipes its marks
    // from the score.
    score->FeedbackItemsSet(marks);
    score->Relayout();
}

TDrill::PartWritingFeedback Drill::feedbackSummary() const
{
    TDrill::PartWritingFeedback summary;
    if (!mAnalysis)
        return summary;
    const FeedbackOptions &feedback = mSettings->feedback;
    summary.showDetail = feedback.errorDetailTip.isOn();
    summary.showPosition = feedback.errorLocationVoice.isOn();
    summary.showType = feedback.errorName.isOn();
    // Incomplete voices hide the score even in grading mode. With complete voices, grading mode
    // overrides both showDrillScore and the option.
    summary.showScore = voicesComplete() && (gradingMode || (showDrillScore && feedback.scoreInDrill.isOn()));

    summary.spellingErrors = mAnalysis->spellingErrorCount;
    summary.voiceLeadingErrors = mAnalysis->voiceLeadingErrorCount;
    summary.numRomanErrors = romanErrors;
    summary.showRomanErrors = romanMaxMarks > 0;

    // The rule marks are rounded before the whole Roman marks are added, and the percentage comes
    // from the rounded sums. With 7.5 of 10 for the rules and 2 of 4 for the numerals, the score
    // is 8 + 2 = 10 of 14, shown as 71 percent. A maximum of zero gives 0 instead of a division by
    // zero.
    summary.maximum = roundedMarks(mAnalysis->marksAvailable) + romanMaxMarks;
    summary.score = roundedMarks(mAnalysis->marksAwarded) + romanMarks;
    summary.percentage = summary.maximum > 0 ? roundedMarks(summary.score * 100.0 / summary.maximum) : 0;

    if (summary.spellingErrors >= 1) {
        // With assignZeroVl on, the tip has a heading and a black message; otherwise it is a
        // single coloured line without a heading.
        if (mSettings->marking.assignZeroVl.isOn()) {
            summary.tipHeading = tr("Chord Spelling Errors");
            summary.tipHeadingColor = TSkinning::color(kTipHeadingColourRole);
            summary.tipMessage = tr("Fix the errors for voice-leading to be assessed.");
            summary.tipMessageColor = QColor(Qt::black);
        } else {
            summary.tipMessage = tr("Tip: Review chord spelling errors first.");
            summary.tipMessageColor = TSkinning::color(kSpellingTipColourRole);
        }
    }
    // Independent of the spelling tip, so both can be present at once.
    if (romanErrors > 0) {
        summary.tip2Heading = tr("Roman Numerals");
        summary.tip2HeadingColor = TSkinning::color(kTipHeadingColourRole);
        summary.tip2Message = tr("There are errors with the Roman numerals and/or key(s) that you have entered.");
        summary.tip2MessageColor = QColor(Qt::black);
    }
    return summary;
}

bool Drill::isPerfect() const
{
    if (!mAnalysis)
        return false;
    // Compares rounded values, so 9.6 of 10 marks counts as perfect provided there are no Roman
    // errors.
    return roundedMarks(mAnalysis->marksAvailable) == roundedMarks(mAnalysis->marksAwarded) && romanErrors == 0;
}

bool Drill::voicesComplete() const
{
    // Looks the rule up through the same settings object that runRules was given; voicesMessage
    // takes its text from that rule too.
    return !mAnalysis || !mAnalysis->testFailed(&mSettings->ruleSet.r4P06_01);
}

QString Drill::voicesMessage() const
{
    return mSettings->ruleSet.r4P06_01.definition;
}

QSet<int> Drill::failureIds() const
{
    // A set, so rows that share a failure id give one entry.
    QSet<int> ids;
    if (mFeedbackModel) {
        for (const RuleFeedbackItem &item : mFeedbackModel->items())
            ids.insert(item.failureId);
    }
    return ids;
}

} // namespace TPartWriting
