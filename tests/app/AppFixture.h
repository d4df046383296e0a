/*
 * Gives a test its own throwaway home folder through the SONVIAQZ_HOME variable, along with
 * helpers that read a file back and let events run while a condition is awaited. The variable
 * belongs to the whole process, so a TempHome has to exist before the code that reads it. Two must
 * not overlap, because the first one destroyed unsets the variable for both.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/string.h>
#include <wx/utils.h>

#include "support/Wait.h"

namespace sonvia::test {

// A temporary SONVIAQZ_HOME for one test.
class TempHome {
public:
    TempHome()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "sonvia-app-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so the folder's real name is in pattern
        // only after this call.
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        m_path = pattern;
        ::setenv("SONVIAQZ_HOME", pattern.c_str(), 1);
    }
    ~TempHome()
    {
        ::unsetenv("SONVIAQZ_HOME");
        std::filesystem::remove_all(m_path);
    }
    std::filesystem::path File(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file that cannot be opened gives an empty vector, just as an empty file does.
inline std::vector<std::string> FileLines(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Lets events run until the condition holds or the tests' deadline passes (support/Wait.h;
// a shorter limit is raised to it).
inline bool RunUntil(const std::function<bool()>& done,
                     std::chrono::milliseconds limit = std::chrono::milliseconds::zero())
{
    return WaitFor(done, limit);
}

} // namespace sonvia::test
