/*
 * Creates the objects that make up the topic: assessor, drill, drill form, level and level editor.
 * One static instance passes the topic's number and name to the registering base class.
 */
#include "topics/z_jazchosym/z_jazchosym_topic.h"

#include "topics/z_jazchosym/z_jazchosym_assessor.h"
#include "topics/z_jazchosym/z_jazchosym_drill.h"
#include "topics/z_jazchosym/z_jazchosym_drill_form.h"
#include "topics/z_jazchosym/z_jazchosym_level.h"
#include "topics/z_jazchosym/z_jazchosym_level_editor.h"

namespace {

// Constructed during static initialization, so its constructor must not rely on static objects of
// other source files.
TZJazChoSymTopic jazzChordSymbolTopic;

} // namespace

TZJazChoSymTopic::TZJazChoSymTopic()
    : TRegisteredTopic(134, "Z_JAZCHOSYM")
{
}

TZJazChoSymTopic::~TZJazChoSymTopic() = default;

TDrillAssessor *TZJazChoSymTopic::createAssessor()
{
    return new TZJazChoSymAssessor;
}

TDrill *TZJazChoSymTopic::createDrill(QObject *parent)
{
    return new TZJazChoSymDrill(this, parent);
}

TDrillForm *TZJazChoSymTopic::createDrillForm(TDrill *drill, QWidget *parent)
{
    // The cast gives null for a drill of another class, and no form is made then.
    auto *symbolDrill = qobject_cast<TZJazChoSymDrill *>(drill);
    return symbolDrill ? new TZJazChoSymDrillForm(symbolDrill, parent) : nullptr;
}

TTopicLevel *TZJazChoSymTopic::createLevel()
{
    // Made without a parent, so the caller has to take ownership.
    return new TZJazChoSymLevel;
}

TLevelEditor *TZJazChoSymTopic::createLevelEditor(QWidget *parent)
{
    return new TZJazChoSymLevelEditor(parent);
}
