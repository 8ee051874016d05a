#pragma once

#include <QtCore/QObject>

// What a user did that the main window reports when it ends.
namespace TUserActivityTypeNS {
Q_NAMESPACE

enum class TUserActivityType {
    None = 0,
    Practise = 1,
    Test = 2,
    Course = 3,
    Login = 4
};
Q_ENUM_NS(TUserActivityType)

} // namespace TUserActivityTypeNS

using TUserActivityTypeNS::TUserActivityType;
