#pragma once

#include <QtCore/QObject>

// Kinds of courses and of their entries, where they run, and how the time limit warns.
// The numbers are stored in the database.
namespace TCourseTypeEnumNS {
Q_NAMESPACE

enum class TCourseEntryType { cetDrillLevel, cetLesson, cetTest, cetDisplay, cetDrillLibrary };
Q_ENUM_NS(TCourseEntryType)

enum class TCoursePlatform { Desktop, Any, Browser };
Q_ENUM_NS(TCoursePlatform)

enum class TCourseTimerAlertType { None, Highlight, Popup, HighlightPopup };
Q_ENUM_NS(TCourseTimerAlertType)

// Whether a countdown warning of this alert type shows a message box.
constexpr bool alertPopsUp(TCourseTimerAlertType type)
{
    return type == TCourseTimerAlertType::Popup || type == TCourseTimerAlertType::HighlightPopup;
}

enum class TCourseType { ctCourse, ctTest, ctLessons };
Q_ENUM_NS(TCourseType)

} // namespace TCourseTypeEnumNS
