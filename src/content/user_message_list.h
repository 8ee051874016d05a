#pragma once

#include "content/user_message.h"
#include "database/records/data_record_list.h"

// The recipients of one school message; the list owns them.
class TUserMessageList : public TDataRecordList<TUserMessage>
{
public:
    TUserMessageList()
        : TDataRecordList<TUserMessage>(true)
    {
    }
};
