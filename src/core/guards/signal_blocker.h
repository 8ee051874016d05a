#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

// Blocks (or unblocks) an object's signals for the extent of a block and then gives the
// object back the state it had. The pointer is guarded: an object deleted inside the
// block is left alone afterwards.
class TSignalBlocker
{
public:
    explicit TSignalBlocker(QObject *object, bool block = true);
    ~TSignalBlocker();

private:
    Q_DISABLE_COPY_MOVE(TSignalBlocker)

    QPointer<QObject> m_object;
    bool m_wasBlocked = false;
};
