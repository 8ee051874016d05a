/*
 * Pins down which types convert to and from JSON, and which names and numbers their enumerations
 * use there. The helpers hold the expected state as lists of QMetaType and as tables of
 * enumerators. The tests compare these with registeredJsonTypes(), with the converters that
 * QMetaType knows and with the meta-objects of the enumerations. The tests share no changing
 * state, since each call of a helper builds its list anew. A newly registered type needs an entry
 * in the matching helper and a new total in everyTypeRegisteredOnce().
 */
#include "content/counterpoint/counterpoint_rule_feedback_item.h"
#include "content/course/course_enums.h"
#include "content/course/course_question_grade.h"
#include "content/course/course_type_enums.h"
#include "content/course/records/course_entry_drill.h"
#include "content/course/score_display.h"
#include "content/harmony/figured_chords_selection_type.h"
#include "content/harmony/figured_system.h"
#include "content/harmony/prepare_figured_params.h"
#include "content/library/content_question.h"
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
#include "content/topics/generic_drill_choice.h"
#include "content/topics/library_drill_records.h"
#include "content/user_permissions.h"
#include "content/user_summary.h"
#include "core/int_text_list.h"
#include "core/json/json_registry.h"
#include "core/task_result.h"
#include "core/user_access_level.h"
#include "notation/model/chord_symbol_map.h"
#include "notation/model/notation_bar_widget_type.h"
#include "notation/model/notation_score.h"
#include "notation/model/notation_select_mode.h"
#include "notation/options/notation_content_options.h"
#include "notation/options/notation_creative_options.h"
#include "notation/transpose/transpose.h"
#include "notation/transpose/transpose_options.h"
#include "notation/transpose/transpose_params.h"
#include "notation/transpose/transpose_selected_option.h"
#include "notation/transpose/transpose_stored_options.h"
#include "sound/instruments/controller_options.h"
#include "sound/midi/midi_mixer_params.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"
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

#include <QtTest/QtTest>

#include <optional>

