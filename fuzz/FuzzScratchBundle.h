// For fuzz targets whose readers find their files through the resource lookup: a scratch
// folder installed as the bundle (the data folder inside it), holding the input under a
// resource name and whatever empty files the reader must find beside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>

#include "CCFileUtils.h"
#include "FuzzScratchFile.h"

namespace vqfuzz {

class ScratchBundle {
public:
    ScratchBundle(const char* tag, std::initializer_list<const char*> emptyFiles) : m_folder(tag)
    {
        if (m_folder.path().empty())
            return;
        core2d::CCFileUtils::setIsPopupNotify(false);
        core2d::CCFileUtils::setBundlePath(m_folder.path());
        core2d::CCFileUtils::setDocumentsPath(m_folder.file("data"));
        m_ready = true;
        for (const char* name : emptyFiles)
            m_ready = m_ready && write(name, nullptr, 0);
    }

    // Replaces the file at the resource name, making its folders; false when it cannot.
    bool write(const std::string& name, const uint8_t* data, size_t size) const
    {
        if (m_folder.path().empty())
            return false;
        const std::filesystem::path path = m_folder.file(name);
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
        return writeFile(path.string(), data, size);
    }
    bool ready() const { return m_ready; }
    // Where a resource name lies in the folder.
    std::string path(const std::string& name) const { return m_folder.file(name); }

private:
    ScratchFolder m_folder;
    bool m_ready = false;
};

}  // namespace vqfuzz
