/*
 * Gives typed access to staves; an index outside gives null.
 */
#include "notation/system/notation_staff_list.h"

#include "notation/system/notation_staff.h"

TNotationStaff *TNotationStaffList::StaffAt(int n) const
{
    return static_cast<TNotationStaff *>(At(n));
}
