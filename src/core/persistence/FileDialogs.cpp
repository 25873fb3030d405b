/*
 * Answers the questions a file dialog has about names and directories, and keeps the list of
 * recent characters. Lookups go straight to the disk: both directory scans filter names through
 * one wildcard matcher, which ignores ASCII case. Relative names depend on the working directory
 * of the process, so changing it changes what the same text refers to. Trouble while looking
 * something up gives false, an empty result or a shorter list; a failed change of directory throws
 * FileError.
 */
#include "core/persistence/FileDialogs.h"

#include "core/base/Errors.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace folio {

namespace {

namespace fs = std::filesystem;

// Folds only A to Z, whatever the locale. Bytes above 127 stay as they are and, being unsigned,
// sort after ASCII.
unsigned char asciiFold(char c) noexcept
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + 32) : u;
}

// stat follows symbolic links, so a link counts as its target and a dangling one as absent.
// Anything that exists and is no directory passes.
bool isPlainFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

} // namespace

bool isFileMask(std::string_view text) noexcept
{
    return text == kCharacterFileMask;
}

bool wouldOverwrite(const std::string& text)
{
    const auto slash = text.rfind('/');
    const std::string_view name = std::string_view(text).substr(slash == std::string::npos ? 0 : slash + 1);
    // A name with wildcards is ruled out first, because fileExists would take it as a pattern and
    // report any match.
    return name.find_first_of("*?") == std::string_view::npos && fileExists(text);
}

std::string absolutePath(const std::string& path)
{
    fs::path p(path);
    if (p.is_relative())
        p = fs::path(workingDirectory()) / p;
    // Works on the text alone, without following links. "/a/b/." becomes "/a/b/", and the loop
    // then drops the slash but keeps a lone "/".
    std::string normal = p.lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    return normal;
}

// The new path leads the list even if it is not on disk, and counts towards the limit. Others are
// compared with it byte by byte, so differing spellings of one file both stay.
std::vector<std::string> withRecentCharacter(const std::vector<std::string>& recent, const std::string& path)
{
    std::vector<std::string> list{path};
    for (const std::string& other : presentFiles(recent))
        if (other != path && list.size() < kRecentCharacters)
            list.push_back(other);
    return list;
}

std::vector<std::string> presentFiles(const std::vector<std::string>& paths)
{
    std::vector<std::string> present;
    for (const std::string& path : paths)
        if (isPlainFile(path))
            present.push_back(path);
    return present;
}

bool matchesPattern(std::string_view name, std::string_view pattern) noexcept
{
    // Greedy matching with one point of return: the last "*" seen.
    std::size_t n = 0, p = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || asciiFold(pattern[p]) == asciiFold(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            // Let the last star swallow one more character and retry. With "*.KSF" and "a.b.ksf",
            // the first dot fails at "b", and the star grows until it covers "a.b".
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool fileExists(const std::string& text)
{
    if (text.empty())
        return false;
    const auto slash = text.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
    const std::string pattern = slash == std::string::npos ? text : text.substr(slash + 1);
    if (pattern.find_first_of("*?") == std::string::npos)
        return isPlainFile(text);
    std::error_code ec;
    fs::directory_iterator it(dir.empty() ? fs::path(".") : fs::path(dir), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (matchesPattern(name, pattern) && isPlainFile(dir + name))
            return true;
    }
    return false;
}

std::vector<std::string> characterFileList(const std::string& directory)
{
    std::vector<std::string> names;
    std::error_code ec;
    const fs::path dir = directory.empty() ? fs::path(".") : fs::path(directory);
    fs::directory_iterator it(dir, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // Kept apart from ec, so that one unreadable entry is skipped without ending the scan.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) // follows symbolic links
            continue;
        std::string name = it->path().filename().string();
        if (name.size() >= 4 && matchesPattern(std::string_view(name).substr(name.size() - 4), ".KSF"))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const bool less =
            std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                         [](char x, char y) { return asciiFold(x) < asciiFold(y); });
        const bool greater =
            std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                         [](char x, char y) { return asciiFold(x) < asciiFold(y); });
        // Names equal but for case fall back to byte order, so the result does not depend on the
        // directory's order: "Hero.KSF" comes before "hero.ksf".
        return less || (!greater && a < b);
    });
    return names;
}

std::string workingDirectory()
{
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    return ec ? std::string() : cwd.string();
}

void changeWorkingDirectory(const std::string& directory)
{
    if (::chdir(directory.c_str()) != 0)
        throw FileError::fromErrno(errno);
}

} // namespace folio
