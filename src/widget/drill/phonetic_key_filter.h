#pragma once

#include <QtCore/QObject>

// Installed on a text entry that takes phonetic symbols from the palette: swallows key
// presses that would type a printable character other than a blank, so letters, digits
// and punctuation cannot be typed, while the blank, deleting, the arrows and shortcuts
// work as usual.
class TPhoneticKeyFilter : public QObject
{
    Q_OBJECT

public:
    explicit TPhoneticKeyFilter(QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;
};
