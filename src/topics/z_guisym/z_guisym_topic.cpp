/*
 * Creates the objects of the guitar chord symbol topic on request, through a single topic instance
 * with internal linkage.
 */
#include "topics/z_guisym/z_guisym_topic.h"

#include "topics/z_guisym/z_guisym_assessor.h"
#include "topics/z_guisym/z_guisym_drill.h"
#include "topics/z_guisym/z_guisym_drill_form.h"
#include "topics/z_guisym/z_guisym_level.h"
#include "topics/z_guisym/z_guisym_level_editor.h"

namespace {

// Constructed with the program's static objects, normally before main, so its constructor can't
// count on an application object.
TZGuiSymTopic guitarSymbolTopic(147, "Z_GUISYM");

} // namespace

TZGuiSymTopic::TZGuiSymTopic(int topicNum, const char *code)
    : TRegisteredTopic(topicNum, code)
{
}

TZGuiSymTopic::~TZGuiSymTopic() = default;

TDrillAssessor *TZGuiSymTopic::createAssessor()
{
    return new TZGuiSymAssessor;
}

TDrill *TZGuiSymTopic::createDrill(QObject *parent)
{
    return new TZGuiSymDrill(this, parent);
}

TDrillForm *TZGuiSymTopic::createDrillForm(TDrill *drill, QWidget *parent)
{
    // The form needs this topic's own drill type. Null or another topic's drill gives a null form,
    // which the caller must be ready for.
    auto *symbolDrill = qobject_cast<TZGuiSymDrill *>(drill);
    return symbolDrill ? new TZGuiSymDrillForm(symbolDrill, parent) : nullptr;
}

TTopicLevel *TZGuiSymTopic::createLevel()
{
    // Has no parent, so the caller must see to its deletion.
    return new TZGuiSymLevel;
}

TLevelEditor *TZGuiSymTopic::createLevelEditor(QWidget *parent)
{
    return new TZGuiSymLevelEditor(parent);
}