namespace {

// Turns a list of template arguments into the matching meta types, in the order given. The
// arguments must be complete types, and a type named twice appears twice in the result.
template<class... T>
QList<QMetaType> types()
{
    // The pack expands to one fromType call per argument.
    return {QMetaType::fromType<T>()...};
}

// The lists: the only types with a conversion to QJsonArray.
QList<QMetaType> listTypes()
{
    // conversionsOfEachKind() reads this list in both directions: a type in it must convert to
    // QJsonArray, and a registered type outside it must not. A list type placed in
    // otherValueTypes() by mistake therefore fails there, although the totals still agree.
    return types<QList<int>, QList<qlonglong>, QList<TClefTypeNS::TClefType>, QList<TIntervalNameNS::TIntervalName>,
                 QList<TNoteNameNS::TNoteName>, QList<MidiMixer::Channel>, QList<TCounterpoint::RuleFeedbackItem>,
                 QList<TPartWriting::RuleFeedbackItem>, QList<TDrill::Choice>, QList<TDrill::ChoiceSetRow>,
                 QList<TDrill::Choices>, QList<TDrill::FeedbackSectionGroup>, QList<TDrill::SolfegeNote>,
                 QList<Tapping::TapCount>, QList<Tapping::TapItem>, QList<Transpose::Options>,
                 QList<Transpose::SelectedOption>, QList<TUserSummary>, QList<QSharedPointer<TDrill::FeedbackSection>>,
                 QList<QSharedPointer<TNotationScore>>, QList<QSharedPointer<TGenericDrillChoice>>,
                 QList<LibraryDrill::AssessorExtendedAnswer>, QList<LibraryDrill::AssessorExtendedQuestion>,
                 TIntTextList, TPitchList>();
}

// The maps keyed by integers: the only types with a conversion to QJsonObject.
QList<QMetaType> mapTypes()
{
    // Each depth of nesting is a meta type of its own with its own registration, so the outer maps
    // do not cover the inner ones.
    return types<QMap<int, TCourseQuestionGrade>, QMap<int, QMap<int, TCourseQuestionGrade>>,
                 QMap<int, QMap<int, QMap<int, TCourseQuestionGrade>>>>();
}

// The records and containers that travel as JSON, lists and maps apart.
QList<QMetaType> otherValueTypes()
{
    // A record, its std::optional and its QSharedPointer are three unrelated meta types, and a
    // converter for one does not serve the others. That is why many names occur here more than
    // once, in different wrappers. Only the forms listed are expected: TDrill::FeedbackSection,
    // for example, stands here behind a shared pointer and not as a plain value.
    return types<
               // drill questions and answers
               TDrill::Question, TDrill::UserAnswer, TDrill::Choice, TDrill::Choices, TDrill::ChoiceSets,
               TDrill::ChoiceSetRow, TDrill::Image, TDrill::Video, TDrill::TextEntryParams, TDrill::ProfessorOptions,
               TDrill::RecordParams, TDrill::SingingParams, TDrill::ControllerParams, TDrill::PianoParams,
               TDrill::PianoRollParams, TDrill::SolfegeNote, TDrill::Spacing, TDrill::PlayNotationParams,
               TDrill::PlayNotationAChoCom, TDrill::PlayNotationRequest, TDrill::PlayNotationResponse,
               PrepareFiguredParams, QSharedPointer<TDrill::Choices>, QSharedPointer<TDrill::ChoiceSets>,
               std::optional<TDrill::Image>, std::optional<TDrill::Video>, std::optional<TDrill::TextEntryParams>,
               std::optional<TDrill::ProfessorOptions>, std::optional<TDrill::RecordParams>,
               std::optional<TDrill::SingingParams>, std::optional<TDrill::ControllerParams>,
               std::optional<TDrill::PianoParams>, std::optional<TDrill::PianoRollParams>,
               std::optional<TDrill::Spacing>, std::optional<TDrill::PlayNotationParams>,
               std::optional<TDrill::PlayNotationAChoCom>, std::optional<PrepareFiguredParams>,
               std::optional<TDrill::Question::Show2Position>,
               // drill feedback
               TDrill::Feedback, TDrill::FeedbackSectionGroup, TDrill::IncorrectNotification, TDrill::NullFeedback,
               TDrill::PartWritingFeedback, TDrill::CounterpointFeedback, QSharedPointer<TDrill::FeedbackSection>,
               QSharedPointer<TDrill::PartWritingFeedback>, QSharedPointer<TDrill::CounterpointFeedback>,
               // the library drill's assessor records and choices
               LibraryDrill::AssessorExtendedAnswer, LibraryDrill::AssessorExtendedQuestion,
               LibraryDrill::AssessorExtendedQuestions, LibraryDrill::AssessorTextSingle,
               std::optional<LibraryDrill::AssessorExtendedQuestions>, std::optional<LibraryDrill::AssessorTextSingle>,
               QSharedPointer<TGenericDrillChoice>,
               // rule feedback, tapping, transposition
               TPartWriting::RuleFeedbackItem, TCounterpoint::RuleFeedbackItem, Tapping::Options, Tapping::TapItem,
               Tapping::TapCount, std::optional<Tapping::Options>, Transpose::Options, Transpose::Params,
               Transpose::SelectedOption, Transpose::StoredOptions, TTranspositionInterval,
               std::optional<Transpose::Params>,
               // scores inside records, and the options of creative questions
               QSharedPointer<TNotationScore>, TNotationCreativeOptions, QSharedPointer<TNotationCreativeOptions>,
               // MIDI mixer, metronome, MIDI files, music-theory values, web video
               MidiMixer::Channel, MidiMixer::Params, TMetronomeOptions, std::optional<MidiMixer::Params>,
               std::optional<TMetronomeOptions>, QSharedPointer<TSMF>, TPitch, TKey, TKeySignature, TScaDeg,
               TGroupingPair, TWebVideo::Id, TWebVideo::Extract, std::optional<TWebVideo::Extract>,
               // content, courses, users and options; plain values
               TIntText, TContentImageProperties, TCadenceFilter, TSolfegeOptions, TCourseQuestionGrade, TUserSummary,
               TUserPermissions::UserFields, TUserPermissions::ClassFields, TUserPermissions::CourseFields,
               TUserPermissions::QuestionFields, TUserPermissions::SyllabusFields,
               std::optional<TSolfegeOptions>, QSet<int>, std::optional<int>, std::optional<float>,
               std::optional<QString>>();
}

// Registered with the same template by the routines of the cloud driver, the generic
// library drill and the notation subsystem.
QList<QMetaType> neighbourTypes()
{
    // These four are kept out of the total of 127 but still count towards the full list of
    // registered types. TChordSymbolMap is a map as well, and conversionsOfEachKind() adds it to
    // the map types by hand.
    return types<TWebVideo::Source, TWebVideo::Metadata, TFiguredChordsSelectionTypeNS::FiguredKeyAction,
                 TChordSymbolMap>();
}

// An enumeration as its table gives it: whether it is scoped, and its enumerators in
// declaration order, numbered from 0 one after the other unless "=N" gives the number.
struct EnumerationTable
{
    // Used for the conversions and for the name of the test row.
    QMetaType type;
    // Gives the enumerators as the program declares them, to be compared with the list below.
    QMetaEnum metaEnum;
    bool scoped;
    // Includes aliases, which are further names for a number already used. Order matters, because
    // the first name of a number is the one expected in JSON.
    QList<QPair<QByteArray, int>> enumerators;
};

// Reads the short notation of the tables the way the language numbers an enum. "AlignLeft=1
// AlignRight AlignCenter=4" gives 1, 2 and 4, and "dirStationary dirUpDown=2 NUM_DIRECTIONS" after
// two other names gives 2, 2 and 3.
QList<QPair<QByteArray, int>> parseEnumerators(const QByteArray &text)
{
    QList<QPair<QByteArray, int>> enumerators;
    int next = 0;
    // simplified() reduces each run of white space to one blank and trims the ends, so a trailing
    // blank adds no empty name. Names must still be parted by a blank where a table is split over
    // several string literals, or the two neighbours join into one.
    for (const QByteArray &token : text.simplified().split(' ')) {
        const qsizetype equals = token.indexOf('=');
        // toInt() accepts a minus sign, which "Unset=-1" and "intNone=-1" need. Text that is no
        // number would silently become 0.
        const int value = equals < 0 ? next : token.mid(equals + 1).toInt();
        enumerators.append({equals < 0 ? token : token.left(equals), value});
        // Counting goes on from an explicit number and not from the position: after
        // "etProgramDisabled=11" comes etLoginFailed with 12.
        next = value + 1;
    }
    return enumerators;
}

// QMetaEnum::fromType compiles only for an enumeration declared to the meta-object system, for
// instance with Q_ENUM or Q_ENUM_NS. The scoped flag is passed by hand so that a change between
// enum and enum class shows up in the test.
template<class T>
EnumerationTable enumeration(bool scoped, const QByteArray &enumerators)
{
    return {QMetaType::fromType<T>(), QMetaEnum::fromType<T>(), scoped, parseEnumerators(enumerators)};
}

// Builds five names for each of the seven letters, from double flat to double sharp, so the
// numbers run from 0 to 34 and nnNone gets 35. A note has the number 5 * letter + suffix: nnC is
// 2, nnCsh is 3 and nnD is 5 + 2 = 7. Changing the order of the letters or the suffixes renumbers
// the table.
QByteArray noteNames()
{
    QByteArray names;
    for (const char letter : QByteArray("CDEFGAB")) {
        for (const char *suffix : {"flfl", "fl", "", "sh", "shsh"})
            names += QByteArray("nn") + letter + suffix + ' ';
    }
    return names + "nnNone";
}

// For each size the qualities from four times diminished to four times augmented, with
// five times augmented fourths and elevenths and five times diminished fifths and twelfths.
QByteArray intervalNames()
{
    // Starting at -1 makes the next name, intQuadDim1, number 0.
    QByteArray names = "intNone=-1 ";
    for (int size = 1; size <= 15; ++size) {
        // These sizes have one perfect quality where the others have a minor and a major one. A
        // plain perfect size thus gives 9 names and any other size 10.
        const bool perfect = QList<int>{1, 4, 5, 8, 11, 12, 15}.contains(size);
        QList<QByteArray> qualities{"QuadDim", "TripDim", "DblDim", "Dim"};
        // The extra quality goes in front because the position decides the number: intQuinDim5
        // must come just before intQuadDim5.
        if (size == 5 || size == 12)
            qualities.prepend("QuinDim");
        if (perfect)
            qualities.append("Per");
        else
            qualities << "Min" << "Maj";
        qualities << "Aug" << "DblAug" << "TripAug" << "QuadAug";
        // The widest quality goes last for the same reason, so that it directly follows
        // intQuadAug4 or intQuadAug11.
        if (size == 4 || size == 11)
            qualities.append("QuinAug");
        // The perfect first is called intUnison. It comes after four diminished forms, so its
        // number is 4. The last blank of each name keeps it apart from the next one.
        for (const QByteArray &quality : qualities)
            names += (size == 1 && quality == "Per" ? QByteArray("intUnison") : "int" + quality + QByteArray::number(size)) + ' ';
    }
    // The loop yields 147 names: 27 for the sizes 1, 8 and 15, 40 for 4, 5, 11 and 12, and 80 for
    // the remaining eight. They take the numbers 0 to 146, so 147 written here continues the row
    // without a gap. A quality added above would shift the later intervals and collide with these
    // fixed numbers.
    return names + "intTritone=147 intCompTritone=148 NUM_INTERVALS=149";
}

// Holds one table for each enumeration that is expected to have a JSON form. The index in this
// list is also what enumerationTables_data() hands to the test, so the order must be the same on
// every call.
QList<EnumerationTable> allEnumerations()
{
    // An explicit number stands where the count jumps or where a name repeats an earlier number.
    // "etProgramDisabled=11" follows number 9 and leaves 10 unused, while "cerResultMax=4" is a
    // second name for cerEntryExpired. Such a second name must stay behind the first one, since
    // the test takes the earlier name as the one to be written.
    return {
        enumeration<Reports::AttemptType>(true, "Last All Combined Single BestScore WorstScore"),
        enumeration<Transpose::Direction>(true, "BestFit Closest Up Down"),
        enumeration<TDrill::RecordParams::DrillType>(true, "NoPlay DuringPlay AfterPlay"),
        enumeration<Tapping::DrillType>(false, "drillNoPlay drillDuringPlay drillAfterPlay drillNotSet drillYPulTap "
                                               "drillZDruSti drillZPolRhy"),
        enumeration<TDrill::ControllerParams::Duplicates>(true, "NoCheck CheckNoteNum CheckFirst CheckFirstAIntRec"),
        enumeration<FiguredSystemNS::FiguredSystem>(true, "Unknown I64 V64 Cad64"),
        enumeration<TDrill::Choices::GridFillMethod>(false, "AcrossThenDown"),
        enumeration<TContentQuestion::IconType>(true, "Unknown FigureChords Highlight JazzChords MultChoice Notation "
                                                      "Tap Text Record Presentation"),
        enumeration<TDrill::Image::ImageAlignmentOption>(false, "AlignLeft=1 AlignRight AlignCenter=4"),
        enumeration<Reports::IncompleteTotal>(true, "UseAttempted UseTotal"),
        enumeration<TCourseEntryDrill::MarkingMethod>(false, "RoundEither ZeroPartial RoundDown"),
        enumeration<MidiMixer::Params::Mode>(true, "NotAvailable NoMute SingleMute MultipleMute"),
        enumeration<ControllerOptions::NamesOnKeys>(true, "Hide NameOnly NameOctave"),
        enumeration<TDrill::ContentInfo::QuestionState>(false, "qsNotAttempted qsAttempted qsCompleted questionStateMax=2"),
        enumeration<TDrill::Question::QuestionType>(false, "Unset=-1 MultipleChoice EnterText EnterNotation UpdateNotation "
                                                   "HighlightNotation EnterNotenames EnterRhythmCounting "
                                                   "EnterChordSymbols EnterNotationText Tap EnterBeaming "
                                                   "EnterBarLines EnterKeySig Creative FourPartWriting Record "
                                                   "ExtendedChoices Counterpoint Presentation"),
        enumeration<TDrill::Question::Show2Position>(true, "afterInstructions2 beforeInstructions2 defaultPosition=0"),
        enumeration<TDrill::Question::ShowLabelOption>(false, "ShowLabelNone ShowLabelLeft ShowLabelAbove ShowLabelBelow"),
        enumeration<TDrill::Video::Size>(true, "Small Large"),
        enumeration<TCadenceTerminologyNS::TCadenceTerminology>(false, "ct_uk ct_usa_perf_auth ct_usa_auth"),
        enumeration<TClefTypeNS::TClefType>(false, "ctTreble ctBass ctAlto ctTenor ctNone ctPercussion ClefTypeMax=5"),
        enumeration<TCourseEnumsNS::TCourseAttemptResult>(false, "carIncomplete carComplete carCourseExpired "
                                                                 "carNotAttempted carWaitingSubmit "
                                                                 "carSubmittedIncomplete carSubmittedComplete"),
        enumeration<TCourseEnumsNS::TCourseDrillAction>(false, "cdaContinue cdaRepeatDrill cdaReviewLesson cdaUserQuit "
                                                               "cdaCourseFinished cdaCourseExpired cdaEntryExpired "
                                                               "cdaCourseNavigation cdaDrillError cdaTestError "
                                                               "cdaNotAttempted cdaSubmitted cdaUserClosedApp"),
        enumeration<TCourseEnumsNS::TCourseEntryResult>(false, "cerUserQuit cerCompletedButFailed cerCompletedAndPassed "
                                                               "cerCourseExpired cerEntryExpired cerResultMax=4"),
        enumeration<TCourseTypeEnumNS::TCourseEntryType>(true, "cetDrillLevel cetLesson cetTest cetDisplay "
                                                               "cetDrillLibrary"),
        enumeration<TCourseEnumsNS::TCourseGradingStatus>(false, "cgsAuto cgsPending cgsIgnore cgsAppealed cgsGraded "
                                                                 "cgsStatusMax=4"),
        enumeration<TCourseTypeEnumNS::TCoursePlatform>(true, "Desktop Any Browser"),
        enumeration<TCourseTypeEnumNS::TCourseTimerAlertType>(true, "None Highlight Popup HighlightPopup"),
        enumeration<TCourseTypeEnumNS::TCourseType>(true, "ctCourse ctTest ctLessons"),
        enumeration<TDirectionNS::TDirection>(false, "dirUp dirDown dirStationary dirUpDown=2 NUM_DIRECTIONS"),
        enumeration<TErrorTypeNS::TErrorType>(
            false, "etNoError etUserCancelled etTransactionLogic etClientLogic etNetworkError etInvalidRequestHeaders "
                   "etInvalidRequest etInvalidServerResponse etInvalidSchoolCode etSchoolDisabled "
                   "etProgramDisabled=11 etLoginFailed etThreadException=14 etDatabaseError etGeneralError "
                   "etNetworkKilled etSqlErrorConnection etSqlErrorStatement etSqlErrorUnknown etUserNoProgram "
                   "etSoftError etSessionTimeout=24 etProgramNoStudents etEndOfData etEndOfAvailable etUserDisabled "
                   "etUserDisabledCrm etCourseExpired etEntryExpired etResourceNotFound=33 "
                   "etNetworkProxyAuthRequired etNetworkProxyNotFound etNetworkProxyError etInvalidUserAnswer "
                   "etInvalidContent etInvalidUserContent etUnauthorized etUserEmailNotVerified "
                   "etUnauthorizedContent ERROR_TYPE_COUNT"),
        enumeration<TFiguredChordsSelectionTypeNS::TFiguredChordsSelectionType>(
            true, "TonalityAll QuestionRequired QuestionSelected LevelRequired LevelSelected CourseRequired "
                  "CourseSelected SelTypeMax=6"),
        enumeration<TIntervalNameNS::TIntervalName>(false, intervalNames()),
        enumeration<TNotationBarWidgetTypeNS::TNotationBarWidgetType>(
            false, "bwtUnknown bwtChordSymbol bwtLabel bwtLibraryCombo bwtLibraryEdit bwtLibraryRadio "
                   "bwtLibraryCheckBox bwtLabelFiguredBass BarWidgetTypeMax=7"),
        enumeration<TNotationSelectModeNS::TNotationSelectMode>(
            false, "SelectModeHighlightNotes SelectModeHighlightMeasures SelectModeHighlightBars "
                   "SelectModeHighlightParts"),
        enumeration<TNoteNameNS::TNoteName>(false, noteNames()),
        enumeration<TScoreDisplayNS::TScoreDisplay>(false, "sdQuestion sdQuestionDetailedFull "
                                                           "sdQuestionQtyDetailedFull sdNone scoreDisplayDefault=2"),
        enumeration<TSolfegeEnumNS::TSolfegeDoStyle>(false, "fixedDo movableDo movableDoLa"),
        enumeration<TTimeSigNS::TTimeSigType>(
            false, "ts22 ts32 ts42 ts52 ts62 ts14 ts24 ts34 ts44 ts54 ts64 ts74 ts84 ts94 ts104 ts124 ts28 ts38 "
                   "ts48 ts58 ts68 ts78 ts98 ts128 ts316 ts416 ts516 ts616 ts716 ts816 ts916 ts1016 ts1216 tsC "
                   "tsCC ts114 ts134 ts164 ts108 ts118 ts138 ts158 tsNone=42 tsMixed=43 NUM_TIME_SIGS_ALL=44 "
                   "NUM_TIME_SIGS_EXCL_NONE_MIXED=42 LONGEST_TIME_SIG_IN_WHOLE_NOTES=4"),
        enumeration<TTonalityNS::TTonality>(false, "tonNone tonMajor tonHarmonicMinor tonMelodicMinor "
                                                   "tonMinorPentatonic tonMajorPentatonic tonDorian tonPhrygian "
                                                   "tonLydian tonMixolydian tonLocrian tonOther tonNotApplicable "
                                                   "NUM_TONALITIES KeyTonalityMax=5 tonMinor=2 tonAtonal=0"),
        enumeration<TUserAccessLevelNS::TUserAccessLevel>(true, "Student Grader Assistant Teacher Admin SysAdmin "
                                                                "MAX_USER_ACCESS_LEVEL=5"),
        enumeration<Tapping::TapKey>(false, "tkLeft tkRight"),
        enumeration<Tapping::TapResult>(false, "Tap_Unknown Tap_OnTime Tap_WrongSide Tap_Early Tap_Late Tap_Missed "
                                               "Tap_Extra TapResultMax=6"),
        enumeration<TCourseEntryDrill::ThreadingAction>(false, "LeaveOthers RemoveOthers TakeAllFixed TakeAllRandom"),
        enumeration<TMetronomeOptions::Type>(true, "EachBeat EachPulse EachBar"),
        enumeration<Transpose::Type>(true, "None Interval Key Instrument Original"),
        enumeration<TNotationCreativeOptions::FeatureMode>(false, "UseExtractValue AllowAnyValue "
                                                                  "OverrideExtractWithSelected MergeExtractWithSelected"),
        enumeration<TNotationContentOptions::TScoringMode>(false, "ScoringBoth ScoringRhythmOnly ScoringPitchOnly "
                                                                  "ScoringPitchBars"),
        enumeration<TNotationContentOptions::SelectionsAction>(false, "SelectionsAsRests SelectionsEditable "
                                                                      "SelectionsRhythmStatic SelectionsNotesStatic "
                                                                      "SelectionsAsBlanks SelectionsHighlight "
                                                                      "SelectionsUseQuestion"),
        enumeration<TNotationContentOptions::NoteTextType>(true, "Edit Combo Radio CheckBox Default=0"),
    };
}

// QVariant copies the value from the address as raw storage of the given type, so the type must be
// as large as an int. enumerationTables() checks that size before it calls this function.
QJsonValue enumToJson(QMetaType type, int value)
{
    return variantToJson(QVariant(type, &value));
}

// Gives the number read from the JSON value. An unreadable name comes back as -1, which is also
// the proper number of a few enumerators such as intNone and Unset, so -1 alone does not tell the
// two apart.
int enumFromJson(QMetaType type, const QJsonValue &json)
{
    QVariant variant = QVariant::fromValue(json);
    // After a failed conversion the variant holds a cleared value of the target type, so reading
    // on could pass for a real number. No table contains -100, which keeps this case apart from
    // -1.
    if (!variant.convert(type))
        return -100; // no converter
    return *static_cast<const int *>(variant.constData());
}

// Asks only whether a converter has been registered for exactly this pair. It does not run the
// converter, and it says nothing of the opposite direction.
bool hasConverter(QMetaType from, QMetaType to)
{
    return QMetaType::hasRegisteredConverterFunction(from, to);
}

} // namespace

