// Drill forms decide whether a question may be tapped on the MIDI keyboard without seeing
// the class records; this area hands them the class's switch when the application object
// is created.

#include "content/topics/class.h"
#include "topics/drill/drill_form.h"

#include <QtCore/QCoreApplication>

namespace {

bool classUsesMidiKeyboard(const TClass &cls)
{
    return cls.useMidiKeyboard;
}

void installClassMidiKeyboardReader()
{
    TDrillForm::setClassMidiKeyboardReader(&classUsesMidiKeyboard);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installClassMidiKeyboardReader)
