// A temporary folder per test, removed with everything in it when the test ends.
#pragma once

#include <string>

namespace vqtest {

class TestDir {
public:
    TestDir();
    ~TestDir();
    TestDir(const TestDir&) = delete;
    TestDir& operator=(const TestDir&) = delete;

    const std::string& path() const { return m_path; }
    // Full path of a name inside the folder.
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    // Writes bytes to a file inside the folder (creating subfolders) and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;

private:
    std::string m_path;
};

// Reads a whole file; empty when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace vqtest
