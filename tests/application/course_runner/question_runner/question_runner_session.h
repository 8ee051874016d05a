#pragma once

#include "application/session/app_session.h"
#include "content/scoring_band.h"
#include "content/topics/topic_manager.h"

#include <QtCore/QSharedPointer>

// A session with only what the question runners read of it: the topic registry and the
// scoring bands, which the test sets (none until it does).
class TQuestionRunnerSession : public TAppSession
{
public:
    TQuestionRunnerSession()
        : TAppSession(false)
        , manager(QSharedPointer<TTopicManager>::create())
    {
    }

    QSharedPointer<TTopicManager> topicManager() const override { return manager; }
    QSharedPointer<TScoringBandList> scoringBands() override { return bands; }

    void addBand(int fromPercent, int toPercent, const QString &text)
    {
        if (!bands)
            bands = QSharedPointer<TScoringBandList>::create();
        auto band = QSharedPointer<TScoringBand>::create();
        band->fromPercent = fromPercent;
        band->toPercent = toPercent;
        band->text.setText(text);
        bands->append(band);
    }

    QSharedPointer<TTopicManager> manager;
    QSharedPointer<TScoringBandList> bands;
};
