// The receiver of the server's UI archives (command 1407 on the engine protocol): each archive
// is saved as "ui/<id>.zip" in the writable document folder and its main layout opened.
#pragma once

#include "CCObject.h"

namespace VIZeridu {
class SCOutputStream;
}  // namespace VIZeridu

class FileTransport : public core2d::CCObject {
public:
    static constexpr unsigned short kCommand = 1407;
    static constexpr unsigned char kUiArchive = 45;

    // Made on first use; registers for the command.
    static FileTransport* getSingleton();
    // Unregisters and lets go of the instance; the next getSingleton makes a fresh one.
    static void purgeSingleton();

    ~FileTransport() override;

    // The command's handler: closes the waiting indicator whatever follows, then takes a UI
    // archive (kind 45: int32 layout set, a dropped uint16, the archive as a data block).
    void doTransFile(core2d::CCObject* stream);
    // Saves the archive and opens the set's main layout; a failed save shows the alert
    // "error" / "file trans error!" and opens nothing.
    void doReceiveUiFile(int fileId, VIZeridu::SCOutputStream* data);

private:
    FileTransport();

    static FileTransport* s_singleton;
};
