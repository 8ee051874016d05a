#pragma once

#include "content/reference/instrument.h"
#include "core/random/decaying_sequence_distribution.h"
#include "core/random/range_generator_impl.h"
#include "topics/drill/drill.h"

#include <QtCore/QByteArray>
#include <QtCore/QSharedPointer>

// The drill of the instrument recognition topic: a recording of one of up to six of the
// level's instruments is played and the student names the instrument. The drill form
// reads the choices and the question's instrument and recording, and writes the student's
// answer and the two recordings it loaded.
class TZInsRecDrill : public TDrill
{
    Q_OBJECT

public:
    static constexpr int MaxChoices = 6;

    TZInsRecDrill(TTopic *topic, QObject *parent);
    ~TZInsRecDrill() override;

    QString generateQuestion() override;
    QString drillInfo() override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
    QString isAnswerCorrect() override;
    QWidget *resultForm(QWidget *parent) override;

    // Every field of the question back to its reset value; the two generators keep their
    // state.
    void resetQuestion();

    qint64 answerIndex = -1;
    QSharedPointer<TInstrument> answerInstrument;
    QByteArray answerSound;
    TInstrumentList choices;
    qint64 correctIndex = -1;
    QSharedPointer<TInstrument> questionInstrument;
    QString answerText;
    QByteArray questionSound;
    int questionRecordingNum = -1;
    QString instructions;

private:
    using Generator = TRandom::RangeGeneratorImpl<TRandom::decaying_sequence_distribution<int>>;

    Generator mAnswerPosition;
    Generator mRecording;
};
