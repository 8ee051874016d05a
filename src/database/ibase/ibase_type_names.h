#pragma once

#include <QtCore/QMetaType>

namespace KdIBase {

// The Qt meta type of a descriptor entry's SQL type code (nullable bit ignored); scaled
// integer types are double. Unknown codes are logged and give QMetaType::UnknownType.
int qIBaseSqlTypeName(int sqltype, bool hasScale);

// The Qt meta type of a field type code of the system tables and array descriptors.
int qIBaseTypeName(int fieldType, bool hasScale);

} // namespace KdIBase
