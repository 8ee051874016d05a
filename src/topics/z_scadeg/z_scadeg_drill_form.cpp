/*
 * Shows a scale-degree question and moves the student's answer into the drill. showDrill picks one
 * of two stacked pages by the question type, and each page is built anew for the question. For a
 * melody, mCurrentBox ties everything together: typing, clicking into a box and clicks on the
 * ladder all set it or read it, and then go through advance. Typed digits and the chosen radio
 * button reach answerDegrees only in scrapeDrill, while ladder clicks write there at once.
 * isAnswerComplete is the check for missing entries and returns an empty string when there are
 * none.
 */
#include "topics/z_scadeg/z_scadeg_drill_form.h"

#include "notation/widget/notation_event_widgets.h"
#include "notation/widget/notation_widget.h"
#include "topics/z_scadeg/z_scadeg_drill.h"
#include "ui_z_scadeg_drill_form.h"
#include "widget/forms/dpi_scale.h"
#include "widget/sound/solfege_widget.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <cmath>

namespace {

// The ladder's window: a tool window with a title bar and no title-bar buttons.
constexpr Qt::WindowFlags ladderWindowFlags = Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
constexpr int DigitBoxWidth = 20;
constexpr int SyllableBoxWidth = 30;
constexpr int BoxHeight = 20;
constexpr int BoxSpacing = 4;
constexpr int SyllableMaxLength = 100;
// The room kept round a box when the notation scrolls to it.
constexpr int ScrollMargin = 200;

// Rounds to the nearest pixel rather than cutting off: 150 at a scale of 1.25 is 187.5 and gives
// 188.
int scaled(double size, double scale)
{
    return int(std::lround(size * scale));
}

} // namespace

// The cast leaves mDrill null for a drill of another type, so the methods called from outside test
// it before use. The button group and the ladder are children of the form and are deleted with it.
TZScaDegDrillForm::TZScaDegDrillForm(TDrill *drill, QWidget *parent)
    : TDrillForm(drill, parent, windowFlagsOfTopics)
    , ui(std::make_unique<Ui::TZScaDegDrillForm>())
    , mDrill(qobject_cast<TZScaDegDrill *>(drill))
{
    ui->setupUi(this);
    mDegreeButtons = new QButtonGroup(this);
    ui->q1NotationPiece->setMinimumHeight(scaled(150, dpiScaleForWidget(this)));
    mLadder = new TSolfegeWidget(this, ladderWindowFlags);
    mLadder->hide();
    connect(mLadder, &TSolfegeWidget::solfegeEvent, this, &TZScaDegDrillForm::solfegeEvent);
}

// Defined here because the header only declares the Ui class, and unique_ptr needs the complete
// type to delete it.
TZScaDegDrillForm::~TZScaDegDrillForm() = default;

void TZScaDegDrillForm::retranslateUi()
{
    ui->retranslateUi(this);
}

// Decides how a melody is answered, and with it the box width, whether boxes are read-only and
// which method fills answerDegrees. Without a drill it is false.
bool TZScaDegDrillForm::solfegeEntry() const
{
    return mDrill && mDrill->options.solfege.visible;
}

void TZScaDegDrillForm::showDrill()
{
    if (!mDrill)
        return;
    mLadder->setOptions(mDrill->options.solfege);

    const double scale = dpiScaleForWidget(this);
    // A default QSize is invalid, so each starting size is worked out once, at the first question
    // of its kind, and then kept.
    if (!mNoteSize.isValid())
        mNoteSize = QSize(scaled(600, scale), scaled(350, scale));
    if (!mMelodySize.isValid()) {
        const int width = window()->width();
        // The melody form takes 60% of the window's width but not less than 600 scaled pixels. At
        // scale 1 a window 1500 wide gives 900, and one 800 wide gives 480 and so 600. The factor
        // 1.0 only rounds, since the window's width is already in real pixels.
        mMelodySize = QSize(std::max(scaled(0.6 * width, 1.0), scaled(600, scale)), scaled(400, scale));
    }

    const bool melody = mDrill->questionType == TZScaDegDrill::MelodyQuestion;
    if (melody)
        showMelodyPage();
    else
        showNotePage();
    setSizeHint(melody ? mMelodySize : mNoteSize);
    // The runner fits the form to its new size.
    mDrill->autoFitForm = true;
}

