/*
 * Holds the shared settings value, created with its defaults on first use.
 */
#include "content/library/question_library_settings.h"

TQuestionLibrarySettings &TQuestionLibrarySettings::current()
{
    static TQuestionLibrarySettings settings;
    return settings;
}
