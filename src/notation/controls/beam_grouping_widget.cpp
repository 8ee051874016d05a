/*
 * Translates between grouping texts such as "3,3" and the line of letters that the user edits.
 * setTimeSig looks up the metre, picks the unit letter and fills the editor, while grouping()
 * parses the letters back. The edited grouping lives nowhere but in the editor's text, so a new
 * setTimeSig call replaces unsaved edits.
 */
#include "notation/controls/beam_grouping_widget.h"

#include "content/music/grouping_text.h"
#include "content/music/time_sig_data.h"

#include "ui_beam_grouping_widget.h"

namespace {

// The groups of a grouping text up to its first part that is no positive number.
QList<int> groupsRead(const QString &text)
{
    QList<int> groups;
    parseGroupingText(text, 0, groups);
    return groups;
}

} // namespace

TBeamGroupingWidget::TBeamGroupingWidget(QWidget *parent)
    : QFrame(parent)
    , ui(std::make_unique<Ui::BeamGrouping>())
{
    ui->setupUi(this);
    ui->stackedWidget->setFitCurrentPage(true);
    ui->stackedWidget->setCurrentWidget(ui->pageLineEdit);
}

TBeamGroupingWidget::~TBeamGroupingWidget() = default;

QString TBeamGroupingWidget::grouping() const
{
    QList<int> groups;
    parseGroupingLetters(ui->lineEditor->toPlainText(), groups);
    return groupingToText(groups);
}

QSize TBeamGroupingWidget::minimumSizeHint() const
{
    return ui->lineEditor->minimumSizeHint();
}

void TBeamGroupingWidget::setTimeSig(int timeSigNum, int index, const QString &grouping)
{
    Q_UNUSED(index);
    const TTimeSigItem &item = TTimeSigData::timeSig(TTimeSigData::codeForTimeSigNum(timeSigNum));
    // The letter is translatable; the first character of the translation is used, with Q standing
    // in for an empty one. Untranslated, a beat type of 16 gives S and other types give Q.
    const QString unitName = item.beatType == 16 ? tr("S") : tr("Q");
    const QChar letter = unitName.isEmpty() ? QLatin1Char('Q') : unitName.at(0);
    const int unitCount = int(item.subdivisionsPerBar);
    // A metre without a default grouping has no default letters.
    const QList<int> defaultGroups = groupsRead(item.defaultGroupingLabel());
    defaultLetters = defaultGroups.isEmpty() ? QString() : groupingToLetters(defaultGroups, letter, unitCount);
    // Parsing comes before the choice, so a text without a usable first group also falls back to
    // the default letters.
    const QList<int> groups = groupsRead(grouping);
    ui->lineEditor->setPlainText(groups.isEmpty() ? defaultLetters : groupingToLetters(groups, letter, unitCount));
    ui->stackedWidget->setCurrentWidget(ui->pageLineEdit);
    update();
}

QSize TBeamGroupingWidget::sizeHint() const
{
    return ui->lineEditor->minimumSizeHint();
}
