/*
 * The constructor saves the flag before overwriting it, and the flag must outlive the guard.
 */
#include "core/guards/bool_guard.h"

TBoolGuard::TBoolGuard(bool *flag)
    : m_flag(flag)
{
    if (m_flag) {
        m_saved = *m_flag;
        *m_flag = true;
    }
}

TBoolGuard::~TBoolGuard()
{
    if (m_flag)
        *m_flag = m_saved;
}
