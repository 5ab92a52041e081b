/*
 * Checks anonymous sign-in, whose player id is 32 lower-case hex digits, kept in a file of the
 * data folder. Each SignIn builds new services over `folder`, as a new start of the app would, so
 * the id can carry over through the disk alone. Services must first be initialised with an
 * environment name they accept.
 */
#include "engine/services/AuthenticationService.h"

#include "engine/io/DataFolder.h"
#include "engine/services/OnlineServices.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace engine {
namespace {

class AuthenticationServiceTest : public ::testing::Test {
protected:
    // The installation id of one app run over the data folder.
    std::string SignIn() {
        // There is no HTTP client here, as signing in needs nothing but the data folder.
        OnlineServices services(nullptr, folder, {});
        services.InitializeAsync(InitializationOptions().SetEnvironmentName("production")).Result();
        services.Authentication().SignInAnonymouslyAsync().Result();
        EXPECT_TRUE(services.Authentication().IsSignedIn());
        return services.Authentication().PlayerId();
    }

    test::TempFolder temp;
    std::shared_ptr<const DataFolder> folder = std::make_shared<const DataFolder>(temp.Path());
};

TEST_F(AuthenticationServiceTest, TheInstallationIdIsMadeOnceAndKept) {
    const std::string id = SignIn();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(SignIn(), id) << "the next run signs in as the same installation";

    test::TempFolder otherTemp;
    // Pointing the fixture at a second empty folder stands for another installation.
    folder = std::make_shared<const DataFolder>(otherTemp.Path());
    EXPECT_NE(SignIn(), id) << "another installation has an id of its own";
}

TEST_F(AuthenticationServiceTest, ADamagedIdIsReplaced) {
    // In turn: empty, too short and not hex, the right length but not hex digits, one digit short,
    // and far too long.
    for (const std::string& damaged : std::vector<std::string>{
             "", "xyz", std::string(32, 'G'), std::string(31, 'a'), std::string(4096, 'a')}) {
        SCOPED_TRACE(damaged.substr(0, 40));
        folder->WriteAllText(std::string(AuthenticationService::InstallationIdFile), damaged);
        const std::string id = SignIn();
        EXPECT_EQ(id.size(), 32u);
        // The file ends in a newline that is not part of the id, so it holds 33 characters for an
        // id of 32.
        EXPECT_EQ(folder->ReadAllText(std::string(AuthenticationService::InstallationIdFile)), id + "\n");
    }
}

TEST_F(AuthenticationServiceTest, SignInNeedsInitialisedServicesWithAPlainEnvironmentName) {
    OnlineServices services(nullptr, folder, {});
    EXPECT_THROW(services.Authentication().SignInAnonymouslyAsync().Result(), std::logic_error);
    for (const char* name : {"", "../prod", "a b", "prod/x", "pr\nod"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(services.InitializeAsync(InitializationOptions().SetEnvironmentName(name)).Result(),
                     std::invalid_argument);
        EXPECT_FALSE(services.IsInitialized());
    }
    EXPECT_FALSE(folder->Exists(AuthenticationService::InstallationIdFile)) << "nothing was made";
}

} // namespace
} // namespace engine
