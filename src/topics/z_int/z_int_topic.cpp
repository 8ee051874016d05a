/*
 * Creates the interval topic's objects on request: the factory methods return new objects, and
 * only the drill form depends on an existing drill.
 */
#include "topics/z_int/z_int_topic.h"

#include "topics/z_int/z_int_drill.h"
#include "topics/z_int/z_int_drill_form.h"
#include "topics/z_int/z_int_level.h"
#include "topics/z_int/z_int_level_editor.h"

namespace {

TZIntTopic intervalTopic(114, "Z_INT");

} // namespace

TZIntTopic::TZIntTopic(int topicNum, const char *code)
    : TRegisteredTopic(topicNum, code)
{
}

TZIntTopic::~TZIntTopic() = default;

TDrill *TZIntTopic::createDrill(QObject *parent)
{
    return new TZIntDrill(this, parent);
}

TDrillForm *TZIntTopic::createDrillForm(TDrill *drill, QWidget *parent)
{
    // The cast yields null for a null drill as well, so the form's constructor is reached only
    // with a real interval drill.
    auto *intervalDrill = qobject_cast<TZIntDrill *>(drill);
    return intervalDrill ? new TZIntDrillForm(intervalDrill, parent) : nullptr;
}

TTopicLevel *TZIntTopic::createLevel()
{
    return new TZIntLevel;
}

TLevelEditor *TZIntTopic::createLevelEditor(QWidget *parent)
{
    return new TZIntLevelEditor(parent);
}

quint32 TZIntTopic::topicFlags() const
{
    return 1;
}
