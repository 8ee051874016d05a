/*
 * Relies on blockSignals returning the previous state, which the destructor then puts back.
 */
#include "core/guards/signal_blocker.h"

TSignalBlocker::TSignalBlocker(QObject *object, bool block)
    : m_object(object)
{
    if (m_object)
        m_wasBlocked = m_object->blockSignals(block);
}

TSignalBlocker::~TSignalBlocker()
{
    if (m_object)
        m_object->blockSignals(m_wasBlocked);
}
