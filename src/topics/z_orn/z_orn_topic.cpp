/*
 * Constructs one static topic object from its number and table name.
 */
#include "topics/z_orn/z_orn_topic.h"

namespace {

TZOrnTopic ornamentTopic(152, "Z_ORN");

} // namespace
