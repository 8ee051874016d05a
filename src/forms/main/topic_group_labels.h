#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtWidgets/QFrame>

class TLabelWidget;
class TTopicGroup;
class TTopicManager;

// One topic group of the practice page: a heading with the group's name over one
// clickable label per topic of the group that this program can run.
class TTopicGroupLabels : public QFrame
{
    Q_OBJECT

public:
    TTopicGroupLabels(const TTopicGroup *group, const TTopicManager *topicManager, QWidget *parent);

    TLabelWidget *heading() const { return mHeading; }
    QFrame *body() const { return mBody; }
    const QHash<int, TLabelWidget *> &labels() const { return mLabels; }
    // The topic numbers in the group's order that have labels.
    const QList<int> &topicNums() const { return mTopicNums; }

    // The texts again, after a change of language.
    void retranslate();
    // Shows exactly the labels of the topic numbers given.
    void showTopics(const QList<int> &topicNums);
    void repolish();

    // A group's or topic's name as a label shows it.
    static QString displayText(const QString &name);

Q_SIGNALS:
    void topicLabelClicked(int topicNum);

private:
    const TTopicGroup *mGroup;
    const TTopicManager *mTopicManager;
    TLabelWidget *mHeading = nullptr;
    QFrame *mBody = nullptr;
    QHash<int, TLabelWidget *> mLabels;
    QList<int> mTopicNums;
};
