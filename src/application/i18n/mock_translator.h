#pragma once

#include <QtCore/QTranslator>

// The translator of the test language: every text comes back with the case of its ASCII
// letters swapped, so a text that bypasses translation stands out on screen.
class TMockTranslator : public QTranslator
{
public:
    TMockTranslator() = default;

    bool isEmpty() const override;
    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
};
