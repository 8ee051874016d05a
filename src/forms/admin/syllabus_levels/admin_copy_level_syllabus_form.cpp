/*
 * Offers the target syllabi in a combo box, shows how many levels the chosen one has under the
 * same topic, and closes as accepted once the checks pass. The constructor fills the fields, a
 * change in the combo box refreshes the count, and the copy button runs checkCopy before accept.
 * The count and the check both look the target up afresh in the session's list, and the choice
 * stays readable through toSyllabusNum and newLevelName.
 */
#include "forms/admin/syllabus_levels/admin_copy_level_syllabus_form.h"

#include "ui_admin_copy_level_syllabus_form.h"

#include "application/session/app_session.h"
#include "content/topics/syllabus.h"
#include "content/topics/syllabus_list.h"
#include "content/topics/syllabus_topic.h"
#include "core/int_text_list.h"
#include "widget/skin/default_dialog_flags.h"

#include <QtCore/QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcCopyLevelSyllabusForm, "kd.admin.copy_level_syllabus_form")

} // namespace

TAdminCopyLevelSyllabusForm::TAdminCopyLevelSyllabusForm(TAppSession *session, const QSharedPointer<TSyllabus> &syllabus,
                                                         const QSharedPointer<TSyllabusTopic> &topicLevels,
                                                         const QString &topicName, const QString &levelName,
                                                         const TIntTextList &destinations, QWidget *parent)
    : TKoldarForm(parent, defaultDialogFlags)
    , ui(std::make_unique<Ui::TAdminCopyLevelSyllabusForm>())
    , mSession(session)
    , mTopicNum(topicLevels ? topicLevels->topicNum : 0)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral(" "));
    ui->btnHelp->hide();
    ui->topic_name->setText(topicName);
    ui->topic_name->hide();
    ui->topic_name_label->hide();
    ui->syllabus_name_original->setText(syllabus ? syllabus->name.text() : QString());
    ui->level_name_original->setText(levelName);
    ui->level_name->setText(levelName);
    // The caller's list is const and may still hold the source syllabus, so the source is removed
    // from a copy.
    TIntTextList choices = destinations;
    if (syllabus)
        choices.removeValue(syllabus->syllabusNum);
    // setupUi connects the slots by name, so filling the combo box would run
    // on_syllabus_currentIndexChanged. The blocker holds that off until the constructor ends, and
    // showLevelCount is called once by hand instead.
    const QSignalBlocker blocker(ui->syllabus);
    ui->syllabus->setValueList(choices, 0);
    // When 0 selects no entry, the first one is preselected. An empty list keeps index -1, which
    // toSyllabusNum turns into 0 and checkCopy refuses.
    if (ui->syllabus->count() > 0 && ui->syllabus->currentIndex() < 0)
        ui->syllabus->setCurrentIndex(0);
    showLevelCount();
}

TAdminCopyLevelSyllabusForm::~TAdminCopyLevelSyllabusForm() = default;

QString TAdminCopyLevelSyllabusForm::newLevelName() const
{
    return ui->level_name->text().trimmed();
}

int TAdminCopyLevelSyllabusForm::toSyllabusNum() const
{
    return ui->syllabus->currentIndex() < 0 ? 0 : ui->syllabus->currentValue(0);
}

void TAdminCopyLevelSyllabusForm::retranslateUi()
{
    ui->retranslateUi(this);
    // Retranslating can bring back the title from the form design, so the blank one is set again.
    setWindowTitle(QStringLiteral(" "));
}

void TAdminCopyLevelSyllabusForm::showLevelCount()
{
    const QSharedPointer<TSyllabusList> syllabi = mSession ? mSession->syllabi() : nullptr;
    const TSyllabusPtr target = syllabi ? syllabi->findSyllabus(toSyllabusNum()) : nullptr;
    const QSharedPointer<TSyllabusTopic> levels = target ? target->findTopic(mTopicNum) : nullptr;
    ui->number_of_levels->setText(QString::number(levels ? levels->levels.size() : 0));
}

void TAdminCopyLevelSyllabusForm::on_syllabus_currentIndexChanged(int)
{
    showLevelCount();
}

bool TAdminCopyLevelSyllabusForm::checkCopy()
{
    const int target = toSyllabusNum();
    if (target <= 0) {
        warning(tr("You must select a syllabus to copy to."));
        return false;
    }
    const QString name = newLevelName();
    if (name.isEmpty()) {
        warning(tr("You must supply a level name."));
        return false;
    }
    const QSharedPointer<TSyllabusList> syllabi = mSession ? mSession->syllabi() : nullptr;
    const TSyllabusPtr syllabus = syllabi ? syllabi->findSyllabus(target) : nullptr;
    const QSharedPointer<TSyllabusTopic> levels = syllabus ? syllabus->findTopic(mTopicNum) : nullptr;
    // A target without this topic has no level names to clash with, so the name is accepted.
    if (levels) {
        for (const TLevelPtr &level : std::as_const(levels->levels)) {
            // Levels flagged deleted do not reserve their names. Case is ignored, so an existing
            // "Level 1" refuses "level 1", and newLevelName has already trimmed the typed text.
            if (!level->deletedFlag() && level->name.text().compare(name, Qt::CaseInsensitive) == 0) {
                warning(tr("That level name is already in the syllabus."));
                return false;
            }
        }
    }
    return true;
}

void TAdminCopyLevelSyllabusForm::on_btnCopy_clicked()
{
    qCDebug(lcCopyLevelSyllabusForm) << "btnCopy_clicked";
    if (checkCopy())
        accept();
}
