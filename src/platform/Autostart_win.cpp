// Windows: the value "DevuzudIrir" under the Run key of the current user or of the machine.
#include "platform/Autostart.h"
#include <QDir>
#include <string>
#include <windows.h>

namespace {
const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t kValueName[] = L"DevuzudIrir";

// The AllUsers scope writes under HKEY_LOCAL_MACHINE; every other scope writes under
// HKEY_CURRENT_USER.
HKEY rootOf(AutostartScope scope) {
    return scope == AutostartScope::AllUsers ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}
} // namespace

bool InstallAutostart(AutostartScope scope, const QString& executable) {
    if (executable.isEmpty())
        return false;
    // The quotes keep a path with spaces as one argument. For example, C:/Apps/x.exe is stored as
    // "C:\Apps\x.exe" minimized.
    const std::wstring data =
        (QLatin1Char('"') + QDir::toNativeSeparators(executable) + QStringLiteral("\" minimized"))
            .toStdWString();
    HKEY key = nullptr;
    // This creates the Run key if it is missing and opens it only for setting values. When it
    // fails, nothing is written.
    if (RegCreateKeyExW(rootOf(scope), kRunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    // The size counts the terminating zero.
    const DWORD bytes = DWORD((data.size() + 1) * sizeof(wchar_t));
    // A value with the same name is overwritten, so installing twice leaves a single entry.
    const LONG result =
        RegSetValueExW(key, kValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()), bytes);
    // The key is closed before the result is checked, so a failed write does not leave the handle
    // open.
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

bool RemoveAutostart(AutostartScope scope) {
    HKEY key = nullptr;
    const LONG opened = RegOpenKeyExW(rootOf(scope), kRunKey, 0, KEY_SET_VALUE, &key);
    // Without a Run key there is no value to delete, so removal counts as done.
    if (opened == ERROR_FILE_NOT_FOUND)
        return true;
    if (opened != ERROR_SUCCESS)
        return false;
    const LONG result = RegDeleteValueW(key, kValueName);
    RegCloseKey(key);
    // A value that is already gone also counts as removed, so removing twice succeeds.
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
}
