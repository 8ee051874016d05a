/*
 * Creates the one symbols topic object during static initialization.
 */
#include "topics/z_sym/z_sym_topic.h"

namespace {

TZSymTopic symbolTopic(131, "Z_SYM");

} // namespace
