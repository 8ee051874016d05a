#pragma once

#include <QtCore/Qt>
#include <QtCore/QtGlobal>

// Shows an application-wide cursor (typically the wait cursor) for as long as it lives.
// Qt keeps override cursors on a stack, so nested guards restore in reverse order.
class TOverrideCursor
{
public:
    explicit TOverrideCursor(Qt::CursorShape shape);
    ~TOverrideCursor();

private:
    Q_DISABLE_COPY_MOVE(TOverrideCursor)
};
