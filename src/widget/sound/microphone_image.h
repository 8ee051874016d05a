#pragma once

#include <QtWidgets/QFrame>

// The microphone picture a drill form shows where the answer is sung or played into the
// microphone.
class TMicrophoneImage : public QFrame
{
    Q_OBJECT

public:
    explicit TMicrophoneImage(QWidget *parent = nullptr);
};
