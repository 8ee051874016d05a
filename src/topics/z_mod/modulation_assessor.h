#pragma once

#include "topics/drill/drill_assessor.h"

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class TSMF;

// Marks a stored key-change question for courses and tests. The base keeps the question
// type (0 the kind of modulation, 1 the key reached), the choices and the correct one,
// and the two-staff passage; the properties keep the question's message, the name of
// the key the passage starts in and the passage's MIDI file. It can be made by its type
// name.
class TModulationAssessor : public TDrillAssessor
{
    Q_OBJECT
    Q_PROPERTY(QString correctMessage READ correctMessage WRITE setCorrectMessage)
    Q_PROPERTY(QString startKeyDesc READ startKeyDesc WRITE setStartKeyDesc)
    Q_PROPERTY(QSharedPointer<TSMF> questionSMF READ questionSMF WRITE setQuestionSMF)

public:
    explicit TModulationAssessor(QObject *parent = nullptr);
    ~TModulationAssessor() override;

    bool assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result) override;

    QString correctMessage() const { return mCorrectMessage; }
    void setCorrectMessage(const QString &value) { mCorrectMessage = value; }
    QString startKeyDesc() const { return mStartKeyDesc; }
    void setStartKeyDesc(const QString &value) { mStartKeyDesc = value; }
    QSharedPointer<TSMF> questionSMF() const { return mQuestionSMF; }
    void setQuestionSMF(const QSharedPointer<TSMF> &value) { mQuestionSMF = value; }

private:
    QString mCorrectMessage;
    QString mStartKeyDesc;
    QSharedPointer<TSMF> mQuestionSMF;
};