// Qt Test runs each private slot as a test and uses a slot with the suffix _data to fill the rows
// of the slot of the same name. The two enumerationTables names must therefore change together.
class tst_RegisteredTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyTypeRegisteredOnce();
    void conversionsOfEachKind();
    void typesWithoutJsonForm();
    void enumerationTables_data();
    void enumerationTables();
    void enumerationsInRecordsAndLists();
};

void tst_RegisteredTypes::everyTypeRegisteredOnce()
{
    const QList<EnumerationTable> enumerations = allEnumerations();
    // The fixed totals guard the helpers themselves. Without them, an entry dropped from a helper
    // together with its registration would go unnoticed, because the comparison below would still
    // agree.
    QCOMPARE(enumerations.size(), 49);
    QCOMPARE(listTypes().size() + mapTypes().size() + otherValueTypes().size(), 127);

    // The sum is 127 types, 4 neighbours and 49 enumerations, 180 in all.
    QList<QMetaType> expected = listTypes() + mapTypes() + otherValueTypes() + neighbourTypes();
    for (const EnumerationTable &table : enumerations)
        expected.append(table.type);

    const QList<QMetaType> registered = registeredJsonTypes();
    // A count of 0 means that the registration is missing, and 2 that two places register the same
    // type. The name in the message tells which type it is.
    for (QMetaType type : expected)
        QVERIFY2(registered.count(type) == 1, type.name());
    // The loop finds missing and repeated types but not additional ones. With every expected type
    // present exactly once, equal sizes leave no room for a registered type that no helper names.
    QCOMPARE(registered.size(), expected.size());
}

