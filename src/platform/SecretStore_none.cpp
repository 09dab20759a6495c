#include "platform/SecretStore.h"

// A build without a secret store.
std::unique_ptr<SecretStore> DesktopSecretStore(const QString&) {
    return AbsentSecretStore();
}
