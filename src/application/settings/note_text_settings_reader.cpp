// Note names are written by the music theory values, which cannot see the program
// settings; the settings hand them the two switches through a reader installed when the
// application object is created.

#include "application/settings/program_settings.h"
#include "core/text/note_text_settings.h"

#include <QtCore/QCoreApplication>

namespace {

TNoteTextSettings readNoteTextSettings()
{
    const TProgramSettings *settings = TProgramSettings::instance();
    TNoteTextSettings values;
    values.germanNotation = settings->mLangGermanNotation;
    values.germanLanguage = settings->isGermanLanguage();
    return values;
}

void installNoteTextSettingsReader()
{
    TNoteTextSettings::setReader(&readNoteTextSettings);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installNoteTextSettingsReader)