void tst_RegisteredTypes::conversionsOfEachKind()
{
    const QMetaType json = QMetaType::fromType<QJsonValue>();
    // Reading an element of a const QJsonArray or QJsonObject gives this reference type and not a
    // QJsonValue. For QVariant it is a separate source type, so it needs its own converter.
    const QMetaType reference = QMetaType::fromType<QJsonValueConstRef>();
    const QMetaType array = QMetaType::fromType<QJsonArray>();
    const QMetaType object = QMetaType::fromType<QJsonObject>();

    const QList<QMetaType> lists = listTypes();
    const QList<QMetaType> maps = mapTypes();
    // Runs over the registry and not over the expected lists, so a type that no helper names is
    // checked too.
    for (QMetaType type : registeredJsonTypes()) {
        // Every registered type needs both directions for QJsonValue; the reference type is
        // required only as a source.
        QVERIFY2(hasConverter(type, json) && hasConverter(json, type) && hasConverter(reference, type), type.name());
        // The comparison with == demands the array conversion for the lists and forbids it for all
        // other types. A one-sided check would miss a record that gained the conversion by
        // accident.
        QVERIFY2(hasConverter(type, array) == lists.contains(type), type.name());
        const bool isMap = maps.contains(type) || type == QMetaType::fromType<TChordSymbolMap>();
        QVERIFY2(hasConverter(type, object) == isMap, type.name());
    }
}

