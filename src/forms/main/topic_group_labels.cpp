#include "forms/main/topic_group_labels.h"

#include "content/topics/registered_topic.h"
#include "content/topics/topic_group.h"
#include "content/topics/topic_manager.h"
#include "widget/controls/label_widget.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QStyle>

namespace {

void repolishLabel(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

QString groupName(const TTopicGroup *group)
{
    const QString formatted = group->nameFormatted.text();
    return TTopicGroupLabels::displayText(formatted.isEmpty() ? group->name.text() : formatted);
}

} // namespace

TTopicGroupLabels::TTopicGroupLabels(const TTopicGroup *group, const TTopicManager *topicManager, QWidget *parent)
    : QFrame(parent)
    , mGroup(group)
    , mTopicManager(topicManager)
{
    setObjectName(QStringLiteral("topicGroupFrame"));
    setProperty("style", QStringLiteral("adminFrame"));
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    mHeading = new TLabelWidget(this);
    mHeading->setObjectName(QStringLiteral("topicGroupHeading"));
    mHeading->setProperty("style", QStringLiteral("adminFrameHeading"));
    mHeading->setIndent(0);
    mHeading->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    mHeading->setText(groupName(group));
    layout->addWidget(mHeading);

    mBody = new QFrame(this);
    mBody->setObjectName(QStringLiteral("topicGroupBody"));
    mBody->setProperty("style", QStringLiteral("adminFrameBody"));
    mBody->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
    auto *bodyLayout = new QVBoxLayout(mBody);
    bodyLayout->setSpacing(0);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mBody);

    for (const auto &link : group->links) {
        const TRegisteredTopicPtr topic = topicManager ? topicManager->findRegisteredTopic(link->topicNum) : nullptr;
        if (!topic || mLabels.contains(link->topicNum))
            continue;
        auto *label = new TLabelWidget(mBody);
        label->setText(topic->labelText());
        label->setMouseTracking(true);
        label->setIntValue(link->topicNum);
        label->setIndent(0);
        label->setTrackHover(true);
        connect(label, &TLabelWidget::clickedValue, this, &TTopicGroupLabels::topicLabelClicked);
        bodyLayout->addWidget(label);
        mLabels.insert(link->topicNum, label);
        mTopicNums.append(link->topicNum);
    }
    bodyLayout->activate();
}

QString TTopicGroupLabels::displayText(const QString &name)
{
    QString text = name;
    text.replace(QLatin1String("&&"), QLatin1String("&"));
    text.replace(QLatin1Char('^'), QLatin1Char(' '));
    return text;
}

void TTopicGroupLabels::retranslate()
{
    mHeading->setText(groupName(mGroup));
    for (auto it = mLabels.cbegin(); it != mLabels.cend(); ++it) {
        if (const TRegisteredTopicPtr topic = mTopicManager->findRegisteredTopic(it.key()))
            it.value()->setText(topic->labelText());
    }
}

void TTopicGroupLabels::showTopics(const QList<int> &topicNums)
{
    for (auto it = mLabels.cbegin(); it != mLabels.cend(); ++it)
        it.value()->setVisible(topicNums.contains(it.key()));
}

void TTopicGroupLabels::repolish()
{
    repolishLabel(mHeading);
    repolishLabel(mBody);
    for (TLabelWidget *label : std::as_const(mLabels))
        repolishLabel(label);
}
