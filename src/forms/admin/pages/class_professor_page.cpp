/*
 * Edits the level thresholds of one class in a record looked up once, in the constructor, and kept
 * from then on. showProfessorPage fills the page and ends in showProfessorTopic, which loads the
 * numbers of one topic. When another topic is chosen, scrapeProfessorTopic first takes the old
 * topic's numbers into the record; scrapePage takes the whole page and writes the class list. The
 * flag showing keeps fills from being taken as edits, and professorTopicRow remembers which topic
 * the individual boxes belong to.
 */
#include "forms/admin/pages/class_professor_page.h"

#include "application/session/app_session.h"
#include "content/topics/class.h"
#include "content/topics/class_list.h"
#include "content/topics/class_topic.h"
#include "content/topics/topic_manager.h"
#include "core/int_text_list.h"
#include "core/task_result.h"
#include "forms/admin/pages/admin_form_generic.h"
#include "forms/admin/pages/class_page_rights.h"

#include "ui_class_professor_page.h"

#include <QtCore/QDebug>

namespace {

// Compares before assigning, so that the record is marked as modified only by a real change. The
// field has to be a member of the record passed with it, since that record is the one marked.
template<class T>
void setClassField(TClass &record, T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    record.setModified();
}

} // namespace

TClassProfessorPage::TClassProfessorPage(int formId, TAdminSession *session, QWidget *parent, int classNum)
    : TAdminPage(formId, session, parent)
    , ui(std::make_unique<Ui::classProfessorPage>())
    , mClassNum(classNum)
{
    ui->setupUi(this);
    // The constructor's parameter hides the method of the same name, hence this->session().
    if (TAppSession *appSession = this->session(); appSession && appSession->classes())
        mClass = appSession->classes()->findByNum(classNum);
    setWindowTitle(tr("Professor - %1").arg(mClass ? mClass->name.text() : QString()));
    if (!mClass) {
        showEmptyPage();
        return;
    }
    showProfessorPage();
}

TClassProfessorPage::~TClassProfessorPage() = default;

