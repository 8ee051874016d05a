/*
 * Appends text to the kept lines and the text view, each only when set, and drops it while
 * disabled.
 */
#include "content/progression/har_progression_log.h"

#include <QtWidgets/QPlainTextEdit>

void THar_ProgressionLog::write(const QString &text)
{
    if (!enabled)
        return;
    if (keepLines)
        lines.append(text);
    if (textEdit)
        textEdit->appendPlainText(text);
}
