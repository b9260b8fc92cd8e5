/*
 * Receives UI archives from the server. The singleton's constructor registers doTransFile for
 * command 1407, which reads the archive kind, the layout-set id and the data block from the
 * stream. doReceiveUiFile then saves the block under the document folder and asks ScriptRequest to
 * open the set.
 */
#include "FileTransport.h"

#include "CCMessageBox.h"
#include "SCActivityIndicator.h"
#include "SCDataTransStream.h"
#include "SCMessageCenter.h"
#include "SCOutputStream.h"
#include "SCPath.h"
#include "ScriptRequest.h"

using namespace VIZeridu;

FileTransport* FileTransport::s_singleton = nullptr;

FileTransport* FileTransport::getSingleton()
{
    if (!s_singleton)
        s_singleton = new FileTransport();
    return s_singleton;
}

void FileTransport::purgeSingleton()
{
    FileTransport* old = s_singleton;
    // Cleared before release, so a later getSingleton registers a fresh instance.
    s_singleton = nullptr;
    if (old)
        old->release();
}

FileTransport::FileTransport()
{
    SCMessageCenter::getSingleton()->registCommand(kCommand, this, callfuncO_selector(FileTransport::doTransFile));
}

FileTransport::~FileTransport()
{
    SCMessageCenter::getSingleton()->unregistCommandForTarget(this);
}

void FileTransport::doTransFile(core2d::CCObject* object)
{
    SCActivityIndicator::getSingleton()->close();
    auto* stream = dynamic_cast<SCDataTransStream*>(object);
    // Non-stream objects and other kinds return after the indicator is closed.
    if (!stream || stream->readByte() != kUiArchive)
        return;
    const int fileId = stream->readInt();
    stream->readShort();
    doReceiveUiFile(fileId, stream->readData());
}

void FileTransport::doReceiveUiFile(int fileId, SCOutputStream* data)
{
    // The request receiver makes the "ui" folder; the name is the decimal number alone, so it
    // cannot leave that folder.
    ScriptRequest* request = ScriptRequest::getSingleton();
    const SCString path = SCPath::getSingleton()->getDocumentPath() + "ui/" + fileId + ".zip";
    if (data && data->saveToFile(path)) {
        request->parseUi(fileId);
        return;
    }
    core2d::CCMessageBox("file trans error!", "error");
}