TAdminForm *TClassProfessorPage::createForm(int formId, TAdminSession *session, QWidget *mainWindow, int classNum)
{
    auto *page = new TClassProfessorPage(formId, session, nullptr, classNum);
    return new TAdminFormGeneric(page, mainWindow,
                                 Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                                     | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
}

TAppSession *TClassProfessorPage::session() const
{
    return qobject_cast<TAppSession *>(appSession());
}

QString TClassProfessorPage::helpUrl() const
{
    return QStringLiteral("/admin/class_professor.html");
}

void TClassProfessorPage::refreshPage()
{
    ui->retranslateUi(this);
    // The title is built again after retranslateUi, which can put the form's own title back.
    setWindowTitle(tr("Professor - %1").arg(mClass ? mClass->name.text() : QString()));
}

bool TClassProfessorPage::scrapePage()
{
    return scrapeProfessorPage();
}

void TClassProfessorPage::showEmptyPage()
{
    showing = true;
    for (QCheckBox *box : {ui->use_professor, ui->ignoreAdvice})
        box->setChecked(false);
    // clear() blanks the text of a spin box, so the empty page shows no number that could pass for
    // a setting.
    for (QSpinBox *box : {ui->sameQuestions, ui->sameUpPercent, ui->sameDownPercent, ui->individualQuestions,
                          ui->individualUpPercent, ui->individualDownPercent})
        box->clear();
    setEnabled(false);
    showing = false;
}

void TClassProfessorPage::showProfessorPage()
{
    showing = true;
    // With -1 no topic counts as shown, and scrapeProfessorTopic stores nothing until
    // showProfessorTopic names a row.
    professorTopicRow = -1;
    const TAppSession *appSession = session();
    if (appSession && appSession->topicManager()) {
        // Refilling the combo moves its index. Those moves stay silent, and the topic is shown
        // once, by the call at the end of this method.
        const QSignalBlocker blocker(ui->professorTopic);
        ui->professorTopic->setValueList(appSession->topicManager()->registeredTopics().values(false));
    }
    if (!mClass) {
        showing = false;
        return;
    }
    ui->use_professor->setChecked(mClass->useProfessor);
    ui->ignoreAdvice->setChecked(mClass->ignoreProfessor);
    ui->sameButton->setChecked(mClass->useGeneral);
    ui->sameBox->setEnabled(mClass->useGeneral);
    ui->sameQuestions->setValue(mClass->minAttempted);
    ui->sameDownPercent->setValue(mClass->percDown);
    ui->sameUpPercent->setValue(mClass->percUp);
    ui->individualButton->setChecked(!mClass->useGeneral);
    ui->individualBox->setEnabled(!mClass->useGeneral);
    showing = false;
    // An empty combo gives row -1 here, for which showProfessorTopic shows the defaults.
    showProfessorTopic(ui->professorTopic->currentIndex());
}

void TClassProfessorPage::showProfessorTopic(int row)
{
    qDebug() << "showProfessorTopic: row" << row;
    professorTopicRow = row;
    showing = true;
    // These defaults stay when no row is chosen or the class holds no record for the topic.
    int down = TClassTopic::DefaultPercDown;
    int up = TClassTopic::DefaultPercUp;
    int minimum = TClassTopic::DefaultMinAttempted;
    if (mClass && row >= 0) {
        if (const TClassTopicPtr topic = mClass->classTopic(ui->professorTopic->valueAt(row, -1))) {
            down = topic->percDown;
            up = topic->percUp;
            minimum = topic->minAttempted;
        }
    }
    // The limits the previous topic left must not clamp the values of this one.
    ui->individualDownPercent->setMaximum(100);
    ui->individualUpPercent->setMinimum(1);
    // Each value set here moves the limit of the other box through the valueChanged slots. Say the
    // previous topic had 60 down and 80 up, which left the up box a minimum of 60. A topic with 20
    // and 50 would then show 50 as 60. With the limits opened first, 20 lowers the up box's
    // minimum to 20, and 50 fits.
    ui->individualDownPercent->setValue(down);
    ui->individualUpPercent->setValue(up);
    ui->individualQuestions->setValue(minimum);
    showing = false;
}

bool TClassProfessorPage::scrapeProfessorTopic()
{
    qDebug() << "scrapeProfessorTopic: professorTopicRow" << professorTopicRow << "showingClass" << showing;
    if (!mClass || professorTopicRow < 0)
        return true;
    if (!mayChangeClassSettings(appSession())) {
        // The boxes are about to be refilled for another topic, so a refused edit has to be
        // remembered now. Once set, the flag survives further topic changes until
        // scrapeProfessorPage reports it.
        refusedTopicChange = refusedTopicChange || topicDiffers();
        return true;
    }
    // The numbers go to the remembered row and not to the combo's current one: when the
    // index-changed slot runs, the combo already stands on the new topic.
    mClass->setProfessorTopic(ui->professorTopic->valueAt(professorTopicRow, -1), ui->individualUpPercent->value(),
                              ui->individualDownPercent->value(), ui->individualQuestions->value());
    return true;
}

bool TClassProfessorPage::scrapeProfessorPage()
{
    qDebug() << "scrapeProfessorPage:" << "showing" << showing;
    if (!mClass || showing)
        return true;
    TAppSession *appSession = session();
    if (!appSession)
        return true;
    // The settings of a class need the access of an assistant, checked again before the
    // write: without it the cached record is left as it was read.
    if (!mayChangeClassSettings(appSession)) {
        // A user without the right who changed nothing closes the page without a message.
        if (!refusedTopicChange && !pageDiffers())
            return true;
        // Clearing the flag keeps an edit of an earlier topic from being reported twice. What is
        // still on the page is compared afresh by pageDiffers.
        refusedTopicChange = false;
        TTaskResult refused;
        refused.setError(tr("Changing the settings of a class needs the access of an assistant."),
                         TErrorTypeNS::etUnauthorized);
        errorResult(tr("We couldn't save class details."), refused);
        return true;
    }
    setClassField(*mClass, mClass->useProfessor, ui->use_professor->isChecked());
    setClassField(*mClass, mClass->ignoreProfessor, ui->ignoreAdvice->isChecked());
    // The mode is stored before the numbers because the branch below reads it from the record.
    // Only the numbers of the chosen mode are taken; those of the other mode stay as they were.
    setClassField(*mClass, mClass->useGeneral, ui->sameButton->isChecked());
    if (mClass->useGeneral) {
        setClassField(*mClass, mClass->percDown, ui->sameDownPercent->value());
        setClassField(*mClass, mClass->percUp, ui->sameUpPercent->value());
        setClassField(*mClass, mClass->minAttempted, ui->sameQuestions->value());
    } else {
        scrapeProfessorTopic();
    }
    if (appSession->writeClasses())
        return true;
    errorResult(tr("We couldn't save class details."), appSession->taskResult());
    return false;
}

// Uses the same defaults as showProfessorTopic, so a topic without a record that nobody touched
// does not count as changed.
bool TClassProfessorPage::topicDiffers() const
{
    if (!mClass || professorTopicRow < 0)
        return false;
    const TClassTopicPtr topic = mClass->classTopic(ui->professorTopic->valueAt(professorTopicRow, -1));
    const int down = topic ? topic->percDown : TClassTopic::DefaultPercDown;
    const int up = topic ? topic->percUp : TClassTopic::DefaultPercUp;
    const int minimum = topic ? topic->minAttempted : TClassTopic::DefaultMinAttempted;
    return ui->individualDownPercent->value() != down || ui->individualUpPercent->value() != up
        || ui->individualQuestions->value() != minimum;
}

// Needs a class: mClass is used unchecked, and scrapeProfessorPage has tested it before calling.
// Past the first test the mode button agrees with the record, so comparing the numbers of that one
// mode is enough.
bool TClassProfessorPage::pageDiffers() const
{
    if (ui->use_professor->isChecked() != mClass->useProfessor || ui->ignoreAdvice->isChecked() != mClass->ignoreProfessor
        || ui->sameButton->isChecked() != mClass->useGeneral)
        return true;
    if (mClass->useGeneral)
        return ui->sameDownPercent->value() != mClass->percDown || ui->sameUpPercent->value() != mClass->percUp
            || ui->sameQuestions->value() != mClass->minAttempted;
    return topicDiffers();
}

void TClassProfessorPage::applyMode()
{
    if (showing)
        return;
    if (ui->sameButton->isChecked()) {
        // The box is enabled before the focus moves into it, since a disabled widget does not
        // accept the focus.
        ui->sameBox->setEnabled(true);
        ui->individualBox->setEnabled(false);
        ui->sameDownPercent->setFocus();
    } else {
        ui->individualBox->setEnabled(true);
        ui->sameBox->setEnabled(false);
        ui->professorTopic->setFocus();
    }
}

void TClassProfessorPage::on_individualButton_clicked()
{
    applyMode();
}

void TClassProfessorPage::on_sameButton_clicked()
{
    applyMode();
}

// Keeps the down threshold from passing the up threshold. With the up box at 30, a down value of
// 40 raises its minimum to 40 and so its value to 40. That in turn calls the up slot, which sets
// the down maximum to 40; the exchange ends there because valueChanged is sent only when a value
// changes.
void TClassProfessorPage::on_individualDownPercent_valueChanged(int value)
{
    ui->individualUpPercent->setMinimum(value);
    ui->individualUpText->setText(tr("Level Up Threshold %1-100%").arg(value));
}

void TClassProfessorPage::on_individualUpPercent_valueChanged(int value)
{
    ui->individualDownPercent->setMaximum(value);
    ui->individualDownText->setText(tr("Level Down Threshold 1-%1%").arg(value));
}

// The same mutual limit as for the individual pair, applied to the numbers shared by all topics.
void TClassProfessorPage::on_sameDownPercent_valueChanged(int value)
{
    ui->sameUpPercent->setMinimum(value);
    ui->sameUpText->setText(tr("Level Up Threshold %1-100%").arg(value));
}

void TClassProfessorPage::on_sameUpPercent_valueChanged(int value)
{
    ui->sameDownPercent->setMaximum(value);
    ui->sameDownText->setText(tr("Level Down Threshold 1-%1%").arg(value));
}

void TClassProfessorPage::on_professorTopic_currentIndexChanged(int row)
{
    qDebug() << "professorTopic_currentIndexChanged: row" << row << "professorTopicRow" << professorTopicRow
             << "showingClass" << showing;
    if (showing)
        return;
    // The old topic has to be taken first: showProfessorTopic overwrites both the remembered row
    // and the boxes.
    scrapeProfessorTopic();
    showProfessorTopic(row);
}
