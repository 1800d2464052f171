#pragma once
// The messenger that the running program installs: a modal QMessageBox per message.

#include "platform/Messenger.h"

namespace platform {

class WidgetMessenger : public Messenger
{
public:
    MsgAnswer show(const Message& message) override;
};

} // namespace platform
