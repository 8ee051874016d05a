// The drill protocol's value types in the JSON value registry.

#include "content/harmony/figured_chords_selection_type.h"
#include "content/harmony/prepare_figured_params.h"
#include "core/json/json_registry.h"
#include "notation/options/notation_creative_options.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choice_sets.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_content_info.h"
#include "topics/drill/drill_controller_params.h"
#include "topics/drill/drill_counterpoint_feedback.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_feedback_section.h"
#include "topics/drill/drill_image.h"
#include "topics/drill/drill_incorrect_notification.h"
#include "topics/drill/drill_null_feedback.h"
#include "topics/drill/drill_part_writing_feedback.h"
#include "topics/drill/drill_piano_params.h"
#include "topics/drill/drill_piano_roll_params.h"
#include "topics/drill/drill_play_notation.h"
#include "topics/drill/drill_professor_options.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_record_params.h"
#include "topics/drill/drill_singing_params.h"
#include "topics/drill/drill_solfege_note.h"
#include "topics/drill/drill_spacing.h"
#include "topics/drill/drill_text_entry_params.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/drill/drill_video.h"
#include "topics/drill/tapping_options.h"
#include "topics/drill/web_video_metadata.h"
#include "widget/drill/tap_count.h"
#include "widget/drill/tap_item.h"
#include "widget/drill/tapping.h"
#include "widget/video/web_video.h"
#include "widget/video/web_video_extract.h"
#include "widget/video/web_video_id.h"

#include <QtCore/QCoreApplication>

