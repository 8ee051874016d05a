/*
 * Keeps one collator per thread, built on first use, and hands out adjusted copies.
 */
#include "core/text/thread_collator.h"

QCollator &threadCollator()
{
    thread_local QCollator collator;
    return collator;
}

QCollator threadCollatorWithCase(Qt::CaseSensitivity sensitivity)
{
    QCollator collator = threadCollator();
    collator.setCaseSensitivity(sensitivity);
    return collator;
}
