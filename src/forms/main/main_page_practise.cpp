#include "forms/main/main_page_practise.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "forms/main/topic_group_labels.h"
#include "widget/admin/admin_ids.h"
#include "widget/controls/label_widget.h"
#include "widget/helpers/widget_refresh_guard.h"

#include <QtGui/QShowEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStyle>

Q_LOGGING_CATEGORY(lcMainPagePractise, "kd.app.main_page_practise")

namespace {

constexpr int ColumnCount = 4;
constexpr int DefaultSyllabusNum = 47;

QString withDoubledAmpersands(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

void repolishWidget(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace

TMainPagePractise::TMainPagePractise(TAppSession *session, QWidget *parent)
    : TAdminPage(STUDENT_PRACTISE_PAGE, session, parent)
    , mAppSession(session)
{
    setObjectName(QStringLiteral("MainPagePractise"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    mSyllabusFrame = new QFrame(this);
    mSyllabusFrame->setObjectName(QStringLiteral("syllabusFrame"));
    auto *syllabusLayout = new QHBoxLayout(mSyllabusFrame);
    syllabusLayout->setSpacing(0);
    syllabusLayout->setContentsMargins(0, 0, 0, 0);
    mSyllabusButton = new QPushButton(mSyllabusFrame);
    mSyllabusButton->setObjectName(QStringLiteral("syllabusButton"));
    mSyllabusButton->setFlat(true);
    mSyllabusButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Maximum);
    syllabusLayout->addWidget(mSyllabusButton);
    syllabusLayout->addStretch();
    layout->addWidget(mSyllabusFrame);

    mScrollArea = new QScrollArea(this);
    mScrollArea->setObjectName(QStringLiteral("mainFrameScroll"));
    mScrollArea->setWidgetResizable(true);
    mScrollArea->setContentsMargins(0, 0, 0, 0);
    auto *mainFrame = new QFrame(mScrollArea);
    mainFrame->setObjectName(QStringLiteral("mainFrame"));
    auto *grid = new QGridLayout(mainFrame);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int column = 0; column < ColumnCount; ++column) {
        auto *frame = new QFrame(mainFrame);
        frame->setObjectName(QStringLiteral("topicGroupColumn"));
        frame->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        auto *columnLayout = new QVBoxLayout(frame);
        columnLayout->setSpacing(20);
        grid->addWidget(frame, 0, column);
        mColumns.append(frame);
    }
    mScrollArea->setWidget(mainFrame);
    mNoTopicsLabel = new QLabel(this);
    mNoTopicsLabel->setObjectName(QStringLiteral("noTopicsLabel"));
    mNoTopicsLabel->setWordWrap(true);
    mNoTopicsLabel->hide();
    layout->addWidget(mNoTopicsLabel);
    layout->addWidget(mScrollArea);

    mSyllabusFrame->hide();
    refreshTopics();
    refreshSyllabi(true);
}

TMainPagePractise::~TMainPagePractise() = default;

QString TMainPagePractise::helpUrl() const
{
    return QStringLiteral("/main/practise.html");
}

void TMainPagePractise::refreshPage()
{
    if (const auto syllabi = session()->syllabi())
        syllabi->retranslate();
    refreshSyllabi(false);
    for (TTopicGroupLabels *frame : std::as_const(mGroupFrames))
        frame->retranslate();
    noTopicsLineUpdate();
}

bool TMainPagePractise::scrapePage()
{
    return true;
}

TIntTextList TMainPagePractise::allowedSyllabi() const
{
    const auto syllabi = session()->syllabi();
    if (!syllabi)
        return {};
    TSyllabusList::Filter filter;
    filter.country = session()->systemIso();
    TIntTextList allowed = syllabi->getValuesAllowed(filter);

    QSet<int> classSyllabi;
    if (const auto user = session()->currentUser(); user && session()->classes()) {
        QSet<int> classNums = user->classes;
        classNums.insert(user->classNum);
        classSyllabi = session()->classes()->syllabi(classNums);
    }
    if (classSyllabi.isEmpty())
        return allowed;
    TIntTextList used;
    for (const TIntText &entry : std::as_const(allowed)) {
        if (classSyllabi.contains(entry.value))
            used.append(entry);
    }
    return used.isEmpty() ? allowed : used;
}

void TMainPagePractise::refreshSyllabi(bool takeSessionSyllabus)
{
    const TIntTextList choices = allowedSyllabi();
    if (choices.size() > 1) {
        QMenu *menu = mSyllabusButton->menu();
        if (!menu) {
            menu = new QMenu(mSyllabusButton);
            connect(menu, &QMenu::triggered, this, &TMainPagePractise::syllabusAction_triggered);
            mSyllabusButton->setMenu(menu);
        } else {
            // The menu owns its actions and deletes them.
            menu->clear();
        }
        menu->addActions(choices.toActions(menu));
    } else if (QMenu *menu = mSyllabusButton->menu()) {
        mSyllabusButton->setMenu(nullptr);
        menu->deleteLater();
    }
    // With nothing to choose the name stands as a heading: it neither presses nor takes
    // the focus.
    const bool chooses = choices.size() > 1;
    mSyllabusButton->setAttribute(Qt::WA_TransparentForMouseEvents, !chooses);
    mSyllabusButton->setFocusPolicy(chooses ? Qt::StrongFocus : Qt::NoFocus);

    int syllabusNum = mCurrentSyllabus;
    if (takeSessionSyllabus || choices.indexOfValue(syllabusNum) < 0) {
        if (const auto currentClass = session()->currentClass())
            syllabusNum = currentClass->syllabusNum;
        if (choices.indexOfValue(syllabusNum) < 0) {
            syllabusNum = DefaultSyllabusNum;
            if (choices.indexOfValue(syllabusNum) < 0 && !choices.isEmpty())
                syllabusNum = choices.first().value;
        }
    }
    qCDebug(lcMainPagePractise) << "refreshSyllabi:  current" << syllabusNum;
    showSyllabusTopics(syllabusNum);
}

void TMainPagePractise::showSyllabusTopics(int syllabusNum)
{
    mCurrentSyllabus = syllabusNum;
    session()->setCurrentSyllabusNum(syllabusNum);

    QList<int> hidden;
    if (const auto currentClass = session()->currentClass())
        hidden = currentClass->inactiveTopics();

    QList<int> topics;
    const auto syllabi = session()->syllabi();
    if (const TSyllabusPtr syllabus = syllabi ? syllabi->findSyllabus(syllabusNum) : TSyllabusPtr()) {
        topics = syllabus->topicNums(hidden);
        setCopyright(syllabus->copyrightMessage.text());
        mSyllabusButton->setText(withDoubledAmpersands(syllabus->name.text()));
        mSyllabusFrame->show();
    } else {
        mSyllabusButton->setText(QString());
    }
    qCDebug(lcMainPagePractise) << "showSyllabusTopics:  syllabus" << syllabusNum << "topics.count" << topics.size();

    if (syllabi && !syllabi->isEmpty()) {
        for (TTopicGroupLabels *frame : std::as_const(mGroupFrames))
            frame->showTopics(topics);
    }
    noTopicsLineUpdate();
}

void TMainPagePractise::noTopicsLineUpdate()
{
    bool anyShown = false;
    for (const TTopicGroupLabels *frame : std::as_const(mGroupFrames)) {
        for (const TLabelWidget *label : frame->labels())
            anyShown = anyShown || !label->isHidden();
    }
    mNoTopicsLabel->setText(tr("This syllabus has no topics that %1 can practise.")
                                .arg(TProgramSettings::instance()->appName()));
    mNoTopicsLabel->setHidden(anyShown);
}

void TMainPagePractise::refreshTopics()
{
    {
        TWidgetRefreshGuard guard(this);
        qDeleteAll(mGroupFrames);
        mGroupFrames.clear();
        for (QFrame *column : std::as_const(mColumns)) {
            auto *layout = static_cast<QVBoxLayout *>(column->layout());
            while (QLayoutItem *item = layout->takeAt(0))
                delete item;
        }
        if (const auto topicManager = session()->topicManager()) {
            int index = 0;
            for (const TTopicGroup *group : topicManager->groups()) {
                auto *frame = new TTopicGroupLabels(group, topicManager.data(), this);
                connect(frame, &TTopicGroupLabels::topicLabelClicked, this, &TMainPagePractise::topicLabelClicked);
                auto *layout = static_cast<QVBoxLayout *>(mColumns.at(index % ColumnCount)->layout());
                layout->insertWidget(index / ColumnCount, frame);
                mGroupFrames.append(frame);
                ++index;
            }
        }
        for (QFrame *column : std::as_const(mColumns))
            static_cast<QVBoxLayout *>(column->layout())->addStretch();
    }
    showSyllabusTopics(mCurrentSyllabus);
}

void TMainPagePractise::repolish()
{
    repolishWidget(mSyllabusButton);
    for (TTopicGroupLabels *frame : std::as_const(mGroupFrames))
        frame->repolish();
}

void TMainPagePractise::syllabusAction_triggered(QAction *action)
{
    if (action)
        showSyllabusTopics(action->data().toInt());
}

void TMainPagePractise::topicLabelClicked(int topicNum)
{
    Q_EMIT showAdmin(PractiseRequestId, qulonglong(mCurrentSyllabus), topicNum);
}

void TMainPagePractise::selectSyllabus(int syllabusNum)
{
    showSyllabusTopics(syllabusNum);
}

void TMainPagePractise::showEvent(QShowEvent *event)
{
    repolish();
    TAdminPage::showEvent(event);
}
