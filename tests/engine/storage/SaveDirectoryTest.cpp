/*
 * Checks which directory is chosen for saves from the environment. An absolute XDG_DATA_HOME comes
 * first, then .local/share under HOME, then the same path under the account's home directory. The
 * variables belong to the whole process, so a guard saves them before each test changes them and
 * puts them back afterwards.
 */
#include "engine/storage/SaveDirectory.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Restores XDG_DATA_HOME and HOME as they were, set or unset.
class EnvironmentGuard {
public:
    EnvironmentGuard() : _xdg(Get("XDG_DATA_HOME")), _home(Get("HOME")) {}
    ~EnvironmentGuard() {
        Put("XDG_DATA_HOME", _xdg);
        Put("HOME", _home);
    }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

    // Keeps unset and empty apart: nullopt removes the variable, while "" leaves it set to an
    // empty string. The XdgUnset and XdgEmpty cases rely on that difference.
    static void Put(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    static std::optional<std::string> Get(const char* name) {
        const char* value = std::getenv(name);
        // Copied into a string because the pointer from getenv may become invalid once the
        // variable is changed.
        return value ? std::optional<std::string>(value) : std::nullopt;
    }

    std::optional<std::string> _xdg;
    std::optional<std::string> _home;
};

struct DirectoryCase {
    const char* name;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    const char* expected;
};

// GoogleTest finds this by its name and argument type, and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const DirectoryCase& directoryCase, std::ostream* out) { *out << directoryCase.name; }

class DefaultSaveDirectoryTest : public ::testing::TestWithParam<DirectoryCase> {
protected:
    // GoogleTest builds a new fixture for each case, so the variables are restored between cases
    // too.
    EnvironmentGuard guard;
};

TEST_P(DefaultSaveDirectoryTest, FollowsTheEnvironment) {
    EnvironmentGuard::Put("XDG_DATA_HOME", GetParam().xdg);
    EnvironmentGuard::Put("HOME", GetParam().home);
    EXPECT_EQ(engine::DefaultSaveDirectory(), fs::path(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultSaveDirectoryTest,
    ::testing::Values(
        DirectoryCase{"XdgSet", "/data/ann", "/home/ann", "/data/ann/squadrun"},
        DirectoryCase{"XdgWithTrailingSlash", "/data/ann/", "/home/ann", "/data/ann/squadrun"},
        DirectoryCase{"XdgUnset", std::nullopt, "/home/ann", "/home/ann/.local/share/squadrun"},
        DirectoryCase{"XdgEmpty", "", "/home/ann", "/home/ann/.local/share/squadrun"},
        DirectoryCase{"XdgRelativeIsIgnored", "data", "/home/ann", "/home/ann/.local/share/squadrun"}),
    [](const ::testing::TestParamInfo<DirectoryCase>& info) { return std::string(info.param.name); });

// With HOME unset as well, the expected path comes from the password database entry of the current
// user.
TEST(DefaultSaveDirectoryWithoutHomeTest, UsesTheAccountsHomeDirectory) {
    EnvironmentGuard guard;
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(engine::DefaultSaveDirectory(), fs::path(account->pw_dir) / ".local/share/squadrun");
}

}  // namespace
