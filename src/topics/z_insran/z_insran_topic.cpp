/*
 * Builds the topic object, numbered 142, during static initialisation.
 */
#include "topics/z_insran/z_insran_topic.h"

namespace {

TZInsRanTopic instrumentRangeTopic(142, "Z_INSRAN");

} // namespace
