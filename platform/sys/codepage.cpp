#include "platform/sys/codepage.h"
