#pragma once

#include <QtCore/Qt>

// A dialog frame with a title and a close button, but no minimise, maximise or help
// buttons: the flags most of the program's dialogs pass to their form base.
inline constexpr Qt::WindowFlags defaultDialogFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint;