void tst_RegisteredTypes::typesWithoutJsonForm()
{
    const QMetaType json = QMetaType::fromType<QJsonValue>();
    // fromName() finds a type only once its name is registered, so TMidiPlayList is known to the
    // meta-type system although it has no JSON form.
    QCOMPARE(QMetaType::fromName("TMidiPlayList"), QMetaType::fromType<TMidiPlayList>());
    QVERIFY(!hasConverter(QMetaType::fromType<TMidiPlayList>(), json));
    QVERIFY(!hasConverter(json, QMetaType::fromType<TMidiPlayList>()));
    // The enumeration of the same name in TDrill::ControllerParams does have a table above. Only
    // that one is registered, and the two must not be confused.
    QVERIFY(!hasConverter(QMetaType::fromType<TDrill::SingingParams::Duplicates>(), json));

    // A feedback section travels only behind a shared pointer.
    QVERIFY(variantToJson(QVariant::fromValue(TDrill::FeedbackSection())).isNull());
    // A null pointer is written as JSON null, while a pointer to a default section gives an
    // object. A reader can thus tell a missing section from an empty one.
    QVERIFY(variantToJson(QVariant::fromValue(QSharedPointer<TDrill::FeedbackSection>())).isNull());
    QVERIFY(variantToJson(QVariant::fromValue(QSharedPointer<TDrill::FeedbackSection>::create())).isObject());

    // fromName() returns an invalid type for an unknown name. These types must stay reachable
    // under exactly these short names, wherever code looks them up by text.
    for (const char *name : {"TKeySignature", "TKey", "TScaDeg", "TPitchList", "TIntText", "TIntTextList"})
        QVERIFY2(QMetaType::fromName(name).isValid(), name);
}

