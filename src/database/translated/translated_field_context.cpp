/*
 * Maps fixed column numbers to translation context names and translates stored texts with them.
 * The position in the array is the number, and both functions go through the same range check, so
 * an unknown number ends in a null context or an empty string instead of a read past the array.
 * TTranslatedField<N> takes its context from the same table, which keeps texts held in records and
 * texts passed to translateField() under the same context names. The array's size is
 * TRANSLATED_FIELD_COUNT: surplus entries do not compile, but missing ones would silently become
 * null pointers.
 */
#include "database/translated/translated_field_context.h"

#include <QtCore/QCoreApplication>

#include <array>

namespace {

// Record classes name their columns by these numbers (TTranslatedField<N>), so a number
// never changes its meaning.
constexpr std::array<const char *, TRANSLATED_FIELD_COUNT> fieldContexts{
    "c_chopro_chord.chord_name_base", // 0
    "c_chopro_preset.preset_name", // 1
    "c_chord.chord_desc", // 2
    "c_chord.chord_name", // 3
    "c_composer.name_first", // 4
    "c_composer.name_last", // 5
    "c_concept.question", // 6
    "c_concept.answer_1", // 7
    "c_content_extract.extract_desc", // 8
    "c_content_extract.extract_name", // 9
    "c_content_extract.meta_info", // 10
    "c_content_extract.tags", // 11
    "c_content_file.copyright", // 12
    "c_content_question.drill_title", // 13
    "c_content_question.instructions", // 14
    "c_content_question.instructions2", // 15
    "c_content_question.question_name", // 16
    "c_content_question.question_text", // 17
    "c_content_question.tags", // 18
    "c_content_rating.rating_name", // 19
    "c_content_rating.rating_name_edu_uk", // 20
    "c_content_rating.rating_name_edu_us", // 21
    "c_ensemble.ensemble_name", // 22
    "c_instrument.instrument_name", // 23
    "c_instrument_answer.answer_text", // 24
    "c_instrument_group.group_name", // 25
    "c_instrument_question.question_text", // 26
    "c_meter_type.meter_type_name", // 27
    "c_music_genre.genre_name", // 28
    "c_music_period.music_period_name", // 29
    "c_music_period.broader_period_name", // 30
    "c_ornament.question_text", // 31
    "c_ornament.orn_desc", // 32
    "c_parwri_ruleset.ruleset_desc", // 33
    "c_parwri_ruleset.ruleset_name", // 34
    "c_polrhy_pattern.pattern_name", // 35
    "c_question_choice.choice_text", // 36
    "c_question_choice.feedback_text", // 37
    "c_scale.scale_name", // 38
    "c_scale.scale_desc", // 39
    "c_symbol.question_text", // 40
    "c_symbol.answer_1", // 41
    "c_term.answer_1", // 42
    "c_tempo_range.tempo_range_name", // 43
    "c_tonality.tonality_name", // 44
    "g_access.access_name", // 45
    "g_admin_menu.caption", // 46
    "g_class.class_name", // 47
    "g_content_option.description", // 48
    "g_country.printable_country_name", // 49
    "g_course.course_name", // 50
    "g_course.course_desc", // 51
    "g_course.copyright_message", // 52
    "g_course.group_name", // 53
    "g_course_entry.entry_title", // 54
    "g_course_entry_type.entry_desc", // 55
    "g_groups.group_name", // 56
    "g_groups.group_name_formatted", // 57
    "g_language.language_name", // 58
    "g_lesson.lesson_name", // 59
    "g_lesson.lesson_desc", // 60
    "g_level.level_name", // 61
    "g_level.level_desc", // 62
    "g_log_type.log_type_name", // 63
    "g_midi.midi_name", // 64
    "g_mididrum.drum_name", // 65
    "g_report_type.report_title", // 66
    "g_report_type.report_desc", // 67
    "g_scoring_band.band_text", // 68
    "g_syllabus.syllabus_name", // 69
    "g_syllabus.syllabus_desc", // 70
    "g_syllabus.copyright_message", // 71
    "g_time_zone.time_zone_name", // 72
    "g_topics.topic_name", // 73
    "g_topics.topic_name_formatted", // 74
    "g_voice.voice_name", // 75
    "notation_xml", // 76
};

} // namespace

// Numbers 0 to 76 are valid: 3 gives "c_chord.chord_name", while -1 and 77 give null. The results
// point to string literals, which live for the whole run, so a caller may keep the pointer, as
// TTranslatedField does in a static.
const char *translatedFieldContext(int fieldNumber)
{
    if (fieldNumber < 0 || fieldNumber >= TRANSLATED_FIELD_COUNT)
        return nullptr;
    return fieldContexts[size_t(fieldNumber)];
}

QString translateField(int fieldNumber, const QString &text)
{
    // Checked before translating so that a number without a context gives an empty string; an
    // untranslated text in a known context comes back unchanged instead.
    const char *context = translatedFieldContext(fieldNumber);
    if (!context)
        return QString();
    // The UTF-8 copy is a temporary that lives until the call has returned, which is long enough
    // because the result is a QString of its own. The count of -1 turns plural handling off, so a
    // "%n" in a stored text stays as it is.
    return QCoreApplication::translate(context, text.toUtf8().constData(), nullptr, -1);
}
