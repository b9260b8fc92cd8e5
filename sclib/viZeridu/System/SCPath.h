// Turns resource names into full file paths: a name is looked for in the writable folder that
// the resource updater fills, then in the read-only bundle, so a downloaded file replaces a
// shipped one.
#pragma once

#include "CCObject.h"
#include "SCString.h"

namespace VIZeridu {

class SCPath : public core2d::CCObject {
public:
    // Built on first use, which also prepares the writable folders.
    static SCPath* getSingleton();
    static void purgeSingleton();

    // "<writable root>document/"
    const SCString& getDocumentPath() const { return m_documentPath; }
    // "<bundle root>document/"
    const SCString& getResourcePath() const { return m_resourcePath; }
    // "<Documents>/MyGameRes/": where state files are written and packages unpacked.
    const SCString& getWritablePath() const { return m_writablePath; }

    // The full path of the first existing candidate, or null. Names holding "common/" are
    // looked for under the writable root then the bundle root, others under the two document
    // folders. Names holding ".png" or ".jpg" lose their last byte first (images ship as
    // ".pn" and ".jp"). The caller releases the result; the first argument is not used.
    SCString* getResourceFileR(const char* unused, const char* name);
    // The same, autoreleased.
    SCString* getResourceFile(const char* unused, const char* name);

private:
    SCPath();

    SCString m_documentPath;   // writable document folder
    SCString m_resourcePath;   // bundle document folder
    SCString m_bundleRoot;
    SCString m_writableRoot;   // used by the name lookup
    SCString m_writablePath;   // the same folder, handed to writers
};

}  // namespace VIZeridu
