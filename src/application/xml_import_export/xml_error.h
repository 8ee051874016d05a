#pragma once

#include <QtCore/QString>

// The exception of export and import: one message text, empty after a cancel. The
// top-level operations catch it; the task result tells their callers what happened.
class EXmlError
{
public:
    explicit EXmlError(QString message = QString())
        : mMessage(std::move(message))
    {
    }

    const QString &message() const { return mMessage; }

private:
    QString mMessage;
};
