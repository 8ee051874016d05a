#pragma once

// In a cloud school a student whose first result is more than this many days old is frozen;
// the program and the cloud service judge it by this one count.
constexpr int FrozenStudentAfterDays = 7;
