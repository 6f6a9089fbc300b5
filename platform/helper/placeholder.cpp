#include "platform/ui/message_box.h"
