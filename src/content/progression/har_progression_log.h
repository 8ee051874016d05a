#pragma once

#include <QtCore/QStringList>

class QPlainTextEdit;

// Where a generation reports what it does: kept lines and, optionally, a text view.
struct THar_ProgressionLog
{
    // Nothing when not enabled; otherwise kept and shown as asked.
    void write(const QString &text);

    bool enabled = false;
    bool verbose = false;
    bool keepLines = false;
    QStringList lines;
    QPlainTextEdit *textEdit = nullptr;
    int vlVerbosity = 0; // 0 none .. 4 everything of the voice-leading search
};