void tst_RegisteredTypes::enumerationTables_data()
{
    // A row carries only the index; the test builds the list again and picks its table from it.
    QTest::addColumn<int>("index");
    const QList<EnumerationTable> tables = allEnumerations();
    // The type name serves as the row name, so a failure shows which enumeration differs.
    for (int i = 0; i < tables.size(); ++i)
        QTest::newRow(tables.at(i).type.name()) << i;
}

void tst_RegisteredTypes::enumerationTables()
{
    QFETCH(int, index);
    const EnumerationTable table = allEnumerations().at(index);
    // The helpers above treat the storage of an enumeration as an int. With a smaller or larger
    // underlying type they would read or copy the wrong number of bytes, so this check stands
    // before their first use.
    QCOMPARE(table.type.sizeOf(), qsizetype(sizeof(int)));
    QCOMPARE(table.metaEnum.isScoped(), table.scoped);

    QList<QPair<QByteArray, int>> declared;
    // keyCount() includes the aliases, so they take part in the comparison as well.
    for (int i = 0; i < table.metaEnum.keyCount(); ++i)
        declared.append({QByteArray(table.metaEnum.key(i)), table.metaEnum.value(i)});
    // Compares names, numbers and order at once. An enumerator that is added, renamed or moved
    // fails here until its table follows, which matters because the names are what stands in the
    // JSON.
    QCOMPARE(declared, table.enumerators);

    // Every name reads; a number is written as its first name, so aliases never are.
    QSet<int> written;
    for (const auto &[name, value] : table.enumerators) {
        // Aliases are read like any other name: dirUpDown gives 2, just as dirStationary does.
        QCOMPARE(enumFromJson(table.type, QJsonValue(QString::fromLatin1(name))), value);
        // Only the first name of a number is compared with the written text. For the number 2 of
        // TDirection that is dirStationary, and when dirUpDown comes up, 2 is already in the set
        // and the check is skipped.
        if (!written.contains(value)) {
            written.insert(value);
            QCOMPARE(enumToJson(table.type, value), QJsonValue(QString::fromLatin1(name)));
        }
    }
    // Lower case and an added x make a name that the table does not have, such as "tkleftx". The
    // result must be -1 and not -100, so a converter exists and has turned the name down.
    QCOMPARE(enumFromJson(table.type, QJsonValue(QString::fromLatin1(table.enumerators.first().first.toLower() + "x"))), -1);
}

