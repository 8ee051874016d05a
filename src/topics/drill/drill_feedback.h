#pragma once

#include "notation/model/notation_score.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_counterpoint_feedback.h"
#include "topics/drill/drill_feedback_section.h"
#include "topics/drill/drill_image.h"
#include "topics/drill/drill_part_writing_feedback.h"
#include "widget/drill/tap_count.h"
#include "widget/drill/tap_item.h"
#include "topics/drill/tapping_options.h"
#include "widget/video/web_video_extract.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <optional>

class TSolfegeOptions;

// A judged answer with everything the form shows afterwards. Unlike an incorrect
// notification it never invites another try, and it always has something to show.
class TDrill::Feedback
{
    Q_GADGET
    Q_PROPERTY(bool correct MEMBER correct)
    Q_PROPERTY(bool evaluatedLater MEMBER evaluatedLater)
    Q_PROPERTY(bool mayRetry READ mayRetry)
    Q_PROPERTY(bool hasFeedback READ hasFeedback)
    Q_PROPERTY(QString message MEMBER message)
    Q_PROPERTY(QString questionCaption MEMBER questionCaption)
    Q_PROPERTY(QString questionFeedbackText MEMBER questionFeedbackText)
    Q_PROPERTY(std::optional<TDrill::Image> questionImage MEMBER questionImage)
    Q_PROPERTY(QSharedPointer<TNotationScore> questionNotation MEMBER questionNotation)
    Q_PROPERTY(std::optional<QString> questionNotationXml MEMBER questionNotationXml)
    Q_PROPERTY(QSharedPointer<TSMF> questionNotationSMF MEMBER questionNotationSMF)
    Q_PROPERTY(QString questionPlayCaption MEMBER questionPlayCaption)
    Q_PROPERTY(QString questionPlayAudioUrl MEMBER questionPlayAudioUrl)
    Q_PROPERTY(QString questionPlayMidiUrl MEMBER questionPlayMidiUrl)
    Q_PROPERTY(QSharedPointer<TSMF> questionSMF MEMBER questionSMF)
    Q_PROPERTY(std::optional<TWebVideo::Extract> questionPlayVideo MEMBER questionPlayVideo)
    Q_PROPERTY(bool useSectionGroups MEMBER useSectionGroups)
    Q_PROPERTY(QList<TDrill::FeedbackSectionGroup> sectionGroups MEMBER sectionGroups)
    Q_PROPERTY(QString answerCaption MEMBER answerCaption)
    Q_PROPERTY(QString answerFeedbackText MEMBER answerFeedbackText)
    Q_PROPERTY(std::optional<TDrill::Image> answerImage MEMBER answerImage)
    Q_PROPERTY(QSharedPointer<TNotationScore> answerNotation MEMBER answerNotation)
    Q_PROPERTY(std::optional<QString> answerNotationXml MEMBER answerNotationXml)
    Q_PROPERTY(QSharedPointer<TSMF> answerNotationSMF MEMBER answerNotationSMF)
    Q_PROPERTY(QString answerPlayCaption MEMBER answerPlayCaption)
    Q_PROPERTY(QString answerPlayAudioUrl MEMBER answerPlayAudioUrl)
    Q_PROPERTY(QString answerPlayMidiUrl MEMBER answerPlayMidiUrl)
    Q_PROPERTY(QSharedPointer<TSMF> answerSMF MEMBER answerSMF)
    Q_PROPERTY(int complexExpected MEMBER complexExpected)
    Q_PROPERTY(int complexIncorrect MEMBER complexIncorrect)
    Q_PROPERTY(int complexCorrect MEMBER complexCorrect)
    Q_PROPERTY(QString topicCode MEMBER topicCode)
    Q_PROPERTY(QString continueLabel MEMBER continueLabel)
    Q_PROPERTY(std::optional<Tapping::Options> tappingOptions MEMBER tappingOptions)
    Q_PROPERTY(Tapping::TapList tappingResults MEMBER tappingResults)
    Q_PROPERTY(Tapping::TapList tappingResultsRight MEMBER tappingResultsRight)
    Q_PROPERTY(QList<Tapping::TapCount> tappingCounts MEMBER tappingCounts)
    Q_PROPERTY(int tempo MEMBER tempo)
    Q_PROPERTY(int tempoNote MEMBER tempoNote)
    Q_PROPERTY(bool timeSigCompound MEMBER timeSigCompound)
    Q_PROPERTY(bool answerComplete MEMBER answerComplete)
    Q_PROPERTY(QString bandText MEMBER bandText)
    Q_PROPERTY(QString bandScore MEMBER bandScore)
    Q_PROPERTY(int entryScoreValue MEMBER entryScoreValue)
    Q_PROPERTY(int entryScoreTotal MEMBER entryScoreTotal)
    Q_PROPERTY(QSharedPointer<TDrill::PartWritingFeedback> partWriting MEMBER partWriting)
    Q_PROPERTY(QSharedPointer<TDrill::CounterpointFeedback> counterpoint MEMBER counterpoint)
    Q_PROPERTY(bool inCheckAnswer MEMBER inCheckAnswer)
    Q_PROPERTY(bool showPlaySinging MEMBER showPlaySinging)

public:
    Feedback();

