// The answer pages of the library drill form: the choice grid, the extended-choice rows,
// the text pages and the notation-entry page with its palettes and chord entry.

#include "topics/generic_drill/generic_drill_form.h"

#include "ui_generic_drill_form.h"

#include "content/library/content_question.h"
#include "content/music/duration.h"
#include "content/topics/generic_drill_choice.h"
#include "content/topics/generic_drill_info.h"
#include "database/translated/translated_field_context.h"
#include "notation/bar/notation_bar_widget.h"
#include "notation/controls/chopro_palettes.h"
#include "notation/controls/notation_controller.h"
#include "notation/controls/note_palette.h"
#include "notation/model/notation_enums.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_key_sig.h"
#include "notation/symbols/notation_prompt.h"
#include "notation/widget/notation_widget.h"
#include "topics/drill/drill_choice_sets.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/drill/play_controls.h"
#include "widget/drill/drill_button_box.h"
#include "widget/controls/button_group.h"
#include "widget/controls/check_box_wrap.h"
#include "widget/controls/label_widget.h"
#include "widget/forms/dpi_scale.h"
#include "widget/helpers/safe_label.h"
#include "widget/html_delegate/html_combo.h"
#include "widget/drill/radio_html.h"
#include "widget/drill/read_only_filter.h"
#include "widget/content/scaled_image_size.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtGui/QFontMetrics>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using Q = TDrill::Question;
namespace MM = TNotationMouseModeNS;

// CHOICE_EXTRACT_TYPE values.
enum ChoiceExtract { ChoiceText = 0, ChoiceAudio = 1, ChoiceImage = 2, ChoiceNotation = 3, ChoiceMidi = 4 };

// The least height of a row of choices.
constexpr int MinChoiceRowHeight = 24;
// The room beside a choice notation.
constexpr int NotationWidthExtra = 50;
// The text-entry prefix and suffix live in the content options of the question's notation
// and are translated in the context of texts inside notation documents.
constexpr int NotationTextField = TRANSLATED_FIELD_COUNT - 1;

// std::lround rounds halves away from zero whatever the current rounding mode is, so 2.5 gives 3
// and -2.5 gives -3. The sizes scaled by the DPI factor on the notation page go through here.
int roundAway(double x)
{
    return int(std::lround(x));
}

