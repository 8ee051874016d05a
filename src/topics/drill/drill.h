#pragma once

// A drill, and the records that pass between a drill, its form and the runner. Each
// record is defined in its own header; they are gadgets whose readable properties are
// their JSON members.
class TDrill
{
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
};