namespace {

// Each call instantiates the registration template for one enumeration. A nested enumeration can
// be named only where its enclosing class is complete, so a new one needs its class's header
// included above as well as a line here.
void registerDrillEnumerations()
{
    registerJsonConverters<TDrill::Choices::GridFillMethod>();
    registerJsonConverters<TDrill::ContentInfo::QuestionState>();
    registerJsonConverters<TDrill::ControllerParams::Duplicates>();
    // The named values are 1, 2 and 4. TDrill::Image::setOptions fills the field from a wider set
    // of Qt flags by masking with 0x1f: a stored 0x84, centred both ways, becomes 4, which is
    // AlignCenter.
    registerJsonConverters<TDrill::Image::ImageAlignmentOption>();
    registerJsonConverters<TDrill::Question::QuestionType>();
    registerJsonConverters<TDrill::Question::Show2Position>();
    registerJsonConverters<TDrill::Question::ShowLabelOption>();
    registerJsonConverters<TDrill::RecordParams::DrillType>();
    registerJsonConverters<TDrill::Video::Size>();
    registerJsonConverters<TFiguredChordsSelectionTypeNS::FiguredKeyAction>();
    // A different type from TDrill::RecordParams::DrillType above, though both end in the same
    // name, so each has its own call.
    registerJsonConverters<Tapping::DrillType>();
    registerJsonConverters<Tapping::TapKey>();
    registerJsonConverters<Tapping::TapResult>();
    // The singing check has no converter: it travels as its number.
}

// The plain value types come first, then the shared pointers, lists and optionals built on them.
// To C++ each wrapper is a separate type, so a field declared as a list or an optional is served
// by the wrapper's own line and not by that of its element.
void registerDrillQuestionTypes()
{
    registerJsonConverters<TDrill::Question>();
    registerJsonConverters<TDrill::UserAnswer>();
    registerJsonConverters<TDrill::Choice>();
    registerJsonConverters<TDrill::Choices>();
    registerJsonConverters<TDrill::ChoiceSets>();
    registerJsonConverters<TDrill::ChoiceSetRow>();
    registerJsonConverters<TDrill::Image>();
    registerJsonConverters<TDrill::Video>();
    registerJsonConverters<TDrill::TextEntryParams>();
    registerJsonConverters<TDrill::ProfessorOptions>();
    registerJsonConverters<TDrill::RecordParams>();
    registerJsonConverters<TDrill::SingingParams>();
    registerJsonConverters<TDrill::ControllerParams>();
    registerJsonConverters<TDrill::PianoParams>();
    registerJsonConverters<TDrill::PianoRollParams>();
    registerJsonConverters<TDrill::SolfegeNote>();
    registerJsonConverters<TDrill::Spacing>();
    registerJsonConverters<TDrill::PlayNotationParams>();
    registerJsonConverters<TDrill::PlayNotationAChoCom>();
    registerJsonConverters<TDrill::PlayNotationRequest>();
    registerJsonConverters<TDrill::PlayNotationResponse>();
    registerJsonConverters<PrepareFiguredParams>();
    // This enumeration is registered beside the class that holds it and not with the enumerations
    // above.
    registerJsonConverters<TNotationCreativeOptions::FeatureMode>();
    registerJsonConverters<TNotationCreativeOptions>();
    registerJsonConverters<QSharedPointer<TNotationCreativeOptions>>();

    // Unlike the plain Choices and ChoiceSets registered above, a shared pointer can be null, and
    // its copies refer to one object.
    registerJsonConverters<QSharedPointer<TDrill::Choices>>();
    registerJsonConverters<QSharedPointer<TDrill::ChoiceSets>>();
    registerJsonConverters<QList<TDrill::Choice>>();
    registerJsonConverters<QList<TDrill::Choices>>();
    registerJsonConverters<QList<TDrill::ChoiceSetRow>>();
    registerJsonConverters<QList<TDrill::SolfegeNote>>();
    // An empty optional is not the same as a default value. A default TDrill::Image has extractNum
    // 0, an empty url and zoom 100, yet it still counts as an image, while the empty optional says
    // there is none.
    registerJsonConverters<std::optional<TDrill::Image>>();
    registerJsonConverters<std::optional<TDrill::Video>>();
    registerJsonConverters<std::optional<TDrill::TextEntryParams>>();
    registerJsonConverters<std::optional<TDrill::ProfessorOptions>>();
    registerJsonConverters<std::optional<TDrill::RecordParams>>();
    registerJsonConverters<std::optional<TDrill::SingingParams>>();
    registerJsonConverters<std::optional<TDrill::ControllerParams>>();
    registerJsonConverters<std::optional<TDrill::PianoParams>>();
    registerJsonConverters<std::optional<TDrill::PianoRollParams>>();
    registerJsonConverters<std::optional<TDrill::Spacing>>();
    registerJsonConverters<std::optional<TDrill::PlayNotationParams>>();
    registerJsonConverters<std::optional<TDrill::PlayNotationAChoCom>>();
    registerJsonConverters<std::optional<PrepareFiguredParams>>();
    // The bare enumeration is registered in registerDrillEnumerations; this form adds the state in
    // which no position is given.
    registerJsonConverters<std::optional<TDrill::Question::Show2Position>>();
}

void registerDrillFeedbackTypes()
{
    registerJsonConverters<TDrill::Feedback>();
    registerJsonConverters<TDrill::FeedbackSectionGroup>();
    // Its mayRetry and hasFeedback properties have no setter and return the constants true and
    // false, so values read for them cannot be stored. Only correct, answerComplete and retryText
    // carry state.
    registerJsonConverters<TDrill::IncorrectNotification>();
    registerJsonConverters<TDrill::NullFeedback>();
    registerJsonConverters<TDrill::PartWritingFeedback>();
    registerJsonConverters<TDrill::CounterpointFeedback>();

    registerJsonConverters<QList<TDrill::FeedbackSectionGroup>>();
    // Sections are registered here behind a shared pointer, singly and in lists, whereas the
    // groups are registered by value.
    registerJsonConverters<QSharedPointer<TDrill::FeedbackSection>>();
    registerJsonConverters<QList<QSharedPointer<TDrill::FeedbackSection>>>();
    registerJsonConverters<QSharedPointer<TDrill::PartWritingFeedback>>();
    registerJsonConverters<QSharedPointer<TDrill::CounterpointFeedback>>();
}

void registerTappingAndVideoTypes()
{
    registerJsonConverters<Tapping::Options>();
    registerJsonConverters<Tapping::TapItem>();
    registerJsonConverters<Tapping::TapCount>();
    // Keeps absent tapping options apart from options that are present with their default values.
    registerJsonConverters<std::optional<Tapping::Options>>();
    registerJsonConverters<QList<Tapping::TapItem>>();
    registerJsonConverters<QList<Tapping::TapCount>>();

    // The cloud driver registers the source, the identifier and the metadata as well;
    // whichever comes second finds them done.
    registerJsonConverters<TWebVideo::Source>();
    registerJsonConverters<TWebVideo::Id>();
    registerJsonConverters<TWebVideo::Metadata>();
    registerJsonConverters<TWebVideo::Extract>();
    registerJsonConverters<std::optional<TWebVideo::Extract>>();
}

// Being in the unnamed namespace, this can be reached only through the startup macro below, which
// requires a function without parameters or result. Qt calls it again if a second application
// object is created after the first, so the registrations must bear repeating. A conversion made
// while static objects are still being constructed would come too early to find these types. A new
// group of types takes effect only once it is called from here.
void registerDrillJsonTypes()
{
    registerDrillEnumerations();
    registerDrillQuestionTypes();
    registerDrillFeedbackTypes();
    registerTappingAndVideoTypes();
}

} // namespace

// Runs inside the application object's constructor, before any value is converted.
Q_COREAPP_STARTUP_FUNCTION(registerDrillJsonTypes)
