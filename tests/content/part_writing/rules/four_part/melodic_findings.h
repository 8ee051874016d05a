#pragma once

#include "../four_part_check_scores.h"

#include "content/part_writing/rules/rule_base.h"

#include <QtTest/QtTest>

// What the melodic-interval rule tests check of a judged leap and of the leap-size rules.

// A failed leap: the note and the voice's next note, one purple arrow line between them
// carrying the rule's id, the rule's texts but the failure text, the places of the first two
// chords of the bar and the voice of the two notes (0 soprano .. 3 bass).
inline void verifyArrowFinding(const TPartWriting::RuleResult &leap, const CheckScore &answer, int voice,
                               const TPartWriting::RuleBase &rule)
{
    QCOMPARE(leap.status, 2);
    QVERIFY(leap.message.isEmpty());
    const QList<TNotationNote *> notes{answer.noteOf(0, voice), answer.noteOf(1, voice)};
    QCOMPARE(leap.notes, notes);
    QCOMPARE(leap.feedbackItems.size(), 1);
    QCOMPARE(markLook(leap.feedbackItems.at(0)), (QList<int>{TNotationFeedbackKindNS::KindLineBetweenNotes, 57,
                                                             TNotationLineStyleNS::LineSolid,
                                                             TNotationFeedbackEndsNS::EndsEndOnly}));
    QCOMPARE(leap.feedbackItems.at(0).annotation, rule.id);
    QCOMPARE(markPlaces(leap.feedbackItems), notePlaces(*answer.map, notes, true));
    QCOMPARE(leap.errorType, rule.errorType);
    QCOMPARE(leap.errorTip, rule.errorTip);
    QCOMPARE(leap.definition, rule.definition);
    QCOMPARE((QList<int>{leap.barIndex1, leap.precedingInBar1, leap.ordinalInBar1}), (QList<int>{0, 0, 1}));
    QCOMPARE((QList<int>{leap.barIndex2, leap.precedingInBar2, leap.ordinalInBar2}), (QList<int>{0, 1, 2}));
    QCOMPARE((QList<int>{leap.voice1, leap.voice2}), (QList<int>{voice - 1, voice - 1}));
}

// The voice results of I - I in C major with the rule's option 1 as given: their statuses
// ("na na na fail", soprano to bass), " not applicable" for a leap the rule does not judge,
// one mark for a failure.
template<class Rule>
void verifyLeapSizeVoices(const QStringList &voices, const QString &option1, const QString &voiceStatuses)
{
    const CheckScore answer = checkScore(voices, {1, 1});
    Rule rule;
    rule.option1.value = option1;
    const TPartWriting::RuleResult result = rule.test(*answer.map);
    const TPartWriting::RuleResult &chord = result.children.at(0);
    QCOMPARE(childStatuses(chord), voiceStatuses);
    for (const TPartWriting::RuleResult &voice : chord.children) {
        if (voice.status == 0) {
            QCOMPARE(voice.message, QStringLiteral(" not applicable"));
            QVERIFY(voice.notes.isEmpty());
        } else {
            QVERIFY(voice.message.isEmpty());
            QCOMPARE(voice.feedbackItems.size(), voice.status == 2 ? 1 : 0);
        }
    }
    QCOMPARE(result.statusText(), voiceStatuses.contains(QStringLiteral("fail")) ? QStringLiteral("fail")
                                  : voiceStatuses.contains(QStringLiteral("pass")) ? QStringLiteral("pass")
                                                                                   : QStringLiteral("na"));
}

// A voice without a next note (the bass rests under the second chord) and the last chord are
// not judged.
template<class Rule>
void verifyMissingNextNoteAndLastChord()
{
    const CheckScore answer = checkScore({"E6 E6", "C6 C6", "G5 G5", "C4 r"}, {1, 1});
    const Rule rule;
    const TPartWriting::RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.children.at(0).children.at(3).message, QStringLiteral(": no leading note for voice C3"));
    QCOMPARE(result.children.at(0).children.at(3).status, 0);
    QCOMPARE(result.children.at(1).message, QStringLiteral("chord 2: last chord"));
    QCOMPARE(result.status, 0);
}
