/*
 * Constructs the topic object during static initialisation, before main runs.
 */
#include "topics/z_insrec/z_insrec_topic.h"

namespace {

TZInsRecTopic recognitionTopic(145, "Z_INSREC");

} // namespace
