#pragma once

#include "core/int_text_list.h"

#include <QtCore/QObject>

class TDrillAssessor;
class TTopic;
class TTopicManager;

// A drill of one topic: what every topic's drill class builds on. The topic's drill
// factory makes it with the topic it runs (null for a drill built for a single library
// question); the topic manager that asked the factory hands itself over, so that the drill
// can make its topic levels.
//
// The records that pass between a drill, its form and the runner are nested here; each is
// defined in its own header. They are gadgets whose readable properties are their JSON
// members.
class TDrill : public QObject
{
    Q_OBJECT

public:
    class Choice;
    class ChoiceSetRow;
    class ChoiceSets;
    class Choices;
    class ContentInfo;
    class ControllerParams;
    class CounterpointFeedback;
    class Feedback;
    class FeedbackSection;
    class FeedbackSectionGroup;
    class Image;
    class IncorrectNotification;
    class NullFeedback;
    class PartWritingFeedback;
    class PianoParams;
    class PianoRollParams;
    class PlayNotationAChoCom;
    class PlayNotationParams;
    class PlayNotationRequest;
    class PlayNotationResponse;
    class ProfessorOptions;
    class Question;
    class RecordParams;
    class SingingParams;
    class SolfegeNote;
    class Spacing;
    class TextEntryParams;
    class UserAnswer;
    class Video;

    TDrill(TTopic *topic, QObject *parent);
    ~TDrill() override;

    // The question types that an application offers, with their display names. With
    // notation-only set, only the types whose answer is entered in a score.
    static TIntTextList questionTypeNames(int appNum, bool notationOnly);

    // Fills the question record, and what the assessor keeps of it, for the current
    // question.
    virtual bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) = 0;

    // The topic record the drill runs; not owned.
    TTopic *topic = nullptr;
    // The manager that made the drill, which makes its topic levels; not owned.
    TTopicManager *topicManager = nullptr;
};
