/*
 * Creates the one terms topic object during static initialization.
 */
#include "topics/z_ter/z_ter_topic.h"

namespace {

TZTerTopic termsTopic(132, "Z_TER");

} // namespace