// Also undoes what a melody question left behind: the box list, the current box and the ladder. An
// empty mBoxes makes solfegeEvent and eventFilter ignore box entry while this page is up.
void TZScaDegDrillForm::showNotePage()
{
    const TZScaDegDrill &d = *mDrill;
    ui->stackedWidget->setCurrentWidget(ui->pageQ1);
    ui->instructions1->setText(d.instructions);
    ui->instructions2->hide();
    mBoxes.clear();
    mCurrentBox = -1;
    mLadder->hide();
    // Another side controller stays in place; only this form's ladder is taken off.
    if (sideController == mLadder)
        clearScreenController();

    // buttons() returns a list of its own, so taking buttons out of the group does not disturb the
    // loop.
    const QList<QAbstractButton *> previous = mDegreeButtons->buttons();
    for (QAbstractButton *button : previous) {
        mDegreeButtons->removeButton(button);
        delete button;
    }
    // A widget keeps its first layout and refuses a second, so the old grid must go before the new
    // one is made. Deleting null the first time does nothing.
    delete ui->rGrpQ1->layout();
    auto *grid = new QGridLayout(ui->rGrpQ1);
    const int n = int(d.enabledDegrees.size());
    // The left column takes the odd one: seven degrees give 4, so j 0 to 3 fill the left rows 0 to
    // 3 and j 4 to 6 the right rows 0 to 2.
    const int half = (n + 1) / 2;
    for (int j = 0; j < n; ++j) {
        const int degree = d.enabledDegrees.at(j);
        auto *button = new QRadioButton(d.degreeText(degree), ui->rGrpQ1);
        button->setObjectName(QStringLiteral("rbMulti%1").arg(j));
        if (j < half)
            grid->addWidget(button, j, 0);
        else
            grid->addWidget(button, j - half, 1);
        // The id is the degree itself, not the position, so scrapeDrill can use checkedId
        // directly. With degrees 1, 3 and 5 enabled, the third button has id 5.
        mDegreeButtons->addButton(button, degree);
        if (j == 0)
            button->setFocus();
    }

    TNotation *notation = ui->q1NotationPiece;
    notation->Assign(*d.score, false, false, true);
    notation->Relayout();
    for (const TMidiPlayNote &note : d.notes) {
        if (note.isNote())
            mLadder->releaseNote(note.pitch());
    }
}

// Order matters here: the score is assigned before boxes are made for its events, the boxes get
// their filter and limits before they are used, and advance comes last because it needs the filled
// list.
void TZScaDegDrillForm::showMelodyPage()
{
    const TZScaDegDrill &d = *mDrill;
    ui->stackedWidget->setCurrentWidget(ui->pageQ2);
    TNotation *notation = ui->q2NotationPiece;
    notation->Assign(*d.score, false, false, true);
    notation->justified = TNotationJustifyNS::JustifyMulti;

    const bool solfege = solfegeEntry();
    if (solfege) {
        mLadder->show();
        setScreenController(mLadder);
    } else {
        mLadder->hide();
        if (sideController == mLadder)
            clearScreenController();
    }

    TNotationEventWidgets settings;
    settings.below = 1;
    settings.notes = true;
    settings.rests = false;
    settings.width = solfege ? SyllableBoxWidth : DigitBoxWidth;
    settings.height = BoxHeight;
    settings.spacing = BoxSpacing;
    settings.widgetType = ewtLineEdit;
    settings.rows = 1;
    settings.part = 0;
    settings.voice = 0;
    const QList<TNotationEventWidgetRow> rows = notation->EventWidgetsSet(settings);
    mBoxes.clear();
    if (!rows.isEmpty()) {
        // Keeps only line edits that still exist: a cleared QPointer gives null, and the cast then
        // drops it.
        for (const QPointer<QWidget> &widget : rows.constFirst()) {
            if (auto *box = qobject_cast<QLineEdit *>(widget.data()))
                mBoxes.append(box);
        }
    }
    // Half the box width is asked for, 15 for syllables or 10 for digits. It must be set before
    // the Relayout below to count in the spacing.
    if (!mBoxes.isEmpty())
        notation->EventMinWidthsSet(settings.width / 2, true, true, 0, 0);

    for (QLineEdit *box : std::as_const(mBoxes)) {
        box->setAlignment(Qt::AlignCenter);
        box->installEventFilter(this);
        if (solfege) {
            // setText is cut at the maximum length too, so the limit must leave room for the
            // longest degree text that solfegeEvent writes.
            box->setMaxLength(SyllableMaxLength);
            box->setReadOnly(true);
        } else {
            box->setMaxLength(1);
            // textEdited fires for the user's edits and not for setText. Boxes filled from the
            // ladder are not connected, as solfegeEvent moves on by itself.
            connect(box, &QLineEdit::textEdited, this, &TZScaDegDrillForm::lineEdit_textEdited);
        }
    }
    notation->Relayout();
    if (!solfege && !mBoxes.isEmpty())
        mBoxes.constFirst()->setFocus();

    ui->instructions2->setText(d.instructions);
    ui->instructions2->setVisible(true);
    mLadder->clearPressedSteps();
    // Starting at -1 makes advance land on box 0.
    mCurrentBox = -1;
    advance();
}

