/*
 * Defines the topic's object, constructed during static initialisation.
 */
#include "topics/z_inskno/z_inskno_topic.h"

namespace {

TZInsKnoTopic instrumentKnowledgeTopic(151, "Z_INSKNO");

} // namespace
