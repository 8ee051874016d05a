#pragma once

#include "../four_part_check_scores.h"

#include "content/part_writing/rules/rule_base.h"

#include <QtTest/QtTest>

// What the resolution rule tests check of a failed line or entry.

// The messages of the children, joined by "|".
inline QString childMessages(const TPartWriting::RuleResult &result)
{
    QStringList texts;
    for (const TPartWriting::RuleResult &child : result.children)
        texts.append(child.message);
    return texts.join(QLatin1Char('|'));
}

// The notes, one magenta dotted short line per pair of them, the rule's texts with the degree
// word in the failure text, and the places of the first two chords of the bar; the rule's
// result carries the same marks.
inline void verifyShortLineFinding(const TPartWriting::RuleResult &failure, const TPartWriting::RuleResult &result,
                                   const CheckScore &answer, const QList<TNotationNote *> &notes,
                                   const TPartWriting::RuleBase &rule, const QString &degreeWord)
{
    QCOMPARE(failure.status, 2);
    QCOMPARE(failure.notes, notes);
    QCOMPARE(failure.feedbackItems.size(), notes.size() / 2);
    for (const TNotationFeedbackItem &mark : failure.feedbackItems) {
        QCOMPARE(markLook(mark), (QList<int>{TNotationFeedbackKindNS::KindShortHorizLine, 55,
                                             TNotationLineStyleNS::LineDot, TNotationFeedbackEndsNS::EndsEndOnly}));
    }
    QCOMPARE(markPlaces(failure.feedbackItems), notePlaces(*answer.map, notes, true));
    QCOMPARE(failure.errorType, rule.errorType);
    QCOMPARE(failure.errorDesc, QStringLiteral("Scale degree %1 is incorrectly resolved.").arg(degreeWord));
    QVERIFY(failure.errorTip.isEmpty());
    QCOMPARE(failure.definition, rule.definition);
    QCOMPARE((QList<int>{failure.barIndex1, failure.precedingInBar1, failure.ordinalInBar1}), (QList<int>{0, 0, 1}));
    QCOMPARE((QList<int>{failure.barIndex2, failure.precedingInBar2, failure.ordinalInBar2}), (QList<int>{0, 1, 2}));
    QCOMPARE(markPlaces(result.feedbackItems), markPlaces(failure.feedbackItems));
}

// The line (or entry) statuses of the first chord ("pass fail na") and, when one fails, the
// failure text and voice slots of the first failure; none fails when failureText is empty.
inline void verifyResolutionLines(const TPartWriting::RuleResult &result, const QString &lineStatuses,
                                  const QString &errorType, const QString &failureText, const QList<int> &voiceSlots)
{
    QCOMPARE(childStatuses(result.children.at(0)), lineStatuses);
    const QList<TPartWriting::RuleResult> failures = failedLeaves(result);
    QCOMPARE(failures.isEmpty(), failureText.isEmpty());
    if (!failures.isEmpty()) {
        QCOMPARE(failures.at(0).errorType, errorType);
        QCOMPARE(failures.at(0).errorDesc, failureText);
        QCOMPARE((QList<int>{failures.at(0).voice1, failures.at(0).voice2}), voiceSlots);
    }
}
