/*
 * Creates the topic's single static object during the program's static initialization.
 */
#include "topics/z_con/z_con_topic.h"

namespace {

TZConTopic conceptsTopic(133, "Z_CON");

} // namespace
