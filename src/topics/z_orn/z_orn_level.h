#pragma once

#include "content/topics/topic_level.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

class TOrnament;

// A level of the ornaments topic (table Z_ORN): which of the two kinds of question it asks,
// whether the pictures with accidentals and the played examples with a turn are used where
// an ornament has them, and the ornaments asked, one L_ORNAMENT row each, in stored order.
class TZOrnLevel : public TTopicLevel
{
    Q_OBJECT

public:
    explicit TZOrnLevel(QObject *parent = nullptr);
    ~TZOrnLevel() override;

    QString check() const override;
    void bindValues(TSqlQuery &query) const override;
    void readValues(TSqlQuery &query) override;
    // Numbers not in the ornament list are dropped.
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override;
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override;

    // The level's ornaments that can be asked by name.
    QList<QSharedPointer<TOrnament>> typeOrnaments() const;

    bool examplesOn = false; // kind 0: which example shows how it is played
    bool namesOn = false;    // kind 1: what the ornament is called
    bool accidentals = false;
    bool trillTurns = false;
    QList<QSharedPointer<TOrnament>> ornaments;
};