// The allowed characters as the inside of a character class: each of |\{}()[-]^$+*?. is
// escaped, so that none of them forms a range, a negation or the end of the class.
QString escapedCharacterClass(const QString &chars)
{
    static const QString special = QStringLiteral("|\\{}()[-]^$+*?.");
    QString escaped;
    // In the worst case each character needs a backslash, so twice the length is enough to append
    // without another allocation.
    escaped.reserve(chars.size() * 2);
    // The backslash goes in just before the character it protects. For example, "a-c" becomes
    // "a\-c", which inside a class means the three characters a, - and c and not the range from a
    // to c.
    for (const QChar c : chars) {
        if (special.contains(c))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

// The beam grouping of the first measure that has one; the score's default without any.
QString firstBeamGrouping(const TNotationScore &score)
{
    // Parts are searched in order, and within a part its measures in order, so a grouping late in
    // the first part wins over one at the start of the second.
    for (int p = 0; p < score.PartCount(); ++p) {
        const TNotationPart *part = score.parts.Part(p);
        for (int m = 0; m < part->MeasureCount(); ++m) {
            const QString &grouping = part->MeasureAt(m)->beamGrouping;
            if (!grouping.isEmpty())
                return grouping;
        }
    }
    return score.defaultBeamGrouping;
}

// The button a choice puts into the group: a radio button for one answer, the check box of
// a wrapped check box when every right choice must be chosen.
QWidget *makeChoiceButton(QWidget *parent, bool checkBoxes, const QString &text, QAbstractButton *&button)
{
    if (checkBoxes) {
        // The wrapped check box keeps its caption to the link and image policy itself.
        auto *box = new TCheckBoxWrap(parent);
        box->setText(text);
        // The group needs the inner check box while the grid needs the wrapper, so both are handed
        // back: the wrapper as the result, the check box through the reference. findChild gives
        // null when there is no such child, which is why the caller tests the button before it
        // adds it to the group.
        button = box->findChild<QCheckBox *>();
        return box;
    }
    auto *radio = new TRadioHTML(parent);
    radio->setText(text);
    button = radio->radioButton();
    return radio;
}

} // namespace

// Gives the one event filter that locks inputs while grading. It is made on first use and shared
// by the radio buttons, check boxes, combos and notation editors. The form is its QObject parent
// and so deletes it.
TReadOnlyFilter *TGenericDrillForm::readOnlyInput()
{
    if (!readOnlyFilter)
        readOnlyFilter = new TReadOnlyFilter(this);
    return readOnlyFilter;
}

// Builds the choice page in one of three layouts, picked by the extract type: captions alone, play
// controls with captions, or pictures with optional labels and play controls. Each layout adds its
// rows to inputHeight and may widen preferredWidth, but does not reset them. The stored answer is
// put back last, because the buttons and notations it marks must exist first.
void TGenericDrillForm::buildChoices()
{
    const TContentQuestion &question = *engine->state.question;
    const bool checkBoxes = question.choiceMustSelectAllCorrect;
    // The column count is a divisor and a modulus further down, so a stored zero or negative count
    // has to become 1.
    const int columns = std::max(1, question.choiceColumns);
    const int extractType = question.choiceExtractType;
    const int labels = question.drillShowLabels;

    // Check boxes must be able to stay checked together, so the group is exclusive only for radio
    // buttons. This is set on each build, since the same group serves questions of both kinds.
    choiceGroup->setExclusive(!checkBoxes);

    // The page's layout is made only once, because a widget accepts no second layout while it has
    // one. The choices themselves go into a new container on each build.
    if (!ui->pageChoices->layout()) {
        auto *pageLayout = new QVBoxLayout(ui->pageChoices);
        pageLayout->setContentsMargins(0, 0, 0, 0);
    }
    choiceContainer = new QWidget(ui->pageChoices);
    choiceContainer->setObjectName(QStringLiteral("choiceContainer"));
    auto *grid = new QGridLayout(choiceContainer);
    grid->setContentsMargins(0, 0, 0, 0);
    ui->pageChoices->layout()->addWidget(choiceContainer);

    // From here on a choice is known by its position in this list, not by its index in
    // engine->choices. With the order 2, 0, 1 the button with id 0 shows choice 2. Indexes out of
    // range are skipped, so the order 2, 7, 0 over three choices shows two, with ids 0 and 1.
    QList<QSharedPointer<TGenericDrillChoice>> shown;
    for (const int index : std::as_const(engine->state.choiceOrder)) {
        if (index >= 0 && index < engine->choices.size())
            shown.append(engine->choices.at(index));
    }
    // An empty order, or one without a single valid index, falls back to the choices as the engine
    // holds them.
    if (shown.isEmpty())
        shown = engine->choices;
    const int n = int(shown.size());

    // Makes the button for shown position i, locks it when grading, and registers it under id i.
    // The widget returned is the one to place in the grid; the group holds the button inside it.
    const auto addButton = [&](int i, const QString &text) {
        QAbstractButton *button = nullptr;
        QWidget *widget = makeChoiceButton(choiceContainer, checkBoxes, text, button);
        widget->setObjectName(QStringLiteral("choiceButton%1").arg(i));
        // For grading the buttons stay enabled and get the read-only filter instead. The two
        // wrapper classes have no common call for this here, so each is tried by cast.
        if (gradingMode) {
            if (auto *radio = qobject_cast<TRadioHTML *>(widget))
                radio->installEventFilters(readOnlyInput());
            else if (auto *box = qobject_cast<TCheckBoxWrap *>(widget))
                box->installEventFilters(readOnlyInput());
        }
        if (button)
            choiceGroup->addButton(button, i);
        return widget;
    };
    // Qt returns -1 for a spacing that the style does not give as a single value, and that would
    // shrink the sums below.
    const int vSpacing = std::max(0, grid->verticalSpacing());
    const int hSpacing = std::max(0, grid->horizontalSpacing());
    // Division rounded up, so that a partly filled last row counts: 5 choices in 2 columns give (5
    // + 1) / 2 = 3 rows.
    const int rows = (n + columns - 1) / columns;

    // Choices without a picture: audio, MIDI, and notation that is only played. A notation that is
    // also shown takes the picture branch even when it has play controls.
    const bool heard = extractType == ChoiceAudio || extractType == ChoiceMidi
        || (extractType == ChoiceNotation && question.choiceNotationOption == TContentQuestion::ChoiceNotationPlayOnly);

    // The second half of the condition catches extract types outside the known values, so that
    // such a question still gets captions to choose from.
    if (extractType == ChoiceText || (!heard && extractType != ChoiceImage && extractType != ChoiceNotation)) {
        QList<int> columnWidths(columns, 0);
        int rowHeight = MinChoiceRowHeight;
        for (int i = 0; i < n; ++i) {
            QWidget *button = addButton(i, shown.at(i)->drillLabel);
            grid->addWidget(button, i / columns, i % columns);
            rowHeight = std::max(rowHeight, button->minimumSizeHint().height());
            columnWidths[i % columns] = std::max(columnWidths.at(i % columns), button->sizeHint().width());
        }
        // The tallest button sets the height for every row. With 3 rows, a tallest button of 30
        // and a spacing of 6, this adds 3 * 36 = 108.
        inputHeight += rows * (rowHeight + vSpacing);
        int width = 0;
        for (const int w : std::as_const(columnWidths))
            width += hSpacing + w;
        // The page asks for the sum of its widest buttons per column, each with one spacing:
        // widths 80 and 120 with a spacing of 6 make 212. The maximum keeps a larger width that
        // was asked for earlier.
        preferredWidth = std::max(preferredWidth, width);
    } else if (heard) {
        QList<int> columnWidths(columns, 0);
        int rowHeight = MinChoiceRowHeight;
        // The height of the play controls is measured on the first one only and taken to hold for
        // the others; the buttons are measured one by one.
        bool firstBar = true;
        for (int i = 0; i < n; ++i) {
            const TGenericDrillChoice &choice = *shown.at(i);
            auto *play = new TPlayControls(choiceContainer);
            play->setObjectName(QStringLiteral("choicePlay%1").arg(i));
            if (extractType == ChoiceNotation) {
                // A choice whose notation is null or has no parts gets an empty extract in place
                // of a score, so its play control still takes its place in the grid.
                if (choice.drillNotation && choice.drillNotation->PartCount() > 0)
                    play->setNotation(choice.drillNotation);
                else
                    play->setExtract({});
            } else {
                play->setExtract(choice.playExtract);
            }
            // Each choice takes two grid columns, play control then button. In a layout of 2
            // columns, choice 3 lands in row 1 with its control in column 2 and its button in
            // column 3.
            const int column = 2 * (i % columns);
            grid->addWidget(play, i / columns, column);
            QWidget *button =
                addButton(i, labels != Q::ShowLabelNone ? choice.drillLabel : QString());
            grid->addWidget(button, i / columns, column + 1);
            if (firstBar) {
                rowHeight = std::max(rowHeight, play->minimumSizeHint().height());
                firstBar = false;
            }
            rowHeight = std::max(rowHeight, button->minimumSizeHint().height());
            columnWidths[i % columns] = std::max(columnWidths.at(i % columns), button->sizeHint().width());
        }
        // The play columns keep their natural width and the caption columns share the spare room
        // equally.
        for (int c = 0; c < columns; ++c) {
            grid->setColumnStretch(2 * c, 0);
            grid->setColumnStretch(2 * c + 1, 1);
        }
        inputHeight += rows * (rowHeight + vSpacing);
        int width = 0;
        for (const int w : std::as_const(columnWidths))
            width += hSpacing + w;
        preferredWidth = std::max(preferredWidth, width);
    } else {
        // Images, or notations that are shown.
        const bool images = extractType == ChoiceImage;
        const bool withPlay = !images && question.choiceNotationOption == TContentQuestion::ChoiceNotationShowAndPlay;
        // A shown choice takes the grid columns play control, button, picture, or only the last
        // two when nothing can be played. The picture is last in both cases, and pictureColumn
        // relies on that.
        const int span = withPlay ? 3 : 2;
        // The column of the picture within a choice's columns.
        const int pictureColumn = span - 1;
        // Only labels on the left become the caption of the button. Labels above or below get a
        // grid row of their own, and otherwise the button has no text.
        const bool buttonText = labels == Q::ShowLabelLeft;
        QList<int> pictureWidths(columns, 0);
        // The two lists are indexed differently: pictureWidths by the choice's column, otherwidths
        // by the grid column. Hence the second has span entries for each choice column.
        QList<int> otherWidths(columns * span, 0);
        int gridRow = 0;
        // Each pass lays out one row of choices. With 5 choices in 2 columns the passes cover
        // positions 0 to 1, 2 to 3, and 4 alone.
        for (int first = 0; first < n; first += columns) {
            const int last = std::min(n, first + columns);
            // Writes the labels of the current row of choices and moves gridRow on, since it
            // captures by reference. It must therefore run before the pictures for labels above
            // and after them for labels below. The alignment passed in keeps the text next to its
            // picture.
            const auto labelRow = [&](Qt::Alignment vertical) {
                int height = MinChoiceRowHeight;
                for (int i = first; i < last; ++i) {
                    auto *label = new QLabel(safeLabelText(shown.at(i)->drillLabel), choiceContainer);
                    label->setObjectName(QStringLiteral("choiceLabel%1").arg(i));
                    openLabelLinksSafely(label);
                    label->setAlignment(Qt::AlignLeft | vertical);
                    grid->addWidget(label, gridRow, (i - first) * span + pictureColumn);
                    height = std::max(height, label->sizeHint().height());
                }
                inputHeight += height + vSpacing;
                ++gridRow;
            };
            if (labels == Q::ShowLabelAbove)
                labelRow(Qt::AlignBottom);

            int rowHeight = 0;
            for (int i = first; i < last; ++i) {
                const TGenericDrillChoice &choice = *shown.at(i);
                const int base = (i - first) * span;
                int column = base;
                if (withPlay) {
                    auto *play = new TPlayControls(choiceContainer);
                    play->setObjectName(QStringLiteral("choicePlay%1").arg(i));
                    play->setNotation(choice.drillNotation);
                    grid->addWidget(play, gridRow, column);
                    otherWidths[column] = std::max(otherWidths.at(column), play->sizeHint().width());
                    rowHeight = std::max(rowHeight, play->minimumSizeHint().height());
                    ++column;
                }
                QWidget *button = addButton(i, buttonText ? choice.drillLabel : QString());
                grid->addWidget(button, gridRow, column);
                otherWidths[column] = std::max(otherWidths.at(column), button->sizeHint().width());
                rowHeight = std::max(rowHeight, button->minimumSizeHint().height());
                ++column;

                int pictureWidth = 0;
                int pictureHeight = 0;
                if (images) {
                    auto *image = new TLabelWidget(choiceContainer);
                    image->setObjectName(QStringLiteral("choiceImage%1").arg(i));
                    image->setIntValue(i);
                    const QSize size = scaledImageSize(image, choice.imageData, choice.imageProperties);
                    // An image without a valid size keeps an empty place of the question's minimum
                    // height, so that its button still has a row of normal height. A valid size is
                    // only ever made taller by the minimum, not wider.
                    const QSize shownSize = size.isValid()
                        ? QSize(size.width(), std::max(size.height(), question.minImageHeight))
                        : QSize(0, question.minImageHeight);
                    image->setMinimumSize(shownSize);
                    // When grading, a click on the picture must not change the answer, so the
                    // signal is left unconnected; the filter on the button does not cover the
                    // picture.
                    if (!gradingMode)
                        connect(image, &TLabelWidget::clicked, this, &TGenericDrillForm::choiceImageClicked);
                    grid->addWidget(image, gridRow, column);
                    pictureWidth = shownSize.width();
                    pictureHeight = shownSize.height();
                } else {
                    auto *notation = new TNotation(choiceContainer);
                    notation->setObjectName(QStringLiteral("choiceNotation%1").arg(i));
                    notation->SizeToContentsSet(true);
                    if (choice.drillNotation)
                        notation->Assign(*choice.drillNotation, true, false, true);
                    notation->partNamesDraw = question.choiceNotationShowPartNames;
                    notation->MouseModeSet(MM::Nothing, false);
                    // The tag is the shown position, the same number as the button's id. The
                    // restoring code below finds the notation to highlight by it.
                    notation->TagSet(i);
                    // The layout comes after the part names, the mouse mode and the content are
                    // set, and before the width and height are read for the grid.
                    notation->Relayout();
                    if (!gradingMode)
                        connect(notation, &TNotation::Clicked, this, &TGenericDrillForm::choiceNotationClicked);
                    grid->addWidget(notation, gridRow, column);
                    choiceNotations.append(notation);
                    pictureWidth = notation->PreferredWidth(false) + NotationWidthExtra;
                    pictureHeight = notation->minimumSizeHint().height();
                }
                pictureWidths[i - first] = std::max(pictureWidths.at(i - first), pictureWidth);
                rowHeight = std::max(rowHeight, pictureHeight);
            }
            // The height serves as the stretch factor, so spare height goes to the picture rows in
            // proportion: a row of 200 gets twice the share of a row of 100. The label rows keep
            // the default factor 0.
            grid->setRowStretch(gridRow, rowHeight);
            inputHeight += rowHeight;
            ++gridRow;

            if (labels == Q::ShowLabelBelow)
                labelRow(Qt::AlignTop);
        }
        int width = 0;
        // Picture columns stretch in proportion to their widest picture, while button and play
        // columns stay at their natural width. The same pass sums the width the page asks for,
        // with one spacing for each grid column.
        for (int c = 0; c < columns; ++c) {
            for (int k = 0; k < span; ++k) {
                const int column = c * span + k;
                if (k == pictureColumn) {
                    grid->setColumnStretch(column, pictureWidths.at(c));
                    width += pictureWidths.at(c) + hSpacing;
                } else {
                    grid->setColumnStretch(column, 0);
                    width += otherWidths.at(column) + hSpacing;
                }
            }
        }
        preferredWidth = std::max(preferredWidth, width);
    }

    if (priorAnswer) {
        if (checkBoxes) {
            // Stored indexes are button ids, that is shown positions, so they fit only if the
            // choices are shown in the order in which they were answered. A choice shown as
            // notation is highlighted too, as its box alone is checked here.
            for (const int index : std::as_const(priorAnswer->choiceIndexes)) {
                choiceGroup->setIdChecked(index, true);
                for (TNotation *notation : std::as_const(choiceNotations)) {
                    if (notation->Tag() == index)
                        notation->ChoiceHighlightSet(true);
                }
            }
            // The record is filled from what the group really has checked, so a stored index
            // without a button does not carry over into the new answer.
            engine->answerRecord->choiceIndexes = choiceGroup->checkedIds();
        } else if (priorAnswer->choice >= 0) {
            // Checking a button from code is not a click by the user, so the click handler is
            // called directly with the restored id. A negative stored choice means none and leaves
            // the group alone.
            choiceGroup->setCheckedId(priorAnswer->choice);
            choiceRadioClicked(priorAnswer->choice);
        }
    }
    // Without choices there is no button 0, and the focus stays where it was.
    if (QAbstractButton *first = choiceGroup->button(0))
        first->setFocus();
}

// Builds the page of combo boxes, one line for each row of the choice sets, with the combos
// numbered through all rows. That number links a combo to its entry in the answer record. Without
// choice sets nothing is built and the record is left as it is.
void TGenericDrillForm::buildExtendedChoices()
{
    const TDrill::ChoiceSets *sets = engine->choiceSets.data();
    if (!sets)
        return;
    // This is a reference into the answer record, so the assignments below write the answer
    // itself. Each place starts at -1, which stands for a combo without a choice.
    QList<int> &indexes = engine->answerRecord->choiceIndexes;
    indexes = QList<int>(sets->answerCount, -1);

    if (!ui->pageChoices->layout()) {
        auto *pageLayout = new QVBoxLayout(ui->pageChoices);
        pageLayout->setContentsMargins(0, 0, 0, 0);
    }
    choiceContainer = new QWidget(ui->pageChoices);
    choiceContainer->setObjectName(QStringLiteral("choiceContainer"));
    auto *container = new QVBoxLayout(choiceContainer);
    container->setContentsMargins(0, 0, 0, 0);
    ui->pageChoices->layout()->addWidget(choiceContainer);
    const int spacing = std::max(0, container->spacing());

    // The count runs on from row to row: if the first row has 2 combos, the first combo of the
    // second row is number 2. Resetting it for each row would make rows overwrite each other's
    // answers.
    int running = 0;
    int rowNumber = 0;
    for (const TDrill::ChoiceSetRow &setRow : sets->rows) {
        auto *line = new QFrame(choiceContainer);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        container->addWidget(line);
        preferredHeight += line->sizeHint().height() + spacing;

        auto *label = new QLabel(choiceContainer);
        label->setObjectName(QStringLiteral("extendedRowLabel%1").arg(rowNumber));
        label->setProperty("style", QStringLiteral("topicInstructions"));
        label->setTextFormat(Qt::RichText);
        label->setText(safeLabelText(setRow.rowLabel));
        openLabelLinksSafely(label);

        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        // A label above is its own item in the column and is measured here. In the other case it
        // joins the row of combos and is counted through that row's size hint below.
        if (sets->labelOption == Q::ShowLabelAbove) {
            container->addWidget(label);
            preferredHeight += label->sizeHint().height() + spacing;
            preferredWidth = std::max(preferredWidth, label->sizeHint().width());
        } else {
            row->addWidget(label, 0, Qt::AlignLeft | Qt::AlignTop);
        }
        for (const TDrill::Choices &choices : setRow.choices) {
            auto *combo = new THtmlCombo(choiceContainer);
            combo->setObjectName(QStringLiteral("extendedCombo%1").arg(running));
            combo->setProperty(extendedAnswerIndexProperty, running);
            for (int c = 0; c < choices.list.size(); ++c)
                combo->addItem(choices.list.at(c).text, c);
            // A stored answer with fewer entries than there are combos gives -1 for the rest, the
            // same as no stored answer.
            const int prior = priorAnswer ? priorAnswer->choiceIndexes.value(running, -1) : -1;
            // An empty QComboBox selects its first item as soon as one is added, so the index must
            // be set even when it is -1. Otherwise an unanswered combo would look answered. This
            // happens before the signal is connected, so the handler does not run for it.
            combo->setCurrentIndex(prior);
            // The rows may hold more combos than answerCount says; those beyond it are shown but
            // get no entry at this point.
            if (running < indexes.size())
                indexes[running] = prior;
            if (gradingMode)
                combo->installEventFilter(readOnlyInput());
            else
                connect(combo, &QComboBox::currentIndexChanged, this, &TGenericDrillForm::extendedComboIndexChanged);
            row->addWidget(combo, 0, Qt::AlignLeft | Qt::AlignTop);
            ++running;
        }
        row->addStretch();
        container->addLayout(row);
        preferredWidth = std::max(preferredWidth, row->sizeHint().width());
        preferredHeight += row->sizeHint().height() + spacing;
        ++rowNumber;
    }
    container->addStretch();
}

// Prepares either the single line or the multi-line editor, as the text options say, and sets
// inputHeight afresh instead of adding to it. The widgets are reused between questions, so each
// option is written in both of its states. Length limit, allowed characters, prefix and suffix
// apply to the single line only.
void TGenericDrillForm::prepareTextPage()
{
    const TNotationTextOptions &text = engine->state.textOptions;
    if (text.textSingleLine) {
        ui->lineWordCount->setVisible(!text.textHideCounts);
        ui->input->setCurrentWidget(ui->pageTextLine);
        inputHeight = ui->pageTextLine->minimumSizeHint().height();
        if (priorAnswer) {
            ui->lineEdit->setText(priorAnswer->text);
            // The handler is called directly because QLineEdit sends no textChanged when the
            // stored text equals the text it already has.
            if (!text.textHideCounts)
                on_lineEdit_textChanged(ui->lineEdit->text());
        } else {
            clearAnswer_clicked();
        }
        if (text.textSingleMWidth >= 1) {
            const QFontMetrics metrics(ui->lineEdit->font());
            // The width is measured in capital Ms with one to spare: a setting of 5 gives the
            // width of six Ms in the field's own font.
            const QString width(text.textSingleMWidth + 1, QLatin1Char('M'));
            ui->lineEdit->setFixedWidth(metrics.horizontalAdvance(width));
        } else {
            // Undoes a fixed width left by an earlier question; setFixedWidth sets both limits, so
            // both have to be opened again.
            ui->lineEdit->setMinimumWidth(0);
            ui->lineEdit->setMaximumWidth(QWIDGETSIZE_MAX);
        }
        // Zero or less means no limit of the question's own, and 32767 is the default maximum of
        // QLineEdit.
        ui->lineEdit->setMaxLength(text.textMaxChars > 0 ? text.textMaxChars : 32767);
        // The stored text is translated first and its tags are expanded afterwards, so the
        // translation is looked up by the text as stored. A label with nothing to show is hidden
        // and takes no room.
        const auto affix = [this](QLabel *label, const QString &stored) {
            const QString shown =
                TDuration::expandTags(translateField(NotationTextField, stored), engine->state.rhythmTerminologyUS);
            label->setText(shown);
            label->setVisible(!shown.isEmpty());
        };
        affix(ui->textSinglePre, text.textSinglePre);
        affix(ui->textSinglePost, text.textSinglePost);

        // The field is detached from the old validator before that is deleted, and the pointer is
        // cleared so that a question without a mask leaves nothing to delete twice.
        ui->lineEdit->setValidator(nullptr);
        delete lineValidator;
        lineValidator = nullptr;
        if (!text.textSingleMask.isEmpty()) {
            // The mask is a list of single characters and not a pattern: "0-9" admits 0, - and 9,
            // but not 5. Letters match in either case. The validator treats an empty field as
            // unfinished and not as wrong, so the text can still be deleted completely.
            const QRegularExpression allowed(QStringLiteral("[%1]+").arg(escapedCharacterClass(text.textSingleMask)),
                                             QRegularExpression::CaseInsensitiveOption);
            lineValidator = new QRegularExpressionValidator(allowed, this);
            ui->lineEdit->setValidator(lineValidator);
        }
        ui->lineEdit->setReadOnly(gradingMode != 0);
        ui->lineEdit->setPlaceholderText(text.textSingleMask.isEmpty() ? linePlaceholder : QString());
        ui->lineEdit->setFocus();
        inputHeight += ui->lineEdit->sizeHint().height() + ui->lineWordCount->sizeHint().height();
        setPhoneticTarget(text.textPhonetic ? static_cast<QWidget *>(ui->lineEdit) : nullptr);
    } else {
        ui->textWordCount->setVisible(!text.textHideCounts);
        ui->input->setCurrentWidget(ui->pageTextEnter);
        inputHeight = ui->pageTextEnter->minimumSizeHint().height();
        if (priorAnswer) {
            ui->textEdit->setPlainText(priorAnswer->text);
            if (!text.textHideCounts)
                on_textEdit_textChanged();
        } else {
            clearAnswer_clicked();
        }
        ui->textEdit->setReadOnly(gradingMode != 0);
        ui->textEdit->setFocus();
        inputHeight += ui->textEdit->sizeHint().height() + ui->textWordCount->sizeHint().height();
        setPhoneticTarget(text.textPhonetic ? static_cast<QWidget *>(ui->textEdit) : nullptr);
    }
}

// Fills the score, sets up the palettes for the question type, and works out the page's size. The
// order matters: the content must be in place before key changes, rows and key signatures are
// looked up in it, and grading comes after the type's setup so that it overrides modes and
// palettes chosen there.
void TGenericDrillForm::prepareNotationPage()
{
    const TContentQuestion &question = *engine->state.question;
    const int type = question.questionType;
    const double s = dpiScaleForWidget(this);
    TNotation *score = ui->notationEnter;
    QWidget *focusTarget = score;

    // 1. The score and its button group.
    score->SizeToContentsSet(true);
    const TGenericDrillInfo::EntryOptions &entry = engine->state.entryOptions;
    using NT = TNotationContentOptions::NoteTextType;
    // Only radio or check box entries limited to a single selection use the form's choice group.
    // In the other cases the score gets null, which also takes away a group given for an earlier
    // question.
    const bool exclusiveSelections = type == Q::EnterNotationText
        && (entry.noteTextType == NT::Radio || entry.noteTextType == NT::CheckBox)
        && entry.noteTextSelect == TNotationContentOptions::NoteTextSelect::Single;
    score->LibraryButtonGroupSet(exclusiveSelections ? choiceGroup : nullptr);

    // 2. The stored answer's score, or the question's.
    const bool restored = priorAnswer && priorAnswer->notation;
    if (restored) {
        TNotationScore &stored = *priorAnswer->notation;
        // The stored score keeps its content but takes the mouse mode and the text-entry settings
        // from the question's notation. They are written into the stored score itself, before it
        // is assigned to the widget.
        if (engine->updateNotation) {
            const TNotationScore &update = *engine->updateNotation;
            stored.mouseMode = update.mouseMode;
            stored.textEntryAbove = update.textEntryAbove;
            stored.textEntryBelow = update.textEntryBelow;
            stored.libraryTextModel = update.libraryTextModel;
            stored.libraryTextFirstDisabled = update.libraryTextFirstDisabled;
            stored.libraryTextOptional = update.libraryTextOptional;
        }
        score->Assign(stored, true, false, true);
        score->ModifiedSet(stored.modified);
        // For highlights other than notes, the selected measures are carried over separately and
        // then applied, after the assignment has put the measures in place.
        if (type == Q::HighlightNotation && question.enterHighlightType != TContentQuestion::HighlightNotes) {
            score->librarySelectedMeasures = stored.librarySelectedMeasures;
            score->LibrarySelectedMeasuresApply();
        }
    } else if (engine->updateNotation) {
        score->Assign(*engine->updateNotation, true, false, true);
    }

    // 3. Chord symbols and what Play Answer may do.
    score->jazzSymbolMap = engine->state.jazzChordSymbols;
    score->defaultInstruments = question.playPianoInstead;
    score->ChordKeysUpdate(true);
    answerPlayable = gradingMode != 0 || question.showPlayAnswer;

    // 4. By question type.
    int extraHeight = 0;
    const auto chordPaletteHeight = [this]() {
        return std::max(ui->chordPalettes->minimumSizeHint().height(), notationController->chordPaletteSizeHint().height());
    };
    switch (type) {
    case Q::UpdateNotation:
    case Q::Creative:
    case Q::FourPartWriting:
    case Q::Counterpoint: {
        ui->notePalette->show();
        // The engine's voice mode goes into the prompt here and is read back further down, where
        // it decides which voice the note palette starts with.
        if (score->prompt) {
            score->prompt->stemDirectionWanted = engine->voiceMode;
            score->prompt->stemDirection = engine->voiceMode;
        }
        const QSharedPointer<TNotationCreativeOptions> &creative = entry.creative;
        if (type == Q::Creative) {
            ui->chordPalettes->hide();
            ui->creativeButtonGroup->show();
            notationController->resetEditing(false);
            // The mode is read before the palettes are set up and handed to the controller after
            // that, so the setup calls do not decide which mode the question opens in.
            const int mode = score->mouseMode;
            ui->editMode->setValueList(engine->creativeEditModes, mode, -1);
            ui->editMode->setVisible(engine->creativeEditModes.size() > 1);
            if (engine->creativeEditModes.indexOfValue(MM::EditingFiguredChords) >= 0) {
                bool withPivot = false;
                bool withoutPivot = false;
                // Reports whether the score has key changes with a pivot chord and without one. A
                // kind found in the score is allowed even if the entry options do not ask for it,
                // so that such a score can still be answered.
                score->KeyChangesFind(withPivot, withoutPivot);
                chordEntryOptions = PrepareFiguredParams();
                chordEntryOptions.allowDirect = withoutPivot || entry.allowDirect;
                chordEntryOptions.allowPivot = withPivot || entry.allowPivot;
                chordEntryOptions.symbolsEdit = entry.chordsEdit;
                chordEntryOptions.assessInversions = true;
                chordEntryOptions.startKeyAction =
                    TFiguredChordsSelectionTypeNS::FiguredKeyAction(engine->state.figuredKeyAction);
                chordEntryOptions.modsAction =
                    TFiguredChordsSelectionTypeNS::FiguredKeyAction(engine->state.figuredModsAction);
                chordEntryOptions.majorChords = engine->state.figuredMajorChords;
                chordEntryOptions.minorChords = engine->state.figuredMinorChords;
                notationController->applyOptions(chordEntryOptions);
                ui->chordPalettes->chordPalettes->setCurrentWidget(ui->chordPalettes->pageFiguredPalette);
                extraHeight = std::max(extraHeight, chordPaletteHeight());
            }
            // A creative question may offer both figured and jazz chords. Both are then set up,
            // the jazz page is selected last and is the one in front, and the height is the larger
            // of the needs.
            if (engine->creativeEditModes.indexOfValue(MM::EditingJazzChords) >= 0) {
                notationController->setupJazz(question.displayFirstNote, !restored);
                ui->chordPalettes->chordPalettes->setCurrentWidget(ui->chordPalettes->pageJazzPalette);
                extraHeight = std::max(extraHeight, chordPaletteHeight());
            }
            notationController->editModeSet(mode);
            // Bars can be added or removed only if the limits leave room: 4 to 8 shows the
            // buttons, 4 to 4 hides them, and so do missing creative options.
            ui->btnInsertBar->setVisible(creative && creative->barsMin < creative->barsMax);
            ui->btnDeleteBar->setVisible(creative && creative->barsMin < creative->barsMax);
            ui->btnSettings->setVisible(creative && creative->hasSetupOptions(ui->notePalette->isTextAvailable()));
        } else if (type == Q::FourPartWriting) {
            savedMouseMode = score->mouseMode;
            // Four-part writing gets the chord palette when the key action is Edit or when chord
            // symbols may be edited. The saved mouse mode is set again after the palette's setup.
            if (engine->state.figuredKeyAction == TFiguredChordsSelectionTypeNS::Edit || entry.chordsEdit) {
                extraHeight = chordEntrySetup(type, restored);
                notationController->editModeSet(savedMouseMode);
            } else {
                ui->chordPalettes->hide();
                notationController->resetEditing(false);
            }
        } else if (type == Q::Counterpoint) {
            savedMouseMode = score->mouseMode;
            ui->chordPalettes->hide();
            notationController->resetEditing(false);
        } else {
            if (question.enterChordSymbolType == TContentQuestion::SymbolsNotEditable) {
                ui->chordPalettes->hide();
            } else {
                const int mode = score->mouseMode;
                extraHeight = chordEntrySetup(type, restored);
                notationController->editModeSet(mode);
            }
        }
        if (type == Q::FourPartWriting || type == Q::Counterpoint) {
            // At least 20 units at standard scale are kept below the score, so a scale of 1.5
            // gives 30; a taller chord palette keeps its own height.
            extraHeight = std::max(extraHeight, roundAway(20 * s));
            if (QPushButton *check = ui->drillButtons->button(TDrillButtonBox::CheckAnswer))
                check->show();
            // The remaining checks of the stored answer must be in the engine state before the
            // button is updated, or reopening an answer would start again with the full number.
            if (priorAnswer)
                engine->state.checkAnswerLimit = priorAnswer->checkAnswerRemaining;
            updateCheckAnswerButton();
        }
        score->libraryPalette = engine->paletteFlags;
        ui->notePalette->setButtons(engine->paletteFlags);
        ui->notePalette->setEnabledButtons(engine->paletteFlags);
        // Entry with stems down goes to voice 2.
        const bool stemsDown = score->prompt && score->prompt->stemDirectionWanted == TNotationStemDirectionNS::StemDown;
        ui->notePalette->setVoices(true, engine->paletteFlags.test(TNotePaletteFlags::Voice2), stemsDown ? 2 : 1);
        ui->notePalette->setMeter(score->defaultMeter, score->defaultBeamGrouping);
        updateBarButtons();
        break;
    }
    case Q::HighlightNotation: {
        ui->chordPalettes->hide();
        ui->notePalette->hide();
        const auto mode = TNotationSelectModeNS::TNotationSelectMode(question.getHighlightSelectMode());
        // Only a fresh score has its selection cleared, in both voices of each part. In a restored
        // one the selection is the answer.
        if (!restored) {
            for (int p = 0; p < score->PartCount(); ++p) {
                TNotationPart *part = score->parts.Part(p);
                for (int voice = 0; voice < 2; ++voice)
                    part->SelectedSet(voice, false, mode);
            }
        }
        score->playMode = question.getHighlightPlayModes();
        score->selectShowMode = mode;
        score->MouseModeSet(MM::SelectSticky, false);
        break;
    }
    case Q::EnterChordSymbols:
        ui->notePalette->hide();
        extraHeight = chordEntrySetup(type, restored);
        break;
    case Q::EnterNotationText: {
        ui->notePalette->hide();
        ui->chordPalettes->hide();
        QWidget *first = nullptr;
        // CurrentRowWidgets is asked for only when the current row exists among the rows on its
        // side of the staff. Without one, the focus stays with the score.
        if (score->currentRow >= 0 && score->currentRow < score->RowCount(score->currentRowAbove)) {
            for (TNotationBarWidget *widget : score->CurrentRowWidgets()) {
                QWidget *editor = widget->editor;
                // Bar widgets without an editor are skipped. The first editor found takes the
                // focus in place of the score; when grading, each editor gets the read-only
                // filter.
                if (!editor)
                    continue;
                if (gradingMode)
                    editor->installEventFilter(readOnlyInput());
                if (!first)
                    first = editor;
            }
        }
        if (first)
            focusTarget = first;
        break;
    }
    case Q::EnterBeaming:
        ui->notePalette->hide();
        ui->chordPalettes->hide();
        score->MouseModeSet(MM::EditingBeamingHard, false);
        ui->notePalette->setMeter(score->defaultMeter, firstBeamGrouping(*score));
        break;
    case Q::EnterBarLines:
        ui->notePalette->hide();
        ui->chordPalettes->hide();
        score->MouseModeSet(MM::EditingBarLines, false);
        break;
    case Q::EnterKeySig: {
        ui->chordPalettes->hide();
        score->MouseModeSet(MM::EditingKeySig, false);
        const bool sharps = engine->paletteFlags.test(TNotePaletteFlags::Sharp);
        const bool flats = engine->paletteFlags.test(TNotePaletteFlags::Flat);
        // The key signature edited is that of the first measure of the first part. A score without
        // parts or measures gives null, and the steps on the key signature are then left out.
        TNotationKeySig *keySig = score->PartCount() > 0 && score->parts.Part(0)->MeasureCount() > 0
            ? &score->parts.Part(0)->Measure(0)->keySig
            : nullptr;
        if (keySig)
            keySig->editMode = TNotationKeySigEditModeNS::KeySigEditEditable;
        // With both accidentals offered, the palette shows just these two with neither checked.
        // With one, no palette is needed and the kind is fixed at once: 1 for flats, otherwise 0,
        // which also covers a question with neither flag.
        if (sharps && flats) {
            TNotePaletteFlags both;
            both.set(TNotePaletteFlags::Sharp | TNotePaletteFlags::Flat, true);
            ui->notePalette->setButtons(both);
            ui->notePalette->setEnabledButtons(both);
            ui->notePalette->setCheckedButtons(TNotePaletteFlags());
            ui->notePalette->show();
            if (keySig)
                keySig->kind = 2;
        } else {
            ui->notePalette->hide();
            if (keySig)
                keySig->kind = flats ? 1 : 0;
            if (score->prompt)
                score->prompt->duration = flats ? TNotationPromptKindNS::PromptKeySigFlat : TNotationPromptKindNS::PromptKeySigSharp;
        }
        break;
    }
    default:
        // No chord entry: palettes left from an earlier question would act on nothing.
        ui->chordPalettes->hide();
        break;
    }

    // 5. Layout and grading.
    score->Relayout();
    // The setup by type has already chosen an entry mode and perhaps shown palettes. When grading
    // this is taken back here, and the height set aside for the palettes goes with it.
    if (gradingMode) {
        score->MouseModeSet(MM::Nothing, false);
        ui->creativeButtonGroup->hide();
        ui->chordPalettes->hide();
        ui->notePalette->hide();
        extraHeight = 0;
    } else if (extraHeight > 0) {
        extraHeight += std::max(0, ui->verticalLayout_3->spacing());
    }

    // 6. Sizes.
    inputHeight = score->minimumSizeHint().height() + extraHeight;
    // The width of the score as it stands is the starting point; questions where notes are added
    // measure the correct notation instead, as the score may still be nearly empty.
    int width = score->PreferredWidth(false);
    // The upper bound of bounded is exclusive, so the extra is 100 to 200 units and differs from
    // one build to the next. With a preferred width of 500, an extra of 150 and a scale factor of
    // 1.2, the result is 780.
    if ((type == Q::UpdateNotation || type == Q::FourPartWriting || type == Q::Counterpoint) && engine->correctNotation)
        width = int(score->ScaleFactor()
                    * (engine->correctNotation->PreferredWidth() + QRandomGenerator::global()->bounded(100, 201)));
    if (type == Q::FourPartWriting || type == Q::Counterpoint)
        width += roundAway(320 * s);
    preferredWidth = std::max(preferredWidth, width + NotationWidthExtra);

    // 7. Focus.
    focusTarget->setFocus();
    // This has the last word on the modified flag, whatever the assignment and the setup steps
    // left in it: a restored score counts as modified, a fresh one does not.
    score->ModifiedSet(restored);
}

// Sets up chord entry for the score and shows the palettes. Returns the height they need, which
// the caller adds to the score's. Entry modes may change on the way, so the callers that need the
// earlier mode save it first and set it again afterwards.
int TGenericDrillForm::chordEntrySetup(int type, bool restored)
{
    const TContentQuestion &question = *engine->state.question;
    const TGenericDrillInfo::EntryOptions &entry = engine->state.entryOptions;
    TNotation *score = ui->notationEnter;
    int extraHeight = 0;
    const int paletteHeight =
        std::max(ui->chordPalettes->minimumSizeHint().height(), notationController->chordPaletteSizeHint().height());
    // Jazz symbols are used only if the question does not ask for figured chords and is neither
    // counterpoint nor four-part writing; those two take figured chords whatever their symbol type
    // says.
    if (question.enterChordSymbolType != TContentQuestion::EnterChordFigured && type != Q::Counterpoint
        && type != Q::FourPartWriting) {
        notationController->setupJazz(question.displayFirstNote, !restored);
        extraHeight = paletteHeight;
    } else {
        bool withPivot = false;
        bool withoutPivot = false;
        score->KeyChangesFind(withPivot, withoutPivot);
        chordEntryOptions = PrepareFiguredParams();
        chordEntryOptions.firstChordGiven = question.displayFirstNote;
        // A restored answer must keep its chords, so clearing is asked for only with a fresh
        // score. The jazz setup above gets the same condition as its second argument.
        chordEntryOptions.clearAnswers = !restored;
        chordEntryOptions.allowDirect = withoutPivot || entry.allowDirect;
        chordEntryOptions.allowPivot = withPivot || entry.allowPivot;
        chordEntryOptions.symbolsEdit = type != Q::Counterpoint && entry.chordsEdit;
        // Without a drill at hand inversions are assessed.
        chordEntryOptions.assessInversions = engine->drill ? engine->drill->assessInversions : true;
        chordEntryOptions.startKeyAction = TFiguredChordsSelectionTypeNS::FiguredKeyAction(engine->state.figuredKeyAction);
        chordEntryOptions.modsAction = TFiguredChordsSelectionTypeNS::FiguredKeyAction(engine->state.figuredModsAction);
        chordEntryOptions.majorChords = engine->state.figuredMajorChords;
        chordEntryOptions.minorChords = engine->state.figuredMinorChords;
        notationController->setOptions(chordEntryOptions);
        extraHeight = paletteHeight;
        // Where pivot chords are allowed in a fresh score, the height of one more row is set
        // aside, measured on the first row of the side given by false. The row count is tested
        // first because Row(false, 0) needs that row to exist.
        if (!restored && chordEntryOptions.allowPivot && score->RowCount(false) > 0)
            extraHeight += score->UnitsToPixels(score->Row(false, 0).EffectiveHeight());
    }
    ui->chordPalettes->show();
    // The caller later takes the maximum of this and the score's width, so a question with chord
    // entry asks for at least 10000 however narrow its score is.
    preferredWidth = 10000;
    return extraHeight;
}
