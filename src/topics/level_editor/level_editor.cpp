#include "topics/level_editor/level_editor.h"

TLevelEditor::TLevelEditor(QWidget *parent)
    : QTabWidget(parent)
{
}

TLevelEditor::~TLevelEditor() = default;
