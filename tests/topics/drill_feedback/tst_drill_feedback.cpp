#include "../../notation/notation_voice/voice_text.h"

#include "content/solfege/solfege_options.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_feedback_section.h"

#include <QtTest/QtTest>

using Feedback = TDrill::Feedback;
using Section = TDrill::FeedbackSection;

namespace {

// Two parts, so that every part is seen to take the options.
QSharedPointer<TNotationScore> twoPartScore()
{
    auto score = QSharedPointer<TNotationScore>::create();
    for (int p = 0; p < 2; ++p)
        voiceFromText(*score->PartAdd(-1)->Measure(0)->Voice(0), QStringLiteral("4=C 4=D 4=E 4=F"));
    score->Relayout();
    return score;
}

bool hasOptions(const QSharedPointer<TNotationScore> &score, const TSolfegeOptions &options)
{
    for (int i = 0; i < score->PartCount(); ++i) {
        if (!(score->Part(i)->solfegeOptions == options))
            return false;
    }
    return score->PartCount() > 0;
}

TSolfegeOptions fixedDoOptions()
{
    TSolfegeOptions options;
    options.doStyle = TSolfegeEnumNS::fixedDo;
    options.visible = true;
    options.octaveBase = 4;
    return options;
}

} // namespace

class tst_DrillFeedback : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resultSectionGroups_data();
    void resultSectionGroups();
    void solfegeOnQuestionAndAnswer();
    void solfegeOnSections();
    void questionPlayEmpty_data();
    void questionPlayEmpty();
};

void tst_DrillFeedback::resultSectionGroups_data()
{
    QTest::addColumn<bool>("correct");
    QTest::addColumn<bool>("inCheck");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("icon");

    QTest::newRow("correct") << true << false << 2 << "Correct answer" << "correct";
    QTest::newRow("incorrect") << false << false << 4 << "Your answer" << "incorrect";
    QTest::newRow("checking a correct answer") << true << true << 0 << "" << "";
    QTest::newRow("checking an incorrect answer") << false << true << 0 << "" << "";
}

void tst_DrillFeedback::resultSectionGroups()
{
    QFETCH(bool, correct);
    QFETCH(bool, inCheck);
    QFETCH(int, kind);
    QFETCH(QString, heading);
    QFETCH(QString, icon);

    Feedback feedback;
    feedback.correct = correct;
    feedback.inCheckAnswer = inCheck;
    const auto first = QSharedPointer<Section>::create();
    const auto second = QSharedPointer<Section>::create();
    feedback.addResultSection(first);
    QVERIFY(feedback.useSectionGroups);
    feedback.addResultSection(second);

    // Each section in a group of its own, so the headings stay singular.
    QCOMPARE(feedback.sectionGroups.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const TDrill::FeedbackSectionGroup &group = feedback.sectionGroups.at(i);
        QCOMPARE(group.kind, kind);
        QCOMPARE(group.heading(), heading);
        QCOMPARE(group.icon(), icon);
        QCOMPARE(group.sections.size(), 1);
    }
    QCOMPARE(feedback.sectionGroups.at(0).sections.at(0), first);
    QCOMPARE(feedback.sectionGroups.at(1).sections.at(0), second);
}

void tst_DrillFeedback::solfegeOnQuestionAndAnswer()
{
    Feedback feedback;
    feedback.questionNotation = twoPartScore();
    feedback.answerNotation = twoPartScore();
    auto section = QSharedPointer<Section>::create();
    section->notation = twoPartScore();
    TDrill::FeedbackSectionGroup group;
    group.sections = {section, QSharedPointer<Section>()};
    feedback.sectionGroups = {group};

    const TSolfegeOptions options = fixedDoOptions();
    feedback.applySolfege(options);
    QVERIFY(hasOptions(feedback.questionNotation, options));
    QVERIFY(hasOptions(feedback.answerNotation, options));
    // Groups not in use are left alone.
    QVERIFY(!hasOptions(section->notation, options));
}

void tst_DrillFeedback::solfegeOnSections()
{
    Feedback feedback;
    feedback.questionNotation = twoPartScore();
    auto withBoth = QSharedPointer<Section>::create();
    withBoth->notation = twoPartScore();
    withBoth->notation2 = twoPartScore();
    auto withSecond = QSharedPointer<Section>::create();
    withSecond->notation2 = twoPartScore();
    feedback.addResultSection(withBoth);
    feedback.addResultSection(QSharedPointer<Section>());
    feedback.addResultSection(withSecond);

    const TSolfegeOptions options = fixedDoOptions();
    feedback.applySolfege(options);
    QVERIFY(hasOptions(withBoth->notation, options));
    QVERIFY(hasOptions(withBoth->notation2, options));
    QVERIFY(hasOptions(withSecond->notation2, options));
    QVERIFY(!hasOptions(feedback.questionNotation, options));
}

void tst_DrillFeedback::questionPlayEmpty_data()
{
    QTest::addColumn<QString>("audio");
    QTest::addColumn<QString>("midi");
    QTest::addColumn<bool>("sequence");
    QTest::addColumn<bool>("empty");

    QTest::newRow("nothing") << "" << "" << false << true;
    QTest::newRow("audio") << "media:a.ogg" << "" << false << false;
    QTest::newRow("MIDI file") << "" << "media:a.mid" << false << false;
    QTest::newRow("sequence") << "" << "" << true << false;
}

void tst_DrillFeedback::questionPlayEmpty()
{
    QFETCH(QString, audio);
    QFETCH(QString, midi);
    QFETCH(bool, sequence);
    QFETCH(bool, empty);

    Feedback feedback;
    feedback.questionPlayAudioUrl = audio;
    feedback.questionPlayMidiUrl = midi;
    if (sequence)
        feedback.questionSMF = QSharedPointer<TSMF>::create();
    // The answer's play members do not count.
    feedback.answerPlayAudioUrl = QStringLiteral("media:b.ogg");
    feedback.answerSMF = QSharedPointer<TSMF>::create();
    QCOMPARE(feedback.isQuestionPlayEmpty(), empty);
}

QTEST_MAIN(tst_DrillFeedback)
#include "tst_drill_feedback.moc"
