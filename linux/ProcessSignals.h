// The signals the client answers: SIGINT and SIGTERM end the run cleanly, and SIGUSR1 stands
// in for the platform's memory warning. The handlers only set flags that the frame loop reads.
#pragma once

void installProcessSignals();
