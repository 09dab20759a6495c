/*
 * Reads the code page of the user's locale from Windows as decimal text; the result is 0 when the
 * call fails.
 */
#include "platform/CodePage.h"
#include <windows.h>

int DefaultAnsiCodePage() {
    char buffer[128] = {};
    const int length = GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE, buffer, 127);
    if (length <= 1)
        return 0;
    return atoi(buffer);
}
