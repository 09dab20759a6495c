#pragma once
// The desktop's store of secrets (the Secret Service of GNOME and others, KWallet, the Windows
// credential store): where the sync password is kept between runs, never in a file of ours. The store
// answers later, from the event loop; a desktop without one says so and the caller keeps the secret
// in memory for the run.
#include <QString>
#include <functional>
#include <memory>

class SecretStore {
public:
    enum class Answer {
        Found,    // the secret is there
        NotFound, // the store answered, and holds no secret under the key
        NoStore,  // no store answered (none runs, it is locked and stays so, or it refused)
    };
    virtual ~SecretStore() = default;
    // Reads the secret kept under `key`; `done` is called once, with the secret when found.
    virtual void read(const QString& key, std::function<void(Answer, const QString&)> done) = 0;
    // Keeps the secret under `key`; `done` says whether the store took it.
    virtual void write(const QString& key, const QString& secret, std::function<void(bool)> done) = 0;
    // Removes the secret under `key`, if any.
    virtual void remove(const QString& key) = 0;
};

// The desktop's own store, named for the program (`service`); the absent store below when the
// program was built without one.
std::unique_ptr<SecretStore> DesktopSecretStore(const QString& service);
// A store that answers every question with "no store": a desktop or a build without one.
std::unique_ptr<SecretStore> AbsentSecretStore();
