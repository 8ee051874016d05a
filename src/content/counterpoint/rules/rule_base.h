#pragma once

#include "content/counterpoint/rules/rule_result.h"
#include "content/part_writing/rules/options/option_interface.h"
#include "content/part_writing/rules/options/value_option.h"
#include "notation/feedback/notation_feedback_item.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

namespace TCounterpoint {

class Analysis;
class NoteAnalysis;
class NotePair;
class Position;

// The base of the counterpoint rules: the rule's id (also its key in the rule settings),
// its texts and group, the four standard options, the look of the marks it draws, and the
// results of its last run. A concrete rule sets all of these in its constructor, appends
// its own options and implements the check. The options list points into the object, so
// rules are neither copied nor moved.
class RuleBase : public TPartWriting::OptionInterface
{
    Q_GADGET

public:
    enum Group : int {
        Rhythm = 0,
        Melody = 1,
        StartAndEnd = 2,
        Vertical = 3,
        PerfectConsonances = 4,
        General = 5,
    };
    Q_ENUM(Group)

    // The item types of the marks (the values of the feedback item kinds).
    enum MarkType : int {
        LineBetweenNotes = 0,
        NoteColor = 1,
        ShortHorizLine = 2,
        ShortHorizLineLeft = 3,
        FilledCircleAbove = 4,
        LabelColor = 5,
    };

    RuleBase();
    RuleBase(const RuleBase &) = delete;
    RuleBase &operator=(const RuleBase &) = delete;

    QString key() const override;
    // Every option back to its default.
    void reset() override;
    // Reads the object under the rule's key in a rule set's settings (an empty object when
    // missing): every option is reset first, so options missing there keep their defaults.
    void fromJson(const QJsonObject &object) override;
    // Writes every option into an object stored under the rule's key.
    void toJson(QJsonObject &object) const override;
    ~RuleBase() override;
    // One result per step of the check: passes and not-applicable steps included.
    virtual QList<RuleResult> check(const Analysis &analysis) const = 0;
    // The results of the last run.
    virtual QList<RuleResult> failures() const;

    // Runs the check; its results replace those of the previous run.
    void run(const Analysis &analysis);
    bool hasKey(const QString &text) const;
    // The option with that JSON key, or null.
    TPartWriting::OptionInterface *option(const QString &optionKey) const;

    // A fresh step of this rule: not applicable, no position, no marks, the rule's texts.
    RuleResult makeResult() const;
    // A mark in the rule's look from one note to another.
    TNotationFeedbackItem makeMark(const Position &start, const Position &end, const QString &text) const;
    TNotationFeedbackItem makeNoteMark(const Position &position, const QString &text) const;
    // The same marks made in place at the end of a list.
    void appendMark(QList<TNotationFeedbackItem> &marks, const Position &start, const Position &end,
                    const QString &text) const;
    void appendNoteMark(QList<TNotationFeedbackItem> &marks, const Position &position, const QString &text) const;
    // A step marking the counterpoint note and the cantus-firmus note under it.
    RuleResult makeNoteResult(const NoteAnalysis &note) const;
    // A step marking the counterpoint motion of the pair, and the cantus-firmus motion too
    // when the rule asks for it and the two notes sound over different cantus-firmus notes.
    RuleResult makePairResult(const NotePair &pair) const;

    QString jsonKey;
    QString name;
    int showName = 0;
    int group = Melody;
    QString shortName;
    TPartWriting::CheckBoxOption enabled{QStringLiteral("enabled: Enabled [default: on]")};
    TPartWriting::CheckBoxOption markingEnabled{QStringLiteral("marking_enabled: Mark [default: on]")};
    QString errorType;
    QString errorDesc;
    QString errorDetail;
    TPartWriting::IntegerOption errorPenalty;
    int generalRule = 0;
    TPartWriting::IntegerOption errorGeneralMaxMarks{
        QStringLiteral("error_general_max_marks: deduction [default: 3]")};
    bool markAtEndNote = false;
    QString detailCopy;
    // Every option in order: the four standard ones, then the rule's own. Not owned.
    QList<TPartWriting::OptionInterface *> options;
    int markType = NoteColor;
    int markColorRole = 59;
    int markLineStyle = 0;
    int markWeight = 2;
    int markArrows = 0;
    bool pairCantusMark = false;
    QList<RuleResult> lastResults;
};

} // namespace TCounterpoint
