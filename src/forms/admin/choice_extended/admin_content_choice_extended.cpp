// The extended choice editor: construction, closing with the save and the check, and the
// form's texts.

#include "forms/admin/choice_extended/admin_content_choice_extended.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/library/content_question_data.h"
#include "core/guards/bool_guard.h"
#include "core/task_result.h"
#include "forms/admin/choice_extended/choice_extended_logging_p.h"
#include "sound/audio/audio_system.h"
#include "widget/controls/button_group.h"
#include "widget/forms/dpi_scale.h"
#include "widget/help/help_system.h"
#include "widget/html_delegate/html_delegate.h"

#include "ui_admin_content_choice_extended.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QHeaderView>

#include <cmath>

namespace {

// CustomizeWindowHint turns off the default title bar hints, so the title and the close button
// have to be asked for by name.
const Qt::WindowFlags DialogFlags =
    Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint;

// The program's highest score of an answer.
constexpr int MaximumScore = 100;
// The width of the tables' fixed columns, before they widen to their header text.
constexpr int FixedColumnWidth = 60;

} // namespace

// The order matters: setupUi creates the controls that the later steps reach through ui, and
// setUpGroups creates labelPositionGroup, which showDrillOptions uses. The question's rows are
// loaded once the tables have their columns and delegates.
TAdminContentChoiceExtended::TAdminContentChoiceExtended(const TContentQuestionPtr &question, TAppSession *session,
                                                         QWidget *parent)
    : TKoldarForm(parent, DialogFlags)
    , ui(std::make_unique<Ui::AdminContentChoiceExtended>())
    , question(question)
    , session(session)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral(" "));
    const bool helpPages = TProgramSettings::instance()->mShowHelp;
    ui->btnHelpQuestion->setVisible(helpPages);
    ui->btnHelpChoice->setVisible(helpPages);
    const double scale = dpiScaleForWidget(this);
    ui->tabText->setMinimumHeight(int(std::lround(ui->tabText->minimumHeight() * scale)));
    blankAnswer.choiceNum = 0;
    blankAnswer.score = 1;
    setUpGroups();
    setUpTables();
    showDrillOptions();
    rebuildQuestions();
    if (parent) {
        // The preferred size leaves a scaled margin on each side: at scale 1.5 the margin is 30,
        // so a parent of 1000 by 800 gives 940 by 740. Without a parent no preferred size is set
        // here.
        const int margin = int(std::lround(20 * scale));
        setSizeHint(parent->width() - 2 * margin, parent->height() - 2 * margin);
    }
}

// Defined here because destroying the unique_ptr needs the complete Ui class, which this file
// includes.
TAdminContentChoiceExtended::~TAdminContentChoiceExtended() = default;

// Button ids are the values themselves: 1 and 2 are those of drillShowLabels, and the result
// groups use the TQuestionExtract constants, with 0 for none. A new button therefore needs the id
// of the value it stands for.
void TAdminContentChoiceExtended::setUpGroups()
{
    labelPositionGroup = new TButtonGroup(this);
    labelPositionGroup->addButton(ui->drillLabelLeft, 1);
    labelPositionGroup->addButton(ui->drillLabelAbove, 2);
    resultPlayGroup = new TButtonGroup(this);
    resultPlayGroup->addButton(ui->playNone, 0);
    resultPlayGroup->addButton(ui->playNotation, TQuestionExtract::ChoiceResultNotationPlay);
    resultPlayGroup->addButton(ui->playAudio, TQuestionExtract::ChoiceResultAudio);
    resultPlayGroup->addButton(ui->playMidi, TQuestionExtract::ChoiceResultMidi);
    resultShowGroup = new TButtonGroup(this);
    resultShowGroup->addButton(ui->showNone, 0);
    resultShowGroup->addButton(ui->showNotation, TQuestionExtract::ChoiceResultNotationShow);
    resultShowGroup->addButton(ui->showImage, TQuestionExtract::ChoiceResultImage);
    resultShow2Group = new TButtonGroup(this);
    resultShow2Group->addButton(ui->show2None, 0);
    resultShow2Group->addButton(ui->show2Notation, TQuestionExtract::ChoiceResultNotationShow2);
    resultShow2Group->addButton(ui->show2Image, TQuestionExtract::ChoiceResultImage2);
    // idClicked is not sent when code checks a button, so filling the groups from a question does
    // not run these handlers.
    connect(resultPlayGroup, &QButtonGroup::idClicked, this, &TAdminContentChoiceExtended::playType_clicked);
    connect(resultShowGroup, &QButtonGroup::idClicked, this, &TAdminContentChoiceExtended::showType_clicked);
    connect(resultShow2Group, &QButtonGroup::idClicked, this, &TAdminContentChoiceExtended::show2Type_clicked);
    // These buttons are connected by hand, since connecting by name would look for a button called
    // btnHelp.
    for (QToolButton *help : {ui->btnHelpQuestion, ui->btnHelpAnswer, ui->btnHelpChoice})
        connect(help, &QToolButton::clicked, this, &TAdminContentChoiceExtended::on_btnHelp_clicked);
}

