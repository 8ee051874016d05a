#pragma once

#include <QtCore/QtGlobal>

// The re-entrancy flag: code that must not run again while it is running returns early
// when the flag is set, and otherwise holds one of these on it. The flag is set for the
// guard's lifetime and then gets its earlier value back, so nested holders keep it set.
// A null pointer makes the guard do nothing.
class TBoolGuard
{
public:
    explicit TBoolGuard(bool *flag);
    ~TBoolGuard();

private:
    Q_DISABLE_COPY_MOVE(TBoolGuard)

    bool *m_flag;
    bool m_saved = false;
};
