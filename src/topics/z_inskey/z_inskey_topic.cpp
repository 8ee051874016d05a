/*
 * Defines the topic's one object, with internal linkage, during static initialisation.
 */
#include "topics/z_inskey/z_inskey_topic.h"

namespace {

TZInsKeyTopic instrumentKeysTopic(144, "Z_INSKEY");

} // namespace