void tst_RegisteredTypes::enumerationsInRecordsAndLists()
{
    const QMetaType noteName = QMetaType::fromType<TNoteNameNS::TNoteName>();
    // Names are case-sensitive, so "nnc" does not stand for nnC.
    QCOMPARE(enumFromJson(noteName, QJsonValue(QStringLiteral("nnc"))), -1);
    // A name qualified with its scope is accepted when reading, although the plain name is what
    // gets written.
    QCOMPARE(enumFromJson(noteName, QJsonValue(QStringLiteral("TNoteNameNS::nnC"))), int(TNoteNameNS::nnC));
    const QMetaType alignment = QMetaType::fromType<TDrill::Image::ImageAlignmentOption>();
    // The enumerators of this type are 1, 2 and 4. The number 3 has no name, so it is written as
    // empty text and cannot be recovered, as the next check shows.
    QCOMPARE(enumToJson(alignment, 3), QJsonValue(QString()));
    QCOMPARE(enumFromJson(alignment, QJsonValue(QString())), -1);

    // Inside a list only names are read; a record property also takes the number.
    const QList<TNoteNameNS::TNoteName> list =
        QVariant::fromValue(QJsonValue(QJsonArray{3, QStringLiteral("nnD")})).value<QList<TNoteNameNS::TNoteName>>();
    // The 3 would be nnCsh if numbers counted here, but it becomes -1, while "nnD" is found. The
    // unreadable element keeps its place, so the list does not get shorter.
    QCOMPARE(list, (QList<TNoteNameNS::TNoteName>{TNoteNameNS::TNoteName(-1), TNoteNameNS::nnD}));
    // The same 3, given as a property of a record, is taken as the number and yields nnCsh.
    const TPitch pitch = QVariant::fromValue(QJsonValue(QJsonObject{{QStringLiteral("noteName"), 3}})).value<TPitch>();
    QCOMPARE(pitch.noteName, TNoteNameNS::nnCsh);

    TDrill::Question question;
    // Set to another value first, so that Unset at the end can only come from the reading and not
    // from the default.
    question.questionType = TDrill::Question::MultipleChoice;
    // An unknown enumerator name does not make the whole record fail: the call still returns true.
    QVERIFY(gadgetFromJson(QJsonObject{{QStringLiteral("questionType"), QStringLiteral("NoSuchType")}}, &question,
                           TDrill::Question::staticMetaObject));
    // The property is overwritten with -1, the number of Unset, and does not keep its earlier
    // value.
    QCOMPARE(question.questionType, TDrill::Question::Unset);
}

QTEST_MAIN(tst_RegisteredTypes)
#include "tst_registered_types.moc"
