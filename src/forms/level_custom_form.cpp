#include "forms/level_custom_form.h"

#include "topics/drill/drill.h"

#include "ui_level_custom_form.h"

TLevelCustomForm::TLevelCustomForm(QObject *drillObject, QObject *runner,
                                   const QSharedPointer<TTopicManager> &topicManager, QWidget *parent)
    : TKoldarShowForm(parent, Qt::Dialog)
    , ui(std::make_unique<Ui::LevelCustomForm>())
    , drill(qobject_cast<TDrill *>(drillObject))
    , lessonRunner(runner)
{
    Q_UNUSED(topicManager);
    ui->setupUi(this);
}

TLevelCustomForm::~TLevelCustomForm() = default;

void TLevelCustomForm::on_btnLessons_clicked() {}

void TLevelCustomForm::on_btnHelp_clicked() {}

void TLevelCustomForm::on_btnStart_clicked() {}

void TLevelCustomForm::topicLessonFinished() {}

void TLevelCustomForm::moveToNewPos() {}

bool TLevelCustomForm::event(QEvent *event)
{
    return TKoldarShowForm::event(event);
}

void TLevelCustomForm::retranslateUi() {}

void TLevelCustomForm::setHeading() {}

void TLevelCustomForm::stopPlayback() {}