void TAdminContentChoiceExtended::setUpTables()
{
    // The labels must be in place before fitColumnToHeader, which widens a column to its header
    // text. Column 0 is left out of the fixed widths.
    const auto setUp = [](TTableWidget *table, const QStringList &headers) {
        table->setColumnCount(int(headers.size()));
        table->setHorizontalHeaderLabels(headers);
        table->setColumnWidthMode(0, 0);
        for (int column = 1; column < headers.size(); ++column) {
            table->setColumnWidthMode(column, FixedColumnWidth);
            table->fitColumnToHeader(column);
        }
    };

    setUp(ui->questionsTable, {tr("Text"), tr("Answers"), tr("Total score")});
    // The table does not take ownership of a column's delegate, so this form is made its parent.
    questionsDelegate = new THtmlDelegate(4, 1, this);
    ui->questionsTable->setItemDelegateForColumn(0, questionsDelegate);
    connect(ui->questionsTable->horizontalHeader(), &QHeaderView::sectionResized, this,
            &TAdminContentChoiceExtended::questionsSectionResized);
    ui->questionText->setDelayedTextChangedSignal(true);
    connect(ui->questionText, &HtmlEditor::textChangedDelayed, this, &TAdminContentChoiceExtended::refreshQuestion);

    setUp(ui->answersTable, {tr("Answer"), tr("Score")});
    // The range is set before connecting, so a value changed by the new limit does not reach
    // refreshAnswer during set-up.
    ui->answerScore->setMaximum(MaximumScore);
    connect(ui->answerScore, &QSpinBox::valueChanged, this, &TAdminContentChoiceExtended::refreshAnswer);

    setUp(ui->choicesTable, {tr("Text"), tr("Correct")});
    choicesDelegate = new THtmlDelegate(4, 1, this);
    ui->choicesTable->setItemDelegateForColumn(0, choicesDelegate);
    connect(ui->choicesTable->horizontalHeader(), &QHeaderView::sectionResized, this,
            &TAdminContentChoiceExtended::choicesSectionResized);
    ui->tabText->setMinimumWidth(200);
    // The first tab added to an empty bar becomes current and sends currentChanged, so the handler
    // is connected only after both tabs exist. Their order fixes the indexes 0 and 1 that
    // retranslateUi relies on.
    ui->tabText->addTab(tr("Choice Text"));
    ui->tabText->addTab(tr("Feedback Text"));
    connect(ui->tabText, &QTabBar::currentChanged, this, &TAdminContentChoiceExtended::tabText_currentChanged);
    ui->choiceText->setDelayedTextChangedSignal(true);
    connect(ui->choiceText, &HtmlEditor::textChangedDelayed, this, &TAdminContentChoiceExtended::refreshChoice);
    connect(ui->choiceIsCorrect, &QCheckBox::toggled, this, &TAdminContentChoiceExtended::refreshChoice);
}

void TAdminContentChoiceExtended::showDrillOptions()
{
    // Filling the controls below sends the same change signals as a user's edit; showing marks the
    // time in which they come from here.
    TBoolGuard guard(&showing);
    if (!mayEdit()) {
        // The casts give the list one element type, which a braced list of different widget
        // classes would lack.
        for (QWidget *control : {static_cast<QWidget *>(ui->choiceText), static_cast<QWidget *>(ui->choiceIsCorrect),
                                 static_cast<QWidget *>(ui->frameDrillOptions),
                                 static_cast<QWidget *>(ui->typeGroupResultDisplay),
                                 static_cast<QWidget *>(ui->typeGroupResultPlay)})
            control->setEnabled(false);
    }
    // A missing question has already had its controls disabled above, because mayEdit is false for
    // it too.
    if (!question)
        return;
    ui->columns->setValue(question->choiceColumns);
    ui->choicePositionRandom->setChecked(question->choicePositionRandom);
    ui->resultShowLabels->setChecked(question->resultShowLabels);
    labelPositionGroup->setCheckedId(question->drillShowLabels);
}

