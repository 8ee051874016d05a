#include "forms/frm_level_syllabus_choose.h"

#include "ui_frm_level_syllabus_choose.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QShowEvent>
#include <QtSql/QSqlDatabase>

Q_LOGGING_CATEGORY(lcLevelSyllabusChoose, "kd.forms.level_syllabus_choose")

namespace {

TfrmLevelSyllabusChoose::LessonsLoader &lessonsLoader()
{
    static TfrmLevelSyllabusChoose::LessonsLoader loader;
    return loader;
}

} // namespace

TfrmLevelSyllabusChoose::TfrmLevelSyllabusChoose(int syllabusNum, TDrill *drill, QObject *lessonRunner,
                                                 TAppSession *appSession, QWidget *parent)
    : TKoldarShowForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                                  | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , ui(std::make_unique<Ui::frmLevelSyllabusChoose>())
    , mDrill(drill)
    , mAppSession(appSession)
    , mSyllabusNum(syllabusNum)
    , mLessonRunner(lessonRunner)
{
    ui->setupUi(this);
}

TfrmLevelSyllabusChoose::~TfrmLevelSyllabusChoose() = default;

void TfrmLevelSyllabusChoose::setLessonsLoader(LessonsLoader loader)
{
    lessonsLoader() = std::move(loader);
}

void TfrmLevelSyllabusChoose::fillLevels(int syllabusNum)
{
    Q_UNUSED(syllabusNum);
}

void TfrmLevelSyllabusChoose::on_btnHelp_clicked() {}

void TfrmLevelSyllabusChoose::on_btnLessons_clicked() {}

void TfrmLevelSyllabusChoose::on_btnStart_clicked() {}

void TfrmLevelSyllabusChoose::on_btnCustomLevel_clicked() {}

void TfrmLevelSyllabusChoose::on_levelListBox_clicked(const QModelIndex &index)
{
    Q_UNUSED(index);
}

void TfrmLevelSyllabusChoose::on_levelListBox_currentRowChanged(int row)
{
    Q_UNUSED(row);
}

void TfrmLevelSyllabusChoose::on_levelListBox_itemDoubleClicked(QListWidgetItem *item)
{
    Q_UNUSED(item);
}

void TfrmLevelSyllabusChoose::customFormFinished(int result)
{
    Q_UNUSED(result);
}

void TfrmLevelSyllabusChoose::topicLessonFinished() {}

void TfrmLevelSyllabusChoose::showEvent(QShowEvent *event)
{
    TKoldarShowForm::showEvent(event);
}

void TfrmLevelSyllabusChoose::retranslateUi()
{
    ui->retranslateUi(this);
}
