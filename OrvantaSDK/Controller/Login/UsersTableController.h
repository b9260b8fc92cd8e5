// The saved-account list opened by the login box's drop-down.
#pragma once

#include "OVBaseViewController.h"

class UsersTableController : public OVBaseViewController {};
