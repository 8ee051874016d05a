/*
 * Moves a level's controllers between the level and the selector widget of the form: showLevel
 * fills the widget, saveLevel reads it back, and both do nothing while there is no TGenericLevel.
 */
#include "content/topics/generic_level_editor.h"

#include "content/topics/generic_level.h"

#include "ui_generic_level_editor.h"

#include <cmath>

namespace {

constexpr int DesignWidth = 500;
constexpr int DesignHeight = 400;

int scaled(int size, double scale)
{
    return int(std::lround(size * scale));
}

} // namespace

TGenericLevelEditor::TGenericLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TGenericEditForm>())
{
    ui->setupUi(this);
    setMinimumSize(scaledMinimumSize());
}

TGenericLevelEditor::~TGenericLevelEditor() = default;

void TGenericLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

TGenericLevel *TGenericLevelEditor::genericLevel() const
{
    return qobject_cast<TGenericLevel *>(level());
}

void TGenericLevelEditor::showLevel()
{
    if (const TGenericLevel *current = genericLevel())
        ui->selectControllers->showControllers(current->controllers);
}

void TGenericLevelEditor::saveLevel()
{
    if (TGenericLevel *current = genericLevel())
        ui->selectControllers->scrapeControllers(current->controllers);
}

QSize TGenericLevelEditor::scaledMinimumSize() const
{
    const double scale = uiScale();
    return QSize(scaled(DesignWidth, scale), scaled(DesignHeight, scale));
}

void TGenericLevelEditor::showEvent(QShowEvent *event)
{
    TLevelEditor::showEvent(event);
    // Runs after the base has had its turn. expandedTo takes the larger value in each dimension,
    // so at scale 1 a minimum of 700 by 300 becomes 700 by 400.
    setMinimumSize(minimumSize().expandedTo(scaledMinimumSize()));
}