    // Switches to section groups and adds the section in a group of its own, whose kind
    // follows the outcome: custom for a check, else correct or your answer.
    void addResultSection(const QSharedPointer<FeedbackSection> &section);
    // Every part of the feedback's scores (those of the sections when section groups are
    // used) takes the solfege options; each score is laid out again.
    void applySolfege(const TSolfegeOptions &options);
    bool isQuestionPlayEmpty() const;

    bool hasFeedback() const { return true; }
    bool mayRetry() const { return false; }

    bool correct = false;
    bool evaluatedLater = false;
    QString message;
    QString questionCaption;
    QString questionFeedbackText;
    std::optional<Image> questionImage;
    QSharedPointer<TNotationScore> questionNotation;
    std::optional<QString> questionNotationXml;
    QSharedPointer<TSMF> questionNotationSMF;
    QString questionPlayCaption;
    QString questionPlayAudioUrl;
    QString questionPlayMidiUrl;
    QSharedPointer<TSMF> questionSMF;
    std::optional<TWebVideo::Extract> questionPlayVideo;
    bool useSectionGroups = false; // shown as section groups instead of question and answer parts
    QList<FeedbackSectionGroup> sectionGroups;
    QString answerCaption;
    QString answerFeedbackText;
    std::optional<Image> answerImage;
    QSharedPointer<TNotationScore> answerNotation;
    std::optional<QString> answerNotationXml;
    QSharedPointer<TSMF> answerNotationSMF;
    QString answerPlayCaption;
    QString answerPlayAudioUrl;
    QString answerPlayMidiUrl;
    QSharedPointer<TSMF> answerSMF;
    int complexExpected = 0;
    int complexIncorrect = 0;
    int complexCorrect = 0;
    QString topicCode;
    QString continueLabel; // "Continue", translated when the record is made
    std::optional<Tapping::Options> tappingOptions;
    Tapping::TapList tappingResults;
    Tapping::TapList tappingResultsRight;
    QList<Tapping::TapCount> tappingCounts;
    int tempo = 0;
    int tempoNote = 0;
    bool timeSigCompound = false;
    bool answerComplete = true;
    QString bandText;
    QString bandScore;
    int entryScoreValue = -1; // score of the course entry so far; -1 none
    int entryScoreTotal = -1; // the most that score can be; -1 none
    QSharedPointer<PartWritingFeedback> partWriting;
    QSharedPointer<CounterpointFeedback> counterpoint;
    bool inCheckAnswer = false; // answers a check-answer request, not a submission
    bool showPlaySinging = false;
};

Q_DECLARE_METATYPE(TDrill::Feedback)
