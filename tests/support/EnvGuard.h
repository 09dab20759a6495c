#pragma once
// Sets environment variables for one test and puts the old values back afterwards.
#include <QByteArray>
#include <QHash>
#include <optional>

struct EnvGuard {
    EnvGuard() = default;
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

    // No value unsets the variable.
    void set(const char* name, const std::optional<QByteArray>& value) {
        if (!saved.contains(name))
            saved.insert(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~EnvGuard() {
        for (auto it = saved.cbegin(); it != saved.cend(); ++it)
            if (it.value())
                qputenv(it.key().constData(), *it.value());
            else
                qunsetenv(it.key().constData());
    }

private:
    QHash<QByteArray, std::optional<QByteArray>> saved;
};
