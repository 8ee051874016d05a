// The content area's value types in the JSON value registry.

#include "content/counterpoint/counterpoint_rule_feedback_item.h"
#include "content/course/course_enums.h"
#include "content/course/course_question_grade.h"
#include "content/course/course_type_enums.h"
#include "content/course/score_display.h"
#include "content/harmony/figured_chords_selection_type.h"
#include "content/harmony/figured_system.h"
#include "content/media/content_image_properties.h"
#include "content/music/clef_type.h"
#include "content/music/direction.h"
#include "content/music/grouping_pair.h"
#include "content/music/interval_name.h"
#include "content/music/key.h"
#include "content/music/key_signature.h"
#include "content/music/metronome_options.h"
#include "content/music/note_name.h"
#include "content/music/pitch.h"
#include "content/music/pitch_list.h"
#include "content/music/sca_deg.h"
#include "content/music/time_sig.h"
#include "content/music/tonality.h"
#include "content/music/transposition_interval.h"
#include "content/part_writing/part_writing_rule_feedback_item.h"
#include "content/reference/cadence_filter.h"
#include "content/reference/cadence_terminology.h"
#include "content/reports/report_enums.h"
#include "content/solfege/solfege_enums.h"
#include "content/solfege/solfege_options.h"
#include "content/user_summary.h"
#include "core/json/json_registry.h"

#include <QtCore/QCoreApplication>

namespace {

// Registers each type under its exact C++ type, so a container or an optional needs a line of its
// own beside the one for its element. A new content type that has to travel as JSON is added here
// together with its header. The function can stay in the unnamed namespace because the startup
// macro that refers to it is in the same source file.
void registerContentJsonTypes()
{
    // These four are also registered by name, which lets the Qt meta-type system find them from
    // the text of their type name. Their JSON converters are registered separately further down.
    qRegisterMetaType<TKeySignature>("TKeySignature");
    qRegisterMetaType<TKey>("TKey");
    qRegisterMetaType<TScaDeg>("TScaDeg");
    qRegisterMetaType<TPitchList>("TPitchList");

    // The type has to be spelled out in each call, since there is no argument to deduce it from.
    registerJsonConverters<FiguredSystemNS::FiguredSystem>();
    registerJsonConverters<Reports::AttemptType>();
    registerJsonConverters<Reports::IncompleteTotal>();
    registerJsonConverters<TCadenceTerminologyNS::TCadenceTerminology>();
    registerJsonConverters<TClefTypeNS::TClefType>();
    registerJsonConverters<TCourseEnumsNS::TCourseAttemptResult>();
    registerJsonConverters<TCourseEnumsNS::TCourseDrillAction>();
    registerJsonConverters<TCourseEnumsNS::TCourseEntryResult>();
    registerJsonConverters<TCourseEnumsNS::TCourseGradingStatus>();
    registerJsonConverters<TCourseTypeEnumNS::TCourseEntryType>();
    registerJsonConverters<TCourseTypeEnumNS::TCoursePlatform>();
    registerJsonConverters<TCourseTypeEnumNS::TCourseTimerAlertType>();
    registerJsonConverters<TCourseTypeEnumNS::TCourseType>();
    registerJsonConverters<TDirectionNS::TDirection>();
    registerJsonConverters<TFiguredChordsSelectionTypeNS::TFiguredChordsSelectionType>();
    registerJsonConverters<TIntervalNameNS::TIntervalName>();
    registerJsonConverters<TMetronomeOptions::Type>();
    registerJsonConverters<TNoteNameNS::TNoteName>();
    registerJsonConverters<TScoreDisplayNS::TScoreDisplay>();
    registerJsonConverters<TSolfegeEnumNS::TSolfegeDoStyle>();
    registerJsonConverters<TTimeSigNS::TTimeSigType>();
    registerJsonConverters<TTonalityNS::TTonality>();

    // Lists are distinct types to the registry: QList<TNoteNameNS::TNoteName> is not covered by
    // the line for TNoteName above, nor would its own line cover the single value.
    registerJsonConverters<TGroupingPair>();
    registerJsonConverters<TKey>();
    registerJsonConverters<TKeySignature>();
    registerJsonConverters<TMetronomeOptions>();
    registerJsonConverters<TPitch>();
    registerJsonConverters<TScaDeg>();
    registerJsonConverters<TTranspositionInterval>();
    registerJsonConverters<TPitchList>();
    registerJsonConverters<QList<TNoteNameNS::TNoteName>>();
    registerJsonConverters<QList<TIntervalNameNS::TIntervalName>>();
    registerJsonConverters<QList<TClefTypeNS::TClefType>>();
    // An optional can say that no options were given, which a plain TMetronomeOptions can't, and
    // it is a separate type from it.
    registerJsonConverters<std::optional<TMetronomeOptions>>();

    registerJsonConverters<TCadenceFilter>();
    registerJsonConverters<TContentImageProperties>();
    registerJsonConverters<TSolfegeOptions>();
    registerJsonConverters<std::optional<TSolfegeOptions>>();
    registerJsonConverters<TCourseQuestionGrade>();
    // Grades come in maps one, two and three int keys deep. Each depth is a type of its own, so a
    // map nested once more would need another line.
    registerJsonConverters<QMap<int, TCourseQuestionGrade>>();
    registerJsonConverters<QMap<int, QMap<int, TCourseQuestionGrade>>>();
    registerJsonConverters<QMap<int, QMap<int, QMap<int, TCourseQuestionGrade>>>>();
    registerJsonConverters<TUserSummary>();
    registerJsonConverters<QList<TUserSummary>>();

    // The two RuleFeedbackItem types share a name but live in different namespaces, so each needs
    // its own pair of lines.
    registerJsonConverters<TPartWriting::RuleFeedbackItem>();
    registerJsonConverters<QList<TPartWriting::RuleFeedbackItem>>();
    registerJsonConverters<TCounterpoint::RuleFeedbackItem>();
    registerJsonConverters<QList<TCounterpoint::RuleFeedbackItem>>();
}

} // namespace

// Runs inside the application object's constructor, before any value is converted.
Q_COREAPP_STARTUP_FUNCTION(registerContentJsonTypes)
