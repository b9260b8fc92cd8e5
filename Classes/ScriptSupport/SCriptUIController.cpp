/*
 * Only passes the window on to SCWindowController::init.
 */
#include "SCriptUIController.h"

bool SCriptUIController::init(VIZeridu::SCWindow* window)
{
    return SCWindowController::init(window);
}
