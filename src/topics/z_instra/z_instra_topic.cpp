/*
 * Defines the one topic object, constructed during static initialisation.
 */
#include "topics/z_instra/z_instra_topic.h"

namespace {

TZInsTraTopic instrumentTranspositionTopic(143, "Z_INSTRA");

} // namespace
