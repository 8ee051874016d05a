#include "topics/chopro/chopro_logging.h"

Q_LOGGING_CATEGORY(lcChoProDrill, "kd.topic.chopro")
Q_LOGGING_CATEGORY(lcChoProInfo, "kd.topic.chopro.info")
