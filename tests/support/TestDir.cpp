/*
 * Gives each test its own folder under the system temp directory, made by mkdtemp and removed with
 * everything in it on destruction unless VQ_KEEP_TEST_DIRS is set; file() joins every name onto
 * that folder, so write and read stay inside it.
 */
#include "TestDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vqtest {

TestDir::TestDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vqtest-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so pattern becomes the created path; a failure throws
    // out of the constructor.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TestDir::~TestDir()
{
    // Kept for a person to look at a failed run's files.
    if (std::getenv("VQ_KEEP_TEST_DIRS"))
        return;
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_path, ec);
}

std::string TestDir::write(const std::string& name, const std::string& bytes) const
{
    std::string p = file(name);
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p;
}

std::string TestDir::read(const std::string& name) const { return readFile(file(name)); }

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace vqtest
