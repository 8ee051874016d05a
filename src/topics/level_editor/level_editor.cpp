/*
 * Keeps the drill and its current level for the derived editors and sizes the tab widget when it
 * is shown.
 */
#include "topics/level_editor/level_editor.h"

#include "topics/drill/drill.h"
#include "widget/forms/dpi_scale.h"

#include <algorithm>

TLevelEditor::TLevelEditor(QWidget *parent)
    : QTabWidget(parent)
{
}

TLevelEditor::~TLevelEditor() = default;

void TLevelEditor::init(TDrill *drill)
{
    mDrill = drill;
    mLevel = drill ? drill->currentLevel() : nullptr;
}

bool TLevelEditor::isCustomLevelDrill() const
{
    return mDrill && mDrill->fixedLevel;
}

void TLevelEditor::showEvent(QShowEvent *event)
{
    QTabWidget::showEvent(event);
    // Pages asking for 200, 340 and 280 pixels give a minimum width of 356; the zero leaves the
    // height unconstrained.
    int widest = 0;
    for (int i = 0; i < count(); ++i) {
        if (const QWidget *page = widget(i))
            widest = std::max(widest, page->minimumSizeHint().width());
    }
    setMinimumSize(widest + 16, 0);
}

double TLevelEditor::uiScale() const
{
    return dpiScaleForDevice(this);
}
