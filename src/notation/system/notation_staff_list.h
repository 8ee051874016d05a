#pragma once

#include "notation/symbols/notation_symbol_list.h"

class TNotationStaff;

// The staves of a system, owned, in part order.
class TNotationStaffList : public TNotationSymbolList
{
public:
    TNotationStaffList() = default;
    TNotationStaff *StaffAt(int n) const;
};