void TAdminContentChoiceExtended::rebuildQuestions()
{
    // The selections belong to the rows about to be replaced, so they are dropped before the model
    // loads and the tables are refreshed from it.
    currentQuestion.reset();
    currentAnswer.reset();
    currentChoice.reset();
    model.loadFromQuestion(question);
    refreshQuestions();
}

// True also guarantees that question is not null, which closeEvent relies on when it calls
// checkChoices.
bool TAdminContentChoiceExtended::mayEdit() const
{
    return question && question->isEditable();
}

// Accepting or ignoring the event is the answer TAdminFormKoldar reads after passing its own close
// event on: an ignored event keeps the dialog open. A question that may not be edited closes
// without a save or a check.
void TAdminContentChoiceExtended::closeEvent(QCloseEvent *event)
{
    qCDebug(lcContentChoiceExtended) << "closeEvent";
    TAudioSystem::instance()->stopAll();
    if (!mayEdit()) {
        event->accept();
        return;
    }
    // Takes over what is still in the controls before the save, since the text editors report
    // their changes with a delay.
    scrapeNoValidate();
    if (!saveQuestion()) {
        event->ignore();
        return;
    }
    // The check reads the question itself, so it has to follow saveQuestion, which writes the
    // model back into it. By then the changes have been saved, and a problem only keeps the window
    // open for correction.
    const QString problem = question->checkChoices();
    if (!problem.isEmpty()) {
        warningTitled(tr("Validate choice"), problem);
        event->ignore();
        return;
    }
    event->accept();
}

// Returns true when nothing needed saving as well as after a successful save; false tells
// closeEvent to keep the window open, after the user has seen the error.
bool TAdminContentChoiceExtended::saveQuestion()
{
    // The model goes back into the question first, so that isModified is asked with the latest
    // edits in place.
    model.saveToQuestion();
    const QSharedPointer<TContentQuestionData> library = TContentQuestionData::instance();
    if (!library->isModified())
        return true;
    TTaskResult result;
    // Without a session a default-constructed QSqlDatabase, which is not a valid connection, is
    // passed on.
    if (library->saveQuestions(result, session ? session->database() : QSqlDatabase()))
        return true;
    qCDebug(lcContentChoiceExtended) << "saveQuestion: failed" << result.fullMessage();
    errorResult(tr("We couldn't save question details."), result);
    return false;
}

// One page serves all three help buttons.
void TAdminContentChoiceExtended::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("admin/library_question_multi_choices.html"), QString());
}

// The generated retranslateUi knows only the texts of the form file. Headers, tab texts and
// numbered captions made in code are set again after it, and the headers must keep the column
// order of setUpTables.
void TAdminContentChoiceExtended::retranslateUi()
{
    ui->retranslateUi(this);
    // Set again after the generated call, which can bring back a title from the form file.
    setWindowTitle(QStringLiteral(" "));
    ui->questionsTable->setHorizontalHeaderLabels({tr("Text"), tr("Answers"), tr("Total score")});
    ui->answersTable->setHorizontalHeaderLabels({tr("Answer"), tr("Score")});
    ui->choicesTable->setHorizontalHeaderLabels({tr("Text"), tr("Correct")});
    ui->tabText->setTabText(0, tr("Choice Text"));
    ui->tabText->setTabText(1, tr("Feedback Text"));
    // Captions count from 1: the question at index 0 is shown as Question 1.
    ui->windowCaptionAnswers->setText(currentQuestion
                                          ? tr("Answers for Question %1").arg(model.rows.indexOf(currentQuestion) + 1)
                                          : tr("Answers"));
    // An answer's number is its place within the current question, so both selections are needed;
    // with either missing, the plain caption is used.
    ui->windowCaptionChoices->setText(
        currentAnswer && currentQuestion
            ? tr("Choices for Answer %1").arg(currentQuestion->columns.indexOf(currentAnswer) + 1)
            : tr("Choices"));
    // The placeholder of the shared text editor follows the tab on show.
    if (textTab == choice || textTab == feedback)
        ui->choiceText->setPlaceholdText(choiceTextPlaceholder(textTab));
}
