#include "notation/model/notation_layout_check.h"

#include <QtCore/QtGlobal>

bool notationLayoutChecked()
{
    static const bool checked = qEnvironmentVariableIntValue("KD_NOTATION_EDIT_MARKS_CHECK") != 0;
    return checked;
}

void notationLayoutCheck(bool same, const char *what)
{
    if (!same)
        qFatal("Notation layout: %s differs from a fresh computation", what);
}
