/*
 * Signs the installation in by giving it a lasting random id. Sign-in first checks that the
 * services are initialised and a data folder exists, then loads the stored id or makes and stores
 * a new one. The player id is assigned last, so a throw on the way leaves the sign-in state as it
 * was.
 */
#include "engine/services/AuthenticationService.h"

#include "engine/core/Log.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/io/DataFolder.h"
#include "engine/io/IoError.h"
#include "engine/services/OnlineServices.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {

constexpr std::size_t IdBytes = 16;
constexpr std::size_t MaxIdFileBytes = 256;

// Strict on purpose: upper-case digits or any other length count as damage, since
// NewInstallationId writes exactly 32 lower-case ones.
bool IsInstallationId(std::string_view text) {
    return text.size() == 2 * IdBytes && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string NewInstallationId() {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string id;
    for (const unsigned char byte : SecureRandomBytes(IdBytes)) {
        // Each byte gives two digits, high half first: 0x3f becomes "3f", so 16 bytes make 32
        // characters.
        id += Digits[byte >> 4];
        id += Digits[byte & 0xf];
    }
    return id;
}

} // namespace

AuthenticationService::AuthenticationService(const OnlineServices& services,
                                             std::shared_ptr<const DataFolder> dataFolder)
    : services(services), dataFolder(std::move(dataFolder)) {}

Task<> AuthenticationService::SignInAnonymouslyAsync() {
    if (!services.IsInitialized())
        throw std::logic_error("sign-in before the online services are initialised");
    if (!dataFolder)
        throw std::logic_error("sign-in without a data folder to keep the installation id in");
    playerId = LoadOrCreateInstallationId();
    co_return;
}

std::string AuthenticationService::LoadOrCreateInstallationId() const {
    if (dataFolder->Exists(InstallationIdFile)) {
        std::string text;
        try {
            text = dataFolder->ReadAllText(InstallationIdFile, MaxIdFileBytes);
        } catch (const IoError& error) {
            // The text stays empty here, fails the check below and is replaced like a damaged id.
            Log::Warning(std::string("The installation id cannot be read: ") + error.what());
        }
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        if (IsInstallationId(text))
            return text;
        Log::Warning("The installation id in the data folder is damaged; a new one is made");
    }
    std::string id = NewInstallationId();
    // Written before it is returned, so an id that could not be kept never becomes the player id.
    dataFolder->WriteAllText(InstallationIdFile, id + "\n");
    return id;
}

} // namespace engine
