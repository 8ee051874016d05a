#pragma once

#include <QtCore/QObject>

// Marks one question of a drill later, without the drill that generated it: the drill
// fills it while it builds the question, and runners keep it with the question's result.
// Each topic has its own kind; the topic's factory makes one and the caller owns it.
class TDrillAssessor : public QObject
{
    Q_OBJECT

public:
    explicit TDrillAssessor(QObject *parent = nullptr);
    ~TDrillAssessor() override;
};