void TZScaDegDrillForm::advance()
{
    if (mBoxes.isEmpty())
        return;
    // Wraps round: with 8 boxes, 7 is followed by 0, and -1 also leads to 0.
    mCurrentBox = mCurrentBox + 1 >= mBoxes.size() ? 0 : mCurrentBox + 1;
    QLineEdit *box = mBoxes.at(mCurrentBox);
    ui->q2NotationPiece->ensureWidgetVisible(box, ScrollMargin, ScrollMargin);
    box->setFocus();
    // A digit box holds one character, so its content is selected to let the next digit replace it
    // instead of being refused.
    if (!solfegeEntry())
        box->selectAll();
}

// The box is found through sender(), so this works only when called by a box's signal; a direct
// call finds no box and does nothing.
void TZScaDegDrillForm::lineEdit_textEdited()
{
    const int index = int(mBoxes.indexOf(qobject_cast<QLineEdit *>(sender())));
    if (index < 0)
        return;
    mCurrentBox = index;
    advance();
}

// The form's window is activated for presses and releases alike, since a click on the ladder makes
// that separate window the active one. Only a press whose note name has a degree in the key is
// entered; other notes leave the current box waiting.
void TZScaDegDrillForm::solfegeEvent(TNoteNameNS::TNoteName noteName, int octave, bool noteOn)
{
    Q_UNUSED(octave)
    activateWindow();
    if (!noteOn || !mDrill)
        return;
    const int degree = mDrill->key.degreeOf(noteName);
    if (degree <= 0 || mCurrentBox < 0 || mCurrentBox >= mBoxes.size())
        return;
    QList<int> &answer = mDrill->answerDegrees;
    // Fills skipped boxes with 0, meaning no answer. A first click for box 2 turns an empty list
    // into 0, 0, 0 before the third value is set.
    while (answer.size() <= mCurrentBox)
        answer.append(0);
    answer[mCurrentBox] = degree;
    mBoxes.at(mCurrentBox)->setText(mDrill->degreeText(degree));
    advance();
}

// Keeps mCurrentBox in step with the keyboard focus and lets only the digits 1 to 7 through to a
// box. Returning true swallows the event.
bool TZScaDegDrillForm::eventFilter(QObject *watched, QEvent *event)
{
    const int index = int(mBoxes.indexOf(qobject_cast<QLineEdit *>(watched)));
    if (index < 0)
        return TDrillForm::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // One step back, because advance adds one: focus on box 3 sets 2 and then 3. For box 0 it
        // sets -1, which leads to 0.
        mCurrentBox = index - 1;
        advance();
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        // Moving between boxes and erasing must still reach the box, though these keys are not
        // digits.
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            return false;
        default:
            break;
        }
        const QString text = key->text();
        // A string comparison. Keys without text, such as the arrows, give an empty string, which
        // sorts before "1", so they are swallowed as well.
        return !(text >= QLatin1String("1") && text <= QLatin1String("7"));
    }
    return TDrillForm::eventFilter(watched, event);
}

// The returned text is the message for the student. For the note question checkedId is -1 while no
// button is chosen.
QString TZScaDegDrillForm::isAnswerComplete()
{
    if (!mDrill)
        return {};
    if (mDrill->questionType == TZScaDegDrill::MelodyQuestion) {
        for (const QLineEdit *box : std::as_const(mBoxes)) {
            if (box->text().isEmpty())
                return tr("You must enter a scale degree in each box!");
        }
        return {};
    }
    return mDegreeButtons->checkedId() < 0 ? tr("You have not selected an answer!") : QString();
}

void TZScaDegDrillForm::scrapeDrill()
{
    if (!mDrill)
        return;
    if (mDrill->questionType == TZScaDegDrill::MelodyQuestion) {
        // solfegeEvent has already stored the degrees, and the boxes hold syllables, which toInt
        // would turn into 0.
        if (solfegeEntry())
            return;
        mDrill->answerDegrees.clear();
        // One value per box in note order, so the positions match the expected degrees; an empty
        // box gives 0.
        for (const QLineEdit *box : std::as_const(mBoxes))
            mDrill->answerDegrees.append(box->text().toInt());
        return;
    }
    mDrill->answerDegrees = {mDegreeButtons->checkedId()};
}

// Nothing sounds, and another try keeps what was entered.
void TZScaDegDrillForm::playQuestion() {}
void TZScaDegDrillForm::retry() {}
void TZScaDegDrillForm::connectMidiHub() {}
void TZScaDegDrillForm::disconnectMidiHub() {}
