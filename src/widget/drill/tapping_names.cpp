#include "widget/drill/tapping_names.h"

#include <QtCore/QCoreApplication>

namespace Tapping {

QString tapResultName(int result, bool highlight)
{
    // Empty entries have no name in that table.
    static const char *const tapNames[TapResultMax + 1] = {
        "",
        QT_TRANSLATE_NOOP("Tapping::TapItem", "In time"),
        QT_TRANSLATE_NOOP("Tapping::TapItem", "Wrong side"),
        QT_TRANSLATE_NOOP("Tapping::TapItem", "Early"),
        QT_TRANSLATE_NOOP("Tapping::TapItem", "Late"),
        QT_TRANSLATE_NOOP("Tapping::TapItem", "Missed"),
        QT_TRANSLATE_NOOP("Tapping::TapItem", "Extra"),
    };
    static const char *const highlightNames[TapResultMax + 1] = {
        "", QT_TRANSLATE_NOOP("Tapping::TapItem", "Correct"), "", QT_TRANSLATE_NOOP("Tapping::TapItem", "Missed"),
        "", "",
        QT_TRANSLATE_NOOP("Tapping::TapItem", "Extra"),
    };
    if (result < 0 || result > TapResultMax)
        return QString();
    const char *name = highlight ? highlightNames[result] : tapNames[result];
    return *name ? QCoreApplication::translate("Tapping::TapItem", name) : QString();
}

} // namespace Tapping
