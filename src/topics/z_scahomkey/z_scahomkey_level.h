#pragma once

#include "content/theory_reference/scale_home_key.h"
#include "content/topics/topic_level.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

#include <array>

// A level of the scale home key topic (table Z_SCAHOMKEY): the two question types (which
// scale on which tonic a mode on a tonic comes from; which degree of which scale a mode
// starts on) and the modes asked, as home-key records of the program's home-key data (one
// Z_SCAHOMKEY_L row per mode, holding the mode's own scale number). A new level asks no
// question type and has no mode.
class TZScaHomKeyLevel : public TTopicLevel
{
    Q_OBJECT

public:
    static constexpr int QuestionTypeCount = 2;

    explicit TZScaHomKeyLevel(QObject *parent = nullptr);
    ~TZScaHomKeyLevel() override;

    QString check() const override;
    void bindValues(TSqlQuery &query) const override;
    void readValues(TSqlQuery &query) override;
    // Numbers without a home-key record are left out; duplicates stay.
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;

    // The modes' own scale numbers, in list order.
    QList<int> modeScaleNums() const;
    // The modes become the home keys of the numbers, in order; numbers without one are
    // skipped.
    void setModeScaleNums(const QList<int> &numbers);

    // Indexed by the drill's question type less one: QUESTION_1 is type 1.
    std::array<bool, QuestionTypeCount> questionTypes{false, false};
    QList<QSharedPointer<TScaleHomeKey>> modes;
};
